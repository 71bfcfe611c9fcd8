#pragma once
// The nickname's rules on the client: which typed characters the nickname input takes, the cut
// to the byte length the server allows, and the row of the change-price list the next change
// costs. The server has the last word on length, validity and uniqueness.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace UI::Nickname {

// The most bytes of a nickname in UTF-8.
inline constexpr std::size_t kMaxNicknameBytes = 24;

// The nickname input's per-character filter: the character itself when it is a letter (upper,
// lower, title case, modifier or other letter) or a number (decimal digit, letter or other
// number), otherwise nothing. `added` is one code point in UTF-8; anything else is refused.
std::string FilterNicknameCharacter(std::string_view added);
// The longest start of the text of whole characters within `maxBytes` UTF-8 bytes (a cut never
// leaves half a character behind).
std::string CutToBytes(std::string_view utf8, std::size_t maxBytes = kMaxNicknameBytes);
// The 1-based row of the change-price list that the next change costs: the smaller of the
// changes made and the list's highest row number; 0 while no change was made (the first is free).
std::int32_t NextPriceRow(std::int32_t changeCount, std::int32_t highestRow);

}  // namespace UI::Nickname
