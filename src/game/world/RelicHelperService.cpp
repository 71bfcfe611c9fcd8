/*
 * Answers questions about relics from the facade's world context: the level cap, the level reached
 * by feeding materials, and the state of the offer. The offer group is fetched once in the
 * constructor and its current entities are read on each call.
 */
#include "game/world/RelicHelperService.h"

#include <algorithm>

#include "contexts/WorldMatcher.h"
#include "game/world/WorldAreaData.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldRelics.h"

namespace World {

namespace {

// A relic without a level component counts as level 0.
int32_t RelicLevel(const WorldEntity& relicE) {
    return relicE.hasWorldUnitFollowLevel() ? relicE.worldUnitFollowLevel().Value : 0;
}

}  // namespace

RelicHelperService::RelicHelperService(WorldFacade& facade)
    : facade_(facade), offeredRelics_(facade.Context().GetGroup(WorldMatcher::WorldRelicOfferIndex())) {}

std::vector<std::string> RelicHelperService::GetDisplayedRelicGuids() { return GetUserRelicGuidsDisplayed(facade_); }

int32_t RelicHelperService::GetRelicMaxLevel(WorldEntity*) {
    return AreaData::Constant<int32_t>(facade_, "RELIC_MAX_LEVEL");
}

// Adds the levels of the relic and its materials, skipping null entries, and cuts at the cap: 8
// with materials 3 and 2 makes 13, which a cap of 10 turns into 10. The 64-bit sum keeps many
// levels from overflowing before the cut.
int32_t RelicHelperService::GetExpectingRelicNextLevel(WorldEntity& relicE, const std::vector<WorldEntity*>& materialEs) {
    int64_t level = RelicLevel(relicE);
    for (const WorldEntity* materialE : materialEs) {
        if (materialE != nullptr) level += RelicLevel(*materialE);
    }
    return static_cast<int32_t>(std::min<int64_t>(level, GetRelicMaxLevel(&relicE)));
}

bool RelicHelperService::IsRelicMaxLevel(WorldEntity& relicE) {
    // A helper registered in the context decides the cap, so a replacement service is honoured
    // here too; otherwise this object does.
    IRelicHelperService* registered =
        facade_.Context().hasWorldRelicHelperService() ? facade_.Context().worldRelicHelperService().instance : nullptr;
    IRelicHelperService& helper = registered != nullptr ? *registered : *this;
    return RelicLevel(relicE) == helper.GetRelicMaxLevel(&relicE);
}

// One bought offer ends the sale for all; an empty group counts as on sale.
bool RelicHelperService::IsOfferedRelicsOnSale() {
    for (WorldEntity* e : offeredRelics_.GetEntities()) {
        if (e->hasWorldRelicOfferBought() && e->worldRelicOfferBought().Value) return false;
    }
    return true;
}

}  // namespace World
