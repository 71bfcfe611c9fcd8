// The profiler view's frame rate: the mean of time scale over real frame length, rounded up,
// over each interval of real time.
#include <gtest/gtest.h>

#include "game/debug/testers/FrameRate.h"

namespace {

using Debug::Testers::FrameRate;

TEST(ProfilerFrameRate, TheMeanOfScaledOverUnscaledDeltaIsShownRoundedUpOncePerInterval) {
    struct Case {
        float timeScale;
        std::vector<float> deltas;  // the frames of one interval after the first shown frame
        int fps;
    };
    const std::vector<Case> cases = {
        {1.0f, {0.125f, 0.125f, 0.125f, 0.125f}, 8},
        {2.0f, {0.125f, 0.125f, 0.125f, 0.125f}, 16},  // twice the real rate
        {0.0f, {0.125f, 0.125f, 0.125f, 0.125f}, 0},   // a paused game reads 0
        {1.0f, {0.5f}, 2},
        {1.0f, {0.25f, 0.125f, 0.125f}, 7},  // (4 + 8 + 8) / 3 = 6.67, rounded up
    };
    for (const Case& c : cases) {
        FrameRate rate(0.5f);
        ASSERT_TRUE(rate.Step(c.timeScale, 0.125f).has_value()) << "the first frame shows at once";
        std::optional<int> shown;
        for (std::size_t i = 0; i < c.deltas.size(); ++i) {
            shown = rate.Step(c.timeScale, c.deltas[i]);
            if (i + 1 < c.deltas.size()) {
                EXPECT_FALSE(shown.has_value()) << "frame " << i << " of scale " << c.timeScale;
            }
        }
        ASSERT_TRUE(shown.has_value()) << "the interval of 0.5 s has run out";
        EXPECT_EQ(*shown, c.fps) << "scale " << c.timeScale;
    }
}

TEST(ProfilerFrameRate, AFrameOfNoRealLengthAddsNoInfiniteRate) {
    FrameRate rate(0.0f);
    EXPECT_EQ(rate.Step(1.0f, 0.0f), 0);
    EXPECT_EQ(rate.Step(1.0f, 0.25f), 4);
}

}  // namespace
