/*
 * Turns battle floats into integers, leaving the 64-bit floors to ZRInteger and range-checking the
 * 32-bit truncation here.
 */
#include "game/battle/BattleMath.h"

#include "game/base/text/ZRInteger.h"

namespace Battle::Math {

std::int64_t FloorToLong(float value) { return Utilities::ZRInteger::FloorToLong(value); }

std::int32_t TruncToInt(float value) {
    // NaN fails both range comparisons below, so without this exit it would reach the cast.
    if (std::isnan(value)) return 0;
    const float whole = std::trunc(value);
    // 2^31 is exactly representable as a float; every float below it fits.
    if (whole >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    // Strictly less, because -2^31 itself fits and may be cast.
    if (whole < -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(whole);
}

std::int64_t FloatMulti(std::int64_t num, float rate) {
    return Utilities::ZRInteger::FloatMulti(num, static_cast<double>(rate));
}

}  // namespace Battle::Math
