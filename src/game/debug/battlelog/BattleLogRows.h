#pragma once
// The battle log popup's rows beside their filter: a hit row's panel colour (the enemy's hits in
// the hit colour, the user team's in the attack colour) and the text of an enemy summary row.
#include <functional>
#include <string>

#include "contexts/BattleComponents.h"

namespace GameData::JsonObject {
class IGameData;
}

namespace Debug::BattleLog {

enum class RowColor { Attack, Hit };
RowColor ColorOf(GameEnums::TeamType attackerTeam);

// "Lv. 3 <family name> 4기", the attack and defence values, the maximum hit points, the critical
// rate and damage (one decimal, "%"), the move speed (one decimal) and the attacks per second
// (two decimals, "/s"; 0 for a summary without an attack delay). `text` resolves a text id; a
// unit the game data does not know is named by its id.
std::string MonsterStatText(const Battle::Logger::MonsterStatComponent& stat, const GameData::JsonObject::IGameData* gameData,
                            const std::function<std::string(const std::string& textID)>& text);

}  // namespace Debug::BattleLog
