/*
 * Builds the one-frame clean-up: a base system copies one component's group into its buffer and
 * destroys those entities, and the feature adds one such system per component. The systems
 * themselves come from a macro in the header, so a new one needs both a macro line there and an
 * Add here.
 */
#include "game/contexts/world/WorldCleanupSystems.h"

namespace World {

DestroyEntitiesCleanupSystem::DestroyEntitiesCleanupSystem(WorldContext& context, const Ecs::Matcher& matcher)
    : _group(context.GetGroup(matcher)) {}

void DestroyEntitiesCleanupSystem::Cleanup() {
    for (WorldEntity* e : _group.GetEntities(_buffer)) e->Destroy();
}

}  // namespace World

WorldCleanupSystems::WorldCleanupSystems(WorldContext& context) : Feature("WorldCleanupSystems") {
    Add<DestroyWorldEventFadeWorldSystem>(context);
    Add<DestroyWorldEventOpenLoadingWindowWorldSystem>(context);
    Add<DestroyWorldEventCloseLoadingWindowWorldSystem>(context);
    Add<DestroyWorldProxyEarnValuWorldSystem>(context);
    Add<DestroyWorldProxyServerRespWorldSystem>(context);
    Add<DestroyWorldProxyUpdateAccountPowerWorldSystem>(context);
    Add<DestroyWorldProxyUpdateUIStatWorldSystem>(context);
    Add<DestroyWorldProxyUpdateUserNightmareBuffWorldSystem>(context);
    Add<DestroyWorldBattleStatusChangedEventWorldSystem>(context);
    Add<DestroyWorldBattleUnitActiveSkillUsedWorldSystem>(context);
    Add<DestroyWorldDestroyedWorldSystem>(context);
}
