/*
 * Repeated calls with one id give one entity, because the id component added on a miss is what the
 * next lookup finds.
 */
#include "game/start/SocialUsers.h"

#include "contexts/WorldEntityIndices.h"

namespace World {

WorldEntity* GetSocialUserEntity(WorldContext& context, const std::string& gaUID) {
    if (auto* entity = ContextsExtensions::GetEntityWithWorldSocialPlGaUID(context, gaUID)) return entity;
    auto* entity = context.CreateEntity();
    entity->AddWorldSocialPlGaUID(gaUID);
    return entity;
}

}  // namespace World
