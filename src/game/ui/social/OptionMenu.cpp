#include "game/ui/social/OptionMenu.h"

#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/base/GameConsts.h"
#include "game/meta/ComponentRegistry.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/Music.h"
#include "game/ui/account/AccountPopups.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/scene/SceneEnv.h"
#include "game/ui/social/SocialEnv.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/SettingsStore.h"

namespace UI {

namespace {

Engine::SettingsStore* Settings() { return SceneEnv::Current().settings; }

void BindMenuClick(Engine::SceneObject* object, std::function<void()> action) {
    if (object == nullptr) return;
    if (auto* button = object->GetComponent<ButtonComponents::BaseButton>()) button->onClick.AddListener(std::move(action));
    else if (auto* dark = object->GetComponent<ButtonComponents::DarkableButton>()) dark->onClick.AddListener(std::move(action));
    else if (auto* plain = object->GetComponent<Engine::Button>()) plain->onClick.AddListener(std::move(action));
}

}  // namespace

void OptionMenu::Awake() {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    if (auto* s = BGMVolumeSlider.ResolveComponent<Engine::Slider>(*self))
        s->onValueChanged.AddListener([this](float v) { OnValueChangedBGMVolumeSlider(v); });
    if (auto* s = SFXVolumeSlider.ResolveComponent<Engine::Slider>(*self))
        s->onValueChanged.AddListener([this](float v) { OnValueChangedSFXVolumeSlider(v); });
    BindMenuClick(CloseButton.Resolve(*self), [this] { CloseModal(); });
    BindMenuClick(self->Find(kNeverSleepTogglePath), [this] { OnClickNeverSleepToggle(); });
    BindMenuClick(self->Find(kStopAccountPath), [this] { OnClickStopAccount(); });
    // The settings are written to their file when the menu goes.
    OnClose.AddListener([] {
        if (Engine::SettingsStore* store = Settings()) {
            try {
                store->Save();
            } catch (const Engine::SettingsStoreError&) {
                // The changes stay pending and go with the next save.
            }
        }
    });
}

void OptionMenu::Start() {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    const Engine::SettingsStore* store = Settings();
    const float bgm = store ? store->GetFloat(kBgmVolumeKey, 1.0f) : 1.0f;
    const float sfx = store ? store->GetFloat(kSfxVolumeKey, 1.0f) : 1.0f;
    if (auto* s = BGMVolumeSlider.ResolveComponent<Engine::Slider>(*self)) s->SetValueWithoutNotify(bgm);
    if (auto* s = SFXVolumeSlider.ResolveComponent<Engine::Slider>(*self)) s->SetValueWithoutNotify(sfx);

    std::string nickname;
    if (World::WorldFacade* world = Social::SocialEnv::Current().world) {
        if (auto* user = world->GetUserSelf(); user != nullptr && World::WorldFacade::IsUserNicknameSet(*user))
            nickname = world->GetUserNickname(*user);
    }
    if (nickname.empty()) nickname = SceneText(std::string(GameConsts::Account::DefaultNicknameTextID));
    SetObjectText(NickNameText.Resolve(*self), nickname);
    RefreshNeverSleep();
}

void OptionMenu::OnValueChangedBGMVolumeSlider(float value) {
    if (Sound::BGMPlayer* bgm = SceneEnv::Current().bgm) bgm->SetVolume(value);
    if (Engine::SettingsStore* store = Settings()) store->SetFloat(kBgmVolumeKey, value);
}

void OptionMenu::OnValueChangedSFXVolumeSlider(float value) {
    Controllers::AudioController::SetSFXVolume(value);
    if (Engine::SettingsStore* store = Settings()) store->SetFloat(kSfxVolumeKey, value);
}

bool OptionMenu::NeverSleepOn() const {
    const Engine::SettingsStore* store = Settings();
    return (store ? store->GetInt(kNeverSleepKey, 1) : 1) == 1;
}

void OptionMenu::OnClickNeverSleepToggle() {
    const bool on = !NeverSleepOn();
    if (Engine::SettingsStore* store = Settings()) store->SetInt(kNeverSleepKey, on ? 1 : 0);
    RefreshNeverSleep();
    if (const auto& setNeverSleep = SceneEnv::Current().setNeverSleep) setNeverSleep(on);
}

void OptionMenu::RefreshNeverSleep() {
    Engine::SceneObject* self = gameObject();
    Engine::SceneObject* toggle = self ? NeverSleepToggleAnimator.Resolve(*self) : nullptr;
    if (toggle == nullptr) return;
    const bool on = NeverSleepOn();
    if (auto* animator = toggle->GetComponent<Engine::ParamAnimator>()) animator->SetBool("Selected", on);
    // The switch's knob shows the state too where the animator has no states for it.
    if (Engine::SceneObject* knob = toggle->Find("On")) knob->SetActive(on);
}

void OptionMenu::OnClickStopAccount() { OpenAccountStopPopup(); }

void RegisterOptionMenuTypes() {
    static const bool registered = [] {
        using Meta::ComponentFields;
        using Meta::PutRef;
        using nlohmann::json;
        Meta::RegisterComponent<OptionMenu>(
            "UI.OptionMenu",
            [](ComponentFields& f, OptionMenu& m) {
                ReadModalUIFields(f, m);
                m.BGMVolumeSlider = f.Ref("BGMVolumeSlider");
                m.SFXVolumeSlider = f.Ref("SFXVolumeSlider");
                m.NickNameText = f.Ref("NickNameText");
                m.NeverSleepToggleAnimator = f.Ref("NeverSleepToggleAnimator");
                m.CloseButton = f.Ref("CloseButton");
            },
            [](const OptionMenu& m, json& out) {
                WriteModalUIFields(m, out);
                PutRef(out, "BGMVolumeSlider", m.BGMVolumeSlider);
                PutRef(out, "SFXVolumeSlider", m.SFXVolumeSlider);
                PutRef(out, "NickNameText", m.NickNameText);
                PutRef(out, "NeverSleepToggleAnimator", m.NeverSleepToggleAnimator);
                PutRef(out, "CloseButton", m.CloseButton);
            });
        const std::string asset = std::string("Assets/Editor/Resources/TypeB/UI/") + OptionMenu::kTemplatePath + ".prefab";
        Meta::RegisterBindingContract({"UI.OptionMenu",
                                       "ui",
                                       asset,
                                       {{"", "UI.OptionMenu"},
                                        {"Settings/BGMVolumeSlider", "Slider"},
                                        {"Settings/SFXVolumeSlider", "Slider"},
                                        {"Profile/NickNameText", "Text"},
                                        {OptionMenu::kNeverSleepTogglePath, "Button"},
                                        {OptionMenu::kStopAccountPath, "Button"},
                                        {"CloseButton", "Button"}}});
        return true;
    }();
    (void)registered;
}

}  // namespace UI
