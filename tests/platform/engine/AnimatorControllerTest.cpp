// The animator stand-in: states from a controller, trigger and bool transitions, clip events,
// "state ended" after the clip length, ignored calls, and the clocks animators run on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AnimationClock.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Skeleton.h"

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
        {"event", [](Engine::AnimatorController& c) { c.states[0].events[1].time = 0.6f; }, "event OnOpened of state Open lies outside"},
        {"always", [](Engine::AnimatorController& c) { c.transitions[0].hasExitTime = false; }, "neither conditions nor an exit time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::AnimatorController spoilt = *PopupController();
        c.spoil(spoilt);
        EXPECT_NE(spoilt.Finish().find(c.reason), std::string::npos) << spoilt.Finish();
    }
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
