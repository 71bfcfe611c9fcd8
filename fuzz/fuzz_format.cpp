// Feeds arbitrary patterns and number formats to the composite formatter. Malformed patterns
// must end in a FormatError; nothing may crash.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "game/base/text/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) return 0;
    double d;
    std::int64_t i;
    std::memcpy(&d, data, sizeof d);
    std::memcpy(&i, data, sizeof i);
    const std::string_view pattern(reinterpret_cast<const char*>(data + 8), size - 8);
    using ZR::Text::FormatArg;
    const FormatArg args[] = {FormatArg(d), FormatArg(i), FormatArg(static_cast<float>(d)),
                              FormatArg(static_cast<std::int32_t>(i)), FormatArg("text")};
    try {
        (void)ZR::Text::FormatComposite(pattern, args);
    } catch (const ZR::Text::FormatError&) {
    }
    for (const FormatArg& arg : args) {
        try {
            (void)arg.ToString(pattern);
        } catch (const ZR::Text::FormatError&) {
        }
    }
    return 0;
}
