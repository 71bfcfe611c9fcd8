// The battle-state machine: the initialiser, the delay, exit before enter, the cleanup, the
// generic ready and combat rules, and what the generic exits and enters do.
#include "ManagerFixture.h"
#include "contexts/BattleManagerMatcher.h"

namespace BattleTest {
namespace {

using GameEnums::BattleDefeatType;
using GameEnums::BattleState;

class StateMachineTest : public ManagerFixture {};

TEST_F(StateMachineTest, EveryActivationStartsAtBootToReady) {
    // The main battle keeps its state entity; the other modes start from a fresh one.
    Manager("MainBattle");
    BattleManagerEntity* kept = &State();
    State().isBtlMgrStateReady(true);  // as its Ready enter leaves it (the wave needs a whole World)
    tree->Activate();
    EXPECT_EQ(&State(), kept);
    EXPECT_TRUE(State().isBtlMgrStateReady());  // a stale flag survives, as the main battle keeps it
    EXPECT_EQ(State().btlMgrStateTransition().TransitFrom, BattleState::Boot);

    tree.reset();
    Manager("AbyssBattle");
    EXPECT_FALSE(State().isBtlMgrStateReady());  // a fresh entity: the old one's flags are gone
    EXPECT_TRUE(State().isDontDestroyOnReset());
    EXPECT_EQ(manager.GetGroup(BattleManagerMatcher::BtlMgrState()).count(), 1u);
}

TEST_F(StateMachineTest, PreloadedReadyGoesToCombatInTheSameStepAndStartsTheDefaultSpawners) {
    Manager();
    Run();
    ASSERT_TRUE(State().isBtlMgrStateReady());
    EXPECT_FALSE(State().hasBtlMgrStateTransition());  // removed by the cleanup pass
    BattleEntity* spawner = battle.CreateEntity();
    spawner->AddBattleUnitSpawner(2.0f);
    spawner->isBattleDefaultSpawner(true);
    spawner->AddBattleTeam(GameEnums::TeamType::User);
    spawner->AddPosition(Battle::Vector2{0, 0});
    BattleEntity* running = battle.CreateEntity();
    running->AddBattleUnitSpawner(2.0f);
    running->isBattleDefaultSpawner(true);
    running->AddTimer(7.0f);

    State().isBtlMgrPreloadUnitFinished(true);
    State().AddBtlMgrStateTransition(BattleState::Restart, BattleState::Restart, 5.0f);  // something pending
    Run();
    EXPECT_TRUE(State().isBtlMgrStateReady());  // waits while a transition is pending
    State().RemoveBtlMgrStateTransition();
    Run();
    EXPECT_FALSE(State().isBtlMgrStateReady());
    EXPECT_TRUE(State().isBtlMgrStateCombat());
    EXPECT_FALSE(State().isBtlMgrPreloadUnitFinished());
    EXPECT_TRUE(spawner->hasTimer());
    EXPECT_EQ(running->timer().Value, 7.0f);  // an active spawner is left alone
}

// A ready-to-combat delay on the state entity holds Combat back that long, once.
TEST_F(StateMachineTest, AReadyToCombatDelayIsTakenOnce) {
    Manager();
    Run();
    ASSERT_TRUE(State().isBtlMgrStateReady());
    State().AddBtlMgrReadyToCombatDelay(0.5f);
    State().isBtlMgrPreloadUnitFinished(true);
    Run();
    EXPECT_FALSE(State().hasBtlMgrReadyToCombatDelay());
    ASSERT_TRUE(State().hasBtlMgrStateTransition());
    EXPECT_EQ(State().btlMgrStateTransition().TransitDelay, 0.5f);
    Run();
    EXPECT_TRUE(State().isBtlMgrStateReady());
    Run();  // two steps of 0.25 s after the one that wrote it
    EXPECT_FALSE(State().isBtlMgrStateReady());
    EXPECT_TRUE(State().isBtlMgrStateCombat());
}

TEST_F(StateMachineTest, TheCombatEndRuleTestsEnemyThenUserThenTime) {
    struct Case {
        int user, enemy;
        bool story;
        float limit;  // < -100: no time limit
        BattleState to;
        BattleDefeatType reason;
    };
    const Case cases[] = {
        {0, 0, false, 10, BattleState::Victory, {}},
        {0, 2, true, 10, BattleState::Victory, {}},
        {0, 2, false, 10, BattleState::Defeat, BattleDefeatType::Eliminated},
        {2, 2, false, 0, BattleState::Defeat, BattleDefeatType::TimeOver},
        {2, 2, false, -1000, BattleState::Combat, {}},
        {2, 2, false, 0.5f, BattleState::Combat, {}},
    };
    Manager();
    Run();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.user << "/" << c.enemy << " story " << c.story << " limit " << c.limit);
        Enter(BattleState::Combat);
        Counts(c.user, c.enemy);
        if (c.story) {
            State().ReplaceBtlMgrStoryStarted("S", false, false);
        } else if (State().hasBtlMgrStoryStarted()) {
            State().RemoveBtlMgrStoryStarted();
        }
        if (c.limit < -100) {
            if (manager.hasBtlMgrTimeLimit()) manager.RemoveBtlMgrTimeLimit();
        } else {
            manager.ReplaceBtlMgrTimeLimit(c.limit);
        }
        auto defeated = manager.CreateCollector(BattleManagerMatcher::BtlMgrProxyBattleDefeated());
        defeated->Activate();
        Run();
        EXPECT_EQ(State().isBtlMgrStateCombat(), c.to == BattleState::Combat);
        EXPECT_EQ(State().isBtlMgrStateVictory(), c.to == BattleState::Victory);
        EXPECT_EQ(State().isBtlMgrStateDefeat(), c.to == BattleState::Defeat);
        if (c.to == BattleState::Defeat) {
            EXPECT_EQ(State().btlMgrTransitToDefeat().Reason, c.reason);
            ASSERT_EQ(defeated->count(), 1u);  // one notice, gone after its step
            EXPECT_EQ(defeated->at(0)->isEnabled(), false);
        } else {
            EXPECT_EQ(defeated->count(), 0u);
        }
    }
}

TEST_F(StateMachineTest, ADelayCountsOnlyUnpausedStepsAndTheOldFlagIsClearedFirst) {
    Manager();
    Run();
    Enter(BattleState::Restart);
    State().AddBtlMgrStateTransition(BattleState::Restart, BattleState::Ready, 1.5f);
    Run(3);
    manager.isBtlMgrPaused(true);
    Run(4);
    manager.isBtlMgrPaused(false);
    Run(2);
    EXPECT_TRUE(State().isBtlMgrStateRestart());
    Run();  // the 6th unpaused step
    EXPECT_FALSE(State().isBtlMgrStateRestart());
    EXPECT_TRUE(State().isBtlMgrStateReady());
    EXPECT_FALSE(State().hasBtlMgrStateTransition());

    // A transition whose from is not the current state clears nothing that is set.
    Enter(BattleState::Victory);
    State().AddBtlMgrStateTransition(BattleState::Combat, BattleState::Defeat, 0.0f);
    Run();
    EXPECT_TRUE(State().isBtlMgrStateVictory());
    EXPECT_TRUE(State().isBtlMgrStateDefeat());
}

struct TeardownListener : IBtlMgrEventAnyIdleBattleTeardownedListener {
    int calls = 0;
    void OnBtlMgrEventAnyIdleBattleTeardowned(BattleManagerEntity*) override { ++calls; }
};

TEST_F(StateMachineTest, EveryTeardownRaisesTheNoticeAgain) {
    Manager();
    Run();
    TeardownListener listener;
    manager.btlMgrListenerUIEntity()->AddBtlMgrEventAnyIdleBattleTeardownedListener(&listener);
    for (int round = 1; round <= 2; ++round) {
        Enter(BattleState::Combat);
        Counts(2, 2);
        // Written between steps (as a battle start does), applied in the next step.
        State().ReplaceBtlMgrStateTransition(BattleState::Combat, BattleState::Teardown, 0.0f);
        Run();
        EXPECT_FALSE(State().isBtlMgrStateCombat());
        EXPECT_TRUE(State().isBtlMgrStateTeardown());
        EXPECT_TRUE(State().isBtlMgrEventIdleBattleTeardowned());  // nobody cleared it
        EXPECT_EQ(listener.calls, round);
    }
}

TEST_F(StateMachineTest, RestartExitResetsTheFieldAndRestartGoesBackToReadyAfterADelay) {
    Manager();
    Run();
    BattleEntity* unit = MakeUnit();
    Enter(BattleState::Restart);
    manager.isBtlMgrPaused(true);
    Run();
    ASSERT_TRUE(State().hasBtlMgrStateTransition());
    EXPECT_EQ(State().btlMgrStateTransition().TransitTo, BattleState::Ready);
    EXPECT_EQ(State().btlMgrStateTransition().TransitDelay, 1.5f);  // written after this step's count
    EXPECT_FALSE(manager.isBtlMgrPaused());
    EXPECT_TRUE(manager.isBtlMgrUnpaused());
    Run(5);
    EXPECT_TRUE(State().isBtlMgrStateRestart());
    EXPECT_TRUE(unit->isEnabled());
    Run();
    EXPECT_TRUE(State().isBtlMgrStateReady());
    EXPECT_FALSE(unit->isEnabled());  // the field was reset on the way out of Restart
}

TEST_F(StateMachineTest, TheRoomBattleSetsNoStateFlag) {
    Manager("RoomBattle");
    Run(3);
    EXPECT_FALSE(State().isBtlMgrStateReady());
    EXPECT_FALSE(State().hasBtlMgrStateTransition());
}

}  // namespace
}  // namespace BattleTest
