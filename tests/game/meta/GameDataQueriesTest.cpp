/*
 * Checks the lookups that GameDataQueries derives from table rows. Each test writes its tables as
 * inline JSON, builds a Queries object from them and compares answers with values worked out by
 * hand. Some answers come from caches filled when the object is built, so bad rows can already
 * fail there. What happens outside the known range differs by query, and the tests pin it down:
 * null, an empty list, zero, a large sentinel or a ZRException.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/base/ZRException.h"
#include "game/base/gamedata/Bundle.h"
#include "game/meta/GameDataQueries.h"
#include "QueryFixture.h"

namespace {

using namespace GameData::JsonObject;
using GameData::FileBundle;
using GameData::TableKey;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ZR::Types::Valu::ValuObj;

using Queries = QueryHolder<::Meta::GameDataQueries>;

// A null row becomes the text "null", so a gap keeps its place in the list and shows up in the
// comparison.
template <class Row>
std::vector<std::string> Ids(const std::vector<const Row*>& rows) {
    std::vector<std::string> ids;
    for (const Row* row : rows) ids.push_back(row ? row->id : "null");
    return ids;
}

// Unit levels 1, 2, 10, 20, 30. Passive 1 rises at 10 and 30, passive 2 at 10, passive 3
// never; the active skill rises at 2 and 20.
const char* kSkillLevels = R"([
    {"unitLv":1, "activeSkillLv":1,"psvSkillLv1":1,"psvSkillLv2":1,"psvSkillLv3":1},
    {"unitLv":2, "activeSkillLv":2,"psvSkillLv1":1,"psvSkillLv2":1,"psvSkillLv3":1},
    {"unitLv":10,"activeSkillLv":2,"psvSkillLv1":2,"psvSkillLv2":2,"psvSkillLv3":1},
    {"unitLv":20,"activeSkillLv":3,"psvSkillLv1":2,"psvSkillLv2":2,"psvSkillLv3":1},
    {"unitLv":30,"activeSkillLv":3,"psvSkillLv1":3,"psvSkillLv2":2,"psvSkillLv3":1}])";

TEST(SkillLevelQueries, OpenLevelsFollowTheLevelChanges) {
    Queries q(Tables{{"SkillLevelMeta", kSkillLevels}});
    struct Case {
        int skillNo, unitLv, level;
    };
    // Skill 1 reaches its levels at unit levels 1, 10 and 30, and the answer is the last one
    // reached: 29 gives 2 and 30 gives 3. Above the table the highest level holds, and below it,
    // at unit level 0, the skill still has level 1.
    for (const Case& c : {Case{1, 1, 1}, {1, 9, 1}, {1, 10, 2}, {1, 29, 2}, {1, 30, 3}, {1, 500, 3}, {1, 0, 1},
                          {2, 9, 1}, {2, 10, 2}, {3, 1, 1}, {3, 500, 1}}) {
        EXPECT_EQ(q.GetV3PassiveSkillLevelByUnitLevel(c.skillNo, c.unitLv), c.level)
            << "skill " << c.skillNo << " at unit level " << c.unitLv;
    }
    EXPECT_EQ(q.GetPassiveSkillMaxLv(1), 3);
    EXPECT_EQ(q.GetPassiveSkillMaxLv(3), 1);
    EXPECT_EQ(q.GetPassiveSkillV3OpenLv(1, 1), 1);
    EXPECT_EQ(q.GetPassiveSkillV3OpenLv(1, 3), 30);
    // 999999 stands for a level that never opens, whether above the maximum or below 1. A caller
    // comparing it with a unit level then finds the skill closed.
    EXPECT_EQ(q.GetPassiveSkillV3OpenLv(1, 4), 999999);
    EXPECT_EQ(q.GetPassiveSkillV3OpenLv(1, 0), 999999);

    // Skills 1 and 2 both open at 10: the lower number wins. Unit level 2 opens only the active skill.
    EXPECT_EQ(q.GetPassiveSkillNoV3ByOpenLevel(10), 1);
    EXPECT_EQ(q.GetPassiveSkillNoV3ByOpenLevel(30), 1);
    EXPECT_EQ(q.GetPassiveSkillNoV3ByOpenLevel(2), -1);
    EXPECT_TRUE(q.IsAnyPassiveSkillV3OpenLv(10));
    // Unit level 20 is a row of the table, but only the active skill rises there.
    EXPECT_FALSE(q.IsAnyPassiveSkillV3OpenLv(20));

    EXPECT_EQ(q.GetActiveSkillLevelByUnitLevel(1), 1);
    EXPECT_EQ(q.GetActiveSkillLevelByUnitLevel(19), 2);
    EXPECT_EQ(q.GetActiveSkillLevelByUnitLevel(20), 3);
    EXPECT_EQ(q.GetActiveSkillOpenLevelBySkillLevel(3), 20);
    // An unknown active skill level gives 0, not the 999999 used for passive skills, so the two
    // results can't be compared in the same way.
    EXPECT_EQ(q.GetActiveSkillOpenLevelBySkillLevel(4), 0);

    // Out of the domain: no list, no crash.
    EXPECT_EQ(q.GetPassiveSkillMaxLv(4), 0);
    EXPECT_EQ(q.GetPassiveSkillV3OpenLv(0, 1), 999999);
    EXPECT_EQ(q.GetV3PassiveSkillLevelByUnitLevel(4, 10), 0);
}

TEST(SkillLevelQueries, RowsOfAUnitsSkills) {
    // The A1 rows are listed as levels 3, 1, 2 with another group between them, so the checks fail
    // if table order leaks through. U2 has one passive group, and its active group has no rows.
    Queries q({{"SkillLevelMeta", kSkillLevels},
               {"UnitFamily", R"([{"id":"FAM"}])"},
               {"UnitStat", R"([{"id":"S1","passiveSkillIDs":["P1","P2"],"activeSkillID":"A1"},
                                {"id":"S2","passiveSkillIDs":["P1"],"activeSkillID":"A_NULL"}])"},
               {"Unit", R"([{"id":"U1","unitStatID":"S1","family":"FAM"},{"id":"U2","unitStatID":"S2","family":"FAM"}])"},
               {"UnitActiveSkill", R"([{"id":"a3","groupID":"A1","skillLv":3},{"id":"x1","groupID":"X","skillLv":1},
                                       {"id":"a1","groupID":"A1","skillLv":1},{"id":"a2","groupID":"A1","skillLv":2}])"},
               {"PassiveSkill_V3", R"([{"id":"P1_LV1","groupID":"P1","skillLv":1},{"id":"P1_LV2","groupID":"P1","skillLv":2},
                                       {"id":"P1_LV3","groupID":"P1","skillLv":3},{"id":"P2_LV1","groupID":"P2","skillLv":1}])"},
               {"UpperPassiveSkill_V3", R"([{"id":"UP_1","groupID":"UP","skillLv":1},{"id":"UP_2","groupID":"UP","skillLv":2}])"}});

    // Active rows are ordered by skill level within their group; past the last row stays there.
    EXPECT_EQ(q.GetActiveSkillBySkillLevel("U1", 1)->id, "a1");
    EXPECT_EQ(q.GetActiveSkillBySkillLevel("U1", 7)->id, "a3");
    EXPECT_EQ(q.GetActiveSkillBySkillLevel("U1", 0)->id, "a1");
    // Two steps are combined: unit level 19 gives active skill level 2, and level 2 of group A1 is
    // a2.
    EXPECT_EQ(q.GetActiveSkillForUnit("U1", 19)->id, "a2");
    EXPECT_EQ(q.GetActiveSkillBySkillLevel("U2", 1), nullptr);
    EXPECT_EQ(q.GetActiveSkillBySkillLevel("NOPE", 1), nullptr);

    // All levels are returned whatever the unit level, group by group in the order of the unit
    // stat's passiveSkillIDs.
    EXPECT_THAT(Ids(q.GetV3PassiveSkillsByUnit("U1")), ElementsAre("P1_LV1", "P1_LV2", "P1_LV3", "P2_LV1"));
    // Skill 2 has level 2 at unit level 10, which its group lacks; the unit has no third group.
    EXPECT_THAT(Ids(q.GetAvailV3PassiveSkills("U1", 10)), ElementsAre("P1_LV2", "null"));
    EXPECT_THAT(Ids(q.GetAvailV3PassiveSkills("U2", 30)), ElementsAre("P1_LV3"));
    EXPECT_EQ(q.GetV3PassiveSkillOfLevel("P1", 3)->id, "P1_LV3");
    // Unlike the active lookup above, a level past the last row gives null and is not clamped.
    EXPECT_EQ(q.GetV3PassiveSkillOfLevel("P1", 4), nullptr);

    // Skills 1 and 2 both rise at 10. The lower number wins, so the row is P1 at the level reached
    // there, 2. At 20 no passive rises and the result is null.
    EXPECT_EQ(q.GetPassiveSkillV3WithOpenLv("U1", 10)->id, "P1_LV2");
    EXPECT_EQ(q.GetPassiveSkillV3WithOpenLv("U1", 30)->id, "P1_LV3");
    EXPECT_EQ(q.GetPassiveSkillV3WithOpenLv("U1", 20), nullptr);

    EXPECT_EQ(q.GetUpperPassiveSkillV3("UP", 2)->id, "UP_2");
    EXPECT_EQ(q.GetUpperPassiveSkillV3("UP", 3), nullptr);
    EXPECT_EQ(q.GetUpperPassiveSkillV3("NONE", 1), nullptr);
}

TEST(EmbassyQueries, EffectsInForcePerLevel) {
    Queries q({{"EmbassyRegionSkillLevel", R"([{"level":1},{"level":2},{"level":3}])"},
               {"EmbassyRegionSkillEffect",
                R"([{"id":"e1","region":"ROYAL","skill":"ES1","index":1,"level":1},
                    {"id":"f2","region":"ROYAL","skill":"ES1","index":2,"level":2},
                    {"id":"e3","region":"ROYAL","skill":"ES1","index":1,"level":3},
                    {"id":"p1","region":"PORT","skill":"ES1","index":1,"level":1}])"},
               {"EmbassyRegionSkillBonusEffect", R"([{"id":"b2","region":"ROYAL","skill":"ES2","index":1,"level":2}])"},
               {"EmbassyRegionLevel", R"([{"id":"ERL_ROYAL_2","region":"ROYAL","level":2}])"}});

    EXPECT_THAT(q.GetEmbassyRegionSkillEffectsActive("ROYAL", "ES1", 0), IsEmpty());
    // For each index the row with the highest level not above the asked one is in force. Index 1
    // has e1 from level 1 and e3 from level 3; index 2 has f2 from level 2. Level 3 therefore
    // gives e3 in place of e1 and still keeps f2. Although f2 comes before e3 in the table, e3 is
    // returned first.
    EXPECT_THAT(Ids(q.GetEmbassyRegionSkillEffectsActive("ROYAL", "ES1", 1)), ElementsAre("e1"));
    EXPECT_THAT(Ids(q.GetEmbassyRegionSkillEffectsActive("ROYAL", "ES1", 2)), ElementsAre("e1", "f2"));
    EXPECT_THAT(Ids(q.GetEmbassyRegionSkillEffectsActive("ROYAL", "ES1", 3)), ElementsAre("e3", "f2"));
    EXPECT_THAT(Ids(q.GetEmbassyRegionSkillEffectsActive("PORT", "ES1", 3)), ElementsAre("p1"));
    // A known region and skill without rows is an empty answer at each level from 0 to 3, and
    // NULL_VAL counts as known. Unknown names and level 4, one past the level table, throw
    // instead.
    for (int level = 0; level <= 3; ++level) {
        EXPECT_THAT(q.GetEmbassyRegionSkillEffectsActive("ROYAL", "ES3", level), IsEmpty());
        EXPECT_THAT(q.GetEmbassyRegionSkillEffectsActive("NULL_VAL", "ES6", level), IsEmpty());
    }
    EXPECT_THAT(q.GetEmbassyRegionSkillBonusEffectsActive("ROYAL", "ES2", 1), IsEmpty());
    EXPECT_THAT(Ids(q.GetEmbassyRegionSkillBonusEffectsActive("ROYAL", "ES2", 2)), ElementsAre("b2"));

    // Outside the cached ranges the queries fail clearly.
    EXPECT_THROW(q.GetEmbassyRegionSkillEffectsActive("ROYAL", "ES1", 4), ZRException);
    EXPECT_THROW(q.GetEmbassyRegionSkillEffectsActive("ATLANTIS", "ES1", 1), ZRException);
    EXPECT_THROW(q.GetEmbassyRegionSkillBonusEffectsActive("ROYAL", "ES7", 1), ZRException);

    EXPECT_EQ(q.GetEmbassyRegionLevel("ROYAL", 2)->id, "ERL_ROYAL_2");
    EXPECT_EQ(q.GetEmbassyRegionLevel(GameEnums::Region::ROYAL, 2)->id, "ERL_ROYAL_2");
    // This lookup gives null for a missing level, where the effect queries throw.
    EXPECT_EQ(q.GetEmbassyRegionLevel("ROYAL", 3), nullptr);
}

// A, B and C share specialty, part and name and differ only in grade: 3, 5 and 4. D has the
// highest grade but another part, so it must not compete with them. Only A lists an effect that
// upgrades can raise.
const char* kGears = R"([
    {"id":"A","specialty":"TNK","part":"WEAPON","nameID":"N1","grade":3,"effectIDs":["G_ATK"]},
    {"id":"B","specialty":"TNK","part":"WEAPON","nameID":"N1","grade":5},
    {"id":"C","specialty":"TNK","part":"WEAPON","nameID":"N1","grade":4},
    {"id":"D","specialty":"TNK","part":"ARMOR","nameID":"N1","grade":9}])";

TEST(GearQueries, StatEffectValueGrowsWithListedUpgrades) {
    Queries q({{"Gear", kGears},
               {"GearUpgradeStatV2", R"([{"upgrade":1,"value":10},{"upgrade":2,"value":20}])"},
               {"PassiveEffect_STAT", R"([{"effectID":"G_ATK","value":5},{"effectID":"G_DEF","value":5}])"},
               {"Constant", R"([{"key":"GEAR_REGION_BUFF_PCT","value":"10"}])"}});
    // The reference points into the holder, so q has to outlive it.
    const Gear& gear = *q.holder->Get<Gear>("A");
    // The upgrade percentages compound: 1.1 * 1.2 = 1.32, and 5 * 1.32 = 6.6. Adding them would
    // give 6.5.
    EXPECT_NEAR(q.GetGearPassiveEffectStatValue(gear, "G_ATK", 2, false), 6.6f, 1e-5);
    EXPECT_NEAR(q.GetGearPassiveEffectStatValue(gear, "G_ATK", 0, false), 5.0f, 1e-6);
    // G_DEF has a value but is not in the gear's effectIDs, so upgrades leave it at 5. The region
    // bonus further down does apply to it: 5 * 1.1 = 5.5.
    EXPECT_NEAR(q.GetGearPassiveEffectStatValue(gear, "G_DEF", 2, false), 5.0f, 1e-6);
    // The region bonus adds to the multiplier.
    EXPECT_NEAR(q.GetGearPassiveEffectStatValue(gear, "G_ATK", 2, true), 5.0f * (1.32f + 0.1f), 1e-5);
    EXPECT_NEAR(q.GetGearPassiveEffectStatValue(gear, "G_DEF", 0, true), 5.5f, 1e-5);
    EXPECT_EQ(q.GetGearPassiveEffectStatValue(gear, "G_NONE", 2, true), 0.0f);
    // Growth needs a row for the asked upgrade, so 3 throws here, while the plain row lookup below
    // gives null. An effect without any row gives 0 instead.
    EXPECT_THROW(q.GetGearPassiveEffectStatValue(gear, "G_ATK", 3, false), ZRException);
    EXPECT_EQ(q.GetGearUpgradeStat(3), nullptr);
}

TEST(GearQueries, KeyedRowsNamesAndBestDrops) {
    Queries q({{"Gear", kGears},
               {"GearUpgradePointReq", R"([{"id":"GUPR_3_1","grade":3,"upgrade":1,"point":7}])"},
               {"GearUpgradePointMat", R"([{"id":"GUPM_3_1","grade":3,"upgrade":1,"point":2}])"},
               {"GearRegionSetEffect", R"([{"id":"s1","region":"ROYAL","specialty":"TNK","grade":3},
                                           {"id":"s2","region":"ROYAL","specialty":"FLEX","grade":3}])"},
               {"MonsterGearStat", R"([{"stat":"AD"},{"stat":"HP"}])"}},
              {{"TNK_WEAPON_N1_G3", "Iron Sword"}, {"TNK_WEAPON_N1", "Sword"}});
    EXPECT_EQ(q.GetGearUpgradePointReq(3, 1)->point, 7);
    EXPECT_EQ(q.GetGearUpgradePointMat(3, 1)->point, 2);
    EXPECT_EQ(q.GetGearUpgradePointReq(3, 2), nullptr);
    EXPECT_EQ(q.GetGearRegionSetEffect("ROYAL", GameEnums::Specialty::FLEX, 3).id, "s2");
    // This query returns a reference and has no null to give, so a missing row throws. The pointer
    // lookups around it return null.
    EXPECT_THROW(q.GetGearRegionSetEffect("ROYAL", GameEnums::Specialty::SPT, 3), ZRException);
    EXPECT_EQ(q.GetMonsterGearStat(GameEnums::StatTypeEnum::HP)->stat, "HP");
    EXPECT_EQ(q.GetMonsterGearStat(GameEnums::StatTypeEnum::AP), nullptr);

    const auto* a = q.holder->Get<Gear>("A");
    const auto* c = q.holder->Get<Gear>("C");
    // The id with the grade suffix is used only if it has a text. Grade 3 has one; C has grade 4
    // and no text for _G4, so it falls back to the id without the suffix.
    EXPECT_EQ(q.GetGearNameTextID(*a), "TNK_WEAPON_N1_G3");
    EXPECT_EQ(q.GetGearName(*a), "Iron Sword");
    EXPECT_EQ(q.GetGearNameTextID(*c), "TNK_WEAPON_N1");
    EXPECT_EQ(q.GetGearName(*c), "Sword");
    // A gear whose name has no text shows its three-part id, as every text lookup does.
    EXPECT_EQ(q.GetGearName(*q.holder->Get<Gear>("D")), "TNK_ARMOR_N1");

    // B replaces A; C beats nothing listed and is appended; the currency and D (another kind) stay.
    auto crn = ValuObj::CreateValuHXP(10);
    // B has grade 5 against 3 and takes over the place of A, which keeps the order of the list.
    // The result is not one gear per kind: C, with grade 4, stays although B is better.
    auto best = q.GetDropGCObjBest({ValuObj::CreateValuGER("A", 1), crn, ValuObj::CreateValuGER("B", 1),
                                    ValuObj::CreateValuGER("D", 1), ValuObj::CreateValuGER("C", 1)});
    std::vector<std::string> got;
    // Gear entries are shown by gear id and the others by category, so one list can check both
    // kinds and their order.
    for (const auto& v : best) got.push_back(v->GER ? v->GER->gearID : v->category);
    EXPECT_THAT(got, ElementsAre("B", "HXP", "D", "C"));
}

TEST(SkillLevelQueries, LoadTimeCachesByRarityAndByUnitLevel) {
    Queries q(Tables{{"SkillLevelMeta", kSkillLevels},
                     {"UnitNewPassiveSkillMeta", R"([
                   {"rarity":3,"skillNo":1,"skillLv":1,"openLv":1},
                   {"rarity":3,"skillNo":2,"skillLv":1,"openLv":20},
                   {"rarity":3,"skillNo":1,"skillLv":2,"openLv":20},
                   {"rarity":5,"skillNo":1,"skillLv":1,"openLv":40}])"}});
    // Two rows of rarity 3 open at 20, skill 2 and the second level of skill 1, but the level is
    // listed once.
    EXPECT_THAT(q.GetNewPassiveSkillOpenLevels(3), ElementsAre(1, 20));
    EXPECT_THAT(q.GetNewPassiveSkillOpenLevels(5), ElementsAre(40));
    EXPECT_THAT(q.GetNewPassiveSkillOpenLevels(4), IsEmpty());

    ASSERT_NE(q.GetSkillLevelMetaByUnitLevel(20), nullptr);
    EXPECT_EQ(q.GetSkillLevelMetaByUnitLevel(20)->activeSkillLv, 3);
    EXPECT_EQ(q.GetSkillLevelMetaByUnitLevel(1)->psvSkillLv1, 1);
    // This is an exact match, unlike GetActiveSkillLevelByUnitLevel, which answers for levels
    // between rows.
    EXPECT_EQ(q.GetSkillLevelMetaByUnitLevel(9), nullptr);  // only the levels the table lists

    // A later load rebuilds the caches from its own rows only.
    Queries other(Tables{{"SkillLevelMeta", R"([{"unitLv":7,"activeSkillLv":1}])"}});
    // The new tables have no rarity rows at all, and the rarity lists must still end up empty: a
    // rebuild clears the old entries even where nothing replaces them.
    q.BuildQueryCaches(*other.holder);
    EXPECT_EQ(q.GetSkillLevelMetaByUnitLevel(20), nullptr);
    EXPECT_NE(q.GetSkillLevelMetaByUnitLevel(7), nullptr);
    EXPECT_THAT(q.GetNewPassiveSkillOpenLevels(3), IsEmpty());
}

TEST(GearQueries, SecondMonsterGearStatRowFailsTheBuild) {
    // The caches are built in the constructor, so the duplicate stat throws there, before any
    // query is made.
    EXPECT_THROW(Queries(Tables{{"MonsterGearStat", R"([{"stat":"AD"},{"stat":"AD"}])"}}), ZRException);
}

}  // namespace
