/*
 * Turns numbers, strings and booleans into text under standard formats such as "F2" and custom
 * patterns such as "#,##0.00", and fills placeholders such as "{0,-8:F2}". A finite number first
 * becomes a decimal digit string with a scale, so rounding and layout work on characters. A format
 * made of one letter and optional digits picks a standard layout; another one is split into
 * sections, analysed, and walked a second time to write the text. Composite filling asks each
 * argument for its text and then pads it. Malformed placeholders and unknown format letters end in
 * a FormatError.
 */
#include "game/base/text/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

namespace ZR::Text {
namespace {

// Throws instead of returning, so callers need no value after it and a half-built text is never
// handed back.
[[noreturn]] void Bad() { throw FormatError("Input string was not in a correct format."); }

// A decimal number as a digit string: value = 0.d1 d2 d3 ... x 10^scale. No leading or trailing
// zeros; no digits means zero.
struct Number {
    bool negative = false;
    bool floating = false;
    std::string digits;
    // The value 1250 is held as "125" with scale 4 and 0.05 as "5" with scale -1; a scale of zero
    // or less means there is no whole part.
    int scale = 0;

    bool IsZero() const { return digits.empty(); }
    // Needed after the digits change, since IsZero only looks for an empty string. Dropping a
    // leading zero moves the point, so "0012" at scale 4 becomes "12" at scale 2; dropping a
    // trailing zero leaves the scale alone.
    void Normalise() {
        std::size_t lead = 0;
        while (lead < digits.size() && digits[lead] == '0') ++lead;
        digits.erase(0, lead);
        scale -= static_cast<int>(lead);
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        if (digits.empty()) scale = 0;
    }
    char DigitAt(int index) const {  // the digit at a position of the digit string, '0' outside
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)] : '0';
    }
};

Number FromInteger(std::uint64_t magnitude, bool negative) {
    Number n;
    n.negative = negative;
    n.digits = std::to_string(magnitude);
    n.scale = static_cast<int>(n.digits.size());
    n.Normalise();
    return n;
}

// Parses "d.ddddde+XX" (printf or to_chars scientific output) of a non-negative value.
Number FromScientific(std::string_view text, bool negative) {
    Number n;
    n.negative = negative;
    n.floating = true;
    const std::size_t e = text.find_first_of("eE");
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') n.digits += text[i];
    }
    int exponent = 0;
    // from_chars rejects a leading plus sign, so it is stepped over; a minus sign is read as part
    // of the number.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    // The text has one digit before the point and the digit string has none, hence the extra one:
    // "1.25e+03" gives "125" at scale 4, that is 0.125 x 10^4.
    n.scale = exponent + 1;
    n.Normalise();
    return n;
}

// Every digit of the binary value: a double's exact decimal expansion has at most 767
// significant digits, so a cut anywhere rounds the true value, never an already rounded one.
Number ExactDigits(double value) {
    // One digit, the point, 767 decimals, an exponent of up to five characters and the terminator
    // take 775 bytes, so the text is never cut.
    char buffer[800];
    std::snprintf(buffer, sizeof buffer, "%.767e", std::fabs(value));
    return FromScientific(buffer, std::signbit(value));
}

// The shortest digits that read back as the same value.
template <class F>
Number ShortestDigits(F value) {
    char buffer[64];
    // Works on F itself: a float widened to double first would turn 0.1f into 0.10000000149011612.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    return FromScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), std::signbit(value));
}

enum class Tie { AwayFromZero, ToEven };

// Keeps the first `keep` digits of the digit string, rounding the rest off.
void RoundAt(Number& n, int keep, Tie tie) {
    const int size = static_cast<int>(n.digits.size());
    // Too few digits need no padding here, because DigitAt supplies the zeros when the text is
    // written.
    if (keep >= size) return;
    // The value is then below a tenth of the last kept place and becomes zero: 0.004 to one
    // decimal has scale -2, so keep is -1.
    if (keep < 0) {
        n.digits.clear();
        n.scale = 0;
        return;
    }
    bool up;
    const char first = n.digits[static_cast<std::size_t>(keep)];
    if (first > '5') {
        up = true;
    } else if (first < '5') {
        up = false;
    } else {
        // A tie needs every digit after the 5 to be zero. At two decimals ToEven turns 0.125 into
        // 0.12 and 0.375 into 0.38, while AwayFromZero turns 0.125 into 0.13.
        bool beyond = false;
        for (int i = keep + 1; i < size; ++i) beyond |= n.digits[static_cast<std::size_t>(i)] != '0';
        if (beyond || tie == Tie::AwayFromZero) {
            up = true;
        } else {
            // With no digit kept, the neighbour counts as an even zero, so 0.5 becomes 0 under
            // ToEven.
            const char last = keep > 0 ? n.digits[static_cast<std::size_t>(keep - 1)] : '0';
            up = (last - '0') % 2 == 1;
        }
    }
    n.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && n.digits[static_cast<std::size_t>(i)] == '9') n.digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++n.digits[static_cast<std::size_t>(i)];
        } else {
            // The carry ran past the front: 9.96 to one decimal goes from "99" to "00" to "100"
            // while the scale goes from 1 to 2, which makes 10.
            n.digits.insert(n.digits.begin(), '1');
            ++n.scale;
        }
    }
    const bool wasNegative = n.negative;
    n.Normalise();
    n.negative = wasNegative;
}

// Expects digits only, which is why callers add the sign afterwards. A comma follows a digit when
// the number of digits to its right is a positive multiple of three.
std::string Group(const std::string& integer) {
    std::string out;
    const std::size_t len = integer.size();
    for (std::size_t i = 0; i < len; ++i) {
        out += integer[i];
        const std::size_t rest = len - 1 - i;
        if (rest > 0 && rest % 3 == 0) out += ',';
    }
    return out;
}

std::string IntegerPart(const Number& n) {
    if (n.scale <= 0) return "0";
    std::string out;
    // Places past the end of the digit string are the zeros that Normalise dropped: "12" at scale
    // 4 gives "1200".
    for (int i = 0; i < n.scale; ++i) out += n.DigitAt(i);
    return out;
}

std::string FractionPart(const Number& n, int decimals) {
    std::string out;
    // A negative index yields the zeros right after the point: 0.05 has scale -1, so indexes -1
    // and 0 give "05".
    for (int i = 0; i < decimals; ++i) out += n.DigitAt(n.scale + i);
    return out;
}

std::string Sign(const Number& n) {
    // Integers never print "-0"; floating values keep the sign of a negative zero.
    if (!n.negative) return {};
    if (n.IsZero() && !n.floating) return {};
    return "-";
}

std::string FormatFixed(Number n, int decimals, bool groups, Tie tie) {
    // Rounding comes before the split because a carry can lengthen the whole part: 999.996 with
    // two decimals becomes 1000.00.
    RoundAt(n, n.scale + decimals, tie);
    std::string integer = IntegerPart(n);
    if (groups) integer = Group(integer);
    // Taken after rounding, yet a floating value that became zero keeps its sign: -0.001 with two
    // decimals gives "-0.00".
    std::string out = Sign(n);
    out += integer;
    if (decimals > 0) {
        out += '.';
        out += FractionPart(n, decimals);
    }
    return out;
}

// The invariant currency layout: "¤n" for a positive amount, "(¤n)" for a negative one.
std::string Currency(std::string fixed) {
    // Looks at the finished text, so a "-0.00" gets the parentheses too.
    if (!fixed.empty() && fixed[0] == '-') return "(\u00A4" + fixed.substr(1) + ")";
    return "\u00A4" + fixed;
}

std::string Exponent(int exponent, int minDigits, bool plusSign) {
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    while (static_cast<int>(digits.size()) < minDigits) digits.insert(digits.begin(), '0');
    return (exponent < 0 ? "-" : (plusSign ? "+" : "")) + digits;
}

std::string FormatScientific(Number n, int precision, char e, Tie tie) {
    // One digit stands before the point, so precision + 1 digits are kept. 1234.5 at precision 2
    // leaves "123" at scale 4, written as "1.23E+003".
    RoundAt(n, precision + 1, tie);
    std::string out = Sign(n);
    out += n.IsZero() ? '0' : n.digits[0];
    if (precision > 0) {
        out += '.';
        for (int i = 1; i <= precision; ++i) out += n.DigitAt(i);
    }
    return out + e + Exponent(n.IsZero() ? 0 : n.scale - 1, 3, true);
}

// The general layout: fixed unless the exponent is too large or too small for maxDigits.
std::string FormatGeneral(const Number& n, int maxDigits, char e) {
    int digPos = n.scale;
    bool scientific = false;
    // 0.0001 has scale -3 and stays fixed, while 0.00001 has scale -4 and becomes "1E-05". At the
    // upper end, a scale of 4 with maxDigits 3 turns 1230 into "1.23E+03".
    if (!n.IsZero() && (digPos > maxDigits || digPos < -3)) {
        digPos = 1;
        scientific = true;
    }
    std::string out = Sign(n);
    const int count = static_cast<int>(n.digits.size());
    int index = 0;
    if (digPos > 0) {
        for (; index < digPos; ++index) out += n.DigitAt(index);
    } else {
        out += '0';
    }
    // The point is written only when digits are left after the whole part. 0.0012 has scale -2, so
    // "0." is followed by two zeros and then "12".
    if (index < count || digPos < 0) {
        out += '.';
        for (int z = digPos; z < 0; ++z) out += '0';
        for (; index < count; ++index) out += n.digits[static_cast<std::size_t>(index)];
    }
    if (scientific) out += e + Exponent(n.scale - 1, 2, true);
    return out;
}

struct Standard {
    char letter;
    int precision;  // -1 when not given
};

// The largest precision a standard format may ask for: a format that comes from outside data
// must not be able to build a text of a billion digits.
constexpr int MaxPrecision = 1000;

// No value means the text is a custom pattern: "E2" is standard, but "E+00" and "0.00" are not.
// Whether the letter is known is left to the callers, so "Q" passes here and throws there.
std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty()) return Standard{'G', -1};
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
    // Leaves nine precision digits at most, so the sum below cannot overflow an int before it is
    // checked against MaxPrecision.
    if (format.size() > 10) return std::nullopt;
    int precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (std::size_t i = 1; i < format.size(); ++i) {
            if (format[i] < '0' || format[i] > '9') return std::nullopt;
            precision = precision * 10 + (format[i] - '0');
        }
        if (precision > MaxPrecision) Bad();
    }
    return Standard{c, precision};
}

// ---- custom patterns ----

struct Section {
    std::string_view text;
};

// The views point into `format`, which must outlive them. There is at least one section, even for
// an empty text, and a semicolon that is quoted or escaped does not split.
std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

struct Layout {
    int intPlaceholders = 0;
    // "#00" gives 1 out of 3 placeholders, so at least two digits are written and 7 shows as "07".
    int firstZero = -1;  // index among integer placeholders of the first '0'
    int fracPlaceholders = 0;
    // Fraction digits up to this one are written even when zero; later ones only as far as the
    // last non-zero digit.
    int lastZero = -1;  // index among fraction placeholders of the last '0'
    bool groups = false;
    // Commas that directly end the integer placeholders; each one divides the value by 1000.
    int scaleBy1000 = 0;
    int percent = 0;
    int permille = 0;
    bool hasPoint = false;
    bool scientific = false;  // an exponent ("E+00", "e0", "E-0") follows the digits
};

// The length of an exponent marker at s[i] ('E' or 'e', an optional sign, at least one '0'), or 0.
std::size_t ExponentMarker(std::string_view s, std::size_t i) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    // Without a zero the letter is plain text: "E+" returns 0, while "E+00" returns 4.
    if (j >= s.size() || s[j] != '0') return 0;
    while (j < s.size() && s[j] == '0') ++j;
    return j - i;
}

// Must step over quotes, escapes and exponent markers just as FormatCustomSection does, because
// that walk indexes its digits by the counts made here.
Layout Analyse(std::string_view s) {
    Layout l;
    bool afterPoint = false;
    int pendingCommas = 0;
    bool sawDigit = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        switch (c) {
            case '0':
            case '#':
                // A comma with digit placeholders on both sides asks for grouping, and one left
                // pending at the point or the end asks for scaling. "#,##0,," does both, so
                // 12345678 is divided by a million and shows as "12".
                if (pendingCommas > 0 && sawDigit && !afterPoint) l.groups = true;
                pendingCommas = 0;
                sawDigit = true;
                if (afterPoint) {
                    if (c == '0') l.lastZero = l.fracPlaceholders;
                    ++l.fracPlaceholders;
                } else {
                    if (c == '0' && l.firstZero < 0) l.firstZero = l.intPlaceholders;
                    ++l.intPlaceholders;
                }
                break;
            case '.':
                if (!afterPoint) {
                    l.scaleBy1000 += pendingCommas;
                    pendingCommas = 0;
                    afterPoint = true;
                    l.hasPoint = true;
                }
                break;
            case ',':
                if (!afterPoint && sawDigit) ++pendingCommas;
                break;
            case '%': ++l.percent; break;
            case 'E':
            case 'e':
                if (const std::size_t marker = ExponentMarker(s, i)) {
                    l.scientific = true;
                    // The zeros of the marker give the width of the exponent and must not count as
                    // digit placeholders. The loop's own step covers the last character.
                    i += marker - 1;
                }
                break;
            case '\\': ++i; break;
            case '\'':
            case '"': {
                const std::size_t end = s.find(c, i + 1);
                // A quote that is never closed makes the rest of the section literal.
                i = end == std::string_view::npos ? s.size() : end;
                break;
            }
            default:
                if (static_cast<unsigned char>(c) == 0xE2 && s.substr(i, 3) == "\xE2\x80\xB0") {
                    ++l.permille;
                    i += 2;
                }
                break;
        }
    }
    if (!afterPoint) l.scaleBy1000 += pendingCommas;
    return l;
}

// Rounds the value as the section shows it: to its fraction placeholders, or in scientific
// layout to all its digit placeholders.
void RoundForSection(Number& n, const Layout& l) {
    // Only the point moves, and it must move before rounding: 0.256 under "0%" goes from scale 0
    // to 2, is 25.6, and rounds to 26.
    n.scale += 2 * l.percent + 3 * l.permille - 3 * l.scaleBy1000;
    if (n.IsZero()) {
        n.scale = 0;
        return;
    }
    RoundAt(n, l.scientific ? l.intPlaceholders + l.fracPlaceholders : n.scale + l.fracPlaceholders, Tie::AwayFromZero);
}

std::string FormatCustomSection(Number n, std::string_view s, bool showSign) {
    const Layout l = Analyse(s);
    RoundForSection(n, l);

    // Digits of the integer part. Fixed layout: the whole part, padded in front with zeros where
    // '0' placeholders ask for them. Scientific layout: one digit per integer placeholder, the
    // exponent making up the rest.
    std::string integer;
    std::string padded;
    std::string fraction;
    int total = 0;
    if (l.scientific) {
        // 1234 under "00.0E+0" is rounded to "123" at scale 4. "12" fills the integer
        // placeholders, "3" the fraction, and the exponent is 4 - 2, which gives "12.3E+2".
        total = l.intPlaceholders;
        for (int i = 0; i < total; ++i) padded += n.DigitAt(i);
        for (int i = 0; i < l.fracPlaceholders; ++i) fraction += n.DigitAt(total + i);
    } else {
        // A value below one has no whole digits, so "#.##" shows 0.5 as ".5"; a '0' placeholder
        // brings the zero back through the padding.
        integer = n.scale > 0 ? IntegerPart(n) : std::string();
        const int len = static_cast<int>(integer.size());
        total = std::max(len, l.firstZero < 0 ? 0 : l.intPlaceholders - l.firstZero);
        padded.assign(static_cast<std::size_t>(total - len), '0');
        padded += integer;
        fraction = FractionPart(n, l.fracPlaceholders);
    }
    // The number of fraction digits to write. "0.0##" starts at 1; 1.5 has the fraction "500" and
    // stays at 1, while 1.25 has "250" and goes up to 2.
    int shown = l.lastZero + 1;
    for (int i = static_cast<int>(fraction.size()) - 1; i >= shown; --i) {
        if (fraction[static_cast<std::size_t>(i)] != '0') {
            shown = i + 1;
            break;
        }
    }
    const bool groups = l.groups && !l.scientific;
    bool exponentWritten = false;

    std::string out;
    if (showSign && n.negative && !n.IsZero()) out += '-';
    int placeholder = 0;      // integer placeholders seen
    int fracIndex = 0;
    int emitted = 0;          // integer digits written so far
    bool afterPoint = false;
    auto emitDigit = [&](char d) {
        out += d;
        ++emitted;
        // The total is known beforehand, padding included, so commas can be placed while writing
        // from left to right.
        const int rest = total - emitted;
        if (groups && rest > 0 && rest % 3 == 0) out += ',';
    };
    // Digits line up with the placeholders from the right, and surplus ones go out at the first.
    // 12345 under "0-00" gives "123-45", while 7 under "###" writes nothing until the third
    // placeholder.
    auto emitInteger = [&](int upTo) {  // writes the digits that belong up to placeholder `upTo`
        const int first = total - (l.intPlaceholders - upTo);
        while (emitted <= first && emitted < total) emitDigit(padded[static_cast<std::size_t>(emitted)]);
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        switch (c) {
            case '0':
            case '#':
                if (afterPoint) {
                    if (fracIndex < shown) out += fraction[static_cast<std::size_t>(fracIndex)];
                    ++fracIndex;
                } else {
                    emitInteger(placeholder);
                    ++placeholder;
                }
                break;
            case '.':
                if (!afterPoint) {
                    // No placeholder carries the whole part, so it goes out just before the point:
                    // ".00" shows 12.5 as "12.50".
                    if (l.intPlaceholders == 0) {
                        for (char d : integer) out += d;
                    }
                    afterPoint = true;
                    // With no fraction digit to show the point is left out, so "0.##" shows 3 as
                    // "3".
                    if (shown > 0) out += '.';
                } else {
                    out += c;
                }
                break;
            case ',': break;
            case '%': out += '%'; break;
            case 'E':
            case 'e': {
                const std::size_t marker = ExponentMarker(s, i);
                if (marker == 0) {
                    out += c;
                    break;
                }
                if (!exponentWritten && l.scientific) {
                    const char sign = s[i + 1];
                    // The width leaves out the letter and the sign. A positive exponent gets a
                    // sign only for "E+"; under "E-00" or "e0" just a negative one does.
                    const int zeros = static_cast<int>(marker) - 1 - (sign == '+' || sign == '-' ? 1 : 0);
                    const int exponent = n.IsZero() ? 0 : n.scale - l.intPlaceholders;
                    out += c;
                    out += Exponent(exponent, std::min(zeros, 10), sign == '+');
                    exponentWritten = true;
                } else {
                    out.append(s.substr(i, marker));  // a second exponent marker is plain text
                }
                i += marker - 1;
                break;
            }
            case '\\':
                // A backslash at the very end of the section writes nothing.
                if (i + 1 < s.size()) out += s[++i];
                break;
            case '\'':
            case '"': {
                const std::size_t end = s.find(c, i + 1);
                const std::size_t stop = end == std::string_view::npos ? s.size() : end;
                out.append(s.substr(i + 1, stop - i - 1));
                i = stop;
                break;
            }
            default: out += c; break;
        }
    }
    return out;
}

// Sections: positive and zero values; negative values; zero. A missing or empty section falls
// back to the first. A value that rounds to zero in its section is shown as zero by the zero
// section, or by the first section when there is none.
std::string FormatCustom(Number n, std::string_view format) {
    const auto sections = SplitSections(format);
    const auto find = [&](std::size_t k) -> std::size_t {
        return k < sections.size() && !sections[k].empty() ? k : 0;
    };
    // Carries no sign, so -0.3 under "0;(0)" rounds away and shows as "0", not as "(0)".
    Number zero;
    zero.floating = n.floating;
    if (n.IsZero()) return FormatCustomSection(zero, sections[find(2)], find(2) == 0);
    const std::size_t section = n.negative ? find(1) : 0;
    Number probe = n;
    RoundForSection(probe, Analyse(sections[section]));
    if (probe.IsZero()) return FormatCustomSection(zero, sections[find(2)], find(2) == 0);
    // Passes `n` and not `probe`, because the section scales and rounds for itself and a percent
    // would otherwise count twice. The minus sign belongs to the first section only: -5 is "-5"
    // under "0" but "(5)" under "0;(0)".
    return FormatCustomSection(n, sections[section], section == 0);
}

// ---- per value kind ----

std::string FormatInteger(std::uint64_t magnitude, bool negative, int bits, std::string_view format) {
    Number n = FromInteger(magnitude, negative);
    auto standard = ParseStandard(format);
    if (!standard) return FormatCustom(n, format);
    const int p = standard->precision;
    switch (standard->letter) {
        case 'G':
        case 'g':
            if (p > 0 && static_cast<int>(n.digits.size()) > p) RoundAt(n, p, Tie::AwayFromZero);
            // Without a precision the limit is the largest int, so the integer stays in fixed
            // layout. "G3" rounds 12345 to "123" at scale 5 and gives "1.23E+04".
            return FormatGeneral(n, p > 0 ? p : std::numeric_limits<int>::max(), standard->letter == 'g' ? 'e' : 'E');
        case 'D':
        case 'd': {
            // The precision counts digits and not the sign: -5 under "D3" is "-005".
            std::string digits = std::to_string(magnitude);
            while (static_cast<int>(digits.size()) < p) digits.insert(digits.begin(), '0');
            return (negative ? "-" : "") + digits;
        }
        case 'X':
        case 'x': {
            // Rebuilds the two's complement bits from the magnitude. The mask keeps a 32-bit -1 at
            // eight F digits instead of sixteen.
            std::uint64_t bitsValue = negative ? (~magnitude + 1) : magnitude;
            if (bits == 32) bitsValue &= 0xFFFFFFFFu;
            const char* alphabet = standard->letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
            std::string digits;
            // Runs at least once, so zero gives "0" and not an empty text.
            do {
                digits.insert(digits.begin(), alphabet[bitsValue & 15u]);
                bitsValue >>= 4;
            } while (bitsValue != 0);
            while (static_cast<int>(digits.size()) < p) digits.insert(digits.begin(), '0');
            return digits;
        }
        case 'F':
        case 'f': return FormatFixed(n, p < 0 ? 2 : p, false, Tie::AwayFromZero);
        case 'N':
        case 'n': return FormatFixed(n, p < 0 ? 2 : p, true, Tie::AwayFromZero);
        case 'C':
        case 'c': return Currency(FormatFixed(n, p < 0 ? 2 : p, true, Tie::AwayFromZero));
        case 'E':
        case 'e': return FormatScientific(n, p < 0 ? 6 : p, standard->letter, Tie::AwayFromZero);
        case 'P':
        case 'p':
            // 5 gains two places and shows as "500.00 %". A zero must keep scale 0, or IntegerPart
            // would write "00" for it.
            n.scale += n.IsZero() ? 0 : 2;
            return FormatFixed(n, p < 0 ? 2 : p, true, Tie::AwayFromZero) + " %";
        // Letters that only the floating formatter knows, such as 'R', also end here.
        default: Bad();
    }
}

template <class F>
std::string FormatFloating(F value, std::string_view format) {
    // NaN and the infinities have no digits, so they are answered before the format is read, and
    // even a malformed format gives these words.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    constexpr bool isFloat = std::is_same_v<F, float>;
    auto standard = ParseStandard(format);
    if (!standard) {
        Number n = ExactDigits(static_cast<double>(value));
        // Custom patterns see 7 or 15 significant digits at most, which hides binary noise. The
        // double 2.675 lies slightly below that value; here it becomes exactly 2.675 and "0.00"
        // gives "2.68", while "F2" rounds the exact digits and gives "2.67".
        RoundAt(n, isFloat ? 7 : 15, Tie::ToEven);
        return FormatCustom(n, format);
    }
    const int p = standard->precision;
    const char letter = standard->letter;
    switch (letter) {
        case 'R':
        case 'r':
        case 'G':
        case 'g': {
            const char e = (letter == 'g' || letter == 'r') ? 'e' : 'E';
            // 'R' ignores its precision, so "R5" writes the same text as "R".
            if (p <= 0 || letter == 'R' || letter == 'r') {
                Number n = ShortestDigits(value);
                const int least = isFloat ? 9 : 17;
                // The limit decides when the exponent appears: the double 1e16 has scale 17 and is
                // written out in full, 1e17 has scale 18 and becomes "1E+17".
                return FormatGeneral(n, std::max(static_cast<int>(n.digits.size()), least), e);
            }
            Number n = ExactDigits(static_cast<double>(value));
            RoundAt(n, p, Tie::ToEven);
            return FormatGeneral(n, p, e);
        }
        case 'F':
        case 'f': return FormatFixed(ExactDigits(static_cast<double>(value)), p < 0 ? 2 : p, false, Tie::ToEven);
        case 'N':
        case 'n': return FormatFixed(ExactDigits(static_cast<double>(value)), p < 0 ? 2 : p, true, Tie::ToEven);
        case 'C':
        case 'c':
            return Currency(FormatFixed(ExactDigits(static_cast<double>(value)), p < 0 ? 2 : p, true, Tie::ToEven));
        case 'E':
        case 'e': return FormatScientific(ExactDigits(static_cast<double>(value)), p < 0 ? 6 : p, letter, Tie::ToEven);
        case 'P':
        case 'p': {
            Number n = ExactDigits(static_cast<double>(value));
            if (!n.IsZero()) n.scale += 2;
            return FormatFixed(n, p < 0 ? 2 : p, true, Tie::ToEven) + " %";
        }
        // 'D' and 'X' are integer formats and throw for a floating value.
        default: Bad();
    }
}

// Measures in UTF-16 units and not bytes, so "é" is 1 wide although it takes two bytes:
// continuation bytes are skipped.
std::size_t Width(std::string_view text) {
    std::size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++units;
        if ((c & 0xF8) == 0xF0) ++units;  // a code point beyond the basic plane counts twice
    }
    return units;
}

}  // namespace

std::string FormatArg::ToString(std::string_view format) const {
    return std::visit(
        [&](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // Strings and booleans ignore the format, so even one that would throw for a number is
            // accepted here.
            if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<V, std::int32_t>) {
                // Widened before the negation, because the lowest 32-bit value has no positive
                // counterpart in its own type.
                const auto magnitude = v < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(v))
                                             : static_cast<std::uint64_t>(v);
                return FormatInteger(magnitude, v < 0, 32, format);
            } else if constexpr (std::is_same_v<V, std::int64_t>) {
                // There is no wider type to use, so the negation is done unsigned, where it wraps:
                // the lowest value gives 2^63.
                const auto magnitude = v < 0 ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
                return FormatInteger(magnitude, v < 0, 64, format);
            } else if constexpr (std::is_same_v<V, std::uint64_t>) {
                return FormatInteger(v, false, 64, format);
            } else {
                return FormatFloating(v, format);
            }
        },
        value_);
}

std::string FormatNumber(const FormatArg& value, std::string_view format) { return value.ToString(format); }

// A negative alignment puts the text on the left. "ab" becomes "   ab" with 5 and "ab   " with -5;
// a text already wide enough is returned whole, never cut.
std::string AlignText(std::string text, long alignment) {
    const bool left = alignment < 0;
    const auto width = static_cast<std::size_t>(left ? -alignment : alignment);
    const std::size_t w = Width(text);
    if (width <= w) return text;
    const std::string pad(width - w, ' ');
    return left ? text + pad : pad + text;
}

// Copies plain text byte by byte and handles each placeholder in one pass. Doubled braces stand
// for single ones, and a lone closing brace in plain text throws.
std::string FormatComposite(std::string_view pattern, std::span<const FormatArg> args) {
    constexpr std::size_t Limit = 1000000;
    std::string out;
    out.reserve(pattern.size() + 16);
    const std::size_t size = pattern.size();
    std::size_t i = 0;
    while (i < size) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < size && pattern[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            Bad();
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < size && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // A placeholder: index, optional alignment, optional format.
        ++i;
        std::size_t index = 0;
        bool anyDigit = false;
        // Digits are taken while the number is below a million: seven digits at most; an
        // eighth is no valid continuation.
        while (i < size && pattern[i] >= '0' && pattern[i] <= '9' && index < Limit) {
            index = index * 10 + static_cast<std::size_t>(pattern[i] - '0');
            anyDigit = true;
            ++i;
        }
        if (!anyDigit) Bad();
        while (i < size && pattern[i] == ' ') ++i;
        long width = 0;
        bool left = false;
        if (i < size && pattern[i] == ',') {
            ++i;
            while (i < size && pattern[i] == ' ') ++i;
            if (i < size && pattern[i] == '-') {
                left = true;
                ++i;
            }
            bool widthDigit = false;
            // Stops like the index above: an eighth digit is left unread, fails the test for the
            // closing brace and throws.
            while (i < size && pattern[i] >= '0' && pattern[i] <= '9' && width < static_cast<long>(Limit)) {
                width = width * 10 + (pattern[i] - '0');
                widthDigit = true;
                ++i;
            }
            if (!widthDigit) Bad();
            while (i < size && pattern[i] == ' ') ++i;
        }
        std::string format;
        if (i < size && pattern[i] == ':') {
            ++i;
            for (;;) {
                if (i >= size) Bad();
                if (pattern[i] == '}') {
                    // A pair is taken as a literal brace before a single one can close the
                    // placeholder. "{{{0:D2}}}" therefore reads the format "D2}", a custom pattern
                    // without digit placeholders, and 5 gives "{D2}".
                    if (i + 1 < size && pattern[i + 1] == '}') {
                        format += '}';
                        i += 2;
                        continue;
                    }
                    break;
                }
                // An opening brace is not allowed inside a format, not even doubled.
                if (pattern[i] == '{') Bad();
                format += pattern[i++];
            }
        }
        if (i >= size || pattern[i] != '}') Bad();
        ++i;
        // Checked as each placeholder is reached; arguments that no placeholder names are no
        // error.
        if (index >= args.size()) Bad();
        out += AlignText(args[index].ToString(format), left ? -width : width);
    }
    return out;
}

}  // namespace ZR::Text
