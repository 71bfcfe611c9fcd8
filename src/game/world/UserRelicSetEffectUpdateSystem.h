#pragma once
// Keeps the account's relic sets in effect (WorldRelicUserSetEffect) current when relics are put
// on display or their display components are replaced; it replaces the list only when the sets
// change. A relic taken off display is not collected: the caller that takes it off runs the
// relic rebuilds itself.
//
//   tree.Add<World::UserRelicSetEffectUpdateSystem>(unitHelper);
#include <memory>

#include "contexts/WorldContext.h"
#include "platform/ecs/Systems.h"

namespace World {

class UnitHelperService;

class UserRelicSetEffectUpdateSystem final : public Ecs::ReactiveSystem<WorldEntity> {
public:
    explicit UserRelicSetEffectUpdateSystem(UnitHelperService& helper);

protected:
    bool Filter(WorldEntity* entity) override;
    void ExecuteEntities(std::vector<WorldEntity*>& entities) override;

private:
    UnitHelperService& helper_;
};

}  // namespace World
