#include "game/ui/framework/HubPorts.h"

#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "platform/engine/AppHelper.h"

namespace UI {

void IMainTabBar::OnAndroidBackButton() {
    if (GetSelectedIndex() != MainTabIndex::MAIN) {
        SelectTab(MainTabIndex::MAIN);
        return;
    }
    if (UIBattle* hub = UIBattle::Instance())
        hub->OpenMsgPopup("CONFIRM_APPLICATION_QUIT", MsgPopup::ButtonFlag::Yes | MsgPopup::ButtonFlag::No,
                          [] { Engine::AppHelper::Quit(); }, "UI_MESSAGE_POPUP");
}

}  // namespace UI
