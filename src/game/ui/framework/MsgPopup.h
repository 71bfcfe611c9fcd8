#pragma once
// The message popup (a modal with an optional title, a message and up to five buttons chosen
// by flags), the toast line, and two small variants. The hub opens message popups with
// UIBattle::OpenMsgPopup; screens adjust the buttons afterwards.
//
// A button is selected by a flag argument when every bit of its constant is set in it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/base/text/Format.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Controls.h"
#include "platform/engine/SceneObject.h"

namespace UI {

class LocalizedText;

class MsgPopup : public ModalUI {
public:
    struct ButtonFlag {
        static constexpr std::int32_t OK = 1;
        static constexpr std::int32_t Yes = 2;
        static constexpr std::int32_t No = 4;
        static constexpr std::int32_t Cancel = 8;
        static constexpr std::int32_t Purchase = 16;
    };
    static bool Selects(std::int32_t flags, std::int32_t button) { return (flags & button) == button; }

    MsgPopup() = default;
    // A copy finds its own parts when it awakes.
    MsgPopup(const MsgPopup& other);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MsgPopup>(*this); }
    // Fills the parts that were not authored by name ("TitlePanel" with "TitleText",
    // "MessageText", "OKButtonPanel", "CancelButtonPanel", "YesButtonPanel", "NoButtonPanel",
    // "PurchaseButtonPanel") and takes the first button of each panel.
    void Awake() override;

    void SetButton(std::int32_t buttonFlag);
    void SetButtonText(std::int32_t buttonFlag, const std::string& textID);
    // The click sound of the first selected button, in the order OK, Cancel, Yes, No, Purchase.
    void SetButtonSfx(std::int32_t nButtonType, const std::string& strSfxClipID);
    void AddButtonOnClickListener(std::int32_t buttonFlag, std::function<void()> listener);
    void ClearButtonOnClickListeners();
    void SetTitleText(const std::string& title);
    void SetMessageText(const std::string& message);
    void SetMessageText(const std::string& textID, std::span<const ZR::Text::FormatArg> values);
    void SetPreventAndroidBackButtonClose() { _preventAndroidBackButtonClose = true; }
    void OnAndroidBackButton() override;

    static void SetButtonSfxFromMsgPopupGameObject(Engine::SceneObject& go, std::int32_t nButtonType,
                                                   const std::string& strSfxClipID);
    static void SetPopupOpenCloseSfx(Engine::SceneObject& go, const std::string& strOpenSfxClipID,
                                     const std::string& strCloseSfxClipID);

    // The parts (none where the template has none).
    Engine::SceneObject* _titlePanel = nullptr;
    LocalizedText* _titleText = nullptr;
    LocalizedText* _messageText = nullptr;
    Engine::SceneObject *_okButtonPanel = nullptr, *_cancelButtonPanel = nullptr, *_yesButtonPanel = nullptr,
                        *_noButtonPanel = nullptr, *_purchaseButtonPanel = nullptr;
    Engine::Button *_okButton = nullptr, *_cancelButton = nullptr, *_yesButton = nullptr, *_noButton = nullptr,
                   *_purchaseButton = nullptr;
    // The click sound of each button (OK, Cancel, Yes, No, Purchase), played on its click.
    std::string ButtonSfx(std::int32_t buttonFlag) const;

private:
    void BindClickSounds();
    Engine::Button* ButtonOf(std::int32_t flag) const;
    Engine::SceneObject* PanelOf(std::int32_t flag) const;
    std::string sfx_[5] = {"UI_COMMON_BUTTON_CLICK", "UI_COMMON_BUTTON_CLICK", "UI_COMMON_BUTTON_CLICK",
                           "UI_COMMON_BUTTON_CLICK", "UI_COMMON_BUTTON_CLICK"};
    bool _preventAndroidBackButtonClose = false;
    bool bound_ = false;
};

// A message popup for buying tickets: no title, both ticket icons hidden; "x{0}" count.
class BuyTicketPopup : public MsgPopup {
public:
    BuyTicketPopup() = default;
    BuyTicketPopup(const BuyTicketPopup& other) : MsgPopup(other) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BuyTicketPopup>(*this); }
    void Awake() override;
    void SetTicketCount(std::int32_t count);
    Engine::SceneObject* ClashTicketIcon = nullptr;
    Engine::SceneObject* EclipseTicketIcon = nullptr;
    Engine::Text* TicketCountText = nullptr;
};

// One line that animates in and out: the text, then the animator's trigger "show". A second
// toast replaces the first's text and sets the trigger again.
//
// While it shows, the toast stands clear of the parts of the screen it is told of (what a
// tutorial or a guide step points at): where its own place crosses one that shows, it moves up
// just above the parts it would cross, or below them when there is no room above, and it goes
// back to its own place once nothing is in the way.
class ToastMessage : public Engine::Behaviour {
public:
    ToastMessage() = default;
    ToastMessage(const ToastMessage& other);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ToastMessage>(*this); }
    void Awake() override;
    void LateUpdate() override;
    void Show(const std::string& text, std::span<const ZR::Text::FormatArg> values = {});
    // The part counts while it is shown (active in the hierarchy) and until it is let go or
    // destroyed; telling it twice counts it once.
    void StandClearOf(Engine::SceneObject& part);
    void LetGoOf(const Engine::SceneObject& part);
    LocalizedText* Text = nullptr;
    // The object's animator (one that plays "Show" for 2 s is added when it has none).
    Engine::ControllerAnimator* Animator = nullptr;
    bool IsShowing() const;
    // The last text shown (after the text service), for tests and the window's status line.
    std::string shownText() const;

private:
    void Place();
    std::vector<std::weak_ptr<Engine::SceneObject>> clearOf_;
    // The place the template gives the toast (its anchored position), kept once it first moves.
    std::optional<Engine::Vector2> ownPlace_;
};

// A text that destroys its object when its animation ends.
class AlarmText : public Engine::Behaviour {
public:
    AlarmText() = default;
    AlarmText(const AlarmText& other) : Engine::Behaviour(other) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AlarmText>(*this); }
    void Awake() override;
    void SetText(const std::string& textID);
    void OnAnimationFinished();

private:
    LocalizedText* text_ = nullptr;
};

}  // namespace UI
