#pragma once
// Number texts read the way the game's data was written: .NET's integer and float syntax in
// the invariant culture.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Q407::Helper {

// Number parses with .NET's integer and float syntax in the invariant culture: surrounding
// white space, a leading sign, "." as decimal point (and an exponent for floats).
std::optional<std::int32_t> ParseInvariantInt32(std::string_view text);
std::optional<std::int64_t> ParseInvariantInt64(std::string_view text);
std::optional<float> ParseInvariantFloat(std::string_view text);
std::optional<double> ParseInvariantDouble(std::string_view text);
// "true" or "false" in any case, surrounded by white space or not.
std::optional<bool> ParseInvariantBool(std::string_view text);

}  // namespace Q407::Helper
