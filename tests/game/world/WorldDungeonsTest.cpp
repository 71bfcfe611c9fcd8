/*
 * Checks the play counts, prices and stage numbers of the incident, assault and clash, and
 * nightmare rooms. Their counters are stored together with the ID of the opening they belong to,
 * so a read under another opening sees zero and a write under one starts afresh. Small tables
 * supply the limits, the VIP level adds to some of them, and server calls are watched to see when
 * a request really goes out.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "AreaFixture.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/Records.h"
#include "game/world/WorldDungeons.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace {

using WorldAreaTest::AreaFixture;

// The numbers are chosen to be followed by hand: 5 groups of 10 rooms make 50 nightmare stages, an
// incident sells 3 extra entries at prices numbered 1 to 3, and VIP level 1 adds 1 gold incident
// entry and 2 skipped stages. No VIP level is set here; tests that need one set it themselves.
AreaFixture MakeFixture() {
    return AreaFixture({{"Constant", R"([{"key":"NIGHTMARE_GROUP_COUNT","value":"5"},
                                         {"key":"NIGHTMARE_ROOM_COUNT_PER_GROUP","value":"10"}])"},
                        {"RoomIncident", R"([{"id":"INC_GOLD","type":"DPS_GOLD","addCostVPN":"INC_COST","maxAddCount":3}])"},
                        {"RangedReward", "[]"},
                        {"RangedSpawn", "[]"},
                        {"ValuPerNumber", R"([{"id":"C1","tableID":"INC_COST","num":1,"valu":{"category":"CRN","CRN":{"type":"diamond","amount":10}}},
                                              {"id":"C2","tableID":"INC_COST","num":2,"valu":{"category":"CRN","CRN":{"type":"diamond","amount":20}}},
                                              {"id":"C3","tableID":"INC_COST","num":3,"valu":{"category":"CRN","CRN":{"type":"diamond","amount":30}}}])"},
                        {"VipLevel", R"([{"level":1,"f_IncidentGoldAddmission":1,"f_nightmareSkipStage":2}])"},
                        {"NightmareStageClear", R"([{"stage":12,"skipStage":4}])"},
                        {"ScaledReward", "[]"},
                        {"ScaledRewardBonus", "[]"}});
}

ZR::GameOpera::JsonObject::ContOpen Opening(int32_t plays) {
    ZR::GameOpera::JsonObject::ContOpen open;
    open.cmTypeID = "INC_GOLD";
    open.cmPlayCnt = plays;
    return open;
}

// Under "open@A" the limit is 2 plays of the opening + 1 for VIP + 3 bought = 6. Under "open@B"
// the bought entries do not count, which leaves 2 + 1 = 3. An opening with 0 plays gives 0,
// although VIP and bought entries would add up to 4.
TEST(DungeonsTest, IncidentPlaysCountTheVipAdmissionsAndTheEntriesOfThisOpening) {
    AreaFixture fx = MakeFixture();
    fx.context.SetWorldHeroShopVipLevel(1);
    World::SetRoomIncidentAddCount(fx.f(), "INC_GOLD", "open@A", 3);
    EXPECT_EQ(World::GetRoomIncidentMaxPlayCount(fx.f(), Opening(2), "open@A"), 6);
    EXPECT_EQ(World::GetRoomIncidentMaxPlayCount(fx.f(), Opening(2), "open@B"), 3) << "entries of another opening";
    EXPECT_EQ(World::GetRoomIncidentMaxPlayCount(fx.f(), Opening(0), "open@A"), 0);
}

TEST(DungeonsTest, EntryPricesAreBoundedAndTheNextOneBelongsToTheOpening) {
    AreaFixture fx = MakeFixture();
    for (int32_t n = 1; n <= 3; ++n) EXPECT_EQ(World::GetRoomIncidentAddCost(fx.f(), "INC_GOLD", n)->num, n);
    // One below the range, one above it and a negative number: each must throw with the same
    // message and not return a null price.
    for (int32_t n : {0, 4, -1}) {
        try {
            World::GetRoomIncidentAddCost(fx.f(), "INC_GOLD", n);
            ADD_FAILURE() << n;
        } catch (const ZRException& e) {
            EXPECT_STREQ(e.what(), "Invalid Incident AddCount for INC_GOLD");
        }
    }
    WorldEntity* room = World::GetRoomIncidentEntity(fx.f(), "INC_GOLD");
    World::SetRoomIncidentAddCount(fx.f(), "INC_GOLD", "open@A", 3);
    // With 3 entries bought the next would be number 4, beyond the last price. The same room asked
    // for "open@B" gives number 1, and after 1 purchase there number 2.
    EXPECT_THROW(World::GetRoomIncidentAddCostNext(fx.f(), *room, "open@A"), ZRException) << "all bought";
    EXPECT_EQ(World::GetRoomIncidentAddCostNext(fx.f(), *room, "open@B")->num, 1) << "a new opening starts over";
    World::SetRoomIncidentAddCount(fx.f(), "INC_GOLD", "open@B", 1);
    EXPECT_EQ(World::GetRoomIncidentAddCostNext(fx.f(), *room, "open@B")->num, 2);
}

// One room entity holds the value and both cleared flags for a single opening at a time. Reading
// with "B" leaves the record of "A" in place and merely reports nothing.
TEST(DungeonsTest, RoomCountsBelongToTheirOpening) {
    AreaFixture fx = MakeFixture();
    World::SetRacSelVal(fx.f(), "RAC1", "A", 7);
    World::SetRacAssaultCleared(fx.f(), "RAC1", "A");
    World::SetRacClashCleared(fx.f(), "RAC1", "A");
    const WorldEntity* room = World::GetRoomAssaultClashEntity(fx.f(), "RAC1");
    EXPECT_EQ(World::GetRacSelVal(*room, "A"), 7);
    EXPECT_TRUE(World::IsRacAssaultCleared(fx.f(), "RAC1", "A"));
    EXPECT_TRUE(World::IsRacClashCleared(fx.f(), "RAC1", "A"));
    EXPECT_FALSE(World::IsRacAssaultCleared(fx.f(), "RAC1", "B"));
    EXPECT_EQ(World::GetRacSelVal(*room, "B"), 0);
    World::SetRacAssaultCleared(fx.f(), "RAC1", "B");
    // The record now belongs to "B", so this 0 shows that the 7 stored under "A" was really wiped
    // and not just hidden by a different ID; the clash flag in the next check went the same way.
    EXPECT_EQ(World::GetRacSelVal(*room, "B"), 0) << "writing under a new opening clears the rest";
    EXPECT_FALSE(World::IsRacClashCleared(fx.f(), "RAC1", "B"));
}

// The stored selection value doubles as the mark that the assault was opened. With no best level
// it stays 0, so both calls for RAC1 send a request. With a best level of 30 the first call for
// RAC2 stores 30 and the second sends nothing, giving 2 + 1 = 3 requests. No reply is given here,
// so the mark does not wait for one.
TEST(DungeonsTest, TheAssaultOpensOncePerOpeningWhenABestLevelIsKnown) {
    AreaFixture fx = MakeFixture();
    World::CallOpenAssaultIfNotYet(fx.f(), "RAC1", "A");
    World::CallOpenAssaultIfNotYet(fx.f(), "RAC1", "A");
    EXPECT_EQ(fx.server.calls.size(), 2u) << "a best value of 0 opens again";
    fx.f().GetHeroHighEntity("unit#level")->ReplaceWorldHeroHighValue(30);
    World::CallOpenAssaultIfNotYet(fx.f(), "RAC2", "A");
    World::CallOpenAssaultIfNotYet(fx.f(), "RAC2", "A");
    ASSERT_EQ(fx.server.calls.size(), 3u);
    EXPECT_EQ(fx.server.calls[2].cmd, "tdAssaultClash/openAssault");
    EXPECT_EQ(World::GetRacSelVal(*World::GetRoomAssaultClashEntity(fx.f(), "RAC2"), "A"), 30);
}

TEST(DungeonsTest, TheTestResetIsForTestBuildsOnly) {
    AreaFixture fx = MakeFixture();
    // The fixture's testBuild is off unless a test turns it on, so this call must throw before
    // anything reaches the server.
    EXPECT_THROW(World::CallTestResetAssaultClash(fx.f(), "RAC1", "A", {}), ZRException);
    EXPECT_TRUE(fx.server.calls.empty());
    fx.testBuild = true;
    World::SetRacAssaultCleared(fx.f(), "RAC1", "A");
    bool called = false;
    World::CallTestResetAssaultClash(fx.f(), "RAC1", "A", [&] { called = true; });
    // The callback runs inside Reply, while the local it captures by reference still exists.
    fx.server.Reply();
    EXPECT_TRUE(called);
    EXPECT_FALSE(World::IsRacAssaultCleared(fx.f(), "RAC1", "A"));
}

TEST(DungeonsTest, NightmareStageArithmetic) {
    AreaFixture fx = MakeFixture();
    // The context shares this record, so the later edits through the pointer are seen by the World
    // calls without setting it again.
    auto record = std::make_shared<ContextRecord::RoomMgrNightmare>();
    record->openID = "GDNightmare@NM#1";
    record->clearStage = 12;
    record->maxStage = 60;
    fx.context.SetWorldNightmareNightmare(record);
    // Cleared stage 12 makes 13 the next one, which lies in group (13 - 1) / 10 + 1 = 2. The
    // record allows stage 60, but the tables end at 5 * 10 = 50, so the lower number is the
    // highest playable stage.
    EXPECT_EQ(World::GetNightmareNextStage(fx.f()), 13);
    EXPECT_EQ(World::GetNightmareNextGroupNo(fx.f()), 2);
    EXPECT_EQ(World::GetNightmareMaxLimitStage(fx.f()), 50);
    EXPECT_EQ(World::GetNightmareMaxPlayStage(fx.f()), 50);
    const auto& clear = *fx.holder->Get<GameData::JsonObject::NightmareStageClear>(12);
    EXPECT_EQ(World::GetNightmareSkipStage(fx.f(), clear), 4);
    fx.context.SetWorldHeroShopVipLevel(1);
    // The 4 stages of the clear row plus the 2 that VIP level 1 grants.
    EXPECT_EQ(World::GetNightmareSkipStage(fx.f(), clear), 6);
    record->clearStage = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(World::GetNightmareNextStage(fx.f()), std::numeric_limits<int32_t>::max()) << "no wrap past the top";
    // The next stage is held at 2147483647, and (2147483647 - 1) / 10 + 1 = 214748365. Taking 1
    // off before dividing also keeps this step from overflowing.
    EXPECT_EQ(World::GetNightmareNextGroupNo(fx.f()), 214748365);
    // An empty open ID means no nightmare is open, whatever the other fields say: the stages
    // become 0, while the group number stays at its lowest value, 1.
    record->openID.clear();
    EXPECT_EQ(World::GetNightmareNextStage(fx.f()), 0);
    EXPECT_EQ(World::GetNightmareMaxPlayStage(fx.f()), 0);
    EXPECT_EQ(World::GetNightmareNextGroupNo(fx.f()), 1);
}

}  // namespace
