/*
 * Fills the environment through which the hero inventory and hall screens reach the World, the
 * hub, the event bus, settings and logging, and puts it in the service set. The hub is looked up
 * on each call, while the World pointers are read once at binding. The ascension factory is the
 * exception: it goes back to the assembly's env on each call and builds a new service with its own
 * set of ports. Slot expansion goes through the port that the gear bindings provide, so it opens
 * only while they are bound.
 */
#include "game/ui/assembly/HallBindings.h"

#include "game/ui/assembly/Provide.h"
#include <string>
#include <utility>

#include "game/backend/gamelog/SDKHelper.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/base/Log.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/HubPorts.h"
#include "game/world/ascension/AscensionService.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/assembly/UnitBindings.h"
#include "game/ui/framework/ExpandInventoryPort.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/hall/HallEnv.h"
#include "game/ui/party/ManageParty.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/types/Valu.h"
#include "game/ui/sidemenu/Inventory.h"
#include "game/world/WorldFacade.h"
#include "game/ui/framework/SceneEnv.h"
#include "platform/engine/SettingsStore.h"

namespace UI::Assembly {

// parts.services must not be null; parts.env and parts.bus may be. Several callbacks keep these
// raw pointers, so the service set, env and bus must outlive the bound environment.
void BindHallScreens(const ScreenBindings::Parts& parts) {
    Engine::ServiceSet* services = parts.services;
    const InterfaceAssembly::Env* env = parts.env;
    UI::Hall::HallEnv h;
    if (env != nullptr) {
        h.contexts = env->contexts;
        h.time = env->time;
        h.world = env->world;
        h.unitHelper = env->unitHelper ? env->unitHelper() : nullptr;
        // Like the unit helper, this is a function called once at binding, and only if it is set;
        // the screens keep the pointer it returned.
        h.worldInst = env->worldInst ? env->worldInst() : nullptr;
    }
    h.playSound = [](const std::string& soundID) { Controllers::AudioController::PlaySFX(soundID); };
    h.toast = [services](const std::string& textID) {
        if (UIBattle* hub = UIBattle::Of(services)) hub->OpenToastMessage(textID);
    };
    // navigation is passed on by address and belongs to the caller, so this callback does not
    // extend its life beyond the call.
    h.openUnitDetail = [services](const std::string& partyID, std::int32_t unitEid,
                                  const std::vector<std::int32_t>& navigation) {
        OpenUnitDetail(services, partyID, unitEid, &navigation, false, {});
    };
    h.openManageParty = [services](const std::string& partyID, std::int32_t buttonFlags) {
        UIBattle* hub = UIBattle::Of(services);
        Engine::SceneObject* menu = hub != nullptr ? hub->PushMenu("Party/ManageParty") : nullptr;
        auto* manage = menu != nullptr ? menu->GetComponent<UI::Party::ManageParty>() : nullptr;
        // One test covers a missing hub, a refused push and a menu without the component. Only
        // then is the party opened, followed by the choice of its buttons.
        if (manage == nullptr) return;
        manage->Open(partyID);
        manage->ShowButton(buttonFlags);
    };
    // The slot-expansion popup of the gear screens, through its port.
    h.openExpandSlotPopup = [services](const std::string& slotLimitID, std::function<void()> onExpanded,
                                       std::function<void()> onFinished) {
        // Both callbacks are moved into the request. When the popup does not open they are
        // destroyed with it and do not run, and the warning is the only trace.
        if (!UI::ExpandInventoryPort::Open(services, {slotLimitID, std::move(onExpanded), std::move(onFinished)}))
            ZR::Log::Warning("the slot-expansion popup of " + slotLimitID + " did not open");
    };
    h.storeSetting = [services](const std::string& key, std::int32_t value) {
        // With no settings store the value is dropped silently.
        if (Engine::SettingsStore* settings = UI::SceneEnv::Of(services).settings) settings->SetInt(key, value);
    };
    h.logEvent = [](const std::string& category, const std::string& item) { Controllers::SDKHelper::LogEvent(category, item); };
    // The hall's tabs and the upgrade show each make their own ascension service.
    h.makeAscensionService =
        [env, services](std::function<void()> refused) -> std::unique_ptr<World::Ascension::IAscensionService> {
        World::WorldFacade* world = env != nullptr ? env->world : nullptr;
        World::UnitHelperService* helper = env != nullptr && env->unitHelper ? env->unitHelper() : nullptr;
        if (world == nullptr || helper == nullptr) return nullptr;
        World::Ascension::AscensionPorts ports;
        ports.openLoadingWindow = [services](const std::string& id, bool full) {
            if (UIBattle* hub = UIBattle::Of(services)) hub->OpenLoadingWindow(id, full);
        };
        ports.closeLoadingWindow = [services](const std::string& id) {
            if (UIBattle* hub = UIBattle::Of(services)) hub->CloseLoadingWindow(id);
        };
        ports.restartIdleBattle = [env] {
            // env needs no null test here, because the ports are built only once a world has been
            // found through it. With no contexts, or no "IdleBattle" manager, no restart is
            // requested. Otherwise the request is a new entity carrying the restart component,
            // with a party change as its reason.
            if (BattleManagerContext* idle = env->contexts ? env->contexts->battleManager("IdleBattle") : nullptr)
                idle->CreateEntity()->ReplaceBtlMgrProxyRestart({BtlMgr::Proxy::RestartReason::ReasonT::PartyChange, 0});
        };
        ports.logEvent = [](const std::string& category, const std::string& item) { Controllers::SDKHelper::LogEvent(category, item); };
        // refused comes from whoever asked for this service, so each service reports refusals to
        // its own owner.
        ports.refused = std::move(refused);
        return std::make_unique<World::Ascension::AscensionService>(*world, *helper, std::move(ports));
    };
    // The item's detail of the inventory's family: its name, description and sub-category texts.
    h.openItemDetail = [services = parts.services](const ZR::Types::Valu::ValuObj& item) -> UI::ModalUI* {
        UIBattle* hub = UIBattle::Of(services);
        // Read from the bound hall environment at call time, so once that environment is withdrawn
        // this does not rely on a World pointer captured earlier.
        World::WorldFacade* world = UI::Hall::HallEnv::Of(services).world;

        const auto* gameData = world != nullptr ? world->GameData() : nullptr;
        // The chain leaves row null for a missing world, missing game data, a valuable that is not
        // an item (ITM unset) or an item id without a record. All of them end in the null return
        // below, before anything is pushed.
        const auto* row = gameData != nullptr && item.ITM ? gameData->Get<GameData::JsonObject::Item>(item.ITM->itemID) : nullptr;
        if (hub == nullptr || row == nullptr) return nullptr;
        // The record's category picks the template: "enchant" opens the soul detail popup, any
        // other value the plain item popup. Both are then filled through the same UIInventoryPopup
        // component, so either template has to carry one.
        const char* path = row->category == "enchant" ? UI::SideMenu::UInventorySoulDetailInfoPopup::kTemplate
                                                      : UI::SideMenu::UIInventoryItemInfoPopup::kTemplate;
        Engine::SceneObject* o = hub->PushModal(std::string(path));
        auto* popup = o != nullptr ? o->GetComponent<UI::SideMenu::UIInventoryPopup>() : nullptr;
        if (popup == nullptr) return nullptr;
        popup->Initialize(item, row->NameText(), row->DescTextID(), row->SubCatTextID());
        return popup;
    };
    UI::EventManager* bus = parts.bus;
    h.showValu = [bus](const std::vector<std::int32_t>& kinds) {
        if (bus == nullptr) return;
        std::vector<UI::EValuBoardCurrencyType> shown;
        // The numbers are cast unchecked and keep their order, so callers must pass values of
        // EValuBoardCurrencyType. An empty list still triggers the event, with nothing to show.
        for (std::int32_t k : kinds) shown.push_back(static_cast<UI::EValuBoardCurrencyType>(k));
        // shown is a local captured by reference, which relies on the handlers running before
        // TriggerEvent returns.
        bus->TriggerEvent<UI::IValuBoardEventHandler>([&shown](UI::IValuBoardEventHandler& board) { board.ShowValu(shown); });
    };
    h.touchBlockCover = [bus](bool on) {
        if (bus != nullptr)
            bus->TriggerEvent<UI::IActivateTouchBlockCoverEventHandler>(
                [on](UI::IActivateTouchBlockCoverEventHandler& cover) { cover.OnActivateTouchBlockCoverEvent(on); });
    };
    Provide(*parts.services, std::move(h));
}

// Takes back only the hall's environment; the slot-expansion port belongs to the gear bindings.
void UnbindHallScreens(Engine::ServiceSet& services) { Withdraw<UI::Hall::HallEnv>(services); }

}  // namespace UI::Assembly
