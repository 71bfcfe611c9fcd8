/*
 * Computes easing curves and paths, and plays timelines of tweens, waits and callbacks. A sequence
 * is filled by the append calls and then moved on by Step, which spends the frame's time on one
 * step after another and carries what is left into the next step or loop. The runner steps its
 * live sequences, then moves spent ones to a spare list, or to a held list while others still have
 * a handle. Callbacks may change the sequence or the runner while they are being stepped, so the
 * loops go by index, call copies and check IsActive afterwards.
 */
#include "platform/engine/Tween.h"

#include "platform/engine/RecyclingAllocator.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas, each reaching 1 where the next begins. As d * d equals n, the first ends at n /
// (d * d) = 1; the second is 0.5 / d from its middle there, which gives 0.25 + 0.75 = 1. Changing
// one constant alone opens a jump between the arcs.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out from an in shape: the in curve on the first half, its mirror on the second.
template <class In>
float InOut(float t, In in) {
    // Each half runs the in curve at double speed and half height. With a square, t = 0.25 gives
    // 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

float InPow(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
float OutPow(float t, int n) { return 1.0f - InPow(1.0f - t, n); }

float InSine(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }
// The formula alone gives 2^-10 at t = 0, about 0.001, so the start is set to exactly 0.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
float InCirc(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }
// Goes below 0 before it rises, to about -0.09 at t = 0.5, so writers must accept values outside 0
// to 1.
float InBack(float t) {
    constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
    return c3 * t * t * t - c1 * t * t;
}
// The ends are set by hand: at t = 0 the formula leaves a small remainder instead of 0.
float InElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float c4 = 2.0f * kPi / 3.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// The out shape of an in shape.
template <class In>
float Out(float t, In in) {
    return 1.0f - in(1.0f - t);
}

// The position in this table is the numeric value of the Ease: EaseName indexes by it and
// ParseEase casts it back. An entry moved here without the enum gives curves the wrong names.
constexpr const char* kEaseNames[kEaseCount] = {
    "OutQuad", "Linear", "InQuad", "InOutQuad", "InCubic", "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint", "InSine", "OutSine", "InOutSine", "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc", "InBack", "OutBack", "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

// The time is clamped first, so the shapes above can rely on 0 to 1; the result may still leave
// that range with the back and elastic curves. A value outside the listed cases falls through to
// linear, which matches the name EaseName gives it.
float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const auto pow = [](int n) { return [n](float x) { return InPow(x, n); }; };
    switch (ease) {
        case Ease::Linear: return t;
        // The same as 1 - (1 - t)^2: t = 0.5 gives 0.75.
        case Ease::OutQuad: return -t * (t - 2.0f);
        case Ease::InQuad: return InPow(t, 2);
        case Ease::InOutQuad: return InOut(t, pow(2));
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOut(t, pow(3));
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOut(t, pow(4));
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOut(t, pow(5));
        case Ease::InSine: return InSine(t);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : Out(t, InExpo);
        case Ease::InOutExpo: return t <= 0.0f ? 0.0f : t >= 1.0f ? 1.0f : InOut(t, InExpo);
        case Ease::InCirc: return InCirc(t);
        case Ease::OutCirc: return Out(t, InCirc);
        case Ease::InOutCirc: return InOut(t, InCirc);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return Out(t, InBack);
        case Ease::InOutBack: return InOut(t, InBack);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return Out(t, InElastic);
        case Ease::InOutElastic: return InOut(t, InElastic);
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(t, InBounce);
    }
    return t;
}

const char* EaseName(Ease ease) {
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kEaseNames[i] : "Linear";
}

// Needs the exact spelling, case included; for an unknown name out keeps its value, so a caller
// can set a default beforehand.
bool ParseEase(std::string_view name, Ease& out) {
    for (int i = 0; i < kEaseCount; ++i)
        if (name == kEaseNames[i]) {
            out = static_cast<Ease>(i);
            return true;
        }
    return false;
}

namespace {

float Distance(const Vector3& a, const Vector3& b) {
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// One coordinate of the curve between p1 and p2: u = 0 gives p1 and u = 1 gives p2, while p0 and
// p3 only bend the way between them.
float CatmullRom1(float p0, float p1, float p2, float p3, float u) {
    const float u2 = u * u, u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 + (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

}  // namespace

// Shares t out by the straight distances between the points, so long segments get more of the
// time. For points at x = 0, 1 and 4 and t = 0.5, 2 of 4 units are covered: 1 uses up the first
// segment and the second is entered at u = 1/3.
Vector3 CatmullRom(const std::vector<Vector3>& points, float t) {
    if (points.empty()) return {};
    if (points.size() == 1) return points.front();
    t = std::clamp(t, 0.0f, 1.0f);
    const std::size_t segments = points.size() - 1;
    float total = 0;
    for (std::size_t i = 0; i < segments; ++i) total += Distance(points[i], points[i + 1]);
    // The segment holding t and t's place in it; equal shares when every point is the same.
    std::size_t seg = segments - 1;
    float u = 1.0f;
    if (total > 0) {
        float at = t * total;
        for (std::size_t i = 0; i < segments; ++i) {
            const float len = Distance(points[i], points[i + 1]);
            // The last segment takes whatever rounding has left over, so a segment is always
            // found; the min below keeps u from passing 1.
            if (at <= len || i + 1 == segments) {
                seg = i;
                u = len > 0 ? std::min(at / len, 1.0f) : 1.0f;
                break;
            }
            at -= len;
        }
    } else {
        const float scaled = t * static_cast<float>(segments);
        // At t = 1 the scaled value equals the segment count, one past the last index, hence the
        // min; u then becomes 1.
        seg = std::min(static_cast<std::size_t>(scaled), segments - 1);
        u = scaled - static_cast<float>(seg);
    }
    const Vector3& p1 = points[seg];
    const Vector3& p2 = points[seg + 1];
    // An end segment lacks an outer neighbour, so its own end point stands in for it.
    const Vector3& p0 = seg > 0 ? points[seg - 1] : p1;
    const Vector3& p3 = seg + 2 < points.size() ? points[seg + 2] : p2;
    // Returns the stored point itself, so an end is met without rounding error.
    if (u >= 1.0f) return p2;
    return {CatmullRom1(p0.x, p1.x, p2.x, p3.x, u), CatmullRom1(p0.y, p1.y, p2.y, p3.y, u), CatmullRom1(p0.z, p1.z, p2.z, p3.z, u)};
}

void TweenSequence::RoomForStep() {
    if (steps_.size() < steps_.capacity()) return;
    // Room for a few steps at first and doubled after, the writers' list alike: a sequence the
    // runner hands out again keeps both, so a reused one rarely grows.
    const std::size_t room = std::max<std::size_t>(kFirstSteps, 2 * steps_.capacity());
    steps_.reserve(room);
    applies_.reserve(room);
}

// Begin is not called here but when the step is reached; it returns the writer that then receives
// the eased values. A negative duration becomes 0, and such a step writes its end value once.
TweenSequence& TweenSequence::Append(float duration, Begin begin, Ease ease) {
    RoomForStep();
    steps_.push_back({StepDef::Kind::Tween, std::max(duration, 0.0f), std::move(begin), ease, nullptr});
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float duration) {
    RoomForStep();
    steps_.push_back({StepDef::Kind::Interval, std::max(duration, 0.0f), nullptr, Ease::Linear, nullptr});
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(Callback callback) {
    RoomForStep();
    steps_.push_back({StepDef::Kind::Callback, 0.0f, nullptr, Ease::Linear, std::move(callback)});
    return *this;
}

TweenSequence& TweenSequence::OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

// The length of a single loop: neither repeats nor timed callbacks add to it.
float TweenSequence::Duration() const {
    float total = 0;
    for (const StepDef& s : steps_) total += s.duration;
    return total;
}

// The time counts from the start of a loop, so the callback runs again in each loop.
TweenSequence& TweenSequence::InsertCallback(float time, Callback callback) {
    timed_.push_back({std::max(time, 0.0f), std::move(callback)});
    // Kept in time order; callbacks of one time run in the order they were inserted.
    std::stable_sort(timed_.begin(), timed_.end(), [](const Timed& a, const Timed& b) { return a.at < b.at; });
    return *this;
}

TweenSequence& TweenSequence::SetLoops(int loops, LoopType type) {
    // -1 repeats without end; other values below 1, such as 0 or -5, mean a single run.
    loops_ = loops == -1 ? -1 : std::max(loops, 1);
    loopType_ = type;
    return *this;
}

// One call may finish several loops: an endless sequence of 0.2 given 0.5 completes two and ends
// up 0.1 into the third.
void TweenSequence::Step(float dt) {
    if (!IsActive() || paused_) return;
    float left = std::max(dt, 0.0f);
    elapsed_ += left;
    for (;;) {
        if (!RunLoop(left)) return;  // mid-loop, or stopped by a callback
        ++loopsDone_;
        if (loops_ >= 0 && loopsDone_ >= loops_) {
            Finish();
            return;
        }
        // Only the position is reset. The writers in applies_ stay, as later loops use them again.
        current_ = 0;
        currentBegun_ = false;
        apply_ = nullptr;
        loopTime_ = 0;
        // A timeline of no length would loop without end inside one step: one loop per step.
        if (Duration() <= 0 || left <= 0) return;
    }
}

// Plays from the current step until the time or the steps run out, taking what it uses from left.
// True means the loop was completed and the sequence is still active; false means it is waiting
// mid-loop or was stopped.
bool TweenSequence::RunLoop(float& left) {
    if (applies_.size() < steps_.size()) applies_.resize(steps_.size());
    // Every second loop of a Yoyo takes the steps from last to first and turns each tween's
    // progress around.
    const bool backwards = loopType_ == LoopType::Yoyo && loopsDone_ % 2 == 1;
    // Start of the time window this call covers, needed for the timed callbacks after loopTime_
    // has moved on.
    const float from = loopTime_;
    while (current_ < steps_.size()) {
        const std::size_t index = backwards ? steps_.size() - 1 - current_ : current_;
        StepDef& step = steps_[index];
        if (!currentBegun_) {
            currentBegun_ = true;
            stepTime_ = 0;
            apply_ = nullptr;
            if (step.kind == StepDef::Kind::Tween) {
                if (applies_.size() < steps_.size()) applies_.resize(steps_.size());
                // The start value is read once, when the step first begins.
                if (!applies_[index] && step.begin && loopsDone_ == 0) applies_[index] = step.begin();
                // Later loops find the writer made in the first one, so they replay from the same
                // start value and not from where the previous loop left the target.
                apply_ = applies_[index];
            }
        }
        if (step.kind == StepDef::Kind::Callback) {
            // Called from a copy: the callback may append to this sequence.
            if (auto callback = step.callback) callback();
            if (!IsActive()) return false;  // the callback killed the sequence
        } else {
            const float need = step.duration - stepTime_;
            // Takes no more than the step still needs, which leaves the rest for the following
            // steps. A step of length 0 uses nothing and is done at once.
            const float used = std::min(need, left);
            stepTime_ += used;
            loopTime_ += used;
            left -= used;
            const bool done = stepTime_ >= step.duration;
            if (apply_) {
                // A finished step gets exactly 1, not a rounded quotient. At 0.1 of 0.4 the
                // progress is 0.25, or 0.75 when running backwards.
                const float p = step.duration > 0 ? (done ? 1.0f : stepTime_ / step.duration) : 1.0f;
                apply_(Evaluate(step.ease, backwards ? 1.0f - p : p));
            }
            if (!IsActive()) return false;
            if (!done) {
                RunTimedCallbacks(from, loopTime_, false);
                return false;
            }
        }
        ++current_;
        currentBegun_ = false;
        apply_ = nullptr;
    }
    // Timed callbacks come after all writers and step callbacks of this call. At the loop's end
    // the window has no upper limit, so callbacks set later than the loop's length run here too.
    RunTimedCallbacks(from, loopTime_, true);
    return IsActive();
}

// The window includes from and leaves out to: a step from 0.2 to 0.5 runs a callback at 0.2, while
// one at 0.5 waits for the next step, which starts there. That way none runs twice or is missed.
// Times are not mirrored in backward loops.
void TweenSequence::RunTimedCallbacks(float from, float to, bool loopEnd) {
    // By index: a callback may insert more.
    for (std::size_t i = 0; i < timed_.size(); ++i) {
        const float at = timed_[i].at;
        if (at < from || (!loopEnd && at >= to)) continue;
        if (auto callback = timed_[i].callback) callback();
        if (!IsActive()) return;
    }
}

void TweenSequence::Finish() {
    // Set before the callback, so code called from it already finds the sequence complete.
    complete_ = true;
    if (auto done = onComplete_) done();
}

// Without complete it only sets the flag: targets stay as they are and no callback runs. With
// complete the current loop is played to its end at once, but loops still to come are left out.
void TweenSequence::Kill(bool complete) {
    if (!IsActive()) return;
    if (!complete) {
        killed_ = true;
        return;
    }
    // Run every remaining step of this loop to its end without waiting.
    if (applies_.size() < steps_.size()) applies_.resize(steps_.size());
    const bool backwards = loopType_ == LoopType::Yoyo && loopsDone_ % 2 == 1;
    const float from = loopTime_;
    while (current_ < steps_.size()) {
        const std::size_t index = backwards ? steps_.size() - 1 - current_ : current_;
        StepDef& step = steps_[index];
        // A step already under way keeps its writer; the others begin now, under the same
        // first-loop rule as in RunLoop.
        if (!currentBegun_) {
            apply_ = nullptr;
            if (step.kind == StepDef::Kind::Tween) {
                if (!applies_[index] && step.begin && loopsDone_ == 0) applies_[index] = step.begin();
                apply_ = applies_[index];
            }
        }
        if (step.kind == StepDef::Kind::Callback) {
            if (auto callback = step.callback) callback();
        }
        // The end value depends on the direction: a backward loop ends each tween at its start.
        if (apply_) apply_(Evaluate(step.ease, backwards ? 0.0f : 1.0f));
        ++current_;
        currentBegun_ = false;
        apply_ = nullptr;
    }
    // Runs the timed callbacks from the current loop time on; earlier ones had their turn in
    // previous steps.
    RunTimedCallbacks(from, Duration(), true);
    ++loopsDone_;
    Finish();
    killed_ = true;
}

TweenRunner& TweenRunner::Default() {
    static TweenRunner runner;
    return runner;
}

// A runner of its own, apart from Default. Both work alike, so the time they follow is decided by
// the dt passed to their Step.
TweenRunner& TweenRunner::Unscaled() {
    static TweenRunner runner;
    return runner;
}

// Puts each field back to its starting state while the cleared lists keep their room. A field
// added to the class has to be reset here too, or its value reaches the next user of the sequence.
void TweenSequence::Recycle() {
    label.clear();
    steps_.clear();
    applies_.clear();
    timed_.clear();
    loops_ = 1;
    loopsDone_ = 0;
    loopType_ = LoopType::Restart;
    loopTime_ = 0;
    current_ = 0;
    currentBegun_ = false;
    stepTime_ = 0;
    apply_ = nullptr;
    elapsed_ = 0;
    killed_ = false;
    complete_ = false;
    paused_ = false;
    onComplete_ = nullptr;
}

// The live list shares ownership with the caller, so a sequence plays on when the returned handle
// is dropped.
TweenHandle TweenRunner::Sequence(std::string_view label) {
    if (spare_.empty()) MakeSpares();
    TweenHandle seq = std::move(spare_.back());
    spare_.pop_back();
    seq->label.assign(label);
    live_.push_back(seq);
    ++started_;
    return seq;
}

void TweenRunner::MakeSpares() {
    // A batch is as large as the number made so far, within 1 and kKeepSpare: totals of 0, 1, 2
    // and 4 add 1, 1, 2 and 4 until the limit applies.
    const std::size_t more = std::clamp<std::size_t>(made_, 1, kKeepSpare);
    if (spare_.capacity() < kKeepSpare) spare_.reserve(kKeepSpare);
    for (std::size_t k = 0; k < more; ++k) {
        TweenHandle seq = std::allocate_shared<TweenSequence>(RecyclingAllocator<TweenSequence>{});
        seq->RoomForStep();
        seq->label.reserve(kLabelRoom);
        spare_.push_back(std::move(seq));
    }
    made_ += more;
}

TweenHandle TweenRunner::DelayedCall(float delay, TweenSequence::Callback callback, std::string_view label) {
    TweenHandle seq = Sequence(label);
    seq->AppendInterval(delay).AppendCallback(std::move(callback));
    return seq;
}

void TweenRunner::Step(float dt) {
    // Sequences started by a callback during this step first run in the next one.
    const std::size_t count = live_.size();
    // The second test covers a list that became shorter during a callback.
    for (std::size_t i = 0; i < count && i < live_.size(); ++i) {
        // A handle of its own keeps the sequence alive, and stays valid when a callback starts
        // another one and live_ moves its elements.
        TweenHandle seq = live_[i];
        seq->Step(dt);
    }
    // A spent sequence that only the runner holds is kept for reuse, emptied now; one that is
    // still held elsewhere waits until its holder lets go (it is left as it ended until then).
    const auto keepIfAlone = [this](TweenHandle& s) {
        // A count of 1 is the list's own handle, so nobody else can still see the sequence when it
        // is emptied.
        if (s.use_count() != 1) return false;
        if (spare_.size() < kKeepSpare) {
            if (spare_.capacity() < kKeepSpare) spare_.reserve(kKeepSpare);
            s->Recycle();
            spare_.push_back(std::move(s));
        }
        // Also true when the spare list is full: the entry is then erased and the sequence freed.
        return true;
    };
    std::erase_if(held_, keepIfAlone);
    std::erase_if(live_, [&](TweenHandle& s) {
        if (s->IsActive()) return false;
        // With the held list full, the runner lets go of a sequence still in use elsewhere; its
        // last holder frees it and it is not reused.
        if (!keepIfAlone(s) && held_.size() < kKeepSpare) {
            if (held_.capacity() == 0) held_.reserve(kKeepSpare);
            held_.push_back(std::move(s));
        }
        return true;
    });
}

// Ended sequences stay in live_ until the next Step sorts them out, so the list's size would count
// too many.
std::size_t TweenRunner::LiveCount() const {
    return static_cast<std::size_t>(std::count_if(live_.begin(), live_.end(), [](const TweenHandle& s) { return s->IsActive(); }));
}

}  // namespace Engine
