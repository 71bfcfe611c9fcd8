#pragma once
// The frame of a hero's kit: the shared skill system (a trigger waits for its pause, then
// fires: pause end, skill-used record) and, for every trigger that fired this step and whose
// owner is still valid, the kit's own effect with the row of the owner's current skill id.
#include <optional>
#include <string>
#include <vector>

#include "game/base/gamedata/SkillRecords.h"
#include "game/battle/kits/KitViewData.h"
#include "game/battle/systems/ActiveSkillSystems.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"

namespace Battle {
class LogicService;
}
namespace Meta {
class IRandomService;
}

namespace Battle::Kits {

using GameData::JsonObject::UnitActiveSkill;

/// The skin-effect id of the key for the unit's family and view id; "" without one.
std::string SkinEffectOf(const Systems::StepContext& step, const BattleEntity& unit, const std::string& key);

class HeroKit : public Systems::ActiveSkillSystemBase {
public:
    HeroKit(Systems::StepContext& step, std::string categoryID) : ActiveSkillSystemBase(step, std::move(categoryID)) {}

protected:
    void ExecuteEntities(std::vector<BattleEntity*>& triggers) override;

    /// The effect of one fired trigger. False stops the kit for the step's remaining triggers
    /// (they are spent without effect).
    virtual bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) = 0;

    LogicService& Logic() const;
    /// The battle's random stream (keyed by the battle name).
    Meta::IRandomService& Random() const;
    /// The entity of the trigger's target when it is in combat, none otherwise.
    BattleEntity* TargetInCombat(const BattleEntity& trigger) const;
    /// The skin-effect id of the key for the owner's family and view id; "" without one.
    std::string SkinEffect(const BattleEntity& owner, const std::string& key) const;
    /// A presentation pick in [0, count): the client's shared generator, never the battle stream.
    std::int32_t SharedPick(std::int32_t count) const;
    /// A new attack group of the owner with the suspend flags.
    std::int32_t AttackGroup(const BattleEntity& owner, AttackSuspendFlag flags) const;
};

}  // namespace Battle::Kits
