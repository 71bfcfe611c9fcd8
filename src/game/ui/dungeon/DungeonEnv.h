#pragma once
// What the dungeon screens reach of the rest of the client: the World facade (unlocks) and the
// sounds. The interface assembly binds it while the hub is open (DungeonBindings).
#include <functional>
#include <string>

namespace World {
class WorldFacade;
}

namespace UI::Dungeon {

struct DungeonEnv {
    World::WorldFacade* world = nullptr;
    std::function<void(const std::string& soundID)> playSound;

    static void Bind(DungeonEnv env);
    static const DungeonEnv& Current();
};

}  // namespace UI::Dungeon
