#pragma once
// The assessment systems of the World tree: the state and counts of a single quest whenever
// its play or mission count changes, and every 31st step the states of the achievements and
// the event achievements.
#include <vector>

#include "contexts/WorldContext.h"
#include "game/world/WorldThrottle.h"
#include "platform/ecs/Group.h"
#include "platform/ecs/Systems.h"

namespace World {
class WorldFacade;
}

namespace World::Asmt {

// Watches the content-open instances that have an open id, a play count and a mission count;
// keeps those whose open quest instance names an assessment of the single type, then stores
// their state (only when it changed) and their counts (always).
class SingleUpdateSelfSystem final : public Ecs::ReactiveSystem<WorldEntity> {
public:
    explicit SingleUpdateSelfSystem(WorldFacade& f);

protected:
    bool Filter(WorldEntity* entity) override;
    void ExecuteEntities(std::vector<WorldEntity*>& entities) override;

private:
    WorldFacade& f_;
};

class AchieveUpdateSystem final : public Ecs::IExecuteSystem {
public:
    explicit AchieveUpdateSystem(WorldFacade& f);
    void Execute() override;

private:
    WorldFacade& f_;
    Ecs::Group<WorldEntity>& _achieveGroup;
    Ecs::Group<WorldEntity>& _evtAchiGroup;
    std::vector<WorldEntity*> members_;  // the snapshot walked, its storage kept between steps
    EveryUpdateCounter counter_;
};

}  // namespace World::Asmt
