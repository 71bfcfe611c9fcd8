#include "game/ui/assembly/ShopBindings.h"

#include "game/ui/assembly/Provide.h"
#include <memory>
#include <utility>

#include "game/base/Log.h"
#include "game/meta/AssetService.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/Music.h"
#include "game/ui/boards/ValuBoard.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/menu/BottomMenus.h"
#include "game/ui/shop/JewelDelivery.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/shop/ShopEnv.h"
#include "platform/engine/FrameLoop.h"

namespace UI::Assembly {
namespace {

// The jewel button's opener as the strip's own binding made it, given back on unbind.
std::function<void()>& PreviousJewelShop() {
    static std::function<void()> previous;
    return previous;
}

// The targeted-offer starter, alive while the shop is bound.
std::unique_ptr<UI::Shop::ShopCRMUpdater>& CRMUpdater() {
    static std::unique_ptr<UI::Shop::ShopCRMUpdater> updater;
    return updater;
}

}  // namespace

void BindShopScreens(const ScreenBindings::Parts& parts) {
    Engine::ServiceSet* services = parts.services;
    const InterfaceAssembly::Env* env = parts.env;
    UI::EventManager* bus = parts.bus;
    UI::Shop::ShopEnv shop;
    shop.world = env ? env->world : nullptr;
    if (env) shop.gameData = env->gameData;
    shop.text = UI::TextEnv::Of(services).text;
    shop.publisherEdition = env != nullptr && env->publisherEdition;
    Meta::IEngineAssetService* assets = env ? env->assets : nullptr;
    shop.instantiate = [assets](const std::string& subPath, Engine::SceneObject& parent) -> Engine::SceneObject* {
        auto prefab = assets ? assets->LoadAssetPrefabUI(subPath) : std::nullopt;
        if (!prefab) {
            ZR::Log::Warning("shop: the \"ui\" package has no " + subPath);
            return nullptr;
        }
        return &prefab->CreateInst(parent, false);
    };
    shop.saveMusic = [services] {
        if (Sound::BGMPlayer* bgm = Sound::BGMPlayer::Of(services)) bgm->SavePlayingInfo();
    };
    shop.playShopMusic = [services] {
        if (Sound::BGMPlayer* bgm = Sound::BGMPlayer::Of(services))
            bgm->PlayBGM(Sound::EDefaultBGMType::MARKET_ORDINARY, false, "");
    };
    shop.restoreMusic = [services] {
        if (Sound::BGMPlayer* bgm = Sound::BGMPlayer::Of(services)) bgm->LoadPlayingInfo();
    };
    shop.playInsertSfx = [](const std::string& soundID) { Controllers::AudioController::PlayInsertSFX(soundID); };
    shop.returnToLobby = [bus] {
        if (bus == nullptr) return;
        bus->TriggerEvent<UI::IBottomMenuEventHandler>(
            [](UI::IBottomMenuEventHandler& h) { h.ToggleBottomMenuTab(UI::BottomMenu::TAB_NOW_INDEX); });
        bus->TriggerEvent<UI::IViewEventHandler>([](UI::IViewEventHandler& h) { h.ShowIdleBattle(); });
    };
    shop.toMainTab = [bus] {
        if (bus != nullptr)
            bus->TriggerEvent<UI::IBottomMenuEventHandler>(
                [](UI::IBottomMenuEventHandler& h) { h.ToggleBottomMenuTab(2); });
    };
    // No refund-notice address is configured for this client: the button says so.
    shop.openRefundPage = [] { ZR::Log::Warning("shop: no refund-notice page is configured"); };
    if (env != nullptr && env->loop != nullptr) {
        const Engine::Clock* clock = &env->loop->GetClock();
        shop.unscaledDeltaTime = [clock] { return clock->UnscaledDeltaTime(); };
    }
    Provide(*parts.services, std::move(shop));
    CRMUpdater().reset();
    if (env != nullptr && env->world != nullptr) CRMUpdater() = std::make_unique<UI::Shop::ShopCRMUpdater>(*env->world);

    UI::ValuBoardPorts ports = Provided<UI::ValuBoardPorts>(*parts.services);
    PreviousJewelShop() = ports.openJewelShop;
    ports.openJewelShop = [services] {
        UI::Shop::Market::Open(services, UI::Shop::MainTabType::Ordinary, UI::Shop::SubTabType::Jewel);
    };
    Provide(*parts.services, std::move(ports));
}

void UnbindShopScreens(Engine::ServiceSet& services) {
    CRMUpdater().reset();
    Withdraw<UI::Shop::ShopEnv>(services);
    UI::ValuBoardPorts ports = Provided<UI::ValuBoardPorts>(services);
    ports.openJewelShop = std::move(PreviousJewelShop());
    PreviousJewelShop() = {};
    Provide(services, std::move(ports));
}

}  // namespace UI::Assembly
