/*
 * Turns the asset events of battle entities into pooled views. The constructor subscribes to the
 * launch state, and reaching WorldReady fetches the pools; until then asset events are dropped and
 * preloads reach no pool. One service object listens in all the battles, so the entity itself
 * tells which battle a view belongs to. The null variant only reports a preload as finished,
 * through a new Input entity.
 */
#include "game/root/EngineViewService.h"

#include <algorithm>

#include "contexts/BattleContext.h"
#include "contexts/BattleListeners.h"
#include "contexts/BattleMatcher.h"
#include "contexts/InputContext.h"
#include "contexts/StartContext.h"
#include "contexts/WorldContext.h"
#include "game/base/BattleModes.h"
#include "game/base/GameConsts.h"
#include "game/root/Contexts.h"

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace Meta {

EngineViewService::EngineViewService(Contexts& contexts, IEngineAssetService&, std::function<IBattleViewPools*()> pools)
    : contexts_(contexts), poolSource_(std::move(pools)) {
    // The entity is given a plain pointer to this service, so the service must outlive its
    // listening.
    contexts_.start().CreateEntity()->AddStartAnyLaunchStateListener(static_cast<IStartAnyLaunchStateListener*>(this));
}

void EngineViewService::InitBattleContextListeners() {
    for (std::string_view name : GameConsts::BattleNameConst::BattleNames) {
        BattleContext* battle = contexts_.battle(name);
        if (!battle) continue;
        bool listening = false;
        for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleAnyAssetListener())) {
            const auto& listeners = e->battleAnyAssetListener().value;
            if (std::find(listeners.begin(), listeners.end(), static_cast<IBattleAnyAssetListener*>(this)) != listeners.end()) {
                listening = true;
                break;
            }
        }
        if (listening) continue;
        BattleEntity* entity = battle->CreateEntity();
        entity->AddBattleAnyAssetListener(static_cast<IBattleAnyAssetListener*>(this));
        // This flag keeps the entity through a reset, which is what lets the scan above find it on
        // a later call.
        entity->isDontDestroyOnReset(true);
    }
}

void EngineViewService::PreloadUnits(const std::unordered_map<std::string, int32_t>& unitIDCounts,
                                     const std::string& battleName, bool hideLoadingWindow) {
    // The conditions govern only the loading window; an Idle battle or a hidden window still gets
    // its units preloaded below.
    if (!hideLoadingWindow && !IsBattleMode(battleName, BattleMode::Idle)) {
        contexts_.world().CreateEntity()->AddWorldEventOpenLoadingWindow("entryBattle/preloadUnits", false);
    }
    if (gopc_) gopc_->PreloadUnits(unitIDCounts, battleName);
}

void EngineViewService::OnBattleAnyAsset(BattleEntity* entity, const std::string& path, const Battle::AssetType& assetType,
                                         const std::string& optionalID) {
    // Assets arrive only from the Play state on, when the pools exist.
    if (!gopc_ || !entity) return;
    gopc_->ShowView(entity->context().name(), ViewPlacement::For(assetType), entity, path, optionalID);
}

void EngineViewService::OnStartAnyLaunchState(StartEntity*, const Start::LaunchState& value) {
    // Other launch states leave the pointer as it is, so the pools remain in use after WorldReady
    // has passed.
    if (value == Start::LaunchState::WorldReady && poolSource_) gopc_ = poolSource_();
}

void NullViewService::PreloadUnits(const std::unordered_map<std::string, int32_t>&, const std::string& battleName, bool) {
    contexts_.input().CreateEntity()->ReplaceZRInputPreloadUnitFinished(battleName);
}

}  // namespace Meta
