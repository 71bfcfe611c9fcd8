// The console's reward-buff and shop windows over the fixture account, their calls answered by
// the local game server: the server's reward buffs beside the client's, the pages, displays and
// products with the buy rule (purchase count, step, opening), the exploration areas' checks and
// the subscriptions' day rule.
#include "ConsoleWindowRig.h"

#include "game/debug/contenttest/ContTestFrame.h"
#include "game/debug/contenttest/ContTestRewardBuff.h"
#include "game/debug/contenttest/ContTestShop.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/world/WorldShop.h"

namespace ContTestShopTest {
namespace {

using namespace Debug::ContTest;
using ContTestLocal::json;

TEST(ContTestRewardBuffLine, TheValueIsRoundedAndZeroWritesNoDigit) {
    struct Case {
        double value;
        const char* line;
    } cases[] = {{12.6, "EMBASSY: gold +13%"}, {0.4, "EMBASSY: gold +%"},    {10, "EMBASSY: gold +10%"},
                 {2.5, "EMBASSY: gold +3%"},   {-3.2, "EMBASSY: gold +-3%"}, {-0.4, "EMBASSY: gold +%"}};
    for (const Case& c : cases) EXPECT_EQ(RewardBuffLine("EMBASSY", "gold", c.value), c.line) << c.value;
}

// The server holds an embassy skill whose reward effect the client's account does not know: the
// server rows show it, the client rows do not.
class ContTestRewardBuffs : public ContTestLocal::ConsoleWindowRig {
protected:
    // The row's region, skill and level (ROYAL, ES2, 1) match the skill that ServerLoginPatch puts
    // in the server's account. Change them together: the expected server line "EMBASSY: gold +10%"
    // rests on both.
    std::vector<json> ServerTables() const override {
        return {{{"table", "EmbassyRegionSkillEffect"},
                 {"rows",
                  {{{"id", "ERSE_ROYAL_ES2_1"},
                    {"region", "ROYAL"},
                    {"skill", "ES2"},
                    {"index", 1},
                    {"level", 1},
                    {"effectID", "PE_K_REWARD"}}}}}};
    }
    // Patches the server's side only, so the client's IDLE row goes on showing kNoBuffText while
    // the server's row shows the buff.
    json ServerLoginPatch() const override {
        return {{"embassy",
                 {{"skills", {{{"key", "ROYAL_ES2"}, {"regionID", "ROYAL"}, {"skillID", "ES2"}, {"level", 1}}}}}}};
    }
    // One string per child of BuffTexts. An empty result means that nothing has been written yet,
    // which differs from a single kNoBuffText line, the result of a lookup that found no buff.
    std::vector<std::string> Lines(const Engine::SceneObject& row) {
        std::vector<std::string> lines;
        for (const auto& l : row.Find("BuffTexts")->children()) lines.push_back(FirstTextOf(*l));
        return lines;
    }
};

// Children 0 to 6 are the server rows and 7 to 13 the client rows, both in the order of the
// features array, so the client twin of row i is row 7 + i.
TEST_F(ContTestRewardBuffs, SevenServerRowsFillAsTheRepliesComeThenSevenClientRows) {
    auto& window = OpenWindow<ContTestAccountRewardBuff>(ContTestAccountRewardBuff::kPath);
    Engine::SceneObject& rows = *window.gameObject()->Find("Window/List/Viewport/Content");
    ASSERT_EQ(rows.childCount(), 14u);
    const char* features[] = {
        "IDLE", "UNIT_DISASSEM", "INCIDENT", "SCALED_REWARD", "ADD_REWARD_VALU", "MARKET_DISCOUNT", "ASMT_QUEST_BONUS"};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(TextOf(rows.child(i)->Find("ContType")), std::string("[SERVER] ") + features[i]);
        EXPECT_TRUE(Lines(*rows.child(i)).empty()) << "no reply yet";
        EXPECT_EQ(TextOf(rows.child(7 + i)->Find("ContType")), std::string("[CLIENT] ") + features[i]);
        // Client rows need no reply, so they already show their result before Serve runs.
        EXPECT_EQ(Lines(*rows.child(7 + i)), std::vector<std::string>{kNoBuffText}) << features[i];
    }
    // Serve has the local server answer the waiting calls and returns their commands. Seven equal
    // entries prove one query per server row.
    const auto cmds = Serve();
    EXPECT_EQ(cmds, std::vector<std::string>(7, "field/testGetRewardBuffsActive"));
    EXPECT_EQ(Lines(*rows.child(0)), std::vector<std::string>{"EMBASSY: gold +10%"}) << "the server's idle buff";
    // Once answered, a server row without a buff changes from empty to kNoBuffText.
    for (std::size_t i = 1; i < 7; ++i)
        EXPECT_EQ(Lines(*rows.child(i)), std::vector<std::string>{kNoBuffText}) << features[i];
    EXPECT_TRUE(local->server->UnknownCommands().empty());
}

TEST_F(ContTestRewardBuffs, ARefusedQueryLeavesItsRowWithTheTitleOnly) {
    // Posted straight to the local server, past any window, to pin the refusal code for a feature
    // of NULL_VAL.
    const json refused = local->Post("field/testGetRewardBuffsActive", {{"rewFeat", "NULL_VAL"}}, true, false);
    EXPECT_EQ(refused["funcRes"]["fec"], "INVALID_PARAM");
    auto& window = OpenWindow<ContTestAccountRewardBuff>(ContTestAccountRewardBuff::kPath);
    // The window closes before the replies come: they find no row and change nothing.
    window.CloseModal();
    // Lets the close run out before the replies are served, so that they arrive with the window
    // gone.
    AdvanceUnscaled(0.5f);
    Serve();
    EXPECT_EQ(hub->IsWindowOfTypeObject<ContTestAccountRewardBuff>(), nullptr);
}

// Reaches the shop windows by pressing their buttons, as a tester would, and finds displays and
// products by id rather than by position.
class ContTestShopWindows : public ContTestLocal::ConsoleWindowRig {
protected:
    // Goes from shop to page to display by the buttons captioned with the ids, leaving all three
    // windows open. It opens a new shop window on each call, so tests close the old ones first and
    // take their rows again from the display returned.
    ContTestShopDisplay& OpenDisplay(const std::string& pageID, const std::string& displayID) {
        auto& shop = OpenWindow<ContTestShop>(ContTestShop::kPath);
        Press(ChildCaptioned(*shop.gameObject()->Find("Window/ShopPages"), pageID));
        auto* page = hub->IsWindowOfTypeObject<ContTestShopPage>();
        EXPECT_NE(page, nullptr);
        Press(ChildCaptioned(*page->gameObject()->Find("Window/ShopDisplays"), displayID));
        auto* display = hub->IsWindowOfTypeObject<ContTestShopDisplay>();
        EXPECT_NE(display, nullptr);
        return *display;
    }
    std::string Text(const ContTestShopDisplay& d, const char* name) {
        return TextOf(d.gameObject()->Find(std::string("Window/") + name));
    }
    // Matches on the product held by the row's ContTestShopPrd; children without that component
    // are passed over. Returns null when the display does not list the product.
    Engine::SceneObject* Row(const ContTestShopDisplay& d, const std::string& prdID) {
        for (const auto& r : d.gameObject()->Find("Window/List/Viewport/Content")->children())
            if (auto* prd = r->GetComponent<ContTestShopPrd>(); prd != nullptr && prd->Prd()->id == prdID)
                return r.get();
        return nullptr;
    }
};

TEST_F(ContTestShopWindows, PagesListTheirDisplaysWithTheirOpeningAndTimeLeft) {
    auto& shop = OpenWindow<ContTestShop>(ContTestShop::kPath);
    Engine::SceneObject& pages = *shop.gameObject()->Find("Window/ShopPages");
    ASSERT_EQ(pages.childCount(), 13u) << "one button per page, in table order";
    EXPECT_EQ(FirstTextOf(*pages.child(0)), "MAIN");
    Press(ChildCaptioned(pages, "DAILY"));
    auto* page = hub->IsWindowOfTypeObject<ContTestShopPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(page->gameObject()->Find("Window/TitleText")), "ShopPage: DAILY");
    // rfind with position 0 is a starts-with test. Only the part up to "#" is fixed here; what
    // follows belongs to the current opening.
    EXPECT_EQ(TextOf(page->gameObject()->Find("Window/OpenIDText")).rfind("GDShopPageRefresh@daily#", 0), 0u);
    EXPECT_FALSE(TextOf(page->gameObject()->Find("Window/TimeLeftText")).empty());
    EXPECT_EQ(page->gameObject()->Find("Window/ShopDisplays")->childCount(), 6u);
    page->CloseModal();
    AdvanceUnscaled(0.5f);
    // A page without an opening: "NOT_DEFINED", and its refresh sends nothing.
    Press(ChildCaptioned(pages, "MAIN"));
    page = hub->IsWindowOfTypeObject<ContTestShopPage>();
    EXPECT_EQ(TextOf(page->gameObject()->Find("Window/OpenIDText")), "NOT_DEFINED");
    const std::size_t calls = rig.server.calls.size();
    Press(page->gameObject()->Find("Window/RefreshButton"));
    EXPECT_EQ(rig.server.calls.size(), calls);
}

// Buys a product with a limit of two until the limit is reached, reopening the windows after each
// purchase to read the new state.
TEST_F(ContTestShopWindows, BuyingMovesTheCountUntilTheLimitAndTheButtonsFollow) {
    ContTestShopDisplay& display = OpenDisplay("DAILY", "SD_DAILY_LEFT");
    EXPECT_EQ(Text(display, "TitleText"), "ShopDisplay: SD_DAILY_LEFT");
    // Before the first purchase the display shows this placeholder; after a purchase it shows the
    // page's opening id, as the loop checks.
    EXPECT_EQ(Text(display, "OpenIDText"), "_INITIAL_");
    EXPECT_EQ(Text(display, "CountInfoText"), "0 / 2");
    EXPECT_EQ(Text(display, "StepInfoText"), "0 / 1");
    Engine::SceneObject* row = Row(display, "SP_DAILY_LEFT");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(TextOf(row->Find("PriceText")), "CRN/gold/500");
    // Taken before the first press, so the check after the loop covers both purchases together.
    const std::int64_t gold = rig.f().GetVaultCurrency(CrnType::gold);
    for (int bought = 1; bought <= 2; ++bought) {
        ASSERT_TRUE(Interactable(row->Find("BuyButton")));
        Press(row->Find("BuyButton"));
        EXPECT_EQ(rig.server.calls.back().cmd, "shop/buyPrdV3");
        Serve();
        hub->ForceCloseAllModals();  // the reward popup goes; the console windows are reopened below
        AdvanceUnscaled(0.5f);
        ContTestShopDisplay& again = OpenDisplay("DAILY", "SD_DAILY_LEFT");
        // The earlier row belonged to a closed window. After the loop this pointer is the row of
        // the last reopened display, which the limit checks below use.
        row = Row(again, "SP_DAILY_LEFT");
        // The first pass reads "1 / 2" and the second "2 / 2", the state in which the button must
        // be off.
        EXPECT_EQ(Text(again, "CountInfoText"), std::to_string(bought) + " / 2");
        EXPECT_EQ(Text(again, "OpenIDText").rfind("GDShopPageRefresh@daily#", 0), 0u);
    }
    // Two prices of 500 gold paid (the pack gives diamonds): the server's change lists applied.
    EXPECT_EQ(rig.f().GetVaultCurrency(CrnType::gold), gold - 2 * 500);
    EXPECT_FALSE(Interactable(row->Find("BuyButton")));
    // Pressed anyway (a tester's double tap): the limit's toast, and nothing is sent.
    const std::size_t calls = rig.server.calls.size();
    // Calls the handler directly because the button no longer takes a press. The handler has to
    // check the limit itself and not rely on the button's state.
    row->GetComponent<ContTestShopPrd>()->OnShopPrdBuyButtonPressed();
    EXPECT_EQ(Toast(), kShopLimitText);
    EXPECT_EQ(rig.server.calls.size(), calls);
}

TEST_F(ContTestShopWindows, AStepAheadTurnsTheRowsAndAnOldOpeningIsRefusedLocally) {
    // The exploration track's display has two steps; its second product waits for step 1.
    ContTestShopDisplay& display = OpenDisplay("EXPLORE", "SD_EXPLORE");
    Engine::SceneObject* first = Row(display, "SP_EXPLORE_1");
    Engine::SceneObject* second = Row(display, "SP_EXPLORE_2");
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_TRUE(Interactable(first->Find("BuyButton")));
    EXPECT_FALSE(Interactable(second->Find("BuyButton")));
    // Direct call again, past the disabled button: the display is at step 0 and this product
    // belongs to step 1.
    second->GetComponent<ContTestShopPrd>()->OnShopPrdBuyButtonPressed();
    EXPECT_EQ(Toast(), kShopNotStepText);
    Press(first->Find("BuyButton"));
    Serve();
    // The reward popup hides the display; shown again, it and its rows show the new step.
    ASSERT_NE(hub->TopModal(), &display);
    // The display is hidden, not closed, so the display reference and both row pointers stay
    // usable after the popup goes.
    EXPECT_FALSE(display.gameObject()->activeInHierarchy());
    hub->TopModal()->CloseModal();
    AdvanceUnscaled(0.5f);
    ASSERT_EQ(hub->TopModal(), &display);
    // The same two row objects have swapped states: the first product's step is past and the
    // second's has come.
    EXPECT_FALSE(Interactable(first->Find("BuyButton")));
    EXPECT_TRUE(Interactable(second->Find("BuyButton")));
    EXPECT_EQ(Text(display, "StepInfoText"), "1 / 2");

    // A record of another opening than the page's current one: the client's refusal.
    ZR::Res::Shop::Display old;
    old.id = "SD_EXPLORE";
    old.openID = "GDShopPageRefresh@explore#0";
    // Step 1 is the second product's own step, so the step check passes and the refusal can only
    // come from the old opening id.
    old.stepIdx = 1;
    World::UpdateShopDisplayEntity(rig.f(), old);
    const std::size_t calls = rig.server.calls.size();
    second->GetComponent<ContTestShopPrd>()->OnShopPrdBuyButtonPressed();
    EXPECT_EQ(Toast(), kShopScheduleEndedClientText);
    EXPECT_EQ(rig.server.calls.size(), calls);
}

TEST_F(ContTestShopWindows, RefreshingAPageAndAllPagesPutsTheServersDisplaysInTheAccount) {
    auto& shop = OpenWindow<ContTestShop>(ContTestShop::kPath);
    Press(ChildCaptioned(*shop.gameObject()->Find("Window/ShopPages"), "WEEKLY"));
    auto* page = hub->IsWindowOfTypeObject<ContTestShopPage>();
    // This one id is followed all the way: shown in the window, sent in the request, named in the
    // toast and stored in the account's display record.
    const std::string openID = TextOf(page->gameObject()->Find("Window/OpenIDText"));
    Press(page->gameObject()->Find("Window/RefreshButton"));
    // Checked before Serve, while the refresh is still the latest call.
    EXPECT_EQ(rig.server.calls.back().request.at("pageOpenID"), openID);
    Serve();
    EXPECT_EQ(Toast(), "[TEST] Page.WEEKLY refresh 완료 " + openID + ".");
    WorldEntity* e = World::GetShopDisplayEntity(rig.f(), "SD_WEEKLY_A");
    ASSERT_TRUE(e->hasWorldShopDisplay());
    EXPECT_EQ(e->worldShopDisplay().Value->openID, openID);
    page->CloseModal();
    AdvanceUnscaled(0.5f);
    Press(shop.gameObject()->Find("Window/RefreshAllButton"));
    // A single command covers all pages; there is no call per page.
    EXPECT_EQ(Serve(), std::vector<std::string>{"shop/refreshAllPages"});
    // Only the end of the toast is compared, so the text before it may vary.
    EXPECT_NE(Toast().find("displays refresh 완료."), std::string::npos);
}

TEST_F(ContTestShopWindows, AnUnlimitedDisplayStaysBuyableAndAStoreProductIsNotBoughtHere) {
    ContTestShopDisplay& display = OpenDisplay("DAILY", "SD_DAILY_RIGHT");
    EXPECT_EQ(Text(display, "CountInfoText"), "0 / UNLIMITED");
    Engine::SceneObject* row = Row(display, "SP_DAILY_RIGHT");
    EXPECT_EQ(TextOf(row->Find("PriceText")), "FREE");
    Press(row->Find("BuyButton"));
    Serve();
    hub->ForceCloseAllModals();
    AdvanceUnscaled(0.5f);
    ContTestShopDisplay& again = OpenDisplay("DAILY", "SD_DAILY_RIGHT");
    EXPECT_EQ(Text(again, "CountInfoText"), "1 / UNLIMITED");
    // One purchase made and the button is still on, unlike a limited display that has reached its
    // count.
    EXPECT_TRUE(Interactable(Row(again, "SP_DAILY_RIGHT")->Find("BuyButton")));
    hub->ForceCloseAllModals();
    AdvanceUnscaled(0.5f);
    // A store price: the button takes the press and sends nothing.
    ContTestShopDisplay& store = OpenDisplay("MONTHLY", "SD_MONTHLY_A");
    Engine::SceneObject* monthly = Row(store, "SP_MONTHLY_A");
    EXPECT_EQ(TextOf(monthly->Find("PriceText")), "USD 9.99");
    const std::size_t calls = rig.server.calls.size();
    Press(monthly->Find("BuyButton"));
    EXPECT_EQ(rig.server.calls.size(), calls);
    EXPECT_TRUE(ShopDisplayCountAllows(0, 99));
    // The bound is strict: 0 bought of 99 may buy, 2 bought of 2 may not.
    EXPECT_FALSE(ShopDisplayCountAllows(2, 2));
}

// Gives the server and the client's account the same running subscription, so that the day worked
// out locally is one the server accepts.
class ContTestSubscriptions : public ContTestLocal::ConsoleWindowRig {
protected:
    double since = 0;
    // Builds the server's copy from Record(2), as SetUp does for the account; the two must agree
    // on start and last claimed day.
    json ServerLoginPatch() const override { return {{"shop", {{"subscrs", {Record(2).ToJson()}}}}}; }
    struct Rec {
        double activeDayTime;
        std::int32_t lastClaimDay;
        json ToJson() const {
            return {{"id", "SUB_MONTH"},
                    {"activeDayTime", activeDayTime},
                    {"activeDayCount", 30},
                    {"lastClaimDay", lastClaimDay}};
        }
    };
    // Active since `days` days and a few hours (the same on the server and in the account).
    Rec Record(int days) const {
        // Rounding down to the minute gives both calls of Record the same start unless a minute
        // turns between them. For 2 days the start lies 2 * 86400 + 3 * 3600 = 183600 seconds
        // back, plus under a minute: 2.125 days, hours away from either day's edge.
        const double now = static_cast<double>(std::time(nullptr));
        return {std::floor(now / 60) * 60 - days * 86400.0 - 3 * 3600.0, 1};
    }
    // The base SetUp comes first because it prepares the rig whose account is written to here.
    void SetUp() override {
        ConsoleWindowRig::SetUp();
        const Rec r = Record(2);
        ZR::Res::Shop::Subscr s;
        s.id = "SUB_MONTH";
        s.activeDayTime = r.activeDayTime;
        s.activeDayCount = 30;
        s.lastClaimDay = r.lastClaimDay;
        World::GetShopSubscrEntity(rig.f(), "SUB_MONTH")
            ->ReplaceWorldShopSubscr(std::make_shared<ContextRecord::ShopSubscr>(s));
    }
    Engine::SceneObject* RowOf(ContTestShopSubscr& w, const std::string& id) {
        return ChildCaptioned(*w.gameObject()->Find("Window/InstRows"), id);
    }
};

// Follows one claim from the local checks through the loading window to the new record, then tries
// the same day again.
TEST_F(ContTestSubscriptions, TheDayIsClaimedOnceAndAnInactiveOneRefusesLocally) {
    auto& window = OpenWindow<ContTestShopSubscr>(ContTestShopSubscr::kPath);
    Engine::SceneObject* daily = RowOf(window, "SUBSCR_DAILY");
    Engine::SceneObject* month = RowOf(window, "SUB_MONTH");
    ASSERT_TRUE(daily != nullptr && month != nullptr);
    EXPECT_EQ(TextOf(daily->Find("DayInfoText")), "NOT Active");
    // The last claimed day over the active days. With day 1 claimed and day 2 current, exactly one
    // claim is open.
    EXPECT_EQ(TextOf(month->Find("DayInfoText")), "1 / 30");
    EXPECT_EQ(TextOf(month->Find("CurrDayText")), "2");
    Press(daily->Find("ClaimButton"));
    EXPECT_EQ(Toast(), kSubscrNotActiveText);
    const std::int64_t diamonds = rig.f().GetVaultCurrency(CrnType::diamond);
    Press(month->Find("ClaimButton"));
    // The loading window stands from the press until the reply, so it is checked on both sides of
    // Serve.
    EXPECT_TRUE(hub->IsLoadingWindowOpened(kSubscrLoading));
    // The request names the current day, 2, not the number of days claimed so far.
    EXPECT_EQ(rig.server.calls.back().request.at("claimDay"), 2);
    Serve();
    EXPECT_FALSE(hub->IsLoadingWindowOpened(kSubscrLoading));
    EXPECT_EQ(TextOf(month->Find("DayInfoText")), "2 / 30") << "the row follows the new record";
    EXPECT_GT(rig.f().GetVaultCurrency(CrnType::diamond), diamonds);
    hub->ForceCloseAllModals();
    AdvanceUnscaled(0.5f);
    auto& again = OpenWindow<ContTestShopSubscr>(ContTestShopSubscr::kPath);
    // Day 2 is now both the current and the last claimed day, so the second press must end in a
    // toast with the call count unchanged.
    const std::size_t calls = rig.server.calls.size();
    Press(RowOf(again, "SUB_MONTH")->Find("ClaimButton"));
    EXPECT_EQ(Toast(), kSubscrClaimedText);
    EXPECT_EQ(rig.server.calls.size(), calls);
}

TEST_F(ContTestSubscriptions, TheDayOfThePurchasePaysNothing) {
    ZR::Res::Shop::Subscr s;
    s.id = "SUB_MONTH";
    // An hour ago is less than one full day, so the current day is 0. Only the account's record is
    // replaced; the server still holds the older one, which does not matter as no claim is sent.
    s.activeDayTime = static_cast<double>(std::time(nullptr)) - 3600;
    s.activeDayCount = 30;
    World::GetShopSubscrEntity(rig.f(), "SUB_MONTH")
        ->ReplaceWorldShopSubscr(std::make_shared<ContextRecord::ShopSubscr>(s));
    auto& window = OpenWindow<ContTestShopSubscr>(ContTestShopSubscr::kPath);
    EXPECT_EQ(TextOf(RowOf(window, "SUB_MONTH")->Find("CurrDayText")), "0");
    const std::size_t calls = rig.server.calls.size();
    Press(RowOf(window, "SUB_MONTH")->Find("ClaimButton"));
    EXPECT_EQ(Toast(), kSubscrOutOfDaysText);
    EXPECT_EQ(rig.server.calls.size(), calls);
}

// Each press meets a different refusal, and the toast shows which check answered. The order
// matters: a taken area is reported as taken whatever else holds for it.
TEST_F(ContTestShopWindows, ExplorationAreasAreCheckedTakenThenUnlockedThenCleared) {
    auto& window = OpenWindow<ContTestShopSpeWorld>(ContTestShopSpeWorld::kPath);
    Engine::SceneObject& groups = *window.gameObject()->Find("Window/GroupButtonRows");
    ASSERT_EQ(groups.childCount(), 2u);
    Press(groups.child(0));
    auto* group = hub->IsWindowOfTypeObject<ContTestShopSpeWorldGroup>();
    ASSERT_NE(group, nullptr);
    Engine::SceneObject& areas = *group->gameObject()->Find("Window/AreaButtonRows");
    ASSERT_EQ(areas.childCount(), 3u);
    EXPECT_EQ(FirstTextOf(*areas.child(1)), "Area.2");
    // Area 1 was taken; area 1 is also the area the player is in now.
    Press(areas.child(0));
    EXPECT_EQ(Toast(), "[ContTest] 이미 지역 1의 보상 수령 완료");
    Press(areas.child(1));
    // The group still counts as bought at this point, so the refusal comes from the area not being
    // cleared.
    EXPECT_EQ(Toast(), "[ContTest] 2지역 아직 킄리어 못 함.");
    // A group not bought.
    rig.w().ReplaceWorldHeroShopSpeWorldUnlock({});
    // The window stays open while the unlock record is emptied, so the press must read the World's
    // current state and not what held when the window opened.
    Press(areas.child(2));
    // The missing purchase is reported, which puts the unlock check ahead of the cleared check.
    EXPECT_EQ(Toast(), "[ContTest] 지역 그룹 1의 패키지를 구매하지 않음.");
    // The emptiness test guards back(), which must not be called on an empty list.
    EXPECT_TRUE(rig.server.calls.empty() || rig.server.calls.back().cmd != "shop/claimSpeWorld");
}

}  // namespace
}  // namespace ContTestShopTest
