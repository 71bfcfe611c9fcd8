// The steps with highlighted targets: a Next control (M5), the first touch anywhere (M7), and
// the wait for a menu's close whose highlights drop at the first touch (CloseMenuUISection);
// presses go through the interface's event system. Also the inventory lookups of the hero-card
// step (its grid is tested over the hub, with the hero inventory).
#include <gtest/gtest.h>

#include "game/tutorial/GenericSections.h"
#include "game/tutorial/Selectors.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/WaitSections.h"
#include "game/tutorial/support/TutorialRig.h"
#include "game/ui/framework/MenuUI.h"

namespace {

using namespace TutorialTest;
using namespace ZR::Tutorial;

struct TestMenu final : UI::MenuUI {
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TestMenu>(*this); }
    void OnAndroidBackButton() override {}
};

// A screen "BattleSceneUI/Panel" with controls A, B, C, and a chapter of one section S whose two
// selectors lift A and C under the chapter's board.
template <class S>
struct TouchRig {
    TouchRig() : toolkit(world.facade) {
        toolkit.bus.SubscribeExceptionOccuredEvent(
            [this](const void*, const ExceptionOccuredEventArgs& a) { toolkit.OpenErrorPopup(a.Message); });
        Engine::SceneObject& hub = Child(toolkit.uiRoot, "BattleSceneUI");
        panel = &Child(hub, "Panel");
        for (const char* name : {"A", "B", "C"}) Child(*panel, name);
        Engine::SceneObject& root = Child(toolkit.uiRoot, "Chapter");
        chapter = &root.AddComponent<M2TutorialChapter>();
        board = &Child(root, "Board");
        Engine::SceneObject& step = Child(root, "Step");
        section = &step.AddComponent<S>();
        chapter->TutorialSections.push_back(Ref("Step"));
        for (const char* target : {"A", "C"}) {
            auto& s = Child(step, std::string("Sel") + target).AddComponent<M2TargetSelector>();
            s.TargetBoard = Ref("../../Board");
            s.TargetPath = std::string("BattleSceneUI/Panel/") + target;
            section->TargetSelectors.push_back(Ref(std::string("Sel") + target));
            selectors.push_back(&s);
        }
    }
    void Start() {
        chapter->Init("TUT_X", toolkit);
        chapter->ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { finished.push_back(aborted); });
        chapter->Proceed();
    }
    // One frame as the client runs it: the interface's update, then the frame's input.
    void Frame(bool press) {
        if (section->gameObject()->activeInHierarchy()) section->Update();
        if (press)
            toolkit.PressAnywhere();
        else
            toolkit.InputFrame();
    }
    std::vector<std::string> Panel() const {
        std::vector<std::string> out;
        for (const auto& c : panel->children()) out.push_back(c->name());
        return out;
    }
    bool Lifted() const { return Panel() == std::vector<std::string>{"B"} && board->children().size() == 2; }
    bool Back() const { return Panel() == std::vector<std::string>{"A", "B", "C"} && board->children().empty(); }
    WorldTest::WorldRig world;
    FakeToolkit toolkit;
    Engine::SceneObject *panel = nullptr, *board = nullptr;
    M2TutorialChapter* chapter = nullptr;
    S* section = nullptr;
    std::vector<M2TargetSelector*> selectors;
    std::vector<bool> finished;
};

// Both ways out put the two targets back at their own indices (the last lifted goes back first).
TEST(TouchSections, ANextStepKeepsItsHighlightsThroughTouchesAndDropsThemOnNextOrAnEarlyEnd) {
    for (const bool early : {false, true}) {
        SCOPED_TRACE(early ? "the chapter ends early" : "Next");
        TouchRig<M5TutorialSection> rig;
        rig.Start();
        EXPECT_TRUE(rig.Lifted());
        for (int i = 0; i < 3; ++i) rig.Frame(true);
        EXPECT_TRUE(rig.Lifted());
        EXPECT_TRUE(rig.finished.empty());
        if (early)
            rig.chapter->TriggerChapterFinishedEvent(true);
        else
            rig.section->OnClickNextButton();
        EXPECT_EQ(rig.finished, std::vector<bool>{early});
        EXPECT_TRUE(rig.Back()) << "the targets are back at their places";
        EXPECT_EQ(rig.selectors[0]->IsActivated(), early) << "an early end only returns the targets";
    }
}

TEST(TouchSections, AFirstTouchStepGoesOnAtAPressAfterItsStartAnywhereOnTheScreen) {
    struct Case {
        const char* name;
        bool pressAtStart;  // the press of the frame that started the step
        std::vector<bool> presses;
        int framesToFinish;  // -1: still waiting
    };
    // A press lands in a frame's input; the step sees it in the next frame's update.
    const std::vector<Case> cases = {
        {"the first press after the start", false, {false, false, true, false}, 3},
        {"a press in the start's own frame, after the start", false, {true, false}, 1},
        {"the press that started the step is not taken", true, {false, false, false}, -1},
        {"no press, no end", false, {false, false, false, false}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchRig<M7TutorialSection> rig;
        if (c.pressAtStart) rig.toolkit.PressAnywhere();
        rig.Start();
        EXPECT_TRUE(rig.Lifted());
        int frames = -1;
        for (std::size_t i = 0; i < c.presses.size() && frames < 0; ++i) {
            rig.Frame(c.presses[i]);
            if (!rig.finished.empty()) frames = static_cast<int>(i);
        }
        EXPECT_EQ(frames, c.framesToFinish);
        EXPECT_EQ(rig.Back(), c.framesToFinish >= 0);
    }
}

TEST(TouchSections, AFailingSelectorAbortsWithItsMessageAndLeavesTheRestDown) {
    TouchRig<M7TutorialSection> rig;
    rig.selectors[1]->TargetPath = "BattleSceneUI/Panel/Missing";
    rig.Start();
    EXPECT_EQ(rig.toolkit.popups, std::vector<std::string>{"Check path is valid.\nBattleSceneUI/Panel/Missing"});
    EXPECT_EQ(rig.finished, std::vector<bool>{true});
    EXPECT_FALSE(rig.selectors[1]->IsActivated());
    EXPECT_EQ(rig.Panel(), (std::vector<std::string>{"A", "B", "C"})) << "the chapter's end gave the first target back";
    for (int i = 0; i < 3; ++i) rig.Frame(true);
    EXPECT_EQ(rig.finished.size(), 1u) << "no touch goes on from an aborted step";
}

struct MenuRig : TouchRig<CloseMenuUISection> {
    MenuRig() {
        Engine::SceneObject& stack = Child(*FindByPath(&toolkit.uiRoot, "BattleSceneUI"), "MenuWinBase");
        menu = &Child(stack, "Mail").AddComponent<TestMenu>();
        section->UIStackPath = "BattleSceneUI/MenuWinBase";
        section->TargetUIName = "Mail";
    }
    TestMenu* menu = nullptr;
};

TEST(TouchSections, CloseMenuDropsItsHighlightsAtEachTouchAndGoesOnOnlyWhenTheMenuCloses) {
    MenuRig rig;
    rig.Start();
    EXPECT_TRUE(rig.Lifted());
    rig.Frame(true);  // the start's own frame: armed only
    EXPECT_TRUE(rig.Lifted());
    rig.Frame(false);  // sees the press
    EXPECT_TRUE(rig.Back()) << "the first touch takes the highlights down";
    EXPECT_TRUE(rig.finished.empty()) << "the step still waits for the close";
    rig.Frame(true);
    rig.Frame(false);  // a later touch deactivates again, without an error
    EXPECT_TRUE(rig.toolkit.popups.empty());
    rig.menu->OnClose.Invoke();
    EXPECT_EQ(rig.finished, std::vector<bool>{false});
    EXPECT_TRUE(rig.Back());
    rig.menu->OnClose.Invoke();  // the menu opened and closed again later
    EXPECT_EQ(rig.finished.size(), 1u);
}

TEST(TouchSections, CloseMenuGivesTheTargetsBackWhenTheMenuClosesBeforeAnyTouch) {
    MenuRig rig;
    rig.Start();
    rig.Frame(false);
    EXPECT_TRUE(rig.Lifted());
    rig.menu->OnClose.Invoke();  // the back key closed it
    EXPECT_EQ(rig.finished, std::vector<bool>{false});
    EXPECT_TRUE(rig.Back());
}

TEST(TouchSections, CloseMenuWaitsForTheMenuAndAbortsWithoutItsStack) {
    {
        MenuRig rig;
        rig.menu->IsPlayingOpeningAnimation = true;
        rig.Start();
        rig.Frame(false);
        rig.menu->OnClose.Invoke();  // no close handler before the menu is open
        EXPECT_TRUE(rig.finished.empty());
        rig.menu->IsPlayingOpeningAnimation = false;
        rig.Frame(false);
        rig.menu->OnClose.Invoke();
        EXPECT_EQ(rig.finished, std::vector<bool>{false});
    }
    {
        MenuRig rig;
        rig.section->UIStackPath = "BattleSceneUI/ModalWinBase";
        rig.Start();
        EXPECT_EQ(rig.toolkit.popups, std::vector<std::string>{"Failed to find object. Check below path.\nBattleSceneUI/ModalWinBase"});
        EXPECT_EQ(rig.finished, std::vector<bool>{true});
        EXPECT_TRUE(rig.Back());
    }
}

TEST(TouchSections, TheHeroCardStepAbortsWithoutTheInventoryOrItsComponent) {
    for (const bool object : {false, true}) {
        SCOPED_TRACE(object);
        WorldTest::WorldRig world;
        FakeToolkit toolkit(world.facade);
        std::vector<std::string> reasons;
        if (object)
            Child(Child(Child(Child(Child(Child(toolkit.uiRoot, "BattleSceneUI"), "MainBase"), "SafeAreaPanel1"), "Contents"), "Tabs"),
                  "BoutiqueInven");
        Engine::SceneObject& root = Child(toolkit.uiRoot, "Chapter");
        auto& chapter = root.AddComponent<M2TutorialChapter>();
        auto& s = Child(root, "Step").AddComponent<SelectUnitCardSection>();
        s.TargetUnitID = "KNIGHT_R0";
        chapter.TutorialSections.push_back(Ref("Step"));
        chapter.Init("TUT_X", toolkit);
        s.AbortedEvent.AddListener([&](const void*, const AbortedEventArgs& a) { reasons.push_back(a.Reason); });
        chapter.Proceed();
        const std::string path = SelectUnitCardSection::kInventoryPath;
        EXPECT_EQ(reasons, std::vector<std::string>{(object ? std::string(kMissingComponentReason) : std::string(kMissingObjectReason)) + path});
    }
}

}  // namespace
