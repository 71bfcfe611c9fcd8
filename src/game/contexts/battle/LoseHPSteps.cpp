/*
 * Turns HPPct into whole step counts, screening out values that int32_t cannot hold before each
 * cast.
 */
#include "game/contexts/battle/LoseHPSteps.h"

#include <cmath>
#include <limits>

namespace Battle::Unit::PassiveEffect {

int32_t GetTotalStepCount(const LoseHPComponent& effect) {
    const float whole = std::trunc(effect.HPPct);
    if (!std::isfinite(whole) || whole == 0.0f || std::fabs(whole) > 100.0f) {
        // A whole part above 100 divides 100 to 0 as well.
        return 0;
    }
    // An HPPct of 30.5 gives 100 / 30 = 3 steps.
    return 100 / static_cast<int32_t>(whole);
}

int32_t GetCurStepByHPRate(const LoseHPComponent& effect, float hpRate) {
    if (effect.HPPct == 0.0f) return 0;
    const float lost = 100.0f - hpRate * 100.0f;
    const float step = lost / effect.HPPct;
    if (!std::isfinite(step)) return 0;
    // As a float this maximum rounds up to 2147483648, so the test below needs >= to keep that
    // value from the cast.
    constexpr float kMax = static_cast<float>(std::numeric_limits<int32_t>::max());
    if (step >= kMax) return std::numeric_limits<int32_t>::max();
    if (step <= -kMax) return std::numeric_limits<int32_t>::min();
    // With HPPct 30 and hpRate 0.25, 75 / 30 = 2.5 becomes step 2.
    return static_cast<int32_t>(step);
}

}  // namespace Battle::Unit::PassiveEffect
