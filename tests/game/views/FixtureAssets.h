/*
 * Resolves a request path to a folder, the folder to a package name, and asks that package for the
 * full asset path. Data assets and object templates share this route and the same package map, but
 * templates are served only while servePrefabs is set. The constructor fills the map; the one
 * package added later is read by the template lookup itself. Downloads and bundle loads do
 * nothing.
 */
#pragma once
// An asset service over the fixture asset packages: data assets are found the way the package
// service finds them (resource folder -> package, "Assets/Editor/Resources/<group>/<path>.asset"),
// and every lookup that reaches the packages is counted.
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "game/base/res/EngineResourceHelper.h"
#include "game/meta/AssetPackage.h"
#include "game/views/ViewDataAssets.h"

namespace ViewsTest {

class FixtureAssets final : public Meta::IEngineAssetService {
public:
    FixtureAssets() : loader_(*this) {
        Views::RegisterViewDataAssets();
        for (const char* name : {"unit_info", "effects", "sound", "units", "battle", "backgrounds"}) Read(name);
    }

    // Goes up on each LoadAssetSOAny call before the package is looked for, so a miss counts as
    // well. Template lookups leave it unchanged.
    int lookups = 0;
    // Object templates are served only when asked for (most view tests want none found).
    bool servePrefabs = false;

    Meta::AssetPtr LoadAssetSOAny(const std::string& pathInTypes) override {
        ++lookups;
        std::string folder;
        // Fills folder as well as returning the path, so it has to run before the package lookup
        // below, which is keyed by that folder.
        const std::string path = Utilities::EngineResourceHelper::CreateResourcePath(pathInTypes, folder);
        auto it = packages_.find(Utilities::EngineResourceHelper::ABNameOf(folder));
        return it == packages_.end() ? nullptr : it->second->LoadAsset("Assets/Editor/Resources/" + path + ".asset");
    }

    // This and the bundle loads below drop their callbacks without calling them, so code that
    // waits for a load to finish does not go on with this service.
    void StartDownloadAssetsFromServerMulti(Meta::AssetUpdateMultiDownload, Meta::AssetFinishedMultiDownloadFile,
                                            Meta::AssetFinishedMultiDownload) override {}
    void StartLoadAssetBundles(int32_t, Meta::AssetLoading, Meta::AssetLoaded, bool) override {}
    void StartLoadAssetBundle(const std::string&, Meta::AssetLoaded) override {}
    void UnloadAssetBundleSync(const std::string&, bool) override {}
    void StartLoadAllAssetsInABs(int32_t, Meta::AssetLoading, Meta::AssetLoaded) override {}
    std::optional<Meta::PrefabAsset> LoadAssetPrefab(const std::string& group, const std::string& subPath) override {
        return LoadAssetPrefab(Utilities::EngineResourceHelper::FolderNameOf(group) + "/" + subPath);
    }
    std::optional<Meta::PrefabAsset> LoadAssetPrefabUI(const std::string&) override { return std::nullopt; }
    std::optional<Meta::PrefabAsset> LoadAssetPrefab(const std::string& pathInTypes) override {
        // Checked before anything else, so with the switch off the interface package is not read
        // from disk either.
        if (!servePrefabs) return std::nullopt;
        std::string folder;
        const std::string path = Utilities::EngineResourceHelper::CreateResourcePath(pathInTypes, folder);
        const std::string& package = Utilities::EngineResourceHelper::ABNameOf(folder);
        auto it = packages_.find(package);
        // The interface package (the units' HP bars) is large: read when first asked for.
        if (it == packages_.end() && package == "ui") it = Read("ui");
        if (it == packages_.end()) return std::nullopt;
        // The cast gives null both for a path the package does not hold and for an asset of
        // another type; either way the caller gets nullopt.
        auto prefab = std::dynamic_pointer_cast<const Meta::SceneObjectAsset>(it->second->LoadAsset("Assets/Editor/Resources/" + path + ".prefab"));
        if (!prefab) return std::nullopt;
        return Meta::PrefabAsset(std::move(prefab), pathInTypes);
    }
    std::shared_ptr<Meta::PrefabLoadRequest> LoadAssetPrefabAsync(const std::string&, const std::string&) override { return nullptr; }
    Meta::AssetPtr LoadAssetAny(const std::string&, const std::string&) override { return nullptr; }

protected:
    Meta::EngineStaticSOLoader& StaticSOLoader() override { return loader_; }

private:
    // Emplace keeps a package already stored under the name and returns its iterator, so the
    // caller can use the result without a second find. A file that cannot be opened gives an empty
    // byte string.
    std::map<std::string, std::unique_ptr<Meta::AssetPackage>>::iterator Read(const std::string& name) {
        std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/assetpacks/BuiltInAB/" + name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return packages_.emplace(name, std::make_unique<Meta::AssetPackage>(name, bytes.str())).first;
    }
    Meta::EngineStaticSOLoader loader_;
    std::map<std::string, std::unique_ptr<Meta::AssetPackage>> packages_;
};

}  // namespace ViewsTest
