#include "game/views/components/UIHp.h"

#include "platform/engine/Effects.h"

namespace Views::Components {

void UIHp::Initialize() { backGauge_ = 0.0f; }

void UIHp::Refresh(bool bSetMaxHP) {
    gauge_ = _maxHp > 0 ? static_cast<float>(static_cast<double>(_curHp) / static_cast<double>(_maxHp)) : 0.0f;
    if (!bSetMaxHP) backGauge_ = gauge_;
    const bool hide = (!ForceShow && HideWhenMax && _curHp == _maxHp) || (type == Type::Shield && _curHp == 0);
    shown_ = !hide;
    if (Engine::SceneObject* go = gameObject()) {
        auto* t = go->GetComponent<Engine::LocalTransform>();
        if (!t) t = &go->AddComponent<Engine::LocalTransform>();
        const float s = shown_ ? 1.0f : 0.0f;
        t->localScale = {s, s, s};
    }
}

}  // namespace Views::Components
