#include "game/world/unit/UIStatRefs.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/world/UnitHelperService.h"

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
        // Filled at once by the World's unit helper, so that whoever asked (a stat panel, a
        // battle unit's start) reads the party's stats, not an entity without them.
        if (world.hasWorldUnitHelperService() && world.worldUnitHelperService().instance != nullptr) {
            const int32_t unitEid = unitE.hasId() ? unitE.id().Value : unitE.creationIndex();
            world.worldUnitHelperService().instance->CalcAndReplaceAllUIStats(*made, unitEid, partyID);
        }
        return made;
    }
    return ContextsExtensions::GetEntityWithId(world, it->second);
}

}  // namespace World
