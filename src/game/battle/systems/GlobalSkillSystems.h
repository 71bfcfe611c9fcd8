#pragma once
// Global skills: skills of a whole side. An interval skill's timer runs in combat only; when it
// runs out a trigger entity is made with the skill's effect delay, and the interval is added to
// the timer again, so the overshoot below 0 carries over. The system of the skill's id applies
// the trigger once its delay is at or below 0 (in the same step when the delay is 0).
#include <string>

#include "game/contexts/Feature.h"
#include "game/battle/systems/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"

namespace GameData::JsonObject {
class GlobalSkill;
}

namespace Battle::Systems {

class GlobalSkillSystems final : public Feature {
public:
    explicit GlobalSkillSystems(StepContext& step);
};

/// The part every global skill shares: it accepts the triggers of its own skill id whose delay
/// ran out, ends them and announces the finished skill. A concrete skill runs this first and
/// then applies its effect to each trigger of the list.
class GlobalSkillSystemBase : public Ecs::ReactiveSystem<BattleEntity> {
public:
    GlobalSkillSystemBase(StepContext& step, std::string skillID);

protected:
    bool Filter(BattleEntity* e) override;
    void ExecuteEntities(std::vector<BattleEntity*>& triggers) override;

    StepContext& step_;
    Ecs::Group<BattleEntity>* _units;
    std::string _skillID = "A_NULL";
    const GameData::JsonObject::GlobalSkill* _gdSkill = nullptr;
};

}  // namespace Battle::Systems
