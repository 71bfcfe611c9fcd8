/*
 * Checks what the record classes work out from their raw rows: links to other records, joined
 * lists, prices, texts and lock states. Each test hands RecordKit::Load a few inline tables named
 * by record class, with optional texts and a server mode, and then queries the holder by key or
 * sub-list. Linked records are compared by address with what Get returns, so the holder has to
 * stay alive while they are used. Some bad enumerated texts fail the load, some become NULL_VAL
 * and some throw only when read, and the tests fix which record does which.
 */
#include <nlohmann/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/base/ZRException.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/EmbassyRecords.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/TextFormatter.h"
#include "game/base/gamedata/records/RecordKit.h"

namespace GameData::JsonObject {
namespace {

using ::testing::ElementsAre;
using RecordKit::Json;

// Builds a value whose payload sits under a key named like its category: Crn("gold", 5) gives
// category CRN and, under CRN, type gold with amount 5.
Json Crn(const char* type, int amount) { return {{"category", "CRN"}, {"CRN", {{"type", type}, {"amount", amount}}}}; }

// An account state with fixed answers.
struct FixedState : IUnlockState {
    // The fields are public so a test can change them between two checks of the same unlock
    // record. With everything at zero and no grades, the state is that of an account that has
    // reached nothing.
    std::int32_t zone = 0, total = 0, first = 0, vip = 0;
    std::vector<GameEnums::GradeName> grades;
    std::int32_t GetCurrZoneForUnlock() const override { return zone; }
    bool IsUnitGradeGotForUnlock(GameEnums::GradeName g) const override {
        // An empty list means no grade has been obtained yet, so the answer is false for each
        // grade.
        return std::find(grades.begin(), grades.end(), g) != grades.end();
    }
    std::int32_t GetEmbassyRegionTotalLevelForUnlock() const override { return total; }
    std::int32_t GetEmbassyRegion1stLevelForUnlock() const override { return first; }
    std::int32_t GetVipLevelForUnlock() const override { return vip; }
};

TEST(GearRecords, BetterGearIconsAndRelicSets) {
    auto gd = RecordKit::Load({
        {"Gear", Json::array({{{"id", "G2"}, {"specialty", "TNK"}, {"part", "GA"}, {"nameID", "N"}, {"grade", 2}},
                              {{"id", "G4"}, {"specialty", "TNK"}, {"part", "GA"}, {"nameID", "N"}, {"grade", 4}, {"region", "BAZ"}},
                              {{"id", "G4b"}, {"specialty", "TNK"}, {"part", "GA"}, {"nameID", "N"}, {"grade", 4}},
                              {{"id", "OTHER"}, {"specialty", "TNK"}, {"part", "GB"}, {"nameID", "N"}, {"grade", 9}, {"iconID", "I"}},
                              {{"id", "BAD"}, {"specialty", "TANK"}, {"part", "GD"}}})},
        {"Relic", Json::array({{{"id", "RLC_2"}, {"setID", "SET"}, {"part", "RB"}, {"nameID", "N"}, {"wisemanIcon", "Ignis"}},
                               {{"id", "RLC_1"}, {"setID", "SET"}, {"part", "RA"}, {"iconPrefabPath", "Art/X"}},
                               {{"id", "RLC_3"}, {"setID", "NONE"}, {"part", "RC"}}})},
        {"RelicSet", Json::array({{{"id", "SET"}}})},
    });
    const Gear& g2 = *gd->Get<Gear>("G2");
    const Gear& g4 = *gd->Get<Gear>("G4");
    // Grade 4 beats grade 2 for the same specialty and part. The relation runs one way only, as
    // the next check shows.
    EXPECT_TRUE(g4.IsBetterGear(g2));
    EXPECT_FALSE(g2.IsBetterGear(g4));
    EXPECT_FALSE(g4.IsBetterGear(*gd->Get<Gear>("G4b")));  // equal grades
    EXPECT_FALSE(gd->Get<Gear>("OTHER")->IsBetterGear(g2));  // another part
    EXPECT_EQ(g2.IconImagePath(), "Gear/TNK_GA_N");
    EXPECT_EQ(gd->Get<Gear>("OTHER")->IconImagePath(), "Gear/TNK_GB_I");
    // G2 gives no region, and an absent one reads as NULL_VAL without an error.
    EXPECT_EQ(g2.Region(), GameEnums::Region::NULL_VAL);
    EXPECT_EQ(g4.Region(), GameEnums::Region::BAZ);
    EXPECT_EQ(g4.GradeName(), GameEnums::GradeName::Epic);
    // TANK is not a specialty, yet the row loaded: gear texts are turned into enum values when
    // read, so the error appears here and not in Load.
    EXPECT_THROW(gd->Get<Gear>("BAD")->Specialty(), ZRException);
    EXPECT_THROW(gd->Get<Gear>("BAD")->Part(), ZRException);

    const Relic& relic = *gd->Get<Relic>("RLC_2");
    // RLC_2 gives no path and shows the fallback icon, while the path written in the RLC_1 row is
    // kept.
    EXPECT_EQ(relic.iconPrefabPath, "ArtifactIcons/RELIC_1001");
    EXPECT_EQ(gd->Get<Relic>("RLC_1")->iconPrefabPath, "Art/X");
    // The text id joins the nameID and the part behind RELIC_.
    EXPECT_EQ(relic.NameTextID(), "RELIC_N_RB");
    EXPECT_EQ(relic.GetSetRelicSfxID(), "2");
    EXPECT_EQ(relic.Wiseman(), GameEnums::Wiseman::Ignis);
    EXPECT_EQ(relic.Region(), GameEnums::Region::NULL_VAL);
    // The set lists its relics in row order, not sorted by id, so RLC_2 comes first. RLC_3 names a
    // set that has no row; it joins no list and does not fail the load.
    EXPECT_THAT(gd->Get<RelicSet>("SET")->RelicsInSet, ElementsAre(gd->Get<Relic>("RLC_2"), gd->Get<Relic>("RLC_1")));
}

TEST(UnlockRecords, StatesAndAlertMessages) {
    auto gd = RecordKit::Load(
        {{"UnitGradeUnlock", Json::array({{{"grade", "Epic"}, {"unlockIDs", {"ascend"}}}, {{"grade", "Epik"}}})},
         {"StageUnlock", Json::array({{{"zoneV2", 12}, {"area", 2}, {"wave", 4}}})},
         {"EmbReg1stLvUnlock", Json::array({{{"regLv", 5}}})},
         {"EmbRegTotalLvUnlock", Json::array({{{"regLv", 20}}})},
         {"VipLevel", Json::array({{{"level", 0}}, {{"level", 3}, {"f_BattleSpeedx2", true}, {"f_IncidentRetryOpen", true},
                                                  {"f_nightmareDCbonus", 10}, {"f_IdleRewardBonus_Gold", 5},
                                                  {"unlockIDs", {"from_file"}}}})}},
        {{"GRADE_EPIC", "Epic"}, {"LOCKED_BY_UNIT_FIRST_GET", "Get an {0} unit"}, {"LOCKED_BY_ZONE_STAGE", "Clear {0}-{1}"},
         {"LOCKED_BY_REGION_LEVEL", "Region {0}"}});
    FixedState state;
    const auto* epic = gd->Get<UnitGradeUnlock>("Epic");
    // No grade has been obtained yet, so the record is locked. Adding Epic to the same state
    // object unlocks it, which shows that the answer is worked out on each call and not kept.
    EXPECT_TRUE(epic->IsStateLocked(state));
    state.grades.push_back(GameEnums::GradeName::Epic);
    EXPECT_FALSE(epic->IsStateLocked(state));
    // The placeholder is filled with the text found under GRADE_EPIC, not with the raw grade of
    // the row.
    EXPECT_EQ(epic->GetLockAlertMessage(), "Get an Epic unit");
    // A misspelt grade becomes NULL_VAL here and the load goes on, unlike the gear specialty,
    // which throws when read.
    EXPECT_EQ(gd->Get<UnitGradeUnlock>("Epik")->GradeName, GameEnums::GradeName::NULL_VAL);

    // The key is the zone number 12, while the alert below is built from area 2 and wave 4.
    const auto* stage = gd->Get<StageUnlock>(12);
    state.zone = 11;
    EXPECT_TRUE(stage->IsStateLocked(state));
    // Reaching the zone is enough: 11 is locked and 12 is open, so the bound is inclusive.
    state.zone = 12;
    EXPECT_FALSE(stage->IsStateLocked(state));
    EXPECT_EQ(stage->GetLockAlertMessage(), "Clear 2-4");

    const auto* first = gd->Get<EmbReg1stLvUnlock>(5);
    // The region level follows the same inclusive rule: 4 is locked, 5 is open.
    state.first = 4;
    EXPECT_TRUE(first->IsStateLocked(state));
    state.first = 5;
    EXPECT_FALSE(first->IsStateLocked(state));
    EXPECT_EQ(first->GetLockAlertMessage(), "Region 5");
    // A missing alert text is used as its own format.
    EXPECT_EQ(gd->Get<EmbRegTotalLvUnlock>(20)->GetLockAlertMessage(), "LOCKED_BY_TOTAL_REGION_LEVEL");

    const VipLevel& vip = *gd->Get<VipLevel>(3);
    // The ids come from the feature flags of the row: BattleSpeedx2 gives x2_speed_up and
    // IncidentRetryOpen gives incident_reset. The list written in the row is replaced, so
    // from_file does not appear.
    EXPECT_THAT(vip.unlockIDs, ElementsAre("x2_speed_up", "incident_reset"));
    // Values are asked for without the f_ that their JSON keys carry.
    EXPECT_TRUE(vip.IsValueActive("BattleSpeedx2"));
    // An unknown key reads as 0 and does not throw, so a misspelt key looks like a benefit that is
    // not there.
    EXPECT_EQ(vip.GetValue("NoSuchKey"), 0);
    // Improved means strictly greater: 5 against the 0 of level 0 counts, while the same level
    // compared with itself does not.
    EXPECT_TRUE(vip.IsValueImproved("IdleRewardBonus_Gold", *gd->Get<VipLevel>(0)));
    EXPECT_FALSE(vip.IsValueImproved("IdleRewardBonus_Gold", vip));
    EXPECT_FALSE(vip.IsValueImproved("NoSuchKey", *gd->Get<VipLevel>(0)));
    // This row gives one nightmare bonus and one idle bonus, so each list holds a single pair of
    // reward name and amount.
    EXPECT_EQ(vip.NightmareRewardBuff, (std::vector<std::pair<std::string, float>>{{"NIGHTMARE_dungeoncoin", 10.0f}}));
    EXPECT_EQ(vip.IdleRewardBuff, (std::vector<std::pair<std::string, float>>{{"gold", 5.0f}}));

    // The holder lists the unlock kinds in its fixed order.
    const auto& unlocks = gd->GetUnlocks();
    // One stage, two grades, one total level, one first level and two VIP levels make seven. The
    // misspelt grade and VIP level 0 count too.
    ASSERT_EQ(unlocks.size(), 7u);
    EXPECT_EQ(unlocks[0], gd->Get<StageUnlock>(12));
    // The total-level row comes before the first-level row although the tables were given the
    // other way round, so the order does not follow the input.
    EXPECT_EQ(unlocks[3], gd->Get<EmbRegTotalLvUnlock>(20));
    EXPECT_EQ(unlocks[4], gd->Get<EmbReg1stLvUnlock>(5));
}

TEST(VipRecords, BenefitLines) {
    auto gd = RecordKit::Load(
        {{"VipEffect", Json::array({{{"id", "IdleRewardBonus_Gold"}, {"uiValueRate", 1}, {"descTextID", "D"}, {"valueTextID", "V"}},
                                    {{"id", "IdleRewardBonus_StackCount"}, {"uiValueRate", 1}, {"descTextID", "D"}, {"valueTextID", "V"}},
                                    {{"id", "UnitSlotBonus"}, {"uiValueRate", 0.5}, {"descTextID", "D"}}})}},
        {{"D", "Bonus {0}"}, {"V", "{0}%"}, {"VIP_DESC_VALUE_IMPROVED", "{0} up"}, {"VIP_DESC_NEW_FEATURE", "NEW {0}"}});
    // 5 times the rate 1 goes through V to give 5%, D makes it Bonus 5%, and the two flags add
    // "up" and "NEW".
    EXPECT_EQ(gd->Get<VipEffect>("IdleRewardBonus_Gold")->BuildText(5, true, true), "NEW Bonus 5% up");
    // 5 times the rate 0.5 is 2.5. The row has no valueTextID, so the bare number goes into the
    // description, without a percent sign.
    EXPECT_EQ(gd->Get<VipEffect>("UnitSlotBonus")->BuildText(5, false, false), "Bonus 2.5");
    // The stack count is a number of days, shown as a time.
    Utilities::TextFormatter::SetGameData(gd.get());
    // Half a day is 0.5 * 86400 = 43200 seconds. The expected text comes from the same formatter,
    // so this checks the conversion and not the wording. The percent text V is not applied,
    // although the row names it.
    EXPECT_EQ(gd->Get<VipEffect>("IdleRewardBonus_StackCount")->BuildText(0.5, false, false),
              "Bonus " + Utilities::TextFormatter::FormatTimeString(43200, Utilities::TextFormatter::TimeFormat::SINGLE));
    // The formatter was given a plain pointer to this holder through a static call. It is cleared
    // before the holder is destroyed at the end of the test, or later tests could reach a dead
    // object.
    Utilities::TextFormatter::SetGameData(nullptr);
}

TEST(AsmtRecords, TypesMissionsAndSubLists) {
    // One mission literal serves both shapes: a quest holds it under mission, an achievement in
    // its missions list.
    const Json mission = {{"t", "ws"}, {"cond", {{"lv", "zone"}, {"op", ">="}, {"rvT", "i"}, {"rvInt", 3}}}};
    auto gd = RecordKit::Load({
        {"Asmt", Json::array({{{"id", "Q1"}, {"type", "single"}, {"mission", mission}, {"mistxt", "T1"}},
                              {{"id", "A1"}, {"type", "featachi"}, {"missions", {mission}}},
                              {{"id", "X1"}, {"type", "singel"}},
                              {{"id", "Q2"}, {"type", "single"}}})},
        {"LoginEventReward", Json::array({{{"id", "E1_1"}, {"eventID", "E1"}, {"day", 1}},
                                          {{"id", "E2_1"}, {"eventID", "E2"}, {"day", 1}},
                                          {{"id", "E1_2"}, {"eventID", "E1"}, {"day", 2}}})},
        {"AsmtQuestPointReward", Json::array({{{"id", "P1"}}, {{"id", "P2"}, {"rewBonuses", {"B", "NONE"}}}})},
        {"RewardBonusByStageEnter", Json::array({{{"id", "B"}, {"zone", 1}}})},
    });
    const Asmt& quest = *gd->Get<Asmt>("Q1");
    EXPECT_TRUE(quest.IsQuest());
    ASSERT_TRUE(quest.Mission.has_value());
    EXPECT_EQ(quest.Mission->RVInt(), 3);
    // The mission itself has no text; it takes the one from mistxt of the row around it.
    EXPECT_EQ(quest.Mission->text, "T1");
    const Asmt& feat = *gd->Get<Asmt>("A1");
    EXPECT_FALSE(feat.IsQuest());
    EXPECT_EQ(feat.FeatDescTextID(), "ASFE_A1");
    ASSERT_TRUE(feat.FeatFirstMissionForText.has_value());
    // The achievement row has no mistxt, so the mission kept for display carries the text id built
    // from ASFE_ and the record id.
    EXPECT_EQ(feat.FeatFirstMissionForText->text, "ASFE_A1");
    EXPECT_TRUE(feat.IsFeatSingleMission());
    const Asmt& misspelt = *gd->Get<Asmt>("X1");
    // A misspelt type does not stop the load. The record stays reachable by id, with type NULL_VAL
    // and no mission.
    EXPECT_EQ(misspelt.Type(), GameEnums::AsmtType::NULL_VAL);
    EXPECT_FALSE(misspelt.Mission.has_value());
    // Q2 is listed although it has no mission; the sub-list goes by type alone.
    EXPECT_THAT(gd->GetList<Asmt>(TableKey(GameEnums::AsmtType::single)), ElementsAre(&quest, gd->Get<Asmt>("Q2")));
    // Rows whose type was not recognised are put in no list, not gathered under NULL_VAL.
    EXPECT_TRUE(gd->GetList<Asmt>(TableKey(GameEnums::AsmtType::NULL_VAL)).empty());
    EXPECT_TRUE(gd->GetList<Asmt>(TableKey(0)).empty());  // an integer key is not the enumerated value
    // The two rows of E1 are not next to each other in the table, but the sub-list keeps their
    // file order and leaves E2 out.
    EXPECT_THAT(gd->GetList<LoginEventReward>(TableKey("E1")),
                ElementsAre(gd->Get<LoginEventReward>("E1_1"), gd->Get<LoginEventReward>("E1_2")));
    EXPECT_TRUE(gd->Get<AsmtQuestPointReward>("P1")->RewardBonuses.empty());
    // An id that finds no record leaves a null in its place, so positions still match the ids in
    // the row. Code that walks the list has to expect null entries.
    EXPECT_THAT(gd->Get<AsmtQuestPointReward>("P2")->RewardBonuses, ElementsAre(gd->Get<RewardBonusByStageEnter>("B"), nullptr));
}

TEST(ShopRecords, DisplaysPricesAndGacha) {
    auto gd = RecordKit::Load({
        {"ShopDisplay", Json::array({{{"id", "D1"}, {"page", "P"}, {"buyCount", 0}}, {{"id", "D2"}, {"page", ""}, {"buyCount", 1}}})},
        {"ShopPrd", Json::array({{{"id", "FREE"}, {"display", "D1"}, {"priceFree", true}, {"priceInApp", "IAP"}},
                                 {{"id", "LOOSE"}}})},
        {"ShopPassRequire", Json::array({{{"subLv", 1}, {"passIndex", 1},
                                          {"rewardValus_free", {Crn("gold", 1), Crn("gold", 2)}},
                                          {"rewardValus_paid", {Crn("diamond", 3)}}}})},
        {"MarketSet", Json::array({{{"id", "MISC"}, {"refreshCount", 2}}})},
        {"MarketSetRefreshCost", Json::array({{{"id", "c2"}, {"marketSetID", "MISC"}, {"count", 2}, {"refreshCostValu", Crn("diamond", 40)}},
                                              {{"id", "c1"}, {"marketSetID", "MISC"}, {"count", 1}, {"refreshCostValu", Crn("diamond", 20)}}})},
        {"MarketPrd", Json::array({{{"id", "P100"}, {"priceValu", Crn("gold", 100)}}, {{"id", "P1"}, {"priceValu", Crn("gold", 1)}}})},
    });
    // A buyCount of 0 means no limit, not that nothing can be bought.
    EXPECT_TRUE(gd->Get<ShopDisplay>("D1")->IsCountUnlimited());
    EXPECT_FALSE(gd->Get<ShopDisplay>("D2")->IsCountUnlimited());
    // The free flag wins over the in-app price that the same row also gives.
    EXPECT_EQ(gd->Get<ShopPrd>("FREE")->PriceTextForTest(), "FREE");
    EXPECT_EQ(gd->Get<ShopPrd>("LOOSE")->Display, nullptr);
    EXPECT_THAT(gd->GetList<ShopPrd>(TableKey("D1")), ElementsAre(gd->Get<ShopPrd>("FREE")));
    EXPECT_TRUE(gd->GetList<ShopPrd>(TableKey("")).empty());  // rows without a display are in no sub-list
    // The joined list holds the two free rewards and then the paid one, 2 + 1 = 3, so its last
    // entry is the diamond reward.
    EXPECT_EQ(gd->Get<ShopPassRequire>(1)->RewardValusAll.size(), 3u);
    EXPECT_EQ(gd->Get<ShopPassRequire>(1)->RewardValusAll.back()->CRN->type, "diamond");

    const MarketSet& misc = *gd->Get<MarketSet>("MISC");
    ASSERT_EQ(misc.RefreshCosts.size(), 2u);
    // Costs are found by their count, not by position: the row for count 2 was given first, yet 1
    // gives 20 and 2 gives 40.
    EXPECT_EQ(misc.GetRefreshCostFor(1)->GetCount(), 20);
    EXPECT_EQ(misc.GetRefreshCostFor(2)->GetCount(), 40);
    // There is no cost row for a third refresh, and asking for one is an error, not a free
    // refresh.
    EXPECT_THROW(misc.GetRefreshCostFor(3), ZRException);

    const MarketPrd& p100 = *gd->Get<MarketPrd>("P100");
    EXPECT_EQ(p100.GetPriceValu(0), p100.priceValu);  // the record's own object
    // 100 * (1 - 0.15) = 85. A real discount gives a separate value object; the check on priceValu
    // below shows that the record still holds 100.
    EXPECT_EQ(p100.GetPriceValu(0.15)->GetCount(), 85);
    EXPECT_EQ(p100.GetPriceValu(0.34)->GetCount(), 66);  // 65.99999999999999 is 66, not cut to 65
    EXPECT_EQ(p100.priceValu->GetCount(), 100);
    // Half of 1 is 0.5, and the price comes out as 1, so this discount does not make the item
    // free.
    EXPECT_EQ(gd->Get<MarketPrd>("P1")->GetPriceValu(0.5)->GetCount(), 1);
}

TEST(ShopRecords, GachaMenusKeepTheEpicUnitsBothRunsGive) {
    auto unitRows = Json::array();
    // Rarity 3 marks the units that the checks below treat as epic. R1, with rarity 1, is there to
    // be filtered out.
    for (auto [id, rarity] : {std::pair{"E1", 3}, {"E2", 3}, {"R1", 1}}) {
        unitRows.push_back({{"id", id}, {"unitStatID", "S"}, {"family", "F"}, {"rarity", rarity}});
    }
    auto gd = RecordKit::Load({
        {"UnitStat", Json::array({{{"id", "S"}, {"monType", "NONE"}}})},
        {"UnitFamily", Json::array({{{"id", "F"}}})},
        {"HashtagCount", Json::array({{{"rarity", 1}, {"count", 0}}, {{"rarity", 3}, {"count", 0}}})},
        {"Unit", unitRows},
        {"GachaRun", Json::array({{{"id", "ONE"}, {"gcObj_candis", {"E1", "E2", "R1"}}, {"cost2Valu", {{"category", ""}}}},
                                  {{"id", "TEN"}, {"gcObj_candis", {"E2", "R1"}}, {"cost2Valu", Crn("diamond", 9)}}})},
        {"GachaMenu", Json::array({{{"id", "BOTH"}, {"trainType", "NORMAL_TRAIN"}, {"runOne", "ONE"}, {"runTen", "TEN"}},
                                   {{"id", "SINGLE"}, {"trainType", "NORMAL_TRAIN"}, {"runOne", "ONE"}}})},
        {"GachaTrainType", Json::array({{{"id", "NORMAL_TRAIN"}}, {{"id", "REGION_TRAIN"}}})},
    });
    const GachaMenu& both = *gd->Get<GachaMenu>("BOTH");
    // The first run offers E1 and E2, the second only E2. R1 is in both but is not epic, so E2
    // alone is left.
    EXPECT_THAT(both.EpicUnitsInRunsCommon, ElementsAre(gd->Get<Unit>("E2")));
    EXPECT_FALSE(both.ContainsEpicUnit("E1"));
    EXPECT_EQ(gd->Get<GachaMenu>("SINGLE")->Runs.size(), 1u);
    // With a single run there is nothing to compare against, so all its epic units stay, in the
    // order of its candidates.
    EXPECT_THAT(gd->Get<GachaMenu>("SINGLE")->EpicUnitsInRunsCommon, ElementsAre(gd->Get<Unit>("E1"), gd->Get<Unit>("E2")));
    // A run may have no second cost. The result is then null and has to be tested before use.
    EXPECT_EQ(gd->Get<GachaRun>("ONE")->GetCostValu(2), nullptr);
    EXPECT_NE(gd->Get<GachaRun>("TEN")->GetCostValu(2), nullptr);
    // The list is the reverse of the link in the rows: both menus name this train type.
    EXPECT_EQ(gd->Get<GachaTrainType>("NORMAL_TRAIN")->Menus().size(), 2u);
    EXPECT_TRUE(gd->Get<GachaTrainType>("REGION_TRAIN")->IsRegionTrain());
}

TEST(DungeonRecords, BuffIdsGearGradesAndCurses) {
    auto gd = RecordKit::Load({
        {"MonsterGearStat", Json::array({{{"stat", "AD"}, {"applyType", "RATE"}, {"grade_1", 1}, {"grade_2", 2}, {"grade_4", 4},
                                          {"grade_6", 6}, {"grade_8", 8}, {"grade_10", 10}}})},
        {"RoomEffGroup", Json::array({{{"id", "G1"}, {"effectIDs", {"E1", "E2"}}}, {{"id", "G2"}, {"effectIDs", {"E3"}}}})},
        {"NightmareGroup", Json::array({{{"id", "N"}, {"roomEffGroupID", {"G1", "G2"}}, {"roomIDs", {"R"}}, {"region", "DEL"}}})},
        {"NightmareStageClear", Json::array({{{"stage", 1}, {"dropScaledRewardTable", "SR"}, {"weeklyScaledRewardBonus", ""}}})},
        {"ScaledReward", Json::array({{{"id", "SR"}}})},
        {"Room", Json::array({{{"id", "R"}}})},
        {"AbyssBuff", Json::array({{{"id", "ABYSS_BUFF_3_TNK_2"}, {"effectIDs", {"E1", "NOPE"}}}})},
        {"PassiveEffect_ATK_PUSH", Json::array({{{"effectID", "E1"}}, {{"effectID", "E2"}}, {{"effectID", "E3"}}})},
    });
    const MonsterGearStat& stat = *gd->Get<MonsterGearStat>("AD");
    struct Case {
        int grade;
        float value;
    };
    // The table has columns for grades 1, 2, 4, 6, 8 and 10, and the highest one not above the
    // asked grade is used: 3 takes the value of 2, and 7 that of 6. Below 1 the result is 0, and
    // above 10 it stays at the last column.
    for (const Case& c : {Case{0, 0}, Case{-1, 0}, Case{1, 1}, Case{3, 2}, Case{7, 6}, Case{9, 8}, Case{10, 10}, Case{11, 10}}) {
        EXPECT_EQ(stat.GetGearGradeStat(c.grade), c.value) << c.grade;
    }
    // The id is put together from its three parts and has to match the row id letter for letter,
    // since the next lookup uses it as the key.
    EXPECT_EQ(AbyssBuff::GetAbyssBuffID(3, "TNK", 2), "ABYSS_BUFF_3_TNK_2");
    // As with the reward bonuses, an effect id without a record stays in the list as null.
    EXPECT_THAT(gd->Get<AbyssBuff>(AbyssBuff::GetAbyssBuffID(3, "TNK", 2))->Effects, ElementsAre(gd->GetPE("E1"), nullptr));
    const NightmareGroup& group = *gd->Get<NightmareGroup>("N");
    // The effects of the groups are joined in order, G1 with E1 and E2 and then G2 with E3. GetPE
    // finds an effect by its effectID alone, whichever kind of table holds it.
    EXPECT_THAT(group.Effects, ElementsAre(gd->GetPE("E1"), gd->GetPE("E2"), gd->GetPE("E3")));
    EXPECT_EQ(group.Region, GameEnums::Region::DEL);
    // Rooms are numbered from 1. The group has one room, so 2 is already out of range and throws.
    EXPECT_EQ(group.GetRoom(1), gd->Get<Room>("R"));
    EXPECT_THROW(group.GetRoom(2), ZRException);
    EXPECT_EQ(gd->Get<NightmareStageClear>(1)->DropScaledRewardTable, gd->Get<ScaledReward>("SR"));
    // This link may be absent; it is then null and the load does not fail.
    EXPECT_EQ(gd->Get<NightmareStageClear>(1)->WeeklyScaledRewardBonus, nullptr);
}

TEST(MiscRecords, EmbassyIdsPortraitsCatalogueAndTestChapters) {
    auto gd = RecordKit::Load(
        {{"EmbassyRegionSkillBonusEffect",
          Json::array({{{"id", "B"}, {"region", "ROYAL"}, {"skill", "ES2"}, {"index", 3}, {"level", 9}}})},
         {"EmbassyRegionSkillEffect",
          Json::array({{{"id", "a1"}, {"region", "BAZ"}, {"skill", "ES1"}, {"index", 1}, {"level", 1}},
                       {{"id", "a3"}, {"region", "BAZ"}, {"skill", "ES1"}, {"index", 1}, {"level", 3}},
                       {{"id", "b1"}, {"region", "BAZ"}, {"skill", "ES1"}, {"index", 2}, {"level", 1}},
                       {{"id", "e3"}, {"region", "BAZ"}, {"skill", "ES2"}, {"index", 5}, {"level", 3}},
                       {{"id", "f1"}, {"region", "BAZ"}, {"skill", "ES2"}, {"index", 6}, {"level", 1}},
                       {{"id", "e1"}, {"region", "BAZ"}, {"skill", "ES2"}, {"index", 5}, {"level", 1}}})},
         {"Region", Json::array({{{"id", "BAZ"}}})},
         {"UserPortrait", Json::array({{{"id", "P"}, {"type", "FRAME"}, {"unitID", "NONE"}}})},
         {"AssetBundleHash", Json::array({{{"id", "A"},
                                           {"platform", "Android"},
                                           {"verMJ", 1},
                                           {"buildNo", 7},
                                           {"hash", "000102030405060708090a0b0c0d0e0f"}}})},
         {"StoryChapter",
          Json::array({{{"asmtID", "TestChapter"}}, {{"asmtID", "clibotChapter"}}, {{"asmtID", "C1"}}})}});
    const auto& bonus = *gd->Get<EmbassyRegionSkillBonusEffect>("B");
    // Icon and name ids share the region, skill and index and differ only in the prefix. The level
    // 9 of the row is not part of either.
    EXPECT_EQ(bonus.IconID(), "BEI_ROYAL_ES2_3");
    EXPECT_EQ(bonus.NameTextID(), "BEN_ROYAL_ES2_3");
    EXPECT_EQ(gd->Get<JsonObject::Region>("BAZ")->TextID(), "UNIT_REGION_BAZ");
    const auto& baz = gd->GetList<EmbassyRegionSkillEffect>(TableKey("BAZ"));
    EXPECT_EQ(gd->Get<EmbassyRegionSkillEffect>("a1")->Skill, GameEnums::EmbassySkill::ES1);
    // For each index the row with the highest level not above the asked one is chosen. At level 2,
    // index 1 has rows for levels 1 and 3, so a1 is in force; index 2 has only b1.
    EXPECT_THAT(EffectsInForce(baz, "ES1", 2), ElementsAre(gd->Get<EmbassyRegionSkillEffect>("a1"),
                                                           gd->Get<EmbassyRegionSkillEffect>("b1")));
    // At level 3 the row a3 takes the place of a1 in the same slot, and b1 stays, having no higher
    // row.
    EXPECT_THAT(EffectsInForce(baz, "ES1", 3), ElementsAre(gd->Get<EmbassyRegionSkillEffect>("a3"),
                                                           gd->Get<EmbassyRegionSkillEffect>("b1")));
    // Slots keep the order their index first appears in, a row above the level included.
    EXPECT_THAT(EffectsInForce(baz, "ES2", 1),
                ElementsAre(gd->Get<EmbassyRegionSkillEffect>("e1"), gd->Get<EmbassyRegionSkillEffect>("f1")));
    EXPECT_EQ(gd->Get<UserPortrait>("P")->Unit, nullptr);
    // Without a unit the portrait has no image path at all; the value is unset, not an empty text.
    EXPECT_FALSE(gd->Get<UserPortrait>("P")->IconImagePath.has_value());
    const auto& hash = *gd->Get<AssetBundleHash>("A");
    // The row leaves out the two middle version numbers, and the match succeeds when both are
    // asked for as 0.
    EXPECT_TRUE(hash.IsFor("Android", 1, 0, 0, 7));
    // The platform name is compared with regard to case.
    EXPECT_FALSE(hash.IsFor("android", 1, 0, 0, 7));
    ASSERT_TRUE(hash.Hash().has_value());
    // The 32 hex digits make 16 bytes, and the last pair, 0f, lands in the last byte, so the order
    // of the text is kept.
    EXPECT_EQ(hash.Hash()->bytes[15], 0x0f);
    // Test chapters go for a live server, stay for a test server; clibot ones always go.
    EXPECT_EQ(gd->GetList<StoryChapter>().size(), 1u);
    auto testServer = RecordKit::Load({{"StoryChapter", Json::array({{{"asmtID", "TestChapter"}}, {{"asmtID", "clibotChapter"}}})}},
                                      {}, true);
    EXPECT_EQ(testServer->GetList<StoryChapter>().size(), 1u);
}

TEST(MiscRecords, EnumeratedFieldsThatFailTheLoad) {
    // ES7 is no embassy skill, and this record turns its skill into an enum value during the load,
    // so the whole load fails.
    EXPECT_THROW(RecordKit::Load({{"EmbassyRegionSkillEffect", Json::array({{{"id", "x"}, {"region", "BAZ"}, {"skill", "ES7"}}})}}),
                 ZRException);
    EXPECT_THROW(RecordKit::Load({{"MarketSet", Json::array({{{"id", "x"}, {"region", "ROYALL"}}})}}), ZRException);
    // The type is valid here; what is missing is a mission. The same type loads in the earlier
    // test, where the row has a missions list.
    EXPECT_THROW(RecordKit::Load({{"Asmt", Json::array({{{"id", "x"}, {"type", "featachi"}}})}}), ZRException);
}

}  // namespace
}  // namespace GameData::JsonObject
