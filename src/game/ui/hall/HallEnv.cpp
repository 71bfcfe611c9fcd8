/*
 * Looks up what hall code asks of the World through the hub's HallEnv, where UnitOf vets an entity
 * and RowOf then dereferences its row pointer unchecked, so a caller tests UnitOf's result for
 * null before passing it to RowOf.
 */
#include "game/ui/hall/HallEnv.h"

#include <algorithm>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/world/WorldFacade.h"

namespace UI::Hall {

World::WorldFacade* Facade(Engine::ServiceSet* at) { return HallEnv::Of(at).world; }

WorldEntity* UnitOf(Engine::ServiceSet* at, std::int32_t eid) {
    World::WorldFacade* world = Facade(at);
    if (world == nullptr || eid < 0) return nullptr;
    WorldEntity* e = ContextsExtensions::GetEntityWithId(world->Context(), eid);
    // An id can lead to a destroyed entity or to one that is no hero, so the guid and a non-null
    // game-data row are required as well.
    return e != nullptr && !e->isWorldDestroyed() && e->hasWorldUnitGuid() && e->hasWorldGDUnit() && e->worldGDUnit().GDUnit != nullptr ? e
                                                                                                                                       : nullptr;
}

const GameData::JsonObject::Unit& RowOf(WorldEntity& unit) { return *unit.worldGDUnit().GDUnit; }

bool Locked(const WorldEntity& unit) { return unit.hasWorldConfLocked() && unit.worldConfLocked().Value; }

void Toast(Engine::ServiceSet* at, const char* id) {
    if (const auto& toast = HallEnv::Of(at).toast) toast(id);
}

bool Contains(const std::vector<std::int32_t>& eids, std::int32_t eid) { return std::find(eids.begin(), eids.end(), eid) != eids.end(); }

}  // namespace UI::Hall
