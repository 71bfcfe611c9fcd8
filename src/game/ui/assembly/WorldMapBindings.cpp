/*
 * Fills one environment struct with callbacks into the hub, the packages, the event system and the
 * World, and hands it to the service set; the unbinding takes it out again. The hub and the unit
 * view are looked up at the time of a call, so they may come after the binding, and a call without
 * them does nothing or answers null. The World, the asset service, the contexts, the bus and the
 * event system are captured as raw pointers when binding, so they must stay alive as long as the
 * callbacks can run.
 */
#include "game/ui/assembly/WorldMapBindings.h"

#include "game/ui/assembly/Provide.h"
#include <utility>

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/base/Log.h"
#include "game/meta/AssetService.h"
#include "game/root/Contexts.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/assembly/UnitBindings.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/unit/UnitViewWorld.h"
#include "game/ui/worldmap/WorldMapEnv.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/EventSystem.h"

namespace UI::Assembly {

// `env`, `bus` and `events` may be null: the callbacks are still set and answer with null, 0 or
// nothing done. `services` must not be null, since the last step dereferences it.
void BindWorldMapScreens(const ScreenBindings::Parts& parts) {
    Engine::ServiceSet* services = parts.services;
    const InterfaceAssembly::Env* env = parts.env;
    UI::WorldMap::WorldMapEnv m;
    m.world = env != nullptr ? env->world : nullptr;
    m.bus = parts.bus;
    m.start = env != nullptr && env->contexts != nullptr ? &env->contexts->start() : nullptr;
    Meta::IEngineAssetService* assets = env != nullptr ? env->assets : nullptr;
    // Two failures end the same way, a package without the entry and an entry whose prefab is
    // empty: a log line and null, so a caller has to check the result.
    m.instantiate = [assets](const std::string& bundle, const std::string& subPath, Engine::SceneObject& parent) -> Engine::SceneObject* {
        auto prefab = assets != nullptr ? assets->LoadAssetPrefab(bundle, subPath) : std::nullopt;
        if (!prefab || !prefab->prefab()) {
            ZR::Log::Warning("world map: the \"" + bundle + "\" package has no " + subPath);
            return nullptr;
        }
        return &prefab->CreateInst(parent, false);
    };
    m.playSound = [](const std::string& id) { Controllers::AudioController::PlaySFX(id); };
    m.playInsertSound = [](const std::string& id) { Controllers::AudioController::PlayInsertSFX(id); };
    m.toast = [services](const std::string& textID) {
        if (UIBattle* h = UIBattle::Of(services)) h->OpenToastMessage(textID);
    };
    m.unlockToast = [services](const std::string& unlockID) {
        if (UIBattle* h = UIBattle::Of(services)) h->OpenRequireUnlockToastMessage(unlockID, 0);
    };
    m.pushModal = [services](const std::string& path) -> Engine::SceneObject* {
        UIBattle* h = UIBattle::Of(services);
        return h != nullptr ? h->PushModal(path, false, "") : nullptr;
    };
    m.pushMenu = [services](const std::string& path) -> Engine::SceneObject* {
        UIBattle* h = UIBattle::Of(services);
        return h != nullptr ? h->PushMenu(path) : nullptr;
    };
    Engine::EventSystem* events = parts.events;
    // The event system has one pinch slot. Setting a handler replaces the one before it, and
    // passing an empty function clears the slot, which the unbinding relies on.
    m.setPinchHandler = [events](std::function<void(float)> handler) {
        if (events != nullptr) events->onPinch = std::move(handler);
    };
    // Read at each call rather than copied here, so a changed screen size is seen by the next
    // caller.
    m.screenWidth = [events] { return events != nullptr ? events->screenSize.x : 0.0f; };
    m.screenHeight = [events] { return events != nullptr ? events->screenSize.y : 0.0f; };
    Contexts* contexts = env != nullptr ? env->contexts : nullptr;
    UI::EventManager* bus = parts.bus;
    // The zone change is a request: a new entity in the main battle's manager context carries the
    // restart reason and the zone. The bus is then told to clear the "MainBattle" pool, and that
    // happens even when the manager context is missing.
    m.enterZone = [contexts, bus](std::int32_t zone) {
        if (BattleManagerContext* main = contexts != nullptr ? contexts->battleManager("MainBattle") : nullptr)
            main->CreateEntity()->ReplaceBtlMgrProxyRestart({BtlMgr::Proxy::RestartReason::ReasonT::ZoneSwitch, zone});
        if (bus != nullptr) bus->TriggerEvent<UI::IViewEventHandler>([](UI::IViewEventHandler& h) { h.ClearPool("MainBattle"); });
    };
    // Copied into locals because the lambda below outlives `parts`, which is only borrowed for
    // this call. The helper itself is asked for at each use.
    auto unitHelper = env != nullptr ? env->unitHelper : std::function<World::UnitHelperService*()>{};
    World::WorldFacade* world = m.world;
    m.defaultPartyPower = [unitHelper, world]() -> std::int64_t {
        World::UnitHelperService* helper = unitHelper ? unitHelper() : nullptr;
        WorldEntity* party = world != nullptr ? world->GetUserParty("Default") : nullptr;
        return helper != nullptr && party != nullptr ? helper->GetPartyPower(*party) : 0;
    };
    // The order matters: the view is made first if there is none, then looked up. Without a hub
    // nothing is made, but a view that already exists still gives its texture.
    m.unitViewTexture = [services]() -> std::shared_ptr<Engine::RenderTexture> {
        if (UIBattle* h = UIBattle::Of(services)) EnsureUnitView(*h);
        UI::Unit::UnitViewWorld* view = UI::Unit::UnitViewWorld::Of(services);
        return view != nullptr ? view->RenderTexture() : nullptr;
    };
    // Unlike the texture callback this makes no view; when there is none, there is nothing to
    // clear.
    m.clearUnitView = [services] {
        if (UI::Unit::UnitViewWorld* view = UI::Unit::UnitViewWorld::Of(services))
            view->SetUnitView({}, 1, false, false);
    };
    // Comes last because `m` is moved from here and must not be read afterwards.
    Provide(*parts.services, std::move(m));
}

void UnbindWorldMapScreens(Engine::ServiceSet& services) {
    const UI::WorldMap::WorldMapEnv& current = UI::WorldMap::WorldMapEnv::Of(&services);
    // Must run before the withdrawal, because the callback belongs to the environment being
    // withdrawn. Otherwise the event system would keep calling a pinch handler of a map whose
    // environment is gone.
    if (current.setPinchHandler) current.setPinchHandler({});
    Withdraw<UI::WorldMap::WorldMapEnv>(services);
}

}  // namespace UI::Assembly
