#pragma once
// Tweens with a timeline, on the game clock: value tweens (a float or a position moved from its
// start value to an end value over a duration, after an optional delay, through an easing) and
// sequences that place tweens and intervals on one timeline (appended one after another, joined
// to the last appended one, or inserted at an absolute time). Every tween can be paused, played,
// restarted, retargeted (a new end value, the start snapped to the current value) and killed;
// it calls its start, update and completion callbacks as it runs. A tween may name a target
// object, so that every tween aimed at one object can be killed at once.
//
// Unlike the step lists of Tween.h these model the camera moves that must be retargeted and
// restarted while they run. Tweens advance only when their runner is stepped with the frame's
// game delta, so tests drive them by hand.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/RecyclingAllocator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SmallFunction.h"
#include "platform/engine/Tween.h"

namespace Engine {

// Maps a progress in [0, 1] to the eased progress (an easing function or an animation curve).
using EaseFunc = std::function<float(float)>;

namespace Eases {
float Linear(float t);
// The default easing of these tweens.
float OutQuad(float t);
float InOutCubic(float t);
// Any shape of the ease set (Tween.h) as an easing function.
EaseFunc Of(Ease ease);
}  // namespace Eases

class Tweener;
using TweenerHandle = std::shared_ptr<Tweener>;

class Tweener {
public:
    using Callback = SmallFunction<void()>;
    virtual ~Tweener() = default;

    Tweener& SetDelay(float seconds);
    Tweener& SetEase(EaseFunc ease);
    // Killed when it completes (the default) or kept, paused at its end, for reuse.
    Tweener& SetAutoKill(bool autoKill);
    Tweener& SetTarget(const void* target);
    // Called once, when the tween first begins (after its delay).
    Tweener& OnStart(Callback cb);
    // Called after every advance of a running tween.
    Tweener& OnUpdate(Callback cb);
    Tweener& OnComplete(Callback cb);

    void Pause() { playing_ = false; }
    void Play() { playing_ = true; }
    // From the beginning (its delay again when `includeDelay`), playing.
    void Restart(bool includeDelay = true);
    // Killed tweens do nothing more; `complete` first jumps to the end (callbacks included).
    void Kill(bool complete = false);

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && playing_ && !complete_; }
    bool IsComplete() const { return complete_; }
    bool IsKilled() const { return killed_; }
    const void* target() const { return target_; }
    float Delay() const { return delay_; }
    // The length without the delay.
    virtual float Duration() const { return duration_; }
    // Time since the delay ended, within [0, Duration()].
    float Position() const { return position_; }

    // Advances a running tween by dt seconds of its clock.
    void Step(float dt);

protected:
    explicit Tweener(float duration) : duration_(duration > 0 ? duration : 0) {}
    // Reads the start value the first time the tween begins.
    virtual void Begin() {}
    // Writes the state at `position_` (the eased progress of a value tween).
    virtual void Apply() {}
    void Rewind();
    float EasedProgress() const;
    friend class TweenerSequence;
    // Moves to a local time of a sequence (no delay inside a sequence).
    void GotoInSequence(float time);
    void Finish();

    float duration_;
    float delay_ = 0;
    float delayElapsed_ = 0;
    float position_ = 0;
    EaseFunc ease_;
    bool autoKill_ = true;
    bool playing_ = true;
    bool begun_ = false;
    bool complete_ = false;
    bool killed_ = false;
    const void* target_ = nullptr;
    Callback onStart_, onUpdate_, onComplete_;
};

inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector3 TweenLerp(const Vector3& a, const Vector3& b, float t) {
    return {TweenLerp(a.x, b.x, t), TweenLerp(a.y, b.y, t), TweenLerp(a.z, b.z, t)};
}

// A value moved through a getter and a setter.
template <class T>
class ValueTweener final : public Tweener {
public:
    using Getter = SmallFunction<T()>;
    using Setter = SmallFunction<void(const T&)>;
    ValueTweener(Getter get, Setter set, T end, float duration)
        : Tweener(duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}

    // A new end value; with `snapStartValue` the start becomes the current value. The tween
    // begins again from its start (its playing state kept).
    void ChangeEndValue(const T& end, bool snapStartValue) {
        end_ = end;
        if (snapStartValue) {
            start_ = get_();
            startRead_ = true;
        }
        Rewind();
    }
    // A new start value; the tween begins again from it (its playing state kept).
    void ChangeStartValue(const T& start) {
        start_ = start;
        startRead_ = true;
        Rewind();
    }
    const T& EndValue() const { return end_; }
    const T& StartValue() const { return start_; }

private:
    void Begin() override {
        if (!startRead_) start_ = get_();
        startRead_ = true;
    }
    void Apply() override {
        // The end value exactly once the tween has run its length, whatever the easing.
        if (position_ >= Duration()) {
            set_(end_);
            return;
        }
        set_(TweenLerp(start_, end_, EasedProgress()));
    }

    Getter get_;
    Setter set_;
    T start_{};
    T end_;
    bool startRead_ = false;
};

// Tweens and intervals on one timeline; nested tweens are run by the sequence alone.
class TweenerSequence final : public Tweener {
public:
    TweenerSequence() : Tweener(0) {}
    // After everything appended so far.
    TweenerSequence& Append(TweenerHandle tween);
    // At the time of the last appended (or joined) item.
    TweenerSequence& Join(TweenerHandle tween);
    // At an absolute time of the timeline.
    TweenerSequence& Insert(float time, TweenerHandle tween);
    TweenerSequence& AppendInterval(float seconds);
    float Duration() const override { return end_; }
    std::size_t ItemCount() const { return items_.size(); }

private:
    void Apply() override;
    struct Item {
        float at;
        TweenerHandle tween;
    };
    // A sequence is made for a few items and dropped soon after: its list's room is reused.
    std::vector<Item, RecyclingAllocator<Item>> items_;
    float appendEnd_ = 0;
    float lastStart_ = 0;
    float end_ = 0;
};

// Runs the live top-level tweens of one clock; killed ones are dropped at the next step.
class TweenerRunner {
public:
    // The process-wide runner the frame loop steps with the game delta.
    static TweenerRunner& Default();
    // The process-wide runner the frame loop steps with the real-time delta (interface tweens).
    static TweenerRunner& Unscaled();

    // A value tween, playing, started by the next step.
    template <class T>
    std::shared_ptr<ValueTweener<T>> To(typename ValueTweener<T>::Getter get, typename ValueTweener<T>::Setter set, T end, float duration) {
        // Tweens come and go every few frames: their blocks are reused.
        auto t = std::allocate_shared<ValueTweener<T>>(RecyclingAllocator<ValueTweener<T>>{}, std::move(get), std::move(set), end,
                                                      duration);
        live_.push_back(t);
        return t;
    }
    std::shared_ptr<TweenerSequence> Sequence();
    // A value tween for a sequence: not run by the runner itself.
    template <class T>
    static std::shared_ptr<ValueTweener<T>> Nested(typename ValueTweener<T>::Getter get, typename ValueTweener<T>::Setter set, T end,
                                                   float duration) {
        return std::allocate_shared<ValueTweener<T>>(RecyclingAllocator<ValueTweener<T>>{}, std::move(get), std::move(set), end,
                                                     duration);
    }

    void Step(float dt);
    // Kills every live tween aimed at the target; how many.
    int KillTarget(const void* target, bool complete = false);
    std::size_t LiveCount() const;
    // The live tweens aimed at the target.
    std::vector<TweenerHandle> OfTarget(const void* target) const;

private:
    std::vector<TweenerHandle> live_;
};

}  // namespace Engine
