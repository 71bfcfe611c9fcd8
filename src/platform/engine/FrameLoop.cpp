/*
 * Runs frames on demand and keeps the loaded scenes by name. Step ticks the clock first, because
 * the delta it then reads back from the clock feeds the fixed steps. Callbacks live in three
 * lists; Remove only marks an entry, and Step erases the marked ones after its last pass, so the
 * indexes of a running pass stay valid. The scene half shares no state with the loop and calls its
 * listeners from inside each load or unload.
 */
#include "platform/engine/FrameLoop.h"

#include <algorithm>
#include <cmath>

namespace Engine {

FrameLoop::FrameLoop(Clock& clock, float fixedDeltaTime) : clock_(clock), fixedDeltaTime_(0.02f) {
    SetFixedDeltaTime(fixedDeltaTime);
}

void FrameLoop::SetFixedDeltaTime(float step) {
    if (std::isfinite(step) && step > 0.0f) fixedDeltaTime_ = step;
}

FrameLoop::Id FrameLoop::Add(std::vector<Entry>& list, Callback cb) {
    const Id id = nextId_++;
    list.push_back({id, std::move(cb), false});
    return id;
}

bool FrameLoop::Remove(Id id) {
    for (auto* list : {&update_, &fixed_, &endOfFrame_})
        for (auto& e : *list)
            if (e.id == id && !e.removed) {
                e.removed = true;
                return true;
            }
    return false;
}

void FrameLoop::Run(std::vector<Entry>& list) {
    // Only the entries present when the pass began run; the list may grow meanwhile.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (list[i].removed) continue;
        auto cb = list[i].cb;  // the callback may add entries and move the list
        cb();
    }
}

void FrameLoop::Sweep() {
    for (auto* list : {&update_, &fixed_, &endOfFrame_})
        list->erase(std::remove_if(list->begin(), list->end(), [](const Entry& e) { return e.removed; }), list->end());
}

void FrameLoop::Step(float unscaledDelta) {
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0f) unscaledDelta = 0.0f;
    clock_.Tick(unscaledDelta);
    ++frameCount_;

    fixedAccumulator_ += clock_.DeltaTime();
    int steps = 0;
    // The remainder carries over: with a step of 0.02, a delta of 0.05 runs two steps and keeps
    // 0.01. The 1e-9 still grants a step when rounding leaves the sum a hair short.
    while (fixedAccumulator_ + 1e-9 >= fixedDeltaTime_ && steps < MaxFixedStepsPerFrame) {
        fixedAccumulator_ -= fixedDeltaTime_;
        ++steps;
        Run(fixed_);
    }
    // At the cap the backlog is dropped: a delta of 1 s at a step of 0.02 runs 8 steps and
    // discards the other 0.84 s.
    if (steps == MaxFixedStepsPerFrame && fixedAccumulator_ >= fixedDeltaTime_) fixedAccumulator_ = 0;

    Run(update_);

    // A task failure without a handler is raised once the frame is complete.
    std::exception_ptr failure;
    // Held back so that the end-of-frame callbacks and the sweep still run.
    try {
        tasks_.Update();
    } catch (...) {
        failure = std::current_exception();
    }

    Run(endOfFrame_);
    Sweep();
    if (failure) std::rethrow_exception(failure);
}

void SceneManager::SetActive(const std::string& name) {
    if (name == active_) return;
    const std::string previous = active_;
    active_ = name;
    for (const auto& fn : activeFns_) fn(previous, active_);
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    lastLoaded_ = name;
    if (mode == LoadSceneMode::Single) {
        const auto old = loaded_;
        // Emptied before the listeners run, so one that asks for the loaded scenes sees none of
        // the old ones.
        loaded_.clear();
        for (const auto& s : old)
            for (const auto& fn : unloadedFns_) fn(s);
    }
    loaded_.push_back(name);
    for (const auto& fn : loadedFns_) fn(name, mode);
    // An additive load takes over only when no scene is active.
    if (mode == LoadSceneMode::Single || active_.empty()) SetActive(name);
}

bool SceneManager::UnloadScene(const std::string& name) {
    auto it = std::find(loaded_.begin(), loaded_.end(), name);
    if (it == loaded_.end()) return false;
    loaded_.erase(it);
    for (const auto& fn : unloadedFns_) fn(name);
    if (active_ == name) SetActive(loaded_.empty() ? std::string() : loaded_.front());
    return true;
}

}  // namespace Engine
