#pragma once
// The small windows only the options menu opens: the language window (a language switched on is
// the selection; the change button stores it and restarts the game), the community window (the
// community addresses of the texts) and the account-management window (the way to linking and
// loading the account).
#include <memory>
#include <vector>

#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"

namespace UI {

class OptionLanguage final : public ModalUI {
public:
    static constexpr const char* kTemplatePath = "OptionMenu/OptionLanguage";
    // The engine's language numbers.
    static constexpr int kKorean = 23, kEnglish = 10, kJapanese = 22, kChineseSimplified = 40, kChineseTraditional = 41, kGerman = 15,
                         kFrench = 14, kThai = 36;
    // The languages the window offers, whatever toggles it holds.
    static bool IsOffered(int language);

    struct LanguageToggle {
        int Language = 0;
        Engine::ObjectRef Toggle;
    };

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OptionLanguage>(*this); }

    std::vector<LanguageToggle> LanguageToggles;
    Engine::ObjectRef ChangeButton;

    void Awake() override;
    void Start() override;
    // A toggle switched on selects its language; switching off does nothing.
    void OnValueChangedToggle(int language, bool on);
    void OnClickChangeButton();
    void OnAndroidBackButton() override { CloseModal(); }
    int Selection() const { return selected_; }

private:
    void RefreshChangeButton();
    int selected_ = 0;
};

class OptionCommunity final : public ModalUI {
public:
    static constexpr const char* kTemplatePath = "OptionMenu/OptionCommunity";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OptionCommunity>(*this); }

    Engine::ObjectRef btnFacebook, btnCafe;

    void Awake() override;
    // The second community button shows only in Korean.
    void Init();
    void OnClickFacebookButton();
    void OnClickNaverCafe();
    void OnAndroidBackButton() override { CloseModal(); }
};

class OptionAccountManage final : public ModalUI {
public:
    static constexpr const char* kTemplatePath = "OptionMenu/OptionAccountManage";
    static constexpr const char* kConnectPath = "ConnectButton";
    static constexpr const char* kLoadPath = "LoadButton";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OptionAccountManage>(*this); }

    void Awake() override;
    void OnClickConnectButton();
    void OnClickLoadButton();
    void OnAndroidBackButton() override { CloseModal(); }
};

void RegisterOptionWindowTemplateTypes();

}  // namespace UI
