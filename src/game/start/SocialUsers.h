#pragma once
// The World context's social-user entities: one per game user id, found through the primary
// index on World.Social.PlGaUIDComponent.
#include <string>

#include "contexts/WorldContext.h"

namespace World {

// The entity that carries this game user id; made with only that component when absent.
WorldEntity* GetSocialUserEntity(WorldContext& context, const std::string& gaUID);

}  // namespace World
