#include "game/world/WorldBuildCalls.h"

#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/world/WorldAreaData.h"
#include "game/world/WorldFacade.h"
#include "game/world/UnitHelperService.h"

namespace World::BuildCalls {

using GameData::JsonObject::UnitStatBonusLevel;

namespace {

IWorldInstService* Service(WorldFacade& f) {
    WorldContext& w = f.Context();
    return w.hasWorldWorldInstService() ? w.worldWorldInstService().instance : nullptr;
}

UnitHelperService* Helper(WorldFacade& f) {
    WorldContext& w = f.Context();
    return w.hasWorldUnitHelperService() ? w.worldUnitHelperService().instance : nullptr;
}

constexpr int32_t PartySlotCount = 10;

}  // namespace

void InitializeUnitHelperCache(WorldFacade& f) {
    if (UnitHelperService* helper = Helper(f)) helper->InitializeCache();
}

int32_t GetInnerLevel(WorldFacade& f, WorldEntity& unitE) {
    if (UnitHelperService* helper = Helper(f)) return helper->GetInnerLevel(&unitE);
    const int32_t level = unitE.hasWorldUnitFollowLevel() ? unitE.worldUnitFollowLevel().Value : 0;
    const auto* gdUnit = unitE.hasWorldGDUnit() ? unitE.worldGDUnit().GDUnit : nullptr;
    const auto* bonus = gdUnit ? AreaData::Row<UnitStatBonusLevel>(f, gdUnit->rarity) : nullptr;
    return level + (bonus ? bonus->innerLevel : 0) - 1;
}

void AddUpdateAccountPowerProxy(WorldFacade& f) {
    if (UnitHelperService* helper = Helper(f)) {
        helper->AddUpdateAccountPowerProxy();
        return;
    }
    WorldContext& w = f.Context();
    if (w.GetGroup(WorldMatcher::WorldProxyUpdateAccountPower()).count() > 0) return;
    w.CreateEntity()->isWorldProxyUpdateAccountPower(true);
}

WorldEntity* CreateUserRelic(WorldFacade& f, const ZR::Res::Relic& relic) {
    const auto* row = AreaData::Row<GameData::JsonObject::Relic>(f, relic.typeID);
    if (row == nullptr) return nullptr;
    WorldEntity* e = f.Context().CreateEntity();
    e->AddWorldRelicGuid(relic.guid);
    e->AddWorldGDRelic(row);
    e->AddWorldRelicEffectIDs(relic.effectIDs);
    e->AddWorldConfLocked(relic.conf.locked);
    e->AddWorldConfNewAdded(relic.conf.newAdded);
    e->AddWorldUnitFollowLevel(relic.level);
    e->AddWorldRelicMCItemID(relic.mcItemID);
    e->AddWorldCreateDate(relic.createDate);
    e->isWorldUserOwned(true);
    return e;
}

WorldEntity* CreateUserGear(WorldFacade& f, const ZR::Res::Gear& gear) {
    const auto* row = AreaData::Row<GameData::JsonObject::Gear>(f, gear.typeID);
    if (row == nullptr) return nullptr;
    WorldEntity* e = f.Context().CreateEntity();
    e->AddWorldGearGuid(gear.guid);
    e->AddWorldGDGear(row);
    e->AddWorldGearUpgrade(gear.upgrade);
    e->AddWorldGearPoint(gear.point);
    e->AddWorldGearUnitGuid(gear.unitGuid);
    e->AddWorldGearMCItemID(gear.mcItemID);
    e->AddWorldConfLocked(false);
    e->AddWorldConfNewAdded(false);
    e->isWorldUserOwned(true);
    return e;
}

WorldEntity* CreateUserUnit(WorldFacade& f, const ZR::Res::Unit& unit) {
    const auto* row = AreaData::Row<GameData::JsonObject::Unit>(f, unit.meta.typeID);
    if (row == nullptr) return nullptr;
    WorldEntity* e = f.Context().CreateEntity();
    e->isWorldUnit(true);
    e->isWorldUserOwned(true);
    e->AddWorldUnitGuid(unit.meta.guid);
    e->AddWorldGDUnit(row);
    e->AddWorldUnitBodyLevel(unit.growth.level);
    e->AddWorldUnitFollowLevel(unit.growth.level);
    e->AddWorldConfLocked(unit.conf.locked);
    e->AddWorldConfNewAdded(unit.conf.newAdded);
    e->AddWorldCreateDate(unit.createDate);
    return e;
}

WorldEntity* CreateUserParty(WorldFacade& f, const std::string& partyID, const std::vector<std::string>& unitGuids,
                             bool initState) {
    if (IWorldInstService* service = Service(f)) return service->CreateWorldInstUserParty(partyID, unitGuids, initState);
    std::vector<int32_t> eids(PartySlotCount, -1);
    for (std::size_t i = 0; i < unitGuids.size() && i < eids.size(); ++i) {
        if (unitGuids[i].empty()) continue;
        if (WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(f.Context(), unitGuids[i]))
            eids[i] = unit->creationIndex();
    }
    WorldEntity* e = f.Context().CreateEntity();
    e->AddWorldPartyID(partyID);
    e->AddWorldPartyUnitEids(std::move(eids));
    e->AddWorldPartyInitState(initState);
    return e;
}

WorldEntity* CreateGlobalPassiveEffect(WorldFacade& f, GameEnums::PassiveEffectParentType parentType,
                                       const std::string& parentID, const GameData::JsonObject::PassiveEffect& row) {
    WorldEntity* e = f.Context().CreateEntity();
    e->AddWorldPassiveEffectInst(parentType, parentID, -1);
    e->AddWorldPassiveEffectData(row.PassiveEffectType(), &row);
    return e;
}

}  // namespace World::BuildCalls
