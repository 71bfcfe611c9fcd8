#pragma once
// Account linking and loading, from the options' account window: the link window ties the game
// account to a provider sign-in (Google, Facebook; the Apple buttons stay hidden), the load
// window signs in with a provider and asks the server for the game account linked to it, which the
// check popup confirms before it replaces the device's account and restarts the game.
//
// The Google sign-in answers on a continuation that need not be the main thread: its callbacks
// only store the token or the error and raise a flag, and the window's per-frame update acts.
#include <functional>
#include <memory>
#include <string>

#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"

namespace UI {

// What the link and load windows share: the sign-in buttons, the Google result fields and their
// per-frame handling.
class AccountSignInWindow : public ModalUI {
public:
    static constexpr const char* kMessageSfx = "UI_MESSAGE_POPUP";
    AccountSignInWindow() = default;
    AccountSignInWindow(const AccountSignInWindow& o);
    ~AccountSignInWindow() override;

    Engine::ObjectRef buttonGoogle, buttonApple, buttonFacebook, CloseButton;

    void Awake() override;
    void Update() override;
    void OnAndroidBackButton() override { CloseModal(); }
    void OnClickGoogleButton();
    void OnClickFacebookButton();
    void OnClickAppleButton();

    // The Google sign-in's result, set by its callbacks.
    std::string _googleIDToken, _googleLoginErrorMsg;
    bool _googleLoginSuccess = false, _googleLoginFailed = false;

protected:
    // The loading window's opener id, the debug line's name, and what a token does.
    virtual const char* LoadingID() const = 0;
    virtual const char* LogName() const = 0;
    virtual void UseToken(const std::string& connType, const std::string& token) = 0;
    void Bind(const Engine::ObjectRef& ref, std::function<void()> action);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class OptionAMConnect final : public AccountSignInWindow {
public:
    static constexpr const char* kTemplatePath = "OptionMenu/OptionAMConnect";
    static constexpr const char* kLoadingID = "accountManage/connect";
    OptionAMConnect() = default;
    OptionAMConnect(const OptionAMConnect& o);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OptionAMConnect>(*this); }

    Engine::ObjectRef buttonGoogleLogout, buttonAppleLogout, buttonFacebookLogout;

    void Awake() override;
    void Start() override { InitButton(); }
    void InitButton();
    // A link cannot be removed from the client: the sign-out buttons do nothing.
    void OnClickGoogleLogOut() {}
    void OnClickFacebookLogout() {}
    void OnClickAppleLogout() {}
    void LogoutComplete();
    void Connect(const std::string& connType, const std::string& connToken);

protected:
    const char* LoadingID() const override { return kLoadingID; }
    const char* LogName() const override { return "OptionAMConnect"; }
    void UseToken(const std::string& connType, const std::string& token) override { Connect(connType, token); }

private:
    void ShowButton(const std::string& connType, const Engine::ObjectRef& signIn, const Engine::ObjectRef& signOut);
};

class OptionAMLoad final : public AccountSignInWindow {
public:
    static constexpr const char* kTemplatePath = "OptionMenu/OptionAMLoad";
    static constexpr const char* kLoadingID = "accountManage/load";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OptionAMLoad>(*this); }
    void Start() override;
    void Load(const std::string& connType, const std::string& connToken);

protected:
    const char* LoadingID() const override { return kLoadingID; }
    const char* LogName() const override { return "OptionAMLoad"; }
    void UseToken(const std::string& connType, const std::string& token) override { Load(connType, token); }
};

class OptionAMLoadCheckPopup final : public ModalUI {
public:
    static constexpr const char* kTemplatePath = "OptionMenu/OptionAMLoadCheckPopup";
    OptionAMLoadCheckPopup() = default;
    OptionAMLoadCheckPopup(const OptionAMLoadCheckPopup& o);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OptionAMLoadCheckPopup>(*this); }

    Engine::ObjectRef textTitle, textDesc, OkButton, CloseButton;

    void Awake() override;
    void Init(const std::string& id, std::function<void()> cbSuccess);
    void OnClickOk();
    // Backing out stores nothing.
    void OnAndroidBackButton() override { CloseModal(); }

private:
    std::function<void()> cbSuccess_;
};

void RegisterAccountLinkTemplateTypes();

}  // namespace UI
