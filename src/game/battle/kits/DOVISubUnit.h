#pragma once
// The life of DOVI's sub-unit, a companion figure that is no battle unit. Apart from appearing
// and entering combat on its own, every state change of the sub-unit copies a change that DOVI
// (its parent) has just been given, and its movement and facing aim where DOVI aims. Its
// deciding systems run right after DOVI's own, so each copy is made in the same step.
#include <memory>
#include <vector>

#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "platform/ecs/Systems.h"

namespace Battle::Kits {

/// Every-step systems over the sub-units holding one state flag (the group is copied first).
class SubUnitDOVIStepSystem : public Ecs::IExecuteSystem {
public:
    void Execute() final;
    Ecs::GroupBase* idleWhileEmpty() override { return group_; }

protected:
    SubUnitDOVIStepSystem(Systems::StepContext& step, const Ecs::Matcher& flag, bool honoursDeactivate = true);
    /// The sub-unit's DOVI; none when DOVI's entity is gone (the sub-unit is then left alone).
    BattleEntity* Parent(const BattleEntity& sub) const;
    virtual void Process(BattleEntity& sub) = 0;

    Systems::StepContext& step_;

private:
    Ecs::Group<BattleEntity>* group_;
    std::vector<BattleEntity*> buffer_;
    bool honoursDeactivate_;
};

// ---- outer states ----

/// Visible made true: Init to Appear.
class SubUnitDOVIStateInitSystem final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit SubUnitDOVIStateInitSystem(Systems::StepContext& step);

protected:
    bool Filter(BattleEntity* e) override;
    void ExecuteEntities(std::vector<BattleEntity*>& subs) override;
};

/// Appear to Combat at once, with the first combat state (SlotPointMove in the two defence
/// battles, Move elsewhere).
class SubUnitDOVIStateAppearSystem final : public SubUnitDOVIStepSystem {
public:
    explicit SubUnitDOVIStateAppearSystem(Systems::StepContext& step);

protected:
    void Process(BattleEntity& sub) override;
};

/// Follows DOVI out of Combat (dead, battle finished, retreat).
class SubUnitDOVIStateCombatSystem final : public SubUnitDOVIStepSystem {
public:
    explicit SubUnitDOVIStateCombatSystem(Systems::StepContext& step);

protected:
    void Process(BattleEntity& sub) override;
};

/// Follows DOVI from BattleFinished back into Combat.
class SubUnitDOVIStateVictorySystem final : public SubUnitDOVIStepSystem {
public:
    explicit SubUnitDOVIStateVictorySystem(Systems::StepContext& step);

protected:
    void Process(BattleEntity& sub) override;
};

/// The sub-unit's place after the units' Disabled system: first its copy of DOVI's exit from
/// Disabled (SubUnitDOVICombatStateDisabledSystem), then its Victory step. The unit-state tree
/// holds both in the Victory system's place, so that its list of systems stays as it is.
std::unique_ptr<Ecs::ISystem> MakeSubUnitDOVIStateVictorySystem(Systems::StepContext& step);

/// Removes the sub-unit once its dead delay ran out.
class SubUnitDOVIStateDeadSystem final : public SubUnitDOVIStepSystem {
public:
    explicit SubUnitDOVIStateDeadSystem(Systems::StepContext& step);

protected:
    void Process(BattleEntity& sub) override;
};

/// Removes the sub-unit once its retreat delay ran out.
class SubUnitDOVIStateRetreatSystem final : public SubUnitDOVIStepSystem {
public:
    static constexpr float RETREAT_SPEED = 6.0f;
    explicit SubUnitDOVIStateRetreatSystem(Systems::StepContext& step);

protected:
    void Process(BattleEntity& sub) override;
};

/// The enter (or exit) system of one outer state of sub-units, reacting to an added outer
/// transition: `SubUnitDOVIState<State>TransitionOnEnterSystem` / `...OnExitSystem`.
std::unique_ptr<Ecs::ISystem> MakeSubUnitDOVIStateTransitionOnEnterSystem(Systems::StepContext& step, GameEnums::UnitState state);
std::unique_ptr<Ecs::ISystem> MakeSubUnitDOVIStateTransitionOnExitSystem(Systems::StepContext& step, GameEnums::UnitState state);

/// Cleanup: sub-units lose their outer transition.
class SubUnitDOVIStateTransitionCleanupSystem final : public Ecs::ICleanupSystem {
public:
    explicit SubUnitDOVIStateTransitionCleanupSystem(Systems::StepContext& step);
    void Cleanup() override;

private:
    Ecs::Group<BattleEntity>* group_;
    std::vector<BattleEntity*> buffer_;
};

// ---- combat states ----

/// Follows DOVI out of SlotPointMove (to Move or Disabled), passing its move ban on.
class SubUnitDOVICombatStateSlotPointMoveSystem final : public SubUnitDOVIStepSystem {
public:
    explicit SubUnitDOVICombatStateSlotPointMoveSystem(Systems::StepContext& step);

protected:
    void Process(BattleEntity& sub) override;
};

/// Follows DOVI from Move to Attack.
class SubUnitDOVICombatStateMoveSystem final : public SubUnitDOVIStepSystem {
public:
    explicit SubUnitDOVICombatStateMoveSystem(Systems::StepContext& step);

protected:
    void Process(BattleEntity& sub) override;
};

/// Follows DOVI, in combat, from Attack to Move.
class SubUnitDOVICombatStateAttackSystem final : public SubUnitDOVIStepSystem {
public:
    explicit SubUnitDOVICombatStateAttackSystem(Systems::StepContext& step);

protected:
    void Process(BattleEntity& sub) override;
};

/// Follows DOVI out of Disabled. A sub-unit that went into Disabled with DOVI (from
/// SlotPointMove) leaves it with DOVI too, instead of standing there until DOVI leaves combat.
/// Runs right after the units' Disabled system.
class SubUnitDOVICombatStateDisabledSystem final : public SubUnitDOVIStepSystem {
public:
    explicit SubUnitDOVICombatStateDisabledSystem(Systems::StepContext& step);

protected:
    void Process(BattleEntity& sub) override;
};

/// Sets (enter) or clears (exit) the Move flag of sub-units.
std::unique_ptr<Ecs::ISystem> MakeSubUnitDOVICombatStateMoveTransitionOnEnterSystem(Systems::StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeSubUnitDOVICombatStateMoveTransitionOnExitSystem(Systems::StepContext& step);

/// Cleanup: sub-units lose their combat transition.
class SubUnitDOVICombatStateTransitionCleanupSystem final : public Ecs::ICleanupSystem {
public:
    explicit SubUnitDOVICombatStateTransitionCleanupSystem(Systems::StepContext& step);
    void Cleanup() override;

private:
    Ecs::Group<BattleEntity>* group_;
    std::vector<BattleEntity*> buffer_;
};

// ---- speed and facing (aggro feature) ----

/// Speed of a sub-unit in Move: runs from DOVI's fear caster, else heads for DOVI's goal.
class SubUnitDOVISpeedSystem final : public SubUnitDOVIStepSystem {
public:
    explicit SubUnitDOVISpeedSystem(Systems::StepContext& step);

protected:
    void Process(BattleEntity& sub) override;
};

/// Speed of a sub-unit in SlotPointMove: heads for DOVI's defence slot until DOVI is there.
class SubUnitDOVISlotPointMoveSpeedSystem final : public SubUnitDOVIStepSystem {
public:
    static constexpr float SLOT_ARRIVAL = 0.1f;
    explicit SubUnitDOVISlotPointMoveSpeedSystem(Systems::StepContext& step);

protected:
    void Process(BattleEntity& sub) override;
};

/// Facing of a sub-unit in Combat whose DOVI is in combat.
class SubUnitDOVISteeringSystem final : public SubUnitDOVIStepSystem {
public:
    explicit SubUnitDOVISteeringSystem(Systems::StepContext& step);

protected:
    void Process(BattleEntity& sub) override;
};

}  // namespace Battle::Kits
