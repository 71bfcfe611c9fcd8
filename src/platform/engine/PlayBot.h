#pragma once
// The base of play-bot scripts: the play bot of the test tools hands every step to every
// registered script, and a script asks the bot to run a step through the callback.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/SceneObject.h"

namespace Engine::PlayBot {

// What a step carries, and what a run request carries; each script knows its own kinds.
class BotStepData {
public:
    virtual ~BotStepData() = default;
};
class BotRunData {
public:
    virtual ~BotRunData() = default;
};

using CBBotStep = std::function<void(const std::string& runID, const std::shared_ptr<BotRunData>& data)>;

class BotScript : public Behaviour {
public:
    virtual void OnStep(const std::string& stepID, const std::shared_ptr<BotStepData>& data, const CBBotStep& cbBotStep) = 0;
};

}  // namespace Engine::PlayBot
