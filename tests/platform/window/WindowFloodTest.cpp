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
#include <fstream>
#include <string>
#include <thread>

#include "WindowTestSupport.h"

// Last: the display library's header defines macros (None, Bool, Status, ...) that no other
// header may see.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/keysym.h>

namespace {

bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// The X window of the backend's window (the one window this program has open).
Window XWindowOfTheBackend() {
    for (Uint32 id = 64; id >= 1; --id) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        if (w == nullptr) continue;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(w, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) return info.info.x11.window;
    }
    return 0;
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
    const Window target = XWindowOfTheBackend();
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
    bool off = true;
    for (int frame = 0; frame < 500 && off; ++frame) {
        off = window.PollInput(input).inputOff;
        input.EndFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(off) << "input comes back after the flood";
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

}  // namespace
