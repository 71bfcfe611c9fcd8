/*
 * Links the device's account to a sign-in provider, or takes an already linked account onto this
 * device once the player confirms it in a popup. Both windows share a base that opens a loading
 * window, asks the environment for a provider token and hands it to UseToken; Connect and Load
 * then send a token to the server and act on the code that comes back. Replies can arrive after
 * the window is gone, so they test the alive_ flag before touching it and reach everything else
 * through a captured service set.
 */
#include "game/ui/social/AccountLink.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/base/Log.h"
#include "game/meta/ComponentRegistry.h"
#include "game/protocol/FuncRes.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/framework/SceneEnv.h"
#include "game/ui/social/SocialEnv.h"
#include "platform/engine/Controls.h"

namespace UI {

using ScreenSteps::SetPlainText;

namespace {

// `at`: a component, an object or a kept service set (a reply's), whose hub's environment is read.
template <class At>
const Social::SocialEnv& Env(const At& at) {
    return Social::SocialEnv::Of(at);
}

// Does nothing when the environment has no message popup, so callers need no check of their own.
template <class At>
void Message(const At& at, const std::string& textID) {
    if (const auto& popup = Env(at).messagePopup) popup("", textID, AccountSignInWindow::kMessageSfx);
}

template <class At>
void CloseLoading(const At& at, const char* id) {
    if (const auto& close = Env(at).closeLoading) close(id);
}

// The click handlers open under LoadingID() while Connect and Load close under kLoadingID; the two
// must name the same id for the reply to close what the click opened.
template <class At>
void OpenLoading(const At& at, const char* id) {
    if (const auto& open = Env(at).openLoading) open(id);
}

// The game-log record of a link (filter 0) or of a linked account taken onto this device
// (filter 1), with the provider's platform name.
void LogAccountLink(std::int32_t filter, const std::string& connType) {
    ZR::GameLog::GameLog::Log(ZR::GameLog::LogData::account::account_link_download(filter, connType));
}

}  // namespace

// ---------------------------------------------------------------- the shared sign-in window

AccountSignInWindow::AccountSignInWindow(const AccountSignInWindow& o)
    : ModalUI(o), buttonGoogle(o.buttonGoogle), buttonApple(o.buttonApple), buttonFacebook(o.buttonFacebook), CloseButton(o.CloseButton) {}

// Sign-in and link replies hold a weak_ptr to this flag and test both that it still exists and
// that it is true. Clearing it here covers the stretch in which destruction has begun but the flag
// itself is not yet released. The copy constructor does not pass the flag on, so destroying a
// template leaves its instances' replies working.
AccountSignInWindow::~AccountSignInWindow() { *alive_ = false; }

// Adds the action to one component only, the game's BaseButton first and the engine's plain Button
// otherwise, so an object carrying both does not get it twice. A reference that resolves to
// nothing leaves the action unbound.
void AccountSignInWindow::Bind(const Engine::ObjectRef& ref, std::function<void()> action) {
    Engine::SceneObject* o = gameObject() != nullptr ? ref.Resolve(*gameObject()) : nullptr;
    if (o == nullptr) return;
    if (auto* button = o->GetComponent<ButtonComponents::BaseButton>()) button->onClick.AddListener(std::move(action));
    else if (auto* plain = o->GetComponent<Engine::Button>()) plain->onClick.AddListener(std::move(action));
}

void AccountSignInWindow::Awake() {
    Bind(buttonGoogle, [this] { OnClickGoogleButton(); });
    Bind(buttonFacebook, [this] { OnClickFacebookButton(); });
    Bind(buttonApple, [this] { OnClickAppleButton(); });
    Bind(CloseButton, [this] { CloseModal(); });
}

// The service is checked before the loading window opens: without one no reply would ever come to
// close it. The reply itself only stores its result, and the next Update acts on it.
void AccountSignInWindow::OnClickGoogleButton() {
    const auto& signIn = Env(*this).signIn;
    if (!signIn) return;
    OpenLoading(*this, LoadingID());
    // The callbacks capture this, which may be destroyed by the time the provider answers, so they
    // look at the flag before touching any member.
    std::weak_ptr<bool> alive = alive_;
    signIn(
        "GG",
        [this, alive](const std::string& token) {
            if (auto a = alive.lock(); !a || !*a) return;
            // The token is stored before its flag is raised, because Update reads the token as
            // soon as it sees the flag. The error text below follows the same order.
            _googleIDToken = token;
            _googleLoginSuccess = true;
        },
        [this, alive](const std::string& error) {
            if (auto a = alive.lock(); !a || !*a) return;
            _googleLoginErrorMsg = error;
            _googleLoginFailed = true;
        });
}

// Unlike the Google path, the token is used straight from the callback, without waiting for
// Update.
void AccountSignInWindow::OnClickFacebookButton() {
    const auto& signIn = Env(*this).signIn;
    if (!signIn) return;
    OpenLoading(*this, LoadingID());
    std::weak_ptr<bool> alive = alive_;
    signIn(
        "FB",
        [this, alive](const std::string& token) {
            if (auto a = alive.lock(); a && *a) UseToken("FB", token);
        },
        nullptr);
}

// Takes the same direct path as Facebook. The handler stays bound even though OptionAMLoad::Start
// and OptionAMConnect::InitButton hide the button that calls it.
void AccountSignInWindow::OnClickAppleButton() {
    const auto& signIn = Env(*this).signIn;
    if (!signIn) return;
    OpenLoading(*this, LoadingID());
    std::weak_ptr<bool> alive = alive_;
    signIn(
        "AP",
        [this, alive](const std::string& token) {
            if (auto a = alive.lock(); a && *a) UseToken("AP", token);
        },
        nullptr);
}

// Delivers the Google result kept by the callbacks. Each flag is cleared before its work starts,
// so one result is handled once and a new sign-in begun meanwhile can raise it again.
void AccountSignInWindow::Update() {
    if (_googleLoginSuccess) {
        _googleLoginSuccess = false;
        // The loading window is left open here because the request made with the token still lies
        // ahead; the failure branch closes it, as nothing follows there.
        UseToken("GG", _googleIDToken);
    }
    if (_googleLoginFailed) {
        _googleLoginFailed = false;
        CloseLoading(*this, LoadingID());
        ZR::Log::Debug(std::string(LogName()) + " google login failed with reason: " + _googleLoginErrorMsg);
        // The comparison is exact and case-sensitive: "Canceled" picks the _2 text, while
        // "canceled" or a network error picks the general one.
        Message(*this, _googleLoginErrorMsg == "Canceled" ? "AM_MSG_CONNECT_FAILED_2" : "AM_MSG_CONNECT_FAILED");
    }
}

// ---------------------------------------------------------------- linking

OptionAMConnect::OptionAMConnect(const OptionAMConnect& o)
    : AccountSignInWindow(o),
      buttonGoogleLogout(o.buttonGoogleLogout),
      buttonAppleLogout(o.buttonAppleLogout),
      buttonFacebookLogout(o.buttonFacebookLogout) {}

void OptionAMConnect::Awake() {
    // This override replaces the base Awake, so without the call the three sign-in buttons and the
    // close button would have no listeners.
    AccountSignInWindow::Awake();
    Bind(buttonGoogleLogout, [this] { OnClickGoogleLogOut(); });
    Bind(buttonFacebookLogout, [this] { OnClickFacebookLogout(); });
    Bind(buttonAppleLogout, [this] { OnClickAppleLogout(); });
}

// Shows one button of a provider's pair and hides the other. With "GG" linked, on is true, so
// buttonGoogle goes inactive and buttonGoogleLogout active. A missing isLinked service counts as
// not linked, which leaves the sign-in button showing.
void OptionAMConnect::ShowButton(const std::string& connType, const Engine::ObjectRef& signIn, const Engine::ObjectRef& signOut) {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    const auto& linked = Env(*this).isLinked;
    const bool on = linked && linked(connType);
    if (Engine::SceneObject* in = signIn.Resolve(*self)) in->SetActive(!on);
    if (Engine::SceneObject* out = signOut.Resolve(*self)) out->SetActive(on);
}

// Asks for the link state afresh on each call and keeps none of it, so it has to run again
// whenever a link changes, as LogoutComplete does.
void OptionAMConnect::InitButton() {
    ShowButton("GG", buttonGoogle, buttonGoogleLogout);
    ShowButton("FB", buttonFacebook, buttonFacebookLogout);
    if (Engine::SceneObject* self = gameObject()) {
        // Apple does not go through ShowButton: both of its buttons are hidden whatever the link
        // state.
        for (const Engine::ObjectRef* apple : {&buttonApple, &buttonAppleLogout})
            if (Engine::SceneObject* o = apple->Resolve(*self)) o->SetActive(false);
    }
}

// The link must already be gone when this runs, since InitButton asks isLinked again and would
// otherwise keep showing the logout button.
void OptionAMConnect::LogoutComplete() {
    Message(*this, "Btn_Account_01_Text_02");
    InitButton();
}

// Sends the token to be linked and sorts the reply by its code: "OK" and three named refusals
// close the window and tell the player, while other codes only close the loading window.
void OptionAMConnect::Connect(const std::string& connType, const std::string& connToken) {
    const auto& connect = Env(*this).connectAccount;
    if (!connect) {
        // No request goes out, so no reply will close the loading window the click opened.
        CloseLoading(*this, kLoadingID);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    // Captured in place of this, so the loading window, messages and rewards are still reached
    // when the player has closed this window before the reply. It is a plain pointer and has to
    // outlive the request.
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    connect(connType, connToken,
            [this, alive, services, connType](const std::string& fec, const std::string& otrTaken,
                                              const std::vector<ZR::Res::AddValuResult>& rewards) {
                CloseLoading(services, kLoadingID);  // whatever the reply
                // Worked out once, up front, and used only to guard CloseModal, the one call below
                // that touches the window. The inner lambda lets go of the locked flag at once
                // instead of holding it for the whole reply.
                const bool open = [&] {
                    auto a = alive.lock();
                    return a && *a;
                }();
                if (fec == "OK") {
                    LogAccountLink(0, connType);
                    // The link id and the device account's guid stay out of the log.
                    ZR::Log::Debug(connType + " link connected");
                    // The window closes before the next popup opens. From here on the code uses
                    // only captured values and arguments, because the window may no longer exist.
                    if (open) CloseModal();
                    // A filled otrTaken means the reply carries rewards to show, and their popup
                    // then takes the place of the plain success message.
                    if (!otrTaken.empty()) {
                        if (const auto& show = Env(services).openRewards) show(rewards);
                    } else {
                        Message(services, "PopUp_Account_Text_02");
                    }
                    return;
                }
                // Doubles as the marker of a known refusal: it stays null unless one of the codes
                // below matches.
                const char* message = nullptr;
                if (fec == "SERVICE_LOGIN_FAILED") {
                    message = "AM_SERVICE_LOGIN_FAILED";
                    ZR::Log::Debug(connType + " link refused: the server rejected the provider sign-in");
                } else if (fec == "ALREADY_CONN") {
                    message = "AM_ALREADY_CONN";
                    ZR::Log::Debug(connType + " link refused: the account has a link of that type already");
                } else if (fec == "TAKEN_BY_OTHER") {
                    message = "AM_TAKEN_BY_OTHER";
                    ZR::Log::Debug(connType + " link refused: the sign-in belongs to another account");
                }
                if (message == nullptr) return;  // any other refusal leaves the window open, quietly
                // If the player closed the window during the request and the code is
                // "TAKEN_BY_OTHER", open is false, so the close is skipped but the message still
                // appears.
                if (open) CloseModal();
                Message(services, message);
            });
}

// ---------------------------------------------------------------- loading

void OptionAMLoad::Start() {
    if (Engine::SceneObject* self = gameObject())
        if (Engine::SceneObject* apple = buttonApple.Resolve(*self)) apple->SetActive(false);
}

// Asks for the account linked to the token. Nothing is switched by the reply alone: it hands over
// a store step, which runs only if the player confirms in the check popup.
void OptionAMLoad::Load(const std::string& connType, const std::string& connToken) {
    const auto& load = Env(*this).loadAccount;
    if (!load) {
        CloseLoading(*this, kLoadingID);
        return;
    }
    // The reply captures neither this nor the alive flag, so it completes whether or not this
    // window still exists, and it never closes the window.
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    load(connType, connToken,
         [services, connType](const std::string& fec, const std::string& accountID, std::function<void()> store) {
             // Comes before the code is looked at, so a code that no branch names still ends the
             // wait.
             CloseLoading(services, kLoadingID);
             if (fec == "OK") {
                 ZR::Log::Debug(connType + " switching to the linked account");  // its guid stays out of the log
                 const auto& push = Env(services).pushModal;
                 Engine::SceneObject* popup = push ? push(OptionAMLoadCheckPopup::kTemplatePath) : nullptr;
                 auto* check = popup != nullptr ? popup->GetComponent<OptionAMLoadCheckPopup>() : nullptr;
                 // When the popup cannot be opened or lacks its component, store is dropped
                 // uncalled and no switch takes place.
                 if (check == nullptr) return;
                 check->Init(accountID, [services, connType, store = std::move(store)] {
                     // The account is stored first, then logged, and the reboot comes last, handed
                     // to the message popup as its follow-up step. Rebooting before the store
                     // would start the game again without the new account.
                     if (store) store();
                     LogAccountLink(1, connType);
                     const Social::SocialEnv& env = Env(services);
                     if (env.messagePopupThen)
                         env.messagePopupThen("PopUp_Account", "PopUp_Account_Text_06", "", [services] {
                             if (const auto& reboot = Env(services).rebootGame) reboot();
                         });
                 });
             } else if (fec == "ACCOUNT_NOT_FOUND") {
                 ZR::Log::Debug(connType + " account not found.");
                 Message(services, "AM_ACCOUNT_NOT_FOUND");
             } else if (fec == "SERVICE_LOGIN_FAILED") {
                 Message(services, "AM_SERVICE_LOGIN_FAILED");
             }
         });
}

// ---------------------------------------------------------------- the check popup

OptionAMLoadCheckPopup::OptionAMLoadCheckPopup(const OptionAMLoadCheckPopup& o)
    : ModalUI(o), textTitle(o.textTitle), textDesc(o.textDesc), OkButton(o.OkButton), CloseButton(o.CloseButton) {}

// Closing with the close button leaves the confirmed action uncalled; OnClickOk is the only place
// that runs it.
void OptionAMLoadCheckPopup::Awake() {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    if (auto* ok = OkButton.ResolveComponent<Engine::Button>(*self)) ok->onClick.AddListener([this] { OnClickOk(); });
    if (auto* close = CloseButton.ResolveComponent<Engine::Button>(*self)) close->onClick.AddListener([this] { CloseModal(); });
}

// Takes the action to run on confirmation and fills in the texts. The action is kept before the
// object check, so it is held even if there is nothing to write on.
void OptionAMLoadCheckPopup::Init(const std::string& id, std::function<void()> cbSuccess) {
    cbSuccess_ = std::move(cbSuccess);
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    SetPlainText(textTitle.Resolve(*self), SceneText(*this, "PopUp_Account"));
    // Names the account so the player can check it before agreeing: for id "A12" the middle line
    // reads " ID : A12", between the two localized texts.
    SetPlainText(textDesc.Resolve(*self), SceneText(*this, "PopUp_Account_Text_04") + "\n ID : " + id + "\n" +
                                              SceneText(*this, "PopUp_Account_Text_05"));
}

void OptionAMLoadCheckPopup::OnClickOk() {
    // The action moves into a local because CloseModal may end this popup's life, and the local
    // outlasts it. A second click finds nothing left to run, so the account is stored once.
    auto action = std::move(cbSuccess_);
    // A moved-from std::function is valid but its content is unspecified, so it is emptied
    // explicitly.
    cbSuccess_ = nullptr;
    // Closes before the action runs, so the message popup that the action opens does not come up
    // while this one is still there.
    CloseModal();
    if (action) action();
}

// ---------------------------------------------------------------- registration

void RegisterAccountLinkTemplateTypes() {
    // A function-local static is initialized on the first call only, so later calls register
    // nothing again.
    static const bool registered = [] {
        using Meta::ComponentFields;
        using Meta::PutRef;
        using nlohmann::json;
        // Takes the base class, so it serves both sign-in windows. The registered readers capture
        // it by value, since they outlive this lambda's locals and a reference would dangle.
        auto readShared = [](ComponentFields& f, AccountSignInWindow& w) {
            ReadModalUIFields(f, w);
            w.buttonGoogle = f.Ref("buttonGoogle");
            w.buttonApple = f.Ref("buttonApple");
            w.buttonFacebook = f.Ref("buttonFacebook");
            w.CloseButton = f.Ref("CloseButton");
        };
        // Mirrors readShared key for key; a field added to one has to be added to the other, or it
        // is lost when a component is written and read back.
        auto writeShared = [](const AccountSignInWindow& w, json& out) {
            WriteModalUIFields(w, out);
            PutRef(out, "buttonGoogle", w.buttonGoogle);
            PutRef(out, "buttonApple", w.buttonApple);
            PutRef(out, "buttonFacebook", w.buttonFacebook);
            PutRef(out, "CloseButton", w.CloseButton);
        };
        Meta::RegisterComponent<OptionAMConnect>(
            "UI.OptionAMConnect",
            [readShared](ComponentFields& f, OptionAMConnect& w) {
                readShared(f, w);
                w.buttonGoogleLogout = f.Ref("buttonGoogleLogout");
                w.buttonAppleLogout = f.Ref("buttonAppleLogout");
                w.buttonFacebookLogout = f.Ref("buttonFacebookLogout");
            },
            [writeShared](const OptionAMConnect& w, json& out) {
                writeShared(w, out);
                PutRef(out, "buttonGoogleLogout", w.buttonGoogleLogout);
                PutRef(out, "buttonAppleLogout", w.buttonAppleLogout);
                PutRef(out, "buttonFacebookLogout", w.buttonFacebookLogout);
            });
        Meta::RegisterComponent<OptionAMLoad>(
            "UI.OptionAMLoad", [readShared](ComponentFields& f, OptionAMLoad& w) { readShared(f, w); },
            [writeShared](const OptionAMLoad& w, json& out) { writeShared(w, out); });
        // The check popup derives from ModalUI directly, not from the sign-in window, so it reads
        // and writes its modal fields itself.
        Meta::RegisterComponent<OptionAMLoadCheckPopup>(
            "UI.OptionAMLoadCheckPopup",
            [](ComponentFields& f, OptionAMLoadCheckPopup& p) {
                ReadModalUIFields(f, p);
                p.textTitle = f.Ref("textTitle");
                p.textDesc = f.Ref("textDesc");
                p.OkButton = f.Ref("OkButton");
                p.CloseButton = f.Ref("CloseButton");
            },
            [](const OptionAMLoadCheckPopup& p, json& out) {
                WriteModalUIFields(p, out);
                PutRef(out, "textTitle", p.textTitle);
                PutRef(out, "textDesc", p.textDesc);
                PutRef(out, "OkButton", p.OkButton);
                PutRef(out, "CloseButton", p.CloseButton);
            });
        // The contract paths are built from each class's kTemplatePath, for the check popup the
        // same constant that Load pushes. Their entries pair an object path in the prefab with a
        // component type, so renaming a button there means changing it here too.
        const std::string folder = "Assets/Editor/Resources/TypeB/UI/";
        Meta::RegisterBindingContract({"UI.OptionAMConnect",
                                       "ui",
                                       folder + OptionAMConnect::kTemplatePath + ".prefab",
                                       {{"", "UI.OptionAMConnect"},
                                        {"Buttons/Google", "Button"},
                                        {"Buttons/GoogleLogout", "Button"},
                                        {"Buttons/Facebook", "Button"},
                                        {"Buttons/FacebookLogout", "Button"},
                                        {"Buttons/Apple", "Button"},
                                        {"Buttons/AppleLogout", "Button"},
                                        {"CloseButton", "Button"}}});
        // Lists no logout buttons, because OptionAMLoad reads only the shared references.
        Meta::RegisterBindingContract({"UI.OptionAMLoad",
                                       "ui",
                                       folder + OptionAMLoad::kTemplatePath + ".prefab",
                                       {{"", "UI.OptionAMLoad"},
                                        {"Buttons/Google", "Button"},
                                        {"Buttons/Facebook", "Button"},
                                        {"Buttons/Apple", "Button"},
                                        {"CloseButton", "Button"}}});
        Meta::RegisterBindingContract({"UI.OptionAMLoadCheckPopup",
                                       "ui",
                                       folder + OptionAMLoadCheckPopup::kTemplatePath + ".prefab",
                                       {{"", "UI.OptionAMLoadCheckPopup"},
                                        {"Title", "Text"},
                                        {"Desc", "Text"},
                                        {"OkButton", "Button"},
                                        {"CloseButton", "Button"}}});
        return true;
    }();
    (void)registered;
}

}  // namespace UI
