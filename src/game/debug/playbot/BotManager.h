#pragma once
// The play bot: screens report steps ("LoadingSceneReady", "TestMainSceneReady", ...) to the
// game's bot manager, which hands each one to its scripts in the order they were added; a
// script answers through the step's callback with what a tester would do ("TouchNext"). A run
// started by automation names its script in the local configuration (`playBot.launchScript`),
// and the start-up asks the manager to set it up once.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/PlayBot.h"
#include "platform/engine/SceneObject.h"

namespace ZR::PlayBot {

class BotManager : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BotManager>(*this); }

    // Becomes the game's bot manager (UI::GameInst::BotManager) with no scripts, as soon as it
    // exists: the start-up's first frame asks for it before any component has started.
    void Awake() override;
    ~BotManager() override;

    // The configured launch script: "AutoEnterScript" adds that script; an empty, blank or
    // other name adds nothing. Only the first call counts: the launch passes its first state
    // again after a reboot, and the script that walked it must not get a twin that would touch
    // the title anew.
    void SetupLaunch(const std::string& launchScript);
    void AddAutoEnterScript();

    // Hands the step to every script in list order; with no scripts nothing happens.
    void Step(const std::string& stepID, const std::shared_ptr<Engine::PlayBot::BotStepData>& data,
              const Engine::PlayBot::CBBotStep& cbBotStep);

    const std::vector<Engine::PlayBot::BotScript*>& scripts() const { return _scripts; }

private:
    std::vector<Engine::PlayBot::BotScript*> _scripts;
    bool launchSetUp_ = false;
};

}  // namespace ZR::PlayBot
