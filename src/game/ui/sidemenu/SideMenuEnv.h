#pragma once
// What the side menu and the missions menu reach outside themselves: the contexts, the World
// facade, and the hub's parts they open (menus, loading windows, toasts, the require-unlock
// toast, the common reward popup, the quest reward tooltip) and its sounds. The interface
// assembly provides it to the hub when the hub opens (SideMenuBindings), and a component reads
// it from the hub it was made under; a missing service is "not there" and
// the step that needs it is skipped.
#include <functional>
#include <string>
#include <vector>
#include "platform/engine/Services.h"


class Contexts;
namespace Engine {
class Clock;
class SceneObject;
}  // namespace Engine
namespace ZR::Res {
struct AddValuResult;
}
namespace GameData::JsonObject {
class ShopPrd;
}
namespace Meta {
class IEngineAssetService;
}  // namespace Meta
namespace World {
class WorldFacade;
}

namespace UI {
class EventManager;
}

namespace UI::SideMenu {

struct SideMenuEnv {
    Contexts* contexts = nullptr;
    // The interface's event bus (the side menu hears the idle rewards' arrival on it).
    UI::EventManager* events = nullptr;
    World::WorldFacade* world = nullptr;
    // The engine assets (the reward flights' image settings).
    Meta::IEngineAssetService* assets = nullptr;
    std::function<Engine::SceneObject*(const std::string& subPath)> pushMenu;
    // A modal over the others (earlier modals kept).
    std::function<Engine::SceneObject*(const std::string& subPath)> pushModal;
    const Engine::Clock* clock = nullptr;
    // An instance of a "ui" template under the parent; none when the package lacks it.
    std::function<Engine::SceneObject*(const std::string& subPath, Engine::SceneObject& parent)> instantiate;
    std::function<void(const std::string& openerID, bool fullCover)> openLoading;
    std::function<void(const std::string& openerID)> closeLoading;
    std::function<void(const std::string& textID)> toast;
    std::function<void(const std::string& unlockID)> requireUnlockToast;
    std::function<void(const std::vector<ZR::Res::AddValuResult>& rewards)> openRewards;
    std::function<void(float x, float y, const std::string& pointRewardID)> openQuestRewardTooltip;
    std::function<void(const std::string& sfxID)> playSfx;
    // Closes every popup, then every menu; selects a tab of the bottom bar (its index).
    std::function<void()> closeAllScreens;
    std::function<void(int mainTab)> selectMainTab;
    // Closes every popup (the menus stay).
    std::function<void()> closeAllModals;
    // The detail popups of the inventory's stored gear (its entity) and stored relics (the relic
    // kind), opened by another screen family.
    std::function<void(int gearEid)> openStoredGearDetail;
    std::function<void(const std::string& relicID)> openStoredRelicDetail;
    // The analytics event of a category and an item (not one-time).
    std::function<void(const std::string& category, const std::string& item)> logEvent;
    // The event windows: the common reward popup with a step once it closes (at once when no
    // popup opens); the shop at its ordinary tab's daily page; whether the account is linked to
    // a sign-in provider; the world map's expedition bar at the nightmare dungeon.
    std::function<void(const std::vector<ZR::Res::AddValuResult>& rewards, std::function<void()> onClosed)> openRewardsThen;
    std::function<void()> openMarket;
    std::function<bool()> isAccountAnyConnected;
    std::function<void()> selectNightmareOnMap;
    // The newbie package window: the shop's goods popup over the product (earlier popups
    // closed; false when it does not open), told once a purchase of it completed; the price
    // the shop shows for the product; whether the local configuration's language is Korean.
    std::function<bool(const GameData::JsonObject::ShopPrd& product, std::function<void()> onPurchased)> openGoodsInfo;
    std::function<std::string(const GameData::JsonObject::ShopPrd& product)> displayPrice;
    std::function<bool()> isLanguageKorean;

    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const SideMenuEnv& Of(const Where& where) {
        return Engine::ServiceOf<SideMenuEnv>(where);
    }
};

}  // namespace UI::SideMenu
