#pragma once
// The engine's clocks. One frame clock serves the whole client: it counts real time since the
// application started, and each frame it hands out two time steps: the unscaled one (real
// time) and the game one (real time multiplied by the game's time scale, so 0 pauses the game
// and 2 runs it twice as fast). The loop advances it once per frame; tests advance it by hand.
#include <chrono>

namespace Engine {

class Clock {
public:
    // Starts a new frame that lasted `unscaledDelta` seconds of real time.
    void Tick(float unscaledDelta);

    float TimeScale() const { return timeScale_; }
    // Negative scales are treated as 0: a clock never runs backwards.
    void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }

    // The game clock's step of the current frame (scaled).
    float DeltaTime() const { return deltaTime_; }
    // The real-time step of the current frame (not affected by the time scale).
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Real seconds since the application started.
    double RealtimeSinceStartup() const { return realtime_; }
    // Scaled seconds since the application started.
    double Time() const { return time_; }

private:
    float timeScale_ = 1.0f;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double realtime_ = 0.0;
    double time_ = 0.0;
};

// Measures the real length of each frame from the steady clock, for the engine loop.
class FrameTimer {
public:
    FrameTimer();
    // Seconds since the previous call (since construction for the first one).
    float Lap();

private:
    std::chrono::steady_clock::time_point last_;
};

}  // namespace Engine
