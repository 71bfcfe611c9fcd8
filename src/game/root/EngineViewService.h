#pragma once
// The view service of the client: listens for asset components in every battle context and
// answers each with a pooled view object placed on the battle field and bound to the entity.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "contexts/BattleComponents.h"
#include "contexts/StartComponents.h"
#include "game/meta/BattleViewPools.h"
#include "game/meta/ViewService.h"

class Contexts;
class BattleEntity;

namespace Meta {

class IEngineAssetService;

class EngineViewService final : public IViewService,
                                public IBattleAnyAssetListener,
                                public IStartAnyLaunchStateListener {
public:
    // pools gives the pool controller once the world is ready (null before). The asset service
    // is not kept. Creates the Start entity that carries this service as launch-state listener.
    EngineViewService(Contexts& contexts, IEngineAssetService& assetService, std::function<IBattleViewPools*()> pools);

    // For every battle: an entity carrying this service as its asset listener that survives
    // the battle's resets. A battle that still has such an entity gets no second one: a second
    // registration would put a second view on each asset at the next rise to Play.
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
