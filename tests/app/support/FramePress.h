#pragma once
// A press of the pointer fed to the client's interface one frame at a time, as a player's finger
// gives it: down on the first frame, held for the frames asked (and, for a hold, at least the real
// time asked, which is what the interface's holds count: a fast build runs more frames a second),
// up on the frame after. A client test's frame callback steps it while it is pressing and leaves
// the frame to its own checks otherwise.
#include <chrono>

#include "ClientInterface.h"
#include "platform/engine/Input.h"
#include "platform/engine/UIControls.h"

namespace AppTest {

class FramePress {
public:
    // The point pressed (screen pixels, origin at the bottom left).
    Engine::Vector2 at{};

    // Aims the next press at a point; the next Step begins it.
    void Begin(Engine::Vector2 point) {
        at = point;
        pressing_ = true;
        frame_ = -1;
    }
    // A press is under way (begun, not yet released).
    bool Pressing() const { return pressing_; }
    // Feeds this frame's part of the press, beginning one at `at` when none is under way; true
    // on the frame of the release, which ends it.
    bool Step(App::ClientInterface& ui, Engine::Vector2 screen, int heldFrames = 1, double heldSeconds = 0) {
        pressing_ = true;
        if (++frame_ == 0) pressedAt_ = std::chrono::steady_clock::now();
        const std::chrono::duration<double> pressed = std::chrono::steady_clock::now() - pressedAt_;
        const bool held = frame_ < heldFrames || pressed.count() < heldSeconds;
        input_.mousePosition = {at.x, at.y, 0};
        input_.mouseButtonDown = frame_ == 0;
        input_.mouseButtonHeld = held;
        input_.mouseButtonUp = !held;
        ui.ProcessInput(input_, screen);
        input_.EndFrame();
        if (held) return false;
        frame_ = -1;
        pressing_ = false;
        return true;
    }

private:
    Engine::InputState input_;
    int frame_ = -1;
    std::chrono::steady_clock::time_point pressedAt_{};
    bool pressing_ = false;
};

}  // namespace AppTest
