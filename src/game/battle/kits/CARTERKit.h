#pragma once
// CARTER: two sound waves, one to each side along x, as his normal attack; a series of pulse
// pairs around him as his skill (a heal with an attack action for his allies, an attack action
// for his enemies), with a looping skill effect that a finish command ends.
#include <vector>

#include "game/battle/combat/UnitCombatStateAttackSystemBase.h"
#include "game/battle/kits/HeroKit.h"
#include "platform/ecs/Systems.h"

namespace Battle::Kits {

class CARTERCombatStateAttackSystem final
    : public Combat::FamilyAttackStateSystem<&BattleEntity::isBattleUnitFamilyCARTER, &BattleMatcher::BattleUnitFamilyCARTER> {
public:
    using FamilyAttackStateSystem::FamilyAttackStateSystem;
    static constexpr float WAVE_SPEEDS[2] = {10.0f, -10.0f};

protected:
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;
};

class ActiveSkillSystem_CARTER final : public HeroKit {
public:
    static constexpr float HEAL_INTERVAL = 0.6f;
    explicit ActiveSkillSystem_CARTER(Systems::StepContext& s) : HeroKit(s, "CARTER_SKILL") {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;
};

/// Counts the skill effect's time left down by the step's battle time while above 0.
class TimerCARTERSkillEffectDurationSystem final : public Ecs::IExecuteSystem {
public:
    explicit TimerCARTERSkillEffectDurationSystem(Systems::StepContext& step);
    void Execute() override;
    Ecs::GroupBase* idleWhileEmpty() override { return group_; }

private:
    Systems::StepContext& step_;
    Ecs::Group<BattleEntity>* group_;
    std::vector<BattleEntity*> buffer_;
};

/// A CARTER that dies, or one that retreats, takes his effects back from his team
/// (LogicService::RemoveCARTEREffects).
class CARTERRemoveEffectsByDeadSystem final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit CARTERRemoveEffectsByDeadSystem(Systems::StepContext& step);

protected:
    bool Filter(BattleEntity* e) override;
    void ExecuteEntities(std::vector<BattleEntity*>& units) override;

private:
    Systems::StepContext& step_;
};

class CARTERRemoveEffectsByRetreatSystem final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit CARTERRemoveEffectsByRetreatSystem(Systems::StepContext& step);

protected:
    bool Filter(BattleEntity* e) override;
    void ExecuteEntities(std::vector<BattleEntity*>& units) override;

private:
    Systems::StepContext& step_;
};

/// Ends the skill effect once its time is over: the timer goes and the view gets the finish command.
class CARTERSkillEffectFinishSystem final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit CARTERSkillEffectFinishSystem(Systems::StepContext& step);

protected:
    bool Filter(BattleEntity* e) override;
    void ExecuteEntities(std::vector<BattleEntity*>& units) override;
};

}  // namespace Battle::Kits
