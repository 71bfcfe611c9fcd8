// The shop on the interface hub, driven by clicks: the jewel button opens it, its tabs switch by
// their rules, the daily page lays out its displays, a product is bought (and refused, and found
// inactive), the timer counts down, the VIP icon follows the level, the subscription is claimed.
#include "game/ui/shop/ShopRig.h"

#include <algorithm>

#include "contexts/WorldEntityIndices.h"
#include "game/backend/gamelog/SDKHelper.h"
#include "game/protocol/SharedReply.h"
#include "game/protocol/ShopReplies.h"
#include "game/protocol/SocialReplies.h"
#include "game/services/sound/Music.h"
#include "game/ui/boards/ValuBoard.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/icons/Icon.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace {

using namespace ShopTest;
using UI::Shop::M1ProductContainer;
using UI::Shop::M1ProductInfo;
using UI::Shop::Market;

// The fixture of these tests: the shop rig with its three music calls replaced by recorders, so a
// test can compare what the shop asked for, and in which order, without a player.
class Shop : public ShopScreen {
protected:
    // The music the shop asks for, over the assembly's player (no soundtracks in this rig).
    void BindPorts() override {
        // The base binding runs first and the override then changes three members of the same
        // ShopEnv. Bound the other way round, the base could put its own music calls back over the
        // recorders.
        ShopScreen::BindPorts();
        Override<UI::Shop::ShopEnv>([this](UI::Shop::ShopEnv& e) {
            e.saveMusic = [this] { music.push_back("save"); };
            e.playShopMusic = [this] { music.push_back("shop"); };
            e.restoreMusic = [this] { music.push_back("restore"); };
        });
    }
    // One word for each call, in call order. The tests compare the whole list, so a repeated or
    // extra call fails them as surely as a missing one.
    std::vector<std::string> music;
};

TEST_F(Shop, TheJewelButtonOpensTheShopAtItsJewelPageAndReusesAVisibleShop) {
    Engine::SceneObject* jewel = FindNamed(*uiMainRoot, "JewelShop");
    ASSERT_NE(jewel, nullptr);
    // The test goes through the button itself and not OpenShop, because what is checked is the tab
    // and sub tab that the button asks for.
    ASSERT_TRUE(Click(*jewel));
    Step(2);
    Market* shop = Market::Visible(&ui->Services());
    ASSERT_NE(shop, nullptr) << "the jewel button opens the shop";
    EXPECT_EQ(shop->MainTab, MainTabType::Ordinary);
    EXPECT_EQ(shop->SubTab, SubTabType::Jewel);
    EXPECT_TRUE(At(*shop, "Tabs/OrdinaryTab").activeSelf());
    EXPECT_TRUE(At(*shop, "Tabs/OrdinaryTab/Pages/JewelPage").activeSelf());
    EXPECT_FALSE(At(*shop, "Tabs/OrdinaryTab/Pages/DailyPage").activeSelf());
    EXPECT_TRUE(Selected(*shop, "MainToggles/Ordinary"));
    EXPECT_TRUE(Selected(*shop, "Tabs/OrdinaryTab/SubToggles/Jewel"));
    EXPECT_EQ(CardNames(At(*shop, "Tabs/OrdinaryTab/Pages/JewelPage")),
              (std::vector<std::string>{"SP_JEWEL_1", "SP_JEWEL_2", "SP_JEWEL_3"}));
    // The music playing is kept and the shop's own plays.
    EXPECT_EQ(music, (std::vector<std::string>{"save", "shop"}));
    // The count is taken with the shop already open. The same count and the same pointer
    // afterwards rule out two things: a second shop stacked over the first, and the first one
    // replaced by a new one.
    const std::size_t menus = hub->MenuStack().size();
    UI::ValuBoardPorts::Of(&ui->Services()).openJewelShop();
    Step();
    EXPECT_EQ(hub->MenuStack().size(), menus) << "a visible shop is reused";
    EXPECT_EQ(Market::Visible(&ui->Services()), shop);
}

// The shop's analytics go out through the client's analytics: a free pack's purchase, a box's
// pull; a box without an event and a number that is no box send nothing.
TEST_F(Shop, TheShopsAnalyticsGoToTheClientsEvents) {
    // The sink writes into this local by reference, so the vector has to outlive the binding.
    std::vector<Controllers::AnalyticsEvent> sent;
    Controllers::SDKHelper::BindEventSink([&](const Controllers::AnalyticsEvent& e) { sent.push_back(e); });
    ASSERT_TRUE(Click(*FindNamed(*uiMainRoot, "JewelShop")));
    Step(2);
    Market* shop = Market::Visible(&ui->Services());
    ASSERT_NE(shop, nullptr);
    // Five calls give two events: "DailyPak_1" gives the first and 204 the second. The jewel
    // product, 230 and 9999 add nothing, which the size check below proves before the entries are
    // read by index.
    shop->LogMarketBuyEvent("DailyPak_1");
    shop->LogMarketBuyEvent("SP_JEWEL_1");
    shop->LogMarketInAppEvent(204);
    shop->LogMarketInAppEvent(230);
    shop->LogMarketInAppEvent(9999);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "Purchase");
    EXPECT_EQ(sent[0].type, "market dailypack");
    EXPECT_EQ(sent[0].values.front(), (std::pair<std::string, std::string>{"item", "market_dailypack1_free"}));
    EXPECT_EQ(sent[1].name, "market monster");
    EXPECT_EQ(sent[1].type, "market_royal10_dia");
    // BindEventSink is called on the class and not on an object of this test, so the binding would
    // outlast the test. An empty sink takes its place before the vector it refers to is gone.
    Controllers::SDKHelper::BindEventSink({});
}

TEST_F(Shop, TabRules) {
    Market* shop = OpenShop(MainTabType::Ordinary, SubTabType::Daily);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(At(*shop, "Tabs/OrdinaryTab/Pages/DailyPage").activeSelf());
    // The same main tab ignores the sub tab asked, and its button changes nothing.
    shop->Initialized(MainTabType::Ordinary, SubTabType::Jewel);
    Step();
    EXPECT_TRUE(At(*shop, "Tabs/OrdinaryTab/Pages/DailyPage").activeSelf());
    EXPECT_FALSE(At(*shop, "Tabs/OrdinaryTab/Pages/JewelPage").activeSelf());
    // This is the button of the main tab already shown. The sub tab has to stay Daily, which shows
    // that the click does not send the tab back to a default page.
    ASSERT_TRUE(Click(At(*shop, "MainToggles/Ordinary")));
    Step();
    EXPECT_EQ(shop->SubTab, SubTabType::Daily);
    // Its own sub-tab buttons switch pages.
    ASSERT_TRUE(Click(At(*shop, "Tabs/OrdinaryTab/SubToggles/Weekly")));
    Step();
    EXPECT_TRUE(At(*shop, "Tabs/OrdinaryTab/Pages/WeeklyPage").activeSelf());
    EXPECT_FALSE(At(*shop, "Tabs/OrdinaryTab/Pages/DailyPage").activeSelf());
    // Shown again, a package display asks for its multi-product look once more.
    auto* top = At(*shop, "Tabs/OrdinaryTab/Pages/DailyPage/Top/TopContainer").GetComponent<M1ProductContainer>();
    ASSERT_NE(top, nullptr);
    // The container's Animator is a reference that is resolved against the container's own object.
    // The parameter animator found there is the one whose triggers can be read back.
    Engine::ParamAnimator* look = UI::AnimatorOn(top->Animator.Resolve(*top->gameObject()));
    ASSERT_NE(look, nullptr);
    // The trigger may still be set from the first showing of the page. Cleared here while the
    // weekly page is up, it can be set below only by the daily page being shown again.
    look->ResetTrigger("MultiProduct");
    ASSERT_TRUE(Click(At(*shop, "Tabs/OrdinaryTab/SubToggles/Daily")));
    Step();
    EXPECT_TRUE(look->IsTriggerSet("MultiProduct"));
    ASSERT_TRUE(Click(At(*shop, "Tabs/OrdinaryTab/SubToggles/Weekly")));
    Step();

    // The Special tab opens at its default sub tab: its first button not closed for the day. The
    // opening page closed a day after the game began, so its button is hidden and moved last.
    ASSERT_TRUE(Click(At(*shop, "MainToggles/Special")));
    Step();
    EXPECT_EQ(shop->MainTab, MainTabType::Special);
    EXPECT_TRUE(At(*shop, "Tabs/SpecialTab/Pages/OffersPage").activeSelf());
    EXPECT_FALSE(At(*shop, "Tabs/SpecialTab/Pages/OpeningPage").activeSelf());
    Engine::SceneObject& menu = At(*shop, "Tabs/SpecialTab/SubMenu");
    // The entry itself stays in the menu as its last child, and it is the Toggle inside it that is
    // hidden. Code that goes by child position therefore can't assume that Sub1 comes first.
    EXPECT_EQ(menu.children().back()->name(), "Sub1");
    EXPECT_FALSE(At(*shop, "Tabs/SpecialTab/SubMenu/Sub1/Toggle").activeSelf());
    // A sub tab other than the default is chosen on purpose. Without it, the return from Adventure
    // further down could not tell a reset to the default from a remembered choice.
    ASSERT_TRUE(Click(At(*shop, "Tabs/SpecialTab/SubMenu/Sub3/Toggle")));
    Step();
    EXPECT_TRUE(At(*shop, "Tabs/SpecialTab/Pages/LimitedPage").activeSelf());
    // Entered again from another main tab, it shows its default sub tab again.
    ASSERT_TRUE(Click(At(*shop, "MainToggles/Adventure")));
    Step();
    EXPECT_TRUE(At(*shop, "Tabs/AdventureTab/Pages/AdventurePage").activeSelf());
    ASSERT_TRUE(Click(At(*shop, "MainToggles/Special")));
    Step();
    EXPECT_TRUE(At(*shop, "Tabs/SpecialTab/Pages/OffersPage").activeSelf());
    EXPECT_FALSE(At(*shop, "Tabs/SpecialTab/Pages/LimitedPage").activeSelf());
}

TEST_F(Shop, TheDailyPageLaysOutItsDisplays) {
    Market* shop = OpenShop(MainTabType::Ordinary, SubTabType::Daily);
    ASSERT_NE(shop, nullptr);
    Engine::SceneObject& page = At(*shop, "Tabs/OrdinaryTab/Pages/DailyPage");
    EXPECT_TRUE(page.Find("Top")->activeSelf());
    EXPECT_TRUE(page.Find("Second")->activeSelf());
    // The ordinary displays by priority, equal ones in table order: B (1), A (5), C (5).
    EXPECT_EQ(CardNames(*page.Find("Column")), (std::vector<std::string>{"SP_DAILY_B", "SP_DAILY_A", "SP_DAILY_C"}));
    // Those products have no tag text: no empty ribbon over them.
    for (auto* card : page.Find("Column")->GetComponentsInChildren<UI::Shop::ProductData>(false)) {
        // The tag object has to exist and be inactive. A missing object fails on its own line, so
        // a renamed path can't pass for a hidden ribbon.
        Engine::SceneObject* tag = card->gameObject()->Find("Content/Tag");
        ASSERT_NE(tag, nullptr);
        EXPECT_FALSE(tag->activeSelf()) << card->_gdShopPrd->id << " shows a ribbon without a text";
    }
    auto* top = page.Find("Top/TopContainer")->GetComponent<M1ProductContainer>();
    ASSERT_NE(top->Product(), nullptr);
    EXPECT_EQ(top->Product()->_gdShopPrd->id, "SP_DAILY_TOP_1");
    ASSERT_NE(top->Product()->RoundBadge(), nullptr);
    // The badge changes with the display's progress: ProductRound_03 here, ProductRound_02 after
    // one purchase and ProductRound_10 when sold out, as the buying test below checks.
    EXPECT_EQ(top->Product()->RoundBadge()->name(), "ProductRound_03");
    EXPECT_FALSE(top->Product()->gameObject()->Find("Content/Soldout")->activeSelf());
    // Never bought, with a first-purchase bonus: the reward, then the bonus after a plus.
    Engine::SceneObject& left = *page.Find("Second/LeftContainer")->GetComponent<M1ProductContainer>()->Product()->gameObject();
    // The two amounts are separate text objects, and the plus sign with its spaces belongs to the
    // second one. The product therefore reads "100 + 50", while its tag says that this is the
    // first-purchase offer.
    EXPECT_EQ(TextAt(left, "Content/Count/Count0"), "100");
    EXPECT_EQ(TextAt(left, "Content/Count/Count1"), " + 50");
    EXPECT_TRUE(left.Find("Content/Tag")->activeSelf());
    EXPECT_EQ(TextAt(left, "Content/Tag/Text"), "FIRST");
    EXPECT_EQ(TextAt(left, "Content/NameTextBg/NameText"), "Daily Diamond Pack");
    EXPECT_EQ(TextAt(left, "Content/PricePanel/Content/Img/Text"), "500");
    // Beside a price, the icon of the currency it is paid in; a free product shows none.
    const auto priceIcon = [](const Engine::SceneObject& card) -> std::string {
        // There are three outcomes: an empty string when the holder is missing or inactive, the
        // icon's name when there is one, and "?" when the holder is shown with nothing in it. The
        // last keeps an active but empty holder from passing as a free product.
        const Engine::SceneObject* holder = card.Find("Content/PricePanel/PriceIcon");
        if (holder == nullptr || !holder->activeSelf()) return "";
        return holder->child(0) != nullptr ? holder->child(0)->name() : "?";
    };
    EXPECT_EQ(priceIcon(left), "gold");
    EXPECT_EQ(
        priceIcon(*page.Find("Second/RightContainer")->GetComponent<M1ProductContainer>()->Product()->gameObject()),
        "");
    for (auto* card : page.Find("Column")->GetComponentsInChildren<UI::Shop::ProductData>(false))
        EXPECT_EQ(priceIcon(*card->gameObject()), "diamond") << card->_gdShopPrd->id;
    // The timer counts down to the end of the daily period, in white with more than an hour left.
    UI::Shop::MarketTimer* timer = shop->Timer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(At(*shop, "Timer/TimerPanel").activeSelf());
    // Here the timer is tied to an open ID, the running instance of the daily period. For the
    // limited page further down it is tied to a page name instead, and its end is that page's
    // closing time.
    EXPECT_EQ(timer->CountedOpenID(), OpenIDOf("DAILY"));
    auto* timerText = At(*shop, "Timer/TimerPanel/TimeLeftText").GetComponent<Engine::Text>();
    // The blue channel is enough to tell the two colours apart: it is high in white and low in
    // red. The limits 0.8 and 0.5 leave the exact shades free to change.
    EXPECT_GT(timerText->color.b, 0.8f);
    EXPECT_FALSE(timerText->text.empty());
    const auto inst = World::GetShopPageRefreshInstForNow(rig.f(), contOpens, "DAILY");
    // The clock is moved to 3599 seconds before the end of the period, one second inside the last
    // hour (3600 seconds). The colour has to change on the next step, without the page being
    // opened again.
    rig.gameTime = inst->edT - 3599;
    Step();
    EXPECT_LT(timerText->color.b, 0.5f) << "red at an hour left";
    // Pages of the Adventure and Other tabs hide the title; a page in neither timer list hides the panel.
    ASSERT_TRUE(Click(At(*shop, "MainToggles/Adventure")));
    Step();
    EXPECT_FALSE(At(*shop, "Timer/Title").activeSelf());
    EXPECT_FALSE(At(*shop, "Timer/TimerPanel").activeSelf());
    // The limited page counts down to its closing day.
    ASSERT_TRUE(Click(At(*shop, "MainToggles/Special")));
    Step();
    ASSERT_TRUE(Click(At(*shop, "Tabs/SpecialTab/SubMenu/Sub3/Toggle")));
    Step();
    EXPECT_TRUE(At(*shop, "Timer/TimerPanel").activeSelf());
    EXPECT_EQ(timer->CountedPage(), "SUBMENU_3");
    // The expected value is worked out from the rig's clock after the last step, so both sides use
    // the same moment and can be compared this closely.
    EXPECT_DOUBLE_EQ(timer->SecondsLeft(), World::GetShopPageCloseTime(rig.f(), "SUBMENU_3") - rig.gameTime);
}

// The reply of a purchase of the top display's step: its new display state and the rewards.
std::string BuyReply(const std::string& openID, int step, int loops, const std::string& prdID, int buyCount) {
    // The text is joined by hand, so the IDs must hold no quotes or backslashes. With step 1,
    // loops 0 and buyCount 1 it says that the display moved to its second step, that no loop is
    // complete and that the product was bought once. The display ID and the reward of 100 diamonds
    // are fixed.
    return R"({"newDisplay":{"id":"SD_DAILY_TOP","openID":")" + openID + R"(","stepIdx":)" + std::to_string(step) +
           R"(,"loopCount":)" + std::to_string(loops) + R"(},"mailSent":false,)" +
           R"("addValuResults":[{"valuObj":{"category":"CRN","CRN":{"type":"diamond","amount":100}}}],)" +
           R"("wiChanges":[{"keys":["shop","prdcount"],"valShopPrd":{"id":")" + prdID + R"(","buyCount":)" +
           std::to_string(buyCount) + "}}]}";
}

TEST_F(Shop, BuyingStepsThroughTheDisplayUntilItIsSoldOut) {
    Market* shop = OpenShop(MainTabType::Ordinary, SubTabType::Daily);
    ASSERT_NE(shop, nullptr);
    auto* top = At(*shop, "Tabs/OrdinaryTab/Pages/DailyPage/Top/TopContainer").GetComponent<M1ProductContainer>();
    const std::string openID = OpenIDOf("DAILY");
    // The ID goes into both the expected request and the made-up replies, so the test stops here
    // if no daily period is running.
    ASSERT_FALSE(openID.empty());

    ASSERT_TRUE(Click(*top->gameObject()->Find("BaseButton")));
    Step();
    auto* info = hub->TopModal() ? hub->TopModal()->gameObject()->GetComponent<M1ProductInfo>() : nullptr;
    ASSERT_NE(info, nullptr) << "the card opens the detail popup";
    EXPECT_EQ(info->_gdShopPrd->id, "SP_DAILY_TOP_1");
    EXPECT_EQ(info->Icons().size(), 2u) << "the product's two rewards";
    // The purchase clicks in these tests come after a Settle that follows the popup's opening.
    // Keep that order when adding another.
    Settle();
    ASSERT_TRUE(Click(*info->gameObject()->Find("PurchaseButton")));
    Step();
    ASSERT_EQ(Calls("shop/buyPrdV3").size(), 1u);
    // Both sides are compared as parsed JSON, so key order and spacing don't matter, but an extra
    // or missing field does.
    EXPECT_EQ(nlohmann::json::parse(Calls("shop/buyPrdV3")[0]),
              (nlohmann::json{{"pageOpenID", openID}, {"shopPrdID", "SP_DAILY_TOP_1"}}));
    Answer("shop/buyPrdV3", BuyReply(openID, 1, 0, "SP_DAILY_TOP_1", 1));
    Step();
    EXPECT_EQ(hub->IsWindowOfTypeObject<M1ProductInfo>(), nullptr) << "the popup closes";
    // The step is read from the world and not from the card: the reply's state is stored at once,
    // while the card is still showing the old product.
    EXPECT_EQ(World::GetShopDisplayStepIdx(rig.f(), "SD_DAILY_TOP"), 1);
    // Reading back() of an empty container is undefined, so the test stops here if nothing was
    // recorded.
    ASSERT_FALSE(rig.logs.empty());
    EXPECT_EQ(rig.logs.back().name, "shop_buy");
    EXPECT_EQ(rig.logs.back().data["shop_idx"], "SP_DAILY_TOP_1");
    EXPECT_EQ(rig.logs.back().data["shop_type"], "SHOP_FREE");
    for (const char* key : {"_time", "server_id", "max_story", "pl", "rsn", "pr_data", "reward_data"})
        EXPECT_TRUE(rig.logs.back().data.contains(key)) << "the record's game block and lists: " << key;
    // A successful purchase leaves its rewards window open. It is closed so that the next click
    // can reach the display.
    hub->ForceCloseAllModals();
    // The old card stays until the pop animation ends, then the next step's card shows.
    EXPECT_EQ(top->Product()->_gdShopPrd->id, "SP_DAILY_TOP_1");
    // Half a second is enough for the animation to end and the card to be replaced. The assertion
    // after it matters because the product is dereferenced right away.
    Wait(0.5f);
    ASSERT_NE(top->Product(), nullptr);
    EXPECT_EQ(top->Product()->_gdShopPrd->id, "SP_DAILY_TOP_2");
    EXPECT_EQ(top->Product()->RoundBadge()->name(), "ProductRound_02");

    // The display's limit is one loop: a reply that reaches it shows the sold-out card at once.
    Settle();
    ASSERT_TRUE(Click(*top->gameObject()->Find("BaseButton")));
    Step();
    info = hub->IsWindowOfTypeObject<M1ProductInfo>();
    ASSERT_NE(info, nullptr);
    Settle();
    ASSERT_TRUE(Click(*info->gameObject()->Find("PurchaseButton")));
    Step();
    // This reply has stepIdx 2 and loopCount 1. The loop count is what reaches the limit of one,
    // so no next product follows.
    Answer("shop/buyPrdV3", BuyReply(openID, 2, 1, "SP_DAILY_TOP_2", 1));
    Step();
    hub->ForceCloseAllModals();
    EXPECT_TRUE(top->Product()->gameObject()->Find("Content/Soldout")->activeSelf());
    EXPECT_EQ(top->Product()->RoundBadge()->name(), "ProductRound_10");
    // This is the same wait that brought in the next card after the first purchase. Repeating it
    // shows that no late swap replaces the sold-out card.
    Wait(0.5f);
    EXPECT_EQ(top->Product()->_gdShopPrd->id, "SP_DAILY_TOP_2") << "the sold-out card keeps its product";
    Settle();
    ASSERT_TRUE(Click(*top->gameObject()->Find("BaseButton")));
    Step();
    EXPECT_EQ(hub->IsWindowOfTypeObject<M1ProductInfo>(), nullptr) << "a sold-out display opens nothing";
}

// A reward of a category this client does not know is written to the purchase's record as
// unknown; the purchase goes on as any other.
TEST_F(Shop, APurchaseWhoseRewardHasAnUnknownCategoryGoesOn) {
    Market* shop = OpenShop(MainTabType::Ordinary, SubTabType::Daily);
    ASSERT_NE(shop, nullptr);
    auto* top = At(*shop, "Tabs/OrdinaryTab/Pages/DailyPage/Top/TopContainer").GetComponent<M1ProductContainer>();
    const std::string openID = OpenIDOf("DAILY");
    ASSERT_TRUE(Click(*top->gameObject()->Find("BaseButton")));
    Step();
    auto* info = hub->IsWindowOfTypeObject<M1ProductInfo>();
    ASSERT_NE(info, nullptr);
    Settle();
    ASSERT_TRUE(Click(*info->gameObject()->Find("PurchaseButton")));
    Step();
    std::string reply = BuyReply(openID, 1, 0, "SP_DAILY_TOP_1", 1);
    // This has to match the reward entry in BuyReply character for character. If it doesn't, find
    // returns npos and replace throws std::out_of_range. Change the two together.
    const std::string known = R"({"valuObj":{"category":"CRN","CRN":{"type":"diamond","amount":100}}})";
    // The unknown entry goes in front of the known one. The list then holds two rewards, and
    // finding the diamonds at index 1 of the record proves that the first entry did not stop the
    // rest from being read.
    reply.replace(reply.find(known), known.size(), R"({"valuObj":{"category":"XYZ","XYZ":{"id":"x"}}},)" + known);
    Answer("shop/buyPrdV3", reply);
    Step();
    EXPECT_EQ(hub->IsWindowOfTypeObject<M1ProductInfo>(), nullptr) << "the popup closes";
    EXPECT_EQ(World::GetShopDisplayStepIdx(rig.f(), "SD_DAILY_TOP"), 1);
    ASSERT_FALSE(rig.logs.empty());
    ASSERT_EQ(rig.logs.back().name, "shop_buy");
    const auto& rewards = rig.logs.back().data["reward_data"];
    ASSERT_EQ(rewards.size(), 2u);
    // The record keeps the category as it was sent, "XYZ", and puts "unknown" in place of the
    // reward's index. The entry is not dropped, so positions in the record still match those in
    // the reply.
    EXPECT_EQ(rewards[0]["type"], "XYZ");
    EXPECT_EQ(rewards[0]["idx"], "unknown");
    EXPECT_EQ(rewards[1]["idx"], "diamond");
    EXPECT_EQ(rewards[1]["amt"], 100);
    EXPECT_NE(hub->IsWindowOfTypeObject<UI::CommonValuPopup>(), nullptr) << "the rewards show";
}

TEST_F(Shop, ARefusedPurchaseShowsTheFailureAndKeepsThePopup) {
    Market* shop = OpenShop(MainTabType::Ordinary, SubTabType::Daily);
    ASSERT_NE(shop, nullptr);
    auto* left = At(*shop, "Tabs/OrdinaryTab/Pages/DailyPage/Second/LeftContainer").GetComponent<M1ProductContainer>();
    ASSERT_TRUE(Click(*left->gameObject()->Find("BaseButton")));
    Step();
    auto* info = hub->IsWindowOfTypeObject<M1ProductInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Icons().size(), 2u) << "the reward and the first-purchase bonus";
    Settle();
    ASSERT_TRUE(Click(*info->gameObject()->Find("PurchaseButton")));
    Step();
    // The third argument is the reply's failure code. The successful answers in these tests leave
    // it out.
    Answer("shop/buyPrdV3", "{}", "SHOPPRD_CONTOPEN_INVALID");
    Step();
    const auto modals = hub->ModalStack();
    // The failure message is open as well, so the detail popup can't be expected on top. The whole
    // modal stack is searched for it.
    EXPECT_TRUE(std::any_of(modals.begin(), modals.end(), [](Engine::SceneObject* m) { return m->GetComponent<M1ProductInfo>(); }))
        << "the popup stays";
    auto* message = hub->IsWindowOfTypeObject<UI::MsgPopup>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(TextAt(*message->gameObject(), "MessageText"), "INAPPSHOP_POPUP_MSG_FAILED_TO_BUY");
    EXPECT_EQ(TextAt(*message->gameObject(), "Buttons/OKButtonPanel/Button/Label"), "INAPPSHOP_BTN_CONFIRM");
    // A refusal must leave both sides as they were: the world still at step 0, and the container
    // still showing the same product.
    EXPECT_EQ(World::GetShopDisplayStepIdx(rig.f(), "SD_DAILY_LEFT"), 0);
    EXPECT_EQ(left->Product()->_gdShopPrd->id, "SP_DAILY_LEFT");
}

TEST_F(Shop, AnInactiveDisplayClosesThePopupAndRefreshesThePage) {
    Market* shop = OpenShop(MainTabType::Ordinary, SubTabType::Daily);
    ASSERT_NE(shop, nullptr);
    // A state of an earlier daily period: the display is not active now.
    ZR::Res::Shop::Display stale;
    stale.id = "SD_DAILY_LEFT";
    stale.openID = "GDShopPageRefresh@daily#1";
    // The state is written straight into the world with the shop already open, so the card on the
    // page was laid out before the display went stale.
    World::UpdateShopDisplayEntity(rig.f(), stale);
    auto* left = At(*shop, "Tabs/OrdinaryTab/Pages/DailyPage/Second/LeftContainer").GetComponent<M1ProductContainer>();
    // A stale display still opens its popup. The check that it is active comes with the purchase
    // button, which is why the popup is expected here and gone after the next click.
    ASSERT_TRUE(Click(*left->gameObject()->Find("BaseButton")));
    Step();
    auto* info = hub->IsWindowOfTypeObject<M1ProductInfo>();
    ASSERT_NE(info, nullptr);
    Settle();
    ASSERT_TRUE(Click(*info->gameObject()->Find("PurchaseButton")));
    Step();
    // The purchase ends in the client before a request is made. In its place the page asks for a
    // refresh under the current period's ID, not the stale one.
    EXPECT_TRUE(Calls("shop/buyPrdV3").empty()) << "nothing is bought";
    EXPECT_EQ(hub->IsWindowOfTypeObject<M1ProductInfo>(), nullptr);
    ASSERT_EQ(Calls("shop/refreshPage").size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(Calls("shop/refreshPage")[0]), (nlohmann::json{{"pageOpenID", OpenIDOf("DAILY")}}));
    // Both displays come back at step 0 under the current open ID. That ID makes SD_DAILY_LEFT
    // active again, as the world check below confirms.
    Answer("shop/refreshPage", R"({"newDisplays":[{"id":"SD_DAILY_LEFT","openID":")" + OpenIDOf("DAILY") +
                     R"(","stepIdx":0,"loopCount":0},{"id":"SD_DAILY_TOP","openID":")" + OpenIDOf("DAILY") +
                     R"(","stepIdx":0,"loopCount":0}]})");
    Step();
    // The loading window is looked up by the command's name, and handling the reply has to close
    // it.
    EXPECT_FALSE(hub->IsLoadingWindowOpened("shop/refreshPage"));
    EXPECT_TRUE(World::IsShopDisplayActiveNow(rig.f(), contOpens, "SD_DAILY_LEFT").has_value());
    EXPECT_EQ(left->Product()->_gdShopPrd->id, "SP_DAILY_LEFT");
}

TEST_F(Shop, TheVipIconFollowsTheLevelAndTheBackButtonRestoresTheLobby) {
    Market* shop = OpenShop(MainTabType::Ordinary, SubTabType::Daily);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->VipIcon(), nullptr);
    // The level is read from the world and not written as a number, so the first check holds
    // whatever level the rig starts with.
    const std::int32_t level = World::GetShopVipLevel(rig.f());
    EXPECT_EQ(shop->VipIcon()->name(), "vip" + std::to_string(level));
    rig.w().ReplaceWorldHeroShopVipLevel(1);
    Step();
    // The icon is fetched again after the change, because its name depends on the level and the
    // earlier object need not be the one now shown.
    ASSERT_NE(shop->VipIcon(), nullptr);
    EXPECT_EQ(shop->VipIcon()->name(), "vip1");
    EXPECT_EQ(TextAt(*shop->VipIcon(), "Level"), "1");
    Settle();
    ASSERT_TRUE(Click(At(*shop, "BlessingIcon")));
    Step();
    EXPECT_NE(hub->TopModal(), nullptr) << "the blessing popup";
    hub->ForceCloseAllModals();
    Step();
    Settle();
    ASSERT_TRUE(Click(At(*shop, "CloseButton")));
    Step();
    EXPECT_EQ(Market::Visible(&ui->Services()), nullptr);
    EXPECT_EQ(music, (std::vector<std::string>{"save", "shop", "restore"})) << "the music kept when the shop opened is back";
}

TEST_F(Shop, ACurrencyPurchaseReplyOpensTheSuccessMessage) {
    OpenShop(MainTabType::Ordinary, SubTabType::Daily);
    auto reply = ZR::ShareReply(ZR::Res::ShopBuyPrdV2{});
    reply->fec = "OK";
    reply->sendToMail = false;
    // No button is clicked and no request is sent. The reply is placed on a new entity under its
    // command name, and the open shop has to pick it up on the next step. With sendToMail false
    // the message is the one for a purchase without mail.
    rig.w().CreateEntity()->AddWorldProxyServerResp("shop/buyPrdV2", reply);
    Step();
    auto* message = hub->IsWindowOfTypeObject<UI::MsgPopup>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(TextAt(*message->gameObject(), "MessageText"), "MARKET_SUCCESS_TO_BUY_NOMAIL");
    // The success message is closed first. Otherwise the check below that no message popup is open
    // would find this one.
    hub->ForceCloseAllModals();
    Step();

    // A reply of another record type under the command is a failed purchase, never read as one.
    auto foreign = ZR::ShareReply(ZR::Res::MsgRcv{});
    // The foreign reply also says "OK", so its record type is the one thing that can make it fail.
    // A handler that looked at the code alone would report a success.
    foreign->fec = "OK";
    rig.w().CreateEntity()->AddWorldProxyServerResp("shop/buyPrdV2", foreign);
    Step();
    EXPECT_EQ(hub->IsWindowOfTypeObject<UI::MsgPopup>(), nullptr);
    ASSERT_NE(hub->GetToastMessage(), nullptr);
    // This failure is shown as a toast, while the refused purchase of a display is shown in a
    // message popup.
    EXPECT_EQ(hub->GetToastMessage()->shownText(), "MARKET_FAILED_TO_BUY");
}

TEST_F(Shop, TheSubscriptionIsClaimedOncePerDay) {
    // Bought three days ago for 30 days, claimed yesterday.
    ZR::Res::Shop::Subscr record;
    record.id = "SUB_MONTH";
    // The time elapsed is 3 * 86400 + 10 = 259210 seconds, or three whole days and ten seconds.
    // The day to claim is therefore 3, as the request below shows, and the extra ten seconds keep
    // the time off the exact day boundary.
    record.activeDayTime = rig.gameTime - 3 * 86400 - 10;
    record.activeDayCount = 30;
    record.lastClaimDay = 2;
    // make_shared builds a separate record from the local one, so later changes to the local do
    // not reach the world. The claim has to arrive through the reply.
    World::GetShopSubscrEntity(rig.f(), "SUB_MONTH")->ReplaceWorldShopSubscr(std::make_shared<ContextRecord::ShopSubscr>(record));
    Market* shop = OpenShop(MainTabType::Other, SubTabType::Daily);
    ASSERT_NE(shop, nullptr);
    Engine::SceneObject& page = At(*shop, "Tabs/OtherTab/Pages/SubscrPage");
    auto cards = page.GetComponentsInChildren<UI::Shop::ProductData>(false);
    // The size is asserted before the first card is taken, since indexing an empty vector is
    // undefined.
    ASSERT_EQ(cards.size(), 1u);
    UI::Shop::ProductData* card = cards[0];
    // The last claim was for day 2 and today is day 3, so a claim is open, and the state and
    // CheckClaim have to agree on that.
    EXPECT_EQ(card->_state, UI::Shop::JewelDeliveryState::Accessible);
    EXPECT_TRUE(card->CheckClaim());
    Settle();
    ASSERT_TRUE(Click(*card->gameObject()->Find("Content/Left/JewelIconSlot/PossibilityButton")));
    Step();
    ASSERT_EQ(Calls("shop/claimSubscr").size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(Calls("shop/claimSubscr")[0]), (nlohmann::json{{"subscrID", "SUB_MONTH"}, {"claimDay", 3}}));
    record.lastClaimDay = 3;
    // The reply carries the whole subscription record with lastClaimDay now equal to the day
    // claimed. Nothing is left to claim until the day number passes 3.
    Answer("shop/claimSubscr", R"({"newSubscr":)" + nlohmann::json{{"id", "SUB_MONTH"}, {"activeDayTime", record.activeDayTime},
                                                         {"activeDayCount", 30}, {"lastClaimDay", 3}}.dump() +
                     R"(,"addValuResults":[{"valuObj":{"category":"CRN","CRN":{"type":"diamond","amount":100}}}]})");
    Step();
    // This is the card found before the claim. It has to change in place, without the page being
    // opened again.
    EXPECT_EQ(card->_state, UI::Shop::JewelDeliveryState::Complete);
    EXPECT_FALSE(card->CheckClaim());
    EXPECT_FALSE(hub->IsLoadingWindowOpened("shop/claimSubscr"));
}

}  // namespace
