/*
 * Runs several independent template widgets. The button and the toggle record their content's rest
 * position in Awake and later place the content relative to it; the grid gathers its elements in
 * Awake and places them in Layout, called directly or from Update after a size change. The polygon
 * copies its inputs on each draw, and the purchase animation passes its end on to a container
 * above it. Where a widget keeps raw pointers to other objects' parts or leaves a callback behind,
 * a weak reference tells whether the object still exists.
 */
#include "game/ui/controls/SmallWidgets.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/AnimatorController.h"

namespace UI {

// ---- ButtonEx ----

void ButtonEx::Awake() {
    _button = gameObject()->GetComponent<Engine::Button>();
    // Recorded once as the rest position. Sink always starts from it, so repeated presses cannot
    // add up to a drift.
    if (Engine::SceneObject* content = Content.Resolve(*gameObject())) ContentPosition = content->localPosition();
}

bool ButtonEx::Interactable() const { return _button == nullptr || _button->IsInteractable(); }

void ButtonEx::Sink(bool down) {
    if (!Interactable()) return;
    Engine::SceneObject* content = Content.Resolve(*gameObject());
    if (content == nullptr) return;
    Engine::Vector3 p = ContentPosition;
    // With a rest y of 10 and a Depth of 4 the content goes to 6; releasing puts it back to 10.
    if (down) p.y = ContentPosition.y - Depth;
    content->SetLocalPosition(p);
}

void ButtonEx::OnPointerDown(Engine::PointerEventData&) {
    _isPressed = true;
    Sink(true);
}
void ButtonEx::OnPointerUp(Engine::PointerEventData&) {
    _isPressed = false;
    Sink(false);
}
void ButtonEx::OnPointerExit(Engine::PointerEventData&) {
    // _isPressed stays set here, so sliding back onto the button sinks the content again; only
    // OnPointerUp ends the press.
    if (_isPressed) Sink(false);
}
void ButtonEx::OnPointerEnter(Engine::PointerEventData&) {
    if (_isPressed) Sink(true);
}

// ---- ToggleEx ----

void ToggleEx::Awake() {
    if (Engine::SceneObject* content = Content.Resolve(*gameObject())) ContentPosition = content->localPosition();
    OnValueChanged.AddListener([](const std::shared_ptr<void>&, bool) {});
    auto* toggle = Toggle.ResolveComponent<Engine::Toggle>(*gameObject());
    if (toggle == nullptr) return;
    // The toggle may sit on another object and outlive this one, so the listener checks this
    // handle before it touches `this`.
    const auto alive = gameObject()->Weak();
    toggle->onValueChanged.AddListener([this, alive](bool v) {
        if (!alive.expired()) Apply(v);
    });
    // Brings the images and content in line with the starting state. This also raises
    // OnValueChanged, which a listener added after Awake does not get.
    Apply(toggle->isOn());
}

void ToggleEx::Apply(bool value) {
    if (Engine::SceneObject* on = OnImage.Resolve(*gameObject())) on->SetActive(!value);
    if (Engine::SceneObject* off = OffImage.Resolve(*gameObject())) off->SetActive(value);
    if (Engine::SceneObject* content = Content.Resolve(*gameObject())) {
        Engine::Vector3 p = ContentPosition;
        if (value) p.y = ContentPosition.y - ToggleDepth;
        content->SetLocalPosition(p);
    }
    OnValueChanged.Invoke(UserToken, value);
}

// ---- GridLayout ----

void GridLayout::Awake() {
    _layoutElements.clear();
    for (const Engine::ObjectRef& ref : LayoutElements)
        if (Engine::SceneObject* e = ref.Resolve(*gameObject())) _layoutElements.push_back({e, e->Weak()});
    // A template that lists no elements lays out the grid's children.
    if (LayoutElements.empty())
        for (const auto& child : gameObject()->children()) _layoutElements.push_back({child.get(), child->Weak()});
}

void GridLayout::AddLayoutElement(Engine::SceneObject& element) {
    // Reparenting keeps the element's rect transform, and with it its scale.
    if (element.parent() != gameObject() && element.parent() != nullptr) element.SetParent(*gameObject(), false);
    // Adding moves nothing by itself: Update reacts only to a changed rect size, so call Layout to
    // place the new element.
    _layoutElements.push_back({&element, element.Weak()});
}

bool GridLayout::RemoveLayoutElement(Engine::SceneObject& element) {
    // Drops only the first matching entry; an element added twice is still listed once afterwards.
    auto it = std::find_if(_layoutElements.begin(), _layoutElements.end(), [&](const Element& e) { return e.object == &element; });
    if (it == _layoutElements.end()) return false;
    _layoutElements.erase(it);
    return true;
}

std::vector<Engine::SceneObject*> GridLayout::Elements() const {
    std::vector<Engine::SceneObject*> out;
    for (const Element& e : _layoutElements)
        if (!e.alive.expired()) out.push_back(e.object);
    return out;
}

void GridLayout::Update() {
    auto* rt = gameObject()->GetComponent<Engine::RectTransform>();
    if (rt == nullptr) return;
    // lastSize_ starts at -1, -1, which an ordinary rect never has, so the first Update lays the
    // grid out.
    if (rt->size() == lastSize_) return;
    Layout();
}

void GridLayout::Layout() {
    auto* rt = gameObject()->GetComponent<Engine::RectTransform>();
    if (rt == nullptr) return;
    std::vector<Engine::SceneObject*> active, inactive;
    // Inactive elements get no cell, and the active ones close up over the gap.
    for (Engine::SceneObject* e : Elements()) (e->activeSelf() ? active : inactive).push_back(e);
    const auto bySibling = [](const Engine::SceneObject* a, const Engine::SceneObject* b) {
        return a->GetSiblingIndex() < b->GetSiblingIndex();
    };
    // Stable, so elements with equal sibling indices, possible under different parents, keep their
    // list order.
    std::stable_sort(active.begin(), active.end(), bySibling);
    const auto a = static_cast<std::int32_t>(active.size());
    const float cw = CellSize.x, ch = CellSize.y;
    // Counts are at least 1, so an empty grid or a rect narrower than a cell never divides by 0.
    const auto ceilDiv = [](std::int32_t n, std::int32_t d) { return d <= 0 ? 0 : (n + d - 1) / d; };
    std::int32_t columns = 1, rows = 1;
    switch (Mode) {
        case MODE::Flexible: {
            // A rect 350 wide with cells of 100 fits 3 columns; 7 active elements then need (7 +
            // 2) / 3 = 3 rows.
            const float fit = cw > 0 ? std::floor(rt->width() / cw) : 1.0f;
            // Converting an infinite, NaN or huge float to an integer is undefined, so such a fit
            // falls back to one column.
            columns = std::max<std::int32_t>(1, std::isfinite(fit) && fit < 1e6f ? static_cast<std::int32_t>(fit) : 1);
            rows = ceilDiv(a, columns);
            break;
        }
        case MODE::FixedColumnIndex:
            columns = std::max<std::int32_t>(1, static_cast<std::int32_t>(GridSize.x));
            rows = ceilDiv(a, columns);
            break;
        case MODE::FixedRowIndex:
            rows = std::max<std::int32_t>(1, static_cast<std::int32_t>(GridSize.y));
            columns = ceilDiv(a, rows);
            break;
    }
    columns_ = columns;
    rows_ = rows;
    // There is one gap fewer than cells: 3 columns of 100 with a spacing of 10 take 3 * 110 - 10 =
    // 320.
    const float gridW = static_cast<float>(columns) * (cw + Spacing.x) - Spacing.x;
    const float gridH = static_cast<float>(rows) * (ch + Spacing.y) - Spacing.y;
    // Distance from the pivot to the grid's left and top edges. At width 320 and pivot 0.5, o.x is
    // 160 and the three columns are centred at -110, 0 and 110.
    const Engine::Vector2 o{gridW * Pivot.x, Pivot.y * gridH};
    const std::int32_t perRow = std::max<std::int32_t>(1, columns);
    for (std::int32_t k = 0; k < a; ++k) {
        // Cells fill row by row in all modes: with 3 columns, element 4 lands in row 1, column 1.
        // Rows go downwards, so y falls as the row grows.
        const std::int32_t row = k / perRow;
        const std::int32_t column = k - row * perRow;
        active[static_cast<std::size_t>(k)]->SetLocalPosition(
            {cw / 2.0f + static_cast<float>(column) * (cw + Spacing.x) - o.x, o.y - static_cast<float>(row) * (ch + Spacing.y) - ch / 2.0f, 0});
    }
    // On a stretched axis sizeDelta is an offset from the parent's size, not a length; writing the
    // grid's length there would break the stretch, so it is kept.
    const bool stretchX = rt->anchorMin.x == 0 && rt->anchorMax.x == 1;
    const bool stretchY = rt->anchorMin.y == 0 && rt->anchorMax.y == 1;
    rt->sizeDelta = {stretchX ? rt->sizeDelta.x : gridW, stretchY ? rt->sizeDelta.y : gridH};
    lastSize_ = rt->size();
}

// ---- PolygonDrawer ----

void PolygonDrawer::SetVertices(std::vector<Engine::Vector3> vertices) {
    _vertices = std::move(vertices);
    Draw();
}

void PolygonDrawer::SetVertex(std::int32_t index, Engine::Vector3 vertex) {
    if (index < 0 || static_cast<std::size_t>(index) >= _vertices.size()) return;
    _vertices[static_cast<std::size_t>(index)] = vertex;
    Draw();
}

void PolygonDrawer::Draw() {
    // A snapshot: changes made directly to the public fields appear only with the next draw, while
    // SetVertices and SetVertex draw at once.
    drawn_ = Drawn{_vertices, _triangles, _uvs, Material, Texture, Color};
    ++drawCount_;
}

// ---- PurchaseAnim, Gacha ----

void PurchaseAnim::Awake() {
    // Clone copies this pointer too; clearing it keeps a copy from relaying to the container of
    // its source.
    _container = nullptr;
    for (Engine::SceneObject* at = gameObject()->parent(); at != nullptr && _container == nullptr; at = at->parent())
        for (const auto& c : at->components())
            if (auto* container = dynamic_cast<IPurchaseAnimContainer*>(c.get())) {
                // The nearest ancestor with a container wins; the object's own components are not
                // searched. The weak handle belongs to the container's object, which may go away
                // before the animation ends.
                _container = container;
                containerAlive_ = at->Weak();
                break;
            }
    if (auto* anim = gameObject()->GetComponent<Engine::ControllerAnimator>()) {
        const std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
        // Assigning onEvent replaces any handler set before. Events with other function names are
        // ignored.
        anim->onEvent = [this, alive](const std::string&, const Engine::AnimationEvent& e) {
            if (!alive.expired() && e.function == "Finish") Finish();
        };
    }
}

void PurchaseAnim::Finish() {
    if (_container != nullptr && !containerAlive_.expired()) _container->Finish();
}

void Gacha::Start() {
    if (Engine::SceneObject* o = GachaCrew.Resolve(*gameObject())) o->SetActive(true);
    if (Engine::SceneObject* o = GachaMonster.Resolve(*gameObject())) o->SetActive(false);
    if (Engine::SceneObject* o = GachaLimited.Resolve(*gameObject())) o->SetActive(false);
}

}  // namespace UI
