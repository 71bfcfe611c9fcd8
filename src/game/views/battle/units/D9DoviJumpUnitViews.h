#pragma once
// D9's digging motions and the dig-in effect it asks for on the units that return through its
// gates; DOVI's shadow strikes at its target; the DOVI sub-unit's shadow chain to its DOVI and
// its fixed effects (one class per skin view id); the dash of the units that jump.
#include <cstdint>
#include <optional>

#include "game/views/battle/units/ChainGaitSpeakerUnitViews.h"
#include "game/views/battle/units/HeroUnitViewBase.h"

namespace Views::Battle::Units {

class BattleUnitViewD9 final : public HeroUnitViewBase {
public:
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
    void OnBattleEventUnitAnimCommand(BattleEntity* entity, const GameEnums::UnitAnimCommand& value) override;
    // Follows the rate in Attack and while digging, not while a skill runs.
    void OnBattleUnitAtkSpeedRate(BattleEntity* entity, float value) override;

private:
    // One body-effect request per unit returning through this D9's gates (not D9 itself).
    void RequestDigInEffects();
};

class BattleUnitViewDOVI final : public HeroUnitViewBase {
public:
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
    void OnUBABeginAttack(BattleEntity& unitE) override;
    // Plays the numbered skill motion of the unit's selected skill (replaces the base motion).
    void OnUBASkillTriggered(BattleEntity& unitE, bool use2ndSkill) override;
    void Reset() override;

    const std::optional<TargetRecord>& target() const { return target_; }

private:
    void ShadowStrike();
    std::optional<TargetRecord> target_;
};

class BattleUnitViewBaseDOVI_SUBUNIT : public HeroUnitViewBase {
public:
    static constexpr const char* kShadowBone = "chain_shadow";

    void SetEntity(BattleEntity& entity) override;
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
    // After the base step, while bound and the chain shows: the chain joins this unit's shadow
    // bone to its DOVI's; without a DOVI view the far end stays where it was.
    void Update() override;
    void OnBattleUnitStateDead(BattleEntity& entity) override;
    // Plays the numbered skill motion of its DOVI's selected skill (replaces the base motion).
    void OnUBASkillTriggered(BattleEntity& unitE, bool use2ndSkill) override;

    Engine::SceneObject* chainViewObj() const { return chain_.object(); }
    Missiles::ChainView* chainView() const { return chain_.view(); }

private:
    ChainObject chain_;
};

#define ZR_DOVI_SUBUNIT_SKINS(X)                                                                                                 \
    X(DOVI_ABYSS_MASTER_SUBUNIT) X(DOVI_BRUSHOFGOD_TR0_SUBUNIT) X(DOVI_CLASSIC_SUBUNIT) X(DOVI_COLD_SNAP_SUBUNIT)                \
    X(DOVI_DISORDERED_SUBUNIT) X(DOVI_FOURTHSELF_TR0_SUBUNIT) X(DOVI_GROTESQUE_SUBUNIT) X(DOVI_LESSONS_SUBUNIT)                  \
    X(DOVI_OBLIVIOUSSCENT_TR0_SUBUNIT) X(DOVI_ORTHODOXY_SUBUNIT) X(DOVI_POP_ART_SUBUNIT) X(DOVI_SWAMP_SUBUNIT)

#define ZR_DECLARE_DOVI_SUBUNIT_SKIN(suffix) \
    class BattleUnitView##suffix final : public BattleUnitViewBaseDOVI_SUBUNIT {};
ZR_DOVI_SUBUNIT_SKINS(ZR_DECLARE_DOVI_SUBUNIT_SKIN)
#undef ZR_DECLARE_DOVI_SUBUNIT_SKIN

// The units that dash when they jump.
class BattleJumpUnitView : public HeroUnitViewBase, public IBattleUnitCombatStateJumpListener {
public:
    void SetEntity(BattleEntity& entity) override;
    void Reset() override;
    // Entering Jump: no walk or run, the "dash" motion at the move speed rate.
    void OnBattleUnitCombatStateJump(BattleEntity* entity) override;
    // Follows the rate in Move and Jump (not in SlotPointMove).
    void OnBattleUnitMoveSpeedRate(BattleEntity& entity, float value) override;

private:
    BattleEntity* listening_ = nullptr;
};

class BattleUnitViewLEONIDAS final : public BattleJumpUnitView {
public:
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
    void OnBattleEventUnitAnimCommand(BattleEntity* entity, const GameEnums::UnitAnimCommand& value) override;
};

class BattleUnitViewREDEDED final : public BattleJumpUnitView {};

#define ZR_D9_DOVI_JUMP_UNIT_VIEWS(X) X(D9) X(DOVI) ZR_DOVI_SUBUNIT_SKINS(X) X(LEONIDAS) X(REDEDED)

}  // namespace Views::Battle::Units
