#include <gtest/gtest.h>

#include "AreaFixture.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/world/WorldUnlocks.h"

namespace {

using WorldAreaTest::AreaFixture;

// "field_deck_slot" once at zones 5, 10 and 20, twice at zone 30; "x2_speed_up" at zone 50
// and at VIP level 2 (whose double battle speed opens it); "station_open" at zone 1.
AreaFixture MakeFixture() {
    return AreaFixture({{"StageUnlock", R"([
        {"area":1,"wave":1,"zoneV2":1,"unlockIDs":["station_open"]},
        {"area":1,"wave":5,"zoneV2":5,"unlockIDs":["field_deck_slot","standby_deck_slot","embassy_region_market_slot_1"]},
        {"area":2,"wave":1,"zoneV2":10,"unlockIDs":["field_deck_slot"]},
        {"area":3,"wave":2,"zoneV2":20,"unlockIDs":["field_deck_slot"]},
        {"area":4,"wave":3,"zoneV2":30,"unlockIDs":["field_deck_slot","field_deck_slot"]},
        {"area":6,"wave":1,"zoneV2":50,"unlockIDs":["x2_speed_up","embassy_region_market_slot_2"]}])"},
                        {"VipLevel", R"([{"level":2,"f_BattleSpeedx2":true}])"},
                        {"AsmtAchieveGroup", R"([{"id":"G_OPEN","reqUnlockIDs":["station_open"]},
                                                 {"id":"G_EMPTY","reqUnlockIDs":["station_open",""]},
                                                 {"id":"G_NONE"}])"},
                        {"Constant", R"([{"key":"PARTY_INITIAL_FIELD_SIZE","value":"3"},
                                         {"key":"PARTY_INITIAL_STANDBY_SIZE","value":"1"}])"}});
}

struct UnlocksTest : ::testing::Test {
    AreaFixture fx = MakeFixture();
    void SetUp() override {
        fx.context.SetWorldMainDungeonZone(12);
        fx.context.SetWorldHeroShopVipLevel(3);
    }
};

TEST_F(UnlocksTest, CountedSlotsAndTheRowsThatOpenTheNextOnes) {
    EXPECT_EQ(World::GetUnlockIDCount(fx.f(), "field_deck_slot"), 2);
    EXPECT_EQ(World::GetFieldDeckSize(fx.f()), 5);
    EXPECT_EQ(World::GetStandbyDeckSize(fx.f()), 2);
    const auto* next0 = World::GetUnlockZoneForNextCount(fx.f(), "field_deck_slot", 0);
    const auto* next1 = World::GetUnlockZoneForNextCount(fx.f(), "field_deck_slot", 1);
    const auto* next2 = World::GetUnlockZoneForNextCount(fx.f(), "field_deck_slot", 2);
    ASSERT_NE(next0, nullptr);
    ASSERT_NE(next1, nullptr);
    ASSERT_NE(next2, nullptr);
    EXPECT_EQ(next0->zoneV2, 20);
    EXPECT_EQ(next1->zoneV2, 30);
    EXPECT_EQ(next2->zoneV2, 30);
    EXPECT_EQ(World::GetUnlockZoneForNextCount(fx.f(), "field_deck_slot", 3), nullptr);
    fx.context.ReplaceWorldMainDungeonZone(30);
    EXPECT_EQ(World::GetFieldDeckSize(fx.f()), 8);
    EXPECT_EQ(World::GetUnlockZoneForNextCount(fx.f(), "field_deck_slot", 0), nullptr);
}

TEST_F(UnlocksTest, AnOpenRowOpensTheIdWhileTheFirstLockedRowExplainsIt) {
    EXPECT_TRUE(World::IsUnlocked(fx.f(), "x2_speed_up"));
    const auto* lockedBy = World::GetUnlockZoneFor(fx.f(), "x2_speed_up");
    ASSERT_NE(dynamic_cast<const GameData::JsonObject::StageUnlock*>(lockedBy), nullptr);
    EXPECT_EQ(World::GetTargetUnlocks(fx.f(), "x2_speed_up").size(), 2u);
    EXPECT_FALSE(World::IsUnlocked(fx.f(), "no_row_lists_it"));
    fx.context.ReplaceWorldHeroShopVipLevel(1);
    EXPECT_FALSE(World::IsUnlocked(fx.f(), "x2_speed_up"));
    EXPECT_EQ(World::GetEmbassyRegionMarketSlot(fx.f()), 1);
}

TEST_F(UnlocksTest, AnEmptyRequiredIdLocksTheAchievementGroup) {
    EXPECT_TRUE(World::IsAchieveGroupUnlocked(fx.f(), "G_OPEN"));
    EXPECT_FALSE(World::IsAchieveGroupUnlocked(fx.f(), "G_EMPTY"));
    EXPECT_TRUE(World::IsAchieveGroupUnlocked(fx.f(), "G_NONE"));
    EXPECT_TRUE(World::IsAchieveGroupUnlocked(fx.f(), "NO_ROW"));
}

TEST_F(UnlocksTest, TheStageThatOpensAnIdStaysItsStage) {
    EXPECT_TRUE(World::IsUnlockedAtZone(fx.f(), "field_deck_slot", 1, 5));
    EXPECT_FALSE(World::IsUnlockedAtZone(fx.f(), "field_deck_slot", 1, 4));
    EXPECT_TRUE(World::IsUnlockedAtZone(fx.f(), "field_deck_slot", 4, 3));
}

TEST_F(UnlocksTest, VillageBuildingsOpenOnceAndStayOpenable) {
    EXPECT_FALSE(World::IsVillageBuildingOpen(fx.f(), "station"));
    EXPECT_TRUE(World::IsAnyVillageBuildingOpenable(fx.f()));
    World::OpenVillageBuilding(fx.f(), "station");
    World::OpenVillageBuilding(fx.f(), "station");
    EXPECT_EQ(fx.context.worldHeroVillageOpens().Value, std::vector<std::string>{"station"});
    EXPECT_TRUE(World::IsVillageBuildingOpenable(fx.f(), "station"));
    EXPECT_FALSE(World::IsAnyVillageBuildingOpenable(fx.f())) << "the open station is left out";
}

}  // namespace
