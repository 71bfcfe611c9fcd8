#pragma once
// What the icons, boards and gauges reach of the rest of the client: the asset service their
// templates come from, the game data, the World facade, the interface event bus and the frame
// clock (press, click and hold times use its unscaled step). The interface assembly (or a test)
// provides them to the hub's service set; a missing service is handled as "nothing there": no
// template, no row, no amount.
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

    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const IconEnv& Of(const Where& where) {
        return Engine::ServiceOf<IconEnv>(where);
    }

    // Shortcuts over the services of the hub `where` lies under.
    template <class Where>
    static const GameData::JsonObject::IGameData* GD(const Where& where) {
        return Of(where).CurrentGameData();
    }
    template <class Where>
    static World::WorldFacade* World(const Where& where) {
        return Of(where).world;
    }
    template <class Where>
    static UI::EventManager* Events(const Where& where) {
        return Of(where).events;
    }
    // The frame's real-time step; 0 without a clock.
    template <class Where>
    static float UnscaledDeltaTime(const Where& where) {
        return Of(where).UnscaledStep();
    }
    // The frame's game-time step; 0 without a clock.
    template <class Where>
    static float DeltaTime(const Where& where) {
        return Of(where).Step();
    }
    template <class Where>
    static void PlaySfx(const Where& where, const std::string& sfxID) {
        Of(where).Play(sfxID);
    }

    const GameData::JsonObject::IGameData* CurrentGameData() const;
    float UnscaledStep() const;
    float Step() const;
    // Plays through playSfx, else through the sound-effect facade.
    void Play(const std::string& sfxID) const;
};

}  // namespace UI::Icons
