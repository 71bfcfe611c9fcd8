/*
 * Finds the gear a unit could wear in one part and puts it in display order. Candidates come from
 * two entity groups, single gear entities and stored stacks, and both pass the same test on part
 * and specialty. The sort then gives each candidate a set of keys and compares those. Nothing is
 * cached between calls, so each answer reflects the world at that moment.
 */
#include "game/ui/gear/GearFinder.h"

#include <algorithm>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/world/WorldFacade.h"

namespace UI::Gear {

using GameEnums::GearPart;

namespace {

// The stack's parsed id is tried first, so one call serves both kinds of entity. The result can be
// null, which the fit test rejects.
const GameData::JsonObject::Gear* GearOrStackRowOf(WorldEntity& e) {
    if (e.hasWorldArmoryColdGearIDObj()) return e.worldArmoryColdGearIDObj().GDGear;
    return e.hasWorldGDGear() ? e.worldGDGear().GDGear : nullptr;
}

const GameData::JsonObject::Unit* UnitRow(WorldEntity* unit) {
    const auto* row = unit != nullptr && unit->hasWorldGDUnit() ? unit->worldGDUnit().GDUnit : nullptr;
    return row != nullptr && row->GetUnitStat() != nullptr ? row : nullptr;
}

bool Fits(const GameData::JsonObject::Gear* gear, GearPart part, GameEnums::Specialty specialty) {
    return gear != nullptr && gear->Part() == part && gear->Specialty() == specialty;
}

}  // namespace

// Each key counts only when all earlier ones are equal: at equal power, grade 4 comes before grade
// 3 whatever their upgrades. Identical keys give false both ways, as the sort requires. The region
// number is the one key that sorts upwards.
bool GearSortsBefore(const GearSortKeys& a, const GearSortKeys& b) {
    if (a.power != b.power) return a.power > b.power;
    if (a.grade != b.grade) return a.grade > b.grade;
    if (a.upgrade != b.upgrade) return a.upgrade > b.upgrade;
    if (a.enchanted != b.enchanted) return a.enchanted;
    if (a.sameRegion != b.sameRegion) return a.sameRegion;
    return a.region < b.region;
}

WorldEntity* GearOrColdGearFindSortHelper::Unit(std::int32_t unitEid) const {
    return ContextsExtensions::GetEntityWithId(world_.Context(), unitEid);
}

// The unit serves only to give the specialty. Gear worn by other units is included, since it can
// be swapped.
std::vector<WorldEntity*> GearOrColdGearFindSortHelper::GetGearEntites(std::int32_t unitEid, const std::string& strGearGUID,
                                                                       GearPart part) const {
    std::vector<WorldEntity*> out;
    const auto* unit = UnitRow(Unit(unitEid));
    if (unit == nullptr) return out;
    const GameEnums::Specialty specialty = unit->Specialty();
    for (WorldEntity* e : world_.Context().GetGroup(WorldMatcher::WorldGearGuid()).GetEntities()) {
        if (e->isWorldDestroyed() || !Fits(GearOrStackRowOf(*e), part, specialty)) continue;
        out.push_back(e);
    }
    // The gear already worn in the part is no choice for it. With an empty guid nothing is
    // removed.
    if (!strGearGUID.empty()) {
        const auto worn = std::find_if(out.begin(), out.end(), [&](WorldEntity* e) { return e->worldGearGuid().Value == strGearGUID; });
        if (worn != out.end()) out.erase(worn);
    }
    return out;
}

// Uses the unit the helper holds, unlike the gear search, which is given one. Callers have to pass
// that same unit there, or the two lists would be for different specialties.
std::vector<WorldEntity*> GearOrColdGearFindSortHelper::GetColdGearEntites(GearPart part) const {
    std::vector<WorldEntity*> out;
    const auto* unit = UnitRow(Unit(m_nUnitEntityID));
    if (unit == nullptr) return out;
    const GameEnums::Specialty specialty = unit->Specialty();
    for (WorldEntity* e : world_.Context().GetGroup(WorldMatcher::WorldArmoryColdGearID()).GetEntities()) {
        // A stack entity can remain with a count of 0, and it must not be offered.
        if (e->isWorldDestroyed() || !e->hasWorldArmoryColdGearCount() || e->worldArmoryColdGearCount().Value <= 0) continue;
        if (Fits(GearOrStackRowOf(*e), part, specialty)) out.push_back(e);
    }
    return out;
}

bool GearOrColdGearFindSortHelper::HasSelectPossibleGear(std::int32_t unitEid, const std::string& strGearGUID, GearPart part) const {
    // The stacks are searched only when no gear entity fits.
    return !GetGearEntites(unitEid, strGearGUID, part).empty() || !GetColdGearEntites(part).empty();
}

bool GearOrColdGearFindSortHelper::HasSelectPossibleAnyPartGear(std::int32_t unitEid) const {
    WorldEntity* unitE = Unit(unitEid);
    const auto* unit = UnitRow(unitE);
    if (unit == nullptr) return false;
    // The stacks are fetched once and reused for all three parts, and the first part with a result
    // ends the search.
    const auto stacks = world_.GetColdGearEsForSpecialty(unit->Specialty());
    for (GearPart part : {GearPart::GA, GearPart::GB, GearPart::GC})
        if (world_.GetBestReplaceableGearEntityForUnit(*unitE, part, stacks)) return true;
    return false;
}

std::vector<WorldEntity*> GearOrColdGearFindSortHelper::SortWholeGearData(std::int32_t unitEid, const std::string& strGearGUID,
                                                                          GearPart part) const {
    // Stacks go in first. As the sort is stable, a stack stays ahead of a gear entity whose keys
    // are all the same.
    std::vector<WorldEntity*> all = GetColdGearEntites(part);
    for (WorldEntity* e : GetGearEntites(unitEid, strGearGUID, part)) all.push_back(e);
    const auto* unit = UnitRow(Unit(unitEid));
    const std::string region = unit != nullptr ? unit->region_s() : std::string();
    struct Keyed {
        GearSortKeys keys;
        WorldEntity* e;
    };
    // Keys are worked out once per entity, so the power is not calculated again for every
    // comparison.
    std::vector<Keyed> keyed;
    keyed.reserve(all.size());
    for (WorldEntity* e : all) {
        const auto* gear = GearOrStackRowOf(*e);
        // Large powers can tie after the conversion: 16777217 and 16777216 become the same float,
        // and the grade then decides.
        GearSortKeys k;
        // The power key is compared as a float, as the list shows it.
        k.power = static_cast<float>(world_.GetGearTotalPower(*e, region));
        k.grade = gear != nullptr ? gear->grade : 0;
        if (IsColdGear(*e)) {
            // A stack whose id was not parsed sorts as upgrade 0 and not enchanted.
            const auto* id = e->hasWorldArmoryColdGearIDObj() ? e->worldArmoryColdGearIDObj().CGIDObj.get() : nullptr;
            k.upgrade = id != nullptr ? id->upgrade : 0;
            k.enchanted = id != nullptr && id->IsMCItemValid();
        } else {
            k.upgrade = e->hasWorldGearUpgrade() ? e->worldGearUpgrade().Value : 0;
            k.enchanted = e->hasWorldGearMCItemID() && !e->worldGearMCItemID().Value.empty();
        }
        k.sameRegion = gear != nullptr && gear->region == region;
        // Gear without data gets region 0 here and grade 0 above, so it can still be compared.
        k.region = gear != nullptr ? static_cast<std::int32_t>(gear->Region()) : 0;
        keyed.push_back({k, e});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return GearSortsBefore(a.keys, b.keys); });
    std::vector<WorldEntity*> out;
    out.reserve(keyed.size());
    for (const Keyed& k : keyed) out.push_back(k.e);
    return out;
}

}  // namespace UI::Gear
