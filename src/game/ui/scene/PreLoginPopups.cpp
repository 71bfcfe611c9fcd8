/*
 * Drives the popups shown around login: age check, mail certification, agreements, account block,
 * download prompts and server notices. OpenSceneUIPopupIn opens one on the system layer, installs
 * its close callback, then hands it a mixed parameter list through Build, which picks out strings,
 * numbers and actions by type. Awake resolves the scene references before it binds buttons to
 * them. A click typically runs the stored action, closes the popup, or opens the next popup with
 * that action passed along, so a chain of popups still ends in the first caller's action. Click
 * handlers that go on after closing copy that action to a local first, because closing may destroy
 * the popup.
 */
#include "game/ui/scene/PreLoginPopups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "contexts/StartContext.h"
#include "game/backend/gamelog/SDKHelper.h"
#include "game/base/Log.h"
#include "game/base/encoding/Utils.h"
#include "game/base/text/Format.h"
#include "game/contexts/ContextRecords.h"
#include "game/start/StartFacade.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/meta/TextService.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/SystemPopup.h"
#include "game/ui/framework/SceneEnv.h"
#include "platform/engine/AppHelper.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Controls.h"
#include "platform/engine/UIControls.h"

namespace UI::Popup {

using ScreenSteps::SetPlainText;

namespace {

const SceneEnv& Env(const Engine::Component& at) { return SceneEnv::Of(at); }

void BindClick(Engine::SceneObject* object, std::function<void()> action) {
    if (!object) return;
    if (auto* button = object->GetComponent<Engine::Button>()) button->onClick.AddListener(std::move(action));
}

// A message popup of the layer with one OK button.
void OpenMessage(const Engine::Component& at, const std::string& titleID, const std::string& messageID) {
    if (SystemPopup* layer = SystemPopup::Of(at))
        layer->Open(SceneText(at, titleID), SceneText(at, messageID), MsgPopup::ButtonFlag::OK, nullptr);
}

std::string Today(const Engine::Component& at) {
    return Env(at).todayLocalDate ? Env(at).todayLocalDate() : std::string();
}

// Formats the text with today's date as its one argument. The scene environment's text service is
// preferred, then the one of TextEnv; with neither, the id itself is returned and shown.
std::string DatedText(const Engine::Component& at, const std::string& textID) {
    const ZR::Text::FormatArg values[] = {ZR::Text::FormatArg(Today(at))};
    const auto* texts = Env(at).texts ? Env(at).texts : TextEnv::Of(at).text;
    return texts ? texts->Get(textID, values) : textID;
}

void Toast(const Engine::Component& at, const std::string& text) {
    if (GlobalUI* global = GlobalUI::Of(at)) global->OpenToastMessage(text);
}

// The popups open before the interface's text environment exists: their text components show
// the scene's texts (the built-in ones at launch) in place of their ids.
void ShowSceneTexts(const Engine::ServiceSet* services, Engine::SceneObject& popup) {
    // A component with an empty TextID keeps its authored text; the walk goes on to the children
    // either way.
    if (auto* localized = popup.GetComponent<LocalizedText>(); localized != nullptr && !localized->TextID.empty())
        if (Engine::Text* text = localized->text()) text->text = SceneTextIn(services, localized->TextID);
    for (const auto& child : popup.children()) ShowSceneTexts(services, *child);
}

}  // namespace

// ---- base and layer ----

void PopupBase::Build(const std::vector<PopupParam>&) {}
void PopupBase::OnClose() {
    if (closeCallback) closeCallback();
}
// Runs a copy of the callback, because closing may destroy the popup together with its
// closeCallback member, and a function object must not be destroyed while it runs.
void PopupBase::CloseSelf() {
    auto close = closeCallback;
    if (close) close();
}

// The index counts actions only, not positions in the list. With {"title", f, 5.0, g}, index 0
// gives f and index 1 gives g, while index 2 gives an empty function. An empty function passed as
// a parameter still takes up its index, so callers must test the result before calling it.
std::function<void()> PopupBase::ActionAt(const std::vector<PopupParam>& params, std::size_t index) {
    std::size_t seen = 0;
    for (const auto& p : params)
        if (const auto* f = std::get_if<std::function<void()>>(&p)) {
            if (seen++ == index) return *f;
        }
    return nullptr;
}

PopupBase* OpenSceneUIPopupIn(const Engine::ServiceSet* services, const std::string& name,
                              const std::vector<PopupParam>& params) {
    SystemPopup* layer = SystemPopup::Of(services);
    if (!layer || !layer->PopupBase) return nullptr;
    auto topOf = [layer]() -> Engine::SceneObject* {
        const std::size_t n = layer->PopupBase->childCount();
        return n ? layer->PopupBase->child(n - 1) : nullptr;
    };
    // Whether the popup opened is told by comparing the topmost child before and after the call.
    // On an empty layer the earlier top is null, so a first popup counts as a change; an unchanged
    // or still empty layer means that nothing was opened for this name.
    Engine::SceneObject* before = topOf();
    layer->OpenSceneUIPopup(name);
    // The popup below moves behind the new one: the top changes when a popup opened.
    if (topOf() == before || !topOf()) {
        ZR::Log::Warning("The \"scene_ui\" package has no popup " + name);
        return nullptr;
    }
    Engine::SceneObject* top = layer->PopupBase->child(layer->PopupBase->childCount() - 1);
    // Done before Build, so that the texts Build sets stay in place and are not overwritten by the
    // localized ones.
    ShowSceneTexts(services, *top);
    auto* popup = top->GetComponent<PopupBase>();
    if (!popup) return nullptr;
    // A weak reference, because the callback can be copied and outlive the popup. Once the popup
    // is gone the lock fails, and a repeated close does not take away the popup beneath it.
    std::weak_ptr<Engine::SceneObject> alive = top->Weak();
    popup->closeCallback = [layer, alive] {
        // The layer removes its topmost popup: only while this one is still open on it.
        const std::shared_ptr<Engine::SceneObject> open = alive.lock();
        if (open && SystemPopup::Of(*open) == layer) layer->ClosePopup();
    };
    popup->Build(params);
    return popup;
}

// Formats whole seconds as hours, minutes and seconds, rounding down: 3725.9 becomes 3725 and
// gives "01:02:05". Hours are not folded into days, so 90000 gives "25:00:00". The upper cap keeps
// the conversion to a 64-bit integer in range, also for infinity.
std::string TimeLeftText(double seconds) {
    if (!(seconds > 0)) seconds = 0;  // NaN and negatives show zero
    seconds = std::min(seconds, 1e12);
    const auto total = static_cast<std::int64_t>(std::floor(seconds));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(total / 3600),
                  static_cast<long long>((total / 60) % 60), static_cast<long long>(total % 60));
    return buffer;
}

// ---- age ----

void AccGDPRAgePopup::Awake() {
    ResolveSceneRefs(*this);
    BindClick(btnSub, [this] { OnClickSubAge(); });
    BindClick(btnAdd, [this] { OnClickAddAge(); });
    BindClick(btnConfirm, [this] { OnClose(); });
    if (scrollBar)
        if (auto* bar = scrollBar->GetComponent<Engine::Scrollbar>()) bar->onValueChanged.AddListener([this](float) { OnValueChanged(); });
}

void AccGDPRAgePopup::Build(const std::vector<PopupParam>& params) {
    popupCallback = ActionAt(params, 0);
    if (scrollBar)
        if (auto* bar = scrollBar->GetComponent<Engine::Scrollbar>()) bar->numberOfSteps = MAX_AGE - MIN_AGE;
    curAge_ = 0;
    Refresh();
}

// Sets the bar without notifying; a notification would come back through OnValueChanged and work
// out the age again from the bar's position.
void AccGDPRAgePopup::Refresh() {
    SetPlainText(textAge, std::to_string(curAge_));
    if (scrollBar)
        if (auto* bar = scrollBar->GetComponent<Engine::Scrollbar>())
            bar->SetValueWithoutNotify(static_cast<float>(curAge_) / static_cast<float>(MAX_AGE));
}

void AccGDPRAgePopup::OnClickSubAge() {
    curAge_ = std::max(MIN_AGE, curAge_ - 1);
    Refresh();
}

void AccGDPRAgePopup::OnClickAddAge() {
    curAge_ = std::min(curAge_ + 1, MAX_AGE);
    Refresh();
}

// Takes the age from the bar as a share of MAX_AGE, rounded to the nearest whole number: a bar at
// 1.0 gives MAX_AGE. A value that is not finite falls back to MIN_AGE, since converting it to an
// integer would be undefined. Only the label is written here, as the bar already stands where the
// user put it.
void AccGDPRAgePopup::OnValueChanged() {
    auto* bar = scrollBar ? scrollBar->GetComponent<Engine::Scrollbar>() : nullptr;
    if (!bar) return;
    const float scaled = bar->value() * static_cast<float>(MAX_AGE);
    curAge_ = std::isfinite(scaled) ? std::clamp(static_cast<int32_t>(std::nearbyint(scaled)), MIN_AGE, MAX_AGE) : MIN_AGE;
    SetPlainText(textAge, std::to_string(curAge_));
}

// Below RESTRICT_AGE the caller's action is not run but handed to the next popup; an age equal to
// RESTRICT_AGE passes. The services are fetched before CloseSelf, because they are looked up
// through this component, and the next popup opens only after this one has left the layer.
void AccGDPRAgePopup::OnClose() {
    auto done = popupCallback;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    if (curAge_ < RESTRICT_AGE) {
        CloseSelf();
        OpenSceneUIPopup(services, "GDPR/AgePopup_03", {done});
        return;
    }
    if (done) done();
    CloseSelf();
}

// ---- certificate ----

void AccGDPRAgeCertificatePopup::Awake() {
    ResolveSceneRefs(*this);
    BindClick(btnBack, [this] { OnClickBack(); });
    BindClick(btnCertificate, [this] { OnClickCertificate(); });
    BindClick(btnExit, [this] { OnClickGameExit(); });
}

void AccGDPRAgeCertificatePopup::Build(const std::vector<PopupParam>& params) { popupCallback = ActionAt(params, 0); }

// Leads back to the age entry with the same action, so the caller is still reached if the user
// then enters an age that passes.
void AccGDPRAgeCertificatePopup::OnClickBack() {
    auto done = popupCallback;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    CloseSelf();
    OpenSceneUIPopup(services, "GDPR/AgePopup", {done});
}

void AccGDPRAgeCertificatePopup::OnClickCertificate() {
    auto done = popupCallback;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    CloseSelf();
    OpenSceneUIPopup(services, "GDPR/AgePopup_04", {done});
}

void AccGDPRAgeCertificatePopup::OnClickGameExit() { Engine::AppHelper::Quit(); }

// ---- certificate e-mail ----

namespace {
Engine::InputField* InputOf(Engine::SceneObject* object) { return object ? object->GetComponent<Engine::InputField>() : nullptr; }
}  // namespace

void AccGDPRAgeCertificateProcPopup::Awake() {
    ResolveSceneRefs(*this);
    BindClick(btnBack, [this] { OnClickBack(); });
    BindClick(btnSend, [this] { OnClickSendMail(); });
    BindClick(btnCertified, [this] { OnClickCertificateSuccess(); });
}

// Starts with an empty address and no key, so OnClickCertificateSuccess refuses until a mail has
// been sent from this popup.
void AccGDPRAgeCertificateProcPopup::Build(const std::vector<PopupParam>& params) {
    popupCallback = ActionAt(params, 0);
    if (loading) loading->SetActive(false);
    if (auto* input = InputOf(ifEmail)) input->SetTextWithoutNotify("");
    randomKey_.clear();
}

void AccGDPRAgeCertificateProcPopup::OnClickBack() {
    if (auto* input = InputOf(ifEmail)) input->SetTextWithoutNotify("");
    randomKey_.clear();
    auto done = popupCallback;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    CloseSelf();
    OpenSceneUIPopup(services, "GDPR/AgePopup", {done});
}

// Sends the certification mail and keeps the key that the server answers with. An empty address is
// refused with a message before any request. The country code comes from the start location query
// and stays empty while that state does not exist.
void AccGDPRAgeCertificateProcPopup::OnClickSendMail() {
    const auto* input = InputOf(ifEmail);
    const std::string email = input ? input->text() : std::string();
    if (email.empty()) {
        OpenMessage(*this, "Popup_Base_Title", "PopUp_Age_Text_07");
        return;
    }
    Start::StartFacade* facade = Env(*this).facade;
    StartContext* start = Env(*this).start;
    if (!facade) return;
    const std::string country =
        start && start->hasStartLocationQueryState() ? start->startLocationQueryState().CountryCode : std::string();
    // Switched on only after the check for the facade, since the reply handlers are what switch it
    // off again.
    if (loading) loading->SetActive(true);
    std::weak_ptr<bool> alive = alive_;
    facade->CallAccountSendGdprAuthEmail(
        email, country,
        [this, alive](const std::string& authKey) {
            // The reply can arrive after the popup was destroyed. The weak token must therefore be
            // tested before any member is touched, because the captured pointer alone cannot tell.
            if (alive.expired()) return;
            if (loading) loading->SetActive(false);
            randomKey_ = authKey;
            // The key is also stored in the start context, with no agreements yet; the agreement
            // popup reads it there and stores it again along with the user's choices.
            if (StartContext* s = Env(*this).start) s->ReplaceStartAccPolicyInfo(authKey, nullptr);
            OpenMessage(*this, "Popup_Base_Title", "Send_Email_Success");
        },
        [this, alive](const std::string& code) {
            if (alive.expired()) return;
            if (loading) loading->SetActive(false);
            // The failure code becomes part of the text id, so each code the server can return
            // needs its own text. A key from an earlier successful mail is left as it was.
            OpenMessage(*this, "Popup_Base_Title", "Send_Email_Fail_" + code);
        });
}

// Asks the server whether the mail with the stored key was confirmed. Without a key no request is
// made and a message is shown instead. Only a positive reply closes the popup and runs the
// caller's action; a failure leaves it open, so the user can try again.
void AccGDPRAgeCertificateProcPopup::OnClickCertificateSuccess() {
    if (randomKey_.empty()) {
        OpenMessage(*this, "Popup_Base_Title", "PopUp_Age_Text_09");
        return;
    }
    Start::StartFacade* facade = Env(*this).facade;
    if (!facade) return;
    if (loading) loading->SetActive(true);
    std::weak_ptr<bool> alive = alive_;
    facade->CallAccountCheckGdprAuthEmail(
        randomKey_,
        [this, alive](const std::string&) {
            if (alive.expired()) return;
            if (loading) loading->SetActive(false);
            auto done = popupCallback;
            CloseSelf();
            if (done) done();
        },
        [this, alive](const std::string& code) {
            if (alive.expired()) return;
            if (loading) loading->SetActive(false);
            OpenMessage(*this, "Popup_Base_Title", "Auth_Email_Fail_" + code);
        });
}

// ---- agreement ----

void AccServiceAgreementPopup::Awake() {
    ResolveSceneRefs(*this);
    // The order here must match toggleInfos in Build, because the captured index is used for both:
    // 0 service, 1 policy, 2 push, 3 night push.
    Engine::SceneObject* toggles[] = {toggleService, togglePolicy, togglePush, togglePushNight};
    for (int32_t i = 0; i < 4; ++i)
        if (toggles[i])
            if (auto* t = toggles[i]->GetComponent<Engine::Toggle>())
                t->onValueChanged.AddListener([this, i](bool) {
                    CheckCanStart();
                    OnClickToggleChanged(i);
                });
    BindClick(buttonServiceInfo, [this] { OnClickToggleInfo(0); });
    BindClick(buttonPolicyInfo, [this] { OnClickToggleInfo(1); });
    BindClick(buttonAllAgree, [this] { OnClickAllClickAndStart(); });
    BindClick(buttonStart, [this] { OnClickStart(); });
}

void AccServiceAgreementPopup::Build(const std::vector<PopupParam>& params) {
    popupCallback = ActionAt(params, 0);
    toggleInfos = {{toggleService, true, TOGGLE_TYPE::SERVICE},
                   {togglePolicy, true, TOGGLE_TYPE::POLICY},
                   {togglePush, false, TOGGLE_TYPE::PUSH},
                   {togglePushNight, false, TOGGLE_TYPE::PUSHNIGHT}};
    // The toggles are cleared silently, so that no toast about push consent appears on opening. As
    // the listeners do not run, CheckCanStart has to be called by hand below.
    for (auto& info : toggleInfos)
        if (info.toggle)
            if (auto* t = info.toggle->GetComponent<Engine::Toggle>()) t->SetIsOnWithoutNotify(false);
    startNormal_ = false;
    CheckCanStart();
    isStartUsingAllClick = false;
    // A negative value means that no delayed start is pending; Update returns at once on it.
    startIn_ = -1;
    if (lockedPopup) lockedPopup->SetActive(false);
}

// An index out of range, a missing object or a missing Toggle component all count as off, so a
// necessary agreement without its toggle blocks the start.
bool AccServiceAgreementPopup::IsOn(std::size_t i) const {
    if (i >= toggleInfos.size() || !toggleInfos[i].toggle) return false;
    const auto* t = toggleInfos[i].toggle->GetComponent<Engine::Toggle>();
    return t && t->isOn();
}

// The start is allowed when each necessary toggle is on; the two push toggles do not matter.
// Before Build the list is empty, and that counts as not allowed.
void AccServiceAgreementPopup::CheckCanStart() {
    bool can = !toggleInfos.empty();
    for (std::size_t i = 0; i < toggleInfos.size(); ++i)
        if (toggleInfos[i].isNecessary && !IsOn(i)) can = false;
    startNormal_ = can;
    // The shown state only: a dark start button still takes the click (and refuses it).
    if (buttonStart)
        if (auto* image = buttonStart->GetComponent<Engine::Image>()) {
            // A negative alpha marks the colour as not taken yet. It is taken once, before the
            // first dimming, and later results are worked out from it. Dimming the current colour
            // instead would darken it further on each call: 1.0 to 0.4, then 0.16.
            if (startColor_.a < 0) startColor_ = image->color;
            image->color = can ? startColor_ : Engine::Color{startColor_.r * 0.4f, startColor_.g * 0.4f, startColor_.b * 0.4f, startColor_.a};
        }
}

void AccServiceAgreementPopup::OnClickToggleInfo(int32_t index) {
    if (index == 0) OpenURLChecked(*this, SceneRawText(*this, "URL_SERVICE"));
    if (index == 1) OpenURLChecked(*this, SceneRawText(*this, "URL_POLICY"));
}

// Confirms a push choice with a dated toast. During the agree-to-all start it stays silent,
// because OnClickStart then shows one toast for both choices.
void AccServiceAgreementPopup::OnClickToggleChanged(int32_t index) {
    if (isStartUsingAllClick) return;
    if (index == 2) Toast(*this, DatedText(*this, IsOn(2) ? "PopUp_Agree_Text_08" : "PopUp_Agree_Text_09"));
    if (index == 3) Toast(*this, DatedText(*this, IsOn(3) ? "PopUp_Agree_Text_10" : "PopUp_Agree_Text_11"));
}

// Turns on all toggles and starts after a short delay. The flag must be set before the toggles
// change, since their listeners read it to hold back the single toasts. It also makes a second
// click do nothing.
void AccServiceAgreementPopup::OnClickAllClickAndStart() {
    if (isStartUsingAllClick) return;
    isStartUsingAllClick = true;
    if (lockedPopup) lockedPopup->SetActive(true);
    for (auto& info : toggleInfos)
        if (info.toggle)
            if (auto* t = info.toggle->GetComponent<Engine::Toggle>()) t->SetIsOn(true);
    startIn_ = AllClickStartDelay;
}

// Counts down the delayed start in unscaled time, so a changed time scale does not affect it. The
// timer is reset before OnClickStart, which makes the start run once.
void AccServiceAgreementPopup::Update() {
    if (startIn_ < 0) return;
    startIn_ -= Env(*this).clock ? Env(*this).clock->UnscaledDeltaTime() : 0.0f;
    if (startIn_ > 0) return;
    startIn_ = -1;
    OnClickStart();
}

// Checks the necessary toggles itself instead of relying on the button's look, as the dimmed
// button still accepts clicks. Then it gathers the choices, reports them in a toast, sets the push
// topics, stores the agreements in the start context and runs the caller's action.
void AccServiceAgreementPopup::OnClickStart() {
    for (std::size_t i = 0; i < toggleInfos.size(); ++i)
        if (toggleInfos[i].isNecessary && !IsOn(i)) {
            OpenMessage(*this, "Popup_Base_Title", "PopUp_Agree_Text_06");
            return;
        }
    auto agrees = std::make_shared<ContextRecord::AccountCreateAgrees>();
    agrees->service = IsOn(0);
    agrees->policy = IsOn(1);
    agrees->push = IsOn(2);
    agrees->pushnight = IsOn(3);
    if (isStartUsingAllClick || (agrees->push && agrees->pushnight)) {
        Toast(*this, DatedText(*this, "PopUp_Agree_Text_08") + "\n" + DatedText(*this, "PopUp_Agree_Text_10"));
    } else if (agrees->push) {
        Toast(*this, DatedText(*this, "PopUp_Agree_Text_08"));
    } else if (agrees->pushnight) {
        Toast(*this, DatedText(*this, "PopUp_Agree_Text_10"));
    }
    // A declined topic is actively unsubscribed, so that a subscription from an earlier consent
    // does not live on.
    if (agrees->push) Controllers::SDKHelper::FCM_Subscribe("push");
    else Controllers::SDKHelper::FCM_Unsubscribe("push");
    if (agrees->pushnight) Controllers::SDKHelper::FCM_Subscribe("pushnight");
    else Controllers::SDKHelper::FCM_Unsubscribe("pushnight");
    if (StartContext* start = Env(*this).start) {
        // Replacing the policy info sets the key and the agreements together. The key from the
        // mail certification is therefore read first and passed back in, or it would be lost here.
        const std::string key = start->hasStartAccPolicyInfo() ? start->startAccPolicyInfo().certificateRandomKey : std::string();
        start->ReplaceStartAccPolicyInfo(key, agrees);
    }
    auto done = popupCallback;
    if (done) done();
    CloseSelf();
}

// ---- block ----

namespace {
// A built-in text of the block popup: shown as it came, its marker line breaks broken (the
// object's built-in text component), or plainly on an object without one.
void SetBuiltInText(Engine::SceneObject* at, const std::string& text) {
    if (at == nullptr) return;
    if (auto* builtIn = at->GetComponent<UI::BuiltInText>()) {
        builtIn->SetText(text);
        return;
    }
    SetPlainText(at, text);
}
}  // namespace

void AccBlockPopup::Awake() {
    ResolveSceneRefs(*this);
    BindClick(button, [this] { OnClickButton(); });
}

// Fills the popup from the first string parameter, a JSON account record. For a state with
// stateCode "USER_STOPPED" and deleteTime 1000, at time 400, Update shows 600 seconds as
// "00:10:00". The two block codes show their reason instead, and other codes leave the description
// untouched.
void AccBlockPopup::Build(const std::vector<PopupParam>& params) {
    std::string text;
    for (const auto& p : params)
        if (const auto* s = std::get_if<std::string>(&p)) {
            text = *s;
            break;
        }
    // Parsing is told not to throw. Unreadable text gives a value that is not an object, for which
    // the helper below returns empty strings, so the popup still opens and a warning is logged at
    // the end.
    const auto account = nlohmann::json::parse(text, nullptr, false);
    auto field = [](const nlohmann::json& j, const char* key) -> std::string {
        if (!j.is_object()) return {};
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const nlohmann::json state = account.is_object() && account.contains("state") ? account["state"] : nlohmann::json();
    SetBuiltInText(textId, field(account, "accountID"));
    const std::string nickname = field(state, "stopNickname");
    SetPlainText(textNickname,
                 nickname.empty() || nickname == "NOT_SET" ? SceneText(*this, "SYSTEM_NICKNAME_NOT_SET") : nickname);
    const std::string code = field(state, "stateCode");
    isUpdateTime = code == "USER_STOPPED";
    deleteTime_ = 0;
    // The type is checked before reading, because get<double> throws on a value that is not a
    // number. Without a usable time deleteTime_ stays 0.
    if (isUpdateTime && state.is_object() && state.contains("deleteTime") && state["deleteTime"].is_number())
        deleteTime_ = state["deleteTime"].get<double>();
    if (code == "BLOCK_TEMP" || code == "BLOCK_FOREVER") SetBuiltInText(textDesc, field(state, "blockReason"));
    if (!account.is_object()) ZR::Log::Warning("AccBlockPopup: the account record is not readable");
}

// Shows the time left until the deletion, both times being epoch seconds, and does nothing for
// accounts that were not stopped by the user. At zero the flag is cleared so that the end is
// handled once, and the account status query goes back to Init.
void AccBlockPopup::Update() {
    if (!isUpdateTime) return;
    const double now = Env(*this).nowEpochSeconds ? Env(*this).nowEpochSeconds() : 0.0;
    const double left = std::max(0.0, deleteTime_ - now);
    SetBuiltInText(textDesc, TimeLeftText(left));
    if (left > 0) return;
    isUpdateTime = false;
    CloseSelf();
    if (StartContext* start = Env(*this).start)
        start->ReplaceStartQueryAccountStatusState(Start::QueryAccountStatusState::Init);
}

void AccBlockPopup::OnClickButton() { OpenURLChecked(*this, SceneRawText(*this, "URL_SERVICE_CENTER")); }

// ---- downloads ----

void ABDownloadWarningPopup::Awake() {
    ResolveSceneRefs(*this);
    BindClick(buttonOk, [this] { OnClickOk(); });
}

// Takes the first number as the download size in bytes and the first action as what OK runs; a
// missing size shows as zero.
void ABDownloadWarningPopup::Build(const std::vector<PopupParam>& params) {
    double size = 0;
    for (const auto& p : params)
        if (const auto* d = std::get_if<double>(&p)) {
            size = *d;
            break;
        }
    if (!std::isfinite(size) || size < 0) size = 0;
    // The cap lies just below the largest 64-bit integer, about 9.22e18, since converting a larger
    // double would be undefined. Negative and non-finite sizes have already become 0.
    size = std::min(size, 9.0e18);
    SetPlainText(textDesc, "[" + Q407::Helper::Utils::GetBytesReadable(static_cast<std::int64_t>(size)) + "]");
    callback = ActionAt(params, 0);
}

void ABDownloadWarningPopup::OnClickOk() {
    auto ok = callback;
    CloseSelf();
    if (ok) ok();
}

void ABDownloadRetryPopup::Awake() {
    ResolveSceneRefs(*this);
    BindClick(buttonRetry, [this] { OnClickRetry(); });
    BindClick(buttonRestart, [this] { OnClickRestartGame(); });
}

// The order of the two actions matters: the first is run by the retry button, the second by the
// restart button. Strings or numbers between them do not shift it.
void ABDownloadRetryPopup::Build(const std::vector<PopupParam>& params) {
    retryABDownloadCallback = ActionAt(params, 0);
    retryDataDownLoadCallback = ActionAt(params, 1);
}

void ABDownloadRetryPopup::OnClickRetry() {
    auto retry = retryABDownloadCallback;
    CloseSelf();
    if (retry) retry();
}

void ABDownloadRetryPopup::OnClickRestartGame() {
    auto restart = retryDataDownLoadCallback;
    CloseSelf();
    if (restart) restart();
}

// ---- server notices ----

namespace {

// The text arguments of a Build in order.
std::vector<std::string> TextsOf(const std::vector<PopupParam>& params) {
    std::vector<std::string> texts;
    for (const auto& p : params)
        if (const auto* s = std::get_if<std::string>(&p)) texts.push_back(*s);
    return texts;
}

}  // namespace

void ServerCheckPopup::Awake() {
    ResolveSceneRefs(*this);
    BindClick(button, [this] { OnClose(); });
}

// The strings are text ids, title first and then description; a missing one leaves its label
// blank. The first number is the end of the maintenance in epoch seconds. Without one, or with one
// that is not finite, endTime_ stays -1, which means no known end.
void ServerCheckPopup::Build(const std::vector<PopupParam>& params) {
    const auto texts = TextsOf(params);
    SetPlainText(textTitle, texts.size() > 0 ? SceneText(*this, texts[0]) : std::string());
    SetPlainText(textDesc, texts.size() > 1 ? SceneText(*this, texts[1]) : std::string());
    clickCB = ActionAt(params, 0);
    endTime_ = -1;
    for (const auto& p : params)
        if (const auto* d = std::get_if<double>(&p)) {
            endTime_ = std::isfinite(*d) ? *d : -1;
            break;
        }
    ShowTimeLeft();
}

// With an end of 5000 and a current time of 1340, 3660 seconds are left and "01:01:00" is shown.
// An end already passed gives a negative difference, which TimeLeftText shows as zero, as it does
// for an unknown end. Reaching zero does not close the popup.
void ServerCheckPopup::ShowTimeLeft() {
    const double now = Env(*this).nowEpochSeconds ? Env(*this).nowEpochSeconds() : 0.0;
    SetPlainText(textTimeLeft, TimeLeftText(endTime_ < 0 ? 0.0 : endTime_ - now));
}

void ServerCheckPopup::Update() {
    if (endTime_ >= 0) ShowTimeLeft();
}

void ServerCheckPopup::OnClose() {
    auto action = clickCB;
    CloseSelf();
    if (action) action();
}

void UpdateRequirePopup::Awake() {
    ResolveSceneRefs(*this);
    BindClick(button, [this] { OnClickBtn(); });
}

void UpdateRequirePopup::Build(const std::vector<PopupParam>& params) {
    const auto texts = TextsOf(params);
    SetPlainText(textTitle, texts.size() > 0 ? SceneText(*this, texts[0]) : std::string());
    SetPlainText(textDesc, texts.size() > 1 ? SceneText(*this, texts[1]) : std::string());
    clickCB = ActionAt(params, 0);
}

// Runs the action without closing, unlike the other notices: the popup stays up and the button can
// be pressed again.
void UpdateRequirePopup::OnClickBtn() {
    if (clickCB) clickCB();
}

}  // namespace UI::Popup
