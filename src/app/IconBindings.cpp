/*
 * Connects the icon code and the board's buttons to the running client through static bindings,
 * and adds the shared pools to the scene. BindIcons sets the environment and the assets before it
 * creates the pool components, then binds the button actions. UnbindIcons replaces the bindings
 * with empty ones but leaves the pool objects in the scene.
 */
#include "IconBindings.h"

#include "game/ui/boards/ValuBoard.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/menu/BadgeDots.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/SceneObject.h"

#include <memory>
#include <utility>

namespace App {

Engine::SceneObject& BindIcons(const IconInputs& in, Engine::Scene& scene) {
    UI::Icons::IconEnv icons;
    icons.assets = in.assets;
    icons.gameData = in.gameData;
    icons.world = in.world;
    icons.events = in.bus;
    // Without a frame loop the icons get no clock.
    icons.clock = in.loop ? &in.loop->GetClock() : nullptr;
    UI::Icons::IconEnv::Bind(std::move(icons));
    UI::Asset::StatelessPrefabAssetPool::BindAssets(in.assets);
    // The scene owns this object; the reference returned at the end is valid only as long as the
    // scene keeps it.
    Engine::SceneObject* pools = &scene.Add(std::make_unique<Engine::SceneObject>("UIPools"));
    auto addPool = [pools](const char* name) -> Engine::SceneObject& {
        return pools->AddChild(std::make_unique<Engine::SceneObject>(name));
    };
    addPool("SPAPool").AddComponent<UI::Asset::StatelessPrefabAssetPool>();
    addPool("IconPool").AddComponent<UI::Icons::IconPool>();
    addPool("IconImagePool").AddComponent<UI::Icons::IconImagePool>();
    addPool("BadgeDotPool").AddComponent<UI::Badge::BadgeDotPool>();

    // Each action looks up the hub when it is called, so the ports can be bound before a hub
    // exists, and a press without one does nothing.
    UI::ValuBoardPorts ports;
    ports.openOptionMenu = [] {
        if (UIBattle* h = UIBattle::Instance()) h->PushModal("OptionMenu/OptionMenu");
    };
    ports.openValuInfo = [](const UI::ValuInfoRequest&) {
        if (UIBattle* h = UIBattle::Instance()) h->PushModal("Inven/InventoryUnavailablePopup");
    };
    ports.showUnlockRequiredToast = [](const std::string& unlockID) {
        if (UIBattle* h = UIBattle::Instance()) h->OpenRequireUnlockToastMessage(unlockID);
    };
    ports.openJewelShop = [] {
        if (UIBattle* h = UIBattle::Instance()) h->PushMenu("MainTabs/MarketTab_02");
    };
    UI::ValuBoardPorts::Bind(std::move(ports));
    return *pools;
}

void UnbindIcons() {
    UI::ValuBoardPorts::Bind({});
    UI::Icons::IconEnv::Bind({});
    UI::Asset::StatelessPrefabAssetPool::BindAssets(nullptr);
}

}  // namespace App
