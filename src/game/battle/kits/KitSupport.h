#pragma once
// Small lookups the sequenced hero kits (D9, DOVI, ZIZUVADAZ, NKAHO) share: a unit's family
// action values, its current skill row, the event times of its body's timing asset and the
// battle's random stream.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "contexts/BattleEntity.h"
#include "game/battle/kits/KitViewData.h"
#include "game/battle/systems/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "game/views/SpineInfo.h"

namespace GameData::JsonObject {
class UnitActionValue;
class UnitActiveSkill;
class Unit;
}  // namespace GameData::JsonObject
namespace Meta {
class IRandomService;
}
namespace Views::Effect {
class EffectData;
}

namespace Battle::Kits {

using SkillDic = std::unordered_map<std::string, const GameData::JsonObject::UnitActiveSkill*>;

/// The unit's game-data row; none when it has no row.
const GameData::JsonObject::Unit* UnitRow(const BattleEntity& unit);

/// The action-value row of the unit's family; none when the game data has no such row.
const GameData::JsonObject::UnitActionValue* ActionValues(const Systems::StepContext& step, const BattleEntity& unit);

/// The row of the unit's current skill id in a kit's dictionary. A missing row is a data fault.
const GameData::JsonObject::UnitActiveSkill& CurrentSkillRow(const SkillDic& dic, const BattleEntity& unit);

/// The body's timing asset of the unit. A unit without one is a data fault.
const Views::SpineInfo& SpineOf(const BattleEntity& unit);

/// The battle's random stream (keyed by the battle name).
Meta::IRandomService& BattleRandom(const Systems::StepContext& step);

/// Fires an animation command on the unit: the flag-like event is replaced so that its
/// listeners run even when the same command was set already.
void AnimCommand(BattleEntity& unit, GameEnums::UnitAnimCommand command);

/// The effect records a kit shows on the field: each lives while the entity that shows it does
/// (the view-effect component holds a plain pointer to it).
class KeptEffects {
public:
    KeptEffects();
    ~KeptEffects();
    /// A new entity showing the effect after `delay` seconds.
    BattleEntity* Show(BattleContext& battle, std::unique_ptr<Views::Effect::EffectData> data, float delay);

private:
    std::vector<std::pair<BattleEntity*, std::unique_ptr<Views::Effect::EffectData>>> kept_;
};

}  // namespace Battle::Kits
