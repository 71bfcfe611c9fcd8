#pragma once
// The interface event system, headless. Each frame `Process` reads the frame's input and:
//   - raycasts the pointer across the screen-space canvases, the top canvas by sort order first
//     (equal orders: the later root first), inside a canvas the object drawn last first (later
//     siblings, deeper children). A graphic is hit when it is active, enabled, a raycast target,
//     inside every rect mask above it and under no canvas group that blocks nothing;
//   - sends pointer enter and exit as the object under the pointer changes (to each object of
//     the hierarchy that is entered or left), pointer down to the first handler up from the hit,
//     pointer up to that object and a click when the release lands on the same click handler;
//   - starts a drag once the pointer moved the drag threshold from where it went down (begin
//     drag, then drag every move, drop on the object under the pointer and end drag on release);
//     a press whose drag goes to another object (a button in a scroll view) is released
//     without a click;
//   - sends scroll (the wheel) to the first scroll handler up from the hit;
//   - keeps the selected object (set by a press on a selectable, cleared by a press elsewhere),
//     sends it the typed text, and raises the back key, the pinch, application pause and focus.
// Handlers are components implementing the interfaces below; a call reaches every enabled
// component of the object that implements the interface (Execute), and `Broadcast` reaches
// every one below an object, as an event bus expects.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace Engine {

class Camera;

struct PointerEventData {
    int pointerId = -1;
    Vector2 position;       // pixels, bottom-left origin
    Vector2 delta;          // since the previous frame
    Vector2 pressPosition;  // where the pointer went down
    Vector2 scrollDelta;
    SceneObject* pointerEnter = nullptr;  // the object under the pointer
    SceneObject* pointerPress = nullptr;  // the object that took the press
    SceneObject* pointerDrag = nullptr;   // the object that takes the drag
    SceneObject* hit = nullptr;           // the raycast's top object this frame
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    bool used = false;
    Vector2 screenSize{1280, 720};
    const Camera* camera = nullptr;
};

struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
struct IDropHandler { virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData& e) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };
struct ISelectHandler { virtual ~ISelectHandler() = default; virtual void OnSelect() = 0; };
struct IDeselectHandler { virtual ~IDeselectHandler() = default; virtual void OnDeselect() = 0; };
// The selected object receives the typed text and the submit key.
struct ITextInputHandler { virtual ~ITextInputHandler() = default; virtual void OnTextInput(const std::string& utf8) = 0; };

// Whether a component takes calls: a disabled behaviour does not.
inline bool ComponentIsEnabled(const Component& c) {
    if (const auto* b = dynamic_cast<const Behaviour*>(&c)) return b->enabled;
    return true;
}

// Calls fn on every enabled component of the object implementing I; how many.
template <class I, class Fn>
int Execute(SceneObject* object, Fn fn) {
    if (!object || !object->activeInHierarchy()) return 0;
    // Collected first: a handler may add or remove components.
    std::vector<I*> handlers;
    for (const auto& c : object->components())
        if (auto* h = dynamic_cast<I*>(c.get()); h && ComponentIsEnabled(*c)) handlers.push_back(h);
    const std::weak_ptr<SceneObject> alive = object->Weak();
    int n = 0;
    for (I* h : handlers) {
        if (alive.expired()) break;
        fn(*h);
        ++n;
    }
    return n;
}

// The first object from `object` up through its parents with a handler of I (or none).
template <class I>
SceneObject* GetEventHandler(SceneObject* object) {
    for (SceneObject* at = object; at; at = at->parent()) {
        if (!at->activeInHierarchy()) continue;
        for (const auto& c : at->components())
            if (dynamic_cast<I*>(c.get()) && ComponentIsEnabled(*c)) return at;
    }
    return nullptr;
}

// Execute on the first handler up from `object`; the object that took it (or none).
template <class I, class Fn>
SceneObject* ExecuteHierarchy(SceneObject* object, Fn fn) {
    SceneObject* handler = GetEventHandler<I>(object);
    if (handler) Execute<I>(handler, fn);
    return handler;
}

// Calls fn on every enabled component implementing I on the object and below it, depth first
// in child order, skipping objects that are not active in the hierarchy; how many.
template <class I, class Fn>
int Broadcast(SceneObject& root, Fn fn) {
    std::vector<I*> handlers;
    std::vector<std::weak_ptr<SceneObject>> owners;
    for (Component* c : root.GetComponentsInChildren<Component>(false))
        if (auto* h = dynamic_cast<I*>(c); h && ComponentIsEnabled(*c)) {
            handlers.push_back(h);
            owners.push_back(c->gameObject()->Weak());
        }
    int n = 0;
    for (std::size_t i = 0; i < handlers.size(); ++i)
        if (!owners[i].expired()) {
            fn(*handlers[i]);
            ++n;
        }
    return n;
}

struct RaycastResult {
    SceneObject* object = nullptr;
    int sortingOrder = 0;  // of the canvas that drew it
    int depth = 0;         // its place in the draw order of its canvas (higher is on top)
};

// The graphics under a screen point, top first (see the header comment for the rules).
std::vector<RaycastResult> RaycastAll(const std::vector<SceneObject*>& roots, Vector2 screen, Vector2 screenSize,
                                      const Camera* camera = nullptr);

// Whether the screen rects of two rect transforms overlap (by their screen corners; touching
// edges do not count): the drop-target test of drag and drop.
bool RectsOverlap(const RectTransform& a, const RectTransform& b, Vector2 screenSize, const Camera* camera = nullptr);

class EventSystem {
public:
    // Pixels the pointer must move from where it went down before a drag begins.
    float dragThreshold = 10.0f;
    // The screen's dots per inch (0 when unknown); the window backend sets it.
    float screenDpi = 0;
    Vector2 screenSize{1280, 720};
    const Camera* camera = nullptr;

    // The roots searched by raycasts (canvases), in scene order.
    std::vector<SceneObject*> roots;

    std::function<void()> onBackKey;
    // The change of distance between two touches this frame (pixels; apart is positive).
    std::function<void(float delta)> onPinch;
    // Pixels of pinch one step of the mouse wheel stands for (forward spreads), for a build
    // without touches; 0: the wheel only scrolls. The wheel still scrolls what it is over.
    float wheelPinchPixels = 0;
    std::function<void(bool paused)> onApplicationPause;
    std::function<void(bool focused)> onApplicationFocus;

    // One frame of input.
    void Process(const InputState& input);

    SceneObject* currentSelected() const;
    // Selects an object (none deselects): deselect goes to the old one, select to the new.
    void SetSelected(SceneObject* object);
    // The top object under the pointer in the last frame (none over nothing).
    SceneObject* hovered() const { return Live(hovered_); }
    bool IsPointerOverGameObject() const { return hovered() != nullptr; }
    const PointerEventData& pointer() const { return pointer_; }
    // Whether the primary pointer (the first mouse button or the first touch) went down in the
    // last processed frame, wherever it landed; false again from the next frame on.
    bool PrimaryPointerWentDown() const { return primaryDown_; }

private:
    static SceneObject* Live(const std::weak_ptr<SceneObject>& w) { return w.expired() ? nullptr : w.lock().get(); }
    void UpdateHover(SceneObject* hit);
    void Press(SceneObject* hit);
    void Release(SceneObject* hit);
    void Move(SceneObject* hit);

    PointerEventData pointer_;
    bool held_ = false;
    bool hadPointer_ = false;
    bool primaryDown_ = false;
    std::weak_ptr<SceneObject> hovered_, press_, drag_, selected_;
    std::vector<std::weak_ptr<SceneObject>> entered_;
    float pinchDistance_ = -1;
    bool paused_ = false;
};

}  // namespace Engine
