/*
 * Exercises shop pages, displays, passes, subscriptions, timed offers and VIP texts on one shared
 * set of tables. Records reach the entities either directly from a test or through a server reply
 * that the test plays back. Many checks hinge on the open id: a record counts only for the period
 * it was written for. Times are in seconds, with 86400 to a day.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AreaFixture.h"
#include "game/backend/liveops/GameOpera.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/world/WorldShop.h"

namespace {

using GameEnums::ShopPassRewardType;
using WorldAreaTest::AreaFixture;
using ZR::GameOpera::JsonObject::ContOpen;

std::shared_ptr<ContOpen> PageRefresh(const std::string& instID, const std::string& pageID) {
    auto open = std::make_shared<ContOpen>();
    open->feature = "GDShopPageRefresh";
    open->instID = instID;
    open->cmTypeID = pageID;
    open->schFixStT = 1;
    open->schFixEdT = 1e9;
    return open;
}

struct ShopTest : ::testing::Test {
    AreaFixture fx{{{"ShopPage", R"([{"id":"P_NEVER","daysSinceStart":0},{"id":"P_WEEK","daysSinceStart":7},{"id":"P_TWICE"}])"},
                    {"ShopDisplay", R"([{"id":"D1","page":"P_WEEK"},{"id":"D2","page":"P_TWICE"}])"},
                    {"ShopDisplaySubSlot", "[]"},
                    {"ShopDisplayPrdType", "[]"},
                    {"ShopCRM", R"([{"id":"CRM_A","shopPrdID":"X","expireSec":3600,"mission":{"t":"","cond":{"lv":"hero#level","op":">=","rvT":"i","rvInt":5}}},
                                    {"id":"CRM_B","shopPrdID":"Y","expireSec":60,"mission":{"t":"","cond":{"lv":"hero#level","op":">=","rvT":"i","rvInt":1}}}])"},
                    {"VipLevel", R"([{"level":1,"f_MarketResetBonusCount":1},{"level":2,"f_MarketResetBonusCount":2,"f_BattleSpeedx2":true}])"},
                    {"VipEffect", R"([{"id":"MarketResetBonusCount","descTextID":"D_MRB"},{"id":"BattleSpeedx2","descTextID":"D_X2"}])"},
                    {"Constant", R"([{"key":"MARKET_DEFAULT_REFRESH_COUNT","value":"3"}])"}}};
    // P_TWICE gets two openings at the same time on purpose, so that the active refresh of its
    // display D2 is ambiguous.
    std::vector<std::shared_ptr<ContOpen>> rows{PageRefresh("w1", "P_WEEK"), PageRefresh("t1", "P_TWICE"),
                                                PageRefresh("t2", "P_TWICE")};
    ZR::GameOpera::ContOpenQueries queries{{[this] { return &rows; }, [](const std::string&) { return nullptr; },
                                            [] { return std::optional<std::string>(); }}};
    void SetUp() override {
        // The hero began at the start of day 100, so P_WEEK with its 7 days closes at day 107.
        // Level 3 meets the condition of CRM_B (1) but not that of CRM_A (5).
        fx.context.SetWorldHeroGameBeginTime(100 * 86400.0);
        fx.context.SetWorldHeroGrowthLevel(3);
        fx.gameTime = 1000;
    }
};

TEST_F(ShopTest, APageClosesFromTheStartOfItsDay) {
    // This is the last second of day 106; one second later the page is closed.
    fx.gameTime = 106 * 86400.0 + 86399;
    EXPECT_FALSE(World::IsShopPageClosedByDay(fx.f(), "P_WEEK"));
    fx.gameTime = 107 * 86400.0;
    EXPECT_TRUE(World::IsShopPageClosedByDay(fx.f(), "P_WEEK"));
    EXPECT_EQ(World::GetShopPageCloseTime(fx.f(), "P_WEEK"), 107 * 86400.0);
    // A daysSinceStart of 0 means the page does not close by day, and its close time is then 0. An
    // unknown page counts as open too.
    EXPECT_FALSE(World::IsShopPageClosedByDay(fx.f(), "P_NEVER"));
    EXPECT_EQ(World::GetShopPageCloseTime(fx.f(), "P_NEVER"), 0);
    EXPECT_FALSE(World::IsShopPageClosedByDay(fx.f(), "NO_ROW"));
}

TEST_F(ShopTest, ADisplayIsActiveForItsRefreshPeriodOnly) {
    EXPECT_EQ(World::IsShopDisplayActiveNow(fx.f(), queries, "D1"), "GDShopPageRefresh@w1") << "no record yet";
    EXPECT_FALSE(World::IsShopDisplayActiveNow(fx.f(), queries, "D2")) << "two refresh instances at once";
    ZR::Res::Shop::Display old;
    old.id = "D1";
    // The stored record names w0 while the current opening is w1, so the display is inactive. Its
    // loop count can still be read.
    old.openID = "GDShopPageRefresh@w0";
    old.loopCount = 2;
    World::UpdateShopDisplayEntity(fx.f(), old);
    EXPECT_FALSE(World::IsShopDisplayActiveNow(fx.f(), queries, "D1")) << "a record of the period before";
    EXPECT_EQ(World::GetShopDisplayLoopCount(fx.f(), "D1"), 2);
    // Asking for the step of an unknown display gives 0 and also leaves an entity for it behind.
    EXPECT_EQ(World::GetShopDisplayStepIdx(fx.f(), "NEW"), 0);
    EXPECT_NE(ContextsExtensions::GetEntityWithWorldShopDisplayID(fx.context, "NEW"), nullptr);
}

TEST_F(ShopTest, PassesCountOnlyForTheirPeriod) {
    auto pass = std::make_shared<ContextRecord::ShopPass>();
    pass->index = 1;
    pass->openID = "P#2";
    pass->purchased = true;
    // Paid and free rewards are kept in separate lists, so reward 3 is taken as paid and still
    // open as free.
    pass->paidRewards = {3};
    World::GetShopPassEntity(fx.f(), 1)->ReplaceWorldShopPass(pass);
    EXPECT_TRUE(World::IsShopPassPaidActive(fx.f(), 1, "P#2"));
    EXPECT_FALSE(World::IsShopPassPaidActive(fx.f(), 1, "P#1"));
    EXPECT_TRUE(World::IsShopPassRewardTaken(fx.f(), 1, "P#2", 3, ShopPassRewardType::Paid));
    EXPECT_FALSE(World::IsShopPassRewardTaken(fx.f(), 1, "P#2", 3, ShopPassRewardType::Free));
    EXPECT_FALSE(World::IsShopPassRewardTaken(fx.f(), 1, "P#1", 3, ShopPassRewardType::Paid)) << "another period";
    EXPECT_FALSE(World::IsShopPassRewardTaken(fx.f(), 1, "P#2", 3, ShopPassRewardType::NULL_VAL));
    auto req = std::make_shared<ContextRecord::ContOpenShopPassReq>();
    req->openID = "P#2";
    req->misVal = 40;
    // The mission value lives in a separate request record with its own open id; asking for
    // another period gives 0.
    World::GetShopPassEntity(fx.f(), 1)->ReplaceWorldShopPassReq(req);
    EXPECT_EQ(World::GetShopPassMissionValue(fx.f(), 1, "P#2"), 40);
    EXPECT_EQ(World::GetShopPassMissionValue(fx.f(), 1, "P#1"), 0);
}

TEST_F(ShopTest, ASubscriptionCoversItsLastDayToo) {
    WorldEntity* subscr = World::GetShopSubscrEntity(fx.f(), "DAILY");
    EXPECT_FALSE(World::IsShopSubscrActiveForNow(fx.f(), *subscr));
    auto record = std::make_shared<ContextRecord::ShopSubscr>();
    record->activeDayTime = 10 * 86400.0;
    record->activeDayCount = 29;
    subscr->ReplaceWorldShopSubscr(record);
    fx.gameTime = 5 * 86400.0;
    EXPECT_EQ(World::GetShopSubscrDayForNow(fx.f(), *subscr), 0) << "a start in the future is day 0";
    // Days count from 0, so day 29 is still within an activeDayCount of 29 and the subscription
    // runs for 30 days in all. Day 30 is the first one outside.
    fx.gameTime = (10 + 29) * 86400.0 + 5;
    EXPECT_EQ(World::GetShopSubscrDayForNow(fx.f(), *subscr), 29);
    EXPECT_TRUE(World::IsShopSubscrActiveForNow(fx.f(), *subscr));
    fx.gameTime += 86400.0;
    EXPECT_FALSE(World::IsShopSubscrActiveForNow(fx.f(), *subscr));
}

TEST_F(ShopTest, TheNextOfferIsTheFirstNotStartedWhoseConditionHolds) {
    EXPECT_EQ(World::GetShopCRMStartable(fx.f())->id, "CRM_B");
    // At level 5 both conditions hold, and CRM_A wins because its row comes first.
    fx.context.ReplaceWorldHeroGrowthLevel(5);
    EXPECT_EQ(World::GetShopCRMStartable(fx.f())->id, "CRM_A");
    EXPECT_EQ(World::GetShopCRMsWSDone(fx.f()).size(), 2u);
    int started = 0;
    World::CallStartCRM(fx.f(), "CRM_A", [&](const auto&) { ++started; });
    EXPECT_EQ(fx.server.calls.at(0).request["shopCRMID"], "CRM_A");
    // The expiry is the replied start plus the row's expireSec: 5000 + 3600 = 8600. Once started,
    // CRM_A is passed over and CRM_B is next, though CRM_A's condition still holds.
    fx.server.Reply(R"({"newCRM":{"crmID":"CRM_A","startDate":5000,"purchased":false}})");
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(World::IsShopCRMStarted(fx.f(), "CRM_A"));
    EXPECT_EQ(World::GetShopCRMExpireTime(fx.f(), "CRM_A"), 8600);
    EXPECT_EQ(World::GetShopCRMStartable(fx.f())->id, "CRM_B");
    EXPECT_EQ(World::GetShopCRMExpireTime(fx.f(), "CRM_NONE"), 0);
}

TEST_F(ShopTest, ClaimsStoreTheRepliedRecordsAndAPassRefusalReportsItsCode) {
    std::string failed;
    World::CallShopClaimPass(fx.f(), 3, "P#2", ShopPassRewardType::Paid, {}, [&](const std::string& fec) { failed = fec; });
    EXPECT_EQ(fx.server.calls.at(0).request["rewardNo"], 1);
    fx.server.Reply("{}", "NOT_BOUGHT");
    EXPECT_EQ(failed, "NOT_BOUGHT");
    World::CallShopClaimPass(fx.f(), 3, "P#2", ShopPassRewardType::Free, {}, {});
    // The record is stored under the index in the reply, 4, and not under the 3 given to the call.
    fx.server.Reply(R"({"newShopPass":{"index":4,"openID":"P#2","freeRewards":[3]}})");
    EXPECT_TRUE(World::IsShopPassRewardTaken(fx.f(), 4, "P#2", 3, ShopPassRewardType::Free));
    World::CallShopClaimSpeWorld(fx.f(), 2, {});
    fx.server.Reply(R"({"newShopSpeWorldTaken":[1,2]})");
    EXPECT_TRUE(World::IsShopSpeWorldAreaTaken(fx.f(), 2));
    EXPECT_FALSE(World::IsShopSpeWorldGroupUnlocked(fx.f(), 1));
}

TEST_F(ShopTest, VipTextsListNewBenefitsFirst) {
    const auto first = World::GetVipEffectTextsFor(fx.f(), 1);
    ASSERT_EQ(first.size(), 1u) << "only active benefits";
    // Level 2 raises the reset bonus from 1 to 2 and adds double speed, which level 1 lacks. Only
    // the added benefit counts as new, so it moves ahead of the older one.
    const auto second = World::GetVipEffectTextsFor(fx.f(), 2);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0], "VIP_DESC_NEW_FEATURE") << "the new benefit (double speed) comes first; no texts are loaded";
    EXPECT_EQ(second[1].rfind("D_MRB", 0), 0u) << second[1];
    EXPECT_TRUE(World::GetVipRewardsFor(fx.f(), 9).empty());
}

TEST_F(ShopTest, ANewWorldBuildRefreshesThePagesAgainOnTheSameDay) {
    // Asking uses up the due refresh: the same key is refused the second time, until
    // ForgetShopPagesRefresh is called after the context reset.
    EXPECT_TRUE(World::TakeShopPagesRefreshDue(fx.f(), "GDShopPageRefresh@DAILY#9"));
    EXPECT_FALSE(World::TakeShopPagesRefreshDue(fx.f(), "GDShopPageRefresh@DAILY#9"));
    fx.context.Reset();
    World::ForgetShopPagesRefresh(fx.f());
    EXPECT_TRUE(World::TakeShopPagesRefreshDue(fx.f(), "GDShopPageRefresh@DAILY#9"));
}

}  // namespace
