// Chapters and sections over the hub's own tutorial: the hand-over from section to section with
// its game-log indices, aborts and the host's error popup, lookups by path, the wait sections
// over the hub's clock, field battle screen, story player and tab bar, and a player running a
// chapter template of the package "tutorial" on the hub's lobby.
#include <gtest/gtest.h>

#include "game/tutorial/GenericSections.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/TutorialPlayers.h"
#include "game/tutorial/WaitSections.h"
#include "game/tutorial/support/HubTutorialRig.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/lobby/ZoneEnterPopup.h"

namespace {

using namespace TutorialHubTest;
using namespace ZR::Tutorial;

// A menu the back key closes, and a modal.
struct TestMenu final : UI::MenuUI {
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TestMenu>(*this); }
    void OnAndroidBackButton() override { CloseMenu(); }
};
struct TestModal final : UI::ModalUI {
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TestModal>(*this); }
    void OnAndroidBackButton() override {}
};

// A section that is done when told, or at once in its Proceed.
struct StepSection final : TutorialSection {
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<StepSection>(*this); }
    bool doneInProceed = false;
    std::string abortReason;
    int proceeded = 0;
    void Proceed() override {
        ++proceeded;
        if (!abortReason.empty() || abortWithoutReason) TriggerAbortedEvent(abortReason);
        else if (doneInProceed) TriggerProceedNextTutorialSectionEvent();
    }
    bool abortWithoutReason = false;
};

class TutorialChapter : public HubTutorialRig {
protected:
    // The game log's records, as "id:index".
    std::vector<std::string> logs;
    RecordingStories stories;
    void ConfigureTutorial(HubTutorial::Env& e) override {
        e.sendLog = [this](const std::string& id, std::int32_t index) { logs.push_back(id + ":" + std::to_string(index)); };
        e.storyPlayer = [this]() -> UI::IStoryPlayer* { return &stories; };
    }
    void TearDown() override {
        Drop();
        HubTutorialRig::TearDown();
    }

    // A chapter on the tutorial's board of sections S0..S(n-1) below it, chained in list order;
    // a second call replaces the first's.
    M2TutorialChapter& Chapter(std::size_t n) {
        Drop();
        Engine::SceneObject& root = Child(ChapterBoard(), "Chapter");
        auto& chapter = root.AddComponent<M2TutorialChapter>();
        for (std::size_t i = 0; i < n; ++i) {
            auto& s = Child(root, "S" + std::to_string(i)).AddComponent<StepSection>();
            chapter.TutorialSections.push_back(Ref("S" + std::to_string(i)));
            if (i + 1 < n) s.NextTutorialSections.push_back(Ref("../S" + std::to_string(i + 1)));
            sections.push_back(&s);
        }
        Init(chapter);
        return chapter;
    }
    void Init(M2TutorialChapter& chapter) {
        chapter_ = &chapter;
        chapter.Init("TUT_X", Toolkit());
        chapter.ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { finished.push_back(aborted); });
    }
    void Drop() {
        if (chapter_) chapter_->gameObject()->parent()->DestroyChild(*chapter_->gameObject());
        chapter_ = nullptr;
        sections.clear();
        finished.clear();
        logs.clear();
        // The error popups of the last chapter are closed as a player closes them.
        for (int i = 0; i < 4 && !Popups().empty(); ++i) PressBack();
    }

    M2TutorialChapter* chapter_ = nullptr;
    std::vector<StepSection*> sections;
    std::vector<bool> finished;  // per finish: aborted
};

TEST_F(TutorialChapter, HandsOverSectionBySectionAndLogsEachStart) {
    struct Case {
        const char* name;
        std::size_t sections;
        std::size_t doneInProceed;  // index of a section done within its own Proceed (or none)
        std::vector<std::string> logs;
    };
    const std::vector<Case> cases = {
        {"three in list order", 3, 99, {"TUT_X:0", "TUT_X:1", "TUT_X:2"}},
        // The successor's Proceed runs inside the hand-over, before the started event.
        {"the middle one done in its Proceed", 3, 1, {"TUT_X:0", "TUT_X:2", "TUT_X:1"}},
        {"no sections", 0, 99, {"TUT_X:0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& chapter = Chapter(c.sections);
        if (c.doneInProceed < c.sections) sections[c.doneInProceed]->doneInProceed = true;
        chapter.Proceed();
        for (StepSection* s : sections)
            if (s->gameObject()->activeSelf()) s->TriggerProceedNextTutorialSectionEvent();
        EXPECT_EQ(logs, c.logs);
        EXPECT_EQ(finished, std::vector<bool>{false});
        for (StepSection* s : sections) {
            EXPECT_EQ(s->proceeded, 1);
            EXPECT_FALSE(s->gameObject()->activeSelf());
        }
    }
}

TEST_F(TutorialChapter, AnAbortEndsTheChapterWithTheHostsPopupOnlyWhenItHasAReason) {
    for (const bool withReason : {true, false}) {
        SCOPED_TRACE(withReason);
        auto& chapter = Chapter(2);
        sections[0]->abortReason = withReason ? "broken" : "";
        sections[0]->abortWithoutReason = !withReason;
        chapter.Proceed();
        const auto shown = ShownErrors();
        EXPECT_EQ(Errors(), withReason ? std::vector<std::string>{"broken"} : std::vector<std::string>{});
        if (withReason && !shown.empty()) {
            EXPECT_GT(shown[0].line, 0) << shown[0].file;
        }
        EXPECT_EQ(finished, std::vector<bool>{withReason});
        EXPECT_EQ(sections[1]->proceeded, 0);
    }
}

TEST_F(TutorialChapter, LookupsByPathAbortWithThePathAndTheMissingPart) {
    Child(Canvas(), "Plain");
    Chapter(1);
    TutorialSection& s = *sections[0];
    std::vector<std::string> reasons;
    s.AbortedEvent.AddListener([&](const void*, const AbortedEventArgs& a) { reasons.push_back(a.Reason); });
    EXPECT_NE(s.FindGameObject("BattleSceneUI/Plain"), nullptr);
    EXPECT_EQ(s.FindGameObject("BattleSceneUI/Missing"), nullptr);
    EXPECT_EQ(s.GetComponent<UI::MenuUI>("BattleSceneUI/Plain"), nullptr);
    EXPECT_EQ(reasons, (std::vector<std::string>{"Cannot find BoutiqueInventory component. Check below path.\nBattleSceneUI/Missing",
                                                 "Cannot find BoutiqueInventory component. Check below path.\nBattleSceneUI/Plain"}));
}

// A wait section alone in a chapter on the tutorial's board, driven by the hub's frames.
class WaitSections : public TutorialChapter {
protected:
    template <class S>
    S& Make() {
        Drop();
        Engine::SceneObject& root = Child(ChapterBoard(), "Chapter");
        auto& chapter = root.AddComponent<M2TutorialChapter>();
        auto& section = Child(root, "Wait").AddComponent<S>();
        chapter.TutorialSections.push_back(Ref("Wait"));
        chapter_ = &chapter;
        waiting = &section;
        return section;
    }
    void Start() {
        Init(*chapter_);
        chapter_->Proceed();
    }
    // Frames of `dt` seconds until the chapter finishes (at most `limit`).
    int FramesToFinish(int limit, float dt = kFrame) {
        for (int i = 0; i < limit; ++i) {
            if (!finished.empty()) return i;
            Frame(dt);
        }
        return finished.empty() ? -1 : limit;
    }
    // A menu "Mail" on the hub's menu stack.
    TestMenu& PushMail() {
        Engine::SceneObject& o = Child(*uiMainRoot->Find("BattleSceneUI/MenuWinBase"), "Mail");
        auto& menu = o.AddComponent<TestMenu>();
        hub->PushMenu(o);
        return menu;
    }
    TutorialSection* waiting = nullptr;
};

TEST_F(WaitSections, ARealTimeWaitCountsOnThroughAPause) {
    for (const float rate : {1.0f, 0.0f}) {
        SCOPED_TRACE(rate);
        Make<WaitSection>().WaitingTime = 1.0f;
        time.SetTimeRate(rate);
        Frame(0.25f);  // the clock's frames last a quarter of a second of real time
        Start();
        EXPECT_EQ(FramesToFinish(10, 0.25f), 4);
    }
}

TEST_F(WaitSections, PauseUntilBattleStartPausesAfterTheBattleScreenAndRestoresTheSavedRate) {
    auto& section = Make<PauseUntilBattleStartSection>();
    Engine::SceneObject& first = Child(*section.gameObject(), "First");
    Engine::SceneObject& second = Child(*section.gameObject(), "Second");
    Engine::Button& next = ButtonChild(second, "Next");
    section.FirstSection = Ref("First");
    section.SecondSection = Ref("Second");
    section.NextButton = Ref("Second/Next");
    rig.w().ReplaceWorldHeroBuffSpeedMode(2);  // the screen opens on the fastest battle speed
    Frame(0.5f);
    Start();
    EXPECT_TRUE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    for (int i = 0; i < 5; ++i) Frame(0.5f);
    EXPECT_FALSE(second.activeSelf()) << "no battle screen yet";
    ASSERT_NE(hub->PushMenu("Field/FieldBattle"), nullptr);
    Frame(0.5f);  // seen
    const float speed = time.GetTimeRate();  // what the screen set
    EXPECT_GT(speed, 1.0f) << "a faster battle speed is what comes back";
    Frame(0.5f);  // 0.5 s
    Frame(0.5f);  // 1.0 s
    EXPECT_EQ(time.GetTimeRate(), speed);
    Frame(0.5f);  // 1.5 s: paused
    EXPECT_EQ(time.GetTimeRate(), 0.0f);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(second.activeSelf());
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(Click(*next.gameObject()));
    EXPECT_EQ(time.GetTimeRate(), speed);
    EXPECT_EQ(finished, std::vector<bool>{false});
}

TEST_F(WaitSections, StoryAndTabWaitsProceedWhenTheirStateHolds) {
    Make<WaitStoryFinishSection>();
    Start();  // no story plays: at once
    EXPECT_EQ(finished.size(), 1u);

    Make<WaitStoryStartSection>();
    Start();
    EXPECT_EQ(FramesToFinish(3), -1);
    stories.busy = true;
    EXPECT_EQ(FramesToFinish(3), 1);

    // The player taps the village tab; the back key takes the bar back to the main tab.
    EXPECT_TRUE(Click("BattleSceneUI/MainBase/SafeAreaPanel2/BottomMenu_02/Village/Btn/TogglePanel/Toggle"));
    AdvanceUnscaled(0.8f);
    ASSERT_EQ(hub->GetMainTabToggleBar()->GetSelectedIndex(), UI::MainTabIndex::VILLAGE);
    Make<WaitMainTabSelectedSection>();
    Start();
    EXPECT_EQ(FramesToFinish(3), -1);
    PressBack();
    ASSERT_EQ(hub->GetMainTabToggleBar()->GetSelectedIndex(), UI::MainTabIndex::MAIN);
    EXPECT_EQ(FramesToFinish(3), 0) << "seen in the back key's own frame";
}

TEST_F(WaitSections, WindowWaitsFindTheWindowBelowItsStackOrAbortWithTheStackPath) {
    struct Case {
        const char* name;
        bool stack, window, isMenu, opening;
        int frames;         // frames until the chapter ends (-1: still waiting)
        std::string popup;  // the abort's reason
    };
    const std::vector<Case> cases = {
        {"an open menu proceeds at once", true, true, true, false, 0, ""},
        {"a menu still opening waits", true, true, true, true, -1, ""},
        {"no window yet waits", true, false, true, false, -1, ""},
        {"a modal under the name aborts", true, true, false, false, 0,
         "Cannot find MenuUI component. Check below path.\nBattleSceneUI/MenuWinBase"},
        {"no stack aborts", false, false, true, false, 0, "Failed to find object. Check below path.\nBattleSceneUI/NoWinBase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& section = Make<WaitMenuUIOpenSection>();
        Engine::SceneObject& stack = *uiMainRoot->Find("BattleSceneUI/MenuWinBase");
        if (c.window) {
            if (c.isMenu)
                PushMail().IsPlayingOpeningAnimation = c.opening;
            else
                Child(stack, "Mail").AddComponent<TestModal>();
        }
        section.UIStackPath = c.stack ? "BattleSceneUI/MenuWinBase" : "BattleSceneUI/NoWinBase";
        section.TargetUIName = "Mail";
        Start();
        EXPECT_EQ(FramesToFinish(3), c.frames);
        EXPECT_EQ(Errors(), c.popup.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.popup});
        // The next case over an empty stack and no popup.
        hub->ForceCloseAllMenu();
        if (Engine::SceneObject* mail = stack.Find("Mail")) stack.DestroyChild(*mail);
        Frame();
    }
}

TEST_F(WaitSections, AModalWaitLooksForItsModalAFrameLaterThanAMenuWait) {
    auto& section = Make<WaitModalUIOpenSection>();
    Engine::SceneObject& stack = *uiMainRoot->Find("BattleSceneUI/MenuWinBase");
    Child(stack, "Mail").AddComponent<TestModal>();
    section.UIStackPath = "BattleSceneUI/MenuWinBase";
    section.TargetUIName = "Mail";
    Start();
    EXPECT_EQ(FramesToFinish(3), 1);
    EXPECT_TRUE(Errors().empty());
}

// The chapter the client plays first on the lobby ("TUT_001_F"), from the package: the lobby's
// enter button lifted over the dimming, the zone entry it opens, a short wait.
TEST_F(TutorialChapter, APlayerRunsItsChapterTemplateAndDropsItWhenItEnds) {
    ASSERT_FALSE(assets->IsLoaded("tutorial"));
    Engine::SceneObject& board = Child(*tutorial->Layer(), "Board");
    Engine::SceneObject& loading = *tutorial->Layer()->Find("TutorialHostLoadingWindow");
    M2TutorialPlayer player("TUT_001_F", ChapterTemplatePath("TUT_001_F"));
    player.Init(Toolkit(), &board);
    std::vector<bool> ended;
    player.PlayerFinishedEvent.AddListener([&](const void*, bool aborted) { ended.push_back(aborted); });
    player.Start();
    if (board.children().empty()) {
        EXPECT_TRUE(loading.activeSelf()) << "the loading window shows while the package loads";
        Frame();
    }
    EXPECT_FALSE(loading.activeSelf());
    ASSERT_EQ(board.children().size(), 1u);
    EXPECT_TRUE(assets->IsLoaded("tutorial"));
    EXPECT_EQ(logs, std::vector<std::string>{"TUT_001_F:0"});
    Engine::SceneObject* enter = board.Find("Tut001FTutorialChapter/TargetBoard/EnterButton");
    ASSERT_NE(enter, nullptr) << "the lobby's enter button is lifted over the dimming";
    EXPECT_TRUE(Click(*enter));
    EXPECT_EQ(logs, (std::vector<std::string>{"TUT_001_F:0", "TUT_001_F:1"}));
    AdvanceUnscaled(1.2f);  // the enter animation, then the zone entry opens
    ASSERT_NE(hub->TopMenu(), nullptr);
    EXPECT_NE(hub->TopMenu()->gameObject()->GetComponent<UI::ZoneEnterPopup>(), nullptr);
    EXPECT_EQ(uiMainRoot->Find("BattleSceneUI/MainBase/SafeAreaPanel1/Contents/Tabs/MainLobby/EnterButton"), enter)
        << "the button went back to the lobby";
    AdvanceUnscaled(0.6f);  // the last step's wait
    EXPECT_EQ(ended, std::vector<bool>{false});
    EXPECT_TRUE(board.children().empty());
    EXPECT_FALSE(assets->IsLoaded("tutorial"));
}

TEST_F(TutorialChapter, AMissingTemplateEndsThePlayerAsFailedWithThePath) {
    Engine::SceneObject& board = Child(*tutorial->Layer(), "Board");
    // An id no chapter of the fixture is authored for.
    M2TutorialPlayer player("TUT_098", ChapterTemplatePath("TUT_098"));
    player.Init(Toolkit(), &board);
    std::vector<bool> ended;
    player.PlayerFinishedEvent.AddListener([&](const void*, bool aborted) { ended.push_back(aborted); });
    player.Start();
    for (int i = 0; i < 3 && ended.empty(); ++i) Frame();
    EXPECT_EQ(ended, std::vector<bool>{true});
    const auto shown = ShownErrors();
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"Cannot find the tutorial chapter.\nTutorialChapters/Tut098TutorialChapter"});
    if (!shown.empty()) {
        EXPECT_GT(shown[0].line, 0);
    }
}

}  // namespace
