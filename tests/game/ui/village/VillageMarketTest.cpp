// The village market on the interface hub, driven by clicks over a World built from the fixture
// login whose server is a recording one: the tabs open their sets, lay their cards on the shelves
// and count down; a product is bought with and without the buyer's guide; the reroll is free for
// a stale list and paid (cost of refresh k + 1) otherwise. The rules that need no screen are tables.
#include "game/ui/village/BuildingRig.h"

#include "game/ui/framework/MsgPopup.h"
#include "game/ui/village/buildings/VillageMarket.h"
#include "game/world/WorldMarket.h"
#include "game/world/WorldQuests.h"

namespace {

using namespace UI::Village::Market;

// ---------------------------------------------------------------- the rules

TEST(VillageMarketRules, ShelvesDiscountTimeRerollAndSlots) {
    // Nine new cards on two shelves: 4, 4, then the ninth on the first shelf again.
    const std::size_t shelves[] = {0, 0, 0, 0, 1, 1, 1, 1, 0};
    // The expected shelf equals n / 4 modulo the number of shelves: card 7 gives 1, while card 8
    // gives 2 % 2 = 0 and starts again on the first shelf.
    for (std::size_t n = 0; n < 9; ++n) EXPECT_EQ(Rules::CoinShelfFor(n, 2), shelves[n]) << n;
    // With a single shelf the second group of four has nowhere else to go, so card 5 must wrap to
    // index 0 instead of pointing past the end.
    EXPECT_EQ(Rules::CoinShelfFor(5, 1), 0u);
    EXPECT_EQ(Rules::CoinShelfFor(5, 0), 0u) << "no shelves: no crash";

    // The percentage is cut, not rounded: 0.155 gives 15 and 0.999 gives 99, so a product that
    // still costs something is not shown as 100% off.
    const std::pair<double, std::int32_t> discounts[] = {{0.005, 0}, {0.155, 15}, {0.0, 0}, {0.2, 20}, {0.999, 99}};
    for (const auto& [rate, p] : discounts) EXPECT_EQ(Rules::DiscountPercent(rate), p) << rate;

    // The limit itself counts as red. The screen test below crosses the same border with the game
    // clock.
    EXPECT_TRUE(Rules::RemainingTimeIsRed(3600));
    EXPECT_FALSE(Rules::RemainingTimeIsRed(3601));
    // The first argument is the end and the second the current time. A period that ended 50
    // seconds ago yields 0, not -50.
    EXPECT_EQ(Rules::SecondsLeft(100, 150), 0);

    using S = Rules::RerollStep;
    // The first four fields are passed to RerollStepFor in this order, so a new row must keep it.
    struct Case {
        bool period, stale, paid;
        std::int32_t left;
        S step;
    };
    // The rows fix the order of the checks. Without a period nothing happens, even for a stale
    // list with 3 rerolls left. A stale list is free even with paid rerolls off and 0 left. Only
    // for a current list do the paid flag and then the remaining count decide.
    for (const Case& c : {Case{false, true, true, 3, S::Nothing}, Case{true, true, false, 0, S::Free}, Case{true, false, false, 3, S::Nothing},
                          Case{true, false, true, 0, S::NoneLeft}, Case{true, false, true, 1, S::AskPaid}})
        EXPECT_EQ(Rules::RerollStepFor(c.period, c.stale, c.paid, c.left), c.step);

    // The flag lifts a count of 0 to 1 but adds nothing to a higher one: 3 stays 3, not 4.
    EXPECT_EQ(Rules::SpecialUnlockedSlots(0, true), 1);
    EXPECT_EQ(Rules::SpecialUnlockedSlots(0, false), 0);
    EXPECT_EQ(Rules::SpecialUnlockedSlots(3, true), 3);
}

// ---------------------------------------------------------------- the screen

using BuildingTest::json;

// A test calls Open, which makes the tabs send their openSet calls, and then AnswerOpenSets, which
// supplies the products. Cards are looked up after that.
class VillageMarketScreen : public BuildingTest::BuildingScreen {
protected:
    // Looks the set's opening up at the rig's current time, so the result depends on when it is
    // called. No opening gives an empty string.
    std::string OpenIDOf(const std::string& msID) {
        const auto inst = World::GetMarketSetCOInstNow(rig.f(), contOpens, msID);
        return inst ? inst->openID : std::string();
    }

    // The market as the hub opens it.
    VillageMarket* Open() {
        // If the menu or its component is missing, Initialize is skipped and null is returned, so
        // each test asserts the result before using it. The callback collects every close report
        // in closed.
        Engine::SceneObject* menu = hub->PushMenu(VillageMarket::kTemplate);
        auto* market = menu != nullptr ? menu->GetComponent<VillageMarket>() : nullptr;
        if (market != nullptr) market->Initialize([this](bool b) { closed.push_back(b); });
        Step(2);
        return market;
    }

    // The guid is the set, the list tag and a number counted from 1: tag "b" turns MISC-1 into
    // MISCb-1, so a rerolled list shares no guid with the first. The number also keeps products
    // apart that repeat one mpID.
    static json Products(const std::string& msID, const std::vector<std::string>& mpIDs, const std::string& list = "") {
        json prds = json::array();
        int n = 0;
        for (const auto& id : mpIDs)
            prds.push_back({{"guid", msID + list + "-" + std::to_string(++n)}, {"msID", msID}, {"mpID", id}, {"boughtCnt", 0}});
        return prds;
    }
    // Answers the four tabs' open calls: MISC with its six products, the others with `coins` hero-coin ones.
    void AnswerOpenSets(int coins = 3) {
        // Answer is given a command name but no openID, so these four replies must stay in the
        // order in which the tabs send their calls. Swapping two would hand a tab the products of
        // another set.
        Answer("market/openSet", {{"newPrds", Products("MISC", {"MP_MISC_1", "MP_MISC_2", "MP_MISC_3", "MP_MISC_4", "MP_MISC_5", "MP_MISC_6"})}});
        Answer("market/openSet", {{"newPrds", Products("SPE_ALL", {"MP_SPE_ALL_1", "MP_SPE_ALL_2"})}});
        // Parentheses matter here: they make a vector of coins copies of the one mpID.
        std::vector<std::string> hero(coins, "MP_HERO_COIN_1");
        Answer("market/openSet", {{"newPrds", Products("HERO_COIN", hero)}});
        Answer("market/openSet", {{"newPrds", Products("DUNGEON_COIN", {"MP_DUNGEON_COIN_1"})}});
    }
    // A path that does not exist counts as 0 cards, so a renamed shelf shows up as a failed count
    // and not as a null access.
    static std::size_t CardsUnder(VillageMarket& m, const std::string& path) {
        Engine::SceneObject* o = m.gameObject()->Find(path);
        return o != nullptr ? o->GetComponentsInChildren<MarketProduct>(false).size() : 0;
    }
    // An index past the end gives null, which callers must assert before they dereference it.
    MarketProduct* Card(VillageMarket& m, EMarketType tab, std::size_t i) {
        auto cards = m.Tab(tab)->Cards();
        return i < cards.size() ? cards[i] : nullptr;
    }
    // A tap on the card (its icon lies over its button; both open the buy popup).
    bool ClickCard(MarketProduct& card) { return Tap(*card.gameObject()); }
};

TEST_F(VillageMarketScreen, TheTabsOpenTheirSetsAndLayTheCardsOnTheirShelves) {
    VillageMarket* market = Open();
    ASSERT_NE(market, nullptr);
    // The openIDs are collected in the order of sending and compared as a whole, so a swapped,
    // repeated or additional open call fails the test too.
    std::vector<std::string> opened;
    for (const auto& c : rig.server.calls)
        if (c.cmd == "market/openSet") opened.push_back(c.request.value("openID", std::string()));
    EXPECT_EQ(opened, (std::vector<std::string>{OpenIDOf("MISC"), OpenIDOf("SPE_ALL"), OpenIDOf("HERO_COIN"), OpenIDOf("DUNGEON_COIN")}))
        << "normal, special, coin, expedition";
    // Nine coin products is the smallest number that fills both coin shelves and still wraps to
    // the first: 4 + 4 + 1.
    AnswerOpenSets(9);
    EXPECT_EQ(CardsUnder(*market, "GeneralMarket/List/TopShelf"), 4u);
    EXPECT_EQ(CardsUnder(*market, "GeneralMarket/List/BottomShelf"), 2u);
    EXPECT_EQ(CardsUnder(*market, "Markets/SpecialStuff/NormalPanel/Shelf"), 2u);
    // The stuff tab (its content key is open at zone 3) shows the normal and the special tab.
    EXPECT_TRUE(market->Tab(EMarketType::STUFF_NORMAL)->gameObject()->activeSelf());
    EXPECT_TRUE(market->Tab(EMarketType::STUFF_SPECIAL)->gameObject()->activeSelf());
    EXPECT_FALSE(market->Tab(EMarketType::COIN_MARKET)->gameObject()->activeSelf());
    // The special set without region opens as many cards as slot keys are open (one at zone 3).
    ASSERT_NE(Card(*market, EMarketType::STUFF_SPECIAL, 1), nullptr);
    // The number of open slots is compared with the card's position: with one slot open, index 0
    // is usable and index 1 is locked.
    EXPECT_FALSE(Card(*market, EMarketType::STUFF_SPECIAL, 0)->IsLocked());
    EXPECT_TRUE(Card(*market, EMarketType::STUFF_SPECIAL, 1)->IsLocked());
    EXPECT_NE(market->gameObject()->Find("Markets/SpecialStuff/RightPanel/RegionImageSlot/ALL"), nullptr) << "the icon of all regions";

    // The normal and the special tab share one button, so leaving them must hide both.
    ASSERT_TRUE(Tap(*market->gameObject()->Find("TabMenu/TabBtn/LostCoin")));
    Step();
    EXPECT_TRUE(market->Tab(EMarketType::COIN_MARKET)->gameObject()->activeSelf());
    EXPECT_FALSE(market->Tab(EMarketType::STUFF_NORMAL)->gameObject()->activeSelf());
    EXPECT_FALSE(market->Tab(EMarketType::STUFF_SPECIAL)->gameObject()->activeSelf());
    EXPECT_EQ(CardsUnder(*market, "LostCoinMarket/List/Main/Shelves/Shelf1"), 5u) << "four, then the ninth";
    EXPECT_EQ(CardsUnder(*market, "LostCoinMarket/List/Main/Shelves/Shelf2"), 4u);
    // A product without a limit (0) is never sold out.
    World::RemoveAllMarketPrdsInSet(rig.f(), "HERO_COIN");
    // Seven bought against a limit of 0 is the telling case: a bare "bought >= limit" check would
    // call this product sold out.
    ZR::Res::Market::MarketPrd unlimited;
    unlimited.guid = "HERO_COIN-x";
    unlimited.msID = "HERO_COIN";
    unlimited.mpID = "MP_HERO_COIN_4";
    unlimited.boughtCnt = 7;
    World::CreateMarketPrds(rig.f(), {unlimited});
    // The product was written straight into the world without a server reply, so the tab is told
    // to lay its cards again.
    market->Tab(EMarketType::COIN_MARKET)->ShowMarketProducts(false);
    ASSERT_EQ(market->Tab(EMarketType::COIN_MARKET)->Cards().size(), 1u);
    EXPECT_FALSE(market->Tab(EMarketType::COIN_MARKET)->Cards()[0]->IsSoldOut());

    // The time left turns red at exactly 3600 s.
    const auto period = World::GetMarketSetCOInstNow(rig.f(), contOpens, "HERO_COIN");
    ASSERT_TRUE(period);
    // The clock is set from the period's end, which makes the time left exact: first one second
    // above the limit, then right on it. The tab is read after a step so that it can take up the
    // new time.
    rig.gameTime = period->edT - 3601;
    Step();
    EXPECT_FALSE(market->Tab(EMarketType::COIN_MARKET)->RemainTimeRed());
    EXPECT_FALSE(market->Tab(EMarketType::COIN_MARKET)->RemainTimeShown().empty());
    rig.gameTime = period->edT - 3600;
    Step();
    EXPECT_TRUE(market->Tab(EMarketType::COIN_MARKET)->RemainTimeRed());

    // Back: the menu closes and the hub's callback hears it.
    PressBack();
    Step();
    EXPECT_EQ(hub->IsWindowOfTypeObject<VillageMarket>(), nullptr);
    // Comparing the whole vector also catches a callback that fires twice.
    EXPECT_EQ(closed, std::vector<bool>{true});
}

TEST_F(VillageMarketScreen, AGoldProductIsBoughtAtOnceAndADiamondOneAfterTheBuyersGuide) {
    VillageMarket* market = Open();
    ASSERT_NE(market, nullptr);
    AnswerOpenSets();
    MarketProduct* gold = Card(*market, EMarketType::STUFF_NORMAL, 0);  // MP_MISC_1: 300 gold
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->PriceShown(), "300");
    ASSERT_TRUE(ClickCard(*gold));
    Step();
    auto* popup = TopModalOf<UIMarketBuyPopup>();
    ASSERT_NE(popup, nullptr) << "the card opens the buy popup";
    auto* gradeLine = popup->gameObject()->Find("Box/GradeText")->GetComponent<Engine::Text>();
    EXPECT_EQ(gradeLine->text, rig.f().Text("ITEM_CAT_material")) << "an item has no grade: its category, in the text's own colour";
    EXPECT_EQ(gradeLine->color, (Engine::Color{0.8f, 0.8f, 0.8f, 1.0f}));
    ASSERT_TRUE(Tap(*popup->gameObject()->Find("Box/BuyButton")));
    Step();
    // OpenCalls holds only calls still waiting for a reply. That is why the same query can be
    // expected empty during the diamond purchase further down, although this call was sent
    // earlier.
    ASSERT_EQ(OpenCalls("market/buyPrd").size(), 1u) << "a gold price needs no guide";
    EXPECT_EQ(OpenCalls("market/buyPrd")[0]->request.value("guid", std::string()), "MISC-1");
    // newBoughtCnt is the new total, not an increase. One purchase answered with 3 therefore takes
    // the card from 0 straight to its limit.
    Answer("market/buyPrd", {{"newBoughtCnt", 3},
                             {"addValuResults", json::array({{{"valuObj", {{"category", "ITM"}, {"ITM", {{"itemID", "HOLY_BRANCH"}, {"count", 1}}}}}}})}});
    EXPECT_EQ(sounds, std::vector<std::string>{"UI_USE_GOLD"});
    ASSERT_FALSE(rig.logs.empty());
    EXPECT_EQ(rig.logs.back().name, "shop_buy");
    EXPECT_EQ(rig.logs.back().data["shop_type"], "STUFF_NORMAL");
    EXPECT_EQ(rig.logs.back().data["shop_idx"], "MP_MISC_1");
    // The logged value is dumped and parsed again so that both sides are the same JSON type and
    // are compared by content.
    EXPECT_EQ(json::parse(rig.logs.back().data["pr_data"].dump()), (json::array({{{"type", "gold"}, {"amt", 300}}})));
    ASSERT_EQ(rig.logs.back().data["reward_data"].size(), 1u);
    EXPECT_EQ(rig.logs.back().data["reward_data"][0]["idx"], "HOLY_BRANCH");
    EXPECT_EQ(TopModalOf<UIMarketBuyPopup>(), nullptr) << "the popups closed";
    EXPECT_TRUE(gold->IsSoldOut()) << "three of three bought";
    EXPECT_EQ(gold->PriceShown(), "300") << "the sold-out card keeps its price";
    EXPECT_EQ(market->Bridge()->m_strMarketProductGUID, "");
    // Whatever is still open over the market could catch the next tap, so the second half starts
    // from a bare screen.
    hub->ForceCloseAllModals();
    Step();

    // MP_MISC_3: 20 diamonds. The guide asks first; muted for today, the purchase goes on.
    MarketProduct* diamond = Card(*market, EMarketType::STUFF_NORMAL, 2);
    ASSERT_NE(diamond, nullptr);
    ASSERT_TRUE(ClickCard(*diamond));
    Step();
    ASSERT_NE(TopModalOf<UIMarketBuyPopup>(), nullptr);
    ASSERT_TRUE(Tap(*TopModalOf<UIMarketBuyPopup>()->gameObject()->Find("Box/BuyButton")));
    Step();
    auto* guide = TopModalOf<UIMarketBuyAlertPopup>();
    ASSERT_NE(guide, nullptr) << "a diamond price asks the buyer's guide";
    // The first buy button has been tapped by now, yet no request may go out until the guide is
    // confirmed.
    EXPECT_TRUE(OpenCalls("market/buyPrd").empty());
    ASSERT_TRUE(Tap(*guide->gameObject()->Find("Box/CheckButton")));
    Step();
    EXPECT_TRUE(guide->m_bIsCheckNotShowToday);
    ASSERT_TRUE(Tap(*guide->gameObject()->Find("Box/BuyButton")));
    Step();
    // This call is left unanswered on purpose, because the last check needs a purchase still under
    // way.
    EXPECT_EQ(OpenCalls("market/buyPrd").size(), 1u);
    EXPECT_TRUE(rig.f().GetUserConfigBoolValue(MarketBuyProcessBridge::kUcfgNoConfirm)) << "muted for the game day";
    EXPECT_NE(TopModalOf<UIMarketBuyAlertPopup>(), nullptr) << "the guide stays open until the purchase completes";
}

TEST_F(VillageMarketScreen, ARefusedOrUnaffordablePurchaseChangesNothing) {
    VillageMarket* market = Open();
    ASSERT_NE(market, nullptr);
    AnswerOpenSets();
    MarketProduct* card = Card(*market, EMarketType::STUFF_NORMAL, 0);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(ClickCard(*card));
    Step();
    ASSERT_TRUE(Tap(*TopModalOf<UIMarketBuyPopup>()->gameObject()->Find("Box/BuyButton")));
    Step();
    // Counted just before the reply, so records written while the popup was opened do not disturb
    // the comparison.
    const std::size_t logs = rig.logs.size();
    Answer("market/buyPrd", {{"fec", "MARKET_PRD_SOLD_OUT"}});
    EXPECT_EQ(rig.logs.size(), logs) << "a refused purchase is not logged";
    EXPECT_NE(TopModalOf<UIMarketBuyPopup>(), nullptr) << "a failed purchase leaves the popup open";
    EXPECT_FALSE(card->IsSoldOut());
    EXPECT_TRUE(sounds.empty());

    // A reply that does not read is refused whole: the popup stays and says the purchase failed.
    ASSERT_TRUE(Tap(*TopModalOf<UIMarketBuyPopup>()->gameObject()->Find("Box/BuyButton")));
    // The second tap uses the same popup, which shows that a refusal does not block another
    // attempt.
    Step();
    // The reply is valid JSON, but the count is a string where a number is needed.
    Answer("market/buyPrd", {{"newBoughtCnt", "three"}});
    Step();
    EXPECT_EQ(Toast(), MarketBuyProcessBridge::kPurchaseFailedText);
    EXPECT_NE(TopModalOf<UIMarketBuyPopup>(), nullptr);
    EXPECT_EQ(rig.logs.size(), logs) << "nor is it logged as a purchase";
    EXPECT_FALSE(card->IsSoldOut());

    // A list of an earlier period: the toast, no call.
    hub->ForceCloseAllModals();
    World::GetMarketSetEntity(rig.f(), "MISC")->ReplaceWorldMarketSetOpenID("GDMarketSetRefresh@ms_misc#1");
    // All calls are counted, not just buyPrd, so the outdated list must not cause any request at
    // all.
    const std::size_t calls = rig.server.calls.size();
    market->Bridge()->RequestBuyMarketProduct("MISC-2");
    EXPECT_EQ(Toast(), "상품 만료. 새로고침 필요.");
    EXPECT_EQ(rig.server.calls.size(), calls);
}

TEST_F(VillageMarketScreen, TheRerollIsFreeForAStaleListAndOtherwiseCostsRefreshKPlusOne) {
    VillageMarket* market = Open();
    ASSERT_NE(market, nullptr);
    AnswerOpenSets();
    const std::string openID = OpenIDOf("MISC");
    Engine::SceneObject* reroll = market->gameObject()->Find("GeneralMarket/List/RefreshCoolTime/RerollButton");
    ASSERT_NE(reroll, nullptr);

    // The list is of this period: the popup names the first refresh's cost (20 diamonds).
    ASSERT_TRUE(Tap(*reroll));
    Step();
    auto* popup = TopModalOf<UIMarketProductRerollPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->GetCostValu());
    EXPECT_EQ(popup->GetCostValu()->GetCount(), 20);
    ASSERT_TRUE(Tap(*popup->gameObject()->Find("Box/RerollButton")));
    Step();
    ASSERT_EQ(OpenCalls("market/refreshSet").size(), 1u);
    // The request is compared as text, so the order of the fields counts too, and an additional
    // field would fail.
    EXPECT_EQ(OpenCalls("market/refreshSet")[0]->request.dump(), "{\"openID\":\"" + openID + "\",\"free\":false}");
    Answer("market/refreshSet", {{"newPrds", Products("MISC", {"MP_MISC_5", "MP_MISC_6"}, "b")}});
    ASSERT_FALSE(rig.logs.empty());
    EXPECT_EQ(rig.logs.back().name, "shop_reset");
    EXPECT_EQ(rig.logs.back().data["shop_type"], "MISC");
    EXPECT_EQ(json::parse(rig.logs.back().data["pr_data"].dump()), (json::array({{{"type", "diamond"}, {"amt", 20}}})));
    // Two cards after a list of six shows that the reply replaces the old products; adding them
    // would give eight.
    EXPECT_EQ(market->Tab(EMarketType::STUFF_NORMAL)->Cards().size(), 2u) << "the new list";
    EXPECT_TRUE(market->Tab(EMarketType::STUFF_NORMAL)->Cards()[0]->RefreshPlayed());
    EXPECT_EQ(sounds, std::vector<std::string>{"UI_POSITIVE_POPUP"});

    // One refresh done: the next costs refresh 2's 40 diamonds.
    World::GetCOInstEntity(rig.f(), openID)->ReplaceWorldContOpenPlayCount(1);
    // The play count on the opening is the k of the price rule. The test sets it by hand, since
    // the reply above carries only products: k = 1 asks for the cost of refresh 2.
    ASSERT_TRUE(Tap(*reroll));
    Step();
    ASSERT_NE(TopModalOf<UIMarketProductRerollPopup>(), nullptr);
    EXPECT_EQ(TopModalOf<UIMarketProductRerollPopup>()->GetCostValu()->GetCount(), 40);
    hub->ForceCloseAllModals();
    Step();

    // Both refreshes done: the toast.
    World::GetCOInstEntity(rig.f(), openID)->ReplaceWorldContOpenPlayCount(2);
    // With a count of 2 no paid refresh is left, which is the NoneLeft row of the rules table.
    ASSERT_TRUE(Tap(*reroll));
    Step();
    EXPECT_EQ(TopModalOf<UIMarketProductRerollPopup>(), nullptr);
    EXPECT_EQ(Toast(), "TOASTMSG_MARKET_REROLL_END");

    // A stale list: free, at once, without a popup.
    World::GetMarketSetEntity(rig.f(), "MISC")->ReplaceWorldMarketSetOpenID("GDMarketSetRefresh@ms_misc#1");
    // The play count is still 2 here, so this also proves that staleness is checked before the
    // number of refreshes left.
    ASSERT_TRUE(Tap(*reroll));
    Step();
    EXPECT_EQ(TopModalOf<UIMarketProductRerollPopup>(), nullptr);
    ASSERT_EQ(OpenCalls("market/refreshSet").size(), 1u);
    // The request names the current period's opening, not the old one that the set still holds.
    EXPECT_EQ(OpenCalls("market/refreshSet")[0]->request.dump(), "{\"openID\":\"" + openID + "\",\"free\":true}");
    const std::size_t logs = rig.logs.size();
    Answer("market/refreshSet", {{"newPrds", Products("MISC", {"MP_MISC_1"}, "c")}});
    EXPECT_EQ(rig.logs.size(), logs) << "a free reroll writes no record";
    // If the set kept the old openID, the list would go on counting as stale and the next reroll
    // would be free again.
    EXPECT_EQ(World::GetMarketSetEntity(rig.f(), "MISC")->worldMarketSetOpenID().Value, openID) << "the free reroll holds the new period";
}

}  // namespace
