/*
 * Forwards requests for toasts, popups and battle views to the UIBattle hub or the event bus. Both
 * are looked up on each call, and a request is dropped without a report when its target is absent.
 */
#include "game/ui/controls/UIBattleFrameHub.h"

#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "platform/engine/AppHelper.h"

namespace UI {

void UIBattleFrameHub::OpenRequireUnlockToastMessage(const std::string& unlockID, std::int32_t skipCount) {
    if (UIBattle* hub = UIBattle::Of(services_)) hub->OpenRequireUnlockToastMessage(unlockID, skipCount);
}

void UIBattleFrameHub::OpenMessagePopup(const std::string& textOrTextID, std::int32_t buttonFlags, const std::string& openSfx,
                                        std::function<void(std::int32_t)> onButton) {
    UIBattle* hub = UIBattle::Of(services_);
    if (hub == nullptr) return;
    Engine::SceneObject* popup = hub->OpenMsgPopup(textOrTextID, buttonFlags, nullptr, openSfx);
    auto* msg = popup != nullptr ? popup->GetComponent<MsgPopup>() : nullptr;
    // The popup is already open here, so a caller without a callback still gets its message shown.
    if (msg == nullptr || !onButton) return;
    for (std::int32_t flag : {MsgPopup::ButtonFlag::OK, MsgPopup::ButtonFlag::Yes, MsgPopup::ButtonFlag::No,
                              MsgPopup::ButtonFlag::Cancel, MsgPopup::ButtonFlag::Purchase})
        if (MsgPopup::Selects(buttonFlags, flag)) msg->AddButtonOnClickListener(flag, [onButton, flag] { onButton(flag); });
}

void UIBattleFrameHub::QuitApplication() { Engine::AppHelper::Quit(); }

void UIBattleFrameHub::OpenContTestUI(const std::string& menuID) {
    if (UIBattle* hub = UIBattle::Of(services_)) hub->OpenContTestUI(menuID);
}

void UIBattleFrameHub::ShowBattleView(const std::string& battleName, bool show) {
    EventManager* bus = FrameEnv::Of(services_).events;
    if (bus == nullptr) return;
    bus->TriggerEvent<IViewEventHandler>([&](IViewEventHandler& h) {
        // Hiding ignores battleName.
        if (show) {
            h.ShowBattleView(battleName, true);
        } else {
            h.HideIdleBattle();
        }
    });
}

}  // namespace UI
