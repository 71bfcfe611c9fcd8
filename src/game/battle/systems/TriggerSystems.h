#pragma once
// Passive-effect trigger systems: time conditions (battle start window, once after a time, a
// loop whose overshoot carries over), count conditions (every n-th count), HP-below conditions
// (once per unit for an instance's life) and the step-wise effects of losing HP.
#include <memory>

#include "platform/ecs/Systems.h"
#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"

namespace Battle::Systems {

std::unique_ptr<Ecs::ISystem> MakePassiveEffectTriggerByTimeSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakePassiveEffectTriggerByCountSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakePassiveEffectTriggerByUnitHPSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakePassiveEffectLoseHPSystem(StepContext& step);

}  // namespace Battle::Systems
