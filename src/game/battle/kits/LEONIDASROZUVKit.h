#pragma once
// LEONIDAS (his skill strikes one enemy chosen by a taunt rule or every enemy around him, buffs
// himself and starts a statue phase of fixed length, at whose end he receives a second set of
// effects) and ROZUV (her skill fires a homing missile at her target that bursts, on arrival,
// into heal missiles flying from the burst point to her allies, all of them or one).
#include <memory>
#include <vector>

#include "game/battle/kits/HeroKit.h"

namespace Battle::Kits {

class ActiveSkillSystem_LEONIDAS final : public HeroKit {
public:
    explicit ActiveSkillSystem_LEONIDAS(Systems::StepContext& s) : HeroKit(s, "LEONIDAS_SKILL") {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;
};

/// Counts LEONIDAS's statue time down by the step's battle time.
class LeonidasTimerStatueDurationSystem final : public Ecs::IExecuteSystem {
public:
    explicit LeonidasTimerStatueDurationSystem(Systems::StepContext& step);
    void Execute() override;
    Ecs::GroupBase* idleWhileEmpty() override { return group_; }

private:
    Systems::StepContext& step_;
    Ecs::Group<BattleEntity>* group_;
    std::vector<BattleEntity*> copy_;
};

/// The end of the statue phase: the finish animation and the second set of effects.
std::unique_ptr<Ecs::ISystem> MakeStatueFinishSystem(Systems::StepContext& step);

class ActiveSkillSystem_YOUNG final : public HeroKit {
public:
    explicit ActiveSkillSystem_YOUNG(Systems::StepContext& s) : HeroKit(s, "YOUNG_SKILL") {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;
};

/// ROZUV's burst in the step her homing missile reaches its target.
std::unique_ptr<Ecs::ISystem> MakeYoungSkillAttackHealGenSystem(Systems::StepContext& step);

}  // namespace Battle::Kits
