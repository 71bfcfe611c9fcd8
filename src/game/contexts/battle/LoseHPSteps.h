#pragma once
// Step arithmetic of the lose-HP passive effect: every HPPct percent of maximum hit points
// that the owner loses is one step.
#include <cstdint>

#include "contexts/BattleComponents.h"

namespace Battle::Unit::PassiveEffect {

/// 100 divided by the whole-number part of HPPct (integer division); 0 when that part is 0.
int32_t GetTotalStepCount(const LoseHPComponent& effect);

/// The step reached at `hpRate` (current over maximum hit points, 1 = full):
/// (100 - hpRate * 100) / HPPct in 32-bit floats, truncated towards zero. An HPPct of 0
/// (or a rate that is not a number) reaches no step: 0.
int32_t GetCurStepByHPRate(const LoseHPComponent& effect, float hpRate);

}  // namespace Battle::Unit::PassiveEffect
