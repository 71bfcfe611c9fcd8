#include <gtest/gtest.h>

#include "game/meta/TimeService.h"

using Meta::EngineClock;
using Meta::EngineTimeService;

TEST(EngineTimeServiceTest, TimeScaleIsAlwaysTheProductOfBothRates) {
    EngineClock clock;
    EngineTimeService time(clock);
    EXPECT_FLOAT_EQ(time.GetTimeRate(), 1.0f);
    EXPECT_FLOAT_EQ(time.GetTimeRateForTest(), 1.0f);

    time.SetTimeRateForTest(2.0f);
    time.SetTimeRate(1.5f);
    EXPECT_FLOAT_EQ(clock.timeScale, 3.0f);
    time.SetTimeRateForTest(1.0f);
    EXPECT_FLOAT_EQ(clock.timeScale, 1.5f);
    EXPECT_FLOAT_EQ(time.GetTimeRate(), 1.5f);

    // Pausing: zero whatever the test rate, and the game rate reads back 0.
    time.SetTimeRateForTest(4.0f);
    time.SetTimeRate(0.0f);
    EXPECT_FLOAT_EQ(clock.timeScale, 0.0f);
    EXPECT_FLOAT_EQ(time.GetTimeRate(), 0.0f);
    EXPECT_FLOAT_EQ(time.GetTimeRateForTest(), 4.0f);
}

TEST(EngineTimeServiceTest, DeltaTimeIsTheEnginesAndFixedStepIsCapped) {
    EngineClock clock;
    EngineTimeService time(clock);
    clock.deltaTime = 0.016f;
    EXPECT_FLOAT_EQ(time.GetDeltaTime(), 0.016f);

    clock.targetFrameRate = 30;
    time.SetTimeRate(2.0f);
    time.UpdateFixedDeltaTime();
    EXPECT_FLOAT_EQ(clock.fixedDeltaTime, 2.0f / 30.0f);
    time.SetTimeRate(100.0f);
    time.UpdateFixedDeltaTime();
    EXPECT_FLOAT_EQ(clock.fixedDeltaTime, clock.maximumDeltaTime);
}

TEST(FixedTimeServiceTest, IgnoresRatesAndStepsAThirtiethOfASecond) {
    Meta::FixedTimeService time;
    time.SetTimeRate(3.0f);
    time.SetTimeRateForTest(2.0f);
    EXPECT_EQ(time.GetTimeRate(), 1.0f);
    EXPECT_EQ(time.GetTimeRateForTest(), 1.0f);
    EXPECT_EQ(time.GetDeltaTime(), 0.033333335f);
    EXPECT_EQ(time.GetDeltaTime(), time.GetDeltaTime());
}
