#pragma once
// The World facade's ports in the running client: the game server, the game time and the
// content openings of the Start facade, the game data, texts and queries of the game-data and
// text services, the game-log client, the settings store and the build's test flag.
#include "game/world/WorldFacade.h"

namespace Start {
class StartFacade;
}
namespace Meta {
class GameDataService;
class TextService;
}  // namespace Meta
namespace Engine {
class SettingsStore;
}

namespace World {

// The services must outlive the facade. The unit-helper ports (party power, gear power, skill
// effects) stay empty until the world services exist.
WorldPorts ClientPorts(Start::StartFacade& start, Meta::GameDataService& gameData, const Meta::TextService* texts,
                       const Engine::SettingsStore* settings);

}  // namespace World
