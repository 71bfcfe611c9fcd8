#include "game/ui/hall/HallEnv.h"

#include <utility>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/world/WorldFacade.h"

namespace UI::Hall {

namespace {
HallEnv& HallSlot() {
    static HallEnv env;
    return env;
}
}  // namespace

void HallEnv::Bind(HallEnv env) { HallSlot() = std::move(env); }
const HallEnv& HallEnv::Current() { return HallSlot(); }

WorldEntity* UnitOf(std::int32_t eid) {
    World::WorldFacade* world = HallEnv::Current().world;
    if (world == nullptr || eid < 0) return nullptr;
    WorldEntity* e = ContextsExtensions::GetEntityWithId(world->Context(), eid);
    return e != nullptr && !e->isWorldDestroyed() && e->hasWorldUnitGuid() && e->hasWorldGDUnit() && e->worldGDUnit().GDUnit != nullptr ? e
                                                                                                                                       : nullptr;
}

bool Locked(const WorldEntity& unit) { return unit.hasWorldConfLocked() && unit.worldConfLocked().Value; }

void Toast(const char* id) {
    if (const auto& toast = HallEnv::Current().toast) toast(id);
}

}  // namespace UI::Hall
