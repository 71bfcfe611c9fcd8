/*
 * Takes units out of the world ahead of an answer and can put them back if it is refused. Remove
 * copies all that is needed into plain values (the unit, its gears, its party places and its
 * region's level-sync record) and then destroys the entities. Restore uses those values up, making
 * gears, then units, then party places, and writes the level-sync records last. Guids identify
 * units and gears across the two steps, because a unit made again may have another entity id.
 */
#include "game/ui/hall/RemovedUnits.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/Log.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/ui/hall/HallEnv.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldServices.h"

namespace UI::Hall {

namespace {

// An entity without an id component is identified by its creation index.
std::int32_t EidOf(const WorldEntity& e) { return e.hasId() ? e.id().Value : e.creationIndex(); }

std::string GuidOr(const std::optional<std::string>& guid) { return guid.value_or(std::string()); }

// A World entity of that guid the World cleanup has not removed yet: it goes now, so that the
// guid can be made again.
void DropDestroyed(WorldEntity* existing) {
    // A living entity is left alone, so the lookup that follows in Restore still finds it and
    // skips making a second one.
    if (existing != nullptr && existing->isWorldDestroyed()) existing->Destroy();
}

}  // namespace

// The unit must have its guid and game data row, which are read unconditionally. Without a world
// nothing is kept and nothing is destroyed.
void RemovedUnits::Remove(const HallEnv& env, WorldEntity& unit) {
    if (env.world == nullptr || env.worldInst == nullptr) return;
    WorldContext& ctx = env.world->Context();
    const std::int32_t eid = EidOf(unit);
    const GameData::JsonObject::Unit* row = unit.worldGDUnit().GDUnit;

    // Everything is read before the first destroying call below, as the components go with the
    // entities.
    Kept kept;
    kept.unit.meta.typeID = row->id;
    kept.unit.meta.guid = unit.worldUnitGuid().Value;
    // A unit without a level component is kept as level 1.
    kept.unit.growth.level = unit.hasWorldUnitBodyLevel() ? unit.worldUnitBodyLevel().Value : 1;
    kept.unit.growth.upperPsvLv =
        unit.hasWorldUnitUpperPassiveSkillLevel() ? unit.worldUnitUpperPassiveSkillLevel().Value : 0;
    if (unit.hasWorldUnitGearPartGA()) kept.unit.gears.GA = GuidOr(unit.worldUnitGearPartGA().gearGuid);
    if (unit.hasWorldUnitGearPartGB()) kept.unit.gears.GB = GuidOr(unit.worldUnitGearPartGB().gearGuid);
    if (unit.hasWorldUnitGearPartGC()) kept.unit.gears.GC = GuidOr(unit.worldUnitGearPartGC().gearGuid);
    kept.unit.conf.locked = unit.hasWorldConfLocked() && unit.worldConfLocked().Value;
    kept.unit.conf.newAdded = unit.hasWorldConfNewAdded() && unit.worldConfNewAdded().Value;
    kept.unit.createDate = unit.hasWorldCreateDate() ? unit.worldCreateDate().Value : 0;
    kept.family = row->family;
    for (const std::string* guid : {&kept.unit.gears.GA, &kept.unit.gears.GB, &kept.unit.gears.GC}) {
        if (guid->empty()) continue;
        WorldEntity* gearE = ContextsExtensions::GetEntityWithWorldGearGuid(ctx, *guid);
        // A guid with no gear entity or no game data row is passed over; the unit's record still
        // names it.
        if (gearE == nullptr || !gearE->hasWorldGDGear() || gearE->worldGDGear().GDGear == nullptr) continue;
        KeptGear g;
        g.gear.typeID = gearE->worldGDGear().GDGear->id;
        g.gear.guid = *guid;
        g.gear.upgrade = gearE->hasWorldGearUpgrade() ? gearE->worldGearUpgrade().Value : 0;
        g.gear.point = gearE->hasWorldGearPoint() ? gearE->worldGearPoint().Value : 0;
        g.gear.unitGuid = gearE->hasWorldGearUnitGuid() ? gearE->worldGearUnitGuid().Value : kept.unit.meta.guid;
        g.gear.mcItemID = gearE->hasWorldGearMCItemID() ? gearE->worldGearMCItemID().Value : std::string();
        // The two flags are kept beside the gear record, and Restore sets them on the entity after
        // creating it.
        g.locked = gearE->hasWorldConfLocked() && gearE->worldConfLocked().Value;
        g.newAdded = gearE->hasWorldConfNewAdded() && gearE->worldConfNewAdded().Value;
        kept.gears.push_back(std::move(g));
    }
    for (WorldEntity* partyE : ctx.GetGroup(WorldMatcher::WorldPartyID()).GetEntities()) {
        if (partyE->isWorldPartyEnemy() || !partyE->hasWorldPartyUnitEids()) continue;
        const std::vector<std::int32_t>& slots = partyE->worldPartyUnitEids().Value;
        // One unit can stand in several parties, and each place is kept: slot 0 of party 2 and
        // slot 3 of party 5 give (2, 0) and (5, 3).
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i] == eid) kept.places.emplace_back(partyE->worldPartyID().Value, i);
    }
    if (row->GetUnitStat() != nullptr) {
        WorldEntity* regionE = World::GetEmbassyRegionEntity(*env.world, row->Region());
        const std::int32_t regionEid = EidOf(*regionE);
        // Only the first record taken for a region counts. When a second hero of that region is
        // removed, the first removal has already been applied to the record, and keeping it would
        // lose the original state.
        const bool known =
            std::any_of(lvSyncs_.begin(), lvSyncs_.end(), [&](const auto& r) { return r.first == regionEid; });
        if (!known && regionE->hasWorldEmbassyRegionLvSync() && regionE->worldEmbassyRegionLvSync().LvSync)
            lvSyncs_.emplace_back(regionEid, *regionE->worldEmbassyRegionLvSync().LvSync);
    }
    units_.push_back(std::move(kept));

    // The level-sync places go before the unit itself, while its entity still exists.
    env.worldInst->LeaveFromAllButDefaultParty(unit);
    env.worldInst->DestroyWorldInstAllGearsInUnit(unit);
    World::RemoveEmbassyRegionLvSyncUnitKeepAvailTime(*env.world, unit);
    // Comes last because the calls above still work on the unit's entity.
    env.worldInst->DestroyWorldInstUnit(unit);
}

std::vector<WorldEntity*> RemovedUnits::Restore(const HallEnv& env) {
    std::vector<WorldEntity*> made;
    // The kept lists are moved out and cleared at once, so a second call restores nothing. They
    // are dropped even when the world is missing.
    std::vector<Kept> units = std::move(units_);
    auto lvSyncs = std::move(lvSyncs_);
    units_.clear();
    lvSyncs_.clear();
    if (env.world == nullptr || env.worldInst == nullptr) return made;
    WorldContext& ctx = env.world->Context();
    for (Kept& kept : units) {
        DropDestroyed(ContextsExtensions::GetEntityWithWorldUnitGuid(ctx, kept.unit.meta.guid));
        // A living unit with this guid means the hero is already there; its gears and places are
        // then left untouched too.
        if (ContextsExtensions::GetEntityWithWorldUnitGuid(ctx, kept.unit.meta.guid) != nullptr) continue;
        // Gears are made before the unit because the unit's record refers to them by guid.
        for (const KeptGear& g : kept.gears) {
            DropDestroyed(ContextsExtensions::GetEntityWithWorldGearGuid(ctx, g.gear.guid));
            if (ContextsExtensions::GetEntityWithWorldGearGuid(ctx, g.gear.guid) != nullptr) continue;
            if (WorldEntity* gearE = env.worldInst->CreateWorldInstGear(g.gear, true)) {
                gearE->ReplaceWorldConfLocked(g.locked);
                gearE->ReplaceWorldConfNewAdded(g.newAdded);
            }
        }
        WorldEntity* unitE = env.worldInst->CreateWorldInstUserUnit(kept.unit);
        if (unitE == nullptr) {
            ZR::Log::Warning("the refused hero " + kept.unit.meta.guid + " could not be made again");
            continue;
        }
        made.push_back(unitE);
        // The new entity's id is what goes into the party slots, since the old one may no longer
        // apply.
        const std::int32_t eid = EidOf(*unitE);
        for (const auto& [partyID, slot] : kept.places) {
            WorldEntity* partyE = env.worldInst->GetUserParty(partyID);
            if (partyE == nullptr || !partyE->hasWorldPartyUnitEids()) continue;
            std::vector<std::int32_t> slots = partyE->worldPartyUnitEids().Value;
            // The party may have shrunk since: a kept slot 4 is skipped if only slots 0 to 3
            // remain.
            if (slot >= slots.size()) continue;
            // A place another hero took meanwhile stays his.
            WorldEntity* holder = slots[slot] >= 0 ? ContextsExtensions::GetEntityWithId(ctx, slots[slot]) : nullptr;
            // A negative id, an id with no entity and a holder marked destroyed all count as a
            // free place.
            if (holder != nullptr && !holder->isWorldDestroyed()) continue;
            slots[slot] = eid;
            env.worldInst->UpdatePartyUnitEids(*partyE, slots);
        }
        if (env.unitHelper != nullptr && unitE->worldGDUnit().GDUnit->GetUnitStat() != nullptr)
            env.unitHelper->UpdateDefaultPowerBaseUnit(kept.family, unitE->worldGDUnit().GDUnit->Faction());
    }
    // Written after all units are back, so that the saved record replaces whatever their creation
    // did to the region's level sync.
    for (auto& [regionEid, record] : lvSyncs)
        if (WorldEntity* regionE = ContextsExtensions::GetEntityWithId(ctx, regionEid))
            regionE->ReplaceWorldEmbassyRegionLvSync(
                std::make_shared<ContextRecord::EmbassyRegionGrowthLvSync>(std::move(record)));
    // Holds only the units made here, not those that were skipped or could not be made.
    return made;
}

}  // namespace UI::Hall
