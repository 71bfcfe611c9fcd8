#pragma once
// SALVADOR (a five-hit burst per normal attack, a twenty-hit flurry in two parts as his skill,
// untargetable during the first) and YUSNA (always melee; her skill drops an aura around her for
// the time of her enhanced state, with a start and a finish animation).
#include <array>
#include <vector>

#include "game/battle/combat/UnitCombatStateAttackSystemBase.h"
#include "game/battle/kits/HeroKit.h"

namespace Battle::Kits {

class SALVADORCombatStateAttackSystem final
    : public Combat::FamilyAttackStateSystem<&BattleEntity::isBattleUnitFamilySALVADOR, &BattleMatcher::BattleUnitFamilySALVADOR> {
public:
    /// The extra pre-delay of each hit of the burst: 0, 1, 2, 4 and 7 frames.
    static constexpr std::array<float, 5> NORMAL_ATK_DELAYS = {0.0f, 0.033333335f, 0.06666667f, 0.13333334f, 0.23333333f};
    using FamilyAttackStateSystem::FamilyAttackStateSystem;

protected:
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;
};

class ActiveSkillSystem_SALVADOR final : public HeroKit {
public:
    static constexpr std::int32_t FIRST_PART_ATK_COUNT = 10;
    static constexpr std::int32_t SECOND_PART_ATK_COUNT = 10;
    static constexpr float FIRST_PART_ATK_INTEVERL = 0.14444445f;    // 13/90 s
    static constexpr float SECOND_PART_ATK_BEGIN_TIME = 1.9333333f;  // 29/15 s, also his untargetable time
    explicit ActiveSkillSystem_SALVADOR(Systems::StepContext& s) : HeroKit(s, "SALVADOR_SKILL") {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;
};

/// The hit effects of SALVADOR's tattoo hits and of his plain hits.
const std::vector<std::string>& SalvadorTattooHitIds();
const std::vector<std::string>& SalvadorNormalHitIds();

class YUSNAGCombatStateAttackSystem final
    : public Combat::FamilyAttackStateSystem<&BattleEntity::isBattleUnitFamilyYUSNA, &BattleMatcher::BattleUnitFamilyYUSNA> {
public:
    using FamilyAttackStateSystem::FamilyAttackStateSystem;

protected:
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;
};

class ActiveSkillSystem_YUSNA final : public HeroKit {
public:
    explicit ActiveSkillSystem_YUSNA(Systems::StepContext& s) : HeroKit(s, "YUSNA_SKILL") {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;
};

/// Counts YUSNA's enhanced time down by the step's battle time.
class YusnaTimerEnhanceBuffSystem final : public Ecs::IExecuteSystem {
public:
    explicit YusnaTimerEnhanceBuffSystem(Systems::StepContext& step);
    void Execute() override;
    Ecs::GroupBase* idleWhileEmpty() override { return group_; }

private:
    Systems::StepContext& step_;
    Ecs::Group<BattleEntity>* group_;
    std::vector<BattleEntity*> copy_;
};

/// The end of YUSNA's enhanced time: the finish animation, while she is in combat.
class YusnaEnhancedBuffFinishSystem final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit YusnaEnhancedBuffFinishSystem(Systems::StepContext& step);

protected:
    bool Filter(BattleEntity* e) override;
    void ExecuteEntities(std::vector<BattleEntity*>& entities) override;

private:
    Systems::StepContext& step_;
};

}  // namespace Battle::Kits
