#pragma once
// The arithmetic rules of the battle, in one place.
//
// - Single precision in the stated order: every battle source is compiled with
//   -ffp-contract=off (no fused multiply-add) and never with -ffast-math or -march=native.
// - Min and max follow the game's rule for floats: a NaN operand gives NaN (std::min and
//   std::max would drop it), so a NaN damage chain reaches the floor and becomes 0.
// - Every float -> integer conversion goes through the helpers below: a NaN, an infinity or
//   a value beyond the target range is undefined behaviour for a plain cast in C++.
#include <cmath>
#include <cstdint>
#include <limits>

namespace Battle::Math {

/// The smaller of two floats; NaN when either is NaN.
inline float Min(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<float>::quiet_NaN();
    return a < b ? a : b;
}

/// The larger of two floats; NaN when either is NaN.
inline float Max(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<float>::quiet_NaN();
    return a > b ? a : b;
}

/// The largest 64-bit integer not above the value; NaN gives 0, values beyond the range
/// (infinities included) give the nearest limit.
std::int64_t FloorToLong(float value);

/// The value truncated toward zero to a 32-bit integer; NaN gives 0, values beyond the
/// range give the nearest limit.
std::int32_t TruncToInt(float value);

/// floor(num x rate) with the product in double precision, carried in 64 bits: shares of
/// 64-bit hit points (true damage, shields, heals) do not saturate at 2^31 - 1.
std::int64_t FloatMulti(std::int64_t num, float rate);

/// A 64-bit value as float (hit points into float formulas).
inline float ToFloat(std::int64_t value) { return static_cast<float>(value); }

}  // namespace Battle::Math
