// The nickname's rules: the typed-character filter by Unicode category, the cut to 24 bytes on a
// character boundary, and the price row of the next change.
#include "game/ui/social/NicknameRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace UI::Nickname;

TEST(NicknameRules, TakesLettersAndNumbersOfAnyScriptOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"a", true}, {"Z", true}, {"7", true},
        {"\xED\x95\x9C", true},          // a Hangul syllable
        {"\xE4\xBD\xA0", true},          // a CJK ideograph
        {"\xD0\x96", true},              // Cyrillic
        {"\xD9\xA3", true},              // an Arabic-Indic digit
        {"\xE2\x85\xA2", true},          // a Roman numeral (letter number)
        {"\xC2\xB2", true},              // a superscript two (other number)
        {" ", false}, {"!", false}, {"_", false}, {"-", false},
        {"\xF0\x9F\x98\x80", false},     // an emoji
        {"\xCC\x81", false},             // a combining accent on its own
        {"\xE2\x82\xAC", false},         // a currency symbol
        {"\xED\xA0\x80", false},         // a surrogate half
        {"ab", false},                   // not one character
        {"", false},
    };
    for (const auto& [ch, taken] : cases) EXPECT_EQ(FilterNicknameCharacter(ch), taken ? std::string(ch) : std::string()) << ch;
}

TEST(NicknameRules, CutsToTwentyFourBytesOnWholeCharacters) {
    EXPECT_EQ(CutToBytes(std::string(30, 'a')), std::string(24, 'a'));
    EXPECT_EQ(CutToBytes(std::string(24, 'a')), std::string(24, 'a'));
    std::string hangul;
    for (int i = 0; i < 9; ++i) hangul += "\xED\x95\x9C";  // 27 bytes
    EXPECT_EQ(CutToBytes(hangul).size(), 24u);             // eight syllables
    // "a" and eight syllables: 25 bytes; the last syllable would be split, so it goes whole.
    EXPECT_EQ(CutToBytes("a" + hangul.substr(0, 24)), "a" + hangul.substr(0, 21));
}

TEST(NicknameRules, TheNextChangeCostsTheRowOfTheChangesMadeUpToTheLast) {
    const struct {
        std::int32_t changes, highest, row;
    } cases[] = {{0, 3, 0}, {1, 3, 1}, {3, 3, 3}, {7, 3, 3}, {2, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(NextPriceRow(c.changes, c.highest), c.row) << c.changes;
}

}  // namespace
