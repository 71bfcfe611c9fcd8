#include "game/base/gamedata/RecordText.h"

#include <vector>

#include "game/base/text/Format.h"

namespace GameData::JsonObject {
namespace {

ZR::Text::FormatArg ToFormatArg(const TextArg& arg) {
    return std::visit([](const auto& value) { return ZR::Text::FormatArg(value); }, arg);
}

}  // namespace

std::optional<std::string> FormatNumber(double value, bool singlePrecision, std::string_view format) {
    try {
        // Narrowing back to float picks the float overload; widened to double, 0.1f is
        // 0.10000000149011612 and could print those extra digits.
        return singlePrecision ? ZR::Text::FormatNumber(static_cast<float>(value), format)
                               : ZR::Text::FormatNumber(value, format);
    } catch (const ZR::Text::FormatError&) {
        return std::nullopt;
    }
}

std::optional<std::string> TryFormatText(std::string_view format, std::span<const TextArg> args) {
    std::vector<ZR::Text::FormatArg> converted;
    converted.reserve(args.size());
    for (const TextArg& arg : args) converted.push_back(ToFormatArg(arg));
    try {
        return ZR::Text::FormatComposite(format, converted);
    } catch (const ZR::Text::FormatError&) {
        return std::nullopt;
    }
}

std::string FormatText(std::string_view format, std::span<const TextArg> args) {
    // Tests for a result, not for characters: a format that fills to "" returns "", not the
    // format.
    if (auto text = TryFormatText(format, args)) return *text;
    return std::string(format);
}

}  // namespace GameData::JsonObject
