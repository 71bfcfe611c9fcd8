/*
 * Carries out view events for the game's battles: each event runs the registered sound callbacks
 * where it has them, then switches cameras and interface and stops or restores time. OnEnable must
 * come first, since the event handlers do nothing while disabled. Hiding the idle battle saves the
 * time rate in prevGameSpeed_, and showing the idle battle or any battle puts it back; zero there
 * means nothing is saved.
 */
#include "game/views/field/ViewEventController.h"

#include "game/base/BattleModes.h"
#include "game/base/GameConsts.h"
#include "game/base/Log.h"
#include "game/meta/TimeService.h"
#include "game/views/cache/GameObjectPoolController.h"
#include "game/views/field/BattleRoot.h"
#include "game/views/sound/SfxResumeOrStopHelper.h"

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace Views::Field {

namespace {
// Decides the camera alone. A Test battle uses the idle camera, yet ShowBattleView hides the idle
// interface for it, as that choice tests for Idle only.
bool UsesIdleCamera(const std::string& battleName) {
    return IsBattleMode(battleName, {BattleMode::Idle, BattleMode::Test});
}
}  // namespace

void ViewEventController::OnEnable() {
    enabled_ = true;
    if (env_.sfx != nullptr) {
        Sound::SfxResumeOrStopHelper* sfx = env_.sfx;
        // The callbacks are appended, so a second OnEnable without OnDisable between would run
        // them twice per event. They hold the bare helper pointer, which must stay valid until
        // OnDisable clears them.
        funcShowBattleView_.push_back([sfx](const std::string& name, bool play) { sfx->SetSfxResumeOrStopByGroup(name, play); });
        funcShowHideIdleBattleView_.push_back([sfx](bool play) { sfx->SetSfxReumeOrStopByBatinBattle(play); });
    }
    if (env_.pools != nullptr)
        for (std::string_view name : GameConsts::BattleNameConst::BattleNames) env_.pools->ClearAllPools(std::string(name));
}

void ViewEventController::OnDisable() {
    enabled_ = false;
    funcShowBattleView_.clear();
    funcShowHideIdleBattleView_.clear();
}

void ViewEventController::RestoreGameSpeed() {
    // Clearing the saved rate makes a further call do nothing, so a rate set later by other code
    // is not overwritten.
    if (prevGameSpeed_ > 0.0f) {
        if (env_.time != nullptr) env_.time->SetTimeRate(prevGameSpeed_);
        prevGameSpeed_ = 0.0f;
    }
}

void ViewEventController::ShowBattleView(const std::string& battleName, bool playBattleSfx) {
    if (!enabled_) return;
    for (auto& f : funcShowBattleView_) f(battleName, playBattleSfx);
    ShowBattleView(battleName);
}

// Does not look at enabled_, unlike the overload with the sound flag, so a direct call works on a
// disabled controller too.
void ViewEventController::ShowBattleView(const std::string& battleName) {
    ShowBattleCamera(battleName, true);
    if (env_.battleRoot != nullptr) env_.battleRoot->SetupBattle(battleName);
    if (env_.ui != nullptr) {
        if (IsBattleMode(battleName, BattleMode::Idle)) {
            // Touch is not given back while a menu modal window is open; the idle interface is
            // shown either way.
            if (!env_.ui->IsAnyMenuModalWindowOpened()) env_.ui->SetValuBoardTouch(true);
            env_.ui->ShowIdleBattleUI();
        } else {
            env_.ui->SetValuBoardTouch(false);
            env_.ui->HideIdleBattleUI();
        }
    }
    RestoreGameSpeed();
}

// Touches just the camera that belongs to the battle's mode; the other one keeps its state.
void ViewEventController::ShowBattleCamera(const std::string& battleName, bool on) {
    if (env_.battleRoot == nullptr) return;
    IBattleCamera* camera = UsesIdleCamera(battleName) ? env_.battleRoot->GetIdleBattleCamera() : env_.battleRoot->GetEntryBattleCamera();
    if (camera != nullptr) camera->SetCameraEnabled(on);
}

void ViewEventController::ShowIdleBattle() {
    if (!enabled_) return;
    for (auto& f : funcShowHideIdleBattleView_) f(true);
    if (env_.battleRoot != nullptr && env_.battleRoot->GetIdleBattleCamera() != nullptr)
        env_.battleRoot->GetIdleBattleCamera()->SetCameraEnabled(true);
    if (env_.ui != nullptr) env_.ui->ShowIdleBattleUI();
    RestoreGameSpeed();
}

void ViewEventController::HideIdleBattle() {
    if (!enabled_) return;
    for (auto& f : funcShowHideIdleBattleView_) f(false);
    if (env_.battleRoot != nullptr && env_.battleRoot->GetIdleBattleCamera() != nullptr)
        env_.battleRoot->GetIdleBattleCamera()->SetCameraEnabled(false);
    if (env_.ui != nullptr) env_.ui->HideIdleBattleUI();
    // Time stops for everything on scaled time, the battles' fixed steps too; a second hide
    // keeps the first saved rate.
    if (env_.time != nullptr && env_.time->GetTimeRate() > 0.0f) {
        // At rate 1.5 this saves 1.5 and sets 0. A second hide reads 0 and skips the block, so the
        // restore still returns to 1.5.
        prevGameSpeed_ = env_.time->GetTimeRate();
        env_.time->SetTimeRate(0.0f);
    }
}

void ViewEventController::ClearPool(const std::string& battleName) {
    if (enabled_ && env_.pools != nullptr) env_.pools->ClearAllPools(battleName);
}

// A coroutine that asks once per frame whether the unload is done. It reads env_ again after
// waiting, so the controller must outlive a started task. With no starter set there is nothing to
// wait for and it ends at once.
Engine::Task ViewEventController::Unload() {
    const float start = env_.realtimeSinceStartup ? env_.realtimeSinceStartup() : 0.0f;
    ZR::Log::Debug("**** UnloadUnusedAssetsAsync: " + std::to_string(start));
    std::function<bool()> done = env_.startUnloadUnusedAssets ? env_.startUnloadUnusedAssets() : nullptr;
    while (done && !done()) co_await Engine::NextFrame{};
    const float now = env_.realtimeSinceStartup ? env_.realtimeSinceStartup() : 0.0f;
    ZR::Log::Debug("**** UnloadUnusedAssetsAsync: unload Done : Elapsed " + std::to_string(now - start));
}

void ViewEventController::UnloadUnusedAssets() {
    if (!enabled_) return;
    if (env_.tasks != nullptr) {
        env_.tasks->Start(Unload());
    } else {
        // Without a task runner the call blocks, resuming the task in a tight loop until the
        // unload reports done; no frames pass in between.
        Engine::Task task = Unload();
        while (!task.Done()) task.Resume();
    }
}

}  // namespace Views::Field
