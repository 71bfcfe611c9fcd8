#pragma once
// The battle covers of a unit card: each follows one deck unit of one running battle through
// the battle's "any" listeners (a change names the deck entity; a cover reacts only to the deck
// unit whose world id is its bound unit's): the HP gauge, the death cover, the join-cooldown
// mask with its glow, and the skill gauge and skill icon frame, which share the cooldown
// bookkeeping. The member state panel gives each cover the battle name, then the World unit,
// then the unit's World stat entity.
//
// Gauges are images whose fill amount shows the rate.
#include <cstdint>
#include <memory>
#include <string>

#include "contexts/BattleComponents.h"
#include "contexts/BattleManagerComponents.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

class BattleContext;
class BattleManagerContext;
class WorldEntity;

namespace UI::UnitCard {

class BattleCover : public Engine::Behaviour {
public:
    BattleCover() = default;
    BattleCover(const BattleCover& o) : Engine::Behaviour(o) {}
    void SetBattleName(const std::string& battleName) { _battleName = battleName; }
    const std::string& BattleName() const { return _battleName; }
    WorldEntity* Entity() const { return _entity; }

protected:
    BattleContext* Battle() const;
    BattleManagerContext* Manager() const;
    BattleEntity* ListenerUI() const;
    BattleEntity* DeckUnit() const;
    BattleEntity* FieldUnit() const;
    bool IsMine(BattleEntity* deck) const;
    void SetEntity(WorldEntity* entity);
    Engine::SceneObject* Obj(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }

    std::string _battleName;
    WorldEntity* _entity = nullptr;
    std::int32_t entityId_ = -1;
};

class HPGauge : public BattleCover, public IBattleDeckAnyUnitHPListener, public IBattleDeckAnyUnitMaxHPListener {
public:
    static constexpr float LOW_HP_RATE = 0.3f;
    HPGauge() = default;
    HPGauge(const HPGauge& o)
        : BattleCover(o), gaugeBar(o.gaugeBar), animatingGaugeBar(o.animatingGaugeBar), useLowColor(o.useLowColor),
          normalHPColor(o.normalHPColor), lowHPColor(o.lowHPColor) {}
    ~HPGauge() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<HPGauge>(*this); }
    Engine::ObjectRef gaugeBar, animatingGaugeBar;
    bool useLowColor = false;
    Engine::Color normalHPColor{0.3f, 0.9f, 0.3f, 1}, lowHPColor{0.9f, 0.2f, 0.2f, 1};

    void OnSetUnitEntityEvent(WorldEntity* worldEntity);
    // rate = cur / max (0 for a maximum of 0 or less).
    void SetGaugeBar(std::int64_t curHP, std::int64_t maxHP);
    void OnBattleDeckAnyUnitHP(BattleEntity* entity, int64_t value) override;
    void OnBattleDeckAnyUnitMaxHP(BattleEntity* entity, int64_t value) override;

private:
    void RemoveListeners();
};

class DeadCover : public BattleCover, public IBattleDeckAnyUnitHPListener {
public:
    DeadCover() = default;
    DeadCover(const DeadCover& o) : BattleCover(o) {}
    ~DeadCover() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DeadCover>(*this); }
    void Awake() override;
    void OnSetUnitEntityEvent(WorldEntity* worldEntity);
    void OnBattleDeckAnyUnitHP(BattleEntity* entity, int64_t value) override;

private:
    void RemoveListener();
    void Show(bool dead);
    Engine::SceneObject* _panel = nullptr;
    std::weak_ptr<Engine::SceneObject> panelAlive_;
};

class JoinCooltimeCover : public BattleCover, public IBattleDeckAnyTimerJoinCooltimeListener {
public:
    JoinCooltimeCover() = default;
    JoinCooltimeCover(const JoinCooltimeCover& o)
        : BattleCover(o), MaskPanel(o.MaskPanel), MaskImage(o.MaskImage), GlowEffect(o.GlowEffect), GlowAnimator(o.GlowAnimator) {}
    ~JoinCooltimeCover() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<JoinCooltimeCover>(*this); }
    Engine::ObjectRef MaskPanel, MaskImage, GlowEffect, GlowAnimator;

    void SetUnitEntity(WorldEntity* worldEntity);
    void ForceSetMaxJoinCooltime() { _forceSetMaxCooltime = true; }
    bool IsJoinAvail() const { return _joinCooltime <= 0; }
    float JoinCooltime() const { return _joinCooltime; }
    void SetAnimationState(const std::string& aniName);
    void OnGlowAnimationFinishedEvent();
    void OnBattleDeckAnyTimerJoinCooltime(BattleEntity* entity, float value) override;

private:
    void Refresh();
    void SetFill(float fill);
    void RemoveListener();
    float FullJoinCooltime(BattleEntity& deck) const;
    float _joinCooltime = 0;
    bool _forceSetMaxCooltime = false;
};

// The cooldown bookkeeping of the skill gauge and the skill icon frame.
class SkillCooltimeCover : public BattleCover,
                           public IBattleDeckAnyTimerSkillCooltimeListener,
                           public IBtlMgrAnyStateReadyListener,
                           public IBattleDeckAnyFlagJoinedListener {
public:
    SkillCooltimeCover() = default;
    SkillCooltimeCover(const SkillCooltimeCover& o) : BattleCover(o) {}
    ~SkillCooltimeCover() override;
    void OnSetUnitEntityEvent(WorldEntity* worldEntity);
    void OnSetUIStatEntityEvent(WorldEntity* uiStatEntity);
    void Update() override;
    float SkillCooltime() const { return _skillCooltime; }
    float RemainSkillCooltime() const { return _remainSkillCooltime; }
    void OnBattleDeckAnyTimerSkillCooltime(BattleEntity* entity, float value) override;
    void OnBtlMgrAnyStateReady(BattleManagerEntity* entity) override;
    void OnBattleDeckAnyFlagJoined(BattleEntity*) override {}

protected:
    virtual bool ListensToJoined() const { return false; }
    virtual void Initialise();
    virtual void OnCooldown(float r, float previous) = 0;
    virtual void OnStatWithoutTimer() {}
    void UpdateCooltime(float c);
    void RemoveListeners();
    WorldEntity* _uiStatEntity = nullptr;
    float _skillCooltime = 0;
    float _remainSkillCooltime = 0;
};

class SkillGauge : public SkillCooltimeCover {
public:
    SkillGauge() = default;
    SkillGauge(const SkillGauge& o) : SkillCooltimeCover(o), gaugeBar(o.gaugeBar) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SkillGauge>(*this); }
    Engine::ObjectRef gaugeBar;
    // rate = (max - remain) / max (0 for a maximum of 0 or less).
    void SetGaugeBar(float remainCooltime, float maxCooltime);
    float Rate() const;

protected:
    void Initialise() override;
    void OnCooldown(float r, float previous) override;
};

class SkillIconFrame : public SkillCooltimeCover {
public:
    SkillIconFrame() = default;
    SkillIconFrame(const SkillIconFrame& o) : SkillCooltimeCover(o), Effect(o.Effect), deckJoinTypeIcon(o.deckJoinTypeIcon) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SkillIconFrame>(*this); }
    Engine::ObjectRef Effect, deckJoinTypeIcon;

    void Awake() override;
    void Start() override;
    // Re-enabling an initialised frame applies the state again.
    void OnEnable() override;
    void SetActivateEffect(bool value);
    void SetState(std::int32_t state);
    std::int32_t State() const { return _state; }
    bool IsSkillOn() const { return _isSKillOn; }

protected:
    bool ListensToJoined() const override { return true; }
    void Initialise() override;
    void OnCooldown(float r, float previous) override;
    void OnStatWithoutTimer() override;

private:
    void ApplyState();
    Engine::SceneObject* _highlight = nullptr;
    std::weak_ptr<Engine::SceneObject> highlightAlive_;
    bool _isSKillOn = false;
    std::int32_t _state = 0;
    bool _isInitialized = false;
};

}  // namespace UI::UnitCard
