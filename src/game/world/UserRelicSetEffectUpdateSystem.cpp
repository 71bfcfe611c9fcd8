/*
 * When a batch holds relics that still pass the display check, the guids of all displayed relics
 * are gathered afresh and given to the helper, so the batch serves only as a trigger.
 */
#include "game/world/UserRelicSetEffectUpdateSystem.h"

#include "game/world/UnitHelperService.h"
#include "game/world/WorldRelics.h"

namespace World {

UserRelicSetEffectUpdateSystem::UserRelicSetEffectUpdateSystem(UnitHelperService& helper)
    : ReactiveSystem(helper.Context().CreateCollector(DisplayedUserRelicMatcher())), helper_(helper) {}

bool UserRelicSetEffectUpdateSystem::Filter(WorldEntity* entity) { return IsDisplayedUserRelic(*entity); }

void UserRelicSetEffectUpdateSystem::ExecuteEntities(std::vector<WorldEntity*>&) {
    helper_.UpdateUserRelicSetEffect(GetUserRelicGuidsDisplayed(helper_.Facade()));
}

}  // namespace World
