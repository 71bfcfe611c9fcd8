#pragma once
// Text-id chaining and ellipsis cutting.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/base/text/TextSupplier.h"

namespace Q407::Helper {

struct TextUtil {
    // Follows chained text entries: while the current text is an id the supplier knows, it
    // becomes that entry's text, at most maxResolve times and not past a return to the start.
    static std::string ResolveText(const ITextSupplier& supplier, std::string_view textID, std::int32_t maxResolve);

    // The text unchanged when not longer than maxLength (UTF-16 code units); otherwise without
    // trailing spaces, and when still too long its first maxLength units and "...".
    static std::optional<std::string> GetMaxLengthWithEllipsis(const std::optional<std::string>& str,
                                                               std::int32_t maxLength);
};

// Trims the white space .NET's String.Trim() removes (ASCII and Unicode spaces) from UTF-8.
std::string_view TrimWhiteSpace(std::string_view text);

// Whether the text starts with the lower-case ASCII prefix, ASCII letters compared without case.
bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix);

// The number of UTF-16 code units of a UTF-8 text.
std::size_t Utf16Length(std::string_view utf8);

}  // namespace Q407::Helper
