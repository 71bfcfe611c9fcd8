/*
 * Fills grid records from World entities, looking each entity up by id and copying its id and
 * count components. A component the entity lacks reads as an empty string or 0, while a missing
 * entity leaves the whole record as it was.
 */
#include "game/ui/icons/IconInfos.h"

#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/world/WorldFacade.h"

namespace UI::IconInfos {

namespace {
WorldEntity* EntityOf(World::WorldFacade* world, std::int32_t eid) {
    return world ? ContextsExtensions::GetEntityWithId(world->Context(), eid) : nullptr;
}
}  // namespace

// On a record filled before, a failed lookup keeps the earlier entry's values, so _entityID equals
// eid only after a successful read.
void InvenIconInfo::Init(World::WorldFacade* world, std::int32_t eid) {
    WorldEntity* e = EntityOf(world, eid);
    if (!e) return;
    _entityID = eid;
    _itemID = e->hasWorldInvenItemID() ? e->worldInvenItemID().Value : std::string();
    _count = e->hasWorldInvenItemCount() ? e->worldInvenItemCount().Value : 0;
}

void ArmoryIconInfo::Init(World::WorldFacade* world, std::int32_t eid) {
    WorldEntity* e = EntityOf(world, eid);
    if (!e) return;
    _entityID = eid;
    // An entity without the id component hands the parser an empty string.
    _coldGearID = ZR::Types::ColdGearID::ParseColdGearID(e->hasWorldArmoryColdGearID() ? e->worldArmoryColdGearID().Value : std::string());
    _count = e->hasWorldArmoryColdGearCount() ? e->worldArmoryColdGearCount().Value : 0;
    _selectedCount = 0;
}

void DepotIconInfo::Init(World::WorldFacade* world, std::int32_t eid) {
    WorldEntity* e = EntityOf(world, eid);
    if (!e) return;
    _entityID = eid;
    _coldRelicID = ZR::Types::ColdRelicID::ParseColdRelicID(e->hasWorldDepotColdRelicID() ? e->worldDepotColdRelicID().Value : std::string());
    _count = e->hasWorldDepotColdRelicCount() ? e->worldDepotColdRelicCount().Value : 0;
    // Refilling the record also drops the amount selected so far.
    _selectedCount = 0;
}

}  // namespace UI::IconInfos
