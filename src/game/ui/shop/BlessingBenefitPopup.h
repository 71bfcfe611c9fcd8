#pragma once
// The blessing (shop VIP) popup "Market/BlessingBenefitPopup" the shop's VIP icon opens: the
// account's level and the benefit lines of that level, new benefits first.
#include <memory>
#include <vector>

#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"

namespace UI::Shop {

class BlessingBenefitPopup : public ModalUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BlessingBenefitPopup>(*this); }
    Engine::ObjectRef LevelText, CloseButton;
    std::vector<Engine::ObjectRef> BenefitLines;

    void Start() override;
    void OnAndroidBackButton() override { CloseModal(); }
    void Refresh();

private:
    bool bound_ = false;
};

}  // namespace UI::Shop
