#pragma once
// The interface's pools of small objects. StatelessPrefabAssetPool (with its facade SPAPool) is
// one shared pool keyed by (bundle, sub path) for templates of the "ui", "images" and
// "ui_image" bundles; every instance it makes carries an ObjectFromSPA naming its key.
// UIGameObjectPool is a small pool of instances of one template owned by one screen.
// DestroyAllChildren clears a container.
//
// An instance destroyed instead of returned is reported: an error in "devtest" builds (logged as
// such: throwing from a destructor would end the program), a warning elsewhere.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/meta/AssetService.h"
#include "game/services/GameObjectPool.h"
#include "platform/engine/SceneObject.h"

namespace UI::Asset {

// A key seen through views: what a get or return looks the pool up with, so that it copies no
// string.
struct BundleAndPathView {
    std::string_view Bundle;
    std::string_view SubPath;
    auto operator<=>(const BundleAndPathView&) const = default;
};

struct BundleAndPath {
    std::string Bundle;
    std::string SubPath;
    BundleAndPath() = default;
    BundleAndPath(std::string bundle, std::string subPath) : Bundle(std::move(bundle)), SubPath(std::move(subPath)) {}
    explicit BundleAndPath(const BundleAndPathView& v) : Bundle(v.Bundle), SubPath(v.SubPath) {}
    BundleAndPathView View() const { return {Bundle, SubPath}; }
    bool operator==(const BundleAndPath&) const = default;
    bool operator<(const BundleAndPath& o) const { return View() < o.View(); }
    friend bool operator<(const BundleAndPath& a, const BundleAndPathView& b) { return a.View() < b; }
    friend bool operator<(const BundleAndPathView& a, const BundleAndPath& b) { return a < b.View(); }
};

class ObjectFromSPA : public Engine::ComponentOf<ObjectFromSPA> {
public:
    ObjectFromSPA() = default;
    ObjectFromSPA(const ObjectFromSPA& o) : Engine::ComponentOf<ObjectFromSPA>(o), BundleName(o.BundleName), SubPath(o.SubPath) {}
    ~ObjectFromSPA() override;
    std::string BundleName;
    std::string SubPath;
    bool DestroyedByPool = false;
    // "devtest" builds report a pooled object destroyed instead of returned as an error.
    static void SetDevTestBuild(bool devtest);
};

class StatelessPrefabAssetPool : public Utilities::GameObjectPool<BundleAndPath, ObjectFromSPA, StatelessPrefabAssetPool> {
public:
    StatelessPrefabAssetPool() = default;
    StatelessPrefabAssetPool(const StatelessPrefabAssetPool& o) : GameObjectPool(o), assets_(o.assets_) {}
    ~StatelessPrefabAssetPool() override;
    // The asset service the templates come from (not owned; none: the pool makes nothing).
    void SetAssets(Meta::IEngineAssetService* assets) { assets_ = assets; }
    static StatelessPrefabAssetPool* Instance() { return BaseInstance(); }

    ObjectFromSPA* GetUIObject(const std::string& subPath, Engine::SceneObject* newParent = nullptr, bool worldPositionStays = false) {
        return Get(BundleAndPathView{"ui", subPath}, newParent, worldPositionStays);
    }
    ObjectFromSPA* GetImageObject(const std::string& subPath, Engine::SceneObject* newParent = nullptr, bool worldPositionStays = false) {
        return Get(BundleAndPathView{"images", subPath}, newParent, worldPositionStays);
    }
    ObjectFromSPA* GetUIImageObject(const std::string& subPath, Engine::SceneObject* newParent = nullptr, bool worldPositionStays = false) {
        return Get(BundleAndPathView{"ui_image", subPath}, newParent, worldPositionStays);
    }

    ObjectFromSPA* Create(const BundleAndPath& key, Engine::SceneObject* newParent, bool worldPositionStays);
    // Fails with ZRException when the object's key was cleared (or it did not come from a pool).
    // The view is of the object's own names.
    BundleAndPathView PreReturn(ObjectFromSPA* obj);

    // What the pool's Get makes when a key's stack is empty: the instance Create makes, woken from
    // one of the key's dormant spares. A key without spares makes one copy of the template, and
    // twice as many more as it has made so far (at most kMostSpares at a time), which wait dormant
    // outside the scene (copies none of whose code has run: Engine::CloneDormant): a screen's
    // objects out at once that reach a new peak (the lobby's drop effects have no cap) then make
    // copies a few times, not at each new height. A spare wakes (Awake, and what that draws)
    // only when it is handed out, so it behaves as an instance Create made at that moment.
    ObjectFromSPA* CreateFor(const BundleAndPathView& key, Engine::SceneObject* newParent, bool worldPositionStays);
    ObjectFromSPA* CreateFor(const BundleAndPath& key, Engine::SceneObject* newParent, bool worldPositionStays) {
        return CreateFor(key.View(), newParent, worldPositionStays);
    }
    static constexpr std::size_t kMostSpares = 32;
    // The key's first copy comes with `spares` dormant spares (at most kMostSpares), for a
    // screen whose objects of a key come out several at once from their first showing on (the
    // lobby's drop effects): they are made in one go then, not at their first few peaks.
    void SetFirstSpares(const BundleAndPathView& key, std::size_t spares);
    // Dormant copies waiting for a key.
    std::size_t SpareCount(const BundleAndPathView& key) const;

private:
    // A dormant copy and, when the template carries none, the key's component to add once it is
    // awake (as Create adds it), named already.
    struct Dormant {
        std::unique_ptr<Engine::SceneObject> object;
        std::unique_ptr<ObjectFromSPA> spa;
    };
    struct Spares {
        std::vector<Dormant> dormant;
        std::size_t made = 0;
        std::size_t first = 0;  // spares with the first copy
    };
    // The key's entry, made when missing.
    std::pair<const BundleAndPath, Spares>& SparesOf(const BundleAndPathView& key);
    std::optional<Dormant> MakeDormant(const BundleAndPath& key) const;
    ObjectFromSPA* Wake(Dormant dormant, Engine::SceneObject* newParent, bool worldPositionStays);
    std::map<BundleAndPath, Spares, std::less<>> spares_;
    // Objects made through CreateFor, over every key.
    std::size_t made_ = 0;
    Meta::IEngineAssetService* assets_ = nullptr;
};

// Through the pool of the hub the new parent lies under (none: no object).
class SPAPool {
public:
    static ObjectFromSPA* GetUI(const std::string& subPath, Engine::SceneObject* newParent, bool worldPositionStays = false);
    static ObjectFromSPA* GetImage(const std::string& subPath, Engine::SceneObject* newParent, bool worldPositionStays = false);
    // Gives the object back and clears the caller's reference in every case.
    static void Return(ObjectFromSPA*& obj);
};

class UIGameObjectPool {
public:
    explicit UIGameObjectPool(Meta::PrefabAsset prefab) : prefab_(std::move(prefab)) {}
    void Initialize(int nAllocCount, Engine::SceneObject& poolParent);
    Engine::SceneObject* GetGameObject();
    void ReturnGameObject(Engine::SceneObject& obj);
    // Forgets the template, the idle instances (which stay where they are) and the parent.
    void Destroy();
    std::size_t IdleCount() const { return stack_.size(); }

private:
    std::optional<Meta::PrefabAsset> prefab_;
    std::vector<std::pair<Engine::SceneObject*, std::weak_ptr<Engine::SceneObject>>> stack_;
    Engine::SceneObject* parent_ = nullptr;
};

struct GameObjectEx {
    static void DestroyAllChildren(Engine::SceneObject& obj);
};

}  // namespace UI::Asset
