#pragma once
// Tweens on a named clock. A sequence is a list of steps run one after another: value tweens
// (which read their start value when the step begins, not when it is appended), pauses and
// callbacks. Sequences advance only when their runner is stepped with the frame's game delta,
// so tests drive them by hand and a window backend drives them from its frame loop.
//
// Two runners are stepped by the engine's animation clock: `Default()` with the game delta
// (battle presentation; a time scale of 0 stops it) and `Unscaled()` with the real-time delta
// (interface tweens, which must run while a full-screen menu holds the game at time scale 0).
//
// Easing defaults to ease-out quadratic. Killing a sequence stops it where it stands; only
// killing with `complete` runs the remaining steps to their end values and the completion call.
// A sequence may loop (a number of times or for ever, restarting or going back and forth) and
// carry callbacks at fixed times of its timeline, which run again on every loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/SmallFunction.h"

namespace Engine {

// The ease shapes: in (slow start), out (slow end) and in-out of the power curves (quad to
// quint), sine, exponential, circular, back (overshoot), elastic and bounce.
enum class Ease {
    OutQuad = 0, Linear = 1,
    InQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint, InSine, OutSine, InOutSine, InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;
// The eased progress of t in [0, 1] (t is clamped). Every shape gives 0 at 0 and 1 at 1; back
// and elastic leave [0, 1] between.
float Evaluate(Ease ease, float t);
// The ease's name as templates and data write it ("OutQuint", "InOutSine", ...).
const char* EaseName(Ease ease);
// The ease of a name; false for a name that is none.
bool ParseEase(std::string_view name, Ease& out);

// A point on the uniform Catmull-Rom spline through `points` at t in [0, 1] (clamped): the
// curve passes through every point, with the end points doubled so it starts and ends on them.
// The parameter is spread over the segments by their chord lengths, so a path tween moves at
// roughly even speed. Fewer than two points give the only point (or the origin for none).
Vector3 CatmullRom(const std::vector<Vector3>& points, float t);

class TweenSequence {
public:
    // Writes the value for an eased progress in [0, 1].
    // Both hold their captures in place (no allocation for a lambda of a few pointers).
    using Apply = SmallFunction<void(float eased)>;
    // Called when the step begins: reads the start value and gives the writer.
    using Begin = SmallFunction<Apply()>;
    using Callback = SmallFunction<void()>;

    TweenSequence& Append(float duration, Begin begin, Ease ease = Ease::OutQuad);
    TweenSequence& AppendInterval(float duration);
    TweenSequence& AppendCallback(Callback callback);
    // A callback at `time` seconds of the timeline (of every loop), after the steps that are due
    // by then; a time past the sequence's length runs at its end.
    TweenSequence& InsertCallback(float time, Callback callback);
    // Restart: each loop runs the steps again from the values the first loop began from.
    // Yoyo: every second loop runs the tweens backwards (callbacks run in their order).
    enum class LoopType { Restart, Yoyo };
    // How often the whole timeline runs; -1 for ever (completion is then never reached by
    // stepping, only by killing with `complete`). Counts below -1 or 0 mean once.
    TweenSequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    int Loops() const { return loops_; }
    int CompletedLoops() const { return loopsDone_; }
    TweenSequence& OnComplete(Callback callback);
    // Drops the completion call (a sequence that ends by itself then calls nothing).
    void ClearOnComplete() { onComplete_ = nullptr; }

    // Advances by dt seconds; a sequence that is complete or killed does nothing.
    void Step(float dt);
    void Kill(bool complete = false);
    // A paused sequence keeps its place: steps do nothing until it plays again.
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    bool IsPaused() const { return paused_; }

    bool IsActive() const { return !killed_ && !complete_; }
    bool IsComplete() const { return complete_; }
    bool IsKilled() const { return killed_; }
    // Sum of the step lengths (one loop).
    float Duration() const;
    float Elapsed() const { return elapsed_; }
    // A label tests and debug output use to tell sequences apart.
    std::string label;

private:
    struct StepDef {
        enum class Kind { Tween, Interval, Callback } kind;
        float duration = 0;
        Begin begin;
        Ease ease = Ease::OutQuad;
        Callback callback;
    };
    // Runs the current loop for up to `left` seconds; true when the loop reached its end, with
    // `left` then the time that remains.
    bool RunLoop(float& left);
    static constexpr std::size_t kFirstSteps = 8;
    void RoomForStep();
    void RunTimedCallbacks(float from, float to, bool loopEnd);
    void Finish();
    friend class TweenRunner;
    // Back to a new sequence's state, its lists emptied but their storage kept, for the runner to
    // hand out again (the callbacks and what they hold are let go at once).
    void Recycle();

    struct Timed {
        float at;
        Callback callback;
    };
    std::vector<StepDef> steps_;
    // The writers of the tween steps, kept from the first loop so that later loops replay the
    // same start and end values.
    std::vector<Apply> applies_;
    std::vector<Timed> timed_;
    int loops_ = 1;
    int loopsDone_ = 0;
    LoopType loopType_ = LoopType::Restart;
    float loopTime_ = 0;
    std::size_t current_ = 0;
    bool currentBegun_ = false;
    float stepTime_ = 0;
    Apply apply_;
    float elapsed_ = 0;
    bool killed_ = false;
    bool complete_ = false;
    bool paused_ = false;
    Callback onComplete_;
};

using TweenHandle = std::shared_ptr<TweenSequence>;

// Linear interpolation of the value types tweens move (overloads found for other types).
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// A tween step of a value read through `get` and written through `set`, toward `target`.
template <class T, class Get, class Set>
TweenSequence::Begin TweenTo(Get get, Set set, T target) {
    return [get, set, target]() -> TweenSequence::Apply {
        const T start = get();
        return [start, set, target](float e) { set(Lerp(start, target, e)); };
    };
}

// A tween step moving a position along the Catmull-Rom path from where it stands when the step
// begins through `waypoints` (the last one is where it ends).
template <class Get, class Set>
TweenSequence::Begin PathTo(Get get, Set set, std::vector<Vector3> waypoints) {
    return [get, set, waypoints = std::move(waypoints)]() -> TweenSequence::Apply {
        std::vector<Vector3> path;
        path.reserve(waypoints.size() + 1);
        path.push_back(get());
        path.insert(path.end(), waypoints.begin(), waypoints.end());
        return [path = std::move(path), set](float e) { set(CatmullRom(path, e)); };
    };
}

// Runs the live sequences of one clock. Sequences that complete or are killed are dropped at
// the next step.
class TweenRunner {
public:
    // The process-wide runner that the frame loop steps with the game delta; components that
    // are given no runner of their own use it.
    static TweenRunner& Default();
    // The process-wide runner that the frame loop steps with the real-time delta, whatever the
    // game's time scale: interface tweens run on it.
    static TweenRunner& Unscaled();

    // The label is copied into the sequence's own text, whose room a reused sequence keeps: a
    // steady stream of labelled sequences allocates nothing for their labels.
    TweenHandle Sequence(std::string_view label = {});
    // A sequence that waits `delay` seconds and then calls `callback`.
    TweenHandle DelayedCall(float delay, TweenSequence::Callback callback, std::string_view label = {});
    void Step(float dt);
    std::size_t LiveCount() const;
    // How many sequences were started since creation.
    std::uint64_t StartedCount() const { return started_; }
    const std::vector<TweenHandle>& Live() const { return live_; }

private:
    std::vector<TweenHandle> live_;
    // Spent sequences nobody else holds, reused by Sequence() so that a steady stream of short
    // sequences allocates nothing.
    std::vector<TweenHandle> spare_;
    // Spent sequences someone else still held when they ended (a view keeping its last one):
    // each becomes a spare once the runner holds it alone.
    std::vector<TweenHandle> held_;
    std::uint64_t started_ = 0;
    // Spares kept at most, and sequences made so far.
    static constexpr std::size_t kKeepSpare = 64;
    // Room for a label that each fresh sequence takes at once (the views' labels fit in it).
    static constexpr std::size_t kLabelRoom = 31;
    std::size_t made_ = 0;
    // With no spare left: as many fresh sequences as made so far (at most kKeepSpare), each with
    // room for its first steps, so that sequences out at once that reach a new peak make
    // sequences a few times over the runner's life, not at each new height.
    void MakeSpares();
};

}  // namespace Engine
