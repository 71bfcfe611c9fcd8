#pragma once
// The unit queries the step asks for every unit in every step, inline for the systems' walks.
// LogicService's queries of the same names answer through these.
#include "contexts/BattleEntity.h"

namespace Battle {

/// No entity, no hit points, or below 1.
inline bool IsObjDead(const BattleEntity* e) { return e == nullptr || !e->hasBattleCurHP() || e->battleCurHP().Value < 1; }

/// Alive and in the Combat state.
inline bool IsUnitInCombat(const BattleEntity* unit) { return !IsObjDead(unit) && unit->isBattleUnitStateCombat(); }

}  // namespace Battle
