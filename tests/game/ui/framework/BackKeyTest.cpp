// The back key's order and the loading windows' opener ids; the covering tests.
#include <gtest/gtest.h>

#include "contexts/WorldContext.h"
#include "game/tutorial/GuideHost.h"
#include "game/tutorial/TutorialHost.h"
#include "game/tutorial/TutorialPlayers.h"
#include "game/tutorial/support/HubTutorialRig.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/framework/HubTestScreens.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/meta/TimeService.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/story/StoryPlayer.h"
#include "game/ui/tooltip/TooltipManager.h"
#include "platform/engine/AppHelper.h"

namespace {

using namespace HubTest;

// A chapter that runs from its start until the test ends it.
class HeldChapter final : public ZR::Tutorial::TutorialPlayer {
public:
    // Ready and playable from the start, so nothing in the chapter itself delays the host's start
    // of it.
    bool IsReady() override { return true; }
    bool IsPlayable() override { return true; }
    std::string GetTutorialID() const override { return "TUT_BACKKEY"; }
    void Start() override { running = true; }
    void End() {
        // Cleared before the event is raised, so whoever handles the event already sees the
        // chapter as stopped.
        running = false;
        PlayerFinishedEvent.Invoke(this, false);
    }
    bool running = false;
};

// A guide of one step that shows while the test says it is ready.
class HeldGuideStep final : public ZR::Guide::GuideStep {
public:
    // Keeps a reference to the fixture's flag, not a copy, so flipping the flag changes the answer
    // of steps that already exist. The flag must outlive the step.
    explicit HeldGuideStep(const bool& ready) : ready_(ready) {}
    std::string GetStepID() const override { return "Tutsc_backkey_01"; }
    bool IsStepReady() override { return ready_; }
    void ShowGuide() override {}
    void HideGuide() override {}

private:
    const bool& ready_;
};
class HeldGuide final : public ZR::Guide::GuidePlayer {
public:
    explicit HeldGuide(const bool& ready) : ready_(ready) {}
    std::string GetTutorialID() const override { return "BackKeyGuide"; }
    std::vector<std::unique_ptr<ZR::Guide::GuideStep>> CreateSteps() override {
        std::vector<std::unique_ptr<ZR::Guide::GuideStep>> steps;
        steps.push_back(std::make_unique<HeldGuideStep>(ready_));
        return steps;
    }
    bool IsPlayerReady() override { return true; }
    // Stays unfinished, which leaves the step's readiness as the one thing a test changes to show
    // or hide the guide.
    bool IsPlayerFinished() override { return false; }

private:
    const bool& ready_;
};

// The hub over a World from the fixture login, with the tutorial the client makes on top of it
// (its host and guide host register themselves with the back-key manager) and the story player
// beside it.
class BackKey : public TutorialHubTest::HubTutorialRig {
public:
    using UITest::HubFixture::hub;
    using UITest::HubFixture::uiManager;
    // Path of the bar under which Tap looks for a tab's toggle.
    static constexpr const char* kBar = "BattleSceneUI/MainBase/SafeAreaPanel2/BottomMenu_02";

    // Whether the test's guide step is ready to show; the guide is registered with the guides
    // the client's guide host takes when it starts.
    bool guideReady = false;
    // Not owned: StartChapter moves the chapter into the tutorial host and keeps this pointer to
    // watch and end it.
    HeldChapter* chapter = nullptr;
    ZR::Guide::GuideHost* guides = nullptr;
    UI::Story::StoryPlayer* story = nullptr;          // the story player beside the hub
    UI::IMainTabBar* tabBar = nullptr;                // the hub's own, below its bottom menu
    UI::Tooltip::TooltipManager* tooltips = nullptr;  // the hub's own

    std::vector<std::string> ExtraPackages() const override {
        auto packages = HubTutorialRig::ExtraPackages();
        packages.push_back("story_info");
        return packages;
    }
    // The story player the client puts beside the hub, over the rig's time service.
    void ConfigureAssembly(UI::Assembly::InterfaceAssembly::Env& a) override {
        // The base sets up its part first, so the story player is switched on over whatever it
        // chose.
        HubTutorialRig::ConfigureAssembly(a);
        a.storyPlayer = true;
    }

    void SetUp() override {
        // Registered before the base SetUp, which builds the tutorial and with it the guide host
        // that reads this list. The factory captures the fixture and the list is static, so
        // TearDown has to remove it again.
        ZR::Guide::GuideHost::Players().push_back([this] { return std::make_unique<HeldGuide>(guideReady); });
        HubTutorialRig::SetUp();
        // A fatal assertion in the base SetUp leaves only that function; without this check the
        // lines below would use objects that were not built.
        if (HasFatalFailure()) return;
        Engine::SceneObject* guideObject = tutorial->Layer()->Find("GuideHost");
        guides = guideObject != nullptr ? guideObject->GetComponent<ZR::Guide::GuideHost>() : nullptr;
        ASSERT_NE(guides, nullptr) << "the tutorial made no guide host";
        // A chapter or guide already running would swallow the back key by itself and make the
        // "nothing" cases pass for the wrong reason.
        ASSERT_FALSE(tutorial->Host()->IsStartedTutorialPlayerExist()) << "a chapter of the fixture login runs";
        ASSERT_FALSE(guides->IsPlayingGuideExists()) << "a guide of the fixture login shows";
        Engine::SceneObject* holder = uiMainRoot->Find("StoryPlayer");
        story = holder != nullptr ? holder->GetComponent<UI::Story::StoryPlayer>() : nullptr;
        ASSERT_NE(story, nullptr) << "the assembly made no story player";
        // The back key finds the story player through this static pointer, so it must be the same
        // object the tests drive.
        ASSERT_EQ(UI::GameInst::StoryPlayer, story) << "the back-key manager does not see the hub's story player";
        tabBar = hub->GetMainTabToggleBar();
        ASSERT_NE(tabBar, nullptr);
        ASSERT_EQ(uiManager->GetMainTabToggleBar(), tabBar) << "the hub did not hand its tab bar to the back-key manager";
        tooltips = uiMainRoot->Find("BattleSceneUI/TooltipPanel")->GetComponent<UI::Tooltip::TooltipManager>();
        ASSERT_NE(tooltips, nullptr);
        tooltips->screenSize = screenSize;
        // Drops any quit request left from before, so that a later QuitRequested speaks for this
        // test alone.
        Engine::AppHelper::Reset();
    }
    void TearDown() override {
        Engine::AppHelper::Reset();
        HubTutorialRig::TearDown();
        // Takes off the last factory, which is the one SetUp pushed, so pushes and pops must stay
        // paired. SetUp pushes before anything can fail, so the pair holds even when it stops
        // early.
        ZR::Guide::GuideHost::Players().pop_back();
    }

    // A chapter starts as the tutorial host starts the players of its start-up: on the pump's
    // next tick.
    void StartChapter() {
        auto made = std::make_unique<HeldChapter>();
        // Taken before the move, after which `made` is empty.
        chapter = made.get();
        tutorial->Host()->AddTutorialPlayer(std::move(made));
        Frame();
        ASSERT_TRUE(chapter->running) << "the host did not start the chapter";
    }
    void EndChapter() {
        // Does nothing for a chapter that was not started or has already ended, so the cleanup
        // after each case can call it without asking.
        if (chapter != nullptr && chapter->running) chapter->End();
        // Dropped before the frame in which the host goes on from the ended chapter, so the
        // fixture does not touch it afterwards.
        chapter = nullptr;
        Frame();
    }
    // The guide's step shows on the pump's next tick.
    void ShowGuide() {
        guideReady = true;
        Frame();
        ASSERT_TRUE(guides->IsPlayingGuideExists()) << "the guide's step did not show";
    }
    void HideGuide() {
        guideReady = false;
        Frame();
    }

    // A tap on a tab of the hub's tab bar ("Village", "Main"), and the tab's opening.
    void Tap(const std::string& tab) {
        // For "Village" the path is kBar followed by "/Village/Btn/TogglePanel/Toggle".
        EXPECT_TRUE(Click(std::string(kBar) + "/" + tab + "/Btn/TogglePanel/Toggle")) << tab;
        AdvanceUnscaled(0.8f);
    }
    // A story from the fixture's packages on screen over the hub.
    void PlayStory() {
        story->LoadAndPlayStories({"StoryCh01_03"}, [](bool) {});
        // Loading may take several frames, so the wait ends as soon as the id shows and gives up
        // after 60; the assertion below then tells a timeout from a start.
        for (int i = 0; i < 60 && story->storyIDInPlay() != "StoryCh01_03"; ++i) Frame();
        ASSERT_EQ(story->storyIDInPlay(), "StoryCh01_03") << "the story did not start";
        ASSERT_TRUE(story->IsBusy());
    }
    // The player skips the story on screen: its skip button, then OK on the question.
    void SkipStory() {
        Engine::SceneObject* shown = story->storyInPlay();
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(Click(*shown->Find("MainCanvas/Chat/DialogSkipButton")));
        // Time passes between the two clicks so that the question is up before its OK button is
        // pressed.
        AdvanceUnscaled(0.4f);
        ASSERT_TRUE(Click(*shown->Find("MainCanvas/Chat/MsgPopupBG/SkipPopup/Buttons/OKButtonPanel/Button")));
        AdvanceUnscaled(0.2f);
        ASSERT_FALSE(story->IsBusy()) << "the skip did not end the story";
    }
};

TEST_F(BackKey, GoesToTheFirstThatTakesIt) {
    struct Case {
        std::string name;
        std::function<void(BackKey&)> arrange;
        // Steers the case twice: it decides what is pushed before the arrangement and which checks
        // run after the key.
        std::string expect;  // what the back key reached
    };
    const std::vector<Case> cases = {
        {"a loading window", [](BackKey& t) { t.hub->OpenLoadingWindow("field/startBattle", false); }, "nothing"},
        {"a heavy loading window", [](BackKey& t) { t.hub->OpenLoadingWindow("SystemReboot", true); }, "nothing"},
        {"a story playing", [](BackKey& t) { t.PlayStory(); }, "nothing"},
        {"outside the battle scene", [](BackKey& t) { t.uiManager->battleSceneActive = false; }, "nothing"},
        {"a tutorial chapter running", [](BackKey& t) { t.StartChapter(); }, "nothing"},
        {"a guide step showing", [](BackKey& t) { t.ShowGuide(); }, "nothing"},
        {"a tooltip", [](BackKey& t) { t.tooltips->ShowTextTooltip({200, 600}, "Title", "Body"); }, "tooltip"},
        {"a modal over a menu", [](BackKey&) {}, "modal"},
        {"a menu", [](BackKey&) {}, "menu"},
        {"the tab bar on another tab", [](BackKey& t) { t.Tap("Village"); }, "main tab"},
        {"the tab bar on the main tab", [](BackKey&) {}, "quit popup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters are static, so without the reset a press taken in one case would be counted
        // in the next.
        TestMenu::taken = TestModal::taken = 0;
        if (c.expect != "main tab" && c.expect != "quit popup") {
            // Put under every case except the two about the tab bar. In the "nothing" cases a menu
            // and a modal are therefore waiting, and the test shows that neither gets the key.
            hub->PushMenu(MenuTemplate("M", true));
            // The "menu" case goes without the modal, which would otherwise take the key first.
            if (c.expect != "menu") hub->PushModal(ModalTemplate("P"));
        }
        // Runs before the arrangement, so a tooltip open at the press is one the case itself
        // opened.
        if (tooltips->IsTooltipOpened()) tooltips->CloseCurrentOpenedTooltip();
        c.arrange(*this);
        PressBack();
        const bool anyTaken = TestMenu::taken + TestModal::taken > 0;
        if (c.expect == "nothing") {
            EXPECT_FALSE(anyTaken);
            // The menu pushed above must still be there: the press neither reached it nor closed
            // it.
            EXPECT_EQ(hub->MenuStack().size(), 1u);
        } else if (c.expect == "tooltip") {
            EXPECT_FALSE(tooltips->IsTooltipOpened());
            EXPECT_FALSE(anyTaken) << "the tooltip alone closes";
        } else if (c.expect == "modal") {
            EXPECT_EQ(TestModal::taken, 1);
            EXPECT_EQ(TestMenu::taken, 0) << "a modal wins over the menu below it";
            EXPECT_TRUE(hub->ModalStack().empty());
        } else if (c.expect == "menu") {
            EXPECT_EQ(TestMenu::taken, 1);
            EXPECT_TRUE(hub->MenuStack().empty());
        } else if (c.expect == "main tab") {
            EXPECT_EQ(tabBar->GetSelectedIndex(), UI::MainTabIndex::MAIN);
            // Going back to the main tab uses up the press, so no quit question opens with it.
            EXPECT_TRUE(hub->ModalStack().empty());
        } else {
            // The quit confirmation; No closes it, Yes quits.
            auto* popup = hub->TopModal() ? hub->ModalStack().back()->GetComponent<UI::MsgPopup>() : nullptr;
            // With an empty modal stack the popup is null, and the test stops here instead of
            // dereferencing it.
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->_messageText->text()->text, "CONFIRM_APPLICATION_QUIT");
            EXPECT_TRUE(popup->_yesButtonPanel->activeSelf());
            EXPECT_TRUE(popup->_noButtonPanel->activeSelf());
            EXPECT_FALSE(popup->_okButtonPanel->activeSelf());
            // Sounds are cleared at the end of each case, so the first one played since then must
            // be the popup's.
            EXPECT_EQ(PlayedSfx().front(), "UI_MESSAGE_POPUP");
            // The popup is given time to open before its button is clicked; the second popup below
            // gets the same wait.
            AdvanceUnscaled(0.4f);
            EXPECT_TRUE(Click(*popup->_noButton->gameObject()));
            EXPECT_TRUE(hub->ModalStack().empty());
            EXPECT_FALSE(Engine::AppHelper::QuitRequested());
            PressBack();
            AdvanceUnscaled(0.4f);
            // Fetched anew from the stack, because No closed the first popup and this press opened
            // another.
            auto* again = hub->ModalStack().back()->GetComponent<UI::MsgPopup>();
            EXPECT_TRUE(Click(*again->_yesButton->gameObject()));
            EXPECT_TRUE(Engine::AppHelper::QuitRequested());
        }
        // Put everything back for the next case.
        hub->CloseLoadingWindow("field/startBattle");
        // Closing an id that is not open changes nothing, so both closes can run after every case.
        hub->CloseLoadingWindow("SystemReboot");
        EndChapter();
        HideGuide();
        uiManager->battleSceneActive = true;
        // Also removes the quit popup, and the menu and modal that the "nothing" and tooltip cases
        // leave behind.
        hub->ForceCloseAllMenusAndModals();
        Frame();
        if (story->IsBusy()) SkipStory();
        // Left until the windows, menus, modals and story are gone, so that nothing lies over the
        // tab being tapped.
        if (tabBar->GetSelectedIndex() != UI::MainTabIndex::MAIN) Tap("Main");
        // Comes last because the cleanup itself may play sounds, such as those of the taps.
        ClearSfx();
    }
}

TEST_F(BackKey, LoadingWindowsCountTheirOpenerIds) {
    using Ids = std::vector<std::string>;
    struct Op {
        char kind;  // 'l' open light, 'h' open heavy, 'w' World open light, 'c' close
        std::string id;
        // Whether each window is expected to be visible right after this operation.
        bool lightOn, heavyOn;
    };
    // In the third case the heavy list holds "a" and "b", so that window stays on through both
    // closes of "a" and goes off with "b". The light list holds a single "a" and goes off at the
    // first close.
    const std::vector<std::pair<std::string, std::vector<Op>>> cases = {
        {"one id twice needs two closes",
         {{'l', "unit/ascendV2", true, false}, {'l', "unit/ascendV2", true, false}, {'c', "unit/ascendV2", true, false},
          {'c', "unit/ascendV2", false, false}}},
        {"the World event opens an id once",
         {{'w', "field/startBattle", true, false}, {'w', "field/startBattle", true, false}, {'c', "field/startBattle", false, false}}},
        {"each window counts its own list",
         {{'l', "a", true, false}, {'h', "a", true, true}, {'h', "b", true, true}, {'c', "a", false, true},
          {'c', "a", false, true}, {'c', "b", false, false}}},
        {"closing an id that is not open changes nothing", {{'h', "a", false, true}, {'c', "zzz", false, true}, {'c', "a", false, false}}},
    };
    for (const auto& [name, ops] : cases) {
        SCOPED_TRACE(name);
        for (const Op& op : ops) {
            if (op.kind == 'l') hub->OpenLoadingWindow(op.id, false);
            if (op.kind == 'h') hub->OpenLoadingWindow(op.id, true);
            // Unlike a direct open, this adds an id only when it is not listed yet: two of these
            // need one close, two direct opens need two.
            if (op.kind == 'w') hub->OnWorldEventAnyOpenLoadingWindow(op.id, false);
            if (op.kind == 'c') hub->CloseLoadingWindow(op.id);
            EXPECT_EQ(hub->LoadingWindowLight()->activeSelf(), op.lightOn) << op.kind << " " << op.id;
            EXPECT_EQ(hub->LoadingWindowHeavy()->activeSelf(), op.heavyOn) << op.kind << " " << op.id;
            EXPECT_EQ(hub->IsAnyLoadingWindowOpened(), op.lightOn || op.heavyOn);
        }
        // Both lists must be empty here, since the next case goes on with the same hub.
        EXPECT_EQ(hub->LoadingWinLightCallers(), Ids{});
        EXPECT_EQ(hub->LoadingWinHeavyCallers(), Ids{});
    }
    hub->OpenLoadingWindow("a", false);
    hub->OpenLoadingWindow("b", false);
    hub->OpenLoadingWindow("a", false);
    EXPECT_EQ(hub->LoadingWinLightCallers(), (Ids{"a", "b", "a"})) << "in opening order, duplicates kept";
    hub->CloseLoadingWindow("a");
    EXPECT_EQ(hub->LoadingWinLightCallers(), (Ids{"b", "a"})) << "one occurrence, the first";
    // The second opening of "a" still counts after one close.
    EXPECT_TRUE(hub->IsLoadingWindowOpened("a"));
    // This id is refused with an exception, for no opener should go without a name of its own.
    EXPECT_THROW(hub->OpenLoadingWindow("_NOT_DEFINED_", false), ZRException);

    // The World's events reach the hub through its listener entity.
    hub->CloseLoadingWindow("a");
    // The list held "b" and "a" after the first close, so one close of each empties it.
    hub->CloseLoadingWindow("b");
    WorldEntity* ui = rig.contexts.world().worldListenerUIEntity();
    ASSERT_NE(ui, nullptr);
    // Only the registration is checked here; the handler was called directly in the cases above.
    ASSERT_TRUE(ui->hasWorldEventAnyOpenLoadingWindowListener());
}

TEST_F(BackKey, CoveringTests) {
    // The starting state has to be free of interruptions, or the negative checks below would prove
    // nothing.
    EXPECT_TRUE(hub->NotInterruptedByUI());
    EXPECT_FALSE(hub->IsAnyBaseCoveringUIOpen());
    PlayStory();
    EXPECT_FALSE(hub->NotInterruptedByUI()) << "a story plays";
    EXPECT_FALSE(hub->IsAnyBaseCoveringUIOpen()) << "a story does not cover";
    SkipStory();
    EXPECT_TRUE(hub->NotInterruptedByUI());
    rig.contexts.world().SetWorldEntryBattleStatus("MainBattle", "1");
    EXPECT_FALSE(hub->NotInterruptedByUI()) << "an entry battle is set";
    EXPECT_FALSE(hub->IsPossibleAccountLevelUp());
    // Removed so that the checks that follow depend on the loading window alone.
    rig.contexts.world().RemoveWorldEntryBattleStatus();
    hub->OpenLoadingWindow("x", true);
    // A heavy loading window covers the base, yet it is not counted among menus and modals, as the
    // next line shows.
    EXPECT_TRUE(hub->IsAnyBaseCoveringUIOpen());
    EXPECT_FALSE(hub->IsAnyMenuModalWindowOpened());
    hub->CloseLoadingWindow("x");
    hub->PushModal(ModalTemplate("p"));
    EXPECT_TRUE(hub->IsAnyMenuModalWindowOpened());
    EXPECT_FALSE(hub->NotInterruptedByUI());
}

TEST_F(BackKey, TimeOverDefeatToastsOnlyWhenNothingCoversTheMainTab) {
    struct Case {
        std::string name;
        // The first two cases differ in this value alone: 1 brings the toast, 0 does not.
        std::int32_t defeatType;
        bool modal, storyBusy;
        bool toast;
    };
    const std::vector<Case> cases = {
        {"time over", 1, false, false, true},
        {"another defeat", 0, false, false, false},
        {"covered by a modal", 1, true, false, false},
        {"a story plays", 1, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.modal) hub->PushModal(ModalTemplate("p"));
        if (c.storyBusy) PlayStory();
        // Emptied so that the message shown in an earlier case cannot pass for a new one.
        hub->GetToastMessage()->Text->SetText("");
        // Cleared after the arrangement, since opening a modal or a story may play sounds of its
        // own.
        ClearSfx();
        hub->OnBtlMgrProxyAnyBattleDefeated("IdleBattle", c.defeatType);
        // Comparing the match with the expected flag covers both directions: the message must
        // appear when `toast` is true and must be absent when it is false.
        EXPECT_EQ(hub->GetToastMessage()->shownText() == "BTL_TIME_OVER_MSG", c.toast);
        // The whole list is compared, so a toast must play exactly this one sound.
        EXPECT_EQ(PlayedSfx() == std::vector<std::string>{"UI_MESSAGE_POPUP"}, c.toast);
        if (c.storyBusy) SkipStory();
        // Closes the modal of the covered case, so the story case that follows is blocked by the
        // story alone.
        hub->ForceCloseAllModals();
        Frame();
    }
}

}  // namespace
