#pragma once
// Touch handling: the touch effect played wherever a touch lands, the touch panel that turns an
// element's pointer callbacks into four events, the full-screen cover that swallows touches on
// request over the event bus, and the shared button skin.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/GlobalTouchPort.h"
#include "platform/engine/Controls.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/UIControls.h"

namespace UI {

namespace GlobalTouch {

class GlobalTouch : public Engine::Behaviour, public IGlobalTouch {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GlobalTouch>(*this); }
    std::vector<Engine::ObjectRef> TouchEffects;
    std::int32_t _selEffIdx = 0;

    void Start() override;
    // Every touch that began this frame, then a press of the mouse's first button.
    void Update() override;
    void ShowTouchEffect(Engine::Vector3 position);
    void SetNextEffect() override;
};

}  // namespace GlobalTouch

// Raises the element's pointer callbacks as events that screens subscribe to.
class TouchPanel : public Engine::Behaviour,
                   public Engine::IPointerClickHandler,
                   public Engine::IPointerDownHandler,
                   public Engine::IPointerUpHandler,
                   public Engine::IPointerExitHandler {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TouchPanel>(*this); }
    Engine::UIEvent<Engine::PointerEventData&> PointerClickEvent, PointerDownEvent, PointerUpEvent, PointerExitEvent;
    void OnPointerClick(Engine::PointerEventData& e) override { PointerClickEvent.Invoke(e); }
    void OnPointerDown(Engine::PointerEventData& e) override { PointerDownEvent.Invoke(e); }
    void OnPointerUp(Engine::PointerEventData& e) override { PointerUpEvent.Invoke(e); }
    void OnPointerExit(Engine::PointerEventData& e) override { PointerExitEvent.Invoke(e); }
};

// Shows or hides its cover when the bus broadcasts IActivateTouchBlockCoverEventHandler; it
// keeps no count of requests.
class ActivateTouchBlockCoverEventHandler : public Engine::Behaviour, public IActivateTouchBlockCoverEventHandler {
public:
    ActivateTouchBlockCoverEventHandler() = default;
    ActivateTouchBlockCoverEventHandler(const ActivateTouchBlockCoverEventHandler& o)
        : Engine::Behaviour(o), IActivateTouchBlockCoverEventHandler(), TouchBlockCover(o.TouchBlockCover) {}
    ~ActivateTouchBlockCoverEventHandler() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ActivateTouchBlockCoverEventHandler>(*this); }
    Engine::ObjectRef TouchBlockCover;
    void Start() override;
    void OnActivateTouchBlockCoverEvent(bool value) override;

private:
    bool listening_ = false;
};

// The shared look of buttons: sprites and colours of a configuration asset.
struct FlexibleUIData {
    std::shared_ptr<const Engine::Sprite> ButtonSprite;
    struct SpriteState {
        std::shared_ptr<const Engine::Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
    } ButtonSpriteState;
    Engine::Color DefaultColor, ConfirmColor, DeclineColor, WarningColor;
};

class FlexibleUI : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FlexibleUI>(*this); }
    std::shared_ptr<const FlexibleUIData> skinData;
    void Awake() override { OnSkinUI(); }
    virtual void OnSkinUI() {}
};

class FlexibleUIButton : public FlexibleUI {
public:
    enum class ButtonType : std::int32_t { Default = 0, Confirm = 1, Decline = 2, Warning = 3 };
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FlexibleUIButton>(*this); }
    ButtonType ButtonT = ButtonType::Default;
    // The button's state sprites as the skin sets them.
    FlexibleUIData::SpriteState spriteState;
    bool spriteSwap = false;
    // Fails with std::out_of_range for a button type outside the four.
    void OnSkinUI() override;
};

}  // namespace UI
