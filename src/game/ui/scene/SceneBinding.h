#pragma once
// The scenes' environment (SceneEnv) as the client makes it: from the Start context, the World
// context, the scene helper, the meta services and the local configuration's flags, with the
// device clock's time and date. The client sets it in its scene's service set.
#include <functional>
#include <string>

#include "game/ui/framework/SceneEnv.h"

class Contexts;

namespace UI {

struct SceneBindingParts {
    Contexts* contexts = nullptr;
    Start::StartFacade* facade = nullptr;
    ZRScene::SceneHelper* scenes = nullptr;
    Meta::IEngineAssetService* assets = nullptr;
    const Meta::TextService* texts = nullptr;
    Engine::SettingsStore* settings = nullptr;
    Sound::BGMPlayer* bgm = nullptr;
    const Engine::Clock* clock = nullptr;
    std::function<const GameData::JsonObject::IGameData*()> gameData;
    std::function<std::string()> gameDataHash, operaHash;
    std::function<std::string()> serverURL, planName, serverMode;
    std::function<ISnapshotScreen*(Engine::SceneObject& holder)> makeSnapshotScreen;
    std::string fullVersion, buildType;
    bool isTestBuild = false, enableTestMain = false, publishEdition = false, bgmOn = true;
    std::function<void(const std::string& url)> openURL;
    // The test build's play-bot step and log console (SceneEnv); none in other builds.
    std::function<void(const std::string& step, std::function<void(const std::string& runID)> onRun)> botStep;
    std::function<void(bool shown)> showConsole;
    std::function<void()> removeConsole;
};

// The environment the parts make; the time and date are the device clock's.
SceneEnv MakeSceneEnv(const SceneBindingParts& parts);

}  // namespace UI
