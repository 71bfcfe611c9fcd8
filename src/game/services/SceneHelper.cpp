/*
 * Runs a scene change as a coroutine that starts a load, polls it frame by frame, then does the
 * same for the unload. A flag held through both phases turns away a second request, and a
 * function-local static points to the live helper. The stepped loader stands in for the engine by
 * counting down frames on each pending operation.
 */
#include "game/services/SceneHelper.h"

#include <algorithm>

#include "game/base/Log.h"
#include "game/base/ZRException.h"

namespace ZRScene {

namespace {
SceneHelper*& Current() {
    static SceneHelper* current = nullptr;
    return current;
}
}  // namespace

std::shared_ptr<SceneOperation> SteppedSceneLoader::LoadSceneAdditive(const std::string& sceneName) {
    calls.push_back("load " + sceneName);
    auto op = std::make_shared<SceneOperation>();
    pending_.push_back({op, frames_, true, sceneName});
    return op;
}

std::shared_ptr<SceneOperation> SteppedSceneLoader::UnloadScene(const SceneHandle& scene) {
    calls.push_back("unload " + scene.name);
    auto op = std::make_shared<SceneOperation>();
    pending_.push_back({op, frames_, false, scene.name});
    return op;
}

void SteppedSceneLoader::Step() {
    for (auto& p : pending_) {
        // With framesLeft 3 the operation finishes on the third Step; with 1 or less it finishes
        // on the first.
        if (--p.framesLeft > 0) continue;
        p.op->isDone = true;
        if (p.load) {
            loaded.push_back(p.scene);
        } else {
            loaded.erase(std::remove(loaded.begin(), loaded.end(), p.scene), loaded.end());
        }
    }
    // Finished entries go after the loop, since erasing inside it would invalidate the iteration.
    // Callers still see isDone through their shared pointer.
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [](const Pending& p) { return p.op->isDone; }),
                   pending_.end());
}

SceneHelper::SceneHelper(ISceneLoader& loader, Engine::TaskRunner& tasks) : loader_(loader), tasks_(tasks) {
    if (Current()) throw ZRException("SceneHelper should be singleton");
    Current() = this;
}

SceneHelper::~SceneHelper() {
    *alive_ = false;
    if (Current() == this) Current() = nullptr;
}

SceneHelper* SceneHelper::Instance() { return Current(); }

bool SceneHelper::StartSceneChange(const SceneHandle& oldScene, const std::string& newSceneName) {
    ZR::Log::Debug("SceneChange: SceneHelper - StartSceneChange " + oldScene.name + " -> " + newSceneName);
    if (sceneLoading_) {
        ZR::Log::Error("already loading scene.");
        return false;
    }
    tasks_.Start(Change(oldScene, newSceneName));
    return true;
}

// Both arguments are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first suspension.
Engine::Task SceneHelper::Change(SceneHandle oldScene, std::string newSceneName) {
    // This copy lives in the coroutine's frame, so the check after each resume reads no member of
    // a helper that may be gone.
    const std::shared_ptr<bool> alive = alive_;
    sceneLoading_ = true;
    ZR::Log::Debug("SceneChange: SceneHelper - calling LoadSceneAsync " + newSceneName + " / Additive");
    const std::shared_ptr<SceneOperation> load = loader_.LoadSceneAdditive(newSceneName);
    while (!load->isDone) {
        co_await Engine::NextFrame{};
        if (!*alive) co_return;
    }
    ZR::Log::Debug("SceneChange: SceneHelper - new scene loaded " + newSceneName);
    lastLoaded_ = newSceneName;
    ZR::Log::Debug("SceneChange: SceneHelper - calling UnloadSceneAsync " + oldScene.name);
    const std::shared_ptr<SceneOperation> unload = loader_.UnloadScene(oldScene);
    while (!unload->isDone) {
        co_await Engine::NextFrame{};
        if (!*alive) co_return;
    }
    ZR::Log::Debug("SceneChange: SceneHelper - old scene unloaded " + oldScene.name);
    // Cleared after the unload, so a change asked for while the old scene is still leaving is
    // refused, although lastLoaded_ already names the new one.
    sceneLoading_ = false;
}

}  // namespace ZRScene
