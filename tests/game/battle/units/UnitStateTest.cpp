// The unit state machine on hand-made units: one pass of the tree per step (execute, then
// cleanup), with the battle manager's state flags set by hand.
#include <string>
#include <vector>

#include "UnitsFixture.h"
#include "game/battle/units/UnitStateSystems.h"

namespace BattleTest {
namespace {

using Battle::Units::UnitStateSystems;
using GameEnums::TeamType;
using GameEnums::UnitCombatState;
using GameEnums::UnitState;

// The tests put units into a chosen state by setting its flags, run the whole tree once per step
// and read the state back through StateOf. A decision made by the tree adds a transition, the
// enter and exit systems act on it in the same pass, and the cleanup removes it, so after a full
// pass only the flags are left to look at. Tests that want to see the transition itself call
// Execute and Cleanup apart. The battle's own state is shared through the manager, so loops set
// its flags anew for each case.
class UnitStateTest : public UnitsFixture {
protected:
    // The battle name matters on the first call only; after that the kept tree is returned. Tests
    // that go through several battles build their own trees.
    UnitStateSystems& Tree(const std::string& battleName = "TestBattle") {
        if (!tree_) {
            tree_ = std::make_unique<UnitStateSystems>(Step(battleName), Env());
            tree_->ActivateReactiveSystems();
        }
        return *tree_;
    }
    void Pass() { Run(Tree()); }

    /// A unit that is fighting, with the Move sub-state.
    BattleEntity* Fighter(const UnitSetup& setup = {}) {
        BattleEntity* u = FieldUnit(setup);
        u->isBattleUnitCombatStateMove(true);
        return u;
    }

    // The order of the checks decides when several flags stand: a dead unit that still had its
    // Combat flag would read as Dead. Tests that care about leftover flags therefore check them
    // one by one. Init has no flag here and is what remains when none of the others is set, and
    // the Victory flag stands for BattleFinished after any outcome, a defeat included.
    static UnitState StateOf(const BattleEntity& u) {
        if (u.isBattleUnitStateDead()) return UnitState::Dead;
        if (u.isBattleUnitStateRetreat()) return UnitState::Retreat;
        if (u.isBattleUnitStateVictory()) return UnitState::BattleFinished;
        if (u.isBattleUnitStateCombat()) return UnitState::Combat;
        if (u.isBattleUnitStateAppear()) return UnitState::Appear;
        return UnitState::Init;
    }

    // Kept between passes, since its reactive systems have to hear of what a test changes from one
    // pass to the next.
    std::unique_ptr<UnitStateSystems> tree_;
};

// The position of a member in the tree is its place in the run order, so adding or moving a system
// has to be matched here. The battles with 91 members have one more somewhere between index 8 and
// 41, which is why the first names are checked at fixed places and the later ones with a shift.
TEST_F(UnitStateTest, TheTreeHoldsItsMembersInOrderPerBattle) {
    struct Case {
        const char* battle;
        std::size_t count;
        const char* deadEnter;
    };
    for (const Case& c : {Case{"IncidentEssenceBattle", 91, "UnitStateDeadTransitionOnEnterSystem"},
                          Case{"AssaultBattle", 91, "UnitStateDeadTransitionOnEnterSystem"},
                          Case{"MainBattle", 90, "MainBattleUnitStateDeadTransitionOnEnterSystem"},
                          Case{"IdleBattle", 90, "MainBattleUnitStateDeadTransitionOnEnterSystem"},
                          Case{"ArenaBattle", 90, "UnitStateDeadTransitionOnEnterSystem"}}) {
        battle.ReplaceBattleName(c.battle);
        auto step = StepEnv(c.battle);
        UnitStateSystems tree(step, Env());
        const auto& names = tree.ChildNames();
        ASSERT_EQ(names.size(), c.count) << c.battle;
        EXPECT_EQ(tree.count(), c.count);
        // 1 for the battles with the additional member and 0 for the others, so one set of indices
        // serves all cases: the Dead enter system is at 78 or 79.
        const std::size_t shift = c.count - 90;
        EXPECT_EQ(names[6], "UnitStateCombatSystem");
        EXPECT_EQ(names[7], "PortalStateCombatSystem");
        EXPECT_EQ(names[41 + shift], "UnitStateVictorySystem");
        EXPECT_EQ(names[78 + shift], c.deadEnter) << c.battle;
        // Retreat: both enter systems come before both exit systems.
        EXPECT_EQ(names[82 + shift], "UnitStateRetreatTransitionOnEnterSystem");
        EXPECT_EQ(names[83 + shift], "SubUnitDOVIStateRetreatTransitionOnEnterSystem");
        EXPECT_EQ(names[84 + shift], "UnitStateRetreatTransitionOnExitSystem");
        EXPECT_EQ(names.back(), "SubUnitDOVICombatStateTransitionCleanupSystem");
    }
}

// A visible unit moves on by one state per pass: Init to Appear first, and Combat only in a pass
// that finds the appear delay at 0. The combat sub-state does not cost another pass.
TEST_F(UnitStateTest, AVisibleUnitAppearsThenEntersCombatWhenItsAppearDelayIsOver) {
    Tree();
    BattleEntity* u = FieldUnit({.combat = false});
    u->AddBattleTimerUnitAppearDelay(0.5f);
    u->AddVisible(true);
    Pass();
    EXPECT_EQ(StateOf(*u), UnitState::Appear);
    EXPECT_FALSE(u->hasBattleUnitStateTransition()) << "a transition lives one step";
    Pass();
    EXPECT_EQ(StateOf(*u), UnitState::Appear) << "the delay is not over";
    u->ReplaceBattleTimerUnitAppearDelay(0.0f);
    Pass();
    EXPECT_EQ(StateOf(*u), UnitState::Combat);
    EXPECT_FALSE(u->isBattleUnitStateAppear());
    EXPECT_TRUE(u->isBattleUnitCombatStateMove()) << "the combat sub-state is entered in the same step";
    EXPECT_FALSE(u->hasBattleUnitCombatStateTransition());
}

// Being visible is a value, not just a component: the hidden unit has the component but with
// false. The other entity is visible and still ignored because it is no unit.
TEST_F(UnitStateTest, AnInvisibleOrNonUnitEntityStaysInInit) {
    Tree();
    BattleEntity* hidden = FieldUnit({.combat = false});
    hidden->AddVisible(false);
    BattleEntity* other = battle.CreateEntity();
    other->AddVisible(true);
    Pass();
    EXPECT_EQ(StateOf(*hidden), UnitState::Init);
    EXPECT_FALSE(other->isBattleUnitStateAppear());
}

// SlotPointMove is for user units in the two slot battles only. A token walks with Move even
// there, and a scarecrow gets its own sub-state although its team and battle would give it a slot.
TEST_F(UnitStateTest, TheFirstCombatSubStateDependsOnBattleTeamTokenAndScarecrow) {
    struct Case {
        const char* battle;
        TeamType team;
        bool token;
        bool scarecrow;
        UnitCombatState first;
    };
    for (const Case& c : {Case{"IncidentEssenceBattle", TeamType::User, false, false, UnitCombatState::SlotPointMove},
                          Case{"AssaultBattle", TeamType::User, false, false, UnitCombatState::SlotPointMove},
                          Case{"AssaultBattle", TeamType::Enemy, false, false, UnitCombatState::Move},
                          Case{"AssaultBattle", TeamType::User, true, false, UnitCombatState::Move},
                          Case{"AssaultBattle", TeamType::User, false, true, UnitCombatState::Scarecrow},
                          Case{"MainBattle", TeamType::User, false, false, UnitCombatState::Move}}) {
        battle.ReplaceBattleName(c.battle);
        auto step = StepEnv(c.battle);
        battle.ReplaceBattleLogicService(&Service());
        UnitStateSystems tree(step, Env());
        tree.ActivateReactiveSystems();
        BattleEntity* u = FieldUnit({.team = c.team, .combat = false});
        // The unit starts in Appear without an appear delay, so it enters Combat in the very next
        // Execute.
        u->isBattleUnitStateAppear(true);
        if (c.token) u->AddBattleUnitTokenParentEid(99);
        if (c.scarecrow) u->isBattleUnitScarecrowType(true);
        // Only Execute is run before the check, because the cleanup would remove the transition
        // that is to be read.
        tree.Execute();
        ASSERT_TRUE(u->hasBattleUnitCombatStateTransition()) << c.battle;
        EXPECT_EQ(u->battleUnitCombatStateTransition().TransitTo, c.first) << c.battle << " team " << int(c.team);
        tree.Cleanup();
        u->Destroy();
    }
}

// The rules are tried in order: hit points, retreat request, state of the battle. A unit with 0
// hit points dies even with a retreat request in a won battle, and one with 500 retreats even from
// a lost battle.
TEST_F(UnitStateTest, LeavingCombatTakesTheFirstRuleThatApplies) {
    // Inside this test the name Battle means this enum and hides the namespace of the same name.
    enum class Battle { None, Victory, Defeat, Restart };
    struct Case {
        std::int64_t hp;
        bool retreat;
        Battle state;
        UnitState expected;
    };
    const std::vector<Case> cases = {
        {0, true, Battle::Victory, UnitState::Dead},          // hit points first
        {0, false, Battle::Restart, UnitState::Dead},
        {500, true, Battle::Defeat, UnitState::Retreat},      // then the retreat request
        {500, false, Battle::Victory, UnitState::BattleFinished},
        {500, false, Battle::Defeat, UnitState::BattleFinished},
        {500, false, Battle::Restart, UnitState::BattleFinished},
        {500, false, Battle::None, UnitState::Combat},
    };
    Tree();
    for (const Case& c : cases) {
        BattleManagerEntity& state = State();
        // All three flags are written in every case, so the one set by the case before is taken
        // back.
        state.isBtlMgrStateVictory(c.state == Battle::Victory);
        state.isBtlMgrStateDefeat(c.state == Battle::Defeat);
        state.isBtlMgrStateRestart(c.state == Battle::Restart);
        BattleEntity* u = Fighter({.hp = c.hp});
        u->isBattleUnitRetreat(c.retreat);
        // The portal gets the same hit points as the unit, so the cases with 0 also show that the
        // unit rules skip it.
        BattleEntity* portal = Fighter({.hp = c.hp});
        portal->isBattlePortal(true);
        Pass();
        EXPECT_EQ(StateOf(*u), c.expected) << "hp " << c.hp << " retreat " << c.retreat << " state " << int(c.state);
        EXPECT_EQ(StateOf(*portal), UnitState::Combat) << "portals leave Combat through their own system";
        u->isBattleDestroyed(true);
        portal->isBattleDestroyed(true);
        for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleDestroyed()).GetEntities()) e->Destroy();
    }
}

// Disabled has to outlive the change to Dead, while Move and Attack must not, and neither may the
// change of sub-state that was still pending.
TEST_F(UnitStateTest, LeavingCombatDropsMoveAndAttackButKeepsOtherSubStates) {
    Tree();
    BattleEntity* u = Fighter({.hp = 0});
    u->isBattleUnitCombatStateAttack(true);
    u->isBattleUnitCombatStateDisabled(true);
    u->AddBattleUnitCombatStateTransition(UnitCombatState::Move, UnitCombatState::Attack);
    Pass();
    EXPECT_EQ(StateOf(*u), UnitState::Dead);
    EXPECT_FALSE(u->isBattleUnitCombatStateMove());
    EXPECT_FALSE(u->isBattleUnitCombatStateAttack());
    EXPECT_FALSE(u->hasBattleUnitCombatStateTransition());
    EXPECT_TRUE(u->isBattleUnitCombatStateDisabled());
}

// Between the two states the unit must never be without one. If Victory were cleared first, the
// unit would not hold both flags at any moment and the collector would stay empty.
TEST_F(UnitStateTest, AContinueBringsFinishedUnitsBackToCombatSettingCombatBeforeClearingVictory) {
    Tree("AssaultBattle");
    BattleEntity* u = FieldUnit({.combat = false});
    u->isBattleUnitStateVictory(true);
    // Collects the unit if it ever holds both flags at once.
    auto both = battle.CreateCollector(
        Ecs::Matcher::AllOf({&BattleMatcher::BattleUnitStateCombat(), &BattleMatcher::BattleUnitStateVictory()}));
    both->Activate();
    Pass();
    EXPECT_EQ(StateOf(*u), UnitState::BattleFinished) << "no continue yet";
    State().isBtlMgrStateContinue(true);
    Pass();
    EXPECT_EQ(both->count(), 1u) << "Combat was set while Victory still stood";
    EXPECT_TRUE(u->isBattleUnitStateCombat());
    EXPECT_FALSE(u->isBattleUnitStateVictory());
    // The battle is one whose user units first enter Combat with SlotPointMove; coming back after
    // a continue does not go through that choice.
    EXPECT_TRUE(u->isBattleUnitCombatStateMove()) << "Move after a continue, always";
    EXPECT_FALSE(u->hasBattleUnitCombatStateTransition());
}

TEST_F(UnitStateTest, EnteringBattleFinishedStopsTheUnit) {
    Tree();
    BattleEntity* u = Fighter();
    u->ReplaceSpeed(3.0f);
    State().isBtlMgrStateVictory(true);
    Pass();
    EXPECT_TRUE(u->isBattleUnitStateVictory());
    EXPECT_EQ(u->speed().Value, 0.0f);
}

// The block covers the decisions to enter and to leave Combat: the unit without hit points stays
// in Combat and the appearing one stays in Appear. The step from Init to Appear is not held back,
// as the fresh unit shows.
TEST_F(UnitStateTest, WhileDeactivatingNoDecisionIsTakenButTransitionsStillRun) {
    Tree();
    battle.isReadyToDeactivate(true);
    BattleEntity* appearing = FieldUnit({.combat = false});
    appearing->isBattleUnitStateAppear(true);
    BattleEntity* dying = Fighter({.hp = 0});
    BattleEntity* fresh = FieldUnit({.combat = false});
    fresh->AddVisible(true);
    Pass();
    EXPECT_EQ(StateOf(*appearing), UnitState::Appear);
    EXPECT_EQ(StateOf(*dying), UnitState::Combat);
    EXPECT_EQ(StateOf(*fresh), UnitState::Appear);
}

// The start flag is looked at only in a test build. Otherwise the unit enters Combat in the first
// pass although the flag is down.
TEST_F(UnitStateTest, InATestBuildTheTestBattleWaitsForItsStart) {
    for (bool testBuild : {true, false}) {
        auto step = StepEnv("TestBattle");
        step.isTestBuild = testBuild;
        battle.ReplaceBattleLogicService(&Service());
        UnitStateSystems tree(step, Env());
        tree.ActivateReactiveSystems();
        // The first round leaves the flag set, so it has to be taken back before the second one.
        State().isBtlMgrTestBattleStarted(false);
        BattleEntity* u = FieldUnit({.combat = false});
        u->isBattleUnitStateAppear(true);
        Run(tree);
        EXPECT_EQ(StateOf(*u), testBuild ? UnitState::Appear : UnitState::Combat) << testBuild;
        State().isBtlMgrTestBattleStarted(true);
        Run(tree);
        EXPECT_EQ(StateOf(*u), UnitState::Combat) << testBuild;
        u->Destroy();
    }
}

}  // namespace
}  // namespace BattleTest
