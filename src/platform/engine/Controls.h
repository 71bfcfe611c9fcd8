#pragma once
// The interface controls, headless, driven by the event system: selectable and button, toggle
// and toggle group, slider, scrollbar, scroll view and input field. Their parts (fill, handle,
// content, viewport, text, placeholder) are object references relative to the control's object,
// as templates write them, resolved when used, so instances of a template work on their own
// parts. Value changes raise their events only when the value really changes; the
// `...WithoutNotify` setters change it silently. A control shows its value on its parts when it
// awakes (an instance of a template, once the copy is whole) and whenever the value is set.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/EventSystem.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/UIControls.h"

namespace Engine {

// A list of listeners; invoking calls each in the order added (from a copy, so a listener may
// add or remove others).
// A copy has no listeners: listeners belong to the code that added them, not to copies of
// the control.
template <class... Args>
class UIEvent {
public:
    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) = delete;
    using Listener = std::function<void(Args...)>;
    // An id for RemoveListener.
    std::uint64_t AddListener(Listener l) {
        listeners_.push_back({++next_, std::move(l)});
        return next_;
    }
    void RemoveListener(std::uint64_t id) { std::erase_if(listeners_, [id](const auto& e) { return e.first == id; }); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        const auto copy = listeners_;
        for (const auto& [id, l] : copy)
            if (l) l(args...);
    }

private:
    std::vector<std::pair<std::uint64_t, Listener>> listeners_;
    std::uint64_t next_ = 0;
};

// A control that takes the pointer and the selection. Interactable when its own flag is set and
// every canvas group above it (up to one that ignores its parents) is interactable.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
    bool interactable = true;
    // The graphic the state tints (a relative path; none: no tint).
    ObjectRef targetGraphic;

    bool IsInteractable() const;
    State CurrentState() const;
    bool IsPressed() const { return pressed_ && IsInteractable(); }
    bool IsHighlighted() const { return hovered_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override { selected_ = true; }
    void OnDeselect() override { selected_ = false; }

protected:
    bool pressed_ = false, hovered_ = false, selected_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    std::unique_ptr<Component> Clone() const override;
};

struct ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;
    // The object shown while on (a relative path; none: nothing shown).
    ObjectRef graphic;
    // The group (a relative path to an object with a ToggleGroup; none: no group).
    ObjectRef group;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    void OnPointerClick(PointerEventData& e) override;
    std::unique_ptr<Component> Clone() const override;
    ToggleGroup* Group() const;
    void Awake() override { ShowGraphic(); }

private:
    friend struct ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
};

// Keeps at most one toggle of the group on; without switch-off, the one that is on cannot be
// turned off by a click (only by turning another on).
struct ToggleGroup : ComponentOf<ToggleGroup> {
    bool allowSwitchOff = false;
    // The toggles whose group reference names this object, in scene order of the tree the
    // group is in.
    std::vector<Toggle*> Toggles() const;
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    // Turns every other toggle of the group off (with their events).
    void NotifyToggleOn(Toggle& on, bool notify = true);
};

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value between a minimum and a maximum set by pressing or dragging along its rect; the fill
// rect's anchors follow the value, the handle sits at its end.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    ObjectRef fillRect, handleRect;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData&) override {}
    std::unique_ptr<Component> Clone() const override;
    // Places the fill and the handle for the value.
    void UpdateVisuals();
    void Awake() override { UpdateVisuals(); }

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(const PointerEventData& e);
    float value_ = 0;
};

enum class ScrollbarDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A handle of a size (a fraction of the track) at a value in [0, 1]; with steps, the value
// snaps to them.
class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IInitializePotentialDragHandler {
public:
    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
    ObjectRef handleRect;
    std::int32_t numberOfSteps = 0;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData&) override {}
    std::unique_ptr<Component> Clone() const override;
    void UpdateVisuals();
    void Awake() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    float value_ = 0, size_ = 0.2f;
    float dragStartValue_ = 0;
    Vector2 dragStart_;
};

// Content moved inside a viewport by dragging and the wheel. The content is clamped so it
// never leaves the viewport (Clamped; Elastic comes back at the end of a drag; Unrestricted
// goes anywhere). The normalised position is 0 at the left / bottom and 1 at the right / top
// of the content's travel; scrollbars follow it and move it.
class ScrollRect : public Behaviour, public IInitializePotentialDragHandler, public IBeginDragHandler, public IDragHandler,
                   public IEndDragHandler, public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    ObjectRef content, viewport;  // viewport none: the scroll rect's own object
    ObjectRef horizontalScrollbar, verticalScrollbar;
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float scrollSensitivity = 1.0f;
    UIEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    // Moves the content's anchored position (clamped as the movement type says).
    void SetContentAnchoredPosition(Vector2 p);
    // Links the scrollbars so that moving them moves the content (Start does it).
    void LinkScrollbars();
    void Start() override { LinkScrollbars(); }

    void OnInitializePotentialDrag(PointerEventData&) override {}
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    std::unique_ptr<Component> Clone() const override;

private:
    RectTransform* Content() const;
    RectTransform* Viewport() const;
    // How far the content can travel on each axis (content size minus viewport size, ≥ 0), and
    // the anchored position where the normalised position is 0.
    void Travel(Vector2& travel, Vector2& zeroAt) const;
    Vector2 Clamped(Vector2 p) const;
    void Changed();
    void SyncScrollbars();
    Vector2 dragStartContent_, dragStartPointer_;
    bool dragging_ = false;
    Vector2 lastNotified_{-1, -1};
    bool syncing_ = false;
};

// A line of text typed while selected. The content type limits what is kept; the character
// limit (0: none) counts code points. Typing raises onValueChanged; a newline ends the edit
// (onEndEdit and onSubmit, the field deselected); deselecting ends the edit too.
class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
public:
    enum class ContentType { Standard = 0, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };
    ContentType contentType = ContentType::Standard;
    std::int32_t characterLimit = 0;
    ObjectRef textComponent, placeholder;
    UIEvent<const std::string&> onValueChanged, onEndEdit, onSubmit;
    // The per-character filter of typed text: given the text so far, the position the character
    // goes to (a byte offset) and the character (one code point, UTF-8), the text to insert in its
    // place; empty: nothing is inserted. None: every character is taken. Text set by code is not
    // filtered.
    std::function<std::string(const std::string& text, std::size_t index, const std::string& added)> onValidateInput;

    const std::string& text() const { return text_; }
    void SetText(const std::string& t) { Set(t, true); }
    void SetTextWithoutNotify(const std::string& t) { Set(t, false); }
    bool isFocused() const { return focused_; }
    // What the text component shows: the text, or as many '*' for passwords and pins.
    std::string DisplayText() const;

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& utf8) override;
    std::unique_ptr<Component> Clone() const override;
    void Awake() override { Show(); }

private:
    std::string Validate(const std::string& in) const;
    void Set(const std::string& t, bool notify);
    void Show();
    void EndEdit(bool submit);
    std::string text_;
    bool focused_ = false;
};

}  // namespace Engine
