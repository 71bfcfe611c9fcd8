#pragma once
// D9's kit. The normal attack is a four-hit combo; the skill is an ambush from below ground:
// D9 leaves a gate where it stands, digs down, surfaces beyond its target untargetable and
// shoves the enemies near it away, stabs the target thirteen times, digs down again and comes
// back up at the gate. The three underground steps run on D9's attack sequence (index 0, 1, 2,
// counted in plain battle time), whatever D9's combat state is.
#include <array>
#include <memory>
#include <vector>

#include "game/battle/combat/UnitCombatStateAttackSystemBase.h"
#include "game/battle/kits/HeroKit.h"
#include "game/battle/step/ActiveSkillBase.h"
#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "platform/ecs/Systems.h"

namespace Battle::Kits {

/// D9's Attack state: the common order of checks without the normal-attack ban (a disarmed D9
/// keeps attacking), and the four-hit combo as its normal attack.
class D9CombatStateAttackSystem final
    : public Combat::FamilyAttackStateSystem<&BattleEntity::isBattleUnitFamilyD9, &BattleMatcher::BattleUnitFamilyD9> {
public:
    /// Frames 13, 17, 22 and 28.
    static constexpr std::array<float, 4> NORMAL_ATK_DELAYS = {13.0f / 30.0f, 17.0f / 30.0f, 22.0f / 30.0f, 28.0f / 30.0f};
    using FamilyAttackStateSystem::FamilyAttackStateSystem;

protected:
    void Process(BattleEntity& unitE) override;
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;
};

/// Releases D9's skill: the gate marker at D9's spot, the first underground step armed with
/// the "dig_down_skill" time, and the target (with its spot, or D9's when the target is out of
/// combat) remembered.
class ActiveSkillSystem_D9 final : public HeroKit {
public:
    explicit ActiveSkillSystem_D9(Systems::StepContext& step);

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;
};

/// Every step: a gate marker whose D9 or returning unit has left combat goes.
class D9ReturnPositionDestroySystem final : public Ecs::IExecuteSystem {
public:
    explicit D9ReturnPositionDestroySystem(Systems::StepContext& step);
    void Execute() override;

private:
    Systems::StepContext& step_;
    Ecs::Group<BattleEntity>* markers_;
    std::vector<BattleEntity*> buffer_;
};

/// Runs the underground step of a D9 whose sequence countdown has just ended: 0 surfacing
/// (flip, move beyond the target, invulnerability, push), 1 the stabs, 2 the return to the gate.
class D9SkillSequenceSystem final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    static constexpr std::array<float, 13> SKILL_ATK_DELAYS = {
        8.0f / 30.0f,  13.0f / 30.0f, 32.0f / 30.0f, 36.0f / 30.0f,  40.0f / 30.0f,  58.0f / 30.0f, 73.0f / 30.0f,
        76.0f / 30.0f, 91.0f / 30.0f, 95.0f / 30.0f, 101.0f / 30.0f, 107.0f / 30.0f, 114.0f / 30.0f};
    static constexpr float SKILL_ATK_TIME = 125.0f / 30.0f;
    static constexpr float PUSH_TIME = 0.2f;
    static constexpr float PUSH_DISTANCE_FACTOR = 0.5f;
    static constexpr float PUSH_SPEED_FACTOR = 3.0f;

    explicit D9SkillSequenceSystem(Systems::StepContext& step);

    /// Breakaway and non-targetable, both for `duration` seconds.
    static void AddInvulnerable(BattleEntity& unitE, float duration);

protected:
    bool Filter(BattleEntity* e) override;
    void ExecuteEntities(std::vector<BattleEntity*>& units) override;

private:
    void Surface(BattleEntity& d9);
    void Stab(BattleEntity& d9);
    void Return(BattleEntity& d9);

    Systems::StepContext& step_;
    Ecs::Group<BattleEntity>* units_;
};

}  // namespace Battle::Kits
