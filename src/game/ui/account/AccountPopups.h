#pragma once
// The account popups: the level-up popup the level-up watcher opens, and the two popups of the
// account deletion (the phrase the player types to confirm, then the last check that sends the
// deletion and restarts the game).
#include <cstdint>
#include <memory>
#include <vector>

#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"

namespace ZR::Res {
struct AddValuResult;
}

namespace UI {
class UIBattle;
}

namespace UI {

class AccountLevelUpPopup final : public ModalUI {
public:
    static constexpr const char* kTemplatePath = "OptionMenu/AccountLevelUpPopup";
    static constexpr const char* kLevelUpSfx = "UI_USER_LEVELUP_001";
    static constexpr const char* kLevelUpTrigger = "levelup";

    AccountLevelUpPopup() = default;
    AccountLevelUpPopup(const AccountLevelUpPopup& o);
    ~AccountLevelUpPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AccountLevelUpPopup>(*this); }

    Engine::ObjectRef OldLevelText, LevelText, ValuIconGrid;

    // Shows the two levels and the final valuable of the first reward (none without a reward),
    // then plays the level-up sound and animation.
    void Init(std::int32_t oldLevel, std::int32_t newLevel, const std::vector<ZR::Res::AddValuResult>& results);
    void OnAndroidBackButton() override { CloseModal(); }
};

class AccountStopPopup final : public ModalUI {
public:
    static constexpr const char* kTemplatePath = "OptionMenu/AccountStopPopup";
    // The phrase the player types, character for character, to confirm the deletion.
    static constexpr const char* kConfirmTextID = "PopUp_Secession_Text_06";

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AccountStopPopup>(*this); }
    Engine::ObjectRef ifStopStr, btnStop;

    void Awake() override;
    // The stop button is Normal while the typed text equals the phrase, Dark otherwise.
    void Update() override;
    bool Matches() const;
    void OnClickStop();
    void OnAndroidBackButton() override { CloseModal(); }
};

class AccountStopCheckPopup final : public ModalUI {
public:
    static constexpr const char* kTemplatePath = "OptionMenu/AccountStopCheckPopup";
    static constexpr const char* kStopButtonPath = "btnStop";

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AccountStopCheckPopup>(*this); }
    void Awake() override;
    // Sends the deletion; an accepted one tells the player and restarts the game on OK, a refused
    // one leaves the popup open.
    void OnClickStop();
    void OnAndroidBackButton() override { CloseModal(); }
};

// What the options menu's stop-account button does: the phrase popup over the hub's open
// modals (none without a hub).
Engine::SceneObject* OpenAccountStopPopup(UIBattle* hub);

void RegisterAccountTemplateTypes();

}  // namespace UI
