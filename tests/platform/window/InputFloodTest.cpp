// A flood of window input: a frame handles a bounded number of events (a run of mouse moves
// counts once), drops and counts the rest, and still reports a quit queued behind the flood.
#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/window/InputFlood.h"
#include "platform/window/WindowBackend.h"

namespace {

void PushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = 1;
    SDL_PushEvent(&e);
}

void PushKey() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_a;
    SDL_PushEvent(&e);
}

TEST(InputFlood, AFrameHandlesABoundedShareAndDropsTheRestCounted) {
    ZRWindow::Backend backend(ZRWindow::BackendOptions{});
    Engine::InputState input;
    backend.PollInput(input);
    input.EndFrame();

    // Motion alone is merged: thousands of moves are one event of the frame, the last position.
    for (int i = 0; i < 3000; ++i) PushMotion(i % 1280, 100);
    auto events = backend.PollInput(input);
    EXPECT_EQ(events.droppedInput, 0u);
    EXPECT_FLOAT_EQ(input.mousePosition.x, static_cast<float>(2999 % 1280));
    EXPECT_FLOAT_EQ(input.mouseMoveX, 3000.0f);
    input.EndFrame();

    // Clicks and keys as fast as they come: the frame takes its share, the rest is dropped,
    // and the quit behind them still arrives.
    for (int i = 0; i < 10000; ++i) {  // 40,000 events, within the queue SDL keeps
        backend.InjectClick(640, 360);
        PushKey();
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    events = backend.PollInput(input);
    EXPECT_TRUE(input.mouseButtonDown);
    EXPECT_TRUE(events.quit);
    EXPECT_GT(events.droppedInput, 0u);
    EXPECT_EQ(backend.droppedInputEvents(), events.droppedInput);
    input.EndFrame();
    // The queue is empty afterwards: the next frame has nothing left of the flood.
    events = backend.PollInput(input);
    EXPECT_EQ(events.droppedInput, 0u);
    EXPECT_FALSE(input.mouseButtonDown);
    EXPECT_FALSE(events.quit);
}

// What one read of the display takes: past its count or its time the guard turns the window's
// input off (once), keeps it off for its pause, and turns it on again at the first read after.
TEST(InputFlood, AReadPastItsCountOrTimeTurnsTheDisplaysInputOffForAPause) {
    const struct {
        const char* name;
        int events;
        double secondsPerEvent;
        bool off;
    } cases[] = {
        {"a frame's worth", 100, 0.0, false},
        {"at the count", 4096, 0.0, false},
        {"past the count", 4097, 0.0, true},
        {"a flood", 1000000, 0.0, true},
        {"slow events past the time", 1000, 0.0001, true},
        {"slow events within the time", 60, 0.0001, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double now = 100.0;
        std::vector<bool> calls;
        ZRWindow::InputFloodGuard guard([&](bool on) { calls.push_back(on); }, [&] { return now; });
        guard.BeginRead();
        for (int i = 0; i < c.events; ++i) {
            now += c.secondsPerEvent;
            guard.OnInputEvent();
        }
        guard.EndRead();
        EXPECT_EQ(guard.InputOff(), c.off);
        // Off once, and what still came dropped again for every count of it.
        EXPECT_EQ(calls.size(), c.off ? 1u + static_cast<std::size_t>(std::max(0, c.events - 4097)) / 4096 : 0u);
        EXPECT_TRUE(std::all_of(calls.begin(), calls.end(), [](bool on) { return !on; }));
        EXPECT_EQ(guard.Floods(), c.off ? 1u : 0u);
        if (!c.off) continue;
        // Still off within the pause: what still comes is dropped again a count at a time.
        now += guard.limits().pauseSeconds / 2;
        calls.clear();
        guard.BeginRead();
        for (int i = 0; i < 10000; ++i) guard.OnInputEvent();
        guard.EndRead();
        EXPECT_TRUE(guard.InputOff());
        EXPECT_EQ(calls, (std::vector<bool>{false, false}));
        // Past the pause the display still holds a flood: the pause starts again.
        now += guard.limits().pauseSeconds;
        guard.BeginRead(guard.limits().maxWaiting + 1);
        guard.EndRead();
        EXPECT_TRUE(guard.InputOff());
        // Quiet after it: on again at the first read.
        now += guard.limits().pauseSeconds;
        guard.BeginRead(3);
        guard.EndRead();
        EXPECT_FALSE(guard.InputOff());
        EXPECT_EQ(calls, (std::vector<bool>{false, false, true}));
        EXPECT_EQ(guard.Floods(), 1u);
    }
}

// A display that holds more than a read takes, before the read, is a flood at once; a few waiting
// events are none.
TEST(InputFlood, ADisplayHoldingAFloodBeforeAReadTurnsInputOffAtOnce) {
    std::vector<bool> calls;
    ZRWindow::InputFloodGuard guard([&](bool on) { calls.push_back(on); }, [] { return 5.0; });
    guard.BeginRead(guard.limits().maxWaiting);
    guard.EndRead();
    EXPECT_FALSE(guard.InputOff());
    guard.BeginRead(guard.limits().maxWaiting + 1);
    EXPECT_TRUE(guard.InputOff());
    guard.EndRead();
    EXPECT_EQ(calls, std::vector<bool>{false});
    EXPECT_EQ(guard.Floods(), 1u);
}

// Input queued outside a read of the display (pushed by the game or a test) never counts.
TEST(InputFlood, InputQueuedOutsideAReadDoesNotCount) {
    int calls = 0;
    ZRWindow::InputFloodGuard guard([&](bool) { ++calls; }, [] { return 0.0; });
    for (int i = 0; i < 100000; ++i) guard.OnInputEvent();
    guard.BeginRead();
    guard.EndRead();
    for (int i = 0; i < 100000; ++i) guard.OnInputEvent();
    EXPECT_FALSE(guard.InputOff());
    EXPECT_EQ(calls, 0);
}

}  // namespace
