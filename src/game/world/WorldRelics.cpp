/*
 * Answers questions about relics by walking groups of the World context, and writes the lock and
 * new marks. The placed-relic queries share one matcher, so they agree on what counts as placed,
 * and the comparison with stored relics starts from the placed one. The mark setters change the
 * entity first and then send the call, and they return early when there is nothing to change.
 */
#include "game/world/WorldRelics.h"

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/GearRecords.h"

namespace World {

namespace {

// The relic request handlers only look at whether the call went through.
template <ZR::Proto::EndpointTag E>
ReplySteps<E> NoChanges() {
    // The mark is already on the entity when the call goes out, so applyChanges is turned off and
    // the other steps keep their defaults.
    ReplySteps<E> steps;
    steps.applyChanges = false;
    return steps;
}

}  // namespace

Ecs::Matcher DisplayedUserRelicMatcher() {
    return WorldMatcher::AllOf({&WorldMatcher::WorldRelicGuid(), &WorldMatcher::WorldUserOwned()});
}

// Tests the same two conditions as DisplayedUserRelicMatcher on a single entity; the two must
// change together.
bool IsDisplayedUserRelic(const WorldEntity& e) { return e.hasWorldRelicGuid() && e.isWorldUserOwned(); }

std::vector<WorldEntity*> GetUserRelicsDisplayed(WorldFacade& f) {
    std::vector<WorldEntity*> relics;
    for (WorldEntity* e : f.Context().GetGroup(DisplayedUserRelicMatcher())) relics.push_back(e);
    return relics;
}

std::vector<std::string> GetUserRelicGuidsDisplayed(WorldFacade& f) {
    std::vector<std::string> guids;
    for (WorldEntity* e : GetUserRelicsDisplayed(f)) guids.push_back(e->worldRelicGuid().Value);
    return guids;
}

WorldEntity* GetUserRelicIn(WorldFacade& f, GameEnums::Region region, GameEnums::RelicPart part) {
    for (WorldEntity* e : f.Context().GetGroup(DisplayedUserRelicMatcher())) {
        // Relics without a game-data row are passed over, so a caller may read the row of a
        // non-null result without checking it again.
        if (!e->hasWorldGDRelic() || e->worldGDRelic().Value == nullptr) continue;
        const auto& row = *e->worldGDRelic().Value;
        if (row.Region() == region && row.Part() == part) return e;
    }
    return nullptr;
}

bool HasBetterColdRelicFor(WorldFacade& f, GameEnums::Region region, GameEnums::RelicPart part) {
    const WorldEntity* placed = GetUserRelicIn(f, region, part);
    // An empty place counts as grade -1, so a stored relic of grade 0 already beats it. With grade
    // 3 placed, a stored 3 is not better and a stored 4 is.
    const int32_t current = placed != nullptr ? placed->worldGDRelic().Value->grade : -1;
    for (WorldEntity* e : f.Context().GetGroup(WorldMatcher::WorldDepotColdRelicID())) {
        // A depot entity can remain with a count of 0; it is not held and must not count.
        if (!e->hasWorldDepotColdRelicCount() || e->worldDepotColdRelicCount().Value == 0) continue;
        if (!e->hasWorldDepotColdRelicIDObj() || e->worldDepotColdRelicIDObj().GDRelic == nullptr) continue;
        const auto& row = *e->worldDepotColdRelicIDObj().GDRelic;
        if (row.Region() == region && row.Part() == part && row.grade > current) return true;
    }
    return false;
}

void SetRelicLocked(WorldFacade& f, const std::string& relicGuid, bool locked) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldRelicGuid(f.Context(), relicGuid);
    if (e == nullptr || !e->hasWorldConfLocked() || e->worldConfLocked().Value == locked) return;
    e->ReplaceWorldConfLocked(locked);
    ZR::Param::GallerySetRelicLocked prm;
    prm.relicGuid = relicGuid;
    prm.locked = locked;
    f.SendSeq<ZR::Endpoint::GallerySetRelicLocked>(prm, NoChanges<ZR::Endpoint::GallerySetRelicLocked>());
}

void UnsetNewAddedForAllRelics(WorldFacade& f) {
    ZR::Param::RelicUnsetNewAdded prm;
    std::vector<WorldEntity*> relics;
    // Walks all entities with a relic guid, not just the player's own, and copies them first so
    // that no mark is replaced during the walk over the group.
    for (WorldEntity* e : f.Context().GetGroup(WorldMatcher::WorldRelicGuid())) relics.push_back(e);
    for (WorldEntity* e : relics) {
        if (!e->hasWorldConfNewAdded() || !e->worldConfNewAdded().Value) continue;
        prm.relicGuids.push_back(e->worldRelicGuid().Value);
        e->ReplaceWorldConfNewAdded(false);
    }
    if (prm.relicGuids.empty()) return;
    f.SendSeq<ZR::Endpoint::GalleryUnsetNewAdded>(prm, NoChanges<ZR::Endpoint::GalleryUnsetNewAdded>());
}

void UnsetNewAddedForRelicGuid(WorldFacade& f, const std::string& relicGuid) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldRelicGuid(f.Context(), relicGuid);
    if (e == nullptr || !e->hasWorldConfNewAdded() || !e->worldConfNewAdded().Value) return;
    e->ReplaceWorldConfNewAdded(false);
    ZR::Param::RelicUnsetNewAdded prm;
    prm.relicGuids.push_back(relicGuid);
    f.SendSeq<ZR::Endpoint::GalleryUnsetNewAdded>(prm, NoChanges<ZR::Endpoint::GalleryUnsetNewAdded>());
}

}  // namespace World
