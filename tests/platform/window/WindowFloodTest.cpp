// A flood of keys from the display (ctest runs this under xvfb-run, with the smoke tests): a
// second connection sends key presses and releases to the window far faster than frames take
// them, while the window polls its frames. Every poll ends, the flood turns the window's input
// off for a while, and once it is over a key reaches the window again. Skipped without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "WindowTestSupport.h"

// Last: the display library's header defines macros (None, Bool, Status, ...) that no other
// header may see.
#include "DisplayPointer.h"
#include <X11/keysym.h>

namespace {

bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

void SendKey(Display* d, Window w, KeySym sym, bool press) {
    XKeyEvent e{};
    e.type = press ? KeyPress : KeyRelease;
    e.display = d;
    e.window = w;
    e.root = DefaultRootWindow(d);
    e.time = CurrentTime;
    e.same_screen = True;
    e.keycode = XKeysymToKeycode(d, sym);
    XSendEvent(d, w, False, press ? KeyPressMask : KeyReleaseMask, reinterpret_cast<XEvent*>(&e));
}

// Polls until input has stayed on, with nothing dropped, for ten frames running: what the flood
// left waiting is read by then, so a key sent next cannot fall into the last of it. Returns the
// frames that were quiet in a row (ten when the input came back).
int WaitForQuietInput(ZRWindow::Backend& window, Engine::InputState& input) {
    int quiet = 0;
    for (int frame = 0; frame < 500 && quiet < 10; ++frame) {
        const auto polled = window.PollInput(input);
        quiet = (!polled.inputOff && polled.droppedInput == 0) ? quiet + 1 : 0;
        input.EndFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return quiet;
}

long PeakKb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

TEST(WindowSmokeFlood, AKeyFloodFromTheDisplayEndsEveryPollAndTheWindowTakesKeysAgainAfterIt) {
    if (!HasDisplay()) GTEST_SKIP() << "no display (DISPLAY unset): run under xvfb-run";
    ZRWindow::Backend window(WindowTest::ProbeBackendOptions(false));
    Engine::InputState input;
    for (int i = 0; i < 20; ++i) {
        window.PollInput(input);
        input.EndFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const Window target = WindowTest::XWindowOfTheProgram();
    ASSERT_NE(target, 0u);
    Display* flooder = XOpenDisplay(nullptr);
    ASSERT_NE(flooder, nullptr);

    std::atomic<bool> stop{false};
    std::atomic<long> sent{0};
    std::thread flood([&] {
        while (!stop.load()) {
            for (int i = 0; i < 256; ++i) {
                SendKey(flooder, target, XK_a, true);
                SendKey(flooder, target, XK_a, false);
            }
            XFlush(flooder);
            sent += 512;
            // About half a million events a second: far more than a frame takes, and as fast as
            // a program can make keys with the display's test extension.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        XSync(flooder, False);
    });
    const long peakBefore = PeakKb();
    double longest = 0;
    std::uint64_t dropped = 0;
    for (int frame = 0; frame < 150; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        dropped += window.PollInput(input).droppedInput;
        longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        input.EndFrame();
        // A frame of a loaded game: the display's backlog grows meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    stop = true;
    flood.join();
    std::printf("key flood: %ld events sent, %llu dropped, %llu floods, the longest poll %.1f ms, peak %ld -> %ld kB\n",
                sent.load(), static_cast<unsigned long long>(dropped), static_cast<unsigned long long>(window.inputFloods()),
                longest * 1000.0, peakBefore, PeakKb());
    EXPECT_GE(window.inputFloods(), 1u) << "the flood turned the window's input off";

    // Once what the flood left is dropped and its pause is over, input is on again and a key is
    // the window's.
    ASSERT_EQ(WaitForQuietInput(window, input), 10) << "input comes back after the flood";
    SendKey(flooder, target, XK_Escape, true);
    XFlush(flooder);
    bool back = false;
    for (int frame = 0; frame < 100 && !back; ++frame) {
        back = window.PollInput(input).backKey;
        input.EndFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(back) << "the back key arrives once the flood is over";
    XCloseDisplay(flooder);
}

// A flood of pointer motion through the test extension reaches the window twice, as its motion
// and as the device's raw motion on the root window; both stop while input is off, what was sent
// is dropped, and once the flood is over input comes back and a key is the window's again.
TEST(WindowSmokeFlood, AMotionFloodOfTheDevicesRawEventsIsBoundedAndInputComesBackAfterIt) {
    if (!HasDisplay()) GTEST_SKIP() << "no display (DISPLAY unset): run under xvfb-run";
    WindowTest::TestExtension fake;
    if (fake.move == nullptr) GTEST_SKIP() << "the display's test extension library (libXtst) is missing";
    ZRWindow::Backend window(WindowTest::ProbeBackendOptions(false));
    Engine::InputState input;
    for (int i = 0; i < 20; ++i) {
        window.PollInput(input);
        input.EndFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const Window target = WindowTest::XWindowOfTheProgram();
    ASSERT_NE(target, 0u);
    Display* flooder = XOpenDisplay(nullptr);
    ASSERT_NE(flooder, nullptr);
    const std::unique_ptr<Display, int (*)(Display*)> closing(flooder, &XCloseDisplay);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(flooder, target, DefaultRootWindow(flooder), 10, 10, &x, &y, &child);

    std::atomic<bool> stop{false};
    std::atomic<long> sent{0};
    std::thread flood([&] {
        while (!stop.load()) {
            for (int i = 0; i < 256; ++i) fake.move(flooder, -1, x + (i & 1) * 20, y + (i & 2) * 10, 0);
            XFlush(flooder);
            sent += 256;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        XSync(flooder, False);
    });
    const long peakBefore = PeakKb();
    double longest = 0;
    std::uint64_t dropped = 0;
    for (int frame = 0; frame < 150; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        dropped += window.PollInput(input).droppedInput;
        longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        input.EndFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    stop = true;
    flood.join();
    const long peakAfter = PeakKb();
    std::printf(
        "motion flood: %ld moves sent, %llu dropped, %llu floods, the longest poll %.1f ms, peak %ld -> %ld kB\n",
        sent.load(), static_cast<unsigned long long>(dropped), static_cast<unsigned long long>(window.inputFloods()),
        longest * 1000.0, peakBefore, peakAfter);
    EXPECT_GE(window.inputFloods(), 1u) << "the flood turned the window's input off";
    // What the display sent is dropped as it comes, not kept: the rise is the sanitizer's hold on
    // freed memory (its quarantine, up to a quarter of a gigabyte), where the unread flood had
    // held gigabytes.
    EXPECT_LT(peakAfter - peakBefore, 512 * 1024) << "what the flood left waiting is bounded";

    ASSERT_EQ(WaitForQuietInput(window, input), 10)
        << "input comes back after the flood: nothing it left holds the display";
    SendKey(flooder, target, XK_Escape, true);
    XFlush(flooder);
    bool back = false;
    for (int frame = 0; frame < 100 && !back; ++frame) {
        back = window.PollInput(input).backKey;
        input.EndFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(back) << "the back key arrives once the flood is over";
}

}  // namespace
