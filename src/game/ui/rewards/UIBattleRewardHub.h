#pragma once
// The reward screens' hub operations over the interface hub named in a service set (the hub
// open at the moment of the call); every operation does nothing while no hub is open.
#include "game/ui/framework/RewardPorts.h"

namespace Engine {
class ServiceSet;
}

namespace UI::Rewards {

class UIBattleRewardHub final : public IRewardHub {
public:
    explicit UIBattleRewardHub(const Engine::ServiceSet* services) : services_(services) {}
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

private:
    const Engine::ServiceSet* services_;
};

}  // namespace UI::Rewards
