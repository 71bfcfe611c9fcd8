#pragma once
// The object pools of the battle field: for each pooled battle name ("IdleBattle" and
// "EntryBattle" by default) eight caches, one per kind; every other battle name uses the
// "EntryBattle" set. It also answers the view service: when a Battle entity gets an asset, the
// right view is taken from the entity's battle's pools, placed on the battle field and bound;
// and it preloads unit views, one per frame, creating only the shortfall.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/meta/BattleViewPools.h"
#include "game/views/GameObjectPools.h"
#include "game/views/cache/GameObjectCaches.h"
#include "platform/engine/Task.h"

class InputContext;
class WorldContext;

namespace Views::Cache {

class GameObjectPoolController final : public IGameObjectPoolController, public Meta::IBattleViewPools {
public:
    static constexpr std::string_view kEntryBattle = "EntryBattle";
    static constexpr std::string_view kUnitInBattlePath = "Battle/UnitInBattle";
    static constexpr std::array<std::string_view, 6> kPoolParents = {"Units", "Missiles", "Effects", "UIs", "Backgrounds", "Others"};

    struct Env {
        CacheEnv caches;
        // Where the preload reports its end; none: nothing is reported.
        InputContext* input = nullptr;
        WorldContext* world = nullptr;
        // Steps the preload once per frame; none: the preload runs at once.
        Engine::TaskRunner* tasks = nullptr;
    };

    // Builds the pools of each battle name under the root object: a descendant of that name
    // (made when missing) with its six pool parents.
    GameObjectPoolController(Engine::SceneObject& root, Env env, std::vector<std::string> battles = {"IdleBattle", "EntryBattle"});
    ~GameObjectPoolController() override;

    Engine::ObjectPool* GetPool(const std::string& battleName, Pool pool) override;
    GameObjectCacheBase& GetCache(const std::string& battleName, Pool pool);
    void ClearAllPools(const std::string& battleName);

    // Where views go: the battle field and its background parent (the battle root sets them).
    void SetBattleField(Engine::SceneObject* battleFieldTransform, Engine::SceneObject* backgroundBase);

    void ShowView(const std::string& battleName, const Meta::ViewPlacement& placement, BattleEntity* entity,
                  const std::string& path, const std::string& optionalID) override;
    void PreloadUnits(const std::unordered_map<std::string, std::int32_t>& unitIDCounts, const std::string& battleName) override;
    void PreloadUnitsSync(const std::unordered_map<std::string, std::int32_t>& unitIDCounts, const std::string& battleName);

    const std::vector<std::string>& battles() const { return battles_; }

private:
    using Caches = std::array<std::unique_ptr<GameObjectCacheBase>, 8>;
    Caches& CachesFor(const std::string& battleName);
    Engine::Task Preload(std::unordered_map<std::string, std::int32_t> unitIDCounts, std::string battleName, bool pause,
                         bool closeLoadingWindow);
    void ReportPreloadFinished(const std::string& battleName, bool closeLoadingWindow);

    Engine::SceneObject& root_;
    Env env_;
    std::vector<std::string> battles_;
    std::map<std::string, Caches, std::less<>> pools_;
    Engine::SceneObject* battleField_ = nullptr;
    Engine::SceneObject* backgroundBase_ = nullptr;
    std::string showID_;  // the pool id of the view being shown
    bool showing_ = false;
};

}  // namespace Views::Cache
