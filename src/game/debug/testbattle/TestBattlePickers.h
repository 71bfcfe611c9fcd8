#pragma once
// What the test battle's pickers list: the family picker's buttons (the boss, elite and normal
// groups, then every family of user units in table order), the units of a family row (the
// scarecrow first and once among the bosses), the add button's texts, and the work list of the
// unattended test that puts every unit of the game data into the fight in turn.
#include <cstdint>
#include <string>
#include <vector>

namespace GameData::JsonObject {
class IGameData;
class Unit;
}  // namespace GameData::JsonObject

namespace Debug::TestBattle {

inline constexpr const char* kScarecrowID = "MON_TEST_SCARECROW";
inline constexpr const char* kBossGroup = "boss";
inline constexpr const char* kEliteGroup = "elite";
inline constexpr const char* kNormalGroup = "normal";

// The family ids of the family picker's buttons, the three groups first.
std::vector<std::string> FamilyButtonIDs(const GameData::JsonObject::IGameData& gameData);
// The units a row lists for a button's family id, in table order: "boss" the scarecrow first
// (when the game data has it) and every other boss; "elite", "normal" the monsters of that type;
// any other id the ownable units of that family.
std::vector<const GameData::JsonObject::Unit*> RowUnits(const GameData::JsonObject::IGameData& gameData,
                                                        const std::string& familyID);
// The add button's id text: the unit id, and for the enemy side (team 1) an elite monster's view
// id in parentheses after it.
std::string AddButtonUnitID(const GameData::JsonObject::Unit& unit, int32_t team);
// The name is drawn in the dummy skin colour: a unit that is no classic one but wears the
// classic body skin.
bool DrawsDummySkin(const GameData::JsonObject::Unit& unit);
// The unattended test's units: every unit of the game data in table order but the sub-units of
// the family "DOVI".
std::vector<const GameData::JsonObject::Unit*> UnattendedTestUnits(const GameData::JsonObject::IGameData& gameData);

}  // namespace Debug::TestBattle
