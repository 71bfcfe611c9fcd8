#pragma once
// The presses a client test's step machine makes one after another: a press aims at the centre of
// its target once the target is shown, and presses are kept apart in real time (the buttons ignore
// a click within a quarter second of the last, which a fast build reaches in fewer frames than the
// steps wait). The run is bounded in real time, so a stuck step can say which it is before the
// test times out.
#include <chrono>

#include "ScriptedPlayer.h"
#include "app/support/FramePress.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/UIBattle.h"

namespace AppTest {

class PacedPresses {
public:
    PacedPresses(Engine::Vector2 screen, std::chrono::seconds limit)
        : screen_(screen), deadline_(std::chrono::steady_clock::now() + limit) {}

    bool OutOfTime() const { return std::chrono::steady_clock::now() > deadline_; }
    // Feeds this frame's part of a press under way; true while one is (the frame is the press's).
    bool Continue(App::ClientInterface& ui) {
        if (!tap_.Pressing()) return false;
        tap_.Step(ui, screen_, 1);
        return true;
    }
    // Begins a press on the target when it is shown and the last press is far enough behind;
    // true when it did.
    bool Press(App::ClientInterface& ui, Engine::SceneObject* target) {
        if (std::chrono::steady_clock::now() - last_ < std::chrono::milliseconds(400)) return false;
        if (target == nullptr || !target->activeInHierarchy()) return false;
        tap_.at = App::ScriptedPlayer::CentreOf(*target, screen_);
        last_ = std::chrono::steady_clock::now();
        tap_.Step(ui, screen_, 1);
        return true;
    }

private:
    FramePress tap_;
    Engine::Vector2 screen_;
    std::chrono::steady_clock::time_point deadline_;
    std::chrono::steady_clock::time_point last_{};
};

// No loading window, and the top menu and modal done with their opening animations.
inline bool Settled(UI::UIBattle* hub) {
    return hub != nullptr && !hub->IsAnyLoadingWindowOpened() && (hub->TopMenu() == nullptr || !hub->TopMenu()->IsPlayingOpeningAnimation) &&
           (hub->TopModal() == nullptr || !hub->TopModal()->IsPlayingOpeningAnimation);
}

}  // namespace AppTest
