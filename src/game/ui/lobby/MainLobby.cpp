/*
 * Runs the main lobby tab: its enter button, the animation that leads into a zone, the drops that
 * fly into the chest box, the notice board and two small prompts. A press on the enter button is
 * checked against the World and the game data, then plays an overlay animation whose last event
 * opens the zone entry popup. Missing panels or prefabs shorten this path instead of stopping it,
 * so the popup step is still reached. Much of the work finishes later, in tweens, clip events and
 * click listeners, so those callbacks first test that their owner still exists.
 */
#include "game/ui/lobby/MainLobby.h"

#include "contexts/WorldContext.h"
#include "game/base/GameEnums.h"
#include "game/base/Log.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/viewdata/BattleEnums.h"
#include "game/viewdata/FieldConfig.h"
#include "game/meta/AssetService.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/EventWindowPorts.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/lobby/ProgressMapManager.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/ui/framework/SceneEnv.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Random.h"
#include "platform/engine/Tweener.h"
#include "platform/engine/UIControls.h"

namespace UI::MainLobby {

namespace GD = GameData::JsonObject;

namespace {

// Builds a controller in code. Finish comes last because it has to see the complete states and
// transitions. The result is handed out as const, so one controller can be shared by many
// animators.
std::shared_ptr<const Engine::AnimatorController> MakeController(const char* name, std::vector<Engine::AnimatorState> states,
                                                                 std::vector<Engine::AnimatorTransition> transitions) {
    auto c = std::make_shared<Engine::AnimatorController>();
    c->name = name;
    c->states = std::move(states);
    c->transitions = std::move(transitions);
    c->Finish();
    return c;
}

// The trigger and the state it leads to share one name: OnTrigger("Normal") enters the state
// "Normal" when the trigger "Normal" is set. The source state is left empty, so the transition is
// not tied to a named one.
Engine::AnimatorTransition OnTrigger(const char* to) { return {"", to, {{Engine::AnimatorCondition::Kind::Trigger, to}}, false}; }

// Clicks of a button on an object of the lobby, for as long as the object lives.
void OnClick(Engine::SceneObject* button, Engine::SceneObject& owner, std::function<void()> action) {
    // A missing object, or one without a button component, is passed over quietly, so callers can
    // hand in an optional reference without testing it first.
    auto* b = button != nullptr ? button->GetComponent<ButtonComponents::BaseButton>() : nullptr;
    if (b == nullptr) return;
    // The actions passed in capture a bare this of a component on the owner. The button may
    // outlive that owner, so the weak pointer is what keeps a late click from running on a
    // destroyed component.
    std::weak_ptr<Engine::SceneObject> alive = owner.Weak();
    b->onClick.AddListener([alive, action = std::move(action)] {
        if (!alive.expired()) action();
    });
}

}  // namespace

// ---- enter button ----

std::shared_ptr<const Engine::AnimatorController> EnterButton::DefaultController() {
    // Appearing lasts 0.5 and raises its event at 0.5, that is at its very end; this event brings
    // the button back to Normal. Without it the button would stay in Appearing, with its touch
    // switched off. The controller is made at the first call and shared by all enter buttons.
    static const auto controller = MakeController(
        "EnterButton", {{"Normal", 1.0f, true, 1.0f, {}, {}}, {"Appearing", 0.5f, false, 1.0f, {{0.5f, "OnAppearingAnimationFinished", ""}}, {}}},
        {OnTrigger("Appearing"), OnTrigger("Normal")});
    return controller;
}

// Finds the animated object and gives it the default controller, hooking the clip events on the
// first successful call. Returns null when no animator is set or it cannot be resolved, and
// callers have to expect that.
Engine::ControllerAnimator* EnterButton::Animator() {
    Engine::SceneObject* at = ButtonAnimator.set ? ButtonAnimator.Resolve(*gameObject()) : nullptr;
    if (at == nullptr) return nullptr;
    Engine::ControllerAnimator& animator = ControllerOn(*at, DefaultController());
    // This method runs at every state change, so the flag keeps the event handler from being
    // installed again each time.
    if (!hooked_) {
        hooked_ = true;
        std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
        animator.onEvent = [this, alive, at](const std::string&, const Engine::AnimationEvent& e) {
            if (alive.expired()) return;
            // The listener on the animated object receives the clip's events when there is one.
            if (auto* listener = at->GetComponent<ButtonAnimationEventListener>()) {
                if (e.function == "OnAppearingAnimationFinished") listener->OnAppearingAnimationFinished();
                if (e.function == "OnPlayBackgroundAnimationEvent") listener->OnPlayBackgroundAnimationEvent();
            } else if (e.function == "OnAppearingAnimationFinished") {
                OnAppearingAnimationFinished();
            }
        };
    }
    return &animator;
}

Engine::SceneObject* EnterButton::TouchPanelObject() const { return TouchPanel.set ? TouchPanel.Resolve(*gameObject()) : nullptr; }

void EnterButton::SetTouchActive(bool active) {
    if (Engine::SceneObject* touch = TouchPanelObject()) touch->SetActive(active);
}

// Switches the clip and the touch panel together: touch is off while the button appears and on
// again in Normal. A call with the current state does nothing unless forced, and the callers here
// do force it, to replay a clip or to apply the state for the first time.
void EnterButton::SetButtonState(ButtonState state, bool bForce) {
    if (state == _buttonState && !bForce) return;
    _buttonState = state;
    Engine::ControllerAnimator* animator = Animator();
    if (animator != nullptr) {
        // Both triggers are cleared first. One left over from an earlier change could otherwise
        // fire after the new one and pull the animator back to the old state.
        animator->ResetTrigger("Appearing");
        animator->ResetTrigger("Normal");
    }
    if (state == ButtonState::Appearing) {
        if (animator != nullptr) animator->SetTrigger("Appearing");
        SetTouchActive(false);
    } else {
        if (animator != nullptr) animator->SetTrigger("Normal");
        SetTouchActive(true);
    }
    Engine::SceneObject* touch = TouchPanelObject();
    // A button marked alwaysButtonActive stays touchable while it appears, so this undoes the
    // switch-off made just above.
    if (touch != nullptr && !touch->activeSelf() && alwaysButtonActive) touch->SetActive(true);
}

void EnterButton::Start() {
    BaseButton::Start();
    // Forced because _buttonState already holds this value: an unforced call would return at once
    // and leave the animator and touch panel as they were authored.
    SetButtonState(_buttonState, true);
}

void EnterButton::OnEnable() {
    BaseButton::OnEnable();
    // Replays the appearing clip whenever the button is shown again. The animator is required,
    // since Appearing switches touch off and only the clip's closing event switches it back on.
    if (_initialized && Animator() != nullptr) SetButtonState(ButtonState::Appearing, true);
}

// Ends the appearing phase: the button goes to Normal and takes touches again.
void ButtonAnimationEventListener::OnAppearingAnimationFinished() {
    if (auto* button = ButtonRef.ResolveComponent<EnterButton>(*gameObject())) button->SetButtonState(EnterButton::ButtonState::Normal, true);
}

void ButtonAnimationEventListener::OnPlayBackgroundAnimationEvent() {
    if (Engine::SceneObject* background = ButtonBackgroundAnimatorRef.set ? ButtonBackgroundAnimatorRef.Resolve(*gameObject()) : nullptr) {
        Engine::ParamAnimator& animator = AnimatorOn(*background);
        animator.ResetTrigger("Play");
        animator.SetTrigger("Play");
    }
}

// ---- enter animation ----

std::shared_ptr<const Engine::AnimatorController> EnterAnimation::DarkingController() {
    // The darkening lasts 0.4, and its event at the end starts the poke, so the two panels play
    // one after the other.
    static const auto controller =
        MakeController("EnterAnimationDarking", {{"Darking", 0.4f, false, 1.0f, {{0.4f, "OnPlayPokingAnimationEvent", ""}}, {}}}, {});
    return controller;
}

std::shared_ptr<const Engine::AnimatorController> EnterAnimation::PokingController() {
    // The landing sound falls at 0.3, halfway through the 0.6 clip, and the finish at its end.
    // With the darkening before it the whole animation takes 0.4 + 0.6 = 1.0 of clip time.
    static const auto controller = MakeController(
        "EnterAnimationPoking",
        {{"Poking", 0.6f, false, 1.0f, {{0.3f, "OnFinishLandingSwordEvent", ""}, {0.6f, "OnPokingAnimationFinishedEvent", ""}}, {}}}, {});
    return controller;
}

Engine::SceneObject* EnterAnimation::Panel(const Engine::ObjectRef& ref) const { return ref.set ? ref.Resolve(*gameObject()) : nullptr; }

// Centres both panels on the zone to be entered. Call it before Play, or the panels show wherever
// the prefab left them.
void EnterAnimation::Init(Engine::Vector3 destinationPosition) {
    for (const Engine::ObjectRef* ref : {&BackgroundDarkingAnimtionPanelRef, &PokingDestinationAnimationPanelRef})
        if (Engine::SceneObject* panel = Panel(*ref)) PlaceCentreAt(*panel, destinationPosition);
}

// Starts the chain: darkening, poke, finished event. Without a darkening panel the finished event
// is raised at once, inside this call, so listeners have to be added before Play.
void EnterAnimation::Play() {
    Engine::SceneObject* darking = Panel(BackgroundDarkingAnimtionPanelRef);
    if (darking == nullptr) {
        OnPokingAnimationFinishedEvent();
        return;
    }
    darking->SetActive(true);
    Engine::ControllerAnimator& animator = ControllerOn(*darking, DarkingController());
    std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    // Installed before the clip is started, so that its event finds the handler in place.
    animator.onEvent = [this, alive](const std::string&, const Engine::AnimationEvent& e) {
        if (!alive.expired() && e.function == "OnPlayPokingAnimationEvent") OnPlayPokingAnimationEvent();
    };
    animator.Play("Darking");
}

void EnterAnimation::OnPlayPokingAnimationEvent() {
    Engine::SceneObject* poking = Panel(PokingDestinationAnimationPanelRef);
    // The same shortcut as in Play: without a poke panel the animation counts as finished, and
    // whoever waits for it can go on.
    if (poking == nullptr) {
        OnPokingAnimationFinishedEvent();
        return;
    }
    poking->SetActive(true);
    Engine::ControllerAnimator& animator = ControllerOn(*poking, PokingController());
    std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    animator.onEvent = [this, alive](const std::string&, const Engine::AnimationEvent& e) {
        if (alive.expired()) return;
        if (e.function == "OnFinishLandingSwordEvent") OnFinishLandingSwordEvent();
        else if (e.function == "OnPokingAnimationFinishedEvent") OnPokingAnimationFinishedEvent();
    };
    animator.Play("Poking");
}

void EnterAnimation::OnFinishLandingSwordEvent() { Controllers::AudioController::PlaySFX("UI_ENTER_MAIN_BATTLE", false); }

void EnterAnimation::OnPokingAnimationFinishedEvent() { AnimationFinishedEvent.Invoke(); }

// ---- drops into the chest box ----

UIDropItemToChestBox::UIDropItemToChestBox(const UIDropItemToChestBox& o)
    : Engine::Behaviour(o), IDropItemToChestBoxEventHandler(), endPointRef(o.endPointRef), guideRef(o.guideRef),
      boxEffectAnimatorRef(o.boxEffectAnimatorRef) {}

// OnDestroy may already have run by now. A second run does no harm: it finds listening_ false and
// no effects in flight.
UIDropItemToChestBox::~UIDropItemToChestBox() { OnDestroy(); }

void UIDropItemToChestBox::Awake() {
    // The flag keeps the object from registering twice, and tells OnDestroy whether there is
    // anything to undo.
    if (EventManager* bus = UI::GameInst::EventManager; bus != nullptr && !listening_) {
        bus->StartListening<IDropItemToChestBoxEventHandler>(*gameObject());
        listening_ = true;
    }
    if (auto* pool = Asset::StatelessPrefabAssetPool::Of(*this)) {
        // Gives the pool its number of first spares for each kind of drop effect, ahead of the
        // first drop.
        for (auto drop : {GameEnums::BattleDrop::DropGold, GameEnums::BattleDrop::DropCrystal, GameEnums::BattleDrop::DropEssence,
                          GameEnums::BattleDrop::DropCustom})
            pool->SetFirstSpares({"ui", EffectPath(drop)}, kEffectFirstSpares);
    }
}

void UIDropItemToChestBox::Start() { ReadGuideCorners(); }

void UIDropItemToChestBox::ReadGuideCorners() {
    auto* guide = guideRef.ResolveComponent<Engine::RectTransform>(*gameObject());
    // Without a guide the corners keep the values they had.
    if (guide == nullptr) return;
    Engine::Vector2 corners[4];
    guide->GetCanvasCorners(corners);
    // Corner 1 is used as the top left and corner 3 as the bottom right. With y growing upwards, x
    // runs from the first to the second but y from the second to the first, which is why the
    // random ranges for a drop take them in opposite order.
    m_vecGuideTopLeft = {corners[1].x, corners[1].y, 0};
    m_vecGuideBottomRight = {corners[3].x, corners[3].y, 0};
}

const std::string& UIDropItemToChestBox::EffectPath(GameEnums::BattleDrop dropType) {
    // Made once: a drop asks for its path at every effect.
    static const std::string gold = "MainLobby/FX_AutoHunting_DropGold";
    static const std::string crystal = "MainLobby/FX_AutoHunting_DropCrystal";
    static const std::string essence = "MainLobby/FX_AutoHunting_DropEssence";
    static const std::string custom = "MainLobby/FX_AutoHunting_DropCustom";
    switch (dropType) {
        case GameEnums::BattleDrop::DropGold: return gold;
        case GameEnums::BattleDrop::DropCrystal: return crystal;
        case GameEnums::BattleDrop::DropEssence: return essence;
        // Every other drop type shares the custom effect, so the function returns a path for any
        // value. It returns a reference, which stays valid because the strings are static.
        default: return custom;
    }
}

// Flies one effect from a random point in the guide area to the chest. The effect is borrowed from
// a pool, listed as in flight, moved by a tween and given back in Land when it arrives.
void UIDropItemToChestBox::DropItemToChestBox(GameEnums::BattleDrop dropType) {
    // The guide as it is laid out now, not as it was when the lobby started.
    ReadGuideCorners();
    // Presentation only: the engine's shared generator, never a battle's stream.
    const float x = Engine::Random::General().Range(m_vecGuideTopLeft.x, m_vecGuideBottomRight.x);
    const float y = Engine::Random::General().Range(m_vecGuideBottomRight.y, m_vecGuideTopLeft.y);
    const auto config = Battle::BattleDropToBoxEffectConfig::Get(LobbyEnv::Of(*this).assets);
    // Without a loaded configuration the flight time comes from the struct's own default, so the
    // drop still flies.
    const float flight = config != nullptr ? config->DropRewardBoxEnterTime : Battle::BattleDropToBoxEffectConfig{}.DropRewardBoxEnterTime;
    ObjectFromSPA* spa = Asset::SPAPool::GetUI(EffectPath(dropType), gameObject());
    if (spa == nullptr) return;
    Engine::SceneObject* effect = spa->gameObject();
    effect->SetActive(true);
    // The effect's laid-out centre, moved by its own position to the drop point.
    effect->SetLocalPosition({0, 0, 0});
    const Engine::Vector3 laidOut = CanvasCentre(*effect);
    // Positions are offsets from the laid-out centre. With that centre at (100, 50) and a drop
    // point of (130, 20), the local position is (30, -30), which puts the effect's centre on the
    // drop point.
    effect->SetLocalPosition({x - laidOut.x, y - laidOut.y, 0});
    // Room for every object the pool has handed out: the effects in flight are among them, so
    // the list grows only when the pool makes more, never at a new height of drops in the air.
    if (const auto* pool = Asset::StatelessPrefabAssetPool::Of(gameObject()))
        if (_listEffectSPAs.capacity() < pool->CreatedCount()) _listEffectSPAs.reserve(2 * pool->CreatedCount());
    _listEffectSPAs.push_back(spa);
    Engine::SceneObject* endPoint = endPointRef.set ? endPointRef.Resolve(*gameObject()) : nullptr;
    // Without an end point the drops fly to the centre of this object. The target is turned into
    // an offset in the same way: an end centre of (200, 80) gives (100, 30) in the example above.
    const Engine::Vector3 endCentre = CanvasCentre(endPoint != nullptr ? *endPoint : *gameObject());
    const Engine::Vector3 end{endCentre.x - laidOut.x, endCentre.y - laidOut.y, 0};
    std::weak_ptr<Engine::SceneObject> token = effect->Weak();
    std::weak_ptr<bool> alive = alive_;
    // On the game clock, as the battle that drops them: a battle sped up drops faster, and its
    // drops fly in as fast, rather than heaping up over the box while each takes its real half second.
    auto move = Engine::TweenerRunner::Default().To<Engine::Vector3>(
        [effect, token] { return token.expired() ? Engine::Vector3{} : effect->localPosition(); },
        [effect, token](Engine::Vector3 p) {
            if (!token.expired()) effect->SetLocalPosition(p);
        },
        end, flight);
    // Naming the effect as the tween's target is what lets OnDestroy find and stop this flight.
    move->SetEase(Engine::Eases::Linear).SetTarget(effect);
    move->OnComplete([this, alive, spa, token] {
        // The flight may end after this component or the effect is gone. Both are tested before
        // this is touched.
        if (auto a = alive.lock(); !a || !*a || token.expired()) return;
        Land(spa);
    });
}

// Ends a flight. The effect leaves the list before it goes back to the pool; if it stayed listed,
// OnDestroy would return it a second time, perhaps while it is in use elsewhere.
void UIDropItemToChestBox::Land(ObjectFromSPA* effect) {
    PlayIdleStackRewardEffect();
    for (auto it = _listEffectSPAs.begin(); it != _listEffectSPAs.end(); ++it)
        if (*it == effect) {
            _listEffectSPAs.erase(it);
            break;
        }
    Asset::SPAPool::Return(effect);
}

void UIDropItemToChestBox::PlayIdleStackRewardEffect() {
    if (gameObject() == nullptr) return;
    if (Engine::SceneObject* effect = boxEffectAnimatorRef.set ? boxEffectAnimatorRef.Resolve(*gameObject()) : nullptr)
        AnimatorOn(*effect).SetTrigger("earn");
}

// Stops listening and takes back every effect still in flight. It is also called from the
// destructor, where the object may be missing, hence the null test before it is used.
void UIDropItemToChestBox::OnDestroy() {
    if (listening_ && gameObject() != nullptr)
        if (EventManager* bus = UI::GameInst::EventManager)
            bus->StopListening<IDropItemToChestBoxEventHandler>(*gameObject());
    listening_ = false;
    m_vecGuideTopLeft = m_vecGuideBottomRight = {};
    // The list is emptied before the effects are returned, so anything that looks at it during the
    // loop finds no effect that is already on its way back.
    std::vector<ObjectFromSPA*> inFlight = std::move(_listEffectSPAs);
    _listEffectSPAs.clear();
    for (ObjectFromSPA* effect : inFlight) {
        // The tween is stopped first. Otherwise it would go on moving an effect that the pool may
        // already have handed to someone else.
        Engine::TweenerRunner::Default().KillTarget(effect->gameObject());
        Asset::SPAPool::Return(effect);
    }
}

// ---- notice board ----

namespace NoticeBoard {

// Meant to be called once per paper, since each call adds another click listener. The handler is
// stored first and looked up at click time; without a touch panel the paper's own object is used
// as the button.
void NoticePaper::Initialize(std::function<void()> funcOnClickNoticePaper) {
    FuncOnClickNoticePaper = std::move(funcOnClickNoticePaper);
    Engine::SceneObject* touch = TouchPanelRef.set ? TouchPanelRef.Resolve(*gameObject()) : gameObject();
    OnClick(touch, *gameObject(), [this] { OnClickPaper(); });
}

void NoticePaper::OnClickPaper() {
    if (FuncOnClickNoticePaper) FuncOnClickNoticePaper();
}

// Fills the board with MAX_NOTICE_PAPER_COUNT copies of one prefab. If the contents, the asset
// service or the prefab is missing, papers_ stays as it was, so a later call on an empty board can
// try again.
void NoticeBoardManager::CreateNoticePanels() {
    Engine::SceneObject* contents = m_kPanelContentsTrnasform.set ? m_kPanelContentsTrnasform.Resolve(*gameObject()) : nullptr;
    Meta::IEngineAssetService* assets = LobbyEnv::Of(*this).assets;
    if (contents == nullptr || assets == nullptr) return;
    auto prefab = assets->LoadAssetPrefabUI("MainLobby/NoticePaper");
    if (!prefab) return;
    for (int i = 0; i < MAX_NOTICE_PAPER_COUNT; ++i) {
        Engine::SceneObject& paper = prefab->CreateInst(*contents, false);
        if (auto* p = paper.GetComponent<NoticePaper>()) p->Initialize([this] { OnClickNoticePaper(); });
        ++papers_;
    }
}

void NoticeBoardManager::Start() {
    // The board fills itself when the lobby first shows.
    if (papers_ == 0) CreateNoticePanels();
}

void NoticeBoardManager::OnClickNoticePaper() {
    // The first-payment window is a menu: it is pushed as one, so that its setup runs.
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* window = hub != nullptr ? hub->PushMenu(std::string(UI::IFirstPaymentEventWindow::kTemplate)) : nullptr;
    // A menu that could not be pushed, or one without this component, is left alone.
    if (auto* popup = window != nullptr ? window->GetComponent<UI::IFirstPaymentEventWindow>() : nullptr) popup->Init();
}

}  // namespace NoticeBoard

// ---- prompts ----

void LobbyPromptPopup::Start() {
    OnClick(CloseButton.set ? CloseButton.Resolve(*gameObject()) : nullptr, *gameObject(), [this] { CloseModal(); });
    // In this plain prompt confirming and closing do the same thing.
    OnClick(ConfirmButton.set ? ConfirmButton.Resolve(*gameObject()) : nullptr, *gameObject(), [this] { CloseModal(); });
}

void StoreReviewPopup::Start() {
    OnClick(CloseButton.set ? CloseButton.Resolve(*gameObject()) : nullptr, *gameObject(), [this] { CloseModal(); });
    // Confirm leads to the store page and does not close the popup; closing is left to the other
    // button.
    OnClick(ConfirmButton.set ? ConfirmButton.Resolve(*gameObject()) : nullptr, *gameObject(), [this] { OnClickGoToReview(); });
}

void StoreReviewPopup::OnClickGoToReview() {
    // The address is a text looked up by its id, so it can change with the text data. When it
    // cannot be opened, a warning is logged and the player sees no message.
    if (!UI::OpenURLChecked(*this, UI::SceneRawText(*this, kStorePageTextID)))
        ZR::Log::Warning("store review: no store page to open (the text " + std::string(kStorePageTextID) + " is no http or https address)");
}

// ---- the lobby ----

MainLobby::MainLobby(const MainLobby& o)
    : UI::MainTab(o), IMainLobbyUI(), fieldTitleInfoRef(o.fieldTitleInfoRef), progressMapManagerRef(o.progressMapManagerRef),
      enterButtonRef(o.enterButtonRef), chattingConsoleRef(o.chattingConsoleRef), openChattingConsoleButtonRef(o.openChattingConsoleButtonRef),
      noticeBoardRef(o.noticeBoardRef) {}

// Callbacks test the flag's value as well as its pointer. Clearing it here stops them from the
// start of destruction, while the shared flag itself still exists.
MainLobby::~MainLobby() { *alive_ = false; }

// Resolves the authored references into pointers. Initialize works with these pointers and skips
// what is null, so it has to run after Awake.
void MainLobby::Awake() {
    UI::MainTab::Awake();
    const Engine::SceneObject& self = *gameObject();
    m_kFieldTitleInfo = fieldTitleInfoRef.ResolveComponent<UIFieldTitleInfo>(self);
    m_kProgressMapManager = progressMapManagerRef.ResolveComponent<ProgressMapManager>(self);
    enterButton = enterButtonRef.ResolveComponent<EnterButton>(self);
    chattingConsole = chattingConsoleRef.set ? chattingConsoleRef.Resolve(self) : nullptr;
    openChattingConsoleButton = openChattingConsoleButtonRef.set ? openChattingConsoleButtonRef.Resolve(self) : nullptr;
}

// Connects the parts once; repeated calls return at once, which keeps the listeners from being
// added twice.
void MainLobby::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    std::weak_ptr<bool> alive = alive_;
    if (m_kProgressMapManager != nullptr) {
        // The progress map gets the same handler as the enter button, so both ways in go through
        // one set of checks.
        m_kProgressMapManager->Initialize(m_kFieldTitleInfo, [this, alive] {
            if (auto a = alive.lock(); a && *a) OnClickEnterButton();
        });
        m_kProgressMapManager->IsPlayingAnimationChangedEvent.AddListener([this, alive] {
            if (auto a = alive.lock(); a && *a) ApplyEnterButtonTouch();
        });
    }
    // The event above reports changes only, so the present state has to be applied once by hand.
    ApplyEnterButtonTouch();
    if (enterButton != nullptr)
        enterButton->onClick.AddListener([this, alive] {
            if (auto a = alive.lock(); a && *a) OnClickEnterButton();
        });
    OnClick(openChattingConsoleButton, *gameObject(), [this] { OnClickOpenChattingConsoleBtn(); });
    if (auto* board = noticeBoardRef.ResolveComponent<NoticeBoard::NoticeBoardManager>(*gameObject())) board->Initialize();
}

// Blocks presses on the enter button while the progress map animates. Without a progress map
// nothing counts as animating, and the button stays touchable.
void MainLobby::ApplyEnterButtonTouch() {
    if (enterButton != nullptr) enterButton->SetTouchActive(!IsProgressMapPlayingAnimation());
}

// Set after the first enabling, so OnEnable can tell that one from later ones.
void MainLobby::Start() { _started = true; }

void MainLobby::EnableTab(bool enabled) {
    // The lobby tab shows and hides its object; its canvas stays as it is.
    if (gameObject()->activeSelf() == enabled) return;
    // This also runs OnEnable or OnDisable, and with them the showing or hiding of the idle
    // battle.
    gameObject()->SetActive(enabled);
}

void MainLobby::OnEnable() {
    // The first enabling comes before Start and asks for no battle view; each later return to the
    // tab shows the idle battle again.
    if (_started)
        if (EventManager* bus = UI::GameInst::EventManager)
            bus->TriggerEvent<IViewEventHandler>([](IViewEventHandler& h) { h.ShowBattleView("IdleBattle", true); });
}

void MainLobby::OnDisable() {
    if (EventManager* bus = UI::GameInst::EventManager)
        bus->TriggerEvent<IViewEventHandler>([](IViewEventHandler& h) { h.HideIdleBattle(); });
}

bool MainLobby::IsProgressMapPlayingAnimation() const { return m_kProgressMapManager != nullptr && m_kProgressMapManager->IsPlayingAnimation(); }

Engine::SceneObject* MainLobby::GetChestBox() const {
    return m_kProgressMapManager != nullptr ? m_kProgressMapManager->GetChestBoxObject() : nullptr;
}

void MainLobby::ActivateTouchBlockCover(bool value) {
    if (EventManager* bus = UI::GameInst::EventManager)
        bus->TriggerEvent<IActivateTouchBlockCoverEventHandler>(
            [value](IActivateTouchBlockCoverEventHandler& h) { h.OnActivateTouchBlockCoverEvent(value); });
}

// Checks that there is a next zone, then plays the enter animation, whose end opens the popup.
// Each refusal lowers the touch block cover on its way out, or the screen could stay blocked. A
// press during a running flow leaves the cover alone, since that flow lowers it when it finishes.
void MainLobby::OnClickEnterButton() {
    // One enter flow at a time: a second press while the animation plays does nothing.
    if (enterAnimation_ != nullptr) return;
    World::WorldFacade* world = LobbyEnv::Of(*this).world;
    const GD::IGameData* gameData = world != nullptr ? world->GameData() : nullptr;
    if (gameData == nullptr || !world->Context().hasWorldMainDungeonZone()) {
        ActivateTouchBlockCover(false);
        return;
    }
    const std::int32_t zone = world->Context().worldMainDungeonZone().Zone;
    UIBattle* hub = UIBattle::Of(*this);
    // The current zone is compared, not the next one. If LAST_ZONE_NUMBER were 50, a player in
    // zone 50 would get the toast, while one in zone 49 goes on to the lookup of zone 50.
    if (zone >= world->Constant<std::int32_t>("LAST_ZONE_NUMBER")) {
        if (hub != nullptr) hub->OpenToastMessage("TOASTMSG_CONTENTS_NOT_OPEN");
        ActivateTouchBlockCover(false);
        return;
    }
    // The largest value is ruled out before adding 1, because signed overflow is undefined
    // behaviour.
    if (zone == INT32_MAX || gameData->Get<GD::FieldZoneV2>(zone + 1) == nullptr) {
        ActivateTouchBlockCover(false);
        return;
    }
    // Kept for FinishEnterAnimation, which may run much later. It is the current zone, not the
    // next one; ZoneEnterPopup::Init is given this value.
    zoneToTry_ = zone;
    Meta::IEngineAssetService* assets = LobbyEnv::Of(*this).assets;
    auto prefab = assets != nullptr ? assets->LoadAssetPrefab("ui", "MainLobby/EnterAnimation") : std::nullopt;
    // Without the prefab or the hub the animation is skipped and the flow goes straight to its
    // end.
    if (!prefab || hub == nullptr) {
        FinishEnterAnimation();
        return;
    }
    enterAnimation_ = &prefab->CreateInst(*hub->gameObject(), false);
    // Laid out like the hub's own screen canvas at once, so that it is placed in the same
    // canvas units before its first frame.
    Engine::SceneObject* screen = hub->GetMainBase() != nullptr ? hub->GetMainBase()->parent() : nullptr;
    const auto* from = screen != nullptr ? screen->GetComponent<Engine::RectTransform>() : nullptr;
    // The source rect is set only when the screen was found, so this one test also covers the use
    // of screen below.
    if (auto* to = enterAnimation_->GetComponent<Engine::RectTransform>(); from != nullptr && to != nullptr) {
        to->anchorMin = from->anchorMin;
        to->anchorMax = from->anchorMax;
        to->pivot = from->pivot;
        to->sizeDelta = from->sizeDelta;
        to->localScale = from->localScale;
        enterAnimation_->SetLocalPosition(screen->localPosition());
    }
    auto* animation = enterAnimation_->GetComponent<EnterAnimation>();
    // The instance exists but cannot play. Finishing here also removes it and clears
    // enterAnimation_, so the next press is not ignored.
    if (animation == nullptr) {
        FinishEnterAnimation();
        return;
    }
    animation->Init(m_kProgressMapManager != nullptr ? m_kProgressMapManager->GetNextChanllangeZonePosition() : Engine::Vector3{});
    std::weak_ptr<bool> alive = alive_;
    // Added before Play, which can raise the event within the call when the prefab has no
    // darkening panel.
    animation->AnimationFinishedEvent.AddListener([this, alive] {
        if (auto a = alive.lock(); a && *a) FinishEnterAnimation();
    });
    animation->Play();
}

// The common end of the enter flow, with or without an animation: it removes the overlay, informs
// the progress map, opens the zone popup and lowers the touch cover last.
void MainLobby::FinishEnterAnimation() {
    if (enterAnimation_ != nullptr) {
        // The animation's own event is on the call stack: the object goes at the end of the frame.
        Engine::SceneObject* done = enterAnimation_;
        // Cleared before anything else happens, since a set pointer makes OnClickEnterButton
        // ignore presses. The overlay is hidden at once, although it is destroyed later.
        enterAnimation_ = nullptr;
        done->SetActive(false);
        std::weak_ptr<Engine::SceneObject> token = done->Weak();
        // An empty sequence serves just to delay the destruction. It runs on the unscaled clock,
        // so the game's speed has no part in it. The token covers the case that the overlay is
        // destroyed by other means first.
        auto later = Engine::TweenerRunner::Unscaled().Sequence();
        later->OnComplete([done, token] {
            if (!token.expired() && done->parent() != nullptr) done->parent()->DestroyChild(*done);
        });
    }
    if (m_kProgressMapManager != nullptr) m_kProgressMapManager->OnFinishAutoGoToNextState();
    // Copied and reset first, so no zone is left over for a later flow.
    const std::int32_t zone = zoneToTry_;
    zoneToTry_ = 0;
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* menu = hub != nullptr ? hub->PushMenu("MainLobby/ZoneEnterPopup") : nullptr;
    if (auto* popup = menu != nullptr ? menu->GetComponent<ZoneEnterPopup>() : nullptr) popup->Init(zone);
    ActivateTouchBlockCover(false);
}

void MainLobby::OnClickOpenChattingConsoleBtn() {
    World::WorldFacade* world = LobbyEnv::Of(*this).world;
    // A missing World is treated like a locked chat: the player gets the unlock message, provided
    // there is a hub to show it.
    if (world == nullptr || !World::IsUnlocked(*world, CHATTING_UNLOCK_ID)) {
        if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenRequireUnlockToastMessage(CHATTING_UNLOCK_ID, 0);
        return;
    }
    // The console and its open button change places.
    if (chattingConsole != nullptr) chattingConsole->SetActive(true);
    if (openChattingConsoleButton != nullptr) openChattingConsoleButton->SetActive(false);
}

}  // namespace UI::MainLobby
