#pragma once
// The battle scene's controller: it finishes the launch (the scene loaded while the launch state
// is EnterPlay raises it to Play, which makes the launcher build the battle trees), applies the
// stored sound switches, turns the player's answer to a server alert into a reboot, and flies pooled
// valuable icons (gold) from a point of the battle to the gold board.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/backend/ServerFeedback.h"
#include "game/views/FieldPorts.h"
#include "platform/engine/Tween.h"

class StartContext;

namespace Views {
class IGameObjectPoolController;
}
namespace Views::Sound {
class IAudioController;
class IBgmPlayer;
}  // namespace Views::Sound

namespace Views::Field {

class BattleSceneController {
public:
    static constexpr std::string_view kFlyingGoldPath = "Common/FlyingGold";
    // Flying objects come from the interface pool of this battle name (the entry-battle pools).
    static constexpr std::string_view kFlyingPoolBattle = "MainBattle";

    struct GameObjTimed {
        std::string IDForCache;
        Engine::SceneObject* GO = nullptr;
        std::weak_ptr<Engine::SceneObject> handle;
        float TimeLeft = 0.0f;
        Engine::TweenHandle move;
    };

    struct Env {
        StartContext* start = nullptr;
        IGameObjectPoolController* pools = nullptr;  // none: the process-wide controller
        IBattleUi* ui = nullptr;
        Sound::IAudioController* audio = nullptr;
        Sound::IBgmPlayer* bgm = nullptr;
        bool sfxOn = true;
        bool bgmOn = true;
        Engine::SceneObject* goldBoard = nullptr;
        Engine::TweenRunner* tweens = nullptr;  // none: the default runner
        std::function<void()> quit;
    };
    explicit BattleSceneController(Env env) : env_(std::move(env)) {}

    void OnEnable();
    void OnDisable();
    // The gold board, found when the scene starts (none: gold flies nowhere).
    void SetGoldBoard(Engine::SceneObject* board) { env_.goldBoard = board; }
    // Sound switches; the game server's two feedback events are listened to from here on, until
    // the controller goes.
    void Start();
    void OnSceneLoaded();
    // The player answered a server alert (its type, not inspected): back to the launch through
    // the interface hub, or the application quits without one.
    void OnNetErrorUserFeedback(const std::string& errType);

    void ShowFlyingValuFrom(Engine::SceneObject& target, const std::string& prefabPath, Engine::Vector3 startPos, float appearTime,
                            float moveTime);
    void ShowFlyingGoldFromBattle(Engine::Vector3 startPos, float moveTime);
    void ClearFlyingGolds();
    // One frame of scaled time.
    void Update(float scaledDeltaTime);

    const std::vector<GameObjTimed>& flying() const { return flying_; }

private:
    IGameObjectPoolController* Pools() const;
    void ReturnFlying(const GameObjTimed& entry);

    Env env_;
    std::vector<GameObjTimed> flying_;
    Q407::Backend::ServerFeedbackListeners feedback_;
};

}  // namespace Views::Field
