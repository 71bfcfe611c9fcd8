/*
 * Moves tweens through time and lets a timeline drive its children. The runner's step hands the
 * frame time to each live tween, which uses up its delay first and then passes its new position to
 * GotoInSequence, where begin, write, update and completion follow in that order. A sequence is
 * itself a tween whose write step calls GotoInSequence on its children, so a child's own pause
 * flag and elapsed delay are not consulted there. Killing only sets a flag; the runner drops the
 * tween after its stepping loop.
 */
#include "platform/engine/Tweener.h"

#include <algorithm>

namespace Engine {

namespace Eases {
float Linear(float t) { return std::clamp(t, 0.0f, 1.0f); }
float OutQuad(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return -t * (t - 2.0f);
}
float InOutCubic(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The halves meet at t = 0.5: the first gives 4 * 0.125 = 0.5, the second, with u = 1, gives 1
    // - 0.5 = 0.5.
    if (t < 0.5f) return 4.0f * t * t * t;
    const float u = -2.0f * t + 2.0f;
    return 1.0f - u * u * u / 2.0f;
}
EaseFunc Of(Ease ease) {
    return [ease](float t) { return Evaluate(ease, t); };
}
}  // namespace Eases

Tweener& Tweener::SetDelay(float seconds) {
    delay_ = seconds > 0 ? seconds : 0;
    return *this;
}
Tweener& Tweener::SetEase(EaseFunc ease) {
    ease_ = std::move(ease);
    return *this;
}
Tweener& Tweener::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}
Tweener& Tweener::SetTarget(const void* target) {
    target_ = target;
    return *this;
}
Tweener& Tweener::OnStart(Callback cb) {
    onStart_ = std::move(cb);
    return *this;
}
Tweener& Tweener::OnUpdate(Callback cb) {
    onUpdate_ = std::move(cb);
    return *this;
}
Tweener& Tweener::OnComplete(Callback cb) {
    onComplete_ = std::move(cb);
    return *this;
}

float Tweener::EasedProgress() const {
    const float d = Duration();
    if (d <= 0) return 1.0f;
    const float t = position_ / d;
    return ease_ ? ease_(t) : Eases::OutQuad(t);
}

// The begun flag is left as it is, so a tween that had begun does not call its start callback
// again.
void Tweener::Rewind() {
    position_ = 0;
    complete_ = false;
}

void Tweener::Restart(bool includeDelay) {
    if (killed_) return;
    Rewind();
    if (includeDelay) delayElapsed_ = 0;
    playing_ = true;
}

void Tweener::Finish() {
    complete_ = true;
    // Copied: the callback may replace it.
    if (auto done = onComplete_) done();
    // Tested again because the completion call may have restarted the tween, which clears the flag
    // and must keep it alive.
    if (autoKill_ && complete_) killed_ = true;
}

void Tweener::Step(float dt) {
    if (killed_ || !playing_ || complete_) return;
    float left = std::max(dt, 0.0f);
    if (delayElapsed_ < delay_) {
        // Time beyond the delay goes into the tween: with 0.1 s of delay left and a step of 0.3 s,
        // it starts at 0.2 s.
        const float used = std::min(delay_ - delayElapsed_, left);
        delayElapsed_ += used;
        left -= used;
        if (delayElapsed_ < delay_) return;
    }
    GotoInSequence(position_ + left);
}

void Tweener::GotoInSequence(float time) {
    if (killed_ || complete_) return;
    if (!begun_) {
        begun_ = true;
        Begin();
        if (auto cb = onStart_) cb();
        if (killed_) return;
    }
    position_ = std::clamp(time, 0.0f, Duration());
    Apply();
    if (killed_) return;
    if (auto cb = onUpdate_) cb();
    if (killed_ || complete_) return;
    if (position_ >= Duration()) Finish();
}

void Tweener::Kill(bool complete) {
    if (killed_) return;
    if (complete && !complete_) {
        if (!begun_) {
            begun_ = true;
            Begin();
            if (auto cb = onStart_) cb();
        }
        position_ = Duration();
        Apply();
        Finish();
    }
    killed_ = true;
}

// The child's delay and length are read here, so they must be set before it is added. A first
// tween of 1 s with a delay of 0.5 s makes the next append start at 1.5 s.
TweenerSequence& TweenerSequence::Append(TweenerHandle tween) {
    const float at = appendEnd_;
    lastStart_ = at;
    appendEnd_ = at + tween->Delay() + tween->Duration();
    end_ = std::max(end_, appendEnd_);
    items_.push_back({at, std::move(tween)});
    return *this;
}

// The next append waits for the longer of the two: after a 1 s append and a 2 s join it starts at
// 2 s.
TweenerSequence& TweenerSequence::Join(TweenerHandle tween) {
    const float at = lastStart_;
    const float itemEnd = at + tween->Delay() + tween->Duration();
    end_ = std::max(end_, itemEnd);
    appendEnd_ = std::max(appendEnd_, itemEnd);
    items_.push_back({at, std::move(tween)});
    return *this;
}

// Only the total length can grow; the append point and the join point stay where they were.
TweenerSequence& TweenerSequence::Insert(float time, TweenerHandle tween) {
    const float at = std::max(time, 0.0f);
    end_ = std::max(end_, at + tween->Delay() + tween->Duration());
    items_.push_back({at, std::move(tween)});
    return *this;
}

TweenerSequence& TweenerSequence::AppendInterval(float seconds) {
    lastStart_ = appendEnd_;
    appendEnd_ += std::max(seconds, 0.0f);
    end_ = std::max(end_, appendEnd_);
    return *this;
}

void TweenerSequence::Apply() {
    // Items in the order they were added; an item runs once the timeline has reached its time
    // (after its own delay), and is brought to its end when the timeline ends.
    const bool atEnd = position_ >= end_;
    for (std::size_t i = 0; i < items_.size() && !killed_; ++i) {
        // Copied, since a callback may add items and move the list's storage while this child
        // runs.
        const Item item = items_[i];
        // With an item at 1 s, a delay of 0.5 s and the timeline at 2 s, the child stands at 0.5
        // s; a negative result means its turn has not come.
        const float local = atEnd ? item.tween->Duration() : position_ - item.at - item.tween->Delay();
        if (local >= 0) item.tween->GotoInSequence(local);
    }
}

namespace {
// The process-wide runners' live lists start with room for this many tweens (doubling when
// full), so that the few tweens a frame starts and drops do not grow them one height at a time.
constexpr std::size_t kLiveRoom = 32;
}  // namespace

TweenerRunner& TweenerRunner::Unscaled() {
    static TweenerRunner runner;
    static const bool roomy = (runner.live_.reserve(kLiveRoom), true);
    (void)roomy;
    return runner;
}

TweenerRunner& TweenerRunner::Default() {
    static TweenerRunner runner;
    static const bool roomy = (runner.live_.reserve(kLiveRoom), true);
    (void)roomy;
    return runner;
}

// The runner's handle keeps the sequence alive without the caller's. Items belong in it before the
// next step, because an empty sequence has length 0 and completes on its first one.
std::shared_ptr<TweenerSequence> TweenerRunner::Sequence() {
    auto seq = std::allocate_shared<TweenerSequence>(RecyclingAllocator<TweenerSequence>{});
    live_.push_back(seq);
    return seq;
}

void TweenerRunner::Step(float dt) {
    // Tweens started by a callback during this step first run in the next one.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count && i < live_.size(); ++i) {
        // The copied handle stays valid when a callback makes the list grow.
        TweenerHandle t = live_[i];
        t->Step(dt);
    }
    std::erase_if(live_, [](const TweenerHandle& t) { return t->IsKilled(); });
}

// A null target matches the live tweens that were given none.
int TweenerRunner::KillTarget(const void* target, bool complete) {
    int killed = 0;
    // Copied: a completion call may start tweens.
    const auto live = live_;
    for (const TweenerHandle& t : live)
        if (t->IsActive() && t->target() == target) {
            t->Kill(complete);
            ++killed;
        }
    return killed;
}

std::size_t TweenerRunner::LiveCount() const {
    return static_cast<std::size_t>(std::count_if(live_.begin(), live_.end(), [](const TweenerHandle& t) { return t->IsActive(); }));
}

std::vector<TweenerHandle> TweenerRunner::OfTarget(const void* target) const {
    std::vector<TweenerHandle> out;
    for (const TweenerHandle& t : live_)
        if (t->IsActive() && t->target() == target) out.push_back(t);
    return out;
}

}  // namespace Engine
