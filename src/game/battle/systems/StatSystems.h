#pragma once
// The stat pipeline: reactive systems that carry each stat change through, in this order:
// world UI stat -> battle base stat (27 stats), base stat -> final stat (27), final attack
// delay -> attack-speed rate, final move speed -> move-speed rate, final cooltime -> remaining
// cooltime, final HP -> current HP, and last buff instance -> final stat. Because the buff
// system runs last, a buff added in step N reaches the final stat in step N+1 and the rates,
// cooltime and current HP derived from it in step N+2. Nothing is recomputed in a step in
// which nothing it depends on was replaced.
#include <memory>

#include "game/contexts/Feature.h"
#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"

namespace Battle::Systems {

class StatSystems final : public Feature {
public:
    explicit StatSystems(StepContext& step);
};

/// The fixed walking speed some units are spawned with: applied while it is above 1, then
/// ended and the computed move speed restored.
std::unique_ptr<Ecs::ISystem> MakeMoveSpeedBoostApplySystem(StepContext& step);

}  // namespace Battle::Systems
