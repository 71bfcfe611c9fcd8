// The hub's menu and modal stacks: the invariants after every push and pop, the broadcasts
// (the stack-changed ones deferred to the end of the frame), closing through the bus, the
// backgrounds and the kept menu.
#include <gtest/gtest.h>

#include <functional>

#include "game/ui/UITestSupport.h"
#include "game/ui/framework/HubTestScreens.h"
#include "game/ui/menu/BadgeDots.h"
#include "game/ui/social/Mailbox.h"

namespace {

using namespace HubTest;

class HubStacks : public UITest::HubFixture {
protected:
    Broadcasts* broadcasts = nullptr;
    void SetUp() override {
        UITest::HubFixture::SetUp();
        Engine::SceneObject& listener = scene.Add(std::make_unique<Engine::SceneObject>("Listener"));
        broadcasts = &listener.AddComponent<Broadcasts>();
        events.StartListening<UI::IViewEventHandler>(listener);
        events.StartListening<UI::IValuBoardEventHandler>(listener);
        events.StartListening<UI::IWorldMapEventHandler>(listener);
    }

    std::vector<std::string> Names(const std::vector<Engine::SceneObject*>& entries) const {
        std::vector<std::string> out;
        for (auto* e : entries) out.push_back(e->name() + (e->activeSelf() ? "" : "(hidden)"));
        return out;
    }

    // The invariants that hold after every push of a template and every pop.
    void ExpectInvariants(const std::string& where) {
        SCOPED_TRACE(where);
        const auto modals = hub->ModalStack();
        for (std::size_t i = 0; i < modals.size(); ++i)
            EXPECT_EQ(modals[i]->activeSelf(), i + 1 == modals.size()) << "only the top modal is active: " << modals[i]->name();
        EXPECT_EQ(hub->GetModalBackground()->activeSelf(), !modals.empty());

        const auto menus = hub->MenuStack();
        bool covered = false, activeFull = false;
        for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
            auto* m = (*it)->GetComponent<UI::MenuUI>();
            EXPECT_EQ((*it)->activeSelf(), !covered) << (*it)->name();
            if (!covered && m->isUsingFullScreen) activeFull = true;
            covered = covered || m->isUsingFullScreen;
        }
        Engine::SceneObject* bg = hub->GetMenuBackground();
        const bool wantBg = !menus.empty() && !menus.back()->GetComponent<UI::MenuUI>()->isUsingFullScreen;
        EXPECT_EQ(bg->parent() == hub->GetMenuWinBase() && bg->activeSelf(), wantBg);
        if (wantBg) {
            const auto& kids = hub->GetMenuWinBase()->children();
            ASSERT_GE(kids.size(), 2u);
            EXPECT_EQ(kids[kids.size() - 2].get(), bg) << "the background lies directly below the top menu";
            EXPECT_EQ(kids.back().get(), menus.back());
        }
        EXPECT_EQ(hub->GetMainBase()->GetComponent<Engine::Canvas>()->enabled, !activeFull);
    }
};

// One step of a case: what it does, the stacks after it, the broadcasts it sends at once and
// those the end of its frame sends.
struct Step {
    std::string what;
    std::function<void(UI::UIBattle&)> act;
    std::vector<std::string> menus, modals;
    std::vector<std::string> sent;
    std::vector<std::string> sentAtFrameEnd;
};

TEST_F(HubStacks, InvariantsAndBroadcastsAfterEveryPushAndPop) {
    auto push = [](const char* name, bool full, bool mail = false, bool battle = false) {
        return [=](UI::UIBattle& h) { h.PushMenu(MenuTemplate(name, full, mail, battle)); };
    };
    auto modal = [](const char* name, bool force = false) {
        return [=](UI::UIBattle& h) { h.PushModal(ModalTemplate(name), force); };
    };
    auto pop = [](UI::UIBattle& h) { h.PopMenu(false); };
    auto popModal = [](UI::UIBattle& h) { h.PopModal(); };
    const std::vector<std::string> fullPush = {"HideIdleBattle", "DisableTouch", "ShowTitle(false)"};
    struct Case {
        std::string name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"two full-screen menus",
         {{"push A", push("A", true), {"A"}, {}, fullPush, {}},
          {"push B", push("B", true), {"A(hidden)", "B"}, {}, fullPush, {}},
          {"pop B", pop, {"A"}, {}, {}, {"EnableTouchInModal"}},
          {"pop A", pop, {}, {}, {"ShowIdleBattle"}, {"EnableTouch", "ShowTitle(true)", "EnableTouchInModal"}}}},
        {"a window over a full-screen menu",
         {{"push A", push("A", true), {"A"}, {}, fullPush, {}},
          {"push w", push("w", false), {"A", "w"}, {}, fullPush, {}},
          {"pop w", pop, {"A"}, {}, {}, {"EnableTouchInModal"}},
          {"pop A", pop, {}, {}, {"ShowIdleBattle"}, {"EnableTouch", "ShowTitle(true)", "EnableTouchInModal"}}}},
        {"windows only: the main base stays on",
         {{"push w1", push("w1", false), {"w1"}, {}, {"ShowTitle(false)"}, {}},
          {"push w2", push("w2", false), {"w1", "w2"}, {}, {"ShowTitle(false)"}, {}},
          {"pop w2", pop, {"w1"}, {}, {"ShowIdleBattle"}, {"EnableTouchInModal"}}}},
        {"a mail-box menu and a battle screen",
         {{"push m", push("m", false, true), {"m"}, {}, {"HideIdleBattle", "DisableTouch", "ShowTitle(false)"}, {}},
          {"push battle", push("battle", true, false, true), {"m(hidden)", "battle"}, {},
           {"HideIdleBattle", "DisableTouch", "DisableTouchInModal", "HideIdleBattle", "DisableTouch", "DisableTouchInModal",
            "ShowTitle(false)"},
           {}}}},
        {"modals over a menu",
         {{"push A", push("A", true), {"A"}, {}, fullPush, {}},
          {"modal p", modal("p"), {"A"}, {"p"}, {"DisableTouch", "DisableTouchInModal"}, {}},
          {"modal q", modal("q"), {"A"}, {"p(hidden)", "q"}, {}, {}},
          {"pop q", popModal, {"A"}, {"p"}, {}, {}},
          {"pop p", popModal, {"A"}, {}, {}, {"EnableTouchInModal"}},
          {"pop A", pop, {}, {}, {"ShowIdleBattle"}, {"EnableTouch", "ShowTitle(true)", "EnableTouchInModal"}}}},
        {"forced modal push",
         {{"modal p", modal("p"), {}, {"p"}, {"DisableTouch", "DisableTouchInModal"}, {}},
          {"modal q", modal("q"), {}, {"p(hidden)", "q"}, {}, {}},
          {"force r", modal("r", true), {}, {"r"}, {"DisableTouch", "DisableTouchInModal"}, {}},
          {"pop r", popModal, {}, {}, {}, {"EnableTouch", "ShowTitle(true)", "EnableTouchInModal"}}}},
        {"pops of empty stacks",
         {{"pop menu", pop, {}, {}, {}, {}}, {"pop modal", popModal, {}, {}, {}, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Step& s : c.steps) {
            broadcasts->Take();
            s.act(*hub);
            EXPECT_EQ(Names(hub->MenuStack()), s.menus) << s.what;
            EXPECT_EQ(Names(hub->ModalStack()), s.modals) << s.what;
            ExpectInvariants(c.name + ": " + s.what);
            EXPECT_EQ(broadcasts->Take(), s.sent) << s.what;
            Frame();
            EXPECT_EQ(broadcasts->Take(), s.sentAtFrameEnd) << s.what << " (deferred)";
        }
        hub->ForceCloseAllMenusAndModals();
        Frame();
    }
}

TEST_F(HubStacks, KeptMenuIsPushedAgainAndStaysOneEntry) {
    // The kept unit detail menu: pushing the object that is already on the stack moves it to
    // the top without a second entry, and popping it with dontDestroy keeps it for next time.
    Engine::SceneObject* detail = hub->GetUnitDetailInfoObject();
    ASSERT_NE(detail, nullptr);
    hub->PushMenu(MenuTemplate("A", false));
    broadcasts->Take();
    hub->OpenUnitDetailInfo();
    EXPECT_EQ(Names(hub->MenuStack()), (std::vector<std::string>{"A(hidden)", "UnitDetailInfo"}));
    EXPECT_TRUE(broadcasts->Take().empty()) << "not the only entry: no broadcast";
    EXPECT_EQ(PlayedSfx().back(), "UI_CHARACTER_POPUP");

    hub->PushMenu(*detail);  // already the top
    EXPECT_EQ(Names(hub->MenuStack()), (std::vector<std::string>{"A(hidden)", "UnitDetailInfo"}));
    hub->PushMenu(MenuTemplate("B", true));
    hub->PushMenu(*detail);  // already on the stack, below B
    EXPECT_EQ(Names(hub->MenuStack()), (std::vector<std::string>{"A(hidden)", "B(hidden)", "UnitDetailInfo"}));

    hub->PopMenu(true);
    EXPECT_EQ(Names(hub->MenuStack()), (std::vector<std::string>{"A(hidden)", "B"}));
    EXPECT_FALSE(detail->activeSelf());
    EXPECT_NE(detail->parent(), hub->GetMenuWinBase()) << "kept out of the menu base";
    hub->ForceCloseAllMenu();
    Frame();
    EXPECT_TRUE(hub->MenuStack().empty());
    broadcasts->Take();
    hub->OpenUnitDetailInfo();  // the only entry now
    EXPECT_EQ(Names(hub->MenuStack()), (std::vector<std::string>{"UnitDetailInfo"}));
    EXPECT_EQ(broadcasts->Take(), (std::vector<std::string>{"HideIdleBattle", "DisableTouch"}));
}

TEST_F(HubStacks, ScreensCloseThroughTheBus) {
    int cleared = 0, mainBaseOn = 0;
    hub->ModalWinBaseClearedEvent.AddListener([&] { ++cleared; });
    hub->MainBaseCanvasEnabledEvent.AddListener([&] { ++mainBaseOn; });

    int closes = 0;
    std::vector<TestMenu*> menus;
    for (const char* n : {"A", "B", "C"}) {
        auto* m = hub->PushMenu(MenuTemplate(n, true)).GetComponent<TestMenu>();
        m->OnClose.AddListener([&] { ++closes; });
        menus.push_back(m);
    }
    menus[2]->CloseMenu();  // closes the top
    EXPECT_EQ(Names(hub->MenuStack()), (std::vector<std::string>{"A(hidden)", "B"}));
    EXPECT_EQ(mainBaseOn, 0) << "A still uses the full screen";
    hub->ForceCloseAllMenu();
    EXPECT_EQ(closes, 3);
    EXPECT_TRUE(hub->MenuStack().empty());
    EXPECT_EQ(mainBaseOn, 1);

    // Modals: cleared only when the last one goes; a forced push runs no close handler.
    int modalCloses = 0;
    auto* p = hub->PushModal(ModalTemplate("p")).GetComponent<TestModal>();
    p->OnClose.AddListener([&] { ++modalCloses; });
    auto* q = hub->PushModal(ModalTemplate("q")).GetComponent<TestModal>();
    q->OnClose.AddListener([&] { ++modalCloses; });
    q->CloseModal();
    EXPECT_EQ(cleared, 0);
    EXPECT_EQ(modalCloses, 1);
    EXPECT_EQ(Names(hub->ModalStack()), (std::vector<std::string>{"p"}));
    hub->PushModal(ModalTemplate("q2"));
    hub->PushModal(ModalTemplate("r"), true);
    EXPECT_EQ(Names(hub->ModalStack()), (std::vector<std::string>{"r"}));
    EXPECT_EQ(modalCloses, 1) << "force-destroyed modals run no close handler";
    hub->TopModal()->CloseModal();
    EXPECT_EQ(cleared, 1);

    // A delegator keeps the modal open unless it closes it itself.
    auto* d = hub->PushModal(ModalTemplate("d")).GetComponent<TestModal>();
    int delegated = 0;
    d->CloseModalDelegator = [&] { ++delegated; };
    d->CloseModal();
    EXPECT_EQ(delegated, 1);
    EXPECT_EQ(Names(hub->ModalStack()), (std::vector<std::string>{"d"}));
    d->CloseModalDelegator = nullptr;
    d->CloseModal();
    EXPECT_TRUE(hub->ModalStack().empty());
    Frame();
}

TEST_F(HubStacks, BackgroundClicksGoToTheTopScreen) {
    // A window over a full-screen menu: the dim background between them closes the window.
    hub->PushMenu(MenuTemplate("A", true));
    hub->PushMenu(MenuTemplate("w", false));
    Frame();
    Engine::SceneObject* bg = hub->GetMenuBackground();
    // The window covers the middle of the screen; the background is hit at its corner.
    input.mousePosition = {20, 360, 0};
    input.mouseButtonDown = input.mouseButtonHeld = true;
    Frame();
    input.mouseButtonUp = true;
    input.mouseButtonHeld = false;
    EXPECT_TRUE(HitsAt({20, 360}, *bg));
    Frame();
    EXPECT_EQ(Names(hub->MenuStack()), (std::vector<std::string>{"A"}));

    // A modal that ignores background touches still takes the back key.
    auto* m = hub->PushModal(ModalTemplate("m", true)).GetComponent<TestModal>();
    AdvanceUnscaled(0.4f);
    input.mousePosition = {20, 360, 0};
    input.mouseButtonDown = input.mouseButtonHeld = true;
    Frame();
    input.mouseButtonUp = true;
    input.mouseButtonHeld = false;
    Frame();
    EXPECT_EQ(m->backKeys, 0);
    EXPECT_EQ(hub->ModalStack().size(), 1u);
    PressBack();
    EXPECT_TRUE(hub->ModalStack().empty());

    // Background clicks with empty stacks do nothing.
    hub->ForceCloseAllMenu();
    hub->ModalBGClicked();
    hub->MenuBGClicked();
    Frame();
}

TEST_F(HubStacks, OpeningAnimationRunsOnUnscaledTime) {
    clock.SetTimeScale(0);  // a full-screen menu pauses the game; popups still animate
    auto& go = hub->PushModal(ModalTemplate("p"));
    auto* modal = go.GetComponent<TestModal>();
    EXPECT_TRUE(modal->IsPlayingOpeningAnimation);
    EXPECT_FLOAT_EQ(go.GetComponent<Engine::RectTransform>()->localScale.x, 0.2f);
    EXPECT_FLOAT_EQ(go.GetComponent<Engine::CanvasGroup>()->alpha, 0.0f);
    EXPECT_EQ(PlayedSfx().back(), "UI_POPUP");
    AdvanceUnscaled(0.15f);
    EXPECT_TRUE(modal->IsPlayingOpeningAnimation);
    AdvanceUnscaled(0.2f);
    EXPECT_FALSE(modal->IsPlayingOpeningAnimation);
    EXPECT_FLOAT_EQ(go.GetComponent<Engine::RectTransform>()->localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(go.GetComponent<Engine::CanvasGroup>()->alpha, 1.0f);

    // Closed while it opens: the animation stops and the closing sound plays.
    auto& q = hub->PushModal(ModalTemplate("q"), false, "UI_SELECT");
    EXPECT_EQ(PlayedSfx().back(), "UI_SELECT") << "the opener's sound replaces the modal's";
    q.GetComponent<TestModal>()->CloseModal();
    EXPECT_EQ(PlayedSfx().back(), "UI_CLOSE");
    AdvanceUnscaled(0.4f);  // the killed tweens touch nothing
    EXPECT_EQ(Names(hub->ModalStack()), (std::vector<std::string>{"p"}));
}

TEST_F(HubStacks, WindowOfTypeSkipsMenusHiddenUnderAFullScreenMenu) {
    hub->PushMenu(MenuTemplate("battle", true, false, true));
    EXPECT_TRUE(hub->IsWindowOfTypeVisible<TestBattleScreen>());
    hub->PushMenu(MenuTemplate("B", true));
    EXPECT_FALSE(hub->IsWindowOfTypeVisible<TestBattleScreen>());
    EXPECT_NE(hub->IsWindowOfTypeObject<TestMenu>(), nullptr) << "B is a TestMenu";
    hub->PushModal(ModalTemplate("p"));
    EXPECT_NE(hub->IsWindowOfTypeObject<TestModal>(), nullptr);
    hub->PopMenu(false);
    EXPECT_TRUE(hub->IsWindowOfTypeVisible<TestBattleScreen>());
}

// The mailbox entry point on the hub's currency board holds its badge dot's updates while the
// boards are told so (a reward popup does, to show its mail only once it closes), then frees them.
TEST_F(HubStacks, TheMailboxBadgeHoldsItsUpdatesWhileTheBoardsSaySo) {
    auto* entry = hub->gameObject()->GetComponentInChildren<UI::Mailbox::MailBoxEntryPoint>(true);
    ASSERT_NE(entry, nullptr);
    auto* dot = entry->mailboxBadgeDot.ResolveComponent<UI::Badge::BadgeDot>(*entry->gameObject());
    ASSERT_NE(dot, nullptr) << "the entry point's badge dot";
    for (const bool held : {true, false}) {
        events.TriggerEvent<UI::IValuBoardEventHandler>(
            [held](UI::IValuBoardEventHandler& h) { h.SetMailboxBadgeUpdateDisabled(held); });
        EXPECT_EQ(dot->IsTempUpdateDisabled, held);
    }
}

// The skill-tester test mode, given to the assembly as the client reads it from its local
// configuration, shows the hub's skill tester; without it the tester stays hidden.
class HubSkillTester : public UITest::HubFixture, public ::testing::WithParamInterface<bool> {
protected:
    void ConfigureAssembly(UI::Assembly::InterfaceAssembly::Env& a) override { a.skillTesterMode = GetParam(); }
};

TEST_P(HubSkillTester, ShowsTheSkillTesterExactlyInItsTestMode) {
    Engine::SceneObject* tester = hub->GetMainBase()->Find("SkillTester");
    ASSERT_NE(tester, nullptr);
    EXPECT_EQ(tester->activeSelf(), GetParam());
}
INSTANTIATE_TEST_SUITE_P(HubStacks, HubSkillTester, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "InTheMode" : "OutsideIt"; });

}  // namespace
