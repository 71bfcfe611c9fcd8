#pragma once
// What the shop screens reach of the rest of the client: the World facade (its shop records,
// calls and content openings), the game data, the "ui" package for card, badge and container
// templates, the music, and the lobby's return. The interface assembly provides it to the hub
// while the hub is open (ShopBindings); a component reads it from the hub it was made under
// (`ShopEnv::Of(*this)`), and the hub itself is `UIBattle::Of(*this)`.
#include <functional>
#include <string>
#include "platform/engine/Services.h"

namespace Engine {
class SceneObject;
}
namespace GameData::JsonObject {
class IGameData;
}
namespace World {
class WorldFacade;
}
namespace Meta {
class TextService;
}

namespace UI::Shop {

struct ShopEnv {
    World::WorldFacade* world = nullptr;
    std::function<const GameData::JsonObject::IGameData*()> gameData;
    Meta::TextService* text = nullptr;
    // Instantiates a template of the "ui" package under a parent; none when it is missing.
    std::function<Engine::SceneObject*(const std::string& subPath, Engine::SceneObject& parent)> instantiate;
    // The music: keep what plays now, play the shop's own, bring back what was kept.
    std::function<void()> saveMusic;
    std::function<void()> playShopMusic;
    std::function<void()> restoreMusic;
    std::function<void(const std::string& soundID)> playInsertSfx;
    // Back to the lobby: the bottom menu selects its current tab again and the idle battle shows.
    std::function<void()> returnToLobby;
    // The bottom menu goes to its main tab.
    std::function<void()> toMainTab;
    // The refund-notice page in the system browser (its address comes from the configuration).
    std::function<void()> openRefundPage;
    // The analytics: an event of a category and an item (not one-time), and a pack's purchase.
    std::function<void(const std::string& category, const std::string& item)> logEvent;
    std::function<void(const std::string& type, const std::string& item, double price)> logPurchase;
    // The unscaled seconds of the last frame (the box opening's waits).
    std::function<float()> unscaledDeltaTime;
    // The publisher edition ("feature.publish.vask" of the local configuration).
    bool publisherEdition = false;

    const GameData::JsonObject::IGameData* GameData() const { return gameData ? gameData() : nullptr; }
    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const ShopEnv& Of(const Where& where) {
        return Engine::ServiceOf<ShopEnv>(where);
    }
};

}  // namespace UI::Shop
