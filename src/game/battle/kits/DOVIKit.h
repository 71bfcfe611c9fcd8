#pragma once
// DOVI's kit. DOVI fights with a companion sub-unit that walks, turns and animates with it but
// is no battle unit; all damage is DOVI's. The normal attack is three small splash hits; the
// skill has three variants drawn at the trigger: an ally area effect (1 and 2) or a barrage of
// twenty splash hits that drag the enemies towards DOVI (3); each ends with one more splash
// hit on a target still in combat.
#include <array>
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

/// DOVI's Attack state: three splash hits around the target as the normal attack, and the skill
/// variant drawn (1 to 3, one draw of the battle's stream) when the skill starts. Both animation
/// commands go to the sub-unit too.
class DOVICombatStateAttackSystem final
    : public Combat::FamilyAttackStateSystem<&BattleEntity::isBattleUnitFamilyDOVI, &BattleMatcher::BattleUnitFamilyDOVI> {
public:
    static constexpr int TOTAL_NORMAL_ATK_CNT = 3;
    static constexpr float NORMAL_ATK_INTERVAL = 0.1f;
    using FamilyAttackStateSystem::FamilyAttackStateSystem;

protected:
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;
    void ProcessSkillAttack(BattleEntity& unitE, BattleEntity& targetE) override;

private:
    void AnimBoth(BattleEntity& dovi, GameEnums::UnitAnimCommand command);
};

/// Releases DOVI's skill by the variant drawn at its trigger.
class ActiveSkillSystem_DOVI final : public HeroKit {
public:
    static constexpr int TOTAL_ATK_CNT = 20;
    static constexpr int SKILL_3_TRIGGER_FRAME = 70;
    static constexpr std::array<int, TOTAL_ATK_CNT> SKILL_3_ATK_FRAMES = {
        115, 119, 122, 124, 126, 128, 130, 132, 134, 136, 138, 140, 142, 144, 146, 148, 151, 154, 158, 163};
    // Seconds (the area effects land that long after the release, at DOVI's attack-speed rate).
    static constexpr float SKILL_1_PRE_DELAY = 15.0f;
    static constexpr float SKILL_2_PRE_DELAY = 20.0f;

    explicit ActiveSkillSystem_DOVI(Systems::StepContext& step);

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;
};

/// After the step's damage and heals: DOVI's final and current HP are copied to its sub-unit.
class SubUnitDOVICurHPSystem final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit SubUnitDOVICurHPSystem(Systems::StepContext& step);

protected:
    bool Filter(BattleEntity* e) override;
    void ExecuteEntities(std::vector<BattleEntity*>& dovis) override;

private:
    Systems::StepContext& step_;
};

}  // namespace Battle::Kits
