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
#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "game/viewdata/SpineInfo.h"

namespace GameData::JsonObject {
class UnitActionValue;
class UnitActiveSkill;
class Unit;
}  // namespace GameData::JsonObject
namespace Meta {
class IRandomService;
class IViewConstantService;
}
namespace Views::Effect {
class EffectData;
class EditableEffectGroupData;
}
namespace Views::ActiveSkill {
struct ActiveSkillEffectSO;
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

using EffectGroupPtr = std::shared_ptr<Views::Effect::EditableEffectGroupData>;

/// The view constants of the step's kit view data; none without either.
const Meta::IViewConstantService* ViewConstantsOf(const Systems::StepContext& step);

/// A copy of entry `index` of the effect groups of `groupID` in the step's view constants; none
/// without view constants, without an asset of that name (the battle is not drawn with skill
/// art) or for a disabled entry. An index the asset lacks is a data error.
EffectGroupPtr SkillEffectGroup(const Systems::StepContext& step, const std::string& groupID, std::int32_t index);
/// Every entry's copy in order, an empty slot for a disabled one; none without view constants or
/// asset. An asset without entries is a data error.
std::vector<EffectGroupPtr> AllSkillEffectGroups(const Systems::StepContext& step, const std::string& groupID);
/// Where a group stands for a skill at `at`: at.x, and the spawner line's y when the group is
/// based on it (its y base is not the unit), else at.y.
Vector2 GroupPoint(const Systems::StepContext& step, const Views::Effect::EditableEffectGroupData& group, Vector2 at);
/// The skill-effect asset of the key in the step's view constants; none without either.
const Views::ActiveSkill::ActiveSkillEffectSO* SkillEffectAsset(const Systems::StepContext& step, const std::string& key);
/// The skin's skill-effect asset key of the unit: its view id when the view constants have an
/// asset of that name, else `fallback`.
std::string SkillEffectKey(const Systems::StepContext& step, const BattleEntity& unit, const std::string& fallback);

/// A uniform pick in [0, count) of the client's presentation generator: never a draw of the
/// battle's stream or of its own shared draws, so what a pick shows cannot change the fight.
std::int32_t PresentationPick(std::int32_t count);

/// The effect records a kit shows on the field: each lives while the entity that shows it does
/// (the view-effect components hold a plain pointer to it).
class KeptEffects {
public:
    KeptEffects();
    ~KeptEffects();
    /// An effect record with every field at its default: one whose entity is gone when there
    /// is one (so that showing effects again and again allocates nothing), else a new one.
    std::unique_ptr<Views::Effect::EffectData> Fresh();
    /// A new entity showing the effect after `delay` seconds.
    BattleEntity* Show(BattleContext& battle, std::unique_ptr<Views::Effect::EffectData> data, float delay);
    /// A new entity showing the group at `pos`, facing and moving as `face` (none: nothing).
    BattleEntity* ShowGroup(BattleContext& battle, EffectGroupPtr group, Vector2 pos, GameEnums::DirX face);

private:
    void Forget();
    std::vector<std::pair<BattleEntity*, std::unique_ptr<Views::Effect::EffectData>>> kept_;
    std::vector<std::unique_ptr<Views::Effect::EffectData>> spare_;  // records no entity shows any more
    std::vector<std::pair<BattleEntity*, EffectGroupPtr>> keptGroups_;
};

}  // namespace Battle::Kits
