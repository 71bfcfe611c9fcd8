/*
 * Hands out prefab instances and takes them back through two kinds of pool. In the shared one,
 * CreateFor serves a key from its dormant spares, or makes a new batch through MakeDormant, and
 * Wake brings one copy into the scene carrying its key. PreReturn later reads that key back from
 * the object. The key also makes an object's destructor log a message, unless the pool is gone or
 * has marked the object first. UIGameObjectPool is independent of this and keeps a plain stack of
 * idle instances.
 */
#include "game/ui/framework/AssetPools.h"

#include "game/base/Log.h"
#include "game/base/ZRException.h"

namespace UI::Asset {

namespace {
// One flag for the whole program, false until set; as a function-local static it exists whenever
// it is first asked for.
bool& DevTest() {
    static bool devtest = false;
    return devtest;
}
}  // namespace

void ObjectFromSPA::SetDevTestBuild(bool devtest) { DevTest() = devtest; }

ObjectFromSPA::~ObjectFromSPA() {
    // An object without a bundle name never got a key, so its destruction is not reported.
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
    // So do the dormant spares.
    for (auto& [key, spares] : spares_)
        for (Dormant& d : spares.dormant) {
            // A component still held aside is not yet on the dormant object, so the search below
            // would not find it. The marks work because spares_ is destroyed only after this body
            // has run.
            if (d.spa) d.spa->DestroyedByPool = true;
            for (auto* o : d.object->GetComponentsInChildren<ObjectFromSPA>(true)) o->DestroyedByPool = true;
        }
}

ObjectFromSPA* StatelessPrefabAssetPool::Create(const BundleAndPath& key, Engine::SceneObject* newParent, bool worldPositionStays) {
    if (!assets_) return nullptr;
    const auto prefab = assets_->LoadAssetPrefab(key.Bundle, key.SubPath);
    if (!prefab || !prefab->prefab()) return nullptr;
    Engine::SceneObject& inst = prefab->CreateInst(newParent ? *newParent : *gameObject(), worldPositionStays);
    auto* spa = inst.GetComponent<ObjectFromSPA>();
    // A template may carry the component itself; it is then reused and just given the key.
    if (!spa) spa = &inst.AddComponent<ObjectFromSPA>();
    spa->BundleName = key.Bundle;
    spa->SubPath = key.SubPath;
    return spa;
}

ObjectFromSPA* StatelessPrefabAssetPool::CreateFor(const BundleAndPathView& key, Engine::SceneObject* newParent,
                                                  bool worldPositionStays) {
    auto& [ownKey, spares] = SparesOf(key);
    if (!spares.dormant.empty()) {
        // The spare leaves the list before it wakes: its Awake code may ask this pool for the same
        // key and must not meet it again.
        Dormant dormant = std::move(spares.dormant.back());
        spares.dormant.pop_back();
        return Wake(std::move(dormant), newParent, worldPositionStays);
    }
    std::optional<Dormant> made = MakeDormant(ownKey);
    if (!made) return nullptr;
    // The batch is sized before this copy is counted. With first at 0, successive misses make 1,
    // 1+2, 1+8 and 1+26 copies, bringing made to 1, 4, 13 and 40; from there the cap holds each
    // batch to 1+32.
    const std::size_t more = std::min(spares.made == 0 ? spares.first : 2 * spares.made, kMostSpares);
    ++spares.made;
    ++made_;
    spares.dormant.reserve(more);
    for (std::size_t k = 0; k < more; ++k) {
        std::optional<Dormant> spare = MakeDormant(ownKey);
        // A failed copy ends the batch early; the spares made so far stay usable and the counts
        // match them.
        if (!spare) break;
        spares.dormant.push_back(std::move(*spare));
        ++spares.made;
        ++made_;
    }
    // Room for every object made for the key parked at once, and for every object the pool has
    // made parked at once or out under the same parent (the drop effects of every kind fly
    // under the chest box).
    ReserveParked(ownKey, spares.made);
    if (gameObject()) gameObject()->ReserveChildren(gameObject()->childCount() + made_);
    if (newParent) newParent->ReserveChildren(newParent->childCount() + made_);
    return Wake(std::move(*made), newParent, worldPositionStays);
}

// The strings are copied only when the key is new. The reference stays good while other keys are
// added, since a std::map does not move its entries.
std::pair<const BundleAndPath, StatelessPrefabAssetPool::Spares>& StatelessPrefabAssetPool::SparesOf(const BundleAndPathView& key) {
    auto found = spares_.find(key);
    if (found == spares_.end()) found = spares_.emplace(BundleAndPath(key), Spares{}).first;
    return *found;
}

// Counts only until the key's first copy is made; after that CreateFor sizes batches from made
// alone.
void StatelessPrefabAssetPool::SetFirstSpares(const BundleAndPathView& key, std::size_t spares) { SparesOf(key).second.first = spares; }

std::optional<StatelessPrefabAssetPool::Dormant> StatelessPrefabAssetPool::MakeDormant(const BundleAndPath& key) const {
    if (!assets_) return std::nullopt;
    const auto prefab = assets_->LoadAssetPrefab(key.Bundle, key.SubPath);
    if (!prefab || !prefab->prefab()) return std::nullopt;
    Dormant dormant{prefab->CreateDormant(), nullptr};
    ObjectFromSPA* spa = dormant.object->GetComponent<ObjectFromSPA>();
    if (!spa) {
        dormant.spa = std::make_unique<ObjectFromSPA>();
        spa = dormant.spa.get();
        // Makes room now for the component that Wake will adopt.
        dormant.object->ReserveComponents(dormant.object->components().size() + 1);
    }
    spa->BundleName = key.Bundle;
    spa->SubPath = key.SubPath;
    return dormant;
}

ObjectFromSPA* StatelessPrefabAssetPool::Wake(Dormant dormant, Engine::SceneObject* newParent, bool worldPositionStays) {
    Engine::SceneObject& inst =
        Meta::PrefabAsset::WakeDormant(std::move(dormant.object), newParent ? *newParent : *gameObject(), worldPositionStays);
    // Ownership of the held-aside component passes to the awake object; otherwise the template's
    // own component, named in MakeDormant, is the one to return.
    if (dormant.spa) return static_cast<ObjectFromSPA*>(&inst.AdoptComponent(std::move(dormant.spa)));
    return inst.GetComponent<ObjectFromSPA>();
}

std::size_t StatelessPrefabAssetPool::SpareCount(const BundleAndPathView& key) const {
    auto found = spares_.find(key);
    return found == spares_.end() ? 0 : found->second.dormant.size();
}

// The returned view holds only while the object lives and its two names stay unchanged.
BundleAndPathView StatelessPrefabAssetPool::PreReturn(ObjectFromSPA* obj) {
    if (obj->BundleName.empty() || obj->SubPath.empty()) {
        throw ZRException("BundleName or SubPath for PrefabAssetInfo component is empty. (cleared? or returning non-pool object? - " +
                          (obj->gameObject() ? obj->gameObject()->Path() : std::string("?")));
    }
    return {obj->BundleName, obj->SubPath};
}

ObjectFromSPA* SPAPool::GetUI(const std::string& subPath, Engine::SceneObject* newParent, bool worldPositionStays) {
    auto* pool = StatelessPrefabAssetPool::Of(newParent);
    return pool ? pool->GetUIObject(subPath, newParent, worldPositionStays) : nullptr;
}

ObjectFromSPA* SPAPool::GetImage(const std::string& subPath, Engine::SceneObject* newParent, bool worldPositionStays) {
    auto* pool = StatelessPrefabAssetPool::Of(newParent);
    return pool ? pool->GetImageObject(subPath, newParent, worldPositionStays) : nullptr;
}

void SPAPool::Return(ObjectFromSPA*& obj) {
    ObjectFromSPA* o = obj;
    // Cleared before the call, so the caller's pointer is null even if returning throws.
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
        // The raw pointer may be used only once the weak one shows the instance still exists;
        // instances destroyed while idle are dropped here and the next is tried.
        if (alive.expired()) continue;
        o->SetActive(true);
        return o;
    }
    // Reached when no idle instance is left. The new one joins the stack only when it is returned.
    if (!prefab_ || !parent_) return nullptr;
    Engine::SceneObject& o = prefab_->CreateInst(*parent_, false);
    o.SetActive(true);
    return &o;
}

// Return an object once per get: a second return would stack it twice and give it to two users. It
// stays under its current parent.
void UIGameObjectPool::ReturnGameObject(Engine::SceneObject& obj) {
    obj.SetActive(false);
    stack_.emplace_back(&obj, obj.Weak());
}

void UIGameObjectPool::Destroy() {
    stack_.clear();
    prefab_.reset();
    parent_ = nullptr;
}

// The count is read again on each pass, so the loop relies on DestroyChild removing the child at
// once.
void GameObjectEx::DestroyAllChildren(Engine::SceneObject& obj) {
    while (obj.childCount() > 0) obj.DestroyChild(*obj.child(obj.childCount() - 1));
}

}  // namespace UI::Asset
