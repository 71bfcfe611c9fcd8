#pragma once
// Big-number short texts and the integer conversions battle and interface code share.
#include <cstdint>
#include <string>

namespace Utilities {

class ZRInteger {
public:
    enum class FormatType : std::int32_t { Default = 0, PartyPower = 1, Diamond = 2 };

    // 9999 -> "9999", 10000 -> "10<i>K</i>", 1234567 -> "1234<i>K</i>"; digits are cut, never
    // rounded. Negative numbers and Diamond print with thousands separators.
    static std::string FormattedStr(std::int64_t num, FormatType formatType = FormatType::Default);
    static std::string FormattedStr(std::int32_t num, FormatType formatType = FormatType::Default) {
        return FormattedStr(static_cast<std::int64_t>(num), formatType);
    }

    // Floors; a value beyond the result's range gives the nearest limit, NaN gives 0.
    static std::int64_t FloorToLong(float value);
    static std::int32_t FloorToInteger(float value);
    static std::int32_t DoubleToInteger(double value);
    static std::int64_t DoubleToLong(double value);

    // Floor of num x doubleVal, the product in double precision.
    static std::int64_t FloatMulti(std::int64_t num, double doubleVal);
    static std::int32_t FloatMulti(std::int32_t num, double doubleVal);

    // The quotient as a double; a zero denominator gives infinity or NaN.
    static double Rate(std::int32_t numerator, std::int32_t denominator) {
        return static_cast<double>(numerator) / static_cast<double>(denominator);
    }
    static double Rate(std::int64_t numerator, std::int64_t denominator) {
        return static_cast<double>(numerator) / static_cast<double>(denominator);
    }

    // The suffix of 1000^(k + 1): "K", "M", "B", "T", "aa" ... "dz".
    static const std::string& Scale(int k);
    static constexpr int ScaleCount = 108;
    static constexpr int _scaleUnit = 3;
    static constexpr const char* _strNegativeErrMsg = "Negative not supported";
};

}  // namespace Utilities
