#pragma once
// Relics on the account: the placed relics (entities with a relic guid owned by the player), the
// relic in a region's place of one part, whether a stored relic would be better there, and the
// lock and new marks the player changes, locally at once and then on the server.
#include <string>
#include <vector>

#include "game/base/gamedata/RecordEnums.h"
#include "game/world/WorldFacade.h"
#include "platform/ecs/Matcher.h"

namespace World {

// All of the relic guid and the owned flag.
Ecs::Matcher DisplayedUserRelicMatcher();
bool IsDisplayedUserRelic(const WorldEntity& e);
std::vector<WorldEntity*> GetUserRelicsDisplayed(WorldFacade& f);
std::vector<std::string> GetUserRelicGuidsDisplayed(WorldFacade& f);
// The first placed relic of that region and part, or null.
WorldEntity* GetUserRelicIn(WorldFacade& f, GameEnums::Region region, GameEnums::RelicPart part);
// A held stored relic of that region and part has a higher grade than the placed one (any held
// one counts for an empty place).
bool HasBetterColdRelicFor(WorldFacade& f, GameEnums::Region region, GameEnums::RelicPart part);
// Sets the lock mark and sends "gallery/setRelicLocked"; an unknown guid, a relic without the
// mark or an unchanged value sends nothing.
void SetRelicLocked(WorldFacade& f, const std::string& relicGuid, bool locked);
// Clears every relic's new mark and sends the cleared guids in one "gallery/unsetNewAdded";
// nothing is sent when none was marked.
void UnsetNewAddedForAllRelics(WorldFacade& f);
void UnsetNewAddedForRelicGuid(WorldFacade& f, const std::string& relicGuid);

}  // namespace World
