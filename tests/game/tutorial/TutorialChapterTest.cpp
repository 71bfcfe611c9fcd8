// Chapters and sections: the hand-over from section to section with its game-log indices, aborts,
// lookups by path, the generic and wait sections, and a player running a chapter template.
#include <gtest/gtest.h>

#include "game/base/Log.h"

#include "game/tutorial/GenericSections.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/TutorialPlayers.h"
#include "game/tutorial/WaitSections.h"
#include "game/tutorial/support/TutorialRig.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/MenuUI.h"

namespace {

using namespace TutorialTest;
using namespace ZR::Tutorial;

struct TestMenu final : UI::MenuUI {
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TestMenu>(*this); }
    void OnAndroidBackButton() override {}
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

struct ChapterRig {
    ChapterRig() : toolkit(world.facade) {
        toolkit.bus.SubscribeExceptionOccuredEvent([this](const void*, const ExceptionOccuredEventArgs& a) {
            toolkit.OpenErrorPopup(a.Message + "|" + std::to_string(a.LineNumber > 0));
        });
    }
    // A chapter of sections S0..S(n-1) below it, chained in list order.
    M2TutorialChapter& Chapter(std::size_t n) {
        Engine::SceneObject& root = Child(toolkit.uiRoot, "Chapter");
        auto& chapter = root.AddComponent<M2TutorialChapter>();
        for (std::size_t i = 0; i < n; ++i) {
            auto& s = Child(root, "S" + std::to_string(i)).AddComponent<StepSection>();
            chapter.TutorialSections.push_back(Ref("S" + std::to_string(i)));
            if (i + 1 < n) s.NextTutorialSections.push_back(Ref("../S" + std::to_string(i + 1)));
            sections.push_back(&s);
        }
        chapter.Init("TUT_X", toolkit);
        chapter.ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { finished.push_back(aborted); });
        return chapter;
    }
    WorldTest::WorldRig world;
    FakeToolkit toolkit;
    std::vector<StepSection*> sections;
    std::vector<bool> finished;  // per finish: aborted
};

TEST(TutorialChapter, HandsOverSectionBySectionAndLogsEachStart) {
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
        ChapterRig rig;
        auto& chapter = rig.Chapter(c.sections);
        if (c.doneInProceed < c.sections) rig.sections[c.doneInProceed]->doneInProceed = true;
        chapter.Proceed();
        for (StepSection* s : rig.sections)
            if (s->gameObject()->activeSelf()) s->TriggerProceedNextTutorialSectionEvent();
        EXPECT_EQ(rig.toolkit.logs, c.logs);
        EXPECT_EQ(rig.finished, std::vector<bool>{false});
        for (StepSection* s : rig.sections) {
            EXPECT_EQ(s->proceeded, 1);
            EXPECT_FALSE(s->gameObject()->activeSelf());
        }
    }
}

TEST(TutorialChapter, AnAbortEndsTheChapterWithAPopupOnlyWhenItHasAReason) {
    for (const bool withReason : {true, false}) {
        SCOPED_TRACE(withReason);
        ChapterRig rig;
        auto& chapter = rig.Chapter(2);
        rig.sections[0]->abortReason = withReason ? "broken" : "";
        rig.sections[0]->abortWithoutReason = !withReason;
        chapter.Proceed();
        EXPECT_EQ(rig.toolkit.popups, withReason ? std::vector<std::string>{"broken|1"} : std::vector<std::string>{});
        EXPECT_EQ(rig.finished, std::vector<bool>{withReason});
        EXPECT_EQ(rig.sections[1]->proceeded, 0);
    }
}

TEST(TutorialSection, LookupsByPathAbortWithThePathAndTheMissingPart) {
    ChapterRig rig;
    Child(Child(rig.toolkit.uiRoot, "BattleSceneUI"), "Plain");
    auto& chapter = rig.Chapter(1);
    (void)chapter;
    TutorialSection& s = *rig.sections[0];
    std::vector<std::string> reasons;
    s.AbortedEvent.AddListener([&](const void*, const AbortedEventArgs& a) { reasons.push_back(a.Reason); });
    EXPECT_NE(s.FindGameObject("BattleSceneUI/Plain"), nullptr);
    EXPECT_EQ(s.FindGameObject("BattleSceneUI/Missing"), nullptr);
    EXPECT_EQ(s.GetComponent<UI::MenuUI>("BattleSceneUI/Plain"), nullptr);
    EXPECT_EQ(reasons, (std::vector<std::string>{"Cannot find BoutiqueInventory component. Check below path.\nBattleSceneUI/Missing",
                                                 "Cannot find BoutiqueInventory component. Check below path.\nBattleSceneUI/Plain"}));
}

// A wait section alone in a chapter, driven frame by frame.
template <class S>
struct WaitRig : ChapterRig {
    WaitRig() {
        Engine::SceneObject& root = Child(toolkit.uiRoot, "Chapter");
        auto& chapter = root.AddComponent<M2TutorialChapter>();
        section = &Child(root, "Wait").AddComponent<S>();
        chapter.TutorialSections.push_back(Ref("Wait"));
        c = &chapter;
    }
    void Start() {
        c->Init("TUT_X", toolkit);
        c->ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { finished.push_back(aborted); });
        c->Proceed();
    }
    // Frames until the chapter finishes (at most `limit`).
    int FramesToFinish(int limit) {
        for (int i = 0; i < limit; ++i) {
            if (!finished.empty()) return i;
            if (section->gameObject()->activeSelf()) section->Update();
        }
        return finished.empty() ? -1 : limit;
    }
    M2TutorialChapter* c = nullptr;
    S* section = nullptr;
};

TEST(WaitSections, ARealTimeWaitCountsOnThroughAPause) {
    for (const float rate : {1.0f, 0.0f}) {
        SCOPED_TRACE(rate);
        WaitRig<WaitSection> rig;
        rig.section->WaitingTime = 1.0f;
        rig.toolkit.time.rate = rate;
        rig.toolkit.unscaledDt = 0.25f;
        rig.Start();
        EXPECT_EQ(rig.FramesToFinish(10), 4);
    }
}

TEST(WaitSections, PauseUntilBattleStartPausesAfterTheBattleScreenAndRestoresTheSavedRate) {
    WaitRig<PauseUntilBattleStartSection> rig;
    Engine::SceneObject& first = Child(*rig.section->gameObject(), "First");
    Engine::SceneObject& second = Child(*rig.section->gameObject(), "Second");
    rig.section->FirstSection = Ref("First");
    rig.section->SecondSection = Ref("Second");
    rig.toolkit.time.rate = 2.0f;  // a faster battle speed is what comes back
    rig.toolkit.unscaledDt = 0.5f;
    rig.Start();
    EXPECT_TRUE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    for (int i = 0; i < 5; ++i) rig.section->Update();
    EXPECT_EQ(rig.toolkit.time.rate, 2.0f);  // no battle screen yet
    rig.toolkit.fieldBattleVisible = true;
    rig.section->Update();  // seen
    rig.section->Update();  // 0.5 s
    rig.section->Update();  // 1.0 s
    EXPECT_EQ(rig.toolkit.time.rate, 2.0f);
    rig.section->Update();  // 1.5 s: paused
    EXPECT_EQ(rig.toolkit.time.rate, 0.0f);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(second.activeSelf());
    EXPECT_TRUE(rig.finished.empty());
    rig.section->OnClickNextButton();
    EXPECT_EQ(rig.toolkit.time.rate, 2.0f);
    EXPECT_EQ(rig.finished, std::vector<bool>{false});
}

TEST(WaitSections, StoryAndTabWaitsProceedWhenTheirStateHolds) {
    {
        WaitRig<WaitStoryFinishSection> rig;
        rig.Start();  // no story plays: at once
        EXPECT_EQ(rig.finished.size(), 1u);
    }
    {
        WaitRig<WaitStoryStartSection> rig;
        rig.Start();
        EXPECT_EQ(rig.FramesToFinish(3), -1);
        rig.toolkit.stories.busy = true;
        EXPECT_EQ(rig.FramesToFinish(3), 1);
    }
    {
        WaitRig<WaitMainTabSelectedSection> rig;
        rig.toolkit.tabs.selected = UI::MainTabIndex::VILLAGE;
        rig.Start();
        EXPECT_EQ(rig.FramesToFinish(3), -1);
        rig.toolkit.tabs.selected = UI::MainTabIndex::MAIN;
        EXPECT_EQ(rig.FramesToFinish(3), 1);
    }
}

TEST(WaitSections, WindowWaitsFindTheWindowBelowItsStackOrAbortWithTheStackPath) {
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
         "Cannot find MenuUI component. Check below path.\nBattleSceneUI/MenuWinBase|1"},
        {"no stack aborts", false, false, true, false, 0, "Failed to find object. Check below path.\nBattleSceneUI/MenuWinBase|1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaitRig<WaitMenuUIOpenSection> rig;
        Engine::SceneObject& hub = Child(rig.toolkit.uiRoot, "BattleSceneUI");
        if (c.stack) {
            Engine::SceneObject& stack = Child(hub, "MenuWinBase");
            if (c.window) {
                Engine::SceneObject& w = Child(stack, "Mail");
                if (c.isMenu)
                    w.AddComponent<TestMenu>().IsPlayingOpeningAnimation = c.opening;
                else
                    w.AddComponent<TestModal>();
            }
        }
        rig.section->UIStackPath = "BattleSceneUI/MenuWinBase";
        rig.section->TargetUIName = "Mail";
        rig.Start();
        EXPECT_EQ(rig.FramesToFinish(3), c.frames);
        EXPECT_EQ(rig.toolkit.popups, c.popup.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.popup});
    }
}

TEST(TutorialPlayers, APlayerRunsItsChapterTemplateAndDropsItWhenItEnds) {
    ChapterRig rig;
    Engine::SceneObject& board = Child(rig.toolkit.uiRoot, "Board");
    Engine::SceneObject& loading = Child(rig.toolkit.uiRoot, "Loading");
    loading.SetActive(false);
    rig.toolkit.loadingWindow = &loading;
    // The template: a section that waits for a button of the chapter itself.
    auto tmpl = std::make_unique<Engine::SceneObject>("Tut001FTutorialChapter");
    auto& chapter = tmpl->AddComponent<M2TutorialChapter>();
    chapter.TutorialSections.push_back(Ref("Step"));
    Engine::SceneObject& step = Child(*tmpl, "Step");
    auto& section = step.AddComponent<M3TutorialSection>();
    section.ClickableTargetPointer = Ref("Pointer");
    auto& pointer = Child(step, "Pointer").AddComponent<BaseButtonPointer>();
    pointer.TargetPath = "Board/Tut001FTutorialChapter/Next";
    pointer.TargetBoard = Ref("../Lift");
    Child(step, "Lift");
    Child(*tmpl, "Next").AddComponent<UI::ButtonComponents::BaseButton>();
    rig.toolkit.templates["TutorialChapters/Tut001FTutorialChapter"] = std::move(tmpl);
    rig.toolkit.deferLoads = true;

    M2TutorialPlayer player("TUT_001_F", ChapterTemplatePath("TUT_001_F"));
    player.Init(rig.toolkit, &board);
    std::vector<bool> ended;
    player.PlayerFinishedEvent.AddListener([&](const void*, bool aborted) { ended.push_back(aborted); });
    player.Start();
    EXPECT_TRUE(loading.activeSelf());
    EXPECT_TRUE(board.children().empty());
    ASSERT_EQ(rig.toolkit.pendingLoads.size(), 1u);
    rig.toolkit.pendingLoads[0](true);
    EXPECT_FALSE(loading.activeSelf());
    ASSERT_EQ(board.children().size(), 1u);
    EXPECT_EQ(rig.toolkit.logs, std::vector<std::string>{"TUT_001_F:0"});
    auto* next = FindByPath(&rig.toolkit.uiRoot, "Board/Tut001FTutorialChapter/Step/Lift/Next");
    ASSERT_NE(next, nullptr);
    next->GetComponent<UI::ButtonComponents::BaseButton>()->TriggerClickEvent();
    UI::ButtonComponents::BaseButton::ResetBlock();
    EXPECT_EQ(ended, std::vector<bool>{false});
    EXPECT_TRUE(board.children().empty());
    EXPECT_EQ(rig.toolkit.unloads, 1);
}

TEST(TutorialPlayers, AMissingTemplateEndsThePlayerAsFailedWithThePath) {
    ChapterRig rig;
    Engine::SceneObject& board = Child(rig.toolkit.uiRoot, "Board");
    M2TutorialPlayer player("TUT_026", ChapterTemplatePath("TUT_026"));
    player.Init(rig.toolkit, &board);
    std::vector<bool> ended;
    player.PlayerFinishedEvent.AddListener([&](const void*, bool aborted) { ended.push_back(aborted); });
    player.Start();
    EXPECT_EQ(ended, std::vector<bool>{true});
    EXPECT_EQ(rig.toolkit.popups, std::vector<std::string>{"Cannot find the tutorial chapter.\nTutorialChapters/Tut026TutorialChapter|1"});
}

TEST(TutorialPlayers, TheOpeningPlaysItsTwoStoriesAndFinishesWhetherSkippedOrNot) {
    ChapterRig rig;
    Engine::SceneObject& board = Child(rig.toolkit.uiRoot, "Board");
    auto tmpl = std::make_unique<Engine::SceneObject>("OpeningTutorialChapter");
    tmpl->AddComponent<OpeningTutorialChapter>();
    rig.toolkit.templates[OpeningTutorialPlayer::kTemplatePath] = std::move(tmpl);
    OpeningTutorialPlayer player;
    player.Init(rig.toolkit, &board);
    int ended = 0;
    player.PlayerFinishedEvent.AddListener([&](const void*, bool) { ++ended; });
    player.Start();
    EXPECT_EQ(rig.toolkit.stories.played, (std::vector<std::vector<std::string>>{{"StoryCh01_00", "StoryCh01_01"}}));
    EXPECT_EQ(ended, 0);
    rig.toolkit.stories.pending(true);
    EXPECT_EQ(ended, 1);
}

// An opening watched to its end is an attribution event; a skipped one is not, nor one that a
// busy story player answered at once without showing it.
TEST(TutorialPlayers, TheOpeningReportsItsAttributionEventOnlyWhenItWasWatchedToItsEnd) {
    struct Case {
        const char* name;
        bool busy, skipped, reported;
    };
    for (const Case& c : {Case{"watched", false, false, true}, Case{"skipped", false, true, false},
                          Case{"story player busy", true, false, false}}) {
        SCOPED_TRACE(c.name);
        ChapterRig rig;
        Engine::SceneObject& board = Child(rig.toolkit.uiRoot, "Board");
        auto tmpl = std::make_unique<Engine::SceneObject>("OpeningTutorialChapter");
        tmpl->AddComponent<OpeningTutorialChapter>();
        rig.toolkit.templates[OpeningTutorialPlayer::kTemplatePath] = std::move(tmpl);
        rig.toolkit.stories.busy = c.busy;
        OpeningTutorialPlayer player;
        player.Init(rig.toolkit, &board);
        int ended = 0;
        player.PlayerFinishedEvent.AddListener([&](const void*, bool) { ++ended; });
        std::vector<std::string> lines;
        ZR::Log::BindDebug([&](std::string_view m) {
            if (m.find("AdjustLog: ") != std::string_view::npos) lines.emplace_back(m);
        });
        player.Start();
        ASSERT_TRUE(rig.toolkit.stories.pending);
        rig.toolkit.stories.pending(c.skipped);
        ZR::Log::BindDebug({});
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(lines.size(), c.reported ? 1u : 0u);
        if (c.reported && !lines.empty()) {
            EXPECT_NE(lines[0].find(OpeningTutorialChapter::kOpeningWatchedEventToken), std::string::npos);
        }
    }
}

}  // namespace
