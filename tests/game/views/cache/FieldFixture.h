/*
 * Lets tests drive the pool controller without real assets or a running client. The controller
 * asks TemplateAssets for a path and gets either a stored template or nothing, and each prefab
 * lookup is counted. FieldServices answers the views' questions about frame time, effects and
 * battle managers from plain fields that a test may change. The fixture's constructor prepares the
 * contexts and templates first and builds the controller last, handing it pointers to the
 * fixture's own members, so those members have to outlive it.
 */
#pragma once
// A battle field on the headless engine: object templates served from memory by path, the pool
// controller over them, two battles ("IdleBattle" and "MainBattle") with their Battle and
// BattleManager contexts, and view services with a settable frame time.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/InputContext.h"
#include "contexts/WorldContext.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/AssetService.h"
#include "game/views/SilentServices.h"
#include "game/views/cache/GameObjectPoolController.h"

namespace ViewsTest::Field {

// Only the three prefab lookups do real work. The download and bundle calls have empty bodies and
// never run their callbacks, and the remaining loads return null, so a test must not wait for any
// of them.
class TemplateAssets final : public Meta::IEngineAssetService {
public:
    TemplateAssets() : loader_(*this) {}
    // A template under the path (bundle-qualified lookups use "<bundle>:<path>" too).
    Engine::SceneObject& Add(const std::string& path, std::unique_ptr<Engine::SceneObject> root = nullptr) {
        // With no root given, the template is an empty object named after its path.
        if (!root) root = std::make_unique<Engine::SceneObject>(path);
        auto asset = std::make_shared<Meta::SceneObjectAsset>(path, std::move(root));
        // Adding a path again replaces its template. The reference returned for the old one is
        // then good only as long as something else still holds that asset.
        templates_[path] = asset;
        return asset->root();
    }
    // Lookups per key, failed ones included. The key shows which call was used: a UI load of
    // "Battle/UnitUIMob" counts under "ui:Battle/UnitUIMob".
    std::map<std::string, int> loads;

    std::optional<Meta::PrefabAsset> LoadAssetPrefab(const std::string& bundle, const std::string& sub) override {
        // The bundle name goes into the count key only; the template is searched by the sub path.
        // A load of "x" from bundle "b" finds the template "x" and counts under "b:x".
        return Find(sub, bundle + ":" + sub);
    }
    std::optional<Meta::PrefabAsset> LoadAssetPrefabUI(const std::string& sub) override { return Find(sub, "ui:" + sub); }
    std::optional<Meta::PrefabAsset> LoadAssetPrefab(const std::string& path) override { return Find(path, path); }

    void StartDownloadAssetsFromServerMulti(Meta::AssetUpdateMultiDownload, Meta::AssetFinishedMultiDownloadFile,
                                            Meta::AssetFinishedMultiDownload) override {}
    void StartLoadAssetBundles(int32_t, Meta::AssetLoading, Meta::AssetLoaded, bool) override {}
    void StartLoadAssetBundle(const std::string&, Meta::AssetLoaded) override {}
    void UnloadAssetBundleSync(const std::string&, bool) override {}
    void StartLoadAllAssetsInABs(int32_t, Meta::AssetLoading, Meta::AssetLoaded) override {}
    std::shared_ptr<Meta::PrefabLoadRequest> LoadAssetPrefabAsync(const std::string&, const std::string&) override { return nullptr; }
    Meta::AssetPtr LoadAssetAny(const std::string&, const std::string&) override { return nullptr; }
    Meta::AssetPtr LoadAssetSOAny(const std::string&) override { return nullptr; }

protected:
    Meta::EngineStaticSOLoader& StaticSOLoader() override { return loader_; }

private:
    std::optional<Meta::PrefabAsset> Find(const std::string& path, const std::string& key) {
        // Counted before the search, so a miss followed by a successful retry gives 2.
        ++loads[key];
        auto it = templates_.find(path);
        if (it == templates_.end()) return std::nullopt;
        return Meta::PrefabAsset(it->second, path);
    }
    Meta::EngineStaticSOLoader loader_;
    std::map<std::string, std::shared_ptr<const Meta::SceneObjectAsset>> templates_;
};

struct FieldServices : Views::Battle::SilentServices {
    // Not owned: the fixture fills this with the addresses of its own contexts.
    std::map<std::string, BattleManagerContext*> managers;
    float dt = 0.1f;
    bool showEffects = true;
    float FrameDeltaTime() const override { return dt; }
    bool IsShowBattleEffect() const override { return showEffects; }
    BattleManagerContext* BattleManagerFor(const std::string& name) const override {
        // Uses find because operator[] would insert a null entry for an unknown name and is not
        // available in a const method.
        auto it = managers.find(name);
        return it == managers.end() ? nullptr : it->second;
    }
};

class FieldFixture : public ::testing::Test {
protected:
    FieldFixture()
        : idle("IdleBattle"), main("MainBattle"), idleMgr("IdleBattle"), mainMgr("MainBattle"), input("Input"), world("World") {
        for (auto* b : {&idle, &main}) {
            RegisterBattleEntityIndices(*b);
            b->isBattleListenerUI(true);
        }
        idle.SetBattleName("IdleBattle");
        main.SetBattleName("MainBattle");
        idleMgr.ReplaceBattleName("IdleBattle");
        mainMgr.ReplaceBattleName("MainBattle");
        idleMgr.isBtlMgrListenerUI(true);
        mainMgr.isBtlMgrListenerUI(true);
        world.isWorldListenerUI(true);
        services.managers = {{"IdleBattle", &idleMgr}, {"MainBattle", &mainMgr}};
        assets.Add("SimpleEffect");
        assets.Add("Battle/UnitInBattle");
        Views::Cache::GameObjectPoolController::Env env;
        env.caches.assets = &assets;
        env.caches.viewServices = &services;
        // Looks the record up at the time of the call, so tests may fill units after the
        // constructor has run. The pointers stay good while more records are added, because a
        // std::map does not move its elements. An unknown id gives null.
        env.caches.gdUnit = [this](const std::string& id) -> const GameData::JsonObject::Unit* {
            auto it = units.find(id);
            return it == units.end() ? nullptr : &it->second;
        };
        env.input = &input;
        env.world = &world;
        // Work handed to this runner goes on only when a test calls tasks.Update(), which lets a
        // test count it frame by frame.
        env.tasks = &tasks;
        pools = std::make_unique<Views::Cache::GameObjectPoolController>(poolRoot, std::move(env));
    }

    // A template with an effect-less object of that path in the "effects" group.
    Engine::SceneObject& AddEffect(const std::string& id) { return assets.Add(id); }

    BattleContext idle, main;
    BattleManagerContext idleMgr, mainMgr;
    InputContext input;
    WorldContext world;
    TemplateAssets assets;
    FieldServices services;
    Engine::TaskRunner tasks;
    std::map<std::string, GameData::JsonObject::Unit> units;
    // The field's roots are a scene's, as the client's are: its behaviours hear their hooks.
    Engine::Scene scene;
    Engine::SceneObject& fieldRoot = scene.Add(std::make_unique<Engine::SceneObject>("BattleField"));
    Engine::SceneObject& poolRoot = scene.Add(std::make_unique<Engine::SceneObject>("GameObjectPoolController"));
    // Declared last and so destroyed first, while the roots, records, services and contexts that
    // it points to still exist.
    std::unique_ptr<Views::Cache::GameObjectPoolController> pools;
};

}  // namespace ViewsTest::Field
