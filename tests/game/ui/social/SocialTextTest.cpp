// The byte cut of player texts keeps whole grapheme clusters: a cut inside a multi-byte letter,
// between a letter and its combining mark or inside an emoji sequence drops the whole cluster.
#include "game/ui/social/SocialText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SocialText, TheByteCutKeepsWholeGraphemeClusters) {
    const struct {
        const char* what;
        std::string text;
        std::size_t max;
        std::string cut;
    } cases[] = {
        {"exactly the budget stays whole", "abcdefghijklmnop", 16, "abcdefghijklmnop"},
        {"one byte over is cut", "abcdefghijklmnopq", 16, "abcdefghijklmnop"},
        {"empty", "", 16, ""},
        // Five three-byte letters (15 bytes), the sixth would end at 18.
        {"inside a multi-byte letter", "\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80", 16,
         "\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80"},
        // "e" with a combining acute (3 bytes): the mark goes with its letter.
        {"between a letter and its mark", "abcdefghijklmno" "e\xcc\x81", 16, "abcdefghijklmno"},
        // A family emoji joined by zero-width joiners (18 bytes) is one cluster.
        {"inside an emoji sequence", "ab\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7", 16, "ab"},
        {"a malformed byte counts alone", "abcdefghijklmno\xff" "z", 16, "abcdefghijklmno\xff"},
    };
    for (const auto& c : cases) EXPECT_EQ(UI::Social::CutByGraphemes(c.text, c.max), c.cut) << c.what;
}

}  // namespace
