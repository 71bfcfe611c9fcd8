#pragma once
// The icons' services (assets, game data, the World, the interface's bus, the clock), the
// interface's scene-wide object pools ("UIPools": the prefab, icon, icon-image and badge-dot
// pools) and what the valuables strip opens through the hub. Bound when the interface is made,
// unbound when it goes.
#include <functional>

namespace Engine {
class ServiceSet;
class FrameLoop;
class Scene;
class SceneObject;
}  // namespace Engine
namespace GameData::JsonObject {
class IGameData;
}
namespace Meta {
class IEngineAssetService;
}
namespace UI {
class EventManager;
}
namespace World {
class WorldFacade;
}

namespace UI::Assembly {

struct IconInputs {
    Meta::IEngineAssetService* assets = nullptr;
    std::function<const GameData::JsonObject::IGameData*()> gameData;
    World::WorldFacade* world = nullptr;
    UI::EventManager* bus = nullptr;
    Engine::FrameLoop* loop = nullptr;
    Engine::ServiceSet* services = nullptr;
};

// Binds the icons' services and the valuables strip's ports, and adds the pools' object to
// `scene`; returns it.
Engine::SceneObject& BindIcons(const IconInputs& in, Engine::Scene& scene);
void UnbindIcons(Engine::ServiceSet& services);

}  // namespace UI::Assembly
