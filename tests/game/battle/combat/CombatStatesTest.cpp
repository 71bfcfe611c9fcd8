// The combat-state machine: what each state's system decides, and how the enter and exit
// systems apply a transition in the same step.
#include <functional>
#include <tuple>

#include "../kits/KitFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/combat/UnitCombatStates.h"

namespace BattleTest {
namespace {

using namespace Battle::Combat;
using GameEnums::UnitCombatState;
using S = Battle::Systems::StepContext;

// Checks the combat states in two halves: what a state's system decides, and what the enter and
// exit systems then do with that decision. A deciding system only puts a transition on the unit,
// which Pending reads. ApplyTransitions runs the second half, swapping the state flags and
// removing the transition. Tests of a decision call Run alone, so their units keep the old flag;
// tests of the whole path put the decision into pending_ and let ApplyTransitions run it at the
// right moment.
class CombatStatesTest : public KitFixture {
protected:
    /// A unit of the fixture moved from Attack into another state.
    BattleEntity* InState(BattleEntity* unit, void (BattleEntity::*flag)(bool)) {
        // Fighters start in Attack. That flag has to go first, or the unit would be in two states
        // at once and the Attack flag would count as an attack in progress for other units.
        unit->isBattleUnitCombatStateAttack(false);
        (unit->*flag)(true);
        return unit;
    }
    /// The transition the unit was given, as "from>to", "" for none.
    static std::string Pending(const BattleEntity& unit) {
        // The numbers are those of the state enum: 1 Move, 2 Scarecrow, 3 Attack, 4 Disabled, 7
        // SlotPointMove.
        if (!unit.hasBattleUnitCombatStateTransition()) return "";
        const auto& t = unit.battleUnitCombatStateTransition();
        return std::to_string(static_cast<int>(t.TransitFrom)) + ">" + std::to_string(static_cast<int>(t.TransitTo));
    }
    // Takes the factory of a system, runs the system once and drops it at the end of the
    // statement. The cast is to a reference, so a factory whose system cannot be executed fails
    // with std::bad_cast instead of being skipped.
    void Run(std::unique_ptr<Ecs::ISystem> (*make)(S&)) { dynamic_cast<Ecs::IExecuteSystem&>(*make(Step())).Execute(); }

    /// The enter and exit systems in the feature's order, then the cleanup.
    void ApplyTransitions() {
        Ecs::Systems tree;
        // For each state the enter system stands before the exit system, and the cleanup comes
        // last, because the others still need the transition. FromAttackToMove below depends on
        // Move's enter system running ahead of Attack's exit system.
        for (auto make : {&MakeUnitCombatStateMoveTransitionOnEnterSystem, &MakeUnitCombatStateMoveTransitionOnExitSystem,
                          &MakeUnitCombatStateSlotPointMoveTransitionOnEnterSystem,
                          &MakeUnitCombatStateSlotPointMoveTransitionOnExitSystem,
                          &MakeUnitCombatStateAttackTransitionOnEnterSystem, &MakeUnitCombatStateAttackTransitionOnExitSystem,
                          &MakeUnitCombatStateDisabledTransitionOnEnterSystem,
                          &MakeUnitCombatStateDisabledTransitionOnExitSystem,
                          &MakeUnitCombatStateScarecrowTransitionOnEnterSystem,
                          &MakeUnitCombatStateScarecrowTransitionOnExitSystem, &MakeUnitCombatStateTransitionCleanupSystem}) {
            tree.Add(make(Step()));
        }
        // Reactive systems collect changes only while they are active, so this has to come before
        // pending_ adds the transition. The other way round, Execute would find nothing to apply.
        tree.ActivateReactiveSystems();
        pending_();
        tree.Execute();
        // Removes the transition from the unit; without it the next decision would meet an old
        // one.
        tree.Cleanup();
    }
    // The step that brings about the transition. It stays set after a call, so calling
    // ApplyTransitions again repeats the same decision with the units as they are by then.
    std::function<void()> pending_ = [] {};
};

TEST_F(CombatStatesTest, SlotPointMoveLeavesForDisabledOrMoveAndOtherwiseStays) {
    struct Case {
        const char* name;
        std::function<void(BattleEntity& unit, BattleEntity& other)> set;
        std::string expected;
    };
    // A stun wins over a fear, so the unit with both goes to Disabled (7>4). Fear, charm or an
    // attacking enemy each end the walk to the slot in favour of Move (7>1).
    const std::vector<Case> cases = {
        {"nothing", [](BattleEntity&, BattleEntity&) {}, ""},
        {"stunned", [](BattleEntity& u, BattleEntity&) { u.AddBattleUnitStatusStun(1.0f); }, "7>4"},
        {"stunned and feared", [](BattleEntity& u, BattleEntity&) { u.AddBattleUnitStatusStun(1.0f); u.AddBattleUnitStatusFear(1.0f, 0); }, "7>4"},
        {"feared", [](BattleEntity& u, BattleEntity&) { u.AddBattleUnitStatusFear(1.0f, 0); }, "7>1"},
        {"charmed", [](BattleEntity& u, BattleEntity&) { u.AddBattleUnitStatusCharm(1.0f); }, "7>1"},
        {"an enemy attacks", [](BattleEntity&, BattleEntity& o) { o.isBattleUnitCombatStateAttack(true); }, "7>1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleEntity* unit = InState(MakeFighter({.gdUnit = "KATE", .x = 1}), &BattleEntity::isBattleUnitCombatStateSlotPointMove);
        // The foe is put into Move because a foe left in its starting Attack state would count as
        // attacking and send the unit to Move in every row.
        BattleEntity* other =
            InState(MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 9}), &BattleEntity::isBattleUnitCombatStateMove);
        c.set(*unit, *other);
        Run(&MakeUnitCombatStateSlotPointMoveSystem);
        EXPECT_EQ(Pending(*unit), c.expected);
        // Both units go, so the attacking foe of one row cannot influence the next.
        unit->Destroy();
        other->Destroy();
    }
}

TEST_F(CombatStatesTest, OnlyALongRangeUserDefenderOfTheEssenceBattleKeepsItsSlot) {
    // Sets the limit to 4, so that 4.0 lies exactly on it and 3.9 just below. A range equal to the
    // limit is enough.
    constants["SLOT_POINT_RANGE"] = 4.0f;
    // The first row meets all three conditions, battle, team and range; each of the others breaks
    // one of them.
    for (const auto& [name, range, team, forbidden] :
         {std::tuple{"IncidentEssenceBattle", 4.0f, TeamType::User, true}, std::tuple{"IncidentEssenceBattle", 3.9f, TeamType::User, false},
          std::tuple{"IncidentEssenceBattle", 5.0f, TeamType::Enemy, false}, std::tuple{"AssaultBattle", 5.0f, TeamType::User, false}}) {
        SCOPED_TRACE(std::string(name) + " " + std::to_string(range));
        BattleEntity* unit =
            InState(MakeFighter({.gdUnit = "KATE", .team = team, .x = 1, .range = range}), &BattleEntity::isBattleUnitCombatStateSlotPointMove);
        BattleEntity* attacker = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 9});
        attacker->isBattleUnitCombatStateAttack(true);
        // The factories take the context by non-const reference, so the one for this battle name
        // needs a variable that outlives the system.
        S step = StepEnv(name);
        dynamic_cast<Ecs::IExecuteSystem&>(*MakeUnitCombatStateSlotPointMoveSystem(step)).Execute();
        // The transition is the same in every row. Keeping the slot does not mean staying in the
        // state: the defender changes to Move too, but is forbidden to move. In the third row unit
        // and attacker are both on the Enemy team, and the unit still leaves.
        EXPECT_EQ(Pending(*unit), "7>1");
        EXPECT_EQ(unit->isBattleUnitMoveForbidden(), forbidden);
        unit->Destroy();
        attacker->Destroy();
    }
}

TEST_F(CombatStatesTest, MoveGoesToAttackOnlyWhenLockedAndInReach) {
    // The foe stays at x 10 for all rows, so the distance depends only on the unit's x.
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 10});
    struct Case {
        const char* name;
        float x;
        bool lock;
        bool stunned;
        std::string expected;
    };
    // Reach: range 2 + (0.5 + 0.5) x 1.1 + 0.4 = 3.5.
    for (const Case& c : {Case{"in reach, locked", 6.6f, true, false, "1>3"}, Case{"in reach, no lock", 6.6f, false, false, ""},
                          Case{"locked, out of reach", 6.5f, true, false, ""}, Case{"stunned", 6.6f, true, true, "1>4"}}) {
        SCOPED_TRACE(c.name);
        BattleEntity* unit = InState(MakeFighter({.gdUnit = "KATE", .x = c.x}), &BattleEntity::isBattleUnitCombatStateMove);
        if (c.lock) Lock(*unit, *foe);
        if (c.stunned) unit->AddBattleUnitStatusStun(1.0f);
        Run(&MakeUnitCombatStateMoveSystem);
        EXPECT_EQ(Pending(*unit), c.expected);
        unit->Destroy();
    }
}

// The state before the stun is not remembered: the unit came from SlotPointMove, yet Disabled
// always hands over to Move.
TEST_F(CombatStatesTest, AStunnedWalkerGoesToDisabledThenToMoveNeverBackToItsSlot) {
    BattleEntity* unit = InState(MakeFighter({.gdUnit = "KATE", .x = 1}), &BattleEntity::isBattleUnitCombatStateSlotPointMove);
    unit->AddBattleUnitStatusStun(1.0f);
    // The decision runs inside ApplyTransitions, so request, flag change and cleanup happen in one
    // call.
    pending_ = [&] { Run(&MakeUnitCombatStateSlotPointMoveSystem); };
    ApplyTransitions();
    EXPECT_TRUE(unit->isBattleUnitCombatStateDisabled());
    EXPECT_FALSE(unit->isBattleUnitCombatStateSlotPointMove());
    EXPECT_FALSE(unit->hasBattleUnitCombatStateTransition());

    pending_ = [&] { Run(&MakeUnitCombatStateDisabledSystem); };
    // Nothing is decided while the stun lasts, so this round has no transition to apply.
    ApplyTransitions();
    EXPECT_TRUE(unit->isBattleUnitCombatStateDisabled());  // still stunned
    unit->RemoveBattleUnitStatusStun();
    // Repeats the Disabled decision still held in pending_, this time with the stun gone.
    ApplyTransitions();
    EXPECT_TRUE(unit->isBattleUnitCombatStateMove());
    EXPECT_FALSE(unit->isBattleUnitCombatStateDisabled());
    EXPECT_FALSE(unit->isBattleUnitCombatStateSlotPointMove());
}

TEST_F(CombatStatesTest, FromAttackToMoveTheMoveFlagIsSetBeforeTheAttackFlagIsCleared) {
    BattleEntity* unit = MakeFighter({.gdUnit = "KATE", .x = 1});
    unit->isBattleUnitCombatStateAttack(true);
    unit->isBattleUnitUsingSkill(true);
    bool moveWhenAttackCleared = false;
    // Looks at the Move flag at the very moment the unit leaves the Attack group. The flags after
    // the call would be the same in either order, so only a handler can show that there is no
    // moment without a state.
    battle.GetGroup(BattleMatcher::BattleUnitCombatStateAttack())
        .OnEntityRemoved.Add([&](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent*) {
            moveWhenAttackCleared = unit->isBattleUnitCombatStateMove();
        });
    // Requests the transition directly, so that no system's own decision plays a part in this
    // test.
    pending_ = [&] { UnitCombatStateHelper::Transit(*unit, UnitCombatState::Attack, UnitCombatState::Move); };
    ApplyTransitions();
    EXPECT_TRUE(moveWhenAttackCleared);
    EXPECT_FALSE(unit->isBattleUnitCombatStateAttack());
    // Leaving Attack also ends the skill use; otherwise the unit would walk on marked as using a
    // skill.
    EXPECT_FALSE(unit->isBattleUnitUsingSkill());
    EXPECT_FALSE(unit->hasBattleUnitCombatStateTransition());
}

TEST_F(CombatStatesTest, TheFirstUnitToAttackEndsEveryonesOpeningSpeedBoost) {
    BattleEntity* walker = InState(MakeFighter({.gdUnit = "KATE", .x = 1}), &BattleEntity::isBattleUnitCombatStateMove);
    BattleEntity* other = InState(MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 9}), &BattleEntity::isBattleUnitCombatStateMove);
    other->AddBattleUnitInitialMoveSpeedBoost(1.8f);
    // Without a boost of its own, the attacker leaves the others' boosts alone.
    pending_ = [&] { UnitCombatStateHelper::Transit(*walker, UnitCombatState::Move, UnitCombatState::Attack); };
    ApplyTransitions();
    EXPECT_TRUE(walker->isBattleUnitCombatStateAttack());
    EXPECT_EQ(other->battleUnitInitialMoveSpeedBoost().Value, 1.8f);

    walker->AddBattleUnitInitialMoveSpeedBoost(1.8f);
    // Now both units have a boost and the other one attacks. Both values go to 1, a factor without
    // effect, and the components stay on the units.
    pending_ = [&] { UnitCombatStateHelper::Transit(*other, UnitCombatState::Move, UnitCombatState::Attack); };
    other->ReplaceBattleUnitInitialMoveSpeedBoost(1.8f);
    ApplyTransitions();
    EXPECT_EQ(walker->battleUnitInitialMoveSpeedBoost().Value, 1.0f);
    EXPECT_EQ(other->battleUnitInitialMoveSpeedBoost().Value, 1.0f);
}

TEST_F(CombatStatesTest, TurningTowardsAPointStraightAboveChangesNothing) {
    BattleEntity* unit = MakeFighter({.gdUnit = "KATE", .x = 3});
    int events = 0;
    // Counts writes to the facing. Reading the value alone would not show whether it had been
    // written again with the direction it already had.
    battle.GetGroup(BattleMatcher::BattleFaceDir()).OnEntityUpdated.Add(
        [&](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent*, Ecs::IComponent*) { ++events; });
    // The point has the same x as the unit, so there is no left or right to turn to and the old
    // facing is kept.
    UnitCombatStateHelper::UpdateFaceDirToPos(*unit, 3.0f, 5.0f);
    UnitCombatStateHelper::UpdateFaceDirToPos(*unit, 4.0f, 0.0f);  // already facing Right
    EXPECT_EQ(events, 0);
    // A point at x 2 lies left of the unit at 3, so this is the one call that writes.
    UnitCombatStateHelper::UpdateFaceDirToPos(*unit, 2.0f, 0.0f);
    EXPECT_EQ(unit->battleFaceDir().Value, GameEnums::DirX::Left);
    EXPECT_EQ(events, 1);
}

TEST_F(CombatStatesTest, DefendersWithNoEnemyInCombatReturnToTheirSlotsEnemiesNever) {
    BattleEntity* user = InState(MakeFighter({.gdUnit = "KATE", .x = 1}), &BattleEntity::isBattleUnitCombatStateMove);
    BattleEntity* enemy = InState(MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 9}), &BattleEntity::isBattleUnitCombatStateMove);
    // The enemy is only walking, not attacking. Being in combat is enough to keep the defender
    // from going back.
    Run(&MakeUnitCombatStateMoveForDefensePositionBattleSystem);
    EXPECT_EQ(Pending(*user), "");  // an enemy is in combat
    enemy->isBattleUnitStateCombat(false);
    Run(&MakeUnitCombatStateMoveForDefensePositionBattleSystem);
    // The same system now sends the defender from Move to SlotPointMove, because the only enemy
    // has left combat.
    EXPECT_EQ(Pending(*user), "1>7");
    EXPECT_EQ(Pending(*enemy), "");
}

// Neither unit is stunned, so in combat both would be sent from Disabled to Move. The empty
// results come from the combat checks alone.
TEST_F(CombatStatesTest, NothingDecidesForAUnitOutsideCombatOrLeavingIt) {
    BattleEntity* dying = InState(MakeFighter({.gdUnit = "KATE", .x = 1}), &BattleEntity::isBattleUnitCombatStateDisabled);
    // This unit is still in combat but already on its way to Dead, and that pending change of unit
    // state is enough to leave it alone.
    dying->AddBattleUnitStateTransition(GameEnums::UnitState::Combat, GameEnums::UnitState::Dead);
    BattleEntity* out = InState(MakeFighter({.gdUnit = "KATE", .x = 2}), &BattleEntity::isBattleUnitCombatStateDisabled);
    out->isBattleUnitStateCombat(false);
    Run(&MakeUnitCombatStateDisabledSystem);
    EXPECT_EQ(Pending(*dying), "");
    EXPECT_EQ(Pending(*out), "");
}

TEST_F(CombatStatesTest, ScarecrowsMoveOnceTheirTypeIsGone) {
    BattleEntity* unit = InState(MakeFighter({.gdUnit = "KATE", .x = 1}), &BattleEntity::isBattleUnitCombatStateScarecrow);
    // While the type flag is set the unit stays a scarecrow, whatever else goes on.
    unit->isBattleUnitScarecrowType(true);
    Run(&MakeUnitCombatStateScarecrowSystem);
    EXPECT_EQ(Pending(*unit), "");
    // Clearing the type does not change the state by itself; the next pass of the system notices
    // it and requests Move.
    unit->isBattleUnitScarecrowType(false);
    Run(&MakeUnitCombatStateScarecrowSystem);
    EXPECT_EQ(Pending(*unit), "2>1");
}

}  // namespace
}  // namespace BattleTest
