#pragma once
// Frames a client test waits, counted as frames of a client drawing 60 a second: a wait of N
// frames lasts N frames and N/60 s of real time, whichever ends later. The interface's opening
// animations and click blocks run on real time, while a headless frame of a fast build takes a
// fraction of a millisecond: a bare frame count would give up on a popup still fading in.
//
//   AppTest::FrameCount since;   // counts from now
//   ++since;                     // once a frame
//   if (!opened) return since < 600;  // waits 600 frames and 10 s before giving up
//   since = 0;                   // counts from now again
#include <chrono>

namespace AppTest {

class FrameCount {
public:
    FrameCount() = default;
    FrameCount(int frames, std::chrono::steady_clock::time_point from) : frames_(frames), from_(from) {}
    // Counts from now again, from the given number of frames (0 in every test).
    FrameCount& operator=(int frames) {
        frames_ = frames;
        from_ = std::chrono::steady_clock::now();
        return *this;
    }
    FrameCount& operator++() {
        ++frames_;
        return *this;
    }
    int frames() const { return frames_; }

    // Fewer than n frames, or less than n frames' worth of real time.
    friend bool operator<(const FrameCount& c, int n) { return c.frames_ < n || c.Seconds() < n / kFramesPerSecond; }
    friend bool operator>=(const FrameCount& c, int n) { return !(c < n); }
    // More than n frames, and more than n frames' worth of real time.
    friend bool operator>(const FrameCount& c, int n) { return c.frames_ > n && c.Seconds() > n / kFramesPerSecond; }
    friend bool operator<=(const FrameCount& c, int n) { return !(c > n); }

private:
    static constexpr double kFramesPerSecond = 60.0;
    double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - from_).count(); }

    int frames_ = 0;
    std::chrono::steady_clock::time_point from_ = std::chrono::steady_clock::now();
};

}  // namespace AppTest
