#include "game/battle/kits/KitSupport.h"

#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"

namespace Battle::Kits {

const GameData::JsonObject::Unit* UnitRow(const BattleEntity& unit) {
    return unit.hasBattleGDUnit() ? unit.battleGDUnit().GDUnit : nullptr;
}

const GameData::JsonObject::UnitActionValue* ActionValues(const Systems::StepContext& step, const BattleEntity& unit) {
    const auto* row = UnitRow(unit);
    if (row == nullptr || step.gameData == nullptr) return nullptr;
    return step.gameData->Get<GameData::JsonObject::UnitActionValue>(row->family);
}

const GameData::JsonObject::UnitActiveSkill& CurrentSkillRow(const SkillDic& dic, const BattleEntity& unit) {
    const std::string id = unit.hasBattleActiveSkillCurrentID() ? unit.battleActiveSkillCurrentID().Value : std::string();
    const auto it = dic.find(id);
    if (it == dic.end() || it->second == nullptr) throw ZRException("No skill row \"" + id + "\" for the unit's kit");
    return *it->second;
}

const Views::SpineInfo& SpineOf(const BattleEntity& unit) {
    if (!unit.hasBattleUnitPropertySpineInfo() || unit.battleUnitPropertySpineInfo().Value == nullptr) {
        const auto* row = UnitRow(unit);
        throw ZRException("The unit " + (row != nullptr ? row->id : std::string("?")) + " has no timing info");
    }
    return *unit.battleUnitPropertySpineInfo().Value;
}

float CustomEventTime(const BattleEntity& unit, Views::SpineInfo::EventT type, const std::string& motionName) {
    const auto* frame = SpineOf(unit).TryGet(type, motionName);
    if (frame == nullptr) {
        const auto* row = UnitRow(unit);
        throw ZRException("The timing info of " + (row != nullptr ? row->id : std::string("?")) + " has no frame \"" +
                          motionName + "\"");
    }
    return frame->EventTime();
}

Meta::IRandomService& BattleRandom(const Systems::StepContext& step) {
    if (step.random == nullptr) throw ZRException("The battle " + step.battleName + " has no random stream");
    return *step.random;
}

void AnimCommand(BattleEntity& unit, GameEnums::UnitAnimCommand command) { unit.ReplaceBattleEventUnitAnimCommand(command); }

}  // namespace Battle::Kits
