#pragma once
// The bot script that walks a launch into the game: it touches the loading screen's go-on
// control once the title is ready, then the test main scene's start, then waits for the battle
// scene. Each step id moves it on only from the state that waits for it; every other step is
// ignored, so a loading screen shown again after a reboot is not touched a second time.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/PlayBot.h"

namespace ZR::PlayBot::BotScripts {

inline constexpr const char* kLoadingSceneReady = "LoadingSceneReady";
inline constexpr const char* kTestMainSceneReady = "TestMainSceneReady";
inline constexpr const char* kBattleSceneReady = "BattleSceneReady";
inline constexpr const char* kTouchNext = "TouchNext";

class AutoEnterScript : public Engine::PlayBot::BotScript {
public:
    enum class Step : std::int32_t {
        PendingLoadingSceneReady = 0,
        PendingTestMainSceneReady = 1,
        PendingBattleSceneReady = 2,
        Finished = 3,
    };

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AutoEnterScript>(*this); }
    void Start() override { _currStep = Step::PendingLoadingSceneReady; }
    void OnStep(const std::string& stepID, const std::shared_ptr<Engine::PlayBot::BotStepData>& data,
                const Engine::PlayBot::CBBotStep& cbBotStep) override;

    Step currStep() const { return _currStep; }

private:
    Step _currStep = Step::PendingLoadingSceneReady;
};

}  // namespace ZR::PlayBot::BotScripts
