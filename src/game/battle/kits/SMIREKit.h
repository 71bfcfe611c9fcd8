#pragma once
// SMIRE: her normal attack hits the area in front of her and, in the same blow, lifts harmful
// effects from her allies there; her skill makes her non-targetable until its "recovery"
// moment, hits every enemy within 100 units at its "skill_hit" moment and applies an attack
// action to every enemy at the "recovery" moment.
#include <map>
#include <string>
#include <vector>

#include "game/battle/combat/UnitCombatStateAttackSystemBase.h"
#include "game/battle/kits/HeroKit.h"

namespace Battle::Kits {

class SMIRECombatStateAttackSystem final
    : public Combat::FamilyAttackStateSystem<&BattleEntity::isBattleUnitFamilySMIRE, &BattleMatcher::BattleUnitFamilySMIRE> {
public:
    explicit SMIRECombatStateAttackSystem(Systems::StepContext& step);

    /// The skins' hit effects; a skin not listed shows those of "SMIRE_CLASSIC".
    const std::map<std::string, std::vector<std::string>> HIT_EFFECTS;
    const std::map<std::string, std::vector<std::string>> CRI_HIT_EFFECTS;

protected:
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;
};

class ActiveSkillSystem_SMIRE final : public HeroKit {
public:
    static constexpr float SKILL_RADIUS = 100.0f;
    explicit ActiveSkillSystem_SMIRE(Systems::StepContext& s) : HeroKit(s, "SMIRE_SKILL") {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;
};

}  // namespace Battle::Kits
