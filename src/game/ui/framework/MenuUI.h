#pragma once
// The bases of every full-screen screen (MenuUI) and every popup (ModalUI), and the two
// dimming backgrounds. A screen never pops itself: CloseMenu / CloseModal broadcast the closing
// on the event bus (IUIEventHandler) and the hub, the one listener, pops the top of its stack.
// Broadcasts are synchronous, so the pop has happened when CloseMenu / CloseModal returns.
//
// A screen class derives from MenuUI or ModalUI, implements OnAndroidBackButton and Clone, and
// registers its template component with ReadMenuUIFields / ReadModalUIFields for the authored
// fields of the base.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Controls.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tweener.h"

namespace Meta {
class ComponentFields;
}

namespace UI {

class IAndroidBackButtonControl {
public:
    virtual ~IAndroidBackButtonControl() = default;
    virtual void OnAndroidBackButton() = 0;
};

class MenuUI : public Engine::Behaviour, public IAndroidBackButtonControl {
public:
    // Close handlers, run by CloseMenu before the pop.
    Engine::UIEvent<> OnClose;
    // On close the object is hidden and detached instead of destroyed (kept screens).
    bool _dontDestroyGameObject = false;
    // Covers the whole screen: hides the menus below it and switches the main base off.
    bool isUsingFullScreen = true;
    // While active the idle battle is hidden and the currency board's touches are off.
    bool isDeactiveMailBox = false;
    bool IsPlayingOpeningAnimation = false;

    void OnAndroidBackButton() override = 0;
    virtual void PlayOpenMenuUISfx();         // "UI_POPUP"
    virtual void PlayClickCloseButtonSfx();   // "UI_CLOSE"
    // A battle screen (the battle screen base answers true): the hub then also switches the
    // currency board's touches in modals off when it is pushed.
    virtual bool IsBattleUIBase() const { return false; }

    // Runs the close handlers, then broadcasts MenuUIClosed(_dontDestroyGameObject).
    void CloseMenu();
};

class ModalUI : public Engine::Behaviour, public IAndroidBackButtonControl {
public:
    ModalUI() = default;
    ModalUI(const ModalUI& other);
    ~ModalUI() override;

    // Close handlers, run by CloseModal after the pop.
    Engine::UIEvent<> OnClose;
    // A touch on the modal background does nothing.
    bool InvisibleBackgroundTouch = false;
    std::string ModalOpenSfxID = "UI_POPUP";   // empty: none
    std::string ModalCloseSfxID = "UI_CLOSE";  // empty: none
    // When set, CloseModal runs only this (the popup closes itself its own way).
    std::function<void()> CloseModalDelegator;
    bool IsPlayingOpeningAnimation = false;

    // The default opening animation: scale from 0.2 and alpha from 0 over 0.3 s, unscaled.
    virtual void PlayOpeningAnimation();
    void OnAndroidBackButton() override = 0;

    // Stops a running opening animation, plays it again and the opening sound.
    void OpenModal();
    // The delegator if set; else stops the opening animation, plays the closing sound,
    // broadcasts ModalUIClosed (the hub pops the top modal), then runs the close handlers.
    void CloseModal();
    // Unless InvisibleBackgroundTouch: what the back key does.
    void CloseModalByBGTouch();
    void StopOpeningAnimation();
    // Plays a sound effect unless the id is empty.
    void PlaySFX(const std::string& strSfxID);

    // The running alpha tween of the opening animation (none when it is not running).
    const Engine::TweenerHandle& alphaTweener() const { return _alphaTweener; }

private:
    Engine::TweenerHandle _alphaTweener;
    Engine::TweenerHandle scaleTweener_;
};

// The dimming backgrounds: a click broadcasts MenuBGClicked / ModalBGClicked.
class MenuBG : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MenuBG>(*this); }
    void OnBackgroundClicked();
    void OnPointerClick(Engine::PointerEventData&) override { OnBackgroundClicked(); }
};

class ModalBG : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ModalBG>(*this); }
    void OnBackgroundClicked();
    void OnPointerClick(Engine::PointerEventData&) override { OnBackgroundClicked(); }
};

// The authored fields of the bases ("_dontDestroyGameObject", "isUsingFullScreen",
// "isDeactiveMailBox"; "InvisibleBackgroundTouch", "ModalOpenSfxID", "ModalCloseSfxID"), for
// the template readers of screen components.
void ReadMenuUIFields(const Meta::ComponentFields& fields, MenuUI& menu);
void ReadModalUIFields(const Meta::ComponentFields& fields, ModalUI& modal);
// The same fields for the template writers.
void WriteMenuUIFields(const MenuUI& menu, nlohmann::json& out);
void WriteModalUIFields(const ModalUI& modal, nlohmann::json& out);

}  // namespace UI
