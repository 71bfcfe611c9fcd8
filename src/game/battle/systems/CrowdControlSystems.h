#pragma once
// The consumers of crowd-control, push, dispel and recovery requests, and the removals of
// used-up shields, expired protectors, sleep and puppet after enough hits, and expired wards.
// A CC request goes: immunity (the immune event) -> a blocking status (silently) -> a running
// status that lasts at least as long is kept (its event is pulsed again) -> else applied.
#include <memory>

#include "platform/ecs/Systems.h"
#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"

namespace Battle::Systems {

std::unique_ptr<Ecs::ISystem> MakeShieldRemoveByHPSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeCCSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeProtectorRemoveByTimeSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeSleepRemoveByAccumAtkCountSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakePuppetRemoveByAccumAtkCountSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakePushUnitSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeDispelSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeRecoverySystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeWardRemoveSystem(StepContext& step);

}  // namespace Battle::Systems
