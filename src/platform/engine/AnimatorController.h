#pragma once
// The animator stand-in: a state machine read from a controller data asset, headless.
//
// A controller names its states, each with the length of its clip, whether the clip loops, its
// playback speed, the animation events placed in the clip and the parameters whose calls the
// state ignores. Transitions go from a state (or from any state) to another when all their
// conditions hold (a trigger is set, a bool is true or false); a transition with an exit time
// and no conditions is taken when the clip ends. Transitions are tried in the controller's
// order, once per update, before the clock advances.
//
// "At the end of the animation" is a real event: `onStateEnded` is called once the state has
// played its clip length, never at once. Looping clips call it at the end of every loop.
//
// A clip may also key objects on or off (the stand-in for a clip's active curves): entering a
// state shows or hides the objects it names, by paths from the animator's object. An animator
// that enters a state before it sits on an object (a copy being made) or before the objects
// exist (a template being read) keys them on its next update.
//
// A clip may key values over its time as well: a rect transform's anchored position, size delta
// or scale, or a canvas group's alpha, each a curve of the clip's seconds. They are set on
// entering a state and after every advance of its clip (the end of the clip is set before
// "state ended"), and a jump into a clip sets them for that point.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SmallFunction.h"

namespace Engine {

struct AnimationEvent {
    float time = 0;            // seconds into the clip
    std::string function;      // the handler name the clip calls
    std::string stringParameter;
    bool operator==(const AnimationEvent&) const = default;
};

struct AnimatorCondition {
    enum class Kind { Trigger, If, IfNot } kind = Kind::Trigger;
    std::string parameter;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state (but never to the state it is in)
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // Taken when the clip of `from` has played to its end (with the conditions, if any).
    bool hasExitTime = false;
};

// An object a clip shows or hides: a path from the animator's object ("." for itself).
struct AnimatorActiveKey {
    std::string path;
    bool active = true;
    bool operator==(const AnimatorActiveKey&) const = default;
};

// The value a clip's curve sets: a component of a rect transform, or a canvas group's alpha.
enum class AnimatorProperty { AnchoredPositionX, AnchoredPositionY, SizeDeltaX, SizeDeltaY, ScaleX, ScaleY, Alpha };
// Its name in a controller's data ("anchoredPosition.x", "sizeDelta.y", "localScale.x",
// "alpha", ...); false for a name that is none of them.
bool ParseAnimatorProperty(const std::string& name, AnimatorProperty& out);
const char* AnimatorPropertyName(AnimatorProperty property);

// A value a clip keys over its time, on the object at a path from the animator's object.
struct AnimatorCurve {
    std::string path;
    AnimatorProperty property = AnimatorProperty::AnchoredPositionX;
    AnimationCurve curve;  // of the seconds into the clip
};

struct AnimatorState {
    std::string name;
    float clipLength = 0;  // seconds
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationEvent> events;  // in time order once the controller is finished
    // Parameters whose set calls are ignored while this state plays.
    std::vector<std::string> ignoredParameters;
    // The objects shown or hidden when the state is entered, in this order.
    std::vector<AnimatorActiveKey> activeKeys = {};
    // The values the clip keys over its time.
    std::vector<AnimatorCurve> curves = {};
};

struct AnimatorController {
    std::string name;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    const AnimatorState* FindState(const std::string& name) const;
    // Sorts the events of each state by time (stable) and returns the first fault: a state
    // named twice or empty, a transition or default state naming no state, a negative clip
    // length, an event outside its clip or a curve without a path or keys, or keyed outside its
    // clip; empty when the controller is sound.
    std::string Finish();
};

class ControllerAnimator : public ParamAnimator {
public:
    // Held in place (a lambda of a few pointers and a weak_ptr): the update copies the callback
    // before it calls it, since the call may replace it or destroy the animator.
    using StateFn = SmallFunction<void(const std::string& state)>;
    using EventFn = SmallFunction<void(const std::string& state, const AnimationEvent& event)>;

    ControllerAnimator() = default;
    // A copy starts again in the default state, without callbacks of its own.
    ControllerAnimator(const ControllerAnimator& other);
    ControllerAnimator& operator=(const ControllerAnimator&) = delete;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ControllerAnimator>(*this); }

    // Sets the controller (runtimeController takes its name) and enters its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    StateFn onStateEntered;
    StateFn onStateEnded;
    EventFn onEvent;

    // The current state's name; empty without a controller.
    const std::string& CurrentState() const { return state_; }
    // Seconds into the current state's clip (within its length; 0 on entering).
    float StateTime() const { return time_; }
    // The clip's progress: loops played plus the fraction of this one.
    float NormalizedTime() const;
    // Enters a state at once, as a transition would; false when the controller has none.
    bool Play(const std::string& state);
    // Shows a state at a point of its clip (0 its start, 1 its end), entering it when another
    // plays; no event of the clip is raised for the jump. False when the controller has none.
    bool Play(const std::string& state, float normalizedTime);
    // Takes the transitions that hold, then advances the clip by dt × speed × the state's
    // speed, raising the events passed and the end of the clip. A callback may change the
    // state or destroy the object; the update stops there.
    void Update(float dt);
    // The states entered in order, while call recording is on (see CallRecording.h), for tests.
    const std::vector<std::string>& History() const { return history_; }

protected:
    bool Ignores(const std::string& name) const override;

private:
    void Enter(const AnimatorState& state);
    void ApplyActiveKeys();
    // Sets the values the current clip keys at its time.
    void ApplyCurves();
    bool TakeTransition(bool clipEnded);
    bool Holds(const AnimatorTransition& t, bool clipEnded) const;

    std::shared_ptr<const AnimatorController> controller_;
    const AnimatorState* current_ = nullptr;
    std::string state_;
    float time_ = 0;
    int loops_ = 0;
    bool ended_ = false;  // a non-looping clip has played to its end
    bool keysPending_ = false;  // the state was entered off any object: its keys and curves wait
    std::vector<std::string> history_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// Steps every controller animator and skeleton graphic of a scene on its clock: animators in
// normal mode and skeleton graphics without unscaled time on the game delta, the others on the
// real-time delta; plain skeletons set to unscaled time step here too, on the real-time delta
// (the others on the fixed step). Physics-mode animators step on the fixed step
// (`StepPhysicsAnimators`).
class Scene;
void StepInterfaceAnimations(Scene& scene, float gameDelta, float unscaledDelta);
void StepPhysicsAnimators(Scene& scene, float fixedDelta);

}  // namespace Engine
