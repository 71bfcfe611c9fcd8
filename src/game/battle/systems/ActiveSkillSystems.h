#pragma once
// The units' active skills and what their effects do over time: the skill systems (each fires
// the triggers of its own category once their delay ran out and the owner's pause is applied),
// the over-time ticks (damage, heal, repeated cleansing; every DOT_EFFECT_INTERVAL seconds,
// the overshoot carried), the auras, the settling of damage-restore and damage-accumulate
// effects at their end, and the removal of expired instances and auras. The cooltime reset and
// its flag removal run later in the step, among the request consumers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/contexts/Feature.h"
#include "game/battle/step/ActiveSkillBase.h"
#include "game/battle/step/StepContext.h"

namespace Battle::Systems {

class UnitActiveSkillSystems final : public Feature {
public:
    explicit UnitActiveSkillSystems(StepContext& step);
};

std::unique_ptr<Ecs::ISystem> MakeCooltimeResetSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeCooltimeResetFlagRemoveSystem(StepContext& step);

}  // namespace Battle::Systems
