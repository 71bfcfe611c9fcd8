#pragma once
// Resumable per-frame tasks: C++20 coroutines that run until they await `NextFrame` and go on
// in the next frame, and the runner that steps them once per frame.
//
// A task may also await another task (`co_await SubTask(...)`): the sub-task runs its first
// slice at once, and while it waits the awaiting task waits with it; the awaiting task goes on
// in the same frame step in which the sub-task ends. An exception that ends the sub-task comes
// out of the `co_await`. Keep the awaited task and its arguments in named locals
// (`Task sub = Make(...); co_await std::move(sub);`): GCC 12 mishandles temporaries with
// non-trivial destructors inside a co_await expression.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Task {
public:
    struct promise_type {
        std::exception_ptr error;
        // The sub-task this task awaits; it lives in this task's frame while awaited.
        std::coroutine_handle<promise_type> child;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : h_(other.h_) { other.h_ = {}; }
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            h_ = other.h_;
            other.h_ = {};
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    bool Done() const { return !h_ || h_.done(); }
    // Runs the task (or the sub-task it awaits) to its next suspension; an exception that
    // ended the task comes out here.
    void Resume();

    // Awaiting a task runs it as a sub-task of the awaiting one.
    struct Awaiter {
        Handle child;
        bool await_ready();
        void await_suspend(Handle parent) noexcept { parent.promise().child = child; }
        void await_resume();
    };
    Awaiter operator co_await() && { return Awaiter{h_}; }

private:
    explicit Task(Handle h) : h_(h) {}
    void Destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    // One slice of the innermost awaited task; never throws (failures stay in the promise).
    static void Advance(Handle h);

    Handle h_;
};

// `co_await NextFrame{}` inside a task: go on at the next frame's task step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

// Steps its tasks once per frame, in start order. `Start` runs a task's first slice at once
// (up to its first wait), so a task with nothing to wait for ends before `Start` returns.
// A task that ends with an exception is dropped and handed to the failure handler; without
// one, the failure is raised from `Start` or at the end of `Update`.
class TaskRunner {
public:
    using Id = std::uint64_t;
    using FailureHandler = std::function<void(std::exception_ptr)>;

    TaskRunner() = default;
    explicit TaskRunner(FailureHandler onFailure) : onFailure_(std::move(onFailure)) {}
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    // The task's id (also when it ended within the call: it is no longer running then).
    Id Start(Task task);
    // Stops a running task where it waits: it never resumes and its locals are destroyed
    // (at once, or at the end of the current step when called from inside one). False for
    // unknown or ended ids.
    bool Stop(Id id);
    // One frame: each running task advances by one slice. Tasks started during the step run
    // their first slice at their start and wait for the next frame.
    void Update();

    bool IsRunning(Id id) const;
    std::size_t Count() const;
    // How many tasks ended with an exception so far.
    std::int32_t FailedCount() const { return failed_; }
    void SetFailureHandler(FailureHandler handler) { onFailure_ = std::move(handler); }

private:
    struct Entry {
        Id id;
        Task task;
        bool stopped = false;
    };
    // False when the task has ended (a failure was reported or kept to be raised).
    bool Run(Entry& entry);
    void Sweep();
    void RaisePending();

    std::vector<std::unique_ptr<Entry>> tasks_;
    Id nextId_ = 1;
    int depth_ = 0;  // > 0 while a task is being stepped
    std::int32_t failed_ = 0;
    FailureHandler onFailure_;
    std::exception_ptr pending_;
};

}  // namespace Engine
