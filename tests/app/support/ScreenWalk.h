#pragma once
// A client test's walk through screens as a player clicks it: steps in order, each waiting until
// it is ready and then pressing what it names at its centre through the interface's input (a step
// without a press presses the back key, or only waits when the walk says so). The walk runs in a
// client against the local game server with no main battle; it stops at the end, or at a step
// whose target is missing, naming it.
//
// Steps are paced in real time, not in frames: the interface blocks every button for a quarter
// second of real time after a click (and a toggle for 0.7 s after its own), so a press that came
// a fixed number of frames after the last one would be swallowed in a build that runs its frames
// fast, and the walk would wait for a screen that never opens.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ClientApp.h"
#include "ClientInterface.h"
#include "ScriptedPlayer.h"
#include "app/support/FramePress.h"
#include "app/support/LocalServerRun.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/framework/UIManager.h"

namespace AppTest {

// When a client test may press again: once enough real time has passed since its last press for
// the interface's click blocks to have run out, and while the test's real-time budget lasts.
struct PressPacing {
    using Clock = std::chrono::steady_clock;
    double gapSeconds = 0.8;      // longer than the longest click block (a toggle's 0.7 s)
    double budgetSeconds = 240;   // within the run's own 300 s limit
    Clock::time_point start = Clock::now();
    Clock::time_point last{};

    bool Due() const { return last == Clock::time_point{} || Seconds(last) >= gapSeconds; }
    void Pressed() { last = Clock::now(); }
    bool OverBudget() const { return Seconds(start) > budgetSeconds; }
    static double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }
};

struct ScreenWalk {
    struct Step {
        std::string name;
        std::function<bool(UI::UIBattle*)> ready;
        std::function<Engine::SceneObject*(UI::UIBattle*)> press;  // none: the back key (or a wait)
    };
    std::vector<Step> steps;
    std::size_t at = 0;
    std::string stuck;
    // A step without a press presses the back key; false: it only waits until it is ready.
    bool backKeyWithoutPress = true;

    // Where the walk stopped, for a failure message.
    std::string StoppedBefore() const { return (at < steps.size() ? steps[at].name : std::string()) + " " + stuck; }

    PressPacing pacing;

    // The options of a client run that walks this walk (within the pacing's real-time budget, a
    // step tried every 20 frames once the first 60 are past and the last press's gap has passed).
    App::ClientOptions Options(LocalServerRun& run, FramePress& tap, int& frames, Engine::Vector2 screen) {
        App::FightOptions fight = LocalServerRun::ScriptedFight(600, 1, 0);
        fight.mainBattle = false;
        App::ClientOptions o = run.RunOptions(300, fight);
        pacing.start = PressPacing::Clock::now();
        o.onFrameEnd = [this, &tap, &frames, screen](const App::FrameView& view) {
            UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
            ++frames;
            if (pacing.OverBudget()) {
                stuck = "out of time";
                return false;
            }
            if (tap.Pressing()) {
                tap.Step(*view.ui, screen, 1);
                return true;
            }
            if (at >= steps.size()) return false;
            if (hub == nullptr || frames < 60 || frames % 20 != 0 || !pacing.Due()) return true;
            Step& step = steps[at];
            if (!step.ready(hub)) return true;
            if (!step.press) {
                if (backKeyWithoutPress)
                    if (UI::UIManager* keys = view.ui->BackKeyManager()) {
                        keys->OnBackKeyDown();
                        pacing.Pressed();
                    }
                ++at;
                return true;
            }
            Engine::SceneObject* target = step.press(hub);
            if (target == nullptr) {
                stuck = step.name + ": nothing to press";
                return false;
            }
            tap.at = App::ScriptedPlayer::CentreOf(*target, screen);
            tap.Step(*view.ui, screen, 1);
            pacing.Pressed();
            ++at;
            return true;
        };
        return o;
    }
};

}  // namespace AppTest
