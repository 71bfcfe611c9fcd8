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

#include "platform/engine/SceneObject.h"

namespace Engine {
class TaskRunner;
}

namespace Meta {

class Asset {
public:
    explicit Asset(std::string name = {}) : name(std::move(name)) {}
    virtual ~Asset() = default;
    std::string name;
};
using AssetPtr = std::shared_ptr<const Asset>;

// A loaded object template: a scene-object tree shared by every lookup of it.
class SceneObjectAsset final : public Asset {
public:
    SceneObjectAsset(std::string name, std::unique_ptr<Engine::SceneObject> root)
        : Asset(std::move(name)), root_(std::move(root)) {}
    Engine::SceneObject& root() const { return *root_; }

private:
    std::unique_ptr<Engine::SceneObject> root_;
};

// A loaded object template and its full resource path.
class PrefabAsset {
public:
    PrefabAsset(std::shared_ptr<const SceneObjectAsset> prefab, std::string assetPath)
        : prefab_(std::move(prefab)), assetPath_(std::move(assetPath)) {}
    const std::shared_ptr<const SceneObjectAsset>& prefab() const { return prefab_; }
    const std::string& assetPath() const { return assetPath_; }

    // An instance of the template under the parent (keeping the template's world position
    // when asked), named without any "(Clone)", reported to the object-cache monitor hook.
    Engine::SceneObject& CreateInst(Engine::SceneObject& parent, bool worldPositionStays) const;
    // The same as a root object of a scene.
    Engine::SceneObject& CreateInst(Engine::Scene& scene) const;
    // CreateInst in two halves, for a pool that makes spares ahead of need: a copy of the
    // template none of whose code has run (Engine::CloneDormant), and its waking, which places
    // it, awakes it and names it as CreateInst does.
    std::unique_ptr<Engine::SceneObject> CreateDormant() const;
    static Engine::SceneObject& WakeDormant(std::unique_ptr<Engine::SceneObject> dormant, Engine::SceneObject& parent,
                                            bool worldPositionStays);

private:
    std::shared_ptr<const SceneObjectAsset> prefab_;
    std::string assetPath_;
};

// An asynchronous load of an object template. The headless engine decodes at once, so a
// request is done when it is handed out.
struct PrefabLoadRequest {
    bool isDone = true;
    std::shared_ptr<const SceneObjectAsset> asset;  // none when the package holds no such template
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
        if (!asset) return nullptr;
        const auto& object = *asset;
        if (typeid(object) != typeid(T)) return nullptr;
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
    // None when the template's package is not loaded; the template is not prepared.
    virtual std::shared_ptr<PrefabLoadRequest> LoadAssetPrefabAsync(const std::string& assetBundleName,
                                                                    const std::string& subPath) = 0;

    virtual AssetPtr LoadAssetAny(const std::string& path, const std::string& fileExtension) = 0;
    virtual AssetPtr LoadAssetSOAny(const std::string& pathInTypes) = 0;

    // Changes whenever a package is loaded or let go, so that what a caller read of the assets
    // before (found or not) can be read again; a service whose assets never change keeps 0.
    virtual std::uint64_t PackagesRevision() const { return 0; }

protected:
    virtual EngineStaticSOLoader& StaticSOLoader() = 0;
};

// The common base of both implementations: the preparation every object template that
// LoadAssetPrefab hands out receives, with the resource type being the package name of the
// template's folder ("ui", "units", ...).
class EngineAssetServiceBase : public IEngineAssetService {
public:
    static constexpr std::string_view kSortingLayerWorldStand = "World - Stand";

    // The four steps in order.
    static void PreparePrefab(const std::string& resType, const std::string& subPath, Engine::SceneObject& prefab);
    // "ui" templates: whether the interface registry knows the sub path. Only informative:
    // an unregistered template loads the same.
    static bool CheckPrefabPathValid(const std::string& resType, const std::string& subPath);
    // "effects", "units", "battle": a WorldRendererComp on every "World - Stand" renderer's
    // object that has none (inactive objects included).
    static void SetupWorldRenderersForResT(const std::string& resType, Engine::SceneObject& prefab);
    // Every skeletal interface graphic runs on unscaled time.
    static void SetupSkeletonGraphicsUpdateModeUnscaled(Engine::SceneObject& prefab);
    // "ui", "tutorial": animators and particle systems on unscaled time, except below an
    // active NonUnscaledUIComponent marker, which goes back to scaled time.
    static void SetupAnimatorUpdateModeUnscaledForUI(const std::string& resType, Engine::SceneObject& prefab);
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
class EngineResourcesService final : public EngineAssetServiceBase {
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
    // A request for the built-in template (never none; its asset is none when missing).
    std::shared_ptr<PrefabLoadRequest> LoadAssetPrefabAsync(const std::string& assetBundleName,
                                                            const std::string& subPath) override;

    AssetPtr LoadAssetAny(const std::string& path, const std::string& fileExtension) override;
    AssetPtr LoadAssetSOAny(const std::string& pathInTypes) override;

protected:
    EngineStaticSOLoader& StaticSOLoader() override { return staticSOLoader_; }

private:
    std::optional<PrefabAsset> LoadPrepared(const std::string& path, const std::string& resType, const std::string& subPath);

    const IBuiltInResources& resources_;
    EngineStaticSOLoader staticSOLoader_;
};

}  // namespace Meta
