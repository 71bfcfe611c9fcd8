/*
 * Gives the unit screens their environment and opens the unit detail screen that the hub keeps.
 * Binding stores two things: the UnitEnv with its callbacks, and the asset service that
 * EnsureUnitView later needs to build the 3D view beside the hub. OpenUnitDetail depends on that
 * order: screens bound first, then the view made if it is missing, then the kept screen shown and
 * filled. The hub is looked up at each call, while assets, clock and World are pointers taken at
 * bind time.
 */
#include "game/ui/assembly/UnitBindings.h"

#include "game/ui/assembly/Provide.h"
#include <exception>
#include <utility>

#include "game/base/Log.h"
#include "game/base/types/Valu.h"
#include "game/root/Contexts.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/ui/unit/UnitViewWorld.h"
#include "game/views/UnitBodyTemplates.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/FrameLoop.h"
#include "game/meta/AssetService.h"

namespace UI::Assembly {

namespace {

// The packages the unit view beside a hub is made from, in that hub's set while its unit screens
// are bound.
struct UnitViewAssets {
    Meta::IEngineAssetService* assets = nullptr;
};

// The body's skeletons, from their data assets (a body whose data is missing stays without).
void AttachSkeletons(Engine::SceneObject& o, Meta::IEngineAssetService& assets) {
    // Each body has its own try, so one that throws is logged and the remaining bodies still get
    // their skeletons.
    if (auto* body = o.GetComponent<Views::SkeletonBody>()) {
        try {
            body->Attach(assets);
        } catch (const std::exception& e) {
            ZR::Log::Warning(std::string("unit view: ") + e.what());
        }
    }
    // Goes through the whole tree below o, since a prefab can carry its bodies at any depth.
    for (const auto& c : o.children()) AttachSkeletons(*c, assets);
}

}  // namespace

// The unit view beside the hub, made from its template on the first opening: a world object of
// the interface's scene (at the top of the hub's objects, outside every canvas), far from where
// anything else is drawn.
void EnsureUnitView(UIBattle& hub) {
    Meta::IEngineAssetService* assets = Engine::ServiceOf<UnitViewAssets>(hub).assets;
    // Makes the call repeatable: a view that already exists is kept, so opening the details ten
    // times builds it once. Without bound assets or a hub object nothing is made.
    if (UI::Unit::UnitViewWorld::Of(hub) != nullptr || assets == nullptr || hub.gameObject() == nullptr) return;
    // Climbs until an object has no parent. From hub under canvas under root, top ends at root,
    // and the view becomes a sibling of the canvas and not a part of it.
    Engine::SceneObject* top = hub.gameObject();
    while (top->parent() != nullptr) top = top->parent();
    auto prefab = assets->LoadAssetPrefabUI("UnitView/UnitViewWorld");
    // Two tests, because a result may be present and still hold no prefab. The warning is all that
    // happens; the detail screen opens all the same.
    if (!prefab || !prefab->prefab()) {
        ZR::Log::Warning("the interface package has no UnitView/UnitViewWorld; the unit detail shows no body");
        return;
    }
    prefab->CreateInst(*top, false);
}

void BindUnitScreens(const ScreenBindings::Parts& parts) {
    Engine::ServiceSet* services = parts.services;
    const InterfaceAssembly::Env* env = parts.env;
    UI::Unit::UnitEnv u;
    // Unlike the other bindings here, this one accepts a null env: contexts, World, helper and
    // delta time then keep the defaults of UnitEnv.
    if (env != nullptr) {
        u.contexts = env->contexts;
        u.world = env->world;
        u.unitHelper = env->unitHelper ? env->unitHelper() : nullptr;
        // Set only if there is a loop, so a user has to allow for an empty function.
        if (env->loop != nullptr) {
            const Engine::Clock* clock = &env->loop->GetClock();
            u.unscaledDeltaTime = [clock] { return clock->UnscaledDeltaTime(); };
        }
    }
    u.bus = parts.bus;
    u.playSound = [](const std::string& soundID) { Controllers::AudioController::PlaySFX(soundID); };
    u.toast = [services](const std::string& textID) {
        if (UIBattle* h = UIBattle::Of(services)) h->OpenToastMessage(textID);
    };
    u.toastNotEnough = [services](const ZR::Types::Valu::ValuObj& missing) {
        if (UIBattle* h = UIBattle::Of(services)) h->OpenValuNotEnoughToastMessage({missing});
    };
    u.pushModal = [services](const std::string& path) -> Engine::SceneObject* {
        UIBattle* h = UIBattle::Of(services);
        return h ? h->PushModal(path) : nullptr;
    };
    Meta::IEngineAssetService* assets = env != nullptr ? env->assets : nullptr;
    // Takes the bundle as well as the path, where loadBody and makeTemplate name the prefab by its
    // path alone. Null means that it could not be made.
    u.makeIcon = [assets](const std::string& bundle, const std::string& subPath, Engine::SceneObject& parent) -> Engine::SceneObject* {
        auto prefab = assets != nullptr ? assets->LoadAssetPrefab(bundle, subPath) : std::nullopt;
        return prefab && prefab->prefab() ? &prefab->CreateInst(parent, false) : nullptr;
    };
    u.openRoleTooltip = [services](std::int32_t eid, Engine::Vector2 pivot, Engine::Vector3 at) {
        if (UIBattle* h = UIBattle::Of(services)) h->OpenRoleTooltip(eid, pivot, at);
    };
    u.openRegionTooltip = [services](std::int32_t eid, Engine::Vector2 pivot, Engine::Vector3 at) {
        if (UIBattle* h = UIBattle::Of(services)) h->OpenRegionTooltip(eid, pivot, at);
    };
    u.openSkillTooltip = [services](std::int32_t eid, Engine::Vector2 pivot, Engine::Vector3 at) {
        if (UIBattle* h = UIBattle::Of(services)) h->OpenSkillTooltip(eid, pivot, at);
    };
    u.openPassiveTooltip = [services](std::int32_t eid, const std::string& id, Engine::Vector2 pivot,
                                      Engine::Vector3 at) {
        if (UIBattle* h = UIBattle::Of(services)) h->OpenPassiveTooltip(eid, id, pivot, at);
    };
    // Copied by value while binding; the callbacks do not update it.
    if (parts.events != nullptr) u.screenSize = parts.events->screenSize;
    u.loadBody = [assets](const std::string& prefabPath, Engine::SceneObject& parent) -> Engine::SceneObject* {
        auto prefab = assets != nullptr ? assets->LoadAssetPrefab(prefabPath) : std::nullopt;
        if (!prefab || !prefab->prefab()) return nullptr;
        Engine::SceneObject& body = prefab->CreateInst(parent, false);
        // The difference from makeTemplate: a body gets its skeletons before it is handed out.
        // assets cannot be null at this point, as without it there would be no prefab.
        AttachSkeletons(body, *assets);
        return &body;
    };
    u.makeTemplate = [assets](const std::string& prefabPath, Engine::SceneObject& parent) -> Engine::SceneObject* {
        auto prefab = assets != nullptr ? assets->LoadAssetPrefab(prefabPath) : std::nullopt;
        return prefab && prefab->prefab() ? &prefab->CreateInst(parent, false) : nullptr;
    };
    // EnsureUnitView finds its assets through this entry, so it has to be in the set before the
    // first unit detail opens.
    Provide(*parts.services, UnitViewAssets{assets});
    Provide(*parts.services, std::move(u));
}

// Both entries go together; once the assets are out of the set, no new unit view should be asked
// for.
void UnbindUnitScreens(Engine::ServiceSet& services) {
    Withdraw<UI::Unit::UnitEnv>(services);
    Withdraw<UnitViewAssets>(services);
}

// Answers true once the screen is shown and filled. On false nothing was opened and onClose will
// not be called, so a caller that waits for it must check the result.
bool OpenUnitDetail(Engine::ServiceSet* services, const std::string& partyID, std::int32_t unitEid,
                    const std::vector<std::int32_t>* navigation, bool hideNavigation, std::function<void()> onClose) {
    UIBattle* hub = UIBattle::Of(services);
    Engine::SceneObject* kept = hub ? hub->GetUnitDetailInfoObject() : nullptr;
    auto* screen = kept ? kept->GetComponent<UI::Unit::UnitDetailInfo>() : nullptr;
    // This one test also covers a missing hub and a missing object, which is why hub can be
    // dereferenced below.
    if (screen == nullptr) {
        ZR::Log::Warning("the hub holds no unit detail screen; the details of unit " + std::to_string(unitEid) + " stay closed");
        return false;
    }
    // The view comes before the screen is shown, so it is already there when the screen starts to
    // use it.
    EnsureUnitView(*hub);
    hub->OpenUnitDetailInfo();  // shown: its OnEnable runs before Init
    screen->Init(partyID, unitEid, navigation);
    // After Init, so that hiding the buttons has the last word.
    if (hideNavigation) screen->SetActiveNavigationButtons(false);
    // Appended to the handlers that the screen already has; it replaces none of them.
    if (onClose) screen->closeHandlers.push_back(std::move(onClose));
    return true;
}

}  // namespace UI::Assembly
