#include "game/views/camera/BattleFieldCameraZoom.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/views/camera/CameraRig.h"

namespace ViewsTest::Camera {
namespace {

using GameEnums::TeamType;
using Mode = BattleFieldCameraZoom::Mode;
using Intro = ::Battle::BattleCameraIntroConfig;
using Action = Intro::ActionType;

class ZoomCamera : public CameraRig<BattleFieldCameraZoom> {
protected:
    // Combat starts without an intro and the ready zoom-out has ended: size 3.7, Follow.
    // The zoom refresh is put off so that it does not move the size under the test.
    void StartCombatAndSettle() {
        camera->ReadyFollowTime = 100.0f;
        BindCamera();
        DeliverCombat();
        Run(4.2f);
        ASSERT_FLOAT_EQ(cam->orthographicSize, 3.7f);
        ASSERT_EQ(camera->mode(), Mode::Follow);
    }
    template <class Fn>
    void Deliver(Fn fn) {
        fn(*manager.btlMgrListenerUIEntity());
    }
    void Victory() {
        Deliver([](BattleManagerEntity& ui) {
            for (auto* l : std::vector(ui.btlMgrAnyStateVictoryListener().value)) l->OnBtlMgrAnyStateVictory(&ui);
        });
    }
    void Defeat() {
        Deliver([](BattleManagerEntity& ui) {
            for (auto* l : std::vector(ui.btlMgrAnyStateDefeatListener().value)) l->OnBtlMgrAnyStateDefeat(&ui);
        });
    }
    void Restart() {
        Deliver([](BattleManagerEntity& ui) {
            for (auto* l : std::vector(ui.btlMgrAnyStateRestartListener().value)) l->OnBtlMgrAnyStateRestart(&ui);
        });
    }
};

TEST_F(ZoomCamera, CombatWithoutIntroPlaysTheReadySequenceAndFollows) {
    BindCamera();
    // Enabled before it is set up, it asks for the idle battle's intro; set up, for its battle's.
    EXPECT_EQ(services.introAsked, (std::vector<std::string>{"IdleBattle", "MainBattle"}));
    EXPECT_EQ(camera->screenSpace(), &screenSpace);
    EXPECT_EQ(camera->mode(), Mode::Intro);
    DeliverCombat();
    EXPECT_EQ(camera->mode(), Mode::Follow);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 2.5f);
    EXPECT_FLOAT_EQ(camera->Position().y, 2.5f);
    EXPECT_FLOAT_EQ(camera->Position().x, camera->minX());
    ASSERT_NE(camera->readyZoomTweener(), nullptr);
    EXPECT_TRUE(camera->zoomRefreshCall().active);
    Run(4.2f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 3.7f);
}

TEST_F(ZoomCamera, IntroPlaysItsTimelinesThenFollows) {
    auto intro = std::make_shared<Intro>();
    intro->xPosSequence = {{Action::Set, 0.5f, 6.0f}, {Action::Wait, 1.0f, 0}, {Action::ChangeValue, 1.0f, 9.0f}, {static_cast<Action>(7), 1.0f, 2.0f}};
    intro->zoomSequence = {{Action::Set, 0.0f, 0.5f}, {Action::Wait, 1.0f, 0}, {Action::ChangeValue, 1.0f, 2.0f}};
    intro->totalLength = 3.0f;
    services.intro = intro;
    BindCamera();
    DeliverCombat();
    EXPECT_EQ(camera->mode(), Mode::Intro);
    EXPECT_FLOAT_EQ(camera->orthographicSizeControllWaitingTime(), 3.0f);
    // An action outside the three adds nothing; an empty list gives an empty timeline.
    EXPECT_EQ(camera->introSequenceXPos()->ItemCount(), 2u);
    EXPECT_EQ(camera->introSequenceYPos()->ItemCount(), 0u);
    EXPECT_FLOAT_EQ(camera->introSequenceXPos()->Duration(), 2.0f);

    // The zoom Set at time 0: half the largest size.
    Frame();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 1.85f);
    Run(0.5f);  // 0.6 s: the x Set at 0.5 has fired, inside the bounds
    EXPECT_FLOAT_EQ(camera->Position().x, 6.0f);
    // A press during the intro is ignored.
    Press(960, 540);
    Frame();
    EXPECT_EQ(camera->mode(), Mode::Intro);
    EXPECT_FALSE(camera->isDragging());
    Run(1.5f);  // 2.2 s: a value of 1 or more gives the largest size; x clamped into the bounds
    EXPECT_FLOAT_EQ(cam->orthographicSize, 3.7f);
    EXPECT_NEAR(camera->Position().x, 9.0f, 1e-4f);
    EXPECT_NEAR(camera->Position().y, 3.7f, 1e-5f);
    EXPECT_EQ(camera->mode(), Mode::Intro);
    Run(0.9f);  // past 3 s
    EXPECT_EQ(camera->mode(), Mode::Follow);
    EXPECT_TRUE(camera->introSequenceControl()->IsKilled());
}

TEST_F(ZoomCamera, RestartKillsTheTimelinesAndKeepsTheMode) {
    auto intro = std::make_shared<Intro>();
    intro->xPosSequence = {{Action::ChangeValue, 2.0f, 9.0f}};
    intro->totalLength = 2.0f;
    services.intro = intro;
    BindCamera();
    DeliverCombat();
    Run(0.5f);
    Restart();
    EXPECT_EQ(camera->mode(), Mode::Intro);
    for (const auto& seq : {camera->introSequenceXPos(), camera->introSequenceYPos(), camera->introSequenceZoom(), camera->introSequenceControl()})
        EXPECT_TRUE(seq->IsKilled());
    const float x = camera->Position().x;
    Run(2.0f);
    EXPECT_EQ(camera->Position().x, x);
    EXPECT_EQ(camera->mode(), Mode::Intro);
}

TEST_F(ZoomCamera, SkillFocusZoomsInAndTheReturnGoesBackToTheSizeAndXBeforeIt) {
    StartCombatAndSettle();
    auto& a = Unit(TeamType::User, 8.0f);
    auto& b = Unit(TeamType::User, 8.5f);
    auto& enemy = Unit(TeamType::Enemy, 9.0f);
    camera->SetLocalPosition({7.5f, 3.7f, -10});
    Frame();
    const float returnX = camera->Position().x;

    camera->OnFocusOnEvent("MainBattle", enemy.id().Value);  // not the player's
    EXPECT_EQ(camera->mode(), Mode::Follow);
    camera->OnFocusOnEvent("MainBattle", a.id().Value);
    EXPECT_EQ(camera->mode(), Mode::Focus);
    EXPECT_EQ(camera->focusUnitEid(), a.id().Value);
    EXPECT_FLOAT_EQ(camera->focusOnOrthoSize(), 3.7f);
    EXPECT_FLOAT_EQ(camera->focusReturnPosX(), returnX);
    const auto first = camera->focusSequence();
    camera->OnFocusOnEvent("MainBattle", a.id().Value);  // the same unit again: nothing
    EXPECT_EQ(camera->focusSequence(), first);
    Run(0.5f);
    EXPECT_NEAR(cam->orthographicSize, 3.7f / 1.5f, 1e-5f);
    EXPECT_NEAR(camera->Position().x, 8.0f, 1e-4f);
    EXPECT_NEAR(camera->Position().y, 2.5f, 1e-4f);
    // A press during a focus is ignored.
    Press(960, 540);
    Frame();
    EXPECT_EQ(camera->mode(), Mode::Focus);

    // Another unit retargets at once and keeps the first return x and return size.
    camera->OnFocusOnEvent("MainBattle", b.id().Value);
    EXPECT_NE(camera->focusSequence(), first);
    EXPECT_TRUE(first->IsKilled());
    EXPECT_EQ(camera->focusUnitEid(), b.id().Value);
    EXPECT_FLOAT_EQ(camera->focusReturnPosX(), returnX);
    EXPECT_FLOAT_EQ(camera->focusOnOrthoSize(), 3.7f);
    Run(0.5f);
    EXPECT_NEAR(camera->Position().x, 8.5f, 1e-4f);

    // Only the focused unit lets go.
    camera->OnFocusOffEvent("MainBattle", a.id().Value);
    EXPECT_EQ(camera->mode(), Mode::Focus);
    camera->OnFocusOffEvent("MainBattle", b.id().Value);
    EXPECT_FALSE(camera->focusUnitEid().has_value());
    EXPECT_FALSE(camera->focusReturnPosSet());
    Run(0.3f);
    EXPECT_EQ(camera->mode(), Mode::Focus);
    Run(0.2f);
    EXPECT_EQ(camera->mode(), Mode::Follow);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 3.7f);
    EXPECT_FLOAT_EQ(camera->focusOnOrthoSize(), -1.0f);
    EXPECT_NEAR(camera->Position().y, 3.7f, 1e-5f);
}

TEST_F(ZoomCamera, AFocusNeverZoomsOutAndAFocusOffWithNothingFocusedDoesNothing) {
    StartCombatAndSettle();
    auto& a = Unit(TeamType::User, 8.0f);
    camera->SetZoomSize(2.0f);
    camera->OnFocusOffEvent("MainBattle", a.id().Value);
    camera->OnFocusOffEvent("MainBattle", 0);
    EXPECT_EQ(camera->focusSequence(), nullptr);
    camera->OnFocusOnEvent("MainBattle", a.id().Value);
    Run(0.5f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 2.0f);
}

TEST_F(ZoomCamera, FocusIsOffInTheEssenceIncidentOrWhenDisabled) {
    StartCombatAndSettle();
    auto& a = Unit(TeamType::User, 8.0f);
    camera->OnFocusOnEvent("IncidentEssenceBattle", a.id().Value);
    EXPECT_EQ(camera->mode(), Mode::Follow);
    camera->enableFocus = false;
    camera->OnFocusOnEvent("MainBattle", a.id().Value);
    EXPECT_EQ(camera->mode(), Mode::Follow);
    // The return does not ask enableFocus; the essence incident never returns.
    camera->enableFocus = true;
    camera->OnFocusOnEvent("MainBattle", a.id().Value);
    camera->enableFocus = false;
    camera->OnFocusOffEvent("IncidentEssenceBattle", a.id().Value);
    EXPECT_EQ(camera->focusUnitEid(), a.id().Value);
    camera->OnFocusOffEvent("MainBattle", a.id().Value);
    Run(0.5f);
    EXPECT_EQ(camera->mode(), Mode::Follow);
}

TEST_F(ZoomCamera, TheFocusedUnitsDeathOrRetreatReturnsTheCamera) {
    StartCombatAndSettle();
    for (bool retreat : {false, true}) {
        auto& a = Unit(TeamType::User, 8.0f);
        camera->OnFocusOnEvent("MainBattle", a.id().Value);
        Run(0.5f);
        ASSERT_EQ(camera->mode(), Mode::Focus);
        // The unit's view sends the focus-off on its Dead and Retreat transitions.
        if (!retreat) Kill(a, 3);
        camera->OnFocusOffEvent("MainBattle", a.id().Value);
        Run(0.5f);
        EXPECT_EQ(camera->mode(), Mode::Follow) << retreat;
        EXPECT_FLOAT_EQ(cam->orthographicSize, 3.7f);
    }
}

TEST_F(ZoomCamera, FinishFocusOnTheLastDeadUnitOfTheLosingSide) {
    StartCombatAndSettle();
    Kill(Unit(TeamType::Enemy, 7.5f), 5);
    Kill(Unit(TeamType::Enemy, 8.75f), 9);
    Kill(Unit(TeamType::Enemy, 8.25f), 9);  // a tie keeps the first
    Kill(Unit(TeamType::User, 7.0f), 20);
    Unit(TeamType::Enemy, 6.5f);  // alive
    Victory();
    EXPECT_EQ(camera->mode(), Mode::Focus);
    EXPECT_FALSE(camera->focusUnitEid().has_value());
    Run(1.0f);
    EXPECT_NEAR(camera->Position().x, 8.75f, 1e-4f);
    EXPECT_NEAR(cam->orthographicSize, 3.7f / 1.7f, 1e-5f);
    // No return follows: the camera stays in Focus until the next combat start.
    Run(5.0f);
    EXPECT_EQ(camera->mode(), Mode::Focus);
    DeliverCombat();
    EXPECT_EQ(camera->mode(), Mode::Follow);
}

TEST_F(ZoomCamera, DefeatWithoutADeadPlayerUnitChangesNothing) {
    StartCombatAndSettle();
    Unit(TeamType::User, 7.0f);
    Kill(Unit(TeamType::Enemy, 8.0f), 4);
    Defeat();
    EXPECT_EQ(camera->mode(), Mode::Follow);
    EXPECT_EQ(camera->focusSequence(), nullptr);
}

TEST_F(ZoomCamera, DragFromFollowAndBackAfterTheCountdown) {
    StartCombatAndSettle();
    Press(960, 540);
    Frame();
    EXPECT_EQ(camera->mode(), Mode::Drag);
    Release();
    Frame();
    Run(1.6f);
    EXPECT_EQ(camera->mode(), Mode::Follow);
    // A restart during a focus kills its timeline and keeps Focus, where presses are refused.
    auto& a = Unit(TeamType::User, 8.0f);
    camera->OnFocusOnEvent("MainBattle", a.id().Value);
    Restart();
    EXPECT_TRUE(camera->focusSequence()->IsKilled());
    EXPECT_EQ(camera->mode(), Mode::Focus);
    Press(960, 540);
    Frame();
    EXPECT_EQ(camera->mode(), Mode::Focus);
}

TEST_F(ZoomCamera, ListenersOfTheFourStatesAreAddedAndRemovedInOrder) {
    BindCamera();
    auto* ui = manager.btlMgrListenerUIEntity();
    EXPECT_EQ(ui->btlMgrAnyStateCombatListener().value.size(), 1u);
    EXPECT_EQ(ui->btlMgrAnyStateRestartListener().value.size(), 1u);
    EXPECT_EQ(ui->btlMgrAnyStateVictoryListener().value.size(), 1u);
    EXPECT_EQ(ui->btlMgrAnyStateDefeatListener().value.size(), 1u);
    camera->SetupBattle("MainBattle");
    EXPECT_EQ(ui->btlMgrAnyStateDefeatListener().value.size(), 1u);
    camera->ResetBattle();
    EXPECT_FALSE(ui->hasBtlMgrAnyStateCombatListener());
    EXPECT_FALSE(ui->hasBtlMgrAnyStateRestartListener());
    EXPECT_FALSE(ui->hasBtlMgrAnyStateVictoryListener());
    EXPECT_FALSE(ui->hasBtlMgrAnyStateDefeatListener());
}

}  // namespace
}  // namespace ViewsTest::Camera

namespace ViewsTest::Camera {
namespace {

TEST_F(ZoomCamera, SetUpBeforeBeingEnabledStillHearsTheFocusEvents) {
    camera->SetupBattle("MainBattle");
    EXPECT_EQ(services.focusListening, 1);
    // The battle root's port: enabling again changes nothing, disabling hides and lets go.
    camera->SetCameraEnabled(true);
    EXPECT_EQ(services.focusListening, 1);
    camera->SetEnableFocus(false);
    EXPECT_FALSE(camera->enableFocus);
    camera->SetCameraEnabled(false);
    EXPECT_EQ(services.focusListening, 0);
    EXPECT_FALSE(camObject->activeSelf());
    EXPECT_EQ(camera->cameraObject(), camObject);
}

}  // namespace
}  // namespace ViewsTest::Camera

namespace ViewsTest::Camera {
namespace {

struct BusServices : RigServices {
    UnitFocusEventBus* bus = nullptr;
    UnitFocusEventBus* FocusEvents() const override { return bus; }
    // The bus's own registration, not the rig's counter.
    void StartListeningFocus(IUnitFocusOnEventHandler& on, IUnitFocusOffEventHandler& off) override {
        CameraServices::StartListeningFocus(on, off);
    }
    void StopListeningFocus(IUnitFocusOnEventHandler& on, IUnitFocusOffEventHandler& off) override {
        CameraServices::StopListeningFocus(on, off);
    }
};

TEST_F(ZoomCamera, FocusEventsArriveThroughTheBusWhileTheCameraIsEnabled) {
    UnitFocusEventBus bus;
    BusServices busServices;
    static_cast<RigServices&>(busServices) = services;
    busServices.bus = &bus;
    camera->SetServices(&busServices);
    camera->ReadyFollowTime = 100.0f;
    BindCamera();
    EXPECT_EQ(bus.ListenerCount(), 1u);
    DeliverCombat();
    auto& a = Unit(TeamType::User, 8.0f);
    bus.TriggerFocusOn("MainBattle", a.id().Value);
    EXPECT_EQ(camera->mode(), Mode::Focus);
    bus.TriggerFocusOff("MainBattle", a.id().Value);
    Run(0.5f);
    EXPECT_EQ(camera->mode(), Mode::Follow);
    camera->SetCameraEnabled(false);
    EXPECT_EQ(bus.ListenerCount(), 0u);
    bus.TriggerFocusOn("MainBattle", a.id().Value);
    EXPECT_EQ(camera->mode(), Mode::Follow);
}

// A listener of both events that logs what it hears and, once, does something while hearing.
struct FocusEar : IUnitFocusOnEventHandler, IUnitFocusOffEventHandler {
    FocusEar(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void OnFocusOnEvent(const std::string&, std::int32_t eid) override { Hear("on", eid); }
    void OnFocusOffEvent(const std::string&, std::int32_t eid) override { Hear("off", eid); }
    void Hear(const char* kind, std::int32_t eid) {
        log.push_back(name + " " + kind + " " + std::to_string(eid));
        if (auto act = std::exchange(whileHearing, nullptr)) act();
    }
    std::vector<std::string>& log;
    std::string name;
    std::function<void()> whileHearing;
};

TEST(UnitFocusEventBusTest, AListenerStoppedOrAnEventRaisedWhileOneIsHeard) {
    UnitFocusEventBus bus;
    std::vector<std::string> log;
    FocusEar a(log, "a"), b(log, "b"), c(log, "c");
    for (FocusEar* ear : {&a, &b, &c}) bus.StartListening(*ear, *ear);
    // While a hears the first event, b stops listening and a second event goes out: b hears
    // neither, c hears the second before the rest of the first.
    a.whileHearing = [&] {
        bus.StopListening(b, b);
        bus.TriggerFocusOff("MainBattle", 2);
    };
    bus.TriggerFocusOn("MainBattle", 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a on 1", "a off 2", "c off 2", "c on 1"}));
    log.clear();
    bus.TriggerFocusOn("MainBattle", 3);
    EXPECT_EQ(log, (std::vector<std::string>{"a on 3", "c on 3"}));
    EXPECT_EQ(bus.ListenerCount(), 2u);
}

}  // namespace
}  // namespace ViewsTest::Camera
