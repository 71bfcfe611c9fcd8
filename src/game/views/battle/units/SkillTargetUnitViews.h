#pragma once
// The monster views that show part of their skill effects on, or at, the unit their current
// skill targets. At every skill start a view remembers the target of the unit's triggered skill;
// its target handlers look the target's view up when they fire and show nothing without one.
// GOLEM_10 also alternates its shots between a left and a right set of variants and draws each
// variant from the battle's own random stream, so its draws advance the battle's rolls.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/views/battle/units/MonsterUnitViews.h"

namespace Views::Battle::Units {

class SkillTargetUnitView : public MonsterUnitViewBase {
public:
    // After the base skill start: the target of the unit's triggered skill, none without one.
    void OnUBASkillTriggered(BattleEntity& unitE, bool use2ndSkill) override;
    // The target belongs to the binding that saw its skill start: a reset forgets it.
    void Reset() override;

    std::optional<std::int32_t> targetEid() const { return targetEid_; }

protected:
    // The live unit view registered for the target in the battle's entity-object lookup.
    BattleUnitView* TargetView() const;
    // A body effect on the target view (its own rules and pause apply), AfterTime, 5 s.
    static void ShowTargetBody(BattleUnitView& target, const std::string& effectID);

    std::optional<std::int32_t> targetEid_;
};

class BattleUnitViewBIG_BIRD_1 final : public SkillTargetUnitView {
public:
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
};

class BattleUnitViewHADES_1 final : public SkillTargetUnitView {
public:
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
};

class BattleUnitViewHUMAN_M_012 final : public SkillTargetUnitView {
public:
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
};

class BattleUnitViewNM_HARRY final : public SkillTargetUnitView {
public:
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
};

class BattleUnitViewSKELETON_12 final : public SkillTargetUnitView {
public:
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
};

class BattleUnitViewZOMBIE_12 final : public SkillTargetUnitView {
public:
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
};

class BattleUnitViewGOLEM_10 final : public SkillTargetUnitView {
public:
    // After the base binding: the variant lists of the bound unit.
    void SetEntity(BattleEntity& entity) override;
    void OnUBASkillTriggered(BattleEntity& unitE, bool use2ndSkill) override;
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
    // Facing Right an even shot index takes the right set, an odd one the left; facing Left the
    // reverse. One draw from the battle's stream picks the variant.
    std::string PickShotEffect(GameEnums::DirX faceDir, int index);

    const std::vector<std::string>& leftShotEffs() const { return LEFT_SHOT_EFFS; }
    const std::vector<std::string>& rightShotEffs() const { return RIGHT_SHOT_EFFS; }
    const std::vector<std::string>& atkEffs3() const { return ATKEFFS3; }
    int firstPartAtkEffectCount() const { return firstPartAtkEffectCount_; }

private:
    std::string Draw(const std::vector<std::string>& list);
    void Shot();
    void ThirdPart();

    std::vector<std::string> LEFT_SHOT_EFFS, RIGHT_SHOT_EFFS, ATKEFFS3;
    int firstPartAtkEffectCount_ = 0;
};

#define ZR_SKILL_TARGET_UNIT_VIEWS(X) X(BIG_BIRD_1) X(GOLEM_10) X(HADES_1) X(HUMAN_M_012) X(NM_HARRY) X(SKELETON_12) X(ZOMBIE_12)

}  // namespace Views::Battle::Units
