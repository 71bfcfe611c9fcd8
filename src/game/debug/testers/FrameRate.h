#pragma once
// The profiler view's frame rate: over each interval of real time it sums, per frame, the game's
// time scale divided by the frame's real length, and shows the mean rounded up. At time scale 2
// it reads twice the real rate, at time scale 0 it reads 0.
#include <cstdint>
#include <optional>

namespace Debug::Testers {

class FrameRate {
public:
    explicit FrameRate(float updateInterval = 0.5f) : updateInterval_(updateInterval) {}

    // One frame; the rate to show when the interval has run out, after which the sums start
    // again. A frame of no real length adds no rate (it would be infinite) but counts.
    std::optional<std::int32_t> Step(float timeScale, float unscaledDelta);

    float updateInterval() const { return updateInterval_; }

private:
    float updateInterval_;
    float totalFPS_ = 0.0f;
    std::int32_t totalFrames_ = 0;
    float timeUntilUpdate_ = 0.0f;
};

}  // namespace Debug::Testers
