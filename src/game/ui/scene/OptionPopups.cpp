/*
 * Runs the options popups for linking an account, logging out and reading the service agreements.
 * Each Awake resolves the scene references before it binds buttons, because BindClick works on
 * those object pointers and skips a null one. A click closes the modal and then moves on to the
 * hub or the caller's callback, or it opens a page whose address is taken from the scene texts.
 */
#include "game/ui/scene/OptionPopups.h"

#include "game/ui/framework/UIBattle.h"
#include "game/ui/framework/SceneEnv.h"
#include "platform/engine/Controls.h"

namespace UI {

namespace {
void BindClick(Engine::SceneObject* object, std::function<void()> action) {
    if (!object) return;
    if (auto* button = object->GetComponent<Engine::Button>()) button->onClick.AddListener(std::move(action));
}
}  // namespace

void OptionAccountLink::Awake() {
    ResolveSceneRefs(*this);
    BindClick(AccountLinkButton, [this] { OnClickAccountLinkButton(); });
}

void OptionAccountLink::OnClickAccountLinkButton() {
    CloseModal();
    // Pushed over the earlier modals, without an opening sound.
    if (UIBattle* hub = UIBattle::Of(*this)) hub->PushModal("OptionMenu/OptionAMConnect", false, "");
}

void OptionAccountLogout::Awake() {
    ResolveSceneRefs(*this);
    BindClick(LogoutButton, [this] { OnClickLogout(); });
}
void OptionAccountLogout::Init(std::function<void()> cbLogout) { cbLogout_ = std::move(cbLogout); }

// The callback is copied before CloseModal, so it can still run if closing destroys this popup.
// Without a callback from Init the click only closes.
void OptionAccountLogout::OnClickLogout() {
    auto logout = cbLogout_;
    CloseModal();
    if (logout) logout();
}

void OptionAccountLogout::OnAndroidBackButton() { CloseModal(); }

void OptionServiceAgree::Awake() {
    ResolveSceneRefs(*this);
    BindClick(PersonalInfoButton, [this] { OnClickPersonalInfo(); });
    BindClick(TosButton, [this] { OnClickTos(); });
}

void OptionServiceAgree::OnClickPersonalInfo() { OpenURLChecked(*this, SceneRawText(*this, "URL_POLICY")); }
void OptionServiceAgree::OnClickTos() { OpenURLChecked(*this, SceneRawText(*this, "URL_SERVICE")); }
void OptionServiceAgree::OnAndroidBackButton() { CloseModal(); }

}  // namespace UI
