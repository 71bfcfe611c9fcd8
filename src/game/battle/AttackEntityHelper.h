#pragma once
// The presentation of a hit read off its attack entity: the glow colour, the hit sound, the
// hit-effect type and the hit-effect id. The result systems and the hero kits that resolve
// hits themselves show a landed hit through these.
#include <string>

#include "contexts/BattleEntity.h"

namespace Meta {
class IRandomService;
}

namespace Battle {

struct AttackEntityHelper {
    /// The attack's glow colour, `Default` without one.
    static Event::GlowColor GetUnitGlowColorFromAttackE(const BattleEntity& attackE);
    /// The attack's hit sound, empty without one.
    static const std::string& GetHitSoundID(const BattleEntity& attackE);
    /// The attack's hit-effect type, `Front` without a hit-effect list.
    static UnitHitEffectType GetUnitHitEffectTypeFromAttackE(const BattleEntity& attackE);
    /// The shield effect when the target has a shield, else the attack's own effect: one drawn
    /// from its critical or normal list on the battle's stream (drawn also when the shield
    /// effect is shown), or "damage_critical" / "damage_001" without a list.
    static const std::string& GetUnitHitEffectPrefabIDFromAttackE(const BattleEntity& attackE, bool critical,
                                                                  bool hasTargetShield, const std::string& battleName,
                                                                  Meta::IRandomService* random);
};

}  // namespace Battle
