/*
 * Measures, cuts and cleans UTF-8 chat text and formats the time of a message. Counting and
 * cutting by user-perceived characters share one ICU boundary walk, which ends as soon as its
 * visitor answers false. The remaining helpers work on bytes, with a regular expression or through
 * TextUtil. No result depends on an earlier call.
 */
#include "game/ui/social/ChatText.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ctime>
#include <memory>
#include <regex>

#include "game/base/encoding/TextUtil.h"

namespace UI::Chat {

namespace {

// Calls visit(byteOffset) at every grapheme boundary after the start, in order, until it answers
// false.
template <class Visit>
void ForEachBoundary(std::string_view utf8, Visit&& visit) {
    if (utf8.empty()) return;
    UErrorCode status = U_ZERO_ERROR;
    UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    // Both guards release their ICU object on every return below. The iterator is declared after
    // the text, so it is closed before the text it reads.
    std::unique_ptr<UText, decltype(&utext_close)> textGuard(text, &utext_close);
    UBreakIterator* breaks = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
    std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> breaksGuard(breaks, &ubrk_close);
    // When ICU fails no boundary is visited: the count is then 0 and a cut returns the whole text.
    if (U_FAILURE(status)) return;
    ubrk_setUText(breaks, text, &status);
    if (U_FAILURE(status)) return;
    for (int32_t at = ubrk_next(breaks); at != UBRK_DONE; at = ubrk_next(breaks)) {
        if (!visit(static_cast<std::size_t>(at))) return;
    }
}

}  // namespace

std::size_t CountTextElements(std::string_view utf8) {
    std::size_t count = 0;
    ForEachBoundary(utf8, [&](std::size_t) {
        ++count;
        return true;
    });
    return count;
}

std::string CutToTextElements(std::string_view utf8, std::size_t maxElements) {
    if (maxElements == 0) return {};
    std::size_t count = 0, cut = utf8.size();
    ForEachBoundary(utf8, [&](std::size_t at) {
        // With maxElements 2 and "abc" the boundaries are 1, 2, 3: the second sets the cut to 2
        // and ends the walk, giving "ab".
        if (++count < maxElements) return true;
        cut = at;
        return false;
    });
    return std::string(utf8.substr(0, cut));
}

std::string CutToBytes(std::string_view utf8, std::size_t maxBytes) {
    // This return also keeps utf8[cut] below inside the text, as maxBytes is then smaller than the
    // size.
    if (utf8.size() <= maxBytes) return std::string(utf8);
    std::size_t cut = maxBytes;
    // Back to the start of the sequence the cut falls in (continuation bytes are 10xxxxxx).
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
    return std::string(utf8.substr(0, cut));
}

std::string StripControlCharacters(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // Bytes this low never occur inside a multi-byte sequence, so they can be dropped singly.
        // Tabs and line breaks go too.
        if (b < 0x20 || b == 0x7F) continue;
        // U+0080-U+009F: C2 80 - C2 9F.
        if (b == 0xC2 && i + 1 < utf8.size()) {
            const auto next = static_cast<unsigned char>(utf8[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                ++i;
                continue;
            }
        }
        out += static_cast<char>(b);
    }
    return out;
}

std::string StripSizeTags(std::string_view text) {
    static const std::regex sizeTag(R"(<size=((-?[0-9]+)|(-?[0-9]+.[0-9]+f?))>|<\/size>)");
    return std::regex_replace(std::string(text), sizeTag, "");
}

std::string ShortenWithEllipsis(std::string_view utf8, std::size_t maxUnits) {
    // Clamped first, since a larger size could turn negative in 32 bits.
    const auto limit = static_cast<std::int32_t>(std::min<std::size_t>(maxUnits, INT32_MAX));
    return *Q407::Helper::TextUtil::GetMaxLengthWithEllipsis(std::string(utf8), limit);
}

std::string FormatMessageTime(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", tm.tm_hour, tm.tm_min);
    return text;
}

}  // namespace UI::Chat
