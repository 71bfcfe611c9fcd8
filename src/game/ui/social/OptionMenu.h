#pragma once
// The options menu: the device-local settings (music and sound-effect volumes, the never-sleep
// switch) kept in the settings store and saved when the menu closes, the own nickname, greeting
// and account icon with the windows that change them, and the way to the account deletion popups.
#include <memory>

#include "game/ui/framework/MenuUI.h"
#include "game/ui/social/ProfilePopups.h"
#include "platform/engine/ObjectRef.h"

namespace UI {

class OptionMenu final : public ModalUI {
public:
    static constexpr const char* kTemplatePath = "OptionMenu/OptionMenu";
    static constexpr const char* kBgmVolumeKey = "zr.bgm.volume";
    static constexpr const char* kSfxVolumeKey = "zr.sfx.volume";
    static constexpr const char* kNeverSleepKey = "zr.neversleep.on";
    // Child paths of the buttons the menu binds.
    static constexpr const char* kNeverSleepTogglePath = "Settings/NeverSleepToggle";
    static constexpr const char* kStopAccountPath = "Account/StopAccountButton";
    static constexpr const char* kNicknamePanelPath = "Profile";
    static constexpr const char* kGreetingPanelPath = "GreetingPanel";
    static constexpr const char* kAccountIconPath = "AccountIconButton";
    static constexpr const char* kPushTogglePath = "Settings/PushToggle";
    static constexpr const char* kNightPushTogglePath = "Settings/NightPushToggle";
    static constexpr const char* kCopyUserIDPath = "Info/UserIDCopyButton";
    static constexpr const char* kAccountManagePath = "Buttons/AccountButtonPanel/Button";
    static constexpr const char* kLanguagePath = "Buttons/LanguageButtonPanel/Button";
    static constexpr const char* kCommunityPath = "Buttons/CommunityButtonPanel/Button";
    static constexpr const char* kCustomerPath = "Buttons/CustomerButtonPanel/Button";
    static constexpr const char* kServiceAgreePath = "Buttons/ServiceAgreeButton";
    static constexpr const char* kChatServerPath = "Account/ChatServerButton";
    static constexpr const char* kServerPath = "Account/ServerButton";
    static constexpr const char* kVIPPath = "Account/VIPButton";
    static constexpr const char* kAgreeLoadingID = "account/setAgree";

    OptionMenu();
    OptionMenu(const OptionMenu& o);
    ~OptionMenu() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OptionMenu>(*this); }

    Engine::ObjectRef BGMVolumeSlider, SFXVolumeSlider, NickNameText, NeverSleepToggleAnimator, CloseButton;
    Engine::ObjectRef GreetingText, AccountIconSlot;
    Engine::ObjectRef LanguageText, UserIDText, UserServerIDText, UserStageText, LevelText, AccountPowerText;
    Engine::ObjectRef pushToggleAnim, nightPushToggleAnim;
    Engine::ObjectRef AccountButtonPanel, LanguageButtonPanel, CommunityButtonPanel, CustomerButtonPanel;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnAndroidBackButton() override { CloseModal(); }

    void OnValueChangedBGMVolumeSlider(float value);
    void OnValueChangedSFXVolumeSlider(float value);
    // 1 becomes 0, anything else 1; the switch and the screen's sleep follow.
    void OnClickNeverSleepToggle();
    void OnClickStopAccount();
    // Opens the nickname window with the own nickname (empty while none is set).
    void OnClickNicknamePanel();
    void RefreshNickname();
    // Opens the greeting popup; its closing refreshes the greeting line.
    void OnClickGreetingPanel();
    // Opens the portrait popup, filled at once.
    void OnClickAccountIcon();
    void RefreshGreeting();
    void RebuildAccountIcon();
    // Asks the server for the opposite of the stored consent.
    void OnClickPushToggle();
    void OnClickNightPushToggle();
    void SetPush(bool on);
    void SetPushNight(bool on);
    void CopyToClipboardUserId();
    void OnClickAccountManageButton();
    void OnClickLanguageButton();
    void OnClickOpenOptionCommunityButton();
    void OnClickServiceAgreeButton();
    void OnClickCSButton();
    // Opens the chat-channel choice, filled at once.
    void OnClickChangeChattingServer();
    // Opens the game-server choice.
    void OnClickChangeServer();
    // Opens the VIP window of the shop.
    void OnClickOpenOptionVIPButton();
    // The push consents the Start context holds (none: off).
    bool PushOn() const;
    bool NightPushOn() const;
    bool NeverSleepOn() const;

private:
    struct Listener;
    void RefreshNeverSleep();
    void RefreshPushSwitches();
    void FillProfileLines();
    void SendAgree(const std::string& name, bool on);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unique_ptr<Listener> listener_;
    bool listening_ = false;
    PooledPortrait icon_;
};

void RegisterOptionMenuTemplateTypes();

}  // namespace UI
