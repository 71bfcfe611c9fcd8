// The test battle's pickers: the family buttons, each row's units (the scarecrow first and once
// among the bosses, only ownable units in a family row), the add button's id text and dummy skin,
// and the unattended test's units.
#include <gtest/gtest.h>

#include "game/base/gamedata/UnitRecords.h"
#include "game/debug/testbattle/TestBattlePickers.h"
#include "game/world/support/WorldRig.h"

namespace {

using namespace Debug::TestBattle;

// The rig replaces three game-data tables with small hand-written ones. A unit refers to its
// family and to its stat record, and the stat's monType decides whether it counts as boss, elite
// or normal. Fields left out are part of the cases: SLIME has no userUnit, H_NOT_OWNED no ownable.
// The order of entries matters too, because the expected lists mostly follow it.
struct PickerRig : WorldTest::WorldRig {
    PickerRig()
        : WorldRig({{"UnitFamily", R"([{"id": "FAM_A", "userUnit": true}, {"id": "SLIME"}, {"id": "DOVI", "userUnit": true}])"},
                    {"UnitStat", R"([{"id": "ST_HERO", "monType": "NONE"}, {"id": "ST_BOSS", "monType": "M_BOSS"},
                                     {"id": "ST_ELITE", "monType": "M_ELITE"}, {"id": "ST_NORMAL", "monType": "M_NORMAL"}])"},
                    {"Unit", R"([
                        {"id": "H_ONE", "unitStatID": "ST_HERO", "family": "FAM_A", "ownable": true, "bodySkinID": "h_one_classic"},
                        {"id": "H_ONE_CLASSIC", "unitStatID": "ST_HERO", "family": "FAM_A", "ownable": true, "bodySkinID": "h_one_classic"},
                        {"id": "H_NOT_OWNED", "unitStatID": "ST_HERO", "family": "FAM_A"},
                        {"id": "M_KING", "unitStatID": "ST_BOSS", "family": "SLIME", "viewID": "king_a"},
                        {"id": "MON_TEST_SCARECROW", "unitStatID": "ST_BOSS", "family": "SLIME"},
                        {"id": "M_ELITE", "unitStatID": "ST_ELITE", "family": "SLIME", "viewID": "elite_a"},
                        {"id": "M_SMALL", "unitStatID": "ST_NORMAL", "family": "SLIME"},
                        {"id": "DOVI_A_SUBUNIT", "unitStatID": "ST_HERO", "family": "DOVI", "ownable": true},
                        {"id": "DOVI_A", "unitStatID": "ST_HERO", "family": "DOVI", "ownable": true}])"}}) {}
    std::vector<std::string> Row(const std::string& family) const {
        std::vector<std::string> ids;
        for (const auto* u : RowUnits(*data.holder, family)) ids.push_back(u->id);
        return ids;
    }
    // The id must be in the table above, since the lookup's result is dereferenced without a
    // check.
    const GameData::JsonObject::Unit& U(const char* id) const { return *data.holder->Get<GameData::JsonObject::Unit>(id); }
};

TEST(TestBattlePickers, TheGroupsComeFirstThenTheFamiliesOfUserUnitsAndEachRowListsItsUnits) {
    PickerRig rig;
    // SLIME gets no button because it is not marked as a family of user units.
    EXPECT_EQ(FamilyButtonIDs(*rig.data.holder), (std::vector<std::string>{"boss", "elite", "normal", "FAM_A", "DOVI"}));
    struct Case {
        std::string family;
        std::vector<std::string> units;
    };
    // M_KING stands before the scarecrow in the table, so the scarecrow's first place comes from
    // the row's own ordering. SLIME has four units, none of them ownable, and its row is empty.
    const std::vector<Case> cases = {
        {"boss", {"MON_TEST_SCARECROW", "M_KING"}},  // the scarecrow first, and once
        {"elite", {"M_ELITE"}},
        {"normal", {"M_SMALL"}},
        {"FAM_A", {"H_ONE", "H_ONE_CLASSIC"}},  // ownable units only
        {"SLIME", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(rig.Row(c.family), c.units) << c.family;
}

TEST(TestBattlePickers, AnEnemyEliteShowsItsViewIdAndANonClassicUnitInTheClassicSkinIsADummy) {
    PickerRig rig;
    // The second argument decides whether the view id is added: 1 gives "M_ELITE(elite_a)", 0 the
    // bare id. M_KING has a view id as well but is a boss, so it stays plain even with 1.
    EXPECT_EQ(AddButtonUnitID(rig.U("M_ELITE"), 1), "M_ELITE(elite_a)");
    EXPECT_EQ(AddButtonUnitID(rig.U("M_ELITE"), 0), "M_ELITE");
    EXPECT_EQ(AddButtonUnitID(rig.U("M_KING"), 1), "M_KING");
    // Both H_ONE and H_ONE_CLASSIC wear h_one_classic, and just the one whose own id is not the
    // classic one counts as a dummy. M_KING names no body skin.
    EXPECT_TRUE(DrawsDummySkin(rig.U("H_ONE")));
    EXPECT_FALSE(DrawsDummySkin(rig.U("H_ONE_CLASSIC")));
    EXPECT_FALSE(DrawsDummySkin(rig.U("M_KING")));
}

TEST(TestBattlePickers, TheUnattendedTestTakesEveryUnitButTheSubUnits) {
    PickerRig rig;
    std::vector<std::string> ids;
    for (const auto* u : UnattendedTestUnits(*rig.data.holder)) ids.push_back(u->id);
    // Eight of the nine units remain, in table order: DOVI_A_SUBUNIT is left out, while monsters
    // and the unit that is not ownable stay. The scarecrow is not moved to the front as it is in
    // the boss row.
    EXPECT_EQ(ids, (std::vector<std::string>{"H_ONE", "H_ONE_CLASSIC", "H_NOT_OWNED", "M_KING", "MON_TEST_SCARECROW", "M_ELITE",
                                             "M_SMALL", "DOVI_A"}));
}

}  // namespace
