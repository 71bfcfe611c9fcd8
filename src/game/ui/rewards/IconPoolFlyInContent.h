#pragma once
// The fly-in ships' content from the icon pools: the pooled icon of a valuable and the pooled
// thumbnail of an icon picture path.
#include "game/ui/framework/RewardPorts.h"

namespace UI::Rewards {

class IconPoolFlyInContent final : public IFlyInContent {
public:
    // None while the pool is not loaded or for a valuable no icon type fits.
    Engine::SceneObject* GetValuIcon(const ZR::Types::Valu::ValuObj& valu, Engine::SceneObject& parent) override;
    void ReturnValuIcon(Engine::SceneObject& icon) override;
    Engine::SceneObject* GetIconImage(const std::string& path, Engine::SceneObject& parent) override;
    void ReturnIconImage(Engine::SceneObject& picture) override;
};

}  // namespace UI::Rewards
