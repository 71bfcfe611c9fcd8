#include "game/ui/assembly/IconBindings.h"

#include "game/base/Log.h"
#include "game/meta/AssetService.h"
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

namespace UI::Assembly {

Engine::SceneObject& BindIcons(const IconInputs& in, Engine::Scene& scene) {
    UI::Icons::IconEnv icons;
    icons.assets = in.assets;
    icons.gameData = in.gameData;
    icons.world = in.world;
    icons.events = in.bus;
    icons.clock = in.loop ? &in.loop->GetClock() : nullptr;
    UI::Icons::IconEnv::Bind(std::move(icons));
    UI::Asset::StatelessPrefabAssetPool::BindAssets(in.assets);
    Engine::SceneObject* pools = &scene.Add(std::make_unique<Engine::SceneObject>("UIPools"));
    auto addPool = [pools](const char* name) -> Engine::SceneObject& {
        return pools->AddChild(std::make_unique<Engine::SceneObject>(name));
    };
    addPool("SPAPool").AddComponent<UI::Asset::StatelessPrefabAssetPool>();
    addPool("IconPool").AddComponent<UI::Icons::IconPool>();
    addPool("IconImagePool").AddComponent<UI::Icons::IconImagePool>();
    addPool("BadgeDotPool").AddComponent<UI::Badge::BadgeDotPool>();

    // The screens the currency strip opens come with their own screens' work; until a template
    // is in the "ui" package the push is refused with its reason in the log, never silently.
    Meta::IEngineAssetService* assets = in.assets;
    auto push = [assets](const char* subPath, const char* what, bool menu) {
        UIBattle* h = UIBattle::Instance();
        if (h == nullptr) return;
        if (assets == nullptr || !assets->LoadAssetPrefabUI(subPath)) {
            ZR::Log::Warning(std::string("the ") + what + " does not open: the \"ui\" package has no " + subPath);
            return;
        }
        if (menu)
            h->PushMenu(std::string(subPath));
        else
            h->PushModal(std::string(subPath));
    };
    UI::ValuBoardPorts ports;
    ports.openOptionMenu = [push] { push("OptionMenu/OptionMenu", "option menu", false); };
    ports.openValuInfo = [push](const UI::ValuInfoRequest& request) {
        ZR::Log::Debug("currency strip: information of " + request.nameText);
        push("Inven/InventoryUnavailablePopup", "valuable's information popup", false);
    };
    ports.showUnlockRequiredToast = [](const std::string& unlockID) {
        if (UIBattle* h = UIBattle::Instance()) h->OpenRequireUnlockToastMessage(unlockID);
    };
    ports.openJewelShop = [push] { push("MainTabs/MarketTab_02", "jewel shop", true); };
    UI::ValuBoardPorts::Bind(std::move(ports));
    return *pools;
}

void UnbindIcons() {
    UI::ValuBoardPorts::Bind({});
    UI::Icons::IconEnv::Bind({});
    UI::Asset::StatelessPrefabAssetPool::BindAssets(nullptr);
}

}  // namespace UI::Assembly
