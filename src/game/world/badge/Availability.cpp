/*
 * Turns changes of units, items, stored gear and the default party into flags on the unit
 * entities, which the badge counters read later. Ascension works in two stages: a reactive system
 * marks the affected units pending, and an execute system works through the pending ones in small
 * portions. The upper passive and better gear flags are recomputed at once, for the changed unit
 * alone or for a whole group of units when a shared resource changed.
 */
#include "game/world/badge/Availability.h"

#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnums.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/root/Contexts.h"
#include "game/world/WorldBadges.h"
#include "game/world/WorldFacade.h"

namespace World::Badge {

using M = WorldMatcher;
using GameEnums::GearPart;
using GameEnums::Specialty;

namespace {

// Tests the same two components as the PlayerUnits group, for use on a single collected entity.
bool IsPlayerUnit(const WorldEntity& e) { return e.hasWorldUnitGuid() && e.hasWorldGDUnit(); }

// Gives null both when the component is absent and when it holds no row, so callers need one test.
const GameData::JsonObject::Unit* RowOf(const WorldEntity& e) { return e.hasWorldGDUnit() ? e.worldGDUnit().GDUnit : nullptr; }

constexpr const char* kUpperPassiveBadge = "c#unit#list#uppsvsk#lvup_avail";

}  // namespace

Ecs::Group<WorldEntity>& PlayerUnits(WorldContext& world) {
    return world.GetGroup(M::AllOf({&M::WorldGDUnit(), &M::WorldUnitGuid()}));
}

// ----- ascension materials -----

UnitAscendMaterialUpdateSystem::UnitAscendMaterialUpdateSystem(Contexts& contexts, WorldFacade& f)
    : UnitAscendMaterialUpdateSystem(BadgeEnv::From(contexts, f)) {}

UnitAscendMaterialUpdateSystem::UnitAscendMaterialUpdateSystem(const BadgeEnv& env)
    : Ecs::ReactiveSystem<WorldEntity>(
          Watch(env.world, {&M::WorldUnitGuid(), &M::WorldGDUnit(), &M::WorldConfNewAdded(), &M::WorldPartyUnitEids()})),
      env_(env) {}

// The watched components also sit on entities that are neither units nor parties, such as new
// items; those are dropped here.
bool UnitAscendMaterialUpdateSystem::Filter(WorldEntity* e) { return IsPlayerUnit(*e) || e->hasWorldPartyUnitEids(); }

// Looks for one reason to invalidate and then marks every ascension base, because a single changed
// material can alter the result of many units. The costly check itself is left to
// UnitAscendAvailStateUpdateSystem.
void UnitAscendMaterialUpdateSystem::ExecuteEntities(std::vector<WorldEntity*>& entities) {
    bool found = false;
    for (WorldEntity* e : entities) {
        if (IsPlayerUnit(*e)) {
            const auto* row = RowOf(*e);
            if (row && (row->IsAscendMaterial() || row->IsAscendBase())) found = true;
        }
        // Other parties pass the filter too, but a change in them does not affect which units can
        // serve as materials.
        if (!found && e->hasWorldPartyID() &&
            e->worldPartyID().Value == ZR::EnumToString(GameEnums::PartyType::Default)) {
            found = true;
        }
        if (found) break;
    }
    if (!found) return;
    for (WorldEntity* unitE : PlayerUnits(env_.world).GetEntities()) {
        const auto* row = RowOf(*unitE);
        if (!row || !row->IsAscendBase()) continue;
        // The previous result is carried over beside the pending mark. A unit without the
        // component starts as pending and not available.
        const bool avail = unitE->hasWorldUnitAscendAvail() && unitE->worldUnitAscendAvail().Avail;
        unitE->ReplaceWorldUnitAscendAvail(true, avail);
    }
}

// ----- ascension availability -----

UnitAscendAvailStateUpdateSystem::UnitAscendAvailStateUpdateSystem(Contexts& contexts, WorldFacade& f)
    : UnitAscendAvailStateUpdateSystem(BadgeEnv::From(contexts, f)) {}

UnitAscendAvailStateUpdateSystem::UnitAscendAvailStateUpdateSystem(const BadgeEnv& env) : env_(env) {}

void UnitAscendAvailStateUpdateSystem::Execute() {
    // The group is looked up on the first run and the pointer reused afterwards.
    if (!unitEs_) unitEs_ = &PlayerUnits(env_.world);
    int32_t done = 0;
    for (WorldEntity* unitE : unitEs_->GetEntities(units_)) {
        // The limit counts recomputed units, not visited ones, so clean units use up none of it.
        // With 12 pending units and no new marks, three runs handle 5, 5 and 2.
        if (done >= COUNT_PER_TICK) break;
        if (!unitE->hasWorldUnitAscendAvail() || !unitE->worldUnitAscendAvail().Dirty) continue;
        // Writing false as the first value clears the pending mark together with storing the
        // result; without that the same units would take up the limit on each run.
        unitE->ReplaceWorldUnitAscendAvail(false, env_.f.IsUnitAscendAvail(*unitE));
        ++done;
    }
}

// ----- upper passive skill -----

UnitUpperPsvSkLevelUpAvailUpdateSystem::UnitUpperPsvSkLevelUpAvailUpdateSystem(Contexts& contexts, WorldFacade& f)
    : UnitUpperPsvSkLevelUpAvailUpdateSystem(BadgeEnv::From(contexts, f)) {}

UnitUpperPsvSkLevelUpAvailUpdateSystem::UnitUpperPsvSkLevelUpAvailUpdateSystem(const BadgeEnv& env)
    : Ecs::ReactiveSystem<WorldEntity>(Watch(env.world, {&M::WorldUnitGuid(), &M::WorldGDUnit(), &M::WorldUnitFollowLevel(),
                                                  &M::WorldUnitUpperPassiveSkillLevel(), &M::WorldInvenItemCount()})),
      env_(env) {}

bool UnitUpperPsvSkLevelUpAvailUpdateSystem::Filter(WorldEntity* e) {
    // Item entities are let through for their count, since a unit's level-up can become possible
    // or impossible without the unit itself changing.
    return IsPlayerUnit(*e) || e->hasWorldInvenItemCount();
}

// Changed units are recomputed inside the loop, while a change of the material item is just noted,
// so that several item events in one batch lead to a single pass over the units.
void UnitUpperPsvSkLevelUpAvailUpdateSystem::ExecuteEntities(std::vector<WorldEntity*>& entities) {
    const auto itemID = env_.f.Constant<std::string>("UNIT_UPPER_PSV_SK_ITEM_ID");
    bool unitUpdated = false;
    bool materialChanged = false;
    for (WorldEntity* e : entities) {
        if (IsPlayerUnit(*e)) {
            e->ReplaceWorldUnitUpperPassiveSkillLevelUpAvail(env_.f.IsUnitUpperPassiveSkillLevelUpAvail(*e));
            unitUpdated = true;
        }
        if (e->hasWorldInvenItemID() && e->worldInvenItemID().Value == itemID) materialChanged = true;
    }
    auto& units = PlayerUnits(env_.world);
    // The full pass includes the units already handled above, so the badge needs one mark in
    // either branch. With no player units there is nothing to recompute and the badge is left
    // alone.
    if (materialChanged && units.count() > 0) {
        for (WorldEntity* unitE : units.GetEntities()) {
            unitE->ReplaceWorldUnitUpperPassiveSkillLevelUpAvail(env_.f.IsUnitUpperPassiveSkillLevelUpAvail(*unitE));
        }
        SetContBadgeDirty(env_.f, kUpperPassiveBadge);
    } else if (unitUpdated) {
        SetContBadgeDirty(env_.f, kUpperPassiveBadge);
    }
}

// ----- better gear -----

BetterGearUpdateSystem::BetterGearUpdateSystem(Contexts& contexts, WorldFacade& f)
    : BetterGearUpdateSystem(BadgeEnv::From(contexts, f)) {}

BetterGearUpdateSystem::BetterGearUpdateSystem(const BadgeEnv& env)
    : Ecs::ReactiveSystem<WorldEntity>(Watch(env.world, {&M::WorldUnitGuid(), &M::WorldArmoryColdGearCount(),
                                                  &M::WorldConfNewAdded(), &M::WorldGearUpgrade()})),
      env_(env) {}

// A unit passes for its own sake, a stored gear stack because it may suit any number of units.
bool BetterGearUpdateSystem::Filter(WorldEntity* e) { return e->hasWorldUnitGuid() || e->hasWorldArmoryColdGearCount(); }

// Writes the flag of each part whether or not a better gear was found, so a flag set earlier goes
// off once the better piece is gone. The caller must pass gear that fits the unit's specialty.
void BetterGearUpdateSystem::UpdateBetterEquipState(WorldEntity& unitE, const std::vector<WorldEntity*>& coldGearEs) {
    for (GearPart part : {GearPart::GA, GearPart::GB, GearPart::GC}) {
        const bool better = env_.f.GetBestReplaceableGearEntityForUnit(unitE, part, coldGearEs).has_value();
        WorldFacade::SetUnitGearBetterAvail(unitE, part, better);
    }
}

void BetterGearUpdateSystem::ExecuteEntities(std::vector<WorldEntity*>& entities) {
    bool stackChanged = false;
    for (WorldEntity* e : entities) {
        if (e->hasWorldUnitGuid()) {
            const auto* row = RowOf(*e);
            if (row) UpdateBetterEquipState(*e, env_.f.GetColdGearEsForSpecialty(row->Specialty()));
        }
        if (e->hasWorldArmoryColdGearCount()) stackChanged = true;
    }
    if (!stackChanged) return;
    // The candidates depend on the specialty alone, so three lists fetched once serve the whole
    // pass instead of one search per unit.
    const auto tnk = env_.f.GetColdGearEsForSpecialty(Specialty::TNK);
    const auto flex = env_.f.GetColdGearEsForSpecialty(Specialty::FLEX);
    const auto spt = env_.f.GetColdGearEsForSpecialty(Specialty::SPT);
    auto& owned = env_.world.GetGroup(M::AllOf({&M::WorldUserOwned(), &M::WorldGDUnit(), &M::WorldUnitGuid()}));
    for (WorldEntity* unitE : owned.GetEntities()) {
        if (!unitE->isWorldUserOwned()) continue;
        const auto* row = RowOf(*unitE);
        if (!row) continue;
        switch (row->Specialty()) {
            case Specialty::TNK: UpdateBetterEquipState(*unitE, tnk); break;
            case Specialty::FLEX: UpdateBetterEquipState(*unitE, flex); break;
            case Specialty::SPT: UpdateBetterEquipState(*unitE, spt); break;
            // A specialty without a list ends the pass, and units later in the walk keep the flags
            // they had.
            default: throw ZRException("undefined specialty " + ZR::EnumToString(row->Specialty()));
        }
    }
}

}  // namespace World::Badge
