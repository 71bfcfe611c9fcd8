#include "game/meta/AssetService.h"

#include "game/base/res/EngineResourceHelper.h"

namespace Meta {

const AssetPtr& EngineStaticSOLoader::GetOrLoad(const std::string& pathInTypes) {
    auto it = staticSOs_.find(pathInTypes);
    if (it == staticSOs_.end()) it = staticSOs_.emplace(pathInTypes, assetService_.LoadAssetSOAny(pathInTypes)).first;
    return it->second;
}

AssetPtr MemoryResources::Load(const std::string& path) const {
    ++loadCount_;
    auto it = assets_.find(path);
    return it == assets_.end() ? nullptr : it->second;
}

void EngineResourcesService::StartDownloadAssetsFromServerMulti(AssetUpdateMultiDownload, AssetFinishedMultiDownloadFile,
                                                                AssetFinishedMultiDownload downloadFinished) {
    if (downloadFinished) downloadFinished(true, std::string());
}

void EngineResourcesService::StartLoadAssetBundles(int32_t, AssetLoading, AssetLoaded assetLoaded, bool) {
    if (assetLoaded) assetLoaded();
}

void EngineResourcesService::StartLoadAssetBundle(const std::string&, AssetLoaded assetLoaded) {
    if (assetLoaded) assetLoaded();
}

void EngineResourcesService::StartLoadAllAssetsInABs(int32_t, AssetLoading, AssetLoaded assetLoaded) {
    if (assetLoaded) assetLoaded();
}

std::optional<PrefabAsset> EngineResourcesService::LoadAssetPrefab(const std::string& assetBundleName,
                                                                   const std::string& subPath) {
    using Utilities::EngineResourceHelper;
    const std::string path =
        EngineResourceHelper::CreateResourcePath(EngineResourceHelper::FolderNameOf(assetBundleName), subPath);
    AssetPtr prefab = resources_.Load(path);
    if (!prefab) return std::nullopt;
    return PrefabAsset(std::move(prefab), path);
}

std::optional<PrefabAsset> EngineResourcesService::LoadAssetPrefabUI(const std::string& subPath) {
    return LoadAssetPrefab(std::string(Utilities::EngineResourceHelper::UI), subPath);
}

std::optional<PrefabAsset> EngineResourcesService::LoadAssetPrefab(const std::string& pathInTypes) {
    std::string folder;
    const std::string path = Utilities::EngineResourceHelper::CreateResourcePath(pathInTypes, folder);
    // The package of the folder must be known even though the resources need no package.
    Utilities::EngineResourceHelper::ABNameOf(folder);
    AssetPtr prefab = resources_.Load(path);
    if (!prefab) return std::nullopt;
    return PrefabAsset(std::move(prefab), path);
}

AssetPtr EngineResourcesService::LoadAssetAny(const std::string& path, const std::string&) { return resources_.Load(path); }

AssetPtr EngineResourcesService::LoadAssetSOAny(const std::string& pathInTypes) {
    std::string folder;
    return resources_.Load(Utilities::EngineResourceHelper::CreateResourcePath(pathInTypes, folder));
}

}  // namespace Meta
