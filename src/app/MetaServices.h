#pragma once
// The meta services the launcher creates when it is created, in the order it creates them,
// and their bundle for the meta tree; and the start-up's ports answered through the services
// registered in the Meta context.
#include "game/backend/ServerHost.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/base/gamedata/Bundle.h"
#include "game/meta/Language.h"
#include "game/meta/MetaSystems.h"
#include "game/start/LaunchPorts.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class Contexts;
class MetaContext;

namespace GameData {
class RecordRegistry;
namespace JsonObject {
class IGameData;
}
}  // namespace GameData
// The services are held by pointer and declared ahead: the sources that build the client reach
// them through the bundle and include only the service headers they call.
namespace Meta {
class BattleEntityService;
class EngineAssetBundleService;
class EngineGameDataService;
class EngineTimeService;
class EngineViewConstantService;
class EngineViewService;
class FolderPackageCache;
class FontService;
class GameDataQueries;
class IBattleViewPools;
class IPackageCache;
class LocalConfigService;
class RandomService;
class TextService;
class WebPackageFetcher;
struct GameDataLoadEnvironment;
}  // namespace Meta

namespace Engine {
class Clock;
class PackedFiles;
class SettingsStore;
class WebRequests;
class TaskRunner;
}  // namespace Engine

namespace App {

// Every record type of the game data this client reads (the default registry, content openings
// included).
const GameData::RecordRegistry& ClientRecordRegistry();


struct MetaServiceHost {
    Contexts& contexts;
    Engine::Clock& clock;
    // Where the asset and game-data loads run (the frame loop's runner).
    Engine::TaskRunner& tasks;
    Engine::SettingsStore& settings;
    const Engine::PackedFiles& packed;
    Engine::WebRequests& web;
    // The versioned cache of downloaded asset packages.
    std::filesystem::path packageCacheFolder;
    Meta::SystemLanguage systemLanguage = Meta::SystemLanguage::English;
    // The random service's seed ("IdleBattle").
    std::int32_t randomSeed = 0;
    // The battle field's pools, which the view service takes when the world is ready (none:
    // the battles show nothing and their preloads never end).
    std::function<Meta::IBattleViewPools*()> battlePools;
};

// The services, created in this order: the private local configuration (loaded at once, only
// to read the system settings), the asset service, view, entity, time, the local configuration
// of the Meta context (loaded later, by the start-up), game data, text, font, random and view
// constants. The headless client never runs inside an editor, so its asset service is the
// package-backed one.
class MetaServiceSet {
public:
    explicit MetaServiceSet(const MetaServiceHost& host);
    ~MetaServiceSet();
    MetaServiceSet(const MetaServiceSet&) = delete;
    MetaServiceSet& operator=(const MetaServiceSet&) = delete;

    const Meta::Services& Bundle() const { return *bundle_; }
    const Meta::LocalConfigService& InternalLocalConfig() const;
    Meta::FolderPackageCache& PackageCache();
    Meta::WebPackageFetcher& PackageFetcher();
    // The game data the game-data service holds now (none until a load finished), its hash,
    // and the service's queries.
    const GameData::JsonObject::IGameData* GameData() const;
    std::string GameDataHash() const;
    const Meta::GameDataQueries& GameDataQueries() const;

private:
    Meta::GameDataLoadEnvironment LoadEnvironment(Contexts& contexts);

    std::unique_ptr<Meta::LocalConfigService> internalConfig_;
    std::unique_ptr<Meta::FolderPackageCache> cache_;
    std::unique_ptr<Meta::WebPackageFetcher> fetcher_;
    std::unique_ptr<Meta::EngineAssetBundleService> asset_;
    std::unique_ptr<Meta::EngineViewService> view_;
    std::unique_ptr<Meta::BattleEntityService> entity_;
    std::unique_ptr<Meta::EngineTimeService> time_;
    std::unique_ptr<Meta::LocalConfigService> localConfig_;
    std::unique_ptr<Meta::EngineGameDataService> gameData_;
    std::unique_ptr<Meta::TextService> text_;
    std::unique_ptr<Meta::FontService> font_;
    std::unique_ptr<Meta::RandomService> random_;
    std::unique_ptr<Meta::EngineViewConstantService> viewConstant_;
    std::unique_ptr<Meta::Services> bundle_;
};

// The start-up's ports for game data, texts, assets and the local configuration, each call
// going to the service registered in the Meta context at that moment.
class MetaLaunchPorts final : public Start::IGameDataSetup,
                              public Start::IAssetSteps,
                              public Start::ILaunchConfig,
                              public ZR::Backend::ITextService {
public:
    struct Host {
        MetaContext& meta;
        Engine::SettingsStore& settings;
        // The cache the download size is measured against.
        const Meta::IPackageCache* packageCache = nullptr;
        bool testBuild = false;
        // Where a finished package-group load is reported, one frame later.
        Engine::TaskRunner* tasks = nullptr;
        // The packages' fetcher, which hears the content server's Retry-After.
        Meta::WebPackageFetcher* fetcher = nullptr;
    };
    explicit MetaLaunchPorts(Host host) : h_(host) {}

    // IGameDataSetup
    void SetupText(const Start::TextData& texts) override;
    void AddText(const std::string& textID, const std::string& text) override;
    void SetupGameData(std::string gameDataJson, const std::string& gdHash, const std::string& langCode,
                       std::function<void(int current, int total)> onLoading, std::function<void()> onDone) override;

    // IAssetSteps
    bool IsBundleService() const override;
    std::int64_t DownloadSize() const override;
    bool OnLocalAreaNetwork() const override { return true; }  // a headless host has no mobile data
    void DownloadAll(std::function<void(float rate)> onRate, std::function<void(int finished)> onFileFinished,
                     std::function<void(bool ok, const std::string& error)> onFinished) override;
    double RetryAfterSeconds() const override;
    // A group load is reported in the frame after the asset service finished it: a load of
    // built-in packages finishes within the call, and an engine's asset load never does.
    void LoadGroup(int group, bool forceBuiltIn, std::function<void(int current, int total)> onProgress,
                   std::function<void()> onLoaded) override;
    void LoadAllAssetsOfGroup(int group, std::function<void()> onLoaded) override;
    void LoadFonts(const std::string& fontLangCode) override;

    // ILaunchConfig
    void Load() override;
    const Meta::LocalConfig& Config() const override;
    std::string LanguageCode() const override;
    std::string FontLanguageCode() const override;
    std::string TestServerModeSetting() const override;
    bool LoadAllAssetsSetting() const override;

    // ITextService
    std::string Get(const std::string& id) const override;
    bool Has(const std::string& id) const override;

    // The content openings of the game data loaded now; none while no game data is loaded or
    // when it has no such table.
    const ZR::GameOpera::ContOpenRows* GameDataContOpens();
    // The id of the loaded game data's shop pass of an index; none when there is none.
    std::optional<std::string> ShopPassID(int32_t passIndex) const;

private:
    Host h_;
    // The texts of the last text set-up, which the next game-data load puts into its Text table.
    GameData::TextData pendingTexts_;
    const void* contOpensOf_ = nullptr;
    std::string contOpensHash_;
    ZR::GameOpera::ContOpenRows contOpens_;
};

}  // namespace App
