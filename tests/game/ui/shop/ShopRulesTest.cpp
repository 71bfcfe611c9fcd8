// The shop's rules without a screen: rounds, sold out, the count labels and popup slots of a
// product, the subscription's claim and timer, the order of a display page and the timer colour.
#include <gtest/gtest.h>

#include <memory>

#include "game/base/gamedata/ShopRecords.h"
#include "game/ui/shop/ShopRules.h"

namespace {

using namespace UI::Shop;
namespace GD = GameData::JsonObject;
using ZR::Types::Valu::ValuObj;

// The round counts the products left from the current step on: 3 products at step 1 give 2. A
// sold-out display gives 0 whatever its step, and a step past the end stops at 0 instead of going
// negative (2 products at step 3). The badge name carries the round in two digits, except that
// round 0 takes ProductRound_10.
TEST(ShopRules, RoundsAndTheirBadges) {
    struct Case {
        std::size_t products;
        std::int32_t step;
        bool soldOut;
        std::int32_t round;
        const char* badge;
    };
    for (const Case& c : {Case{3, 0, false, 3, "ProductRound_03"}, Case{3, 1, false, 2, "ProductRound_02"},
                          Case{3, 2, false, 1, "ProductRound_01"}, Case{3, 1, true, 0, "ProductRound_10"},
                          Case{1, 0, false, 1, "ProductRound_01"}, Case{4, 0, false, 4, "ProductRound_04"},
                          // a step past the end (an unlimited display bought through) counts no steps left
                          Case{2, 3, false, 0, "ProductRound_10"}}) {
        const std::int32_t round = ProductRound(c.products, c.step, c.soldOut);
        EXPECT_EQ(round, c.round) << c.products << " products, step " << c.step;
        EXPECT_EQ(RoundBadgeName(round), c.badge);
    }
}

// A limit of 0 means no limit, so 99 loops do not sell it out. Otherwise the display is sold out
// once the loops reach the limit, and stays so when they pass it, as with 3 loops against a limit
// of 2.
TEST(ShopRules, SoldOutOnlyForALimitedDisplayAtItsLimit) {
    struct Case {
        std::int32_t limit, loops;
        bool soldOut;
    };
    for (const Case& c : {Case{0, 0, false}, Case{0, 99, false}, Case{1, 0, false}, Case{1, 1, true}, Case{2, 1, false},
                          Case{2, 3, true}})
        EXPECT_EQ(IsDisplaySoldOut(c.limit, c.loops), c.soldOut) << c.limit << "/" << c.loops;
}

// Sets just the two lists the label and slot rules are tested on: the normal rewards and the
// first-purchase bonus. The other fields keep their defaults.
GD::ShopPrd Product(std::vector<ZR::Types::Valu::ValuPtr> rewards, std::vector<ZR::Types::Valu::ValuPtr> bonus) {
    GD::ShopPrd p;
    p.arrValus = std::move(rewards);
    p.firstBonusValus = std::move(bonus);
    return p;
}

TEST(ShopRules, CountLabelsShowTheFirstPurchaseBonusUntilTheFirstPurchase) {
    const auto gold = [](int n) { return ValuObj::CreateValuCRN(CrnType::gold, n); };
    const auto diamond = [](int n) { return ValuObj::CreateValuCRN(CrnType::diamond, n); };
    using Labels = std::vector<std::optional<std::string>>;
    // The arguments after the product are the purchases made and the number of labels to fill. In
    // the result an empty optional means the label is left alone, while an empty string blanks it.
    // Labels after the first carry a " + " before the count.
    const GD::ShopPrd bonus = Product({gold(100), diamond(30)}, {diamond(50)});
    // Never bought: the bonus after the first reward; the labels after it keep their text.
    EXPECT_EQ(CountLabelTexts(bonus, 0, 3), (Labels{"100", " + 50", std::nullopt}));
    // Bought once: the rewards, an empty text past them.
    EXPECT_EQ(CountLabelTexts(bonus, 1, 3), (Labels{"100", " + 30", ""}));
    // Without a bonus a never-bought product shows its rewards as a bought one does.
    const GD::ShopPrd plain = Product({gold(100), diamond(30)}, {});
    // The purchase count matters only through the bonus: with no bonus, 0 and 4 purchases both
    // give "100", " + 30" and a blank third label.
    EXPECT_EQ(CountLabelTexts(plain, 0, 3), CountLabelTexts(plain, 4, 3));
    // A label whose valuable is not a currency keeps its text.
    const GD::ShopPrd item = Product({ValuObj::CreateValuITM("testItem", 2), gold(5)}, {});
    // The item still uses up its position: the gold behind it is the second label and so reads " +
    // 5", not "5".
    EXPECT_EQ(CountLabelTexts(item, 1, 2), (Labels{std::nullopt, " + 5"}));
}

// While the product was never bought the bonus takes the slot after the first reward, and the
// second reward (7 crystal) is not shown. After one purchase the second reward takes that slot.
// The list is filled with nulls up to the 4 slots asked for. The comparison is by pointer, so the
// slots must hand out the product's own valuables, not copies.
TEST(ShopRules, PopupSlotsShowTheRewardAndTheBonusWhileNeverBought) {
    const auto gold = ValuObj::CreateValuCRN(CrnType::gold, 100);
    const auto bonus = ValuObj::CreateValuCRN(CrnType::diamond, 50);
    const auto second = ValuObj::CreateValuCRN(CrnType::crystal, 7);
    const GD::ShopPrd p = Product({gold, second}, {bonus});
    EXPECT_EQ(PopupSlotValus(p, 0, 4), (std::vector<ZR::Types::Valu::ValuPtr>{gold, bonus, nullptr, nullptr}));
    EXPECT_EQ(PopupSlotValus(p, 1, 4), (std::vector<ZR::Types::Valu::ValuPtr>{gold, second, nullptr, nullptr}));
}

// A claim needs an active subscription, a day from 1 up to the day count, and a last claim before
// that day. Day 30 of 30 can still be claimed and day 31 cannot. Day 0 is refused even with a last
// claim of -1, so the day of purchase gives nothing.
TEST(ShopRules, SubscriptionClaimAndTimer) {
    struct Case {
        bool active;
        std::int32_t day, count, lastClaim;
        bool claimable;
    };
    for (const Case& c : {Case{true, 3, 30, 2, true},    // bought 3 days ago, claimed yesterday
                          Case{true, 3, 30, 3, false},   // claimed today
                          Case{true, 0, 30, -1, false},  // the day of the purchase
                          Case{false, 3, 30, 2, false}, Case{true, 31, 30, 2, false}, Case{true, 30, 30, 29, true}})
        EXPECT_EQ(CanClaimSubscription(c.active, c.day, c.count, c.lastClaim), c.claimable)
            << "day " << c.day << " of " << c.count << ", last claim " << c.lastClaim;
    // The current day counts in full: on day 3 of 30 the days 3 to 30 are left, which is 30 - 3 +
    // 1 = 28 days. On the last day one whole day is left, not zero.
    EXPECT_EQ(SubscriptionSecondsLeft(3, 30), 28 * 86400.0);
    EXPECT_EQ(SubscriptionSecondsLeft(30, 30), 86400.0);
}

// A page takes the displays that name it and have a product. NORMAL ones go to the ordinary list
// by rising priority, the TOP and LEFT_BLOCK ones to the fixed list.
TEST(ShopRules, OrdinaryDisplaysSortByPriorityKeepingTableOrderOnTies) {
    std::vector<std::unique_ptr<GD::ShopDisplay>> displays;
    std::vector<std::unique_ptr<GD::ShopPrd>> products;
    // Adds one display row and, if asked, a product tied to it through the product's display
    // field, which holds the display's id.
    auto display = [&](const char* id, const char* page, const char* slot, int priority, bool withProduct) {
        auto d = std::make_unique<GD::ShopDisplay>();
        d->id = id;
        d->page = page;
        d->subSlot = slot;
        d->priority = priority;
        if (withProduct) {
            auto p = std::make_unique<GD::ShopPrd>();
            p->id = std::string("P_") + id;
            p->display = id;
            products.push_back(std::move(p));
        }
        displays.push_back(std::move(d));
    };
    display("TOP", "DAILY", "TOP", 9, true);
    display("A", "DAILY", "NORMAL", 5, true);
    display("LEFT", "DAILY", "LEFT_BLOCK", 1, true);
    display("B", "DAILY", "NORMAL", 1, true);
    display("EMPTY", "DAILY", "NORMAL", 0, false);
    display("C", "DAILY", "NORMAL", 5, true);
    display("OTHER", "WEEKLY", "NORMAL", 0, true);
    // The layout works on plain pointers and its result points back at the display rows, so the
    // owning vectors above must live until the checks are done.
    std::vector<const GD::ShopDisplay*> rows;
    for (const auto& d : displays) rows.push_back(d.get());
    std::vector<const GD::ShopPrd*> prds;
    for (const auto& p : products) prds.push_back(p.get());
    const PageLayout layout = LayOutPage(rows, prds, "DAILY");
    auto ids = [](const std::vector<PageDisplay>& list) {
        std::vector<std::string> out;
        for (const auto& d : list) out.push_back(d.display->id);
        return out;
    };
    // B has priority 1; A and C tie at 5 and stay in table order. EMPTY would come first with 0
    // but has no product, and OTHER belongs to another page.
    EXPECT_EQ(ids(layout.ordinary), (std::vector<std::string>{"B", "A", "C"}));
    // TOP stays ahead of LEFT though its priority is 9 against 1: the rising order of the ordinary
    // list is not applied here.
    EXPECT_EQ(ids(layout.fixed), (std::vector<std::string>{"TOP", "LEFT"}));
}

// The limit is inclusive: exactly 3600 seconds is already red.
TEST(ShopRules, TheTimerTurnsRedAtAnHourLeft) {
    EXPECT_FALSE(IsTimerRed(3601));
    EXPECT_TRUE(IsTimerRed(3600));
    EXPECT_TRUE(IsTimerRed(0));
}

// The row of a pass level: the state table (bought or not, free and paid taken), how each state
// shows, and what a tap claims.
TEST(ShopRules, PassRowStatesLooksAndClaims) {
    using S = PassRowState;
    using M = PassSlotMark;
    // The first four fields are the input, the rest what is expected of the three functions called
    // in turn below. The trigger and button text are empty for the state None.
    struct Case {
        std::int32_t score;
        bool active, freeTaken, paidTaken;
        S state;
        const char* trigger;
        const char* button;
        M free, paid;
        PassClaim claim;
    };
    // Level score 10.
    for (const Case& c : {
             // Below the level's score nothing can be claimed, and the paid slot is locked even
             // for a bought pass. A free reward already taken still shows as claimed.
             Case{9, true, false, false, S::Unusable, "Unusable", "String_Text_10", M::Unchanged, M::Locked, PassClaim::Nothing},
             Case{9, false, true, false, S::Unusable, "Unusable", "String_Text_10", M::Claimed, M::Locked, PassClaim::Nothing},
             Case{10, true, false, false, S::Available, "Available", "String_Text_10", M::Unchanged, M::Unchanged, PassClaim::FreeThenPaid},
             Case{10, true, true, false, S::AvailableNext, "AvailableNext", "String_Text_11", M::Claimed, M::Unchanged, PassClaim::PaidOnly},
             Case{10, true, true, true, S::Complete, "Complete", "String_Text_12", M::Claimed, M::Claimed, PassClaim::Nothing},
             Case{10, true, false, true, S::None, "", "", M::Unchanged, M::Unchanged, PassClaim::Nothing},
             Case{10, false, false, false, S::Available, "Available", "String_Text_10", M::Unchanged, M::Locked, PassClaim::FreeThenPaid},
             Case{10, false, false, true, S::Available, "Available", "String_Text_10", M::Unchanged, M::Locked, PassClaim::FreeThenPaid},
             Case{10, false, true, false, S::AvailableNext, "AvailableNext", "String_Text_11", M::Claimed, M::Locked, PassClaim::NotBoughtToast},
             // Not bought with both taken (a pass of an earlier purchase): nothing more to claim.
             Case{30, false, true, true, S::Unusable, "Unusable", "String_Text_10", M::Claimed, M::Locked, PassClaim::Nothing},
         }) {
        SCOPED_TRACE(::testing::Message() << "score " << c.score << " bought " << c.active << " free " << c.freeTaken << " paid "
                                          << c.paidTaken);
        const S state = PassRowStateOf(c.score, 10, c.active, c.freeTaken, c.paidTaken);
        EXPECT_EQ(state, c.state);
        // The look is not told whether the paid reward was taken. It shows the paid slot as
        // claimed from the state Complete alone, so an unbought pass with a paid reward on record
        // still shows a lock.
        const PassRowLook look = PassRowLookOf(state, c.active, c.freeTaken);
        EXPECT_EQ(look.trigger, c.trigger);
        EXPECT_EQ(look.buttonText, c.button);
        EXPECT_EQ(look.free, c.free);
        EXPECT_EQ(look.paid, c.paid);
        // The bought flag splits AvailableNext: a bought pass claims the paid reward, an unbought
        // one only shows a toast. Available gives FreeThenPaid in both cases, so the caller must
        // hold back the paid claim when the pass is not bought, as the pass page's tests expect.
        EXPECT_EQ(PassClaimOf(state, c.active), c.claim);
    }
}

// The pass popup's instant and later lists: paid rewards split by the score, merged by kind in
// order of first appearance, the levels' own records untouched.
TEST(ShopRules, PassPopupMergesThePaidRewardsOfReachedAndLaterLevels) {
    const auto gold = [](int n) { return ValuObj::CreateValuCRN(CrnType::gold, n); };
    const auto diamond = [](int n) { return ValuObj::CreateValuCRN(CrnType::diamond, n); };
    // Builds a level from the two fields the popup rule is tested on: the score that reaches it
    // and its paid rewards.
    const auto level = [](std::int32_t score, ZR::Types::Valu::ValuList paid) {
        GD::ShopPassRequire r;
        r.missionValue = score;
        r.rewardValus_paid = std::move(paid);
        return r;
    };
    const GD::ShopPassRequire a = level(10, {diamond(10), gold(100)}), b = level(20, {gold(50), ValuObj::CreateValuITM("ticket", 1)}),
                              c = level(30, {diamond(5), ValuObj::CreateValuITM("ticket", 2)}),
                              d = level(40, {ValuObj::CreateValuITM("other", 1)});
    const std::vector<const GD::ShopPassRequire*> levels{&a, &b, &c, &d};
    // Turns each reward into its type name and count, so one comparison covers the order, the
    // kinds and the merged sums.
    auto shown = [](const ZR::Types::Valu::ValuList& list) {
        std::vector<std::string> out;
        for (const auto& v : list) out.push_back(v->GetTypeNameInCategory() + " " + std::to_string(v->GetCount()));
        return out;
    };
    // A level whose score equals the player's counts as reached, so 20 takes a and b: gold is 100
    // + 50 = 150 and keeps the place of its first appearance, after the diamonds.
    EXPECT_EQ(shown(PassPaidRewards(levels, 20, true)), (std::vector<std::string>{"diamond 10", "gold 150", "ticket 1"}));
    // The same score with false gives the levels still ahead, c and d. Items merge by their own
    // id, so ticket and other stay apart.
    EXPECT_EQ(shown(PassPaidRewards(levels, 20, false)), (std::vector<std::string>{"diamond 5", "ticket 2", "other 1"}));
    EXPECT_TRUE(PassPaidRewards(levels, 0, true).empty());
    EXPECT_EQ(shown(PassPaidRewards(levels, 40, true)),
              (std::vector<std::string>{"diamond 15", "gold 150", "ticket 3", "other 1"}));
    // The first gold met belongs to level a. Adding b's 50 to that object in place would turn the
    // level's own 100 into 150 and make the sum grow on every later call.
    EXPECT_EQ(a.rewardValus_paid[1]->GetCount(), 100) << "the level's own reward is not the merged one";
}

// Both lookups give an empty optional for a purchase with no event, so a caller has to check
// before sending. The free packs are found by product id, the box pulls by the box's number.
TEST(ShopRules, MarketAnalyticsByFreePackAndByBoxPull) {
    EXPECT_EQ(MarketBuyEventOf("WeeklyPak_1"), (MarketAnalyticsEvent{"market weeklypack", "market_weeklypack1_free"}));
    EXPECT_EQ(MarketBuyEventOf("BeginnerPak_1"),
              (MarketAnalyticsEvent{"market beginnerpack", "market_beginnerpack1_free"}));
    EXPECT_EQ(MarketBuyEventOf("DailyPak_2"), std::nullopt);
    using B = MarketBoxType;
    const struct {
        B box;
        std::optional<MarketAnalyticsEvent> event;
    } cases[] = {
        {B::UnitA_1_fixed, MarketAnalyticsEvent{"market member", "market_commonbox1_token"}},
        {B::UnitC_10_fixed, MarketAnalyticsEvent{"market member", "market_legendarybox10_goldtoken"}},
        {B::MonRO_1_fixed, MarketAnalyticsEvent{"market monster", "market_royal1_dia"}},
        {B::MonGO_10_fixed, MarketAnalyticsEvent{"market monster", "market_goldendragon10_dia"}},
        {B::Unit_D9_fixed_10, MarketAnalyticsEvent{"market limited1", "market_d9pack10_dia"}},
        {B::Unit_SALVADOR_fixed_1, MarketAnalyticsEvent{"market limited2", "market_salvadorpack1_dia"}},
        {B::Unit_RIR_UDE_fixed_10, MarketAnalyticsEvent{"market limited3", "market_shiyanpack10_dia"}},
        {B::UnitRO_10_fixed_01, MarketAnalyticsEvent{"market limited4", "market_limit_royal10_dia"}},
        {B::UnitGO_10_fixed_01, MarketAnalyticsEvent{"market limited4", "market_limit_goldendragon10_dia"}},
        // the boxes without an event
        {B::common_fixed, std::nullopt},
        {B::moncard_fixed, std::nullopt},
        {B::MonRotate_1_fixed, std::nullopt},
        {B::UnitFam_10_fixed, std::nullopt},
        {B::UnitReg_10_fixed, std::nullopt},
    };
    // The lookup takes a plain number, not the enum, hence the casts. This also lets it be asked
    // about numbers that name no box.
    for (const auto& c : cases)
        EXPECT_EQ(MarketInAppEventOf(static_cast<std::int32_t>(c.box)), c.event)
            << MarketBoxTypeName(static_cast<std::int32_t>(c.box));
    // Numbers that are no box must give no event instead of failing; 107 and 413 lie between real
    // boxes, -1 below them all.
    for (std::int32_t notABox : {107, 413, -1}) EXPECT_EQ(MarketInAppEventOf(notABox), std::nullopt) << notABox;
    // The box numbers have gaps, so a check against the lowest and highest would not do: 4 lies
    // between the boxes 0 and 11, and 215 between 214 and 336, yet neither is a box.
    for (std::int32_t box : {0, 11, 214, 336, 431}) EXPECT_TRUE(IsMarketBoxType(box)) << box;
    for (std::int32_t box : {4, 107, 215, 337, 432, -1}) EXPECT_FALSE(IsMarketBoxType(box)) << box;
}

}  // namespace
