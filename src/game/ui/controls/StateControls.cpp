/*
 * Shows and hides tagged items by selected state, and shifts layered items with a scroll view.
 * Setting a state value only stores it; the control's next Update finds it dirty, passes it to the
 * items below and then notifies listeners. Each item keeps one hide flag per state type, so
 * several types can act on it independently. Layered items find their scroll once in Awake and ask
 * it for the current offset in every Update.
 */
#include "game/ui/controls/StateControls.h"

#include <algorithm>

namespace UI::BaseUI {

bool UIStateItem::HasType(const std::string& type) const {
    return std::any_of(ListTags.begin(), ListTags.end(), [&](const StateTag& t) { return t.type == type; });
}

bool UIStateItem::HasState(const std::string& stateType, const std::string& state) const {
    return std::any_of(ListTags.begin(), ListTags.end(),
                       [&](const StateTag& t) { return t.type == stateType && t.state == state; });
}

// Records the verdict of one type and leaves those of the others alone. An item with flags {A:
// false, B: true} stays hidden until B is cleared too.
void UIStateItem::SetStateDisabled(const std::string& type, bool disabled) {
    _disables[type] = disabled;
    UpdateActive();
}

bool UIStateItem::IsDisabledBy(const std::string& type) const {
    auto it = _disables.find(type);
    return it != _disables.end() && it->second;
}

void UIStateItem::UpdateActive() {
    const bool hidden = std::any_of(_disables.begin(), _disables.end(), [](const auto& e) { return e.second; });
    if (gameObject() != nullptr) gameObject()->SetActive(!hidden);
}

void UIStateControl::Awake() {
    _dictCtrls.clear();
    // Stores indices, not pointers, so the map still fits the copied list when the component is
    // cloned. Controls must not be reordered or shortened after this without running Awake again.
    for (std::size_t i = 0; i < Controls.size(); ++i) _dictCtrls[Controls[i].StateType] = i;  // a later one replaces
    for (StateControl& c : Controls) c.Candidates = FindCandidates(c.StateType);
}

void UIStateControl::Update() {
    for (StateControl& c : Controls) {
        if (!c.IsDirty()) continue;
        // Items are switched before the listeners run, so a listener finds them in the new state.
        // Clearing the dirty mark keeps an unchanged value from being applied again in the next
        // update.
        SelectedValueChanged(c.StateType, c.SelectedValue);
        c.TriggerSelectedValueChanged();
        c.ClearDirty();
        c.Candidates = FindCandidates(c.StateType);
    }
}

StateControl* UIStateControl::Control(const std::string& stateType) {
    auto it = _dictCtrls.find(stateType);
    return it == _dictCtrls.end() ? nullptr : &Controls[it->second];
}

void UIStateControl::SetStateValue(const std::string& stateType, const std::string& stateValue) {
    // An unknown type is ignored, and so is a call made before Awake has filled the map.
    if (StateControl* c = Control(stateType)) c->SelectedValue = stateValue;
}

std::vector<std::string> UIStateControl::FindCandidates(const std::string& stateType) const {
    std::vector<std::string> out;
    if (gameObject() == nullptr) return out;
    for (const UIStateItem* item : gameObject()->GetComponentsInChildren<UIStateItem>(true))
        for (const StateTag& t : item->ListTags)
            if (t.type == stateType && std::find(out.begin(), out.end(), t.state) == out.end()) out.push_back(t.state);
    return out;
}

void UIStateControl::SelectedValueChanged(const std::string& stateType, const std::optional<std::string>& newVal) {
    // An empty value leaves the items as they were, although Update still notifies listeners and
    // marks it as applied.
    if (!newVal || newVal->empty() || gameObject() == nullptr) return;
    // Inactive items must be included, or an item hidden once could not be found and shown again.
    for (UIStateItem* item : gameObject()->GetComponentsInChildren<UIStateItem>(true))
        if (item->HasType(stateType)) item->SetStateDisabled(stateType, !item->HasState(stateType, *newVal));
}

namespace {
// The pivot of a rect transform in canvas units, and its size.
Engine::Vector2 PivotInCanvas(const Engine::RectTransform& rt) {
    Engine::Vector2 c[4];
    rt.GetCanvasCorners(c);
    // Interpolates between two opposite corners: with x from 100 to 300 and a pivot of 0.25, the
    // result is 150.
    return {c[0].x + (c[2].x - c[0].x) * rt.pivot.x, c[0].y + (c[2].y - c[0].y) * rt.pivot.y};
}
}  // namespace

Engine::Vector2 UIMultiLayerScroll::ScrollOffsetFromCenter() const {
    if (gameObject() == nullptr) return {};
    auto* viewport = _scrollViewport.ResolveComponent<Engine::RectTransform>(*gameObject());
    auto* content = _scrollContent.ResolveComponent<Engine::RectTransform>(*gameObject());
    if (viewport == nullptr || content == nullptr) return {};
    const Engine::Vector2 v = viewport->size();
    const Engine::Vector2 c = content->size();
    const Engine::Vector2 pc = PivotInCanvas(*content);
    const Engine::Vector2 pv = PivotInCanvas(*viewport);
    const Engine::Vector2 p{pc.x - pv.x, pc.y - pv.y};
    // For a pivot distance of -100, a content width of 600 and a viewport width of 400, x is -100
    // + 300 - 200 = 0.
    return {(p.x + c.x / 2.0f) - v.x / 2.0f, (p.y + c.y / 2.0f) - v.y / 2.0f};
}

void UIMultiLayerItem::Awake() {
    // A clone copies the pointer of its source, so it is reset before the search. The nearest
    // ancestor with a scroll wins.
    _multiLayerScroll = nullptr;
    for (Engine::SceneObject* at = gameObject()->parent(); at != nullptr && _multiLayerScroll == nullptr; at = at->parent())
        _multiLayerScroll = at->GetComponent<UIMultiLayerScroll>();
    const Engine::Vector3 p = gameObject()->localPosition();
    _orgLocalPosition = {p.x, p.y};
}

void UIMultiLayerItem::Update() {
    if (_multiLayerScroll == nullptr) return;
    const Engine::Vector2 off = _multiLayerScroll->ScrollOffsetFromCenter();
    // Starts from the position saved in Awake, so offsets do not add up over frames. With x 10,
    // rate 0.5 and offset 40, the item sits at 30.
    gameObject()->SetLocalPosition({_orgLocalPosition.x + FollowRate.x * off.x, _orgLocalPosition.y + FollowRate.y * off.y, 0});
}

}  // namespace UI::BaseUI
