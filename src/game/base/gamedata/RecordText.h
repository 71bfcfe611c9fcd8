#pragma once
// Composite formatting of game texts for the records: the shared formatter, with a malformed
// format reported as none instead of a failure.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace GameData::JsonObject {

using TextArg = std::variant<std::string, std::int64_t, float, double>;

// The filled text, or none when the format is malformed or names an argument it lacks.
std::optional<std::string> TryFormatText(std::string_view format, std::span<const TextArg> args);

// The filled text; a malformed format is returned as it is.
std::string FormatText(std::string_view format, std::span<const TextArg> args);
inline std::string FormatText(std::string_view format, std::initializer_list<TextArg> args) {
    return FormatText(format, std::span<const TextArg>(args.begin(), args.size()));
}

// One number in one format ("" is the general form); none when the format is not understood.
std::optional<std::string> FormatNumber(double value, bool singlePrecision, std::string_view format);

}  // namespace GameData::JsonObject
