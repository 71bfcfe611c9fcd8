// Queries about one unit or one gear piece: gear stat values and power, the auto-equip pick,
// the unit's gear slots and their better-gear marks, worn gear as valuables, the level cap,
// level sync, the upper-passive-skill level-up test and the change of a unit's record.
#include "contexts/WorldEntityIndices.h"
#include "game/contexts/ContextRecords.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/GameDataQueries.h"
#include "game/world/WorldFacade.h"

namespace World {

using GameEnums::GearPart;

namespace {

// Marked noreturn so that functions returning a value can end with this call after a switch that
// has covered the known parts.
[[noreturn]] void NotImplemented(const std::string& message) { throw ZRException(message); }

// Prints the number rather than a name, which also works for a value outside the named parts.
std::string PartText(GearPart gp) { return std::to_string(static_cast<int32_t>(gp)); }

}  // namespace

// ----- gear -----

float WorldFacade::GetGearPassiveEffectStatValue(WorldEntity& gearE, std::string_view effectID) {
    // Gear without an upgrade component is valued at upgrade 0.
    return GetGearPassiveEffectStatValue(gearE, effectID, gearE.hasWorldGearUpgrade() ? gearE.worldGearUpgrade().Value : 0);
}

// The region bonus applies only when the gear is worn and the wearer's region equals the gear's.
// The entity must have the gear record component, which is read untested; a null record or missing
// queries port gives 0.
float WorldFacade::GetGearPassiveEffectStatValue(WorldEntity& gearE, std::string_view effectID, int32_t upgrade) {
    const auto* gear = gearE.worldGDGear().GDGear;
    if (gear == nullptr || ports_.queries == nullptr) return 0;
    bool regionOn = false;
    if (gearE.hasWorldGearUnitGuid() && !gearE.worldGearUnitGuid().Value.empty()) {
        // Gear worn by a unit the account does not hold gets no region bonus.
        WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(context_, gearE.worldGearUnitGuid().Value);
        const auto* gdUnit = unit && unit->hasWorldGDUnit() ? unit->worldGDUnit().GDUnit : nullptr;
        regionOn = gdUnit != nullptr && gdUnit->GetUnitStat() != nullptr && gdUnit->region_s() == gear->region;
    }
    return ports_.queries->GetGearPassiveEffectStatValue(*gear, effectID, upgrade, regionOn);
}

// The bare value: upgrade 0 and no region bonus, whatever the piece's own upgrade or wearer.
float WorldFacade::GetGearPassiveEffectPureStatValue(WorldEntity& gearE, std::string_view effectID) {
    const auto* gear = gearE.worldGDGear().GDGear;
    if (gear == nullptr || ports_.queries == nullptr) return 0;
    return ports_.queries->GetGearPassiveEffectStatValue(*gear, effectID, 0, false);
}

// Takes the record from the armory ID object, as a cold gear stack has no gear record component to
// rely on here. No wearer is considered, so the region bonus is off.
float WorldFacade::GetGearPassiveEffectStatValueByColdGear(WorldEntity& coldGearE, std::string_view effectID,
                                                           int32_t upgrade) {
    const auto* gear = coldGearE.worldArmoryColdGearIDObj().GDGear;
    if (gear == nullptr || ports_.queries == nullptr) return 0;
    return ports_.queries->GetGearPassiveEffectStatValue(*gear, effectID, upgrade, false);
}

// Cold gear is tested first, then gear that has the wearer component. An entity that is neither
// gives -1, which keeps it apart from the 0 returned when the matching power port is missing.
int64_t WorldFacade::GetGearTotalPower(WorldEntity& entity, const std::string&) {
    if (entity.hasWorldArmoryColdGearID()) return ports_.coldGearPower ? ports_.coldGearPower(entity) : 0;
    if (entity.hasWorldGearUnitGuid()) return ports_.gearPower ? ports_.gearPower(entity) : 0;
    return -1;
}

// Describes a held piece in the form used for armory stacks, so that the two can be compared.
// Missing parts become an empty ID, 0 or an empty item ID; only an entity without a gear guid is
// refused.
ZR::Types::ColdGearID WorldFacade::GearToColGearID(WorldEntity& gearE) {
    if (!gearE.hasWorldGearGuid()) throw ZRException("This is not GearEntity");
    const auto* gear = gearE.hasWorldGDGear() ? gearE.worldGDGear().GDGear : nullptr;
    return ZR::Types::ColdGearID(gear ? gear->id : std::string(), gearE.hasWorldGearUpgrade() ? gearE.worldGearUpgrade().Value : 0,
                                 gearE.hasWorldGearPoint() ? gearE.worldGearPoint().Value : 0,
                                 gearE.hasWorldGearMCItemID() ? gearE.worldGearMCItemID().Value : std::string());
}

// True means that the second argument, cgIDOther, is the better one. The first difference decides,
// in the order grade, upgrade, MC item, region: at equal grade, upgrade 3 against 5 gives true,
// even if only the first piece matches the unit's region. A full tie gives false, so the current
// piece is kept.
bool WorldFacade::IsBetterGearForAutoEquipThan(const ZR::Types::ColdGearID& cgIDThis,
                                               const ZR::Types::ColdGearID& cgIDOther, const std::string& strUnitRegion) {
    if (cgIDThis.IsSamePerf(cgIDOther)) return false;
    const auto* gameData = GameData();
    const auto* thisGear = gameData ? gameData->Get<GameData::JsonObject::Gear>(cgIDThis.gearID) : nullptr;
    const auto* otherGear = gameData ? gameData->Get<GameData::JsonObject::Gear>(cgIDOther.gearID) : nullptr;
    if (thisGear == nullptr || otherGear == nullptr) {
        // Names the ID whose row is missing; when both are missing, the first one is named.
        throw ZRException("no Gear row for " + (thisGear ? cgIDOther.gearID : cgIDThis.gearID));
    }
    if (thisGear->part != otherGear->part) return false;
    if (thisGear->grade != otherGear->grade) return thisGear->grade < otherGear->grade;
    if (cgIDThis.upgrade != cgIDOther.upgrade) return cgIDThis.upgrade < cgIDOther.upgrade;
    // Reached only when exactly one of the two has a valid MC item, and that one wins.
    if (cgIDThis.IsMCItemValid() != cgIDOther.IsMCItemValid()) return cgIDOther.IsMCItemValid();
    return thisGear->region != strUnitRegion && otherGear->region == strUnitRegion;
}

// Gives the best armory stack that beats the worn piece, or nothing when none does. With upgrade 2
// worn and otherwise equal stacks of upgrades 1, 4 and 3, the 1 fails against the worn piece, the
// 4 becomes best, and the 3 fails against the 4.
std::optional<ZR::Types::ColdGearID> WorldFacade::GetBestReplaceableGearEntityForUnit(
    WorldEntity& unitE, GearPart part, const std::vector<WorldEntity*>& allColdGearEs) {
    const auto* gdUnit = unitE.worldGDUnit().GDUnit;
    if (gdUnit == nullptr || gdUnit->GetUnitStat() == nullptr) throw ZRException("unit without its unit record");
    std::optional<ZR::Types::ColdGearID> worn;
    if (auto guid = GetUnitGearGuidForPart(unitE, part); guid && !guid->empty()) {
        // A worn guid with no gear entity is treated like an empty slot, so the first fitting
        // stack is then accepted without a comparison.
        if (WorldEntity* gear = ContextsExtensions::GetEntityWithWorldGearGuid(context_, *guid)) worn = GearToColGearID(*gear);
    }
    const std::string region = gdUnit->region_s();
    std::optional<ZR::Types::ColdGearID> best;
    for (WorldEntity* stack : allColdGearEs) {
        if (stack == nullptr || stack->isWorldDestroyed()) continue;
        if (!stack->hasWorldArmoryColdGearCount() || stack->worldArmoryColdGearCount().Value == 0) continue;
        const auto& idObj = stack->worldArmoryColdGearIDObj();
        // The pointers are tested before the part and specialty are read from the record. A stack
        // must match both the slot's part and the unit's specialty.
        if (idObj.CGIDObj == nullptr || idObj.GDGear == nullptr || idObj.GDGear->Part() != part ||
            idObj.GDGear->Specialty() != gdUnit->Specialty()) {
            continue;
        }
        const ZR::Types::ColdGearID& other = *idObj.CGIDObj;
        // Once set, best takes the place of the worn piece in the comparison, having either beaten
        // it or filled an empty slot. Ties keep the stack that came first in the list.
        if (best) {
            if (IsBetterGearForAutoEquipThan(*best, other, region)) best = other;
        } else if (worn) {
            if (IsBetterGearForAutoEquipThan(*worn, other, region)) best = other;
        } else {
            best = other;
        }
    }
    return best;
}

// ----- slots -----

std::optional<std::string> WorldFacade::GetUnitGearGuidForPart(WorldEntity& unitE, GearPart gp) {
    // A slot without its component and a component without a guid both give nullopt. The guid may
    // also be an empty string, which callers in this file treat as an empty slot too.
    switch (gp) {
        case GearPart::GA: return unitE.hasWorldUnitGearPartGA() ? unitE.worldUnitGearPartGA().gearGuid : std::nullopt;
        case GearPart::GB: return unitE.hasWorldUnitGearPartGB() ? unitE.worldUnitGearPartGB().gearGuid : std::nullopt;
        case GearPart::GC: return unitE.hasWorldUnitGearPartGC() ? unitE.worldUnitGearPartGC().gearGuid : std::nullopt;
    }
    NotImplemented("gear part " + PartText(gp) + " for GetUnitGearGuidForPart not impl.");
}

namespace {

// Text that does not parse throws, so the string overloads never fall back to some default slot.
GearPart ParsePart(const std::string& strPart) {
    if (auto gp = ZR::TryParseEnum<GearPart>(strPart)) return *gp;
    throw ZRException("invalid gear part " + strPart);
}

}  // namespace

std::optional<std::string> WorldFacade::GetUnitGearGuidForPart(WorldEntity& unitE, const std::string& strPart) {
    return GetUnitGearGuidForPart(unitE, ParsePart(strPart));
}

// Passing nullopt empties the slot: the component stays, without a guid. Only the unit's side is
// written; the wearer guid on the gear entity is not touched here.
void WorldFacade::SetUnitGear(WorldEntity& unitE, GearPart gp, std::optional<std::string> gearGuid) {
    switch (gp) {
        case GearPart::GA: unitE.ReplaceWorldUnitGearPartGA(std::move(gearGuid)); return;
        case GearPart::GB: unitE.ReplaceWorldUnitGearPartGB(std::move(gearGuid)); return;
        case GearPart::GC: unitE.ReplaceWorldUnitGearPartGC(std::move(gearGuid)); return;
    }
    NotImplemented("gear part " + PartText(gp) + " for SetUnitGear not impl.");
}

void WorldFacade::SetUnitGear(WorldEntity& unitE, const std::string& strPart, std::optional<std::string> gearGuid) {
    SetUnitGear(unitE, ParsePart(strPart), std::move(gearGuid));
}

// A mark that was never set reads as false.
bool WorldFacade::IsUnitGearBetterAvail(WorldEntity& unitE, GearPart gp) {
    switch (gp) {
        case GearPart::GA: return unitE.hasWorldUnitGearPartGABetterAvail() && unitE.worldUnitGearPartGABetterAvail().Value;
        case GearPart::GB: return unitE.hasWorldUnitGearPartGBBetterAvail() && unitE.worldUnitGearPartGBBetterAvail().Value;
        case GearPart::GC: return unitE.hasWorldUnitGearPartGCBetterAvail() && unitE.worldUnitGearPartGCBetterAvail().Value;
    }
    NotImplemented("gear part " + PartText(gp) + " for IsUnitGearBetterAvail not impl.");
}

void WorldFacade::SetUnitGearBetterAvail(WorldEntity& unitE, GearPart gp, bool betterAvail) {
    // Skips the replacement when the mark already has this value. As a missing mark reads as
    // false, setting false on an unmarked slot adds no component.
    if (IsUnitGearBetterAvail(unitE, gp) == betterAvail) return;
    switch (gp) {
        case GearPart::GA: unitE.ReplaceWorldUnitGearPartGABetterAvail(betterAvail); return;
        case GearPart::GB: unitE.ReplaceWorldUnitGearPartGBBetterAvail(betterAvail); return;
        case GearPart::GC: unitE.ReplaceWorldUnitGearPartGCBetterAvail(betterAvail); return;
    }
    NotImplemented("gear part " + PartText(gp) + " for SetUnitGearBetterAvail not impl.");
}

// Lists worn gear in slot order with a count of 1 each and skips empty slots: a unit with only GA
// and GC filled gives two entries. A guid without a gear entity or record throws, because no
// valuable could be named for it.
std::vector<ZR::Res::AddValuResult> WorldFacade::GetUnitEquippedGearValuObjs(WorldEntity& unitE) {
    std::vector<ZR::Res::AddValuResult> worn;
    for (GearPart gp : {GearPart::GA, GearPart::GB, GearPart::GC}) {
        const auto guid = GetUnitGearGuidForPart(unitE, gp);
        if (!guid || guid->empty()) continue;
        WorldEntity* gear = ContextsExtensions::GetEntityWithWorldGearGuid(context_, *guid);
        if (gear == nullptr || !gear->hasWorldGDGear() || gear->worldGDGear().GDGear == nullptr) {
            throw ZRException("unit wears gear " + *guid + " that the account does not hold");
        }
        ZR::Res::AddValuResult result;
        result.valuObj = ZR::Types::Valu::ValuObj::CreateValuGER(gear->worldGDGear().GDGear->id, 1);
        worn.push_back(std::move(result));
    }
    return worn;
}

// ----- unit -----

int32_t WorldFacade::GetUnitMaxLevel(WorldEntity& unitE) {
    // The cap depends only on the rarity in the unit's record; the unit's current level plays no
    // part.
    const auto* gdUnit = unitE.worldGDUnit().GDUnit;
    if (gdUnit == nullptr) throw ZRException("unit without its unit record");
    return GetTotalUnitMaxLevel(gdUnit->rarity);
}

// A unit is synced when its region's embassy entity holds a level sync that lists the unit's guid
// among its followers. Any missing link, from the unit record to the guid, means not synced.
bool WorldFacade::IsUnitLevelSynced(WorldEntity& unitE) {
    const auto* gdUnit = unitE.worldGDUnit().GDUnit;
    if (gdUnit == nullptr || gdUnit->GetUnitStat() == nullptr) return false;
    // When the hook is set it replaces the index lookup entirely, even if it returns null.
    WorldEntity* region = hooks.getEmbassyRegionEntity
                              ? hooks.getEmbassyRegionEntity(gdUnit->region_s())
                              : ContextsExtensions::GetEntityWithWorldEmbassyRegionRegionID(context_, gdUnit->region_s());
    if (region == nullptr || !region->hasWorldEmbassyRegionLvSync() || !region->worldEmbassyRegionLvSync().LvSync) return false;
    if (!unitE.hasWorldUnitGuid()) return false;
    return region->worldEmbassyRegionLvSync().LvSync->IsUnitInFollow(unitE.worldUnitGuid().Value);
}

// Level 1 is the starting level, so a unit counts as grown only from level 2; a missing level
// counts as not grown.
bool WorldFacade::IsUnitLevelGrownUp(WorldEntity& unitE) {
    return unitE.hasWorldUnitBodyLevel() && unitE.worldUnitBodyLevel().Value > 1;
}

// Passes the gates in turn: an upper passive skill exists, the follow level reaches the unlock
// constant, a next level row exists, the rarity suffices and the cost item is held in the needed
// amount.
bool WorldFacade::IsUnitUpperPassiveSkillLevelUpAvail(WorldEntity& unitE) {
    const auto* gdUnit = unitE.worldGDUnit().GDUnit;
    if (gdUnit == nullptr || gdUnit->GetUnitStat() == nullptr || gdUnit->upperPassiveSkillID_s().empty()) return false;
    const int32_t followLevel = unitE.hasWorldUnitFollowLevel() ? unitE.worldUnitFollowLevel().Value : 0;
    if (followLevel < Constant<int32_t>("UNIT_UPPER_PSV_SK_UNLOCK_LV")) return false;
    const int32_t level = unitE.hasWorldUnitUpperPassiveSkillLevel() ? unitE.worldUnitUpperPassiveSkillLevel().Value : 0;
    const auto* gameData = GameData();
    // The row of the level to be reached holds its conditions: a unit at skill level 0 is judged
    // by row 1. At the top level there is no further row, and the answer is false.
    const auto* next = gameData ? gameData->Get<GameData::JsonObject::UnitUpperPassiveSkillLevel>(level + 1) : nullptr;
    if (next == nullptr) return false;
    if (gdUnit->rarity < next->unitRarity) return false;
    // A level without a cost is available at once, so the item count is not looked up.
    if (next->costAmt <= 0) return true;
    return GetInvenItemCount(Constant<std::string>("UNIT_UPPER_PSV_SK_ITEM_ID")) >= next->costAmt;
}

// The record is replaced before the rebuild so that the port, which is given the entity, finds the
// new record on it.
void WorldFacade::ChangeUnitType(WorldEntity& unitE, const GameData::JsonObject::Unit* gdUnit) {
    unitE.ReplaceWorldGDUnit(gdUnit);
    if (ports_.rebuildUnitSkillEffects) ports_.rebuildUnitSkillEffects(unitE);
}

// A null unit record matches no filter.
bool WorldFacade::MatchFilter(WorldEntity& unitE, const GameData::JsonObject::UnitFilter& dUnitFilter) {
    const auto* gdUnit = unitE.worldGDUnit().GDUnit;
    return gdUnit != nullptr && gdUnit->MatchFilter(dUnitFilter);
}

}  // namespace World
