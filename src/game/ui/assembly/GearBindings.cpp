#include "game/ui/assembly/GearBindings.h"

#include <utility>

#include "game/base/Log.h"
#include "game/meta/AssetService.h"
#include "game/meta/TextService.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/gear/GearEnv.h"
#include "platform/engine/FrameLoop.h"

namespace UI::Assembly {

void BindGearScreens(const ScreenBindings::Parts& parts) {
    const InterfaceAssembly::Env* env = parts.env;
    UI::Gear::GearEnv g;
    if (env != nullptr) {
        g.contexts = env->contexts;
        g.world = env->world;
        g.unitHelper = env->unitHelper ? env->unitHelper() : nullptr;
        if (env->loop != nullptr) {
            const Engine::Clock* clock = &env->loop->GetClock();
            g.unscaledDeltaTime = [clock] { return clock->UnscaledDeltaTime(); };
        }
    }
    g.bus = parts.bus;
    g.playSound = [](const std::string& soundID) { Controllers::AudioController::PlaySFX(soundID); };
    g.toast = [](const std::string& textID) {
        if (UIBattle* h = UIBattle::Instance()) h->OpenToastMessage(textID);
    };
    g.pushModal = [](const std::string& path) -> Engine::SceneObject* {
        UIBattle* h = UIBattle::Instance();
        return h ? h->PushModal(path) : nullptr;
    };
    Meta::IEngineAssetService* assets = env != nullptr ? env->assets : nullptr;
    g.makeUI = [assets](const std::string& path, Engine::SceneObject& parent) -> Engine::SceneObject* {
        auto prefab = assets != nullptr ? assets->LoadAssetPrefabUI(path) : std::nullopt;
        if (!prefab || !prefab->prefab()) {
            ZR::Log::Warning("gear: the \"ui\" package has no " + path);
            return nullptr;
        }
        return &prefab->CreateInst(parent, false);
    };
    g.openLoading = [](const std::string& id) {
        if (UIBattle* h = UIBattle::Instance()) h->OpenLoadingWindow(id, false);
    };
    g.closeLoading = [](const std::string& id) {
        if (UIBattle* h = UIBattle::Instance()) h->CloseLoadingWindow(id);
    };
    g.text = [](const std::string& id) {
        Meta::TextService* t = UI::TextEnv::Current().text;
        return t != nullptr ? t->Get(id) : id;
    };
    UI::Gear::GearEnv::Bind(std::move(g));
}

void UnbindGearScreens() { UI::Gear::GearEnv::Bind({}); }

}  // namespace UI::Assembly
