/*
 * Decides under which unit id a hit record is filed and keeps the ordered ids of the popup's
 * toggles. FilterIDOf picks the record's component and leaves the choice of id to FilterID.
 */
#include "game/debug/battlelog/BattleLogFilter.h"

#include <algorithm>

#include "contexts/BattleEntity.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/UnitRecords.h"

namespace Debug::BattleLog {

std::string FilterID(const GameData::JsonObject::Unit* attacker, const GameData::JsonObject::Unit* target) {
    if (attacker == nullptr) return kGlobalSkill;
    // Monster M hitting hero H gives H's id, and H hitting M gives H's as well. Without a target
    // the id is empty.
    if (attacker->IsMonsterTypeAnim()) return target != nullptr ? target->id : std::string();
    return attacker->id;
}

std::string FilterIDOf(const BattleEntity& record) {
    if (record.hasBattleLoggerDamage()) return FilterID(record.battleLoggerDamage().AttackerUnit, record.battleLoggerDamage().TargetUnit);
    if (record.hasBattleLoggerDodge()) return FilterID(record.battleLoggerDodge().AttackerUnit, record.battleLoggerDodge().TargetUnit);
    if (record.hasBattleLoggerProtect()) return FilterID(record.battleLoggerProtect().AttackerUnit, record.battleLoggerProtect().TargetUnit);
    return std::string();
}

std::string ToggleLabel(const GameData::JsonObject::IGameData* gameData, const std::string& id) {
    const GameData::JsonObject::Unit* unit = gameData != nullptr ? gameData->Get<GameData::JsonObject::Unit>(std::string_view(id)) : nullptr;
    return unit != nullptr ? unit->FamilyNameTextID() : std::string(kGlobalSkillLabel);
}

int FilterList::Add(const std::string& id) {
    if (std::find(ids_.begin(), ids_.end(), id) != ids_.end()) return -1;
    // The size counts "ALL", so after eight ids it is 9 and the next one is refused.
    if (static_cast<int>(ids_.size()) >= kToggleCount) return -1;
    ids_.push_back(id);
    return static_cast<int>(ids_.size()) - 1;
}

const std::string& FilterList::At(int index) const {
    // front() needs a non-empty list, which the constructor and Reset ensure. The reference holds
    // only until the next Add or Reset.
    return index >= 0 && index < static_cast<int>(ids_.size()) ? ids_[static_cast<std::size_t>(index)] : ids_.front();
}

}  // namespace Debug::BattleLog
