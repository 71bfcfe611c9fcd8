// The lobby's event posters and their windows: the panel rules as tables, then the screens
// clicked through the event system over the fixture account: the posters show by their rules
// and go for good once their reward is taken, the remaining-time panel's text and triggers
// around a day, the attendance window checks the first open day (a refusal changes nothing),
// and the first-payment window shows as many rewards as it has slots, its buttons follow the
// purchase, and its reward is received; the store review prompt's review button opens the
// store page (an http or https address only) and leaves the prompt open; the newbie package's
// poster runs with its offer and its window shows the package and buys through the goods popup.
#include "game/ui/battle/BattleScreenRig.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/text/TextFormatter.h"
#include "game/protocol/EventReplies.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/lobby/MainLobby.h"
#include "game/ui/framework/SceneEnv.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/sidemenu/EventPosters.h"
#include "game/ui/sidemenu/EventRules.h"
#include "game/ui/sidemenu/SideMenuEnv.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldShop.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace {

using namespace UI::SideMenu;

TEST(EventPosterRules, TheRemainingTimeIsADayUpToAndWithExactly86400Seconds) {
    const struct {
        double remaining;
        RemainTimeTextPanelState state;
    } cases[] = {{0, RemainTimeTextPanelState::LessThanDay},
                 {86399, RemainTimeTextPanelState::LessThanDay},
                 {86400, RemainTimeTextPanelState::LessThanDay},
                 {86400.5, RemainTimeTextPanelState::MoreThanDay},
                 {86401, RemainTimeTextPanelState::MoreThanDay}};
    for (const auto& c : cases) EXPECT_EQ(RemainTimeStateFor(c.remaining), c.state) << c.remaining;
}

TEST(EventPosterRules, TheWindowsButtonsFollowTheirTables) {
    // First payment: count done, mail done, rewarded -> market, mail box, receive.
    const struct {
        bool count, mail, rewarded;
        FirstPaymentPanels panels;
    } payment[] = {{false, false, false, {true, false, false}},
                   {true, false, false, {false, true, false}},
                   {true, true, false, {false, false, true}},
                   {true, true, true, {false, false, false}},
                   {true, false, true, {false, false, false}},
                   // A mail counted before the purchase: the market still shows, and the receive button.
                   {false, true, false, {true, false, true}}};
    for (const auto& c : payment) EXPECT_EQ(FirstPaymentPanelsFor(c.count, c.mail, c.rewarded), c.panels) << c.count << c.mail << c.rewarded;

    // Attendance: ready, open days, final taken -> check, checked, final, final received.
    const struct {
        bool ready;
        int open;
        bool finalTaken;
        AttendancePanels panels;
    } attendance[] = {{true, 6, false, {true, false, false, false}},
                      {false, 5, false, {false, true, false, false}},
                      {false, 0, false, {false, false, true, false}},
                      {false, 0, true, {false, false, false, true}},
                      {true, 1, true, {true, false, false, true}}};
    for (const auto& c : attendance) EXPECT_EQ(AttendancePanelsFor(c.ready, c.open, c.finalTaken), c.panels) << c.ready << c.open << c.finalTaken;

    // The one-time-reward windows: the action until the condition holds, then receive until taken.
    EXPECT_EQ(OneTimeRewardPanelsFor(false, false), (OneTimeRewardPanels{true, false, false}));
    EXPECT_EQ(OneTimeRewardPanelsFor(true, false), (OneTimeRewardPanels{false, true, false}));
    EXPECT_EQ(OneTimeRewardPanelsFor(true, true), (OneTimeRewardPanels{false, false, true}));
}

constexpr double kGameTime = 1798000000.0;

class EventPosterScreen : public BattleScreenTest::ScreenFixture {
protected:
    // The account began an hour ago: the events dated from its begin day are running.
    ZR::Res::LoginRes LoginReply() override {
        ZR::Res::LoginRes r = WorldTreeTest::FixtureLogin();
        r.hero.gameBeginTime = kGameTime - 3600;
        return r;
    }
    void SetUp() override {
        ScreenFixture::SetUp();
        auto login = std::make_shared<ContextRecord::EventMgrLoginEvent>();
        login->eventID = AttendanceEventWindow::kEventID;
        login->startDayTime = rig.gameTime - 3600;
        login->loginDayTime = rig.gameTime - 3600;
        login->dayLogin = 2;
        login->daysRcvd = {1};
        World::GetLoginEventEntity(*rig.facade, AttendanceEventWindow::kEventID)->ReplaceWorldEventMgrLoginEvent(login);
        rig.Frame();
        Frame();
    }
    void BindPorts() override {
        ScreenFixture::BindPorts();
        Override<SideMenuEnv>([&](SideMenuEnv& env) {
            env.openRewards = [this](const std::vector<ZR::Res::AddValuResult>& r) { rewards.push_back(r.size()); };
            env.openRewardsThen = [this](const std::vector<ZR::Res::AddValuResult>& r, std::function<void()> onClosed) {
                rewards.push_back(r.size());
                rewardClosed = std::move(onClosed);
            };
        });
        Utilities::TextFormatter::SetGameData(rig.f().GameData());
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        Utilities::TextFormatter::SetGameData(nullptr);
    }
    Engine::SceneObject* Poster(const char* name) {
        Engine::SceneObject* posters = UI::FindDeep(*hub->gameObject(), "EventPosters");
        return posters != nullptr ? posters->Find(name) : nullptr;
    }
    template <class T>
    T* OpenFrom(const char* poster) {
        Engine::SceneObject* p = Poster(poster);
        EXPECT_NE(p, nullptr) << poster;
        if (p == nullptr || !Press(*p->Find("Button"))) return nullptr;
        Frame();
        return hub->TopMenu() != nullptr ? hub->TopMenu()->gameObject()->GetComponent<T>() : nullptr;
    }
    void SetIAREvent(bool rewardDone) {
        auto e = std::make_shared<ContextRecord::EventMgrIAREvent>();
        e->eventID = "FIRST_BUY";
        e->startDayTime = rig.gameTime - 3600;
        e->rewardDone = rewardDone;
        World::GetIAREventEntity(*rig.facade, "FIRST_BUY")->ReplaceWorldEventMgrIAREvent(e);
        rig.Frame();
        Frame();
    }
    // Hidden for good.
    bool Gone(const char* name) {
        Engine::SceneObject* p = Poster(name);
        auto* poster = p != nullptr ? p->GetComponent<EventPoster>() : nullptr;
        return poster != nullptr && poster->Gone() && !p->activeSelf();
    }
    static bool Shown(Engine::SceneObject& root, const char* path) { return root.Find(path) != nullptr && root.Find(path)->activeSelf(); }
    std::vector<std::size_t> rewards;
    std::function<void()> rewardClosed;
};

TEST_F(EventPosterScreen, ThePostersShowByTheirRulesAndTheFirstPaymentPosterGoesOnceItsRewardIsTaken) {
    for (const char* p : {"AttendanceEventPoster", "FreshmanRepresentEventPoster", "FirstPaymentEventPoster", "NightmareEventPoster", "ConnAccountEventPoster"}) {
        ASSERT_NE(Poster(p), nullptr) << p;
        EXPECT_TRUE(Poster(p)->activeSelf()) << p;
    }
    // The reward taken: the poster leaves the lobby for good (a purchase or a zone change later
    // does not bring it back).
    SetIAREvent(true);
    EXPECT_TRUE(Gone("FirstPaymentEventPoster"));
    rig.w().ReplaceWorldHeroShopInAppCount(2);
    rig.w().ReplaceWorldMainDungeonZone(2);
    rig.Frame();
    Frame();
    EXPECT_TRUE(Gone("FirstPaymentEventPoster"));
    EXPECT_TRUE(Poster("AttendanceEventPoster")->activeSelf());
}

class ExpiredNightmareScreen : public EventPosterScreen {
protected:
    // The account began long ago: its nightmare event is over.
    ZR::Res::LoginRes LoginReply() override { return WorldTreeTest::FixtureLogin(); }
};

TEST_F(ExpiredNightmareScreen, AnEndedNightmareEventHasNoPosterThoughItsUnlockIsOpen) {
    ASSERT_TRUE(World::IsNightmareEventReady(*rig.facade));
    EXPECT_TRUE(Gone("NightmareEventPoster"));
    // A server reply later does not bring it back.
    rig.w().ReplaceWorldMainDungeonZone(2);
    rig.Frame();
    Frame();
    EXPECT_TRUE(Gone("NightmareEventPoster"));
    EXPECT_TRUE(Poster("AttendanceEventPoster")->activeSelf());
}

TEST_F(EventPosterScreen, TheRemainingTimeShowsHoursUpToADayAndSetsItsTriggerOnEveryEndTimeAndOnChanges) {
    auto* window = OpenFrom<AttendanceEventWindow>("AttendanceEventPoster");
    ASSERT_NE(window, nullptr);
    Engine::SceneObject& o = *window->gameObject()->Find("RemainTimeTextPanel");
    auto* panel = o.GetComponent<RemainTimeTextPanel>();
    auto* animator = o.GetComponent<Engine::ParamAnimator>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(animator, nullptr);
    auto text = [&o] { return o.Find("RemainTimeText")->GetComponent<Engine::Text>()->text; };
    EXPECT_EQ(panel->State(), RemainTimeTextPanelState::MoreThanDay) << "the event's seven days";

    animator->ClearCalls();
    panel->SetEndTime(rig.gameTime + 86400);
    EXPECT_EQ(text(), "24:00:00");
    EXPECT_EQ(animator->CallLog(), (std::vector<std::string>{"trigger LessThanDay"}));
    // The same state again: the trigger is set once more after a new end time, not on frames.
    panel->SetEndTime(rig.gameTime + 3661);
    EXPECT_EQ(text(), "01:01:01");
    Frame();
    EXPECT_EQ(animator->CallLog().size(), 2u);

    animator->ClearCalls();
    panel->SetEndTime(rig.gameTime + 86401);
    EXPECT_NE(text(), "24:00:01");
    EXPECT_EQ(animator->CallLog(), (std::vector<std::string>{"trigger MoreThanDay"}));
    rig.gameTime += 2;
    Frame();
    EXPECT_EQ(text(), "23:59:59");
    EXPECT_EQ(animator->CallLog(), (std::vector<std::string>{"trigger MoreThanDay", "trigger LessThanDay"}));
    // At the end it stays, at 0.
    rig.gameTime += 90000;
    Frame();
    EXPECT_EQ(text(), "00:00:00");
    EXPECT_TRUE(o.activeSelf());
    // The window shown again: its started panel plays its state once more.
    animator->ClearCalls();
    window->OnShownAgain();
    EXPECT_EQ(animator->CallLog(), (std::vector<std::string>{"trigger LessThanDay"}));
}

TEST_F(EventPosterScreen, TheAttendanceWindowChecksTheFirstOpenDayAndARefusalChangesNothing) {
    auto* window = OpenFrom<AttendanceEventWindow>("AttendanceEventPoster");
    ASSERT_NE(window, nullptr);
    const auto cells = window->Cells();
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(cells[0]->Day(), 1);
    EXPECT_EQ(cells[0]->State(), AttendanceCellState::AfterAttendanceChecked);
    for (std::size_t i = 1; i < cells.size(); ++i) EXPECT_EQ(cells[i]->State(), AttendanceCellState::BeforeCheckingAttendance);
    Engine::SceneObject& w = *window->gameObject();
    EXPECT_TRUE(Shown(w, "Buttons/CheckAttendanceButtonPanel")) << "day 2 is ready";
    EXPECT_FALSE(Shown(w, "Buttons/AttendanceCheckedButtonPanel"));
    EXPECT_FALSE(Shown(w, "Buttons/ReceiveFinalRewardButtonPanel"));

    ASSERT_TRUE(Press(*w.Find("Buttons/CheckAttendanceButtonPanel/Button")));
    ASSERT_EQ(Sent().back(), "event/takeLoginEventReward");
    EXPECT_EQ(SentCall(sent.size() - 1).request.at("day"), 2);
    EXPECT_TRUE(hub->IsLoadingWindowOpened("event/takeLoginEventReward"));
    Answer("{}", "LOGINEVENT_NOT_READY");
    rig.Frame();
    EXPECT_FALSE(hub->IsLoadingWindowOpened("event/takeLoginEventReward"));
    EXPECT_EQ(cells[1]->State(), AttendanceCellState::BeforeCheckingAttendance);
    EXPECT_TRUE(rewards.empty());

    ASSERT_TRUE(Press(*w.Find("Buttons/CheckAttendanceButtonPanel/Button")));
    Answer(R"({"addValuResults":[{}],"loginEvent":{"eventID":"NEWONE","startDayTime":)" + std::to_string(rig.gameTime - 3600) +
           R"(,"loginDayTime":)" + std::to_string(rig.gameTime - 3600) + R"(,"dayLogin":2,"daysRcvd":[1,2]}})");
    rig.Frame();
    EXPECT_FALSE(hub->IsLoadingWindowOpened("event/takeLoginEventReward"));
    EXPECT_EQ(rewards, (std::vector<std::size_t>{1}));
    // The day turns once the reward popup closes; no day is ready until the next login day.
    EXPECT_EQ(cells[1]->State(), AttendanceCellState::BeforeCheckingAttendance);
    ASSERT_TRUE(rewardClosed);
    rewardClosed();
    EXPECT_EQ(cells[1]->State(), AttendanceCellState::CheckingAttendance);
    EXPECT_FALSE(Shown(w, "Buttons/CheckAttendanceButtonPanel"));
    EXPECT_TRUE(Shown(w, "Buttons/AttendanceCheckedButtonPanel"));
}

TEST_F(EventPosterScreen, TheFirstPaymentWindowShowsItsSlotsRewardsFollowsThePurchaseAndReceivesItsReward) {
    rig.w().ReplaceWorldHeroShopInAppCount(0);
    rig.w().ReplaceWorldHeroShopInAppMailCount(0);
    SetIAREvent(false);
    auto* window = OpenFrom<FirstPaymentEventPopup>("FirstPaymentEventPoster");
    ASSERT_NE(window, nullptr);
    Engine::SceneObject& w = *window->gameObject();
    // Four rewards, three slots.
    EXPECT_EQ(window->IconCount(), 3u);
    EXPECT_TRUE(Shown(w, "Buttons/OpenMarketButtonPanel"));
    EXPECT_FALSE(Shown(w, "Buttons/OpenMailBoxButtonPanel"));
    EXPECT_FALSE(Shown(w, "Buttons/ReceiveRewardButtonPanel"));

    // Bought: the mail box; its mail counted: the receive button.
    rig.w().ReplaceWorldHeroShopInAppCount(1);
    SetIAREvent(false);
    EXPECT_FALSE(Shown(w, "Buttons/OpenMarketButtonPanel"));
    EXPECT_TRUE(Shown(w, "Buttons/OpenMailBoxButtonPanel"));
    rig.w().ReplaceWorldHeroShopInAppMailCount(1);
    SetIAREvent(false);
    EXPECT_FALSE(Shown(w, "Buttons/OpenMailBoxButtonPanel"));
    ASSERT_TRUE(Shown(w, "Buttons/ReceiveRewardButtonPanel"));

    ASSERT_TRUE(Press(*w.Find("Buttons/ReceiveRewardButtonPanel/Button")));
    ASSERT_EQ(Sent().back(), "event/takeIAREventReward");
    EXPECT_EQ(SentCall(sent.size() - 1).request.at("eventID"), "FIRST_BUY");
    Answer("{}", "IAREVENT_NOT_DONE");
    rig.Frame();
    Frame();
    ASSERT_EQ(hub->TopMenu(), window) << "a refusal leaves the window";
    EXPECT_TRUE(rewards.empty());
    ASSERT_FALSE(Gone("FirstPaymentEventPoster"));

    ASSERT_TRUE(Press(*w.Find("Buttons/ReceiveRewardButtonPanel/Button")));
    Answer(R"({"addValuResults":[{},{}],"iarEvent":{"eventID":"FIRST_BUY","startDayTime":1,"rewardDone":true}})");
    rig.Frame();
    Frame();
    EXPECT_EQ(rewards, (std::vector<std::size_t>{2}));
    EXPECT_TRUE(hub->TopMenu() == nullptr || hub->TopMenu()->gameObject()->GetComponent<FirstPaymentEventPopup>() == nullptr);
    EXPECT_TRUE(World::IsFirstPaymentRewardReceived(*rig.facade));
    EXPECT_TRUE(Gone("FirstPaymentEventPoster"));
}

TEST_F(EventPosterScreen, TheStoreReviewButtonOpensTheStorePageAndLeavesThePromptOpen) {
    std::vector<std::string> opened;
    // The scenes' environment of the fixture's set with its web port recorded.
    Override<UI::SceneEnv>([&](UI::SceneEnv& env) { env.openURL = [&opened](const std::string& url) { opened.push_back(url); }; });
    for (const char* address : {"https://store.example.org/zr", "javascript:alert(1)"}) {
        texts.Add(UI::MainLobby::StoreReviewPopup::kStorePageTextID, address);
        Engine::SceneObject* popup = hub->PushModal("StoreReview/StoreReviewPopup");
        ASSERT_NE(popup, nullptr);
        AdvanceUnscaled(0.5f);
        ASSERT_TRUE(Press(*popup->Find("ConfirmButton")));
        EXPECT_EQ(hub->TopModal() != nullptr ? hub->TopModal()->gameObject() : nullptr, popup) << "the prompt stays";
        ASSERT_TRUE(Press(*popup->Find("CloseButton")));
        Frame();
        EXPECT_EQ(hub->TopModal(), nullptr);
    }
    // Only the web address was opened.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example.org/zr"}));
}

TEST_F(EventPosterScreen, TheNightmareAndAccountLinkWindowsOfferTheirWayToTheRewardFirst) {
    auto* nightmare = OpenFrom<NightmareEventWindow>("NightmareEventPoster");
    ASSERT_NE(nightmare, nullptr);
    Engine::SceneObject& n = *nightmare->gameObject();
    // No nightmare group cleared yet: the way to the dungeon, no reward.
    EXPECT_TRUE(Shown(n, "Buttons/GoToNightmareButtonPanel"));
    EXPECT_FALSE(Shown(n, "Buttons/ReceiveRewardButtonPanel"));
    EXPECT_FALSE(Shown(n, "Buttons/RewardReceivedButtonPanel"));
    // The event ends at the start of the day seven days after the account's begin day.
    auto* remain = n.Find("RemainTimeTextPanel")->GetComponent<RemainTimeTextPanel>();
    EXPECT_DOUBLE_EQ(remain->RemainTime(), World::GetNightmareEventEndTime(*rig.facade) - rig.gameTime);
    EXPECT_GT(remain->RemainTime(), 6 * 86400.0);
    ASSERT_TRUE(Press(*n.Find("Buttons/GoToNightmareButtonPanel/Button")));
    Frame();
    EXPECT_TRUE(hub->TopMenu() == nullptr || hub->TopMenu()->gameObject()->GetComponent<NightmareEventWindow>() == nullptr) << "the window closed";
    while (hub->TopMenu() != nullptr) {
        hub->TopMenu()->CloseMenu();
        Frame();
    }

    auto* link = OpenFrom<ConnAccountEventWindow>("ConnAccountEventPoster");
    ASSERT_NE(link, nullptr);
    Engine::SceneObject& l = *link->gameObject();
    EXPECT_TRUE(Shown(l, "Buttons/ConnAccountButtonPanel")) << "no sign-in link yet";
    EXPECT_FALSE(Shown(l, "Buttons/ReceiveRewardButtonPanel"));
    ASSERT_TRUE(Press(*l.Find("Buttons/ConnAccountButtonPanel/Button")));
    Frame();
    EXPECT_EQ(hub->TopMenu(), nullptr) << "the window closed";
    ASSERT_NE(hub->TopModal(), nullptr);
    EXPECT_EQ(hub->TopModal()->gameObject()->name(), "OptionAccountManage");
}

class NewbieScreen : public EventPosterScreen {
protected:
    // The currencies' pictures the window's price stands by.
    std::vector<std::string> ExtraPackages() const override { return {"ui_image"}; }
    // The newbie offer began 10000 s ago.
    ZR::Res::LoginRes LoginReply() override {
        ZR::Res::LoginRes r = EventPosterScreen::LoginReply();
        for (auto& offer : r.shop.crms)
            if (offer.crmID == "NewbiePack") offer.startDate = kGameTime - 10000;
        return r;
    }
    static constexpr double kEnd = kGameTime - 10000 + 259200;
};

TEST_F(NewbieScreen, TheNewbiePosterRunsWithItsOfferAndGoesOnceBoughtOrOver) {
    auto offer = [this](double startDate, bool purchased) {
        auto record = std::make_shared<ContextRecord::ShopCRM>();
        record->crmID = "NewbiePack";
        record->startDate = startDate;
        record->purchased = purchased;
        World::GetShopCRMEntity(*rig.facade, "NewbiePack")->ReplaceWorldShopCRM(record);
        rig.Frame();
        Frame();
    };
    Engine::SceneObject* p = Poster("NewbieEventPoster");
    ASSERT_NE(p, nullptr);
    auto* poster = p->GetComponent<NewbieEventPoster>();
    ASSERT_NE(poster, nullptr);
    auto text = [p](const char* path) { return p->Find(path)->GetComponent<Engine::Text>()->text; };
    // The offer runs three days: the product's title, its time left.
    EXPECT_TRUE(p->activeSelf());
    EXPECT_EQ(text("TitleText"), "Newbie Package");
    EXPECT_DOUBLE_EQ(poster->EndTime(), kEnd);
    EXPECT_EQ(text("RemainTimeText"), Utilities::TextFormatter::FormatTimeStringByInGame(poster->EndTime() - rig.gameTime));

    // Not started: hidden, and shown again with a new start; one hour left shows the hours.
    offer(0, false);
    EXPECT_FALSE(p->activeSelf());
    EXPECT_FALSE(poster->Gone());
    offer(rig.gameTime - 259200 + 3600, false);
    EXPECT_TRUE(p->activeSelf());
    EXPECT_EQ(text("RemainTimeText"), "01:00:00");
    // Its time up: gone for good, a later offer change does not bring it back.
    rig.gameTime += 3600;
    Frame();
    EXPECT_TRUE(Gone("NewbieEventPoster"));
    offer(rig.gameTime, false);
    EXPECT_TRUE(Gone("NewbieEventPoster"));
}

TEST_F(NewbieScreen, TheNewbieWindowShowsThePackageAndBuysThroughTheGoodsPopupUntilBought) {
    auto* window = OpenFrom<NewbieEventWindow>("NewbieEventPoster");
    ASSERT_NE(window, nullptr);
    Engine::SceneObject& w = *window->gameObject();
    auto text = [&w](const char* path) { return w.Find(path)->GetComponent<Engine::Text>()->text; };
    EXPECT_EQ(text("TitleText"), "Newbie Package");
    EXPECT_EQ(text("PriceText"), "3000") << "the game-currency price the shop shows";
    ASSERT_TRUE(Shown(w, "PriceIcon"));
    ASSERT_EQ(w.Find("PriceIcon")->childCount(), 1u) << "the price's currency beside it";
    EXPECT_EQ(w.Find("PriceIcon")->child(0)->name(), "gold");
    EXPECT_EQ(window->IconCount(), 4u) << "five valuables, four slots";
    EXPECT_FALSE(Shown(w, "AboutRefundTextPanel")) << "the language is not Korean";
    EXPECT_TRUE(Shown(w, "BuyButtonPanel"));
    auto* remain = w.Find("RemainTimeTextPanel")->GetComponent<RemainTimeTextPanel>();
    EXPECT_DOUBLE_EQ(window->EndTime(), kEnd);
    EXPECT_DOUBLE_EQ(remain->RemainTime(), window->EndTime() - rig.gameTime);

    // Buy: the shop's goods popup of the product over the window.
    ASSERT_TRUE(Press(*w.Find("BuyButtonPanel/Button")));
    AdvanceUnscaled(0.5f);
    ASSERT_NE(hub->TopModal(), nullptr);
    auto* info = hub->TopModal()->gameObject()->GetComponent<UI::Shop::M1ProductInfo>();
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->_gdShopPrd, nullptr);
    EXPECT_EQ(info->_gdShopPrd->id, "SP_NEWBIE_PACK");
    hub->ForceCloseAllModals();
    Frame();

    // Bought: no buy button, and the poster leaves the lobby.
    auto record = std::make_shared<ContextRecord::ShopCRM>(*World::GetShopCRMEntity(*rig.facade, "NewbiePack")->worldShopCRM().Value);
    record->purchased = true;
    World::GetShopCRMEntity(*rig.facade, "NewbiePack")->ReplaceWorldShopCRM(record);
    window->Init();
    EXPECT_FALSE(Shown(w, "BuyButtonPanel"));
    Frame();
    EXPECT_TRUE(Gone("NewbieEventPoster"));

    // A window whose product the game data lacks says so instead of opening the goods popup.
    std::vector<std::string> toasts;
    Override<SideMenuEnv>([&](SideMenuEnv& env) {
        env.toast = [&toasts](const std::string& t) { toasts.push_back(t); };
    });
    window->ProductID = "SP_NO_SUCH_PACK";
    window->Init();
    EXPECT_TRUE(Shown(w, "BuyButtonPanel")) << "no offer of it is bought";
    ASSERT_TRUE(Press(*w.Find("BuyButtonPanel/Button")));
    EXPECT_EQ(toasts, std::vector<std::string>{"Failed to buy a newbie pack."});
    EXPECT_EQ(hub->TopModal(), nullptr);
}

}  // namespace
