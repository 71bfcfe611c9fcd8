#pragma once
// The hero views of OJ, ORGEL and its skins, SALVADOR, RIR_UDE, SMIRE (and its mob form), ZURE,
// ROZUV, YOUNG and YUSNA. SALVADOR's binding sets the pre-skill delay the battle logic times its
// first skill part with, and its skill shots draw their variants from the battle's own stream.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/views/battle/units/ZirazNkahoUnitViews.h"

namespace Views::Battle::Units {

#define ZR_ORGEL_SIMPLE_ROW_UNIT_VIEWS(X) X(RIR_UDE) X(SMIRE_MOB) X(ZURE)

#define ZR_DECLARE_ROW_HERO_UNIT_VIEW(suffix)                      \
    class BattleUnitView##suffix final : public RowHeroUnitView { \
    public:                                                        \
        BattleUnitView##suffix();                                  \
    };
ZR_ORGEL_SIMPLE_ROW_UNIT_VIEWS(ZR_DECLARE_ROW_HERO_UNIT_VIEW)
#undef ZR_DECLARE_ROW_HERO_UNIT_VIEW

class BattleUnitViewOJ final : public HeroUnitViewBase {
public:
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
};

class BattleUnitViewSMIRE final : public HeroUnitViewBase {
public:
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
};

// Adds nothing to the base view.
class BattleUnitViewROZUV final : public HeroUnitViewBase {};
class BattleUnitViewYOUNG final : public HeroUnitViewBase {};

// The ORGEL family: the root shows only the base view's effects; the skins register the
// classic set or the war set, ANGEL the classic set and then its fixed sound waves.
class BattleUnitViewORGEL : public HeroUnitViewBase {
protected:
    void AddClassicSet(UnitSpineEventHandler& handler);
    void AddWarSet(UnitSpineEventHandler& handler);
};

class BattleUnitViewORGEL_CLASSIC : public BattleUnitViewORGEL {
public:
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
};

class BattleUnitViewORGEL_WAR : public BattleUnitViewORGEL {
public:
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
};

#define ZR_DECLARE_ORGEL_CLASSIC_SET_VIEW(suffix)                                           \
    class BattleUnitView##suffix final : public BattleUnitViewORGEL {                       \
    public:                                                                                 \
        void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override; \
    };
ZR_DECLARE_ORGEL_CLASSIC_SET_VIEW(ORGEL_JAZZ_V2)
ZR_DECLARE_ORGEL_CLASSIC_SET_VIEW(ORGEL_OCEAN_V2)
ZR_DECLARE_ORGEL_CLASSIC_SET_VIEW(ORGEL_WATERPROOF_V2)
#undef ZR_DECLARE_ORGEL_CLASSIC_SET_VIEW

class BattleUnitViewORGEL_ANGEL final : public BattleUnitViewORGEL_CLASSIC {
public:
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
};

class BattleUnitViewORGEL_COORDINATING final : public BattleUnitViewORGEL_CLASSIC {};
class BattleUnitViewORGEL_JUNK_SILVER final : public BattleUnitViewORGEL_CLASSIC {};
class BattleUnitViewORGEL_VALENTINE final : public BattleUnitViewORGEL_CLASSIC {};
class BattleUnitViewORGEL_HUMMING_TR0 final : public BattleUnitViewORGEL_WAR {};
class BattleUnitViewORGEL_THEPIECE_TR0 final : public BattleUnitViewORGEL_WAR {};
class BattleUnitViewORGEL_WARSONG_TR0 final : public BattleUnitViewORGEL_WAR {};

class BattleUnitViewSALVADOR final : public HeroUnitViewBase {
public:
    static constexpr float SKILL_FIRST_PART_ATK_BEGIN_TIME = 0.44444445f;
    static constexpr int kShotVariants = 6;

    // After the base binding: the pre-skill delay of the first skill part (the second skill's
    // starts at 0), and the shot variants of the unit's skin.
    void SetEntity(BattleEntity& entity) override;
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
    // The attack motion 3 (replaces the base motion) and the target of the main normal attack.
    void OnUBABeginAttack(BattleEntity& unitE) override;
    // One of three skill motions (a cosmetic pick) and the skill's target (replaces the base).
    void OnUBASkillTriggered(BattleEntity& unitE, bool use2ndSkill) override;
    void Reset() override;
    // Facing Left an even shot index takes the left set, an odd one the right; facing Right the
    // reverse. One draw from the battle's stream picks the variant.
    std::string PickShotEffect(GameEnums::DirX faceDir, int index);

    const std::vector<std::string>& leftShotEffs() const { return LEFT_SHOT_EFFS; }
    const std::vector<std::string>& rightShotEffs() const { return RIGHT_SHOT_EFFS; }
    std::optional<std::int32_t> targetEid() const { return targetEid_; }
    int firstPartAtkEffectCount() const { return firstPartAtkEffectCount_; }

private:
    void SkillShot();

    std::vector<std::string> LEFT_SHOT_EFFS, RIGHT_SHOT_EFFS;
    std::optional<std::int32_t> targetEid_;
    int firstPartAtkEffectCount_ = 0;
};

class BattleUnitViewYUSNA final : public HeroUnitViewBase {
public:
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
    void OnBattleUnitStateDead(BattleEntity& entity) override;
    // Attack motion 0 or 1 (a cosmetic pick; replaces the base motion).
    void OnUBABeginAttack(BattleEntity& unitE) override;
    // The enhance buff shows on the body from its start to its finish.
    void OnBattleEventUnitAnimCommand(BattleEntity* entity, const GameEnums::UnitAnimCommand& value) override;
};

#define ZR_ORGEL_SALVADOR_UNIT_VIEWS(X)                                                                                  \
    X(OJ) X(ORGEL) X(ORGEL_CLASSIC) X(ORGEL_WAR) X(ORGEL_JAZZ_V2) X(ORGEL_OCEAN_V2) X(ORGEL_WATERPROOF_V2) X(ORGEL_ANGEL) \
    X(ORGEL_COORDINATING) X(ORGEL_JUNK_SILVER) X(ORGEL_VALENTINE) X(ORGEL_HUMMING_TR0) X(ORGEL_THEPIECE_TR0)            \
    X(ORGEL_WARSONG_TR0) X(SALVADOR) X(SMIRE) X(ROZUV) X(YOUNG) X(YUSNA) ZR_ORGEL_SIMPLE_ROW_UNIT_VIEWS(X)

}  // namespace Views::Battle::Units
