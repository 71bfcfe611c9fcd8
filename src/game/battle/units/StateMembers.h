#pragma once
// The pieces the unit state machine and the unit systems of the step share: the per-step and
// transition system shapes, and the members of the state tree that live in their own files
// (leaving Combat for Dead or Retreat, entering Combat).
#include <memory>
#include <vector>

#include "contexts/BattleMatcher.h"
#include "game/viewdata/BattleEnums.h"
#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "game/battle/units/UnitsEnv.h"
#include "platform/ecs/Systems.h"

namespace Battle::Units {

using StepContext = ::Battle::Systems::StepContext;

/// A per-step system over one group: it takes a snapshot of the group into a buffer it reuses
/// and processes each entity of it in turn. Unless built with `skipWhileDeactivating` false, it
/// does nothing in a step in which the battle is ready to deactivate.
class GroupStepSystem : public Ecs::IExecuteSystem {
public:
    GroupStepSystem(StepContext& step, const Ecs::Matcher& group, bool skipWhileDeactivating = true);
    void Execute() override;
    Ecs::GroupBase* idleWhileEmpty() override { return group_; }

protected:
    virtual void Process(BattleEntity& e) = 0;

    StepContext& step_;
    Ecs::Group<BattleEntity>* group_;

private:
    bool skipWhileDeactivating_;
    std::vector<BattleEntity*> buffer_;
};

/// A reactive system on a component added or replaced, over the enabled entities the subclass
/// filter keeps.
class ComponentReactiveSystem : public Ecs::ReactiveSystem<BattleEntity> {
public:
    ComponentReactiveSystem(StepContext& step, const Ecs::Matcher& trigger)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(trigger)), step_(step) {}

protected:
    bool Filter(BattleEntity* e) override { return e->isEnabled() && Keep(*e); }
    void ExecuteEntities(std::vector<BattleEntity*>& entities) override {
        for (BattleEntity* e : entities) Apply(*e);
    }
    virtual bool Keep(const BattleEntity& e) const = 0;
    virtual void Apply(BattleEntity& e) = 0;

    StepContext& step_;
};

/// The enter (or exit) system of one outer state: reactive on the unit-state transition added,
/// over battle units whose pending transition leads to (or leaves) that state.
class StateTransitionSystem : public ComponentReactiveSystem {
public:
    StateTransitionSystem(StepContext& step, GameEnums::UnitState state, bool onEnter)
        : ComponentReactiveSystem(step, BattleMatcher::BattleUnitStateTransition()), state_(state), onEnter_(onEnter) {}

protected:
    bool Keep(const BattleEntity& e) const override {
        if (!e.hasBattleUnitStateTransition() || !e.isBattleUnit()) return false;
        const auto& t = e.battleUnitStateTransition();
        return (onEnter_ ? t.TransitTo : t.TransitFrom) == state_;
    }

private:
    GameEnums::UnitState state_;
    bool onEnter_;
};

/// Adds `delta` to a team's entry of a battle-manager count and replaces the count, so its
/// listeners see every change (a missing count starts empty, a missing entry at 0).
void AddToEnteredCount(BattleManagerContext& manager, GameEnums::TeamType team, std::int32_t delta);
void AddToDeadCount(BattleManagerContext& manager, GameEnums::TeamType team, std::int32_t delta);

// ---- members of the state tree built in their own files ----
std::unique_ptr<Ecs::ISystem> MakeUnitStateCombatTransitionOnEnterSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitStateDeadSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitStateRetreatSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitStateDeadTransitionOnEnterSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeMainBattleUnitStateDeadTransitionOnEnterSystem(StepContext& step,
                                                                                 const UnitsEnv& env);
std::unique_ptr<Ecs::ISystem> MakeUnitStateRetreatTransitionOnEnterSystem(StepContext& step);

}  // namespace Battle::Units
