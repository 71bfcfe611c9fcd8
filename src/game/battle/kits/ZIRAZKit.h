#pragma once
// ZIRAZ: a quick six-hit melee combo as her normal attack; as her skill she vanishes from
// targeting and then hits every enemy within 100 units along x at once.
#include "game/battle/combat/UnitCombatStateAttackSystemBase.h"
#include "game/battle/kits/HeroKit.h"
#include "game/battle/kits/KitSupport.h"

namespace Battle::Kits {

class ZIRAZCombatStateAttackSystem final
    : public Combat::FamilyAttackStateSystem<&BattleEntity::isBattleUnitFamilyZIRAZ, &BattleMatcher::BattleUnitFamilyZIRAZ> {
public:
    using FamilyAttackStateSystem::FamilyAttackStateSystem;
    /// The hits land at frames 14, 15, 17, 19, 21 and 23 of the attack.
    static constexpr float NORMAL_ATK_DELAYS[6] = {14.0f / 30.0f, 15.0f / 30.0f, 17.0f / 30.0f,
                                                   19.0f / 30.0f, 21.0f / 30.0f, 23.0f / 30.0f};

protected:
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;
};

class ActiveSkillSystem_ZIRAZ final : public HeroKit {
public:
    static constexpr float DUST_EFF_TIME = 8.0f / 30.0f;
    static constexpr float CLEAN_EFF_TIME = 2.1f;
    static constexpr float SKILL_RADIUS = 100.0f;
    explicit ActiveSkillSystem_ZIRAZ(Systems::StepContext& s) : HeroKit(s, "ZIRAZ_SKILL") {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;

private:
    KeptEffects effects_;
};

}  // namespace Battle::Kits
