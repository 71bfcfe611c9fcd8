/*
 * Fills one environment object with pointers and callbacks for the gear screens and puts it in the
 * service set, together with a port through which other screens open the slot-expansion popup.
 * Callbacks that need the hub hold only the service set's pointer and look the hub up on each
 * call, so without a hub they do nothing or return null. The asset callbacks instead keep the
 * asset service found at binding time. Unbinding withdraws both services.
 */
#include "game/ui/assembly/GearBindings.h"

#include "game/ui/assembly/Provide.h"
#include <utility>

#include "game/base/Log.h"
#include "game/meta/AssetService.h"
#include "game/meta/TextService.h"
#include "game/services/sound/AudioController.h"
#include "game/backend/gamelog/SDKHelper.h"
#include "game/base/types/Valu.h"
#include "game/ui/framework/ExpandInventoryPort.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/gear/ExpandInventoryPopup.h"
#include "game/ui/gear/GearEnv.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/sidemenu/ChoiceAndSalePopups.h"
#include "platform/engine/FrameLoop.h"

namespace UI::Assembly {

// parts.services must not be null, since it is dereferenced at the end, whereas parts.env may be:
// the world, contexts, helper and clock are then simply not filled in. The callbacks copy
// pointers, not parts itself, so the service set must outlive them.
void BindGearScreens(const ScreenBindings::Parts& parts) {
    Engine::ServiceSet* services = parts.services;
    const InterfaceAssembly::Env* env = parts.env;
    UI::Gear::GearEnv g;
    if (env != nullptr) {
        g.contexts = env->contexts;
        g.world = env->world;
        // env->unitHelper is a function that may be empty. It is called once here, so the gear
        // screens keep the helper that exists at binding time; a helper made later is not picked
        // up until the next bind.
        g.unitHelper = env->unitHelper ? env->unitHelper() : nullptr;
        if (env->loop != nullptr) {
            const Engine::Clock* clock = &env->loop->GetClock();
            // Holds the clock's address and reads it on each call, so the value is the current
            // frame's. The frame loop must therefore outlive the bound environment.
            g.unscaledDeltaTime = [clock] { return clock->UnscaledDeltaTime(); };
        }
    }
    g.bus = parts.bus;
    g.playSound = [](const std::string& soundID) { Controllers::AudioController::PlaySFX(soundID); };
    g.toast = [services](const std::string& textID) {
        if (UIBattle* h = UIBattle::Of(services)) h->OpenToastMessage(textID);
    };
    g.pushModal = [services](const std::string& path) -> Engine::SceneObject* {
        UIBattle* h = UIBattle::Of(services);
        return h ? h->PushModal(path) : nullptr;
    };
    g.pushMenu = [services](const std::string& path) -> Engine::SceneObject* {
        UIBattle* h = UIBattle::Of(services);
        return h ? h->PushMenu(path) : nullptr;
    };
    // Taken out of env once, so that the three prefab makers below capture a plain pointer and
    // need no env. When it is null they log the missing path and return null.
    Meta::IEngineAssetService* assets = env != nullptr ? env->assets : nullptr;
    g.makeUI = [assets](const std::string& path, Engine::SceneObject& parent) -> Engine::SceneObject* {
        auto prefab = assets != nullptr ? assets->LoadAssetPrefabUI(path) : std::nullopt;
        // Two separate failures end here: an empty optional (no service or no such asset) and a
        // result that holds no prefab. The optional has to be tested first, because the second
        // test dereferences it.
        if (!prefab || !prefab->prefab()) {
            ZR::Log::Warning("gear: the \"ui\" package has no " + path);
            return nullptr;
        }
        return &prefab->CreateInst(parent, false);
    };
    g.makePath = [assets](const std::string& path, Engine::SceneObject& parent) -> Engine::SceneObject* {
        auto prefab = assets != nullptr ? assets->LoadAssetPrefab(path) : std::nullopt;
        if (!prefab || !prefab->prefab()) {
            ZR::Log::Warning("gear: no package has " + path);
            return nullptr;
        }
        return &prefab->CreateInst(parent, false);
    };
    // Differs from the two makers above only in where it looks: the package name "ui_image" is
    // given explicitly, and path is the name within it.
    g.makeImage = [assets](const std::string& path, Engine::SceneObject& parent) -> Engine::SceneObject* {
        auto prefab = assets != nullptr ? assets->LoadAssetPrefab("ui_image", path) : std::nullopt;
        if (!prefab || !prefab->prefab()) {
            ZR::Log::Warning("gear: the \"ui_image\" package has no " + path);
            return nullptr;
        }
        return &prefab->CreateInst(parent, false);
    };
    g.openLoading = [services](const std::string& id) {
        if (UIBattle* h = UIBattle::Of(services)) h->OpenLoadingWindow(id, false);
    };
    g.closeLoading = [services](const std::string& id) {
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow(id);
    };
    g.text = [services](const std::string& id) {
        Meta::TextService* t = UI::TextEnv::Of(services).text;
        // Without a text service the id itself is returned, so a label shows its text id instead
        // of staying blank.
        return t != nullptr ? t->Get(id) : id;
    };
    g.notEnoughToast = [services](const ZR::Types::Valu::ValuObj& price) {
        if (UIBattle* h = UIBattle::Of(services)) h->OpenValuNotEnoughToastMessage({price});
    };
    // go is handed on to the popup as its callback, not called here; if there is no hub it is
    // dropped. The OK button is relabelled after opening, because the popup component exists only
    // then.
    g.offerDiamondShop = [services](std::function<void()> go) {
        UIBattle* h = UIBattle::Of(services);
        Engine::SceneObject* o = h != nullptr ? h->OpenMsgPopup("POPUP_LACK_DIA_TITLE", "POPUP_LACK_DIA_DESC", UI::MsgPopup::ButtonFlag::OK,
                                                                std::move(go), "UI_MESSAGE_POPUP")
                                              : nullptr;
        if (auto* popup = o != nullptr ? o->GetComponent<UI::MsgPopup>() : nullptr)
            popup->SetButtonText(UI::MsgPopup::ButtonFlag::OK, "INAPPSHOP_BTN_HOTLINK");
    };
    g.openJewelShop = [services] {
        UIBattle* h = UIBattle::Of(services);
        Engine::SceneObject* o = h != nullptr ? h->PushMenu(std::string(UI::Shop::Market::kTemplate)) : nullptr;
        // The tab is chosen on the market component after the menu is pushed. If the pushed object
        // has no such component, the menu stays open with no tab selected from here.
        if (auto* market = o != nullptr ? o->GetComponent<UI::Shop::Market>() : nullptr)
            market->Initialized(UI::Shop::MainTabType::Ordinary, UI::Shop::SubTabType::Jewel);
    };
    g.logEvent = [](const std::string& category, const std::string& item) { Controllers::SDKHelper::LogEvent(category, item, false); };
    g.openRewards = [services](const std::vector<ZR::Res::AddValuResult>& rewards) {
        if (UIBattle* h = UIBattle::Of(services)) h->OpenCommonValuPopupUI(rewards, "", "");
    };
    g.openRelicSale = [services](const std::string& relicID) {
        UIBattle* h = UIBattle::Of(services);
        Engine::SceneObject* o = h != nullptr ? h->PushModal(UI::SideMenu::InventoryItemSellPopup::kTemplate) : nullptr;
        if (auto* popup = o != nullptr ? o->GetComponent<UI::SideMenu::InventoryItemSellPopup>() : nullptr)
            popup->Initialize(relicID);
    };
    // g is moved from here, so every field has to be set above this line.
    Provide(*parts.services, std::move(g));
    // The screens that offer more hero slots open the popup through the framework's port.
    Provide(*parts.services, UI::ExpandInventoryPort{[services](const UI::ExpandInventoryRequest& request) {
        UIBattle* h = UIBattle::Of(services);
        Engine::SceneObject* o = h != nullptr ? h->PushModal(UI::Gear::ExpandInventoryPopup::kTemplate) : nullptr;
        auto* popup = o != nullptr ? o->GetComponent<UI::Gear::ExpandInventoryPopup>() : nullptr;
        // false tells the caller that nothing opened and that its callbacks will not run; the
        // hall's openExpandSlotPopup turns it into a log warning.
        if (popup == nullptr) return false;
        popup->Init(request.slotLimitId, "");
        // A request may leave either callback empty. Calling an empty std::function throws, so a
        // do-nothing function takes its place and the popup can call both events without testing
        // them.
        popup->ExpandedEvent = request.onExpanded ? request.onExpanded : [] {};
        popup->ExpandFinishedEvent = request.onFinished ? request.onFinished : [] {};
        return true;
    }});
}

// Withdraws in the reverse order of binding: the port first, then the environment.
void UnbindGearScreens(Engine::ServiceSet& services) {
    Withdraw<UI::ExpandInventoryPort>(services);
    Withdraw<UI::Gear::GearEnv>(services);
}

}  // namespace UI::Assembly
