// The shop's item page on the interface hub, driven by clicks: the other tab's items toggle
// shows a section of item cards, each reading its product from the content opening open now
// (name, tag, goods, price, buy limit, time left); the buy button buys an open product through
// the input command and the card follows the reply; a product no longer open says so and leaves
// the section.
#include "game/ui/shop/ShopRig.h"

#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/InputMatcher.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/text/TextFormatter.h"
#include "game/protocol/SharedReply.h"
#include "game/protocol/ShopReplies.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/shop/MarketItem.h"
#include "game/world/WorldQuests.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace {

using namespace ShopTest;
using UI::Shop::Market;
using UI::Shop::MarketItem;

class ItemCards : public ShopScreen {
protected:
    Market* shop = nullptr;
    int toMainTab = 0;

    // The bottom menu's main tab, counted.
    void BindPorts() override {
        ShopScreen::BindPorts();
        Override<UI::Shop::ShopEnv>([this](UI::Shop::ShopEnv& e) { e.toMainTab = [this] { ++toMainTab; }; });
    }

    void SetUp() override {
        ShopScreen::SetUp();
        Utilities::TextFormatter::SetGameData(rig.f().GameData());
        for (const auto& [id, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"MARKET_BUY_COUNT_LEFT", "{0} left"},
                 {"MARKET_LIMIT_BUY_INFO", "Limit {0} per period"},
                 {"MARKET_TIME_LEFT", "{0} to go"},
                 {"MARKET_BUY_BTN_FREE", "Free"},
                 {"SP_ITEM_TAG_BEST", "BEST"},
                 {"MARKET_LIMITED_TIME_LEFT", "Ends in {0}"},
                 {"MARKET_BUY_AVAIL_TIME_EXCEEDED", "This product is no longer on sale"}})
            texts.Add(id, text);
    }
    void TearDown() override {
        Utilities::TextFormatter::SetGameData(nullptr);
        ShopScreen::TearDown();
    }

    Engine::SceneObject& Page() { return At(*shop, "Tabs/OtherTab/Pages/ItemsPage"); }
    MarketItem& Card(int i) {
        return *Page().Find("Section/Card" + std::to_string(i))->GetComponent<MarketItem>();
    }
    Engine::SceneObject& CardObject(int i) { return *Card(i).gameObject(); }
    bool Shown(int card, const std::string& path) { return CardObject(card).Find(path)->activeInHierarchy(); }
    bool Buyable(int card) { return Card(card).BuyButton()->button()->Interactable(); }

    void OpenItems() {
        shop = OpenShop(MainTabType::Other, SubTabType::Daily);
        ASSERT_NE(shop, nullptr);
        Settle();
        ASSERT_TRUE(Click(At(*shop, "Tabs/OtherTab/SubToggles/Items")));
        Step(2);
        ASSERT_TRUE(Page().activeInHierarchy());
    }
    // The page shown again, as its toggle does after another page.
    void ShowAgain() {
        Settle();
        ASSERT_TRUE(Click(At(*shop, "Tabs/OtherTab/SubToggles/Daily")));
        Step();
        Settle();
        ASSERT_TRUE(Click(At(*shop, "Tabs/OtherTab/SubToggles/Items")));
        Step();
    }
    std::vector<InputEntity*> BuyCommands() {
        // The input context the interface assembly gave the screens.
        const auto& group =
            UI::FrameEnv::Of(&ui->Services()).input->GetGroup(InputMatcher::ZRInputShopBuyPrdCrn()).GetEntities();
        return {group.begin(), group.end()};
    }
};

TEST_F(ItemCards, EachCardShowsItsProductFromTheOpeningOpenNow) {
    OpenItems();
    // A product with a buy limit, a tag and two goods, ending far off (no time text).
    Engine::SceneObject& gold = CardObject(0);
    EXPECT_EQ(TextAt(gold, "NameText"), "Gold Crate");
    EXPECT_TRUE(Shown(0, "DiscountRate"));
    EXPECT_EQ(TextAt(gold, "DiscountRate/Text"), "BEST");
    EXPECT_TRUE(Shown(0, "Goods/Goods0"));
    EXPECT_EQ(TextAt(gold, "Goods/Goods0/Count"), "3000");
    EXPECT_EQ(TextAt(gold, "Goods/Goods1/Count"), "10");
    ASSERT_NE(gold.Find("Goods/Goods0/Slot")->child(0), nullptr) << "the currency's icon";
    EXPECT_EQ(gold.Find("Goods/Goods0/Slot")->child(0)->name(), "gold");
    EXPECT_EQ(TextAt(gold, "LimitBuyInfoText"), "Limit 3 per period");
    EXPECT_TRUE(Shown(0, "BuyCountText"));
    EXPECT_EQ(TextAt(gold, "BuyCountText"), "3 left");
    EXPECT_FALSE(Shown(0, "TimeLeftText")) << "more than 365 days left";
    EXPECT_EQ(TextAt(gold, "BuyButton/Text"), "50");
    EXPECT_EQ(gold.Find("BuyButton/Price")->child(0)->name(), "diamond");
    EXPECT_TRUE(Buyable(0));
    // Without a limit and within a month of its end: no count, and its reset timer counts the
    // period down.
    Engine::SceneObject& crystal = CardObject(1);
    EXPECT_FALSE(Shown(1, "BuyCountText"));
    EXPECT_FALSE(Shown(1, "DiscountRate"));
    EXPECT_FALSE(Shown(1, "Goods/Goods1")) << "one good, one slot";
    const std::string left = Card(1).GetTimeLeftText();
    EXPECT_NE(left, Utilities::TextFormatter::FormatTimeString(0, Utilities::TextFormatter::TimeFormat::DHMS));
    EXPECT_EQ(TextAt(crystal, "ResetTimer/Text"), left + " to go");
    // A free product.
    EXPECT_EQ(TextAt(CardObject(2), "BuyButton/Text"), "Free");
    EXPECT_TRUE(Buyable(2));
}

TEST_F(ItemCards, TheGoodsStripFillsASlotPerCurrencyItemOrUnitInOrder) {
    OpenItems();
    using ZR::Types::Valu::ValuObj;
    auto* strip = CardObject(0).Find("Goods")->GetComponent<UI::Shop::UIProductGoodsInfo>();
    ASSERT_NE(strip, nullptr);
    // A currency, a gear (no slot) and a material item: two slots, the item after the currency.
    strip->SetGoodsInfo({ValuObj::CreateValuCRN(CrnType::gold, 5), ValuObj::CreateValuGER("GEAR_ANY", 1),
                         ValuObj::CreateValuITM("herocoin", 3)},
                        "");
    Engine::SceneObject& card = CardObject(0);
    EXPECT_TRUE(Shown(0, "Goods/Goods0"));
    EXPECT_TRUE(Shown(0, "Goods/Goods1"));
    EXPECT_EQ(TextAt(card, "Goods/Goods0/Count"), "5");
    EXPECT_EQ(TextAt(card, "Goods/Goods1/Count"), "3");
    ASSERT_NE(card.Find("Goods/Goods1/Slot")->child(0), nullptr);
    EXPECT_EQ(card.Find("Goods/Goods1/Slot")->child(0)->name(), "herocoin") << "a material's icon by its item id";
    EXPECT_EQ(card.Find("Goods/Goods0/Slot")->childCount(), 1u) << "the earlier icon is replaced";
    // Icons by kind: region pieces and inventory items have their own folders; others have none.
    EXPECT_EQ(UI::Shop::UIProductGoodsInfo::IconAssetOf(&ui->Services(), *ValuObj::CreateValuITM("GT_HERO", 1)),
              "|UIImage/InventoryIcons/GT_HERO");
    EXPECT_EQ(UI::Shop::UIProductGoodsInfo::IconAssetOf(&ui->Services(), *ValuObj::CreateValuITM("MC_ORC", 1)), "")
        << "an enchant item";
    // Fewer goods than slots: the other slots hide.
    strip->SetGoodsInfo({ValuObj::CreateValuCRN(CrnType::diamond, 7)}, "");
    EXPECT_TRUE(Shown(0, "Goods/Goods0"));
    EXPECT_FALSE(Shown(0, "Goods/Goods1"));
}

// Every item of the game data the strip gives a picture to has that picture in the packages:
// a box of tickets shows its ticket, not an empty slot.
TEST_F(ItemCards, EveryItemTheStripShowsByItsIdHasItsPicture) {
    OpenItems();
    using ZR::Types::Valu::ValuObj;
    Engine::SceneObject& slot = *CardObject(0).Find("Goods/Goods0/Slot");
    std::size_t shown = 0;
    for (const auto* item : rig.f().GameData()->GetList<GameData::JsonObject::Item>()) {
        const auto valu = ValuObj::CreateValuITM(item->id, 1);
        if (UI::Shop::UIProductGoodsInfo::IconAssetOf(&ui->Services(), *valu).empty()) continue;
        while (slot.childCount() > 0) slot.DestroyChild(*slot.child(0));
        EXPECT_NE(UI::Shop::UIProductGoodsInfo::SetItemIcon(*valu, slot), nullptr) << item->id;
        ++shown;
    }
    EXPECT_GT(shown, 10u) << "the materials, tickets, pieces, drops, boxes and choices";
}

TEST_F(ItemCards, TheTimeTextShowsOnlyWithinAYear) {
    const struct {
        double seconds;
        bool shown;
    } cases[] = {{364 * 86400.0, true}, {31535999.0, true}, {31536000.0, false}, {400 * 86400.0, false}, {0, true}};
    for (const auto& c : cases) EXPECT_EQ(UI::Shop::ShowsTimeLeft(c.seconds), c.shown) << c.seconds;
}

TEST_F(ItemCards, TheCountLeftAndTheHeldPriceEnableTheBuyButton) {
    OpenItems();
    const std::string goldOpenID = "GDShopPrd@item_gold", freeOpenID = "GDShopPrd@item_free";
    const struct {
        int card;
        int plays;
        std::int64_t diamonds;
        const char* count;
        bool buyable;
    } cases[] = {
        {0, 3, 300, "0 left", false},  // bought out
        {0, 2, 300, "1 left", true},
        {0, 2, 49, "1 left", false},   // one short of the price
        {2, 0, 0, "1 left", true},     // free: whatever the account holds
        {2, 1, 300, "0 left", false},
    };
    for (const auto& c : cases) {
        // The button's animator follows the state.
        Engine::SceneObject& button = *Card(c.card).BuyButton()->gameObject();
        auto* animator = button.GetComponent<Engine::ParamAnimator>();
        if (animator == nullptr) animator = &button.AddComponent<Engine::ParamAnimator>();
        World::GetCOInstEntity(rig.f(), c.card == 0 ? goldOpenID : freeOpenID)->ReplaceWorldContOpenPlayCount(c.plays);
        rig.f().SetCrnBase(CrnType::diamond, c.diamonds, 0, 0);
        ShowAgain();
        EXPECT_EQ(TextAt(CardObject(c.card), "BuyCountText"), c.count) << c.card << "/" << c.plays;
        EXPECT_EQ(Buyable(c.card), c.buyable) << c.card << "/" << c.plays << "/" << c.diamonds;
        EXPECT_TRUE(animator->ConsumeTrigger(c.buyable ? "Normal" : "Disabled"))
            << c.card << "/" << c.plays << "/" << c.diamonds;
        EXPECT_FALSE(animator->ConsumeTrigger(c.buyable ? "Disabled" : "Normal"));
    }
}

TEST_F(ItemCards, BuyingAnOpenProductSendsTheCommandAndTheCardFollowsTheReply) {
    OpenItems();
    Settle();
    ASSERT_TRUE(Click(*CardObject(0).Find("BuyButton")));
    Frame();
    const auto commands = BuyCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0]->zRInputShopBuyPrdCrn().openID, "GDShopPrd@item_gold");
    EXPECT_EQ(commands[0]->zRInputShopBuyPrdCrn().cmTypeID, "SP_ITEM_GOLD");
    // The input command's reply, after its change lists counted the purchase: the card shows one
    // fewer left.
    World::GetCOInstEntity(rig.f(), "GDShopPrd@item_gold")->ReplaceWorldContOpenPlayCount(1);
    auto reply = ZR::ShareReply(ZR::Res::ShopBuyPrdV2{});
    reply->fec = "OK";
    reply->sendToMail = false;
    rig.w().CreateEntity()->AddWorldProxyServerResp("shop/buyPrdV2", reply);
    Step(2);
    EXPECT_EQ(TextAt(CardObject(0), "BuyCountText"), "2 left");
    EXPECT_NE(hub->IsWindowOfTypeObject<UI::MsgPopup>(), nullptr) << "the shop's success message";
}

TEST_F(ItemCards, AProductNoLongerOpenSaysSoAndLeavesTheSection) {
    OpenItems();
    // The crystal pouch's period ends while the page is shown: the next period opens at once,
    // and its timer counts down to that period's end.
    const double end = Card(1).EndTime();
    ASSERT_GT(end, rig.gameTime);
    rig.gameTime = end + 1;
    Step(2);
    EXPECT_TRUE(CardObject(1).activeSelf());
    EXPECT_GT(Card(1).EndTime(), end) << "the next period's end";
    // The fixed openings end: the cards that count their time leave the section.
    rig.gameTime = Card(0).EndTime() + 1;
    Step(2);
    EXPECT_FALSE(CardObject(0).activeSelf());
    EXPECT_FALSE(CardObject(2).activeSelf());
    // Every product's opening gone: a tap says the selling time is over and the section hides it.
    rig.gameTime = end + 1;
    ShowAgain();
    ASSERT_TRUE(CardObject(1).activeSelf());
    contOpenRows.clear();
    Settle();
    ASSERT_TRUE(Click(*CardObject(1).Find("BuyButton")));
    Step();
    EXPECT_EQ(hub->GetToastMessage()->shownText(), "This product is no longer on sale");
    EXPECT_TRUE(BuyCommands().empty());
    EXPECT_FALSE(CardObject(1).activeSelf());
}

// The limited shop: its beginner card counts down the account's own deadline, leaves once bought
// out (the panel then shows its empty text), and once the deadline has passed at creation.
TEST_F(ItemCards, TheBeginnerPackageCountsTheAccountsDeadlineAndLeavesWhenBoughtOut) {
    // A day-old account: the package is sold for 30 days from its start.
    rig.w().worldHeroGameBeginTimeEntity()->ReplaceWorldHeroGameBeginTime(rig.gameTime - 86400.0);
    OpenItems();
    Engine::SceneObject& limited = *Page().Find("Limited");
    auto* card = limited.Find("SubTab0/LimitedCard")->GetComponent<UI::Shop::LimitedShopMarketItem>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(limited.Find("SubTab0")->activeSelf());
    EXPECT_FALSE(limited.Find("EmptyText")->activeSelf());
    ASSERT_TRUE(card->gameObject()->activeInHierarchy());
    const double begin = rig.w().worldHeroGameBeginTime().Value;
    EXPECT_DOUBLE_EQ(card->GetProductRemainTime(), begin + 2592000.0 - rig.gameTime);
    EXPECT_TRUE(card->gameObject()->Find("TimeLeftText")->activeInHierarchy()) << "whatever the time left";
    EXPECT_EQ(TextAt(*card->gameObject(), "TimeLeftText"), "Ends in " + card->GetTimeLeftText());
    // Its one purchase made: the card goes, and with no other package the empty text shows.
    World::GetCOInstEntity(rig.f(), "GDShopPrd@beginner_gold")->ReplaceWorldContOpenPlayCount(1);
    ShowAgain();
    EXPECT_FALSE(card->gameObject()->activeSelf());
    EXPECT_FALSE(limited.Find("SubTab0")->activeSelf());
    EXPECT_TRUE(limited.Find("EmptyText")->activeSelf());
}

TEST_F(ItemCards, TheDeadlinePassingWhileShownSendsThePlayerToTheMainTabOnce) {
    rig.w().worldHeroGameBeginTimeEntity()->ReplaceWorldHeroGameBeginTime(rig.gameTime - 86400.0);
    OpenItems();
    auto* card = Page().Find("Limited/SubTab0/LimitedCard")->GetComponent<UI::Shop::LimitedShopMarketItem>();
    rig.gameTime += card->GetProductRemainTime() + 1;
    Step(5);
    EXPECT_EQ(toMainTab, 1);
    EXPECT_EQ(hub->GetToastMessage()->shownText(), "Event_ToastPopup_Eed");
}

TEST_F(ItemCards, ABeginnerPackagePastTheAccountsDeadlineIsNotShown) {
    // The account began longer ago than the package is sold for.
    rig.w().worldHeroGameBeginTimeEntity()->ReplaceWorldHeroGameBeginTime(rig.gameTime - 2592001.0);
    OpenItems();
    Engine::SceneObject& limited = *Page().Find("Limited");
    EXPECT_FALSE(limited.Find("SubTab0/LimitedCard")->activeInHierarchy());
    EXPECT_FALSE(limited.Find("SubTab0")->activeSelf());
    EXPECT_TRUE(limited.Find("EmptyText")->activeSelf());
}

}  // namespace
