/*
 * Advances a small state machine on reported step IDs and answers through the callback.
 */
#include "game/debug/playbot/AutoEnterScript.h"

namespace ZR::PlayBot::BotScripts {

void AutoEnterScript::OnStep(const std::string& stepID, const std::shared_ptr<Engine::PlayBot::BotStepData>&,
                             const Engine::PlayBot::CBBotStep& cbBotStep) {
    switch (_currStep) {
        case Step::PendingLoadingSceneReady:
            if (stepID == kLoadingSceneReady) {
                // The state moves before the callback runs, so a step reported from inside it
                // already meets the new state.
                _currStep = Step::PendingTestMainSceneReady;
                if (cbBotStep) cbBotStep(kTouchNext, nullptr);
            }
            break;
        case Step::PendingTestMainSceneReady:
            if (stepID == kTestMainSceneReady) {
                _currStep = Step::PendingBattleSceneReady;
                if (cbBotStep) cbBotStep(kTouchNext, nullptr);
            } else if (stepID == kBattleSceneReady) {
                _currStep = Step::Finished;
            }
            break;
        case Step::PendingBattleSceneReady:
            if (stepID == kBattleSceneReady) _currStep = Step::Finished;
            break;
        case Step::Finished: break;
    }
}

}  // namespace ZR::PlayBot::BotScripts
