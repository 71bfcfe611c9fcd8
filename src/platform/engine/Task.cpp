/*
 * Steps coroutine tasks, each running to its next suspension with an awaited child going first.
 * TaskRunner gives its tasks one step per Update; ended ones leave the list only when depth_ is
 * back at 0, so a running task may start or stop others. A failure goes to the handler, or the
 * first one is kept and rethrown after the sweep.
 */
#include "platform/engine/Task.h"

#include <algorithm>

namespace Engine {

void Task::Advance(Handle h) {
    auto& promise = h.promise();
    if (promise.child) {
        Advance(promise.child);
        if (!promise.child.done()) return;
        // A finished coroutine must not be resumed again, so the child is dropped before the
        // parent goes on, in this same step.
        promise.child = {};
    }
    h.resume();
}

void Task::Resume() {
    if (Done()) return;
    Advance(h_);
    if (h_.done() && h_.promise().error) {
        auto error = h_.promise().error;
        // Cleared before throwing, so a failure is reported once.
        h_.promise().error = nullptr;
        std::rethrow_exception(error);
    }
}

bool Task::Awaiter::await_ready() {
    if (!child || child.done()) return true;
    // The child takes its first step at once; if that finishes it, the parent goes on without
    // suspending.
    Advance(child);
    return child.done();
}

void Task::Awaiter::await_resume() {
    if (child && child.done() && child.promise().error) {
        auto error = child.promise().error;
        child.promise().error = nullptr;
        // Surfaces in the parent at its co_await, where it can be caught.
        std::rethrow_exception(error);
    }
}

TaskRunner::Id TaskRunner::Start(Task task) {
    auto entry = std::make_unique<Entry>(Entry{nextId_++, std::move(task), false});
    // Copied now, as the sweep below may destroy the entry when the first step already ends the
    // task.
    const Id id = entry->id;
    Entry* raw = entry.get();
    tasks_.push_back(std::move(entry));
    Run(*raw);
    if (depth_ == 0) {
        Sweep();
        RaisePending();
    }
    return id;
}

bool TaskRunner::Stop(Id id) {
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
        Entry& e = **it;
        if (e.id != id || e.stopped || e.task.Done()) continue;
        e.stopped = true;
        if (depth_ == 0) Sweep();  // nothing is running: its frame goes now
        return true;
    }
    return false;
}

namespace {
// Marks the runner busy for a scope, also when a failure handler throws.
struct Busy {
    int& depth;
    explicit Busy(int& d) : depth(d) { ++depth; }
    ~Busy() { --depth; }
};
}  // namespace

bool TaskRunner::Run(Entry& entry) {
    Busy busy(depth_);
    try {
        entry.task.Resume();
    } catch (...) {
        entry.stopped = true;
        ++failed_;
        if (onFailure_) {
            onFailure_(std::current_exception());
        } else if (!pending_) {
            // Later failures are dropped while one is waiting.
            pending_ = std::current_exception();
        }
    }
    return !entry.stopped && !entry.task.Done();
}

void TaskRunner::Update() {
    // Only the tasks present when the step began run; the list may grow meanwhile.
    {
        Busy busy(depth_);
        const std::size_t n = tasks_.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Index and entry pointer both survive the list growing during Run, as each entry has
            // its own allocation.
            Entry* e = tasks_[i].get();
            if (!e->stopped && !e->task.Done()) Run(*e);
        }
    }
    if (depth_ == 0) {
        Sweep();
        RaisePending();
    }
}

bool TaskRunner::IsRunning(Id id) const {
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [id](const std::unique_ptr<Entry>& e) { return e->id == id && !e->stopped && !e->task.Done(); });
}

std::size_t TaskRunner::Count() const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const std::unique_ptr<Entry>& e) {
        return !e->stopped && !e->task.Done();
    }));
}

void TaskRunner::Sweep() {
    // Ended tasks leave the list first and are destroyed after: the destructors of their
    // locals may start or stop other tasks.
    std::vector<std::unique_ptr<Entry>> ended;
    for (auto& e : tasks_)
        if (e->stopped || e->task.Done()) ended.push_back(std::move(e));
    std::erase_if(tasks_, [](const std::unique_ptr<Entry>& e) { return e == nullptr; });
    // Keeps a Start or Stop made by those destructors from sweeping again inside this sweep.
    Busy busy(depth_);
    ended.clear();
}

void TaskRunner::RaisePending() {
    if (!pending_) return;
    auto failure = pending_;
    pending_ = nullptr;
    std::rethrow_exception(failure);
}

}  // namespace Engine
