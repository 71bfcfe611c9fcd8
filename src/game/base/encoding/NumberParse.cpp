/*
 * Parses whole texts into numbers or booleans and returns an empty optional for anything
 * malformed, so callers need no exception handling. The numeric parsers first strip white space
 * and one sign through SplitSign, check the remaining characters themselves, and only then let
 * from_chars compute the magnitude. The sign is applied last. Integers out of range are rejected,
 * whereas floats out of range still give a value.
 */
#include "game/base/encoding/NumberParse.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "game/base/encoding/TextUtil.h"

namespace Q407::Helper {
namespace {

// Splits off surrounding white space and a leading sign; the rest must be non-empty.
std::optional<std::pair<bool, std::string_view>> SplitSign(std::string_view text) {
    text = TrimWhiteSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // This covers empty text, blank text and a lone sign, so the callers below always have at
    // least one character.
    if (text.empty()) return std::nullopt;
    return std::make_pair(negative, text);
}

template <class I>
std::optional<I> ParseInteger(std::string_view text) {
    auto split = SplitSign(text);
    if (!split) return std::nullopt;
    auto [negative, digits] = *split;
    // One sign is already gone, so a second one as in "--5" fails here, as do separators and inner
    // spaces.
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    // Parse the magnitude as unsigned so the smallest value is reachable.
    unsigned long long magnitude = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    using U = std::make_unsigned_t<I>;
    const auto maxPositive = static_cast<unsigned long long>(std::numeric_limits<I>::max());
    if (negative) {
        // A negative number may be one larger in magnitude: for 32 bits, 2147483648 passes here
        // but fails the positive check below.
        if (magnitude > maxPositive + 1) return std::nullopt;
        // Negating in unsigned arithmetic wraps instead of overflowing, so "-2147483648" comes out
        // as the smallest 32-bit value.
        return static_cast<I>(static_cast<U>(0) - static_cast<U>(magnitude));
    }
    if (magnitude > maxPositive) return std::nullopt;
    return static_cast<I>(magnitude);
}

template <class F>
std::optional<F> ParseFloating(std::string_view text) {
    auto split = SplitSign(text);
    if (!split) return std::nullopt;
    auto [negative, body] = *split;
    // Digits with an optional point and fraction, then an optional exponent.
    std::size_t i = 0, digits = 0;
    while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i]))) ++i, ++digits;
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i]))) ++i, ++digits;
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, while "." alone does not.
    if (digits == 0) return std::nullopt;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < body.size() && (body[j] == '+' || body[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < body.size() && std::isdigit(static_cast<unsigned char>(body[j]))) ++j, ++expDigits;
        if (expDigits == 0) return std::nullopt;
        i = j;
    }
    // The shape check has to consume everything. It also keeps out "inf" and "nan", which
    // from_chars would accept.
    if (i != body.size()) return std::nullopt;
    F value{};
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (end != body.data() + body.size()) return std::nullopt;
    // from_chars gives the same error for too large and too small and leaves value untouched, so
    // the text is read again to tell them apart. For a float, "1e50" is above 1 and becomes
    // infinity; "1e-60" becomes zero.
    if (ec == std::errc::result_out_of_range) {
        // Overflow reads as infinity and underflow as zero, as .NET Core does.
        value = std::strtod(std::string(body).c_str(), nullptr) > 1 ? std::numeric_limits<F>::infinity() : F(0);
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace

std::optional<std::int32_t> ParseInvariantInt32(std::string_view text) { return ParseInteger<std::int32_t>(text); }
std::optional<std::int64_t> ParseInvariantInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }
std::optional<float> ParseInvariantFloat(std::string_view text) { return ParseFloating<float>(text); }
std::optional<double> ParseInvariantDouble(std::string_view text) { return ParseFloating<double>(text); }

std::optional<bool> ParseInvariantBool(std::string_view text) {
    text = TrimWhiteSpace(text);
    auto equalsNoCase = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            // Only the input is lowered, so the word passed in must already be lower case.
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
        }
        return true;
    };
    if (equalsNoCase("true")) return true;
    if (equalsNoCase("false")) return false;
    return std::nullopt;
}


}  // namespace Q407::Helper
