#pragma once
// The units' active skills and what their effects do over time: the skill systems (each fires
// the triggers of its own category once their delay ran out and the owner's pause is applied),
// the over-time ticks (damage, heal, repeated cleansing; every DOT_EFFECT_INTERVAL seconds,
// the overshoot carried), the auras, the settling of damage-restore and damage-accumulate
// effects at their end, and the removal of expired instances and auras. The cooltime reset and
// its flag removal run later in the step, among the request consumers.
#include <memory>
#include <string>
#include <unordered_map>

#include "game/contexts/Feature.h"
#include "game/battle/systems/StepContext.h"

class BattleManagerEntity;
namespace GameData::JsonObject {
class UnitActiveSkill;
}

namespace Battle::Systems {

class UnitActiveSkillSystems final : public Feature {
public:
    explicit UnitActiveSkillSystems(StepContext& step);
};

/// The part every unit's active skill shares. A concrete skill runs this Execute first and then
/// builds its attacks for each trigger of the list that this marked destroyed (it fired).
class ActiveSkillSystemBase : public Ecs::ReactiveSystem<BattleEntity> {
public:
    ActiveSkillSystemBase(StepContext& step, std::string categoryID);

    /// The owner exists, is in combat and is not disabled.
    bool IsOwnerValid(const BattleEntity* skillOwnerE) const;

protected:
    bool Filter(BattleEntity* e) override;
    void ExecuteEntities(std::vector<BattleEntity*>& triggers) override;

    StepContext& step_;
    Ecs::Group<BattleEntity>* _units;
    std::string _categoryID;
    std::unordered_map<std::string, const GameData::JsonObject::UnitActiveSkill*> _gdSkillDic;
    std::string _battleName;
    Ecs::Group<BattleManagerEntity>* _proxyPauseEs;
};

std::unique_ptr<Ecs::ISystem> MakeCooltimeResetSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeCooltimeResetFlagRemoveSystem(StepContext& step);

}  // namespace Battle::Systems
