#pragma once
// Moving from one scene to the next: the new scene is loaded on top of the old one (additively)
// and the old one is unloaded once the new one is in, one change at a time. The engine's scene
// loading is behind ISceneLoader; the change runs as a task of the engine's task runner.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Task.h"

namespace ZRScene {

struct SceneHandle {
    std::string name;
};

// A scene load or unload under way; done once the engine has finished it.
struct SceneOperation {
    bool isDone = false;
};

class ISceneLoader {
public:
    virtual ~ISceneLoader() = default;
    virtual std::shared_ptr<SceneOperation> LoadSceneAdditive(const std::string& sceneName) = 0;
    virtual std::shared_ptr<SceneOperation> UnloadScene(const SceneHandle& scene) = 0;
};

// A loader whose loads and unloads finish after a set number of frames (Step once per frame);
// it records what it was asked ("load X", "unload Y", in order) and which scenes are loaded.
class SteppedSceneLoader final : public ISceneLoader {
public:
    explicit SteppedSceneLoader(int framesPerOperation = 1) : frames_(framesPerOperation) {}
    std::shared_ptr<SceneOperation> LoadSceneAdditive(const std::string& sceneName) override;
    std::shared_ptr<SceneOperation> UnloadScene(const SceneHandle& scene) override;
    void Step();

    std::vector<std::string> calls;
    std::vector<std::string> loaded;

private:
    struct Pending {
        std::shared_ptr<SceneOperation> op;
        int framesLeft;
        bool load;
        std::string scene;
    };
    int frames_;
    std::vector<Pending> pending_;
};

class SceneHelper {
public:
    // Fails with "SceneHelper should be singleton" while another helper lives.
    SceneHelper(ISceneLoader& loader, Engine::TaskRunner& tasks);
    ~SceneHelper();
    SceneHelper(const SceneHelper&) = delete;
    SceneHelper& operator=(const SceneHelper&) = delete;

    static SceneHelper* Instance();

    // Starts the change and returns at once. A change asked for while another is under way is
    // refused: it logs the error "already loading scene." and gives false, so the caller knows
    // that nothing happens; the running change goes on undisturbed. The refusal is not thrown
    // inside the change's task: a task that throws is rethrown out of the task runner's update
    // (no failure handler is set on it), so the refusal would escape the frame that asked.
    bool StartSceneChange(const SceneHandle& oldScene, const std::string& newSceneName);

    // The scene the last change loaded; none before the first change.
    const std::optional<std::string>& LastLoadedSceneName() const { return lastLoaded_; }
    bool IsLoading() const { return sceneLoading_; }

private:
    Engine::Task Change(SceneHandle oldScene, std::string newSceneName);

    ISceneLoader& loader_;
    Engine::TaskRunner& tasks_;
    bool sceneLoading_ = false;
    std::optional<std::string> lastLoaded_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ZRScene
