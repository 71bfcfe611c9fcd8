/*
 * Shows a gear's upgrade progress on two gauge bars, one for its present points and one for a
 * preview, with the step and point texts beside them. Initialize must come first, as it supplies
 * the step limit and the points function. UpdateGagueBar then drives the origin bar and
 * SetPreviewGaugeBar the preview bar, both through SetBar, and both leave their latest ratio in
 * _fValue.
 */
#include "game/ui/gear/GearUpgradeGaugeBar.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/base/text/Format.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/gear/GearScreenHelpers.h"
#include "platform/engine/ParamAnimator.h"

namespace UI::Gear {

namespace {

// Takes a null object, and leaves one alone that is already in the wanted state, so SetActive runs
// only on a real change.
void Show(Engine::SceneObject* o, bool on) {
    if (o != nullptr && o->activeSelf() != on) o->SetActive(on);
}

}  // namespace

void GearUpgradeGaugeBar::Initialize(std::int32_t limitUpgradeStep, std::function<std::int32_t(std::int32_t)> stepPoint) {
    LIMIT_UPGRADE_STEP = limitUpgradeStep;
    stepPoint_ = std::move(stepPoint);
    SetOffPreviewGaugeBar();
}

void GearUpgradeGaugeBar::SetBar(const Engine::ObjectRef& bar, float value) {
    Engine::SceneObject* o = gameObject() != nullptr ? bar.Resolve(*gameObject()) : nullptr;
    if (o == nullptr) return;
    if (Engine::ParamAnimator* animator = UI::AnimatorOn(o)) animator->SetFloat("Gauge", value);
    // Only the image is held to 0..1. With 150 points of 100 the animator gets 1.5 and the image
    // fills to 1.0.
    if (auto* image = o->GetComponent<Engine::Image>()) image->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void GearUpgradeGaugeBar::OnEnable() {
    // The first enabling only sets the flag; from the second on the animators are given the gauge
    // value again.
    if (!std::exchange(enabledOnce_, true) || gameObject() == nullptr) return;
    for (const Engine::ObjectRef* bar : {&m_kOriginBarAnimator, &m_kPreviewBarAnimator})
        if (Engine::ParamAnimator* animator = UI::AnimatorOn(bar->Resolve(*gameObject())))
            animator->SetFloat("Gauge", _fValue);
}

void GearUpgradeGaugeBar::SetOffPreviewGaugeBar() {
    preview_ = 0;
    SetBar(m_kPreviewBarAnimator, 0);
    if (gameObject() != nullptr) Show(m_kPreviewBarAnimator.Resolve(*gameObject()), false);
}

void GearUpgradeGaugeBar::SetPreviewGaugeBar(std::int32_t, std::int32_t step, std::int32_t point, std::int32_t next) {
    if (gameObject() != nullptr) Show(m_kPreviewBarAnimator.Resolve(*gameObject()), true);
    // At the limit there is no further step to measure against, so the limit's own requirement is
    // used.
    const std::int32_t req = Req(step == LIMIT_UPGRADE_STEP ? step : next);
    // A requirement of 0 gives an empty bar instead of a division by zero; 30 points of 120 give
    // 0.25.
    _fValue = req != 0 ? static_cast<float>(point) / static_cast<float>(req) : 0.0f;
    preview_ = _fValue;
    SetBar(m_kPreviewBarAnimator, _fValue);
}

void GearUpgradeGaugeBar::SetupCurrentNextText(std::int32_t step, std::int32_t next) {
    if (gameObject() == nullptr) return;
    const GearEnv& env = GearEnv::Of(*this);
    Engine::SceneObject& root = *gameObject();
    Show(m_kCurrentReinforceText.Resolve(root), true);
    Show(m_kNextReinforceText.Resolve(root), true);
    const std::string format = env.Text("GEAR_INFO_UPGRADE_STEP_NUM");
    SetPlainText(m_kCurrentReinforceText.Resolve(root), ZR::Text::Format(format, {static_cast<double>(step)}));
    SetPlainText(m_kNextReinforceText.Resolve(root), ZR::Text::Format(format, {static_cast<double>(next)}));
}

void GearUpgradeGaugeBar::UpdateGagueBar(std::int32_t, std::int32_t step, std::int32_t point, std::int32_t next) {
    if (gameObject() == nullptr) return;
    const GearEnv& env = GearEnv::Of(*this);
    Engine::SceneObject& root = *gameObject();
    const std::int32_t L = LIMIT_UPGRADE_STEP;
    // Already at the limit: a full bar and the maximum text, whatever the points are.
    if (step == L && point >= 0) {
        Show(m_kCurrentReinforceText.Resolve(root), false);
        Show(m_kNextReinforceText.Resolve(root), false);
        SetPlainText(m_kGaugePointText.Resolve(root), env.Text("GEAR_INFO_UPGRADE_STEP_MAX"));
        _fValue = 1;
        origin_ = 1;
        SetBar(m_kOriginBarAnimator, 1);
        return;
    }
    if (next == L && point >= Req(L)) {
        // The picks fill the last step: the bars keep their values.
        Show(m_kCurrentReinforceText.Resolve(root), false);
        Show(m_kNextReinforceText.Resolve(root), false);
        SetPlainText(m_kGaugePointText.Resolve(root), env.Text("GEAR_INFO_UPGRADE_STEP_MAX"));
        return;
    }
    SetupCurrentNextText(step, next);
    // The step asked for is held to the limit, so the text never names a requirement beyond it.
    SetPlainText(m_kGaugePointText.Resolve(root), std::to_string(point) + "/" + std::to_string(Req(std::min(next, L))));
    const std::int32_t req = Req(next);
    // Below the limit, 45 points of 60 give 0.75 beside the text 45/60.
    _fValue = step < L ? (req != 0 ? static_cast<float>(point) / static_cast<float>(req) : 0.0f) : 1.0f;
    origin_ = _fValue;
    SetBar(m_kOriginBarAnimator, _fValue);
}

}  // namespace UI::Gear
