// The presentation of a hit read off its attack entity.
#include "game/battle/AttackEntityHelper.h"

#include "game/base/meta/RandomService.h"

namespace Battle {

// Reads how a landed hit should look and sound from optional components on the attack, with a
// fixed default for each one missing. Nothing is changed on the attack; the one side effect is a
// draw from the random service when an effect is chosen from a list.
Event::GlowColor AttackEntityHelper::GetUnitGlowColorFromAttackE(const BattleEntity& attackE) {
    return attackE.hasBattleAttackGlowEffect() ? attackE.battleAttackGlowEffect().Color : Event::GlowColor::Default;
}

// The empty string is static because a reference to it is returned.
const std::string& AttackEntityHelper::GetHitSoundID(const BattleEntity& attackE) {
    static const std::string none;
    return attackE.hasBattleAttackHitSound() ? attackE.battleAttackHitSound().SoundID : none;
}

UnitHitEffectType AttackEntityHelper::GetUnitHitEffectTypeFromAttackE(const BattleEntity& attackE) {
    return attackE.hasBattleAttackUnitHitEffect() ? attackE.battleAttackUnitHitEffect().HitEffectType
                                                  : UnitHitEffectType::Front;
}

const std::string& AttackEntityHelper::GetUnitHitEffectPrefabIDFromAttackE(const BattleEntity& attackE, bool critical,
                                                                           bool hasTargetShield,
                                                                           const std::string& battleName,
                                                                           Meta::IRandomService* random) {
    static const std::string shield = "shield_damage_blue_001", criticalHit = "damage_critical", hit = "damage_001";
    if (attackE.hasBattleAttackUnitHitEffect()) {
        const auto& c = attackE.battleAttackUnitHitEffect();
        const auto& list = critical ? c.CriEffectPrefabIDs : c.HitEffectPrefabIDs;
        // An empty list takes the standing ids without a draw (a draw from nothing would throw
        // and stop the battle).
        if (!list.empty() && random != nullptr) {
            // Drawn before the shield is considered, so a shield does not shift the later draws of
            // this battle's stream. Moving the shield test up would change every following result.
            const std::string& drawn = random->Element(battleName, list);
            return hasTargetShield ? shield : drawn;
        }
    }
    // Reached without a hit-effect component, with an empty list or with no random service, so a
    // null service is allowed.
    if (hasTargetShield) return shield;
    return critical ? criticalHit : hit;
}

}  // namespace Battle
