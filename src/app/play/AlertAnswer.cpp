#include "AlertAnswer.h"

#include "game/ui/framework/MsgPopup.h"
#include "game/ui/scene/PreLoginPopups.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Controls.h"

namespace App {

AlertAnswer AnswerOf(const Engine::SceneObject& popup) {
    using namespace UI::Popup;
    if (const auto* message = popup.GetComponent<UI::MsgPopup>()) {
        if (message->_okButton) return {message->_okButton->gameObject(), "OK"};
        return {};
    }
    if (const auto* maintenance = popup.GetComponent<ServerCheckPopup>()) return {maintenance->button, "OK"};
    if (const auto* update = popup.GetComponent<UpdateRequirePopup>()) return {update->button, "OK"};
    if (const auto* retry = popup.GetComponent<ABDownloadRetryPopup>()) return {retry->buttonRetry, "Retry"};
    return {};
}

}  // namespace App
