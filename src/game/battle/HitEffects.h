#pragma once
// The unit hit effects an attack shows on the units it hits. The lists are filled into the
// record in place: a pooled record keeps the storage of its lists and texts, so that giving an
// attack its effects builds no list per attack.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "contexts/BattleEntity.h"
#include "game/contexts/battle/BattleFieldTypes.h"

namespace Battle {

using HitEffectTexts = std::initializer_list<std::string_view>;

/// Gives the attack these hit and critical-hit effects, replacing those it has.
void ReplaceUnitHitEffect(BattleEntity& attack, HitEffectTexts hits, HitEffectTexts cris, UnitHitEffectType type);
void ReplaceUnitHitEffectLists(BattleEntity& attack, const std::vector<std::string>& hits,
                               const std::vector<std::string>& cris, UnitHitEffectType type);
/// Adds the effects to an attack that has none yet (as adding any component, a second add fails).
void AddUnitHitEffect(BattleEntity& attack, HitEffectTexts hits, HitEffectTexts cris, UnitHitEffectType type);
void AddUnitHitEffectLists(BattleEntity& attack, const std::vector<std::string>& hits, const std::vector<std::string>& cris,
                           UnitHitEffectType type);

}  // namespace Battle
