#pragma once
// Answers the view events: switches the shown battle (sounds, camera, battle root, idle
// interface, saved game speed), hides and shows the idle battle behind full-screen menus (hiding
// saves the game speed and stops time), clears a battle's pools and unloads unused assets.
#include <functional>
#include <string>
#include <vector>

#include "game/views/FieldPorts.h"
#include "game/views/field/ViewEvents.h"
#include "platform/engine/Task.h"

namespace Meta {
class ITimeService;
}
namespace Views::Cache {
class GameObjectPoolController;
}
namespace Views::Sound {
class SfxResumeOrStopHelper;
}

namespace Views::Field {

class BattleRoot;

class ViewEventController final : public IViewEventHandler {
public:
    struct Env {
        BattleRoot* battleRoot = nullptr;
        Cache::GameObjectPoolController* pools = nullptr;
        Sound::SfxResumeOrStopHelper* sfx = nullptr;
        Meta::ITimeService* time = nullptr;
        IBattleUi* ui = nullptr;
        // The engine's unloading of unused assets: starts it and tells when it is done.
        std::function<std::function<bool()>()> startUnloadUnusedAssets;
        std::function<float()> realtimeSinceStartup;
        Engine::TaskRunner* tasks = nullptr;
    };
    explicit ViewEventController(Env env) : env_(std::move(env)) {}

    // Registers the sound callbacks and starts from empty pools of every battle name.
    void OnEnable();
    void OnDisable();
    bool enabled() const { return enabled_; }

    void ShowBattleView(const std::string& battleName, bool playBattleSfx) override;
    void ShowIdleBattle() override;
    void HideIdleBattle() override;
    void ClearPool(const std::string& battleName) override;
    void UnloadUnusedAssets() override;

    // The work of ShowBattleView without the callbacks.
    void ShowBattleView(const std::string& battleName);
    void ShowBattleCamera(const std::string& battleName, bool on);
    float prevGameSpeed() const { return prevGameSpeed_; }

private:
    void RestoreGameSpeed();
    Engine::Task Unload();

    Env env_;
    std::vector<std::function<void(const std::string&, bool)>> funcShowBattleView_;
    std::vector<std::function<void(bool)>> funcShowHideIdleBattleView_;
    float prevGameSpeed_ = 0.0f;
    bool enabled_ = false;
};

}  // namespace Views::Field
