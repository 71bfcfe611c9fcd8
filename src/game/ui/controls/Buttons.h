#pragma once
// The clickable components every screen is built from.
//
// AnimationButton: a button whose look is an animator with the triggers "Normal", "Pressed" and
// "Disabled", with a click block of its own on real time, a click sound and a click event; its
// subclasses only change the sound. BaseButton: the pressed look is a 0.9 scale of its panel,
// and a click on any BaseButton blocks clicks on every BaseButton for 0.25 s of real time.
// BaseToggle with BaseToggleGroup: selected or deselected toggles; a group keeps exactly one
// selected. BaseButton and BaseToggle take the pointer through the UI::TouchPanel of their touch
// panel object, to whose events they bind when they start.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/base/GameEnums.h"
#include "platform/engine/Controls.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/ParamAnimator.h"

namespace UI {

class LocalizedText;

class AnimationButton : public Engine::Behaviour,
                        public Engine::IPointerClickHandler,
                        public Engine::IPointerExitHandler,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler {
public:
    enum class State : std::int32_t { Normal = 0, Pressed = 1, Disabled = 2 };

    AnimationButton() = default;
    AnimationButton(const AnimationButton& o);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AnimationButton>(*this); }

    bool Touchable = false;
    float blockThreshold = 0;
    bool MuteSfx = false;
    Engine::UIEvent<> OnClick;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    State state() const { return _state; }
    float RemainingBlock() const { return _blockingThreshold; }
    void SetState(State state, bool bForce);
    void TriggerClickEvent();
    virtual void PlayClickSFX();
    void SetSfxID(const std::string& strSfxClipID) { _buttonClickSfxID = strSfxClipID; }
    const std::string& SfxID() const { return _buttonClickSfxID; }

    void OnPointerClick(Engine::PointerEventData& e) override;
    void OnPointerExit(Engine::PointerEventData& e) override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnPointerUp();

    void Awake() override;
    // The first enabling marks it initialised; each later one forces the look of Interactable.
    void OnEnable() override;
    void Update() override;

protected:
    // Plays a sound unless MuteSfx is set.
    void PlayUnlessMuted(const std::string& id) const;

private:
    Engine::ParamAnimator* _animator = nullptr;
    bool _interactable = true;
    float _blockingThreshold = 0;
    bool _initialized = false;
    std::string _buttonClickSfxID = "UI_COMMON_BUTTON_CLICK";
    State _state = State::Normal;
};

// Subclasses that play a sound of their own (none for OK, cancel and close).
template <class Self>
class SoundButton : public AnimationButton {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Self>(static_cast<const Self&>(*this)); }
    void PlayClickSFX() override {
        if (Self::kSfx[0] != '\0') PlayUnlessMuted(Self::kSfx);
    }
};
class BackButton : public SoundButton<BackButton> { public: static constexpr const char* kSfx = "UI_BACK"; };
class UseCrystalButton : public SoundButton<UseCrystalButton> { public: static constexpr const char* kSfx = "UI_USE_CRYSTAL"; };
class EnhancedButton : public SoundButton<EnhancedButton> { public: static constexpr const char* kSfx = "UI_USE_CRYSTAL"; };
class UseGoldButton : public SoundButton<UseGoldButton> { public: static constexpr const char* kSfx = "UI_USE_GOLD"; };
class DecomposeButton : public SoundButton<DecomposeButton> { public: static constexpr const char* kSfx = "UI_DECOMPOSE"; };
class SortOrderButton : public SoundButton<SortOrderButton> { public: static constexpr const char* kSfx = "UI_SELECT"; };
class OKButton : public SoundButton<OKButton> { public: static constexpr const char* kSfx = ""; };
class CancelButton : public SoundButton<CancelButton> { public: static constexpr const char* kSfx = ""; };
class CloseButton : public SoundButton<CloseButton> { public: static constexpr const char* kSfx = ""; };

class BuyButton : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BuyButton>(*this); }
    void Awake() override;
    void SetText(const std::string& text);
    void AddListener(std::function<void()> call);
    void SetEnable(bool enable);
    void SetTouchable(bool touchable);
    AnimationButton* button() const { return _animationButton; }

protected:
    LocalizedText* _text = nullptr;
    AnimationButton* _animationButton = nullptr;
};

class SimpleBuyButton : public BuyButton {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SimpleBuyButton>(*this); }
    CrnType crnType = CrnType::diamond;
    Engine::ObjectRef valuTransform, priceText, notiText, notiIcon;

    void Awake() override;
    // Puts the icon "ValuIcons/<currency>" of the "ui_image" bundle in place of the first child
    // of valuTransform.
    void SetCrnType(CrnType type);
    void SetNotiIcon(std::int32_t count);
    void SetFreeBuy();
    bool IsFree() const { return _isFree; }

private:
    bool _isFree = false;
};

class PurchaseButton : public Engine::ComponentOf<PurchaseButton> {
public:
    Engine::ObjectRef button, buttonText, priceText;
    void SetButtonText(const std::string& text);
    void SetPrice(std::int64_t price);
    void SetInteractable(bool value);
};

class TextButton : public Engine::ComponentOf<TextButton> {
public:
    Engine::ObjectRef button, Text;
};

// Raises ClickedEvent on a pointer click.
class ClickableObj : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ClickableObj>(*this); }
    Engine::UIEvent<> ClickedEvent;
    void OnPointerClick(Engine::PointerEventData&) override {
        if (ClickedEvent.ListenerCount() > 0) ClickedEvent.Invoke();
    }
};

using SetIntEvent = Engine::UIEvent<std::int32_t>;
using SetStringEvent = Engine::UIEvent<const std::string&>;

namespace BaseAnimationToggleComponents {
enum class TogglePanelState : std::int32_t { Normal = 0, Pressed = 1 };
enum class ToggleState : std::int32_t { Deselected = 0, Selected = 1 };
using ToggleStateChangedEvent = Engine::UIEvent<ToggleState>;
}  // namespace BaseAnimationToggleComponents

namespace ButtonComponents {

namespace BaseButtonComponents {
enum class ButtonPanelState : std::int32_t { Normal = 0, Pressed = 1 };
}
namespace DarkableButtonComponents {
enum class ButtonState : std::int32_t { Normal = 0, Dark = 1 };
}

class BaseButton : public Engine::Behaviour {
public:
    using ButtonPanelState = BaseButtonComponents::ButtonPanelState;
    static constexpr float _blockThreshold = 0.25f;

    BaseButton() = default;
    BaseButton(const BaseButton& o);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BaseButton>(*this); }

    Engine::ObjectRef ButtonPanel, TouchPanel;
    std::string ClickSfxID = "UI_COMMON_BUTTON_CLICK";
    bool MuteSfx = false;
    std::function<void()> ClickEventHandler = [] {};
    Engine::UIEvent<> onClick;

    ButtonPanelState PanelState() const { return _buttonPanelState; }
    void SetButtonPanelState(ButtonPanelState state, bool bForce);
    void TriggerClickEvent();
    virtual void PlaySfx(const std::string& sfxID);
    void OnPointerDown(Engine::PointerEventData& e);
    void OnPointerUp(Engine::PointerEventData& e);
    void OnPointerUp();
    void OnPointerClick(Engine::PointerEventData& e);
    void OnPointerExit(Engine::PointerEventData& e);

    // The class-wide block: set by a click, cleared 0.25 s of real time later by a timer on the
    // real-time tween runner.
    static bool IsBlocked() { return _isBlocked; }
    static void ResetBlock();

    void Start() override;
    // Every enabling after the start forces the panel to Normal.
    void OnEnable() override;

protected:
    void BindTouchPanel();
    bool _initialized = false;

private:
    static inline bool _isBlocked = false;
    static inline std::uint64_t blockGeneration_ = 0;
    ButtonPanelState _buttonPanelState = ButtonPanelState::Normal;
};

class DarkableButton : public BaseButton {
public:
    using ButtonState = DarkableButtonComponents::ButtonState;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DarkableButton>(*this); }
    Engine::ObjectRef ButtonAnimator;
    ButtonState State() const { return _buttonState; }
    void SetButtonState(ButtonState state, bool bForce);
    void Start() override;
    void OnEnable() override;

private:
    ButtonState _buttonState = ButtonState::Normal;
};

class BaseToggleGroup;

class BaseToggle : public Engine::Behaviour {
public:
    using TogglePanelState = BaseAnimationToggleComponents::TogglePanelState;
    using ToggleState = BaseAnimationToggleComponents::ToggleState;

    BaseToggle() = default;
    BaseToggle(const BaseToggle& o);
    // Leaves the group it registered with.
    ~BaseToggle() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BaseToggle>(*this); }

    Engine::ObjectRef ToggleGroup, TogglePanel, TouchPanel, ToggleAnimator;
    TogglePanelState togglePanelState = TogglePanelState::Normal;
    ToggleState toggleState = ToggleState::Deselected;
    bool MuteSfx = false;
    std::string ClickSfxID = "UI_COMMON_BUTTON_CLICK";
    BaseAnimationToggleComponents::ToggleStateChangedEvent ToggleStateChangedEvent;
    float BlockThreshold = 0.7f;

    ToggleState State() const { return toggleState; }
    float RemainingBlock() const { return _blockingThreshold; }
    // The group the toggle registered with when it woke (while that group lives): moving the
    // toggle elsewhere in the tree afterwards does not change it.
    BaseToggleGroup* Group() const;
    void SetToggleState(ToggleState state, bool isForce);
    void SetToggleStateWithoutNotify(ToggleState state, bool isForce);
    void UpdateToggleStateAnimation();
    void SetTogglePanelState(TogglePanelState state, bool bForce);
    virtual void PlaySfx(const std::string& sfxID);
    void OnPointerDown(Engine::PointerEventData& e);
    void OnPointerUp(Engine::PointerEventData& e);
    void OnPointerClick(Engine::PointerEventData& e);
    void OnPointerExit(Engine::PointerEventData& e);

    // Finds its group through ToggleGroup and registers with it.
    void Awake() override;
    void Start() override;
    // Every enabling after the start forces the panel to Normal and replays the state's look.
    void OnEnable() override;
    void Update() override;

private:
    void Set(ToggleState state, bool isForce, bool notify);
    bool _initialized = false;
    float _blockingThreshold = 0;
    BaseToggleGroup* group_ = nullptr;
    std::weak_ptr<Engine::SceneObject> groupAlive_;
};

class BaseToggleGroup : public Engine::ComponentOf<BaseToggleGroup> {
public:
    BaseToggleGroup() = default;
    // A copy has no members: the copied toggles register with it when they awake.
    BaseToggleGroup(const BaseToggleGroup& o) : Engine::ComponentOf<BaseToggleGroup>(o) {}
    void RegisterToggle(BaseToggle& toggle);
    void UnregisterToggle(const BaseToggle& toggle);
    // Deselects every other member in registration order (each raising its own event).
    void NotifyToggleSelected(BaseToggle& toggle);
    bool IsSelectedToggleExists() const;
    // The live members in registration order.
    std::vector<BaseToggle*> Toggles() const;

private:
    struct Member {
        BaseToggle* toggle;
        std::weak_ptr<Engine::SceneObject> alive;
    };
    std::vector<Member> _toggles;
};

}  // namespace ButtonComponents

}  // namespace UI
