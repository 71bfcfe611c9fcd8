/*
 * Lets a test drive one camera component by hand. The fixture owns the contexts, screen spaces,
 * input and tweens, and the camera reaches them through a service object holding plain pointers to
 * them. A test adds units, binds the camera, sets up pointer input and steps frames; each frame
 * writes its time step into the services before the camera reads it. Since everything is shared by
 * pointer, a change to a fixture member shows in the camera's next read.
 */
#pragma once
// A battle camera on a headless object tree: a Battle and a BattleManager context, the two screen
// spaces, a pointer input and a tween runner of the test's own, stepped frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/BattleManagerListeners.h"
#include "game/viewdata/BattleEnums.h"
#include "game/views/camera/BattleFieldCameraBase.h"
#include "game/views/camera/BattleFieldCameraIdle.h"
#include "game/views/camera/BattleFieldCameraZoom.h"

namespace ViewsTest::Camera {

using namespace Views::Camera;

// Borrows everything it hands out and owns only the intro config and its records. The battle name
// passed in is ignored, so any name gets the same context.
struct RigServices : CameraServices {
    BattleContext* battle = nullptr;
    BattleManagerContext* manager = nullptr;
    UIScreenSpace* screenSpace = nullptr;
    UIScreenSpace* idleScreenSpace = nullptr;
    Engine::InputState* input = nullptr;
    Engine::TweenerRunner* tweens = nullptr;
    float dt = 0;
    bool skillTester = false;
    // Empty unless a test sets it, so CameraIntroFor answers null by default.
    std::shared_ptr<const ::Battle::BattleCameraIntroConfig> intro;
    // Names passed to CameraIntroFor, in order and with repeats.
    std::vector<std::string> introAsked;
    // Starts minus stops: 0 once each start has its stop, negative if stops outnumber starts.
    int focusListening = 0;

    BattleContext* BattleFor(const std::string&) const override { return battle; }
    BattleManagerContext* BattleManagerFor(const std::string&) const override { return manager; }
    UIScreenSpace* ScreenSpace() const override { return screenSpace; }
    UIScreenSpace* IdleBattleScreenSpace() const override { return idleScreenSpace; }
    const Engine::InputState* Input() const override { return input; }
    float DeltaTime() const override { return dt; }
    bool IsSkillTester() const override { return skillTester; }
    std::shared_ptr<const ::Battle::BattleCameraIntroConfig> CameraIntroFor(const std::string& name) const override {
        // The interface method is const but has to record the request; the write is valid because
        // the fixture's services object is itself not const.
        const_cast<RigServices*>(this)->introAsked.push_back(name);
        return intro;
    }
    Engine::TweenerRunner& Tweens() const override { return *tweens; }
    void StartListeningFocus(IUnitFocusOnEventHandler&, IUnitFocusOffEventHandler&) override { ++focusListening; }
    void StopListeningFocus(IUnitFocusOnEventHandler&, IUnitFocusOffEventHandler&) override { --focusListening; }
};

// The screen is 1920 x 1080 pixels; the screen spaces are full-width bands 1024 pixels high
// (1.875 times as wide as high) unless a test reshapes them.
template <class Cam>
class CameraRig : public ::testing::Test {
protected:
    explicit CameraRig(std::string battleName = "MainBattle") : battle(battleName), manager(battleName), name(battleName) {
        RegisterBattleEntityIndices(battle);
        battle.SetBattleName(battleName);
        manager.SetBattleName(battleName);
        manager.isBtlMgrListenerUI(true);
        // 28 + 1024 + 28 = 1080, so the band is centred in the screen's height.
        screenSpace.SetRect(0, 28, 1920, 1024);
        idleScreenSpace.SetRect(0, 28, 1920, 1024);
        services.battle = &battle;
        services.manager = &manager;
        services.screenSpace = &screenSpace;
        services.idleScreenSpace = &idleScreenSpace;
        services.input = &input;
        services.tweens = &tweens;
        auto obj = std::make_unique<Engine::SceneObject>("camera");
        obj->SetLocalPosition({0, 0, -10});
        camObject = &field.AddChild(std::move(obj));
        cam = &camObject->AddComponent<Engine::Camera>();
        cam->screenWidth = 1920;
        cam->screenHeight = 1080;
        camera = &camObject->AddComponent<Cam>();
        camera->SetServices(&services);
    }

    // Enables the camera and sets it up for the rig's battle.
    void BindCamera() {
        camera->SetCameraActive(true);
        camera->SetupBattle(name);
    }

    // One frame of dt seconds: the camera's update, then the tweens; the input's one-frame parts
    // are cleared afterwards.
    void Frame(float dt = 0.1f) {
        // Set before Update, since the camera reads the step through DeltaTime().
        services.dt = dt;
        camera->Update();
        tweens.Step(dt);
        input.EndFrame();
    }
    void Run(float seconds, float dt = 0.1f) {
        // Adding 0.5 rounds to the nearest frame count: 1 second at 0.1 gives 10.5, cut to 10.
        // Without it a quotient just under a whole number would lose a frame. dt must not be zero.
        for (int n = static_cast<int>(seconds / dt + 0.5f); n > 0; --n) Frame(dt);
    }

    // A negative camX means "same as x", so a camera position below zero can only come from x
    // itself.
    BattleEntity& Unit(GameEnums::TeamType team, float x, float camX = -1, bool inCombat = true) {
        auto* e = battle.CreateEntity();
        e->AddId(++lastId);
        e->isBattleUnit(true);
        e->AddBattleTeam(team);
        e->AddPosition({x, 1.0f});
        e->AddBattleUnitCameraPosition({camX < 0 ? x : camX, 1.0f});
        e->AddBattleCurHP(100);
        e->isBattleUnitStateCombat(inCombat);
        return *e;
    }
    void Kill(BattleEntity& unit, std::int64_t tick) {
        unit.ReplaceBattleCurHP(0);
        unit.isBattleUnitStateCombat(false);
        unit.AddBattleUnitDeadTick(tick);
    }
    // Every any-state-combat listener of the battle manager hears combat start.
    void DeliverCombat() {
        auto* ui = manager.btlMgrListenerUIEntity();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->hasBtlMgrAnyStateCombatListener());
        // Loops over a copy, so a listener may add or remove itself while it is being called.
        for (auto* l : std::vector(ui->btlMgrAnyStateCombatListener().value)) l->OnBtlMgrAnyStateCombat(ui);
    }
    void Press(float x, float y) {
        input.mouseButtonDown = true;
        input.mousePosition = {x, y, 0};
    }
    void MoveTo(float x, float y) {
        // Taken before the position is overwritten: from 500 to 620 gives 120. A second move in
        // the same frame replaces this value instead of adding to it.
        input.mouseMoveX = x - input.mousePosition.x;
        input.mousePosition = {x, y, 0};
    }
    void Release() { input.mouseButtonUp = true; }

    BattleContext battle;
    BattleManagerContext manager;
    std::string name;
    UIScreenSpace screenSpace;
    UIScreenSpace idleScreenSpace;
    Engine::InputState input;
    Engine::TweenerRunner tweens;
    RigServices services;
    // Declared after the services and what they point to, so it is destroyed first and the camera
    // never outlives them.
    Engine::SceneObject field{"field"};
    Engine::SceneObject* camObject = nullptr;
    Engine::Camera* cam = nullptr;
    Cam* camera = nullptr;
    std::int32_t lastId = 0;
};

}  // namespace ViewsTest::Camera
