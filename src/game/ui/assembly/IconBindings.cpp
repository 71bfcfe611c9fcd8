/*
 * Provides the icons' environment, builds the scene's shared pools under one "UIPools" object, and
 * provides the ports through which the valuables strip opens its screens. Those ports share one
 * helper that checks that the template exists before asking the hub to push it. Unbinding
 * withdraws the two services but leaves the pools object in the scene, which owns it.
 */
#include "game/ui/assembly/IconBindings.h"

#include "game/ui/assembly/Provide.h"
#include "game/base/Log.h"
#include "game/meta/AssetService.h"
#include "game/ui/boards/ValuBoard.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/icons/IconSlots.h"
#include "game/ui/menu/BadgeDots.h"
#include "game/ui/sidemenu/Inventory.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/SceneObject.h"

#include <memory>
#include <utility>

namespace UI::Assembly {

// in.services must be set, as it is dereferenced; the loop may be null, which leaves the icons
// without a clock.
Engine::SceneObject& BindIcons(const IconInputs& in, Engine::Scene& scene) {
    UI::Icons::IconEnv icons;
    icons.assets = in.assets;
    icons.gameData = in.gameData;
    icons.world = in.world;
    icons.events = in.bus;
    icons.clock = in.loop ? &in.loop->GetClock() : nullptr;
    Provide(*in.services, std::move(icons));
    Engine::SceneObject* pools = &scene.Add(std::make_unique<Engine::SceneObject>("UIPools"));
    // Each pool sits on its own named child of UIPools, so the pools live and go with that object.
    auto addPool = [pools](const char* name) -> Engine::SceneObject& {
        return pools->AddChild(std::make_unique<Engine::SceneObject>(name));
    };
    addPool("SPAPool").AddComponent<UI::Asset::StatelessPrefabAssetPool>().SetAssets(in.assets);
    addPool("IconPool").AddComponent<UI::Icons::IconPool>();
    addPool("IconImagePool").AddComponent<UI::Icons::IconImagePool>();
    addPool("IdleStackEffectPool").AddComponent<UI::Icons::IdleStackEffectPool>();
    addPool("BadgeDotPool").AddComponent<UI::Badge::BadgeDotPool>();

    // The screens the currency strip opens come with their own screens' work; until a template
    // is in the "ui" package the push is refused with its reason in the log, never silently.
    Meta::IEngineAssetService* assets = in.assets;
    // Copied out of in, which is only a reference: the ports below are called long after this
    // function has returned.
    Engine::ServiceSet* services = in.services;
    // menu selects PushMenu, otherwise PushModal; what serves only the log. A missing market
    // template, for example, logs: the jewel shop does not open: the "ui" package has no
    // MainTabs/MarketTab_02. A missing hub returns null without a log line.
    auto push = [assets, services](const char* subPath, const char* what, bool menu) -> Engine::SceneObject* {
        UIBattle* h = UIBattle::Of(services);
        if (h == nullptr) return nullptr;
        if (assets == nullptr || !assets->LoadAssetPrefabUI(subPath)) {
            ZR::Log::Warning(std::string("the ") + what + " does not open: the \"ui\" package has no " + subPath);
            return nullptr;
        }
        return menu ? h->PushMenu(std::string(subPath)) : h->PushModal(std::string(subPath));
    };
    UI::ValuBoardPorts ports;
    ports.openOptionMenu = [push] { push("OptionMenu/OptionMenu", "option menu", false); };
    // The information popup is filled with the valuable and its texts before it shows.
    ports.openValuInfo = [push](const UI::ValuInfoRequest& request) {
        // A request without a valuable is refused before the push, so no empty popup appears.
        if (!request.valu) return;
        Engine::SceneObject* o = push(UI::SideMenu::UIInventoryItemInfoPopup::kTemplate, "valuable's information popup", false);
        auto* popup = o != nullptr ? o->GetComponent<UI::SideMenu::UIInventoryPopup>() : nullptr;
        if (popup == nullptr) return;
        popup->Initialize(*request.valu, request.nameText, request.descTextID, request.categoryTextID);
    };
    ports.showUnlockRequiredToast = [services](const std::string& unlockID) {
        if (UIBattle* h = UIBattle::Of(services)) h->OpenRequireUnlockToastMessage(unlockID);
    };
    ports.openJewelShop = [push] { push("MainTabs/MarketTab_02", "jewel shop", true); };
    Provide(*in.services, std::move(ports));
    return *pools;
}

// Withdraws in reverse order of binding, the strip's ports before the icons' environment.
void UnbindIcons(Engine::ServiceSet& services) {
    Withdraw<UI::ValuBoardPorts>(services);
    Withdraw<UI::Icons::IconEnv>(services);
}

}  // namespace UI::Assembly
