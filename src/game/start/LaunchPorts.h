#pragma once
// What the start-up needs of the rest of the client, behind small interfaces: the game
// server's bare calls and session, the content downloads, the game-data and asset services,
// the data folder, the local configuration. The client wires the real services in; tests
// wire fakes.
#include "game/backend/ServerHost.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Q407::Backend {
class L3FuncRes;
}  // namespace Q407::Backend

namespace Meta {
class LocalConfig;
}  // namespace Meta

namespace Start {

using Bytes = std::vector<std::uint8_t>;

// The game-server client as the start-up uses it: its bare calls (typed through
// `ZR::Proto::Call`, which needs the two callback types and `CallBareAPI`), the session, the
// game-data hash and the state of its current request. The server mode and base address are
// set on the Start context's game server by `StartFacade::SetServerMode`.
class ILaunchServer {
public:
    using L2CBFunc = std::function<void(const Q407::Backend::L3FuncRes& l3FuncRes)>;
    using L2CBFail = std::function<void()>;
    virtual ~ILaunchServer() = default;

    // The caller converts the record, so it includes the JSON layer; this header does not.
    template <class M>
    bool CallBareAPI(const std::string& cmd, const M& prmFunc, L2CBFunc cbGood = {}, L2CBFail cbFail = {}) {
        return CallBareJson(cmd, nlohmann::ordered_json(prmFunc), std::move(cbGood), std::move(cbFail));
    }
    // False when nothing was sent.
    virtual bool CallBareJson(const std::string& cmd, const nlohmann::ordered_json& prmFunc, L2CBFunc cbGood,
                              L2CBFail cbFail) = 0;
    virtual void SetupForSession(const std::string& guid, const std::string& sesKey, std::int32_t seqNo,
                                 double lastActionDate) = 0;
    virtual void SetGDHash(const std::string& hash) = 0;
    // Seconds since the current request began; 0 while nothing is being sent.
    virtual double TimeSinceRequest() const = 0;
    // A failed call waits for its retry delay.
    virtual bool HasRetryInDelay() const = 0;
};

class ILaunchDownloads {
public:
    using LocationFn = std::function<void(bool ok, const std::optional<std::string>& country)>;
    using ProgressFn = std::function<void(float)>;
    using BytesFn = std::function<void(bool ok, const Bytes* bytes)>;
    virtual ~ILaunchDownloads() = default;
    virtual void QueryLocation(const std::string& url, int timeoutSeconds, LocationFn onAnswer) = 0;
    virtual void GetBytes(const std::string& url, ProgressFn onProgress, BytesFn onDone) = 0;
};

// The localised texts as the content server sends them.
struct TextEntry {
    std::string key;
    std::string value;
};
using TextData = std::vector<TextEntry>;

class IGameDataSetup {
public:
    virtual ~IGameDataSetup() = default;
    virtual void SetupText(const TextData& texts) = 0;
    // One text into the text service; a later text with the same id replaces the earlier.
    virtual void AddText(const std::string& textID, const std::string& text) = 0;
    // Loads the game data (the inflated file, moved in: never copied on its way to the loader);
    // `onDone` runs when it is set up (at once when the same hash and language are loaded
    // already): it is the one report of a finished set-up. A failure is raised as an exception.
    virtual void SetupGameData(std::string gameDataJson, const std::string& gdHash, const std::string& langCode,
                               std::function<void(int current, int total)> onLoading, std::function<void()> onDone) = 0;
};

class IAssetSteps {
public:
    virtual ~IAssetSteps() = default;
    // The asset-bundle service (not the built-in resources).
    virtual bool IsBundleService() const = 0;
    // Bytes of the packages this build lacks in its cache.
    virtual std::int64_t DownloadSize() const = 0;
    virtual bool OnLocalAreaNetwork() const = 0;
    virtual void DownloadAll(std::function<void(float rate)> onRate, std::function<void(int finished)> onFileFinished,
                             std::function<void(bool ok, const std::string& error)> onFinished) = 0;
    // The wait in seconds the content server asked for (its Retry-After) when it turned a
    // package of the last download away as busy; 0 when it asked none.
    virtual double RetryAfterSeconds() const = 0;
    virtual void LoadGroup(int group, bool forceBuiltIn, std::function<void(int current, int total)> onProgress,
                           std::function<void()> onLoaded) = 0;
    // Loads every asset of the loaded packages of a group (a test of the packages).
    virtual void LoadAllAssetsOfGroup(int group, std::function<void()> onLoaded) = 0;
    // The fonts of package group 0 for a font language code ("ko", "th" or "en").
    virtual void LoadFonts(const std::string& fontLangCode) = 0;
};

class IDataFolder {
public:
    virtual ~IDataFolder() = default;
    // None on any failure.
    virtual std::optional<Bytes> Read(const std::string& name) const = 0;
    // Failures are ignored.
    virtual void Write(const std::string& name, const Bytes& bytes) = 0;
};

class ILaunchConfig {
public:
    virtual ~ILaunchConfig() = default;
    virtual void Load() = 0;
    virtual const Meta::LocalConfig& Config() const = 0;
    virtual std::string LanguageCode() const = 0;
    virtual std::string FontLanguageCode() const = 0;
    // The stored setting "serverMode" of a test build; empty in other builds or when unset.
    virtual std::string TestServerModeSetting() const = 0;
    // Whether the stored setting "test_load_all_assets_in_ab" is 1: after the package loads,
    // every asset of groups 1 and 2 is loaded too.
    virtual bool LoadAllAssetsSetting() const = 0;
};

class IApp {
public:
    virtual ~IApp() = default;
    virtual void Quit() = 0;
    virtual double RealtimeSinceStartup() const = 0;
    // Starts the attribution SDK when this is the production application (its settings are
    // configuration values); nothing in any other build.
    virtual void StartAttribution() = 0;
    // A text file packed with the application; none when it is missing.
    virtual std::optional<std::string> ReadResourceText(const std::string& path) const = 0;
};

// Every service the start systems use besides the Start context's own (the account store
// and the backends). None may be empty.
struct LaunchEnv {
    ILaunchServer* server = nullptr;
    ILaunchDownloads* downloads = nullptr;
    IGameDataSetup* gameData = nullptr;
    IAssetSteps* assets = nullptr;
    IDataFolder* dataFolder = nullptr;
    ILaunchConfig* config = nullptr;
    ZR::Backend::ISystemPopup* popup = nullptr;
    const ZR::Backend::ITextService* texts = nullptr;
    IApp* app = nullptr;
    // Lets the play bot prepare the configured launch script (the local configuration's
    // `playBot.launchScript`); none in builds without the play bot.
    std::function<void(const std::string& launchScript)> setupBotLaunch;
    // Sets up the persistent interface (the system popup layer and the toast) once the start
    // packages and their fonts are loaded; none where the start-up shows no interface.
    std::function<void()> initializeGlobalUI;
    // Seconds on the wall clock, for the waits between a server's tries (a headless frame clock
    // runs far ahead of the server's time); none: the system's steady clock.
    std::function<double()> wallClock;
};

}  // namespace Start
