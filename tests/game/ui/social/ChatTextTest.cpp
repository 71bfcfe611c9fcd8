// The chat's text rules: the cut while typing counts user-perceived characters, the size-tag
// strip takes only size tags out, the recent-message strip's shortening counts UTF-16 units.
#include "game/ui/social/ChatText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using UI::Chat::CountTextElements;
using UI::Chat::CutToBytes;
using UI::Chat::StripControlCharacters;
using UI::Chat::CutToTextElements;
using UI::Chat::ShortenWithEllipsis;
using UI::Chat::StripSizeTags;

const std::string kFlag = "\xF0\x9F\x87\xB0\xF0\x9F\x87\xB7";           // a regional-indicator pair: one flag
const std::string kAccented = "e\xCC\x81";                               // e + combining acute
const std::string kFamily = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";  // joined emoji

TEST(ChatText, CountsAndCutsWholeGraphemeClusters) {
    struct Case {
        std::string text;
        std::size_t elements;
        std::size_t limit;
        std::string cut;
    };
    const Case cases[] = {
        {"", 0, 3, ""},
        {"abc", 3, 3, "abc"},                          // exactly the limit stays whole
        {"abcd", 4, 3, "abc"},                         // one more is cut off
        {kFlag + kFlag + "x", 3, 2, kFlag + kFlag},    // a flag counts once and is never split
        {kAccented + "b", 2, 1, kAccented},            // the accent stays with its letter
        {kFamily + "!", 2, 1, kFamily},                // an emoji sequence counts once
        {"\xE4\xBD\xA0\xE5\xA5\xBD", 2, 5, "\xE4\xBD\xA0\xE5\xA5\xBD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountTextElements(c.text), c.elements) << c.text;
        EXPECT_EQ(CutToTextElements(c.text, c.limit), c.cut) << c.text;
    }
}

TEST(ChatText, StripsSizeTagsOnlyAndLeavesOtherMarkup) {
    const std::pair<const char*, const char*> cases[] = {
        {"<size=40>big</size>", "big"},
        {"<size=-3>a</size><size=1.5>b</size><size=2.25f>c", "abc"},
        {"<size=40></size>", ""},               // tags only: sent as an empty text
        {"<b>bold</b> <color=red>x</color>", "<b>bold</b> <color=red>x</color>"},
        {"<size=big>x</size>", "<size=big>x"},  // not a number: not a size tag
        {"<SIZE=4>x", "<SIZE=4>x"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(StripSizeTags(in), out) << in;
}

TEST(ChatText, BytesAreCutAtASequenceStartAndControlCharactersGo) {
    const std::string ni = "\xE4\xBD\xA0";  // three bytes
    EXPECT_EQ(CutToBytes("abc", 3), "abc");
    EXPECT_EQ(CutToBytes("abcd", 3), "abc");
    EXPECT_EQ(CutToBytes("a" + ni, 3), "a");  // never inside the sequence
    EXPECT_EQ(CutToBytes("a" + ni, 4), "a" + ni);
    EXPECT_EQ(CutToBytes(kAccented, 2), "e");
    const std::pair<std::string, std::string> cases[] = {
        {"a\x01\x07" "b", "ab"},
        {"\x1B[31mred", "[31mred"},         // the escape goes, the printable rest stays
        {"tab\there\nline\x7F", "tabhereline"},
        {"c1:\xC2\x85\xC2\x9F.", "c1:."},  // U+0085, U+009F
        {"\xC2\xA0" + ni + kAccented, "\xC2\xA0" + ni + kAccented},  // no-break space, letters, marks stay
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(StripControlCharacters(in), out) << in;
}

TEST(ChatText, RecentMessageShortensPastSixteenUtf16Units) {
    EXPECT_EQ(ShortenWithEllipsis("0123456789abcdef", 16), "0123456789abcdef");
    EXPECT_EQ(ShortenWithEllipsis("0123456789abcdefg", 16), "0123456789abcdef...");
    EXPECT_EQ(ShortenWithEllipsis("0123456789abcdef   ", 16), "0123456789abcdef");  // trailing blanks go first
    // Only spaces count as blanks: a line break is text, and the cut takes it off.
    EXPECT_EQ(ShortenWithEllipsis("0123456789abcdef\n", 16), "0123456789abcdef...");
    // An emoji is two UTF-16 units and is never split.
    const std::string emoji = "\xF0\x9F\x98\x80";
    EXPECT_EQ(ShortenWithEllipsis("0123456789abcde" + emoji, 16), "0123456789abcde...");
    EXPECT_EQ(ShortenWithEllipsis("01234567890123" + emoji, 16), "01234567890123" + emoji);
}

}  // namespace
