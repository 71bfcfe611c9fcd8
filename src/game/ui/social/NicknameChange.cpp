/*
 * Runs the change of a player's nickname from text entry to server reply, and registers the two
 * components involved for templates. Init seeds the kept names and the price; each edit then
 * passes through the byte cut into _nickname, which is compared with current_ to set the submit
 * button's look. A click runs the local checks, opens the loading screen and sends the name, and
 * OnReply either shows a refusal or logs the change and closes the window. Callbacks that can
 * outlive the window test alive_ before touching it.
 */
#include "game/ui/social/NicknameChange.h"

#include <functional>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/base/GameEnums.h"
#include "game/base/encoding/Utils.h"
#include "game/meta/ComponentRegistry.h"
#include "game/protocol/AccountReplies.h"
#include "game/ui/boards/CostBoard.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/SceneEnv.h"
#include "game/ui/social/NicknameRules.h"
#include "game/ui/social/SocialEnv.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGacha.h"
#include "platform/engine/Controls.h"

namespace UI {

namespace {

using Dark = ButtonComponents::DarkableButton;
constexpr const char* kPopupSfx = "UI_MESSAGE_POPUP";
constexpr const char* kTitleID = "OPTION_CHANGE_NICKNAME";

// Accepts a component or a ServiceSet pointer; the reply callback needs the latter, since it may
// run when the window no longer exists.
template <class At>
const Social::SocialEnv& Env(const At& at) {
    return Social::SocialEnv::Of(at);
}

}  // namespace

// Copies only the authored references. The names and the price start empty until Init, and the
// copy gets its own alive_ flag, so destroying one window does not silence the callbacks of
// another.
OptionChangeNickname::OptionChangeNickname(const OptionChangeNickname& o)
    : ModalUI(o), NicknameInputField(o.NicknameInputField), InputField(o.InputField), SubmitButton(o.SubmitButton), CostBoard(o.CostBoard) {}

// Pending callbacks hold this flag weakly, so after this point they skip the window instead of
// using a dangling this.
OptionChangeNickname::~OptionChangeNickname() { *alive_ = false; }

void OptionChangeNickname::Awake() {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    if (auto* button = SubmitButton.ResolveComponent<Dark>(*self)) button->onClick.AddListener([this] { OnClickSubmitButton(); });
    if (auto* input = NicknameInputField.ResolveComponent<Engine::InputField>(*self))
        input->onValueChanged.AddListener([this](const std::string& v) { OnValuChangedNicknameInputField(v); });
}

// Sets both names to the same value, so the window opens with the submit button dark until the
// text differs.
void OptionChangeNickname::Init(const std::string& nickname) {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    current_ = nickname;
    _nickname = nickname;
    if (auto* input = NicknameInputField.ResolveComponent<Engine::InputField>(*self)) input->SetTextWithoutNotify(nickname);
    UpdateSubmitButton();
    if (auto* filtered = InputField.ResolveComponent<Engine::InputField>(*self))
        filtered->onValidateInput = [](const std::string&, std::size_t, const std::string& added) {
            return Nickname::FilterNicknameCharacter(added);
        };
    // The price of this change, read once.
    World::WorldFacade* world = Env(*this).world;
    // Null also when there is no world or no own user yet; the board then shows 0 diamonds and the
    // click skips the balance check.
    price_ = world != nullptr && world->GetUserSelf() != nullptr ? world->GetNicknameChangeCostNext() : nullptr;
    if (auto* board = CostBoard.ResolveComponent<UI::CostBoard>(*self)) {
        if (price_) board->SetCostValu(*price_, true);
        else board->SetCost(CrnType::diamond, 0, true);
    }
}

void OptionChangeNickname::OnValuChangedNicknameInputField(const std::string& value) {
    // The limit counts bytes, not characters, so a name in a multi-byte script is cut after fewer
    // letters than a Latin one.
    const std::string cut = Nickname::CutToBytes(value);
    _nickname = cut;
    // Writes back only when something was cut off, and without notifying, so this handler is not
    // entered again by its own correction.
    if (cut != value)
        if (auto* input = gameObject() ? NicknameInputField.ResolveComponent<Engine::InputField>(*gameObject()) : nullptr)
            input->SetTextWithoutNotify(cut);
    UpdateSubmitButton();
}

void OptionChangeNickname::UpdateSubmitButton() {
    auto* button = gameObject() ? SubmitButton.ResolveComponent<Dark>(*gameObject()) : nullptr;
    if (button == nullptr) return;
    // Only sets the look: OnClickSubmitButton repeats both tests and answers each with its own
    // toast.
    const bool dark = _nickname.empty() || _nickname == current_;
    button->SetButtonState(dark ? Dark::ButtonState::Dark : Dark::ButtonState::Normal, false);
}

void OptionChangeNickname::OnClickSubmitButton() {
    const Social::SocialEnv& env = Env(*this);
    // Every check that can return early comes before the loading screen opens, because only a
    // server reply closes it.
    if (_nickname.empty()) {
        if (env.toast) env.toast("TOASTMSG_FAIL_CHANGENAME_CAN_NOT_USE");
        return;
    }
    if (_nickname == current_) {
        if (env.toast) env.toast("TOASTMSG_FAIL_CHANGENAME_NOT_CHANGE");
        return;
    }
    // The edition's blocked-word check (both editions' checkers let every word pass; the server
    // has the last word).
    const auto checker = Utilities::BlockedWorldHelper::Create(SceneEnv::Of(*this).publishEdition);
    checker->Init();
    if (checker->IsBlockedWord(_nickname)) {
        if (env.messagePopup) env.messagePopup(kTitleID, "OPTION_CHANGE_NICKNAME_WRONG_WORD", kPopupSfx);
        return;
    }
    World::WorldFacade* world = env.world;
    if (world == nullptr) return;
    // Kept apart because OnReply overwrites current_ before the change is logged.
    oldNickname_ = current_;
    if (price_ && !World::HasConsumable(*world, *price_)) {
        if (env.toastNotEnough) env.toastNotEnough(*price_);
        return;
    }
    if (env.openLoading) env.openLoading(kLoadingID);
    std::weak_ptr<bool> alive = alive_;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    // Builds the success and failure callbacks from one body, with ok telling them apart. Loading
    // is closed through the captured services before the alive test, so it goes away even if the
    // window was destroyed while waiting.
    auto reply = [this, alive, services](bool ok) {
        return [this, alive, services, ok](const ZR::Res::PlayerSetNickname& r) {
            if (const auto& close = Env(services).closeLoading) close(kLoadingID);
            if (auto a = alive.lock(); a && *a) OnReply(r, ok);
        };
    };
    world->CallSetNickname(_nickname, reply(true), reply(false));
}

std::string OptionChangeNickname::RefusalMessage(const std::string& fec) {
    if (fec == "NICKNAME_TOO_SHORT") return "OPTION_CHANGE_NICKNAME_NICKNAME_TOO_SHORT";
    if (fec == "NICKNAME_TOO_LONG") return "OPTION_CHANGE_NICKNAME_NICKNAME_TOO_LONG";
    if (fec == "NICKNAME_INVALID") return "OPTION_CHANGE_NICKNAME_NICKNAME_INVALID";
    // Uses a toast's text key, yet OnReply shows it in the message popup like the other refusals.
    if (fec == "NICKNAME_DUPL") return "TOASTMSG_FAIL_CHANGENAME_DUPLICATE";
    return {};
}

void OptionChangeNickname::OnReply(const ZR::Res::PlayerSetNickname& reply, bool ok) {
    const Social::SocialEnv& env = Env(*this);
    // A refusal leaves the window open and current_ unchanged, so the player can edit the name and
    // submit again.
    if (!ok) {
        const std::string message = RefusalMessage(reply.fec);
        if (!message.empty() && env.messagePopup) env.messagePopup(kTitleID, message, kPopupSfx);
        return;
    }
    current_ = _nickname;
    // Both names are equal now, so this turns the button dark.
    UpdateSubmitButton();
    ZR::GameLog::GameLog::Log(ZR::GameLog::LogData::common_nickname(oldNickname_, _nickname));
    std::weak_ptr<bool> alive = alive_;
    // May run long after this method returns, hence its own alive test; without the popup port it
    // runs at once.
    auto closeWindow = [this, alive] {
        if (auto a = alive.lock(); a && *a) CloseModal();
    };
    if (env.messagePopupThen) env.messagePopupThen(kTitleID, "OPTION_CHANGE_NICKNAME_SUCCESS", kPopupSfx, closeWindow);
    else closeWindow();
}

// Detects focus changes by comparing with the previous frame. With "Ann" in the field, selecting
// it stores "Ann" and clears the input; leaving it empty restores "Ann", while leaving it with
// "Bob" keeps "Bob".
void NickNameInputField::Update() {
    auto* input = gameObject() ? gameObject()->GetComponent<Engine::InputField>() : nullptr;
    if (input == nullptr) return;
    const bool focused = input->isFocused();
    if (focused && !wasFocused_) {
        _oldText = input->text();
        input->SetText("");
    } else if (!focused && wasFocused_ && input->text().empty()) {
        input->SetText(_oldText);
    }
    // Must come last, since both branches above need the previous frame's value.
    wasFocused_ = focused;
}

void RegisterNicknameChangeTemplateTypes() {
    // The static initialiser makes repeated calls harmless: registration runs on the first one
    // only.
    static const bool registered = [] {
        using Meta::ComponentFields;
        using Meta::PutRef;
        using nlohmann::json;
        Meta::RegisterComponent<OptionChangeNickname>(
            "UI.OptionChangeNickname",
            [](ComponentFields& f, OptionChangeNickname& w) {
                ReadModalUIFields(f, w);
                w.NicknameInputField = f.Ref("NicknameInputField");
                w.InputField = f.Ref("InputField");
                w.SubmitButton = f.Ref("SubmitButton");
                w.CostBoard = f.Ref("CostBoard");
            },
            [](const OptionChangeNickname& w, json& out) {
                WriteModalUIFields(w, out);
                PutRef(out, "NicknameInputField", w.NicknameInputField);
                PutRef(out, "InputField", w.InputField);
                PutRef(out, "SubmitButton", w.SubmitButton);
                PutRef(out, "CostBoard", w.CostBoard);
            });
        Meta::RegisterComponent<NickNameInputField>(
            "UI.NickNameInputField", [](ComponentFields&, NickNameInputField&) {}, [](const NickNameInputField&, json&) {});
        const std::string asset = std::string("Assets/Editor/Resources/TypeB/UI/") + OptionChangeNickname::kTemplatePath + ".prefab";
        // The input and UI.NickNameInputField are listed under the same name because Update looks
        // for the input on its own object.
        Meta::RegisterBindingContract({"UI.OptionChangeNickname",
                                       "ui",
                                       asset,
                                       {{"", "UI.OptionChangeNickname"},
                                        {"NicknameInputField", "InputField"},
                                        {"NicknameInputField", "UI.NickNameInputField"},
                                        {"SubmitButton", "UI.ButtonComponents.DarkableButton"},
                                        {"CostBoard", "UI.CostBoard"}}});
        return true;
    }();
    (void)registered;
}

}  // namespace UI
