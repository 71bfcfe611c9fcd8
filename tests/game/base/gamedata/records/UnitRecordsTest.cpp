/*
 * Feeds small JSON tables to RecordKit::Load and checks the unit records that come out: links to
 * other rows, text ids, lists cut by rarity, filter matches and sound lookups. Tests that load
 * Unit rows start from BaseTables, append the tables they need and load the lot once; the
 * expectations then read records through the returned object. Links are compared by pointer, so a
 * match means the very same record and not an equal copy. Some broken references fail the load
 * with ZRException, while others leave a null entry or an empty list, and the tests pin which case
 * does which.
 */
#include <nlohmann/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/base/ZRException.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/gamedata/records/RecordKit.h"

namespace GameData::JsonObject {
namespace {

using ::testing::ElementsAre;
using RecordKit::Json;

// A complete UnitStat row, so a test names only what it changes. The update call replaces the
// whole value under an existing key and adds new keys: passing monType M_BOSS overwrites NONE and
// leaves the other defaults alone.
Json Stat(const std::string& id, Json extra = Json::object()) {
    Json row = {{"id", id}, {"specialty", "TNK"}, {"faction", "TYPE_B"}, {"region", "ROYAL"}, {"monType", "NONE"},
                {"moveType", "NORMAL"}, {"activeSkillID", "A_NULL"}, {"atkDelay", 1.25}, {"skillDelay", 0.5}};
    row.update(extra);
    return row;
}

// The defaults rely on BaseTables: family HERO exists there, and the rarity needs a HashtagCount
// row. The stat id must match a UnitStat row that the test adds itself.
Json UnitRow(const std::string& id, const std::string& stat, int rarity, Json extra = Json::object()) {
    Json row = {{"id", id}, {"unitStatID", stat}, {"family", "HERO"}, {"viewID", "hero_v"}, {"rarity", rarity}};
    row.update(extra);
    return row;
}

// Returned by value, so each caller can append tables without affecting another test. The tables
// keep the order in which they are pushed, which the filter test below relies on.
RecordKit::Tables BaseTables() {
    Json counts = Json::array();
    // Covers rarities 0 to 15 without a gap, because a unit whose rarity has no count row fails to
    // load. Rarity 4 gets 0 hashtags and the others get 2, which gives the hashtag test an empty
    // case.
    for (int r = 0; r <= 15; ++r) counts.push_back({{"rarity", r}, {"count", r == 4 ? 0 : 2}});
    return {
        {"UnitFamily", Json::array({{{"id", "HERO"}, {"userUnit", true}}, {{"id", "GOB"}, {"userUnit", false}}})},
        {"HashtagCount", counts},
        {"Hashtag", Json::array({{{"id", "H1"}, {"effectIDs", {"E1"}}}, {{"id", "H2"}, {"effectIDs", {"E1"}}},
                                 {{"id", "H3"}, {"effectIDs", {"E1"}}}})},
        {"PassiveEffect_ATK_PUSH", Json::array({{{"effectID", "E1"}}})},
    };
}

TEST(UnitRecords, LinksTextIdsAndGradeFaction) {
    auto tables = BaseTables();
    tables.push_back({"UnitStat", Json::array({Stat("S"), Stat("M", {{"monType", "M_NORMAL"}}),
                                               Stat("B", {{"monType", "M_BOSS"}, {"faction", "NOPE"}})})});
    // GOB1 and NPC share the family GOB, which is not a user unit. GOB1 has a stat with a monType
    // and a bodySkinID; NPC has neither, so it shows the fallback text ids.
    tables.push_back({"Unit", Json::array({UnitRow("U4", "S", 4), UnitRow("U5", "S", 5),
                                           UnitRow("U15", "S", 15),
                                           UnitRow("GOB1", "M", 0, {{"family", "GOB"}, {"bodySkinID", "gob_a"}}),
                                           UnitRow("NPC", "S", 0, {{"family", "GOB"}}),
                                           UnitRow("BOSS", "B", 0, {{"family", "GOB"}, {"bodySkinID", "Orc"}})})});
    auto gd = RecordKit::Load(tables);
    const Unit* u4 = gd->Get<Unit>("U4");
    EXPECT_EQ(u4->GetUnitStat(), gd->Get<UnitStat>("S"));
    // The delays stand in the stat row only, so these values prove the copy onto the unit. Both
    // 1.25 and 0.5 are exact in binary, which makes plain equality on floats reliable here.
    EXPECT_EQ(u4->atkDelay_s, 1.25f);
    EXPECT_EQ(u4->skillDelay_s, 0.5f);
    // For a user unit the name id comes from the upper-cased viewID (hero_v gives HERO_V) and the
    // description id from the family.
    EXPECT_EQ(u4->SkinNameTextID, "UNTN_HERO_V");
    EXPECT_EQ(u4->DescTextID, "UNTD_HERO");
    // The faction suffix depends on the rarity: 4 gives a bare EpicPlus, while 5 appends the
    // stat's faction. Rarity 15 has no grade name here and yields NULL_VAL, still with the suffix.
    EXPECT_EQ(u4->GradeFaction(), "EpicPlus");
    EXPECT_EQ(gd->Get<Unit>("U5")->GradeFaction(), "Legendary_TYPE_B");
    EXPECT_EQ(gd->Get<Unit>("U5")->GradeFactionUppercase(), "LEGENDARY_TYPE_B");
    EXPECT_EQ(gd->Get<Unit>("U15")->GradeFaction(), "NULL_VAL_TYPE_B");
    // A monster takes both text ids from bodySkinID, gob_a becoming GOB_A, although its row still
    // carries the default viewID hero_v.
    EXPECT_EQ(gd->Get<Unit>("GOB1")->SkinNameTextID, "UNTN_GOB_A");
    EXPECT_EQ(gd->Get<Unit>("GOB1")->DescTextID, "UNTD_GOB_A");
    EXPECT_EQ(gd->Get<Unit>("NPC")->SkinNameTextID, "NOT_DEFINED");
    EXPECT_EQ(gd->Get<Unit>("NPC")->DescTextID, "NOT_DEFINED");
    EXPECT_TRUE(gd->Get<Unit>("BOSS")->IsMonTypeBossOrElite());
    EXPECT_EQ(gd->Get<Unit>("BOSS")->Faction(), GameEnums::Faction::CLASSIC);  // unknown faction falls back
    // The stat's activeSkillID is A_NULL, which counts as having no active skill: the lookup
    // returns a null pointer and does not throw.
    EXPECT_FALSE(u4->ActiveSkillAvail());
    EXPECT_EQ(u4->GetDefaultActiveSkill(), nullptr);
}

TEST(UnitRecords, MissingLinkedRowsFailTheCustomisation) {
    // The tables are rebuilt on each pass and a single link is broken, so one broken reference is
    // enough to stop the load. The trace names the pass that failed.
    for (const char* broken : {"stat", "family", "hashtag count"}) {
        SCOPED_TRACE(broken);
        auto tables = BaseTables();
        tables.push_back({"UnitStat", Json::array({Stat("S")})});
        Json unit = UnitRow("U", "S", 1);
        if (std::string(broken) == "stat") unit["unitStatID"] = "NOPE";
        if (std::string(broken) == "family") unit["family"] = "NOPE";
        // 99 lies outside the 0 to 15 that BaseTables covers, so no HashtagCount row can be found.
        if (std::string(broken) == "hashtag count") unit["rarity"] = 99;
        tables.push_back({"Unit", Json::array({unit})});
        EXPECT_THROW(RecordKit::Load(tables), ZRException);
    }
}

TEST(UnitRecords, PassiveSkillIdsAreCutToTheRarityCount) {
    auto tables = BaseTables();
    tables.push_back({"UnitStat", Json::array({Stat("THREE", {{"passiveSkillIDs", {"P1", "P2", "P3"}}}), Stat("NONE")})});
    // Rarity 1 appears twice with different limits, rarity 2 allows more ids than the stat has,
    // and rarity 3 is left out on purpose.
    tables.push_back({"PassiveSkillV3Count", Json::array({{{"rarity", 1}, {"maxNo", 2}}, {{"rarity", 2}, {"maxNo", 5}},
                                                          {{"rarity", 1}, {"maxNo", 3}}})});
    tables.push_back({"Unit", Json::array({UnitRow("R1", "THREE", 1), UnitRow("R2", "THREE", 2),
                                           UnitRow("R3", "THREE", 3), UnitRow("E", "NONE", 1)})});
    auto gd = RecordKit::Load(tables);
    const Unit* r1 = gd->Get<Unit>("R1");
    EXPECT_THAT(r1->passiveSkillIDs_s(), ElementsAre("P1", "P2"));  // the first count row of the rarity
    // The limit is 5 but the stat lists three ids, so all three are kept and nothing is padded.
    EXPECT_THAT(gd->Get<Unit>("R2")->passiveSkillIDs_s(), ElementsAre("P1", "P2", "P3"));
    // A rarity without a PassiveSkillV3Count row gives an empty list, whereas a missing
    // HashtagCount row fails the load.
    EXPECT_TRUE(gd->Get<Unit>("R3")->passiveSkillIDs_s().empty());
    EXPECT_TRUE(gd->Get<Unit>("E")->passiveSkillIDs_s().empty());
    // Positions count from 1 and refer to the cut list. Position 3 is empty for R1 although its
    // stat names P3, because only two ids were kept; position 0 is a caller error and throws.
    EXPECT_EQ(r1->GetPassiveSkillV3GroupID(1), "P1");
    EXPECT_EQ(r1->GetPassiveSkillV3GroupID(3), std::nullopt);
    EXPECT_THROW(r1->GetPassiveSkillV3GroupID(0), ZRException);
}

TEST(UnitRecords, HashtagsFollowTheRarityCount) {
    auto tables = BaseTables();
    // With a count of 2 the unit takes H1 and MISSING. The unknown id uses up its place, so H3
    // does not move forward to fill it.
    tables.push_back({"UnitStat", Json::array({Stat("S", {{"hashtags", {"H1", "MISSING", "H3"}}})})});
    tables.push_back({"Unit", Json::array({UnitRow("TWO", "S", 1), UnitRow("ZERO", "S", 4)})});
    auto gd = RecordKit::Load(tables);
    const auto& two = gd->Get<Unit>("TWO")->Hashtags();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], gd->Get<Hashtag>("H1"));
    EXPECT_EQ(two[1], nullptr);  // an id without a row leaves an empty entry
    EXPECT_TRUE(gd->Get<Unit>("ZERO")->Hashtags().empty());
    // Asking for more than the stat has returns what is there: three entries for a request of 10,
    // the null one included.
    EXPECT_EQ(gd->Get<UnitStat>("S")->GetHashtags(10).size(), 3u);
    EXPECT_EQ(gd->Get<Hashtag>("H1")->Effect(), gd->GetPE("E1"));
}

TEST(UnitRecords, ThumbnailPathAndUpperPassivePrefix) {
    auto tables = BaseTables();
    tables.push_back({"UnitStat", Json::array({Stat("S")})});
    tables.push_back({"Unit", Json::array({UnitRow("GOOD9", "S", 9, {{"thumbnailPrefabPath", "UnitThumbnails/h_01"}}),
                                           UnitRow("BAD", "S", 8, {{"thumbnailPrefabPath", "Thumbs/h_01"}}),
                                           UnitRow("EMPTY", "S", 8)})});
    auto gd = RecordKit::Load(tables);
    // The leading UnitThumbnails/ is replaced by Unit/ and the rest of the path is kept.
    EXPECT_EQ(gd->Get<Unit>("GOOD9")->GetIconThumbnailImagePath(), "Unit/h_01");
    // GOOD9, a unit of rarity 9, loses its final 9; BAD, of rarity 8 and with no digit at its end,
    // comes back whole.
    EXPECT_EQ(gd->Get<Unit>("GOOD9")->GetUpperPassiveCommonIDPrefix(), "GOOD");
    EXPECT_EQ(gd->Get<Unit>("BAD")->GetUpperPassiveCommonIDPrefix(), "BAD");
    // The path is checked when the image path is asked for and not at load, so the Load above
    // succeeds with both rows. An empty path is refused with the same message as a wrong prefix.
    for (const char* id : {"BAD", "EMPTY"}) {
        EXPECT_THAT([&] { gd->Get<Unit>(id)->GetIconThumbnailImagePath(); },
                    testing::ThrowsMessage<ZRException>(
                        testing::StrEq("Unit.thumbnailPrefabPath must start with UnitThumbnails/")));
    }
}

// The unit-filter relation must not depend on which of the two tables is customised first.
TEST(UnitRecords, FilterRelationHoldsInEitherTableOrder) {
    // A rarity of -1 and a condition left out both place no limit. Region NONE, however, is a real
    // condition that matches units of region NONE, not a wildcard.
    const Json filters = Json::array({{{"id", "ANY"}, {"condRarity", -1}},
                                      {{"id", "ROYAL_R1"}, {"condRegion", "ROYAL"}, {"condRarity", 1}},
                                      {{"id", "NONE_REGION"}, {"condRegion", "NONE"}},
                                      {{"id", "FAM"}, {"condFamily", "GOB"}},
                                      {{"id", "ONE"}, {"condUnit", "R1"}}});
    // Region is a property of the stat, so a region filter can match only once the unit is linked
    // to its stat. UnitStat therefore comes before Unit in both orders.
    const Json stats = Json::array({Stat("ROY"), Stat("NOR", {{"region", "NONE"}})});
    const Json units = Json::array({UnitRow("R1", "ROY", 1), UnitRow("R2", "ROY", 2),
                                    UnitRow("N1", "NOR", 1, {{"family", "GOB"}})});
    for (bool filtersFirst : {true, false}) {
        SCOPED_TRACE(filtersFirst ? "filters first" : "units first");
        auto tables = BaseTables();
        tables.push_back({"UnitStat", stats});
        if (filtersFirst) tables.push_back({"UnitFilter", filters});
        tables.push_back({"Unit", units});
        if (!filtersFirst) tables.push_back({"UnitFilter", filters});
        auto gd = RecordKit::Load(tables);
        auto ids = [](const std::vector<const Unit*>& list) {
            std::vector<std::string> out;
            for (const Unit* u : list) out.push_back(u->id);
            return out;
        };
        // Units are listed in the order of the Unit table, whichever table was loaded first.
        EXPECT_THAT(ids(gd->Get<UnitFilter>("ANY")->Units()), ElementsAre("R1", "R2", "N1"));
        EXPECT_THAT(ids(gd->Get<UnitFilter>("ROYAL_R1")->Units()), ElementsAre("R1"));
        EXPECT_THAT(ids(gd->Get<UnitFilter>("NONE_REGION")->Units()), ElementsAre("N1"));
        EXPECT_THAT(ids(gd->Get<UnitFilter>("FAM")->Units()), ElementsAre("N1"));
        EXPECT_THAT(ids(gd->Get<UnitFilter>("ONE")->Units()), ElementsAre("R1"));
        // R1 matches ANY, ROYAL_R1 and ONE. NONE_REGION and FAM reject it by region and family.
        EXPECT_EQ(gd->Get<Unit>("R1")->MatchingFilters().size(), 3u);
        // R2 matches ANY alone, and this test loads no UnitAscend table, so matching a filter is
        // enough to count as material.
        EXPECT_TRUE(gd->Get<Unit>("R2")->IsAscendMaterial());
    }
}

TEST(UnitRecords, SmallTables) {
    auto tables = BaseTables();
    tables.push_back({"UnitStat", Json::array({Stat("S")})});
    tables.push_back({"Unit", Json::array({UnitRow("U", "S", 1, {{"viewID", "V"}, {"prefabPath", "P"}})})});
    // The three sound tables are keyed by viewID, prefabPath and family. DIE has a row under both
    // the prefab and the family, so the lookup below shows that the prefab's rows win and the two
    // are not merged.
    tables.push_back({"UnitSound", Json::array({{{"soundID", "v_hit"}, {"unitID", "V"}, {"category", "HIT"}}})});
    tables.push_back({"UnitPrefabSound", Json::array({{{"soundID", "p_die"}, {"prefabPath", "P"}, {"category", "DIE"}}})});
    tables.push_back({"UnitFamilySound", Json::array({{{"soundID", "f_die"}, {"unitFamilyID", "HERO"}, {"category", "DIE"}},
                                                      {{"soundID", "f_win1"}, {"unitFamilyID", "HERO"}, {"category", "WIN"}},
                                                      {{"soundID", "f_win2"}, {"unitFamilyID", "HERO"}, {"category", "WIN"}}})});
    tables.push_back({"UnitTree", Json::array({{{"unitID", "U"}, {"family", "HERO"}, {"slotNo", "S1x2"}}})});
    tables.push_back({"UnitAI", Json::array({{{"id", "AI"}, {"searchType", "HIT"}, {"searchValue", 3.7}}})});
    // Pushed before UnitFilter, so the material links must resolve even though the filter rows
    // come later in the list.
    tables.push_back({"UnitAscend", Json::array({{{"baseUnitID", "U"}, {"mats", {"F", "F", "NOPE"}}}})});
    tables.push_back({"UnitFilter", Json::array({{{"id", "F"}}})});
    tables.push_back({"Synergy", Json::array({{{"id", "OV"}, {"overlap", true}}, {{"id", "TOP"}}})});
    // The stray row names a synergy that does not exist; the load accepts it.
    tables.push_back({"SynergyEffect", Json::array({{{"id", "o2"}, {"synergyID", "OV"}, {"count", 2}},
                                                    {{"id", "o4"}, {"synergyID", "OV"}, {"count", 4}},
                                                    {{"id", "o6"}, {"synergyID", "OV"}, {"count", 6}},
                                                    {{"id", "t2"}, {"synergyID", "TOP"}, {"count", 2}},
                                                    {{"id", "t4"}, {"synergyID", "TOP"}, {"count", 4}},
                                                    {{"id", "stray"}, {"synergyID", "NOPE"}, {"count", 1}}})});
    tables.push_back({"PowerCorrectionByPerkLevel", Json::array({{{"index", 1}, {"level", 5}, {"value", 1}},
                                                                 {{"index", 2}, {"level", 5}, {"value", 2}},
                                                                 {{"index", 3}, {"level", 9}, {"value", 3}}})});
    auto gd = RecordKit::Load(tables);
    const Unit& unit = *gd->Get<Unit>("U");
    // The first source with rows of the category answers.
    EXPECT_THAT(GetUnitSoundIDs(*gd, unit, "HIT"), ElementsAre("v_hit"));
    EXPECT_THAT(GetUnitSoundIDs(*gd, unit, "DIE"), ElementsAre("p_die"));
    EXPECT_THAT(GetUnitSoundIDs(*gd, unit, "WIN"), ElementsAre("f_win1", "f_win2"));
    EXPECT_TRUE(GetUnitSoundIDs(*gd, unit, "NONE").empty());
    // The digits of the slot S1x2 are joined in order, 1 and 2 giving 12; they are not multiplied
    // or added.
    EXPECT_EQ(gd->Get<UnitTree>("U")->Rarity, 12);
    // The search value 3.7 is cut to 3, not rounded to 4.
    EXPECT_EQ(gd->Get<UnitAI>("AI")->SearchHitCount(), 3);
    const auto* recipe = unit.AscendRecipe();
    ASSERT_NE(recipe, nullptr);
    // One entry for each material id, in order: a repeated id stays repeated and an unknown one
    // becomes null, so positions still match the row.
    EXPECT_THAT(recipe->MatUnitFilters, ElementsAre(gd->Get<UnitFilter>("F"), gd->Get<UnitFilter>("F"), nullptr));
    auto ids = [](const std::vector<const SynergyEffect*>& list) {
        std::vector<std::string> out;
        for (const auto* e : list) out.push_back(e->id);
        return out;
    };
    // A count of 5 reaches the thresholds 2 and 4 but not 6. With overlap every reached effect is
    // active; without it only the highest one is, so t2 drops out.
    EXPECT_THAT(ids(gd->Get<Synergy>("OV")->GetActiveEffects(5)), ElementsAre("o2", "o4"));
    EXPECT_THAT(ids(gd->Get<Synergy>("TOP")->GetActiveEffects(5)), ElementsAre("t4"));
    // Two rows share level 5 and the later one answers the keyed lookup, unlike the passive skill
    // counts, where the first row holds.
    EXPECT_EQ(gd->Get<PowerCorrectionByPerkLevel>(5)->value, 2.0f);
    const auto& perks = gd->GetList<PowerCorrectionByPerkLevel>();
    // There is no row for level 6, so the next higher level, 9, supplies the value.
    EXPECT_EQ(FindPowerCorrection(perks, 6)->value, 3.0f);
    EXPECT_EQ(FindPowerCorrection(perks, 10)->value, 3.0f);  // above the highest: the last row
}

TEST(UnitRecords, OlderPassiveSkillsAreListedUnderEachOfTheirUnits) {
    auto gd = RecordKit::Load({
        {"UnitNewPassiveSkill", Json::array({{{"id", "N1"}, {"unitID", {"A", "B"}}, {"effectIDs", {"E1", "NOPE"}}},
                                             {{"id", "N2"}, {"unitID", {"B"}}}})},
        {"UnitNewPassiveSkillMeta", Json::array({{{"rarity", 2}, {"openLv", 10}}, {{"rarity", 2}, {"openLv", 20}}})},
        {"PassiveEffect_ATK_PUSH", Json::array({{{"effectID", "E1"}}})},
    });
    // A row with several unit ids is filed under each of them as the same record. No Unit table is
    // loaded, so the ids serve purely as keys.
    EXPECT_THAT(gd->GetList<UnitNewPassiveSkill>(TableKey("A")), ElementsAre(gd->Get<UnitNewPassiveSkill>("N1")));
    EXPECT_THAT(gd->GetList<UnitNewPassiveSkill>(TableKey("B")),
                ElementsAre(gd->Get<UnitNewPassiveSkill>("N1"), gd->Get<UnitNewPassiveSkill>("N2")));
    EXPECT_THAT(gd->Get<UnitNewPassiveSkill>("N1")->Effects, ElementsAre(gd->GetPE("E1"), nullptr));
    // Rows that share a rarity are all kept in the list; neither replaces the other.
    EXPECT_EQ(gd->GetList<UnitNewPassiveSkillMeta>(TableKey(2)).size(), 2u);
    EXPECT_TRUE(gd->GetList<UnitNewPassiveSkillMeta>(TableKey("2")).empty());  // the key is an integer
}

TEST(UnitRecords, TreeSlotWithoutDigitsAndHashtagWithoutEffectsFail) {
    // SX has no digit from which a rarity could be formed, so the load throws where S1x2 above
    // gave 12.
    EXPECT_THROW(RecordKit::Load({{"UnitTree", Json::array({{{"unitID", "U"}, {"slotNo", "SX"}}})}}), ZRException);
    EXPECT_THROW(RecordKit::Load({{"Hashtag", Json::array({{{"id", "H"}}})}}), ZRException);
}

}  // namespace
}  // namespace GameData::JsonObject
