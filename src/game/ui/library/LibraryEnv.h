#pragma once
// What the library and the collection book reach of the rest of the client: the contexts and
// the World facade, the asset service, the sounds, the analytics events, the publisher-edition
// flag, the story player and the main battle (its music and a restart request). The interface
// assembly provides it to the hub while the hub is open (LibraryBindings); a component reads it
// from the hub it was made under (`LibraryEnv::Of(*this)`), and the hub itself (modals, message
// popups, toasts, loading windows, the reward popup) is `UIBattle::Of(*this)`.
#include <functional>
#include <string>

#include "platform/engine/Services.h"

class Contexts;
namespace Meta {
class IEngineAssetService;
}
namespace World {
class WorldFacade;
}
namespace UI {
class IStoryPlayer;
}

namespace UI::VillageLibrary {

struct LibraryEnv {
    Contexts* contexts = nullptr;
    World::WorldFacade* world = nullptr;
    Meta::IEngineAssetService* assets = nullptr;
    std::function<void(const std::string& soundID)> playSound;
    // An analytics event of a category carrying an item.
    std::function<void(const std::string& category, const std::string& item)> logEvent;
    // The publisher edition (local configuration "feature.publish.vask") hides the legendary
    // and collection-book tabs.
    std::function<bool()> isPublishEdition;
    std::function<UI::IStoryPlayer*()> storyPlayer;
    // The battle music of "MainBattle".
    std::function<void()> playMainBattleMusic;
    // Asks "MainBattle" to restart; its restart event then plays a chapter's story. False when
    // the main battle is not fighting (no restart would come).
    std::function<bool()> restartMainBattle;

    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const LibraryEnv& Of(const Where& where) {
        return Engine::ServiceOf<LibraryEnv>(where);
    }
};

}  // namespace UI::VillageLibrary
