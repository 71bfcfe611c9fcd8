// The step-guide host: one guide shows a step at a time (the later registered first), steps show
// in order and are recorded done when they stop being ready while showing, a touch ends a step
// that waits for one, a finished guide leaves with its controls and its flag sent once, nothing
// moves while the progress map is busy, and a step whose showing throws blocks nothing.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "game/tutorial/GuideHost.h"
#include "game/ui/controls/Touch.h"
#include "game/world/support/WorldRig.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace {

using namespace ZR::Guide;

// Script and log shared by reference between a test and its steps and guides. A flag changed after
// SetUp therefore takes effect at the host's next call, without rebuilding anything.
struct Flags {
    std::map<std::string, bool> ready;  // "<guide>/<step>" -> the step's own condition
    // Keyed by the bare step id, unlike the "<guide>/<step>" keys of ready and shown.
    std::set<std::string> throwing;
    bool guideFinished = false;
    std::vector<std::string> shown;
    Engine::SceneObject* target = nullptr;  // what the steps point at
};

struct ScriptedStep final : GuideStep {
    ScriptedStep(std::string guide, std::string id, Flags& f, bool waitTouch) : guide(std::move(guide)), id(std::move(id)), f(f), waitTouch(waitTouch) {}
    std::string GetStepID() const override { return id; }
    // The map's operator[] adds a missing key as false, so a step the test never mentions, such as
    // "Finishing/S2", is simply not ready.
    bool IsStepReady() override { return f.ready[guide + "/" + id]; }
    void ShowGuide() override {
        // Throws before the log entry, so shown holds only the steps whose showing got past this
        // point.
        if (f.throwing.contains(id)) throw std::runtime_error("no target");
        f.shown.push_back(guide + "/" + id);
        // The offset moves the hand 10 along x: a target at x = 100 puts it at 110.
        if (f.target) ShowPointer(*f.target, {}, {10, 0, 0});
        if (waitTouch) StartWaitingTouch();
    }
    void HideGuide() override { HidePointer(); }
    std::string guide, id;
    Flags& f;
    bool waitTouch;
};

// A guide built from a list of step ids. Each step takes the guide's id as its key prefix, and
// waitTouch applies to all of them alike.
struct ScriptedGuide final : GuidePlayer {
    ScriptedGuide(std::string id, std::vector<std::string> steps, Flags& f, bool waitTouch = false)
        : id(std::move(id)), steps(std::move(steps)), f(f), waitTouch(waitTouch) {}
    std::string GetTutorialID() const override { return id; }
    std::vector<std::unique_ptr<GuideStep>> CreateSteps() override {
        std::vector<std::unique_ptr<GuideStep>> out;
        for (const auto& s : steps) out.push_back(std::make_unique<ScriptedStep>(id, s, f, waitTouch));
        return out;
    }
    bool IsPlayerReady() override { return true; }
    // The flag ends only the guide with the id "Finishing", so another guide in the same test
    // stays live when it is set.
    bool IsPlayerFinished() override { return id == "Finishing" && f.guideFinished; }
    std::string id;
    std::vector<std::string> steps;
    Flags& f;
    bool waitTouch;
};

// A host on a small scene with a scripted environment. Nothing ticks by itself: a test registers
// its guides through SetUp, then calls Tick for each step of time. The environment's callbacks
// capture this, so the rig has to stay where it was constructed.
struct GuideRig {
    GuideRig() {
        host = &scene.AddChild(std::make_unique<Engine::SceneObject>("GuideHost")).AddComponent<GuideHost>();
        panel = &host->gameObject()->AddChild(std::make_unique<Engine::SceneObject>("GuideControlPanel"));
        host->GuideControlPanel = Engine::ObjectRef{"GuideControlPanel", true};
        GuideEnv env;
        env.world = &world.facade;
        env.takeControl = [this](Engine::SceneObject& parent) { return &MakeControl(parent); };
        // Logs the name the control bears when it is given back, which is no longer the
        // "GuideControl" it was made with but "<guide>.<guide>_<step>". The object itself stays
        // under its parent.
        env.returnControl = [this](Engine::SceneObject& c) { returned.push_back(c.name()); };
        // Read at each call, so a test can turn the map busy between two ticks.
        env.progressMapBusy = [this] { return mapBusy; };
        env.text = [](const std::string& id) { return "text:" + id; };
        host->SetEnv(env);
    }
    // Builds the control by hand. The child names must match the refs set below, and the animator
    // sits under Pointer because the touch test looks for its trigger among that object's
    // children.
    Engine::SceneObject& MakeControl(Engine::SceneObject& parent) {
        Engine::SceneObject& c = parent.AddChild(std::make_unique<Engine::SceneObject>("GuideControl"));
        auto& ctrl = c.AddComponent<GuideControl>();
        Engine::SceneObject& hand = c.AddChild(std::make_unique<Engine::SceneObject>("Pointer"));
        hand.AddChild(std::make_unique<Engine::SceneObject>("Hand")).AddComponent<Engine::ParamAnimator>();
        c.AddChild(std::make_unique<Engine::SceneObject>("Highlight"));
        c.AddChild(std::make_unique<Engine::SceneObject>("GuideTextBox"));
        c.AddChild(std::make_unique<Engine::SceneObject>("TouchPanel")).AddComponent<UI::TouchPanel>();
        ctrl.Pointer = Engine::ObjectRef{"Pointer", true};
        ctrl.Highlight = Engine::ObjectRef{"Highlight", true};
        ctrl.GuideTextBox = Engine::ObjectRef{"GuideTextBox", true};
        ctrl.TouchPanel = Engine::ObjectRef{"TouchPanel", true};
        ++made;
        return c;
    }
    void SetUp(std::vector<std::unique_ptr<GuidePlayer>> guides) { host->SetUp(std::move(guides)); }
    std::vector<std::string> Sent() const { return world.server.Commands(); }

    WorldTest::WorldRig world;
    Flags f;
    bool mapBusy = false;
    int made = 0;
    std::vector<std::string> returned;
    // Last: the host gives its controls back when the scene goes.
    Engine::SceneObject scene{"BattleScene"};
    // Both point into the scene, which owns the objects.
    GuideHost* host = nullptr;
    Engine::SceneObject* panel = nullptr;
};

TEST(GuideHost, OneGuideAtATimeTheLaterFirstAndStepsInOrder) {
    GuideRig rig;
    std::vector<std::unique_ptr<GuidePlayer>> guides;
    guides.push_back(std::make_unique<ScriptedGuide>("WorldMapGuide", std::vector<std::string>{"Tutsc_09_01", "Tutsc_09_02"}, rig.f));
    guides.push_back(std::make_unique<ScriptedGuide>("NightmareGuide", std::vector<std::string>{"Tutsc_20_01"}, rig.f));
    rig.SetUp(std::move(guides));
    // The controls are taken during SetUp, before any tick: 2 steps + 1 step = 3.
    EXPECT_EQ(rig.made, 3) << "one control per step";
    EXPECT_FALSE(rig.host->enabled) << "the pump drives the host";
    EXPECT_EQ(rig.panel->children().front()->name(), "WorldMapGuide.WorldMapGuide_Tutsc_09_01");

    // All three steps are ready at once, so only the order of registration decides which one
    // shows.
    rig.f.ready = {{"WorldMapGuide/Tutsc_09_01", true}, {"WorldMapGuide/Tutsc_09_02", true}, {"NightmareGuide/Tutsc_20_01", true}};
    rig.host->Tick();
    EXPECT_EQ(rig.f.shown, std::vector<std::string>{"NightmareGuide/Tutsc_20_01"});
    EXPECT_TRUE(rig.host->IsPlayingGuideExists());
    EXPECT_TRUE(rig.host->IsBlockingBackButton());
    EXPECT_FALSE(rig.host->IsPossibleAccountLevelUp());
    rig.host->Tick();
    EXPECT_EQ(rig.f.shown.size(), 1u) << "a shown step stays; the other guide waits";

    // A covering window makes the condition false: hidden and recorded done, never shown again.
    rig.f.ready["NightmareGuide/Tutsc_20_01"] = false;
    // Hiding and recording take this whole tick. No other step starts in it, which is why nothing
    // is playing just after.
    rig.host->Tick();
    EXPECT_EQ(rig.Sent(), std::vector<std::string>{"learn/addGuideStepDone"});
    EXPECT_FALSE(rig.host->IsPlayingGuideExists());
    // Ready again, to prove that a done step does not come back and that its guide no longer holds
    // up the other one.
    rig.f.ready["NightmareGuide/Tutsc_20_01"] = true;
    rig.host->Tick();
    // The world-map guide's first step, then (once it is done) its second.
    EXPECT_EQ(rig.f.shown, (std::vector<std::string>{"NightmareGuide/Tutsc_20_01", "WorldMapGuide/Tutsc_09_01"}));
    rig.f.ready["WorldMapGuide/Tutsc_09_01"] = false;
    // Two ticks are needed: the first ends step 01, the second shows step 02.
    rig.host->Tick();
    rig.host->Tick();
    EXPECT_EQ(rig.f.shown.back(), "WorldMapGuide/Tutsc_09_02");
}

TEST(GuideHost, ATouchEndsAWaitingStepOnTheNextTickAndTheHandFollowsUnlessTheMapIsBusy) {
    GuideRig rig;
    Engine::SceneObject& target = rig.scene.AddChild(std::make_unique<Engine::SceneObject>("Target"));
    target.SetPosition({100, 50, 0});
    rig.f.target = &target;
    std::vector<std::unique_ptr<GuidePlayer>> guides;
    guides.push_back(std::make_unique<ScriptedGuide>("HashtagGuide", std::vector<std::string>{"Tutsc_11_01"}, rig.f, true));
    rig.SetUp(std::move(guides));
    // Stays true to the end of the test, so only the touch can end this step.
    rig.f.ready["HashtagGuide/Tutsc_11_01"] = true;
    rig.host->Tick();
    ASSERT_TRUE(rig.host->IsPlayingGuideExists());
    Engine::SceneObject* control = rig.panel->children().front().get();
    Engine::SceneObject* hand = control->Find("Pointer");
    ASSERT_TRUE(hand->activeSelf());
    EXPECT_EQ(hand->position().x, 110.0f) << "at the target plus the offset";
    EXPECT_TRUE(hand->GetComponentInChildren<Engine::ParamAnimator>(true)->ConsumeTrigger("Touch"));
    target.SetPosition({200, 50, 0});
    rig.host->Tick();
    EXPECT_EQ(hand->position().x, 210.0f) << "the hand follows a moving target";

    // The target moves to 300 while the map is busy. The hand would stand at 310 if it still
    // followed, but stays at 210.
    rig.mapBusy = true;
    target.SetPosition({300, 50, 0});
    Engine::SceneObject* touch = control->Find("TouchPanel");
    ASSERT_TRUE(touch->activeSelf()) << "the step waits for a touch";
    Engine::PointerEventData click;
    // The click closes the touch panel at once, while the step itself ends only in a later tick.
    touch->GetComponent<UI::TouchPanel>()->OnPointerClick(click);
    EXPECT_FALSE(touch->activeSelf());
    rig.host->Tick();
    EXPECT_TRUE(rig.host->IsPlayingGuideExists()) << "nothing hides while the map is busy";
    EXPECT_EQ(hand->position().x, 210.0f) << "nor follows";
    rig.mapBusy = false;
    // No second click is made: the touch taken while the map was busy still counts once it is
    // free.
    rig.host->Tick();
    EXPECT_FALSE(rig.host->IsPlayingGuideExists());
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(rig.Sent(), std::vector<std::string>{"learn/addGuideStepDone"});
}

TEST(GuideHost, AFinishedGuideLeavesWithItsControlsAndAThrowingStepBlocksNothing) {
    GuideRig rig;
    std::vector<std::unique_ptr<GuidePlayer>> guides;
    guides.push_back(std::make_unique<ScriptedGuide>("Finishing", std::vector<std::string>{"S1", "S2"}, rig.f));
    guides.push_back(std::make_unique<ScriptedGuide>("Broken", std::vector<std::string>{"B1"}, rig.f));
    rig.SetUp(std::move(guides));
    // S2 is left out and so is never ready, yet its control must also come back when the guide
    // leaves.
    rig.f.ready = {{"Finishing/S1", true}, {"Broken/B1", true}};
    rig.f.throwing = {"B1"};
    rig.host->Tick();
    // The broken guide (later) threw: it does not count as showing, and the earlier one shows.
    rig.host->Tick();
    EXPECT_EQ(rig.f.shown, std::vector<std::string>{"Finishing/S1"});
    EXPECT_TRUE(rig.Sent().empty()) << "the failed step is not recorded";

    rig.f.guideFinished = true;
    // S1 is still ready and showing here, so it is the guide's end that takes it away. No
    // step-done command goes out for it, as the list of sent commands below shows.
    rig.host->Tick();
    EXPECT_EQ(rig.host->LiveGuideCount(), 1u);
    EXPECT_EQ(rig.returned, (std::vector<std::string>{"Finishing.Finishing_S1", "Finishing.Finishing_S2"}));
    EXPECT_FALSE(rig.host->IsPlayingGuideExists());
    // A further tick, to catch a flag sent again.
    rig.host->Tick();
    EXPECT_EQ(rig.Sent(), std::vector<std::string>{"learn/setGuideFinished"}) << "sent once";

    // A guide finished before the host's start is never made.
    GuideRig again;
    // Must come before SetUp, which is where finished guides are left out and no control is taken
    // for them.
    again.world.facade.SetGuideFinishedCallPre("Finishing");
    std::vector<std::unique_ptr<GuidePlayer>> more;
    more.push_back(std::make_unique<ScriptedGuide>("Finishing", std::vector<std::string>{"S1"}, again.f));
    again.SetUp(std::move(more));
    EXPECT_EQ(again.host->LiveGuideCount(), 0u);
    EXPECT_EQ(again.made, 0);
}

}  // namespace
