/*
 * Checks the two time services side by side. The engine one multiplies a game rate and a test rate
 * into the scale of a shared Clock and derives its steps from that, while the fixed one ignores
 * both rates.
 */
#include <gtest/gtest.h>

#include "game/meta/TimeService.h"

using Meta::EngineTimeService;

TEST(EngineTimeServiceTest, TimeScaleIsAlwaysTheProductOfBothRates) {
    Engine::Clock clock;
    EngineTimeService time(clock);
    EXPECT_FLOAT_EQ(time.GetTimeRate(), 1.0f);
    EXPECT_FLOAT_EQ(time.GetTimeRateForTest(), 1.0f);

    time.SetTimeRateForTest(2.0f);
    time.SetTimeRate(1.5f);
    // The rates are kept apart and multiplied: 1.5 * 2 = 3, and putting the test rate back to 1
    // leaves 1.5.
    EXPECT_FLOAT_EQ(clock.TimeScale(), 3.0f);
    time.SetTimeRateForTest(1.0f);
    EXPECT_FLOAT_EQ(clock.TimeScale(), 1.5f);
    EXPECT_FLOAT_EQ(time.GetTimeRate(), 1.5f);

    // Pausing: zero whatever the test rate, and the game rate reads back 0.
    time.SetTimeRateForTest(4.0f);
    time.SetTimeRate(0.0f);
    EXPECT_FLOAT_EQ(clock.TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(time.GetTimeRate(), 0.0f);
    EXPECT_FLOAT_EQ(time.GetTimeRateForTest(), 4.0f);
}

TEST(EngineTimeServiceTest, DeltaTimeIsTheEnginesAndFixedStepIsCapped) {
    Engine::Clock clock;
    EngineTimeService time(clock);
    time.SetTimeRate(0.5f);
    clock.Tick(0.04f);
    EXPECT_FLOAT_EQ(time.GetDeltaTime(), 0.02f) << "the scaled step";

    Meta::FixedStepSettings step;
    step.targetFrameRate = 30;
    time.SetTimeRate(2.0f);
    time.UpdateFixedDeltaTime(step);
    // The fixed step grows with the rate, 2 / 30 or about 0.067 s; at rate 100 it would be 3.33 s,
    // so the maximum applies.
    EXPECT_FLOAT_EQ(step.fixedDeltaTime, 2.0f / 30.0f);
    time.SetTimeRate(100.0f);
    time.UpdateFixedDeltaTime(step);
    EXPECT_FLOAT_EQ(step.fixedDeltaTime, step.maximumDeltaTime);
}

TEST(FixedTimeServiceTest, IgnoresRatesAndStepsAThirtiethOfASecond) {
    Meta::FixedTimeService time;
    time.SetTimeRate(3.0f);
    time.SetTimeRateForTest(2.0f);
    EXPECT_EQ(time.GetTimeRate(), 1.0f);
    EXPECT_EQ(time.GetTimeRateForTest(), 1.0f);
    // Compared exactly, not with a float tolerance, so a step that differs in the last bit fails.
    EXPECT_EQ(time.GetDeltaTime(), 0.033333335f);
    // A pause does not stop it either.
    time.SetTimeRate(0.0f);
    EXPECT_EQ(time.GetTimeRate(), 1.0f);
    EXPECT_EQ(time.GetDeltaTime(), 0.033333335f);
}
