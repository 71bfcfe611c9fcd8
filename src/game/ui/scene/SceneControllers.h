#pragma once
// The controllers of the start-up scenes ("LaunchScene", "Launch2Scene", "Launch3Scene",
// "TestMainScene"): each watches the Start context's launch state and, when its moment comes,
// asks the scene helper to change from its own scene to the next, once. And the battle field's
// fade mask.
//
// A controller lives on the root object of its scene; `SceneName` is the name of that scene
// (the scene the change unloads), set by whoever builds the scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/framework/SnapshotScreen.h"
#include "game/ui/scene/SceneRefs.h"
#include "game/backend/ServerFeedback.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/SceneObject.h"

namespace UI {
class LocalizedText;
}

namespace Engine {
struct Image;
}

namespace UI {

// What every scene controller shares: its scene's name and the one request it may make.
class SceneController : public Engine::Behaviour, public UI::SceneRefHolder {
public:
    std::string SceneName;
    // Asks the scene helper for the change; false when no helper is bound or it refused.
    bool ChangeScene(const std::string& nextScene);
};

class LaunchSceneController : public SceneController {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<LaunchSceneController>(*this); }
    std::string NextSceneName = "Launch2Scene";
    void Update() override;
    bool sceneFinished() const { return _sceneFinished; }

private:
    bool _sceneFinished = false;
};

class Launch2SceneController : public SceneController {
public:
    Launch2SceneController() = default;
    Launch2SceneController(const Launch2SceneController& other);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Launch2SceneController>(*this); }
    std::string NextSceneName = "LoadingScene";
    Engine::SceneObject* canvasTransform = nullptr;

    void Awake() override;
    // Creates "LaunchSceneUI" (package "scene_ui") under canvasTransform and listens to the
    // game server's transport-level feedback.
    void Start() override;
    void Update() override;
    // In PendServerStatus the server status is asked again; in any other state the
    // application quits.
    void OnNetErrorUserFeedback(const std::string& errType);
    bool sceneFinished() const { return _sceneFinished; }

private:
    float _transitTime = 1.0f;
    bool _sceneFinished = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Q407::Backend::ServerFeedbackListeners feedback_;
};

class Launch3SceneController : public SceneController {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Launch3SceneController>(*this); }
    std::string NextSceneName = "LoadingScene";
    Engine::Image* fade = nullptr;
    // The object of the fade image (a template reference).
    Engine::SceneObject* fadeObject = nullptr;
    static constexpr float FADE_TIME = 0.5f;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    enum class Fade { None, In, Out };
    void PlayFade(bool fadeIn, std::function<void()> done);
    float _transitTime = 2.0f;
    bool _sceneStarted = false;
    Fade fading_ = Fade::None;
    float alpha_ = 0;
    std::function<void()> fadeDone_;
};

// The test main scene is a test tool: a client built without the test tools has none.
#if ZR_TEST_TOOLS
class TestMainSceneController : public SceneController {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TestMainSceneController>(*this); }
    // Creates "SceneUI/TestMainSceneUI" (package "ui") under itself and binds its buttons.
    void Awake() override;
    void GotoNext();
    void LoadBattleScene();
    bool sceneFinished() const { return _sceneFinished; }

private:
    bool _sceneFinished = false;
};

// The test main view: its buttons (bound by the scene's controller), the build, data,
// live-operations and plan versions and the server address under "VersionInfo", and the
// account-snapshot screen its snapshot button shows (a successful load leaves for the title).
class TestMainSceneUI : public Engine::Behaviour, public UI::SceneRefHolder {
public:
    TestMainSceneUI() = default;
    TestMainSceneUI(const TestMainSceneUI& o);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TestMainSceneUI>(*this); }
    Engine::SceneObject* StartGame = nullptr;
    Engine::SceneObject* GoToTitle = nullptr;
    Engine::SceneObject* TestScene1 = nullptr;
    Engine::SceneObject* SnapshotButton = nullptr;
    Engine::SceneObject* SnapshotUI = nullptr;
    UI::LocalizedText *_version = nullptr, *_dataRev = nullptr, *_operaRev = nullptr, *_planName = nullptr,
                      *_serverURL = nullptr;
    void Awake() override;
    void Start() override;
    // Showing the view: the version texts found, the snapshot handlers added (once); hiding it
    // removes them.
    void OnEnable() override { OnShown(); }
    void OnDisable() override { OnHidden(); }
    void OnShown();
    void OnHidden();
    void OnSnapshotButton();
    void OnSnapshotCloseButton();
    void OnSnapshotLoaded();

private:
    UI::ISnapshotScreen* Snapshot() const { return snapshot_; }
    UI::ISnapshotScreen* snapshot_ = nullptr;
    struct Handler {
        Engine::UIEvent<>* event = nullptr;
        std::uint64_t id = 0;
    };
    std::vector<Handler> handlers_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

#endif  // ZR_TEST_TOOLS

// The black mask over a battle field: transparent, opaque, fading, or waiting for a delayed
// fade to opaque (which ResetFadeMask cancels and FadeIn does not).
class FadeMask : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FadeMask>(*this); }
    float FadeInDelay = 0.5f;
    float FadeOutDelay = 0.5f;
    float FadeOutStartInterval = 1.0f;

    // Creates "Mask" (package "battle") under itself and keeps its image; without the template
    // the mask is an image of its own object.
    void Awake() override;
    void Update() override;
    void ResetFadeMask(bool transparent);
    void FadeIn();
    void FadeOut(bool noDelay);
    void StartFadeOut();

    float alpha() const;
    bool fadeOutPending() const { return pendingDelay_ >= 0; }

private:
    void TweenTo(float target, float seconds);
    Engine::Image* _spriteRenderer = nullptr;
    float from_ = 0, to_ = 0, duration_ = 0, elapsed_ = 0;
    bool tweening_ = false;
    float pendingDelay_ = -1;
};

// Turns its object about its own forward axis while the pointer drags over it: minus the
// drag's horizontal movement times rotSpeed times 0.017453292 degrees a drag event.
class Spinner : public Engine::Behaviour, public Engine::IDragHandler {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Spinner>(*this); }
    float rotSpeed = 20.0f;
    void OnDrag(Engine::PointerEventData& e) override;
};

// A test figure: when it starts, the skeletal body of its object wears a skin assembled from
// parts ("body" and "weapon" of the maid costume, effect "001"); a part the skeleton data does
// not have adds nothing.
class CharTestSetup : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CharTestSetup>(*this); }
    static constexpr const char* kSkinName = "UnitSkinGenerated";
    void Start() override;
};

}  // namespace UI
