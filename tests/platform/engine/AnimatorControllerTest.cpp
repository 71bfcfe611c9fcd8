// The animator stand-in: states from a controller, trigger and bool transitions, clip events,
// "state ended" after the clip length, ignored calls, and the clocks animators run on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AnimationClock.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Skeleton.h"
#include "platform/engine/UIControls.h"

namespace {

using Engine::AnimatorCondition;

std::shared_ptr<const Engine::AnimatorController> PopupController() {
    auto c = std::make_shared<Engine::AnimatorController>();
    c->name = "Popup";
    c->defaultState = "Open";
    c->states = {
        {"Open", 0.5f, false, 1.0f, {{0.5f, "OnOpened", ""}, {0.1f, "PlaySound", "pop"}}, {"close"}},
        {"Idle", 2.0f, true, 1.0f, {}, {}},
        {"Close", 0.25f, false, 2.0f, {}, {}},
        {"Closed", 0.0f, false, 1.0f, {}, {}},
        {"Shake", 1.0f, false, 1.0f, {}, {}},
    };
    c->transitions = {
        {"Open", "Idle", {}, true},
        {"", "Close", {{AnimatorCondition::Kind::Trigger, "close"}}, false},
        {"Close", "Closed", {}, true},
        {"Idle", "Shake", {{AnimatorCondition::Kind::If, "shaking"}}, false},
        {"Shake", "Idle", {{AnimatorCondition::Kind::IfNot, "shaking"}}, false},
    };
    EXPECT_EQ(c->Finish(), "");
    return c;
}

struct Recorder {
    std::vector<std::string> log;
    void Attach(Engine::ControllerAnimator& a) {
        a.onStateEnded = [this](const std::string& s) { log.push_back("ended " + s); };
        a.onEvent = [this](const std::string& s, const Engine::AnimationEvent& e) { log.push_back(s + " " + e.function + " " + e.stringParameter); };
    }
};

TEST(ControllerAnimator, StateEndedComesAfterTheClipLengthAndTriggersFollowTheTable) {
    Engine::ControllerAnimator a;
    a.SetController(PopupController());
    Recorder rec;
    rec.Attach(a);
    EXPECT_EQ(a.runtimeController, "Popup");
    EXPECT_EQ(a.CurrentState(), "Open");

    // Ignored while opening: the close trigger does not stick.
    a.SetTrigger("close");
    EXPECT_FALSE(a.IsTriggerSet("close"));
    EXPECT_EQ(a.CallLog(), (std::vector<std::string>{"trigger close"}));

    a.Update(0.3f);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"Open PlaySound pop"}));
    a.Update(0.19f);
    EXPECT_EQ(a.CurrentState(), "Open");  // not before the clip's length
    a.Update(0.02f);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"Open PlaySound pop", "Open OnOpened ", "ended Open"}));
    EXPECT_EQ(a.CurrentState(), "Idle");  // the exit-time transition
    EXPECT_NEAR(a.StateTime(), 0.01f, 1e-5f);

    // Sorted by time when the controller was finished.
    ASSERT_EQ(a.controller()->states[0].events[0].function, "PlaySound");
    // A looping clip ends every loop and stays.
    rec.log.clear();
    a.Update(4.5f);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"ended Idle", "ended Idle"}));
    EXPECT_EQ(a.CurrentState(), "Idle");
    EXPECT_NEAR(a.NormalizedTime(), 2.255f, 1e-4f);

    // Bool transitions both ways, then the any-state trigger, consumed when taken.
    a.SetBool("shaking", true);
    a.Update(0.1f);
    EXPECT_EQ(a.CurrentState(), "Shake");
    a.SetBool("shaking", false);
    a.SetTrigger("close");
    a.Update(0.0f);
    // Both hold: the any-state close comes before Shake -> Idle in the table.
    EXPECT_EQ(a.CurrentState(), "Close");
    EXPECT_FALSE(a.IsTriggerSet("close"));

    // The state's speed doubles its clock: a 0.25 s clip ends after 0.125 s.
    rec.log.clear();
    a.Update(0.1f);
    EXPECT_EQ(a.CurrentState(), "Close");
    a.Update(0.03f);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"ended Close"}));
    EXPECT_EQ(a.CurrentState(), "Closed");
    // A clip of no length ends on the next update, once.
    a.Update(1.0f);
    a.Update(1.0f);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"ended Close", "ended Closed"}));
    EXPECT_EQ(a.History(), (std::vector<std::string>{"Open", "Idle", "Shake", "Close", "Closed"}));
}

TEST(ControllerAnimator, ACallbackThatLeavesTheStateStopsTheUpdate) {
    Engine::ControllerAnimator a;
    a.SetController(PopupController());
    std::vector<std::string> log;
    a.onEvent = [&](const std::string&, const Engine::AnimationEvent& e) {
        log.push_back(e.function);
        if (e.function == "PlaySound") a.Play("Shake");
    };
    a.onStateEnded = [&](const std::string& s) { log.push_back("ended " + s); };
    a.Update(5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"PlaySound"}));
    EXPECT_EQ(a.CurrentState(), "Shake");
    EXPECT_EQ(a.StateTime(), 0.0f);
    EXPECT_FALSE(a.Play("Missing"));

    // A copy starts over in the default state.
    const auto copy = a.Clone();
    EXPECT_EQ(static_cast<Engine::ControllerAnimator&>(*copy).CurrentState(), "Open");
}

TEST(ControllerAnimator, UnsoundControllersAreRefusedWithTheReason) {
    const struct {
        const char* what;
        void (*spoil)(Engine::AnimatorController&);
        const char* reason;
    } cases[] = {
        {"twice", [](Engine::AnimatorController& c) { c.states[1].name = "Open"; }, "named twice: Open"},
        {"target", [](Engine::AnimatorController& c) { c.transitions[0].to = "Gone"; }, "goes to no state: Gone"},
        {"source", [](Engine::AnimatorController& c) { c.transitions[0].from = "Gone"; }, "leaves from no state: Gone"},
        {"default", [](Engine::AnimatorController& c) { c.defaultState = "Gone"; }, "no default state Gone"},
        {"event", [](Engine::AnimatorController& c) { c.states[0].events[1].time = 0.6f; },
         "event OnOpened of state Open lies outside"},
        {"always", [](Engine::AnimatorController& c) { c.transitions[0].hasExitTime = false; },
         "neither conditions nor an exit time"},
        {"curve key",
         [](Engine::AnimatorController& c) {
             c.states[0].curves = {
                 {"Panel", Engine::AnimatorProperty::ScaleX, Engine::AnimationCurve({{0.0f, 1}, {0.6f, 2}})}};
         },
         "the curve of Panel localScale.x in state Open has a key outside its clip"},
        {"empty curve",
         [](Engine::AnimatorController& c) {
             c.states[0].curves = {{"Panel", Engine::AnimatorProperty::Alpha, {}}};
         },
         "state Open has a curve without a path or keys"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::AnimatorController spoilt = *PopupController();
        c.spoil(spoilt);
        EXPECT_NE(spoilt.Finish().find(c.reason), std::string::npos) << spoilt.Finish();
    }
}

// A panel that slides and grows over one second while it fades in, then rests.
std::shared_ptr<const Engine::AnimatorController> SlideController() {
    using P = Engine::AnimatorProperty;
    auto c = std::make_shared<Engine::AnimatorController>();
    c->name = "Slide";
    c->defaultState = "Rest";
    Engine::AnimatorState rest{"Rest", 0.0f, false, 1.0f, {}, {}};
    rest.curves = {{"Panel", P::AnchoredPositionX, Engine::AnimationCurve({{0, 0}})}};
    Engine::AnimatorState in{"SlideIn", 1.0f, false, 1.0f, {{1.0f, "OnSlid", ""}}, {}};
    in.curves = {
        {"Panel", P::AnchoredPositionX, Engine::AnimationCurve({{0, 100}, {1, 0}})},  // eased: flat at both ends
        {"Panel", P::SizeDeltaY, Engine::AnimationCurve::Linear(0, 50, 1, 150)},      // straight
        {"Panel", P::ScaleX, Engine::AnimationCurve({{0, 1}, {0.5f, 2}, {1, 1}})},    // out and back
        {"Panel", P::Alpha, Engine::AnimationCurve::Linear(0, 0, 0.5f, 1)},           // held after its last key
    };
    c->states = {rest, in};
    c->transitions = {
        {"", "SlideIn", {{AnimatorCondition::Kind::Trigger, "slide"}}, false},
        {"SlideIn", "Rest", {}, true},
    };
    EXPECT_EQ(c->Finish(), "");
    return c;
}

TEST(ControllerAnimator, AClipKeysTheRectAndTheGroupOverItsTimeAndEndsAfterItsLength) {
    Engine::SceneObject root("Screen");
    Engine::SceneObject& panel = root.AddChild(std::make_unique<Engine::SceneObject>("Panel"));
    auto& rect = panel.AddComponent<Engine::RectTransform>();
    auto& group = panel.AddComponent<Engine::CanvasGroup>();
    rect.sizeDelta = {80, 80};
    auto& a = root.AddComponent<Engine::ControllerAnimator>();
    a.SetController(SlideController());
    std::vector<std::string> log;
    a.onEvent = [&](const std::string&, const Engine::AnimationEvent& e) { log.push_back(e.function); };
    a.onStateEnded = [&](const std::string& s) {
        // The clip's end values are in place when its end is told.
        log.push_back("ended " + s + " x=" + std::to_string(static_cast<int>(rect.anchoredPosition.x)));
    };
    EXPECT_EQ(rect.anchoredPosition.x, 0.0f);

    a.SetTrigger("slide");
    a.Update(0.0f);  // the transition alone: the clip's start values at once
    ASSERT_EQ(a.CurrentState(), "SlideIn");
    const struct {
        float step;  // seconds played since the row before
        float x, height, scaleX, alpha;
    } rows[] = {
        {0.0f, 100.0f, 50.0f, 1.0f, 0.0f},       {0.25f, 84.375f, 75.0f, 1.5f, 0.5f},
        {0.25f, 50.0f, 100.0f, 2.0f, 1.0f},      {0.25f, 15.625f, 125.0f, 1.5f, 1.0f},
        {0.24f, 0.0298f, 149.0f, 1.0012f, 1.0f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.x);
        a.Update(r.step);
        EXPECT_NEAR(rect.anchoredPosition.x, r.x, 1e-3f);
        EXPECT_NEAR(rect.sizeDelta.y, r.height, 1e-3f);
        EXPECT_NEAR(rect.localScale.x, r.scaleX, 1e-3f);
        EXPECT_NEAR(group.alpha, r.alpha, 1e-3f);
        EXPECT_EQ(rect.sizeDelta.x, 80.0f) << "an unkeyed value stays";
    }
    EXPECT_TRUE(log.empty()) << "nothing ends before the clip's length";
    a.Update(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"OnSlid", "ended SlideIn x=0"}));
    a.Update(0.0f);
    EXPECT_EQ(a.CurrentState(), "Rest");
    EXPECT_EQ(rect.anchoredPosition.x, 0.0f);
    EXPECT_EQ(rect.sizeDelta.y, 150.0f) << "the rest state keys only the position";

    // A jump into the clip shows its values there without raising its events.
    log.clear();
    ASSERT_TRUE(a.Play("SlideIn", 0.5f));
    EXPECT_NEAR(rect.anchoredPosition.x, 50.0f, 1e-3f);
    EXPECT_NEAR(rect.localScale.x, 2.0f, 1e-3f);
    EXPECT_TRUE(log.empty());

    // A copy keys the objects under its own object, from its first update.
    Engine::SceneObject other("Other");
    Engine::SceneObject& copy = Engine::Instantiate(root, other, false);
    auto* copied = copy.GetComponent<Engine::ControllerAnimator>();
    auto* copiedRect = copy.Find("Panel")->GetComponent<Engine::RectTransform>();
    copied->SetTrigger("slide");
    copied->Update(0.25f);
    EXPECT_NEAR(copiedRect->anchoredPosition.x, 84.375f, 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition.x, 50.0f, 1e-3f) << "the original's panel is not the copy's";
}

TEST(ControllerAnimator, AnimatorsAndSkeletonsRunOnTheClockTheyName) {
    Engine::Clock clock;
    Engine::FrameLoop loop(clock);
    Engine::Scene scene;
    Engine::TweenRunner game, unscaled;
    Engine::AnimationClock animation(loop, scene, game, unscaled);
    auto& root = scene.Add(std::make_unique<Engine::SceneObject>("Popup"));
    auto& menu = root.AddComponent<Engine::ControllerAnimator>();
    menu.updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    menu.SetController(PopupController());
    auto& field = root.AddComponent<Engine::ControllerAnimator>();
    field.SetController(PopupController());

    auto skeleton = std::make_shared<Engine::SkeletonData>();
    skeleton->animations = {{"idle", 1.0f, {}}};
    auto& graphic = root.AddComponent<Engine::SkeletonGraphic>();
    graphic.skeletonData = skeleton;
    graphic.unscaledTime = true;
    ASSERT_TRUE(graphic.SetAnimation(0, "idle", false));
    int graphicDone = 0;
    graphic.onComplete = [&](int, const std::string&) { ++graphicDone; };

    // A figure's skeleton set to unscaled time plays on while the game's time stands; a battle
    // body's stays on the fixed step.
    int figureDone = 0, bodyDone = 0;
    auto skeletonOn = [&](const char* name, bool unscaledTime, int& done) {
        auto& s = root.AddChild(std::make_unique<Engine::SceneObject>(name)).AddComponent<Engine::SkeletonAnimation>();
        s.skeletonData = skeleton;
        s.unscaledTime = unscaledTime;
        EXPECT_TRUE(s.SetAnimation(0, "idle", false));
        s.onComplete = [&done](int, const std::string&) { ++done; };
    };
    skeletonOn("Figure", true, figureDone);
    skeletonOn("Body", false, bodyDone);

    clock.SetTimeScale(0.0f);
    for (int i = 0; i < 70; ++i) loop.Step(1.0f / 60.0f);
    EXPECT_EQ(menu.CurrentState(), "Idle");
    EXPECT_EQ(field.CurrentState(), "Open");
    EXPECT_EQ(field.StateTime(), 0.0f);
    EXPECT_EQ(graphicDone, 1);  // once, per frame, not on the fixed step as well
    EXPECT_EQ(figureDone, 1);
    EXPECT_EQ(bodyDone, 0);
    // With the game's time running the body plays on the fixed step, the figure still once a frame.
    clock.SetTimeScale(1.0f);
    Engine::SkeletonAnimation* figure = root.Find("Figure")->GetComponent<Engine::SkeletonAnimation>();
    ASSERT_TRUE(figure->SetAnimation(0, "idle", false));
    for (int i = 0; i < 30; ++i) loop.Step(1.0f / 60.0f);
    EXPECT_NEAR(figure->GetCurrent(0)->time, 0.5f, 1e-3f);
    for (int i = 0; i < 40; ++i) loop.Step(1.0f / 60.0f);
    EXPECT_EQ(figureDone, 2);
    EXPECT_EQ(bodyDone, 1);
}

}  // namespace
