/*
 * Drives message popups, the toast line and two small text components by looking up named child
 * objects and working through them. Awake comes first, because the setters skip any part that has
 * not been found. A popup's button calls go through one fixed order of five flags, which also
 * indexes the click sounds. The toast leaves its visibility to an animator and recomputes its
 * position every frame from its own place and the parts it must not cover.
 */
#include "game/ui/framework/MsgPopup.h"

#include <algorithm>
#include <functional>

#include "game/meta/TextService.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/ObjectSearch.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/LayoutGroups.h"

namespace UI {

namespace {

// The position in this array is the index into sfx_, so the order must match there. It is not the
// numeric order of the flags: Cancel is 8 but has index 1.
constexpr std::int32_t kOrder[5] = {MsgPopup::ButtonFlag::OK, MsgPopup::ButtonFlag::Cancel, MsgPopup::ButtonFlag::Yes,
                                    MsgPopup::ButtonFlag::No, MsgPopup::ButtonFlag::Purchase};

// Matches one single flag. A combination such as OK with Cancel, 9, gives -1, and ButtonSfx then
// returns an empty string.
int IndexOf(std::int32_t flag) {
    for (int i = 0; i < 5; ++i)
        if (kOrder[i] == flag) return i;
    return -1;
}

template <class T>
T* FirstIn(Engine::SceneObject* panel) {
    return panel ? panel->GetComponentInChildren<T>(true) : nullptr;
}

}  // namespace

// The part pointers are left out because they point into the original's children. The click sounds
// and the back key lock are carried over.
MsgPopup::MsgPopup(const MsgPopup& other) : ModalUI(other), _preventAndroidBackButtonClose(other._preventAndroidBackButtonClose) {
    for (int i = 0; i < 5; ++i) sfx_[i] = other.sfx_[i];
}

void MsgPopup::Awake() {
    ModalUI::Awake();
    Engine::SceneObject* go = gameObject();
    if (!go) return;
    // The title text is looked up only together with the panel, so an authored panel keeps
    // whatever _titleText was set with it.
    if (!_titlePanel) {
        _titlePanel = FindDeep(*go, "TitlePanel");
        Engine::SceneObject* title = FindDeep(*go, "TitleText");
        _titleText = title ? title->GetComponent<LocalizedText>() : nullptr;
    }
    if (!_messageText)
        if (Engine::SceneObject* m = FindDeep(*go, "MessageText")) _messageText = m->GetComponent<LocalizedText>();
    if (!_okButtonPanel) _okButtonPanel = FindDeep(*go, "OKButtonPanel");
    if (!_cancelButtonPanel) _cancelButtonPanel = FindDeep(*go, "CancelButtonPanel");
    if (!_yesButtonPanel) _yesButtonPanel = FindDeep(*go, "YesButtonPanel");
    if (!_noButtonPanel) _noButtonPanel = FindDeep(*go, "NoButtonPanel");
    if (!_purchaseButtonPanel) _purchaseButtonPanel = FindDeep(*go, "PurchaseButtonPanel");
    // The buttons are taken from the panels on every Awake, replacing any set before, and must be
    // in place before the click sounds are bound.
    _okButton = FirstIn<Engine::Button>(_okButtonPanel);
    _cancelButton = FirstIn<Engine::Button>(_cancelButtonPanel);
    _yesButton = FirstIn<Engine::Button>(_yesButtonPanel);
    _noButton = FirstIn<Engine::Button>(_noButtonPanel);
    _purchaseButton = FirstIn<Engine::Button>(_purchaseButtonPanel);
    BindClickSounds();
}

// Adds one listener per existing button on each call, so calling it again without clearing the
// buttons first would play the sound twice.
void MsgPopup::BindClickSounds() {
    for (int i = 0; i < 5; ++i)
        if (Engine::Button* b = ButtonOf(kOrder[i])) {
            std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
            // The sound id is read at click time, so a later SetButtonSfx takes effect without
            // binding again, and an empty id makes the button silent.
            b->onClick.AddListener([this, alive, i] {
                if (!alive.expired() && !sfx_[i].empty()) Controllers::AudioController::PlaySFX(sfx_[i]);
            });
        }
}

Engine::Button* MsgPopup::ButtonOf(std::int32_t flag) const {
    switch (flag) {
        case ButtonFlag::OK: return _okButton;
        case ButtonFlag::Cancel: return _cancelButton;
        case ButtonFlag::Yes: return _yesButton;
        case ButtonFlag::No: return _noButton;
        case ButtonFlag::Purchase: return _purchaseButton;
        default: return nullptr;
    }
}

Engine::SceneObject* MsgPopup::PanelOf(std::int32_t flag) const {
    switch (flag) {
        case ButtonFlag::OK: return _okButtonPanel;
        case ButtonFlag::Cancel: return _cancelButtonPanel;
        case ButtonFlag::Yes: return _yesButtonPanel;
        case ButtonFlag::No: return _noButtonPanel;
        case ButtonFlag::Purchase: return _purchaseButtonPanel;
        default: return nullptr;
    }
}

std::string MsgPopup::ButtonSfx(std::int32_t buttonFlag) const {
    const int i = IndexOf(buttonFlag);
    return i < 0 ? std::string() : sfx_[i];
}

// Sets all five panels, not just the selected ones: 9 shows OK and Cancel and hides the rest, and
// 0 hides them all.
void MsgPopup::SetButton(std::int32_t buttonFlag) {
    for (std::int32_t flag : kOrder)
        if (Engine::SceneObject* panel = PanelOf(flag)) panel->SetActive(Selects(buttonFlag, flag));
    // The button row places the shown panels.
    if (gameObject()) Engine::RebuildLayout(*gameObject());
}

// Only OK and Yes take a new label; the other flags change nothing here. Without a text service
// the id itself is shown.
void MsgPopup::SetButtonText(std::int32_t buttonFlag, const std::string& textID) {
    const TextEnv& env = TextEnv::Of(*this);
    const std::string text = env.text ? env.text->Get(textID) : textID;
    for (std::int32_t flag : {ButtonFlag::OK, ButtonFlag::Yes}) {
        if (!Selects(buttonFlag, flag)) continue;
        Engine::Button* b = ButtonOf(flag);
        if (!b) continue;
        if (auto* label = b->gameObject()->GetComponentInChildren<LocalizedText>(true))
            label->SetText(text);
        else if (auto* plain = b->gameObject()->GetComponentInChildren<Engine::Text>(true))
            plain->text = text;
    }
}

// A selected flag whose button is missing is passed over: with 9 and no OK button, the sound goes
// to Cancel.
void MsgPopup::SetButtonSfx(std::int32_t nButtonType, const std::string& strSfxClipID) {
    for (int i = 0; i < 5; ++i)
        if (Selects(nButtonType, kOrder[i]) && ButtonOf(kOrder[i])) {
            sfx_[i] = strSfxClipID;
            return;
        }
}

// Each selected button gets its own copy of the listener, added to those it already has. An empty
// function is ignored, so it is never called on a click.
void MsgPopup::AddButtonOnClickListener(std::int32_t buttonFlag, std::function<void()> listener) {
    if (!listener) return;
    for (std::int32_t flag : kOrder)
        if (Selects(buttonFlag, flag))
            if (Engine::Button* b = ButtonOf(flag)) b->onClick.AddListener(listener);
}

void MsgPopup::ClearButtonOnClickListeners() {
    // This removes the sound listeners as well, which is why they are bound again below and cannot
    // double.
    for (std::int32_t flag : kOrder)
        if (Engine::Button* b = ButtonOf(flag)) b->onClick.RemoveAllListeners();
    // The buttons' own click sounds stay.
    BindClickSounds();
}

// An empty title hides the panel and clears the text. Without a panel the title text is left
// untouched, even if there is one.
void MsgPopup::SetTitleText(const std::string& title) {
    if (!_titlePanel) return;
    _titlePanel->SetActive(!title.empty());
    if (_titleText) _titleText->SetText(title);
}

void MsgPopup::SetMessageText(const std::string& message) {
    if (_messageText) _messageText->SetText(message);
}

void MsgPopup::SetMessageText(const std::string& textID, std::span<const ZR::Text::FormatArg> values) {
    if (_messageText) _messageText->SetText(textID, values);
}

// The lock also stops background touches, which arrive here through CloseModalByBGTouch. A direct
// CloseModal still closes the popup.
void MsgPopup::OnAndroidBackButton() {
    if (!_preventAndroidBackButtonClose) CloseModal();
}

void MsgPopup::SetButtonSfxFromMsgPopupGameObject(Engine::SceneObject& go, std::int32_t nButtonType,
                                                  const std::string& strSfxClipID) {
    if (auto* p = go.GetComponent<MsgPopup>()) p->SetButtonSfx(nButtonType, strSfxClipID);
}

void MsgPopup::SetPopupOpenCloseSfx(Engine::SceneObject& go, const std::string& strOpenSfxClipID,
                                    const std::string& strCloseSfxClipID) {
    auto* p = go.GetComponent<MsgPopup>();
    if (!p) return;
    // An empty id means keep the present sound, so this call cannot silence a popup.
    if (!strOpenSfxClipID.empty()) p->ModalOpenSfxID = strOpenSfxClipID;
    if (!strCloseSfxClipID.empty()) p->ModalCloseSfxID = strCloseSfxClipID;
}

// ---- BuyTicketPopup ----

void BuyTicketPopup::Awake() {
    // The base has to find the title panel first, or SetTitleText below would have nothing to
    // hide.
    MsgPopup::Awake();
    Engine::SceneObject* go = gameObject();
    if (!go) return;
    ClashTicketIcon = FindDeep(*go, "ClashTicketIcon");
    EclipseTicketIcon = FindDeep(*go, "EclipseTicketIcon");
    if (Engine::SceneObject* t = FindDeep(*go, "TicketCountText")) TicketCountText = t->GetComponent<Engine::Text>();
    SetTitleText(std::string());
    if (ClashTicketIcon) ClashTicketIcon->SetActive(false);
    if (EclipseTicketIcon) EclipseTicketIcon->SetActive(false);
}

void BuyTicketPopup::SetTicketCount(std::int32_t count) {
    if (TicketCountText) TicketCountText->text = "x" + std::to_string(count);
}

// ---- ToastMessage ----

namespace {

// The toast's animation when its template brings none: hidden until "show", then shown for
// its clip, then hidden again.
std::shared_ptr<const Engine::AnimatorController> DefaultToastController() {
    // Built once and shared by every toast that needs it, hence const.
    static const auto controller = [] {
        auto c = std::make_shared<Engine::AnimatorController>();
        c->name = "ToastMessage";
        c->defaultState = "Hidden";
        c->states.push_back({"Hidden", 0.0f, false, 1.0f, {}, {}});
        c->states.push_back({"Show", 2.0f, false, 1.0f, {}, {}});
        c->transitions.push_back({"", "Show", {{Engine::AnimatorCondition::Kind::Trigger, "show"}}, false});
        c->transitions.push_back({"Show", "Hidden", {}, true});
        c->Finish();
        return std::shared_ptr<const Engine::AnimatorController>(c);
    }();
    return controller;
}

// A rect's corners in canvas units of its root, as a rect.
Engine::Rect CanvasRect(const Engine::RectTransform& rect) {
    Engine::Vector2 c[4];
    rect.GetCanvasCorners(c);
    // Taking the extremes of all four corners gives the enclosing upright box even for a rotated
    // or mirrored rect. Corners at x 10 and 40, y 5 and 25 give {10, 5, 30, 20}.
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (const Engine::Vector2& p : c) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The comparisons are strict, so rects that merely share an edge do not cross.
bool Crosses(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// The gap the toast keeps from a part it stands clear of, in canvas units.
constexpr float kClearGap = 8;

// How far the toast's rect moves up (positive) or down so that it crosses none of the parts and
// stays on the canvas: up first, the nearest free place above the parts in its way, then the
// nearest below them; 0 when nothing is in the way or no place is free.
float ClearShift(const Engine::Rect& toast, const std::vector<Engine::Rect>& parts, const Engine::Rect& canvas) {
    // Example: a toast from y 100 to 140, a part from 120 to 160 and a canvas up to 200. Up needs
    // 160 + 8 - 100 = 68, which would end at 208, off the canvas. Down needs 120 - 8 - 140 = -28,
    // which puts the toast at 72 to 112, so -28 is returned.
    auto freeAt = [&](float dy) {
        Engine::Rect moved = toast;
        moved.y += dy;
        if (moved.y < canvas.y || moved.yMax() > canvas.yMax()) return false;
        return std::none_of(parts.begin(), parts.end(), [&](const Engine::Rect& p) { return Crosses(moved, p); });
    };
    if (std::none_of(parts.begin(), parts.end(), [&](const Engine::Rect& p) { return Crosses(toast, p); })) return 0;
    std::vector<float> ups, downs;
    for (const Engine::Rect& p : parts) {
        // A part beside the toast cannot be hit by a vertical move, so it offers no candidate.
        if (p.x >= toast.xMax() || toast.x >= p.xMax()) continue;
        ups.push_back(p.yMax() + kClearGap - toast.y);
        downs.push_back(p.y - kClearGap - toast.yMax());
    }
    // Both lists run from the smallest move to the largest once the wrong signs are skipped. Each
    // candidate is tested against all parts, so a place above one part that lies on another is
    // rejected and the next is tried.
    std::sort(ups.begin(), ups.end());
    std::sort(downs.begin(), downs.end(), std::greater<>());
    for (float dy : ups)
        if (dy > 0 && freeAt(dy)) return dy;
    for (float dy : downs)
        if (dy < 0 && freeAt(dy)) return dy;
    return 0;
}

}  // namespace

// The clone starts with no text, animator, parts or remembered place, since those belong to the
// original's object.
ToastMessage::ToastMessage(const ToastMessage& other) : Engine::Behaviour(other) {}

void ToastMessage::Awake() {
    Engine::SceneObject* go = gameObject();
    if (!go) return;
    Text = go->GetComponentInChildren<LocalizedText>(true);
    auto* animator = go->GetComponent<Engine::ControllerAnimator>();
    if (!animator) {
        animator = &go->AddComponent<Engine::ControllerAnimator>();
        // Only an added animator is switched to unscaled time; an authored one keeps its own mode.
        animator->updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    }
    if (!animator->controller()) animator->SetController(DefaultToastController());
    Animator = animator;
    auto* group = go->GetComponent<Engine::CanvasGroup>();
    if (!group) group = &go->AddComponent<Engine::CanvasGroup>();
    // The toast lies over the screen without taking clicks meant for what is below it.
    group->blocksRaycasts = false;
    std::weak_ptr<Engine::SceneObject> alive = go->Weak();
    // Any state not named "Hidden" counts as visible, so an authored controller needs a state of
    // exactly that name for the toast to disappear.
    animator->onStateEntered = [alive, group](const std::string& state) {
        if (!alive.expired()) group->alpha = state == "Hidden" ? 0.0f : 1.0f;
    };
    // The handler hears only of later changes, so the present state is applied by hand.
    group->alpha = animator->CurrentState() == "Hidden" ? 0.0f : 1.0f;
}

void ToastMessage::Show(const std::string& text, std::span<const ZR::Text::FormatArg> values) {
    if (Text) Text->SetText(text, values);
    if (Animator) Animator->SetTrigger("show");
    Place();
}

void ToastMessage::StandClearOf(Engine::SceneObject& part) {
    // Removing the part first keeps it from being listed twice.
    LetGoOf(part);
    clearOf_.push_back(part.Weak());
    Place();
}

// Drops destroyed parts along the way. The toast itself moves back at the next Place, not here.
void ToastMessage::LetGoOf(const Engine::SceneObject& part) {
    std::erase_if(clearOf_, [&](const std::weak_ptr<Engine::SceneObject>& w) {
        auto p = w.lock();
        return !p || p.get() == &part;
    });
}

// Repeated each frame because the parts may move, appear or vanish without telling the toast.
void ToastMessage::LateUpdate() { Place(); }

void ToastMessage::Place() {
    Engine::SceneObject* go = gameObject();
    auto* rect = go != nullptr ? go->GetComponent<Engine::RectTransform>() : nullptr;
    if (rect == nullptr) return;
    std::erase_if(clearOf_, [](const std::weak_ptr<Engine::SceneObject>& w) { return w.expired(); });
    std::vector<Engine::Rect> parts;
    for (const auto& w : clearOf_) {
        auto part = w.lock();
        const auto* partRect = part->activeInHierarchy() ? part->GetComponent<Engine::RectTransform>() : nullptr;
        if (partRect != nullptr) parts.push_back(CanvasRect(*partRect));
    }
    // Until a part first shows, the position is left alone. From then on the remembered place is
    // written back on every call, so a position set from outside does not last.
    if (!ownPlace_) {
        if (parts.empty()) return;
        ownPlace_ = rect->anchoredPosition;
    }
    // Going back before measuring keeps the shifts from adding up frame by frame, and returns the
    // toast once the way is clear.
    rect->anchoredPosition = *ownPlace_;
    if (parts.empty()) return;
    // The topmost rect above the toast gives the bounds it must stay within.
    const Engine::RectTransform* root = rect;
    while (const Engine::RectTransform* up = root->parentRect()) root = up;
    const Engine::Rect toast = CanvasRect(*rect);
    const float dy = ClearShift(toast, parts, CanvasRect(*root));
    // Canvas units to the toast's own units (its parents' scale).
    const float height = rect->height();
    // The ratio of the two heights is the scale: a toast 40 high in its own units and 80 on the
    // canvas turns a shift of 16 into 8. The height checks prevent a division by zero.
    if (dy != 0 && height > 0 && toast.height > 0) rect->anchoredPosition.y += dy * height / toast.height;
}

std::string ToastMessage::shownText() const {
    if (!Text) return {};
    Engine::Text* t = Text->text();
    return t ? t->text : std::string();
}

// Goes by the state's name, so an authored controller must call its visible state "Show" to be
// reported.
bool ToastMessage::IsShowing() const { return Animator && Animator->CurrentState() == "Show"; }

// ---- AlarmText ----

void AlarmText::Awake() {
    // The text must sit on this same object; children are not searched, and without one SetText
    // does nothing.
    if (gameObject()) text_ = gameObject()->GetComponent<LocalizedText>();
}

void AlarmText::SetText(const std::string& textID) {
    if (text_) text_->SetText(textID);
}

void AlarmText::OnAnimationFinished() {
    Engine::SceneObject* go = gameObject();
    // Removal goes through the parent, so an object without one stays. This component goes with
    // its object, so nothing here may use it after the call.
    if (go && go->parent()) go->parent()->DestroyChild(*go);
}

}  // namespace UI
