#pragma once
// What the icons, boards and gauges reach of the rest of the client: the asset service their
// templates come from, the game data, the World facade, the interface event bus and the frame
// clock (press, click and hold times use its unscaled step). The launcher (or a test) binds
// them once; a missing service is handled as "nothing there": no template, no row, no amount.
// Texts go through UI::TextEnv.
#include <functional>
#include <string>
#include "platform/engine/Services.h"

namespace Meta {
class IEngineAssetService;
}
namespace GameData::JsonObject {
class IGameData;
}
namespace World {
class WorldFacade;
}
namespace Engine {
class Clock;
}

namespace UI {
class EventManager;
}

namespace UI::Icons {

struct IconEnv {
    Meta::IEngineAssetService* assets = nullptr;
    std::function<const GameData::JsonObject::IGameData*()> gameData;
    World::WorldFacade* world = nullptr;
    UI::EventManager* events = nullptr;
    const Engine::Clock* clock = nullptr;
    // Plays an interface sound effect; none plays it through the sound-effect facade.
    std::function<void(const std::string& sfxID)> playSfx;

    static void Bind(IconEnv env);
    static const IconEnv& Current();
    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const IconEnv& Of(const Where& where) {
        return Engine::ServiceOf<IconEnv>(where);
    }

    // Shortcuts over the bound services.
    static const GameData::JsonObject::IGameData* GD();
    static World::WorldFacade* World() { return Current().world; }
    static UI::EventManager* Events() { return Current().events; }
    // The frame's real-time step; 0 without a clock.
    static float UnscaledDeltaTime();
    // The frame's game-time step; 0 without a clock.
    static float DeltaTime();
    static void PlaySfx(const std::string& sfxID);
};

}  // namespace UI::Icons
