#pragma once
// The asset service over asset packages: downloads the packages of the running build that the
// versioned cache lacks, loads packages into memory by group or by name (from the cache, or
// built into the application), and answers the asset, object-template and data-asset lookups
// from the loaded packages. Its loads run as tasks on the given runner.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/meta/AssetBundleDownload.h"
#include "game/meta/AssetPackage.h"
#include "game/meta/AssetService.h"
#include "platform/engine/Task.h"

namespace Engine {
class WebRequests;
}

namespace Meta {

class FolderPackageCache;
class GameDataService;

// The package catalogue of the loaded game data (the AssetBundleHash table) in table order;
// empty while no game data is loaded or when the data has no such table.
std::vector<AssetBundleRow> AssetBundleCatalogue(const GameDataService& gameData);

// One package load ended: the package, or none when it failed.
using AssetDataLoaded = std::function<void(std::shared_ptr<AssetPackage> package)>;

class EngineAssetBundleService final : public EngineAssetServiceBase {
public:
    // Prefix of every asset name inside a package.
    static constexpr std::string_view kAssetPrefix = "Assets/Editor/Resources/";

    struct Environment {
        BuildIdentity build;          // platform and the four build numbers
        std::string version;          // "v1.2.3"
        bool isTestBuild = false;
        bool configForceBuiltIn = false;  // assetBundle.forceBuiltIn (honoured in test builds only)
        // The package catalogue rows in table order.
        std::function<std::vector<AssetBundleRow>()> catalogue;
        // The packed data folder; built-in packages are "<folder>/BuiltInAB/<name>".
        std::filesystem::path packedDataFolder;
        FolderPackageCache* cache = nullptr;
        Engine::WebRequests* web = nullptr;  // fetches a cached package that is missing
        std::string baseUrl;                 // assetBundle.baseUrl, "{0}" for the file path
        IPackageFetcher* fetcher = nullptr;  // the single-package download of the download step
        PackageFetchTimes fetchTimes;        // of the fetch of a cached package that is missing
    };

    EngineAssetBundleService(Engine::TaskRunner& runner, Environment environment);
    // Stops the loads it started.
    ~EngineAssetBundleService() override;
    EngineAssetBundleService(const EngineAssetBundleService&) = delete;
    EngineAssetBundleService& operator=(const EngineAssetBundleService&) = delete;

    void StartDownloadAssetsFromServerMulti(AssetUpdateMultiDownload updateDownloading,
                                            AssetFinishedMultiDownloadFile fileDownloadFinished,
                                            AssetFinishedMultiDownload downloadFinished) override;
    // A group index outside the group list fails with ZRException before anything loads.
    void StartLoadAssetBundles(int32_t bundleIdx, AssetLoading assetLoading, AssetLoaded assetLoaded,
                               bool forceBuiltIn) override;
    void StartLoadAssetBundle(const std::string& abName, AssetLoaded assetLoaded) override;
    void UnloadAssetBundleSync(const std::string& abName, bool unloadAllObjects) override;
    // Forgets the decoded object templates of the loaded packages that nothing holds any more
    // (instances are copies: they keep none); the number forgotten.
    std::size_t UnloadUnusedAssets();
    void StartLoadAllAssetsInABs(int32_t bundleIdx, AssetLoading assetLoading, AssetLoaded assetLoaded) override;

    std::optional<PrefabAsset> LoadAssetPrefab(const std::string& assetBundleName, const std::string& subPath) override;
    std::optional<PrefabAsset> LoadAssetPrefabUI(const std::string& subPath) override;
    std::optional<PrefabAsset> LoadAssetPrefab(const std::string& pathInTypes) override;
    std::shared_ptr<PrefabLoadRequest> LoadAssetPrefabAsync(const std::string& assetBundleName,
                                                            const std::string& subPath) override;

    AssetPtr LoadAssetAny(const std::string& path, const std::string& fileExtension) override;
    AssetPtr LoadAssetSOAny(const std::string& pathInTypes) override;
    std::uint64_t PackagesRevision() const override { return packagesRevision_; }

    // Whether a load of the package ended (with or without a package), and with one.
    bool HasEntry(const std::string& abName) const { return assetBundlesDic_.count(abName) != 0; }
    bool IsLoaded(const std::string& abName) const;
    // "<packed data folder>/BuiltInAB/<name>"
    std::filesystem::path GetPathForBuiltInAssetBundle(const std::string& abName) const;

protected:
    EngineStaticSOLoader& StaticSOLoader() override { return staticSOLoader_; }

private:
    void Track(Engine::TaskRunner::Id id);
    Engine::Task LoadAllAssetBundlesOfType(std::vector<std::string> names, AssetLoading assetLoading, AssetLoaded assetLoaded,
                                           bool forceBuiltIn);
    Engine::Task LoadAssetBundleData(std::string abName, bool forceBuiltIn, AssetDataLoaded dataLoaded);
    Engine::Task LoadAssetBundle(std::string abName, AssetLoaded assetLoaded);
    Engine::Task LoadAllAssetsInABsOfType(std::vector<std::string> names, AssetLoading assetLoading, AssetLoaded assetLoaded);
    // The cached package of the row: read from the cache, fetched into it when missing. A cached
    // file that is not the row's bytes (its MD5 or size differ) or does not read is removed and
    // fetched once more; a fetched body that is not the row's is not stored.
    Engine::Task LoadCachedPackage(std::string abName, AssetBundleRow row, AssetDataLoaded dataLoaded);

    // The package name of a resource path: its second segment's package.
    static std::string PackageNameOf(const std::string& path);
    // The loaded package whose folder is the path's second segment; none when not loaded.
    AssetPackage* GetAssetBundleWithPath(const std::string& path) const;
    // A template of a package read from the cache did not decode: the download is taken as
    // damaged, its cached version removed and the package fetched and loaded again, once a
    // run. Built-in packages cannot be fetched and are left as they are.
    void RefetchDamaged(const std::string& abName);
    std::optional<PrefabAsset> LoadPrepared(const std::string& path, const std::string& resType, const std::string& subPath);

    Engine::TaskRunner& runner_;
    Environment env_;
    std::map<std::string, std::shared_ptr<AssetPackage>> assetBundlesDic_;
    // One more at every package loaded or let go.
    std::uint64_t packagesRevision_ = 0;
    // The cached version each loaded package was read from (built-in ones are not here), and
    // the packages fetched again this run.
    std::map<std::string, Hash128> cachedVersions_;
    std::set<std::string> refetched_;
    EngineStaticSOLoader staticSOLoader_;
    AssetBundleDownload download_;
    std::vector<Engine::TaskRunner::Id> tasks_;
};

class LocalConfig;

// The service's environment for the running build: the build identity and test-build flag
// (ZR::Build), assetBundle.baseUrl and assetBundle.forceBuiltIn of the local configuration,
// and the catalogue of whatever game data the service gives when a load asks for it (none: no
// catalogue; the launcher makes the game-data service after this one).
EngineAssetBundleService::Environment MakeAssetBundleEnvironment(const LocalConfig& config,
                                                                 std::function<const GameDataService*()> gameData,
                                                                 std::filesystem::path packedDataFolder,
                                                                 FolderPackageCache* cache, Engine::WebRequests* web,
                                                                 IPackageFetcher* fetcher);

}  // namespace Meta
