/*
 * Checks how spawn records choose and build their waves, and how reward records turn a value into
 * amounts. Spawn rows are linked to their parents and put in order during the load, after which
 * lookups pick a step, a select or a wave and expand it into units and levels. Reward tests share
 * one set of tables but load their own holder, then follow an amount through step rates, bonuses
 * and buffs. Much of the expected data is about limits: inclusive ranges, open ends, rounding down
 * and entries that vanish at zero.
 */
#include <nlohmann/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/base/gamedata/RewardRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/gamedata/records/RecordKit.h"

namespace GameData::JsonObject {
namespace {

using ::testing::ElementsAre;
using RecordKit::Json;
using ZR::Types::Valu::ValuList;

// A null row turns into a visible marker, so a broken link shows up as a failed comparison and
// does not crash the test.
std::vector<std::string> Ids(const auto& rows) {
    std::vector<std::string> ids;
    for (const auto* row : rows) ids.push_back(row ? row->id : "<null>");
    return ids;
}

TEST(SpawnRecords, ValueChoiceTakesTheFirstMatchingEntryByIndex) {
    // Rows are given out of order to show that the index sorts them, and the row for RS2 must not
    // appear under RS. A maxVal of 0 means no upper limit.
    auto gd = RecordKit::Load({
        {"RangedSpawn", Json::array({{{"id", "RS"}}})},
        {"RangedSpawnStep", Json::array({{{"id", "s3"}, {"tableID", "RS"}, {"index", 3}, {"minVal", 50}, {"maxVal", 60}},
                                         {{"id", "s1"}, {"tableID", "RS"}, {"index", 1}, {"minVal", 0}, {"maxVal", 10}},
                                         {{"id", "s2"}, {"tableID", "RS"}, {"index", 2}, {"minVal", 11}, {"maxVal", 0}},
                                         {{"id", "other"}, {"tableID", "RS2"}, {"index", 0}}})},
        {"ScaledSpawn", Json::array({{{"id", "SS"}}})},
        {"ScaledSpawnSelect", Json::array({{{"id", "b"}, {"tableID", "SS"}, {"index", 2}, {"minVal", 10}, {"maxVal", 20}},
                                           {{"id", "a"}, {"tableID", "SS"}, {"index", 1}, {"minVal", 5}, {"maxVal", 0}}})},
    });
    const RangedSpawn* ranged = gd->Get<RangedSpawn>("RS");
    EXPECT_THAT(Ids(ranged->Steps), ElementsAre("s1", "s2", "s3"));
    // A null step stands for a value that no entry accepts.
    struct Case {
        std::int64_t value;
        const char* step;
    };
    // Both ends of a range count: 10 still belongs to s1 and 11 starts s2. The value 55 lies
    // within 50 to 60 of s3, but s2 is open-ended and comes earlier, so it wins. -1 is below all
    // the minimums.
    for (const Case& c : {Case{10, "s1"}, Case{11, "s2"}, Case{1'000'000, "s2"}, Case{55, "s2"}, Case{-1, nullptr}}) {
        SCOPED_TRACE(c.value);
        const RangedSpawnStep* step = ranged->GetStepForValue(c.value);
        if (c.step) {
            ASSERT_NE(step, nullptr);
            EXPECT_EQ(step->id, c.step);
        } else {
            EXPECT_EQ(step, nullptr);
        }
    }
    // Last means the highest index, even though no value can reach s3 through GetStepForValue.
    EXPECT_EQ(ranged->GetLastStep()->id, "s3");
    // An open-ended select placed first hides the later ones.
    EXPECT_EQ(gd->Get<ScaledSpawn>("SS")->GetSelectForValue(15)->id, "a");
    // 4 is under the minimum of both selects, 5 and 10, and there is no fallback to the nearest
    // one.
    EXPECT_EQ(gd->Get<ScaledSpawn>("SS")->GetSelectForValue(4), nullptr);
    // s1 names no spawn to pick from, which gives an empty optional and not an exception.
    EXPECT_EQ(gd->Get<RangedSpawnStep>("s1")->PickSpawn2Random(), std::nullopt);
}

TEST(SpawnRecords, ScaledWavesAndTheirUnitLists) {
    // The count of 0 for Z adds no unit to the expanded list. The second group leaves out rarity
    // and factors, so its unit shows 0 for them.
    const Json groups = Json::array({{{"monList", {{{"id", "A"}, {"cnt", 2}}}}, {"lvDelta", 0}, {"rarity", 3},
                                      {"atkFactor", 1.5}, {"hpFactor", 2}},
                                     {{"monList", {{{"id", "B"}, {"cnt", 1}}, {{"id", "Z"}, {"cnt", 0}}}}, {"lvDelta", 3}}});
    auto gd = RecordKit::Load({
        {"ScaledSpawnSelect", Json::array({{{"id", "SEL"}, {"mobLv", 10}}, {{"id", "LOW"}, {"mobLv", 1}}})},
        {"ScaledSpawnWave",
         Json::array({{{"id", "W4"}, {"selectID", "SEL"}, {"wave", 4}},
                      {{"id", "W1"}, {"selectID", "SEL"}, {"wave", 1}, {"spawnGroups", groups}, {"bossUnitID", "X"},
                       {"bossLvDelta", 5}, {"boss_rarity", 6}, {"boss_atkFactor", 3}, {"boss_hpFactor", 4},
                       {"spawnCandis", {"A", "B"}}, {"spawnCool", 0.5}},
                      {{"id", "W2"}, {"selectID", "SEL"}, {"wave", 2}, {"spawnGroups", groups}, {"boss_rarity", 6}},
                      {{"id", "WL"}, {"selectID", "LOW"}, {"wave", 1}, {"unitLvDelta", -5}}})},
    });
    const ScaledSpawnSelect* select = gd->Get<ScaledSpawnSelect>("SEL");
    // Waves are sorted by their wave number, although W4 comes first in the table.
    EXPECT_THAT(Ids(select->Waves), ElementsAre("W1", "W2", "W4"));
    // Positions start at 1. With waves 1, 2 and 4 there are three of them, so 3 finds W4 and 4
    // finds nothing.
    EXPECT_EQ(select->GetWave(0), nullptr);
    EXPECT_EQ(select->GetWave(3)->id, "W4");  // a position, not a wave number
    EXPECT_EQ(select->GetWave(4), nullptr);

    // The first argument raises the normal units and the second the boss, on top of the select's
    // mobLv of 10. A gets 10 + 0 + 1 = 11, B gets 10 + 3 + 1 = 14 and the boss gets 10 + 5 + 2 =
    // 17. A count of 2 gives two entries, and the boss comes last.
    const auto list = gd->Get<ScaledSpawnWave>("W1")->GetRealWaveSpawnListFor(1, 2);
    EXPECT_EQ(list, (std::vector<SpawnUnitInfo>{{"A", 11, 3, 1.5, 2.0, 0, 0},
                                                {"A", 11, 3, 1.5, 2.0, 0, 0},
                                                {"B", 14, 0, 0.0, 0.0, 0, 0},
                                                {"X", 17, 6, 3.0, 4.0, 0, 0}}));
    // Without a boss id the boss fields are ignored.
    EXPECT_EQ(gd->Get<ScaledSpawnWave>("W2")->GetRealWaveSpawnListFor(0, 0).size(), 3u);

    // The description takes its units from spawnCandis and its gap from spawnCool, not from the
    // spawn groups. The levels follow the same sums as in the list above: 11 for units and 17 for
    // the boss.
    const WaveSpawnDesc desc = gd->Get<ScaledSpawnWave>("W1")->GetWaveSpawnInfoFor(999, 1, 2);
    EXPECT_EQ(desc.units, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(desc.unitLevel, 11);
    EXPECT_EQ(desc.unit_rarity, -1);
    EXPECT_EQ(desc.unitGap, 0.5f);
    EXPECT_EQ(desc.bossLevel, 17);
    EXPECT_EQ(desc.boss_rarity, -1);  // only the boss id and level enter the description
    // 1 - 5 would be -4; the level is held at a minimum of 1.
    EXPECT_EQ(gd->Get<ScaledSpawnWave>("WL")->GetWaveSpawnInfoFor(0, 0, 0).unitLevel, 1);
}

TEST(SpawnRecords, RoomAndFieldStagesBuildTheirWaves) {
    auto gd = RecordKit::Load({
        {"Room", Json::array({{{"id", "R"}, {"scaledSpawnTable", ""}}})},
        {"RoomStage",
         Json::array({{{"roomID", "R"}, {"stage", 1}, {"unitLevel", 5}, {"spawnCooltime", 2},
                       {"monList", {{{"id", "A"}, {"cnt", 2}}, {{"id", "B"}, {"cnt", -1}}, {{"id", "C"}, {"cnt", 1}}}},
                       {"boss", "X"}, {"bossLevel", 9}, {"boss_gearGrade", 4}},
                      {{"roomID", "R"}, {"stage", 1}, {"randomIdx", 2}, {"monList", Json::array()}}})},
        {"FieldArea", Json::array({{{"area", 1}, {"region", "ROYAL"}}, {{"area", 2}, {"region", "ROYALL"}}})},
        {"FieldZoneV2", Json::array({{{"zone", 1}, {"area", 1}, {"order", 0}, {"clearCrystal", 50}, {"clearHeroExp", 10},
                                      {"clearRewValus", {{{"category", "ITM"}, {"ITM", {{"itemID", "HOLY_BRANCH"}, {"count", 1}}}}}}},
                                     {{"zone", 2}, {"area", 1}, {"order", 1}},
                                     {{"zone", 3}, {"area", 1}, {"order", 2}}})},
        {"FieldStage",
         Json::array({{{"stageRowID", "Z1S1"}, {"zone", 1}, {"stage", 1}, {"boss", "X"}, {"bossLevel", 7},
                       {"spawnGroups", {{{"monList", {{{"id", "A"}, {"cnt", 1}}}}, {"level", 3}},
                                        {{"monList", {{{"id", "B"}, {"cnt", 1}}}}, {"level", 4}}}}},
                      {{"stageRowID", "Z1S2"}, {"zone", 1}, {"stage", 2}, {"spawnGroups", Json::array()}}})},
    });
    // An empty table ID means that the room has no scaled spawns, so callers must expect a null
    // pointer.
    EXPECT_EQ(gd->Get<Room>("R")->ScaledSpawnTable(), nullptr);
    const auto& stages = gd->GetList<RoomStage>(TableKey("R"));
    // Both rows are stage 1 of the same room and differ by randomIdx; neither replaces the other.
    ASSERT_EQ(stages.size(), 2u);
    // A count of 2 repeats the unit, and the negative count of B adds nothing.
    EXPECT_EQ(stages[0]->WaveSpawnInfo.units, (std::vector<std::string>{"A", "A", "C"}));
    EXPECT_EQ(stages[0]->WaveSpawnInfo.unitGap, 2.0f);
    // The real list holds A, A, C and then the boss, while the description's units leave the boss
    // out.
    ASSERT_EQ(stages[0]->RealWaveUnitInfos.size(), 4u);
    EXPECT_EQ(stages[0]->RealWaveUnitInfos.back(), (SpawnUnitInfo{"X", 9, 0, 0.0, 0.0, 4, 0}));

    // The count is derived from the zone rows that point to area 1; the area row itself does not
    // give it.
    EXPECT_EQ(gd->Get<FieldArea>(1)->ZoneCount, 3);
    EXPECT_EQ(gd->Get<FieldArea>(1)->Region, GameEnums::Region::ROYAL);
    // An unknown region name becomes NULL_VAL without an exception, so a misspelling has to be
    // noticed by its value.
    EXPECT_EQ(gd->Get<FieldArea>(2)->Region, GameEnums::Region::NULL_VAL);
    const FieldZoneV2* zone = gd->Get<FieldZoneV2>(1);
    EXPECT_EQ(zone->Wave(), 1);
    EXPECT_EQ(zone->Area(), gd->Get<FieldArea>(1));
    EXPECT_EQ(zone->ToString(), "FieldZone_Z1_A1_O0");
    // The order is fixed: crystals from clearCrystal, hero experience from clearHeroExp, then the
    // listed valuables.
    ASSERT_EQ(zone->ClearRewValusAll.size(), 3u);
    // The two valuables are separate objects, so their text forms are compared and not their
    // addresses.
    EXPECT_EQ(zone->ClearRewValusAll[0]->ToString(), ZR::Types::Valu::ValuObj::CreateValuCRN(CrnType::crystal, 50)->ToString());
    EXPECT_EQ(zone->ClearRewValusAll[1]->category, "HXP");
    EXPECT_EQ(zone->ClearRewValusAll[2], zone->clearRewValus[0]);  // appended as it is

    const auto& zoneStages = gd->GetList<FieldStage>(TableKey(1));
    ASSERT_EQ(zoneStages.size(), 2u);
    const auto& units = zoneStages[0]->RealWaveUnitInfos;
    // The groups are flattened in order, each unit taking the level of its own group, and the boss
    // follows with its bossLevel.
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[0].UnitID, "A");
    EXPECT_EQ(units[1].UnitID, "B");
    EXPECT_EQ(units[1].Level, 4);
    EXPECT_EQ(units[2].UnitID, "X");
    EXPECT_EQ(units[2].Level, 7);
    EXPECT_TRUE(zoneStages[1]->RealWaveUnitInfos.empty());
}

// The thresholds are chosen so that a value of 120 passes steps a and b but not c. RR, ZERO and
// ITEM differ in base amount and valuable type, and the uneven rates make rounding visible.
const RecordKit::Tables kRewardTables = {
    {"Currency", Json::array({{{"type", "gold"}}})},
    {"RangedReward", Json::array({{{"id", "RR"}, {"minReward", 10}, {"valuType", "gold"}},
                                  {{"id", "ZERO"}, {"minReward", 0}, {"valuType", "gold"}},
                                  {{"id", "ITEM"}, {"minReward", 1}, {"valuType", "HOLY_BRANCH"}}})},
    {"RangedRewardStep",
     Json::array({{{"id", "a"}, {"tableID", "RR"}, {"minVal", 0}, {"multiRate", 2.5},
                   {"dropGCObj_candiValus", {{{"category", "ITM"}, {"ITM", {{"itemID", "M"}, {"count", 1}}}}}}},
                  {{"id", "b"}, {"tableID", "RR"}, {"minVal", 100}, {"multiRate", 3.9},
                   {"dropGCObj_candiValus", {{{"category", "ITM"}, {"ITM", {{"itemID", "M"}, {"count", 2}}}}}}},
                  {{"id", "c"}, {"tableID", "RR"}, {"minVal", 500}, {"multiRate", 7}},
                  {{"id", "z"}, {"tableID", "ZERO"}, {"minVal", 50}, {"multiRate", 0.9}}})},
    {"ScaledReward", Json::array({{{"id", "SR"}, {"gold_base", 100}, {"gold_const1", 1.5}, {"crystal_base", 0},
                                   {"crystal_const1", 100}, {"dungeoncoin_base", 10}, {"dungeoncoin_const1", 1}}})},
    {"ScaledRewardSelect", Json::array({{{"id", "SEL"}, {"tableID", "SR"}, {"rate_gold", 0.25}, {"rate_crystal", 9}}})},
    {"ScaledRewardBonus", Json::array({{{"id", "BON"}, {"rate_gold", 1.1}, {"rate_dungeoncoin", 1}}})},
    {"FieldZoneV2", Json::array({{{"zone", 5}}, {{"zone", 6}}})},
    {"RewardBonusByStageEnter", Json::array({{{"id", "B5"}, {"zone", 5}}, {{"id", "B6"}, {"zone", 6}}})},
    {"RewardDrop", Json::array({{{"id", "D"}, {"gold", 1.5}, {"crystal", 2}}})},
};

TEST(RewardRecords, RangedRewardAmountsAndBuffs) {
    auto gd = RecordKit::Load(kRewardTables);
    const RangedReward* reward = gd->Get<RangedReward>("RR");
    // Buffs are percentages, listed per source and then per reward key. Just the entries for the
    // requested key count, so the crystal buff of EMBASSY plays no part for gold.
    const RewardBuffsBySource buffs = {{"VIP", {{"gold", 10.0f}}}, {"EMBASSY", {{"gold", 10.0f}, {"crystal", 50.0f}}},
                                       {"TINY", {{"gold", 1.0f}}}};
    const ValuList result = reward->GetCalcRewardForRangeVal(120, &buffs, "gold");
    ASSERT_EQ(result.size(), 3u);
    // Rates are rounded down one by one: 2 + 3 gives 15, whereas rounding their sum of 6.4 would
    // give 16.
    EXPECT_EQ(result[0]->GetCount(), 15);  // 10 + floor(2.5) + floor(3.9)
    EXPECT_EQ(result[0]->GetPropBuffSrc(), std::nullopt);
    // 10 % of 15 is 1.5, paid as 1. A buff is a separate entry that names its source, and the base
    // amount stays unchanged in the first entry.
    EXPECT_EQ(result[1]->GetCount(), 1);
    EXPECT_EQ(result[1]->GetPropBuffSrc(), "VIP");
    EXPECT_EQ(result[2]->GetPropBuffSrc(), "EMBASSY");  // a 1 % buff of 15 adds nothing
    // A null buff pointer is allowed and leaves just the base entry.
    EXPECT_EQ(reward->GetCalcRewardForRangeVal(120, nullptr, "gold").size(), 1u);
    // The base is 0 and the reached step adds floor(0.9) = 0. A total of zero gives an empty list,
    // not an entry with count 0.
    EXPECT_TRUE(gd->Get<RangedReward>("ZERO")->GetCalcRewardForRangeVal(1000, &buffs, "gold").empty());

    const ValuList drops = reward->GetDropRewardCandisForRangeVal(120);
    // Steps a and b both drop the item M, and their counts 1 and 2 are joined into one entry of 3.
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0]->GetCount(), 3);
    // The joining has to work on a copy: adding to the step's own valuable would change the loaded
    // record, and the amount would grow with each call.
    EXPECT_EQ(gd->Get<RangedRewardStep>("a")->CandiValus()[0]->GetCount(), 1);  // the steps' own valuables stay
    EXPECT_TRUE(gd->Get<RangedRewardStep>("c")->CandiValus().empty());

    // The valuable type decides the category: gold is a currency, while HOLY_BRANCH becomes an
    // item.
    EXPECT_EQ(reward->ValuObjWithAmt1CountHidden->category, "CRN");
    EXPECT_TRUE(reward->ValuObjWithAmt1CountHidden->IsIconNumberHidden());
    EXPECT_EQ(gd->Get<RangedReward>("ITEM")->ValuObjWithAmt1CountHidden->category, "ITM");
}

TEST(RewardRecords, ScaledRewardAmountsInSinglePrecision) {
    auto gd = RecordKit::Load(kRewardTables);
    const ScaledRewardSelect* select = gd->Get<ScaledReward>("SR")->GetSelectForValue(0);
    ASSERT_EQ(select, gd->Get<ScaledRewardSelect>("SEL"));
    // The keys limit which reward types are worked out, so dungeon coins stay out of these two
    // results although their base is 10.
    const auto keysGold = std::vector<std::string>{"gold", "crystal"};
    ValuList plain = select->GetRewardForSelVal(0, nullptr, nullptr, "", &keysGold);
    ASSERT_EQ(plain.size(), 1u);  // no crystal: its base is 0
    // 100 * (1.5 + 0.25) = 175: the select's rate is added to the constant before the base
    // multiplies it. For crystal the large rate of 9 cannot help, because it multiplies a base of
    // 0.
    EXPECT_EQ(plain[0]->GetCount(), 175);
    ValuList withBonus = select->GetRewardForSelVal(0, gd->Get<ScaledRewardBonus>("BON"), nullptr, "", &keysGold);
    // The bonus multiplies the finished amount: 175 * 1.1 is about 192.5, and the fraction is
    // dropped.
    EXPECT_EQ(withBonus[0]->GetCount(), 192);

    // Buff keys can carry a prefix in front of the reward key. With NIGHTMARE passed below, the 20
    // % entry applies to the 10 coins and gives 2, while the 50 % ASSAULT entry is passed over.
    const RewardBuffsBySource buffs = {{"VIP", {{"NIGHTMARE_dungeoncoin", 20.0f}, {"ASSAULT_dungeoncoin", 50.0f}}}};
    ValuList coins = select->GetRewardForSelVal(0, nullptr, &buffs, "NIGHTMARE", &ScaledReward::RewTypeKeysDgnCoinOnly());
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0]->GetCount(), 10);
    EXPECT_EQ(coins[1]->GetCount(), 2);
    EXPECT_EQ(coins[1]->GetPropBuffSrc(), "VIP");
}

TEST(RewardRecords, StageBonusesAndDrops) {
    auto gd = RecordKit::Load(kRewardTables);
    // The argument is compared with the bonus row's zone: 5 matches B5 and not B6.
    EXPECT_TRUE(gd->Get<RewardBonusByStageEnter>("B5")->IsBonusApplicable(5));
    EXPECT_FALSE(gd->Get<RewardBonusByStageEnter>("B6")->IsBonusApplicable(5));
    // Drop amounts keep their fraction here, unlike the rounded counts of the other rewards.
    EXPECT_EQ(gd->Get<RewardDrop>("D")->GetCrnValue(CrnType::gold), 1.5);
    // The row sets no diamond amount, and an unset currency reads as 0.
    EXPECT_EQ(gd->Get<RewardDrop>("D")->GetCrnValue(CrnType::diamond), 0);
}

}  // namespace
}  // namespace GameData::JsonObject
