/*
 * Runs the title scene from the first frame to the change to the next scene. The views poll the
 * launch state of the start context each frame to drive the download gauge, the title animation's
 * end and the version text. The controller creates the title view, listens for launch, login and
 * network events, and on a touch moves the launch on to Started. Once the launch reports
 * WorldReady, it warms up icons and shop prefabs in small steps and then changes the scene. The
 * state checks use greater-than and less-than, so they depend on the order of the LaunchState
 * values.
 */
#include "game/ui/scene/LoadingScene.h"

#include <algorithm>
#include <cstdio>

#include "contexts/StartContext.h"
#include "contexts/StartEntity.h"
#include "game/backend/GameServer.h"
#include "game/backend/gamelog/AdjustLog.h"
#include "game/backend/gamelog/SDKHelper.h"
#include "game/base/GameEnums.h"
#include "game/base/Log.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/types/Valu.h"
#include "game/meta/AssetService.h"
#include "game/meta/LocalConfigService.h"
#include "game/services/SceneHelper.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/Music.h"
#include "game/start/StartFacade.h"
#include "game/start/LaunchTypes.h"
#include "game/meta/AccInfoLoadService.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/SystemPopup.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/framework/SceneEnv.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/AppHelper.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Controls.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/UIControls.h"

namespace UI {

using ScreenSteps::SetPlainText;

namespace {

using Start::LaunchState;

// The scenes' environment of the set the title's component was made under.
const SceneEnv& Env(const Engine::Component& at) { return SceneEnv::Of(at); }
// Unscaled, so the title's delay runs at the same speed whatever the game's time scale; 0 without
// a clock.
float FrameTime(const Engine::Component& at) { return Env(at).clock ? Env(at).clock->UnscaledDeltaTime() : 0.0f; }

// With no start context, or before it has a launch state, the answer is Init, so callers need no
// null test of their own and treat the launch as not yet begun.
LaunchState Launch(const Engine::Component& at) {
    StartContext* start = Env(at).start;
    return start && start->hasStartLaunchState() ? start->startLaunchState().Value : LaunchState::Init;
}

Engine::ControllerAnimator* AnimatorOf(Engine::SceneObject* object) {
    return object ? object->GetComponent<Engine::ControllerAnimator>() : nullptr;
}

// The title view's animators, when its template brings no controller: the background plays
// its opening and then idles; the title plays its animation, waits for "next_ready" to show
// the touch prompt and closes on "close_scene". The prompt's text shows from the touch state on
// only: while the game still loads (the download bar and its notice) no touch is taken.
std::shared_ptr<const Engine::AnimatorController> BackgroundController() {
    // Built on the first call and shared by every later caller as a const object, so one view
    // cannot change the animation of another. The state names are the ones LoadingSceneUI passes
    // to Play and have to stay equal to them.
    static const auto controller = [] {
        auto c = std::make_shared<Engine::AnimatorController>();
        c->name = "LoadingSceneUI_01_Bg";
        c->defaultState = "LoadingSceneUI_01_Bg_Play";
        c->states.push_back({"LoadingSceneUI_01_Bg_Play", 2.0f, false, 1.0f, {}, {}});
        c->states.push_back({"LoadingSceneUI_01_Bg_Playidle", 2.0f, true, 1.0f, {}, {}});
        c->Finish();
        return std::shared_ptr<const Engine::AnimatorController>(c);
    }();
    return controller;
}

// The touch prompt's text from the title animator's object (a sibling's child).
constexpr const char* kTouchPromptPath = "../TouchToStartArea/TouchToStartText";

std::shared_ptr<const Engine::AnimatorController> TitleController() {
    static const auto controller = [] {
        auto c = std::make_shared<Engine::AnimatorController>();
        c->name = "LoadingSceneUIAnimTitle";
        c->defaultState = "LoadingSceneUIAnimTitle";
        Engine::AnimatorState title{"LoadingSceneUIAnimTitle", 1.5f, false, 1.0f, {}, {}};
        // UITitleScreenSfx compares the event's function name with this same string; if the two
        // differ, the knife sound stays silent.
        title.events.push_back({0.5f, "PlayTitleScreenThrowKnifeSfx", ""});
        title.activeKeys.push_back({kTouchPromptPath, false});
        c->states.push_back(title);
        Engine::AnimatorState touch{"TouchToStart", 1.0f, true, 1.0f, {}, {}};
        touch.activeKeys.push_back({kTouchPromptPath, true});
        c->states.push_back(touch);
        c->states.push_back({"CloseScene", 0.5f, false, 1.0f, {}, {}});
        // The controller sets "next_ready" once the account is ready in the title state, and
        // GotoNext fires "close_scene"; both parameter names are repeated there as plain strings.
        c->transitions.push_back({"LoadingSceneUIAnimTitle", "TouchToStart", {{Engine::AnimatorCondition::Kind::If, "next_ready"}}, true});
        c->transitions.push_back({"", "CloseScene", {{Engine::AnimatorCondition::Kind::Trigger, "close_scene"}}, false});
        c->Finish();
        return std::shared_ptr<const Engine::AnimatorController>(c);
    }();
    return controller;
}

// Fills in only what is missing: a controller brought by the template is kept, and the unscaled
// update mode is set only on an animator added here. Calling it again for the same object returns
// the same animator, which is why both Awake and Start can use it.
Engine::ControllerAnimator& EnsureAnimator(Engine::SceneObject& object, std::shared_ptr<const Engine::AnimatorController> controller) {
    auto* animator = object.GetComponent<Engine::ControllerAnimator>();
    if (!animator) {
        animator = &object.AddComponent<Engine::ControllerAnimator>();
        animator->updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    }
    if (!animator->controller()) animator->SetController(std::move(controller));
    return *animator;
}

// Takes a fraction, not a percentage: 0.5 gives "50.00%" and 0.1234 gives "12.34%". The range is
// not clamped.
std::string Percent(float p) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f%%", static_cast<double>(p) * 100.0);
    return buffer;
}

}  // namespace

// ---- title view ----

void LoadingSceneUI::Awake() {
    // The references have to be resolved before the tests below, which read animBGAni and animCI.
    ResolveSceneRefs(*this);
    // The animators exist from the view's creation on: the scene's controller takes the title's.
    if (animBGAni) EnsureAnimator(*animBGAni, BackgroundController());
    if (animCI) EnsureAnimator(*animCI, TitleController());
}

void TitleLangauge::Awake() { ResolveSceneRefs(*this); }

// Without a local configuration no language is chosen, and the objects stay as the template has
// them.
void TitleLangauge::Start() {
    if (Meta::LocalConfigService* config = Env(*this).localConfig ? Env(*this).localConfig() : nullptr)
        Show(config->GetLanguage());
}

void TitleLangauge::Show(GameEnums::SystemLanguage language) {
    using L = GameEnums::SystemLanguage;
    // Both Chinese languages share one object, so the same pointer stands in two rows.
    const std::pair<L, Engine::SceneObject*> table[] = {
        {L::Korean, Korean},
        {L::English, English},
        {L::Japanese, Japanse},
        {L::ChineseSimplified, Chinese},
        {L::ChineseTraditional, Chinese},
        {L::German, German},
        {L::French, French},
        {L::Thai, Thai},
    };
    // Hiding everything first and showing the match in a second loop matters for the shared
    // Chinese object. With a single loop, ChineseSimplified would switch it on in its own row and
    // the ChineseTraditional row would switch it off again. A language without a row leaves all
    // the titles hidden.
    for (const auto& [lang, obj] : table)
        if (obj) obj->SetActive(false);
    for (const auto& [lang, obj] : table)
        if (obj && lang == language) obj->SetActive(true);
}

// Puts the view into its opening state: edition texts, empty gauge, both animations from their
// first state. A text whose id is missing from the scene texts, and which has no built-in wording
// for the edition, keeps what the template says.
void LoadingSceneUI::Start() {
    const bool publisher = Env(*this).publishEdition;
    // The two titles are switched only as a pair; when one is missing, the other keeps its
    // template state.
    if (TitleOrg && TitleChina) {
        TitleOrg->SetActive(!publisher);
        TitleChina->SetActive(publisher);
    }
    if (TouchToStartText) {
        if (HasSceneText(*this, "TITLE_TOUCH_TO_START")) {
            SetPlainText(TouchToStartText, SceneText(*this, "TITLE_TOUCH_TO_START"));
        } else if (publisher) {
            SetPlainText(TouchToStartText, "触摸即可开始");
        }
    }
    if (ChinaHealthyText) ChinaHealthyText->SetActive(publisher);
    if (CopyrightText) {
        if (publisher) {
            SetPlainText(CopyrightText, PublisherCopyright);
            if (HasSceneText(*this, "PUBLISH_COPYRIGHT_VASK"))
                SetPlainText(CopyrightText, SceneText(*this, "PUBLISH_COPYRIGHT_VASK"));
        } else if (HasSceneText(*this, "PUBLISH_COPYRIGHT")) {
            // The id tested and the id shown differ.
            SetPlainText(CopyrightText, SceneText(*this, "COPYRIGHT_PUBLISHER"));
        }
    }
    if (DataCKGaugeBar) DataCKGaugeBar->SetActive(false);
    // The gauge is drawn by the horizontal scale of its object, so 0 is empty and 1 is the full
    // width.
    if (DataCKGauge)
        if (auto* rt = DataCKGauge->GetComponent<Engine::RectTransform>()) rt->localScale.x = 0;
    SetPlainText(DataCKGaugeText, "");
    SetPlainText(GaugeNoticeText, "");
    animDelayTime = 0;
    if (animBGAni) EnsureAnimator(*animBGAni, BackgroundController()).Play("LoadingSceneUI_01_Bg_Play");
    if (animCI) EnsureAnimator(*animCI, TitleController()).Play("LoadingSceneUIAnimTitle");
    isPlayingAnimBgIdle_ = false;
}

bool LoadingSceneUI::gaugeShown() const { return DataCKGaugeBar && DataCKGaugeBar->activeSelf(); }

// Ends the title animation step after a delay and decides when the gauge is visible. The gauge
// goes up in PendGameData, PendDownloadAB or PendLoadB and comes down as soon as the state is past
// PendLoadB.
void LoadingSceneUI::Update() {
    const LaunchState state = Launch(*this);
    if (state == LaunchState::PendTitleAnimEnd) {
        // The sum is tested before the frame's time is added, so the step ends on the frame after
        // the delay was exceeded. Time counts only while the launch is in this state.
        if (animDelayTime > ANIM_DELAY_TIME) {
            animDelayTime = 0;
            if (StartContext* start = Env(*this).start) start->ReplaceStartTitleAnimState(Start::TitleAnimState::End);
        } else {
            animDelayTime += FrameTime(*this);
        }
    }
    if (gaugeShown()) {
        // Runs before the hiding below, so the last progress is still written on the frame the
        // gauge goes away. On the frame that shows the gauge it does not run; its first values
        // come one frame later.
        UpdateGauge();
        if (state > LaunchState::PendLoadB) {
            DataCKGaugeBar->SetActive(false);
            // The idle animation is started once per view; without this flag, a gauge shown and
            // hidden a second time would start it from the beginning again.
            if (!isPlayingAnimBgIdle_) {
                isPlayingAnimBgIdle_ = true;
                if (auto* bg = AnimatorOf(animBGAni)) bg->Play("LoadingSceneUI_01_Bg_Playidle");
            }
        }
    } else if (DataCKGaugeBar && (state == LaunchState::PendGameData || state == LaunchState::PendDownloadAB ||
                                  state == LaunchState::PendLoadB)) {
        DataCKGaugeBar->SetActive(true);
    }
}

// The notice depends on the launch state, while the bar and the percentage come from the asset
// bundle download info whenever that exists, whatever the state. In PendLoadB no notice is
// written, so the one from the state before stays.
void LoadingSceneUI::UpdateGauge() {
    StartContext* start = Env(*this).start;
    if (!start) return;
    const LaunchState state = Launch(*this);
    if (state == LaunchState::PendGameData) {
        // A download state that is not there yet counts as Init, so the notice already speaks of
        // the download before the first report arrives.
        const auto gd = start->hasStartGDDownloadState() ? start->startGDDownloadState().Value : Start::GDDownloadState::Init;
        const bool downloading = gd == Start::GDDownloadState::Init || gd == Start::GDDownloadState::Downloading;
        SetPlainText(GaugeNoticeText,
                     SceneText(*this, downloading ? "NOTICE_GAME_DATA_DOWNLOAD" : "NOTICE_GAME_ASSETBUNDLE_LOAD"));
    } else if (state == LaunchState::PendDownloadAB) {
        const auto ab = start->hasStartABDownloadState() ? start->startABDownloadState().Value : Start::ABDownloadState::Init;
        // Every state ordered before Done counts as downloading, so a new value placed there in
        // the enum takes the download notice too.
        SetPlainText(GaugeNoticeText, SceneText(*this, ab < Start::ABDownloadState::Done ? "NOTICE_GAME_DATA_DOWNLOAD"
                                                                                         : "NOTICE_GAME_LOADTOSTART"));
    }
    if (start->hasStartABDownloadInfo()) {
        const float p = start->startABDownloadInfo().progress;
        if (DataCKGauge)
            if (auto* rt = DataCKGauge->GetComponent<Engine::RectTransform>()) rt->localScale.x = p;
        SetPlainText(DataCKGaugeText, Percent(p));
    }
}

void UITitleScreenSfx::Awake() {
    // The title animation's events reach this component through the animator on its object.
    if (auto* animator = gameObject()->GetComponent<Engine::ControllerAnimator>()) {
        // The animator has a single event handler, so the one already set is copied and called
        // first; replacing it outright would cut off whoever set it.
        auto previous = animator->onEvent;
        // The handler holds a plain pointer to this component and may be kept by the animator or
        // copied into a later chain, so it checks that the object still lives before using it.
        std::weak_ptr<Engine::SceneObject> self = gameObject()->Weak();
        animator->onEvent = [this, self, previous](const std::string& state, const Engine::AnimationEvent& e) {
            if (previous) previous(state, e);
            if (!self.expired() && e.function == "PlayTitleScreenThrowKnifeSfx") PlayTitleScreenThrowKnifeSfx();
        };
    }
}

void UITitleScreenSfx::PlayTitleScreenThrowKnifeSfx() { Controllers::AudioController::PlaySFX(std::string("INTRO_HIT")); }

// Production builds, and any build whose launch has not passed PendGameData, show the bare
// version. Otherwise "1.2.0" with build type "dev", server mode "qa" and hashes "a1b2c3d4" and
// "e5f6a7b8" becomes "1.2.0 (dev/qa) a1b2c3/e5f6a7". A hash shorter than six characters, or an
// empty one, is shown as far as it goes.
std::string BuildVersionText(const std::string& fullVersion, bool production, bool beyondGameData, const std::string& buildType,
                             const std::string& serverMode, const std::string& gameDataHash, const std::string& operaHash) {
    if (production || !beyondGameData) return fullVersion;
    return fullVersion + " (" + buildType + "/" + serverMode + ") " + gameDataHash.substr(0, 6) + "/" + operaHash.substr(0, 6);
}

namespace {
std::string CurrentVersionText(const Engine::Component& at) {
    const SceneEnv& env = Env(at);
    const std::string serverMode = env.serverMode ? env.serverMode() : std::string();
    // All three conditions have to hold, so a live build pointed at another server mode still
    // shows the long text.
    const bool production = !env.isTestBuild && env.buildType == "live" && serverMode == "production";
    return BuildVersionText(env.fullVersion, production, Launch(at) > LaunchState::PendGameData, env.buildType,
                            serverMode, env.gameDataHash ? env.gameDataHash() : std::string(),
                            env.operaHash ? env.operaHash() : std::string());
}
}  // namespace

void BuildVersion::Start() { SetPlainText(gameObject(), Env(*this).fullVersion); }
void BuildVersion::Update() {
    // Set again each frame, so a server mode or hash that changes while the title is open shows up
    // without an event.
    if (Launch(*this) > LaunchState::PendGameData) SetPlainText(gameObject(), CurrentVersionText(*this));
}

namespace {

// False when there is no start context or no join state yet, so a missing state matches nothing,
// not even the enum's first value.
bool HasJoin(const Engine::Component& at, Start::JoinState state) {
    StartContext* start = Env(at).start;
    return start && start->hasStartJoinState() && start->startJoinState().Value == state;
}

// A missing object or one without a Selectable is passed over; the test buttons are null in builds
// that do not bind them.
void SetInteractable(Engine::SceneObject* object, bool on) {
    if (!object) return;
    if (auto* s = object->GetComponent<Engine::Selectable>()) s->interactable = on;
}

// Adds a listener and does not replace earlier ones, so binding the same button twice would run
// the action twice per click.
void BindClick(Engine::SceneObject* object, std::function<void()> action) {
    if (!object) return;
    if (auto* button = object->GetComponent<Engine::Button>()) button->onClick.AddListener(std::move(action));
}

}  // namespace

// Turns the start entity's typed events into the controller's int32_t handlers. It refers to the
// controller without owning it, so Teardown has to take it off the entity before the controller
// goes.
struct LoadingSceneController::Listener final : IStartAnyLaunchStateListener, IStartAnyLoginStateListener {
    LoadingSceneController& owner;
    // The entity this listener was added to, kept so that removal goes to the same one; null means
    // there is nothing to remove.
    StartEntity* entity = nullptr;
    explicit Listener(LoadingSceneController& o) : owner(o) {}
    void OnStartAnyLaunchState(StartEntity*, const Start::LaunchState& value) override {
        owner.OnStartAnyLaunchState(static_cast<int32_t>(value));
    }
    void OnStartAnyLoginState(StartEntity*, const Start::LoginState& value, const std::shared_ptr<ZR::Res::LoginRes>&) override {
        owner.OnStartAnyLoginState(static_cast<int32_t>(value));
    }
};

// The warm-up after WorldReady, one step a frame.
struct LoadingSceneController::WarmUp {
    // The step StepWarmUp runs next: 0 to 3 take icons, 4 gives them back, 5 and 6 load shop
    // prefabs, 7 changes the scene, and 8 does nothing more.
    int step = 0;
    int pass = 0;
    // Icons taken from the pool and not yet given back; step 4 or, if that was not reached,
    // Teardown returns them.
    std::vector<UI::Icons::Icon*> icons;
    std::size_t shopIndex = 0;
    // Set by the first icon that throws; later requests are then skipped, so one missing template
    // is logged once and not for every icon.
    bool iconsFailed = false;
};

// Only the authored settings are copied. The listener, the feedback subscriptions, the warm-up and
// the progress flags belong to one running title, so a clone starts without them.
LoadingSceneController::LoadingSceneController(const LoadingSceneController& other)
    : Engine::Behaviour(other), UI::SceneRefHolder(other), SceneName(other.SceneName), RootCanvas(other.RootCanvas) {}

LoadingSceneController::LoadingSceneController() = default;
LoadingSceneController::~LoadingSceneController() { Teardown(); }

std::unique_ptr<Engine::Component> LoadingSceneController::Clone() const { return std::make_unique<LoadingSceneController>(*this); }

// Clears the alive flag before anything else, so a callback still held by the server, a popup or
// the bot step finds it false and does nothing.
void LoadingSceneController::Teardown() {
    *alive_ = false;
    feedback_.Clear();
    if (listener_ && listener_->entity) {
        // The entity may have lost its listener component since StartView, so each one is checked
        // before the removal.
        if (listener_->entity->hasStartAnyLaunchStateListener()) listener_->entity->RemoveStartAnyLaunchStateListener(listener_.get());
        if (listener_->entity->hasStartAnyLoginStateListener()) listener_->entity->RemoveStartAnyLoginStateListener(listener_.get());
        listener_->entity = nullptr;
    }
    if (warmUp_) {
        // The icons belong to the pool, so a title destroyed in the middle of the warm-up has to
        // hand them back.
        for (auto* icon : warmUp_->icons) UI::Icons::IconPool::Return(icon);
        warmUp_->icons.clear();
    }
}

// The wanted scene is noted even when no helper exists to carry out the change; the result is
// false in that case.
bool LoadingSceneController::Change(const std::string& next) {
    changedTo_ = next;
    ZRScene::SceneHelper* helper = Env(*this).scenes;
    if (!helper) {
        ZR::Log::Warning("No scene helper: the change to " + next + " is not made");
        return false;
    }
    return helper->StartSceneChange(ZRScene::SceneHandle{SceneName}, next);
}

void LoadingSceneController::Awake() {
    // A controller made in code keeps the root canvas it was given.
    if (!authoredRefs.empty()) UI::ResolveSceneRefs(*this);
}

void LoadingSceneController::Start() {
    // The headless engine decodes at once: the view is made in this frame.
    StartView();
}

// The order matters: the view is created before it is searched for, the test controls are bound
// before their buttons are disabled, and the sound settings are applied before the music starts.
void LoadingSceneController::StartView() {
    const SceneEnv& env = Env(*this);
    Engine::SceneObject& parent = RootCanvas ? *RootCanvas : *gameObject();
    if (env.assets) {
        auto request = env.assets->LoadAssetPrefabAsync("scene_ui", "LoadingSceneUI");
        if (request && request->asset) {
            Meta::PrefabAsset prefab(request->asset, "SceneUI/LoadingSceneUI");
            prefab.CreateInst(parent, false);
        } else {
            ZR::Log::Warning("LoadingScene: the \"scene_ui\" package has no LoadingSceneUI");
        }
    }
    // Listeners of an earlier run of the game are dropped.
    if (UI::EventManager* bus = UI::GameInst::EventManager) bus->Reset();
    view_ = parent.GetComponentInChildren<UI::LoadingSceneUI>(true);
    if (view_) {
        // The title's own animator is preferred because it knows "next_ready" and "close_scene";
        // the view's object is only the fallback. If both lack one, _sceneAnim stays null, and
        // Update never marks the title ready.
        _sceneAnim = view_->animCI ? view_->animCI->GetComponent<Engine::ControllerAnimator>() : nullptr;
        if (!_sceneAnim) _sceneAnim = view_->gameObject()->GetComponent<Engine::ControllerAnimator>();
        if (view_->TestControls) view_->TestControls->SetActive(false);
    }
    _skipTestMain = true;
    _showConsole = false;
    if (env.isTestBuild && view_ && view_->TestControls) BindTestControls();
    if (view_) BindClick(view_->TouchToStartArea, [this] { GotoNext(); });

    if (StartContext* start = env.start) {
        // The listener entity is reached through this flag, so it is set before the entity is
        // asked for.
        if (!start->isStartListener()) start->isStartListener(true);
        if (StartEntity* e = start->startListenerEntity()) {
            listener_ = std::make_unique<Listener>(*this);
            listener_->entity = e;
            e->AddStartAnyLaunchStateListener(listener_.get());
            e->AddStartAnyLoginStateListener(listener_.get());
        }
    }
    // While loading, the test buttons are locked and labelled; OnStartAnyLaunchState unlocks them
    // when InTitle arrives. A launch already past PendLoadB leaves them as they are.
    if (Launch(*this) <= LaunchState::PendLoadB) {
        SetInteractable(_btnRestart, false);
        SetInteractable(_btnGotoNext, false);
        UI::ScreenSteps::SetPlainText(_btnGotoNext ? UI::FindDeep(*_btnGotoNext, "Text") : nullptr, "(LOADING)");
        UI::ScreenSteps::SetPlainText(_btnGotoNext, "(LOADING)");
    }

    if (env.loadAudio) env.loadAudio();
    // Full volume when there is no settings store or nothing was saved; the effects volume below
    // follows the same rule.
    const float bgmVolume = env.settings ? env.settings->GetFloat("zr.bgm.volume", 1.0f) : 1.0f;
    const float sfxVolume = env.settings ? env.settings->GetFloat("zr.sfx.volume", 1.0f) : 1.0f;
    if (env.bgm) {
        env.bgm->SetTurnOnOff(env.bgmOn);
        env.bgm->SetVolume(bgmVolume);
    }
    Controllers::AudioController::SetSFXVolume(sfxVolume);
    // Staying awake is the default: only a stored value other than 1 turns it off.
    if (env.setNeverSleep) env.setNeverSleep((env.settings ? env.settings->GetInt("zr.neversleep.on", 1) : 1) == 1);
    if (env.bgm) env.bgm->PlayBGM(Sound::EDefaultBGMType::TITLE_SCENE);

    if (StartContext* start = env.start; start && start->hasStartBackendService() && start->startBackendService().GameServer) {
        auto* server = start->startBackendService().GameServer;
        // The subscriptions may be called after the controller is gone, so they hold a weak
        // reference to the alive flag and test both that it exists and that it is still true.
        std::weak_ptr<bool> alive = alive_;
        auto feedback = [this, alive](const std::string& errType) {
            if (auto a = alive.lock(); a && *a) OnNetErrorUserFeedback(errType);
        };
        feedback_.Clear();
        feedback_.Add(server->OnL1ErrorUserFeedback, feedback);
        feedback_.Add(server->OnL2ErrorUserFeedback, feedback);
    }
    if (!env.publishEdition) Controllers::SDKHelper::GoogleSilentLogin();
    // Set last, so Update does nothing until the view, the listeners and the sound are in place.
    started_ = true;
}

// Needs view_ and its TestControls, which the caller has checked. It looks up the buttons, binds
// them, and loads the toggles from the settings, writing each change back to them.
void LoadingSceneController::BindTestControls() {
    const SceneEnv& env = Env(*this);
    Engine::SceneObject& controls = *view_->TestControls;
    controls.SetActive(false);
    BindClick(view_->TouchShowTestCtrls, [this] {
        if (view_ && view_->TestControls) view_->TestControls->SetActive(!view_->TestControls->activeSelf());
    });
    _btnRestart = UI::FindDeep(controls, "btn_restart");
    _btnGotoNext = UI::FindDeep(controls, "btn_goto_next");
    _btnRemoveConsole = UI::FindDeep(controls, "btn_remove_console");
    _btnLanguage = UI::FindDeep(controls, "btn_language");
    // Without the test main scene only the button that shows and hides the panel stays bound,
    // stored toggle values are ignored, and the title goes on to BattleScene.
    if (!env.enableTestMain) {
        controls.SetActive(false);
        _skipTestMain = true;
        _showConsole = false;
        return;
    }
    BindClick(_btnRestart, [this] { Restart(); });
    BindClick(_btnGotoNext, [this] { GotoNext(); });
    // The language button names the language shown and steps to the next one the client has,
    // after the last the first, then loads the title again in it.
    auto showLanguage = [this](Meta::SystemLanguage language) {
        const std::string name = ZR::EnumToString(language);
        UI::ScreenSteps::SetPlainText(_btnLanguage ? UI::FindDeep(*_btnLanguage, "Text") : nullptr, name);
    };
    if (Meta::LocalConfigService* config = env.localConfig ? env.localConfig() : nullptr)
        showLanguage(config->GetLanguage());
    BindClick(_btnLanguage, [this, showLanguage] {
        // Once the warm-up has begun, the way to the next scene is fixed, so the language is no
        // longer changed.
        if (_sceneFinished) return;
        Meta::LocalConfigService* config = Env(*this).localConfig ? Env(*this).localConfig() : nullptr;
        if (config == nullptr) return;
        const auto& languages = Meta::LocalConfigService::LANGUAGES_AVAILABLE;
        const auto at = std::find(languages.begin(), languages.end(), config->GetLanguage());
        // With the languages A, B and C, A leads to B and C back to A. A current language outside
        // the list also leads to A; that test comes first because the end iterator must not be
        // advanced.
        const Meta::SystemLanguage next =
            at == languages.end() || at + 1 == languages.end() ? languages.front() : *(at + 1);
        // The language is stored before Restart, so the title that loads next already reads the
        // new one.
        config->SetLanguage(next, true);
        showLanguage(next);
        Restart();
    });
    // The console goes for the rest of the run, and its toggle with it.
    BindClick(_btnRemoveConsole, [this] {
        if (Env(*this).removeConsole) Env(*this).removeConsole();
        Engine::SceneObject* toggle =
            view_ && view_->TestControls ? UI::FindDeep(*view_->TestControls, "toggle_console") : nullptr;
        if (toggle && toggle->parent()) toggle->parent()->DestroyChild(*toggle);
    });
    BindClick(UI::FindDeep(controls, "btn_hide_all"), [this] {
        if (view_ && view_->TestControls) view_->TestControls->SetActive(false);
    });
    BindClick(UI::FindDeep(controls, "btn_reset_acc"), [this] {
        if (_sceneFinished) return;
        StartContext* start = Env(*this).start;
        // The account info is cleared before the restart, so the next title does not start from
        // the old account.
        if (start && start->hasStartAccInfoService() && start->startAccInfoService().accInfoLoad)
            start->startAccInfoService().accInfoLoad->ClearAccInfo();
        Restart();
    });
    // An interactive sign-in whose result the title does not use (it checks the provider).
    BindClick(UI::FindDeep(controls, "btn_google_login"), [this] {
        if (_sceneFinished || Controllers::SDKHelper::IsGoogleLoggingIn()) return;
        Controllers::SDKHelper::GoogleLogin([](const std::string&) {}, [](const std::string&) {});
    });
    Engine::SettingsStore* settings = env.settings;
    if (auto* toggle = UI::FindDeep(controls, "toggle_auto_start"); toggle)
        if (auto* t = toggle->GetComponent<Engine::Toggle>()) {
            // A stored choice wins; without one, the toggle keeps the state its template gave it.
            const int stored = settings ? settings->GetInt("zr.test.skiptestmain", t->isOn() ? 1 : 0) : (t->isOn() ? 1 : 0);
            // Set without notifying, so that loading the stored value is not taken for a change by
            // the player and saved again.
            t->SetIsOnWithoutNotify(stored == 1);
            _skipTestMain = t->isOn();
            t->onValueChanged.AddListener([this, settings](bool on) {
                _skipTestMain = on;
                if (settings) {
                    settings->SetInt("zr.test.skiptestmain", on ? 1 : 0);
                    settings->Save();
                }
            });
        }
    if (auto* toggle = UI::FindDeep(controls, "toggle_console"); toggle)
        if (auto* t = toggle->GetComponent<Engine::Toggle>()) {
            const int stored = settings ? settings->GetInt("zr.test.showconsole", t->isOn() ? 1 : 0) : (t->isOn() ? 1 : 0);
            t->SetIsOnWithoutNotify(stored == 1);
            _showConsole = t->isOn();
            // The console follows the stored choice at once, as the quiet set above calls no
            // listener.
            if (env.showConsole) env.showConsole(_showConsole);
            t->onValueChanged.AddListener([this, settings](bool on) {
                _showConsole = on;
                if (settings) {
                    settings->SetInt("zr.test.showconsole", on ? 1 : 0);
                    settings->Save();
                }
                if (Env(*this).showConsole) Env(*this).showConsole(on);
            });
        }
    if (auto* toggle = UI::FindDeep(controls, "toggle_skip_tutorial"); toggle)
        if (auto* t = toggle->GetComponent<Engine::Toggle>()) {
            t->SetIsOnWithoutNotify(settings && settings->GetInt("IgnoreTutorial", 0) > 0);
            t->onValueChanged.AddListener([settings](bool) {
                if (!settings) return;
                // The stored value is flipped, not set from the toggle's argument: 0 becomes 1,
                // and 1 or more becomes 0. The toggle was loaded from the same value, so the two
                // change together.
                settings->SetInt("IgnoreTutorial", settings->GetInt("IgnoreTutorial", 0) < 1 ? 1 : 0);
            });
        }
}

// Polls the launch. WorldReady after a touch starts the warm-up, and InTitle with a ready account
// opens the touch prompt. While a warm-up exists, one step of it runs per frame.
void LoadingSceneController::Update() {
    if (!started_) return;
    const LaunchState state = Launch(*this);
    // Without its view (no title template packed) nothing plays the title animation: its step
    // of the launch ends at once, so the launch is not held at the title for ever.
    if (!view_ && state == LaunchState::PendTitleAnimEnd)
        if (StartContext* start = Env(*this).start) start->ReplaceStartTitleAnimState(Start::TitleAnimState::End);
    if (state == LaunchState::WorldReady) {
        // _nextTriggered ties the warm-up to a choice made on this title, and _sceneFinished keeps
        // it from being created a second time while the state stays WorldReady.
        if (_nextTriggered && !_sceneFinished) {
            _sceneFinished = true;
            warmUp_ = std::make_shared<WarmUp>();
        }
    } else if (state == LaunchState::InTitle) {
        if (HasJoin(*this, Start::JoinState::PendingServerSwitch)) Restart();
        // The launch state is read again because Restart, just above, may have moved the launch
        // on. _readyForNext makes the animator flag and the bot's notice happen once per title.
        if (!_readyForNext && Launch(*this) == LaunchState::InTitle && HasJoin(*this, Start::JoinState::AccountReady) &&
            _sceneAnim) {
            _readyForNext = true;
            _sceneAnim->SetBool("next_ready", true);
            if (Env(*this).botStep) {
                std::weak_ptr<bool> alive = alive_;
                Env(*this).botStep("LoadingSceneReady", [this, alive](const std::string& runID) {
                    // The bot's answer may come much later, so the alive flag is tested before the
                    // controller is touched; a run id other than "TouchNext" is ignored.
                    if (auto a = alive.lock(); a && *a && runID == "TouchNext") GotoNext();
                });
            }
        }
    }
    if (!warmUp_) return;
    try {
        StepWarmUp();
    } catch (const std::exception& e) {
        // A table the game data lacks ends the warm-up early; the scene change still comes.
        ZR::Log::Warning(std::string("Title warm-up cut short: ") + e.what());
        // Jumps straight to the scene change. A failure in step 7 itself does not come back here,
        // because the step number was already raised to 8. Icons still held at the jump are
        // returned by Teardown.
        if (warmUp_->step < 7) warmUp_->step = 7;
    }
}

// Does one piece of work and returns, which spreads the loading over many frames. A step advances
// even when its game data, pool or assets are missing, so the sequence still reaches the scene
// change.
void LoadingSceneController::StepWarmUp() {
    WarmUp& w = *warmUp_;
    const SceneEnv& env = Env(*this);
    const auto* gd = env.gameData ? env.gameData() : nullptr;
    auto* pool = UI::Icons::IconPool::IsAlive() ? UI::Icons::IconPool::BaseInstance() : nullptr;
    // The warm-up only prepares: an icon that cannot be made (its template is not packed) is
    // skipped, and the change to the next scene still comes.
    auto take = [&](const ZR::Types::Valu::ValuPtr& valu) {
        if (!pool || !valu || w.iconsFailed) return;
        try {
            if (auto* icon = pool->Get(*valu, nullptr)) w.icons.push_back(icon);
        } catch (const std::exception& e) {
            w.iconsFailed = true;
            ZR::Log::Warning(std::string("Title warm-up: no icons (") + e.what() + ")");
        }
    };
    switch (w.step) {
        case 0: {  // five passes over the currencies, one a frame
            // Six currencies in each of five passes make up to 30 icons, all held at the same
            // time, so the pool has to provide that many separate ones.
            for (CrnType type : {CrnType::gold, CrnType::diamond, CrnType::crystal, CrnType::essence, CrnType::paiddia, CrnType::none})
                take(ZR::Types::Valu::ValuObj::CreateValuCRN(type, 1));
            if (++w.pass >= 5) ++w.step;
            return;
        }
        case 1: {
            if (gd) {
                const auto& rows = gd->GetTable<GameData::JsonObject::Item>().GetRows();
                // The first 30 rows at most, all in one frame; a shorter table just ends the loop
                // early.
                for (std::size_t i = 0; i < rows.size() && i < 30; ++i) take(ZR::Types::Valu::ValuObj::CreateValuITM(rows[i]->id, 1));
            }
            ++w.step;
            return;
        }
        case 2: {
            if (gd) {
                std::vector<std::string> families;
                for (const auto* unit : gd->GetTable<GameData::JsonObject::Unit>().GetRows()) {
                    if (families.size() >= 30) break;
                    // One icon per family, taken from its first ownable unit. If a1 and a2 are of
                    // family a and b1 is of family b, icons are taken for a1 and b1, and a2 is
                    // passed over.
                    if (!unit->ownable || std::find(families.begin(), families.end(), unit->family) != families.end()) continue;
                    families.push_back(unit->family);
                    take(ZR::Types::Valu::ValuObj::CreateValuUNT(unit->id));
                }
            }
            ++w.step;
            return;
        }
        case 3: {
            if (gd) {
                const auto& rows = gd->GetTable<GameData::JsonObject::Gear>().GetRows();
                for (std::size_t i = 0; i < rows.size() && i < 30; ++i) take(ZR::Types::Valu::ValuObj::CreateValuGER(rows[i]->id, 1));
            }
            ++w.step;
            return;
        }
        case 4:
            // Returned together only now: an icon given back earlier could be handed out again by
            // the next request, and fewer separate icons would be prepared.
            for (auto* icon : w.icons) UI::Icons::IconPool::Return(icon);
            // Emptied so that Teardown does not return the same icons to the pool a second time.
            w.icons.clear();
            ++w.step;
            return;
        case 5:
            if (env.assets) (void)env.assets->LoadAssetPrefabUI("Market/Market_Ordinary");
            ++w.step;
            return;
        case 6: {
            const auto* rows = gd ? &gd->GetTable<GameData::JsonObject::ShopPrd>().GetRows() : nullptr;
            // One product per frame, and the step advances on the frame after the last one. Three
            // products therefore take four frames; an empty table or missing game data takes one.
            if (rows && w.shopIndex < rows->size()) {
                if (env.assets && !(*rows)[w.shopIndex]->prefabPath.empty())
                    (void)env.assets->LoadAssetPrefabUI((*rows)[w.shopIndex]->prefabPath);
                ++w.shopIndex;
                return;
            }
            ++w.step;
            return;
        }
        case 7:
            // Raised before the change is requested, so the request is made once even if this
            // controller is updated for some more frames.
            ++w.step;
            if (_skipTestMain) {
                // The launch enters EnterPlay before BattleScene is requested; on the way to
                // TestMainScene the state is left as it is.
                if (StartContext* start = env.start) start->ReplaceStartLaunchState(LaunchState::EnterPlay);
                Change("BattleScene");
            } else {
                Change("TestMainScene");
            }
            return;
        default: return;
    }
}

// Loads the title again through Launch2Scene. It shares _nextTriggered with GotoNext, so whichever
// comes first wins and a second click does nothing.
void LoadingSceneController::Restart() {
    if (_nextTriggered || Launch(*this) != LaunchState::InTitle) return;
    _nextTriggered = true;
    Change("Launch2Scene");
}

// Unlike Restart, it also needs a ready account. It does not change the scene itself: it moves the
// launch on to Started, and Update continues when WorldReady is reached.
void LoadingSceneController::GotoNext() {
    if (_nextTriggered || Launch(*this) != LaunchState::InTitle || !HasJoin(*this, Start::JoinState::AccountReady))
        return;
    // Set before the calls below, so a repeated touch is already refused while they run.
    _nextTriggered = true;
    Controllers::SDKHelper::LogEvent("tittle_end", true);
    ZR::GameLog::AdjustLog::Log("h2wqce");
    Controllers::AudioController::PlaySFX(std::string("UI_TITLE_TOUCH"));
    if (_sceneAnim) _sceneAnim->SetTrigger("close_scene");
    ProcessStates();
}

void LoadingSceneController::ProcessStates() {
    StartContext* start = Env(*this).start;
    if (!start) return;
    start->ReplaceStartLaunchState(LaunchState::Started);
    // Join and login are put back to their starting values, so the coming login is not judged by
    // the result of an earlier one.
    start->ReplaceStartJoinState(Start::JoinState::PlayerCreatingForSvr, false);
    start->ReplaceStartLoginState(Start::LoginState::INIT, nullptr);
}

// Reacts to InTitle alone; it undoes the lock that StartView put on the test buttons.
void LoadingSceneController::OnStartAnyLaunchState(int32_t launchState) {
    if (static_cast<LaunchState>(launchState) != LaunchState::InTitle) return;
    SetInteractable(_btnRestart, true);
    SetInteractable(_btnGotoNext, true);
    UI::ScreenSteps::SetPlainText(_btnGotoNext, "Next");
}

// Handles only the two failures the player has to be told about; each other login state, INIT from
// ProcessStates included, returns without a popup.
void LoadingSceneController::OnStartAnyLoginState(int32_t loginState) {
    const auto value = static_cast<Start::LoginState>(loginState);
    std::string title, message;
    if (value == Start::LoginState::LOGIN_FAILED_INVALID_ACCOUNT) {
        title = UI::SceneText(*this, "SVRERR_POPUP_TITLE");
        message = UI::SceneText(*this, "SVRERR_POPUP_MSG_FATAL") + " (INVALID_ACCOUNT)";
    } else if (value == Start::LoginState::LOGIN_FAILED_CLIENT_UPREQ) {
        title = UI::SceneText(*this, "UPREQ_POPUP_TITLE");
        message = UI::SceneText(*this, "UPREQ_POPUP_MSG");
    } else {
        return;
    }
    UI::SystemPopup* layer = UI::SystemPopup::Of(*this);
    if (!layer) return;
    std::weak_ptr<bool> alive = alive_;
    layer->Open(title, message, UI::MsgPopup::ButtonFlag::OK, [this, alive] {
        if (auto a = alive.lock(); !a || !*a) return;
        // Restart refuses to run outside InTitle or while _nextTriggered is set, and after a
        // failed start both may stand in its way, so both are put back first.
        if (StartContext* start = Env(*this).start) start->ReplaceStartLaunchState(LaunchState::InTitle);
        _nextTriggered = false;
        Restart();
    });
}

// The order of the tests decides the outcome. UNDER_MAINTN goes back to the account query only
// from QueryAccountStatus or InTitle; during Started it falls through to the cancelled start
// below. An error that matches no case quits the application.
void LoadingSceneController::OnNetErrorUserFeedback(const std::string& errType) {
    const LaunchState state = Launch(*this);
    Start::StartFacade* facade = Env(*this).facade;
    if (errType == "UNDER_MAINTN" && (state == LaunchState::QueryAccountStatus || state == LaunchState::InTitle)) {
        if (facade) facade->GoToQueryAccountStatusState();
        return;
    }
    // Returns before the cases below, so a required update neither restarts the title nor quits
    // from here.
    if (errType == "UPDATED_REQ") return;
    if (state == LaunchState::Started) {
        if (facade) facade->CancelStarting();
        // The touch that led to Started left this set, and Restart would return at once if it
        // stayed so.
        _nextTriggered = false;
        Restart();
        return;
    }
    Engine::AppHelper::Quit();
}

}  // namespace UI
