/*
 * Connects the world build to the services registered on the World context, looking the service up
 * afresh on every call and keeping no state here. Creations pass through one accessor that throws
 * when the instance service is absent. Unit-helper calls accept a missing helper: the cache step
 * does nothing, while the inner level and the power request are computed from the context.
 */
#include "game/world/WorldBuildCalls.h"

#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldAreaData.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldServices.h"

namespace World::BuildCalls {

namespace {

// A component that is present but holds a null instance is treated like an absent one, so callers
// can use the reference unchecked.
IWorldInstService& Service(WorldFacade& f) {
    WorldContext& w = f.Context();
    IWorldInstService* service = w.hasWorldWorldInstService() ? w.worldWorldInstService().instance : nullptr;
    if (service == nullptr) throw ZRException("the world build needs a registered world-instance service");
    return *service;
}

UnitHelperService* Helper(WorldFacade& f) {
    WorldContext& w = f.Context();
    return w.hasWorldUnitHelperService() ? w.worldUnitHelperService().instance : nullptr;
}

}  // namespace

void InitializeUnitHelperCache(WorldFacade& f) {
    if (UnitHelperService* helper = Helper(f)) helper->InitializeCache();
}

int32_t GetInnerLevel(WorldFacade& f, WorldEntity& unitE) {
    if (UnitHelperService* helper = Helper(f)) return helper->GetInnerLevel(&unitE);
    const int32_t level = unitE.hasWorldUnitFollowLevel() ? unitE.worldUnitFollowLevel().Value : 0;
    // Missing data counts as 0 here, not as an error. Follow level 10 with a rarity row of inner
    // level 3 gives 10 + 3 - 1 = 12; a unit with neither component gives -1, so a result below 0
    // is possible.
    const auto* gdUnit = unitE.hasWorldGDUnit() ? unitE.worldGDUnit().GDUnit : nullptr;
    const auto* bonus = gdUnit ? AreaData::Row<GameData::JsonObject::UnitStatBonusLevel>(f, gdUnit->rarity) : nullptr;
    return level + (bonus ? bonus->innerLevel : 0) - 1;
}

void AddUpdateAccountPowerProxy(WorldFacade& f) {
    if (UnitHelperService* helper = Helper(f)) {
        helper->AddUpdateAccountPowerProxy();
        return;
    }
    WorldContext& w = f.Context();
    // The group count makes repeated requests collapse into one entity.
    if (w.GetGroup(WorldMatcher::WorldProxyUpdateAccountPower()).count() > 0) return;
    w.CreateEntity()->isWorldProxyUpdateAccountPower(true);
}

WorldEntity* CreateUserRelic(WorldFacade& f, const ZR::Res::Relic& relic) { return Service(f).CreateWorldInstRelic(relic, true); }

WorldEntity* CreateUserGear(WorldFacade& f, const ZR::Res::Gear& gear) { return Service(f).CreateWorldInstGear(gear, true); }

WorldEntity* CreateUserUnit(WorldFacade& f, const ZR::Res::Unit& unit) { return Service(f).CreateWorldInstUserUnit(unit); }

WorldEntity* CreateUserParty(WorldFacade& f, const std::string& partyID, const std::vector<std::string>& unitGuids,
                             bool initState) {
    return Service(f).CreateWorldInstUserParty(partyID, unitGuids, initState);
}

WorldEntity* CreateGlobalPassiveEffect(WorldFacade& f, GameEnums::PassiveEffectParentType parentType,
                                       const std::string& parentID, const GameData::JsonObject::PassiveEffect& row) {
    return Service(f).CreateWorldInstPassiveEffectInstForGlobal(parentType, parentID, &row);
}

}  // namespace World::BuildCalls
