#pragma once
// Popups of the options area: the prompt to link the account to a platform account (leads to
// the social screens' link window "OptionMenu/OptionAMConnect"), the logout confirmation, and the
// page with the privacy policy and terms of service links.
#include <functional>
#include <memory>

#include "game/ui/framework/MenuUI.h"
#include "game/ui/scene/SceneRefs.h"

namespace UI {

class OptionAccountLink : public ModalUI, public SceneRefHolder {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OptionAccountLink>(*this); }
    Engine::SceneObject* AccountLinkButton = nullptr;
    void Awake() override;
    void Init() {}
    void OnClickAccountLinkButton();
    // The prompt cannot be dismissed with the back key.
    void OnAndroidBackButton() override {}
};

class OptionAccountLogout : public ModalUI, public SceneRefHolder {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OptionAccountLogout>(*this); }
    Engine::SceneObject* LogoutButton = nullptr;
    void Awake() override;
    void Init(std::function<void()> cbLogout);
    void OnClickLogout();
    void OnAndroidBackButton() override;

private:
    std::function<void()> cbLogout_;
};

class OptionServiceAgree : public ModalUI, public SceneRefHolder {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OptionServiceAgree>(*this); }
    Engine::SceneObject* PersonalInfoButton = nullptr;
    Engine::SceneObject* TosButton = nullptr;
    void Awake() override;
    void OnClickPersonalInfo();
    void OnClickTos();
    void OnAndroidBackButton() override;
};

}  // namespace UI
