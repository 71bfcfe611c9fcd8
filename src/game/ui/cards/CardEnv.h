#pragma once
// What the cards reach of the rest of the client: the asset service, the World context with its
// facade and unit helper, the text service and game data, the frame's input, clock and
// interface event system, and the hub's menu and toast calls. The interface assembly provides it
// to the hub (ScreenBindings); a card reads it from the hub it was made under
// (`CardEnv::Of(*this)`). A missing service is treated as absent (no template, no entity, no text).
#include <cstdint>
#include <functional>
#include <string>
#include "platform/engine/Services.h"

namespace Engine {
class EventSystem;
class Clock;
struct InputState;
class SceneObject;
}  // namespace Engine
namespace Meta {
class IEngineAssetService;
class TextService;
class GameDataQueries;
}  // namespace Meta
namespace GameData::JsonObject {
class IGameData;
}
namespace World {
class WorldFacade;
class UnitHelperService;
class IWorldInstService;
}  // namespace World
class WorldContext;
class WorldEntity;
class BattleContext;
class BattleManagerContext;

namespace UI {

struct CardEnv {
    Meta::IEngineAssetService* assets = nullptr;
    WorldContext* world = nullptr;
    World::WorldFacade* facade = nullptr;
    World::UnitHelperService* unitHelper = nullptr;
    World::IWorldInstService* inst = nullptr;
    Meta::TextService* text = nullptr;
    const GameData::JsonObject::IGameData* gameData = nullptr;
    const Meta::GameDataQueries* queries = nullptr;  // gear names
    // The frame's pointer input, the interface event system (selected object, dpi) and the
    // clock whose unscaled delta the hold timers use.
    const Engine::InputState* input = nullptr;
    Engine::EventSystem* events = nullptr;
    const Engine::Clock* clock = nullptr;
    // The hub: opens a menu template of the "ui" package (returns its instance, or none) and
    // shows the requires-unlock toast of an unlock id with a skip count.
    std::function<Engine::SceneObject*(const std::string& subPath)> pushMenu;
    std::function<void(const std::string& unlockID, std::int32_t skipCount)> openRequireUnlockToast;
    // The contexts of a battle by name (none: the shared contexts' battle of that name).
    std::function<BattleContext*(const std::string& battleName)> battle;
    std::function<BattleManagerContext*(const std::string& battleName)> battleManager;
    // Opens the party management screen of a party id on a pushed menu.
    std::function<void(Engine::SceneObject& menu, const std::string& partyID)> openManageParty;

    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const CardEnv& Of(const Where& where) {
        return Engine::ServiceOf<CardEnv>(where);
    }

    // Helpers over the services.
    WorldEntity* Entity(std::int32_t id) const;         // the World entity of an id, or none
    std::string Text(const std::string& textID) const;  // the id itself when no text service
    std::string TextFormat(const std::string& textID, const std::string& value) const;
    float UnscaledDeltaTime() const;
};

}  // namespace UI

namespace UI {
// Registers every card component with the template registry and the card templates' contracts.
void RegisterCardTemplateTypes();
}  // namespace UI
