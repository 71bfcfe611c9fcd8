#pragma once
// The engine's frame driver. Each frame the loop advances the clock, runs as many fixed
// steps as the scaled time since the last one allows (physics-style, at a constant step),
// then every per-frame callback in registration order, then the resumable tasks, then the
// end-of-frame callbacks (the web step goes there, after every component's own step).
// The headless loop is driven by hand: tests and the client's main job call `Step`.
#include "platform/engine/Clock.h"
#include "platform/engine/Task.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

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
    TaskRunner::Id StartTask(Task task) { return tasks_.Start(std::move(task)); }
    bool StopTask(TaskRunner::Id id) { return tasks_.Stop(id); }
    std::size_t TaskCount() const { return tasks_.Count(); }
    void SetTaskFailureHandler(TaskFailure handler) { tasks_.SetFailureHandler(std::move(handler)); }
    // The loop's tasks, for code that starts and stops tasks without driving frames.
    TaskRunner& Tasks() { return tasks_; }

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
    Id Add(std::vector<Entry>& list, Callback cb);
    void Run(std::vector<Entry>& list);
    void Sweep();

    Clock& clock_;
    float fixedDeltaTime_;
    double fixedAccumulator_ = 0;
    std::uint64_t frameCount_ = 0;
    Id nextId_ = 1;
    std::vector<Entry> update_, fixed_, endOfFrame_;
    TaskRunner tasks_;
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
