/*
 * Turns pointer, wheel and typed input into control values, and writes those values back onto the
 * parts that show them. Toggles, sliders, scrollbars and input fields funnel their setters into a
 * private Set, which checks or adjusts the value, stores it, refreshes the parts and raises the
 * event last. The scroll view stores no value: its position is computed from the corners of
 * content and viewport, and its scrollbars are kept in step without feeding back. Parts are
 * resolved at each use, and a missing one is skipped.
 */
#include "platform/engine/Controls.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/RectLayout.h"

namespace Engine {

namespace {

// Bottom-left and top-right corners in canvas units.
void Bounds(const RectTransform& r, Vector2& min, Vector2& max) {
    Vector2 c[4];
    r.GetCanvasCorners(c);
    min = {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y)};
    max = {std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

// The pointer's fraction along a rect's axis (0 x, 1 y), clamped to [0, 1].
std::optional<float> PointerFraction(const RectTransform& track, const PointerEventData& e, int axis) {
    const auto local = track.ScreenToLocal(e.position, e.screenSize, e.camera);
    if (!local) return std::nullopt;
    const Rect r = track.rect();
    const float length = axis == 0 ? r.width : r.height;
    if (length <= 0) return std::nullopt;
    // Measured from the rect's low edge, as r.x need not be 0: with x -100 and width 200, a local
    // x of 50 gives 150 / 200 = 0.75.
    const float at = axis == 0 ? local->x - r.x : local->y - r.y;
    return std::clamp(at / length, 0.0f, 1.0f);
}

// The rect a handle or fill slides in: its parent's rect, or the control's own.
const RectTransform* Track(const SceneObject& control, const RectTransform* part) {
    if (part && part->gameObject() && part->gameObject()->parent())
        if (const auto* r = part->gameObject()->parent()->GetComponent<RectTransform>()) return r;
    return control.GetComponent<RectTransform>();
}

void SetAnchorsAlong(RectTransform& r, int axis, float from, float to) {
    if (axis == 0) {
        r.anchorMin = {from, 0};
        r.anchorMax = {to, 1};
    } else {
        r.anchorMin = {0, from};
        r.anchorMax = {1, to};
    }
}

}  // namespace

// ---- Selectable, Button ----

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const SceneObject* at = gameObject(); at; at = at->parent())
        if (const auto* g = at->GetComponent<CanvasGroup>()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    return true;
}

// The order of the tests is the priority: a control that is hovered, selected and pressed at once
// reports Pressed.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (selected_) return State::Selected;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}
// Clears the flag without asking IsInteractable, so a release that arrives after the control was
// disabled still ends the press.
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { hovered_ = false; }

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}
std::unique_ptr<Component> Button::Clone() const { return std::make_unique<Button>(*this); }

// ---- Toggle, ToggleGroup ----

ToggleGroup* Toggle::Group() const { return gameObject() ? group.ResolveComponent<ToggleGroup>(*gameObject()) : nullptr; }

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

// The new state is stored before the group and the listeners are told, so they already see it.
// With A on in a group, turning B on raises A's false event first, then B's true.
void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = Group();
    if (on == isOn_) return;
    // Without switch-off the toggle that is on stays on until another one turns on.
    if (!on && g && !g->allowSwitchOff) {
        const auto toggles = g->Toggles();
        const bool another = std::any_of(toggles.begin(), toggles.end(), [this](const Toggle* t) { return t != this && t->isOn_; });
        if (!another) return;
    }
    isOn_ = on;
    if (on && g) g->NotifyToggleOn(*this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (gameObject())
        if (SceneObject* shown = graphic.Resolve(*gameObject())) shown->SetActive(isOn_);
}

std::unique_ptr<Component> Toggle::Clone() const { return std::make_unique<Toggle>(*this); }

// No membership list is kept: each call searches the whole tree from its root, inactive objects
// included, so toggles need no registration but the cost grows with the tree.
std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    const SceneObject* root = gameObject();
    if (!root) return out;
    while (root->parent()) root = root->parent();
    for (Toggle* t : root->GetComponentsInChildren<Toggle>(true))
        if (t->Group() == this) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : Toggles())
        if (t->isOn_ && t->gameObject()->activeInHierarchy()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff;
    // Toggle::Set would otherwise refuse to turn off the last toggle that is on; the earlier
    // setting is put back after the loop.
    allowSwitchOff = true;
    for (Toggle* t : Toggles()) t->Set(false, notify);
    allowSwitchOff = keep;
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    for (Toggle* t : Toggles())
        if (t != &on && t->isOn_) {
            // Written directly rather than through Set, which could search for the group's toggles
            // again; the graphic and the event are therefore handled here.
            t->isOn_ = false;
            t->ShowGraphic();
            if (notify) t->onValueChanged.Invoke(false);
        }
}

// ---- Slider ----

float Slider::Clamp(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

// Works for a reversed range too: with minValue 10 and maxValue 0, a value of 8 gives -2 / -10 =
// 0.2. An empty range gives 0 instead of dividing by zero.
float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    if (!gameObject()) return;
    const int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const float t = normalizedValue();
    if (auto* fill = fillRect.ResolveComponent<RectTransform>(*gameObject())) {
        // A reversed fill grows from the high end: at t = 0.3 it spans 0.7 to 1, and the handle
        // sits at 0.7.
        if (reversed) SetAnchorsAlong(*fill, axis, 1 - t, 1);
        else SetAnchorsAlong(*fill, axis, 0, t);
    }
    if (auto* handle = handleRect.ResolveComponent<RectTransform>(*gameObject())) {
        const float at = reversed ? 1 - t : t;
        SetAnchorsAlong(*handle, axis, at, at);
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    if (!gameObject() || !IsInteractable()) return;
    const auto* handle = handleRect.ResolveComponent<RectTransform>(*gameObject());
    const auto* fill = fillRect.ResolveComponent<RectTransform>(*gameObject());
    const RectTransform* track = Track(*gameObject(), handle ? handle : fill);
    if (!track) return;
    const int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // A reversed slider turns the fraction round: pressing a quarter of the way along a 0 to 10
    // range gives 0.75, so 7.5.
    if (const auto f = PointerFraction(*track, e, axis)) SetNormalizedValue(reversed ? 1 - *f : *f);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e);
}
void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e); }
std::unique_ptr<Component> Slider::Clone() const { return std::make_unique<Slider>(*this); }

// ---- Scrollbar ----

void Scrollbar::SetSize(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    v = std::clamp(v, 0.0f, 1.0f);
    // n steps leave n - 1 equal intervals: with 5 steps 0.6 becomes round(2.4) / 4 = 0.5. The test
    // also keeps one step from dividing by zero.
    if (numberOfSteps > 1) v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
    if (!gameObject()) return;
    auto* handle = handleRect.ResolveComponent<RectTransform>(*gameObject());
    if (!handle) return;
    const int axis = direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft ? 0 : 1;
    const bool reversed = direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
    // The handle's low edge travels only over the length the handle leaves free: size 0.2 and
    // value 0.5 give 0.4 to 0.6. Reversed, value 0 gives 0.8 to 1.
    float from = value_ * (1 - size_);
    if (reversed) from = 1 - size_ - from;
    SetAnchorsAlong(*handle, axis, from, from + size_);
    handle->sizeDelta = {0, 0};
    handle->anchoredPosition = {0, 0};
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    dragStartValue_ = value_;
    dragStart_ = e.pressPosition;
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!gameObject() || !IsInteractable()) return;
    const RectTransform* track = Track(*gameObject(), handleRect.ResolveComponent<RectTransform>(*gameObject()));
    if (!track) return;
    const int axis = direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft ? 0 : 1;
    const bool reversed = direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
    const auto a = track->ScreenToLocal(dragStart_, e.screenSize, e.camera), b = track->ScreenToLocal(e.position, e.screenSize, e.camera);
    if (!a || !b) return;
    const Rect r = track->rect();
    // A full sweep of the handle is the free length: a 200 unit track with size 0.2 leaves 160, so
    // moving 40 changes the value by 0.25.
    const float room = (axis == 0 ? r.width : r.height) * (1 - size_);
    if (room <= 0) return;
    float moved = (axis == 0 ? b->x - a->x : b->y - a->y) / room;
    if (reversed) moved = -moved;
    // Added to the value at the start of the drag, so snapping to steps does not swallow small
    // movements.
    SetValue(dragStartValue_ + moved);
}

std::unique_ptr<Component> Scrollbar::Clone() const { return std::make_unique<Scrollbar>(*this); }

// ---- ScrollRect ----

RectTransform* ScrollRect::Content() const { return gameObject() ? content.ResolveComponent<RectTransform>(*gameObject()) : nullptr; }

RectTransform* ScrollRect::Viewport() const {
    if (!gameObject()) return nullptr;
    if (viewport.set) return viewport.ResolveComponent<RectTransform>(*gameObject());
    return gameObject()->GetComponent<RectTransform>();
}

// Measures how far the viewport's low edge lies along the content's travel: content from -150 to
// 250 in a viewport from 0 to 200 has travel 200 and position 150 / 200 = 0.75. An axis without
// travel gives 0, and content pulled past an edge gives values outside [0, 1].
Vector2 ScrollRect::normalizedPosition() const {
    const RectTransform* c = Content();
    const RectTransform* v = Viewport();
    if (!c || !v) return {0, 0};
    Vector2 cMin, cMax, vMin, vMax;
    Bounds(*c, cMin, cMax);
    Bounds(*v, vMin, vMax);
    const float travelX = (cMax.x - cMin.x) - (vMax.x - vMin.x);
    const float travelY = (cMax.y - cMin.y) - (vMax.y - vMin.y);
    return {travelX > 0 ? (vMin.x - cMin.x) / travelX : 0.0f, travelY > 0 ? (vMin.y - cMin.y) / travelY : 0.0f};
}

namespace {

// Canvas units per unit of the content's anchored position.
Vector2 ParentScale(const RectTransform& content) {
    // Corners are in canvas units but anchoredPosition is in the parent's, so the content's own
    // scale is divided out: a placed scale of 3 with localScale 1.5 gives 2. Zeros become 1
    // because callers divide by the result.
    const Layout::Placement p = Layout::Place(content, std::nullopt);
    const float sx = content.localScale.x != 0 ? p.sx / content.localScale.x : 1.0f;
    const float sy = content.localScale.y != 0 ? p.sy / content.localScale.y : 1.0f;
    return {sx != 0 ? sx : 1.0f, sy != 0 ? sy : 1.0f};
}

}  // namespace

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    RectTransform* c = Content();
    const RectTransform* v = Viewport();
    if (!c || !v) return;
    Vector2 cMin, cMax, vMin, vMax;
    Bounds(*c, cMin, cMax);
    Bounds(*v, vMin, vMax);
    const Vector2 scale = ParentScale(*c);
    const float travelX = (cMax.x - cMin.x) - (vMax.x - vMin.x);
    const float travelY = (cMax.y - cMin.y) - (vMax.y - vMin.y);
    // Moves by the wanted low edge minus the present one: with the viewport edge at 0, travel 200,
    // n.x 0.5 and the content edge at -150, that is -100 + 150 = 50 canvas units, or 25 at scale
    // 2.
    if (travelX > 0) c->anchoredPosition.x += (vMin.x - std::clamp(n.x, 0.0f, 1.0f) * travelX - cMin.x) / scale.x;
    if (travelY > 0) c->anchoredPosition.y += (vMin.y - std::clamp(n.y, 0.0f, 1.0f) * travelY - cMin.y) / scale.y;
    Changed();
}

Vector2 ScrollRect::Clamped(Vector2 p) const {
    RectTransform* c = Content();
    const RectTransform* v = Viewport();
    if (!c || !v) return p;
    const Vector2 keep = c->anchoredPosition;
    // Tries the position out: the content is moved to p just long enough to read its corners, and
    // is put back before the correction is worked out.
    c->anchoredPosition = p;
    Vector2 cMin, cMax, vMin, vMax;
    Bounds(*c, cMin, cMax);
    Bounds(*v, vMin, vMax);
    c->anchoredPosition = keep;
    const Vector2 scale = ParentScale(*c);
    const auto axis = [](float cLo, float cHi, float vLo, float vHi, float pivot) {
        // The content's low edge may go from vLo - travel to vLo; content smaller than the
        // viewport sits where its pivot puts it.
        const float room = (vHi - vLo) - (cHi - cLo);
        // In a viewport from 0 to 200, content 400 long has room -200, so its low edge may lie
        // from -200 to 0. Content 150 long with pivot 1 is held at 50.
        const float lo = room < 0 ? vLo + room : vLo + room * pivot;
        const float hi = room < 0 ? vLo : lo;
        return std::clamp(cLo, lo, hi) - cLo;
    };
    p.x += axis(cMin.x, cMax.x, vMin.x, vMax.x, c->pivot.x) / scale.x;
    p.y += axis(cMin.y, cMax.y, vMin.y, vMax.y, c->pivot.y) / scale.y;
    return p;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = Content();
    if (!c) return;
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    // Elastic content may be pulled past the edge only while dragging. The clamp covers both axes,
    // a locked one included.
    if (movementType == MovementType::Clamped || (movementType == MovementType::Elastic && !dragging_)) p = Clamped(p);
    c->anchoredPosition = p;
    Changed();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = Content();
    const RectTransform* v = Viewport();
    if (!c || !v) return;
    // From where the pointer went down, so the content follows it without losing the threshold.
    const auto at = v->ScreenToLocal(e.pressPosition, e.screenSize, e.camera);
    if (!at) return;
    dragging_ = true;
    dragStartContent_ = c->anchoredPosition;
    dragStartPointer_ = *at;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    const RectTransform* v = Viewport();
    if (!dragging_ || !v) return;
    const auto at = v->ScreenToLocal(e.position, e.screenSize, e.camera);
    if (!at) return;
    // The total movement is added to the start, not step by step, so after overshooting a clamped
    // edge the pointer must come back the same distance before the content follows.
    SetContentAnchoredPosition({dragStartContent_.x + at->x - dragStartPointer_.x, dragStartContent_.y + at->y - dragStartPointer_.y});
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // Must come before the call below, which leaves elastic content unclamped during a drag.
    dragging_ = false;
    // An elastic content comes back inside.
    if (RectTransform* c = Content()) SetContentAnchoredPosition(c->anchoredPosition);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = Content();
    if (!c) return;
    Vector2 d = e.scrollDelta;
    d.y = -d.y;
    // A scroll view that moves on one axis only takes the wheel on that axis.
    if (vertical && !horizontal) {
        // The stronger movement wins, so a sideways wheel scrolls a vertical view: scrollDelta (3,
        // -1) gives a y of 3.
        if (std::abs(d.x) > std::abs(d.y)) d.y = d.x;
        d.x = 0;
    } else if (horizontal && !vertical) {
        if (std::abs(d.y) > std::abs(d.x)) d.x = d.y;
        d.y = 0;
    }
    const bool wasDragging = dragging_;
    dragging_ = false;  // the wheel never overshoots
    SetContentAnchoredPosition({c->anchoredPosition.x + d.x * scrollSensitivity, c->anchoredPosition.y + d.y * scrollSensitivity});
    dragging_ = wasDragging;
}

void ScrollRect::Changed() {
    const Vector2 n = normalizedPosition();
    SyncScrollbars();
    if (n == lastNotified_) return;
    // Stored before the event, so a listener that sets the same position again does not raise it
    // once more. The scrollbars are synced either way, as their size can change while the position
    // does not.
    lastNotified_ = n;
    onValueChanged.Invoke(n);
}

void ScrollRect::SyncScrollbars() {
    if (!gameObject()) return;
    const RectTransform* c = Content();
    const RectTransform* v = Viewport();
    if (!c || !v) return;
    // While set, the listeners from LinkScrollbars do nothing, so a bar that snaps to its steps
    // cannot move the content.
    syncing_ = true;
    const Vector2 n = normalizedPosition();
    const Vector2 cs = c->size(), vs = v->size();
    if (auto* h = horizontalScrollbar.ResolveComponent<Scrollbar>(*gameObject())) {
        h->SetSize(cs.x > 0 ? std::min(vs.x / cs.x, 1.0f) : 1.0f);
        h->SetValueWithoutNotify(n.x);
    }
    if (auto* s = verticalScrollbar.ResolveComponent<Scrollbar>(*gameObject())) {
        s->SetSize(cs.y > 0 ? std::min(vs.y / cs.y, 1.0f) : 1.0f);
        s->SetValueWithoutNotify(n.y);
    }
    syncing_ = false;
}

void ScrollRect::LinkScrollbars() {
    if (!gameObject()) return;
    // The listeners live in the scrollbars and may outlast this object, so they test the weak
    // pointer before touching its members. Each call adds them again.
    const std::weak_ptr<SceneObject> self = gameObject()->Weak();
    if (auto* h = horizontalScrollbar.ResolveComponent<Scrollbar>(*gameObject()))
        h->onValueChanged.AddListener([this, self](float v) {
            if (!self.expired() && !syncing_) SetNormalizedPosition({v, normalizedPosition().y});
        });
    if (auto* s = verticalScrollbar.ResolveComponent<Scrollbar>(*gameObject()))
        s->onValueChanged.AddListener([this, self](float v) {
            if (!self.expired() && !syncing_) SetNormalizedPosition({normalizedPosition().x, v});
        });
    SyncScrollbars();
}

std::unique_ptr<Component> ScrollRect::Clone() const { return std::make_unique<ScrollRect>(*this); }

// ---- InputField ----

namespace {

// The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. Continuation bytes are
// not checked, and callers must keep within the string's end themselves.
std::size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray byte counts as one
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

// The rules look at what has been kept, not at the input, so IntegerNumber turns "a-12-3" into
// "-123".
std::string InputField::Validate(const std::string& in) const {
    std::string out;
    std::size_t points = 0;
    for (std::size_t i = 0; i < in.size();) {
        const std::size_t n = std::min(CodePointLength(static_cast<unsigned char>(in[i])), in.size() - i);
        const std::string cp = in.substr(i, n);
        i += n;
        const char c = cp[0];
        if (c == '\n' || c == '\r') continue;  // one line
        bool keep = true;
        switch (contentType) {
            case ContentType::Standard:
            case ContentType::Autocorrected:
            case ContentType::Password: break;
            case ContentType::IntegerNumber: keep = IsDigit(c) || (c == '-' && out.empty()); break;
            case ContentType::DecimalNumber:
                keep = IsDigit(c) || (c == '-' && out.empty()) || (c == '.' && out.find('.') == std::string::npos);
                break;
            case ContentType::Pin: keep = IsDigit(c); break;
            case ContentType::Alphanumeric: keep = IsDigit(c) || IsLetter(c); break;
            // Characters of more than one byte all pass; a space must follow a kept character
            // other than a space.
            case ContentType::Name: keep = n > 1 || IsLetter(c) || (c == ' ' && !out.empty() && out.back() != ' ') || c == '\''; break;
            case ContentType::EmailAddress:
                keep = n == 1 && (IsDigit(c) || IsLetter(c) || std::string_view("!#$%&'*+-/=?^_`{|}~.@").find(c) != std::string_view::npos);
                break;
        }
        if (!keep) continue;
        // Comes after the filter, so dropped characters do not use up the limit.
        if (characterLimit > 0 && points >= static_cast<std::size_t>(characterLimit)) break;
        out += cp;
        ++points;
    }
    return out;
}

std::string InputField::DisplayText() const {
    if (contentType != ContentType::Password && contentType != ContentType::Pin) return text_;
    std::size_t points = 0;
    for (std::size_t i = 0; i < text_.size(); i += CodePointLength(static_cast<unsigned char>(text_[i]))) ++points;
    return std::string(points, '*');
}

void InputField::Set(const std::string& t, bool notify) {
    const std::string v = Validate(t);
    const bool changed = v != text_;
    text_ = v;
    Show();
    if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::Show() {
    if (!gameObject()) return;
    if (auto* label = textComponent.ResolveComponent<Text>(*gameObject())) label->text = DisplayText();
    if (SceneObject* hint = placeholder.Resolve(*gameObject())) hint->SetActive(text_.empty());
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) focused_ = true;
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    focused_ = IsInteractable();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    if (focused_) EndEdit(false);
}

// Works on a copy and stores it once, so several characters in one call raise onValueChanged at
// most once.
void InputField::OnTextInput(const std::string& utf8) {
    if (!focused_ || !IsInteractable()) return;
    std::string next = text_;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\n' || c == '\r') {
            // Stored first, so onEndEdit and onSubmit get the finished text; whatever follows the
            // newline is dropped.
            Set(next, true);
            EndEdit(true);
            return;
        }
        if (c == '\b') {
            // Drops the last code point.
            std::size_t at = next.size();
            while (at > 0 && (static_cast<unsigned char>(next[at - 1]) & 0xC0) == 0x80) --at;
            // The loop stops just past the lead byte, and one less drops that too: "a" plus a
            // two-byte letter is 3 bytes, at becomes 2 and "a" remains.
            next.resize(at > 0 ? at - 1 : 0);
            continue;
        }
        const std::size_t n = std::min(CodePointLength(static_cast<unsigned char>(c)), utf8.size() - i);
        const std::string added = utf8.substr(i, n);
        i += n - 1;
        // The filter sees the text as edited so far; what it returns still goes through Validate
        // in Set.
        next += onValidateInput ? onValidateInput(next, next.size(), added) : added;
    }
    Set(next, true);
}

void InputField::EndEdit(bool submit) {
    // Cleared before the listeners run, so one that deselects the field does not end the edit
    // again.
    focused_ = false;
    onEndEdit.Invoke(text_);
    if (submit) onSubmit.Invoke(text_);
}

std::unique_ptr<Component> InputField::Clone() const { return std::make_unique<InputField>(*this); }

}  // namespace Engine
