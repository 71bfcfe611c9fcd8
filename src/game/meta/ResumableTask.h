#pragma once
// Resumable per-frame tasks: a C++20 coroutine that runs until it awaits NextFrame and goes on
// in the next frame, stepped by a TaskRunner once per frame. A task that ends with an
// exception stops there; the runner logs the failure as an error and drops the task.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Meta {

// co_await NextFrame{} hands control back to the frame loop until the next step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

class ResumableTask {
public:
    struct promise_type {
        std::exception_ptr error;
        ResumableTask get_return_object() { return ResumableTask(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    ResumableTask() = default;
    ResumableTask(ResumableTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    ResumableTask& operator=(ResumableTask&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ResumableTask(const ResumableTask&) = delete;
    ResumableTask& operator=(const ResumableTask&) = delete;
    ~ResumableTask() { Destroy(); }

    // Runs the task up to its next NextFrame or its end; false once it has ended.
    bool Step() {
        if (Done()) return false;
        handle_.resume();
        return !handle_.done();
    }
    bool Done() const { return !handle_ || handle_.done(); }
    // The exception the task ended with, if any.
    std::exception_ptr Error() const { return handle_ ? handle_.promise().error : nullptr; }

private:
    explicit ResumableTask(Handle handle) : handle_(handle) {}
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Steps its tasks once per frame, like an engine component running coroutines. Start runs the
// task's first slice at once (up to its first NextFrame).
class TaskRunner {
public:
    using TaskId = std::uint64_t;

    // The id of the task while it runs; a task that ended within Start has run out already.
    TaskId Start(ResumableTask task);
    // Stops a running task where it waits: it never resumes (its locals are destroyed). An
    // owner that a task refers to cancels it before it goes. Unknown or ended ids: nothing.
    void Cancel(TaskId id);
    // One frame: each running task advances by one slice, in start order. Tasks started
    // during the frame run their first slice at their start and wait for the next frame.
    void Update();
    std::size_t RunningCount() const;
    // How many tasks ended with an exception so far.
    int32_t FailedCount() const { return failed_; }

private:
    struct Running {
        TaskId id;
        std::unique_ptr<ResumableTask> task;
        bool cancelled = false;
    };
    // False when the task has ended (and was reported when it failed).
    bool StepAndReport(ResumableTask& task);

    std::vector<Running> tasks_;
    TaskId nextId_ = 1;
    bool updating_ = false;
    int32_t failed_ = 0;
};

}  // namespace Meta
