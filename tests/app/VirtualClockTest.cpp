// The virtual clock's frames: a fast game shortens them so that the battles' fixed steps run the
// whole of the game time, in the same ratio to the unscaled clock as the time scale.
#include "VirtualClock.h"

#include <gtest/gtest.h>

namespace {

TEST(VirtualClock, FramesKeepGameTimeWithTheFixedSteps) {
    struct Case {
        float scale;
        float whole;  // the frame's length for a 30th of a second
        int steps;    // fixed steps in 30 frames
    };
    // At 20 times the game speed a 30th of a second would ask 33 steps of the 8 a frame runs.
    const Case cases[] = {{20.0f, 0.008f, 240}, {1.0f, 1.0f / 30, 50}, {0.0f, 1.0f / 30, 0}};
    for (const auto& c : cases) {
        Engine::Clock clock;
        clock.SetTimeScale(c.scale);
        Engine::FrameLoop loop(clock);
        int fixed = 0;
        loop.AddFixedUpdate([&] { ++fixed; });
        EXPECT_FLOAT_EQ(App::VirtualFrameSeconds(loop, c.scale, 1.0f / 30), c.whole) << c.scale;
        for (int i = 0; i < 30; ++i) loop.Step(App::VirtualFrameSeconds(loop, c.scale, 1.0f / 30));
        EXPECT_NEAR(fixed, c.steps, 1) << c.scale;
        EXPECT_NEAR(clock.Time(), fixed * 0.02, 0.021) << c.scale;
        EXPECT_NEAR(clock.RealtimeSinceStartup(), 30 * c.whole, 1e-4) << c.scale;
    }
}

}  // namespace
