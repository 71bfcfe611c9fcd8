/*
 * Moves the client from scene to scene: a controller waits in Update for the launch state, a timer
 * or a fade, then asks the scene helper for the change. Flags or a spent timer keep a controller
 * from asking again. Clock, contexts, assets and helper come from the scene environment and are
 * checked for null before use. Beside the launch scenes stand the test main scene, built with the
 * test tools only, the battle's fade mask, a drag spinner and a dressed test figure.
 */
#include "game/ui/scene/SceneControllers.h"

#include <algorithm>

#include "contexts/StartContext.h"
#include "contexts/WorldContext.h"
#include "game/backend/GameServer.h"
#include "game/base/Log.h"
#include "game/meta/AssetService.h"
#include "game/services/SceneHelper.h"
#include "game/start/StartFacade.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/SceneEnv.h"
#include "game/views/UnitSkin.h"
#include "platform/engine/AppHelper.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Effects.h"
#include "platform/engine/Skeleton.h"
#include "platform/engine/UIControls.h"

namespace UI {

namespace {

using Start::LaunchState;

// The scenes' environment of the set a scene's component was made under.
const UI::SceneEnv& Env(const Engine::Component& at) { return UI::SceneEnv::Of(at); }

// Unscaled, so the launch timers and fades ignore the game's time scale; without a clock it is 0
// and they stand still.
float FrameTime(const Engine::Component& at) { return Env(at).clock ? Env(at).clock->UnscaledDeltaTime() : 0.0f; }

LaunchState Launch(const Engine::Component& at) {
    StartContext* start = Env(at).start;
    return start && start->hasStartLaunchState() ? start->startLaunchState().Value : LaunchState::Init;
}

// A scene change is still running (the one that brought the scene may still be unloading the
// scene before it): a new change would be refused, so a transit waits for it.
bool ChangeRunning(const Engine::Component& at) { return Env(at).scenes != nullptr && Env(at).scenes->IsLoading(); }

#if ZR_TEST_TOOLS
void BindClick(Engine::SceneObject* object, std::function<void()> action) {
    if (!object) return;
    if (auto* button = object->GetComponent<Engine::Button>()) button->onClick.AddListener(std::move(action));
}
#endif

}  // namespace

// False when there is no helper, otherwise the helper's own answer. The controllers here don't
// look at it and count the change as made, which is why the first two launch scenes wait for
// ChangeRunning before they call.
bool SceneController::ChangeScene(const std::string& nextScene) {
    ZRScene::SceneHelper* helper = Env(*this).scenes;
    if (!helper) {
        ZR::Log::Warning("No scene helper: the change to " + nextScene + " is not made");
        return false;
    }
    return helper->StartSceneChange(ZRScene::SceneHandle{SceneName}, nextScene);
}

// ---- LaunchScene ----

void LaunchSceneController::Update() {
    // Reaching PendLocationInfo is enough here; Launch2Scene waits until the state is past it,
    // because it needs the country code.
    if (Launch(*this) < LaunchState::PendLocationInfo || _sceneFinished || ChangeRunning(*this)) return;
    ChangeScene(NextSceneName);
    _sceneFinished = true;
}

// ---- Launch2Scene ----

Launch2SceneController::Launch2SceneController(const Launch2SceneController& other)
    : SceneController(other), NextSceneName(other.NextSceneName), canvasTransform(other.canvasTransform) {}

void Launch2SceneController::Awake() { UI::ResolveSceneRefs(*this); }

void Launch2SceneController::Start() {
    if (Env(*this).assets) {
        // The view goes under the canvas if the scene names one, otherwise under the controller's
        // own object.
        if (auto prefab = Env(*this).assets->LoadAssetPrefab(std::string("scene_ui"), std::string("LaunchSceneUI")))
            prefab->CreateInst(canvasTransform ? *canvasTransform : *gameObject(), false);
    }
    StartContext* start = Env(*this).start;
    if (start && start->hasStartBackendService() && start->startBackendService().GameServer) {
        // The server outlives the scene: the listener holds the controller's token and goes
        // with the controller.
        std::weak_ptr<bool> alive = alive_;
        feedback_.Clear();
        feedback_.Add(start->startBackendService().GameServer->OnL1ErrorUserFeedback,
                      [this, alive](const std::string& errType) {
                          // The token is tested before `this` is touched, since the event may fire
                          // after the controller is destroyed.
                          if (!alive.expired()) OnNetErrorUserFeedback(errType);
                      });
    }
}

// Counts down the time the launch view stays, then checks whether the scene may be left. A failed
// check sets the timer to 0.01 s instead of leaving it spent, because a spent timer returns on the
// first line for good. With frames of 0.016 s the timer falls to -0.006 in the next Update, so the
// check is repeated there.
void Launch2SceneController::Update() {
    if (_transitTime <= 0) return;
    _transitTime -= FrameTime(*this);
    if (_transitTime > 0) return;
    if (Launch(*this) <= LaunchState::PendLocationInfo) {
        _transitTime = 0.01f;  // the location answer has not come yet
        return;
    }
    if (_sceneFinished) return;
    // A long frame can end the launch view's time before the change that opened it is over.
    if (ChangeRunning(*this)) {
        _transitTime = 0.01f;
        return;
    }
    StartContext* start = Env(*this).start;
    // An unknown country counts as not Japan and takes the ordinary next scene.
    const bool japan = start && start->hasStartLocationQueryState() && start->startLocationQueryState().CountryCode == "JP";
    std::string next = NextSceneName;
    if (japan) {
        next = "Launch3Scene";
    } else if (start) {
        // Launch3Scene sets this End state itself after its fade-out; on the path that passes it
        // by, it has to be set here.
        start->ReplaceStartLaunch3SceneState(Start::Launch3SceneState::End);
    }
    ChangeScene(next);
    _sceneFinished = true;
}

// The error type is not used; the launch state decides. While the server status is pending the
// request is made again through the facade, in any other state the application quits.
void Launch2SceneController::OnNetErrorUserFeedback(const std::string&) {
    if (Launch(*this) == LaunchState::PendServerStatus) {
        if (Env(*this).facade) Env(*this).facade->RetryPendServer();
        return;
    }
    Engine::AppHelper::Quit();
}

// ---- Launch3Scene ----

void Launch3SceneController::Awake() {
    UI::ResolveSceneRefs(*this);
    if (fadeObject) fade = fadeObject->GetComponent<Engine::Image>();
}

// The stay timer in Update begins after the fade-in, because _sceneStarted is set by the fade's
// end.
void Launch3SceneController::Start() {
    PlayFade(true, [this] { _sceneStarted = true; });
}

// Runs in three stages: fade-in, stay, fade-out. A running fade returns before the timer, so fade
// time is not taken off the stay.
void Launch3SceneController::Update() {
    if (fading_ != Fade::None) {
        // The share of a full fade this frame covers: a frame of a tenth of FADE_TIME moves alpha
        // by 0.1. A fade that begins at alpha 0.5 therefore takes half of FADE_TIME.
        const float step = FrameTime(*this) / FADE_TIME;
        const bool in = fading_ == Fade::In;
        alpha_ = in ? std::max(0.0f, alpha_ - step) : std::min(1.0f, alpha_ + step);
        if (fade) fade->color.a = alpha_;
        if ((in && alpha_ <= 0) || (!in && alpha_ >= 1)) {
            alpha_ = in ? 0.0f : 1.0f;
            if (fade) fade->color.a = alpha_;
            fading_ = Fade::None;
            // The fade is marked as over and its action moved out before the action runs, so an
            // action that calls PlayFade keeps its new fade and its new action.
            auto done = std::move(fadeDone_);
            fadeDone_ = nullptr;
            if (done) done();
        }
        return;
    }
    if (!_sceneStarted || _transitTime <= 0) return;
    _transitTime -= FrameTime(*this);
    if (_transitTime > 0) return;
    // The timer stays at or below zero from here on, so the fade-out is not started a second time.
    PlayFade(false, [this] {
        ChangeScene(NextSceneName);
        if (StartContext* start = Env(*this).start) start->ReplaceStartLaunch3SceneState(Start::Launch3SceneState::End);
    });
}

// Starts a fade from the image's present alpha; a fade already running is replaced and its action
// is dropped. Without an image alpha starts at the far end, 1 for in and 0 for out, so the fade
// still takes its full time and `done` still runs.
void Launch3SceneController::PlayFade(bool fadeIn, std::function<void()> done) {
    // The image's colour is read once; its red, green and blue stay.
    alpha_ = fade ? fade->color.a : (fadeIn ? 1.0f : 0.0f);
    fading_ = fadeIn ? Fade::In : Fade::Out;
    fadeDone_ = std::move(done);
}

#if ZR_TEST_TOOLS
// ---- TestMainScene ----

TestMainSceneUI::TestMainSceneUI(const TestMainSceneUI& o)
    : Behaviour(o),
      SceneRefHolder(o),
      StartGame(o.StartGame),
      GoToTitle(o.GoToTitle),
      TestScene1(o.TestScene1),
      SnapshotButton(o.SnapshotButton),
      SnapshotUI(o.SnapshotUI) {}

void TestMainSceneUI::Awake() {
    UI::ResolveSceneRefs(*this);
    // The snapshot screen is the test tools': without them the scene offers no snapshots.
    if (SnapshotUI != nullptr && Env(*this).makeSnapshotScreen) snapshot_ = Env(*this).makeSnapshotScreen(*SnapshotUI);
    if (snapshot_ == nullptr && SnapshotButton != nullptr) SnapshotButton->SetActive(false);
}

// Finds the value texts and registers the handlers. A filled handlers_ means they are registered
// already, so a second call without OnHidden between adds nothing twice.
void TestMainSceneUI::OnShown() {
    if (Engine::SceneObject* info = gameObject() != nullptr ? UI::FindDeep(*gameObject(), "VersionInfo") : nullptr) {
        const auto valueOf = [info](const char* block) -> UI::LocalizedText* {
            Engine::SceneObject* value = info->Find(std::string(block) + "/Value");
            return value != nullptr ? value->GetComponent<UI::LocalizedText>() : nullptr;
        };
        _version = valueOf("BuildInfo");
        _dataRev = valueOf("DataInfo");
        _operaRev = valueOf("OperaInfo");
        _planName = valueOf("PlanInfo");
        _serverURL = valueOf("ServerInfo");
    }
    if (!handlers_.empty()) return;
    const std::weak_ptr<const bool> alive = alive_;
    // Keeps the event's address with the listener's id so OnHidden can remove exactly this
    // listener; the event has to live until then. A null event, such as a snapshot screen without
    // a close button, is skipped.
    const auto add = [this, alive](Engine::UIEvent<>* event, void (TestMainSceneUI::*handler)()) {
        if (event == nullptr) return;
        const auto id = event->AddListener([this, alive, handler] {
            if (!alive.expired()) (this->*handler)();
        });
        handlers_.push_back({event, id});
    };
    if (auto* button = SnapshotButton != nullptr ? SnapshotButton->GetComponent<Engine::Button>() : nullptr)
        add(&button->onClick, &TestMainSceneUI::OnSnapshotButton);
    if (UI::ISnapshotScreen* snapshot = Snapshot()) {
        add(snapshot->CloseClicked(), &TestMainSceneUI::OnSnapshotCloseButton);
        add(&snapshot->SnapshotLoadedEvent(), &TestMainSceneUI::OnSnapshotLoaded);
    }
}

void TestMainSceneUI::OnHidden() {
    for (const Handler& h : handlers_) h.event->RemoveListener(h.id);
    handlers_.clear();
}

// Fills the texts that OnShown found, so OnShown has to run first; a text not found by then is
// passed over. The snapshot screen starts hidden.
void TestMainSceneUI::Start() {
    const auto set = [](UI::LocalizedText* text, const std::string& value) {
        if (text != nullptr) text->SetText(value);
    };
    const UI::SceneEnv& env = Env(*this);
    set(_serverURL, env.serverURL ? env.serverURL() : std::string());
    set(_version, env.fullVersion);
    set(_dataRev, env.gameDataHash ? env.gameDataHash() : std::string());
    set(_operaRev, env.operaHash ? env.operaHash() : std::string());
    set(_planName, env.planName ? env.planName() : std::string());
    if (UI::ISnapshotScreen* snapshot = Snapshot()) snapshot->HideScreen();
}

void TestMainSceneUI::OnSnapshotButton() {
    if (UI::ISnapshotScreen* snapshot = Snapshot()) snapshot->ShowScreen();
}

void TestMainSceneUI::OnSnapshotCloseButton() {
    if (UI::ISnapshotScreen* snapshot = Snapshot()) snapshot->HideScreen();
}

// Going on by the title button's own click event sends a loaded snapshot through the same action,
// and the same finished check, as a press of the button.
void TestMainSceneUI::OnSnapshotLoaded() {
    OnSnapshotCloseButton();
    if (auto* button = GoToTitle != nullptr ? GoToTitle->GetComponent<Engine::Button>() : nullptr)
        button->onClick.Invoke();
}

// Builds the test view and binds its ways out. They share _sceneFinished, so the first one taken
// wins and later clicks or bot answers do nothing.
void TestMainSceneController::Awake() {
    _sceneFinished = false;
    if (!Env(*this).assets) return;
    auto prefab = Env(*this).assets->LoadAssetPrefab(std::string("ui"), std::string("SceneUI/TestMainSceneUI"));
    if (!prefab) {
        ZR::Log::Warning("TestMainScene: the \"ui\" package has no SceneUI/TestMainSceneUI");
        return;
    }
    Engine::SceneObject& view = prefab->CreateInst(*gameObject(), false);
    auto* ui = view.GetComponent<TestMainSceneUI>();
    if (!ui) return;
    BindClick(ui->StartGame, [this] { GotoNext(); });
    BindClick(ui->GoToTitle, [this] {
        if (_sceneFinished) return;
        _sceneFinished = true;
        ChangeScene("LoadingScene");
    });
    BindClick(ui->TestScene1, [this] {
        if (_sceneFinished) return;
        _sceneFinished = true;
        ChangeScene("TestScene_UIGridScroll");
    });
    if (Env(*this).botStep) {
        std::weak_ptr<Engine::SceneObject> self = gameObject()->Weak();
        Env(*this).botStep("TestMainSceneReady", [this, self](const std::string& runID) {
            // The answer may come after the scene is gone, so the weak reference is tested before
            // _sceneFinished is read through `this`. Run ids other than "TouchNext" are ignored.
            if (self.expired() || runID != "TouchNext" || _sceneFinished) return;
            _sceneFinished = true;
            LoadBattleScene();
        });
    }
}

void TestMainSceneController::GotoNext() {
    if (_sceneFinished) return;
    _sceneFinished = true;
    LoadBattleScene();
}

// Has no check of its own against a second call: its callers test and set _sceneFinished first.
// The launch state and the listener are set before the change is asked for.
void TestMainSceneController::LoadBattleScene() {
    if (StartContext* start = Env(*this).start) start->ReplaceStartLaunchState(LaunchState::EnterPlay);
    if (WorldContext* world = Env(*this).world) {
        // The listener entity is made anew: no listener of an earlier scene stays registered.
        world->isWorldListenerUI(false);
        world->isWorldListenerUI(true);
    }
    ChangeScene("BattleScene");
}

#endif  // ZR_TEST_TOOLS

// ---- FadeMask ----

void FadeMask::Awake() {
    // Takes the mask's image from the first source that has one: the battle package's Mask, the
    // object's own image, or a new opaque black one. After this _spriteRenderer is set, and a
    // newly added mask covers until it is faded in.
    Engine::SceneObject* maskObject = nullptr;
    if (Env(*this).assets)
        if (auto prefab = Env(*this).assets->LoadAssetPrefab(std::string("battle"), std::string("Mask")))
            maskObject = &prefab->CreateInst(*gameObject(), false);
    if (maskObject) _spriteRenderer = maskObject->GetComponentInChildren<Engine::Image>(true);
    if (!_spriteRenderer) {
        _spriteRenderer = gameObject()->GetComponent<Engine::Image>();
        if (!_spriteRenderer) {
            _spriteRenderer = &gameObject()->AddComponent<Engine::Image>();
            _spriteRenderer->color = {0, 0, 0, 1};
        }
    }
}

float FadeMask::alpha() const { return _spriteRenderer ? _spriteRenderer->color.a : 0.0f; }

void FadeMask::TweenTo(float target, float seconds) {
    from_ = alpha();
    to_ = target;
    duration_ = seconds;
    elapsed_ = 0;
    tweening_ = true;
    if (seconds <= 0) {
        if (_spriteRenderer) _spriteRenderer->color.a = target;
        tweening_ = false;
    }
}

// Stops a running fade and also drops a fade-out still waiting for its delay, which would
// otherwise darken the mask again later.
void FadeMask::ResetFadeMask(bool transparent) {
    tweening_ = false;
    if (_spriteRenderer) _spriteRenderer->color.a = transparent ? 0.0f : 1.0f;
    // Negative means no fade-out is waiting; zero would still count as one and start it in the
    // next Update.
    pendingDelay_ = -1;
}

void FadeMask::FadeIn() { TweenTo(0.0f, FadeInDelay); }

// With the delay, Update starts the fade-out once FadeOutStartInterval has passed; a fade already
// running goes on in the meantime.
void FadeMask::FadeOut(bool noDelay) {
    if (noDelay) {
        TweenTo(1.0f, FadeOutDelay);
    } else {
        pendingDelay_ = FadeOutStartInterval;
    }
}

void FadeMask::StartFadeOut() { TweenTo(1.0f, FadeOutDelay); }

void FadeMask::Update() {
    // The mask is battle presentation: it runs on game time.
    const float dt = Env(*this).clock ? Env(*this).clock->DeltaTime() : 0.0f;
    if (pendingDelay_ >= 0) {
        pendingDelay_ -= dt;
        if (pendingDelay_ <= 0) {
            pendingDelay_ = -1;
            StartFadeOut();
        }
    }
    // Comes after the delay, so a fade-out started just above already moves by this frame's time.
    if (tweening_ && _spriteRenderer) {
        elapsed_ += dt;
        const float t = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
        _spriteRenderer->color.a = from_ + (to_ - from_) * t;
        if (t >= 1) tweening_ = false;
    }
    // Repeated in each frame in which the mask shows, so that siblings added later don't end up
    // after it. A fully transparent mask keeps its place.
    if (alpha() > 0) gameObject()->SetAsLastSibling();
}

// ---- the spinner and the test figure ----

void Spinner::OnDrag(Engine::PointerEventData& e) {
    if (gameObject() == nullptr) return;
    auto* t = gameObject()->GetComponent<Engine::LocalTransform>();
    if (t == nullptr) t = &gameObject()->AddComponent<Engine::LocalTransform>();
    // The factor is pi/180, degrees to radians. With rotSpeed 2, a drag of 10 to the right turns
    // by -20 degrees, about -0.349.
    t->rotationZ += -(e.delta.x * rotSpeed * 0.017453292f);
}

// Dresses the figure in one skin put together from three skins of its skeleton data, then hands
// that skin to the animation. An object without a SkeletonAnimation is left as it is.
void CharTestSetup::Start() {
    auto* body = gameObject() != nullptr ? gameObject()->GetComponent<Engine::SkeletonAnimation>() : nullptr;
    if (body == nullptr) return;
    Engine::SkeletonSkin skin;
    skin.name = kSkinName;
    static const std::pair<const char*, const char*> parts[] = {{"body", "maid_def"}, {"weapon", "maid_def"}, {"eff", "001"}};
    for (const auto& [part, costume] : parts) {
        // Skins are found by part and costume joined with a colon, as in "body:maid_def". Without
        // skeleton data the source is null and is passed on as such.
        const Engine::SkeletonSkin* source = body->skeletonData != nullptr ? body->skeletonData->FindSkin(std::string(part) + ":" + costume) : nullptr;
        Views::UnitSkin::AddSkinEntries(source, &skin);
    }
    body->SetSkin(std::move(skin));
}

}  // namespace UI
