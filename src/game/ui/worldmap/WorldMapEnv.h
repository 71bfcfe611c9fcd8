#pragma once
// What the world map and the zone info popup reach of the rest of the client: the World facade
// (the current zone, unlocks, friends, openings, the game data), the Start context (the
// openings' changes), templates of the "ui" and "worldmap" packages, sounds, the hub's toasts
// and stacks, the event bus, the pinch of the interface's event system, the zone switch of the
// main battle and the shared unit view. The interface assembly provides it to the hub while the
// hub is open (WorldMapBindings); a component reads it from the hub it was made under
// (`WorldMapEnv::Of(*this)`).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "platform/engine/Services.h"

namespace Engine {
class SceneObject;
struct RenderTexture;
}  // namespace Engine
namespace World {
class WorldFacade;
}
class StartContext;
namespace UI {
class EventManager;
}

namespace UI::WorldMap {

struct WorldMapEnv {
    World::WorldFacade* world = nullptr;
    // The Start context: the content openings whose changes the map follows.
    StartContext* start = nullptr;
    UI::EventManager* bus = nullptr;
    // Instantiates a template of a package ("ui", "worldmap") under a parent; none when missing.
    std::function<Engine::SceneObject*(const std::string& bundle, const std::string& subPath, Engine::SceneObject& parent)> instantiate;
    std::function<void(const std::string& soundID)> playSound;
    // The insert sound of a screen being entered (one at a time; the main tab stops it).
    std::function<void(const std::string& soundID)> playInsertSound;
    std::function<void(const std::string& textID)> toast;
    std::function<void(const std::string& unlockID)> unlockToast;
    // Pushes a template of the "ui" package as a modal (earlier modals kept, no opening sound)
    // or as a menu; none when it does not load.
    std::function<Engine::SceneObject*(const std::string& subPath)> pushModal;
    std::function<Engine::SceneObject*(const std::string& subPath)> pushMenu;
    // Sets (or, with none, clears) the receiver of the event system's pinch.
    std::function<void(std::function<void(float delta)>)> setPinchHandler;
    // The screen size the interface is laid out on.
    std::function<float()> screenWidth, screenHeight;
    // The zone switch of the main battle (a restart for the zone, the battle's pool cleared).
    std::function<void(std::int32_t zone)> enterZone;
    // The power of the party "Default".
    std::function<std::int64_t()> defaultPartyPower;
    // The shared unit view's picture (none when there is no view) and its clearing.
    std::function<std::shared_ptr<Engine::RenderTexture>()> unitViewTexture;
    std::function<void()> clearUnitView;

    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const WorldMapEnv& Of(const Where& where) {
        return Engine::ServiceOf<WorldMapEnv>(where);
    }
};

}  // namespace UI::WorldMap
