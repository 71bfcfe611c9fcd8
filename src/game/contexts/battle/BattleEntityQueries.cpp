#include "contexts/BattleEntity.h"
#include "game/contexts/battle/BattleConstants.h"

float BattleEntity::GetUnitSkillCooltimeBonus() {
    if (!hasBattleUnitSkillCooltimeBonus()) return 0.0f;
    return battleUnitSkillCooltimeBonus().Value * Battle::GetConstant("SKILL_COOLTIME_BONUS_RATE");
}
