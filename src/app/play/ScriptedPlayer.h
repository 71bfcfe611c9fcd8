#pragma once
// The scripted player: plays the client as a person would, from a table of steps. Each step
// names what to click (an interface object found by its path below the interface hub's object,
// or by a finder) and what to wait for; the click is a press and a release at the centre of the
// object's rect, fed through the interface's event system like a mouse's, once the object is
// shown and a raycast at its centre reaches it. A step that does not happen within its limits
// of game time and of real time stops the play with a failure naming it.
//
// Its life: the client adds steps (a zone's steps once the previous zone is done), calls `Frame`
// once a frame and hands `Input()` to the interface (headless directly, in a window instead of
// the window's own input), until `Finished()` or `Failure()`.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/UIControls.h"

namespace Engine {
class SceneObject;
}

namespace App {

struct PlayStep {
    // Printed as the step's line: "zone 2: zone entry".
    std::string name;
    // What a player clicks for the step: a path below the interface hub's object
    // ("MainLobby/ZoneEnterPopup(Clone)/EnterButton" style, as `SceneObject::Find` reads it), or
    // a finder that answers the object (none while it is not there). Neither: the step only
    // waits. The click is given again while the step has not happened and the object is still
    // there: a button may refuse a click that comes too soon after another.
    std::string click;
    std::function<Engine::SceneObject*()> clickTarget;
    // Instead of a click, the player presses the back key (given again like a click).
    bool backKey = false;
    // Real seconds the press of the click is held before its release (0: released in the next
    // frame): a hold on a card.
    double holdSeconds = 0;
    // Instead of a click, a drag: the press goes down at the click target's centre, moves over
    // `dragSeconds` of real time to the centre of this object and is released there (a card
    // dragged onto a slot). Read for interruptions too.
    std::function<Engine::SceneObject*()> dragTo;
    double dragSeconds = 0.6;
    // How often the click may be given while the step has not happened, and the real seconds
    // between two clicks (by default three, a second apart: more than the buttons' shared
    // click block); a story is clicked through line by line. A press whose object is gone from
    // under it by its release (a battle's give-up button hidden as its wave ends) was no click:
    // it is given again as soon as the object is back, and does not count.
    int mostClicks = 3;
    double clickGap = 1.0;
    // Run once when the step begins: what a screen that is not there yet would do.
    std::function<void()> act;
    // What shows that the step happened, and its text for the failure line.
    std::string waitFor;
    std::function<bool()> done;
    // Why the step cannot happen any more (a refusal the client was told of); empty while it
    // still can. A reason stops the play with it.
    std::function<std::string()> stop;
    // The step has nothing to do any more (a story that a defeat does not play): it is passed
    // over without its line.
    std::function<bool()> skip;
    // The step's limits, from its beginning: game time (the battles fight on meanwhile) and
    // real time (the interface's animations run on it), which is past once both the interface's
    // clock and the host's wall clock are past it.
    double gameSeconds = 600;
    double realSeconds = 60;
    // The file stem of the screenshot taken once the step happened ("03-zone1-battle"); empty:
    // none.
    std::string screenshot;
};

struct PlayerHost {
    // The interface hub's object; none while no hub is open.
    std::function<Engine::SceneObject*()> root;
    // The object a raycast of the interface hits at a screen point (bottom-left origin).
    std::function<Engine::SceneObject*(Engine::Vector2)> hitAt;
    Engine::Vector2 screenSize{1280, 720};
    std::function<double()> gameSeconds;
    // The interface's unscaled clock (virtual headless: it runs ahead of the wall clock).
    std::function<double()> realSeconds;
    // The wall clock: a step's real time is past once this clock is past it too; none: the
    // interface's clock alone decides, and the messages leave it out.
    std::function<double()> wallSeconds;
    // Whether the client waits on the game server now (a call in flight, its loading window
    // up): a step's real time stands still meanwhile, so a slow server on a loaded machine is
    // not taken for a screen that never opens. None: it never waits.
    std::function<bool()> waitingOnServer;
    // What the client is doing now, for the line printed when a step stops the play (the calls
    // in flight, the screens open); none: the line tells only the player's own state.
    std::function<std::string()> situation;
    std::function<void(const std::string&)> print;
    // Takes the screenshot of a step: the frame drawn at the end of this frame.
    std::function<void(const std::string& stem)> screenshot;
};

class ScriptedPlayer {
public:
    explicit ScriptedPlayer(PlayerHost host);

    void Add(PlayStep step);
    // A step that may come up at any moment of the play (a tutorial page waiting for its button,
    // a story): whenever its click target shows and a raycast reaches it, its screenshot (the
    // stem and the number of the showing, "10-tutorial-1"; another target is another showing)
    // is taken and then the target is
    // clicked, a click every `clickGap`, before the current step goes on; the real time it takes
    // does not count against the current step. Only `name`, the click, `clickGap` and
    // `screenshot`, the drag and `backKey` are read (with `backKey` the target only has to be
    // shown, and the back key is pressed in place of the click).
    void AddInterruption(PlayStep step);
    // Advances the current step by one frame and sets the input of this frame.
    void Frame();
    // The input the interface gets this frame.
    const Engine::InputState& Input() const { return input_; }

    // Every step added so far happened.
    bool Finished() const { return failure_.empty() && next_ >= steps_.size(); }
    // "zone 2: battle: the result popup did not show within 120 s of game time"; empty while
    // none failed.
    const std::string& Failure() const { return failure_; }
    // The names of the steps that happened, in order.
    const std::vector<std::string>& Happened() const { return happened_; }

    // The centre of an object's rect on a screen of that size (pixels, bottom-left origin).
    static Engine::Vector2 CentreOf(const Engine::SceneObject& object, Engine::Vector2 screenSize);

    // Real seconds at least between two presses, as between a person's taps: a click on any
    // button within a quarter second of the last is swallowed by the buttons' shared block, and
    // a headless run, whose frames are short while a battle runs fast, reaches the next step's
    // button sooner than that.
    static constexpr double kPressGap = 0.27;

private:
    Engine::SceneObject* Target(const PlayStep& step) const;
    bool Reaches(const Engine::SceneObject& target, Engine::Vector2 at) const;
    // The last press went down less than kPressGap ago, or the buttons' shared click block of
    // the last click is still on (its release would be swallowed).
    bool TooSoonForAPress() const;
    void Begin();
    void Press(const Engine::SceneObject& target, Engine::Vector2 at, double holdSeconds, bool forStep);
    // At the release of a press: its object is hidden or destroyed, so the press makes no click.
    bool PressLost() const;
    void StartDrag(const Engine::SceneObject& target, Engine::Vector2 from, Engine::Vector2 to, double seconds);
    // Moves a running drag on by a frame; false when none runs.
    bool StepDrag();
    // Serves a showing interruption this frame; false when none shows.
    bool Interrupt();
    // Prints, once the current step stopped the play, what the step and the client stood at:
    // the frames and clocks, the clicks given and lost, its click target, the host's situation.
    void PrintStop(const PlayStep& step, double game, double real, double wall);

    struct Interruption {
        PlayStep step;
        bool shown = false;  // its screenshot of this showing is taken
        const Engine::SceneObject* target = nullptr;  // what this showing clicks
        int showings = 0;
        double lastClickReal = -1e9;
    };
    std::vector<Interruption> interruptions_;
    PlayerHost host_;
    std::vector<PlayStep> steps_;
    std::size_t next_ = 0;
    bool begun_ = false;
    double beganGame_ = 0, beganReal_ = 0, beganWall_ = 0;
    int clicks_ = 0;
    int lostPresses_ = 0;  // the current step's presses that made no click
    double lastClickReal_ = 0;
    std::int64_t frames_ = 0, beganFrame_ = 0;
    double frameReal_ = 0, previousFrameReal_ = 0;  // the interface's clock at this frame and the last
    double frameGame_ = 0, previousFrameGame_ = 0;  // the game's clock at this frame and the last
    bool releasePending_ = false;
    double pressedReal_ = -1e9;  // when the last press went down (real seconds)
    double pressedBeforeReal_ = -1e9;  // when the press before it went down
    std::weak_ptr<const Engine::SceneObject> pressedTarget_;  // what the last press went down on
    bool pressedForStep_ = false;  // the last press is a click of the current step
    double holdFor_ = 0;      // real seconds the pending press stays down
    struct Drag {
        bool on = false;
        Engine::Vector2 from, to;
        double startReal = 0, seconds = 0;
        bool arrived = false;
    } drag_;
    Engine::InputState input_;
    std::string failure_;
    std::vector<std::string> happened_;
};

}  // namespace App
