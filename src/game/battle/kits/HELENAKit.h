#pragma once
// HELENA: bursts of timed shots without missiles. Her normal attack is a chain (each resolved
// shot queues the next one "atk_interval" later, up to five); her skill fires nine shots at that
// interval, each of which, on a target in combat, heals her allies around her (or herself) by
// a light hit's worth on the struck target; the ninth carries the skill's attack action.
#include <memory>
#include <vector>

#include "game/battle/combat/UnitCombatStateAttackSystemBase.h"
#include "game/battle/kits/HeroKit.h"

namespace Battle::Kits {

class HELENACombatStateAttackSystem final
    : public Combat::FamilyAttackStateSystem<&BattleEntity::isBattleUnitFamilyHELENA, &BattleMatcher::BattleUnitFamilyHELENA> {
public:
    using FamilyAttackStateSystem::FamilyAttackStateSystem;

protected:
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;
};

class ActiveSkillSystem_HELENA final : public HeroKit {
public:
    static constexpr std::int32_t SKILL_SHOT_COUNT = 9;
    explicit ActiveSkillSystem_HELENA(Systems::StepContext& s) : HeroKit(s, "HELENA_SKILL") {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;
};

/// The time between two of her shots: her attack-kind custom frame "atk_interval".
float HelenaShotInterval(const BattleEntity& helena);

/// The last of a normal burst's shots (orders 0 to 4).
inline constexpr std::int32_t HELENA_LAST_NORMAL_ORDER = 4;

/// A normal shot come due: its hit, then the next shot of the chain.
std::unique_ptr<Ecs::ISystem> MakeHelenaNormalAttackResultSystem(Systems::StepContext& step);
/// A skill shot come due: its hit and the heal. A shot whose attack action strikes a single
/// target leaves its hit to the attack-action resolution that follows, so it lands once.
std::unique_ptr<Ecs::ISystem> MakeHelenaSkillAttackResultSystem(Systems::StepContext& step);

/// The skill shot with an attack action that the attack-action resolution must also take,
/// although the skill result flagged it destroyed.
bool IsHelenaSkillShotWithAction(const BattleEntity& e);

}  // namespace Battle::Kits
