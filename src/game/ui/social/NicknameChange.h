#pragma once
// The nickname window of the options menu: the input takes letters and numbers only and keeps at
// most the nickname's byte length; the window shows the price of the change (the first change is
// free), refuses an empty or unchanged name and one the player cannot pay for, and sends the name
// to the server, whose refusals it shows as messages.
#include <memory>
#include <string>

#include "game/base/types/Valu.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"

namespace ZR::Res {
struct PlayerSetNickname;
}

namespace UI {

class OptionChangeNickname final : public ModalUI {
public:
    static constexpr const char* kTemplatePath = "OptionMenu/OptionChangeNickname";
    static constexpr const char* kLoadingID = "player/setNickname";

    OptionChangeNickname() = default;
    OptionChangeNickname(const OptionChangeNickname& o);
    ~OptionChangeNickname() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OptionChangeNickname>(*this); }

    // The input whose text is shown and edited, and the one the character filter goes on (the
    // template may point both at one input).
    Engine::ObjectRef NicknameInputField, InputField, SubmitButton, CostBoard;

    void Awake() override;
    void Init(const std::string& nickname);
    void OnValuChangedNicknameInputField(const std::string& value);
    void UpdateSubmitButton();
    void OnClickSubmitButton();
    void OnAndroidBackButton() override { CloseModal(); }

    const std::string& Nickname() const { return _nickname; }
    // The message a refusal code of the server shows; empty for codes that show nothing.
    static std::string RefusalMessage(const std::string& fec);

private:
    void OnReply(const ZR::Res::PlayerSetNickname& reply, bool ok);
    std::string _nickname;
    std::string current_;  // the nickname the window opened with
    std::string oldNickname_;  // the nickname before the change that was sent
    ZR::Types::Valu::ValuPtr price_;  // none: the change is free
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The nickname input's own part: selecting it keeps its text aside and empties it; leaving it
// empty puts the kept text back.
class NickNameInputField final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NickNameInputField>(*this); }
    void Update() override;

private:
    std::string _oldText;
    bool wasFocused_ = false;
};

void RegisterNicknameChangeTemplateTypes();

}  // namespace UI
