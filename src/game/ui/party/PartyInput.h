#pragma once
// Two small input pieces of party management: a press-hold-drag detector, and the card grid's
// scroll view whose dragging can be switched off.
#include <functional>
#include <memory>

#include "platform/engine/Controls.h"
#include "platform/engine/EventSystem.h"

namespace Engine {
class Image;
}

namespace UI::ManageParty {

// A press becomes a drag once the pointer has moved more than Threshold pixels from where it
// went down on either axis, or once it has been held for HoldTime seconds while it moves. The
// drag raises BeginDragEvent once, then DragEvent with every move; the release raises
// EndDragEvent when a drag ran.
class DragHandler : public Engine::Behaviour,
                    public Engine::IPointerDownHandler,
                    public Engine::IDragHandler,
                    public Engine::IPointerUpHandler {
public:
    using ArgsEvent = std::function<void(DragHandler& sender, Engine::PointerEventData& args)>;
    using PositionEvent = std::function<void(DragHandler& sender, Engine::Vector2 position)>;

    DragHandler();
    // A copy keeps the settings and starts with do-nothing events, not holding or dragging.
    DragHandler(const DragHandler& o);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DragHandler>(*this); }

    float Threshold = 20;    // screen pixels
    float HoldTime = 0.38f;  // seconds
    ArgsEvent BeginDragEvent, EndDragEvent;
    PositionEvent DragEvent;

    void Awake() override;
    void ResetBeginDragEvent();
    void ResetEndDragEvent();
    void Reset();

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;

    bool IsHolding() const { return _isHolding; }
    bool IsDragging() const { return _isDragging; }
    float RemainHoldTime() const { return _remainHoldTime; }
    Engine::Image* image() const { return _image; }

private:
    void BeginDrag(Engine::PointerEventData& e);

    float _remainHoldTime = 0;
    bool _isHolding = false, _isDragging = false;
    Engine::Vector2 _pointerDownPosition;
    Engine::Image* _image = nullptr;
};

// The engine's scroll view whose drag handling runs only while IsDragHandlerActive.
class ScrollRect : public Engine::ScrollRect {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ScrollRect>(*this); }

    bool IsDragHandlerActive = true;

    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;
    // Ends a drag under way as a release would.
    void ManualEndDrag();
};

void RegisterPartyInputTemplateTypes();

}  // namespace UI::ManageParty
