// The battle-manager tree: its order, the step clock, the time limit, the timers, the reset of
// the context and the end-of-step cleanup; and the generated accessors the tree relies on.
#include <algorithm>

#include "ManagerFixture.h"
#include "contexts/BattleManagerListeners.h"
#include "contexts/BattleManagerMatcher.h"
#include "platform/ecs/Exceptions.h"

namespace BattleTest {
namespace {

using Battle::Manager::BattleManagerSystems;
using GameEnums::BattleState;

class ManagerTreeTest : public ManagerFixture {};

// The trees here are only built, never activated, so the checks cover which systems a battle name
// selects and their order, not what they do.
TEST_F(ManagerTreeTest, ChildrenAndStateTreeFollowTheBattleName) {
    BattleManagerSystems main(Env("MainBattle"));
    EXPECT_EQ(main.ChildNames(),
              (std::vector<std::string>{"BattleManagerInitSystem", "CoreSystems", "BattleStateSystems",
                                        "BattleManagerDeactivateSystem", "BattleManagerEventSystems",
                                        "BattleManagerCleanupSystem"}));
    // The idle list also pins the order of the phases: the state systems run first, then the exit
    // handlers, then the enter handlers, so a state is left before the next one is entered within
    // a step. The time limit and the transition cleanup close the step.
    BattleManagerSystems idle(Env("IdleBattle"));
    EXPECT_EQ(idle.states().ChildNames(),
              (std::vector<std::string>{"IdleBattleStateInitializeSystem", "IdleBattleBackgroundSettingSystem",
                                        "RestartSystem", "BattleStateTransitionDelaySystem",
                                        "IdleBattleStateReadySystem", "IdleBattleStateCombatSystem",
                                        "BattleStateRestartSystem", "IdleBattleStateTeardownSystem",
                                        "BattleStateReadyTransitionOnExitSystem",
                                        "BattleStateCombatTransitionOnExitSystem",
                                        "BattleStateRestartTransitionOnExitSystem",
                                        "IdleBattleStateReadyTransitionOnEnterSystem",
                                        "BattleStateCombatTransitionOnEnterSystem",
                                        "BattleStateRestartTransitionOnEnterSystem",
                                        "BattleStateTeardownTransitionOnEnterSystem", "CombatTimeLimitSystem",
                                        "BattleStateTransitionCleanupSystem"}));
    // `has` and `lacks` name one system that must and one that must not be in the state tree.
    // Together they tell a mode's own system from the shared one it replaces.
    struct Case {
        const char* battle;
        std::size_t children;
        const char* has;
        const char* lacks;
    };
    // `children` counts the whole state tree, first and last system included. The two incident
    // rows show both ways of sharing: the crystal battle has a combat system of its own in place
    // of the common incident one, while the gold battle uses the common incident background system
    // and has none under its own name.
    const Case cases[] = {
        {"MainBattle", 28, "MainBattleStatePrepareSystem", "BattleStateContinueSystem"},
        {"ArenaBattle", 19, "RoomTypeBattleStateTeardownSystem", "RestartSystem"},
        {"RoomBattle", 7, "RoomBattleBackgroundSettingSystem", "BattleStateTeardownTransitionOnEnterSystem"},
        {"EclipseBattle", 13, "BattleStateContinueSystem", "RestartSystem"},
        {"AbyssBattle", 23, "AbyssBattleStateTeardownSystem", "RoomTypeBattleStateTeardownSystem"},
        {"NightmareBattle", 23, "NightmareBattleStateDefeatTransitionOnEnterSystem", "AbyssBattleStateTeardownSystem"},
        {"IncidentCrystalBattle", 23, "IncidentCrystalBattleStateCombatSystem", "IncidentBattleStateCombatSystem"},
        {"IncidentGoldBattle", 23, "IncidentBattleBackgroundSettingSystem", "IncidentGoldBattleBackgroundSettingSystem"},
        {"TestBattle", 16, "TestBattleStateReadyTransitionOnEnterSystemBase", "BattleStateRestartSystem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.battle);
        BattleManagerSystems t(Env(c.battle));
        const auto& names = t.states().ChildNames();
        EXPECT_EQ(names.size(), c.children);
        // The first system carries the battle's own name, so "MainBattle" gives
        // "MainBattleStateInitializeSystem". A wiring that fell back to another mode's initializer
        // fails here even if its count is right.
        EXPECT_EQ(names.front(), std::string(c.battle) + "StateInitializeSystem");
        EXPECT_NE(std::find(names.begin(), names.end(), c.has), names.end());
        EXPECT_EQ(std::find(names.begin(), names.end(), c.lacks), names.end());
        EXPECT_EQ(names.back(), "BattleStateTransitionCleanupSystem");
    }
}

TEST_F(ManagerTreeTest, BuildingNamesTheContextAndMakesTheStandingEntities) {
    Manager();
    // The name comes from the wiring, not from the "TestBattle" contexts the tree is built on.
    EXPECT_EQ(manager.battleName().Value, "GenericBattle");
    // This flag is what lets an entity outlive the deactivation reset;
    // DeactivationKeepsOnlyTheStandingEntities checks the effect.
    EXPECT_TRUE(manager.battleNameEntity()->isDontDestroyOnReset());
    EXPECT_TRUE(manager.btlMgrAITeamList().List.empty());
    EXPECT_TRUE(manager.btlMgrAITeamListEntity()->isDontDestroyOnReset());
    EXPECT_TRUE(manager.btlMgrListenerUIEntity()->isDontDestroyOnReset());
    ASSERT_TRUE(manager.isBtlMgrState());
    // The state entity starts with a pending transition, so nothing is in Ready until a first step
    // has run. Tests that need Ready call Run once after Manager.
    EXPECT_EQ(State().btlMgrStateTransition().TransitTo, BattleState::Ready);
}

TEST_F(ManagerTreeTest, TickAndDeltaTimeRestartAtActivationAndStopWhilePaused) {
    Manager();
    EXPECT_EQ(manager.btlMgrTick().Value, 0);
    EXPECT_EQ(manager.btlMgrDeltaTime().UntouchedValue, 0.0f);
    Run();
    EXPECT_EQ(manager.btlMgrTick().Value, 1);
    EXPECT_EQ(manager.btlMgrDeltaTime().Value, 0.25f);

    // A pause zeroes only the delta time that systems read. The tick goes on (1 + 2 = 3) and the
    // untouched value still holds the real 0.25 step.
    manager.isBtlMgrPaused(true);
    Run(2);
    EXPECT_EQ(manager.btlMgrTick().Value, 3);
    EXPECT_EQ(manager.btlMgrDeltaTime().Value, 0.0f);
    EXPECT_EQ(manager.btlMgrDeltaTime().UntouchedValue, 0.25f);

    // Activating the same tree again resets the clock, without building a new tree.
    tree->Activate();
    EXPECT_EQ(manager.btlMgrTick().Value, 0);
}

TEST_F(ManagerTreeTest, TheTimeLimitCountsOnlyInUnpausedCombatAndKeepsItsOvershoot) {
    Manager();
    Run();  // Boot to Ready
    ASSERT_TRUE(State().isBtlMgrStateReady());
    manager.ReplaceBtlMgrTimeLimit(0.75f);
    // With a step of 0.5 the limit goes 0.75, 0.25, -0.25. All of these are exact in binary, so
    // plain equality holds.
    dt = 0.5f;
    Run();
    EXPECT_EQ(manager.btlMgrTimeLimit().Value, 0.75f);  // not in Ready

    // Both teams get units, so that neither side counts as wiped out and Combat is not left for
    // that reason.
    Counts(3, 3);
    Enter(BattleState::Combat);
    manager.isBtlMgrPaused(true);
    Run();
    EXPECT_EQ(manager.btlMgrTimeLimit().Value, 0.75f);  // not while paused
    manager.isBtlMgrPaused(false);
    Run();
    EXPECT_EQ(manager.btlMgrTimeLimit().Value, 0.25f);
    // A limit of 0.25 is still above zero, so the full step is taken off and the result is not
    // clamped at zero. Once at or below zero it is no longer counted down.
    Run();
    EXPECT_EQ(manager.btlMgrTimeLimit().Value, -0.25f);
    Enter(BattleState::Combat);  // the time-over defeat moved on; back in Combat, it stays
    Run();
    EXPECT_EQ(manager.btlMgrTimeLimit().Value, -0.25f);
}

TEST_F(ManagerTreeTest, TimersCountDownToTheirOvershootAndStop) {
    Manager();
    BattleManagerEntity* e = manager.CreateEntity();
    e->AddTimer(0.3f);
    // A timer that starts at zero has already run out, so it must stay at exactly zero and not
    // drop to -0.25.
    BattleManagerEntity* done = manager.CreateEntity();
    done->AddTimer(0.0f);
    Run();
    // 0.3 - 0.25 leaves 0.05, and the next step gives -0.2, where it stops. The float comparison
    // allows for 0.3 not being exact in binary.
    EXPECT_FLOAT_EQ(e->timer().Value, 0.05f);
    Run();
    EXPECT_FLOAT_EQ(e->timer().Value, -0.2f);
    Run();
    EXPECT_FLOAT_EQ(e->timer().Value, -0.2f);
    EXPECT_EQ(done->timer().Value, 0.0f);
}

struct TeardownListener : IBtlMgrEventAnyIdleBattleTeardownedListener {
    int calls = 0;
    void OnBtlMgrEventAnyIdleBattleTeardowned(BattleManagerEntity*) override { ++calls; }
};

TEST_F(ManagerTreeTest, DeactivationKeepsOnlyTheStandingEntities) {
    Manager();
    TeardownListener listener;
    // The listener hangs on a standing entity, so its registration has to survive the reset along
    // with that entity.
    manager.btlMgrListenerUIEntity()->AddBtlMgrEventAnyIdleBattleTeardownedListener(&listener);
    manager.ReplaceBtlMgrRoomInfo("R1", -1, -1, nullptr);
    manager.ReplaceBtlMgrTimeLimit(30.0f);
    manager.isBtlMgrPaused(true);
    manager.CreateEntity()->AddBtlMgrProxyRestart(BtlMgr::Proxy::RestartReason{});
    // The flag is a request: the step that follows does the reset and lowers the flag again, so
    // one raise gives one deactivation.
    manager.isReadyToDeactivate(true);
    Run();
    EXPECT_FALSE(manager.isReadyToDeactivate());
    EXPECT_FALSE(manager.hasBtlMgrRoomInfo());
    EXPECT_FALSE(manager.hasBtlMgrTimeLimit());
    EXPECT_FALSE(manager.isBtlMgrPaused());  // the next activation starts unpaused
    // The restart request sits on an ordinary entity without the keep flag, so it goes with the
    // reset even though nobody consumed it.
    EXPECT_TRUE(manager.GetGroup(BattleManagerMatcher::BtlMgrProxyRestart()).GetEntities().empty());
    EXPECT_TRUE(manager.hasBattleName());
    EXPECT_TRUE(manager.hasBtlMgrAITeamList());
    EXPECT_TRUE(manager.isBtlMgrState());
    ASSERT_TRUE(manager.isBtlMgrListenerUI());
    EXPECT_EQ(manager.btlMgrListenerUIEntity()->btlMgrEventAnyIdleBattleTeardownedListener().value.size(), 1u);
}

TEST_F(ManagerTreeTest, ConsumedRequestsAndDefeatNoticesLastOneStep) {
    Manager();
    BattleManagerEntity* consumed = manager.CreateEntity();
    consumed->AddBtlMgrProxyRestart(BtlMgr::Proxy::RestartReason{});
    // A restart request is removed at the end of the step only once it is marked destroyed. The
    // defeat notice below goes without such a mark.
    consumed->isBtlMgrDestroyed(true);
    manager.CreateEntity()->AddBtlMgrProxyBattleDefeated("MainBattle", GameEnums::BattleDefeatType::GiveUp);
    // This request stays open because the step only takes the state from Boot to Ready, where no
    // restart is taken.
    BattleManagerEntity* kept = manager.CreateEntity();
    kept->AddBtlMgrProxyRestart(BtlMgr::Proxy::RestartReason{});
    Run();
    EXPECT_TRUE(manager.GetGroup(BattleManagerMatcher::BtlMgrProxyBattleDefeated()).GetEntities().empty());
    EXPECT_EQ(manager.GetGroup(BattleManagerMatcher::BtlMgrProxyRestart()).GetEntities(),
              std::vector<BattleManagerEntity*>{kept});
}

// ---- accessors the manager code relies on ----

TEST_F(ManagerTreeTest, UniqueAccessorsMakeOneEntityAndFailOnASecondSet) {
    // No tree is built here, as the accessors work on the bare context. Replace makes the entity
    // when there is none and reuses it afterwards, while Set throws if the component already
    // exists.
    manager.ReplaceBtlMgrTimeLimit(10.0f);
    BattleManagerEntity* first = manager.btlMgrTimeLimitEntity();
    manager.ReplaceBtlMgrTimeLimit(5.0f);
    EXPECT_EQ(manager.btlMgrTimeLimitEntity(), first);
    EXPECT_EQ(manager.btlMgrTimeLimit().Value, 5.0f);
    EXPECT_THROW(manager.SetBtlMgrTimeLimit(1.0f), Ecs::UniqueComponentException);  // texts: ContextTablesTest

    manager.ReplaceBtlMgrWave(1, 2, nullptr);
    // The background ID is put on the wave's entity. Removing the unique wave destroys that whole
    // entity, so the background ID goes too.
    manager.btlMgrWaveEntity()->AddBtlMgrBackgroundID("BG");
    manager.RemoveBtlMgrWave();
    EXPECT_FALSE(manager.hasBtlMgrBackgroundID());

    manager.isBtlMgrPaused(true);
    // Raising a unique flag twice must not make a second flag entity.
    manager.isBtlMgrPaused(true);
    EXPECT_EQ(manager.GetGroup(BattleManagerMatcher::BtlMgrPaused()).count(), 1u);
    manager.isBtlMgrPaused(false);
    EXPECT_FALSE(manager.isBtlMgrPaused());
}

TEST_F(ManagerTreeTest, AFlagEventFiresOnlyWhenItIsRaisedAndListenersKeepTheirCount) {
    BattleManagerEntity* e = manager.CreateEntity();
    auto collector = manager.CreateCollector(BattleManagerMatcher::BtlMgrStateCombat());
    collector->Activate();
    e->isBtlMgrStateCombat(true);
    EXPECT_EQ(collector->count(), 1u);
    collector->ClearCollectedEntities();
    // Setting a flag that is already up is no change, so the collector sees nothing. It has to be
    // lowered and raised again to be collected.
    e->isBtlMgrStateCombat(true);
    EXPECT_EQ(collector->count(), 0u);
    e->isBtlMgrStateCombat(false);
    e->isBtlMgrStateCombat(true);
    EXPECT_EQ(collector->count(), 1u);

    TeardownListener listener;
    e->AddBtlMgrEventAnyIdleBattleTeardownedListener(&listener);
    // The same listener may be registered twice, and a removal takes out one registration, so one
    // of the two is left.
    e->AddBtlMgrEventAnyIdleBattleTeardownedListener(&listener);
    e->RemoveBtlMgrEventAnyIdleBattleTeardownedListener(&listener);
    ASSERT_TRUE(e->hasBtlMgrEventAnyIdleBattleTeardownedListener());
    EXPECT_EQ(e->btlMgrEventAnyIdleBattleTeardownedListener().value.size(), 1u);
    // Passing false keeps the component on the entity even when its list runs empty.
    e->RemoveBtlMgrEventAnyIdleBattleTeardownedListener(&listener, false);
    ASSERT_TRUE(e->hasBtlMgrEventAnyIdleBattleTeardownedListener());
    EXPECT_TRUE(e->btlMgrEventAnyIdleBattleTeardownedListener().value.empty());

    // All battles share one matcher object and keep separate groups.
    BattleManagerContext& other = *contexts.battleManager("MainBattle");
    other.isBtlMgrPaused(true);
    EXPECT_EQ(&BattleManagerMatcher::BtlMgrPaused(), &BattleManagerMatcher::BtlMgrPaused());
    EXPECT_FALSE(manager.isBtlMgrPaused());
}

}  // namespace
}  // namespace BattleTest
