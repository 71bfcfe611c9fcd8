/*
 * Turns battle log data into what a popup row displays: a colour chosen by team, and a multi-line
 * Korean stat summary built from one monster component, with game data and a text lookup supplying
 * the name.
 */
#include "game/debug/battlelog/BattleLogRows.h"

#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/Format.h"
#include "game/viewdata/BattleEnums.h"

namespace Debug::BattleLog {

using ZR::Text::Format;

// Every team other than Enemy gets the attack colour.
RowColor ColorOf(GameEnums::TeamType attackerTeam) { return attackerTeam == GameEnums::TeamType::Enemy ? RowColor::Hit : RowColor::Attack; }

std::string MonsterStatText(const Battle::Logger::MonsterStatComponent& stat, const GameData::JsonObject::IGameData* gameData,
                            const std::function<std::string(const std::string& textID)>& text) {
    const GameData::JsonObject::Unit* unit =
        gameData != nullptr ? gameData->Get<GameData::JsonObject::Unit>(std::string_view(stat.UnitID)) : nullptr;
    // The name is the raw UnitID for an unknown unit, else the resolved family name, or the text
    // id itself when `text` is empty.
    const std::string name = unit == nullptr ? stat.UnitID : text ? text(unit->FamilyNameTextID()) : unit->FamilyNameTextID();
    // Turns the delay into a rate: 0.8 gives 1.25, shown as "1.25/s". The test keeps a zero or
    // negative delay out of the division.
    const float attacksPerSecond = stat.AtkDelay > 0.0f ? 1.0f / stat.AtkDelay : 0.0f;
    std::string s = Format("Lv. {0} {1} {2}기 \n\n", {stat.Level, name, stat.Count});
    s += Format("물리 공격력: {0}", {stat.AD});
    s += " / ";
    s += Format("마법 공격력: {0}", {stat.AP});
    s += "\n";
    s += Format("물리 방어력: {0}", {stat.ADDef});
    s += " / ";
    s += Format("마법 방어력: {0}", {stat.APDef});
    s += "\n";
    s += Format("최대 HP: {0}", {stat.HP});
    s += "\n";
    s += Format("치명타 확률: {0:F1}%", {stat.CriRate});
    s += "\n";
    s += Format("치명타 데미지: {0:F1}%", {stat.CriDmg});
    s += " / ";
    s += Format("이동 속도: {0:F1}", {stat.MoveSpeed});
    s += "\n";
    s += Format("공격 속도: {0:0.00}/s", {attacksPerSecond});
    return s;
}

}  // namespace Debug::BattleLog
