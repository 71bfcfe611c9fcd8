/*
 * Passes the reward screens' requests to the interface hub, which is looked up in the service set
 * on each call and not kept, so a hub that opens or changes between two calls is picked up. The
 * two operations on a given modal do not use the hub; they work through the modal's own ModalUI
 * component.
 */
#include "game/ui/rewards/UIBattleRewardHub.h"

#include "game/protocol/FuncRes.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"

namespace UI::Rewards {

// Null when no hub is open, so a caller has to test the result before using it.
Engine::SceneObject* UIBattleRewardHub::PushModal(const std::string& subPath) {
    UIBattle* hub = UIBattle::Of(services_);
    return hub ? hub->PushModal(subPath) : nullptr;
}

Engine::SceneObject* UIBattleRewardHub::PushMenu(const std::string& subPath) {
    UIBattle* hub = UIBattle::Of(services_);
    return hub ? hub->PushMenu(subPath) : nullptr;
}

// An object without a ModalUI stays as it is, and nothing is reported.
void UIBattleRewardHub::CloseModal(Engine::SceneObject& modal) {
    if (auto* ui = modal.GetComponent<ModalUI>()) ui->CloseModal();
}

void UIBattleRewardHub::AddModalCloseListener(Engine::SceneObject& modal, std::function<void()> listener) {
    if (auto* ui = modal.GetComponent<ModalUI>()) ui->OnClose.AddListener(std::move(listener));
}

void UIBattleRewardHub::OpenToastMessage(const std::string& textID) {
    if (UIBattle* hub = UIBattle::Of(services_)) hub->OpenToastMessage(textID);
}

void UIBattleRewardHub::OpenToastForSlotFullMailSent(const std::vector<ZR::Res::AddValuResult>& results) {
    if (UIBattle* hub = UIBattle::Of(services_)) hub->OpenToastForSlotFullMailSent(results);
}

void UIBattleRewardHub::OpenMessagePopupOK(const std::string& titleTextID, const std::string& message) {
    if (UIBattle* hub = UIBattle::Of(services_))
        hub->OpenMsgPopup(titleTextID, message, MsgPopup::ButtonFlag::OK, nullptr, "UI_MESSAGE_POPUP");
}

// For the unit id "knight" the tooltip is given the text ids "UHN_knight" and "UHD_knight".
void UIBattleRewardHub::OpenTextTooltipByUnit(const std::string& unitID, Engine::Vector2 screenPosition) {
    if (UIBattle* hub = UIBattle::Of(services_)) hub->OpenTextTooltip(screenPosition, "UHN_" + unitID, "UHD_" + unitID);
}

}  // namespace UI::Rewards
