#pragma once
// The consumers of hit-point requests and the two periodic heals.
// - HealSystem, DamageSystem, AddHealBonusSystem: reactive on their request component; each
//   request is applied or dropped once, in collection order. A request made after its
//   consumer ran in a step is never applied: the step's cleanup destroys it.
// - HPRestoreSystem, SelfLastingHealSystem: every step, over copies of their groups.
// The damage consumer only floors current HP at 0 (or at 1 where a battle keeps its units
// alive); the unit state machine takes a unit at 0 HP to its Dead state.
#include <memory>

#include "platform/ecs/Systems.h"
#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"

namespace Battle::Systems {

std::unique_ptr<Ecs::ISystem> MakeHPRestoreSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeSelfLastingHealSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeHealSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeDamageSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeAddHealBonusSystem(StepContext& step);

}  // namespace Battle::Systems
