#pragma once
// The readable lines of the battle-log records that test builds keep (damage, dodge, miss and
// protector blocks) and their timestamps, as the battle-log popup of the test tools shows them.
#include <optional>
#include <string>

#include "game/contexts/battle/BattleFieldTypes.h"

class BattleEntity;

namespace GameData::JsonObject {
class Unit;
}

namespace Battle::Logger {

// A unit in a line: its family name, then "(몬스터)" for a unit animated as a monster, or a
// blank and its skin name.
std::string UnitName(const GameData::JsonObject::Unit* unit);

// The text of a hit record; none for an entity without one.
std::optional<std::string> GetText(const BattleEntity& record);

// The local time of a record as "HH:mm: ss.ff" (two digits of the fraction, cut, not rounded).
std::string GetTimestamp(LogTime now);

}  // namespace Battle::Logger
