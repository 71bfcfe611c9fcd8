#pragma once
// The caches of one battle-name group: per id a stack of inactive objects. Get pops one (or
// creates one), Return resets it (the view's own reset first, then the pool's: skeletons
// restarted, particles restarted, first-creation transform, back under the pool parent,
// inactive) and keeps it once. Each cache makes its objects itself and wires the object's
// done event (entity destroyed, life time finished) to its own Return.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/views/cache/MissileViewRegistry.h"
#include "platform/engine/Effects.h"

class BattleEntity;

namespace GameData::JsonObject {
class Unit;
}
namespace Meta {
class IEngineAssetService;
}
namespace Views {
class BattleViewBase;
}
namespace Views::Battle {
class UnitViewServices;
}
namespace Views::Drops {
class IDropViewServices;
}

namespace Views::Cache {

class GameObjectCacheBase {
public:
    explicit GameObjectCacheBase(Engine::SceneObject& poolParent);
    virtual ~GameObjectCacheBase() = default;
    GameObjectCacheBase(const GameObjectCacheBase&) = delete;
    GameObjectCacheBase& operator=(const GameObjectCacheBase&) = delete;

    // An active object for the id; none when the cache cannot make one.
    Engine::SceneObject* Get(const std::string& id) { return pool_.Get(id); }
    // A null object is ignored; an object given back twice is kept once.
    void Return(const std::string& id, Engine::SceneObject* object);
    std::int32_t HowMany(const std::string& id) const { return static_cast<std::int32_t>(pool_.FreeCount(id)); }
    std::int32_t GetObjectCount() const { return static_cast<std::int32_t>(pool_.FreeCountAll()); }
    void ClearAll() { pool_.ClearAll(); }

    Engine::ObjectPool& pool() { return pool_; }
    Engine::SceneObject& poolParent() const { return poolParent_; }

protected:
    virtual std::unique_ptr<Engine::SceneObject> Create(const std::string& id) = 0;
    // The view's own reset, before the pool's.
    virtual void Reset(const std::string& id, Engine::SceneObject& object) {}
    // The id kept by the cache for its life: the return handlers hold a pointer to it, so that
    // the views' copies of a handler (made each time it runs) fit in place and allocate nothing.
    const std::string* Interned(const std::string& id);

    Engine::SceneObject& poolParent_;
    Engine::ObjectPool pool_;
    std::unordered_set<std::string> ids_;
};

// What the caches need outside the pools.
struct CacheEnv {
    Meta::IEngineAssetService* assets = nullptr;
    // Given to every view the caches make.
    Battle::UnitViewServices* viewServices = nullptr;
    // Given to every loot-drop view the caches make (its drop configuration and the chest box).
    Drops::IDropViewServices* dropServices = nullptr;
    // The game-data unit of a unit id; none when unknown.
    std::function<const GameData::JsonObject::Unit*(const std::string& unitID)> gdUnit;
};

// Entity views by template path (backgrounds, other views); the view's entity-destroyed event
// returns it. A loot-drop view gets the view services and the drop services.
// Its pool keeps spares (Engine::ObjectPool::KeepSpares): the drops have no cap, so the views out
// at once reach new peaks now and then for as long as a battle runs. A view is copied from its
// template ahead of need and woken (Awake, which may draw from the shared generator, and the
// set-up below) only when it is first handed out. A drop view's first copy comes with
// kDropFirstSpares spares: long idle battles show at most four drops of a kind at once, now
// and then, so a battle's drops make their views when they first show and not later.
class GameObjectCache : public GameObjectCacheBase {
public:
    GameObjectCache(Engine::SceneObject& poolParent, const CacheEnv& env);
    static constexpr std::size_t kDropFirstSpares = 12;

protected:
    // A dormant copy of the template.
    std::unique_ptr<Engine::SceneObject> Create(const std::string& path) override;
    std::unique_ptr<Engine::SceneObject> Wake(const std::string& path, std::unique_ptr<Engine::SceneObject> dormant);
    void Reset(const std::string& id, Engine::SceneObject& object) override;
    const CacheEnv& env_;
    // Where a copy is woken before the pool places it, as an instance is made under a parent.
    Engine::SceneObject holder_{"holder"};
    std::vector<BattleViewBase*> woken_;
};

class BackgroundViewCache final : public GameObjectCache {
public:
    using GameObjectCache::GameObjectCache;

protected:
    void Reset(const std::string&, Engine::SceneObject&) override {}
};

// Plain objects of one asset group ("effects", "ui"): a missing template fails with a
// ZRException "failed to load <path>".
class GameObjectCacheByType final : public GameObjectCacheBase {
public:
    GameObjectCacheByType(Engine::SceneObject& poolParent, const CacheEnv& env, std::string resourceType)
        : GameObjectCacheBase(poolParent), env_(env), resourceType_(std::move(resourceType)) {}
    const std::string& resourceType() const { return resourceType_; }

protected:
    std::unique_ptr<Engine::SceneObject> Create(const std::string& path) override;
    const CacheEnv& env_;
    std::string resourceType_;
};

// Simple or missile effects by effect id: a "SimpleEffect" container holding the effect
// template and the effect view. An id without a template gives a bare container (no view).
class SimpleEffectViewCache final : public GameObjectCacheBase {
public:
    static constexpr std::string_view kContainerPath = "SimpleEffect";
    static constexpr std::string_view kResourceType = "effects";

    SimpleEffectViewCache(Engine::SceneObject& poolParent, const CacheEnv& env, bool missileEffects)
        : GameObjectCacheBase(poolParent), env_(env), missile_(missileEffects) {}
    bool missileEffects() const { return missile_; }

protected:
    std::unique_ptr<Engine::SceneObject> Create(const std::string& id) override;
    void Reset(const std::string& id, Engine::SceneObject& object) override;
    const CacheEnv& env_;
    bool missile_;
};

// Unit views by unit view id: body template, skin, skin suffix, costume skins, view template
// path and unit id joined by "|".
class UnitViewCache final : public GameObjectCacheBase {
public:
    struct SeedData {
        std::string BodyPrefabPath;
        std::string BodySkinID;
        std::string SkinSuffix;
        std::vector<std::string> CostumeSkins;
        std::string Path;
        std::string UnitTypeID;
    };
    static constexpr std::string_view kSkinSuffix = "def";

    UnitViewCache(Engine::SceneObject& poolParent, const CacheEnv& env) : GameObjectCacheBase(poolParent), env_(env) {}

    static std::string CreateID(const GameData::JsonObject::Unit& gdUnit, const std::string& path, const std::string& unitTypeID);
    // From the game-data unit the entity carries; fails (ZRException) without one.
    static std::string CreateID(BattleEntity& entity, const std::string& path, const std::string& unitTypeID);
    // The same ids written over `id` (its buffer kept).
    static void WriteID(std::string& id, const GameData::JsonObject::Unit& gdUnit, const std::string& path,
                        const std::string& unitTypeID);
    static void WriteID(std::string& id, BattleEntity& entity, const std::string& path, const std::string& unitTypeID);
    // Fails (ZRException) for an id without six fields.
    static SeedData Parse(const std::string& id);

protected:
    std::unique_ptr<Engine::SceneObject> Create(const std::string& id) override;
    void Reset(const std::string& id, Engine::SceneObject& object) override;
    // A unit whose body template is an entity view of its own (a portal): the body made as it
    // is, bound by its own view; none for every other body.
    std::unique_ptr<Engine::SceneObject> CreateEntityBody(const SeedData& seed, const std::string& id);
    const CacheEnv& env_;
};

// Missile views by missile view id "<attack motion>|<missile type>|<path>".
class MissileViewCache final : public GameObjectCacheBase {
public:
    struct SeedData {
        std::int32_t attackMotionType = 0;
        MissileType missileType = MissileType::None;
        std::string Path;
    };
    static constexpr std::string_view kArtName = "MissileArtPrefab";

    MissileViewCache(Engine::SceneObject& poolParent, const CacheEnv& env) : GameObjectCacheBase(poolParent), env_(env) {}

    static std::string CreateID(BattleEntity& entity, const std::string& path);
    static void WriteID(std::string& id, BattleEntity& entity, const std::string& path);
    static MissileType GetMissileType(BattleEntity& entity);
    // Fails (ZRException) for an id without three fields or with numbers that are not numbers.
    static SeedData Parse(const std::string& id);

protected:
    std::unique_ptr<Engine::SceneObject> Create(const std::string& id) override;
    void Reset(const std::string& id, Engine::SceneObject& object) override;
    const CacheEnv& env_;
};

}  // namespace Views::Cache
