#pragma once
// The hero views of ZIRAZ, HEIDI, HELENA, HILL, INGELS, KATE, KING_LANG, VUZUVOZ and NKAHO, and
// NKAHO's three plants: effects on their animation events (one row each), HILL's stopped second
// attack, KING_LANG's counted skill effect and its run effects, NKAHO's skill motions.
#include <cstdint>
#include <span>

#include "game/views/battle/units/HeroUnitViewBase.h"
#include "platform/engine/Tween.h"

namespace Views::Battle::Units {

// A hero view made of its table of rows and nothing else.
class RowHeroUnitView : public HeroUnitViewBase {
public:
    explicit RowHeroUnitView(std::span<const HeroEffectRow> rows) : rows_(rows) {}
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
    std::span<const HeroEffectRow> rows() const { return rows_; }

private:
    std::span<const HeroEffectRow> rows_;
};

#define ZR_ROW_HERO_UNIT_VIEWS(X) \
    X(ZIRAZ) X(HEIDI) X(HELENA) X(INGELS) X(KATE) X(VUZUVOZ) X(NKAHO_PLANTS_FIRE) X(NKAHO_PLANTS_GRAB) X(NKAHO_PLANTS_SPORE)

#define ZR_DECLARE_ROW_HERO_UNIT_VIEW(suffix)                        \
    class BattleUnitView##suffix final : public RowHeroUnitView {   \
    public:                                                          \
        BattleUnitView##suffix();                                    \
    };
ZR_ROW_HERO_UNIT_VIEWS(ZR_DECLARE_ROW_HERO_UNIT_VIEW)
#undef ZR_DECLARE_ROW_HERO_UNIT_VIEW

class BattleUnitViewHILL final : public RowHeroUnitView, public IBattleEventUnitHILLStunFailedListener {
public:
    BattleUnitViewHILL();
    void SetEntity(BattleEntity& entity) override;
    void Reset() override;
    // A new normal attack starts with its second part allowed again.
    void OnBattleEventUnitAnimCommand(BattleEntity* entity, const GameEnums::UnitAnimCommand& value) override;
    // The stun attack failed: the second part of the attack stops.
    void OnBattleEventUnitHILLStunFailed(BattleEntity* entity) override;

private:
    BattleEntity* listening_ = nullptr;
};

class BattleUnitViewKING_LANG final : public RowHeroUnitView {
public:
    static constexpr float RUN_EFF_INTERVAL = 0.1f;
    static constexpr float RUN_EFF_XPOS_DIST = 1.5f;
    static constexpr float kRunEffectFirstDelay = 0.25f;

    BattleUnitViewKING_LANG();
    ~BattleUnitViewKING_LANG() override;
    void Reset() override;
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
    void OnBattleUnitStateDead(BattleEntity& entity) override;
    void OnBattleUnitStateVictory(BattleEntity& entity) override;
    void OnBattleUnitStateRetreat(BattleEntity& entity) override;
    void OnBattleEventUnitAnimCommand(BattleEntity* entity, const GameEnums::UnitAnimCommand& value) override;
    // The "RUN_EXPLOSION" effect 1.5 behind the unit, where it stands now.
    void ShowRunEffect();

    int skillEff3Played() const { return SKILL_EFF_3_played; }
    bool runEffectRunning() const { return runEffectTimer_ && runEffectTimer_->IsActive(); }

private:
    void ScheduleRunEffect(float delay);
    void CancelTimedCalls();

    int SKILL_EFF_3_played = 0;
    Engine::TweenHandle runEffectTimer_;
};

class BattleUnitViewNKAHO final : public RowHeroUnitView {
public:
    BattleUnitViewNKAHO();
    // The three skill commands play the first skill's motion, then pick the motion's variant.
    void OnBattleEventUnitAnimCommand(BattleEntity* entity, const GameEnums::UnitAnimCommand& value) override;
};

#define ZR_ZIRAZ_NKAHO_UNIT_VIEWS(X) ZR_ROW_HERO_UNIT_VIEWS(X) X(HILL) X(KING_LANG) X(NKAHO)

}  // namespace Views::Battle::Units
