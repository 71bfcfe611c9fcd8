/*
 * Turns pointer events into a press, drag and release sequence for DragHandler, and lets a flag
 * gate the engine's scroll dragging in ScrollRect. OnPointerDown records the start position and
 * arms the hold timer, OnDrag tests distance and time until one of them calls BeginDrag, and
 * OnPointerUp closes the drag. The registration function ties the saved settings of both types to
 * their template names.
 */
#include "game/ui/party/PartyInput.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/meta/InterfaceComponents.h"
#include "game/ui/cards/CardEnv.h"
#include "platform/engine/UIControls.h"

namespace UI::ManageParty {

DragHandler::DragHandler() {
    ResetBeginDragEvent();
    ResetEndDragEvent();
    DragEvent = [](DragHandler&, Engine::Vector2) {};
}

// The handlers of the source are left behind, so a copied object does not call into the listeners
// of the one it came from. The image pointer stays null until Awake runs on the copy.
DragHandler::DragHandler(const DragHandler& o) : Engine::Behaviour(o), Threshold(o.Threshold), HoldTime(o.HoldTime) {
    ResetBeginDragEvent();
    ResetEndDragEvent();
    DragEvent = [](DragHandler&, Engine::Vector2) {};
}

void DragHandler::Awake() { _image = gameObject() != nullptr ? gameObject()->GetComponent<Engine::Image>() : nullptr; }

void DragHandler::ResetBeginDragEvent() {
    BeginDragEvent = [](DragHandler&, Engine::PointerEventData&) {};
}

void DragHandler::ResetEndDragEvent() {
    EndDragEvent = [](DragHandler&, Engine::PointerEventData&) {};
}

// Drops the press without raising EndDragEvent.
void DragHandler::Reset() {
    _isHolding = false;
    _isDragging = false;
    _remainHoldTime = 0;
}

void DragHandler::OnPointerDown(Engine::PointerEventData& e) {
    _pointerDownPosition = e.position;
    _isHolding = true;
    _remainHoldTime = HoldTime;
}

void DragHandler::BeginDrag(Engine::PointerEventData& e) {
    _isDragging = true;
    // A handler may replace the event: the call runs on a copy.
    const ArgsEvent handler = BeginDragEvent;
    if (handler) handler(*this, e);
}

void DragHandler::OnDrag(Engine::PointerEventData& e) {
    if (_isDragging) {
        const PositionEvent handler = DragEvent;
        if (handler) handler(*this, e.position);
        return;
    }
    // The comparison is strict and per axis: with Threshold 20 and a press at x 100, a move to 120
    // does not start the drag and one to 121 does. That move raises only BeginDragEvent; DragEvent
    // follows from the next call.
    if (std::fabs(e.position.x - _pointerDownPosition.x) > Threshold ||
        std::fabs(e.position.y - _pointerDownPosition.y) > Threshold)
        BeginDrag(e);
    // A HoldTime of 0 leaves this timer unarmed, so then distance alone can start the drag.
    if (_remainHoldTime > 0) {
        _remainHoldTime -= CardEnv::Of(*this).UnscaledDeltaTime();
        if (_remainHoldTime <= 0) {
            _remainHoldTime = 0;
            // A drag that the distance has just begun is not begun a second time.
            if (!_isDragging) BeginDrag(e);
        }
    }
}

void DragHandler::OnPointerUp(Engine::PointerEventData& e) {
    _isHolding = false;
    _remainHoldTime = 0;
    if (!_isDragging) return;
    // Cleared before the handler runs, so IsDragging is already false inside EndDragEvent.
    _isDragging = false;
    const ArgsEvent handler = EndDragEvent;
    if (handler) handler(*this, e);
}

void ScrollRect::OnBeginDrag(Engine::PointerEventData& e) {
    if (IsDragHandlerActive) Engine::ScrollRect::OnBeginDrag(e);
}

void ScrollRect::OnDrag(Engine::PointerEventData& e) {
    if (IsDragHandlerActive) Engine::ScrollRect::OnDrag(e);
}

void ScrollRect::OnEndDrag(Engine::PointerEventData& e) {
    if (IsDragHandlerActive) Engine::ScrollRect::OnEndDrag(e);
}

// The flag gates this call too, so end the drag before clearing IsDragHandlerActive.
void ScrollRect::ManualEndDrag() {
    Engine::PointerEventData e;
    OnEndDrag(e);
}

void RegisterPartyInputTemplateTypes() {
    Meta::RegisterComponent<DragHandler>(
        "UI.ManageParty.DragHandler",
        [](Meta::ComponentFields& f, DragHandler& d) {
            d.Threshold = f.Float("Threshold", d.Threshold);
            d.HoldTime = f.Float("HoldTime", d.HoldTime);
        },
        [](const DragHandler& d, nlohmann::json& out) {
            out["Threshold"] = d.Threshold;
            out["HoldTime"] = d.HoldTime;
        });
    Meta::RegisterComponent<ScrollRect>(
        "UI.ManageParty.ScrollRect",
        [](Meta::ComponentFields& f, ScrollRect& s) {
            Meta::ReadScrollRectFields(f, s);
            s.IsDragHandlerActive = f.Bool("IsDragHandlerActive", true);
        },
        [](const ScrollRect& s, nlohmann::json& out) {
            Meta::WriteScrollRectFields(s, out);
            out["IsDragHandlerActive"] = s.IsDragHandlerActive;
        });
}

}  // namespace UI::ManageParty
