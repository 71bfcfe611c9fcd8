/*
 * Keeps eight view caches for each pooled battle name, shows entities' views from them and fills
 * the unit cache ahead of a battle. The constructor builds the scene nodes and the caches; after
 * that, lookups go through CachesFor, which falls back to the EntryBattle set. ShowView turns an
 * entity and a path into a pool id, takes an object, places it under a parent given earlier by
 * SetBattleField and binds it to the entity. Preload holds views out of the unit cache while it
 * makes the missing ones, then returns them and reports the end.
 */
#include "game/views/cache/GameObjectPoolController.h"

#include "contexts/BattleEntity.h"
#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/BattleModes.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/views/IEntityView.h"
#include "game/views/SceneFind.h"
#include "game/views/battle/BattleUnitView.h"
#include "platform/engine/FlagScope.h"

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace Views::Cache {

namespace {
Engine::SceneObject& ChildNamed(Engine::SceneObject& parent, std::string_view name) {
    if (auto* found = FindChildDeep(parent, name)) return *found;
    return parent.AddChild(std::make_unique<Engine::SceneObject>(std::string(name)));
}
}  // namespace

GameObjectPoolController::GameObjectPoolController(Engine::SceneObject& root, Env env, std::vector<std::string> battles)
    : root_(root), env_(std::move(env)), battles_(std::move(battles)) {
    using P = Pool;
    for (const std::string& name : battles_) {
        Engine::SceneObject& battleRoot = ChildNamed(root_, name);
        // The kind parents are searched under battleRoot, not under root_, so nodes of the same
        // name in another battle's branch are not picked up.
        Engine::SceneObject& units = ChildNamed(battleRoot, "Units");
        Engine::SceneObject& missiles = ChildNamed(battleRoot, "Missiles");
        Engine::SceneObject& effects = ChildNamed(battleRoot, "Effects");
        Engine::SceneObject& uis = ChildNamed(battleRoot, "UIs");
        Engine::SceneObject& backgrounds = ChildNamed(battleRoot, "Backgrounds");
        Engine::SceneObject& others = ChildNamed(battleRoot, "Others");
        Caches caches;
        const CacheEnv& ce = env_.caches;
        // Each of the eight slots has to be filled: GetCache dereferences its slot without a
        // check.
        caches[static_cast<int>(P::Unit)] = std::make_unique<UnitViewCache>(units, ce);
        caches[static_cast<int>(P::Missile)] = std::make_unique<MissileViewCache>(missiles, ce);
        caches[static_cast<int>(P::BodyEffect)] = std::make_unique<GameObjectCacheByType>(effects, ce, "effects");
        caches[static_cast<int>(P::SimpleEffect)] = std::make_unique<SimpleEffectViewCache>(effects, ce, false);
        caches[static_cast<int>(P::MissileEffect)] = std::make_unique<SimpleEffectViewCache>(effects, ce, true);
        caches[static_cast<int>(P::UI)] = std::make_unique<GameObjectCacheByType>(uis, ce, "ui");
        caches[static_cast<int>(P::Background)] = std::make_unique<BackgroundViewCache>(backgrounds, ce);
        caches[static_cast<int>(P::Other)] = std::make_unique<GameObjectCache>(others, ce);
        // emplace does not replace an entry, so a battle name listed twice keeps its first set of
        // caches.
        pools_.emplace(name, std::move(caches));
    }
    // CachesFor falls back to this set for unknown names; without it the fallback would
    // dereference the end iterator.
    if (pools_.find(kEntryBattle) == pools_.end()) throw ZR::ZRException("the pooled battle names must hold EntryBattle");
}

GameObjectPoolController::~GameObjectPoolController() {
    // Cleared only when this controller is the current one, so that destroying an old controller
    // leaves a newer registration in place.
    if (IGameObjectPoolController::Current() == this) IGameObjectPoolController::SetCurrent(nullptr);
}

GameObjectPoolController::Caches& GameObjectPoolController::CachesFor(const std::string& battleName) {
    auto it = pools_.find(battleName);
    if (it == pools_.end()) it = pools_.find(kEntryBattle);
    return it->second;
}

GameObjectCacheBase& GameObjectPoolController::GetCache(const std::string& battleName, Pool pool) {
    return *CachesFor(battleName)[static_cast<std::size_t>(pool)];
}

Engine::ObjectPool* GameObjectPoolController::GetPool(const std::string& battleName, Pool pool) {
    return &GetCache(battleName, pool).pool();
}

// A name that is not pooled clears the shared EntryBattle set, through the fallback in CachesFor.
void GameObjectPoolController::ClearAllPools(const std::string& battleName) {
    for (auto& cache : CachesFor(battleName)) cache->ClearAll();
}

// Either pointer may be null; ShowView then leaves the object under the parent it already has.
void GameObjectPoolController::SetBattleField(Engine::SceneObject* battleFieldTransform, Engine::SceneObject* backgroundBase) {
    battleField_ = battleFieldTransform;
    backgroundBase_ = backgroundBase;
}

void GameObjectPoolController::ShowView(const std::string& battleName, const Meta::ViewPlacement& placement,
                                        BattleEntity* entity, const std::string& path, const std::string& optionalID) {
    using P = Meta::ViewPlacement;
    if (entity == nullptr) return;
    // The id is written into a buffer kept from view to view (a view shown from inside another
    // one's showing writes its own).
    std::string own;
    // The flag is read before FlagScope raises it. The other way round, even the outermost call
    // would take the local buffer and showID_ would never be used.
    std::string& id = showing_ ? own : showID_;
    const Engine::FlagScope pass(showing_);
    switch (placement.poolId) {
        case P::PoolId::UnitView: UnitViewCache::WriteID(id, *entity, path, optionalID); break;
        case P::PoolId::MissileView: MissileViewCache::WriteID(id, *entity, path); break;
        case P::PoolId::Path: id = path; break;
    }
    // The placement's pool value is cast straight to Pool, so the two must number the kinds alike.
    GameObjectCacheBase& cache = GetCache(battleName, static_cast<Pool>(placement.pool));
    Engine::SceneObject* object = cache.Get(id);
    if (object == nullptr) {
        ZR::Log::Warning("no view object for " + id + " in " + battleName);
        return;
    }
    Engine::SceneObject* parent = placement.parent == P::Parent::Background ? backgroundBase_ : battleField_;
    if (parent != nullptr) object->SetParent(*parent, placement.worldPositionStays);
    switch (placement.binding) {
        case P::Binding::UnitView:
            if (auto* view = object->GetComponent<Battle::BattleUnitView>()) {
                view->SetEntity(*entity);
            } else if (auto* own = EntityViewOf(*object)) {
                own->SetEntity(*entity);  // a unit whose body is a view of its own (a portal)
            }
            break;
        case P::Binding::MissileView:
            if (auto* view = EntityViewOf<IMissileEntityView>(*object)) {
                view->SetEntity(*entity);
                view->SetEffectPath(path);
            }
            break;
        case P::Binding::EntityView:
            if (auto* view = EntityViewOf(*object)) view->SetEntity(*entity);
            break;
    }
}

// The two reports are independent. The input entity is made for any battle once an input context
// is set; the window event also needs the flag, a world context and a battle that is not Idle.
void GameObjectPoolController::ReportPreloadFinished(const std::string& battleName, bool closeLoadingWindow) {
    if (env_.input != nullptr) env_.input->CreateEntity()->ReplaceZRInputPreloadUnitFinished(battleName);
    if (closeLoadingWindow && env_.world != nullptr && !IsBattleMode(battleName, BattleMode::Idle))
        env_.world->CreateEntity()->AddWorldEventCloseLoadingWindow("entryBattle/preloadUnits");
}

// The map and the name are taken by value because the coroutine can be suspended across frames,
// when the caller's arguments may be gone; references would dangle.
Engine::Task GameObjectPoolController::Preload(std::unordered_map<std::string, std::int32_t> unitIDCounts, std::string battleName,
                                               bool pause, bool closeLoadingWindow) {
    GameObjectCacheBase& cache = GetCache(battleName, Pool::Unit);
    std::vector<std::pair<std::string, Engine::SceneObject*>> held;
    for (const auto& [unitID, count] : unitIDCounts) {
        const GameData::JsonObject::Unit* gd = env_.caches.gdUnit ? env_.caches.gdUnit(unitID) : nullptr;
        if (gd == nullptr) {
            ZR::Log::Warning("preload: no game-data unit " + unitID);
            continue;
        }
        const std::string id = UnitViewCache::CreateID(*gd, std::string(kUnitInBattlePath), unitID);
        const std::int32_t waiting = cache.HowMany(id);
        // With a count of 5 and 2 views waiting, 3 are created; with 5 or more waiting the result
        // is 0 or less and the unit is skipped.
        const std::int32_t toCreate = count - waiting;
        if (toCreate <= 0) continue;
        // The waiting views are held first, so that every Get below makes a new one: only the
        // shortfall is created.
        for (std::int32_t i = 0; i < waiting; ++i)
            if (Engine::SceneObject* object = cache.Get(id)) held.emplace_back(id, object);
        for (std::int32_t i = 0; i < toCreate; ++i) {
            if (Engine::SceneObject* object = cache.Get(id)) held.emplace_back(id, object);
            // The pause follows each new view, so 3 missing views are spread over 3 frames.
            if (pause) co_await Engine::NextFrame{};
        }
    }
    // Views go back only once all units are done: one returned sooner would be handed out by the
    // next Get in place of a new one. In the example of 5, the 2 held and the 3 new views all go
    // back here.
    for (auto& [id, object] : held) cache.Return(id, object);
    ReportPreloadFinished(battleName, closeLoadingWindow);
}

void GameObjectPoolController::PreloadUnits(const std::unordered_map<std::string, std::int32_t>& unitIDCounts,
                                            const std::string& battleName) {
    if (env_.tasks == nullptr) {
        // The synchronous preload reports its end to the input context but leaves the loading
        // window alone, so the window event is raised here.
        PreloadUnitsSync(unitIDCounts, battleName);
        if (env_.world != nullptr && !IsBattleMode(battleName, BattleMode::Idle))
            env_.world->CreateEntity()->AddWorldEventCloseLoadingWindow("entryBattle/preloadUnits");
        return;
    }
    // The call can return before the views exist; ReportPreloadFinished marks the real end.
    env_.tasks->Start(Preload(unitIDCounts, battleName, true, true));
}

void GameObjectPoolController::PreloadUnitsSync(const std::unordered_map<std::string, std::int32_t>& unitIDCounts,
                                                const std::string& battleName) {
    Engine::Task task = Preload(unitIDCounts, battleName, false, false);
    while (!task.Done()) task.Resume();
}

}  // namespace Views::Cache
