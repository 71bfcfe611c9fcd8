#pragma once
// The own public profile's small windows: the portrait popup (a hero the player has obtained
// becomes his account icon), the greeting popup (the short text other players read in his
// profile) and the level label that shows the own account level wherever a template puts it.
#include <memory>
#include <string>
#include <vector>

#include "game/ui/framework/MenuUI.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ObjectRef.h"

namespace ZR {
struct FuncResBase;
}
namespace UI::Icons {
class AccountIcon;
}

namespace UI {

// An account icon from the interface pool under `slot`, scaled to fit it, its touch panel hidden;
// given back with ReturnOwnPortrait (which tolerates an icon already gone with its parent).
struct PooledPortrait {
    Icons::AccountIcon* icon = nullptr;
    std::weak_ptr<Engine::SceneObject> alive;
};
void TakeOwnPortrait(PooledPortrait& held, Engine::SceneObject* slot, const std::string& portraitID);
void ReturnOwnPortrait(PooledPortrait& held);

class ChangeAccountIconPopup final : public ModalUI {
public:
    static constexpr const char* kTemplatePath = "OptionMenu/AccountIconPopup";
    static constexpr const char* kLoadingID = "SetUserPortrait";
    static constexpr const char* kSelectButtonPath = "SelectButton";

    ChangeAccountIconPopup() = default;
    ChangeAccountIconPopup(const ChangeAccountIconPopup& o);
    ~ChangeAccountIconPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ChangeAccountIconPopup>(*this); }

    Engine::ObjectRef AccountIconSlot, SkinNameText, FamilyNameText, AccountIconGrid;

    void Awake() override;
    // Fills the grid with the portraits of heroes obtained at least once, in table order, and
    // picks the current portrait.
    void Init();
    void OnClickAccountIcon(int index);
    void SetPortraitID(const std::string& portraitID);
    void OnClickSelectButton();
    void OnAndroidBackButton() override;

    const std::string& PortraitID() const { return portraitID_; }
    const std::vector<std::string>& Choices() const { return choices_; }

private:
    void Refresh();
    void CleanUpViews();
    std::string portraitID_;
    std::vector<std::string> choices_;
    PooledPortrait preview_;
    bool closeRegistered_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class ChangeGreetingPopup final : public ModalUI {
public:
    static constexpr const char* kTemplatePath = "OptionMenu/SalutationChangePopup";
    static constexpr const char* kLoadingID = "player/setGreeting";
    static constexpr const char* kChangeButtonPath = "ChangeButton";

    ChangeGreetingPopup() = default;
    ChangeGreetingPopup(const ChangeGreetingPopup& o);
    ~ChangeGreetingPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ChangeGreetingPopup>(*this); }

    Engine::ObjectRef GreetingInputField;

    void Awake() override;
    void Start() override;
    void OnClickChangeButton();
    void OnAndroidBackButton() override { CloseModal(); }

    // What a refusal of the server shows: a toast, a message popup, or nothing.
    enum class Refusal { None, Toast, Message };
    struct RefusalView {
        Refusal kind = Refusal::None;
        std::string textID;
    };
    static RefusalView RefusalFor(const std::string& fec);

private:
    void OnReply(const ZR::FuncResBase& reply, bool ok, const std::string& sent);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Shows "LEVEL" with the own account level as two digits (7 reads 07), following every change.
class UserIcon final : public Engine::Behaviour {
public:
    UserIcon();
    UserIcon(const UserIcon& o);
    ~UserIcon() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UserIcon>(*this); }

    Engine::ObjectRef LevelText;

    void Awake() override;
    void Start() override;
    void Show(int level);

private:
    struct Listener;
    void StopListening();
    std::unique_ptr<Listener> listener_;
    bool listening_ = false;
};

void RegisterProfilePopupTemplateTypes();

}  // namespace UI
