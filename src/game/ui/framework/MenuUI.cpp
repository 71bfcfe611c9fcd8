/*
 * Runs the opening and closing of menus and popups, and copies their authored fields to and from
 * JSON. Closing asks rather than acts: a broadcast on the event bus reports it, and a listener
 * there does the pop. The two base classes order this differently, since a menu runs its OnClose
 * handlers before the broadcast and a modal after it. A modal also owns two tweens, scale and
 * fade, which share one playing flag and have to be stopped before the animation starts again or
 * the popup closes.
 */
#include "game/ui/framework/MenuUI.h"

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "platform/engine/UIControls.h"

namespace UI {

namespace {

// Without an event manager the call is dropped silently: a close then still runs its handlers, but
// no listener hears of it.
void Broadcast(const std::function<void(IUIEventHandler&)>& call) {
    if (EventManager* bus = UI::GameInst::EventManager) bus->TriggerEvent<IUIEventHandler>(call);
}

}  // namespace

void MenuUI::PlayOpenMenuUISfx() { Controllers::AudioController::PlaySFX(std::string("UI_POPUP")); }
void MenuUI::PlayClickCloseButtonSfx() { Controllers::AudioController::PlaySFX(std::string("UI_CLOSE")); }

void MenuUI::CloseMenu() {
    OnClose.Invoke();
    // Read after the handlers have run, so a handler can still change the flag, and held by value
    // so the broadcast does not depend on this menu staying alive.
    const bool keep = _dontDestroyGameObject;
    Broadcast([keep](IUIEventHandler& h) { h.MenuUIClosed(keep); });
}

// Handlers, the delegator and the tween handles stay with the original. A copied handle would let
// the clone's destructor kill the tweens of the popup it was cloned from.
ModalUI::ModalUI(const ModalUI& other)
    : Engine::Behaviour(other),
      InvisibleBackgroundTouch(other.InvisibleBackgroundTouch),
      ModalOpenSfxID(other.ModalOpenSfxID),
      ModalCloseSfxID(other.ModalCloseSfxID) {}

ModalUI::~ModalUI() {
    if (_alphaTweener) _alphaTweener->Kill();
    if (scaleTweener_) scaleTweener_->Kill();
}

void ModalUI::PlayOpeningAnimation() {
    Engine::SceneObject* go = gameObject();
    if (!go) return;
    IsPlayingOpeningAnimation = true;
    auto* rect = go->GetComponent<Engine::RectTransform>();
    std::weak_ptr<Engine::SceneObject> alive = go->Weak();
    auto& runner = Engine::TweenerRunner::Unscaled();
    if (rect) {
        // The scale found here is the one the popup ends on. The tween runs on a factor of it, not
        // on the scale itself: with a normal scale of 1.5 the popup starts at 0.3, the getter
        // reports 0.2, and a factor of 0.6 gives 0.9. A normal x of 0 reports 1, which avoids
        // dividing by zero.
        const Engine::Vector2 normal = rect->localScale;
        rect->localScale = {normal.x * 0.2f, normal.y * 0.2f};
        auto scale = runner.To<float>(
            [alive, rect, normal] { return alive.expired() || normal.x == 0 ? 1.0f : rect->localScale.x / normal.x; },
            [alive, rect, normal](const float& s) {
                if (!alive.expired()) rect->localScale = {normal.x * s, normal.y * s};
            },
            1.0f, 0.3f);
        // The target is what lets StopOpeningAnimation find this tween through KillTarget.
        scale->SetEase(Engine::Eases::Of(Engine::Ease::OutQuint)).SetTarget(rect);
        scaleTweener_ = scale;
    }
    auto* group = go->GetComponent<Engine::CanvasGroup>();
    if (!group) group = &go->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0;
    auto alpha = runner.To<float>([alive, group] { return alive.expired() ? 1.0f : group->alpha; },
                                  [alive, group](const float& a) {
                                      if (!alive.expired()) group->alpha = a;
                                  },
                                  1.0f, 0.3f);
    // The end of the fade, whether it completes or is killed, ends the opening animation.
    std::weak_ptr<Engine::SceneObject> self = go->Weak();
    // The fade alone ends the animation, so a popup without a rect still clears its flag.
    alpha->OnComplete([this, self] {
        if (self.expired()) return;
        IsPlayingOpeningAnimation = false;
        _alphaTweener.reset();
    });
    _alphaTweener = alpha;
}

void ModalUI::StopOpeningAnimation() {
    IsPlayingOpeningAnimation = false;
    if (Engine::SceneObject* go = gameObject())
        if (auto* rect = go->GetComponent<Engine::RectTransform>()) Engine::TweenerRunner::Unscaled().KillTarget(rect);
    if (scaleTweener_) scaleTweener_->Kill();
    scaleTweener_.reset();
    if (_alphaTweener) _alphaTweener->Kill();
    _alphaTweener.reset();
}

void ModalUI::OpenModal() {
    if (IsPlayingOpeningAnimation) StopOpeningAnimation();
    PlayOpeningAnimation();
    PlaySFX(ModalOpenSfxID);
}

void ModalUI::CloseModal() {
    // With a delegator set, the closing sound, the broadcast and the OnClose handlers are all
    // skipped here.
    if (CloseModalDelegator) {
        // A copy: the delegator may replace itself or destroy the popup.
        auto delegator = CloseModalDelegator;
        delegator();
        return;
    }
    if (IsPlayingOpeningAnimation) StopOpeningAnimation();
    PlaySFX(ModalCloseSfxID);
    // The hub pops the top modal at once but destroys its object at the end of the frame, so
    // this component is still there for its close handlers.
    std::weak_ptr<Engine::SceneObject> alive = gameObject() ? gameObject()->Weak() : std::weak_ptr<Engine::SceneObject>();
    Broadcast([](IUIEventHandler& h) { h.ModalUIClosed(); });
    // Running the handlers after the pop lets one of them open another modal without that one
    // being popped in place of this.
    if (!alive.expired()) OnClose.Invoke();
}

void ModalUI::CloseModalByBGTouch() {
    // Taking the back key's path means a popup that refuses the back key refuses background
    // touches too.
    if (!InvisibleBackgroundTouch) OnAndroidBackButton();
}

void ModalUI::PlaySFX(const std::string& strSfxID) {
    if (!strSfxID.empty()) Controllers::AudioController::PlaySFX(strSfxID);
}

void MenuBG::OnBackgroundClicked() {
    Broadcast([](IUIEventHandler& h) { h.MenuBGClicked(); });
}

void ModalBG::OnBackgroundClicked() {
    Broadcast([](IUIEventHandler& h) { h.ModalBGClicked(); });
}

// The fallbacks repeat the member initialisers in the class, so a field left out of a template
// equals a default-constructed menu. Change both together.
void ReadMenuUIFields(const Meta::ComponentFields& f, MenuUI& menu) {
    menu._dontDestroyGameObject = f.Bool("_dontDestroyGameObject", false);
    menu.isUsingFullScreen = f.Bool("isUsingFullScreen", true);
    menu.isDeactiveMailBox = f.Bool("isDeactiveMailBox", false);
}

void WriteMenuUIFields(const MenuUI& menu, nlohmann::json& out) {
    out["_dontDestroyGameObject"] = menu._dontDestroyGameObject;
    out["isUsingFullScreen"] = menu.isUsingFullScreen;
    out["isDeactiveMailBox"] = menu.isDeactiveMailBox;
}

void WriteModalUIFields(const ModalUI& modal, nlohmann::json& out) {
    out["InvisibleBackgroundTouch"] = modal.InvisibleBackgroundTouch;
    out["ModalOpenSfxID"] = modal.ModalOpenSfxID;
    out["ModalCloseSfxID"] = modal.ModalCloseSfxID;
}

void ReadModalUIFields(const Meta::ComponentFields& f, ModalUI& modal) {
    modal.InvisibleBackgroundTouch = f.Bool("InvisibleBackgroundTouch", false);
    modal.ModalOpenSfxID = f.String("ModalOpenSfxID", "UI_POPUP");
    modal.ModalCloseSfxID = f.String("ModalCloseSfxID", "UI_CLOSE");
}

}  // namespace UI
