#pragma once
// The one-frame clean-up of the World context: at the end of each World step every entity
// that carries a component marked for clean-up is destroyed, whether or not anything
// reacted to it.
#include <vector>

#include "contexts/WorldContext.h"
#include "contexts/WorldMatcher.h"
#include "game/contexts/Feature.h"
#include "platform/ecs/Matcher.h"
#include "platform/ecs/Systems.h"

namespace World {

// Destroys, in its clean-up step, every entity of the group of one component. The group is
// copied into a reused buffer first, so each destruction may leave the group safely and a
// step without such entities allocates nothing.
class DestroyEntitiesCleanupSystem : public Ecs::ICleanupSystem {
public:
    DestroyEntitiesCleanupSystem(WorldContext& context, const Ecs::Matcher& matcher);
    void Cleanup() override;

private:
    Ecs::Group<WorldEntity>& _group;
    std::vector<WorldEntity*> _buffer;
};

}  // namespace World

#define ZR_WORLD_DESTROY_SYSTEM(Stem)                                                        \
    class Destroy##Stem##WorldSystem final : public World::DestroyEntitiesCleanupSystem {    \
    public:                                                                                  \
        explicit Destroy##Stem##WorldSystem(WorldContext& context)                           \
            : DestroyEntitiesCleanupSystem(context, WorldMatcher::Stem()) {}                 \
    };

ZR_WORLD_DESTROY_SYSTEM(WorldEventFade)
ZR_WORLD_DESTROY_SYSTEM(WorldEventOpenLoadingWindow)
ZR_WORLD_DESTROY_SYSTEM(WorldEventCloseLoadingWindow)
ZR_WORLD_DESTROY_SYSTEM(WorldProxyEarnValu)
ZR_WORLD_DESTROY_SYSTEM(WorldProxyServerResp)
ZR_WORLD_DESTROY_SYSTEM(WorldProxyUpdateAccountPower)
ZR_WORLD_DESTROY_SYSTEM(WorldProxyUpdateUIStat)
ZR_WORLD_DESTROY_SYSTEM(WorldProxyUpdateUserNightmareBuff)
ZR_WORLD_DESTROY_SYSTEM(WorldBattleStatusChangedEvent)
ZR_WORLD_DESTROY_SYSTEM(WorldBattleUnitActiveSkillUsed)
ZR_WORLD_DESTROY_SYSTEM(WorldDestroyed)

#undef ZR_WORLD_DESTROY_SYSTEM

// The eleven clean-up systems, in the order they run. The World systems tree adds this
// feature as its last child, after the World event systems, so a one-frame entity is
// announced to its listeners before it is destroyed.
class WorldCleanupSystems final : public Feature {
public:
    explicit WorldCleanupSystems(WorldContext& context);
};
