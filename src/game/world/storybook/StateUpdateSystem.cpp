/*
 * Walks the story-book group on each tick of the throttle and leaves the decision about each
 * entity's state to UpdateStoryBookState.
 */
#include "game/world/storybook/StateUpdateSystem.h"

#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldQuests.h"

namespace World::StoryBook {

StateUpdateSystem::StateUpdateSystem(WorldFacade& f)
    : f_(f), _storyBook(f.Context().GetGroup(WorldMatcher::WorldStoryBookID())) {}

void StateUpdateSystem::Execute() {
    if (!counter_.Tick()) return;
    for (WorldEntity* e : _storyBook.GetEntities(members_)) UpdateStoryBookState(f_, *e);
}

}  // namespace World::StoryBook
