#pragma once
// The title scene "LoadingScene": its controller (title view, music and screen settings, the
// touch to start, the login-failure and network-feedback rules, the warm-up and the change to
// the battle scene), the title view (title animations, edition texts, the download bar), the
// title's sound-effect hook and the build-version text.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/ui/scene/SceneRefs.h"
#include "game/ui/scene/ServerFeedback.h"
#include "platform/engine/SceneObject.h"

namespace Engine {
class ControllerAnimator;
struct Text;
class Button;
}  // namespace Engine

namespace UI {

class LoadingSceneUI : public Engine::Behaviour, public SceneRefHolder {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<LoadingSceneUI>(*this); }
    Engine::SceneObject* TestControls = nullptr;
    Engine::SceneObject* TouchToStartArea = nullptr;
    Engine::SceneObject* TouchShowTestCtrls = nullptr;
    Engine::SceneObject* TitleOrg = nullptr;
    Engine::SceneObject* TitleChina = nullptr;
    Engine::SceneObject* TouchToStartText = nullptr;
    Engine::SceneObject* CopyrightText = nullptr;
    Engine::SceneObject* ChinaHealthyText = nullptr;
    Engine::SceneObject* DataCKGaugeBar = nullptr;
    Engine::SceneObject* DataCKGauge = nullptr;
    Engine::SceneObject* DataCKGaugeText = nullptr;
    Engine::SceneObject* GaugeNoticeText = nullptr;
    Engine::SceneObject* animBGAni = nullptr;
    Engine::SceneObject* animCI = nullptr;

    static constexpr float ANIM_DELAY_TIME = 4.0f;
    // The publisher's fixed copyright line of its edition.
    static constexpr const char* PublisherCopyright = "(C) ZR Games. Published under licence.";

    void Awake() override;
    void Start() override;
    void Update() override;

    bool gaugeShown() const;
    bool isPlayingAnimBgIdle() const { return isPlayingAnimBgIdle_; }

private:
    void UpdateGauge();
    float animDelayTime = 0;
    bool isPlayingAnimBgIdle_ = false;
};

// The title artwork of the configured language, when the title starts: every artwork is hidden,
// then the one of the local configuration's language shown (both Chinese forms share one; a
// language without artwork shows none). Without a configuration the artwork stays as authored.
class TitleLangauge : public Engine::Behaviour, public SceneRefHolder {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TitleLangauge>(*this); }
    Engine::SceneObject *Korean = nullptr, *English = nullptr, *Japanse = nullptr, *Chinese = nullptr,
                        *German = nullptr, *French = nullptr, *Thai = nullptr;
    void Awake() override;
    void Start() override;
    // Hides every artwork, then shows the language's.
    void Show(GameEnums::SystemLanguage language);
};

// The title animation's event "PlayTitleScreenThrowKnifeSfx" plays "INTRO_HIT".
class UITitleScreenSfx : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UITitleScreenSfx>(*this); }
    void Awake() override;
    void PlayTitleScreenThrowKnifeSfx();
};

// The build's version; outside the production setting, from the game-data step on, also the
// build type, server mode and the first six characters of both data hashes.
class BuildVersion : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BuildVersion>(*this); }
    void Start() override;
    void Update() override;
};

// The version line BuildVersion shows (pure, for the rule's table).
std::string BuildVersionText(const std::string& fullVersion, bool production, bool beyondGameData, const std::string& buildType,
                             const std::string& serverMode, const std::string& gameDataHash, const std::string& operaHash);


class LoadingSceneController : public Engine::Behaviour, public UI::SceneRefHolder {
public:
    LoadingSceneController();
    LoadingSceneController(const LoadingSceneController& other);
    ~LoadingSceneController() override;
    std::unique_ptr<Engine::Component> Clone() const override;

    std::string SceneName = "LoadingScene";
    Engine::SceneObject* RootCanvas = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Restart();
    // The touch to start.
    void GotoNext();
    void ProcessStates();
    // The launch-state and login-state listeners on the Start context's listener entity
    // (registered when the scene starts, removed when the object is destroyed).
    void OnStartAnyLaunchState(int32_t launchState);
    void OnStartAnyLoginState(int32_t loginState);
    void OnNetErrorUserFeedback(const std::string& errType);

    UI::LoadingSceneUI* view() const { return view_; }
    bool readyForNext() const { return _readyForNext; }
    bool nextTriggered() const { return _nextTriggered; }
    bool sceneFinished() const { return _sceneFinished; }
    bool skipTestMain() const { return _skipTestMain; }
    // The scene the warm-up changed to (empty before).
    const std::string& changedTo() const { return changedTo_; }

private:
    struct WarmUp;
    struct Listener;
    std::unique_ptr<Listener> listener_;
    void StartView();
    void BindTestControls();
    void StepWarmUp();
    bool Change(const std::string& next);
    // What the object's destruction ends: the listeners and the icons taken for the warm-up.
    void Teardown();

    bool _readyForNext = false;
    bool _nextTriggered = false;
    bool _sceneFinished = false;
    bool _skipTestMain = true;
    bool _showConsole = false;
    bool started_ = false;
    bool listening_ = false;
    Engine::SceneObject* _btnRestart = nullptr;
    Engine::SceneObject* _btnGotoNext = nullptr;
    Engine::SceneObject* _btnRemoveConsole = nullptr;
    Engine::SceneObject* _btnLanguage = nullptr;
    Engine::ControllerAnimator* _sceneAnim = nullptr;
    UI::LoadingSceneUI* view_ = nullptr;
    std::shared_ptr<WarmUp> warmUp_;
    std::string changedTo_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    ServerFeedbackListeners feedback_;
};

}  // namespace UI
