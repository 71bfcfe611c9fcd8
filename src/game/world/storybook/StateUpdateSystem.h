#pragma once
// Every 31st World step: each story book's state moves on when its unlock conditions hold
// (locked to unlockable) or its chapters are all rewarded (playing to finished).
#include <vector>

#include "contexts/WorldContext.h"
#include "game/world/WorldThrottle.h"
#include "platform/ecs/Group.h"
#include "platform/ecs/Systems.h"

namespace World {
class WorldFacade;
}

namespace World::StoryBook {

class StateUpdateSystem final : public Ecs::IExecuteSystem {
public:
    explicit StateUpdateSystem(WorldFacade& f);
    void Execute() override;

private:
    WorldFacade& f_;
    Ecs::Group<WorldEntity>& _storyBook;
    std::vector<WorldEntity*> members_;  // the snapshot walked, its storage kept between steps
    EveryUpdateCounter counter_;
};

}  // namespace World::StoryBook
