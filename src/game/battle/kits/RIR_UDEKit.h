#pragma once
// RIR_UDE: two birds sent at her target as her normal attack (the first bird to pass the target
// delivers a letter and, half a second later, the blow); her skill is a brush stroke sweeping
// along x through her position that writes attack actions on the units it passes: one random
// ally gets action A and the other allies action B, one random enemy action C and the other
// enemies action D.
#include <string>
#include <vector>

#include "game/battle/combat/UnitCombatStateAttackSystemBase.h"
#include "game/battle/kits/HeroKit.h"
#include "game/battle/kits/KitSupport.h"
#include "platform/ecs/Systems.h"

namespace Battle::Kits {

class RIR_UDECombatStateAttackSystem final
    : public Combat::FamilyAttackStateSystem<&BattleEntity::isBattleUnitFamilyRIR_UDE, &BattleMatcher::BattleUnitFamilyRIR_UDE> {
public:
    using FamilyAttackStateSystem::FamilyAttackStateSystem;
    static constexpr float BIRD_CHECK_RADIUS = 0.3f;
    static constexpr float SECOND_BIRD_Y = 0.15f;
    static constexpr float BIRD_REACH = 12.0f;
    static constexpr float BIRD_FLYING_TIME = 2.0f;

    /// A bird leaving from RIR_UDE after her pre-attack delay towards the point `BIRD_REACH`
    /// from her on the line through `targetPos` (it moves along x only).
    BattleEntity* CreateBirdMissile(BattleEntity& unitE, Vector2 targetPos, const std::string& effID);

protected:
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;
};

/// A bird that comes within its check radius (along x) of its target, while the target is in
/// combat, delivers once: bird 0 makes the letter and the blow, bird 1 only shows.
class RIR_UDENormalAttackDeliverSystem final : public Ecs::IExecuteSystem {
public:
    static constexpr float BLOW_DELAY = 0.5f;
    explicit RIR_UDENormalAttackDeliverSystem(Systems::StepContext& step);
    void Execute() override;
    Ecs::GroupBase* idleWhileEmpty() override { return group_; }

private:
    void Deliver(BattleEntity& bird, BattleEntity& target);
    Systems::StepContext& step_;
    Ecs::Group<BattleEntity>* group_;
    std::vector<BattleEntity*> buffer_;
};

class ActiveSkillSystem_RIR_UDE final : public HeroKit {
public:
    explicit ActiveSkillSystem_RIR_UDE(Systems::StepContext& s) : HeroKit(s, "RIR_UDE_SKILL") {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;

private:
    std::vector<BattleEntity*> allies_;
    std::vector<BattleEntity*> enemies_;
    KeptEffects effects_;
};

/// The letter effects of RIR_UDE's skin ("BUFF_EFF_1", "BUFF_EFF_2" of the "RIR_UDE" table) and
/// its debuff effect ("DEBUFF_EFF"); missing ids are left out.
const std::vector<std::string>& RirUdeLetterEffects(const Systems::StepContext& step, const BattleEntity& unit);
const std::vector<std::string>& RirUdeDebuffEffects(const Systems::StepContext& step, const BattleEntity& unit);

}  // namespace Battle::Kits
