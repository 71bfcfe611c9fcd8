#pragma once
// The base of the interface's keyed object pools (icons, icon images, badge dots, objects of
// stateless screen templates). A pool hands out an object for a key, reusing the one returned
// last for that key, and takes objects back, parking them inactive under its own (inactive)
// scene object.
//
// A concrete pool derives from GameObjectPool<Key, Obj, Derived> and supplies Create (make a new
// object for a key; may give none) and PreReturn (the key under which a returned object is
// parked). Each concrete pool class has its own live instance and its own stacks. Keys are
// looked up by anything ordered against the key type (a pool of string pairs can be asked with
// a pair of views), so that a get or return of a parked object builds no key; a key is copied
// only the first time it is parked.
//
// Parked entries hold weak handles: when a pool object is destroyed, the objects parked under it
// go with it, and a later pool of the same class skips (and drops) such dead entries instead of
// handing them out.
#include <map>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Services.h"

namespace Utilities {

template <class TKey, class TObj, class Derived>
class GameObjectPool : public Engine::Behaviour {
public:
    GameObjectPool() = default;
    GameObjectPool(const GameObjectPool& other) : Engine::Behaviour(other) {}
    ~GameObjectPool() override {
        if (Instance() == this) Instance() = nullptr;
    }

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Derived>(static_cast<const Derived&>(*this)); }

    // A second pool of the same class stays inert (it never becomes the live pool and hands out
    // nothing); the first one remains the live pool.
    void Awake() override {
        Derived* live = Instance();
        if (live && live->gameObject() != gameObject()) {
            removed_ = true;
            enabled = false;
            return;
        }
        Instance() = static_cast<Derived*>(this);
        name_.Register(static_cast<Derived&>(*this));
        gameObject()->SetActive(false);
    }

    static Derived* BaseInstance() { return Instance(); }
    // The live pool of the hub an object or component was made under (none outside one).
    template <class Where>
    static Derived* Of(const Where& where) {
        return Engine::NamedOf<Derived>(where);
    }
    static bool IsAlive() { return Instance() != nullptr; }
    // True for a pool that found a live pool of its class when it was made.
    bool IsRemoved() const { return removed_; }

    // An object for the key: the last one returned under it, or a new one. With a parent the
    // object is moved under it and left inactive (the caller switches it on); without one a
    // reused object is switched on where it stands.
    template <class K>
    TObj* Get(const K& key, Engine::SceneObject* newParent = nullptr, bool worldPositionStays = false) {
        if (removed_) return nullptr;
        auto found = Objects().find(key);
        if (found != Objects().end()) {
            auto& stack = found->second;
            while (!stack.empty()) {
                Entry entry = stack.back();
                stack.pop_back();
                if (entry.handle.expired()) continue;  // destroyed with an earlier pool
                Engine::SceneObject* go = entry.obj->gameObject();
                if (newParent) {
                    go->SetParent(*newParent, worldPositionStays);
                } else {
                    go->SetActive(true);
                }
                return entry.obj;
            }
        }
        TObj* created = static_cast<Derived*>(this)->CreateFor(key, newParent, worldPositionStays);
        if (created) ++created_;
        if (created && newParent) created->gameObject()->SetActive(false);
        return created;
    }

    // The objects this pool handed out new (made, or woken from its spares) over its life.
    std::size_t CreatedCount() const { return created_; }

    // Gives an object back to the live pool; without a live pool the object is destroyed. None,
    // or an object that no longer exists, changes nothing.
    static void Return(TObj* obj, const std::weak_ptr<Engine::SceneObject>& alive) {
        if (!obj || alive.expired()) return;
        Engine::SceneObject* go = obj->gameObject();
        if (!Instance()) {
            if (go->parent()) go->parent()->DestroyChild(*go);
            return;
        }
        Instance()->ReturnObj(obj);
    }
    static void Return(TObj* obj) {
        if (!obj || !obj->gameObject()) return;
        Return(obj, obj->gameObject()->Weak());
    }

    // The parked objects of a key, top of the stack last (dead entries included).
    template <class K>
    static std::size_t ParkedCount(const K& key) {
        auto found = Objects().find(key);
        return found == Objects().end() ? 0 : found->second.size();
    }

protected:
    // Makes a new object for a key whose stack is empty; a pool may give its own (one that keeps
    // spares looks the key up as it was asked, without building it).
    template <class K>
    TObj* CreateFor(const K& key, Engine::SceneObject* newParent, bool worldPositionStays) {
        return static_cast<Derived*>(this)->Create(KeyOf(key), newParent, worldPositionStays);
    }
    // Room in a key's stack for `count` objects parked at once.
    void ReserveParked(const TKey& key, std::size_t count) {
        auto found = Objects().find(key);
        if (found == Objects().end()) found = Objects().emplace(key, std::vector<Entry>{}).first;
        found->second.reserve(count);
    }

    virtual void ReturnObj(TObj* obj) {
        Engine::SceneObject* go = obj->gameObject();
        go->SetActive(false);
        const auto& key = static_cast<Derived*>(this)->PreReturn(obj);
        auto found = Objects().find(key);
        if (found == Objects().end()) found = Objects().emplace(KeyOf(key), std::vector<Entry>{}).first;
        found->second.push_back(Entry{obj, go->Weak()});
        if (go->parent() != gameObject() && go->parent()) go->SetParent(*gameObject(), false);
    }

private:
    struct Entry {
        TObj* obj;
        std::weak_ptr<Engine::SceneObject> handle;
    };
    template <class K>
    static decltype(auto) KeyOf(const K& key) {
        if constexpr (std::is_same_v<K, TKey>) {
            return (key);
        } else {
            return TKey(key);
        }
    }
    static Derived*& Instance() {
        static Derived* instance = nullptr;
        return instance;
    }
    // Keys in their order (the map's), stacks last returned first reused.
    static std::map<TKey, std::vector<Entry>, std::less<>>& Objects() {
        static std::map<TKey, std::vector<Entry>, std::less<>> objects;
        return objects;
    }

    bool removed_ = false;
    std::size_t created_ = 0;
    Engine::ServiceName<Derived> name_;
};

}  // namespace Utilities
