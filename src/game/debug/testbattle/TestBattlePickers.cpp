/*
 * Chooses and labels the units for the pickers by scanning the unit table, so results keep table
 * order except for the scarecrow. A group id selects by monster type and any other id by family.
 * The returned pointers lead into the game data and are valid only as long as it is.
 */
#include "game/debug/testbattle/TestBattlePickers.h"

#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/UnitRecords.h"

namespace Debug::TestBattle {

namespace GD = GameData::JsonObject;

namespace {

bool EndsWith(const std::string& s, const char* tail) {
    // The size test comes first because the subtraction would wrap for a string shorter than the
    // tail.
    const std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// A unit without a stat gets NULL_VAL, which matches none of the three groups.
GameEnums::MonType MonTypeOf(const GD::Unit& unit) {
    return unit.GetUnitStat() != nullptr ? unit.MonType() : GameEnums::MonType::NULL_VAL;
}

}  // namespace

std::vector<std::string> FamilyButtonIDs(const GD::IGameData& gameData) {
    std::vector<std::string> ids = {kBossGroup, kEliteGroup, kNormalGroup};
    for (const GD::UnitFamily* family : gameData.GetList<GD::UnitFamily>())
        if (family->userUnit) ids.push_back(family->id);
    return ids;
}

std::vector<const GD::Unit*> RowUnits(const GD::IGameData& gameData, const std::string& familyID) {
    std::vector<const GD::Unit*> units;
    const auto& all = gameData.GetList<GD::Unit>();
    if (familyID == kBossGroup) {
        if (const GD::Unit* scarecrow = gameData.Get<GD::Unit>(std::string_view(kScarecrowID))) units.push_back(scarecrow);
        // The scarecrow is left out here because it was already put first.
        for (const GD::Unit* u : all)
            if (MonTypeOf(*u) == GameEnums::MonType::M_BOSS && u->id != kScarecrowID) units.push_back(u);
    } else if (familyID == kEliteGroup || familyID == kNormalGroup) {
        const GameEnums::MonType type = familyID == kEliteGroup ? GameEnums::MonType::M_ELITE : GameEnums::MonType::M_NORMAL;
        for (const GD::Unit* u : all)
            if (MonTypeOf(*u) == type) units.push_back(u);
    } else {
        for (const GD::Unit* u : all)
            if (u->ownable && u->family == familyID) units.push_back(u);
    }
    return units;
}

std::string AddButtonUnitID(const GD::Unit& unit, int32_t team) {
    // On the enemy side an elite "A" with view id "B" reads "A(B)".
    if (team == 1 && MonTypeOf(unit) == GameEnums::MonType::M_ELITE) return unit.id + "(" + unit.viewID + ")";
    return unit.id;
}

bool DrawsDummySkin(const GD::Unit& unit) { return !EndsWith(unit.id, "_CLASSIC") && EndsWith(unit.bodySkinID, "_classic"); }

std::vector<const GD::Unit*> UnattendedTestUnits(const GD::IGameData& gameData) {
    std::vector<const GD::Unit*> units;
    // Both conditions must hold to drop a unit, so other DOVI units stay.
    for (const GD::Unit* u : gameData.GetList<GD::Unit>())
        if (!(u->family == "DOVI" && EndsWith(u->id, "_SUBUNIT"))) units.push_back(u);
    return units;
}

}  // namespace Debug::TestBattle
