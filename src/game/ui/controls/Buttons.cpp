/*
 * Turns pointer events into looks, sounds and click or toggle events for the buttons and toggles
 * of the UI. AnimationButton receives the pointer itself, while BaseButton and BaseToggle get it
 * from a TouchPanel through BindPanel, which Start calls. A press changes only the look; the click
 * plays the sound and runs the listeners unless a block is still running. AnimationButton and
 * BaseToggle count their block down in Update, whereas BaseButton shares one static block across
 * instances. Copies of these three carry settings and state but no listeners, remaining block or
 * initialised mark, so a copy has to go through its own Awake and Start.
 */
#include "game/ui/controls/Buttons.h"

#include "game/meta/AssetService.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/controls/Touch.h"
#include "game/ui/framework/LocalizedText.h"
#include "platform/engine/Tweener.h"

namespace UI {

namespace {

void PlaySound(const std::string& id) { Controllers::AudioController::PlaySFX(id, false); }

// Scales both axes alike; a panel that is missing or has no RectTransform is skipped, so a button
// without one still clicks.
void ScalePanel(Engine::SceneObject* panel, float scale) {
    if (panel == nullptr) return;
    if (auto* rt = panel->GetComponent<Engine::RectTransform>()) rt->localScale = {scale, scale};
}

// The result becomes part of an asset path in SetCrnType (gold gives "ValuIcons/gold"), so a
// changed string here must match the prefab's name. The switch has no default; the last return
// covers values outside the enum.
const char* CrnTypeName(CrnType type) {
    switch (type) {
        case CrnType::gold: return "gold";
        case CrnType::diamond: return "diamond";
        case CrnType::crystal: return "crystal";
        case CrnType::essence: return "essence";
        case CrnType::paiddia: return "paiddia";
        case CrnType::none: return "none";
    }
    return "none";
}

// Binds the four pointer events of the touch panel at `ref` to a component of `owner`, for as
// long as the owner's object lives.
template <class T>
void BindPanel(T& owner, const Engine::ObjectRef& ref) {
    // T must offer all four OnPointer handlers taking the event data. When the reference resolves
    // to nothing, or to an object without a TouchPanel, nothing is bound and the control gets no
    // pointer events. Each call adds another set of listeners, so a second call for the same owner
    // would make one click count twice.
    Engine::SceneObject* at = ref.Resolve(*owner.gameObject());
    auto* panel = at != nullptr ? at->template GetComponent<TouchPanel>() : nullptr;
    if (panel == nullptr) return;
    // The panel can be a different object that outlives the owner, so the lambdas test this weak
    // reference before they touch the raw self pointer.
    auto alive = owner.gameObject()->Weak();
    T* self = &owner;
    panel->PointerDownEvent.AddListener([self, alive](Engine::PointerEventData& e) {
        if (!alive.expired()) self->OnPointerDown(e);
    });
    panel->PointerUpEvent.AddListener([self, alive](Engine::PointerEventData& e) {
        if (!alive.expired()) self->OnPointerUp(e);
    });
    panel->PointerClickEvent.AddListener([self, alive](Engine::PointerEventData& e) {
        if (!alive.expired()) self->OnPointerClick(e);
    });
    panel->PointerExitEvent.AddListener([self, alive](Engine::PointerEventData& e) {
        if (!alive.expired()) self->OnPointerExit(e);
    });
}

}  // namespace

// ---- AnimationButton ----

AnimationButton::AnimationButton(const AnimationButton& o)
    : Engine::Behaviour(o),
      Engine::IPointerClickHandler(),
      Engine::IPointerExitHandler(),
      Engine::IPointerDownHandler(),
      Engine::IPointerUpHandler(),
      Touchable(o.Touchable),
      blockThreshold(o.blockThreshold),
      MuteSfx(o.MuteSfx),
      _interactable(o._interactable),
      _buttonClickSfxID(o._buttonClickSfxID),
      _state(o._state) {}

void AnimationButton::Awake() { _animator = gameObject()->GetComponent<Engine::ParamAnimator>(); }

// The flag is kept apart from the state so that OnEnable can restore the look from it. Calling
// SetState(Disabled) directly leaves the flag true, and the next enabling then brings the button
// back to Normal.
void AnimationButton::SetInteractable(bool value) {
    _interactable = value;
    SetState(value ? State::Normal : State::Disabled, false);
}

void AnimationButton::SetState(State state, bool bForce) {
    if (state == _state && !bForce) return;
    // Recorded before the animator check, because the pointer handlers decide by _state even on a
    // button without an animator.
    _state = state;
    if (_animator == nullptr) return;
    // Clears all three triggers first, so one set earlier and not yet consumed can't compete with
    // the new one.
    _animator->ResetTrigger("Disabled");
    _animator->ResetTrigger("Normal");
    _animator->ResetTrigger("Pressed");
    _animator->SetTrigger(state == State::Normal ? "Normal" : state == State::Pressed ? "Pressed" : "Disabled");
}

// With the default blockThreshold of 0 nothing is ever blocked. With 0.5, a second click is
// dropped, sound included, until Update has counted the half second down.
void AnimationButton::TriggerClickEvent() {
    if (_blockingThreshold > 0) return;
    if (!MuteSfx) PlayClickSFX();
    // The block grows before the listeners run: one of them may destroy the button.
    _blockingThreshold += blockThreshold;
    OnClick.Invoke();
}

void AnimationButton::PlayClickSFX() { PlayUnlessMuted(_buttonClickSfxID); }

void AnimationButton::PlayUnlessMuted(const std::string& id) const {
    // MuteSfx is tested here as well as in TriggerClickEvent, since PlayClickSFX is public and can
    // be called directly. An empty id means no sound.
    if (!MuteSfx && !id.empty()) PlaySound(id);
}

void AnimationButton::OnPointerClick(Engine::PointerEventData&) {
    if (_state != State::Disabled) {
        SetState(State::Normal, false);
        // Goes through the virtual PlayClickSFX, so a subclass changes the sound without touching
        // the click logic.
        TriggerClickEvent();
    } else if (Touchable) {
        // A disabled but Touchable button raises its click and keeps the Disabled look, so
        // listeners that care must check Interactable themselves.
        TriggerClickEvent();
    }
}

void AnimationButton::OnPointerExit(Engine::PointerEventData&) { OnPointerUp(); }
void AnimationButton::OnPointerDown(Engine::PointerEventData&) {
    if (_state != State::Disabled) SetState(State::Pressed, false);
}
void AnimationButton::OnPointerUp(Engine::PointerEventData&) { OnPointerUp(); }
void AnimationButton::OnPointerUp() {
    // Only a pressed button goes back to Normal; without the test, a pointer leaving a disabled
    // button would make it look and act enabled.
    if (_state == State::Pressed) SetState(State::Normal, false);
}

void AnimationButton::OnEnable() {
    if (!_initialized) {
        _initialized = true;
        return;
    }
    // Forced, because the stored state often equals the wanted one and SetState would return early
    // without setting the trigger. It also ends a press that was cut short when the object was
    // disabled.
    if (_animator != nullptr) SetState(_interactable ? State::Normal : State::Disabled, true);
}

void AnimationButton::Update() {
    // The last step can take the value a little below zero, which the tests for > 0 treat as
    // unblocked.
    if (_blockingThreshold > 0) _blockingThreshold -= FrameEnv::Of(*this).UnscaledDeltaTime();
}

// ---- wrappers ----

void BuyButton::Awake() {
    _text = nullptr;
    // Takes the first LocalizedText on an object named exactly "Text", skipping one on the
    // button's own object. When none matches, _text stays null and SetText does nothing.
    for (LocalizedText* t : gameObject()->GetComponentsInChildren<LocalizedText>(true))
        if (t->gameObject() != gameObject() && t->gameObject()->name() == "Text") {
            _text = t;
            break;
        }
    _animationButton = gameObject()->GetComponent<AnimationButton>();
}

void BuyButton::SetText(const std::string& text) {
    if (_text != nullptr) _text->SetText(text);
}

// Needs Awake to have run: before that _animationButton is null and the listener is dropped
// without notice.
void BuyButton::AddListener(std::function<void()> call) {
    if (_animationButton != nullptr) _animationButton->OnClick.AddListener(std::move(call));
}

void BuyButton::SetEnable(bool enable) {
    if (_animationButton != nullptr) _animationButton->SetInteractable(enable);
}

void BuyButton::SetTouchable(bool touchable) {
    if (_animationButton != nullptr) _animationButton->Touchable = touchable;
}

void SimpleBuyButton::Awake() {
    // The base must run first to find the text and button; the icon is then loaded for the crnType
    // already set on the component.
    BuyButton::Awake();
    SetCrnType(crnType);
}

void SimpleBuyButton::SetCrnType(CrnType type) {
    // Stored before the early returns, so the type is kept even when no icon can be shown.
    crnType = type;
    Engine::SceneObject* holder = valuTransform.Resolve(*gameObject());
    Meta::IEngineAssetService* assets = FrameEnv::Of(*this).assets;
    if (holder == nullptr || assets == nullptr) return;
    auto icon = assets->LoadAssetPrefab("ui_image", std::string("ValuIcons/") + CrnTypeName(type));
    if (!icon) return;  // the placeholder stays when the icon is missing
    // The old icon goes only after the new one has loaded. Only child 0 is replaced; other
    // children of the holder stay.
    if (Engine::SceneObject* first = holder->child(0)) holder->DestroyChild(*first);
    icon->CreateInst(*holder, false);
}

// A count of 3 shows the icon with "3", and 0 hides the icon. On a free button the text is blank
// but the icon still follows the count. The text is written only here, so call SetFreeBuy first if
// it should be blank.
void SimpleBuyButton::SetNotiIcon(std::int32_t count) {
    if (Engine::SceneObject* icon = notiIcon.Resolve(*gameObject())) icon->SetActive(count > 0);
    if (auto* text = notiText.ResolveComponent<LocalizedText>(*gameObject()))
        text->SetText(_isFree ? std::string() : std::to_string(count));
}

void SimpleBuyButton::SetFreeBuy() {
    if (Engine::SceneObject* holder = valuTransform.Resolve(*gameObject())) holder->SetActive(false);
    SetText("MARKET_BUY_BTN_FREE");
    _isFree = true;
}

// The references are resolved on each call rather than cached, so these setters don't depend on
// Awake having run; an unresolved one is skipped.
void PurchaseButton::SetButtonText(const std::string& text) {
    if (auto* t = buttonText.ResolveComponent<LocalizedText>(*gameObject())) t->SetText(text);
}

void PurchaseButton::SetPrice(std::int64_t price) {
    if (auto* t = priceText.ResolveComponent<LocalizedText>(*gameObject())) t->SetText(std::to_string(price));
}

void PurchaseButton::SetInteractable(bool value) {
    if (auto* b = button.ResolveComponent<AnimationButton>(*gameObject())) b->SetInteractable(value);
}

namespace ButtonComponents {

// ---- BaseButton ----

BaseButton::BaseButton(const BaseButton& o)
    : Engine::Behaviour(o),
      ButtonPanel(o.ButtonPanel),
      TouchPanel(o.TouchPanel),
      ClickSfxID(o.ClickSfxID),
      MuteSfx(o.MuteSfx),
      _buttonPanelState(o._buttonPanelState) {}

void BaseButton::SetButtonPanelState(ButtonPanelState state, bool bForce) {
    if (state == _buttonPanelState && !bForce) return;
    _buttonPanelState = state;
    ScalePanel(ButtonPanel.Resolve(*gameObject()), state == ButtonPanelState::Pressed ? 0.9f : 1.0f);
}

void BaseButton::TriggerClickEvent() {
    if (_isBlocked) return;
    PlaySfx(ClickSfxID);
    // Calls a copy, so a handler that assigns a new ClickEventHandler while running does not
    // destroy the function being executed.
    const std::function<void()> handler = ClickEventHandler;
    if (handler) handler();
    onClick.Invoke();
    // The block is class-wide and outlives the button that set it.
    _isBlocked = true;
    // Marks which click the timer belongs to. Say a click takes generation 5, ResetBlock moves it
    // to 6 and a new click to 7: the first timer compares 5 with 7 and leaves the newer block
    // alone. The lambda captures only the number, never the button, which may be gone by then.
    const std::uint64_t generation = ++blockGeneration_;
    auto timer = Engine::TweenerRunner::Unscaled().Sequence();
    timer->AppendInterval(_blockThreshold);
    timer->OnComplete([generation] {
        if (generation == blockGeneration_) _isBlocked = false;
    });
}

void BaseButton::ResetBlock() {
    _isBlocked = false;
    // Makes any pending timer stale, so it can't cut short a block set after this reset.
    ++blockGeneration_;
}

void BaseButton::PlaySfx(const std::string& sfxID) {
    if (!MuteSfx && !sfxID.empty()) PlaySound(sfxID);
}

void BaseButton::OnPointerDown(Engine::PointerEventData&) { SetButtonPanelState(ButtonPanelState::Pressed, false); }
void BaseButton::OnPointerUp(Engine::PointerEventData&) { OnPointerUp(); }
void BaseButton::OnPointerUp() {
    if (_buttonPanelState == ButtonPanelState::Pressed) SetButtonPanelState(ButtonPanelState::Normal, false);
}
void BaseButton::OnPointerExit(Engine::PointerEventData&) { OnPointerUp(); }
void BaseButton::OnPointerClick(Engine::PointerEventData&) {
    // The panel returns to full size even when the click itself is then dropped by the block.
    SetButtonPanelState(ButtonPanelState::Normal, false);
    TriggerClickEvent();
}

void BaseButton::BindTouchPanel() { BindPanel(*this, TouchPanel); }

void BaseButton::Start() {
    BindTouchPanel();
    _initialized = true;
}

void BaseButton::OnEnable() {
    // Before Start this does nothing. Later it resets a panel left at 0.9 by a press that was
    // interrupted by disabling.
    if (_initialized) SetButtonPanelState(ButtonPanelState::Normal, true);
}

// ---- DarkableButton ----

void DarkableButton::SetButtonState(ButtonState state, bool bForce) {
    if (state == _buttonState && !bForce) return;
    _buttonState = state;
    if (auto* animator = ButtonAnimator.ResolveComponent<Engine::ParamAnimator>(*gameObject())) {
        animator->ResetTrigger("Normal");
        animator->ResetTrigger("Dark");
        animator->SetTrigger(state == ButtonState::Normal ? "Normal" : "Dark");
    }
}

// Repeats the work of BaseButton::Start instead of calling it; a step added there must be added
// here too. The state is forced because it equals the stored one and would otherwise never reach
// the animator.
void DarkableButton::Start() {
    BindTouchPanel();
    _initialized = true;
    SetButtonState(_buttonState, true);
}

void DarkableButton::OnEnable() {
    if (!_initialized) return;
    SetButtonPanelState(ButtonPanelState::Normal, true);
    if (ButtonAnimator.ResolveComponent<Engine::ParamAnimator>(*gameObject()) != nullptr) SetButtonState(_buttonState, true);
}

// ---- BaseToggle ----

BaseToggle::BaseToggle(const BaseToggle& o)
    : Engine::Behaviour(o),
      ToggleGroup(o.ToggleGroup),
      TogglePanel(o.TogglePanel),
      TouchPanel(o.TouchPanel),
      ToggleAnimator(o.ToggleAnimator),
      togglePanelState(o.togglePanelState),
      toggleState(o.toggleState),
      MuteSfx(o.MuteSfx),
      ClickSfxID(o.ClickSfxID),
      BlockThreshold(o.BlockThreshold) {}

BaseToggle::~BaseToggle() {
    // Group() gives null once the group's object is gone, so teardown works whichever of the two
    // is destroyed first.
    if (BaseToggleGroup* group = Group()) group->UnregisterToggle(*this);
}

BaseToggleGroup* BaseToggle::Group() const { return groupAlive_.expired() ? nullptr : group_; }

void BaseToggle::Awake() {
    // A toggle that already has a living group returns here, so waking again can't register it
    // twice.
    if (Group() != nullptr || gameObject() == nullptr) return;
    BaseToggleGroup* group = ToggleGroup.ResolveComponent<BaseToggleGroup>(*gameObject());
    if (group == nullptr || group->gameObject() == nullptr) return;
    group_ = group;
    groupAlive_ = group->gameObject()->Weak();
    group->RegisterToggle(*this);
}

void BaseToggle::Start() {
    BindPanel(*this, TouchPanel);
    _initialized = true;
    // Forced so that the scale is applied although the state is unchanged. The animation call
    // below shows the initial toggle state without raising an event.
    SetTogglePanelState(togglePanelState, true);
    SetToggleState(toggleState, false);
    UpdateToggleStateAnimation();
}

void BaseToggle::OnEnable() {
    if (!_initialized) return;
    SetTogglePanelState(TogglePanelState::Normal, true);
    if (ToggleAnimator.ResolveComponent<Engine::ParamAnimator>(*gameObject()) != nullptr) UpdateToggleStateAnimation();
}

void BaseToggle::Update() {
    if (_blockingThreshold > 0) _blockingThreshold -= FrameEnv::Of(*this).UnscaledDeltaTime();
}

void BaseToggle::SetToggleState(ToggleState state, bool isForce) { Set(state, isForce, true); }
// Silent for this toggle only: members of the group that get deselected as a result still raise
// their own events.
void BaseToggle::SetToggleStateWithoutNotify(ToggleState state, bool isForce) { Set(state, isForce, false); }

void BaseToggle::Set(ToggleState state, bool isForce, bool notify) {
    if (state == toggleState && !isForce) return;
    // Must be written before the group is asked. With A selected and B clicked, B is already
    // Selected when A is told to deselect, so A finds a selected member and stays Deselected.
    // Otherwise A would select itself again.
    toggleState = state;
    const auto alive = gameObject()->Weak();
    if (BaseToggleGroup* group = Group()) {
        // Deselecting the only selected member finds none left, so it is turned back to Selected,
        // and listeners then receive Selected again. A toggle without a group can be deselected
        // freely.
        if (state == ToggleState::Selected || !group->IsSelectedToggleExists()) {
            toggleState = ToggleState::Selected;
            group->NotifyToggleSelected(*this);
            // Listeners of other members ran inside the call above and may have destroyed this
            // toggle, so no member may be touched before this check; the same holds after the
            // event below.
            if (alive.expired()) return;
        }
    }
    if (notify) {
        ToggleStateChangedEvent.Invoke(toggleState);
        if (alive.expired()) return;
    }
    UpdateToggleStateAnimation();
}

void BaseToggle::UpdateToggleStateAnimation() {
    auto* animator = ToggleAnimator.ResolveComponent<Engine::ParamAnimator>(*gameObject());
    if (animator == nullptr) return;
    animator->ResetTrigger("Deselected");
    animator->ResetTrigger("Selected");
    animator->SetTrigger(toggleState == ToggleState::Selected ? "Selected" : "Deselected");
}

void BaseToggle::SetTogglePanelState(TogglePanelState state, bool bForce) {
    if (state == togglePanelState && !bForce) return;
    togglePanelState = state;
    ScalePanel(TogglePanel.Resolve(*gameObject()), state == TogglePanelState::Pressed ? 0.9f : 1.0f);
}

void BaseToggle::PlaySfx(const std::string& sfxID) {
    if (!MuteSfx && !sfxID.empty()) PlaySound(sfxID);
}

void BaseToggle::OnPointerDown(Engine::PointerEventData&) { SetTogglePanelState(TogglePanelState::Pressed, false); }
void BaseToggle::OnPointerUp(Engine::PointerEventData&) {
    if (togglePanelState == TogglePanelState::Pressed) SetTogglePanelState(TogglePanelState::Normal, false);
}
void BaseToggle::OnPointerExit(Engine::PointerEventData& e) { OnPointerUp(e); }

void BaseToggle::OnPointerClick(Engine::PointerEventData&) {
    if (_blockingThreshold > 0) return;
    SetTogglePanelState(TogglePanelState::Normal, false);
    PlaySfx(ClickSfxID);
    // Added before the state change, whose listeners may destroy the toggle. The block belongs to
    // this toggle alone, so others in the group can still be clicked during it.
    _blockingThreshold += BlockThreshold;
    SetToggleState(toggleState == ToggleState::Selected ? ToggleState::Deselected : ToggleState::Selected, false);
}

// ---- BaseToggleGroup ----

void BaseToggleGroup::RegisterToggle(BaseToggle& toggle) { _toggles.push_back({&toggle, toggle.gameObject()->Weak()}); }

void BaseToggleGroup::UnregisterToggle(const BaseToggle& toggle) {
    // Matches by address; a toggle that isn't registered changes nothing.
    std::erase_if(_toggles, [&](const Member& m) { return m.toggle == &toggle; });
}

void BaseToggleGroup::NotifyToggleSelected(BaseToggle& toggle) {
    // Works on a snapshot, since a toggle destroyed by a listener erases itself from _toggles
    // during the loop.
    const std::vector<BaseToggle*> members = Toggles();
    for (BaseToggle* other : members) {
        if (other == &toggle) continue;
        // A member's listener may destroy later members: look each one up again.
        const auto live = Toggles();
        if (std::find(live.begin(), live.end(), other) == live.end()) continue;
        // Not forced, so members already deselected return at once and raise no event.
        other->SetToggleState(BaseToggle::ToggleState::Deselected, false);
    }
}

bool BaseToggleGroup::IsSelectedToggleExists() const {
    for (BaseToggle* t : Toggles())
        if (t->State() == BaseToggle::ToggleState::Selected) return true;
    return false;
}

// Leaves out members whose object is gone but does not erase them; that is left to
// UnregisterToggle.
std::vector<BaseToggle*> BaseToggleGroup::Toggles() const {
    std::vector<BaseToggle*> out;
    for (const Member& m : _toggles)
        if (!m.alive.expired()) out.push_back(m.toggle);
    return out;
}

}  // namespace ButtonComponents

}  // namespace UI
