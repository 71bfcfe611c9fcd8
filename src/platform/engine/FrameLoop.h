#pragma once
// The engine's frame driver. Each frame the loop advances the clock, runs as many fixed
// steps as the scaled time since the last one allows (physics-style, at a constant step),
// then every per-frame callback in registration order, then the resumable tasks, then the
// end-of-frame callbacks (the web step goes there, after every component's own step).
// The headless loop is driven by hand: tests and the client's main job call `Step`.
#include "platform/engine/Clock.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A resumable per-frame task: a coroutine that runs until its first suspension when it is
// started and then resumes once per frame at each `co_await NextFrame{}`.
class Task {
public:
    struct promise_type {
        std::exception_ptr error;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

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
    // Runs the coroutine to its next suspension; an exception it raised comes out here.
    void Resume();

private:
    explicit Task(std::coroutine_handle<promise_type> h) : h_(h) {}
    void Destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    std::coroutine_handle<promise_type> h_;
};

// `co_await NextFrame{}` inside a Task: resume at the next frame's task step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

class FrameLoop {
public:
    using Id = std::uint64_t;
    using Callback = std::function<void()>;
    // Called with the exception of a task that failed; the task is dropped. Without a
    // handler the first failure of a frame is raised from `Step` once the frame is over.
    using TaskFailure = std::function<void(std::exception_ptr)>;

    explicit FrameLoop(Clock& clock, float fixedDeltaTime = 0.02f);

    // Per-frame callbacks in registration order; a callback added during a frame first runs
    // in the next frame, one removed during a frame no longer runs in it.
    Id AddUpdate(Callback cb) { return Add(update_, std::move(cb)); }
    Id AddFixedUpdate(Callback cb) { return Add(fixed_, std::move(cb)); }
    Id AddEndOfFrame(Callback cb) { return Add(endOfFrame_, std::move(cb)); }
    bool Remove(Id id);

    // Starts a task: it runs at once to its first suspension, then once per frame.
    Id StartTask(Task task);
    bool StopTask(Id id);
    std::size_t TaskCount() const { return tasks_.size(); }
    void SetTaskFailureHandler(TaskFailure handler) { onTaskFailure_ = std::move(handler); }

    // One frame that lasted `unscaledDelta` seconds of real time.
    void Step(float unscaledDelta);

    float FixedDeltaTime() const { return fixedDeltaTime_; }
    // Steps of 0 or less (or not a number) are refused: the fixed step stays as it was.
    void SetFixedDeltaTime(float step);
    // At most this many fixed steps in one frame, so a long stall cannot snowball.
    int MaxFixedStepsPerFrame = 8;
    std::uint64_t FrameCount() const { return frameCount_; }
    Clock& GetClock() { return clock_; }

private:
    struct Entry {
        Id id;
        Callback cb;
        bool removed = false;
    };
    struct TaskEntry {
        Id id;
        Task task;
        bool stopped = false;
    };
    Id Add(std::vector<Entry>& list, Callback cb);
    void Run(std::vector<Entry>& list);
    void RunTask(TaskEntry& entry);
    void Sweep();

    Clock& clock_;
    float fixedDeltaTime_;
    double fixedAccumulator_ = 0;
    std::uint64_t frameCount_ = 0;
    Id nextId_ = 1;
    std::vector<Entry> update_, fixed_, endOfFrame_;
    std::vector<std::unique_ptr<TaskEntry>> tasks_;
    TaskFailure onTaskFailure_;
    std::exception_ptr pendingFailure_;
};

// The scenes of the application, by name. Loading a scene in single mode unloads every
// loaded scene first (each tells the unloaded listeners), then loads the new one (the loaded
// listeners hear it with the mode), and makes it the active scene.
class SceneManager {
public:
    enum class LoadSceneMode { Single, Additive };
    using LoadedFn = std::function<void(const std::string& scene, LoadSceneMode mode)>;
    using UnloadedFn = std::function<void(const std::string& scene)>;
    using ActiveChangedFn = std::function<void(const std::string& previous, const std::string& next)>;

    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // False when the scene is not loaded.
    bool UnloadScene(const std::string& name);

    const std::string& ActiveScene() const { return active_; }
    // The name of the scene most recently asked to load; empty before the first load.
    const std::string& LastLoadedSceneName() const { return lastLoaded_; }
    const std::vector<std::string>& LoadedScenes() const { return loaded_; }

    void OnSceneLoaded(LoadedFn fn) { loadedFns_.push_back(std::move(fn)); }
    void OnSceneUnloaded(UnloadedFn fn) { unloadedFns_.push_back(std::move(fn)); }
    void OnActiveSceneChanged(ActiveChangedFn fn) { activeFns_.push_back(std::move(fn)); }

private:
    void SetActive(const std::string& name);

    std::vector<std::string> loaded_;
    std::string active_;
    std::string lastLoaded_;
    std::vector<LoadedFn> loadedFns_;
    std::vector<UnloadedFn> unloadedFns_;
    std::vector<ActiveChangedFn> activeFns_;
};

}  // namespace Engine
