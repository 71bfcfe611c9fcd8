/*
 * Turns a unit's hit-point and shield values into the state of two UIHp gauges and fits the bar
 * object to the unit's body. Awake has to find the gauges first, as the setters skip a gauge that
 * is null. Each setter writes the gauge's fields and then calls Refresh to show them. Update does
 * the height fit once after each Initialize.
 */
#include "game/views/components/BattleUnitUI.h"

#include "game/views/components/UIHp.h"

namespace Views::Components {

void SetWidthForHPBar(Vector2 size, Engine::RectTransform& gaugeRectTransform) {
    // Axis 0 is the width: a size.x of 0.56 gives 78.4.
    gaugeRectTransform.SetSizeWithCurrentAnchors(0, size.x * HP_BAR_WIDTH_PER_UNIT);
}

void BattleUnitUI::Awake() {
    Engine::SceneObject* go = gameObject();
    if (!go) return;
    UIHealthHP = nullptr;
    UIShieldHP = nullptr;
    for (UIHp* bar : go->GetComponentsInChildren<UIHp>(true)) {
        // Any type other than Shield counts as the health bar, and the first bar found of each
        // kind is kept.
        UIHp*& slot = bar->type == UIHp::Type::Shield ? UIShieldHP : UIHealthHP;
        if (!slot) slot = bar;
    }
    SkillBeginIcon = go->GetComponentInChildren<Engine::ParamAnimator>(true);
}

void BattleUnitUI::Initialize(Battle::IBoundingBoxFollower* bbfc) {
    bbfc_ = bbfc;
    // Lets Update fit the height again when the same bar object is given to another unit.
    uiHeightSet_ = false;
    if (UIHealthHP) UIHealthHP->Initialize();
    if (UIShieldHP) {
        // An empty shield until real values arrive; the maximum of 100 is only a starting value.
        UIShieldHP->_curHp = 0;
        UIShieldHP->_maxHp = 100;
        UIShieldHP->Refresh(false);
    }
}

void BattleUnitUI::SetMaxHp(std::int64_t maxHP, bool hideWhenMax) {
    if (!UIHealthHP) return;
    UIHealthHP->_maxHp = maxHP;
    // Starts the unit at full health, whereas ChangeMaxHP leaves the current value alone.
    UIHealthHP->_curHp = maxHP;
    UIHealthHP->HideWhenMax = hideWhenMax;
    UIHealthHP->Refresh(true);
}

void BattleUnitUI::ChangeMaxHP(std::int64_t value) {
    if (!UIHealthHP) return;
    UIHealthHP->_maxHp = value;
    UIHealthHP->Refresh(true);
}

void BattleUnitUI::ChangeCurHP(std::int64_t value) {
    if (!UIHealthHP) return;
    UIHealthHP->_curHp = value;
    UIHealthHP->Refresh(false);
}

void BattleUnitUI::ChangeMaxShieldHP(std::int64_t value) {
    if (!UIShieldHP) return;
    UIShieldHP->_maxHp = value;
    UIShieldHP->Refresh(true);
}

void BattleUnitUI::ChangeCurShieldHP(std::int64_t value) {
    if (UIShieldHP) {
        UIShieldHP->_curHp = value;
        UIShieldHP->Refresh(false);
    }
    if (UIHealthHP) {
        // Done even when there is no shield bar. Once the shield is down to 0 the force is lifted
        // and the gauge's own rules decide again.
        UIHealthHP->ForceShow = value > 0;
        UIHealthHP->Refresh(false);
    }
}

void BattleUnitUI::SetShow(bool show) {
    if (Engine::SceneObject* go = gameObject()) go->SetActive(show);
}

void BattleUnitUI::HideHP() {
    if (UIHealthHP && UIHealthHP->gameObject()) UIHealthHP->gameObject()->SetActive(false);
    if (UIShieldHP && UIShieldHP->gameObject()) UIShieldHP->gameObject()->SetActive(false);
}

void BattleUnitUI::SetSkillBeginIcon(const std::string& trigger) {
    if (SkillBeginIcon) SkillBeginIcon->SetTrigger(trigger);
}

void BattleUnitUI::SetWorldPosition(Engine::Vector3 position) {
    if (Engine::SceneObject* go = gameObject()) go->SetPosition(position);
}

void BattleUnitUI::Update() {
    if (uiHeightSet_ || !bbfc_) return;
    const Engine::Vector3 extents = bbfc_->HasBox() ? bbfc_->ExtentsLocal() : Engine::Vector3{};
    if (Engine::SceneObject* go = gameObject()) {
        auto* rect = go->GetComponent<Engine::RectTransform>();
        if (!rect) rect = &go->AddComponent<Engine::RectTransform>();
        // Axis 1 is the height. A half extent of 0.51 gives 2 × 0.51 × 1.3 = 1.326.
        rect->SetSizeWithCurrentAnchors(1, 2.0f * extents.y * BOX_TO_UI_CONT_RATE);
    }
    uiHeightSet_ = true;
}

void HealthPointComp::Awake() {
    if (Engine::SceneObject* go = gameObject()) bbfc_ = go->GetComponent<Battle::IBoundingBoxFollower>();
}

}  // namespace Views::Components
