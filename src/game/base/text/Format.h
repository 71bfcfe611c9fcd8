#pragma once
// Composite formatting of the game's texts: "{index[,alignment][:format]}" placeholders with
// "{{" and "}}" for braces, and the number formats the texts use, in the invariant culture:
// standard formats (C, D, E, F, G, N, P, R, X with an optional precision of at most 1000; C is
// the invariant currency layout "¤1.50", "(¤5)") and custom patterns
// ("#,0", "0.#", "0.###", "00", exponents "0.00E+00", sections separated by ';', '%', quoted
// literals; a section without digit placeholders shows no digits).
//
// Rounding: standard formats with a precision round the exact value of a float or double to
// nearest with ties to even; custom patterns first take 15 significant digits of a double (7
// of a float) and then round halves away from zero. Integers are exact. Without a precision,
// G and R write the shortest digits that read back as the value, in fixed notation unless the
// decimal exponent passes the larger of the digit count and 17 (9 for a float).
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "game/base/ZRException.h"

namespace ZR::Text {

// A pattern that does not fit its values ("{1}" with one value, an unclosed brace, "D2" on a
// fraction).
class FormatError : public ZRException {
public:
    using ZRException::ZRException;
};

class FormatArg {
public:
    FormatArg(std::int32_t v) : value_(v) {}
    FormatArg(std::int64_t v) : value_(v) {}
    FormatArg(std::uint32_t v) : value_(static_cast<std::int64_t>(v)) {}
    FormatArg(std::uint64_t v) : value_(v) {}
    FormatArg(float v) : value_(v) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(bool v) : value_(v) {}
    FormatArg(std::string v) : value_(std::move(v)) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(const char* v) : value_(std::string(v)) {}

    // The value written with a format ("" for the value's own default text).
    std::string ToString(std::string_view format = {}) const;

private:
    std::variant<std::int32_t, std::int64_t, std::uint64_t, float, double, bool, std::string> value_;
};

// Fills a composite pattern; FormatError when the pattern does not fit the values.
std::string FormatComposite(std::string_view pattern, std::span<const FormatArg> args);

inline std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
    return FormatComposite(pattern, std::span<const FormatArg>(args.begin(), args.size()));
}

// A number written with one format (the number's ToString(format)).
std::string FormatNumber(const FormatArg& value, std::string_view format);

// The text padded with spaces to the width of a placeholder's alignment: in front for a
// positive alignment, behind for a negative one. Widths count UTF-16 code units.
std::string AlignText(std::string text, long alignment);

}  // namespace ZR::Text
