#pragma once
// What the dungeon screens reach of the rest of the client: the World facade (unlocks), the
// sounds, the unit figures and the abyss floor views. The interface assembly provides it to the
// hub while the hub is open (DungeonBindings); a component reads it from the hub it was made under
// (`DungeonEnv::Of(*this)`).
#include <functional>
#include <string>
#include "platform/engine/Services.h"

namespace World {
class WorldFacade;
}
namespace Engine {
class SceneObject;
}

namespace UI::Dungeon {

struct DungeonEnv {
    World::WorldFacade* world = nullptr;
    std::function<void(const std::string& soundID)> playSound;
    // A unit's figure from its prefab path, made under `parent`; none when it does not load.
    std::function<Engine::SceneObject*(const std::string& prefabPath, Engine::SceneObject& parent)> loadFigure;
    // A new abyss floor view ("Room/AbyssFloorView") outside the interface's canvases; none
    // when the template does not load.
    std::function<Engine::SceneObject*()> createFloorView;

    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const DungeonEnv& Of(const Where& where) {
        return Engine::ServiceOf<DungeonEnv>(where);
    }
};

}  // namespace UI::Dungeon
