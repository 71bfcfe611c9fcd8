/*
 * Trims, measures, resolves and shortens UTF-8 text. Trimming, measuring and cutting all walk the
 * text through DecodeUtf8, so they agree on where a character ends and how malformed bytes count.
 * Lengths are in UTF-16 units, not bytes, while positions stay byte offsets into the UTF-8 string.
 */
#include "game/base/encoding/TextUtil.h"

#include <array>

namespace Q407::Helper {
namespace {

// Decodes one code point at `pos`; returns its length in bytes (1 for a malformed byte).
std::size_t DecodeUtf8(std::string_view s, std::size_t pos, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    // Gives the six payload bits of a following byte, or -1 when the text ends or the byte is not
    // a continuation byte.
    auto cont = [&](std::size_t i) -> int {
        if (pos + i >= s.size()) return -1;
        const auto b = static_cast<unsigned char>(s[pos + i]);
        return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
    };
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    if ((b0 & 0xE0) == 0xC0) {
        const int c1 = cont(1);
        // Lead bytes 0xC0 and 0xC1 could only encode values below 0x80, which must take one byte.
        if (c1 >= 0 && b0 >= 0xC2) {
            cp = static_cast<char32_t>(((b0 & 0x1F) << 6) | c1);
            return 2;
        }
    } else if ((b0 & 0xF0) == 0xE0) {
        const int c1 = cont(1), c2 = cont(2);
        if (c1 >= 0 && c2 >= 0) {
            cp = static_cast<char32_t>(((b0 & 0x0F) << 12) | (c1 << 6) | c2);
            // Rejects overlong forms and the surrogate range. For example, E2 82 AC gives 0x2000 |
            // 0x80 | 0x2C = 0x20AC and is accepted.
            if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) return 3;
        }
    } else if ((b0 & 0xF8) == 0xF0) {
        const int c1 = cont(1), c2 = cont(2), c3 = cont(3);
        if (c1 >= 0 && c2 >= 0 && c3 >= 0) {
            cp = static_cast<char32_t>(((b0 & 0x07) << 18) | (c1 << 12) | (c2 << 6) | c3);
            if (cp >= 0x10000 && cp <= 0x10FFFF) return 4;
        }
    }
    // A malformed byte becomes the replacement character with length 1, so callers' loops always
    // move forward. It is not white space and counts as one UTF-16 unit.
    cp = 0xFFFD;
    return 1;
}

bool IsWhiteSpace(char32_t cp) {
    if (cp == 0x20 || (cp >= 0x09 && cp <= 0x0D) || cp == 0x85 || cp == 0xA0 || cp == 0x1680) return true;
    if (cp >= 0x2000 && cp <= 0x200A) return true;
    return cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

}  // namespace

// The result is a view into the caller's text and is valid only as long as that text is.
std::string_view TrimWhiteSpace(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        char32_t cp;
        const std::size_t len = DecodeUtf8(text, begin, cp);
        if (!IsWhiteSpace(cp)) break;
        begin += len;
    }
    std::size_t end = text.size();
    while (end > begin) {
        // Step back to the start of the last code point.
        std::size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && end - start < 4) --start;
        char32_t cp;
        const std::size_t len = DecodeUtf8(text, start, cp);
        // The decoded character must end exactly at the current end; a stray continuation byte
        // fails this and stops the trim.
        if (start + len != end || !IsWhiteSpace(cp)) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t cp;
        pos += DecodeUtf8(utf8, pos, cp);
        units += cp >= 0x10000 ? 2 : 1;
    }
    return units;
}

std::string TextUtil::ResolveText(const ITextSupplier& supplier, std::string_view textID, std::int32_t maxResolve) {
    // An empty id is returned without asking the supplier.
    if (textID.empty()) return std::string(textID);
    const std::string start(TrimWhiteSpace(textID));
    std::string current = start;
    while (supplier.HasText(current)) {
        current = supplier.GetText(current);
        // Ends a chain that leads back to its first id. A loop that never returns there is ended
        // by the count below, which still allows one lookup when maxResolve is zero or negative.
        if (current == start) break;
        if (--maxResolve <= 0) break;
    }
    return current;
}

std::optional<std::string> TextUtil::GetMaxLengthWithEllipsis(const std::optional<std::string>& str,
                                                              std::int32_t maxLength) {
    if (!str) return str;
    const auto limit = static_cast<std::size_t>(maxLength < 0 ? 0 : maxLength);
    if (Utf16Length(*str) <= limit) return str;
    std::string_view trimmed = *str;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
    // Dropping trailing spaces may be enough, and then no dots are added: "abc  " with limit 3
    // gives "abc".
    if (Utf16Length(trimmed) <= limit) return std::string(trimmed);
    // Cut after `limit` UTF-16 units; a surrogate pair is never split in UTF-8, so a code point
    // that would straddle the limit is left out.
    std::size_t units = 0, pos = 0;
    while (pos < trimmed.size()) {
        char32_t cp;
        const std::size_t len = DecodeUtf8(trimmed, pos, cp);
        const std::size_t w = cp >= 0x10000 ? 2 : 1;
        if (units + w > limit) break;
        units += w;
        pos += len;
    }
    // The dots come on top of the limit: "abcdef" with limit 3 gives "abc...", six units long.
    return std::string(trimmed.substr(0, pos)) + "...";
}

// Folds only ASCII letters of the text, so lowerPrefix must be given in lower case. An empty
// prefix matches any text.
bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerPrefix[i]) return false;
    }
    return true;
}

}  // namespace Q407::Helper
