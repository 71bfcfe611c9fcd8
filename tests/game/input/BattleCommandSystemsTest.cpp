// The battle commands: requests of the battle, give-up, defeat confirmation, resume and preload.
#include "game/input/BattleCommandSystems.h"

#include <gtest/gtest.h>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "game/base/BattleStateEnums.h"
#include "game/viewdata/BattleEnums.h"
#include "game/input/support/InputRig.h"

namespace {

using GameEnums::BattleDefeatType;
using GameEnums::BattleState;
using GameEnums::TeamType;
using InputTest::InputRig;

// Setting the flag on the named battle's manager is what gives that battle its state entity, which
// is then handed back. A battle never passed through here or through MainBattleState() is treated
// as having none, and the preload test relies on that for "ArenaBattle". The manager pointer is
// dereferenced unchecked, so the name must be one the rig knows.
BattleManagerEntity* StateOf(InputRig& rig, const char* battleName) {
    BattleManagerContext& manager = *rig.contexts.battleManager(battleName);
    manager.isBtlMgrState(true);
    return manager.btlMgrStateEntity();
}

// The component check comes in as a member pointer, so one filter serves fades and status events
// alike. The pointers are borrowed from the rig's world and must not be used after the rig is
// gone.
std::vector<WorldEntity*> WorldWith(InputRig& rig, bool (WorldEntity::*has)() const) {
    std::vector<WorldEntity*> out;
    for (WorldEntity* e : rig.contexts.world().GetEntities()) {
        if ((e->*has)()) out.push_back(e);
    }
    return out;
}

// No argument of these commands names a team, so the User team checked below is filled in by the
// systems. The unknown battle name must not disturb the requests made in the same frame.
TEST(BattleCommands, JoinRetreatAndSwapBecomeUserRequestsOfTheNamedBattle) {
    InputRig rig;
    rig.Command()->AddZRInputBattleJoin(5, 2, "IdleBattle");
    // The last argument is the slot the unit goes to, read back below as DstSlotIdx 7.
    rig.Command()->AddZRInputBattleRetreat(6, 1, 7, "IdleBattle");
    rig.Command()->AddZRInputBattleSwap("IdleBattle", 8, 9);
    rig.Command()->AddZRInputBattleSwap("IdleBattle", 10, 11);
    rig.Command()->AddZRInputBattleJoin(1, 0, "NoSuchBattle");  // dropped with a warning
    rig.Frame();
    EXPECT_TRUE(rig.contexts.battle("MainBattle")->GetEntities().empty());
    BattleEntity* join = nullptr;
    BattleEntity* retreat = nullptr;
    std::vector<BattleEntity*> swaps;
    // The three kinds of request share one context, so they are told apart by the component each
    // entity carries.
    for (BattleEntity* e : rig.contexts.battle("IdleBattle")->GetEntities()) {
        if (e->hasBattleProxyJoinUnit()) join = e;
        if (e->hasBattleProxyRetreatUnit()) retreat = e;
        if (e->hasBattleProxySwapUnit()) swaps.push_back(e);
    }
    // Stops here if either request is missing, since the lines below dereference both pointers.
    ASSERT_TRUE(join && retreat);
    EXPECT_EQ(join->battleProxyJoinUnit().WorldUnitEid, 5);
    EXPECT_EQ(join->battleProxyJoinUnit().SlotIdx, 2);
    EXPECT_EQ(join->battleProxyJoinUnit().Team, TeamType::User);
    EXPECT_EQ(retreat->battleProxyRetreatUnit().DstSlotIdx, 7);
    EXPECT_EQ(retreat->battleProxyRetreatUnit().Team, TeamType::User);
    ASSERT_EQ(swaps.size(), 2u);  // both swaps of the frame, in collection order
    // Sorting by creation index keeps the checks independent of the order GetEntities returns. The
    // swap 8 to 9 was commanded first, so its request must have the lower index.
    std::sort(swaps.begin(), swaps.end(), [](auto* a, auto* b) { return a->creationIndex() < b->creationIndex(); });
    EXPECT_EQ(swaps[0]->battleProxySwapUnit().SrcWorldUnitEid, 8);
    EXPECT_EQ(swaps[0]->battleProxySwapUnit().DstWorldUnitEid, 9);
    EXPECT_EQ(swaps[1]->battleProxySwapUnit().SrcWorldUnitEid, 10);
    EXPECT_EQ(swaps[0]->battleProxySwapUnit().Team, TeamType::User);
}

TEST(BattleCommands, AGiveUpEndsAnEntryBattleInCombatOnly) {
    struct Case {
        bool (BattleManagerEntity::*is)() const;
        // Getter and setter of a flag share one name, so the pointer type declared here decides
        // which overload the table's & expression takes.
        void (BattleManagerEntity::*set)(bool);
        bool givesUp;
    };
    const Case cases[] = {
        {&BattleManagerEntity::isBtlMgrStateCombat, &BattleManagerEntity::isBtlMgrStateCombat, true},
        {&BattleManagerEntity::isBtlMgrStateReady, &BattleManagerEntity::isBtlMgrStateReady, false},
        {&BattleManagerEntity::isBtlMgrStateStory, &BattleManagerEntity::isBtlMgrStateStory, false},
        {&BattleManagerEntity::isBtlMgrStateVictory, &BattleManagerEntity::isBtlMgrStateVictory, false},
        {&BattleManagerEntity::isBtlMgrStateTeardown, &BattleManagerEntity::isBtlMgrStateTeardown, false},
    };
    for (const Case& c : cases) {
        // A fresh rig for each state keeps a transition or defeat report of one case out of the
        // next.
        InputRig rig;
        BattleManagerEntity* state = StateOf(rig, "ArenaBattle");
        (state->*c.set)(true);
        rig.Command()->AddZRInputEntryBattleGiveUp("ArenaBattle");
        rig.Frame();
        EXPECT_EQ(state->hasBtlMgrStateTransition(), c.givesUp);
        if (!c.givesUp) {
            // The one entity left is the state entity itself, so an ignored give-up has not added
            // a defeat report either.
            EXPECT_EQ(rig.contexts.battleManager("ArenaBattle")->GetEntities().size(), 1u);
            continue;
        }
        EXPECT_EQ(state->btlMgrStateTransition().TransitFrom, BattleState::Combat);
        EXPECT_EQ(state->btlMgrStateTransition().TransitTo, BattleState::Defeat);
        // A give-up takes effect without delay, unlike the defeat confirmation, which waits 1.5.
        EXPECT_EQ(state->btlMgrStateTransition().TransitDelay, 0.0f);
        EXPECT_EQ(state->btlMgrTransitToDefeat().Reason, BattleDefeatType::GiveUp);
        // The defeat is also reported on an entity with its own component in the same manager
        // context. Counting the matches, rather than stopping at the first, catches a report made
        // twice.
        int defeated = 0;
        for (BattleManagerEntity* e : rig.contexts.battleManager("ArenaBattle")->GetEntities()) {
            if (!e->hasBtlMgrProxyBattleDefeated()) continue;
            ++defeated;
            EXPECT_EQ(e->btlMgrProxyBattleDefeated().BattleName, "ArenaBattle");
            EXPECT_EQ(e->btlMgrProxyBattleDefeated().DefeatType, BattleDefeatType::GiveUp);
        }
        EXPECT_EQ(defeated, 1);
    }
}

TEST(BattleCommands, OnlyTheFirstGiveUpOfAFrameIsHandled) {
    InputRig rig;
    BattleManagerEntity* arena = StateOf(rig, "ArenaBattle");
    BattleManagerEntity* other = StateOf(rig, "MainBattle");
    // Both battles are put in combat, so the second one's state cannot be the reason its give-up
    // has no effect.
    arena->isBtlMgrStateCombat(true);
    other->isBtlMgrStateCombat(true);
    rig.Command()->AddZRInputEntryBattleGiveUp("ArenaBattle");
    rig.Command()->AddZRInputEntryBattleGiveUp("MainBattle");
    rig.Frame();
    EXPECT_TRUE(arena->hasBtlMgrStateTransition());
    EXPECT_FALSE(other->hasBtlMgrStateTransition()) << "the other battle keeps fighting";
}

// Runs the same command twice, first in Ready where it must do nothing, then in Defeat. Execute is
// called without Frame so that the results are read before any Cleanup.
TEST(BattleCommands, ADefeatConfirmationMovesTheMainBattleFromDefeatOnly) {
    InputRig rig;
    BattleManagerEntity* state = rig.MainBattleState();
    state->isBtlMgrStateReady(true);
    rig.Command()->isZRInputMainBattleDefeatConfirm(true);
    rig.tree->Execute();
    EXPECT_FALSE(state->hasBtlMgrStateTransition());
    EXPECT_TRUE(WorldWith(rig, &WorldEntity::hasWorldEventFade).empty());
    // Destroys the confirmation that was ignored. Without this it would still be in the input
    // context at the second Execute, next to the new one.
    rig.tree->Cleanup();

    // Ready is switched off by hand before Defeat goes on, so the second half does not run with
    // both flags set.
    state->isBtlMgrStateReady(false);
    state->isBtlMgrStateDefeat(true);
    rig.Command()->isZRInputMainBattleDefeatConfirm(true);
    rig.tree->Execute();
    ASSERT_TRUE(state->hasBtlMgrStateTransition());
    EXPECT_EQ(state->btlMgrStateTransition().TransitFrom, BattleState::Defeat);
    EXPECT_EQ(state->btlMgrStateTransition().TransitTo, BattleState::Ready);
    EXPECT_EQ(state->btlMgrStateTransition().TransitDelay, 1.5f);
    const auto fades = WorldWith(rig, &WorldEntity::hasWorldEventFade);
    // Exactly one fade must exist: the confirmation in Ready made none, and the one in Defeat
    // makes one along with the transition.
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_TRUE(fades[0]->worldEventFade().FadeOut);
    EXPECT_EQ(fades[0]->worldEventFade().BattleName, "MainBattle");
}

TEST(BattleCommands, AResumeSwitchesTheMainBattleOnOncePerFrame) {
    InputRig rig;
    rig.Command()->isZRInputMainBattleResume(true);
    // The second command of the frame must not add a second event, as the size check below shows.
    rig.Command()->isZRInputMainBattleResume(true);
    rig.tree->Execute();
    const auto events = WorldWith(rig, &WorldEntity::hasWorldBattleStatusChangedEvent);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->worldBattleStatusChangedEvent().BattleName, "MainBattle");
    EXPECT_TRUE(events[0]->worldBattleStatusChangedEvent().Activate);
}

// The order of the three reports matters. "IdleBattle" comes first and is marked, "ArenaBattle"
// has no state entity and ends the pass, and "MainBattle" is left unmarked although its entity
// exists.
TEST(BattleCommands, PreloadReportsStopAtTheFirstBattleWithoutStateEntity) {
    InputRig rig;
    BattleManagerEntity* idle = StateOf(rig, "IdleBattle");
    BattleManagerEntity* main = rig.MainBattleState();
    rig.Command()->ReplaceZRInputPreloadUnitFinished("IdleBattle");
    rig.Command()->ReplaceZRInputPreloadUnitFinished("ArenaBattle");  // no state entity
    rig.Command()->ReplaceZRInputPreloadUnitFinished("MainBattle");
    rig.Frame();
    EXPECT_TRUE(idle->isBtlMgrPreloadUnitFinished());
    EXPECT_FALSE(main->isBtlMgrPreloadUnitFinished()) << "dropped with the one before it";
}

}  // namespace
