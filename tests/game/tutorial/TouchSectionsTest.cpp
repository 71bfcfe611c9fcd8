// The steps with highlighted targets over the interface hub: a Next control (M5), the first touch
// anywhere (M7), and the wait for a menu's close whose highlights drop at the first touch
// (CloseMenuUISection); presses and clicks go through the hub's event system, menus close by the
// back key. Also the inventory lookups of the hero-card step (its grid is tested over the hub,
// with the hero inventory).
#include <gtest/gtest.h>

#include "game/tutorial/GenericSections.h"
#include "game/tutorial/Selectors.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/WaitSections.h"
#include "game/tutorial/support/HubTutorialRig.h"
#include "game/ui/framework/MenuUI.h"

namespace {

using namespace TutorialHubTest;
using namespace ZR::Tutorial;

// A menu the back key closes.
struct TestMenu final : UI::MenuUI {
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TestMenu>(*this); }
    void OnAndroidBackButton() override { CloseMenu(); }
};

class TouchSections : public HubTutorialRig {
protected:
    // A screen "BattleSceneUI/Panel" of the hub with controls A, B, C, and a chapter on the
    // tutorial's board of one section S whose two selectors lift A and C under the chapter's
    // board. A second call replaces the first's.
    template <class S>
    S& Make() {
        Drop();
        panel = &Child(Canvas(), "Panel");
        for (const char* name : {"A", "B", "C"}) Child(*panel, name);
        Engine::SceneObject& root = Child(ChapterBoard(), "Chapter");
        chapter = &root.AddComponent<M2TutorialChapter>();
        board = &Child(root, "Board");
        Engine::SceneObject& step = Child(root, "Step");
        S& section = step.AddComponent<S>();
        this->section = &section;
        chapter->TutorialSections.push_back(Ref("Step"));
        selectors.clear();
        for (const char* target : {"A", "C"}) {
            auto& s = Child(step, std::string("Sel") + target).AddComponent<M2TargetSelector>();
            s.TargetBoard = Ref("../../Board");
            s.TargetPath = std::string("BattleSceneUI/Panel/") + target;
            section.TargetSelectors.push_back(Ref(std::string("Sel") + target));
            selectors.push_back(&s);
        }
        finished.clear();
        return section;
    }
    void Drop() {
        if (chapter) chapter->gameObject()->parent()->DestroyChild(*chapter->gameObject());
        if (panel) panel->parent()->DestroyChild(*panel);
        chapter = nullptr;
        panel = nullptr;
    }
    void TearDown() override {
        Drop();
        HubTutorialRig::TearDown();
    }
    void Start() {
        chapter->Init("TUT_X", Toolkit());
        chapter->ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { finished.push_back(aborted); });
        chapter->Proceed();
    }
    // One frame of the hub, with a press anywhere on the screen or none.
    void Step(bool press) {
        if (press)
            PressAnywhere();
        else
            Frame();
    }
    std::vector<std::string> Panel() const {
        std::vector<std::string> out;
        for (const auto& c : panel->children()) out.push_back(c->name());
        return out;
    }
    bool Lifted() const { return Panel() == std::vector<std::string>{"B"} && board->children().size() == 2; }
    bool Back() const { return Panel() == std::vector<std::string>{"A", "B", "C"} && board->children().empty(); }
    // A menu "Mail" pushed on the hub's menu stack.
    TestMenu& PushMail() {
        Engine::SceneObject& o = Child(*uiMainRoot->Find("BattleSceneUI/MenuWinBase"), "Mail");
        auto& menu = o.AddComponent<TestMenu>();
        hub->PushMenu(o);
        return menu;
    }

    Engine::SceneObject *panel = nullptr, *board = nullptr;
    M2TutorialChapter* chapter = nullptr;
    TutorialSection* section = nullptr;
    std::vector<M2TargetSelector*> selectors;
    std::vector<bool> finished;
};

// Both ways out put the two targets back at their own indices (the last lifted goes back first).
TEST_F(TouchSections, ANextStepKeepsItsHighlightsThroughTouchesAndDropsThemOnNextOrAnEarlyEnd) {
    for (const bool early : {false, true}) {
        SCOPED_TRACE(early ? "the chapter ends early" : "Next");
        auto& step = Make<M5TutorialSection>();
        Engine::Button& next = ButtonChild(*step.gameObject(), "Next");
        step.NextButton = Ref("Next");
        Start();
        EXPECT_TRUE(Lifted());
        for (int i = 0; i < 3; ++i) Step(true);
        EXPECT_TRUE(Lifted());
        EXPECT_TRUE(finished.empty());
        if (early)
            chapter->TriggerChapterFinishedEvent(true);
        else
            EXPECT_TRUE(Click(*next.gameObject()));
        EXPECT_EQ(finished, std::vector<bool>{early});
        EXPECT_TRUE(Back()) << "the targets are back at their places";
        EXPECT_EQ(selectors[0]->IsActivated(), early) << "an early end only returns the targets";
    }
}

TEST_F(TouchSections, AFirstTouchStepGoesOnAtAPressAfterItsStartAnywhereOnTheScreen) {
    struct Case {
        const char* name;
        bool pressAtStart;  // a press in the frame the step started in
        std::vector<bool> presses;  // the presses of the frames after it
        int framesToFinish;  // -1: still waiting
    };
    const std::vector<Case> cases = {
        {"the first press after the start", false, {false, false, true, false}, 2},
        {"a press in the first frame after the start", false, {true, false}, 0},
        {"the press of the frame that started the step is not taken", true, {false, false, false}, -1},
        {"no press, no end", false, {false, false, false, false}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make<M7TutorialSection>();
        Start();
        EXPECT_TRUE(Lifted());
        Step(c.pressAtStart);  // the step's first frame
        EXPECT_TRUE(finished.empty());
        int frames = -1;
        for (std::size_t i = 0; i < c.presses.size() && frames < 0; ++i) {
            Step(c.presses[i]);
            if (!finished.empty()) frames = static_cast<int>(i);
        }
        EXPECT_EQ(frames, c.framesToFinish);
        EXPECT_EQ(Back(), c.framesToFinish >= 0);
    }
}

TEST_F(TouchSections, AFailingSelectorAbortsWithItsMessageAndLeavesTheRestDown) {
    Make<M7TutorialSection>();
    selectors[1]->TargetPath = "BattleSceneUI/Panel/Missing";
    Start();
    EXPECT_EQ(Errors(), std::vector<std::string>{"Check path is valid.\nBattleSceneUI/Panel/Missing"});
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_FALSE(selectors[1]->IsActivated());
    EXPECT_EQ(Panel(), (std::vector<std::string>{"A", "B", "C"})) << "the chapter's end gave the first target back";
    for (int i = 0; i < 3; ++i) Step(true);
    EXPECT_EQ(finished.size(), 1u) << "no touch goes on from an aborted step";
}

// A close-menu step over "BattleSceneUI/MenuWinBase" that waits for the menu "Mail".
class CloseMenuSection : public TouchSections {
protected:
    CloseMenuUISection& MakeCloseMenu(const char* stack = "BattleSceneUI/MenuWinBase") {
        auto& s = Make<CloseMenuUISection>();
        s.UIStackPath = stack;
        s.TargetUIName = "Mail";
        return s;
    }
};

TEST_F(CloseMenuSection, DropsItsHighlightsAtEachTouchAndGoesOnOnlyWhenTheMenuCloses) {
    MakeCloseMenu();
    PushMail();
    Start();
    EXPECT_TRUE(Lifted());
    Step(true);  // the start's own frame: armed only
    EXPECT_TRUE(Lifted());
    Step(true);  // a press
    EXPECT_TRUE(Back()) << "the first touch takes the highlights down";
    EXPECT_TRUE(finished.empty()) << "the step still waits for the close";
    Step(true);
    Step(false);  // a later touch deactivates again, without an error
    EXPECT_TRUE(Popups().empty());
    PressBack();
    EXPECT_EQ(hub->TopMenu(), nullptr) << "the back key closed the menu";
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_TRUE(Back());
    PushMail();  // the menu opened and closed again later
    Step(false);
    PressBack();
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(CloseMenuSection, GivesTheTargetsBackWhenTheMenuClosesBeforeAnyTouch) {
    MakeCloseMenu();
    PushMail();
    Start();
    Step(false);
    EXPECT_TRUE(Lifted());
    PressBack();
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_TRUE(Back());
}

TEST_F(CloseMenuSection, WaitsForTheMenuToOpenAndAbortsWithoutItsStack) {
    {
        MakeCloseMenu();
        PushMail().IsPlayingOpeningAnimation = true;
        Start();
        Step(false);
        PressBack();  // closed while it still opened: the step had nothing to wait on yet
        EXPECT_TRUE(finished.empty());
        PushMail();
        Step(false);
        PressBack();
        EXPECT_EQ(finished, std::vector<bool>{false});
    }
    {
        MakeCloseMenu("BattleSceneUI/NoWinBase");
        Start();
        EXPECT_EQ(Errors(), std::vector<std::string>{"Failed to find object. Check below path.\nBattleSceneUI/NoWinBase"});
        EXPECT_EQ(finished, std::vector<bool>{true});
        EXPECT_TRUE(Back());
    }
}

TEST_F(TouchSections, TheHeroCardStepAbortsWithoutTheInventoryOrItsComponent) {
    // The hub's inventory tab is there, with its inventory component, from the start; without
    // the object, and with an object lacking the component in its place.
    const std::string path = SelectUnitCardSection::kInventoryPath;
    Engine::SceneObject* inventory = uiMainRoot->Find(path);
    ASSERT_NE(inventory, nullptr) << path;
    Engine::SceneObject& tabs = *inventory->parent();
    const std::string name = inventory->name();
    inventory->SetName("Elsewhere");
    for (const bool object : {false, true}) {
        SCOPED_TRACE(object);
        if (object) Child(tabs, name);
        Drop();
        Engine::SceneObject& root = Child(ChapterBoard(), "Chapter");
        chapter = &root.AddComponent<M2TutorialChapter>();
        auto& s = Child(root, "Step").AddComponent<SelectUnitCardSection>();
        s.TargetUnitID = "KNIGHT_R0";
        chapter->TutorialSections.push_back(Ref("Step"));
        std::vector<std::string> reasons;
        chapter->Init("TUT_X", Toolkit());
        s.AbortedEvent.AddListener([&](const void*, const AbortedEventArgs& a) { reasons.push_back(a.Reason); });
        chapter->Proceed();
        EXPECT_EQ(reasons, std::vector<std::string>{(object ? std::string(kMissingComponentReason) : std::string(kMissingObjectReason)) + path});
    }
}

}  // namespace
