/*
 * A countdown in real time decides when the mean goes out; it starts at zero, so the very first
 * frame already yields a rate.
 */
#include "game/debug/testers/FrameRate.h"

#include <cmath>

namespace Debug::Testers {

std::optional<std::int32_t> FrameRate::Step(float timeScale, float unscaledDelta) {
    timeUntilUpdate_ -= unscaledDelta;
    if (unscaledDelta > 0.0f) totalFPS_ += timeScale / unscaledDelta;
    ++totalFrames_;
    if (timeUntilUpdate_ > 0.0f) return std::nullopt;
    const float mean = totalFPS_ / static_cast<float>(totalFrames_);
    totalFPS_ = 0.0f;
    totalFrames_ = 0;
    // Set afresh, not added to, so a late frame's overrun is dropped.
    timeUntilUpdate_ = updateInterval_;
    if (!std::isfinite(mean)) return 0;
    return static_cast<std::int32_t>(std::ceil(mean));
}

}  // namespace Debug::Testers
