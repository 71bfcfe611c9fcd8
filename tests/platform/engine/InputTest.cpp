// The frame's keys and right button: a key reads as down only in the frame it went down, the
// frame's end clears the edges but keeps what is held.
#include "platform/engine/Input.h"

#include <gtest/gtest.h>

namespace {

using Engine::Key;

TEST(InputState, KeysAndTheRightButtonLastOneFrameWhatIsHeldStays) {
    Engine::InputState input;
    input.PressKey(Key::A);
    input.PressKey(Key::F3);
    input.PressKey(Key::COUNT);  // no key: nothing
    input.rightButtonDown = input.rightButtonHeld = true;
    input.shiftHeld = true;
    EXPECT_TRUE(input.KeyDown(Key::A));
    EXPECT_TRUE(input.KeyDown(Key::F3));
    EXPECT_FALSE(input.KeyDown(Key::Z));
    EXPECT_FALSE(input.KeyDown(Key::COUNT));

    input.EndFrame();
    EXPECT_FALSE(input.KeyDown(Key::A));
    EXPECT_FALSE(input.KeyDown(Key::F3));
    EXPECT_FALSE(input.rightButtonDown);
    EXPECT_TRUE(input.rightButtonHeld);
    EXPECT_TRUE(input.shiftHeld);
}

}  // namespace
