/*
 * Points the player at a control by moving it onto the pointer's own board, setting a marker on it
 * and waiting for its press. Each Activate resolves its target first, undoes an earlier lift with
 * PutBack, then lifts, marks and hooks the control. A press goes through Press, which unhooks and
 * restores the hierarchy before it raises TargetClickedEvent. The pointer classes share the
 * lifted_ records and differ in how they find the target and which click they hook. A target that
 * cannot be resolved throws PointerError before anything is lifted.
 */
#include "game/tutorial/Pointers.h"

#include "game/tutorial/TutorialSection.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/Touch.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/framework/UIBattle.h"
#include "platform/engine/ParamAnimator.h"

namespace ZR::Tutorial {

namespace {

// The size a rect shows at, in canvas units.
Engine::Vector2 ShownSize(const Engine::RectTransform& rect) {
    Engine::Vector2 c[4];
    rect.GetCanvasCorners(c);
    // Corners 0 and 2 are diagonally opposite: (10, 20) and (110, 60) give a size of 100 by 40.
    return {c[2].x - c[0].x, c[2].y - c[0].y};
}

// The game button at an object that the pointer hooks: none when the button takes no clicks of
// its own (no touch panel) while an engine button of the object takes them (the gear menus'
// darkable buttons), which is then pressed instead.
UI::ButtonComponents::BaseButton* HookedGameButton(Engine::SceneObject& o) {
    auto* button = o.GetComponent<UI::ButtonComponents::BaseButton>();
    // Without an engine button there is nothing else to press, so the game button is returned
    // whether or not it has a touch panel; the result is null when the object has no game button.
    if (!button || !o.GetComponent<Engine::Button>()) return button;
    return button->TouchPanel.ResolveComponent<UI::TouchPanel>(o) ? button : nullptr;
}

}  // namespace

// Changes the parent without a visible jump. Point, depth and shown size are measured before
// SetParent, because the new parent can change all three. Lift and PutBack both use it, so the way
// back keeps the place too.
void MoveKeepingPlace(Engine::SceneObject& object, Engine::SceneObject& parent) {
    const Engine::Vector2 at = UI::Place::PivotPoint(object);
    const float z = object.position().z;
    // A rect whose anchors spread takes its size from its parent: it keeps the size it showed
    // at through its size delta (the tab bar's toggles fill their holders).
    auto* rect = object.GetComponent<Engine::RectTransform>();
    const bool spread = rect && (rect->anchorMin.x != rect->anchorMax.x || rect->anchorMin.y != rect->anchorMax.y);
    const Engine::Vector2 shown = spread ? ShownSize(*rect) : Engine::Vector2{};
    object.SetParent(parent, true);
    if (spread) {
        const Engine::Vector2 now = ShownSize(*rect);
        const Engine::Vector2 local = rect->size();
        // The quotient is canvas units per local unit, needed because sizeDelta is local. If 200
        // was shown before and the rect now shows 300 at a local width of 150, the scale is 2 and
        // sizeDelta.x changes by -50: local width 100, shown again as 200. A zero local size
        // counts as scale 1, and a zero scale is skipped to avoid dividing by it.
        const float sx = local.x != 0 ? now.x / local.x : 1, sy = local.y != 0 ? now.y / local.y : 1;
        if (sx != 0) rect->sizeDelta.x += (shown.x - now.x) / sx;
        if (sy != 0) rect->sizeDelta.y += (shown.y - now.y) / sy;
    }
    UI::Place::SetPivotPoint(object, at);
    Engine::Vector3 p = object.position();
    // The pivot point has only x and y, so the depth is written back separately.
    p.z = z;
    object.SetPosition(p);
}

// Does nothing when the toolkit, the hub or the toast is missing. Lift calls it with true and
// PutBack with false for the same part.
void KeepToastClearOf(ITutorialToolkit* toolkit, Engine::SceneObject& part, bool on) {
    UI::UIBattle* hub = toolkit ? toolkit->GetBattleSceneUI() : nullptr;
    UI::ToastMessage* toast = hub ? hub->GetToastMessage() : nullptr;
    if (!toast) return;
    if (on) toast->StandClearOf(part);
    else toast->LetGoOf(part);
}

void ClickableTargetPointer::ShowSelf() {
    if (gameObject()) gameObject()->SetActive(true);
}

void ClickableTargetPointer::Deactivate() {
    if (gameObject()) gameObject()->SetActive(false);
}

Engine::SceneObject* ClickableTargetPointer::FindTarget(const std::string& path) const {
    Engine::SceneObject* o = toolkit_ ? FindByPath(toolkit_->GetUIRoot(), path) : nullptr;
    // Throws instead of returning null, so callers use the result unchecked; a missing toolkit
    // ends here as well.
    if (!o) throw PointerError{"Check path is valid.\n" + path};
    return o;
}

void ClickableTargetPointer::Lift(Engine::SceneObject& target) {
    Engine::SceneObject* board = gameObject() ? TargetBoard.Resolve(*gameObject()) : nullptr;
    // Recorded before the move, since afterwards parent and index would describe the board. The
    // weak reference lets PutBack tell whether the parent still exists. Without a board the target
    // stays in place but is still recorded, so PutBack still unhooks it.
    lifted_.push_back({&target, target.parent(), target.GetSiblingIndex(),
                       target.parent() ? target.parent()->Weak() : std::weak_ptr<Engine::SceneObject>()});
    if (board) MoveKeepingPlace(target, *board);
    KeepToastClearOf(toolkit_, target, true);
}

void ClickableTargetPointer::ShowMarkerAt(const Engine::SceneObject& target) {
    if (!gameObject()) return;
    if (Engine::SceneObject* marker = Pointer.Resolve(*gameObject())) {
        marker->SetActive(true);
        // On the target's middle: a control whose pivot is an edge (a Back button pivoted at
        // its left) would have the marker hang off that edge.
        Engine::Vector2 at = UI::Place::PivotPoint(target);
        if (const auto* rect = target.GetComponent<Engine::RectTransform>()) {
            Engine::Vector2 c[4];
            UI::Place::Corners(*rect, c);
            // Corners (100, 40) and (180, 80) put the marker at (140, 60). An object without a
            // rect keeps the pivot point taken above.
            at = {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        }
        UI::Place::SetPivotPoint(*marker, at);
    }
}

void ClickableTargetPointer::Touch() {
    if (!gameObject()) return;
    if (auto* animator = PointerAnimator.ResolveComponent<Engine::ParamAnimator>(*gameObject())) animator->SetTrigger("Touch");
}

void ClickableTargetPointer::PutBack() {
    // An empty list means nothing is lifted, so repeated calls from Press and a following Activate
    // do nothing and do not reach Unhook.
    if (lifted_.empty()) return;
    Unhook();
    // Undone last lift first: each part's index was taken after the parts lifted before it had
    // left, so the reverse order gives every part its exact former place.
    for (auto it = lifted_.rbegin(); it != lifted_.rend(); ++it) {
        const Lifted& l = *it;
        // A part without a living former parent has nowhere to return to, so it is skipped and its
        // target is not touched.
        if (!l.parent || l.parentAlive.expired()) continue;
        KeepToastClearOf(toolkit_, *l.target, false);
        MoveKeepingPlace(*l.target, *l.parent);
        // The index counts within the parent, so it is set after the move. Two neighbours at 2 and
        // 3 are both recorded at 2, as the second slid down when the first left; the second
        // returns to 2, then the first to 2, pushing it back to 3.
        l.target->SetSiblingIndex(l.index);
    }
    lifted_.clear();
}

// The event comes last, so its listeners find the control back in its place and unhooked, and can
// activate another pointer at once.
void ClickableTargetPointer::Press() {
    PutBack();
    if (gameObject())
        if (Engine::SceneObject* marker = Pointer.Resolve(*gameObject())) marker->SetActive(false);
    TargetClickedEvent.Invoke(this);
}

void BaseButtonPointer::Activate() {
    ShowSelf();
    Engine::SceneObject* target = FindTarget(TargetPath);
    // The three kinds are tried in turn, so at most one of these pointers is set: game button,
    // then engine button, then bare touch panel. The check below comes before PutBack, so a failed
    // activation leaves an earlier lift as it was.
    auto* button = HookedGameButton(*target);
    auto* engineButton = button ? nullptr : target->GetComponent<Engine::Button>();
    auto* touch = button || engineButton ? nullptr : target->GetComponent<UI::TouchPanel>();
    if (!button && !engineButton && !touch) throw PointerError{"Failed to find BaseButton component.\n" + TargetPath};
    PutBack();  // a second activation takes a fresh copy of the target's place
    Lift(*target);
    ShowMarkerAt(*target);
    if (button) {
        button_ = button;
        // Assigned, not added: this handler takes the place of the one the button held, unlike the
        // listeners in the other two branches.
        button_->ClickEventHandler = [this] { Press(); };
    } else if (engineButton) {
        engineButton_ = engineButton;
        listener_ = engineButton_->onClick.AddListener([this] { Press(); });
    } else {
        touch_ = touch;
        listener_ = touch_->PointerClickEvent.AddListener([this](Engine::PointerEventData&) { Press(); });
    }
    Touch();
}

// listener_ serves both the engine button and the touch panel, which works because Activate sets
// only one of them. The game button gets an empty function, so its handler remains callable.
void BaseButtonPointer::Unhook() {
    if (button_) button_->ClickEventHandler = [] {};
    if (engineButton_) engineButton_->onClick.RemoveListener(listener_);
    if (touch_) touch_->PointerClickEvent.RemoveListener(listener_);
    button_ = nullptr;
    engineButton_ = nullptr;
    touch_ = nullptr;
}

void BaseTogglePointer::Activate() {
    ShowSelf();
    Engine::SceneObject* target = FindTarget(TargetPath);
    auto* toggle = target->GetComponent<UI::ButtonComponents::BaseToggle>();
    if (!toggle) throw PointerError{"Failed to find BaseToggle component.\n" + TargetPath};
    PutBack();
    toggle_ = toggle;
    Lift(*target);
    ShowMarkerAt(*target);
    // Hooks the change of state rather than the click, so any change while the pointer is active
    // counts as the press, whatever the new state.
    listener_ = toggle_->ToggleStateChangedEvent.AddListener([this](UI::BaseAnimationToggleComponents::ToggleState) { Press(); });
    Touch();
}

void BaseTogglePointer::Unhook() {
    if (toggle_) toggle_->ToggleStateChangedEvent.RemoveListener(listener_);
    toggle_ = nullptr;
}

void BuildingPointer::Activate() {
    ShowSelf();
    Engine::SceneObject* root = FindTarget(TargetPath);
    Engine::SceneObject* parts[4] = {};
    // All four parts are found before the first is lifted, so a missing one cannot leave the
    // building half on the board. Part 0 carries the button and part 1 is the title.
    for (int i = 0; i < 4; ++i) {
        parts[i] = FindByPath(root, kParts[i]);
        if (!parts[i]) throw PointerError{std::string("Failed to find building part ") + kParts[i] + ".\n" + TargetPath};
    }
    auto* button = parts[0]->GetComponent<Engine::Button>();
    if (!button) throw PointerError{"Failed to find Button component.\n" + TargetPath};
    PutBack();
    button_ = button;
    for (Engine::SceneObject* part : parts) Lift(*part);
    ShowMarkerAt(*parts[0]);
    // Corrects the position ShowMarkerAt has just set, so it must follow it; if a rect is missing,
    // the marker stays on the building's middle.
    PlaceMarkerBesideTitle(*parts[0], *parts[1]);
    listener_ = button_->onClick.AddListener([this] { Press(); });
    Touch();
}

void BuildingPointer::PlaceMarkerBesideTitle(const Engine::SceneObject& building, const Engine::SceneObject& title) {
    // A building's "Tap to open" label fills its middle and its title the bottom, so a hand on
    // its centre (or hanging below it) hides one of them: the hand goes to the building's right
    // end instead, level with the title, and runs a quarter of its width past the edge.
    Engine::SceneObject* marker = gameObject() ? Pointer.Resolve(*gameObject()) : nullptr;
    const auto* markerRect = marker ? marker->GetComponent<Engine::RectTransform>() : nullptr;
    const auto* buildingRect = building.GetComponent<Engine::RectTransform>();
    const auto* titleRect = title.GetComponent<Engine::RectTransform>();
    if (!markerRect || !buildingRect || !titleRect) return;
    Engine::Vector2 m[4], b[4], t[4];
    UI::Place::Corners(*markerRect, m);
    UI::Place::Corners(*buildingRect, b);
    UI::Place::Corners(*titleRect, t);
    const float width = m[2].x - m[0].x;
    const Engine::Vector2 centre{(m[0].x + m[2].x) / 2, (m[0].y + m[2].y) / 2};
    // With a marker 80 wide and the building's right edge at 500, the centre goes to 480, so the
    // marker spans 440 to 520 and passes the edge by 20.
    const Engine::Vector2 wanted{b[2].x - width / 4, (t[0].y + t[2].y) / 2};
    const Engine::Vector2 pivot = UI::Place::PivotPoint(*marker);
    // SetPivotPoint places the pivot, but the wanted point is for the centre, so the pivot moves
    // by the centre's distance: centre 420 to 480 takes a pivot at 400 to 460.
    UI::Place::SetPivotPoint(*marker, {pivot.x + wanted.x - centre.x, pivot.y + wanted.y - centre.y});
}

void BuildingPointer::Unhook() {
    if (button_) button_->onClick.RemoveListener(listener_);
    button_ = nullptr;
}

void M1IconPointer::Activate() {
    ShowSelf();
    // The target is handed over as an object rather than looked up; TargetPath serves only the
    // error text.
    auto* icon = Target != nullptr ? Target->GetComponent<UI::Icons::Icon>() : nullptr;
    if (!icon) throw PointerError{"Failed to find Icon component.\n" + TargetPath};
    PutBack();
    icon_ = icon;
    iconAlive_ = Target->Weak();
    Lift(*Target);
    ShowMarkerAt(*Target);
    listener_ = icon_->PointerClickEvent.AddListener([this](Engine::PointerEventData&) { Press(); });
    // The hold trigger is off while the icon is pointed at; Unhook turns it on again.
    icon_->SetActiveHoldEventTrigger(false);
    Touch();
}

void M1IconPointer::Unhook() {
    // The icon may be destroyed while it is pointed at, so its weak reference is checked before it
    // is used.
    if (icon_ && !iconAlive_.expired()) {
        icon_->PointerClickEvent.RemoveListener(listener_);
        icon_->SetActiveHoldEventTrigger(true);
    }
    icon_ = nullptr;
}

void ManualBaseButtonTargetPointer::SetTarget(Engine::SceneObject* target) {
    // Must run before engineTarget_ is replaced, because the listener has to be removed from the
    // old button. A listener_ of 0 means that none is registered.
    if (engineTarget_ != nullptr && listener_ != 0) Unhook();
    target_ = target ? HookedGameButton(*target) : nullptr;
    engineTarget_ = target && !target_ ? target->GetComponent<Engine::Button>() : nullptr;
    engineAlive_ = engineTarget_ ? target->Weak() : std::weak_ptr<Engine::SceneObject>();
}

void ManualBaseButtonTargetPointer::Activate() {
    // Checked before ShowSelf, so a failed activation does not bring the pointer on screen.
    if ((!target_ && !engineTarget_) || (engineTarget_ && engineAlive_.expired()))
        throw PointerError{"Failed to find BaseButton component.\n"};
    ShowSelf();
    UI::ButtonComponents::BaseButton* button = target_;
    Engine::Button* engineButton = engineTarget_;
    PutBack();
    target_ = button;
    engineTarget_ = engineButton;
    Engine::SceneObject& object = button ? *button->gameObject() : *engineButton->gameObject();
    Lift(object);
    ShowMarkerAt(object);
    if (target_) target_->ClickEventHandler = [this] { Press(); };
    else listener_ = engineTarget_->onClick.AddListener([this] { Press(); });
    Touch();
}

// Keeps target_ and engineTarget_, unlike the other pointers, so the same target can be activated
// again without another SetTarget.
void ManualBaseButtonTargetPointer::Unhook() {
    if (target_) target_->ClickEventHandler = [] {};
    if (engineTarget_ && listener_ != 0 && !engineAlive_.expired()) engineTarget_->onClick.RemoveListener(listener_);
    listener_ = 0;
}

}  // namespace ZR::Tutorial
