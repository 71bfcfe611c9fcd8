#pragma once
// Attribution: the start of the attribution SDK and the marketing milestones reported to it.
//
// The settings of the attribution account (the production application's identifier, the app
// token and the app secret) are configuration values, read from the object "thirdParty.adjust"
// of the packed "buildinfo.json" beside its "envSandbox". The token and the secret are handed
// to the SDK's start and nowhere else: no log line, error or event carries them.
//
// Only the production application starts the SDK and tracks events; any other build only makes
// the event and writes a debug line naming its token. There is no platform SDK in the headless
// build: the bound AttributionSdk is where a platform binding goes, and a tracked event reaches
// its `track` sink (by default a debug line), so tests and the client log can see it.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/backend/config/JsonFields.h"

namespace Engine {
class PackedFiles;
}

namespace ZR::GameLog {

enum class AttributionEnvironment { Sandbox, Production };

struct AttributionSettings {
    std::string productionAppID;  // package identifier of the production application
    std::string appToken;         // 12 lower-case letters and digits
    std::string appSecret;
    bool envSandbox = false;

    // Reads the "thirdParty.adjust" object over this record; keys absent keep their values.
    // Fails with the JSON library's error when a value has the wrong type.
    void ReadOver(const Config::Json& adjust);
    // From "buildinfo.json" of the packed files; empty settings when the file or the object is
    // absent. Fails with ZRException (naming the file, never a value) when it cannot be read.
    static AttributionSettings Load(const Engine::PackedFiles& packed);

    static bool IsValidAppToken(const std::string& token);
};

// What the SDK's start receives. Holds the secret: never log or show it.
struct AttributionStart {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    std::string appSecret;
    bool verboseLog = true;
};

struct AttributionEvent {
    std::string token;
    std::vector<std::pair<std::string, std::string>> callbackParameters;  // in the order added
};

// The SDK as the client uses it; any member may be empty.
struct AttributionSdk {
    std::function<void(const AttributionStart&)> start;
    std::function<void(const AttributionEvent&)> track;
    std::function<std::optional<std::string>()> deviceID;  // the SDK's attribution id
};

class AdjustLog {
public:
    // Starts the SDK when applicationID is the configured production identifier (a non-empty
    // one) and the settings are usable: a valid app token and a secret. Gives whether this run
    // is the production application. Unusable settings in the production application are an
    // error line and no attribution for the run.
    static bool Start(const AttributionSettings& settings, const std::string& applicationID);
    static bool IsProductionApp();

    // A milestone event for the token, sent with SendLog.
    static void Log(const std::string& eventToken);
    // Production application only: adds the game ids and tracks the event.
    static void SendLog(AttributionEvent event);
    // "nid", "gnid" and "server_id" ("JV_GL") when both ids are known; nothing otherwise.
    static void AddGameIDs(AttributionEvent& event);
    // The SDK's attribution id; none before the start, outside production, or without an SDK.
    static std::optional<std::string> DeviceID();

    // Binding an empty record restores the headless default (debug lines).
    static void BindSdk(AttributionSdk sdk);
    // Forgets the start (for a new run in the same process, such as a test).
    static void ResetStart();
};

}  // namespace ZR::GameLog
