#pragma once
// Global skills: skills of a whole side. An interval skill's timer runs in combat only; when it
// runs out a trigger entity is made with the skill's effect delay, and the interval is added to
// the timer again, so the overshoot below 0 carries over. The system of the skill's id applies
// the trigger once its delay is at or below 0 (in the same step when the delay is 0).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/contexts/Feature.h"
#include "game/battle/step/GlobalSkillBase.h"
#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"

namespace Battle::Systems {

class GlobalSkillSystems final : public Feature {
public:
    explicit GlobalSkillSystems(StepContext& step);
};

}  // namespace Battle::Systems
