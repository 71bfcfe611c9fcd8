#pragma once
// HILL: her normal attack puts a HILL stun of her own on the target and then throws a
// projectile at it, whose hit releases the stun and deals the damage; a failed stun (dodged,
// taken by a protector, or a boss or elite target) destroys her pending HILL attacks. Her skill
// does the same for an area: a stun splash, then a damaging splash that releases the stuns it
// reaches. A HILL stun also ends with its time, with the death of the HILL that made it, and
// with her action reset.
#include <vector>

#include "game/battle/combat/UnitCombatStateAttackSystemBase.h"
#include "game/battle/kits/HeroKit.h"
#include "game/battle/kits/KitSupport.h"
#include "platform/ecs/Systems.h"

namespace Battle::Kits {

class HILLCombatStateAttackSystem final
    : public Combat::FamilyAttackStateSystem<&BattleEntity::isBattleUnitFamilyHILL, &BattleMatcher::BattleUnitFamilyHILL> {
public:
    using FamilyAttackStateSystem::FamilyAttackStateSystem;
    static constexpr float NORMAL_STUN_DURATION = 10.0f;

protected:
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;
};

class ActiveSkillSystem_HILL final : public HeroKit {
public:
    /// The skill's stuns last this long past its damage moment.
    static constexpr float STUN_EXTRA = 1.0f;
    explicit ActiveSkillSystem_HILL(Systems::StepContext& s) : HeroKit(s, "HILL_SKILL") {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;

private:
    KeptEffects effects_;
};

/// Resolves a due single-target stun: it lands as a HILL-stun request, or fails.
class HillStunAttackResultSystem final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit HillStunAttackResultSystem(Systems::StepContext& step);
    /// HILL's stun failed: the failure event fires and every HILL attack of hers not yet
    /// resolved is destroyed (nothing when she is out of combat).
    void ProcessStunFailed(BattleEntity& hillUnitE);

protected:
    bool Filter(BattleEntity* e) override;
    void ExecuteEntities(std::vector<BattleEntity*>& attacks) override;

private:
    Systems::StepContext& step_;
};

/// Resolves a due stun splash on every enemy in combat within its radius along x (no damage).
class HillStunSplashAttackResultSystem final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit HillStunSplashAttackResultSystem(Systems::StepContext& step);

protected:
    bool Filter(BattleEntity* e) override;
    void ExecuteEntities(std::vector<BattleEntity*>& splashes) override;

private:
    Systems::StepContext& step_;
    Ecs::Group<BattleEntity>* units_;
    std::vector<BattleEntity*> buffer_;
};

/// Counts every HILL stun down by the step's battle time and ends those that ran out.
class TimerUnitStatusHILLStunDurationSystem final : public Ecs::IExecuteSystem {
public:
    explicit TimerUnitStatusHILLStunDurationSystem(Systems::StepContext& step);
    void Execute() override;
    Ecs::GroupBase* idleWhileEmpty() override { return group_; }

private:
    Systems::StepContext& step_;
    Ecs::Group<BattleEntity>* group_;
    std::vector<BattleEntity*> buffer_;
};

/// A HILL that dies releases every stun she made.
class HILLReleaseStunByDeadSystem final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit HILLReleaseStunByDeadSystem(Systems::StepContext& step);

protected:
    bool Filter(BattleEntity* e) override;
    void ExecuteEntities(std::vector<BattleEntity*>& units) override;

private:
    Systems::StepContext& step_;
};

}  // namespace Battle::Kits
