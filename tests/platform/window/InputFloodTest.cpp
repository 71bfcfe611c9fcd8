// A flood of window input: a frame handles a bounded number of events (a run of mouse moves
// counts once), drops and counts the rest, and still reports a quit queued behind the flood.
#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/engine/Input.h"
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

}  // namespace
