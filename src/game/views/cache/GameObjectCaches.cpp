/*
 * Makes, wakes and resets the pooled objects of a battle, from entity views and effects to units
 * and missiles. The shared base lets its pool call the derived cache to create an object for an id
 * and to reset it on return. Unit and missile ids are written by WriteID and read back by Parse,
 * so the id alone tells Create what to build. Views that report their end get a handler that
 * returns them under that id. The handlers capture the cache, which must therefore outlive its
 * objects, and the CacheEnv held by reference must outlive the cache.
 */
#include "game/views/cache/GameObjectCaches.h"

#include <charconv>

#include "contexts/BattleEntity.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/AssetService.h"
#include "game/views/BattleViewBase.h"
#include "game/views/IEntityView.h"
#include "game/views/UnitBodyTemplates.h"
#include "game/viewdata/UnitArtInfo.h"
#include "game/views/battle/BattleUnitView.h"
#include "game/views/battle/units/UnitViewRegistry.h"
#include "game/views/drops/DropViews.h"
#include "game/views/effect/MissileEffectView.h"
#include "game/views/effect/SimpleEffectView.h"
#include "platform/engine/ParamAnimator.h"

namespace Views::Cache {

namespace {

// An instance of a template, detached (the caller places it).
std::unique_ptr<Engine::SceneObject> Instance(const Meta::PrefabAsset& asset) {
    // The holder is a throwaway parent: the new copy is its child 0, and detaching hands over
    // ownership before the holder is destroyed.
    Engine::SceneObject holder("holder");
    asset.CreateInst(holder, false);
    return holder.child(0)->DetachFromParent();
}

// Empty fields are kept, which the six-field check in UnitViewCache::Parse relies on: "a||b" gives
// "a", "" and "b". An empty text gives one empty field, not none.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

std::int32_t ToInt(const std::string& text, const std::string& id) {
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number in range. "12" passes, while "12x" stops at the x, an empty
    // text has no digits and "3000000000" does not fit 32 bits; those three throw.
    if (ec != std::errc() || end != text.data() + text.size()) throw ZR::ZRException("missile view id " + id + " is malformed");
    return value;
}

}  // namespace

// The pool calls back into the virtual Create and Reset, so it must not be asked for an object
// before the derived constructor has run.
GameObjectCacheBase::GameObjectCacheBase(Engine::SceneObject& poolParent)
    : poolParent_(poolParent),
      pool_(
          poolParent, [this](const std::string& id) { return Create(id); },
          [this](const std::string& id, Engine::SceneObject& object) { Reset(id, object); }) {}

void GameObjectCacheBase::Return(const std::string& id, Engine::SceneObject* object) {
    if (object != nullptr) pool_.Return(id, *object);
}

// An id already in the set gives back its existing entry. Elements of an unordered_set stay in
// place when it rehashes, so pointers handed out earlier remain valid as long as nothing is
// erased.
const std::string* GameObjectCacheBase::Interned(const std::string& id) { return &*ids_.insert(id).first; }

// ---- entity views by path ----

GameObjectCache::GameObjectCache(Engine::SceneObject& poolParent, const CacheEnv& env) : GameObjectCacheBase(poolParent), env_(env) {
    // The first callback wakes a dormant copy. The second looks at the first copy made for a path
    // and asks for 12 spares if it is a drop view, else for none.
    pool_.KeepSpares([this](const std::string& path, std::unique_ptr<Engine::SceneObject> dormant) { return Wake(path, std::move(dormant)); },
                     [](const std::string&, const Engine::SceneObject& first) -> std::size_t {
                         return EntityViewOf<Drops::DropMovementViewBase>(first) != nullptr ? kDropFirstSpares : 0;
                     });
}

std::unique_ptr<Engine::SceneObject> GameObjectCache::Create(const std::string& path) {
    auto asset = env_.assets ? env_.assets->LoadAssetPrefab(path) : std::nullopt;
    // A missing asset service and a missing template both end as no object, whereas
    // GameObjectCacheByType throws for either.
    if (!asset) return nullptr;
    return asset->CreateDormant();
}

std::unique_ptr<Engine::SceneObject> GameObjectCache::Wake(const std::string& path, std::unique_ptr<Engine::SceneObject> dormant) {
    auto made = Meta::PrefabAsset::WakeDormant(std::move(dormant), holder_, false).DetachFromParent();
    // Every battle view of the object reaches its services (a background's layers, a portal's
    // hit effects and sounds, a mark's pause), a drop its drop services too.
    made->GetComponentsInChildren<BattleViewBase>(true, woken_);
    for (BattleViewBase* view : woken_) view->SetServices(env_.viewServices);
    if (auto* drop = EntityViewOf<Drops::DropMovementViewBase>(*made)) drop->SetDropServices(env_.dropServices);
    if (auto* view = EntityViewOf(*made)) {
        view->SetEntityDestroyedHandler([this, key = Interned(path)](Engine::SceneObject& object) { Return(*key, &object); });
    }
    return made;
}

void GameObjectCache::Reset(const std::string&, Engine::SceneObject& object) {
    if (auto* view = EntityViewOf(object)) view->Reset();
}

std::unique_ptr<Engine::SceneObject> GameObjectCacheByType::Create(const std::string& path) {
    auto asset = env_.assets ? env_.assets->LoadAssetPrefab(resourceType_, path) : std::nullopt;
    if (!asset) throw ZR::ZRException("failed to load " + path);
    return Instance(*asset);
}

// ---- effects ----

std::unique_ptr<Engine::SceneObject> SimpleEffectViewCache::Create(const std::string& id) {
    auto containerAsset = env_.assets ? env_.assets->LoadAssetPrefab(std::string(kResourceType), std::string(kContainerPath))
                                      : std::nullopt;
    // A missing container template is no failure: a bare object of the same name takes its place.
    auto container = containerAsset ? Instance(*containerAsset) : std::make_unique<Engine::SceneObject>(std::string(kContainerPath));
    auto effectAsset = env_.assets ? env_.assets->LoadAssetPrefab(std::string(kResourceType), id) : std::nullopt;
    if (!effectAsset) return container;  // no view: callers see none and give it back
    // The effect becomes a child, while the view is added to the container, where Reset looks for
    // it.
    Engine::SceneObject& effect = container->AddChild(Instance(*effectAsset), true);
    Effect::SimpleEffectView* view = nullptr;
    if (missile_) {
        auto& v = container->AddComponent<Effect::MissileEffectView>();
        view = &v;
    } else {
        view = &container->AddComponent<Effect::SimpleEffectView>();
    }
    view->SetServices(env_.viewServices);
    view->SetEffect(id, effect);
    view->SetLifeTimeFinishedHandler([this, key = Interned(id)](Engine::SceneObject& object) { Return(*key, &object); });
    return container;
}

void SimpleEffectViewCache::Reset(const std::string&, Engine::SceneObject& object) {
    if (auto* view = object.GetComponent<Effect::SimpleEffectView>()) view->Reset();
}

// ---- unit views ----

std::string UnitViewCache::CreateID(const GameData::JsonObject::Unit& gdUnit, const std::string& path, const std::string& unitTypeID) {
    std::string id;
    WriteID(id, gdUnit, path, unitTypeID);
    return id;
}

// Writes six fields in the order Parse reads them. Prefab a, skin b, costumes c and d, path p and
// unit u give "a|b|def|c,d|p|u". A unit without costumes leaves the fourth field empty but keeps
// its separators, so the count stays six.
void UnitViewCache::WriteID(std::string& id, const GameData::JsonObject::Unit& gdUnit, const std::string& path,
                            const std::string& unitTypeID) {
    id.clear();
    id.append(gdUnit.prefabPath).append("|").append(gdUnit.bodySkinID).append("|").append(kSkinSuffix).append("|");
    for (std::size_t i = 0; i < gdUnit.costumeSkins.size(); ++i) {
        if (i > 0) id += ",";
        id += gdUnit.costumeSkins[i];
    }
    id.append("|").append(path).append("|").append(unitTypeID);
}

std::string UnitViewCache::CreateID(BattleEntity& entity, const std::string& path, const std::string& unitTypeID) {
    std::string id;
    WriteID(id, entity, path, unitTypeID);
    return id;
}

void UnitViewCache::WriteID(std::string& id, BattleEntity& entity, const std::string& path, const std::string& unitTypeID) {
    const GameData::JsonObject::Unit* gd = entity.hasBattleGDUnit() ? entity.battleGDUnit().GDUnit : nullptr;
    // This check comes before the id is cleared, so on failure the caller's buffer keeps its old
    // text.
    if (gd == nullptr) throw ZR::ZRException("unit entity without a game-data unit for view " + path);
    WriteID(id, *gd, path, unitTypeID);
}

UnitViewCache::SeedData UnitViewCache::Parse(const std::string& id) {
    auto fields = Split(id, '|');
    // No field may hold a "|": one extra separator makes seven fields and throws. Likewise a
    // costume id must not hold a comma, which would split it in two.
    if (fields.size() != 6) throw ZR::ZRException("unit view id " + id + " does not hold six fields");
    SeedData seed;
    seed.BodyPrefabPath = fields[0];
    seed.BodySkinID = fields[1];
    seed.SkinSuffix = fields[2];
    seed.CostumeSkins = Split(fields[3], ',');
    seed.Path = fields[4];
    seed.UnitTypeID = fields[5];
    return seed;
}

std::unique_ptr<Engine::SceneObject> UnitViewCache::CreateEntityBody(const SeedData& seed, const std::string& id) {
    auto body =
        env_.assets && !seed.BodyPrefabPath.empty() ? env_.assets->LoadAssetPrefab(seed.BodyPrefabPath) : std::nullopt;
    // The template's root is checked before anything is instantiated, so an ordinary body costs no
    // copy here. Null tells Create to go on with the view template.
    if (!body || !body->prefab() || EntityViewOf(body->prefab()->root()) == nullptr) return nullptr;
    auto made = Instance(*body);
    made->SetLocalPosition({-100, -100, 0});  // out of sight
    if (env_.assets != nullptr)
        for (SkeletonBody* skeleton : made->GetComponentsInChildren<SkeletonBody>(true)) skeleton->Attach(*env_.assets);
    for (BattleViewBase* view : made->GetComponentsInChildren<BattleViewBase>(true))
        view->SetServices(env_.viewServices);
    EntityViewOf(*made)->SetEntityDestroyedHandler(
        [this, key = Interned(id)](Engine::SceneObject& object) { Return(*key, &object); });
    return made;
}

std::unique_ptr<Engine::SceneObject> UnitViewCache::Create(const std::string& id) {
    const SeedData seed = Parse(id);
    if (auto standalone = CreateEntityBody(seed, id)) return standalone;
    auto asset = env_.assets ? env_.assets->LoadAssetPrefab(seed.Path) : std::nullopt;
    if (!asset) return nullptr;
    auto made = Instance(*asset);
    made->SetLocalPosition({-100, -100, 0});  // out of sight
    // The class of the unit's view id, else of its family, else the base class.
    const GameData::JsonObject::Unit* gd = env_.gdUnit ? env_.gdUnit(seed.UnitTypeID) : nullptr;
    const std::string className = gd ? Battle::UnitViewRegistry::ClassNameFor(*gd) : std::string(Battle::UnitViewRegistry::kBaseClassName);
    auto viewComponent = Battle::UnitViewRegistry::Create(className);
    // A name the registry cannot make falls back to the base class, which therefore has to be
    // registered.
    if (!viewComponent) viewComponent = Battle::UnitViewRegistry::Create(Battle::UnitViewRegistry::kBaseClassName);
    viewComponent->SetServices(env_.viewServices);
    auto& view = static_cast<Battle::BattleUnitView&>(made->AdoptComponent(std::move(viewComponent)));
    view.Initialize(seed.BodyPrefabPath, seed.BodySkinID, seed.SkinSuffix, seed.CostumeSkins);
    view.SubscribeEntityDestroyed([this, key = Interned(id)](Battle::BattleUnitView&, const Battle::EntityDestroyedEventArgs& args) {
        Return(*key, args.gameObject);
    });
    return made;
}

void UnitViewCache::Reset(const std::string&, Engine::SceneObject& object) {
    // Create has two outcomes, a view template with a BattleUnitView added or a body with its own
    // entity view, and each is reset through the view it has.
    if (auto* view = object.GetComponent<Battle::BattleUnitView>()) {
        view->Reset();
    } else if (auto* own = EntityViewOf(object)) {
        own->Reset();
    }
}

// ---- missile views ----

MissileType MissileViewCache::GetMissileType(BattleEntity& e) {
    // The first match wins, so the order decides for an entity with several of these components:
    // curve and drop fire together give CurveFireAttack. None is a valid result and still goes
    // into an id.
    if (e.hasBattleCurveFireAttack()) return MissileType::CurveFireAttack;
    if (e.hasBattleFollowFireAttack()) return MissileType::FollowFireAttack;
    if (e.hasBattleDropFireAttack()) return MissileType::DropFireAttack;
    if (e.hasBattleCurveFireHeal() || e.isBattleZizuvadazHeal()) return MissileType::CurveFireHeal;
    if (e.hasBattleDADIDUZAAnchorAttack()) return MissileType::DADIDUZAAnchorAttack;
    if (e.hasBattleFixedDestinationMissile()) return MissileType::FixedDestinationMissile;
    return MissileType::None;
}

std::string MissileViewCache::CreateID(BattleEntity& entity, const std::string& path) {
    std::string id;
    WriteID(id, entity, path);
    return id;
}

void MissileViewCache::WriteID(std::string& id, BattleEntity& entity, const std::string& path) {
    std::int32_t motion = 0;
    // Without attacker info or art the motion stays 0, so such missiles share a key with those
    // whose motion is 0.
    if (entity.hasBattleAttackerInfo() && entity.battleAttackerInfo().UnitArtInfo != nullptr)
        motion = static_cast<std::int32_t>(entity.battleAttackerInfo().UnitArtInfo->attackMotionType);
    // A 32-bit number takes at most 11 characters, as in "-2147483648", so 16 are enough. to_chars
    // writes no terminator; the end pointer it returns bounds each append.
    char number[16];
    id.clear();
    id.append(number, std::to_chars(number, number + sizeof number, motion).ptr).append("|");
    id.append(number, std::to_chars(number, number + sizeof number, static_cast<std::int32_t>(GetMissileType(entity))).ptr);
    id.append("|").append(path);
}

MissileViewCache::SeedData MissileViewCache::Parse(const std::string& id) {
    // The path is the rest after the second separator.
    const std::size_t a = id.find('|');
    // Without a first separator b is npos as well, so one check covers both. For "2|1|arrow" a is
    // 1 and b is 3, which gives "2", "1" and "arrow"; a further "|" would stay in the path.
    const std::size_t b = a == std::string::npos ? a : id.find('|', a + 1);
    if (b == std::string::npos) throw ZR::ZRException("missile view id " + id + " does not hold three fields");
    SeedData seed;
    seed.attackMotionType = ToInt(id.substr(0, a), id);
    const std::int32_t type = ToInt(id.substr(a + 1, b - a - 1), id);
    if (type < 0 || type > static_cast<std::int32_t>(MissileType::None)) throw ZR::ZRException("missile view id " + id + " names no missile type");
    seed.missileType = static_cast<MissileType>(type);
    seed.Path = id.substr(b + 1);
    return seed;
}

std::unique_ptr<Engine::SceneObject> MissileViewCache::Create(const std::string& id) {
    // The motion plays no part in what is built, but as part of the id it keeps missiles of
    // different motions in separate stacks.
    const SeedData seed = Parse(id);
    auto asset = env_.assets ? env_.assets->LoadAssetPrefab(seed.Path) : std::nullopt;
    if (!asset) return nullptr;
    auto art = Instance(*asset);
    // The container takes the template's name before the art is renamed; the other way round it
    // would be called MissileArtPrefab too.
    auto container = std::make_unique<Engine::SceneObject>(art->name());
    art->SetName(std::string(kArtName));
    container->AddChild(std::move(art), false);
    // When the registry makes nothing for the type, the container holds only the art and no
    // handler returns it, so its user has to give it back.
    if (auto component = MissileViewRegistry::Create(seed.missileType)) {
        Engine::Component& adopted = container->AdoptComponent(std::move(component));
        if (auto* base = dynamic_cast<BattleViewBase*>(&adopted)) base->SetServices(env_.viewServices);
        if (auto* view = dynamic_cast<IEntityView*>(&adopted))
            view->SetEntityDestroyedHandler([this, key = Interned(id)](Engine::SceneObject& object) { Return(*key, &object); });
    }
    return container;
}

void MissileViewCache::Reset(const std::string&, Engine::SceneObject& object) {
    // A container without a missile view has no reset of its own and is left to the pool's.
    if (auto* view = EntityViewOf<IMissileEntityView>(object)) view->Reset();
}

}  // namespace Views::Cache
