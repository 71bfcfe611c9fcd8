/*
 * Turns one frame of touch or mouse input into calls on scene objects. Process picks the pointer,
 * raycasts it once, updates hover with the hit, then goes to Press, Move or Release, and ends with
 * scroll, text, back key, pinch and pause. A depth-first walker gathers hits for both raycast
 * functions, which share one ordering but differ in whether they build a sorted list. Objects are
 * remembered between frames through weak pointers and looked up again after handlers run, since a
 * handler may destroy them. Press sets the state that Move and Release rely on, and Release clears
 * it.
 */
#include "platform/engine/EventSystem.h"
#include "platform/engine/ComponentKinds.h"

#include <algorithm>

namespace Engine {

namespace {

// One enabled raycast target is enough: a disabled Image does not rule the object out, because the
// RawImage and Text checks still follow.
bool IsRaycastGraphic(const SceneObject& o) {
    if (const auto* i = FindComponent<Image>(o); i && i->enabled && i->raycastTarget) return true;
    if (const auto* r = FindComponent<RawImage>(o); r && r->enabled && r->raycastTarget) return true;
    if (const auto* t = FindComponent<Text>(o); t && t->enabled && t->raycastTarget) return true;
    return false;
}

// Collects hits in draw order. canvasSeq and drawIndex run on across all roots of one raycast, so
// later canvases and later drawn objects always get higher numbers.
struct Walker {
    Vector2 screen, screenSize;
    const Camera* camera = nullptr;
    int canvasSeq = 0;
    int drawIndex = 0;
    struct Hit {
        SceneObject* object;
        int sortingOrder, canvasSeq, drawIndex;
    };
    std::vector<Hit> hits;

    // An object without a RectTransform is never inside, so it cannot be hit.
    bool Inside(const SceneObject& o) const {
        const auto* rt = FindComponent<RectTransform>(o);
        return rt && rt->ContainsScreenPoint(screen, screenSize, camera);
    }

    // The order, sequence and blocked flag are passed by value: what an object changes reaches its
    // subtree but not its siblings. Returning early drops the whole subtree.
    void Walk(SceneObject& o, int sortingOrder, int seq, bool blocked) {
        if (!o.activeSelf()) return;
        if (const auto* canvas = FindComponent<Canvas>(o)) {
            if (!canvas->enabled) return;
            // A nested canvas that does not override sorting keeps the order and sequence of the
            // canvas above it. Each root also takes a number before its walk, so with one root
            // canvas per root the canvases get 1 and 3, while 0 and 2 go to the roots themselves.
            if (canvas->overrideSorting || canvas->isRootCanvas()) {
                sortingOrder = canvas->sortingOrder;
                seq = canvasSeq++;
            }
        }
        // The order of these two checks matters: ignoring the parents first lifts an inherited
        // block, then the group's own setting may block again. A group that ignores its parents
        // and does not block raycasts therefore ends up blocked.
        if (const auto* group = FindComponent<CanvasGroup>(o)) {
            if (group->ignoreParentGroups) blocked = false;
            if (!group->blocksRaycasts) blocked = true;
        }
        if (!blocked && IsRaycastGraphic(o) && Inside(o)) hits.push_back({&o, sortingOrder, seq, drawIndex});
        // Counted for objects that are not hit as well, and before the children, so a child ranks
        // above its parent.
        ++drawIndex;
        // A rect mask clips its children: outside it none of them is hit.
        if (const auto* mask = FindComponent<RectMask2D>(o); mask && mask->enabled && FindComponent<RectTransform>(o) && !Inside(o)) return;
        for (SceneObject* child : o.activeChildren()) Walk(*child, sortingOrder, seq, blocked);
    }
};

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The top hit of RaycastAll's order (the higher sort order, then the later canvas, then the later
// drawn; the first found of equals), without the list: the event system asks it every frame. The
// hits are gathered in a list kept from call to call on this thread (a call made while one runs
// uses a list of its own).
SceneObject* RaycastTop(const std::vector<SceneObject*>& roots, Vector2 screen, Vector2 screenSize,
                        const Camera* camera) {
    thread_local std::vector<Walker::Hit> kept;
    thread_local bool busy = false;
    Walker w;
    const bool nested = busy;
    // Swapping takes over the kept list's capacity, so a usual frame need not allocate. The hits
    // of the last call come along with it and are cleared below.
    if (!nested) w.hits.swap(kept);
    busy = true;
    w.hits.clear();
    w.screen = screen;
    w.screenSize = screenSize;
    w.camera = camera;
    for (SceneObject* root : roots)
        if (root) w.Walk(*root, 0, w.canvasSeq++, false);
    const Walker::Hit* top = nullptr;
    for (const Walker::Hit& h : w.hits) {
        // Strict comparisons keep the first of equals. For example, order 5 in canvas 1 beats
        // order 0 in canvas 3, whatever their draw indexes.
        const bool above =
            top == nullptr || h.sortingOrder > top->sortingOrder ||
            (h.sortingOrder == top->sortingOrder &&
             (h.canvasSeq > top->canvasSeq || (h.canvasSeq == top->canvasSeq && h.drawIndex > top->drawIndex)));
        if (above) top = &h;
    }
    SceneObject* hit = top != nullptr ? top->object : nullptr;
    if (!nested) {
        w.hits.swap(kept);
        busy = false;
    }
    return hit;
}

}  // namespace

std::vector<RaycastResult> RaycastAll(const std::vector<SceneObject*>& roots, Vector2 screen, Vector2 screenSize, const Camera* camera) {
    Walker w;
    w.screen = screen;
    w.screenSize = screenSize;
    w.camera = camera;
    for (SceneObject* root : roots)
        if (root) w.Walk(*root, 0, w.canvasSeq++, false);
    // Top first: the higher sort order, then the later canvas, then the later drawn.
    std::stable_sort(w.hits.begin(), w.hits.end(), [](const Walker::Hit& a, const Walker::Hit& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.canvasSeq != b.canvasSeq) return a.canvasSeq > b.canvasSeq;
        return a.drawIndex > b.drawIndex;
    });
    std::vector<RaycastResult> out;
    out.reserve(w.hits.size());
    for (const auto& h : w.hits) out.push_back({h.object, h.sortingOrder, h.drawIndex});
    return out;
}

bool RectsOverlap(const RectTransform& a, const RectTransform& b, Vector2 screenSize, const Camera* camera) {
    // The upright box around the four corners, so a rotated rect is tested by its bounding box and
    // not by its exact shape.
    const auto bounds = [&](const RectTransform& r) {
        Vector2 c[4];
        r.GetWorldCorners(c, screenSize, camera);
        Rect out{c[0].x, c[0].y, 0, 0};
        float x1 = c[0].x, y1 = c[0].y;
        for (const Vector2& p : c) {
            out.x = std::min(out.x, p.x);
            out.y = std::min(out.y, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        out.width = x1 - out.x;
        out.height = y1 - out.y;
        return out;
    };
    const Rect ra = bounds(a), rb = bounds(b);
    // Strict on both axes: spans 0 to 10 and 10 to 20 fail because 10 < 10 is false.
    return ra.x < rb.xMax() && rb.x < ra.xMax() && ra.y < rb.yMax() && rb.y < ra.yMax();
}

SceneObject* EventSystem::currentSelected() const { return Live(selected_); }

// Selecting the current object again sends nothing. The new selection is stored before either
// call, so a deselect handler that asks for the selection already sees the new object.
void EventSystem::SetSelected(SceneObject* object) {
    SceneObject* old = currentSelected();
    if (old == object) return;
    selected_ = object ? object->Weak() : std::weak_ptr<SceneObject>();
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::UpdateHover(SceneObject* hit) {
    // The two chains are kept from frame to frame on this thread (the pointer is over something
    // every frame); a call made while one runs (from a handler) uses chains of its own.
    thread_local std::vector<SceneObject*> keptNow, keptBefore;
    thread_local bool busy = false;
    std::vector<SceneObject*> ownNow, ownBefore;
    const bool nested = busy;
    std::vector<SceneObject*>& now = nested ? ownNow : keptNow;
    std::vector<SceneObject*>& before = nested ? ownBefore : keptBefore;
    busy = true;
    // Clears the flag on every way out, a throwing handler included; otherwise later calls would
    // all count as nested.
    struct Done {
        bool nested;
        ~Done() {
            if (!nested) busy = false;
        }
    } done{nested};
    now.clear();
    before.clear();
    for (SceneObject* at = hit; at; at = at->parent()) now.push_back(at);
    for (const auto& w : entered_)
        if (SceneObject* o = Live(w)) before.push_back(o);
    pointer_.pointerEnter = hit;
    // Only the difference between the chains gets calls: moving from one button to another in the
    // same panel exits the first and enters the second, while the panel hears nothing. Exits run
    // from the deepest object up, enters from the root down.
    for (SceneObject* o : before)
        if (std::find(now.begin(), now.end(), o) == now.end())
            Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (std::find(before.begin(), before.end(), *it) == before.end())
            Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
    entered_.clear();
    for (SceneObject* o : now) entered_.push_back(o->Weak());
    hovered_ = hit ? hit->Weak() : std::weak_ptr<SceneObject>();
}

void EventSystem::Press(SceneObject* hit) {
    pointer_.pressPosition = pointer_.position;
    pointer_.eligibleForClick = true;
    pointer_.dragging = false;
    pointer_.used = false;
    SceneObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
    // Without a pointer-down handler the nearest click handler is remembered instead, so an object
    // that only handles clicks can still be clicked.
    if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
    press_ = press ? press->Weak() : std::weak_ptr<SceneObject>();
    pointer_.pointerPress = press;
    // A press on a selectable selects it; a press anywhere else clears the selection.
    SetSelected(GetEventHandler<ISelectHandler>(hit));
    SceneObject* drag = GetEventHandler<IDragHandler>(hit);
    drag_ = drag ? drag->Weak() : std::weak_ptr<SceneObject>();
    pointer_.pointerDrag = drag;
    if (drag) Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); });
    // Set even when nothing was hit, so the matching release still runs and resets the state.
    held_ = true;
}

// The drag target was fixed by the press, so the object now under the pointer plays no part.
void EventSystem::Move(SceneObject*) {
    SceneObject* drag = Live(drag_);
    pointer_.pointerDrag = drag;
    if (!drag) return;
    if (!pointer_.dragging) {
        const Vector2 moved{pointer_.position.x - pointer_.pressPosition.x, pointer_.position.y - pointer_.pressPosition.y};
        // Reaching the threshold exactly starts the drag: with 10, a move of (6, 8) has length 10
        // and begins, while (6, 7) waits. The distance is measured from the press position, not
        // summed over frames.
        if (Length(moved) < dragThreshold) return;
        pointer_.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
        // The press goes to another object than the drag: it is released without a click.
        SceneObject* press = Live(press_);
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
            pointer_.eligibleForClick = false;
            press_.reset();
            pointer_.pointerPress = nullptr;
        }
        // Looked up again because the begin-drag or pointer-up handlers may have destroyed it. If
        // it lives, the first drag call follows in this same frame.
        drag = Live(drag_);
        if (!drag) return;
    }
    if (pointer_.delta.x != 0 || pointer_.delta.y != 0) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::Release(SceneObject* hit) {
    SceneObject* press = Live(press_);
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    press = Live(press_);
    // The click needs the nearest click handler under the release to be the very object that took
    // the press. If a child took the pointer down and only its parent handles clicks, no click is
    // sent.
    if (press && pointer_.eligibleForClick && GetEventHandler<IPointerClickHandler>(hit) == press) {
        ++pointer_.clickCount;
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    }
    // Drop comes before end drag, and the drag fields are cleared only afterwards, so both
    // handlers still see the drag in the pointer data.
    if (pointer_.dragging) {
        ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(pointer_); });
        if (SceneObject* drag = Live(drag_)) Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    }
    press_.reset();
    drag_.reset();
    pointer_.pointerPress = pointer_.pointerDrag = nullptr;
    pointer_.dragging = false;
    pointer_.eligibleForClick = false;
    held_ = false;
}

void EventSystem::Process(const InputState& input) {
    bool down = false, up = false;
    Vector3 at;
    bool present = true;
    // Touches take precedence over the mouse, and only the first one drives the pointer.
    if (!input.touches.empty()) {
        const Touch& t = input.touches.front();
        at = t.position;
        pointer_.pointerId = t.fingerId;
        down = t.phase == TouchPhase::Began;
        up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    } else {
        at = input.mousePosition;
        pointer_.pointerId = -1;
        down = input.mouseButtonDown;
        up = input.mouseButtonUp;
        present = true;
    }
    primaryDown_ = input.mouseButtonDown || (!input.touches.empty() && input.touches.front().phase == TouchPhase::Began);
    const Vector2 pos{at.x, at.y};
    // Must run before the position is overwritten. The first frame has no earlier position, so its
    // delta is zero instead of a jump from the origin.
    pointer_.delta = hadPointer_ ? Vector2{pos.x - pointer_.position.x, pos.y - pointer_.position.y} : Vector2{};
    pointer_.position = pos;
    hadPointer_ = present;
    pointer_.screenSize = screenSize;
    pointer_.camera = camera;

    SceneObject* hit = RaycastTop(roots, pos, screenSize, camera);
    pointer_.hit = hit;
    UpdateHover(hit);
    // A press and release within one frame are both handled, since Press sets held_ before the
    // release check. A release without a press is ignored.
    if (down) Press(hit);
    else if (held_) Move(hit);
    if (up && held_) Release(hit);

    if (input.scrollX != 0 || input.scrollY != 0) {
        pointer_.scrollDelta = {input.scrollX, input.scrollY};
        ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(pointer_); });
        // The scroll amount is valid only during the scroll call.
        pointer_.scrollDelta = {};
        if (wheelPinchPixels != 0 && input.scrollY != 0 && onPinch) onPinch(input.scrollY * wheelPinchPixels);
    }
    if (!input.textInput.empty())
        if (SceneObject* selected = currentSelected())
            Execute<ITextInputHandler>(selected, [&](ITextInputHandler& h) { h.OnTextInput(input.textInput); });
    if (input.backKeyDown && onBackKey) onBackKey();

    if (input.touches.size() >= 2) {
        const Vector3 a = input.touches[0].position, b = input.touches[1].position;
        const float d = Length({a.x - b.x, a.y - b.y});
        // The first frame with two touches only stores the distance, as -1 marks that there is
        // none yet. Distances of 100 and then 130 report 30; dropping below two touches starts
        // over.
        if (pinchDistance_ >= 0 && d != pinchDistance_ && onPinch) onPinch(d - pinchDistance_);
        pinchDistance_ = d;
    } else {
        pinchDistance_ = -1;
    }
    // Raised only on a change, pause before focus, with focus the opposite of paused.
    if (input.applicationPaused != paused_) {
        paused_ = input.applicationPaused;
        if (onApplicationPause) onApplicationPause(paused_);
        if (onApplicationFocus) onApplicationFocus(!paused_);
    }
}

}  // namespace Engine
