#include "platform/engine/Tween.h"

#include <algorithm>

namespace Engine {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return -t * (t - 2.0f);
    }
    return t;
}

TweenSequence& TweenSequence::Append(float duration, Begin begin, Ease ease) {
    steps_.push_back({StepDef::Kind::Tween, std::max(duration, 0.0f), std::move(begin), ease, nullptr});
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float duration) {
    steps_.push_back({StepDef::Kind::Interval, std::max(duration, 0.0f), nullptr, Ease::Linear, nullptr});
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    steps_.push_back({StepDef::Kind::Callback, 0.0f, nullptr, Ease::Linear, std::move(callback)});
    return *this;
}

TweenSequence& TweenSequence::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

float TweenSequence::Duration() const {
    float total = 0;
    for (const StepDef& s : steps_) total += s.duration;
    return total;
}

void TweenSequence::Step(float dt) {
    if (!IsActive() || paused_) return;
    float left = std::max(dt, 0.0f);
    elapsed_ += left;
    while (current_ < steps_.size()) {
        StepDef& step = steps_[current_];
        if (!currentBegun_) {
            currentBegun_ = true;
            stepTime_ = 0;
            apply_ = step.kind == StepDef::Kind::Tween && step.begin ? step.begin() : nullptr;
        }
        if (step.kind == StepDef::Kind::Callback) {
            // Called from a copy: the callback may append to this sequence.
            if (auto callback = step.callback) callback();
            if (!IsActive()) return;  // the callback killed the sequence
        } else {
            const float need = step.duration - stepTime_;
            const float used = std::min(need, left);
            stepTime_ += used;
            left -= used;
            const bool done = stepTime_ >= step.duration;
            if (apply_) apply_(step.duration > 0 ? Evaluate(step.ease, done ? 1.0f : stepTime_ / step.duration) : 1.0f);
            if (!IsActive()) return;
            if (!done) return;
        }
        ++current_;
        currentBegun_ = false;
        apply_ = nullptr;
    }
    Finish();
}

void TweenSequence::Finish() {
    complete_ = true;
    if (auto done = onComplete_) done();
}

void TweenSequence::Kill(bool complete) {
    if (!IsActive()) return;
    if (!complete) {
        killed_ = true;
        return;
    }
    // Run every remaining step to its end without waiting.
    while (current_ < steps_.size()) {
        StepDef& step = steps_[current_];
        if (!currentBegun_) apply_ = step.kind == StepDef::Kind::Tween && step.begin ? step.begin() : nullptr;
        if (step.kind == StepDef::Kind::Callback) {
            if (auto callback = step.callback) callback();
        }
        if (apply_) apply_(1.0f);
        ++current_;
        currentBegun_ = false;
        apply_ = nullptr;
    }
    Finish();
    killed_ = true;
}

TweenRunner& TweenRunner::Default() {
    static TweenRunner runner;
    return runner;
}

TweenHandle TweenRunner::Sequence(std::string label) {
    auto seq = std::make_shared<TweenSequence>();
    seq->label = std::move(label);
    live_.push_back(seq);
    ++started_;
    return seq;
}

TweenHandle TweenRunner::DelayedCall(float delay, std::function<void()> callback, std::string label) {
    TweenHandle seq = Sequence(std::move(label));
    seq->AppendInterval(delay).AppendCallback(std::move(callback));
    return seq;
}

void TweenRunner::Step(float dt) {
    // Sequences started by a callback during this step first run in the next one.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count && i < live_.size(); ++i) {
        TweenHandle seq = live_[i];
        seq->Step(dt);
    }
    std::erase_if(live_, [](const TweenHandle& s) { return !s->IsActive(); });
}

std::size_t TweenRunner::LiveCount() const {
    return static_cast<std::size_t>(std::count_if(live_.begin(), live_.end(), [](const TweenHandle& s) { return s->IsActive(); }));
}

}  // namespace Engine
