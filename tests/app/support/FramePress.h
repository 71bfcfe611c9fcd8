#pragma once
// A press of the pointer fed to the client's interface one frame at a time, as a player's finger
// gives it: down on the first frame, held for the frames asked, up on the frame after. A client
// test's frame callback steps it while it is pressing and leaves the frame to its own checks
// otherwise.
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
    bool Step(App::ClientInterface& ui, Engine::Vector2 screen, int heldFrames = 1) {
        pressing_ = true;
        ++frame_;
        input_.mousePosition = {at.x, at.y, 0};
        input_.mouseButtonDown = frame_ == 0;
        input_.mouseButtonHeld = frame_ < heldFrames;
        input_.mouseButtonUp = frame_ == heldFrames;
        ui.ProcessInput(input_, screen);
        input_.EndFrame();
        if (frame_ < heldFrames) return false;
        frame_ = -1;
        pressing_ = false;
        return true;
    }

private:
    Engine::InputState input_;
    int frame_ = -1;
    bool pressing_ = false;
};

}  // namespace AppTest
