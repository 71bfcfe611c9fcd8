#include "game/base/gamedata/RecordText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace GameData::JsonObject {
namespace {

std::string GeneralForm(double value, bool singlePrecision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    std::to_chars_result result = singlePrecision
                                      ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                                      : std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (text == "-0") text = "0";
    return text;
}

// The magnitude rounded half away from zero to `decimals` places, as digit text "123.45".
std::string FixedDigits(double magnitude, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::floor(magnitude * scale + 0.5) / scale;
    char buffer[512];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

std::string GroupThousands(const std::string& integerDigits) {
    std::string out;
    const std::size_t n = integerDigits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += integerDigits[i];
        const std::size_t left = n - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

std::string Assemble(bool negative, const std::string& digits, bool group, int minDecimals, bool trimTo) {
    std::string integerPart = digits;
    std::string fraction;
    if (auto dot = digits.find('.'); dot != std::string::npos) {
        integerPart = digits.substr(0, dot);
        fraction = digits.substr(dot + 1);
    }
    if (trimTo) {
        while (static_cast<int>(fraction.size()) > minDecimals && !fraction.empty() && fraction.back() == '0') {
            fraction.pop_back();
        }
    }
    std::string text = group ? GroupThousands(integerPart) : integerPart;
    if (!fraction.empty()) text += "." + fraction;
    bool allZero = true;
    for (char c : text) {
        if (c >= '1' && c <= '9') allZero = false;
    }
    if (negative && !allZero) text = "-" + text;
    return text;
}

std::optional<std::string> CustomPattern(double value, std::string_view pattern) {
    const auto first = pattern.find_first_of("0#");
    if (first == std::string_view::npos) return std::string(pattern);
    const auto last = pattern.find_last_of("0#.,");
    const std::string_view prefix = pattern.substr(0, first);
    const std::string_view body = pattern.substr(first, last - first + 1);
    const std::string_view suffix = pattern.substr(last + 1);
    const bool percent = prefix.find('%') != std::string_view::npos || suffix.find('%') != std::string_view::npos;
    const bool group = body.find(',') != std::string_view::npos;
    int minDecimals = 0;
    int maxDecimals = 0;
    if (auto dot = body.find('.'); dot != std::string_view::npos) {
        for (char c : body.substr(dot + 1)) {
            if (c == '0') ++minDecimals, ++maxDecimals;
            else if (c == '#') ++maxDecimals;
        }
    }
    double v = percent ? value * 100.0 : value;
    const std::string digits = FixedDigits(std::fabs(v), maxDecimals);
    return std::string(prefix) + Assemble(v < 0, digits, group, minDecimals, true) + std::string(suffix);
}

std::optional<std::string> StandardFormat(double value, bool singlePrecision, char kind, std::string_view precisionText) {
    int precision = -1;
    if (!precisionText.empty()) {
        auto [ptr, ec] = std::from_chars(precisionText.data(), precisionText.data() + precisionText.size(), precision);
        if (ec != std::errc() || ptr != precisionText.data() + precisionText.size()) return std::nullopt;
    }
    switch (kind) {
        case 'F':
        case 'f':
            return Assemble(value < 0, FixedDigits(std::fabs(value), precision < 0 ? 2 : precision), false, 0, false);
        case 'N':
        case 'n':
            return Assemble(value < 0, FixedDigits(std::fabs(value), precision < 0 ? 2 : precision), true, 0, false);
        case 'P':
        case 'p':
            return Assemble(value < 0, FixedDigits(std::fabs(value * 100.0), precision < 0 ? 2 : precision), true, 0,
                            false) + " %";
        case 'D':
        case 'd': {
            if (value != std::trunc(value)) return std::nullopt;
            std::string digits = FixedDigits(std::fabs(value), 0);
            while (precision > 0 && static_cast<int>(digits.size()) < precision) digits = "0" + digits;
            return (value < 0 ? "-" : "") + digits;
        }
        case 'G':
        case 'g':
            if (precision <= 0) return GeneralForm(value, singlePrecision);
            break;
        default: break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FormatNumber(double value, bool singlePrecision, std::string_view format) {
    if (format.empty()) return GeneralForm(value, singlePrecision);
    const char kind = format.front();
    if (std::string_view("FfNnPpDdGg").find(kind) != std::string_view::npos) {
        bool digitsOnly = true;
        for (char c : format.substr(1)) digitsOnly = digitsOnly && c >= '0' && c <= '9';
        if (digitsOnly) return StandardFormat(value, singlePrecision, kind, format.substr(1));
    }
    return CustomPattern(value, format);
}

std::optional<std::string> TryFormatText(std::string_view format, std::span<const TextArg> args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const auto close = format.find('}', i);
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view spec;
        if (auto colon = item.find(':'); colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        // An alignment (",5") is accepted and ignored.
        if (auto comma = item.find(','); comma != std::string_view::npos) item = item.substr(0, comma);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        std::size_t index = 0;
        auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || ec != std::errc() || ptr != item.data() + item.size() || index >= args.size()) {
            return std::nullopt;
        }
        const TextArg& arg = args[index];
        if (const auto* text = std::get_if<std::string>(&arg)) {
            out += *text;
        } else {
            std::optional<std::string> number;
            if (const auto* i64 = std::get_if<std::int64_t>(&arg)) {
                number = spec.empty() ? std::optional<std::string>(std::to_string(*i64))
                                      : FormatNumber(static_cast<double>(*i64), false, spec);
            } else if (const auto* f = std::get_if<float>(&arg)) {
                number = FormatNumber(*f, true, spec);
            } else {
                number = FormatNumber(std::get<double>(arg), false, spec);
            }
            if (!number) return std::nullopt;
            out += *number;
        }
        i = close;
    }
    return out;
}

std::string FormatText(std::string_view format, std::span<const TextArg> args) {
    if (auto text = TryFormatText(format, args)) return *text;
    return std::string(format);
}

}  // namespace GameData::JsonObject
