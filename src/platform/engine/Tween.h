#pragma once
// Tweens on the game clock. A sequence is a list of steps run one after another: value tweens
// (which read their start value when the step begins, not when it is appended), pauses and
// callbacks. Sequences advance only when their runner is stepped with the frame's game delta,
// so tests drive them by hand and a window backend drives them from its frame loop.
//
// Easing defaults to ease-out quadratic. Killing a sequence stops it where it stands; only
// killing with `complete` runs the remaining steps to their end values and the completion call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class Ease { OutQuad = 0, Linear = 1 };
// The eased progress of t in [0, 1] (t is clamped).
float Evaluate(Ease ease, float t);

class TweenSequence {
public:
    // Writes the value for an eased progress in [0, 1].
    using Apply = std::function<void(float eased)>;
    // Called when the step begins: reads the start value and gives the writer.
    using Begin = std::function<Apply()>;

    TweenSequence& Append(float duration, Begin begin, Ease ease = Ease::OutQuad);
    TweenSequence& AppendInterval(float duration);
    TweenSequence& AppendCallback(std::function<void()> callback);
    TweenSequence& OnComplete(std::function<void()> callback);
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
    // Sum of the step lengths.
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
        std::function<void()> callback;
    };
    void Finish();

    std::vector<StepDef> steps_;
    std::size_t current_ = 0;
    bool currentBegun_ = false;
    float stepTime_ = 0;
    Apply apply_;
    float elapsed_ = 0;
    bool killed_ = false;
    bool complete_ = false;
    bool paused_ = false;
    std::function<void()> onComplete_;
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

// Runs the live sequences of one clock. Sequences that complete or are killed are dropped at
// the next step.
class TweenRunner {
public:
    // The process-wide runner that the frame loop steps with the game delta; components that
    // are given no runner of their own use it.
    static TweenRunner& Default();

    TweenHandle Sequence(std::string label = {});
    // A sequence that waits `delay` seconds and then calls `callback`.
    TweenHandle DelayedCall(float delay, std::function<void()> callback, std::string label = {});
    void Step(float dt);
    std::size_t LiveCount() const;
    // How many sequences were started since creation.
    std::uint64_t StartedCount() const { return started_; }
    const std::vector<TweenHandle>& Live() const { return live_; }

private:
    std::vector<TweenHandle> live_;
    std::uint64_t started_ = 0;
};

}  // namespace Engine
