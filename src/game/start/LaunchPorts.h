#pragma once
// What the start-up needs of the rest of the client, behind small interfaces: the game
// server's bare calls and session, the content downloads, the game-data and asset services,
// the data folder, the local configuration. The client wires the real services in; tests
// wire fakes.
#include "game/backend/ServerHost.h"
#include "game/backend/config/LocalConfig.h"
#include "game/meta/AccInfoLoadService.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Start {

using Bytes = std::vector<std::uint8_t>;

class ILaunchServer {
public:
    // Every reply whose call-level code is OK: the function result code and the reply.
    using ReplyFn = std::function<void(const std::string& fec, const nlohmann::json& reply)>;
    virtual ~ILaunchServer() = default;
    virtual std::string ServerMode() const = 0;
    // The game server's and the game-log server's mode and base addresses.
    virtual void SetServerMode(const std::string& mode, const std::string& baseUrl, const std::string& logUrl) = 0;
    // False when nothing was sent.
    virtual bool CallBare(const std::string& cmd, const nlohmann::json& request, ReplyFn onReply) = 0;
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
    // Loads the game data; `onDone` runs when it is set up (at once when the same hash and
    // language are loaded already). A failure is raised as an exception.
    virtual void SetupGameData(const std::string& gameDataJson, const std::string& gdHash, const std::string& langCode,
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
    virtual void LoadGroup(int group, bool forceBuiltIn, std::function<void(int current, int total)> onProgress,
                           std::function<void()> onLoaded) = 0;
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
};

class IApp {
public:
    virtual ~IApp() = default;
    virtual void Quit() = 0;
    virtual double RealtimeSinceStartup() const = 0;
};

// Every service the start systems use. None may be empty.
struct LaunchEnv {
    ILaunchServer* server = nullptr;
    ILaunchDownloads* downloads = nullptr;
    IAccInfoLoadService* accounts = nullptr;
    IGameDataSetup* gameData = nullptr;
    IAssetSteps* assets = nullptr;
    IDataFolder* dataFolder = nullptr;
    ILaunchConfig* config = nullptr;
    ZR::Backend::ISystemPopup* popup = nullptr;
    const ZR::Backend::ITextService* texts = nullptr;
    IApp* app = nullptr;
    // The address of the location file on the content host.
    std::string locationUrl;
};

}  // namespace Start
