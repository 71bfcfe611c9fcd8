/*
 * Fills one SideMenuEnv with pointers and callbacks and puts it in the service set, so that the
 * screens reach the hub, the World and the packages through it. The callbacks that need the hub
 * look it up at the moment they are called and cope with there being none. Pointers from the parts
 * and their env are copied at bind time, so what they point to has to live as long as the binding.
 * Unbinding takes the environment out of the set by its type.
 */
#include "game/ui/assembly/SideMenuBindings.h"

#include "game/ui/assembly/Provide.h"
#include <string>
#include <utility>

#include "game/base/Log.h"
#include "contexts/MetaContext.h"
#include "game/meta/AssetService.h"
#include "game/meta/LocalConfigService.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/gear/GearDetailInfoPopup.h"
#include "game/ui/gear/RelicDetailInfoPopup.h"
#include "game/ui/dungeon/ExpectationMenuBar.h"
#include "game/ui/lobby/ProgressMapData.h"
#include "game/ui/shop/Shop.h"
#include "game/root/Contexts.h"
#include "game/ui/sidemenu/ChoiceAndSalePopups.h"
#include "game/ui/sidemenu/SideMenuEnv.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/UIControls.h"

namespace UI::Assembly {

// parts.services and parts.env must both be set, as they are dereferenced without a check. The
// World, the assets, the contexts and the loop inside env may be null.
void BindSideMenuScreens(const ScreenBindings::Parts& parts) {
    Engine::ServiceSet* services = parts.services;
    const InterfaceAssembly::Env* env = parts.env;
    // Captures the service set and not the hub, so a stored callback finds the hub that is current
    // when it runs and never keeps a pointer to one that has gone.
    auto hub = [services]() -> UIBattle* { return UIBattle::Of(services); };
    UI::SideMenu::SideMenuEnv s;
    s.contexts = env->contexts;
    s.events = parts.bus;
    s.world = env->world;
    Meta::IEngineAssetService* assets = env->assets;
    s.assets = assets;
    // subPath is relative to the "ui" package. A missing package or prefab ends in a log line and
    // nullptr, so the caller must test the result; otherwise the new object already hangs under
    // parent.
    s.instantiate = [assets](const std::string& subPath, Engine::SceneObject& parent) -> Engine::SceneObject* {
        auto prefab = assets ? assets->LoadAssetPrefabUI(subPath) : std::nullopt;
        if (!prefab) {
            ZR::Log::Warning("missions: the \"ui\" package has no " + subPath);
            return nullptr;
        }
        return &prefab->CreateInst(parent, false);
    };
    s.pushMenu = [hub](const std::string& path) -> Engine::SceneObject* {
        UIBattle* h = hub();
        return h ? h->PushMenu(path) : nullptr;
    };
    s.pushModal = [hub](const std::string& path) -> Engine::SceneObject* {
        UIBattle* h = hub();
        return h ? h->PushModal(path) : nullptr;
    };
    // The clock belongs to the frame loop and is only borrowed here; without a loop the pointer is
    // null.
    s.clock = env->loop ? &env->loop->GetClock() : nullptr;
    s.openLoading = [hub](const std::string& id, bool full) {
        if (UIBattle* h = hub()) h->OpenLoadingWindow(id, full);
    };
    s.closeLoading = [hub](const std::string& id) {
        if (UIBattle* h = hub()) h->CloseLoadingWindow(id);
    };
    s.toast = [hub](const std::string& textID) {
        if (UIBattle* h = hub()) h->OpenToastMessage(textID);
    };
    s.requireUnlockToast = [hub](const std::string& unlockID) {
        if (UIBattle* h = hub()) h->OpenRequireUnlockToastMessage(unlockID, 0);
    };
    s.openRewards = [hub](const std::vector<ZR::Res::AddValuResult>& rewards) {
        if (UIBattle* h = hub()) h->OpenCommonValuPopupUI(rewards, "", "");
    };
    s.openQuestRewardTooltip = [hub](float x, float y, const std::string& id) {
        if (UIBattle* h = hub()) h->OpenQuestRewardTooltip({x, y}, id);
    };
    // Empties both the modals and the menus, where closeAllModals leaves the menus open.
    s.closeAllScreens = [hub] {
        if (UIBattle* h = hub()) {
            h->ForceCloseAllModals();
            h->ForceCloseAllMenu();
        }
    };
    s.closeAllModals = [hub] {
        if (UIBattle* h = hub()) h->ForceCloseAllModals();
    };
    // The popup has to be pushed before it can be filled, because the component that takes the
    // gear sits on the pushed object. Each link of the chain may be null: with no hub there is no
    // object, with no object no component, and Initialize is skipped.
    s.openStoredGearDetail = [hub](int gearEid) {
        UIBattle* h = hub();
        Engine::SceneObject* o = h ? h->PushModal("Gear/GearDetailInfoPopup") : nullptr;
        if (auto* popup = o ? o->GetComponent<UI::Gear::UIGearDetailInfoPopup>() : nullptr)
            popup->Initialize(UI::Gear::EGearDetailInfoType::COLD_GEAR, gearEid, -1);
    };
    s.openStoredRelicDetail = [hub](const std::string& relicID) {
        UIBattle* h = hub();
        // The relic's detail closes every earlier modal first.
        Engine::SceneObject* o = h ? h->PushModal(UI::Gear::RelicDetailInfoPopup::kTemplate, true) : nullptr;
        if (auto* popup = o ? o->GetComponent<UI::Gear::RelicDetailInfoPopup>() : nullptr) popup->Init(relicID);
    };
    // tab must be the number of a MainTabIndex value, since the cast does not check its range.
    s.selectMainTab = [hub](int tab) {
        UIBattle* h = hub();
        if (UI::IMainTabBar* bar = h ? h->GetMainTabToggleBar() : nullptr) bar->SelectTab(static_cast<UI::MainTabIndex>(tab));
    };
    s.playSfx = [](const std::string& id) { Controllers::AudioController::PlaySFX(id); };
    s.logEvent = [](const std::string& category, const std::string& item) {
        ZR::Log::Debug("analytics: " + category + " / " + item);
    };
    // onClosed marks the end of the reward step, whether or not a popup was shown. With a hub it
    // runs when the popup closes; with none, popup is null and onClosed runs at once, before this
    // call returns. A caller can therefore continue its flow from there in both cases.
    s.openRewardsThen = [hub](const std::vector<ZR::Res::AddValuResult>& rewards, std::function<void()> onClosed) {
        UIBattle* h = hub();
        UI::ModalUI* popup = h ? h->OpenCommonValuPopupUI(rewards, "", "") : nullptr;
        if (popup != nullptr)
            popup->OnClose.AddListener([onClosed] {
                // An empty std::function throws when called, hence the test before each use.
                if (onClosed) onClosed();
            });
        else if (onClosed)
            onClosed();
    };
    s.openMarket = [hub] {
        UIBattle* h = hub();
        Engine::SceneObject* o = h ? h->PushMenu(std::string("MainTabs/MarketTab_02")) : nullptr;
        if (auto* market = o ? o->GetComponent<UI::Shop::Market>() : nullptr) market->Initialized(UI::Shop::MainTabType::Ordinary, UI::Shop::SubTabType::Daily);
    };
    Contexts* contexts = env->contexts;
    s.isAccountAnyConnected = [contexts] { return contexts != nullptr && UI::MainLobby::IsAccountAnyConnected(&contexts->start()); };
    // Walks down from the hub's object: first to the object named "Tabs", then to the first
    // ExpectationMenuBar below it, whose nightmare button is then clicked. If either is not found,
    // nothing happens.
    s.selectNightmareOnMap = [hub] {
        UIBattle* h = hub();
        Engine::SceneObject* tabs = h ? UI::FindDeep(*h->gameObject(), "Tabs") : nullptr;
        // A lambda cannot name itself, so the recursion goes through a std::function captured by
        // reference. That holds because find is used only while this call runs.
        std::function<UI::Dungeon::ExpectationMenuBar*(Engine::SceneObject&)> find = [&find](Engine::SceneObject& o) -> UI::Dungeon::ExpectationMenuBar* {
            if (auto* bar = o.GetComponent<UI::Dungeon::ExpectationMenuBar>()) return bar;
            // Depth first, the object before its children: a bar on the first child's grandchild
            // is found before one on the second child.
            for (const auto& child : o.children())
                if (auto* bar = find(*child)) return bar;
            return nullptr;
        };
        if (UI::Dungeon::ExpectationMenuBar* bar = tabs != nullptr ? find(*tabs) : nullptr) bar->ClickDungeonButton(UI::EExpectaionType::NIGHTMARE, false);
    };
    // Answers true only when the popup was filled with the product and onPurchased was hooked to
    // it. On false onPurchased is dropped and will not run.
    s.openGoodsInfo = [hub](const GameData::JsonObject::ShopPrd& product, std::function<void()> onPurchased) {
        UIBattle* h = hub();
        Engine::SceneObject* o = h ? h->PushModal("Market/Market_GoodsInfoPopup", true, "UI_POPUP") : nullptr;
        auto* info = o != nullptr ? o->GetComponent<UI::Shop::M1ProductInfo>() : nullptr;
        if (info == nullptr) return false;
        info->Initialize(product);
        // The callback moves into the listener, so it lives on after this function returns.
        info->PurchaseCompletedEvent->AddListener([onPurchased = std::move(onPurchased)] {
            if (onPurchased) onPurchased();
        });
        return true;
    };
    s.displayPrice = [services = parts.services](const GameData::JsonObject::ShopPrd& product) {
        return UI::Shop::DisplayPrice(services, product);
    };
    // False also when the contexts or the config service are not there. The service's presence is
    // tested before it is fetched.
    s.isLanguageKorean = [contexts] {
        MetaContext* meta = contexts != nullptr ? &contexts->meta() : nullptr;
        const Meta::LocalConfigService* config = meta != nullptr && meta->hasMetaLocalConfigService() ? meta->LocalConfigService() : nullptr;
        return config != nullptr && config->IsLanguageKorean();
    };
    // Has to stay last: s is moved away here, so a callback assigned afterwards would not reach
    // the screens.
    Provide(*parts.services, std::move(s));
}

void UnbindSideMenuScreens(Engine::ServiceSet& services) { Withdraw<UI::SideMenu::SideMenuEnv>(services); }

}  // namespace UI::Assembly
