/*
 * Advances real and scaled time by one frame step, and measures real steps between successive laps
 * of the steady clock.
 */
#include "platform/engine/Clock.h"

namespace Engine {

void Clock::Tick(float unscaledDelta) {
    if (!(unscaledDelta > 0.0f)) unscaledDelta = 0.0f;  // also catches NaN
    unscaledDeltaTime_ = unscaledDelta;
    // A time scale changed after this call counts from the next Tick.
    deltaTime_ = unscaledDelta * timeScale_;
    realtime_ += unscaledDelta;
    time_ += deltaTime_;
}

FrameTimer::FrameTimer() : last_(std::chrono::steady_clock::now()) {}

float FrameTimer::Lap() {
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::duration<float> lap = now - last_;
    last_ = now;
    return lap.count();
}

}  // namespace Engine
