#pragma once
// A client test's walk through screens as a player clicks it: steps in order, each waiting until
// it is ready and then pressing what it names at its centre through the interface's input (a step
// without a press presses the back key, or only waits when the walk says so). The walk runs in a
// client against the local game server with no main battle; it stops at the end, or at a step
// whose target is missing, naming it.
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

struct ScreenWalk {
    struct Step {
        std::string name;
        std::function<bool(UIBattle*)> ready;
        std::function<Engine::SceneObject*(UIBattle*)> press;  // none: the back key (or a wait)
    };
    std::vector<Step> steps;
    std::size_t at = 0;
    std::string stuck;
    // A step without a press presses the back key; false: it only waits until it is ready.
    bool backKeyWithoutPress = true;

    // Where the walk stopped, for a failure message.
    std::string StoppedBefore() const { return (at < steps.size() ? steps[at].name : std::string()) + " " + stuck; }

    // The options of a client run that walks this walk (at most 40,000 frames, a step tried every
    // 20 frames once the first 60 are past).
    App::ClientOptions Options(LocalServerRun& run, FramePress& tap, int& frames, Engine::Vector2 screen) {
        App::FightOptions fight = LocalServerRun::ScriptedFight(600, 1, 0);
        fight.mainBattle = false;
        App::ClientOptions o = run.RunOptions(300, fight);
        o.onFrameEnd = [this, &tap, &frames, screen](const App::FrameView& view) {
            UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
            if (++frames > 40000) return false;
            if (tap.Pressing()) {
                tap.Step(*view.ui, screen, 1);
                return true;
            }
            if (at >= steps.size()) return false;
            if (hub == nullptr || frames < 60 || frames % 20 != 0) return true;
            Step& step = steps[at];
            if (!step.ready(hub)) return true;
            if (!step.press) {
                if (backKeyWithoutPress)
                    if (UI::UIManager* keys = view.ui->BackKeyManager()) keys->OnBackKeyDown();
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
            ++at;
            return true;
        };
        return o;
    }
};

}  // namespace AppTest
