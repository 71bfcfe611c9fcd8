#pragma once
// The frames a client test has waited for something. A short wait (a few frames for a screen to
// settle) counts frames alone; a budget after which the test gives up counts frames of a client
// drawing 60 a second: it is past N frames once N frames and N/60 s of real time have gone. The
// interface's opening animations and click blocks run on real time, while a headless frame of a
// fast build takes a fraction of a millisecond: a bare frame budget would give up on a popup
// still fading in.
//
//   AppTest::FrameCount since;             // counts from now
//   ++since;                               // once a frame
//   if (since < 30) return true;           // a settling wait: 30 frames
//   if (!opened) return !since.Past(600);  // gives up after 600 frames and 10 s
//   since = 0;                             // counts from now again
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
    // More than `budget` frames, and more than as many 60ths of a second of real time.
    bool Past(int budget) const {
        constexpr double kFramesPerSecond = 60.0;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from_).count();
        return frames_ > budget && seconds > budget / kFramesPerSecond;
    }

    friend bool operator<(const FrameCount& c, int n) { return c.frames_ < n; }
    friend bool operator>=(const FrameCount& c, int n) { return c.frames_ >= n; }
    friend bool operator>(const FrameCount& c, int n) { return c.frames_ > n; }

private:
    int frames_ = 0;
    std::chrono::steady_clock::time_point from_ = std::chrono::steady_clock::now();
};

}  // namespace AppTest
