#include "game/ui/assembly/UnitBindings.h"

#include <utility>

#include "game/base/Log.h"
#include "game/root/Contexts.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/FrameLoop.h"
#include "game/meta/AssetService.h"

namespace UI::Assembly {

void BindUnitScreens(const ScreenBindings::Parts& parts) {
    const InterfaceAssembly::Env* env = parts.env;
    UI::Unit::UnitEnv u;
    if (env != nullptr) {
        u.contexts = env->contexts;
        u.world = env->world;
        u.unitHelper = env->unitHelper ? env->unitHelper() : nullptr;
        if (env->loop != nullptr) {
            const Engine::Clock* clock = &env->loop->GetClock();
            u.unscaledDeltaTime = [clock] { return clock->UnscaledDeltaTime(); };
        }
    }
    u.bus = parts.bus;
    u.playSound = [](const std::string& soundID) { Controllers::AudioController::PlaySFX(soundID); };
    u.toast = [](const std::string& textID) {
        if (UIBattle* h = UIBattle::Instance()) h->OpenToastMessage(textID);
    };
    u.toastNotEnough = [](const ZR::Types::Valu::ValuObj& missing) {
        if (UIBattle* h = UIBattle::Instance()) h->OpenValuNotEnoughToastMessage({missing});
    };
    u.pushModal = [](const std::string& path) -> Engine::SceneObject* {
        UIBattle* h = UIBattle::Instance();
        return h ? h->PushModal(path) : nullptr;
    };
    Meta::IEngineAssetService* assets = env != nullptr ? env->assets : nullptr;
    u.makeIcon = [assets](const std::string& bundle, const std::string& subPath, Engine::SceneObject& parent) -> Engine::SceneObject* {
        auto prefab = assets != nullptr ? assets->LoadAssetPrefab(bundle, subPath) : std::nullopt;
        return prefab && prefab->prefab() ? &prefab->CreateInst(parent, false) : nullptr;
    };
    u.openRoleTooltip = [](std::int32_t eid, Engine::Vector2 pivot, Engine::Vector3 at) {
        if (UIBattle* h = UIBattle::Instance()) h->OpenRoleTooltip(eid, pivot, at);
    };
    u.openRegionTooltip = [](std::int32_t eid, Engine::Vector2 pivot, Engine::Vector3 at) {
        if (UIBattle* h = UIBattle::Instance()) h->OpenRegionTooltip(eid, pivot, at);
    };
    u.openSkillTooltip = [](std::int32_t eid, Engine::Vector2 pivot, Engine::Vector3 at) {
        if (UIBattle* h = UIBattle::Instance()) h->OpenSkillTooltip(eid, pivot, at);
    };
    u.openPassiveTooltip = [](std::int32_t eid, const std::string& id, Engine::Vector2 pivot, Engine::Vector3 at) {
        if (UIBattle* h = UIBattle::Instance()) h->OpenPassiveTooltip(eid, id, pivot, at);
    };
    if (parts.events != nullptr) u.screenSize = parts.events->screenSize;
    UI::Unit::UnitEnv::Bind(std::move(u));
}

void UnbindUnitScreens() { UI::Unit::UnitEnv::Bind({}); }

bool OpenUnitDetail(const std::string& partyID, std::int32_t unitEid, const std::vector<std::int32_t>* navigation,
                    bool hideNavigation, std::function<void()> onClose) {
    UIBattle* hub = UIBattle::Instance();
    Engine::SceneObject* kept = hub ? hub->GetUnitDetailInfoObject() : nullptr;
    auto* screen = kept ? kept->GetComponent<UI::Unit::UnitDetailInfo>() : nullptr;
    if (screen == nullptr) {
        ZR::Log::Warning("the hub holds no unit detail screen; the details of unit " + std::to_string(unitEid) + " stay closed");
        return false;
    }
    hub->OpenUnitDetailInfo();
    screen->Init(partyID, unitEid, navigation);
    if (hideNavigation) screen->SetActiveNavigationButtons(false);
    if (onClose) screen->closeHandlers.push_back(std::move(onClose));
    return true;
}

}  // namespace UI::Assembly
