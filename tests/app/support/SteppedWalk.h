#pragma once
// The frame loop of a client test that walks screens through a step machine of its own: each
// frame is counted, the run stops once it is out of frames or of real time (saying at which step
// and, where the test adds it, on which screen), a press under way is fed its frame, and a press
// moves the machine to its next step once the target is shown and the last press is far enough
// behind in real time (PacedPresses: the interface's click blocks run in real time).
//
//   AppTest::SteppedWalk<Step> walk(Step::Open, kScreen, std::chrono::seconds(150));
//   o.onFrameEnd = [&](const App::FrameView& view) {
//       UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
//       if (auto go = walk.Begin(*view.ui)) return *go;
//       switch (walk.step) {
//       case Step::Open: return walk.Press(*view.ui, hub->TopMenu()->..., Step::Done);
//       ...
//   };
//   ASSERT_TRUE(ok) << walk.why;
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "app/support/FrameCount.h"
#include "app/support/PacedPresses.h"

namespace AppTest {

template <class Step>
struct SteppedWalk {
    SteppedWalk(Step first, Engine::Vector2 screen, std::chrono::seconds limit, int frameLimit = 60000)
        : step(first), presses(screen, limit), frameLimit_(frameLimit) {}

    Step step;
    int frames = 0;
    int waitFrom = 0;  // the frame the current step began on
    std::string why;   // why the walk stopped early
    PacedPresses presses;

    // The start of a frame: counts it; then the frame's answer when the walk is done with it
    // (false: out of frames or of real time, with `why` naming the step and what `where` adds;
    // true: a press under way took the frame), none when the step is to run.
    std::optional<bool> Begin(App::ClientInterface& ui, const std::function<std::string()>& where = {}) {
        ++frames;
        ++walked_;
        if (walked_.Past(frameLimit_) || presses.OutOfTime()) {
            why = "out of time at step " + std::to_string(static_cast<int>(step)) + (where ? where() : std::string());
            return false;
        }
        if (presses.Continue(ui)) return true;
        return std::nullopt;
    }
    // The next step, from this frame on.
    void To(Step next) {
        step = next;
        waitFrom = frames;
        waitStart_ = std::chrono::steady_clock::now();
    }
    // Frames since the current step began.
    int Waited() const { return frames - waitFrom; }
    // Whether the current step has waited past `budget` frames and as long in real time as a
    // client drawing 60 frames a second would: where a step gives up.
    bool WaitedPast(int budget) const { return FrameCount(frames - waitFrom, waitStart_).Past(budget); }
    // Presses the target when it is shown and presses may go on, and then goes to the next step;
    // the frame goes on either way.
    bool Press(App::ClientInterface& ui, Engine::SceneObject* target, Step next) {
        if (presses.Press(ui, target)) To(next);
        return true;
    }

private:
    int frameLimit_;
    FrameCount walked_;  // the frames of the whole walk, for its limit
    std::chrono::steady_clock::time_point waitStart_ = std::chrono::steady_clock::now();
};

}  // namespace AppTest
