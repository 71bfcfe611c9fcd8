/*
 * Stateless helpers built on ICU's UTF-8 decoding and character classes; unusable input yields an
 * empty string or 0, not an error.
 */
#include "game/ui/social/NicknameRules.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace UI::Nickname {

std::string FilterNicknameCharacter(std::string_view added) {
    if (added.empty()) return {};
    int32_t at = 0;
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const uint8_t*>(added.data()), at, static_cast<int32_t>(added.size()), c);
    // ICU sets c negative for malformed UTF-8; an end offset short of the size means more than one
    // character came in.
    if (c < 0 || static_cast<std::size_t>(at) != added.size()) return {};
    switch (u_charType(c)) {
        case U_UPPERCASE_LETTER:
        case U_LOWERCASE_LETTER:
        case U_TITLECASE_LETTER:
        case U_MODIFIER_LETTER:
        case U_OTHER_LETTER:
        case U_DECIMAL_DIGIT_NUMBER:
        case U_LETTER_NUMBER:
        case U_OTHER_NUMBER: return std::string(added);
        default: return {};
    }
}

std::string CutToBytes(std::string_view utf8, std::size_t maxBytes) {
    if (utf8.size() <= maxBytes) return std::string(utf8);
    // utf8[cut] is the first byte dropped: for 27 bytes of three-byte letters and a limit of 25,
    // byte 25 is a continuation, so the cut moves to 24.
    std::size_t cut = maxBytes;
    // Back off the continuation bytes of a character the limit splits, and its lead byte.
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
    return std::string(utf8.substr(0, cut));
}

// With 5 rows, 3 changes give row 3 and 9 changes stay at row 5.
std::int32_t NextPriceRow(std::int32_t changeCount, std::int32_t highestRow) {
    if (changeCount < 1 || highestRow < 1) return 0;
    return std::min(changeCount, highestRow);
}

}  // namespace UI::Nickname
