/*
 * Exercises the market: discounted prices, the order and replacement of products, and the limits
 * on refreshing and buying. The tests share one set of tables. Prices are worked out from a
 * product row and a rate, either set directly on a state or gathered from the reward buffs of
 * embassy skills. Opening a set goes through the fixture's server, and products change only when
 * the reply brings new ones.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AreaFixture.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldEffectSources.h"
#include "game/world/WorldMarket.h"
#include "game/world/WorldQuests.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace {

using WorldAreaTest::AreaFixture;

// The tables depend on each other: skill ES1 of PORT at level 1 leads through row E1 to the effect
// PE_DISC, whose value of 20 becomes a discount rate of 0.2. Changing one of these ids cuts the
// chain, and the price then stays at 100.
AreaFixture MakeFixture() {
    return AreaFixture({{"MarketSet", R"([{"id":"MISC","refreshCount":10},{"id":"SPE_PORT","region":"PORT","refreshCount":2}])"},
                        {"MarketSetRefreshCost", "[]"},
                        {"MarketPrd", R"([
        {"id":"P100","priceValu":{"category":"CRN","CRN":{"type":"gold","amount":100}},"limitCount":3},
        {"id":"P10","priceValu":{"category":"CRN","CRN":{"type":"gold","amount":10}}},
        {"id":"P5","priceValu":{"category":"CRN","CRN":{"type":"gold","amount":5}}},
        {"id":"P1","priceValu":{"category":"CRN","CRN":{"type":"gold","amount":1}}}])"},
                        {"Constant", R"([{"key":"MARKET_DEFAULT_REFRESH_COUNT","value":"3"}])"},
                        {"VipLevel", R"([{"level":1,"f_MarketResetBonusCount":2}])"},
                        {"RewardBuffSource", R"([{"id":"EMBASSY"}])"},
                        {"PassiveEffect_REWARD", R"([{"effectID":"PE_DISC","contentType":"ANY","rewardType":"marketDiscountPct","rewardFeature":"MARKET_DISCOUNT","value":20}])"},
                        {"EmbassyRegionSkillEffect", R"([{"id":"E1","region":"PORT","skill":"ES1","index":0,"level":1,"effectID":"PE_DISC"}])"},
                        {"EmbassyRegionSkillBonusEffect", "[]"}});
}

ZR::Res::Market::MarketPrd Record(std::string guid, std::string mpID, int32_t bought = 0) {
    ZR::Res::Market::MarketPrd r;
    r.guid = std::move(guid);
    r.msID = "MISC";
    r.mpID = std::move(mpID);
    r.boughtCnt = bought;
    return r;
}

// Works on a bare state with just a row and a rate, so that rounding is tested apart from
// products, buffs and openings.
int64_t Price(AreaFixture& fx, const char* mpID, double rate) {
    World::Market::MarketPrdState state;
    state.dMarketPrd = fx.holder->Get<GameData::JsonObject::MarketPrd>(mpID);
    state.discountRate = rate;
    return state.PriceValu()->GetCount();
}

TEST(MarketTest, ARewardBuffDiscountLosesNoUnitOfThePrice) {
    AreaFixture fx = MakeFixture();
    // The queries return the address of this local, so it has to be declared first and outlive
    // them.
    ZR::GameOpera::ContOpenRows none;
    ZR::GameOpera::ContOpenQueries queries{{[&] { return &none; }, [](const std::string&) { return nullptr; },
                                            [] { return std::optional<std::string>(); }}};
    World::CreateMarketPrds(fx.f(), {Record("g100", "P100")});
    WorldEntity* product = World::GetMarketPrdEntity(fx.f(), "g100");
    EXPECT_EQ(World::GetMarketPrdState(fx.f(), queries, *product).PriceValu()->GetCount(), 100) << "no buff yet";
    // The same product is priced before and after this line, so the skill level is the only thing
    // that can account for the new price.
    World::GetEmbassySkillEntity(fx.f(), "PORT", "ES1")->ReplaceWorldEmbassySkillLevel(1);
    const auto state = World::GetMarketPrdState(fx.f(), queries, *product);
    EXPECT_DOUBLE_EQ(state.PrdDiscountRate(), 0.2);
    // A product of fractions can land slightly under the whole number, and cutting it then would
    // give 79. The exact 80 guards against that lost unit.
    EXPECT_EQ(state.PriceValu()->GetCount(), 80) << "20% off 100";
    EXPECT_TRUE(state.IsExpired()) << "the set has no opening now";
}

// The fraction is dropped, not rounded: 5 at 30% off is 3.5 and becomes 3. For a price of 1 the
// result of 0.7 would be cut to 0, so it is raised to 1.
TEST(MarketTest, ADiscountCutsTowardZeroButNeverBelowOne) {
    AreaFixture fx = MakeFixture();
    EXPECT_EQ(Price(fx, "P100", 0.2), 80);
    EXPECT_EQ(Price(fx, "P10", 0.1), 9);
    EXPECT_EQ(Price(fx, "P5", 0.3), 3) << "3.5 is cut";
    EXPECT_EQ(Price(fx, "P1", 0.3), 1) << "never below 1";
    World::Market::MarketPrdState none;
    none.dMarketPrd = fx.holder->Get<GameData::JsonObject::MarketPrd>("P5");
    EXPECT_EQ(none.PriceValu(), none.dMarketPrd->priceValu) << "no discount: the row's own price";
}

TEST(MarketTest, ProductsKeepTheServersOrderAndADuplicateGuidStops) {
    AreaFixture fx = MakeFixture();
    // The guids are deliberately out of alphabetical order, so a list sorted by guid would fail
    // the comparison below.
    World::CreateMarketPrds(fx.f(), {Record("g3", "P1"), Record("g1", "P5"), Record("g2", "P10")});
    std::vector<std::string> guids;
    for (WorldEntity* e : World::GetMarketPrdsOrdered(fx.f(), "MISC")) guids.push_back(e->worldMarketPrdGuid().Value);
    EXPECT_EQ(guids, (std::vector<std::string>{"g3", "g1", "g2"}));
    try {
        // Records are created one by one. g9 is in place when g1 turns out to exist already, and
        // nothing is rolled back, so a caller that catches the exception has part of the list.
        World::CreateMarketPrds(fx.f(), {Record("g9", "P1"), Record("g1", "P1")});
        ADD_FAILURE();
    } catch (const ZRException& e) {
        EXPECT_STREQ(e.what(), "MarketPrdEntity with g1 already exists");
    }
    EXPECT_NE(World::GetMarketPrdEntity(fx.f(), "g9"), nullptr) << "the products before it stay";
}

TEST(MarketTest, AnOpeningWithoutNewProductsKeepsTheOldOnesAndStillCallsBack) {
    AreaFixture fx = MakeFixture();
    World::CreateMarketPrds(fx.f(), {Record("old", "P1")});
    const auto& misc = *fx.holder->Get<GameData::JsonObject::MarketSet>("MISC");
    int called = 0;
    World::CallMarketOpenSet(fx.f(), misc, "GDMarketSetRefresh@MISC#1", [&](const auto&) { ++called; });
    EXPECT_EQ(fx.server.calls.at(0).request["openID"], "GDMarketSetRefresh@MISC#1");
    // A reply without new products still counts as a success for the callback, but the opening id
    // is not stored and the old product remains.
    fx.server.Reply("{}");
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(World::GetMarketSetEntity(fx.f(), "MISC")->hasWorldMarketSetOpenID());
    EXPECT_EQ(World::GetMarketPrdsOrdered(fx.f(), "MISC").size(), 1u);
    World::CallMarketOpenSet(fx.f(), misc, "GDMarketSetRefresh@MISC#2", [&](const auto&) { ++called; });
    // New products replace the set's old ones: the list holds two entries afterwards, not three.
    // Only now is the opening id of the request stored.
    fx.server.Reply(R"({"newPrds":[{"guid":"n1","msID":"MISC","mpID":"P5"},{"guid":"n2","msID":"MISC","mpID":"P10"}]})");
    EXPECT_EQ(called, 2);
    EXPECT_EQ(World::GetMarketSetEntity(fx.f(), "MISC")->worldMarketSetOpenID().Value, "GDMarketSetRefresh@MISC#2");
    const auto products = World::GetMarketPrdsOrdered(fx.f(), "MISC");
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[1]->worldMarketPrdGuid().Value, "n2");
    World::CallMarketOpenSet(fx.f(), misc, "x", [&](const auto&) { ++called; });
    fx.server.Reply("{}", "CLOSED");
    EXPECT_EQ(called, 2) << "a refused opening calls nothing back";
}

// The limit for MISC, which has no region, is the constant 3 plus the VIP bonus of 2, and its own
// row's 10 is not used. SPE_PORT has a region and keeps its own 2 without the bonus. An unknown
// set has a limit of 0.
TEST(MarketTest, RefreshLimitsAndProductLimits) {
    AreaFixture fx = MakeFixture();
    EXPECT_EQ(World::GetMarketSetRefreshCountMax(fx.f(), "MISC"), 3) << "no VIP row";
    fx.context.SetWorldHeroShopVipLevel(1);
    EXPECT_EQ(World::GetMarketSetRefreshCountMax(fx.f(), "MISC"), 5);
    EXPECT_EQ(World::GetMarketSetRefreshCountMax(fx.f(), "SPE_PORT"), 2);
    EXPECT_EQ(World::GetMarketSetRefreshCountMax(fx.f(), "NONE"), 0);
    // Six refreshes against a limit of five would leave -1. The count left stops at 0, so callers
    // do not have to handle negative values.
    World::GetCOInstEntity(fx.f(), "open")->ReplaceWorldContOpenPlayCount(6);
    EXPECT_EQ(World::GetMarketSetRefreshCountLeft(fx.f(), "open", "MISC"), 0);
    EXPECT_FALSE(World::IsMarketSetRefreshCountLeft(fx.f(), "open", "MISC"));
    World::Market::MarketPrdState state;
    state.dMarketPrd = fx.holder->Get<GameData::JsonObject::MarketPrd>("P100");
    // Three bought of three allowed already counts as over the limit, so the comparison includes
    // equality.
    state.boughtCnt = 3;
    EXPECT_TRUE(state.IsOverLimit());
    // The bought count stays at 3 from above. P10's row gives no limit, which reads as 0 and must
    // not be taken as nothing allowed.
    state.dMarketPrd = fx.holder->Get<GameData::JsonObject::MarketPrd>("P10");
    EXPECT_FALSE(state.IsOverLimit()) << "a limit of 0 is none";
    EXPECT_TRUE(state.IsExpired()) << "no opening now";
}

}  // namespace
