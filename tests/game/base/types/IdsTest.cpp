/*
 * Reads gear and relic ids from texts split at '#', and compares them with ids built directly and
 * with their printed form. The failing inputs pin both the exception type and the whole message,
 * since a blank id and a malformed one throw different types. The rest covers what counts as equal
 * between gear ids and how a condition prints its right-hand side.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/base/ZRException.h"
#include "game/base/types/Ids.h"

namespace ZR::Types {
namespace {

TEST(ColdGearID, ParsesAndPrints) {
    struct Case {
        const char* text;
        const char* gearID;
        int upgrade, point;
        const char* mc;
        const char* printed;
    };
    // Printing gives a normal form, not the input: U is written even at 0, P is left out at 0, and
    // M when empty. An unknown token such as X9 is skipped, and of two U tokens the last one
    // counts.
    const Case cases[] = {
        {"g01", "g01", 0, 0, "", "g01#U0"},
        {"g01#U2#P0", "g01", 2, 0, "", "g01#U2"},
        {"g01#U3#P40#Me7", "g01", 3, 40, "e7", "g01#U3#P40#Me7"},
        {"g01#U2#X9#M3", "g01", 2, 0, "3", "g01#U2#M3"},
        {"g01#U1#U4", "g01", 4, 0, "", "g01#U4"},
    };
    for (const Case& c : cases) {
        const ColdGearID id = ColdGearID::ParseColdGearID(c.text);
        EXPECT_EQ(id, ColdGearID(c.gearID, c.upgrade, c.point, c.mc)) << c.text;
        EXPECT_EQ(id.ToString(), c.printed);
    }
}

TEST(ColdGearID, ParseErrorsQuoteTheWholeText) {
    // A blank id is an invalid argument, not a parse failure.
    for (const char* blank : {"", "  "}) {
        EXPECT_THAT([blank] { ColdGearID::ParseColdGearID(blank); },
                    testing::ThrowsMessage<std::invalid_argument>(std::string("Invalid ColdGearID [") + blank + "]"));
        EXPECT_THAT([blank] { ColdRelicID::ParseColdRelicID(blank); },
                    testing::ThrowsMessage<std::invalid_argument>(std::string("Invalid ColdRelicID [") + blank + "]"));
    }
    // The gear id is token 0 and U has to follow it, so g01#P5#U2 fails at P5 although a U comes
    // later. Empty tokens are refused, not skipped, and 99999999999 is too large for an int and
    // fails like letters do.
    const std::pair<const char*, const char*> cases[] = {
        {"#U1", "gearID empty in ColdGearID [#U1]"},
        {"g01#P5#U2", "the second token is not U in ColdGearID [g01#P5#U2] empty"},
        {"g01#U2##M3", "token [] at index 2 in ColdGearID [g01#U2##M3] empty"},
        {"g01#Uabc", "failed to parse upgrade value [abc] in ColdGearID [g01#Uabc]"},
        {"g01#U1#Px", "failed to parse point value [x] in ColdGearID [g01#U1#Px]"},
        {"g01#U", "upgrade value is not given for token U in ColdGearID [g01#U]"},
        {"g01#U1#P", "point value is not given for token P in ColdGearID [g01#U1#P]"},
        {"g01#U1#M", "mcItemID value is not given for token M in ColdGearID [g01#U1#M]"},
        {"g01#U99999999999", "failed to parse upgrade value [99999999999] in ColdGearID [g01#U99999999999]"},
    };
    for (const auto& [text, message] : cases) {
        // The capture makes a new name for text because a structured binding cannot be captured
        // directly before C++20.
        EXPECT_THAT([&text = text] { ColdGearID::ParseColdGearID(text); }, testing::ThrowsMessage<ZRException>(message)) << text;
    }
}

TEST(ColdGearID, PointsDoNotChangePerformance) {
    const ColdGearID a("g", 2, 5, "m"), b("g", 2, 9, "m");
    EXPECT_FALSE(a == b);
    // Points count for equality but not here: 5 and 9 perform alike, while a different mc does
    // not.
    EXPECT_TRUE(a.IsSamePerf(b));
    EXPECT_FALSE(a.IsSamePerf(ColdGearID("g", 2, 5, "")));
    EXPECT_EQ(a.GetHashCode(), ColdGearID("g", 2, 5, "m").GetHashCode());
}

TEST(ColdRelicID, ParsesAndFails) {
    EXPECT_EQ(ColdRelicID::ParseColdRelicID("CR#r5").relicID, "r5");
    // Parts after the relic id are ignored, and ToString does not bring them back.
    EXPECT_EQ(ColdRelicID::ParseColdRelicID("CR#r5#x").relicID, "r5");
    EXPECT_EQ(ColdRelicID("r5").ToString(), "CR#r5");
    const std::pair<const char*, const char*> cases[] = {
        {"CR", "Invalid ColdRelicID [CR]"},
        {"XX#r5", "Invalid ColdRelicID [XX#r5]"},
        {"CR#", "relicID empty in ColdRelicID [CR#]"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&text = text] { ColdRelicID::ParseColdRelicID(text); }, testing::ThrowsMessage<ZRException>(message)) << text;
    }
}

TEST(Cond, TextForms) {
    // rvT chooses which right-hand value is printed: i the number, b the flag, s the text. An
    // unknown letter prints nothing after the operator, and the fields not chosen may hold
    // leftovers, as the 500 does below.
    WorldState::Cond cond{"gold", ">=", "i", 500, false, ""};
    EXPECT_EQ(cond.ToString(), "gold>=500");
    cond.rvT = "b";
    cond.rvBool = true;
    EXPECT_EQ(cond.ToString(), "gold>=True");
    cond.rvT = "x";
    EXPECT_EQ(cond.ToString(), "gold>=");
    EXPECT_EQ((WorldState::MissionObj{"kill", {"k", "=", "s", 0, false, "v"}}.ToString()), "[kill]k=v");
}

}  // namespace
}  // namespace ZR::Types
