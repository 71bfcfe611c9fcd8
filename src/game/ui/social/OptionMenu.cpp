#include "game/ui/social/OptionMenu.h"

#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/GameConsts.h"
#include "game/meta/ComponentRegistry.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/Music.h"
#include "game/ui/account/AccountPopups.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/scene/SceneEnv.h"
#include "game/ui/social/NicknameChange.h"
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

WorldEntity* UIListener() {
    World::WorldFacade* world = Social::SocialEnv::Current().world;
    return world != nullptr ? world->Context().worldListenerUIEntity() : nullptr;
}

}  // namespace

struct OptionMenu::Listener final : IWorldUserAnyNickNameListener {
    explicit Listener(OptionMenu& m) : menu(m) {}
    void OnWorldUserAnyNickName(WorldEntity*, const std::string&) override { menu.RefreshNickname(); }
    OptionMenu& menu;
};

OptionMenu::OptionMenu() : listener_(std::make_unique<Listener>(*this)) {}
OptionMenu::OptionMenu(const OptionMenu& o)
    : ModalUI(o),
      BGMVolumeSlider(o.BGMVolumeSlider),
      SFXVolumeSlider(o.SFXVolumeSlider),
      NickNameText(o.NickNameText),
      NeverSleepToggleAnimator(o.NeverSleepToggleAnimator),
      CloseButton(o.CloseButton),
      listener_(std::make_unique<Listener>(*this)) {}

OptionMenu::~OptionMenu() {
    if (!listening_) return;
    if (WorldEntity* e = UIListener(); e != nullptr && e->hasWorldUserAnyNickNameListener()) e->RemoveWorldUserAnyNickNameListener(listener_.get());
}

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
    BindMenuClick(self->Find(kNicknamePanelPath), [this] { OnClickNicknamePanel(); });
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

    if (WorldEntity* e = UIListener()) {
        e->AddWorldUserAnyNickNameListener(listener_.get());
        listening_ = true;
    }
    RefreshNickname();
    RefreshNeverSleep();
}

namespace {
// The own nickname; empty while none is set.
std::string OwnNickname() {
    World::WorldFacade* world = Social::SocialEnv::Current().world;
    auto* user = world != nullptr ? world->GetUserSelf() : nullptr;
    return user != nullptr && World::WorldFacade::IsUserNicknameSet(*user) ? world->GetUserNickname(*user) : std::string();
}
}  // namespace

void OptionMenu::RefreshNickname() {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    std::string nickname = OwnNickname();
    if (nickname.empty()) nickname = SceneText(std::string(GameConsts::Account::DefaultNicknameTextID));
    SetObjectText(NickNameText.Resolve(*self), nickname);
}

void OptionMenu::OnClickNicknamePanel() {
    const auto& push = Social::SocialEnv::Current().pushModal;
    Engine::SceneObject* window = push ? push(OptionChangeNickname::kTemplatePath) : nullptr;
    if (auto* change = window != nullptr ? window->GetComponent<OptionChangeNickname>() : nullptr) change->Init(OwnNickname());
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
        RegisterNicknameChangeTypes();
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
                                        {OptionMenu::kNicknamePanelPath, "Button"},
                                        {OptionMenu::kNeverSleepTogglePath, "Button"},
                                        {OptionMenu::kStopAccountPath, "Button"},
                                        {"CloseButton", "Button"}}});
        return true;
    }();
    (void)registered;
}

}  // namespace UI
