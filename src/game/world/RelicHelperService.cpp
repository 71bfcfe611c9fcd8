#include "game/world/RelicHelperService.h"

#include "contexts/WorldMatcher.h"
#include "game/world/WorldFacade.h"

namespace World {

RelicHelperService::RelicHelperService(WorldFacade& facade)
    : facade_(facade), offeredRelics_(facade.Context().GetGroup(WorldMatcher::WorldRelicOfferIndex())) {}

std::vector<std::string> RelicHelperService::GetDisplayedRelicGuids() { throw ZRException("not built yet"); }
int32_t RelicHelperService::GetRelicMaxLevel(WorldEntity*) { throw ZRException("not built yet"); }
int32_t RelicHelperService::GetExpectingRelicNextLevel(WorldEntity&, const std::vector<WorldEntity*>&) {
    throw ZRException("not built yet");
}
bool RelicHelperService::IsRelicMaxLevel(WorldEntity&) { throw ZRException("not built yet"); }
bool RelicHelperService::IsOfferedRelicsOnSale() { throw ZRException("not built yet"); }

}  // namespace World
