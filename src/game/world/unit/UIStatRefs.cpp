#include "game/world/unit/UIStatRefs.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"

namespace World {

WorldEntity* UIStatEntityOf(WorldContext& world, const WorldEntity& unitE, const std::string& partyID) {
    if (!unitE.hasWorldUnitUIStatRef()) return nullptr;
    auto& dict = unitE.worldUnitUIStatRef().Dict;
    const auto it = dict.find(partyID);
    if (it == dict.end()) return nullptr;
    if (it->second == kUIStatNotMade) {
        // Written in place: the map names the same party types as before, no system hears of it.
        WorldEntity* made = world.CreateEntity();
        it->second = made->hasId() ? made->id().Value : made->creationIndex();
        return made;
    }
    return ContextsExtensions::GetEntityWithId(world, it->second);
}

}  // namespace World
