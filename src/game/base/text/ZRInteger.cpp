/*
 * Shortens large integers to a few leading digits with a suffix, and converts floating-point
 * values to integers by flooring. The short text is cut from the decimal digits of the integer,
 * with the suffix looked up in Scale. The conversions and both FloatMulti overloads go through one
 * saturating floor.
 */
#include "game/base/text/ZRInteger.h"

#include <cmath>
#include <limits>
#include <vector>

#include "game/base/text/Format.h"

namespace Utilities {
namespace {

// The limits are tested before the cast because casting a double that the integer cannot hold is
// undefined.
template <class I>
I SaturatingFloor(double value) {
    if (std::isnan(value)) return 0;
    const double floored = std::floor(value);
    if (floored <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    // The largest 64-bit value is not a double; anything from 2^63 up saturates.
    if (floored >= -static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::max();
    return static_cast<I>(floored);
}

}  // namespace

// The table is built on the first call and holds 4 + 4 * 26 = 108 suffixes; a k outside 0 to 107
// makes at() throw std::out_of_range.
const std::string& ZRInteger::Scale(int k) {
    static const std::vector<std::string> scales = [] {
        std::vector<std::string> s = {"K", "M", "B", "T"};
        for (char a = 'a'; a <= 'd'; ++a) {
            for (char b = 'a'; b <= 'z'; ++b) s.push_back(std::string{a, b});
        }
        return s;
    }();
    return scales.at(static_cast<std::size_t>(k));
}

std::string ZRInteger::FormattedStr(std::int64_t num, FormatType formatType) {
    if (num < 0) return ZR::Text::Format("{0:#,0}", {num});
    // The digit count is taken from the integer itself: a logarithm in double precision
    // would count 10^18 - 1 as nineteen digits.
    const std::string plain = std::to_string(num);
    const int d = num == 0 ? 0 : static_cast<int>(plain.size());
    if (d / _scaleUnit > ScaleCount) return ZR::Text::Format("{0:E2}", {num});
    if (formatType == FormatType::Diamond) return ZR::Text::Format("{0:#,0}", {num});
    if (d <= _scaleUnit + 1) return plain;
    // Two to four digits stay in front, so the rest is a multiple of three: 12345678 has d = 8,
    // leading 2 and k = 1, which gives 12 with "M", while seven digits keep four and take "K".
    const int leading = 2 + (d - 2) % 3;
    const int k = (d - leading) / 3 - 1;
    return plain.substr(0, static_cast<std::size_t>(leading)) + "<i>" + Scale(k) + "</i>";
}

std::int64_t ZRInteger::FloorToLong(float value) { return SaturatingFloor<std::int64_t>(value); }
std::int32_t ZRInteger::FloorToInteger(float value) { return SaturatingFloor<std::int32_t>(value); }
std::int32_t ZRInteger::DoubleToInteger(double value) { return SaturatingFloor<std::int32_t>(value); }
std::int64_t ZRInteger::DoubleToLong(double value) { return SaturatingFloor<std::int64_t>(value); }

std::int64_t ZRInteger::FloatMulti(std::int64_t num, double doubleVal) {
    return SaturatingFloor<std::int64_t>(static_cast<double>(num) * doubleVal);
}

std::int32_t ZRInteger::FloatMulti(std::int32_t num, double doubleVal) {
    // The product is formed as a double, so 2000000000 times 2.0 does not wrap but ends at
    // 2147483647.
    return SaturatingFloor<std::int32_t>(static_cast<double>(num) * doubleVal);
}

}  // namespace Utilities
