#pragma once
// The battle log popup's filter: each hit record is filed under one unit id (a hero's lines under
// the hero, whether it hits a monster or is hit by one; a global skill's under "GLOBAL_SKILL"),
// the popup's radio group offers "ALL" and the ids in the order they first appear, and a row is
// shown when the selected filter is "ALL" or its own id.
#include <string>
#include <vector>

class BattleEntity;

namespace GameData::JsonObject {
class IGameData;
class Unit;
}  // namespace GameData::JsonObject

namespace Debug::BattleLog {

inline constexpr const char* kAll = "ALL";
inline constexpr const char* kGlobalSkill = "GLOBAL_SKILL";
inline constexpr const char* kGlobalSkillLabel = "글로벌스킬";
// The radio group's toggles: "ALL" and eight ids.
inline constexpr int kToggleCount = 9;

// The attacker's id, or the target's when the attacker is animated as a monster; "GLOBAL_SKILL"
// without an attacker.
std::string FilterID(const GameData::JsonObject::Unit* attacker, const GameData::JsonObject::Unit* target);
// The same for a record's damage, dodge or protect component; empty for a record with none.
std::string FilterIDOf(const BattleEntity& record);

// A row is shown under the selected filter.
inline bool Shows(const std::string& selected, const std::string& rowID) { return selected == kAll || selected == rowID; }

// The label of a filter toggle: the family-name text id of the game-data unit of that id, or
// "글로벌스킬" when no unit has it.
std::string ToggleLabel(const GameData::JsonObject::IGameData* gameData, const std::string& id);

// The filter ids, entry i belonging to toggle i; entry 0 is "ALL".
class FilterList {
public:
    FilterList() { Reset(); }
    void Reset() { ids_.assign(1, kAll); }
    // The toggle of a new id (its index), -1 for an id the list holds already and for a ninth
    // id, which has no toggle: its rows are shown under "ALL" only.
    int Add(const std::string& id);
    const std::vector<std::string>& ids() const { return ids_; }
    // The id of a toggle, "ALL" for an index the list does not hold.
    const std::string& At(int index) const;

private:
    std::vector<std::string> ids_;
};

}  // namespace Debug::BattleLog
