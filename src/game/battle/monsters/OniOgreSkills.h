#pragma once
// The skills of the KING_ONI and OGRE bosses.
//
// KING_ONI slams the ground ahead of itself: its skill-effect asset gives the tick count n and
// the interval, and n splash ticks (each 1/n of the skill's damage, pushing) fall one interval
// apart; then every targetable unit of its own side gets the effect set of its skill.
// KING_ONI_2 strikes and sends curved heals from the struck target to every ally (one flight
// time drawn per ally); its second skill is an execution strike. OGRE_10 dashes to strike (or
// pounds the ground for a share of every non-boss's maximum HP); OGRE_2 raises a buff aura that
// follows it (or lobs a rock); OGRE_7 vanishes, strikes and lands where its target stood (or
// touches without damage).
#include "game/battle/kits/KitSupport.h"
#include "game/battle/monsters/MonsterSkill.h"

namespace Battle::Monsters {

class ActiveSkillSystem_KING_ONI final : public MonsterSkill {
public:
    explicit ActiveSkillSystem_KING_ONI(Systems::StepContext& step) : MonsterSkill(step, "KING_ONI_SKILL", Guard::Owner) {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, BattleEntity* target, const UnitActiveSkill& row) override;
};

class ActiveSkillSystem_KING_ONI_2 final : public MonsterSkill {
public:
    explicit ActiveSkillSystem_KING_ONI_2(Systems::StepContext& step)
        : MonsterSkill(step, "KING_ONI_2_SKILL", Guard::Target) {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, BattleEntity* target, const UnitActiveSkill& row) override;
};

class ActiveSkillSystem_OGRE_10 final : public MonsterSkill {
public:
    explicit ActiveSkillSystem_OGRE_10(Systems::StepContext& step) : MonsterSkill(step, "OGRE_10_SKILL", Guard::Target) {}

    float ATK_INTERVAL = 0.16666667f;
    float DASH_DURATION = 0.56666666f;

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, BattleEntity* target, const UnitActiveSkill& row) override;
};

class ActiveSkillSystem_OGRE_2 final : public MonsterSkill {
public:
    explicit ActiveSkillSystem_OGRE_2(Systems::StepContext& step) : MonsterSkill(step, "OGRE_2_SKILL", Guard::Target) {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, BattleEntity* target, const UnitActiveSkill& row) override;

private:
    Kits::KeptEffects effects_;
};

class ActiveSkillSystem_OGRE_7 final : public MonsterSkill {
public:
    explicit ActiveSkillSystem_OGRE_7(Systems::StepContext& step) : MonsterSkill(step, "OGRE_7_SKILL", Guard::Target) {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, BattleEntity* target, const UnitActiveSkill& row) override;
};

}  // namespace Battle::Monsters
