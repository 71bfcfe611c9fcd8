/*
 * Turns the inner combat state of a unit in two stages, built on two small base classes.
 * StateSystem walks the units that hold one state flag and lets a derived Decide file a
 * transition; the deciding classes write no state flag themselves, so a unit still counts as being
 * in its old state until the reactive half has run. TransitionSystem picks up the filed
 * transition, compares one of its ends with its own state and applies flags and side effects.
 * TransitionCleanup then takes the transition off the units, which makes room for the next one.
 * The factories at the end bind each class to its state, its side and the kinds of entity it
 * accepts.
 */
#include "game/battle/combat/UnitCombatStates.h"

#include <string>

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "game/base/BattleModes.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/combat/BodyTiming.h"

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace Battle::Combat {
namespace {

using GameEnums::TeamType;
using GameEnums::UnitCombatState;

// A deciding system: every step, the units holding one state flag.
class StateSystem : public Ecs::IExecuteSystem {
public:
    // The group asks for the BattleUnit mark as well as the flag. An entity that carries only the
    // flag is not visited, so its state has to be driven from elsewhere, as
    // MoveForDefensePositionBattleSystem does for the DOVI sub-unit.
    StateSystem(Systems::StepContext& step, const Ecs::Matcher& flag)
        : step_(step), units_(&step.battle->GetGroup(Ecs::Matcher::AllOf({&BattleMatcher::BattleUnit(), &flag}))) {}
    // Execute returns at once on an empty group, so leaving the system out while this group is
    // empty changes nothing.
    Ecs::GroupBase* idleWhileEmpty() override { return units_; }

    void Execute() override {
        if (step_.ReadyToDeactivate() || units_->count() == 0) return;
        LogicService& logic = step_.Logic();
        // Decide may change components and with them the membership of the group, so the walk runs
        // over a copy.
        units_->GetEntities(copy_);
        for (BattleEntity* e : copy_) {
            // The inner machine runs only inside the outer Combat state: a unit that is leaving
            // it (dead, retreating, battle over) keeps its other sub-state flags, but nothing
            // decides for it any more.
            if (e->isEnabled() && e->isBattleUnitStateCombat() && !e->hasBattleUnitStateTransition()) Decide(logic, *e);
        }
        // Drops the entity pointers so that none is kept into the next step; the vector is a
        // member so that its storage can be reused.
        copy_.clear();
    }

protected:
    // Called for an enabled unit in the outer Combat state with no outer transition pending. A
    // pending inner transition is not filtered out, so a Decide that can meet one has to test for
    // it itself.
    virtual void Decide(LogicService& logic, BattleEntity& unit) = 0;

    Systems::StepContext& step_;
    Ecs::Group<BattleEntity>* units_;

private:
    std::vector<BattleEntity*> copy_;
};

// Ends the walk to the slot. The causes are tested in order of priority: disabled, then fear or
// charm, then the start of the fight. The last one is shared by the whole field: a single unit in
// Attack, of either team, releases all the slot walkers that are not disabled.
class SlotPointMoveSystem final : public StateSystem {
public:
    explicit SlotPointMoveSystem(Systems::StepContext& s)
        : StateSystem(s, BattleMatcher::BattleUnitCombatStateSlotPointMove()),
          attacking_(&s.battle->GetGroup(
              Ecs::Matcher::AllOf({&BattleMatcher::BattleUnit(), &BattleMatcher::BattleUnitCombatStateAttack()}))) {}

protected:
    void Decide(LogicService& logic, BattleEntity& unit) override {
        if (logic.IsBtlUnitDisabled(unit)) {
            UnitCombatStateHelper::Transit(unit, UnitCombatState::SlotPointMove, UnitCombatState::Disabled);
        } else if (logic.IsBtlUnitCCFear(unit) || logic.IsBtlUnitCCCharm(unit)) {
            // Same target state as the branch below, but kept apart: a feared or charmed defender
            // must not receive the move-forbidden flag set there.
            UnitCombatStateHelper::Transit(unit, UnitCombatState::SlotPointMove, UnitCombatState::Move);
        } else if (attacking_->count() > 0 || logic.IsSlotPointMoveThresholdMet()) {
            UnitCombatStateHelper::Transit(unit, UnitCombatState::SlotPointMove, UnitCombatState::Move);
            // A long-range defender of the essence battle keeps its slot.
            if (IsBattleMode(step_.battleName, BattleMode::IncidentEssence) &&
                unit.battleTeam().Value == TeamType::User &&
                unit.battleFinalStatAtkRange().Value >= step_.Constant("SLOT_POINT_RANGE")) {
                // The unit has still been sent to Move; this flag comes on top of it. A range
                // exactly equal to SLOT_POINT_RANGE already counts as long.
                unit.isBattleUnitMoveForbidden(true);
            }
        }
    }

private:
    // Units of both teams in Attack; just the count is read.
    Ecs::Group<BattleEntity>* attacking_;
};

// Decides for a moving unit whether it becomes disabled, starts to attack or moves on. Being
// disabled is tested first, so a disabled unit does not attack even with its target in range.
class MoveSystem final : public StateSystem {
public:
    explicit MoveSystem(Systems::StepContext& s) : StateSystem(s, BattleMatcher::BattleUnitCombatStateMove()) {}

protected:
    void Decide(LogicService& logic, BattleEntity& unit) override {
        if (unit.isBattleUnitFamilyZIZUVADAZ()) return;  // moves by its own state
        if (logic.IsBtlUnitDisabled(unit)) {
            UnitCombatStateHelper::Transit(unit, UnitCombatState::Move, UnitCombatState::Disabled);
            // Without this return the unit could file a second transition in the same step and
            // would still be moved.
            return;
        }
        // The lock is tested before the range, so the aggro id is read only from a unit that has
        // locked a target.
        if (unit.isBattleUnitAggroLocked() && logic.IsTargetInRange(unit, unit.battleUnitAggroEid().Value)) {
            UnitCombatStateHelper::Transit(unit, UnitCombatState::Move, UnitCombatState::Attack);
            if (unit.hasBattleUnitTimerAssassinUnitFirstWarpDelay() &&
                unit.battleUnitTimerAssassinUnitFirstWarpDelay().Value > 0.0f) {
                // Done here when the fight starts while the first-warp delay is still above zero;
                // a delay at zero or below causes no warp at this point.
                logic.DoAssassinWarp(unit);
            }
        }
        // Also reached right after a transition to Attack was filed. The unit keeps its Move flag
        // until the transition systems run, and AttackEnter then stops it.
        logic.ProcessMoveLogicByMoveType(unit);
    }
};

// Sends moving units that are not on the enemy team back to their slots once no enemy is in
// combat. SlotPointMoveSystem is the way out again, so the defenders go back and forth between the
// two states as enemies come and go.
class MoveForDefensePositionBattleSystem final : public StateSystem {
public:
    explicit MoveForDefensePositionBattleSystem(Systems::StepContext& s)
        : StateSystem(s, BattleMatcher::BattleUnitCombatStateMove()), units_(&s.battle->GetGroup(BattleMatcher::BattleUnit())) {}

protected:
    void Decide(LogicService& logic, BattleEntity& unit) override {
        // MoveSystem decides over the same group and may already have filed a transition for this
        // unit; that one stands and no second one is added.
        if (unit.hasBattleUnitCombatStateTransition() || unit.battleTeam().Value == TeamType::Enemy) return;
        // One enemy in combat is enough to leave the unit as it is. Units without a team are
        // passed over. The scan is repeated for each moving defender, so its cost grows with
        // defenders times units.
        for (BattleEntity* other : *units_) {
            if (other->hasBattleTeam() && other->battleTeam().Value == TeamType::Enemy && logic.IsBtlUnitInCombat(other)) {
                return;
            }
        }
        UnitCombatStateHelper::Transit(unit, UnitCombatState::Move, UnitCombatState::SlotPointMove);
        if (unit.isBattleUnitFamilyDOVI() && unit.hasBattleSubUnitDOVIEid()) {
            // The sub-unit follows its owner to the slot. The id may resolve to no entity, and a
            // sub-unit with a transition of its own keeps that one.
            BattleEntity* sub = step_.Entity(unit.battleSubUnitDOVIEid().Value);
            if (sub != nullptr && !sub->hasBattleUnitCombatStateTransition()) {
                UnitCombatStateHelper::Transit(*sub, UnitCombatState::Move, UnitCombatState::SlotPointMove);
            }
        }
    }

private:
    // All battle units, whatever their state. It hides the base member of the same name, which
    // holds just the units in Move and still drives the base walk. Without this member the enemy
    // scan would compile against the base group and miss the enemies that are attacking.
    Ecs::Group<BattleEntity>* units_;
};

// Leaves for Move and not for the state held before: a unit disabled during an attack gets back to
// Attack through the range test of MoveSystem.
class DisabledSystem final : public StateSystem {
public:
    explicit DisabledSystem(Systems::StepContext& s) : StateSystem(s, BattleMatcher::BattleUnitCombatStateDisabled()) {}

protected:
    void Decide(LogicService& logic, BattleEntity& unit) override {
        if (!logic.IsBtlUnitDisabled(unit)) {
            UnitCombatStateHelper::Transit(unit, UnitCombatState::Disabled, UnitCombatState::Move);
        }
    }
};

// Holds the unit for as long as its scarecrow mark lasts, then hands it to Move.
class ScarecrowSystem final : public StateSystem {
public:
    explicit ScarecrowSystem(Systems::StepContext& s) : StateSystem(s, BattleMatcher::BattleUnitCombatStateScarecrow()) {}

protected:
    void Decide(LogicService&, BattleEntity& unit) override {
        if (!unit.isBattleUnitScarecrowType()) {
            UnitCombatStateHelper::Transit(unit, UnitCombatState::Scarecrow, UnitCombatState::Move);
        }
    }
};

// ---- enter and exit ----

enum class Side { Enter, Exit };
// Which entities a transition system accepts: battle units, battle units and DOVI sub-units, or
// whatever carries the transition.
enum class Who { Unit, UnitOrSubUnit, Any };

// Base of the enter and exit systems. One transition concerns two of them: Move to Attack is
// handled by AttackEnter through its TransitTo and by the exit system of Move through its
// TransitFrom.
class TransitionSystem : public Ecs::ReactiveSystem<BattleEntity> {
public:
    TransitionSystem(Systems::StepContext& step, UnitCombatState state, Side side, Who who)
        : Ecs::ReactiveSystem<BattleEntity>(
              step.battle->CreateCollector(BattleMatcher::BattleUnitCombatStateTransition())),
          step_(step),
          state_(state),
          side_(side),
          who_(who) {}

protected:
    bool Filter(BattleEntity* e) override {
        // The entity was collected earlier and may have been disabled or have lost the transition
        // since, so both are tested before the component is read.
        if (!e->isEnabled() || !e->hasBattleUnitCombatStateTransition()) return false;
        const auto& t = e->battleUnitCombatStateTransition();
        // For Move to Attack with state_ Attack, the Enter side compares Attack with Attack and
        // goes on, while the Exit side compares Move with Attack and rejects the entity.
        if ((side_ == Side::Enter ? t.TransitTo : t.TransitFrom) != state_) return false;
        switch (who_) {
            case Who::Unit: return e->isBattleUnit();
            case Who::UnitOrSubUnit: return e->isBattleUnit() || e->isBattleSubUnitDOVI();
            case Who::Any: return true;
        }
        return false;
    }
    void ExecuteEntities(std::vector<BattleEntity*>& entities) override {
        for (BattleEntity* e : entities) Apply(*e);
    }
    // Runs for the entities that passed Filter.
    virtual void Apply(BattleEntity& e) = 0;

    Systems::StepContext& step_;
    UnitCombatState state_;
    Side side_;
    Who who_;
};

// Sets or clears a state's flag and does nothing more.
class FlagTransition final : public TransitionSystem {
public:
    using Setter = void (*)(BattleEntity&, bool);
    // Setter is a plain function pointer, so a lambda passed here must not capture anything.
    FlagTransition(Systems::StepContext& s, UnitCombatState state, Side side, Who who, Setter set)
        : TransitionSystem(s, state, side, who), set_(set) {}

protected:
    // The side supplies the value, true on Enter and false on Exit, so both factories of a state
    // can pass the same setter.
    void Apply(BattleEntity& e) override { set_(e, side_ == Side::Enter); }

private:
    Setter set_;
};

// Leaves out the ZIZUVADAZ family, which MoveSystem skips as well; a transition to Move does not
// set the ordinary Move flag on such a unit.
class MoveEnter final : public TransitionSystem {
public:
    explicit MoveEnter(Systems::StepContext& s) : TransitionSystem(s, UnitCombatState::Move, Side::Enter, Who::Unit) {}

protected:
    bool Filter(BattleEntity* e) override { return TransitionSystem::Filter(e) && !e->isBattleUnitFamilyZIZUVADAZ(); }
    void Apply(BattleEntity& e) override { e.isBattleUnitCombatStateMove(true); }
};

// Stops the unit and takes the jump delay from the time of the "dash_start" event in its move
// animation. The timer is written before the flag, so code that sees the flag finds the timer in
// place.
class JumpEnter final : public TransitionSystem {
public:
    explicit JumpEnter(Systems::StepContext& s) : TransitionSystem(s, UnitCombatState::Jump, Side::Enter, Who::Any) {}

protected:
    void Apply(BattleEntity& e) override {
        step_.Logic().StopUnit(e);
        e.ReplaceBattleUnitTimerJumpDelay(EventTime(e, Views::SpineInfo::EventT::move, "dash_start"));
        e.isBattleUnitCombatStateJump(true);
    }
};

// Stops the unit before it is flagged as attacking, which also ends the movement that MoveSystem
// may still have given it in this step.
class AttackEnter final : public TransitionSystem {
public:
    explicit AttackEnter(Systems::StepContext& s)
        : TransitionSystem(s, UnitCombatState::Attack, Side::Enter, Who::Any),
          units_(&s.battle->GetGroup(BattleMatcher::BattleUnit())) {}

protected:
    void Apply(BattleEntity& e) override {
        step_.Logic().StopUnit(e);
        e.isBattleUnitCombatStateAttack(true);
        if (!e.hasBattleUnitInitialMoveSpeedBoost()) return;
        // The first unit that starts attacking ends the opening speed boost of the whole field.
        units_->GetEntities(copy_);
        // Both teams are covered, not just the side of the attacker.
        for (BattleEntity* u : copy_) {
            if (!u->hasBattleUnitInitialMoveSpeedBoost()) continue;
            // The boost is set to 1 and not removed. Units therefore keep the component, and a
            // later attacker that has it runs this walk again with the same result.
            u->ReplaceBattleUnitInitialMoveSpeedBoost(1.0f);
            if (!u->hasBattleSubUnitDOVIEid()) continue;
            // The sub-unit is reached through the id stored on its owner, since this group is
            // built on the BattleUnit mark.
            BattleEntity* sub = step_.Entity(u->battleSubUnitDOVIEid().Value);
            if (sub != nullptr && sub->hasBattleUnitInitialMoveSpeedBoost()) sub->ReplaceBattleUnitInitialMoveSpeedBoost(1.0f);
        }
        copy_.clear();
    }

private:
    Ecs::Group<BattleEntity>* units_;
    std::vector<BattleEntity*> copy_;
};

// Clears what belongs to an attack in progress together with the state flag. If the skill and
// normal attack marks stayed, a unit interrupted by Disabled would come back still marked as being
// in the middle of an attack.
class AttackExit final : public TransitionSystem {
public:
    explicit AttackExit(Systems::StepContext& s) : TransitionSystem(s, UnitCombatState::Attack, Side::Exit, Who::Any) {}

protected:
    void Apply(BattleEntity& e) override {
        e.isBattleUnitCombatStateAttack(false);
        e.isBattleUnitUsingSkill(false);
        e.isBattleUnitUsingNormalAttack(false);
        // The pene attacks attached to this unit end with its Attack state. They are found by the
        // unit's id and marked as destroyed, not deleted on the spot.
        for (BattleEntity* pene : ContextsExtensions::GetEntitiesWithBattlePeneAttackAttachedUnitEid(*step_.battle, e.id().Value)) {
            pene->isBattleDestroyed(true);
        }
    }
};

// Resets the running actions before the flag goes up. The exit side is a plain FlagTransition: it
// clears the flag and restores nothing.
class DisabledEnter final : public TransitionSystem {
public:
    explicit DisabledEnter(Systems::StepContext& s) : TransitionSystem(s, UnitCombatState::Disabled, Side::Enter, Who::Any) {}

protected:
    void Apply(BattleEntity& e) override {
        step_.Logic().ResetActions(e);
        e.isBattleUnitCombatStateDisabled(true);
    }
};

class TransitionCleanup final : public Ecs::ICleanupSystem {
public:
    explicit TransitionCleanup(Systems::StepContext& s)
        : units_(&s.battle->GetGroup(
              Ecs::Matcher::AllOf({&BattleMatcher::BattleUnit(), &BattleMatcher::BattleUnitCombatStateTransition()}))) {}
    void Cleanup() override {
        if (units_->count() == 0) return;
        // Removing the component takes the unit out of this very group, so the walk needs a copy.
        units_->GetEntities(copy_);
        for (BattleEntity* e : copy_) {
            if (e->hasBattleUnitCombatStateTransition()) e->RemoveBattleUnitCombatStateTransition();
        }
        copy_.clear();
    }

private:
    Ecs::Group<BattleEntity>* units_;
    std::vector<BattleEntity*> copy_;
};

}  // namespace

void UnitCombatStateHelper::UpdateFaceDirTo(BattleEntity& unitE, const BattleEntity& targetE) {
    UpdateFaceDirToPos(unitE, targetE.position().Value.x, targetE.position().Value.y);
}

// The y value is not used, because a facing is either left or right.
void UnitCombatStateHelper::UpdateFaceDirToPos(BattleEntity& unitE, float x, float) {
    // A unit at x 5 that faces right and looks at x 3 gets dx -2 and is turned left; with a target
    // at x 8 dx is 3 and nothing is written.
    const float dx = x - unitE.position().Value.x;
    const GameEnums::DirX face = unitE.battleFaceDir().Value;
    if (dx > 0.0f && face == GameEnums::DirX::Left) {
        unitE.ReplaceBattleFaceDir(GameEnums::DirX::Right);
    } else if (dx < 0.0f && face == GameEnums::DirX::Right) {
        unitE.ReplaceBattleFaceDir(GameEnums::DirX::Left);
    }
}

// Records the change and leaves the flags alone. `from` is not compared with the state the unit
// holds, so the caller must name the right one: it selects the exit system that will clear a flag.
void UnitCombatStateHelper::Transit(BattleEntity& unitE, UnitCombatState from, UnitCombatState to) {
    unitE.AddBattleUnitCombatStateTransition(from, to);
}

using S = Systems::StepContext;
// The systems keep a reference to the step context, which therefore has to outlive them.
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateSlotPointMoveSystem(S& s) { return std::make_unique<SlotPointMoveSystem>(s); }
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateMoveSystem(S& s) { return std::make_unique<MoveSystem>(s); }
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateMoveForDefensePositionBattleSystem(S& s) {
    return std::make_unique<MoveForDefensePositionBattleSystem>(s);
}
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateDisabledSystem(S& s) { return std::make_unique<DisabledSystem>(s); }
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateScarecrowSystem(S& s) { return std::make_unique<ScarecrowSystem>(s); }

std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateMoveTransitionOnEnterSystem(S& s) { return std::make_unique<MoveEnter>(s); }
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateMoveTransitionOnExitSystem(S& s) {
    return std::make_unique<FlagTransition>(s, UnitCombatState::Move, Side::Exit, Who::Unit,
                                            [](BattleEntity& e, bool v) { e.isBattleUnitCombatStateMove(v); });
}
// Sub-units are accepted here because MoveForDefensePositionBattleSystem files this transition for
// the DOVI sub-unit too.
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateSlotPointMoveTransitionOnEnterSystem(S& s) {
    return std::make_unique<FlagTransition>(s, UnitCombatState::SlotPointMove, Side::Enter, Who::UnitOrSubUnit,
                                            [](BattleEntity& e, bool v) { e.isBattleUnitCombatStateSlotPointMove(v); });
}
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateSlotPointMoveTransitionOnExitSystem(S& s) {
    return std::make_unique<FlagTransition>(s, UnitCombatState::SlotPointMove, Side::Exit, Who::UnitOrSubUnit,
                                            [](BattleEntity& e, bool v) { e.isBattleUnitCombatStateSlotPointMove(v); });
}
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateJumpTransitionOnEnterSystem(S& s) { return std::make_unique<JumpEnter>(s); }
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateJumpTransitionOnExitSystem(S& s) {
    return std::make_unique<FlagTransition>(s, UnitCombatState::Jump, Side::Exit, Who::Any,
                                            [](BattleEntity& e, bool v) { e.isBattleUnitCombatStateJump(v); });
}
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateAttackTransitionOnEnterSystem(S& s) { return std::make_unique<AttackEnter>(s); }
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateAttackTransitionOnExitSystem(S& s) { return std::make_unique<AttackExit>(s); }
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateDisabledTransitionOnEnterSystem(S& s) { return std::make_unique<DisabledEnter>(s); }
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateDisabledTransitionOnExitSystem(S& s) {
    return std::make_unique<FlagTransition>(s, UnitCombatState::Disabled, Side::Exit, Who::Any,
                                            [](BattleEntity& e, bool v) { e.isBattleUnitCombatStateDisabled(v); });
}
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateScarecrowTransitionOnEnterSystem(S& s) {
    return std::make_unique<FlagTransition>(s, UnitCombatState::Scarecrow, Side::Enter, Who::Unit,
                                            [](BattleEntity& e, bool v) { e.isBattleUnitCombatStateScarecrow(v); });
}
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateScarecrowTransitionOnExitSystem(S& s) {
    return std::make_unique<FlagTransition>(s, UnitCombatState::Scarecrow, Side::Exit, Who::Unit,
                                            [](BattleEntity& e, bool v) { e.isBattleUnitCombatStateScarecrow(v); });
}
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateTransitionCleanupSystem(S& s) { return std::make_unique<TransitionCleanup>(s); }

}  // namespace Battle::Combat
