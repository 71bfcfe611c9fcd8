#pragma once
// The gear a unit may put on in a part: the account's stored stacks and the gear instances of
// its specialty, and their order in the equip select list (power, grade, upgrade, enchanted,
// the unit's region, region order; stacks before instances on a full tie).
#include <cstdint>
#include <string>
#include <vector>

#include "contexts/WorldEntity.h"
#include "game/base/GameEnums.h"
#include "game/base/gamedata/RecordEnums.h"

namespace World {
class WorldFacade;
}

namespace UI::Gear {

class GearOrColdGearFindSortHelper {
public:
    explicit GearOrColdGearFindSortHelper(World::WorldFacade& world, std::int32_t unitEid = -1) : world_(world), m_nUnitEntityID(unitEid) {}

    void SetUnitEntityID(std::int32_t unitEid) { m_nUnitEntityID = unitEid; }
    void UnsetUnitEntityID() { m_nUnitEntityID = -1; }
    std::int32_t UnitEntityID() const { return m_nUnitEntityID; }

    // Gear instances of the part and the unit's specialty, without the first one of strGearGUID.
    std::vector<WorldEntity*> GetGearEntites(std::int32_t unitEid, const std::string& strGearGUID, GameEnums::GearPart part) const;
    // Stored stacks (count above 0) of the part and the unit's specialty.
    std::vector<WorldEntity*> GetColdGearEntites(GameEnums::GearPart part) const;
    bool HasSelectPossibleGear(std::int32_t unitEid, const std::string& strGearGUID, GameEnums::GearPart part) const;
    // Whether some part has a stored stack better than what the unit wears there.
    bool HasSelectPossibleAnyPartGear(std::int32_t unitEid) const;
    // Stacks then instances, sorted stably by the six keys.
    std::vector<WorldEntity*> SortWholeGearData(std::int32_t unitEid, const std::string& strGearGUID, GameEnums::GearPart part) const;

    static bool IsColdGear(WorldEntity& e) { return e.hasWorldArmoryColdGearID(); }

private:
    WorldEntity* Unit(std::int32_t unitEid) const;
    World::WorldFacade& world_;
    std::int32_t m_nUnitEntityID = -1;
};

// The six sort keys of a candidate, read once.
struct GearSortKeys {
    float power = 0;
    std::int32_t grade = 0, upgrade = 0;
    bool enchanted = false, sameRegion = false;
    std::int32_t region = 0;
};
// Whether a comes before b in the equip select list.
bool GearSortsBefore(const GearSortKeys& a, const GearSortKeys& b);

}  // namespace UI::Gear
