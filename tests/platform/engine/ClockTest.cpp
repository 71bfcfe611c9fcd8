/*
 * Ticks a clock by hand with fixed steps and checks that the time scale changes the game's step
 * and time but not real time, and that neither can go backwards.
 */
#include "platform/engine/Clock.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Clock, GameStepFollowsTheScaleWhileRealTimeDoesNot) {
    Engine::Clock clock;
    clock.Tick(0.5f);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.5f);

    clock.SetTimeScale(0.0f);  // paused
    clock.Tick(0.25f);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.25f);

    clock.SetTimeScale(4.0f);
    clock.Tick(0.25f);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 1.0f);
    // Real time sums the raw steps, 0.5 + 0.25 + 0.25; game time sums the scaled ones, 0.5 + 0 +
    // 1.
    EXPECT_DOUBLE_EQ(clock.RealtimeSinceStartup(), 1.0);
    EXPECT_DOUBLE_EQ(clock.Time(), 1.5);
}

TEST(Clock, NeverRunsBackwards) {
    Engine::Clock clock;
    clock.SetTimeScale(-2.0f);
    EXPECT_EQ(clock.TimeScale(), 0.0f);
    clock.SetTimeScale(1.0f);
    clock.Tick(-1.0f);
    clock.Tick(std::nanf(""));
    EXPECT_EQ(clock.DeltaTime(), 0.0f);
    EXPECT_EQ(clock.RealtimeSinceStartup(), 0.0);
}
