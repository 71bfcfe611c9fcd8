#include "game/ui/framework/AssetPools.h"

#include "game/base/Log.h"
#include "game/base/ZRException.h"

namespace UI::Asset {

namespace {
bool& DevTest() {
    static bool devtest = false;
    return devtest;
}
Meta::IEngineAssetService*& Assets() {
    static Meta::IEngineAssetService* assets = nullptr;
    return assets;
}
}  // namespace

void ObjectFromSPA::SetDevTestBuild(bool devtest) { DevTest() = devtest; }

ObjectFromSPA::~ObjectFromSPA() {
    if (!StatelessPrefabAssetPool::IsAlive() || DestroyedByPool || BundleName.empty()) return;
    const std::string message = std::string("ObjectFromSPA in ") + (gameObject() ? gameObject()->Path() : std::string("?")) +
                                " is being destroyed. This object should be returned to pool before destroyed.";
    if (DevTest()) {
        ZR::Log::Error(message);
    } else {
        ZR::Log::Warning(message);
    }
}

StatelessPrefabAssetPool::~StatelessPrefabAssetPool() {
    // Everything below the pool goes with it without reporting itself.
    if (!gameObject()) return;
    for (const auto& child : gameObject()->children())
        for (auto* o : child->GetComponentsInChildren<ObjectFromSPA>(true)) o->DestroyedByPool = true;
}

void StatelessPrefabAssetPool::BindAssets(Meta::IEngineAssetService* assets) { Assets() = assets; }

ObjectFromSPA* StatelessPrefabAssetPool::Create(const BundleAndPath& key, Engine::SceneObject* newParent, bool worldPositionStays) {
    if (!Assets()) return nullptr;
    const auto prefab = Assets()->LoadAssetPrefab(key.Bundle, key.SubPath);
    if (!prefab || !prefab->prefab()) return nullptr;
    Engine::SceneObject& inst = prefab->CreateInst(newParent ? *newParent : *gameObject(), worldPositionStays);
    auto* spa = inst.GetComponent<ObjectFromSPA>();
    if (!spa) spa = &inst.AddComponent<ObjectFromSPA>();
    spa->BundleName = key.Bundle;
    spa->SubPath = key.SubPath;
    return spa;
}

BundleAndPathView StatelessPrefabAssetPool::PreReturn(ObjectFromSPA* obj) {
    if (obj->BundleName.empty() || obj->SubPath.empty()) {
        throw ZRException("BundleName or SubPath for PrefabAssetInfo component is empty. (cleared? or returning non-pool object? - " +
                          (obj->gameObject() ? obj->gameObject()->Path() : std::string("?")));
    }
    return {obj->BundleName, obj->SubPath};
}

ObjectFromSPA* SPAPool::GetUI(const std::string& subPath, Engine::SceneObject* newParent, bool worldPositionStays) {
    auto* pool = StatelessPrefabAssetPool::Instance();
    return pool ? pool->GetUIObject(subPath, newParent, worldPositionStays) : nullptr;
}

ObjectFromSPA* SPAPool::GetImage(const std::string& subPath, Engine::SceneObject* newParent, bool worldPositionStays) {
    auto* pool = StatelessPrefabAssetPool::Instance();
    return pool ? pool->GetImageObject(subPath, newParent, worldPositionStays) : nullptr;
}

void SPAPool::Return(ObjectFromSPA*& obj) {
    ObjectFromSPA* o = obj;
    obj = nullptr;
    StatelessPrefabAssetPool::Return(o);
}

void UIGameObjectPool::Initialize(int nAllocCount, Engine::SceneObject& poolParent) {
    parent_ = &poolParent;
    if (!prefab_) return;
    for (int i = 0; i < nAllocCount; ++i) {
        Engine::SceneObject& o = prefab_->CreateInst(poolParent, false);
        stack_.emplace_back(&o, o.Weak());
    }
}

Engine::SceneObject* UIGameObjectPool::GetGameObject() {
    while (!stack_.empty()) {
        auto [o, alive] = stack_.back();
        stack_.pop_back();
        if (alive.expired()) continue;
        o->SetActive(true);
        return o;
    }
    if (!prefab_ || !parent_) return nullptr;
    Engine::SceneObject& o = prefab_->CreateInst(*parent_, false);
    o.SetActive(true);
    return &o;
}

void UIGameObjectPool::ReturnGameObject(Engine::SceneObject& obj) {
    obj.SetActive(false);
    stack_.emplace_back(&obj, obj.Weak());
}

void UIGameObjectPool::Destroy() {
    stack_.clear();
    prefab_.reset();
    parent_ = nullptr;
}

void GameObjectEx::DestroyAllChildren(Engine::SceneObject& obj) {
    while (obj.childCount() > 0) obj.DestroyChild(*obj.child(obj.childCount() - 1));
}

}  // namespace UI::Asset
