#include "game/ui/icons/IconInfos.h"

#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/ui/icons/IconEnv.h"
#include "game/world/WorldFacade.h"

namespace UI::IconInfos {

namespace {
WorldEntity* EntityOf(std::int32_t eid) {
    World::WorldFacade* world = Icons::IconEnv::World();
    return world ? ContextsExtensions::GetEntityWithId(world->Context(), eid) : nullptr;
}
}  // namespace

void InvenIconInfo::Init(std::int32_t eid) {
    WorldEntity* e = EntityOf(eid);
    if (!e) return;
    _entityID = eid;
    _itemID = e->hasWorldInvenItemID() ? e->worldInvenItemID().Value : std::string();
    _count = e->hasWorldInvenItemCount() ? e->worldInvenItemCount().Value : 0;
}

void ArmoryIconInfo::Init(std::int32_t eid) {
    WorldEntity* e = EntityOf(eid);
    if (!e) return;
    _entityID = eid;
    _coldGearID = ZR::Types::ColdGearID::ParseColdGearID(e->hasWorldArmoryColdGearID() ? e->worldArmoryColdGearID().Value : std::string());
    _count = e->hasWorldArmoryColdGearCount() ? e->worldArmoryColdGearCount().Value : 0;
    _selectedCount = 0;
}

void DepotIconInfo::Init(std::int32_t eid) {
    WorldEntity* e = EntityOf(eid);
    if (!e) return;
    _entityID = eid;
    _coldRelicID = ZR::Types::ColdRelicID::ParseColdRelicID(e->hasWorldDepotColdRelicID() ? e->worldDepotColdRelicID().Value : std::string());
    _count = e->hasWorldDepotColdRelicCount() ? e->worldDepotColdRelicCount().Value : 0;
    _selectedCount = 0;
}

}  // namespace UI::IconInfos
