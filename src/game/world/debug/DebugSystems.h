#pragma once
// The World tree's group of debugging systems; it holds none in this client.
#include "game/contexts/Feature.h"

namespace World::Debug {

class DebugSystems final : public Feature {
public:
    DebugSystems() : Feature("World.Debug.DebugSystems") {}
};

}  // namespace World::Debug
