/*
 * Gives the tab bar and the reward displays the behaviour they have when an implementer overrides
 * nothing: the back key leads to the main tab first and offers to quit only from there, while
 * requests for reward cards just leave a log warning.
 */
#include "game/ui/framework/HubPorts.h"

#include "game/base/Log.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "platform/engine/AppHelper.h"

namespace UI {

void IMainTabBar::OnAndroidBackButton() {
    if (GetSelectedIndex() != MainTabIndex::MAIN) {
        SelectTab(MainTabIndex::MAIN);
        return;
    }
    // The tab bar is a component of the hub's template: the popup opens on its hub.
    const auto* self = dynamic_cast<const Engine::Component*>(this);
    // IMainTabBar is no component itself, hence the cast; without a component or a hub the key
    // does nothing.
    if (UIBattle* hub = self != nullptr ? UIBattle::Of(*self) : nullptr)
        hub->OpenMsgPopup("CONFIRM_APPLICATION_QUIT", MsgPopup::ButtonFlag::Yes | MsgPopup::ButtonFlag::No,
                          [] { Engine::AppHelper::Quit(); }, "UI_MESSAGE_POPUP");
}

void IRewardDisplays::AddValuCardToTransformFromGacha(Engine::SceneObject&, const std::vector<ZR::Res::AddValuResult>&) {
    ZR::Log::Warning("The reward displays make no cards of pulled valuables");
}

void IRewardDisplays::AddValuCardToTransformFromGacha(Engine::SceneObject&, const std::vector<ZR::Res::AddValuResultByGacha>&) {
    ZR::Log::Warning("The reward displays make no cards of pulled valuables");
}

}  // namespace UI
