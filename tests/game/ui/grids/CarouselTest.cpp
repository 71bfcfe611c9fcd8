// The carousel's pins, layout and steps (layout rules on a free-standing canvas: no screen, no
// binding), and the swipe layer's bins and taps over the interface hub's screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/ui/grids/GridFixture.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/framework/RectPlacement.h"

namespace {

using namespace GridTest;
using UI::AutoFocusingGameObjectListPanel;

// A 400 x 100 viewport at the canvas centre (640, 360), 5 pins: the pins sit at x = -300, -200,
// ..., 300 from the centre.
struct CarouselScene {
    std::unique_ptr<Engine::SceneObject> canvas;
    AutoFocusingGameObjectListPanel* panel = nullptr;
    Engine::TweenerRunner runner;
    std::vector<Engine::SceneObject*> objects;

    explicit CarouselScene(int count, int pins = 5) {
        canvas = std::make_unique<Engine::SceneObject>("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::RectTransform>();
        Engine::FitCanvasToScreen(*canvas, kScreen);
        auto& root = canvas->AddChild(std::make_unique<Engine::SceneObject>("Selector"));
        root.AddComponent<Engine::RectTransform>().Stretch();
        auto& view = root.AddChild(std::make_unique<Engine::SceneObject>("Viewport"));
        view.AddComponent<Engine::RectTransform>().sizeDelta = {400, 100};
        auto& row = root.AddChild(std::make_unique<Engine::SceneObject>("Row"));
        row.AddComponent<Engine::RectTransform>().Stretch();
        panel = &root.AddComponent<AutoFocusingGameObjectListPanel>();
        panel->Viewport = {"Viewport", true};
        panel->PinCountInViewport = pins;
        panel->SetTweenerRunner(&runner);
        for (int i = 0; i < count; ++i) {
            auto& o = row.AddChild(std::make_unique<Engine::SceneObject>("Train" + std::to_string(i)));
            o.AddComponent<Engine::RectTransform>().sizeDelta = {80, 80};
            o.AddComponent<Engine::Image>();
            objects.push_back(&o);
            panel->Gameobjects.push_back({"Row/Train" + std::to_string(i), true});
        }
    }
    float X(int i) const { return UI::Place::PivotPoint(*objects[static_cast<std::size_t>(i)]).x - 640; }
    float Scale(int i) const { return objects[static_cast<std::size_t>(i)]->GetComponent<Engine::RectTransform>()->localScale.x; }
};

TEST(Carousel, PinsAndLayoutAroundTheCentre) {
    CarouselScene s(8);
    s.panel->Init(0);
    const auto& pins = s.panel->PinPositions();
    ASSERT_EQ(pins.size(), 7u);
    for (int k = 0; k < 7; ++k) {
        EXPECT_FLOAT_EQ(pins[static_cast<std::size_t>(k)].x - 640, -300.0f + 100.0f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(pins[static_cast<std::size_t>(k)].y, 360.0f);
    }
    EXPECT_EQ(s.panel->PinSiblingIndexes(), (std::vector<std::int32_t>{0, 1, 2, 6, 5, 4, 3}));
    // Objects 6, 7, 0, 1, 2 on pins 1 to 5; 3, 4, 5 stacked on pin 6.
    const std::pair<int, float> at[] = {{6, -200}, {7, -100}, {0, 0}, {1, 100}, {2, 200}, {3, 300}, {4, 300}, {5, 300}};
    for (auto [object, x] : at) EXPECT_FLOAT_EQ(s.X(object), x) << object;
    EXPECT_FLOAT_EQ(s.Scale(0), 1.2f);
    EXPECT_FLOAT_EQ(s.Scale(7), 1.15f);
    EXPECT_FLOAT_EQ(s.Scale(1), 1.15f);
    EXPECT_FLOAT_EQ(s.Scale(6), 1.1f);
    EXPECT_FLOAT_EQ(s.Scale(2), 1.1f);
    EXPECT_TRUE(s.panel->animationEnd);

    // A fixed scale for every pin but the centre.
    CarouselScene f(8);
    f.panel->FixedGameObjectScale = 0.9f;
    f.panel->Init(0);
    EXPECT_EQ(f.panel->PinScales(), (std::vector<float>{0.9f, 0.9f, 0.9f, 1.2f, 0.9f, 0.9f, 0.9f}));

    EXPECT_EQ(s.panel->GetRefinedGameObjectIndex(8), 0);
    EXPECT_EQ(s.panel->GetRefinedGameObjectIndex(-1), 7);
    EXPECT_EQ(s.panel->GetRefinedGameObjectIndex(3), 3);
}

TEST(Carousel, OneStepSlidesTheRowByOneObject) {
    CarouselScene s(8);
    s.panel->Init(0);
    s.panel->SetCenterGameObjectIndex(1, false);
    EXPECT_FALSE(s.panel->animationEnd);
    EXPECT_EQ(s.panel->MovingCount(), 6u) << "N + 1 objects move";
    // Half-way, object 6 is on its way out to pin 0 and object 3 in from pin 6.
    s.runner.Step(0.0f);
    s.runner.Step(0.0875f);
    EXPECT_LT(s.X(6), -200);
    EXPECT_LT(s.X(3), 300);
    EXPECT_FALSE(s.panel->animationEnd);
    s.runner.Step(0.0875f);
    EXPECT_TRUE(s.panel->animationEnd);
    const std::pair<int, float> at[] = {{6, -300}, {7, -200}, {0, -100}, {1, 0}, {2, 100}, {3, 200}, {4, 300}, {5, 300}};
    for (auto [object, x] : at) EXPECT_FLOAT_EQ(s.X(object), x) << object;
    EXPECT_FLOAT_EQ(s.Scale(1), 1.2f);
    EXPECT_EQ(s.panel->CurrentCenterGameObjectIndex(), 1);
}

TEST(Carousel, AFarTargetTakesOneStepPerObjectAndMayChangeMidway) {
    CarouselScene s(8);
    s.panel->Init(0);
    s.panel->SetCenterGameObjectIndex(4, true);
    EXPECT_TRUE(s.panel->Pathfinder());
    std::vector<int> centres;
    for (int frame = 0; frame < 100 && !(s.panel->animationEnd && s.panel->MovingCount() == 0); ++frame) {
        s.runner.Step(0.05f);
        if (centres.empty() || centres.back() != s.panel->CurrentCenterGameObjectIndex()) centres.push_back(s.panel->CurrentCenterGameObjectIndex());
    }
    EXPECT_EQ(centres, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(s.X(4), 0);

    // Going back left: object 2 shows left of the centre, the row slides right; a new target
    // set during the first step is reached from where that step ends.
    s.panel->SetCenterGameObjectIndex(1, false);
    EXPECT_EQ(s.panel->CurrentCenterGameObjectIndex(), 3);
    s.runner.Step(0.05f);
    s.panel->SetCenterGameObjectIndex(2, false);
    EXPECT_EQ(s.panel->CurrentCenterGameObjectIndex(), 3) << "the running step is not cut short";
    for (int frame = 0; frame < 100 && !(s.panel->animationEnd && s.panel->MovingCount() == 0); ++frame) s.runner.Step(0.05f);
    EXPECT_EQ(s.panel->CurrentCenterGameObjectIndex(), 2);
    EXPECT_FLOAT_EQ(s.X(2), 0);
    EXPECT_FLOAT_EQ(s.X(1), -100);
    EXPECT_FLOAT_EQ(s.X(3), 100);
}

TEST(Carousel, ARowOfExactlyNObjectsWrapsWithoutAStack) {
    CarouselScene s(5);
    s.panel->Init(2);
    // Objects 0 .. 4 on pins 1 .. 5.
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(s.X(i), -200.0f + 100.0f * static_cast<float>(i));
    s.panel->SetCenterGameObjectIndex(3, false);
    EXPECT_EQ(s.panel->MovingCount(), 5u) << "N objects move when S = N";
    for (int frame = 0; frame < 20; ++frame) s.runner.Step(0.05f);
    const std::pair<int, float> at[] = {{0, 200}, {1, -200}, {2, -100}, {3, 0}, {4, 100}};
    for (auto [object, x] : at) EXPECT_FLOAT_EQ(s.X(object), x) << object;
}

// ----- swipe layer -----

// A button under a clear swipe layer of the same size at the centre of a canvas over the
// interface hub's screens; the swipe layer's wall clock moves on by a set step each frame.
class SwipeOnHub : public UITest::HubFixture {
protected:
    struct Layer {
        TestCanvas canvasHolder;
        UI::SwipeEventTrigger* swipe = nullptr;
        Engine::SceneObject* button = nullptr;
        int clicks = 0;
        std::vector<UI::SwipeDirection> swipes;

        explicit Layer(Engine::SceneObject& hubRoot) : canvasHolder(&hubRoot) {
            Engine::SceneObject& canvas = *canvasHolder.object;
            button = &canvas.AddChild(std::make_unique<Engine::SceneObject>("Train"));
            button->AddComponent<Engine::RectTransform>().sizeDelta = {600, 300};
            button->AddComponent<Engine::Image>();
            button->AddComponent<Engine::Button>().onClick.AddListener([this] { ++clicks; });
            auto& layer = canvas.AddChild(std::make_unique<Engine::SceneObject>("SwipeLayer"));
            layer.AddComponent<Engine::RectTransform>().sizeDelta = {600, 300};
            layer.AddComponent<Engine::Image>().color = {0, 0, 0, 0};
            swipe = &layer.AddComponent<UI::SwipeEventTrigger>();
            swipe->SwipeEvent.AddListener([this](UI::SwipeDirection d) { swipes.push_back(d); });
        }
    };
    void SetUp() override {
        HubFixture::SetUp();
        UI::SwipeEventTrigger::SetWallClock([this] { return wallClock; });
    }
    void TearDown() override {
        UI::SwipeEventTrigger::SetWallClock({});
        HubFixture::TearDown();
    }
    void AfterFrame() override { wallClock += wallStep; }
    // A press at the centre moved by (dx, dy) in four steps and released `seconds` later.
    void Swipe(float dx, float dy, double seconds) {
        constexpr int steps = 4;
        wallStep = seconds / (steps + 1);  // the frames after the press's, the release's the last
        Drag({640, 360}, {640 + dx, 360 + dy}, steps);
        wallStep = 0;
    }
    double wallClock = 10, wallStep = 0;
};

TEST_F(SwipeOnHub, QuickHorizontalSwipesAreBinnedByAngle) {
    struct Case {
        float dx, dy;
        double seconds;
        std::vector<UI::SwipeDirection> expected;
    };
    using D = UI::SwipeDirection;
    const Case cases[] = {
        {-100, 0, 0.2, {D::Right}},   // to the left
        {100, 0, 0.2, {D::Left}},     // to the right
        {-100, 0, 0.4, {}},           // too slow
        {-30, 0, 0.2, {}},            // too short
        {0, 100, 0.2, {}},            // vertical
        {-100, 90, 0.2, {D::Right}},  // 138 degrees: left
        {100, 100, 0.2, {}},          // 45 degrees: not right any more
        {100, -99, 0.2, {D::Left}},   // just under 315 ... just over: right
    };
    for (const Case& c : cases) {
        Layer s(*uiMainRoot);
        Swipe(c.dx, c.dy, c.seconds);
        EXPECT_EQ(s.swipes, c.expected) << c.dx << "," << c.dy << " in " << c.seconds;
        EXPECT_EQ(s.clicks, 0) << "a drag is no click";
    }
}

TEST_F(SwipeOnHub, ATapReachesTheButtonBehind) {
    Layer s(*uiMainRoot);
    EXPECT_TRUE(ClickAt({640, 360}, *s.button)) << "the raycast passes the swipe layer to the button";
    EXPECT_EQ(s.clicks, 1);
    EXPECT_TRUE(s.swipes.empty());
    EXPECT_EQ(s.swipe->BehindTarget()->name(), "Train");
}

TEST(TransformChangedEventTrigger, RaisesOnceAfterAFrameThatMovedIt) {
    auto root = std::make_unique<Engine::SceneObject>("Gauge");
    root->AddComponent<Engine::RectTransform>();
    auto& trigger = root->AddComponent<UI::TransformChangedEventTrigger>();
    int raised = 0;
    trigger.TransformChangedEvent.AddListener([&](Engine::SceneObject* sender) {
        EXPECT_EQ(sender, root.get());
        ++raised;
    });
    trigger.LateUpdate();
    EXPECT_EQ(raised, 0);
    root->GetComponent<Engine::RectTransform>()->anchoredPosition = {5, 0};
    trigger.LateUpdate();
    trigger.LateUpdate();
    EXPECT_EQ(raised, 1);

    UI::AnimationFinishedEventListener finished;
    int ends = 0;
    finished.AnimationFinisehdEvent.AddListener([&] { ++ends; });
    finished.OnFinish();
    EXPECT_EQ(ends, 1);
}

}  // namespace
