#include "game/ui/assembly/HallBindings.h"

#include <string>
#include <utility>

#include "game/backend/gamelog/SDKHelper.h"
#include "game/base/Log.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/assembly/UnitBindings.h"
#include "game/ui/framework/ExpandInventoryPort.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/hall/HallEnv.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/scene/SceneEnv.h"
#include "platform/engine/SettingsStore.h"

namespace UI::Assembly {

void BindHallScreens(const ScreenBindings::Parts& parts) {
    const InterfaceAssembly::Env* env = parts.env;
    UI::Hall::HallEnv h;
    if (env != nullptr) {
        h.contexts = env->contexts;
        h.time = env->time;
        h.world = env->world;
        h.unitHelper = env->unitHelper ? env->unitHelper() : nullptr;
        h.worldInst = env->worldInst ? env->worldInst() : nullptr;
    }
    h.playSound = [](const std::string& soundID) { Controllers::AudioController::PlaySFX(soundID); };
    h.toast = [](const std::string& textID) {
        if (UIBattle* hub = UIBattle::Instance()) hub->OpenToastMessage(textID);
    };
    h.openUnitDetail = [](const std::string& partyID, std::int32_t unitEid, const std::vector<std::int32_t>& navigation) {
        OpenUnitDetail(partyID, unitEid, &navigation, false, {});
    };
    h.openManageParty = [](const std::string& partyID, std::int32_t buttonFlags) {
        UIBattle* hub = UIBattle::Instance();
        Engine::SceneObject* menu = hub != nullptr ? hub->PushMenu("Party/ManageParty") : nullptr;
        auto* manage = menu != nullptr ? menu->GetComponent<UI::Party::ManageParty>() : nullptr;
        if (manage == nullptr) return;
        manage->Open(partyID);
        manage->ShowButton(buttonFlags);
    };
    // The slot-expansion popup of the gear screens, through its port.
    h.openExpandSlotPopup = [](const std::string& slotLimitID, std::function<void()> onExpanded, std::function<void()> onFinished) {
        if (!UI::ExpandInventoryPort::Open({slotLimitID, std::move(onExpanded), std::move(onFinished)}))
            ZR::Log::Warning("the slot-expansion popup of " + slotLimitID + " did not open");
    };
    h.storeSetting = [](const std::string& key, std::int32_t value) {
        if (Engine::SettingsStore* settings = UI::SceneEnv::Current().settings) settings->SetInt(key, value);
    };
    h.logEvent = [](const std::string& category, const std::string& item) { Controllers::SDKHelper::LogEvent(category, item); };
    UI::Hall::HallEnv::Bind(std::move(h));
}

void UnbindHallScreens() { UI::Hall::HallEnv::Bind({}); }

}  // namespace UI::Assembly
