/*
 * Moves battle units through their outer states by passing a short-lived transition component
 * between three kinds of systems. Per-step systems work on the units that carry a state flag and
 * put a from/to transition on them; reactive enter and exit systems read that transition and set
 * or clear the flags; a cleanup system then removes it. The flags decide group membership, and so
 * which per-step system handles the unit next. Combat has a nested machine of sub-states with a
 * transition component of its own, started on entering Combat and torn down on leaving it. The
 * constructor of the tree at the end fixes the order in which all of these are registered.
 */
#include "game/battle/units/UnitStateSystems.h"

#include <string_view>
#include <utility>

#include "game/base/BattleModes.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/combat/UnitCombatStateAttackSystemBase.h"
#include "game/battle/combat/UnitCombatStates.h"
#include "game/battle/kits/DOVISubUnit.h"
#include "game/battle/kits/KitTable.h"
#include "game/battle/kits/ZIZUVADAZKit.h"
#include "game/battle/monsters/MonsterBases.h"
#include "game/battle/spawn/SpawnerSystems.h"
#include "game/battle/step/PendingSystem.h"
#include "game/battle/step/Prefetch.h"
#include "game/battle/units/StateMembers.h"

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace Battle::Units {

using GameEnums::TeamType;
using GameEnums::UnitCombatState;
using GameEnums::UnitState;

// ---- shared shapes ----

GroupStepSystem::GroupStepSystem(StepContext& step, const Ecs::Matcher& group, bool skipWhileDeactivating)
    : step_(step), group_(&step.battle->GetGroup(group)), skipWhileDeactivating_(skipWhileDeactivating) {}

// Works on a copy of the group's members, so a Process that changes an entity's components, and
// with them its group membership, does not disturb the loop. Entities that join the group during
// the loop are not seen until the next call.
void GroupStepSystem::Execute() {
    if (skipWhileDeactivating_ && step_.ReadyToDeactivate()) return;
    group_->GetEntities(buffer_);
    const std::size_t n = buffer_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Asks for an entity some places ahead while the current one is being processed. The bound
        // keeps the index inside the buffer: with a distance of 4 and 10 entities, i = 5
        // prefetches entry 9, and from i = 6 on nothing more is prefetched.
        if (i + Systems::kPrefetchAhead < n) Systems::PrefetchEntity(buffer_[i + Systems::kPrefetchAhead]);
        BattleEntity* e = buffer_[i];
        // Processing one entity may disable another that is further on in the snapshot, so the
        // test has to be made here and not when the snapshot is taken.
        if (e->isEnabled()) Process(*e);
    }
    // Clearing leaves no entity pointers behind between steps, while the vector keeps its capacity
    // for the next snapshot.
    buffer_.clear();
}

namespace {

// The counts are taken out of the component (not copied) and put back by the replace, which
// overwrites the component in place.
void AddToCount(std::unordered_map<TeamType, std::int32_t> counts, TeamType team, std::int32_t delta,
                const std::function<void(std::unordered_map<TeamType, std::int32_t>)>& replace) {
    // A team without an entry gets one with the value 0 here, so a first delta of 1 gives 1, and a
    // delta of -1 on an entry of 3 gives 2.
    std::int32_t& value = counts[team];
    // Counts are small; the sum is taken in 64 bits so that a corrupt count cannot overflow.
    value = static_cast<std::int32_t>(static_cast<std::int64_t>(value) + delta);
    replace(std::move(counts));
}

}  // namespace

// Both branches yield a temporary map, so a missing component simply starts from an empty one.
// After the move the component's own map no longer holds the counts until the replace puts them
// back, so nothing may read the component in between.
void AddToEnteredCount(BattleManagerContext& manager, TeamType team, std::int32_t delta) {
    AddToCount(manager.hasBtlMgrUnitEnteredCount() ? std::move(manager.btlMgrUnitEnteredCount().Value)
                                                   : std::unordered_map<TeamType, std::int32_t>{},
               team, delta, [&](auto counts) { manager.ReplaceBtlMgrUnitEnteredCount(std::move(counts)); });
}

// Takes the map out and puts it back in the same way as the entered count. If no dead count exists
// yet, the replace call stores a map that holds just this team's entry.
void AddToDeadCount(BattleManagerContext& manager, TeamType team, std::int32_t delta) {
    AddToCount(manager.hasBtlMgrUnitDeadCount() ? std::move(manager.btlMgrUnitDeadCount().Value)
                                                : std::unordered_map<TeamType, std::int32_t>{},
               team, delta, [&](auto counts) { manager.ReplaceBtlMgrUnitDeadCount(std::move(counts)); });
}

namespace {

// The result may be null, either because the step has no manager context or because the context
// returns no state entity. Callers must test it, and they treat null as if none of the battle
// state flags were set.
const BattleManagerEntity* StateEntity(const StepContext& step) {
    return step.manager != nullptr ? step.manager->btlMgrStateEntity() : nullptr;
}

// ---- Init to Appear ----

/// Units that became visible (at their creation) go from Init to Appear.
class UnitStateInitSystem final : public ComponentReactiveSystem {
public:
    explicit UnitStateInitSystem(StepContext& step) : ComponentReactiveSystem(step, BattleMatcher::Visible()) {}

protected:
    // The trigger also fires when the component is replaced with the value false, so the value
    // itself has to be tested, not just the presence of the component.
    bool Keep(const BattleEntity& e) const override { return e.isBattleUnit() && e.hasVisible() && e.visible().Value; }
    // Init is written as the source state without a look at the unit's flags. This relies on
    // visibility turning true once, at creation: setting it to true again later would send the
    // unit to Appear from whatever state it is in.
    void Apply(BattleEntity& e) override { e.ReplaceBattleUnitStateTransition(UnitState::Init, UnitState::Appear); }
};

// ---- Appear to Combat ----

class UnitStateAppearSystem final : public GroupStepSystem {
public:
    // The build and mode tests are made once here, so that Process only checks two booleans per
    // unit. Waiting for the test start needs both a test build and the Test mode.
    explicit UnitStateAppearSystem(StepContext& step)
        : GroupStepSystem(step, Ecs::Matcher::AllOf({&BattleMatcher::BattleUnit(), &BattleMatcher::BattleUnitStateAppear()})),
          waitsForTestStart_(step.isTestBuild && IsBattleMode(step.battleName, BattleMode::Test)),
          slotPointBattle_(IsBattleMode(step.battleName, {BattleMode::IncidentEssence, BattleMode::Assault})) {}

protected:
    void Process(BattleEntity& e) override {
        // A unit with time left on its appear delay stays in Appear and is looked at again in the
        // next step. Without the component, or with a value of 0 or less, it goes on at once. The
        // timer is only read here, not counted down.
        if (e.hasBattleTimerUnitAppearDelay() && e.battleTimerUnitAppearDelay().Value > 0.0f) return;
        if (waitsForTestStart_) {
            const BattleManagerEntity* state = StateEntity(step_);
            // A missing state entity counts as not started, so the units keep waiting.
            if (state == nullptr || !state->isBtlMgrTestBattleStarted()) return;
        }
        // Two transitions are raised together: the outer one leads into Combat, and the inner one
        // below picks the sub-state in which the unit starts there.
        e.ReplaceBattleUnitStateTransition(UnitState::Appear, UnitState::Combat);
        UnitCombatState first = UnitCombatState::Move;
        // The scarecrow type is tested first and wins in every mode. For other units in Assault, a
        // User unit without a token parent starts with SlotPointMove, while the same unit with a
        // token parent, or a unit of another team, starts with Move. In modes other than
        // IncidentEssence and Assault they all start with Move.
        if (e.isBattleUnitScarecrowType()) {
            first = UnitCombatState::Scarecrow;
        } else if (slotPointBattle_ && e.battleTeam().Value == TeamType::User && !e.hasBattleUnitTokenParentEid()) {
            first = UnitCombatState::SlotPointMove;
        }
        e.ReplaceBattleUnitCombatStateTransition(UnitCombatState::Init, first);
    }

private:
    bool waitsForTestStart_;
    bool slotPointBattle_;
};

// ---- BattleFinished back to Combat ----

class UnitStateVictorySystem final : public GroupStepSystem {
public:
    // The Victory flag marks the BattleFinished state as a whole. Units also get here after a
    // defeat or a restart, because UnitStateCombatSystem sends them to BattleFinished in those
    // cases too.
    explicit UnitStateVictorySystem(StepContext& step)
        : GroupStepSystem(step, Ecs::Matcher::AllOf({&BattleMatcher::BattleUnit(), &BattleMatcher::BattleUnitStateVictory()})) {}

protected:
    void Process(BattleEntity& e) override {
        const BattleManagerEntity* state = StateEntity(step_);
        // Units stay in BattleFinished until the manager's state entity carries the continue flag.
        if (state == nullptr || !state->isBtlMgrStateContinue()) return;
        e.ReplaceBattleUnitStateTransition(UnitState::BattleFinished, UnitState::Combat);
        // The sub-states were cleared when the unit left Combat, so the inner machine starts again
        // from Init. The first sub-state is Move here for every unit, with none of the case
        // distinctions made on leaving Appear.
        e.ReplaceBattleUnitCombatStateTransition(UnitCombatState::Init, UnitCombatState::Move);
    }
};

// ---- enter and exit: the state flags ----

using FlagSetter = void (BattleEntity::*)(bool);

/// Sets (enter) or clears (exit) one state flag.
class StateFlagSystem final : public StateTransitionSystem {
public:
    // The direction also supplies the value to write: an enter system writes true and an exit
    // system writes false. The setter is a member pointer, so this one class serves any state
    // whose enter or exit needs nothing but its flag.
    StateFlagSystem(StepContext& step, UnitState state, bool onEnter, FlagSetter flag)
        : StateTransitionSystem(step, state, onEnter), flag_(flag), value_(onEnter) {}

protected:
    void Apply(BattleEntity& e) override { (e.*flag_)(value_); }

private:
    FlagSetter flag_;
    bool value_;
};

/// Entering BattleFinished stops the unit, then sets its flag.
class UnitStateVictoryTransitionOnEnterSystem final : public StateTransitionSystem {
public:
    explicit UnitStateVictoryTransitionOnEnterSystem(StepContext& step)
        : StateTransitionSystem(step, UnitState::BattleFinished, true) {}

protected:
    void Apply(BattleEntity& e) override {
        // The stop comes before the flag, so whatever reacts to the flag finds the stop already
        // carried out.
        step_.Logic().StopUnit(e);
        e.isBattleUnitStateVictory(true);
    }
};

// ---- cleanup ----

class UnitStateTransitionCleanupSystem final : public Ecs::ICleanupSystem {
public:
    explicit UnitStateTransitionCleanupSystem(StepContext& step)
        : group_(&step.battle->GetGroup(
              Ecs::Matcher::AllOf({&BattleMatcher::BattleUnit(), &BattleMatcher::BattleUnitStateTransition()}))) {}

    // Ends the life of the transitions raised in this step. It has to run after the enter and exit
    // systems, because their filter rejects a unit whose transition is gone. The snapshot is
    // needed since removing the component takes the unit out of the very group being walked.
    void Cleanup() override {
        group_->GetEntities(buffer_);
        for (BattleEntity* e : buffer_) {
            if (e->isEnabled() && e->hasBattleUnitStateTransition()) e->RemoveBattleUnitStateTransition();
        }
        buffer_.clear();
    }

private:
    Ecs::Group<BattleEntity>* group_;
    std::vector<BattleEntity*> buffer_;
};

// The FlagSetter parameter type makes the compiler pick the overload that takes a bool when a flag
// member of BattleEntity is passed by name.
std::unique_ptr<Ecs::ISystem> Flag(StepContext& step, UnitState state, bool onEnter, FlagSetter flag) {
    return std::make_unique<StateFlagSystem>(step, state, onEnter, flag);
}

}  // namespace

// ---- leaving Combat ----

UnitStateCombatSystemBase::UnitStateCombatSystemBase(StepContext& step)
    : step_(step), _battleContext(step.battle), _battleManagerContext(step.manager) {}

// Writes the Move and Attack flags directly instead of raising an inner transition. A pending
// inner transition is dropped as well, so that a sub-state chosen earlier in the step is not
// entered by a unit that is leaving Combat. Flags of other sub-states are not touched here.
void UnitStateCombatSystemBase::RemoveSubStates(BattleEntity& e) const {
    e.isBattleUnitCombatStateMove(false);
    e.isBattleUnitCombatStateAttack(false);
    if (e.hasBattleUnitCombatStateTransition()) e.RemoveBattleUnitCombatStateTransition();
}

// Like the two methods below, this expects a unit that is in Combat: the source state is written
// as a constant, and it is what makes the Combat exit system clear the Combat flag.
void UnitStateCombatSystemBase::TransitToDeadState(BattleEntity& e) const {
    RemoveSubStates(e);
    e.ReplaceBattleUnitStateTransition(UnitState::Combat, UnitState::Dead);
}

void UnitStateCombatSystemBase::TransitToRetreatState(BattleEntity& e) const {
    RemoveSubStates(e);
    e.ReplaceBattleUnitStateTransition(UnitState::Combat, UnitState::Retreat);
}

void UnitStateCombatSystemBase::TransitToVictoryState(BattleEntity& e) const {
    RemoveSubStates(e);
    e.ReplaceBattleUnitStateTransition(UnitState::Combat, UnitState::BattleFinished);
}

UnitStateCombatSystem::UnitStateCombatSystem(StepContext& step) : UnitStateCombatSystemBase(step) {
    _units = &step.battle->GetGroup(Ecs::Matcher::AllOf({&BattleMatcher::BattleUnit(), &BattleMatcher::BattleUnitStateCombat()}));
}

// Picks at most one way out of Combat per unit, in a fixed order of rank. Once the battle is over,
// a unit with 0 hit points and the retreat flag goes to Dead, one with 1 hit point and the flag
// goes to Retreat, and one with 1 hit point and no flag goes to BattleFinished. While the battle
// runs, a healthy unit without the flag stays in Combat.
void UnitStateCombatSystem::Execute() {
    if (_battleContext->isReadyToDeactivate()) return;
    const BattleManagerEntity* state = StateEntity(step_);
    // Worked out once before the loop, as it is the same for all units. Without a state entity the
    // battle counts as still running, but death and retreat are handled all the same.
    const bool battleOver =
        state != nullptr && (state->isBtlMgrStateVictory() || state->isBtlMgrStateDefeat() || state->isBtlMgrStateRestart());
    _units->GetEntities(_buffer);
    for (BattleEntity* e : _buffer) {
        // Portals are left out here and have a combat system of their own in the tree. For all
        // other units the hit points are read below without a presence test, so each unit in
        // Combat must carry that component.
        if (!e->isEnabled() || e->isBattlePortal()) continue;
        // Hit points never go below 0 through the damage rules; a unit below 0 is dead all the same.
        if (e->battleCurHP().Value <= 0) {
            TransitToDeadState(*e);
        } else if (e->isBattleUnitRetreat()) {
            TransitToRetreatState(*e);
        } else if (battleOver) {
            TransitToVictoryState(*e);
        }
    }
    _buffer.clear();
}

// ---- the tree ----

UnitStateSystems::UnitStateSystems(StepContext& step, UnitsEnv env)
    : Feature("UnitStateSystems"), step_(step), env_(std::move(env)) {
    // The order of the calls below matters. Members that raise transitions come first, the enter
    // and exit systems that react to them follow, and cleanup comes last. A unit leaving Appear
    // thus gets its transition from UnitStateAppearSystem, loses the Appear flag through the exit
    // system, is taken up by the Combat enter system, and finally has the transition removed.
    StepContext& s = step_;
    const std::string& name = s.battleName;
    const bool slotPointBattle = IsBattleMode(name, {BattleMode::IncidentEssence, BattleMode::Assault});
    // Per-step members: they only add transitions.
    Member("UnitStateInitSystem", std::make_unique<UnitStateInitSystem>(s));
    Member("SubUnitDOVIStateInitSystem", std::make_unique<Kits::SubUnitDOVIStateInitSystem>(s));
    Member("UnitStateAppearSystem", std::make_unique<UnitStateAppearSystem>(s));
    Member("SubUnitDOVIStateAppearSystem", std::make_unique<Kits::SubUnitDOVIStateAppearSystem>(s));
    Member("UnitCombatStateSlotPointMoveSystem", Combat::MakeUnitCombatStateSlotPointMoveSystem(s));
    Member("SubUnitDOVICombatStateSlotPointMoveSystem", std::make_unique<Kits::SubUnitDOVICombatStateSlotPointMoveSystem>(s));
    Member("UnitStateCombatSystem", std::make_unique<UnitStateCombatSystem>(s));
    Member("PortalStateCombatSystem", Spawn::MakePortalStateCombatSystem(s));
    Member("SubUnitDOVIStateCombatSystem", std::make_unique<Kits::SubUnitDOVIStateCombatSystem>(s));
    Member("UnitCombatStateMoveSystem", Combat::MakeUnitCombatStateMoveSystem(s));
    Member("SubUnitDOVICombatStateMoveSystem", std::make_unique<Kits::SubUnitDOVICombatStateMoveSystem>(s));
    // The mode is read only while the tree is being built, so the set of members stays fixed from
    // then on.
    if (slotPointBattle) Member("UnitCombatStateMoveForDefensePositionBattleSystem", Combat::MakeUnitCombatStateMoveForDefensePositionBattleSystem(s));
    // The attack states by hero family, the monsters', and last the one that serves every other unit.
    for (auto& [attackName, attackSystem] : Kits::MakeAttackStateSystems(s)) Member(attackName, std::move(attackSystem));
    Member("TUBA_MOBCombatStateAttackSystem", std::make_unique<Monsters::TUBA_MOBCombatStateAttackSystem>(s));
    Member("DELIVERY_MOBCombatStateAttackSystem", std::make_unique<Monsters::DELIVERY_MOBCombatStateAttackSystem>(s));
    Member("UnitCombatStateAttackSystem", std::make_unique<Combat::UnitCombatStateAttackSystem>(s));
    Member("UnitCombatStateDisabledSystem", Combat::MakeUnitCombatStateDisabledSystem(s));
    Member("UnitCombatStateScarecrowSystem", Combat::MakeUnitCombatStateScarecrowSystem(s));
    Member("UnitStateVictorySystem", std::make_unique<UnitStateVictorySystem>(s));
    Member("SubUnitDOVIStateVictorySystem", Kits::MakeSubUnitDOVIStateVictorySystem(s));
    Member("UnitStateDeadSystem", MakeUnitStateDeadSystem(s));
    Member("SubUnitDOVIStateDeadSystem", std::make_unique<Kits::SubUnitDOVIStateDeadSystem>(s));
    Member("UnitStateRetreatSystem", MakeUnitStateRetreatSystem(s));
    Member("SubUnitDOVIStateRetreatSystem", std::make_unique<Kits::SubUnitDOVIStateRetreatSystem>(s));
    // Enter and exit systems, by state.
    Member("UnitStateInitTransitionOnEnterSystem", Flag(s, UnitState::Init, true, &BattleEntity::isBattleUnitStateInit));
    Member("UnitStateInitTransitionOnExitSystem", Flag(s, UnitState::Init, false, &BattleEntity::isBattleUnitStateInit));
    Member("SubUnitDOVIStateInitTransitionOnEnterSystem", Kits::MakeSubUnitDOVIStateTransitionOnEnterSystem(s, UnitState::Init));
    Member("SubUnitDOVIStateInitTransitionOnExitSystem", Kits::MakeSubUnitDOVIStateTransitionOnExitSystem(s, UnitState::Init));
    Member("UnitStateAppearTransitionOnEnterSystem", Flag(s, UnitState::Appear, true, &BattleEntity::isBattleUnitStateAppear));
    Member("UnitStateAppearTransitionOnExitSystem", Flag(s, UnitState::Appear, false, &BattleEntity::isBattleUnitStateAppear));
    Member("SubUnitDOVIStateAppearTransitionOnEnterSystem", Kits::MakeSubUnitDOVIStateTransitionOnEnterSystem(s, UnitState::Appear));
    Member("SubUnitDOVIStateAppearTransitionOnExitSystem", Kits::MakeSubUnitDOVIStateTransitionOnExitSystem(s, UnitState::Appear));
    // Entering Combat does not use the plain flag system but one built in its own file; only the
    // exit is a simple clearing of the flag. The position in the list also sets the order between
    // states: on the way from BattleFinished back to Combat, this enter system stands before the
    // exit system that clears the Victory flag.
    Member("UnitStateCombatTransitionOnEnterSystem", MakeUnitStateCombatTransitionOnEnterSystem(s));
    Member("UnitStateCombatTransitionOnExitSystem", Flag(s, UnitState::Combat, false, &BattleEntity::isBattleUnitStateCombat));
    Member("SubUnitDOVIStateCombatTransitionOnEnterSystem", Kits::MakeSubUnitDOVIStateTransitionOnEnterSystem(s, UnitState::Combat));
    Member("SubUnitDOVIStateCombatTransitionOnExitSystem", Kits::MakeSubUnitDOVIStateTransitionOnExitSystem(s, UnitState::Combat));
    Member("UnitCombatStateMoveTransitionOnEnterSystem", Combat::MakeUnitCombatStateMoveTransitionOnEnterSystem(s));
    Member("UnitCombatStateMoveTransitionOnExitSystem", Combat::MakeUnitCombatStateMoveTransitionOnExitSystem(s));
    Member("SubUnitDOVICombatStateMoveTransitionOnEnterSystem", Kits::MakeSubUnitDOVICombatStateMoveTransitionOnEnterSystem(s));
    Member("SubUnitDOVICombatStateMoveTransitionOnExitSystem", Kits::MakeSubUnitDOVICombatStateMoveTransitionOnExitSystem(s));
    Member("UnitCombatStateSlotPointMoveTransitionOnEnterSystem", Combat::MakeUnitCombatStateSlotPointMoveTransitionOnEnterSystem(s));
    Member("UnitCombatStateSlotPointMoveTransitionOnExitSystem", Combat::MakeUnitCombatStateSlotPointMoveTransitionOnExitSystem(s));
    Member("UnitCombatStateJumpTransitionOnEnterSystem", Combat::MakeUnitCombatStateJumpTransitionOnEnterSystem(s));
    Member("UnitCombatStateJumpTransitionOnExitSystem", Combat::MakeUnitCombatStateJumpTransitionOnExitSystem(s));
    Member("ZIZUVADAZCombatStateMoveTransitionOnEnterSystem", std::make_unique<Kits::ZIZUVADAZCombatStateMoveTransitionOnEnterSystem>(s));
    Member("UnitCombatStateAttackTransitionOnEnterSystem", Combat::MakeUnitCombatStateAttackTransitionOnEnterSystem(s));
    Member("UnitCombatStateAttackTransitionOnExitSystem", Combat::MakeUnitCombatStateAttackTransitionOnExitSystem(s));
    Member("UnitCombatStateDisabledTransitionOnEnterSystem", Combat::MakeUnitCombatStateDisabledTransitionOnEnterSystem(s));
    Member("UnitCombatStateDisabledTransitionOnExitSystem", Combat::MakeUnitCombatStateDisabledTransitionOnExitSystem(s));
    Member("UnitCombatStateScarecrowTransitionOnEnterSystem", Combat::MakeUnitCombatStateScarecrowTransitionOnEnterSystem(s));
    Member("UnitCombatStateScarecrowTransitionOnExitSystem", Combat::MakeUnitCombatStateScarecrowTransitionOnExitSystem(s));
    Member("UnitStateVictoryTransitionOnEnterSystem", std::make_unique<UnitStateVictoryTransitionOnEnterSystem>(s));
    Member("UnitStateVictoryTransitionOnExitSystem",
           Flag(s, UnitState::BattleFinished, false, &BattleEntity::isBattleUnitStateVictory));
    Member("SubUnitDOVIStateVictoryTransitionOnEnterSystem", Kits::MakeSubUnitDOVIStateTransitionOnEnterSystem(s, UnitState::BattleFinished));
    Member("SubUnitDOVIStateVictoryTransitionOnExitSystem", Kits::MakeSubUnitDOVIStateTransitionOnExitSystem(s, UnitState::BattleFinished));
    // Exactly one of the two systems is registered, so a death is not handled twice. The Main and
    // Idle variant also needs the environment, which must be taken from env_ because the parameter
    // was moved from in the initializer list. The exit system below is shared by both.
    if (IsBattleMode(name, {BattleMode::Main, BattleMode::Idle})) {
        Member("MainBattleUnitStateDeadTransitionOnEnterSystem", MakeMainBattleUnitStateDeadTransitionOnEnterSystem(s, env_));
    } else {
        Member("UnitStateDeadTransitionOnEnterSystem", MakeUnitStateDeadTransitionOnEnterSystem(s));
    }
    Member("UnitStateDeadTransitionOnExitSystem", Flag(s, UnitState::Dead, false, &BattleEntity::isBattleUnitStateDead));
    Member("SubUnitDOVIStateDeadTransitionOnEnterSystem", Kits::MakeSubUnitDOVIStateTransitionOnEnterSystem(s, UnitState::Dead));
    Member("SubUnitDOVIStateDeadTransitionOnExitSystem", Kits::MakeSubUnitDOVIStateTransitionOnExitSystem(s, UnitState::Dead));
    // Retreat: both enter systems first, then both exit systems.
    Member("UnitStateRetreatTransitionOnEnterSystem", MakeUnitStateRetreatTransitionOnEnterSystem(s));
    Member("SubUnitDOVIStateRetreatTransitionOnEnterSystem", Kits::MakeSubUnitDOVIStateTransitionOnEnterSystem(s, UnitState::Retreat));
    Member("UnitStateRetreatTransitionOnExitSystem", Flag(s, UnitState::Retreat, false, &BattleEntity::isBattleUnitStateRetreat));
    Member("SubUnitDOVIStateRetreatTransitionOnExitSystem", Kits::MakeSubUnitDOVIStateTransitionOnExitSystem(s, UnitState::Retreat));
    // Cleanup pass.
    Member("UnitStateTransitionCleanupSystem", std::make_unique<UnitStateTransitionCleanupSystem>(s));
    Member("SubUnitDOVIStateTransitionCleanupSystem", std::make_unique<Kits::SubUnitDOVIStateTransitionCleanupSystem>(s));
    Member("UnitCombatStateTransitionCleanupSystem", Combat::MakeUnitCombatStateTransitionCleanupSystem(s));
    Member("SubUnitDOVICombatStateTransitionCleanupSystem", std::make_unique<Kits::SubUnitDOVICombatStateTransitionCleanupSystem>(s));
}

// Records the name and adds the system in one call, so the list of names matches the order of the
// systems as long as every system is added through here. Ownership of the system passes on to Add.
void UnitStateSystems::Member(const char* name, std::unique_ptr<Ecs::ISystem> system) {
    names_.emplace_back(name);
    Add(std::move(system));
}

// Registers a PendingSystem under the given name, so that the name takes its place in the order
// like that of any other member.
void UnitStateSystems::Slot(const char* name) { Member(name, std::make_unique<::Battle::Systems::PendingSystem>(name)); }

}  // namespace Battle::Units
