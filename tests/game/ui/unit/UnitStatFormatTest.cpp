// The stat formats of the unit screens: halves to even, attacks per second, the percentages
// against the base.
#include <gtest/gtest.h>

#include "game/ui/unit/UnitStats.h"

namespace {

using namespace UI::Unit::StatFormat;

TEST(UnitStatFormat, RoundingTakesHalvesToEven) {
    struct Case {
        double value;
        std::int64_t whole;
        double hundredths;
    };
    const Case cases[] = {{2.5, 2, 2.5}, {3.5, 4, 3.5}, {12.125, 12, 12.12}, {12.135, 12, 12.14}, {-2.5, -2, -2.5}, {0.004, 0, 0.0}};
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.value), c.whole) << c.value;
        EXPECT_DOUBLE_EQ(Round2(c.value), c.hundredths) << c.value;
    }
}

TEST(UnitStatFormat, RangeAndSpeedScaleByThePositionRateToWholeNumbers) {
    EXPECT_EQ(PositionScaled(5.0f, 0.5f), "2") << "2.5 goes to the even 2";
    EXPECT_EQ(PositionScaled(7.0f, 0.5f), "4") << "3.5 goes to the even 4";
    EXPECT_EQ(PositionScaled(3.0f, 0.0f), "0");
    // 12.25 lies exactly between 12.2 and 12.3, and halves to even would give 12.2. Percent
    // therefore does not share the rule of PositionScaled. A whole value loses its decimal, as the
    // 50 below shows.
    EXPECT_EQ(Percent(12.25f), "12.3%");
    EXPECT_EQ(Percent(50.0f), "50%");
}

TEST(UnitStatFormat, AttacksPerSecondAndTheSpeedUpAgainstTheBase) {
    EXPECT_EQ(AttacksPerSecond(0.8f), "1.25");
    EXPECT_EQ(AttacksPerSecond(1.0f), "1.00");
    EXPECT_EQ(AttacksPerSecond(0.0f), "0.00") << "no delay divides nothing";
    // The base delay comes first and the current one second. The result is base / current - 1 in
    // percent, so a longer delay is negative: 1 / 2 - 1 = -50%.
    EXPECT_FLOAT_EQ(GetStatIncPct(1.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(GetStatIncPct(1.0f, 0.5f), 100.0f) << "half the base delay is twice as fast";
    EXPECT_FLOAT_EQ(GetStatIncPct(1.0f, 2.0f), -50.0f);
    EXPECT_FLOAT_EQ(GetStatIncPct(1.0f, 0.0f), 0.0f) << "an interface value of 0 tells no speed-up";
}

}  // namespace
