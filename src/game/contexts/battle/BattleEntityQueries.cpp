#include "contexts/BattleEntity.h"
#include "game/contexts/battle/BattleConstants.h"

// The bonus the timers build up while a ready skill waits; no skill start of this battle reads it
// (D9 starts its skill with the common cooldown of the attack state, as every hero does).
float BattleEntity::GetUnitSkillCooltimeBonus() {
    if (!hasBattleUnitSkillCooltimeBonus()) return 0.0f;
    return battleUnitSkillCooltimeBonus().Value * Battle::GetConstant("SKILL_COOLTIME_BONUS_RATE");
}
