#pragma once
// The options menu: the device-local settings (music and sound-effect volumes, the never-sleep
// switch) kept in the settings store and saved when the menu closes, the own nickname, and the
// way to the account deletion popups.
#include <memory>

#include "game/ui/framework/MenuUI.h"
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

    OptionMenu();
    OptionMenu(const OptionMenu& o);
    ~OptionMenu() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OptionMenu>(*this); }

    Engine::ObjectRef BGMVolumeSlider, SFXVolumeSlider, NickNameText, NeverSleepToggleAnimator, CloseButton;

    void Awake() override;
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
    bool NeverSleepOn() const;

private:
    struct Listener;
    void RefreshNeverSleep();
    std::unique_ptr<Listener> listener_;
    bool listening_ = false;
};

void RegisterOptionMenuTypes();

}  // namespace UI
