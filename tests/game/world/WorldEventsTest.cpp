/*
 * Checks login rewards, dated events and purchase events against a clock that the tests set by
 * hand through fx.gameTime. Records sit on entities as shared pointers, so a test can edit one
 * after storing it and the next query sees the change. The last test follows a reward from the
 * request through a scripted server reply to the callback, the log entry and the stored record.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AreaFixture.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/world/WorldEvents.h"

namespace {

using WorldAreaTest::AreaFixture;

AreaFixture MakeFixture() {
    return AreaFixture({{"Constant", R"([{"key":"EVENT_NIGHTMARE_EXPIRE_DAY","value":"14"}])"},
                        {"LoginEventReward", R"([{"id":"NEWONE_3","eventID":"NEWONE","day":3},
                                                 {"id":"NEWONE_4","eventID":"NEWONE","day":4}])"},
                        {"InAppRewardEvent", R"([{"id":"FIRST_BUY","reqBuyCount":1}])"}});
}

TEST(EventsTest, ALoginCountsAgainOnlyAfterStrictlyMoreThanADay) {
    AreaFixture fx = MakeFixture();
    const auto& day3 = *fx.holder->Get<GameData::JsonObject::LoginEventReward>("NEWONE_3");
    const auto& day4 = *fx.holder->Get<GameData::JsonObject::LoginEventReward>("NEWONE_4");
    auto record = std::make_shared<ContextRecord::EventMgrLoginEvent>();
    record->eventID = "NEWONE";
    record->dayLogin = 3;
    // Day 4 follows dayLogin 3 and opens when the clock is more than 86400 seconds past this time:
    // 1086400 is still too early, 1086400.5 is enough.
    record->loginDayTime = 1000000;
    World::GetLoginEventEntity(fx.f(), "NEWONE")->ReplaceWorldEventMgrLoginEvent(record);
    fx.gameTime = 1000000 + 86400;
    EXPECT_FALSE(World::IsLoginEventRewardReadyNow(fx.f(), day4)) << "exactly one day";
    fx.gameTime = 1000000 + 86400.5;
    EXPECT_TRUE(World::IsLoginEventRewardReadyNow(fx.f(), day4));
    // Day 3 is already reached, so it is ready until daysRcvd lists it.
    EXPECT_TRUE(World::IsLoginEventRewardReadyNow(fx.f(), day3));
    EXPECT_FALSE(World::IsLoginEventRewardTaken(fx.f(), day3)) << "no days received";
    // Edits the stored record through the shared pointer, with no Replace call.
    record->daysRcvd = {3};
    EXPECT_TRUE(World::IsLoginEventRewardTaken(fx.f(), day3));
    EXPECT_FALSE(World::IsLoginEventRewardReadyNow(fx.f(), day3));
}

TEST(EventsTest, DatedEventsCountFromTheBeginDay) {
    AreaFixture fx = MakeFixture();
    // The 500 seconds into the day are dropped, which leaves day 100. With the 14 days of the
    // constant the event ends as day 114 starts, at 114 * 86400 = 9849600; the last second of day
    // 113 is still inside.
    fx.context.SetWorldHeroGameBeginTime(100 * 86400.0 + 500);
    EXPECT_EQ(World::GetGameBeginDay(fx.f()), 100);
    fx.gameTime = 113 * 86400.0 + 86399;
    EXPECT_FALSE(World::IsNightmareEventExpired(fx.f()));
    fx.gameTime = 114 * 86400.0;
    EXPECT_TRUE(World::IsNightmareEventExpired(fx.f()));
    EXPECT_EQ(World::GetNightmareEventEndTime(fx.f()), 9849600.0);
    EXPECT_TRUE(World::IsNewbieAchiEventExpired(fx.f())) << "a missing length counts as 0 days";
    // A begin time before the epoch gives day 0, where rounding down would give -1.
    fx.context.ReplaceWorldHeroGameBeginTime(-5000);
    EXPECT_EQ(World::GetGameBeginDay(fx.f()), 0);
    // 30000 * 86400 = 2592000000 lies above the 32-bit limit of 2147483647, so the product has to
    // be formed in a wider type.
    EXPECT_EQ(World::EpochTimeOfDayStart(30000), 2592000000.0) << "no 32-bit overflow after 2038";
}

TEST(EventsTest, InAppRewardEventsAndOneTimeRewards) {
    AreaFixture fx = MakeFixture();
    // FIRST_BUY asks for a count of 1. The shop count of 0 falls short while the mail count of 1
    // meets it, so the two checks must read different counters.
    fx.context.SetWorldHeroShopInAppCount(0);
    fx.context.SetWorldHeroShopInAppMailCount(1);
    fx.context.SetWorldHeroOTRTaken({"OTR_EVENT_NIGHTMARE"});
    EXPECT_FALSE(World::IsIAREventCountDone(fx.f(), "FIRST_BUY"));
    EXPECT_TRUE(World::IsIAREventMailDone(fx.f(), "FIRST_BUY"));
    EXPECT_FALSE(World::IsIAREventCountDone(fx.f(), "NO_ROW"));
    EXPECT_FALSE(World::IsFirstPaymentRewardReceived(fx.f()));
    // This lookup makes no entity itself, so the one it finds was left by the queries above.
    const WorldEntity* e = ContextsExtensions::GetEntityWithWorldEventMgrIAREventEventID(fx.context, "FIRST_BUY");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->worldEventMgrIAREventToday().Value, 1);
    EXPECT_TRUE(World::IsNightmareEventRewardTaken(fx.f()));
    EXPECT_FALSE(World::IsConnAccountEventRewardTaken(fx.f()));
}

TEST(EventsTest, TheRewardCallsLogBeforeTheyStoreTheRepliedRecord) {
    AreaFixture fx = MakeFixture();
    const auto& day3 = *fx.holder->Get<GameData::JsonObject::LoginEventReward>("NEWONE_3");
    int called = 0;
    World::CallTakeLoginEventReward(fx.f(), day3, [&](const auto&) { ++called; });
    EXPECT_EQ(fx.server.calls.at(0).request["day"], 3);
    // The refused reply carries a complete record on purpose: the code "NO" alone must keep the
    // callback and the log quiet.
    fx.server.Reply(R"({"loginEvent":{"eventID":"NEWONE","dayLogin":3,"daysRcvd":[3]}})", "NO");
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(fx.logs.empty());
    World::CallTakeLoginEventReward(fx.f(), day3, [&](const auto&) { ++called; });
    fx.server.Reply(R"({"loginEvent":{"eventID":"NEWONE","dayLogin":3,"daysRcvd":[3]}})");
    EXPECT_EQ(called, 1);
    ASSERT_EQ(fx.logs.size(), 1u);
    EXPECT_EQ(fx.logs[0].data["event_type"], "1");
    EXPECT_EQ(fx.logs[0].data["attendance_cnt"], 3);
    EXPECT_TRUE(World::IsLoginEventRewardTaken(fx.f(), day3));
    World::CallTakeIAREventReward(fx.f(), "FIRST_BUY", [&](const auto&) { ++called; });
    fx.server.Reply(R"({"iarEvent":{"eventID":"FIRST_BUY","rewardDone":true}})");
    // The stored rewardDone of FIRST_BUY is what turns the first payment check to true.
    EXPECT_TRUE(World::IsFirstPaymentRewardReceived(fx.f()));
    EXPECT_EQ(fx.logs.back().data["event_category"], "FIRST_BUY");
}

}  // namespace
