#pragma once
// The upgrade menu's gauge: the current and the next step, the points towards the next step, a
// base bar and a preview bar. Each bar is an animator driven by the float "Gauge" (0 to 1, a
// preview past the last step's need passes its ratio on as it is) and the filled image beside it
// shows the ratio held at 1. The menu drives it with the gear itself (its stacked points towards
// the next step) or, while materials are picked, with the preview's in-step points and target.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"

namespace UI::Gear {

class GearUpgradeGaugeBar : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GearUpgradeGaugeBar>(*this); }

    Engine::ObjectRef m_kCurrentReinforceText, m_kNextReinforceText, m_kGaugePointText, m_kOriginBarAnimator, m_kPreviewBarAnimator;

    // The last step L and req(k), the points from step k - 1 to k of the gear's grade.
    void Initialize(std::int32_t limitUpgradeStep, std::function<std::int32_t(std::int32_t step)> stepPoint);
    void SetOffPreviewGaugeBar();
    void SetPreviewGaugeBar(std::int32_t nGearGrade, std::int32_t nUpgradeStep, std::int32_t nUpgradeStackedPoint, std::int32_t nNextUpgradeStep);
    void UpdateGagueBar(std::int32_t nGearGrade, std::int32_t nGearUpgradeStep, std::int32_t nUpgradeStackedPoint, std::int32_t nNextUpgradeStep);

    // Enabled again: both bars take the base value (their animators lost it while hidden).
    void OnEnable() override;

    float OriginValue() const { return origin_; }
    float PreviewValue() const { return preview_; }

private:
    void SetBar(const Engine::ObjectRef& bar, float value);
    void SetupCurrentNextText(std::int32_t step, std::int32_t next);
    std::int32_t Req(std::int32_t step) const { return stepPoint_ ? stepPoint_(step) : 0; }

    std::int32_t LIMIT_UPGRADE_STEP = 0;
    std::function<std::int32_t(std::int32_t)> stepPoint_;
    float _fValue = 0, origin_ = 0, preview_ = 0;
    bool enabledOnce_ = false;
};

}  // namespace UI::Gear
