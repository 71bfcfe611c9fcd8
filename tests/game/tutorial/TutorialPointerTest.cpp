// Pointers: a live control lifted under the tutorial layer keeps its place on screen and comes
// back to its former parent and index at the press, which runs before the control's own action.
#include <gtest/gtest.h>

#include "game/tutorial/GenericSections.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/Selectors.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/support/TutorialRig.h"
#include "game/ui/controls/Buttons.h"
#include "platform/engine/UIControls.h"

#include <utility>

namespace {

using namespace TutorialTest;
using namespace ZR::Tutorial;
using UI::ButtonComponents::BaseButton;
using UI::ButtonComponents::BaseToggle;

// A screen "BattleSceneUI/Panel" with three controls A, B, C at positions, and the tutorial
// layer "Layer" (moved, so a kept world position shows) with its board and marker.
struct PointerRig {
    PointerRig() : toolkit(world.facade) {
        Engine::SceneObject& hub = Child(toolkit.uiRoot, "BattleSceneUI");
        panel = &Child(hub, "Panel");
        panel->SetPosition({100, 50, 0});
        for (const char* name : {"A", "B", "C"}) {
            Engine::SceneObject& c = Child(*panel, name);
            c.SetPosition({100.0f + static_cast<float>(c.GetSiblingIndex()) * 10, 60, 0});
        }
        layer = &Child(toolkit.uiRoot, "Layer");
        layer->SetPosition({-30, -30, 0});
        board = &Child(*layer, "Board");
        marker = &Child(*layer, "Hand");
        marker->SetActive(false);
    }
    template <class P>
    P& Pointer() {
        auto& p = Child(*layer, "Pointer").AddComponent<P>();
        p.TargetBoard = Ref("../Board");
        p.Pointer = Ref("../Hand");
        p.Init(toolkit);
        p.Deactivate();
        p.TargetClickedEvent.AddListener([this](const void*) { events.push_back("clicked"); });
        return p;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& c : panel->children()) out.push_back(c->name());
        return out;
    }
    WorldTest::WorldRig world;
    FakeToolkit toolkit;
    Engine::SceneObject *panel = nullptr, *layer = nullptr, *board = nullptr, *marker = nullptr;
    std::vector<std::string> events;
};

TEST(TutorialPointers, ALiftedButtonKeepsItsPlaceOnScreenAndIsPutBackAtItsIndexBeforeItsOwnAction) {
    PointerRig rig;
    Engine::SceneObject& b = *FindByPath(rig.panel, "B");
    auto& button = b.AddComponent<BaseButton>();
    button.onClick.AddListener([&] { rig.events.push_back("own action"); });
    const Engine::Vector3 at = b.position();
    auto& p = rig.Pointer<BaseButtonPointer>();
    p.TargetPath = "BattleSceneUI/Panel/B";
    p.Activate();
    EXPECT_EQ(b.parent(), rig.board);
    EXPECT_EQ(b.position(), at);
    EXPECT_EQ(rig.Names(), (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(rig.marker->activeSelf());
    EXPECT_EQ(rig.marker->position(), at);
    // Hidden before the press, the pointer keeps its hook and its lifted control.
    p.Deactivate();
    EXPECT_FALSE(p.gameObject()->activeSelf());
    EXPECT_EQ(b.parent(), rig.board);
    button.TriggerClickEvent();
    BaseButton::ResetBlock();
    EXPECT_EQ(rig.events, (std::vector<std::string>{"clicked", "own action"}));
    EXPECT_EQ(rig.Names(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(b.position(), at);
    EXPECT_FALSE(rig.marker->activeSelf());
    // The hook is gone: a second click is the button's own only.
    button.TriggerClickEvent();
    BaseButton::ResetBlock();
    EXPECT_EQ(rig.events.size(), 3u);
}

TEST(TutorialPointers, AToggleReactsToItsFirstChangeEitherWay) {
    for (const auto state : {UI::BaseAnimationToggleComponents::ToggleState::Selected,
                             UI::BaseAnimationToggleComponents::ToggleState::Deselected}) {
        PointerRig rig;
        auto& toggle = FindByPath(rig.panel, "A")->AddComponent<BaseToggle>();
        auto& p = rig.Pointer<BaseTogglePointer>();
        p.TargetPath = "BattleSceneUI/Panel/A";
        p.Activate();
        toggle.ToggleStateChangedEvent.Invoke(state);
        toggle.ToggleStateChangedEvent.Invoke(state);
        EXPECT_EQ(rig.events, std::vector<std::string>{"clicked"});
        EXPECT_EQ(rig.Names(), (std::vector<std::string>{"A", "B", "C"}));
    }
}

TEST(TutorialPointers, ABuildingsFourPartsComeBackToTheirExactPlaces) {
    PointerRig rig;
    Engine::SceneObject& root = Child(*rig.panel, "Inn");
    for (const char* name : {"Title", "Shadow", "Building", "LockObj", "LockPanel"}) Child(root, name);
    auto& button = FindByPath(&root, "Building")->AddComponent<Engine::Button>();
    auto& p = rig.Pointer<BuildingPointer>();
    p.TargetPath = "BattleSceneUI/Panel/Inn";
    p.Activate();
    ASSERT_EQ(rig.board->children().size(), 4u);
    EXPECT_EQ(rig.board->children()[0]->name(), "Building");
    EXPECT_EQ(rig.board->children()[3]->name(), "LockPanel");
    button.onClick.Invoke();
    std::vector<std::string> names;
    for (const auto& c : root.children()) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Title", "Shadow", "Building", "LockObj", "LockPanel"}));
    EXPECT_EQ(rig.events, std::vector<std::string>{"clicked"});
}

TEST(TutorialPointers, ActivationFailuresNameWhatIsMissing) {
    struct Case {
        const char* name;
        std::function<void(PointerRig&)> activate;
        std::string message;
        bool selfShown;  // the pointer shows itself before it looks for a path's target
    };
    const std::vector<Case> cases = {
        {"button path", [](PointerRig& r) { auto& p = r.Pointer<BaseButtonPointer>(); p.TargetPath = "BattleSceneUI/X"; p.Activate(); },
         "Check path is valid.\nBattleSceneUI/X", true},
        {"no button", [](PointerRig& r) { auto& p = r.Pointer<BaseButtonPointer>(); p.TargetPath = "BattleSceneUI/Panel/A"; p.Activate(); },
         "Failed to find BaseButton component.\nBattleSceneUI/Panel/A", true},
        {"no toggle", [](PointerRig& r) { auto& p = r.Pointer<BaseTogglePointer>(); p.TargetPath = "BattleSceneUI/Panel/A"; p.Activate(); },
         "Failed to find BaseToggle component.\nBattleSceneUI/Panel/A", true},
        {"manual without a button",
         [](PointerRig& r) {
             auto& p = r.Pointer<ManualBaseButtonTargetPointer>();
             p.SetTarget(FindByPath(r.panel, "A"));
             p.Activate();
         },
         "Failed to find BaseButton component.\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointerRig rig;
        std::string message;
        try {
            c.activate(rig);
        } catch (const PointerError& e) {
            message = e.message;
        }
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(FindByPath(rig.layer, "Pointer")->activeSelf(), c.selfShown);
        EXPECT_EQ(rig.Names(), (std::vector<std::string>{"A", "B", "C"}));
    }
}

TEST(TutorialPointers, AChapterThatEndsPutsALiftedControlBackAndTheSectionAbortsOnAFailedPointer) {
    PointerRig rig;
    FindByPath(rig.panel, "C")->AddComponent<BaseButton>();
    // A chapter whose only step points at C, and then aborts.
    Engine::SceneObject& chapterObject = *rig.layer;
    auto& chapter = chapterObject.AddComponent<M2TutorialChapter>();
    Engine::SceneObject& step = Child(chapterObject, "Step");
    auto& section = step.AddComponent<M3TutorialSection>();
    section.ClickableTargetPointer = Ref("../Pointer");
    chapter.TutorialSections.push_back(Ref("Step"));
    auto& p = rig.Pointer<BaseButtonPointer>();
    p.TargetPath = "BattleSceneUI/Panel/C";
    std::vector<bool> ended;
    chapter.Init("TUT_X", rig.toolkit);
    chapter.ChapterFinishedEvent.AddListener([&](const void*, bool aborted) { ended.push_back(aborted); });
    chapter.Proceed();
    EXPECT_EQ(rig.Names(), (std::vector<std::string>{"A", "B"}));
    section.TriggerAbortedEvent("stop");
    EXPECT_EQ(ended, std::vector<bool>{true});
    EXPECT_EQ(rig.Names(), (std::vector<std::string>{"A", "B", "C"}));
    // A pointer whose target is missing aborts its section with the pointer's message.
    std::vector<std::string> reasons;
    section.AbortedEvent.AddListener([&](const void*, const AbortedEventArgs& a) { reasons.push_back(a.Reason); });
    p.TargetPath = "BattleSceneUI/Panel/Z";
    section.Proceed();
    EXPECT_EQ(reasons, std::vector<std::string>{"Check path is valid.\nBattleSceneUI/Panel/Z"});
}

}  // namespace

namespace {

using namespace TutorialTest;
using namespace ZR::Tutorial;

TEST(TutorialSelectors, LiftTheirTargetAndPutItBackAtItsIndexOrLast) {
    struct Case {
        const char* name;
        std::function<TargetSelector&(PointerRig&)> make;
        std::vector<std::string> namesAfter;
        bool selfOnTarget;
    };
    auto onLayer = [](PointerRig& r, auto& s) -> TargetSelector& {
        s.TargetBoard = Ref("../Board");
        s.Init(r.toolkit);
        return s;
    };
    const std::vector<Case> cases = {
        {"M1 returns it last", [&](PointerRig& r) -> TargetSelector& {
             auto& s = Child(*r.layer, "Selector").AddComponent<M1TargetSelector>();
             s.TargetPath = "BattleSceneUI/Panel/A";
             return onLayer(r, s);
         }, {"B", "C", "A"}, false},
        {"M2 restores the index and sits on the target", [&](PointerRig& r) -> TargetSelector& {
             auto& s = Child(*r.layer, "Selector").AddComponent<M2TargetSelector>();
             s.TargetPath = "BattleSceneUI/Panel/A";
             return onLayer(r, s);
         }, {"A", "B", "C"}, true},
        {"a manual selector restores the index", [&](PointerRig& r) -> TargetSelector& {
             auto& s = Child(*r.layer, "Selector").AddComponent<M2ManualTargetSelector>();
             s.SetTarget(FindByPath(r.panel, "A"));
             return onLayer(r, s);
         }, {"A", "B", "C"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointerRig rig;
        TargetSelector& s = c.make(rig);
        Engine::SceneObject& a = *FindByPath(rig.panel, "A");
        const Engine::Vector3 at = a.position();
        EXPECT_FALSE(s.IsActivated());
        s.Activate();
        EXPECT_TRUE(s.IsActivated());
        EXPECT_EQ(a.parent(), rig.board);
        EXPECT_EQ(a.position(), at);
        EXPECT_EQ(s.gameObject()->position() == at, c.selfOnTarget);
        rig.layer->SetActive(false);
        EXPECT_FALSE(s.IsActivated());  // a hidden parent hides it
        rig.layer->SetActive(true);
        s.Deactivate();
        EXPECT_EQ(rig.Names(), c.namesAfter);
        EXPECT_EQ(a.position(), at);
        EXPECT_FALSE(s.IsActivated());
    }
}

TEST(TutorialSelectors, FailuresAndAManualSelectorWithoutATarget) {
    PointerRig rig;
    auto& m2 = Child(*rig.layer, "S2").AddComponent<M2TargetSelector>();
    m2.Init(rig.toolkit);
    m2.TargetPath = "BattleSceneUI/Nowhere";
    std::vector<std::string> errors;
    for (auto step : {std::function<void()>([&] { m2.Activate(); }), std::function<void()>([&] { m2.Deactivate(); })}) {
        try {
            step();
        } catch (const SelectorError& e) {
            errors.push_back(e.message);
        }
    }
    EXPECT_EQ(errors, (std::vector<std::string>{"Check path is valid.\nBattleSceneUI/Nowhere",
                                                "Try to deactivate target selector. But target is null."}));
    EXPECT_FALSE(m2.gameObject()->activeSelf());  // it failed before showing anything
    auto& manual = Child(*rig.layer, "S3").AddComponent<M2ManualTargetSelector>();
    manual.Init(rig.toolkit);
    manual.Activate();
    manual.Deactivate();
    EXPECT_FALSE(manual.gameObject()->activeSelf());
    EXPECT_EQ(rig.Names(), (std::vector<std::string>{"A", "B", "C"}));
}

}  // namespace

namespace {

// A rect spread over its holder (the tab bar's toggles) keeps the size it shows at when it is
// lifted under a board of another size, and gets its own size back when it returns.
TEST(TutorialPointers, ALiftedRectSpreadOverItsHolderKeepsItsSizeOnScreen) {
    Engine::SceneObject root("Root");
    root.AddComponent<Engine::Canvas>();
    root.AddComponent<Engine::RectTransform>();
    Engine::FitCanvasToScreen(root, {1280, 720});
    auto rectChild = [](Engine::SceneObject& parent, const char* name) -> Engine::RectTransform& {
        return parent.AddChild(std::make_unique<Engine::SceneObject>(name)).AddComponent<Engine::RectTransform>();
    };
    Engine::RectTransform& holder = rectChild(root, "Holder");
    holder.anchoredPosition = {-300, -250};
    holder.sizeDelta = {200, 80};
    Engine::RectTransform& toggle = rectChild(*holder.gameObject(), "Toggle");
    toggle.Stretch();
    Engine::RectTransform& board = rectChild(root, "Board");
    board.Stretch();
    auto shown = [](const Engine::RectTransform& r) {
        Engine::Vector2 c[4];
        r.GetCanvasCorners(c);
        return std::pair{Engine::Vector2{c[2].x - c[0].x, c[2].y - c[0].y}, Engine::Vector2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2}};
    };
    const auto before = shown(toggle);
    MoveKeepingPlace(*toggle.gameObject(), *board.gameObject());
    const auto lifted = shown(toggle);
    EXPECT_NEAR(lifted.first.x, before.first.x, 0.01f);
    EXPECT_NEAR(lifted.first.y, before.first.y, 0.01f);
    EXPECT_NEAR(lifted.second.x, before.second.x, 0.01f);
    EXPECT_NEAR(lifted.second.y, before.second.y, 0.01f);
    MoveKeepingPlace(*toggle.gameObject(), *holder.gameObject());
    EXPECT_NEAR(toggle.sizeDelta.x, 0, 0.01f);
    EXPECT_NEAR(toggle.sizeDelta.y, 0, 0.01f);
    const auto back = shown(toggle);
    EXPECT_NEAR(back.second.x, before.second.x, 0.01f);
    EXPECT_NEAR(back.second.y, before.second.y, 0.01f);
}

}  // namespace
