/*
 * Runs the options menu: Awake ties the controls to their handlers, Start loads the saved volumes,
 * subscribes to nickname and portrait changes and fills the text lines, and the enable and disable
 * steps take and return the account icon. Local settings go from a handler into the settings
 * store, where the switch reads them back, and reach the file on close. Push consents take a
 * longer way: the server's reply replaces the record in the Start context, and the switches are
 * redrawn from that record. The world, the windows and the other services are looked up at each
 * use and may be missing, so the methods test for null and fall back to defaults or do nothing.
 */
#include "game/ui/social/OptionMenu.h"

#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/GameConsts.h"
#include "game/meta/ComponentRegistry.h"
#include "game/meta/TextService.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/Music.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/SceneEnv.h"
#include "game/ui/social/NicknameChange.h"
#include "game/ui/social/SocialEnv.h"
#include "game/ui/social/SocialText.h"
#include "game/ui/social/OptionWindows.h"
#include "game/ui/social/ServerChoice.h"
#include "game/ui/social/VipScreen.h"
#include "game/ui/social/AccountLink.h"
#include "game/contexts/ContextRecords.h"
#include "contexts/StartContext.h"
#include "game/backend/gamelog/SDKHelper.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/protocol/AccountReplies.h"
#include "game/root/Contexts.h"
#include "game/ui/icons/IconSupport.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/SettingsStore.h"

namespace UI {

using ScreenSteps::SetPlainText;

namespace {

// The scenes' environment is the client's (the scene binding's), not one of the hub's services.
template <class At>
Engine::SettingsStore* Settings(const At& at) {
    return SceneEnv::Of(at).settings;
}

// Tries the two game button types before the plain engine button and binds the first one found, so
// one click never runs the action twice. A null object or one without any of the three is skipped
// silently, which lets a template leave a button out.
void BindMenuClick(Engine::SceneObject* object, std::function<void()> action) {
    if (object == nullptr) return;
    if (auto* button = object->GetComponent<ButtonComponents::BaseButton>()) button->onClick.AddListener(std::move(action));
    else if (auto* dark = object->GetComponent<ButtonComponents::DarkableButton>()) dark->onClick.AddListener(std::move(action));
    else if (auto* plain = object->GetComponent<Engine::Button>()) plain->onClick.AddListener(std::move(action));
}

// The entity that carries the UI's world listeners. It is looked up anew for both subscribing and
// unsubscribing instead of being kept, so the destructor gets null, not a stale pointer, when the
// environment no longer has a world.
template <class At>
WorldEntity* UIListener(const At& at) {
    World::WorldFacade* world = Social::SocialEnv::Of(at).world;
    return world != nullptr ? world->Context().worldListenerUIEntity() : nullptr;
}

}  // namespace

// Passes world changes on to the menu. The callbacks ignore the entity and value they are given,
// because the refresh methods read the own user's current data again; a change of another user
// therefore costs a redraw but cannot put a foreign name or portrait into the menu. It holds a
// plain reference, so it must be unsubscribed before its menu dies.
struct OptionMenu::Listener final : IWorldUserAnyNickNameListener, IWorldUserAnyPortraitListener {
    explicit Listener(OptionMenu& m) : menu(m) {}
    void OnWorldUserAnyNickName(WorldEntity*, const std::string&) override { menu.RefreshNickname(); }
    void OnWorldUserAnyPortrait(WorldEntity*, const std::string&) override { menu.RebuildAccountIcon(); }
    OptionMenu& menu;
};

OptionMenu::OptionMenu() : listener_(std::make_unique<Listener>(*this)) {}
// Written by hand because listener_ is a unique_ptr and its Listener refers to one particular
// menu: the copy needs a listener that points to itself. The members not named here start fresh,
// so a clone has its own alive_ flag, is not listening and holds no portrait. A new ObjectRef
// field must be added to this list, or clones made from the template lose it.
OptionMenu::OptionMenu(const OptionMenu& o)
    : ModalUI(o),
      BGMVolumeSlider(o.BGMVolumeSlider),
      SFXVolumeSlider(o.SFXVolumeSlider),
      NickNameText(o.NickNameText),
      NeverSleepToggleAnimator(o.NeverSleepToggleAnimator),
      CloseButton(o.CloseButton),
      GreetingText(o.GreetingText),
      AccountIconSlot(o.AccountIconSlot),
      LanguageText(o.LanguageText),
      UserIDText(o.UserIDText),
      UserServerIDText(o.UserServerIDText),
      UserStageText(o.UserStageText),
      LevelText(o.LevelText),
      AccountPowerText(o.AccountPowerText),
      pushToggleAnim(o.pushToggleAnim),
      nightPushToggleAnim(o.nightPushToggleAnim),
      AccountButtonPanel(o.AccountButtonPanel),
      LanguageButtonPanel(o.LanguageButtonPanel),
      CommunityButtonPanel(o.CommunityButtonPanel),
      CustomerButtonPanel(o.CustomerButtonPanel),
      listener_(std::make_unique<Listener>(*this)) {}

// The flag goes down first, so a consent reply that arrives from here on leaves the menu alone.
// The world entity was given a raw pointer to listener_, which is freed right after this body, so
// it has to be taken off the entity here.
OptionMenu::~OptionMenu() {
    *alive_ = false;
    ReturnOwnPortrait(icon_);
    // Set in Start once both listeners are added; a menu that was never started has nothing to
    // remove.
    if (!listening_) return;
    WorldEntity* e = UIListener(*this);
    if (e == nullptr) return;
    // Each listener component is checked before the removal, since the entity may have lost it in
    // the meantime.
    if (e->hasWorldUserAnyNickNameListener()) e->RemoveWorldUserAnyNickNameListener(listener_.get());
    if (e->hasWorldUserAnyPortraitListener()) e->RemoveWorldUserAnyPortraitListener(listener_.get());
}

// Binds handlers but shows no values; that is left to Start and OnEnable. Close button and sliders
// come from the template's references, the other buttons from fixed child paths under the menu's
// object, which the binding contract at the end of the file lists too.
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
    BindMenuClick(self->Find(kGreetingPanelPath), [this] { OnClickGreetingPanel(); });
    BindMenuClick(self->Find(kAccountIconPath), [this] { OnClickAccountIcon(); });
    BindMenuClick(self->Find(kPushTogglePath), [this] { OnClickPushToggle(); });
    BindMenuClick(self->Find(kNightPushTogglePath), [this] { OnClickNightPushToggle(); });
    BindMenuClick(self->Find(kCopyUserIDPath), [this] { CopyToClipboardUserId(); });
    BindMenuClick(self->Find(kAccountManagePath), [this] { OnClickAccountManageButton(); });
    BindMenuClick(self->Find(kLanguagePath), [this] { OnClickLanguageButton(); });
    BindMenuClick(self->Find(kCommunityPath), [this] { OnClickOpenOptionCommunityButton(); });
    BindMenuClick(self->Find(kCustomerPath), [this] { OnClickCSButton(); });
    BindMenuClick(self->Find(kServiceAgreePath), [this] { OnClickServiceAgreeButton(); });
    BindMenuClick(self->Find(kChatServerPath), [this] { OnClickChangeChattingServer(); });
    BindMenuClick(self->Find(kServerPath), [this] { OnClickChangeServer(); });
    BindMenuClick(self->Find(kVIPPath), [this] { OnClickOpenOptionVIPButton(); });
    // The account icon goes back to its pool and the settings to their file when the menu goes.
    OnClose.AddListener([this] {
        ReturnOwnPortrait(icon_);
        // The handlers have put their values into the store without saving, so this one save
        // covers all changes made while the menu was open. A failed save is caught here so that
        // the error does not escape into the closing of the menu.
        if (Engine::SettingsStore* store = Settings(*this)) {
            try {
                store->Save();
            } catch (const Engine::SettingsStoreError&) {
                // The changes stay pending and go with the next save.
            }
        }
    });
}

// Each time the menu becomes visible (a popup over it closed, say): the account icon is made
// again and the switches read their settings again; hidden, it gives the icon back.
void OptionMenu::OnEnable() {
    RebuildAccountIcon();
    RefreshNeverSleep();
    RefreshPushSwitches();
}

void OptionMenu::OnDisable() { ReturnOwnPortrait(icon_); }

// Fills what needs the world and the saved settings. Without a store, or with a key that was never
// written, both volumes show as full (1.0).
void OptionMenu::Start() {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    const Engine::SettingsStore* store = Settings(*this);
    const float bgm = store ? store->GetFloat(kBgmVolumeKey, 1.0f) : 1.0f;
    const float sfx = store ? store->GetFloat(kSfxVolumeKey, 1.0f) : 1.0f;
    // Set without notifying: Awake has already attached the change handlers, and a normal set
    // would send the loaded value back through them to the player and into the store.
    if (auto* s = BGMVolumeSlider.ResolveComponent<Engine::Slider>(*self)) s->SetValueWithoutNotify(bgm);
    if (auto* s = SFXVolumeSlider.ResolveComponent<Engine::Slider>(*self)) s->SetValueWithoutNotify(sfx);

    if (WorldEntity* e = UIListener(*this)) {
        // The nickname and portrait can change in a window above the menu; these two subscriptions
        // bring the change back here. The greeting has none and is refreshed when its popup
        // closes.
        e->AddWorldUserAnyNickNameListener(listener_.get());
        e->AddWorldUserAnyPortraitListener(listener_.get());
        listening_ = true;
    }
    RefreshNickname();
    RefreshGreeting();
    FillProfileLines();
    // The publisher edition has no account, language, community or customer-service panel.
    const bool publisher = SceneEnv::Of(*this).publishEdition;
    // Sets the active state both ways, so in the ordinary edition a panel saved as inactive in the
    // template is switched on. A panel whose reference does not resolve is skipped.
    for (const Engine::ObjectRef* panel : {&AccountButtonPanel, &LanguageButtonPanel, &CommunityButtonPanel, &CustomerButtonPanel})
        if (Engine::SceneObject* p = panel->Resolve(*self)) p->SetActive(!publisher);
}

namespace {
// The own nickname; empty while none is set.
template <class At>
std::string OwnNickname(const At& at) {
    World::WorldFacade* world = Social::SocialEnv::Of(at).world;
    auto* user = world != nullptr ? world->GetUserSelf() : nullptr;
    // The check for a set nickname comes first, so callers can tell "none" by the empty result and
    // choose their own fallback: RefreshNickname shows a default text, while the nickname window
    // is opened with the empty name.
    return user != nullptr && World::WorldFacade::IsUserNicknameSet(*user) ? world->GetUserNickname(*user) : std::string();
}
}  // namespace

// Runs from Start and from the nickname listener. The default text is put in for display alone and
// never reaches the nickname window, where it would look like a name the player had chosen.
void OptionMenu::RefreshNickname() {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    std::string nickname = OwnNickname(*this);
    if (nickname.empty()) nickname = SceneText(*this, std::string(GameConsts::Account::DefaultNicknameTextID));
    SetPlainText(NickNameText.Resolve(*self), nickname);
}

// Runs from Start and each time the greeting popup closes, whether or not the greeting was
// changed. Without a user or a greeting the line is emptied, so no text from the template stays
// visible.
void OptionMenu::RefreshGreeting() {
    Engine::SceneObject* self = gameObject();
    World::WorldFacade* world = Social::SocialEnv::Of(*this).world;
    WorldEntity* user = world != nullptr ? world->GetUserSelf() : nullptr;
    if (self == nullptr) return;
    // Shown as it was typed: a greeting is never read as markup.
    Social::SetPlayerText(GreetingText.Resolve(*self), user != nullptr && user->hasWorldUserGreeting() ? user->worldUserGreeting().Value : "");
}

// Called on enable and by the portrait listener. It hands over the same icon_ each time, the one
// that OnDisable, OnClose and the destructor return, so the menu keeps track of a single pooled
// portrait.
void OptionMenu::RebuildAccountIcon() {
    Engine::SceneObject* self = gameObject();
    World::WorldFacade* world = Social::SocialEnv::Of(*this).world;
    WorldEntity* user = world != nullptr ? world->GetUserSelf() : nullptr;
    if (self == nullptr) return;
    TakeOwnPortrait(icon_, AccountIconSlot.Resolve(*self), user != nullptr && user->hasWorldUserPortrait() ? user->worldUserPortrait().Value : "");
}

void OptionMenu::OnClickGreetingPanel() {
    const auto& push = Social::SocialEnv::Of(*this).pushModal;
    Engine::SceneObject* popup = push ? push(ChangeGreetingPopup::kTemplatePath) : nullptr;
    auto* greeting = popup != nullptr ? popup->GetComponent<ChangeGreetingPopup>() : nullptr;
    if (greeting == nullptr) return;
    // The popup's close event may fire after the menu is gone, so the listener holds a weak handle
    // to the menu's scene object and tests it before touching this. If the menu has no scene
    // object the handle is empty, counts as expired, and the refresh is skipped.
    std::weak_ptr<Engine::SceneObject> alive = gameObject() ? gameObject()->Weak() : std::weak_ptr<Engine::SceneObject>();
    greeting->OnClose.AddListener([this, alive] {
        if (!alive.expired()) RefreshGreeting();
    });
}

// No close listener is needed as for the greeting: a new portrait comes back through the world
// listener, which rebuilds the icon.
void OptionMenu::OnClickAccountIcon() {
    const auto& push = Social::SocialEnv::Of(*this).pushModal;
    Engine::SceneObject* popup = push ? push(ChangeAccountIconPopup::kTemplatePath) : nullptr;
    if (auto* icon = popup != nullptr ? popup->GetComponent<ChangeAccountIconPopup>() : nullptr) icon->Init();
}

// Hands the window the real nickname, not the text on the menu, which may be the default one.
void OptionMenu::OnClickNicknamePanel() {
    const auto& push = Social::SocialEnv::Of(*this).pushModal;
    Engine::SceneObject* window = push ? push(OptionChangeNickname::kTemplatePath) : nullptr;
    if (auto* change = window != nullptr ? window->GetComponent<OptionChangeNickname>() : nullptr)
        change->Init(OwnNickname(*this));
}

// Called for each movement of the slider: the music follows at once, while the store just takes
// the value and is written to file on close. The two steps are independent, so a missing player
// does not keep the setting from being stored.
void OptionMenu::OnValueChangedBGMVolumeSlider(float value) {
    if (Sound::BGMPlayer* bgm = SceneEnv::Of(*this).bgm) bgm->SetVolume(value);
    if (Engine::SettingsStore* store = Settings(*this)) store->SetFloat(kBgmVolumeKey, value);
}

// Same path as the music volume, except that the sound-effect volume is set through a static call
// and needs no player from the environment.
void OptionMenu::OnValueChangedSFXVolumeSlider(float value) {
    Controllers::AudioController::SetSFXVolume(value);
    if (Engine::SettingsStore* store = Settings(*this)) store->SetFloat(kSfxVolumeKey, value);
}

// On unless told otherwise: a missing store or key counts as 1. Any stored number other than 1
// reads as off, so 0 and 2 both mean off.
bool OptionMenu::NeverSleepOn() const {
    const Engine::SettingsStore* store = Settings(*this);
    return (store ? store->GetInt(kNeverSleepKey, 1) : 1) == 1;
}

void OptionMenu::OnClickNeverSleepToggle() {
    // The new state is worked out before the store is written, as NeverSleepOn reads that same
    // key. Starting from a stored 1, on becomes false, 0 is written, the switch is redrawn as off
    // and the screen is told false.
    const bool on = !NeverSleepOn();
    if (Engine::SettingsStore* store = Settings(*this)) store->SetInt(kNeverSleepKey, on ? 1 : 0);
    // Must follow the write: the redraw takes its state from the store, not from the variable
    // above.
    RefreshNeverSleep();
    if (const auto& setNeverSleep = SceneEnv::Of(*this).setNeverSleep) setNeverSleep(on);
}

namespace {

// A switch shows its state through its animator and, where the animator has no states for it,
// through its knobs: "On" at the right when on, "Off" at the left when off.
void ShowSwitch(Engine::SceneObject* toggle, bool on) {
    if (toggle == nullptr) return;
    if (auto* animator = toggle->GetComponent<Engine::ParamAnimator>()) animator->SetBool("Selected", on);
    if (Engine::SceneObject* knob = toggle->Find("On")) knob->SetActive(on);
    if (Engine::SceneObject* knob = toggle->Find("Off")) knob->SetActive(!on);
}

}  // namespace

// Draws the stored state; it changes neither the setting nor the screen's sleep, so OnEnable can
// call it freely.
void OptionMenu::RefreshNeverSleep() {
    Engine::SceneObject* self = gameObject();
    Engine::SceneObject* toggle = self ? NeverSleepToggleAnimator.Resolve(*self) : nullptr;
    if (toggle == nullptr) return;
    ShowSwitch(toggle, NeverSleepOn());
}

void OptionMenu::OnClickStopAccount() {
    if (const auto& open = Social::SocialEnv::Of(*this).openAccountStop) open();
}

namespace {

// Takes a menu or a set of services alike, which is why it is a template: the reply handler in
// SendAgree uses it when the menu may no longer exist.
template <class At>
StartContext* StartCtx(const At& at) {
    Contexts* contexts = Social::SocialEnv::Of(at).contexts;
    return contexts != nullptr ? &contexts->start() : nullptr;
}

// Null when there is no Start context, no consent component or an empty record; PushOn and
// NightPushOn read that as off. The pointer is borrowed from the context's record, so use it at
// once and do not keep it past a ReplaceStartAccountAgrees.
template <class At>
const ZR::Res::AccountAccess::Account::Agrees* Agrees(const At& at) {
    StartContext* start = StartCtx(at);
    return start != nullptr && start->hasStartAccountAgrees() ? start->startAccountAgrees().Agrees.get() : nullptr;
}

}  // namespace

// Called once, from Start, so these lines show the values of that moment and do not follow later
// changes while the menu is open. Missing data still writes its line, with an empty text or 0, to
// clear what the template had there.
void OptionMenu::FillProfileLines() {
    Engine::SceneObject* self = gameObject();
    World::WorldFacade* world = Social::SocialEnv::Of(*this).world;
    if (self == nullptr) return;
    WorldEntity* user = world != nullptr ? world->GetUserSelf() : nullptr;
    const bool hasInfo = user != nullptr && user->hasWorldUserAccountInfo();
    SetPlainText(UserIDText.Resolve(*self), hasInfo ? user->worldUserAccountInfo().AccountID : "");
    SetPlainText(UserServerIDText.Resolve(*self), hasInfo ? user->worldUserAccountInfo().ServerID : "");

    std::string stage;
    if (world != nullptr && world->Context().hasWorldMainDungeonZone()) {
        const auto* gd = world->GameData();
        const auto* zone = gd != nullptr ? gd->Get<GameData::JsonObject::FieldZoneV2>(world->Context().worldMainDungeonZone().Zone) : nullptr;
        // The stored order counts from 0 and the display from 1: area 3 with order 4 gives "3-5".
        // The order is widened first so that the addition is done in 64 bits. If the zone is not
        // in the game data the line stays empty.
        if (zone != nullptr) stage = std::to_string(zone->area) + "-" + std::to_string(static_cast<std::int64_t>(zone->order) + 1);
    }
    SetPlainText(UserStageText.Resolve(*self), stage);

    std::int32_t level = 0;
    if (world != nullptr && world->Context().hasWorldHeroGrowthLevel()) level = world->Context().worldHeroGrowthLevel().Value;
    SetPlainText(LevelText.Resolve(*self), Icons::FormatText(gameObject(), "LEVEL", {level}));
    const auto& language = Social::SocialEnv::Of(*this).language;
    // The text ID is built from the language code, for instance "OPTION_LANGUAGE_en", which is
    // also the result when the environment offers no language function. Each selectable language
    // needs a text under such an ID.
    SetPlainText(LanguageText.Resolve(*self),
                 SceneText(*this, "OPTION_LANGUAGE_" + (language ? language() : std::string("en"))));
    const std::int64_t power = world != nullptr && world->Context().hasWorldAccountPower() ? world->Context().worldAccountPower().Value : 0;
    SetPlainText(AccountPowerText.Resolve(*self),
                 Utilities::ZRInteger::FormattedStr(power, Utilities::ZRInteger::FormatType::Default));
}

bool OptionMenu::PushOn() const {
    const auto* a = Agrees(*this);
    return a != nullptr && a->push;
}

bool OptionMenu::NightPushOn() const {
    const auto* a = Agrees(*this);
    return a != nullptr && a->pushnight;
}

// Reads the consents from the Start context, so after a reply it must run once the new record is
// in place.
void OptionMenu::RefreshPushSwitches() {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    ShowSwitch(pushToggleAnim.Resolve(*self), PushOn());
    ShowSwitch(nightPushToggleAnim.Resolve(*self), NightPushOn());
}

// The switch does not move on the click. The opposite of the stored consent is requested, and the
// display changes when the server has accepted it, so the switch shows what the server holds.
void OptionMenu::OnClickPushToggle() { SetPush(!PushOn()); }
void OptionMenu::OnClickNightPushToggle() { SetPushNight(!NightPushOn()); }
void OptionMenu::SetPush(bool on) { SendAgree("push", on); }
void OptionMenu::SetPushNight(bool on) { SendAgree("pushnight", on); }

// Sends one consent, named "push" or "pushnight", and handles both outcomes. The loading window is
// opened before the call and closed under the same ID in either callback; a new way out of this
// method after the opening has to close it too.
void OptionMenu::SendAgree(const std::string& name, bool on) {
    const Social::SocialEnv& env = Social::SocialEnv::Of(*this);
    if (env.world == nullptr) return;
    if (env.openLoading) env.openLoading(kAgreeLoadingID);
    // The callbacks can run after the menu is destroyed. They therefore capture the service set
    // and a weak handle to the alive flag, and copy the name and value; the local env reference is
    // not captured but looked up again from the services.
    std::weak_ptr<bool> alive = alive_;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    auto accepted = [this, alive, services, name, on](const ZR::Res::AccountSetAgree& reply) {
        const Social::SocialEnv& e = Social::SocialEnv::Of(services);
        // The server's answer holds both consents and replaces the whole record. This comes before
        // the switches are refreshed, as they are drawn from it.
        if (StartContext* start = StartCtx(services))
            start->ReplaceStartAccountAgrees(std::make_shared<ContextRecord::AccountAccessAccountAgrees>(reply.newAgrees));
        if (e.closeLoading) e.closeLoading(kAgreeLoadingID);
        // Four texts for two consents and two directions: "push" switched off gives
        // PopUp_Agree_Text_09, "pushnight" switched on PopUp_Agree_Text_10. Any name other than
        // "push" is treated as the night consent.
        const char* textID = name == "push" ? (on ? "PopUp_Agree_Text_08" : "PopUp_Agree_Text_09")
                                            : (on ? "PopUp_Agree_Text_10" : "PopUp_Agree_Text_11");
        const auto& today = SceneEnv::Of(services).todayLocalDate;
        // The menu may be gone by the reply: the text is read from the kept services.
        const std::initializer_list<ZR::Text::FormatArg> args{ZR::Text::FormatArg(today ? today() : std::string())};
        Meta::TextService* texts = TextEnv::Of(services).text;
        if (e.toast) e.toast(texts != nullptr ? texts->Get(textID, args) : Icons::FormatText(nullptr, textID, args));
        // Both topics are set from the consents in the reply, not from the one just requested, so
        // the subscriptions match the server's record even if the other consent changed with it.
        if (reply.newAgrees.push) Controllers::SDKHelper::FCM_Subscribe("push");
        else Controllers::SDKHelper::FCM_Unsubscribe("push");
        if (reply.newAgrees.pushnight) Controllers::SDKHelper::FCM_Subscribe("pushnight");
        else Controllers::SDKHelper::FCM_Unsubscribe("pushnight");
        // Two tests for two moments: the lock fails once the menu's members are gone, and the flag
        // is false while its destructor is still running. The steps above do not touch the menu
        // and take effect in either case.
        if (auto a = alive.lock(); a && *a) RefreshPushSwitches();
    };
    // A refusal leaves the consents and the switches as they were; only the loading window goes:
    // the refusal never reaches the menu, so nothing else would close the light window
    // "account/setAgree" and it would stay open over the menu.
    env.world->CallSetAgree(name, on, accepted, [services](const ZR::Res::AccountSetAgree&) {
        if (const auto& close = Social::SocialEnv::Of(services).closeLoading) close(kAgreeLoadingID);
    });
}

void OptionMenu::CopyToClipboardUserId() {
    Engine::SceneObject* self = gameObject();
    const Social::SocialEnv& env = Social::SocialEnv::Of(*this);
    if (self == nullptr) return;
    // Copies the text on display, which FillProfileLines took from the account info, so the player
    // gets exactly what the line shows.
    if (env.copyToClipboard) env.copyToClipboard(ObjectText(UserIDText.Resolve(*self)));
    if (env.toast) env.toast("TOAST_MSG_ID_COPYSUCCESS");
}

// The windows opened by path alone, like this one, get no Init call from the menu; those that need
// filling are fetched as a component after the push, as in OnClickOpenOptionCommunityButton.
void OptionMenu::OnClickAccountManageButton() {
    if (const auto& push = Social::SocialEnv::Of(*this).pushModal) push(OptionAccountManage::kTemplatePath);
}

void OptionMenu::OnClickLanguageButton() {
    if (const auto& push = Social::SocialEnv::Of(*this).pushModal) push(OptionLanguage::kTemplatePath);
}

// The push may give no window, and the window may lack the component; in both cases Init is left
// out and nothing else happens.
void OptionMenu::OnClickOpenOptionCommunityButton() {
    const auto& push = Social::SocialEnv::Of(*this).pushModal;
    Engine::SceneObject* window = push ? push(OptionCommunity::kTemplatePath) : nullptr;
    if (auto* community = window != nullptr ? window->GetComponent<OptionCommunity>() : nullptr) community->Init();
}

void OptionMenu::OnClickServiceAgreeButton() {
    if (const auto& push = Social::SocialEnv::Of(*this).pushModal) push("OptionMenu/OptionServiceAgree");
}

void OptionMenu::OnClickChangeServer() {
    const auto& push = Social::SocialEnv::Of(*this).pushModal;
    Engine::SceneObject* window = push ? push(OptionServerChange::kTemplatePath) : nullptr;
    if (auto* choice = window != nullptr ? window->GetComponent<OptionServerChange>() : nullptr) choice->Init();
}

void OptionMenu::OnClickChangeChattingServer() {
    const auto& push = Social::SocialEnv::Of(*this).pushModal;
    Engine::SceneObject* window = push ? push(OptionChattingServerChange::kTemplatePath) : nullptr;
    if (auto* choice = window != nullptr ? window->GetComponent<OptionChattingServerChange>() : nullptr) choice->Init();
}

void OptionMenu::OnClickOpenOptionVIPButton() {
    if (const auto& push = Social::SocialEnv::Of(*this).pushModal) push("Market/BlessingBenefitPopup");
}

// The address is itself a localized text, so it can differ by language.
void OptionMenu::OnClickCSButton() {
    if (const auto& open = Social::SocialEnv::Of(*this).openURL) open(SceneText(*this, "URL_SERVICE_CENTER"));
}

// Makes the menu known to the template system. The work sits in the initializer of a local static,
// so it runs on the first call and later calls do nothing; callers need not keep track of who
// registered first.
void RegisterOptionMenuTemplateTypes() {
    static const bool registered = [] {
        using Meta::ComponentFields;
        using Meta::PutRef;
        using nlohmann::json;
        // Registers the component types of the neighbouring social windows as well, several of
        // which this menu opens, so one call covers the menu together with them.
        RegisterNicknameChangeTemplateTypes();
        RegisterProfilePopupTemplateTypes();
        RegisterOptionWindowTemplateTypes();
        RegisterServerChoiceTemplateTypes();
        RegisterVipTemplateTypes();
        RegisterAccountLinkTemplateTypes();
        // The first function fills a menu from template fields, the second writes them back. Both
        // must use the same key for the same member, or a menu that is written and read again
        // loses that reference; a new field needs a line in each, besides the copy constructor.
        Meta::RegisterComponent<OptionMenu>(
            "UI.OptionMenu",
            [](ComponentFields& f, OptionMenu& m) {
                // The fields of the modal base are handled by their own pair of functions, called
                // here and in the writer.
                ReadModalUIFields(f, m);
                m.BGMVolumeSlider = f.Ref("BGMVolumeSlider");
                m.SFXVolumeSlider = f.Ref("SFXVolumeSlider");
                m.NickNameText = f.Ref("NickNameText");
                m.NeverSleepToggleAnimator = f.Ref("NeverSleepToggleAnimator");
                m.CloseButton = f.Ref("CloseButton");
                m.GreetingText = f.Ref("GreetingText");
                m.AccountIconSlot = f.Ref("AccountIconSlot");
                m.LanguageText = f.Ref("LanguageText");
                m.UserIDText = f.Ref("UserIDText");
                m.UserServerIDText = f.Ref("UserServerIDText");
                m.UserStageText = f.Ref("UserStageText");
                m.LevelText = f.Ref("LevelText");
                m.AccountPowerText = f.Ref("AccountPowerText");
                m.pushToggleAnim = f.Ref("pushToggleAnim");
                m.nightPushToggleAnim = f.Ref("nightPushToggleAnim");
                m.AccountButtonPanel = f.Ref("AccountButtonPanel");
                m.LanguageButtonPanel = f.Ref("LanguageButtonPanel");
                m.CommunityButtonPanel = f.Ref("CommunityButtonPanel");
                m.CustomerButtonPanel = f.Ref("CustomerButtonPanel");
            },
            [](const OptionMenu& m, json& out) {
                WriteModalUIFields(m, out);
                PutRef(out, "BGMVolumeSlider", m.BGMVolumeSlider);
                PutRef(out, "SFXVolumeSlider", m.SFXVolumeSlider);
                PutRef(out, "NickNameText", m.NickNameText);
                PutRef(out, "NeverSleepToggleAnimator", m.NeverSleepToggleAnimator);
                PutRef(out, "CloseButton", m.CloseButton);
                PutRef(out, "GreetingText", m.GreetingText);
                PutRef(out, "AccountIconSlot", m.AccountIconSlot);
                PutRef(out, "LanguageText", m.LanguageText);
                PutRef(out, "UserIDText", m.UserIDText);
                PutRef(out, "UserServerIDText", m.UserServerIDText);
                PutRef(out, "UserStageText", m.UserStageText);
                PutRef(out, "LevelText", m.LevelText);
                PutRef(out, "AccountPowerText", m.AccountPowerText);
                PutRef(out, "pushToggleAnim", m.pushToggleAnim);
                PutRef(out, "nightPushToggleAnim", m.nightPushToggleAnim);
                PutRef(out, "AccountButtonPanel", m.AccountButtonPanel);
                PutRef(out, "LanguageButtonPanel", m.LanguageButtonPanel);
                PutRef(out, "CommunityButtonPanel", m.CommunityButtonPanel);
                PutRef(out, "CustomerButtonPanel", m.CustomerButtonPanel);
            });
        // Built from the path that opens the menu, giving
        // "Assets/Editor/Resources/TypeB/UI/OptionMenu/OptionMenu.prefab", so moving the template
        // means changing kTemplatePath alone.
        const std::string asset = std::string("Assets/Editor/Resources/TypeB/UI/") + OptionMenu::kTemplatePath + ".prefab";
        // Declares which child paths the menu expects and the component at each; the empty path is
        // the template's root. Button paths use the constants that Awake binds, so those two
        // cannot drift apart, while the sliders and text lines are written out and must be kept in
        // step with the template by hand. A button newly bound in Awake belongs in this list too.
        Meta::RegisterBindingContract({"UI.OptionMenu",
                                       "ui",
                                       asset,
                                       {{"", "UI.OptionMenu"},
                                        {"Settings/BGMVolumeSlider", "Slider"},
                                        {"Settings/SFXVolumeSlider", "Slider"},
                                        {"Profile/NickNameText", "Text"},
                                        {OptionMenu::kNicknamePanelPath, "Button"},
                                        {"GreetingPanel/GreetingText", "Text"},
                                        {OptionMenu::kGreetingPanelPath, "Button"},
                                        {"AccountIconButton/AccountIconSlot", "RectTransform"},
                                        {OptionMenu::kAccountIconPath, "Button"},
                                        {"AccountIconButton/UserIcon", "UI.UserIcon"},
                                        {"Info/UserIDText", "Text"},
                                        {OptionMenu::kCopyUserIDPath, "Button"},
                                        {"Info/UserServerIDText", "Text"},
                                        {"Info/UserStageText", "Text"},
                                        {"Info/LevelText", "Text"},
                                        {"Info/AccountPowerText", "Text"},
                                        {"Info/LanguageText", "Text"},
                                        {OptionMenu::kPushTogglePath, "Button"},
                                        {OptionMenu::kNightPushTogglePath, "Button"},
                                        {OptionMenu::kAccountManagePath, "Button"},
                                        {OptionMenu::kLanguagePath, "Button"},
                                        {OptionMenu::kCommunityPath, "Button"},
                                        {OptionMenu::kCustomerPath, "Button"},
                                        {OptionMenu::kServiceAgreePath, "Button"},
                                        {OptionMenu::kChatServerPath, "Button"},
                                        {OptionMenu::kServerPath, "Button"},
                                        {OptionMenu::kVIPPath, "Button"},
                                        {OptionMenu::kNeverSleepTogglePath, "Button"},
                                        {OptionMenu::kStopAccountPath, "Button"},
                                        {"CloseButton", "Button"}}});
        return true;
    }();
    (void)registered;
}

}  // namespace UI
