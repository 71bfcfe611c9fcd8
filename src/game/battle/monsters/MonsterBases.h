#pragma once
// The two shared bases of the monster skills and the end of their dash, and the two monster
// normal-attack states.
//
// Dash strike: a melee hit 1/6 s after the skill fires (group suspended while the dasher is out
// of combat or disabled) while the owner dashes, for 17/30 s, to the x where its target stood,
// decelerating evenly to rest there; its attack sequence (index 0, the dash time, a skill
// sequence) runs meanwhile, and the dash end stops the unit, takes its jump speed and gives it
// its steering back once that sequence has run out.
//
// Dust cloud: the owner is not targetable for 11/6 s while a no-damage splash of radius 100
// falls after 7/3 s carrying the skill's attack action (and dispelling when the member says so).
#include "game/battle/combat/UnitCombatStateAttackSystemBase.h"
#include "game/battle/kits/KitSupport.h"
#include "game/battle/monsters/MonsterSkill.h"

namespace Battle::Monsters {

class ActiveSkillSystem_DASH_TYPE : public MonsterSkill {
public:
    ActiveSkillSystem_DASH_TYPE(Systems::StepContext& step, std::string categoryID);

    float ATK_INTERVAL = 0.16666667f;
    float DASH_DURATION = 0.56666666f;

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, BattleEntity* target, const UnitActiveSkill& row) override;
};

class ActiveSkillSystem_ZIRAZ_TYPE_SKILL : public MonsterSkill {
public:
    ActiveSkillSystem_ZIRAZ_TYPE_SKILL(Systems::StepContext& step, std::string categoryID);

    float DUST_EFF_TIME = 0.5f;
    float CLEAN_EFF_TIME = 2.3333333f;
    bool DISPEL_ATK = false;

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, BattleEntity* target, const UnitActiveSkill& row) override;

private:
    Kits::KeptEffects effects_;
};

class ActiveSkillSystem_HUMAN_L_018 final : public ActiveSkillSystem_DASH_TYPE {
public:
    explicit ActiveSkillSystem_HUMAN_L_018(Systems::StepContext& step)
        : ActiveSkillSystem_DASH_TYPE(step, "HUMAN_L_018_SKILL") {}
};

class ActiveSkillSystem_GOLEM_9 final : public ActiveSkillSystem_DASH_TYPE {
public:
    explicit ActiveSkillSystem_GOLEM_9(Systems::StepContext& step) : ActiveSkillSystem_DASH_TYPE(step, "GOLEM_9_SKILL") {}
};

class ActiveSkillSystem_HUMAN_M_NEW_005 final : public ActiveSkillSystem_ZIRAZ_TYPE_SKILL {
public:
    explicit ActiveSkillSystem_HUMAN_M_NEW_005(Systems::StepContext& step)
        : ActiveSkillSystem_ZIRAZ_TYPE_SKILL(step, "HUMAN_M_NEW_005_SKILL") {
        DISPEL_ATK = true;
    }
};

class ActiveSkillSystem_WILL_O_WISP_8 final : public ActiveSkillSystem_ZIRAZ_TYPE_SKILL {
public:
    explicit ActiveSkillSystem_WILL_O_WISP_8(Systems::StepContext& step)
        : ActiveSkillSystem_ZIRAZ_TYPE_SKILL(step, "WILL_O_WISP_8_SKILL") {}
};

/// A trigger of a "NULL_SKILL" row is consumed (pause release, skill-used record) and nothing more.
/// So is the trigger of a skill whose category no skill system casts (game data without its
/// kit): it would otherwise stay for good, keep the battle paused for its cut-in and clash with
/// its owner's next trigger.
/// It is the shared skill system alone: it acts on nothing, so it reads no row (an uncast
/// skill has none in its category).
class ActiveSkillSystem_A_NULL final : public Systems::ActiveSkillSystemBase {
public:
    explicit ActiveSkillSystem_A_NULL(Systems::StepContext& step) : ActiveSkillSystemBase(step, "NULL_SKILL") {
        TakeUncastSkills();
    }
};

/// The dash end of the dashing families: once a unit's attack sequence at index 0 has run out,
/// the unit stops, loses its jump speed and steers again. The sequence stays on the unit.
std::unique_ptr<Ecs::ISystem> MakeDashTypeSkillAttackSequenceSystem(Systems::StepContext& step);

/// Five hits on the target, the first at the pre-attack delay and then every "atk_interval"
/// seconds, each a fifth of a normal hit; all suspended while the attacker or the target is out
/// of combat or the attacker is disabled. Serves DELIVERY_MOB and HUMAN_M_NEW_004.
class DELIVERY_MOBCombatStateAttackSystem final : public Combat::UnitCombatStateAttackSystemBase {
public:
    explicit DELIVERY_MOBCombatStateAttackSystem(Systems::StepContext& step);
    void Execute() override;
    Ecs::GroupBase* idleWhileEmpty() override { return served_; }
    static constexpr std::int32_t HIT_COUNT = 5;

protected:
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;

private:
    // The units in Attack of the two families it serves: with none the walk serves no unit.
    Ecs::Group<BattleEntity>* served_;
};

/// A piercing line ahead (speed 10 in the facing's direction, reach the family's action value A
/// plus the unit's attack range) that deals half a normal hit to every unit it passes and pushes
/// it by action value B in the facing's direction. Serves TUBA_MOB.
class TUBA_MOBCombatStateAttackSystem final : public Combat::UnitCombatStateAttackSystemBase {
public:
    explicit TUBA_MOBCombatStateAttackSystem(Systems::StepContext& step);
    void Execute() override;
    Ecs::GroupBase* idleWhileEmpty() override { return family_; }

protected:
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;

private:
    Ecs::Group<BattleEntity>* family_;  // the family's units in Attack: with none the walk serves no unit
};

}  // namespace Battle::Monsters
