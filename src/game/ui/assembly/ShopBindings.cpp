/*
 * Gives the shop its environment of assets, music, logging and navigation callbacks, and points
 * the currency strip's jewel button at the shop. Binding saves the button's current opener in a
 * record kept in the hub's service set, next to the targeted-offer updater. Unbinding reads that
 * record to stop the updater and put the opener back, so no state lives outside the set. The
 * service set must not be null, and callbacks that use it or the bus rely on both outliving the
 * binding.
 */
#include "game/ui/assembly/ShopBindings.h"

#include "game/ui/assembly/Provide.h"
#include <functional>
#include <memory>
#include <utility>

#include "game/backend/gamelog/SDKHelper.h"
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

// What the shop's binding keeps in its hub's set while bound: the targeted-offer starter, and
// the jewel button's opener as the strip's own binding made it, given back on unbind.
struct ShopBinding {
    // Being a unique_ptr, this makes the record move-only, which is why it is moved into the
    // service set.
    std::unique_ptr<UI::Shop::ShopCRMUpdater> crmUpdater;
    std::function<void()> previousJewelShop;
};

}  // namespace

void BindShopScreens(const ScreenBindings::Parts& parts) {
    Engine::ServiceSet* services = parts.services;
    const InterfaceAssembly::Env* env = parts.env;
    UI::EventManager* bus = parts.bus;
    UI::Shop::ShopEnv shop;
    shop.world = env ? env->world : nullptr;
    // Copies the getter without calling it, so the shop fetches game data when it needs it and
    // sees what is loaded then.
    if (env) shop.gameData = env->gameData;
    shop.text = UI::TextEnv::Of(services).text;
    shop.publisherEdition = env != nullptr && env->publisherEdition;
    Meta::IEngineAssetService* assets = env ? env->assets : nullptr;
    // Captures the asset service pointer by value. A missing service or prefab logs a warning and
    // returns null, so the shop must accept an absent piece.
    shop.instantiate = [assets](const std::string& subPath, Engine::SceneObject& parent) -> Engine::SceneObject* {
        auto prefab = assets ? assets->LoadAssetPrefabUI(subPath) : std::nullopt;
        if (!prefab) {
            ZR::Log::Warning("shop: the \"ui\" package has no " + subPath);
            return nullptr;
        }
        return &prefab->CreateInst(parent, false);
    };
    shop.saveMusic = [services] {
        // The player is looked up at each call and may be absent. Starting the shop music does not
        // save what was playing, so saveMusic has to run before playShopMusic for restoreMusic to
        // bring the earlier track back.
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
        // The bottom menu is switched first and the idle battle view is shown after it, both
        // through bus events, so the shop needs no pointer to either.
        bus->TriggerEvent<UI::IBottomMenuEventHandler>(
            [](UI::IBottomMenuEventHandler& h) { h.ToggleBottomMenuTab(UI::BottomMenu::TAB_NOW_INDEX); });
        bus->TriggerEvent<UI::IViewEventHandler>([](UI::IViewEventHandler& h) { h.ShowIdleBattle(); });
    };
    shop.toMainTab = [bus] {
        if (bus != nullptr)
            bus->TriggerEvent<UI::IBottomMenuEventHandler>(
                [](UI::IBottomMenuEventHandler& h) { h.ToggleBottomMenuTab(2); });
    };
    shop.logEvent = [](const std::string& category, const std::string& item) {
        Controllers::SDKHelper::LogEvent(category, item, false);
    };
    shop.logPurchase = [](const std::string& type, const std::string& item, double price) {
        Controllers::SDKHelper::LogPurchaseEvent(type, item, price);
    };
    // No refund-notice address is configured for this client: the button says so.
    shop.openRefundPage = [] { ZR::Log::Warning("shop: no refund-notice page is configured"); };
    if (env != nullptr && env->loop != nullptr) {
        // The function is set only when there is a frame loop, and it holds the loop's clock by
        // pointer, so the loop must outlive the binding.
        const Engine::Clock* clock = &env->loop->GetClock();
        shop.unscaledDeltaTime = [clock] { return clock->UnscaledDeltaTime(); };
    }
    Provide(*parts.services, std::move(shop));

    // Works on a copy of the ports so that the others keep their values when the set is provided
    // again with just the jewel opener changed.
    UI::ValuBoardPorts ports = Provided<UI::ValuBoardPorts>(*parts.services);
    // A binding made again lets its earlier offer starter go first.
    if (ShopBinding* earlier = services->Find<ShopBinding>()) earlier->crmUpdater.reset();
    ShopBinding binding;
    // Without a world there is no updater; the record is still stored, because unbinding needs the
    // saved opener.
    if (env != nullptr && env->world != nullptr)
        binding.crmUpdater = std::make_unique<UI::Shop::ShopCRMUpdater>(*env->world);
    // Must be read before the opener is replaced below; otherwise unbinding would put the shop's
    // own opener back.
    binding.previousJewelShop = ports.openJewelShop;
    services->Set(std::move(binding));
    ports.openJewelShop = [services] {
        UI::Shop::Market::Open(services, UI::Shop::MainTabType::Ordinary, UI::Shop::SubTabType::Jewel);
    };
    Provide(*parts.services, std::move(ports));
}

void UnbindShopScreens(Engine::ServiceSet& services) {
    std::function<void()> previousJewelShop;
    if (ShopBinding* binding = services.Find<ShopBinding>()) {
        binding->crmUpdater.reset();
        // Moved to a local first, because clearing the record from the set would destroy the
        // opener with it.
        previousJewelShop = std::move(binding->previousJewelShop);
    }
    services.Clear<ShopBinding>();
    Withdraw<UI::Shop::ShopEnv>(services);
    // The ports are read afresh, so changes made to the other ports while the shop was bound are
    // kept. If no record was found, the opener put back is empty.
    UI::ValuBoardPorts ports = Provided<UI::ValuBoardPorts>(services);
    ports.openJewelShop = std::move(previousJewelShop);
    Provide(services, std::move(ports));
}

}  // namespace UI::Assembly
