/*
 * Derives the bar's fill and visibility from the HP fields on each Refresh and pushes them to the
 * images and the object's scale. Without an object the values are still computed.
 */
#include "game/views/components/UIHp.h"

#include "platform/engine/Effects.h"
#include "platform/engine/UIControls.h"

namespace Views::Components {

void UIHp::Initialize() {
    backGauge_ = 0.0f;
    Fill();
}

void UIHp::Fill() {
    const Engine::SceneObject* go = gameObject();
    if (go == nullptr) return;
    if (auto* gauge = GaugeBar.ResolveComponent<Engine::Image>(*go)) gauge->fillAmount = gauge_;
    if (auto* back = BackGaugeBar.ResolveComponent<Engine::Image>(*go)) back->fillAmount = backGauge_;
}

void UIHp::Refresh(bool bSetMaxHP) {
    // 30 of 120 gives 0.25. A maximum of 0 gives an empty gauge instead of a division by zero.
    gauge_ = _maxHp > 0 ? static_cast<float>(static_cast<double>(_curHp) / static_cast<double>(_maxHp)) : 0.0f;
    if (!bSetMaxHP) backGauge_ = gauge_;
    // ForceShow overrides only the full-HP rule; a shield bar at 0 hides even then.
    const bool hide = (!ForceShow && HideWhenMax && _curHp == _maxHp) || (type == Type::Shield && _curHp == 0);
    shown_ = !hide;
    Fill();
    if (Engine::SceneObject* go = gameObject()) {
        auto* t = go->GetComponent<Engine::LocalTransform>();
        if (!t) t = &go->AddComponent<Engine::LocalTransform>();
        const float s = shown_ ? 1.0f : 0.0f;
        t->localScale = {s, s, s};
        // A bar on a canvas is laid out by its rectangle's scale.
        if (auto* rect = go->GetComponent<Engine::RectTransform>()) rect->localScale = {s, s};
    }
}

}  // namespace Views::Components
