#pragma once
// The hit-point bar object of one unit: an HP bar, a shield bar and a skill-begin icon, its
// height fitted once to the unit's body. A unit with a shield always shows its HP bar.
// HealthPointComp is the smaller bar of other battle views: it only knows the gauge width rule.
#include <cstdint>
#include <string>

#include "game/views/ViewTypes.h"
#include "game/views/UnitViewParts.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace Views::Components {

class UIHp;

// What the health-point handler feeds with a unit's values.
class IHealthPointComp {
public:
    virtual ~IHealthPointComp() = default;
    virtual void ChangeMaxHP(std::int64_t value) = 0;
    virtual void ChangeCurHP(std::int64_t value) = 0;
    virtual void ChangeMaxShieldHP(std::int64_t value) = 0;
    virtual void ChangeCurShieldHP(std::int64_t value) = 0;
};

// Gauge width per unit of body width.
inline constexpr float HP_BAR_WIDTH_PER_UNIT = 140.0f;
// The gauge's width becomes size.x × 140; its height stays.
void SetWidthForHPBar(Vector2 size, Engine::RectTransform& gaugeRectTransform);

class BattleUnitUI : public Engine::Behaviour, public IHealthPointComp, public Battle::IUnitHpBar {
public:
    // Bar object height per unit of body height.
    static constexpr float BOX_TO_UI_CONT_RATE = 1.3f;
    static constexpr float HP_BAR_WIDTH_PER_UNIT = Components::HP_BAR_WIDTH_PER_UNIT;

    BattleUnitUI() = default;
    // A copy keeps the template's settings and finds its own bars.
    BattleUnitUI(const BattleUnitUI& other) : Engine::Behaviour(other), IHealthPointComp(), Battle::IUnitHpBar(), ForMob(other.ForMob) {}

    // The enemy template's bar (its pool key on return).
    bool ForMob = false;
    UIHp* UIHealthHP = nullptr;
    UIHp* UIShieldHP = nullptr;
    Engine::ParamAnimator* SkillBeginIcon = nullptr;

    // Finds the HP bar, the shield bar and the icon's animator below the object.
    void Awake() override;
    // None is allowed (the bar is then not bound to a body).
    void Initialize(Battle::IBoundingBoxFollower* bbfc) override;
    void SetMaxHp(std::int64_t maxHP, bool hideWhenMax) override;
    void ChangeMaxHP(std::int64_t value) override;
    void ChangeCurHP(std::int64_t value) override;
    void ChangeMaxShieldHP(std::int64_t value) override;
    void ChangeCurShieldHP(std::int64_t value) override;
    void SetShow(bool show) override;
    void HideHP() override;
    void SetSkillBeginIcon(const std::string& trigger) override;
    // The view moves its bar to its "uiCont" every frame.
    void SetWorldPosition(Engine::Vector3 position) override;
    // Fits the object's height to the body once a body is given.
    void Update() override;

    bool uiHeightSet() const { return uiHeightSet_; }

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BattleUnitUI>(*this); }

private:
    const Battle::IBoundingBoxFollower* bbfc_ = nullptr;
    bool uiHeightSet_ = false;
};

class HealthPointComp : public Engine::Behaviour {
public:
    static constexpr float HP_BAR_WIDTH_PER_UNIT = Components::HP_BAR_WIDTH_PER_UNIT;
    HealthPointComp() = default;
    HealthPointComp(const HealthPointComp& other) : Engine::Behaviour(other) {}
    void Awake() override;
    const Battle::IBoundingBoxFollower* boundingBoxFollower() const { return bbfc_; }
    static void SetWidthForHPBar(Vector2 size, Engine::RectTransform& gaugeRectTransform) {
        Components::SetWidthForHPBar(size, gaugeRectTransform);
    }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<HealthPointComp>(*this); }

private:
    const Battle::IBoundingBoxFollower* bbfc_ = nullptr;
};

}  // namespace Views::Components
