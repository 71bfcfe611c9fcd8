// The culture's text order against the bytes' order: the pairs where the two disagree, for the
// root order and a language of its own, and the byte order kept between texts the collation
// holds equal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/base/text/CultureOrder.h"

namespace {

using ZR::Text::CultureCompare;
using ZR::Text::CultureLess;

class CultureOrder : public ::testing::Test {
protected:
    void TearDown() override { ZR::Text::SetCultureLanguage(""); }
};

TEST_F(CultureOrder, PutsThePairsTheBytesOrderTheOtherWayRound) {
    struct Case {
        const char* language;
        const char *first, *second;  // the culture's order; the bytes give the other
    };
    const Case cases[] = {
        {"", "X_1_A", "X_10"},     // punctuation before digits (a quest id against its neighbour)
        {"", "apple", "Banana"},   // letters before case
        {"", "abc", "ABC"},        // the same letters: small before capital
        {"", "école", "fable"},    // an accent is a mark on its letter
        {"en", "MC_b", "MC_C"},    // an item id of the same length
        {"de", "Äpfel", "Birne"},  // the German umlaut
        {"fr", "côte", "cotée"},   // accents weigh after the letters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + c.first + " / " + c.second);
        ZR::Text::SetCultureLanguage(c.language);
        EXPECT_LT(CultureCompare(c.first, c.second), 0);
        EXPECT_GT(CultureCompare(c.second, c.first), 0);
        EXPECT_TRUE(CultureLess(c.first, c.second));
        EXPECT_EQ(CultureCompare(c.first, c.first), 0);
    }
}

TEST_F(CultureOrder, SortsAListAndKeepsTheBytesOrderBetweenTextsItHoldsEqual) {
    // "e" + combining acute (U+0301) and the composed "é" are one text to the collation.
    const std::string composed = "\xC3\xA9", decomposed = "e\xCC\x81";
    std::vector<std::string> ids = {"X_10", "X_2", composed, "X_1_A", decomposed, "x_1"};
    std::stable_sort(ids.begin(), ids.end(), CultureLess);
    EXPECT_EQ(ids, (std::vector<std::string>{decomposed, composed, "x_1", "X_1_A", "X_10", "X_2"}));
    EXPECT_LT(CultureCompare(decomposed, composed), 0) << "equal to the collation: the bytes decide";
}

}  // namespace
