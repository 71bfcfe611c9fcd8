/*
 * Keeps the list of bot scripts, publishes itself through GameInst and forwards reported steps.
 */
#include "game/debug/playbot/BotManager.h"

#include "game/debug/playbot/AutoEnterScript.h"
#include "game/ui/framework/GameInst.h"
#include "platform/engine/SceneObject.h"

namespace ZR::PlayBot {

void BotManager::Awake() {
    _scripts.clear();
    UI::GameInst::BotManager = this;
}

BotManager::~BotManager() {
    // Clears the global only if it still points here, so a manager registered later stays in
    // place.
    if (UI::GameInst::BotManager == this) UI::GameInst::BotManager = nullptr;
}

void BotManager::SetupLaunch(const std::string& launchScript) {
    if (launchSetUp_) return;
    // Set whatever the name is, so an unknown name uses up the one call too.
    launchSetUp_ = true;
    if (launchScript == "AutoEnterScript") AddAutoEnterScript();
}

void BotManager::AddAutoEnterScript() {
    auto& script = gameObject()->AddComponent<BotScripts::AutoEnterScript>();
    _scripts.push_back(&script);
}

void BotManager::Step(const std::string& stepID, const std::shared_ptr<Engine::PlayBot::BotStepData>& data,
                      const Engine::PlayBot::CBBotStep& cbBotStep) {
    // Copied: a script may add another while it answers.
    const auto scripts = _scripts;
    // A script added during this loop first hears the next step.
    for (Engine::PlayBot::BotScript* script : scripts) script->OnStep(stepID, data, cbBotStep);
}

}  // namespace ZR::PlayBot
