#pragma once
// The view service of the client: listens for asset components in every battle context and
// answers each with a pooled view object placed on the battle field and bound to the entity.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "contexts/BattleComponents.h"
#include "contexts/StartComponents.h"
#include "game/meta/ViewService.h"

class Contexts;
class BattleEntity;

namespace Meta {

class IEngineAssetService;

// Where the view of an asset comes from and where it goes.
struct ViewPlacement {
    // The pool kinds of the per-battle pools.
    enum class Pool : int32_t { Unit = 0, Missile = 1, BodyEffect = 2, SimpleEffect = 3, MissileEffect = 4, UI = 5,
                                Background = 6, Other = 7 };
    // How the pool id is made: the unit-view id of (entity, path, optional id), the missile-view
    // id of (entity, path), or the path itself.
    enum class PoolId : int32_t { UnitView, MissileView, Path };
    enum class Parent : int32_t { BattleField, Background };
    // Unit views and missile views are bound with their own calls (a missile view also gets
    // the effect path); every other view through the plain entity-view binding.
    enum class Binding : int32_t { UnitView, MissileView, EntityView };

    Pool pool = Pool::Other;
    PoolId poolId = PoolId::Path;
    Parent parent = Parent::BattleField;
    bool worldPositionStays = false;
    Binding binding = Binding::EntityView;

    static ViewPlacement For(Battle::AssetType assetType);
    bool operator==(const ViewPlacement&) const = default;
};

// The per-battle object pools of the battle presentation.
class IBattleViewPools {
public:
    virtual ~IBattleViewPools() = default;
    // Takes a view from the pool of the battle, places and binds it.
    virtual void ShowView(const std::string& battleName, const ViewPlacement& placement, BattleEntity* entity,
                          const std::string& path, const std::string& optionalID) = 0;
    // Preloads unit views; reports completion itself.
    virtual void PreloadUnits(const std::unordered_map<std::string, int32_t>& unitIDCounts, const std::string& battleName) = 0;
};

class EngineViewService final : public IViewService,
                                public IBattleAnyAssetListener,
                                public IStartAnyLaunchStateListener {
public:
    // pools gives the pool controller once the world is ready (null before). The asset service
    // is not kept. Creates the Start entity that carries this service as launch-state listener.
    EngineViewService(Contexts& contexts, IEngineAssetService& assetService, std::function<IBattleViewPools*()> pools);

    // For every battle: an entity carrying this service as its asset listener that survives
    // the battle's resets. A battle that still has such an entity gets no second one.
    void InitBattleContextListeners() override;
    void PreloadUnits(const std::unordered_map<std::string, int32_t>& unitIDCounts, const std::string& battleName,
                      bool hideLoadingWindow) override;

    void OnBattleAnyAsset(BattleEntity* entity, const std::string& path, const Battle::AssetType& assetType,
                          const std::string& optionalID) override;
    void OnStartAnyLaunchState(StartEntity* entity, const Start::LaunchState& value) override;

    IBattleViewPools* pools() const { return gopc_; }

private:
    Contexts& contexts_;
    std::function<IBattleViewPools*()> poolSource_;
    IBattleViewPools* gopc_ = nullptr;
};

// Shows nothing; a preload reports completion at once.
class NullViewService final : public IViewService {
public:
    explicit NullViewService(Contexts& contexts) : contexts_(contexts) {}
    void InitBattleContextListeners() override {}
    void PreloadUnits(const std::unordered_map<std::string, int32_t>& unitIDCounts, const std::string& battleName,
                      bool hideLoadingWindow) override;

private:
    Contexts& contexts_;
};

}  // namespace Meta
