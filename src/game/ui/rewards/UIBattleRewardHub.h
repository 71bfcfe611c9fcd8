#pragma once
// The reward screens' hub operations over the interface hub of the battle scene
// (UIBattle::Instance()); every operation does nothing while no hub is loaded.
#include "game/ui/framework/RewardPorts.h"

namespace UI::Rewards {

class UIBattleRewardHub final : public IRewardHub {
public:
    Engine::SceneObject* PushModal(const std::string& subPath) override;
    Engine::SceneObject* PushMenu(const std::string& subPath) override;
    // Closes the modal through its own closing (sound, the hub's pop, its close handlers).
    void CloseModal(Engine::SceneObject& modal) override;
    void AddModalCloseListener(Engine::SceneObject& modal, std::function<void()> listener) override;
    void OpenToastMessage(const std::string& textID) override;
    void OpenToastForSlotFullMailSent(const std::vector<ZR::Res::AddValuResult>& results) override;
    void OpenMessagePopupOK(const std::string& titleTextID, const std::string& message) override;
    // The unit's name and description ("UHN_" and "UHD_" with the unit id) as a text tooltip.
    void OpenTextTooltipByUnit(const std::string& unitID, Engine::Vector2 screenPosition) override;
};

}  // namespace UI::Rewards
