/*
 * Checks authored state machines and plays them on scene objects. Finish validates a controller
 * and sorts its events; an animator then shares it read-only and points at its current state
 * inside it. Entering a state resets the clip time, writes the state's active keys and curves to
 * the objects below the animator, then calls back. Update takes a transition if one holds, then
 * advances the clip, raising events and ends on the way and carrying leftover time into the next
 * loop or state. The two step functions at the end list a scene's animators and update them with
 * the delta their mode asks for.
 */
#include "platform/engine/AnimatorController.h"
#include "platform/engine/ComponentKinds.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/engine/CallRecording.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Skeleton.h"
#include "platform/engine/UIControls.h"

namespace Engine {

namespace {

struct PropertyName {
    AnimatorProperty property;
    const char* name;
};
// Read in both directions, by name when parsing and by property when reporting; a property without
// a row here cannot be parsed and is reported as an empty name.
constexpr PropertyName kPropertyNames[] = {
    {AnimatorProperty::AnchoredPositionX, "anchoredPosition.x"},
    {AnimatorProperty::AnchoredPositionY, "anchoredPosition.y"},
    {AnimatorProperty::SizeDeltaX, "sizeDelta.x"},
    {AnimatorProperty::SizeDeltaY, "sizeDelta.y"},
    {AnimatorProperty::ScaleX, "localScale.x"},
    {AnimatorProperty::ScaleY, "localScale.y"},
    {AnimatorProperty::Alpha, "alpha"},
};

}  // namespace

// On an unknown name, out keeps the value it had.
bool ParseAnimatorProperty(const std::string& name, AnimatorProperty& out) {
    for (const PropertyName& p : kPropertyNames)
        if (name == p.name) {
            out = p.property;
            return true;
        }
    return false;
}

const char* AnimatorPropertyName(AnimatorProperty property) {
    for (const PropertyName& p : kPropertyNames)
        if (p.property == property) return p.name;
    return "";
}

// The result points into states, so it holds only while that vector is unchanged. Animators keep
// such a pointer for as long as they stay in the state.
const AnimatorState* AnimatorController::FindState(const std::string& stateName) const {
    for (const AnimatorState& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

// Returns an empty string when the controller is usable, else the first problem found. Events are
// sorted state by state along the way, so a rejected controller may be left partly sorted.
std::string AnimatorController::Finish() {
    std::set<std::string> names;
    for (AnimatorState& s : states) {
        if (s.name.empty() || !names.insert(s.name).second) return "controller " + name + ": a state is unnamed or named twice: " + s.name;
        // Written as a negated comparison so that NaN is rejected too; the range checks below do
        // the same.
        if (!(s.clipLength >= 0)) return "controller " + name + ": state " + s.name + " has a negative clip length";
        // Update walks the events front to back, so this order is the order they are raised in;
        // events at equal times keep their authored order.
        std::stable_sort(s.events.begin(), s.events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        for (const AnimationEvent& e : s.events)
            if (!(e.time >= 0 && e.time <= s.clipLength))
                return "controller " + name + ": event " + e.function + " of state " + s.name + " lies outside its clip";
        for (const AnimatorActiveKey& k : s.activeKeys)
            if (k.path.empty()) return "controller " + name + ": state " + s.name + " keys an object without a path";
        // A curve without keys evaluates to 0 and would hold its property, a scale for instance,
        // at 0.
        for (const AnimatorCurve& c : s.curves) {
            if (c.path.empty() || c.curve.empty())
                return "controller " + name + ": state " + s.name + " has a curve without a path or keys";
            for (const CurveKey& k : c.curve.keys())
                if (!(k.time >= 0 && k.time <= s.clipLength) || !std::isfinite(k.value) ||
                    !std::isfinite(k.inTangent) || !std::isfinite(k.outTangent))
                    return "controller " + name + ": the curve of " + c.path + " " + AnimatorPropertyName(c.property) +
                           " in state " + s.name + " has a key outside its clip or not a number";
        }
    }
    // An empty default is allowed: the first state is then the start.
    if (!defaultState.empty() && !names.count(defaultState)) return "controller " + name + ": no default state " + defaultState;
    for (const AnimatorTransition& t : transitions) {
        // An empty source stands for any state, so only a named one has to exist.
        if (!t.from.empty() && !names.count(t.from)) return "controller " + name + ": a transition leaves from no state: " + t.from;
        if (!names.count(t.to)) return "controller " + name + ": a transition goes to no state: " + t.to;
        // With neither, the transition would hold at the first update in its source state and cut
        // that state short.
        if (t.conditions.empty() && !t.hasExitTime)
            return "controller " + name + ": the transition " + t.from + " -> " + t.to + " has neither conditions nor an exit time";
        for (const AnimatorCondition& c : t.conditions)
            if (c.parameter.empty()) return "controller " + name + ": a condition of " + t.from + " -> " + t.to + " names no parameter";
    }
    return {};
}

ControllerAnimator::ControllerAnimator(const ControllerAnimator& other) : ParamAnimator(other), updateMode(other.updateMode) {
    // As SetController does, but the copy does not sit on its object yet (the object it names
    // is the original's): the default state's keys wait for the copy's first update.
    controller_ = other.controller_;
    runtimeController = controller_ ? controller_->name : std::string();
    if (!controller_ || controller_->states.empty()) return;
    // The copy begins at the start state, not at the state the original is in.
    const AnimatorState* start = controller_->defaultState.empty() ? &controller_->states.front() : controller_->FindState(controller_->defaultState);
    if (!start) return;
    current_ = start;
    state_ = start->name;
    if (RecordingAnimationCalls()) history_.push_back(start->name);
    // Left to Update, which applies both the active keys and the curves once the flag is set.
    keysPending_ = !start->activeKeys.empty() || !start->curves.empty();
}

void ControllerAnimator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    runtimeController = controller_ ? controller_->name : std::string();
    // The old pointer leads into the previous controller's states, which may be gone with it, so
    // it is dropped before any early return.
    current_ = nullptr;
    state_.clear();
    if (!controller_ || controller_->states.empty()) return;
    const AnimatorState* start = controller_->defaultState.empty() ? &controller_->states.front() : controller_->FindState(controller_->defaultState);
    if (start) Enter(*start);
}

// Finished loops plus the fraction of the current pass: with a clip of 2, 3 loops done and time
// 0.5, this gives 3.25. A clip of no length counts as played through.
float ControllerAnimator::NormalizedTime() const {
    if (!current_) return 0;
    const float length = current_->clipLength;
    return static_cast<float>(loops_) + (length > 0 ? time_ / length : 1.0f);
}

// Restarts the state even when it is already the current one; an unknown name changes nothing.
bool ControllerAnimator::Play(const std::string& stateName) {
    const AnimatorState* s = controller_ ? controller_->FindState(stateName) : nullptr;
    if (!s) return false;
    Enter(*s);
    return true;
}

// Jumps to a point of the clip: 0.25 of a clip of length 2 sets the time to 0.5. If the state is
// already current it is not entered again, so its active keys and the entry callback are skipped.
// Events before the new time are not raised.
bool ControllerAnimator::Play(const std::string& stateName, float normalizedTime) {
    const AnimatorState* s = controller_ ? controller_->FindState(stateName) : nullptr;
    if (!s) return false;
    if (current_ != s) Enter(*s);
    const float t = normalizedTime > 0 ? (normalizedTime < 1 ? normalizedTime : 1.0f) : 0.0f;  // NaN gives the start
    time_ = t * s->clipLength;
    loops_ = 0;
    // Lets Update advance a clip that had run out.
    ended_ = false;
    ApplyCurves();
    return true;
}

bool ControllerAnimator::Ignores(const std::string& name) const {
    return current_ && std::find(current_->ignoredParameters.begin(), current_->ignoredParameters.end(), name) != current_->ignoredParameters.end();
}

// The time is reset before the curves are applied, because they are evaluated at it. The callback
// comes last, so it finds the new state fully set up, and no member is touched after it.
void ControllerAnimator::Enter(const AnimatorState& state) {
    current_ = &state;
    state_ = state.name;
    time_ = 0;
    loops_ = 0;
    ended_ = false;
    if (RecordingAnimationCalls()) history_.push_back(state.name);
    ApplyActiveKeys();
    ApplyCurves();
    // Calls a copy, so the callback can replace or clear the member while it runs.
    if (StateFn fn = onStateEntered) fn(state.name);
}

// Clears the pending flag, while ApplyCurves only ever raises it; call this one first, or a curve
// target found missing would be forgotten.
void ControllerAnimator::ApplyActiveKeys() {
    keysPending_ = false;
    if (!current_ || current_->activeKeys.empty()) return;
    SceneObject* self = gameObject();
    if (!self) {
        keysPending_ = true;
        return;
    }
    // An object not there yet (a template being read has no children when its animator
    // starts) is keyed again on the next update; a template's paths are checked once read.
    for (const AnimatorActiveKey& key : current_->activeKeys) {
        // Keys are applied in list order, so for a path keyed twice the later key wins.
        if (SceneObject* target = FindRelative(*self, key.path)) target->SetActive(key.active);
        else keysPending_ = true;
    }
}

// Writes the curves' values at the current time. Only a missing object is marked for another try;
// an object without the component a curve needs is passed over.
void ControllerAnimator::ApplyCurves() {
    if (!current_ || current_->curves.empty()) return;
    SceneObject* self = gameObject();
    if (!self) {
        keysPending_ = true;
        return;
    }
    for (const AnimatorCurve& c : current_->curves) {
        SceneObject* target = FindRelative(*self, c.path);
        if (!target) {
            keysPending_ = true;
            continue;
        }
        const float v = c.curve.Evaluate(time_);
        // Alpha belongs to the canvas group, not the rect transform, so it is handled before the
        // rect is looked up; an object may have one without the other.
        if (c.property == AnimatorProperty::Alpha) {
            if (auto* group = target->GetComponent<CanvasGroup>()) group->alpha = v;
            continue;
        }
        auto* rect = target->GetComponent<RectTransform>();
        if (!rect) continue;
        switch (c.property) {
            case AnimatorProperty::AnchoredPositionX: rect->anchoredPosition.x = v; break;
            case AnimatorProperty::AnchoredPositionY: rect->anchoredPosition.y = v; break;
            case AnimatorProperty::SizeDeltaX: rect->sizeDelta.x = v; break;
            case AnimatorProperty::SizeDeltaY: rect->sizeDelta.y = v; break;
            case AnimatorProperty::ScaleX: rect->localScale.x = v; break;
            case AnimatorProperty::ScaleY: rect->localScale.y = v; break;
            case AnimatorProperty::Alpha: break;
        }
    }
}

// Tests a transition without side effects: triggers are only looked at, so one that fails on a
// later condition does not use up a trigger another transition may need.
bool ControllerAnimator::Holds(const AnimatorTransition& t, bool clipEnded) const {
    // A transition from any state does not hold in its own target. Without this, one to "Run" with
    // a condition that stays true would restart "Run" at every update.
    if (t.from.empty() ? t.to == state_ : t.from != state_) return false;
    if (t.hasExitTime && !clipEnded) return false;
    for (const AnimatorCondition& c : t.conditions) {
        switch (c.kind) {
            case AnimatorCondition::Kind::Trigger:
                if (!IsTriggerSet(c.parameter)) return false;
                break;
            case AnimatorCondition::Kind::If:
                if (!GetBool(c.parameter)) return false;
                break;
            case AnimatorCondition::Kind::IfNot:
                if (GetBool(c.parameter)) return false;
                break;
        }
    }
    return true;
}

// The first transition in list order that holds wins, so the order in the controller is the
// priority. At most one is taken per call.
bool ControllerAnimator::TakeTransition(bool clipEnded) {
    if (!controller_ || !current_) return false;
    for (const AnimatorTransition& t : controller_->transitions) {
        if (!Holds(t, clipEnded)) continue;
        // Triggers are used up before the new state is entered, so one set again by the entry
        // callback stays set.
        for (const AnimatorCondition& c : t.conditions)
            if (c.kind == AnimatorCondition::Kind::Trigger) ConsumeTrigger(c.parameter);
        if (const AnimatorState* to = controller_->FindState(t.to)) {
            Enter(*to);
            return true;
        }
    }
    return false;
}

void ControllerAnimator::Update(float dt) {
    if (!current_) return;
    if (keysPending_) {
        ApplyActiveKeys();
        ApplyCurves();
        keysPending_ = false;  // once more at most: what is still missing stays unkeyed
    }
    const std::weak_ptr<int> alive = life_;
    // Every callback may change the state or destroy the animator: the entry count tells.
    std::size_t entered = history_.size();
    // Tested before the delta is looked at, so transitions are still taken at speed 0 or while
    // game time stands still. Passing ended_ keeps exit-time transitions open after a clip has run
    // out.
    if (TakeTransition(ended_)) {
        if (alive.expired()) return;
        entered = history_.size();
    }
    float left = dt * speed() * current_->speed;
    // Zero, negative and NaN steps all stop here; clips do not play backwards.
    if (!(left > 0)) return;
    // One pass per clip end. With a looping clip of length 1 at time 0.9 and 0.3 left, the first
    // pass stops at 1 and leaves 0.2; the second runs from 0 to 0.2.
    while (!ended_) {
        const AnimatorState& s = *current_;
        const float from = time_;
        const float to = from + left;
        const bool reachesEnd = to >= s.clipLength;
        const float until = reachesEnd ? s.clipLength : to;
        // The clip's values are set for the new time before its events and its end are raised.
        time_ = until;
        ApplyCurves();
        for (const AnimationEvent& e : s.events) {
            // The span includes its start but not its stop, so an event exactly where one step
            // stops is raised by the next step and not twice. At the clip's end the stop is
            // included, since no later step would reach it.
            if (e.time < from || (e.time >= until && !(reachesEnd && e.time <= s.clipLength))) continue;
            if (EventFn fn = onEvent) fn(s.name, e);
            if (alive.expired() || history_.size() != entered) return;
        }
        if (!reachesEnd) return;
        // What is left was scaled by this state's speed and is carried over as it is, also into a
        // state with another speed.
        left = to - s.clipLength;
        if (StateFn fn = onStateEnded) fn(s.name);
        if (alive.expired() || history_.size() != entered) return;
        // Comes before the loop check, so a looping state with an exit-time transition whose
        // conditions hold leaves at the end of its pass.
        if (TakeTransition(true)) {
            if (alive.expired()) return;
            entered = history_.size();
        } else if (s.loop) {
            ++loops_;
            time_ = 0;
        } else {
            // The time stays at the clip's end, so the last values hold until another state is
            // entered or Play moves the time.
            ended_ = true;
        }
        // A clip of no length ends once per update, not without end.
        if (!(left > 0) || current_->clipLength <= 0) return;
    }
}

namespace {

// Fills two lists in step: the owner at an index tells whether the object of the animator at that
// index still exists, and must be asked before the raw pointer is used.
void CollectAnimators(Scene& scene, std::vector<ControllerAnimator*>& items,
                      std::vector<std::weak_ptr<SceneObject>>& owners) {
    for (Component* c : scene.Live(ComponentKind::ControllerAnimator)) {
        items.push_back(static_cast<ControllerAnimator*>(c));
        owners.push_back(c->gameObject()->Weak());
    }
}

}  // namespace

void StepInterfaceAnimations(Scene& scene, float gameDelta, float unscaledDelta) {
    // Collected first: a callback may add or remove objects. The lists of the last step are
    // reused (a step within a step takes lists of its own), so a step allocates nothing once
    // they are as long as the scene needs.
    struct Lists {
        std::vector<ControllerAnimator*> animators;
        std::vector<std::weak_ptr<SceneObject>> animatorOwners;
        std::vector<SkeletonAnimation*> graphics;
        std::vector<std::weak_ptr<SceneObject>> graphicOwners;
        bool inUse = false;
        void Clear() {
            animators.clear();
            animatorOwners.clear();
            graphics.clear();
            graphicOwners.clear();
        }
    };
    // One set per thread, so threads do not share lists.
    thread_local Lists kept;
    Lists own;
    Lists& lists = kept.inUse ? own : kept;
    lists.inUse = true;
    // Empties the lists on every way out, exceptions included, so the kept set is free for the
    // next step and holds no stale pointers.
    struct Release {
        Lists& lists;
        ~Release() {
            lists.Clear();
            lists.inUse = false;
        }
    } release{lists};
    auto& animators = lists.animators;
    auto& animatorOwners = lists.animatorOwners;
    auto& graphics = lists.graphics;
    auto& graphicOwners = lists.graphicOwners;
    CollectAnimators(scene, animators, animatorOwners);
    // The skeletons stepped per frame: interface graphics and skeletons on unscaled time (the
    // others step on the fixed step).
    for (Component* c : scene.Live(ComponentKind::SkeletonAnimation)) {
        auto* s = static_cast<SkeletonAnimation*>(c);
        // The counterpart of the test in AnimationClock::FixedStep, which skips exactly these;
        // change both together, or a skeleton is stepped twice or not at all.
        if (s->unscaledTime || s->Is(ComponentKind::SkeletonGraphic)) {
            graphics.push_back(s);
            graphicOwners.push_back(s->gameObject()->Weak());
        }
    }
    for (std::size_t i = 0; i < animators.size(); ++i) {
        if (animatorOwners[i].expired()) continue;
        // The mode is read just before the update, so a change made by an earlier animator's
        // callback counts in this step.
        switch (animators[i]->updateMode) {
            case AnimatorUpdateMode::Normal: animators[i]->Update(gameDelta); break;
            case AnimatorUpdateMode::UnscaledTime: animators[i]->Update(unscaledDelta); break;
            // Left to StepPhysicsAnimators.
            case AnimatorUpdateMode::AnimatePhysics: break;
        }
    }
    for (std::size_t i = 0; i < graphics.size(); ++i)
        if (!graphicOwners[i].expired()) graphics[i]->Update(graphics[i]->unscaledTime ? unscaledDelta : gameDelta);
}

void StepPhysicsAnimators(Scene& scene, float fixedDelta) {
    // Nothing is listed while no animator steps with physics (the common case); else every
    // animator, as a call may change another's mode. The lists are kept as in
    // StepInterfaceAnimations.
    const std::vector<Component*>& live = scene.Live(ComponentKind::ControllerAnimator);
    if (std::none_of(live.begin(), live.end(), [](const Component* c) {
            return static_cast<const ControllerAnimator*>(c)->updateMode == AnimatorUpdateMode::AnimatePhysics;
        }))
        return;
    struct Lists {
        std::vector<ControllerAnimator*> animators;
        std::vector<std::weak_ptr<SceneObject>> owners;
        bool inUse = false;
    };
    thread_local Lists kept;
    Lists own;
    Lists& lists = kept.inUse ? own : kept;
    lists.inUse = true;
    struct Release {
        Lists& lists;
        ~Release() {
            lists.animators.clear();
            lists.owners.clear();
            lists.inUse = false;
        }
    } release{lists};
    CollectAnimators(scene, lists.animators, lists.owners);
    // The mode is tested again here because the list holds animators of every mode and an earlier
    // update may have switched this one.
    for (std::size_t i = 0; i < lists.animators.size(); ++i)
        if (!lists.owners[i].expired() && lists.animators[i]->updateMode == AnimatorUpdateMode::AnimatePhysics)
            lists.animators[i]->Update(fixedDelta);
}

}  // namespace Engine
