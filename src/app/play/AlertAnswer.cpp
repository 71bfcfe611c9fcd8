/*
 * Picks the button to press from the popup component found on the given root object, the first
 * match deciding. Nothing is pressed or remembered here, so a popup that needs several presses is
 * asked about again after each one.
 */
#include "AlertAnswer.h"

#include "game/ui/framework/MsgPopup.h"
#include "game/ui/scene/PreLoginPopups.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Controls.h"

namespace App {

AlertAnswer AnswerOf(const Engine::SceneObject& popup) {
    using namespace UI::Popup;
    if (const auto* message = popup.GetComponent<UI::MsgPopup>()) {
        // A message popup with no OK button ends the search here, with a null button and an empty
        // label.
        if (message->_okButton) return {message->_okButton->gameObject(), "OK"};
        return {};
    }
    if (const auto* maintenance = popup.GetComponent<ServerCheckPopup>()) return {maintenance->button, "OK"};
    if (const auto* update = popup.GetComponent<UpdateRequirePopup>()) return {update->button, "OK"};
    if (const auto* retry = popup.GetComponent<ABDownloadRetryPopup>()) return {retry->buttonRetry, "Retry"};
    return {};
}

Engine::SceneObject* ConsentAnswerOf(const Engine::SceneObject& popup) {
    using namespace UI::Popup;
    // One year below RESTRICT_AGE still gives btnAdd; exactly at it gives btnConfirm.
    if (const auto* age = popup.GetComponent<AccGDPRAgePopup>())
        return age->curAge() < AccGDPRAgePopup::RESTRICT_AGE ? age->btnAdd : age->btnConfirm;
    if (const auto* agree = popup.GetComponent<AccServiceAgreementPopup>()) {
        // A null object or one without a Toggle does not count as off, so it cannot hold back
        // buttonStart.
        auto off = [](Engine::SceneObject* t) {
            const auto* toggle = t ? t->GetComponent<Engine::Toggle>() : nullptr;
            return toggle && !toggle->isOn();
        };
        if (off(agree->toggleService)) return agree->toggleService;
        if (off(agree->togglePolicy)) return agree->togglePolicy;
        return agree->buttonStart;
    }
    if (const auto* warning = popup.GetComponent<ABDownloadWarningPopup>()) return warning->buttonOk;
    return nullptr;
}

}  // namespace App
