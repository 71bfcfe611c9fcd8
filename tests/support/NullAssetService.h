/*
 * Request methods do nothing and lookups answer with nullopt or null, so a derived test class
 * compiles and runs with just the overrides it needs. The static loader is the exception: it is a
 * real object, built from this service and owned by it.
 */
#pragma once
// An asset service that loads nothing and downloads nothing: tests derive from it and override
// only the lookups they serve.
#include <memory>
#include <optional>
#include <string>

#include "game/meta/AssetService.h"

namespace TestSupport {

class NullAssetService : public Meta::IEngineAssetService {
public:
    NullAssetService() : loader_(*this) {}

    // The callbacks are dropped without being called, here and in the other start methods. A test
    // that waits for progress or completion must override the method and call them itself.
    void StartDownloadAssetsFromServerMulti(Meta::AssetUpdateMultiDownload, Meta::AssetFinishedMultiDownloadFile,
                                            Meta::AssetFinishedMultiDownload) override {}
    void StartLoadAssetBundles(int32_t, Meta::AssetLoading, Meta::AssetLoaded, bool) override {}
    void StartLoadAssetBundle(const std::string&, Meta::AssetLoaded) override {}
    void UnloadAssetBundleSync(const std::string&, bool) override {}
    void StartLoadAllAssetsInABs(int32_t, Meta::AssetLoading, Meta::AssetLoaded) override {}
    std::optional<Meta::PrefabAsset> LoadAssetPrefab(const std::string&, const std::string&) override { return std::nullopt; }
    std::optional<Meta::PrefabAsset> LoadAssetPrefabUI(const std::string&) override { return std::nullopt; }
    std::optional<Meta::PrefabAsset> LoadAssetPrefab(const std::string&) override { return std::nullopt; }
    std::shared_ptr<Meta::PrefabLoadRequest> LoadAssetPrefabAsync(const std::string&, const std::string&) override {
        return nullptr;
    }
    Meta::AssetPtr LoadAssetAny(const std::string&, const std::string&) override { return nullptr; }
    Meta::AssetPtr LoadAssetSOAny(const std::string&) override { return nullptr; }

protected:
    // Returns a reference, so unlike the lookups it cannot answer with null.
    Meta::EngineStaticSOLoader& StaticSOLoader() override { return loader_; }

private:
    Meta::EngineStaticSOLoader loader_;
};

}  // namespace TestSupport
