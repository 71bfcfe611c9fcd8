#pragma once
// What the launch, title and test scenes and the pre-login popups reach outside the interface:
// the Start context and its facade, the scene helper, the asset service, the settings store,
// the sound services and the few platform requests (browser, screen sleep, clock). The client
// (and a test) sets it in the service set of the interface's scene, whose roots the scenes
// are; every member may be empty, and a scene that lacks one skips what needs it.
#include <cstdint>
#include <functional>
#include <string>
#include "platform/engine/Services.h"

class StartContext;
class WorldContext;
namespace Start {
class StartFacade;
}
namespace Meta {
class IEngineAssetService;
class LocalConfigService;
class TextService;
}
namespace Engine {
class SettingsStore;
class Clock;
class SceneObject;
}
namespace Sound {
class BGMPlayer;
}
namespace ZRScene {
class SceneHelper;
}
namespace GameData::JsonObject {
class IGameData;
}

namespace UI {

class ISnapshotScreen;

struct SceneEnv {
    StartContext* start = nullptr;
    WorldContext* world = nullptr;
    // The scenes' frame time is the clock's unscaled time.
    const Engine::Clock* clock = nullptr;
    Start::StartFacade* facade = nullptr;
    ZRScene::SceneHelper* scenes = nullptr;
    Meta::IEngineAssetService* assets = nullptr;
    // The texts the scenes look up (the client's text service); none: the hub's text service.
    const Meta::TextService* texts = nullptr;
    Engine::SettingsStore* settings = nullptr;
    Sound::BGMPlayer* bgm = nullptr;
    // The game data of the moment (none before it is loaded).
    std::function<const GameData::JsonObject::IGameData*()> gameData;
    // Loads the scene's sound groups (the audio controller's Load); none: nothing to load.
    std::function<void()> loadAudio;

    // The local configuration service (the display language); none before the meta services.
    std::function<Meta::LocalConfigService*()> localConfig;

    bool isTestBuild = false;
    // The local configuration's `testMode.enableTestMain` and `feature.publish.vask`.
    bool enableTestMain = false;
    bool publishEdition = false;
    // The local configuration's background-music switch.
    bool bgmOn = true;
    // The full version text ("v1.2.3r4") and the build type (build information).
    std::string fullVersion, buildType;
    // The server mode the game-server client plays on now: the start-up sets it after the
    // scenes are made, so it is read when shown.
    std::function<std::string()> serverMode;
    // The game data's hash and the live-operations document hash in force now (empty: none).
    std::function<std::string()> gameDataHash, operaHash;
    // The game server's address with the marker "<CTRL>/<FUNC>" where a call's path goes, and
    // the plan id of the plan document the game-server client holds (empty: none).
    std::function<std::string()> serverURL, planName;
    // Makes the test main scene's account-snapshot screen under its holder element (test
    // builds: the test tools' screen; none elsewhere, and the scene offers no snapshots).
    std::function<ISnapshotScreen*(Engine::SceneObject& holder)> makeSnapshotScreen;

    // Opens an address in the browser; only http and https addresses reach it.
    std::function<void(const std::string& url)> openURL;
    // The screen never sleeps (true) or follows the system setting (false).
    std::function<void(bool neverSleep)> setNeverSleep;
    // The device clock in UTC epoch seconds, and today's local date as "yyyy-MM-dd".
    std::function<double()> nowEpochSeconds;
    std::function<std::string()> todayLocalDate;
    // A test-bot step: the player of a scripted run answers it with a run id ("TouchNext").
    std::function<void(const std::string& step, std::function<void(const std::string& runID)> onRun)> botStep;
    // The in-game log console of a test build: shown or hidden, and removed for the rest of the
    // run; none in other builds.
    std::function<void(bool shown)> showConsole;
    std::function<void()> removeConsole;

    // The environment of the set an object or component was made under (empty outside one).
    template <class Where>
    static const SceneEnv& Of(const Where& where) {
        return Engine::ServiceOf<SceneEnv>(where);
    }
};

// Addresses that may be opened in the browser: http and https with a host, nothing else
// (texts and server replies name them).
bool IsOpenableURL(const std::string& url);

// Reading the set's scene environment (and, where it names no texts, the set's text service).
bool OpenURLCheckedIn(const Engine::ServiceSet* services, const std::string& url);
std::string SceneTextIn(const Engine::ServiceSet* services, const std::string& textID);
std::string SceneRawTextIn(const Engine::ServiceSet* services, const std::string& textID);
bool HasSceneTextIn(const Engine::ServiceSet* services, const std::string& textID);

// Opens the address through the browser of the scene environment `where` lies under when it is
// openable; false otherwise.
template <class Where>
bool OpenURLChecked(const Where& where, const std::string& url) {
    return OpenURLCheckedIn(Engine::ServicesOf(where), url);
}
// The texts of the scene environment's text service (none: the set's interface texts): the
// resolved text (an unknown id comes back as it is), the raw entry (empty when missing), and
// whether the service holds the id.
template <class Where>
std::string SceneText(const Where& where, const std::string& textID) {
    return SceneTextIn(Engine::ServicesOf(where), textID);
}
template <class Where>
std::string SceneRawText(const Where& where, const std::string& textID) {
    return SceneRawTextIn(Engine::ServicesOf(where), textID);
}
template <class Where>
bool HasSceneText(const Where& where, const std::string& textID) {
    return HasSceneTextIn(Engine::ServicesOf(where), textID);
}
std::string ObjectText(const Engine::SceneObject* object);

}  // namespace UI
