/*
 * Runs the part of a battle screen that the modes share, from listening for battle events to
 * handing over to a victory or defeat popup. SetUp registers the screen on two listener entities,
 * and the state callbacks then switch the give-up panel or start a delay that Update steps until
 * the defeat popup is due. The result popups work the same way: SetUp binds buttons and starts a
 * delay, Update reveals the buttons. Leaving goes through broadcast events, so names needed
 * afterwards are copied before a menu or modal closes. Registration and removal must stay paired,
 * because the entities hold raw pointers to the screen.
 */
#include "game/ui/battle/BattleUI.h"

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/BattleStateEnums.h"
#include "game/base/text/Format.h"
#include "game/meta/TextService.h"
#include "game/protocol/FieldArenaReplies.h"
#include "game/root/Contexts.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/Music.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/meta/TimeService.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ParamAnimator.h"

namespace UI {

using BattleScreens::ScreenEnv;
using ButtonComponents::BaseButton;
using ButtonComponents::DarkableButton;

namespace {

constexpr const char* kFinishCmd = "field/finishBattle";

// T can't be deduced from a lambda, so callers name the event interface explicitly. Without an
// event manager the event is dropped, not queued.
template <class T>
void Broadcast(const std::function<void(T&)>& f) {
    if (UI::GameInst::EventManager != nullptr) UI::GameInst::EventManager->TriggerEvent<T>(f);
}

// Binds a button's click (BaseButton, or the engine's plain button) to a handler.
void OnClick(Engine::SceneObject* o, std::function<void()> handler) {
    if (o == nullptr) return;
    // An object carrying both button kinds gets the handler on its BaseButton only, so one click
    // can't run it twice. An object with neither is left unbound without an error.
    if (auto* b = o->GetComponent<BaseButton>()) b->onClick.AddListener(std::move(handler));
    else if (auto* e = o->GetComponent<Engine::Button>()) e->onClick.AddListener(std::move(handler));
}

// Authored references may resolve to nothing, so a missing object is skipped here and callers need
// no test of their own.
void SetActive(Engine::SceneObject* o, bool on) {
    if (o != nullptr) o->SetActive(on);
}

}  // namespace

bool ScreenDelay::Step(const Engine::SceneObject* at) { return Step(ScreenEnv::Of(at).clock); }

// Counts the wait down by one frame. With 2.0 s left, frames of 1.5 s and 0.6 s leave 0.5 and then
// -0.1, so the second call returns true and the overshoot is dropped. Without a clock the
// remaining time stands still.
bool ScreenDelay::Step(const Engine::Clock* clock) {
    if (!running_) return false;
    if (clock != nullptr) left_ -= unscaled_ ? clock->UnscaledDeltaTime() : clock->DeltaTime();
    if (left_ > 0) return false;
    // Cleared before reporting the end, so later calls return false until Start runs again. Owners
    // rely on this to push a popup or show buttons once per wait.
    running_ = false;
    return true;
}

// ---- battle screen base ----

BattleUIBase::BattleUIBase(const BattleUIBase& o)
    : MenuUI(o),
      Party(o.Party),
      ZoneText(o.ZoneText),
      WaveText(o.WaveText),
      GiveUpButtonPanel(o.GiveUpButtonPanel),
      GiveUpButton(o.GiveUpButton),
      _battleName(o._battleName),
      _partyType(o._partyType) {}

// The call is qualified because virtual dispatch no longer reaches a derived class here; a derived
// screen has to remove its own listeners in its own destructor. The copy constructor leaves setUp_
// false, so destroying a copy that was never set up touches no listener entity.
BattleUIBase::~BattleUIBase() {
    if (setUp_) BattleUIBase::TearDown();
}

void BattleUIBase::Start() { SetUp(); }

// Does nothing when the panel reference is unresolved or its object has no party panel component.
// _battleName and _partyType must hold their final values by now.
void BattleUIBase::OpenPartyPanel() {
    if (Engine::SceneObject* party = Resolve(Party))
        if (auto* panel = party->GetComponent<BattleScreens::IBattlePartyPanel>()) panel->Open(_battleName, _partyType);
}

void BattleUIBase::SetUp() {
    if (setUp_) return;
    // Set before any registration, so a repeated call can't add the listeners or the click handler
    // a second time.
    setUp_ = true;
    const ScreenEnv& env = ScreenEnv::Of(*this);
    if (env.contexts != nullptr) {
        if (BattleManagerContext* m = env.contexts->battleManager(_battleName))
            if (BattleManagerEntity* l = m->btlMgrListenerUIEntity()) {
                l->AddBtlMgrAnyWaveListener(this);
                l->AddBtlMgrAnyStateVictoryListener(this);
                l->AddBtlMgrAnyStateDefeatListener(this);
                l->AddBtlMgrAnyStateRestartListener(this);
                l->AddBtlMgrAnyStateCombatListener(this);
                // Kept for comparison in TearDown, which never dereferences it: the entity may
                // have been destroyed in the meantime.
                btlMgrListener_ = l;
            }
        if (WorldEntity* w = env.contexts->world().worldListenerUIEntity()) {
            w->AddWorldProxyAnyServerRespListener(this);
            worldListener_ = w;
        }
    }
    OpenPartyPanel();
    if (Engine::SceneObject* giveUp = Resolve(GiveUpButton)) {
        // The back key tests for this Normal state, so it has to be set for the key to act as a
        // click on the button.
        if (auto* b = giveUp->GetComponent<DarkableButton>()) b->SetButtonState(DarkableButton::ButtonState::Normal, false);
        OnClick(giveUp, [this] { OnClickGiveUpButton(); });
    }
    // The screen starts a frame after it is pushed, and a slow frame runs several battle steps
    // first: a battle that entered combat before the screen listened shows its give-up panel
    // all the same.
    if (env.contexts != nullptr)
        if (BattleManagerContext* m = env.contexts->battleManager(_battleName))
            if (BattleManagerEntity* s = m->btlMgrStateEntity(); s != nullptr && s->isBtlMgrStateCombat())
                SetGiveUpPanel(true);
}

void BattleUIBase::TearDown() {
    if (!setUp_) return;
    setUp_ = false;
    // The listener entities may be gone with their contexts' reset.
    const ScreenEnv& env = ScreenEnv::Of(*this);
    // The entity is looked up afresh instead of taken from btlMgrListener_, which could dangle
    // after a context reset. Only if the lookup yields the same entity does this screen still have
    // registrations to remove; a replacement entity never knew it.
    BattleManagerContext* m = env.contexts != nullptr ? env.contexts->battleManager(_battleName) : nullptr;
    BattleManagerEntity* l = m != nullptr ? m->btlMgrListenerUIEntity() : nullptr;
    if (l != nullptr && l == btlMgrListener_) {
        // Each listener component is tested before removal, since the entity may have lost it
        // separately from the others.
        if (l->hasBtlMgrAnyWaveListener()) l->RemoveBtlMgrAnyWaveListener(this);
        if (l->hasBtlMgrAnyStateVictoryListener()) l->RemoveBtlMgrAnyStateVictoryListener(this);
        if (l->hasBtlMgrAnyStateDefeatListener()) l->RemoveBtlMgrAnyStateDefeatListener(this);
        if (l->hasBtlMgrAnyStateRestartListener()) l->RemoveBtlMgrAnyStateRestartListener(this);
        if (l->hasBtlMgrAnyStateCombatListener()) l->RemoveBtlMgrAnyStateCombatListener(this);
    }
    btlMgrListener_ = nullptr;
    WorldEntity* w = env.contexts != nullptr ? env.contexts->world().worldListenerUIEntity() : nullptr;
    // The same identity check as for the battle manager: a World entity created after a reset is
    // left alone.
    if (w != nullptr && w == worldListener_ && w->hasWorldProxyAnyServerRespListener()) w->RemoveWorldProxyAnyServerRespListener(this);
    worldListener_ = nullptr;
}

void BattleUIBase::Update() {
    // Step reports the end once, so the popup is pushed a single time. DefeatResultTemplate is
    // virtual and is read only now, which lets each mode supply its own popup.
    if (defeatDelay_.Step(gameObject()))
        if (UIBattle* hub = UIBattle::Of(*this)) hub->PushModal(DefeatResultTemplate(), true, "");
}

void BattleUIBase::SetGiveUpPanel(bool on) { SetActive(Resolve(GiveUpButtonPanel), on); }

// Closing the menu destroys this screen, so battleName has to refer to a string that outlives it,
// such as a caller's local copy, and not to the member _battleName. It is still read in the last
// broadcast.
void BattleUIBase::LeaveForIdleBattle(const std::string& battleName, bool hideIdleBattle) {
    CloseMenu();
    const ScreenEnv& env = ScreenEnv::Of(*this);
    if (env.contexts != nullptr) {
        WorldContext& world = env.contexts->world();
        // The component is tested first because it is present only while party stat updates were
        // requested.
        if (world.hasWorldUIStatUpdatePartyInfo()) world.RemoveWorldUIStatUpdatePartyInfo();
    }
    Broadcast<IViewEventHandler>([](IViewEventHandler& h) { h.ShowBattleView("IdleBattle", true); });
    if (hideIdleBattle) Broadcast<IViewEventHandler>([](IViewEventHandler& h) { h.HideIdleBattle(); });
    Broadcast<IViewEventHandler>([&](IViewEventHandler& h) { h.ClearPool(battleName); });
}

// After a give-up no defeat popup was scheduled, so just the loading window is closed. After an
// ordinary defeat both go, provided the popup is on top.
void BattleUIBase::CloseDefeatResult(bool byGiveUp, bool topIsDefeatResult, const std::string& loadingKey) {
    UIBattle* hub = UIBattle::Of(*this);
    if (hub == nullptr) return;
    // The hub removes its top modal on this event: sent only while the defeat result is on top,
    // so an unrelated modal is never the one closed.
    if (!byGiveUp && topIsDefeatResult) Broadcast<IUIEventHandler>([](IUIEventHandler& h) { h.ModalUIClosed(); });
    hub->CloseLoadingWindow(loadingKey);
}

void BattleUIBase::OnAndroidBackButton() {
    Engine::SceneObject* giveUp = Resolve(GiveUpButton);
    auto* b = giveUp != nullptr ? giveUp->GetComponent<DarkableButton>() : nullptr;
    // Shown means shown on screen: between waves the button's panel is hidden with the button
    // itself still switched on, and the back key must not pause the battle then.
    if (b != nullptr && b->State() == DarkableButton::ButtonState::Normal && giveUp->activeInHierarchy()) OnClickGiveUpButton();
}

void BattleUIBase::OnClickGiveUpButton() {
    Meta::ITimeService* time = ScreenEnv::Of(*this).time;
    if (time != nullptr) {
        // Read before the rate is set to 0. In the other order 0 would be saved, and closing the
        // popup would leave the battle stopped. A battle at rate 2 goes 2, 0, and back to 2.
        _prevGameSpeed = time->GetTimeRate();
        time->SetTimeRate(0);
    }
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* popup = hub != nullptr ? hub->PushModal("EntryBattle/EntryBattlePausePopup", false, "") : nullptr;
    auto* pause = popup != nullptr ? popup->GetComponent<Field::EntryBattlePausePopup>() : nullptr;
    if (pause == nullptr) return;
    // The popup's give-up and restart buttons address the battle by this name, so it must be
    // handed over before the player can press them.
    pause->Init(_battleName);
    // The popup closes before this screen does; the handler holds the screen weakly.
    auto alive = gameObject()->Weak();
    pause->OnClose.AddListener([this, alive] {
        if (alive.expired()) return;
        // The time service is looked up again at closing time, so the handler keeps no pointer to
        // it.
        if (Meta::ITimeService* t = ScreenEnv::Of(*this).time) t->SetTimeRate(_prevGameSpeed);
    });
}

void BattleUIBase::PlayMainBattleBGM() {
    if (Sound::BGMPlayer* player = Sound::BGMPlayer::Of(*this)) player->PlayBattleBGM("MainBattle");
}

// The give-up panel is visible only during combat: this callback shows it, while victory, defeat
// and restart hide it.
void BattleUIBase::OnBtlMgrAnyStateCombat(BattleManagerEntity*) { SetGiveUpPanel(true); }
void BattleUIBase::OnBtlMgrAnyStateVictory(BattleManagerEntity*) { SetGiveUpPanel(false); }
void BattleUIBase::OnBtlMgrAnyStateRestart(BattleManagerEntity*) { SetGiveUpPanel(false); }

void BattleUIBase::OnBtlMgrAnyStateDefeat(BattleManagerEntity* entity) {
    SetGiveUpPanel(false);
    // The reason sits on the transition component. A defeat without that component counts as an
    // ordinary one and gets the delayed popup.
    if (entity != nullptr && entity->hasBtlMgrTransitToDefeat() &&
        entity->btlMgrTransitToDefeat().Reason == GameEnums::BattleDefeatType::GiveUp) {
        // Remembered for the finish reply, which arrives later and needs to know that no defeat
        // popup was shown.
        _defeatByGiveUp = true;
        return;
    }
    ShowDefeatResult();
}

// Runs on game time, so a time rate of 0 holds the wait. Calling it again during the wait starts
// the full 3 s over.
void BattleUIBase::ShowDefeatResult() { defeatDelay_.Start(kDefeatResultDelay, false); }


// ---- victory result ----

BattleVictoryResultBase::~BattleVictoryResultBase() {
    // The grid gives its icons back whether or not the result ever started.
    BattleVictoryResultBase::TearDown();
}

void BattleVictoryResultBase::Start() { SetUp(); }

void BattleVictoryResultBase::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    OnClick(homeButton.Resolve(*gameObject()), [this] { OnHomeButtonClicked(); });
    OnClick(nextButton.Resolve(*gameObject()), [this] { OnNextStageButtonClicked(); });
    // Hidden until Update finds both the delay over and the result set, so the player can't leave
    // before the rewards are there.
    SetActive(buttonPanel.Resolve(*gameObject()), false);
    if (Engine::SceneObject* eff = victoryEff.Resolve(*gameObject())) {
        eff->SetActive(true);
        AnimatorOn(*eff).SetTrigger("victory_no_return");
    }
    // Counts real time, so the buttons appear even if the battle's time rate is 0 or altered.
    animation_.Start(kButtonDelay, true);
}

void BattleVictoryResultBase::Update() {
    if (animation_.Step(gameObject())) _animationFinished = true;
    // Waits for whichever comes last. A result set at 0.5 s shows the buttons at 2 s; one set at 5
    // s shows them in the next Update. Clearing the flag makes this happen once.
    if (_animationFinished && resultsSet_) {
        _animationFinished = false;
        SetActive(buttonPanel.Resolve(*gameObject()), true);
    }
}

void BattleVictoryResultBase::SetResult(const std::vector<ZR::Res::AddValuResult>* list) {
    // Null means there is no result yet and the buttons stay hidden. An empty list is a valid
    // result without icons and does release them.
    if (list == nullptr) return;
    _addValuResults = *list;
    ZR::Types::Valu::ValuList valus;
    for (const auto& r : _addValuResults) {
        const auto& final = r.FinalValuObj();
        valus.push_back(final != nullptr ? final : r.valuObj);
    }
    ShowValus(std::move(valus));
}

void BattleVictoryResultBase::ShowValus(ZR::Types::Valu::ValuList valus) {
    // Also the signal Update waits for, so a derived class that builds its own list must end here.
    // The list is kept in shown_ even when the grid can't be resolved.
    resultsSet_ = true;
    shown_ = std::move(valus);
    if (auto* grid = m_kValuIconGrid.ResolveComponent<BattleScreens::IValuIconGrid>(*gameObject())) grid->Init(shown_);
}

void BattleVictoryResultBase::OnHomeButtonClicked() {
    // The shared ending runs first, so listeners get the clear events before the exit event.
    FinishVictoryResult(false);
    Broadcast<INightmareBattleClearEventHandler>([](INightmareBattleClearEventHandler& h) { h.OnClearBattleExit(); });
}

void BattleVictoryResultBase::OnNextStageButtonClicked() { FinishVictoryResult(true); }

void BattleVictoryResultBase::FinishVictoryResult(bool gotoNext) {
    // Copied because closing the modal may take this object with it, and the last broadcast still
    // needs the name.
    const std::string battleName = _battleName;
    CloseModal();
    Broadcast<IAbyssBattleClearEventHandler>([gotoNext](IAbyssBattleClearEventHandler& h) { h.OnClearBattleWithGotoNext(gotoNext); });
    Broadcast<IDungeonFinishedEventHandler>([&](IDungeonFinishedEventHandler& h) { h.OnDungeonFinishedEvent(battleName); });
}

void BattleVictoryResultBase::TearDown() {
    setUp_ = false;
    // A component that was never attached has no object to resolve the grid from; the destructor
    // reaches this point in that case too.
    if (gameObject() == nullptr) return;
    if (auto* grid = m_kValuIconGrid.ResolveComponent<BattleScreens::IValuIconGrid>(*gameObject())) grid->CleanUp();
}

// ---- defeat result ----

void BattleDefeatResultBase::Start() { SetUp(); }

void BattleDefeatResultBase::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    OnClick(homeButton.Resolve(*gameObject()), [this] { OnHomeButtonClicked(); });
    OnClick(retryButton.Resolve(*gameObject()), [this] { OnRetryButtonClicked(); });
    Engine::SceneObject* org = defeatImgOrg.Resolve(*gameObject());
    Engine::SceneObject* china = defeatImgChina.Resolve(*gameObject());
    // The images are switched only as a pair. With one of them missing, the other keeps its
    // authored state.
    if (org != nullptr && china != nullptr) {
        const bool publisher = ScreenEnv::Of(*this).publisherEdition;
        org->SetActive(!publisher);
        china->SetActive(publisher);
    }
    Controllers::AudioController::PlaySFX("UI_LOSE");
    SetActive(buttonPanel.Resolve(*gameObject()), false);
    buttons_.Start(kButtonDelay, true);
}

void BattleDefeatResultBase::Update() {
    if (buttons_.Step(gameObject())) SetActive(buttonPanel.Resolve(*gameObject()), true);
}

// Schedules the teardown and leaves the popup open. The BattleInDefeat check also guarantees that
// the contexts, the manager and the state entity exist, which the unchecked call chain below
// depends on.
void BattleDefeatResultBase::OnHomeButtonClicked() {
    if (!BattleInDefeat()) return;
    // On the battle's state entity, where the state machine counts the delay down and takes the
    // transition (a transition on an entity of its own would wait for good).
    ScreenEnv::Of(*this)
        .contexts->battleManager(_battleName)
        ->btlMgrStateEntity()
        ->ReplaceBtlMgrStateTransition(GameEnums::BattleState::Defeat, GameEnums::BattleState::Teardown,
                                       kTeardownDelay);
    const std::string battleName = _battleName;
    Broadcast<IDungeonFinishedEventHandler>([&](IDungeonFinishedEventHandler& h) { h.OnDungeonFinishedEvent(battleName); });
}

bool BattleDefeatResultBase::BattleInDefeat() const {
    const ScreenEnv& env = ScreenEnv::Of(*this);
    // An empty name, absent contexts or an unknown battle all read as not in defeat.
    BattleManagerContext* m = env.contexts != nullptr && !_battleName.empty() ? env.contexts->battleManager(_battleName) : nullptr;
    const BattleManagerEntity* state = m != nullptr ? m->btlMgrStateEntity() : nullptr;
    return state != nullptr && state->isBtlMgrStateDefeat();
}

void BattleDefeatResultBase::OnRetryButtonClicked() {
    if (_battleName.empty()) return;
    const ScreenEnv& env = ScreenEnv::Of(*this);
    // The restart is a request placed on a fresh entity, not a direct state change. Unlike home it
    // doesn't require the Defeat state, and the popup closes even if no battle manager was found.
    if (BattleManagerContext* m = env.contexts != nullptr ? env.contexts->battleManager(_battleName) : nullptr)
        m->CreateEntity()->ReplaceBtlMgrProxyRestart({BtlMgr::Proxy::RestartReason::ReasonT::ZoneSwitch, 0});
    CloseModal();
}

}  // namespace UI
