#pragma once
// The chat's text rules: a message is measured in user-perceived characters (grapheme clusters:
// a letter with its combining marks, a flag, an emoji sequence count once), the size tags a
// player typed are taken out before it is sent, the recent-message strip shows a short start
// of a message, and the time of a message reads "H:mm".
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace UI::Chat {

// A message is at most this many bytes as well (the chat server's own bound): a few letters
// with thousands of combining marks are not one character each to anyone but the counter.
inline constexpr std::size_t kMaxMessageBytes = 4096;
// The text's start of at most `maxBytes` bytes, never cut inside a UTF-8 sequence.
std::string CutToBytes(std::string_view utf8, std::size_t maxBytes);
// The text without control characters (U+0000-U+001F, U+007F-U+009F): no escape sequence or
// bell reaches another player.
std::string StripControlCharacters(std::string_view utf8);
// The number of grapheme clusters of a UTF-8 text (malformed bytes count one each).
std::size_t CountTextElements(std::string_view utf8);
// The first `maxElements` grapheme clusters of the text (the whole text when it has no more).
std::string CutToTextElements(std::string_view utf8, std::size_t maxElements);
// The text with every "<size=N>", "<size=N.N>", "<size=N.Nf>" (N may be negative) and "</size>"
// removed; every other tag stays as it is.
std::string StripSizeTags(std::string_view text);
// A text of at most `maxUnits` UTF-16 units is kept whole; a longer one loses its trailing
// spaces and, when still longer, is cut to `maxUnits` units (never inside a surrogate pair)
// followed by "...".
std::string ShortenWithEllipsis(std::string_view utf8, std::size_t maxUnits);
// The local time of day of `when` as "H:mm" (24-hour clock, no leading zero on the hour).
std::string FormatMessageTime(std::chrono::system_clock::time_point when);

}  // namespace UI::Chat
