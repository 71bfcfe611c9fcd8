#pragma once
// The one contract through which the client reaches object templates and data assets, whether
// they come from downloaded asset packages or from the application's built-in resources; the
// per-service cache of data assets; and the implementation over the built-in resources.
//
// Assets are shared objects of classes derived from Meta::Asset. Typed lookups answer an asset
// only when it is of the asked type (LoadAsset, LoadAssetSO: the type or a subtype of it;
// GetStaticSO: exactly that type).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

namespace Meta {

class Asset {
public:
    explicit Asset(std::string name = {}) : name(std::move(name)) {}
    virtual ~Asset() = default;
    std::string name;
};
using AssetPtr = std::shared_ptr<const Asset>;

// A loaded object template and its full resource path.
class PrefabAsset {
public:
    PrefabAsset(AssetPtr prefab, std::string assetPath) : prefab_(std::move(prefab)), assetPath_(std::move(assetPath)) {}
    const AssetPtr& prefab() const { return prefab_; }
    const std::string& assetPath() const { return assetPath_; }

private:
    AssetPtr prefab_;
    std::string assetPath_;
};

// Callbacks of the contract; every one runs on the main thread.
using AssetUpdateMultiDownload = std::function<void(float rate)>;
using AssetFinishedMultiDownloadFile = std::function<void(int32_t count)>;
using AssetFinishedMultiDownload = std::function<void(bool success, const std::string& errmsg)>;
using AssetLoading = std::function<void(int32_t cur, int32_t total)>;
using AssetLoaded = std::function<void()>;

class IEngineAssetService;

// Data assets by folder-relative path, loaded once each: a path that failed keeps answering
// none without another load.
class EngineStaticSOLoader {
public:
    explicit EngineStaticSOLoader(IEngineAssetService& assetService) : assetService_(assetService) {}

    template <class T>
    std::shared_ptr<const T> GetStaticSO(const std::string& pathInTypes) {
        const AssetPtr& asset = GetOrLoad(pathInTypes);
        if (!asset || typeid(*asset) != typeid(T)) return nullptr;
        return std::static_pointer_cast<const T>(asset);
    }

private:
    const AssetPtr& GetOrLoad(const std::string& pathInTypes);

    IEngineAssetService& assetService_;
    std::unordered_map<std::string, AssetPtr> staticSOs_;
};

class IEngineAssetService {
public:
    virtual ~IEngineAssetService() = default;

    virtual void StartDownloadAssetsFromServerMulti(AssetUpdateMultiDownload updateDownloading,
                                                    AssetFinishedMultiDownloadFile fileDownloadFinished,
                                                    AssetFinishedMultiDownload downloadFinished) = 0;
    virtual void StartLoadAssetBundles(int32_t bundleIdx, AssetLoading assetLoading, AssetLoaded assetLoaded,
                                       bool forceBuiltIn) = 0;
    virtual void StartLoadAssetBundle(const std::string& abName, AssetLoaded assetLoaded) = 0;
    virtual void UnloadAssetBundleSync(const std::string& abName, bool unloadAllObjects) = 0;
    virtual void StartLoadAllAssetsInABs(int32_t bundleIdx, AssetLoading assetLoading, AssetLoaded assetLoaded) = 0;

    // The asset at a full resource path, tried with the file extension where the store uses
    // one; none when missing or not a T.
    template <class T>
    std::shared_ptr<const T> LoadAsset(const std::string& path, const std::string& fileExtension) {
        return std::dynamic_pointer_cast<const T>(LoadAssetAny(path, fileExtension));
    }
    // The data asset at a folder-relative path; none when missing or not a T.
    template <class T>
    std::shared_ptr<const T> LoadAssetSO(const std::string& pathInTypes) {
        return std::dynamic_pointer_cast<const T>(LoadAssetSOAny(pathInTypes));
    }
    template <class T>
    std::shared_ptr<const T> GetStaticSO(const std::string& pathInTypes) {
        return StaticSOLoader().GetStaticSO<T>(pathInTypes);
    }

    virtual std::optional<PrefabAsset> LoadAssetPrefab(const std::string& assetBundleName, const std::string& subPath) = 0;
    virtual std::optional<PrefabAsset> LoadAssetPrefabUI(const std::string& subPath) = 0;
    virtual std::optional<PrefabAsset> LoadAssetPrefab(const std::string& pathInTypes) = 0;

    virtual AssetPtr LoadAssetAny(const std::string& path, const std::string& fileExtension) = 0;
    virtual AssetPtr LoadAssetSOAny(const std::string& pathInTypes) = 0;

protected:
    virtual EngineStaticSOLoader& StaticSOLoader() = 0;
};

// The application's built-in resources by path (no package prefix, no extension).
class IBuiltInResources {
public:
    virtual ~IBuiltInResources() = default;
    virtual AssetPtr Load(const std::string& path) const = 0;
};

// A built-in resource store held in memory.
class MemoryResources final : public IBuiltInResources {
public:
    void Put(const std::string& path, AssetPtr asset) { assets_[path] = std::move(asset); }
    AssetPtr Load(const std::string& path) const override;
    // How many Load calls were answered (found or not).
    int32_t loadCount() const { return loadCount_; }

private:
    std::unordered_map<std::string, AssetPtr> assets_;
    mutable int32_t loadCount_ = 0;
};

// The contract over the built-in resources: downloads and package loads end at once, lookups
// read the resources under the same resource paths the packages use, without the packages'
// asset prefix and extension.
class EngineResourcesService final : public IEngineAssetService {
public:
    explicit EngineResourcesService(const IBuiltInResources& resources) : resources_(resources), staticSOLoader_(*this) {}

    void StartDownloadAssetsFromServerMulti(AssetUpdateMultiDownload, AssetFinishedMultiDownloadFile,
                                            AssetFinishedMultiDownload downloadFinished) override;
    void StartLoadAssetBundles(int32_t, AssetLoading, AssetLoaded assetLoaded, bool) override;
    void StartLoadAssetBundle(const std::string&, AssetLoaded assetLoaded) override;
    void UnloadAssetBundleSync(const std::string&, bool) override {}
    void StartLoadAllAssetsInABs(int32_t, AssetLoading, AssetLoaded assetLoaded) override;

    // A package or folder name missing from the resource tables fails with ZRException.
    std::optional<PrefabAsset> LoadAssetPrefab(const std::string& assetBundleName, const std::string& subPath) override;
    std::optional<PrefabAsset> LoadAssetPrefabUI(const std::string& subPath) override;
    std::optional<PrefabAsset> LoadAssetPrefab(const std::string& pathInTypes) override;

    AssetPtr LoadAssetAny(const std::string& path, const std::string& fileExtension) override;
    AssetPtr LoadAssetSOAny(const std::string& pathInTypes) override;

protected:
    EngineStaticSOLoader& StaticSOLoader() override { return staticSOLoader_; }

private:
    const IBuiltInResources& resources_;
    EngineStaticSOLoader staticSOLoader_;
};

}  // namespace Meta
