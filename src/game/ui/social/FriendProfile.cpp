/*
 * Fills a player's profile view and runs the friend-request and end-friendship flows behind its
 * buttons. Drawing goes through ShowSocialLines, which reads the social entity from the World and
 * borrows a portrait icon that ReturnSocialIcon later gives back. Init drops the old listeners,
 * draws, follows the friend and social entities and then sets the buttons by the rules in
 * FriendRules; entity changes redraw the shared lines. Replies can arrive after the popup is gone,
 * so the callbacks look the social environment up again from the services and test a weak alive
 * flag before touching the popup.
 */
#include "game/ui/social/FriendProfile.h"

#include <algorithm>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/Log.h"
#include "game/base/gamedata/Records.h"
#include "game/base/text/Format.h"
#include "game/base/text/ZRInteger.h"
#include "game/protocol/SocialReplies.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/ui/social/FriendRules.h"
#include "game/ui/social/SocialEnv.h"
#include "game/ui/social/SocialText.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldFriends.h"

namespace UI::Social {

using ButtonComponents::BaseButton;
using ButtonComponents::DarkableButton;

namespace {

// Works for whatever SocialEnv::Of accepts, here a scene object or the popup itself. The result
// may be null, so callers test it before use.
template <class At>
World::WorldFacade* World(const At& at) {
    return SocialEnv::Of(at).world;
}

// Prefers the LocalizedText component, which takes the id together with its format values. An
// object with only a plain Text shows the raw id and the values are dropped.
void SetLocalized(Engine::SceneObject* o, const std::string& textID, std::initializer_list<ZR::Text::FormatArg> values = {}) {
    if (o == nullptr) return;
    if (auto* l = o->GetComponent<LocalizedText>()) {
        l->SetText(textID, std::span<const ZR::Text::FormatArg>(values.begin(), values.size()));
        return;
    }
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = textID;
}

void SetPlain(Engine::SceneObject* o, const std::string& text) {
    if (auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr) t->text = text;
}

// The relation of the pair as the player sees it (no record: no relation).
FriendRelation Relation(World::WorldFacade& f, const std::string& plGaUID) {
    WorldEntity* e = World::GetFriendEntityOf(f, plGaUID);
    if (e == nullptr || !World::HasFriendInfo(*e)) return FriendRelation::None;
    // The state alone doesn't tell who asked: state 100 is a sent request for side 1 but a
    // received one for side 2, so the player's own side goes along.
    return RelationOf(static_cast<std::int32_t>(World::GetFriendConnState(*e)), World::GetFriendPlGaUIDNoOfMe(f, *e));
}

}  // namespace

// ---- shared profile steps ----

void ReturnSocialIcon(UI::Icons::AccountIcon*& icon, std::weak_ptr<Engine::SceneObject>& iconAlive) {
    // Both references are copied out and cleared before anything is called, so the caller's fields
    // are already empty during the return and a second call does nothing.
    UI::Icons::AccountIcon* held = icon;
    const auto wasAlive = iconAlive;
    icon = nullptr;
    iconAlive.reset();
    // The raw pointer can't show that its object was destroyed; only the weak reference can. An
    // expired icon is dropped without being touched.
    if (held == nullptr || wasAlive.expired()) return;
    // With no pool to be found for the icon, it is cleaned up here before being handed to Return.
    if (Icons::IconPool::Of(*held) == nullptr) held->CleanUp();
    Icons::IconPool::Return(held, wasAlive);
}

// Draws the five lines shared by the rows and the popup. `icon` and `iconAlive` belong to the
// caller and must be kept as a pair between calls, since the next call gives that icon back first.
void ShowSocialLines(const Engine::SceneObject* at, const std::string& plGaUID, const SocialLines& lines,
                     UI::Icons::AccountIcon*& icon, std::weak_ptr<Engine::SceneObject>& iconAlive) {
    World::WorldFacade* world = World(at);
    // Comes before the early returns, so a missing world or an unknown player leaves no portrait
    // of the previous one. The text lines keep their old content in that case.
    ReturnSocialIcon(icon, iconAlive);
    if (world == nullptr) return;
    WorldEntity* social = World::GetSocialUserEntity(*world, plGaUID);
    if (social == nullptr) return;
    // 1. The portrait from the icon pool, scaled into its slot.
    const std::string portrait = World::WorldFacade::SocialPortrait(*social);
    if (!portrait.empty() && lines.iconBase != nullptr) {
        if (Icons::IconPool* pool = Icons::IconPool::Of(at)) {
            if (auto* got = dynamic_cast<Icons::AccountIcon*>(pool->Get("AccountIcon", lines.iconBase))) {
                got->Init(portrait);
                got->SetTouchPanelActive(false);
                Engine::SceneObject* object = got->gameObject();
                const auto* slot = lines.iconBase->GetComponent<Engine::RectTransform>();
                // The height must be above zero because it is a divisor below; the width is raised
                // to at least 1 there for the same reason.
                if (auto* rect = object->GetComponent<Engine::RectTransform>(); rect != nullptr && slot != nullptr && rect->sizeDelta.y > 0) {
                    // The smaller ratio makes the whole icon fit without distortion. A 200x200
                    // icon in a 120x100 slot gives min(0.6, 0.5) = 0.5 and is drawn at 100x100.
                    const float scale = std::min(slot->sizeDelta.x / std::max(rect->sizeDelta.x, 1.0f), slot->sizeDelta.y / rect->sizeDelta.y);
                    rect->localScale = {scale, scale};
                    rect->anchoredPosition = {0, 0};
                }
                object->SetActive(true);
                // Handed to the caller only once the cast has succeeded, together with the weak
                // reference that ReturnSocialIcon later checks.
                icon = got;
                iconAlive = object->Weak();
            }
        }
    }
    // 2-5. Nickname (another player's text: never markup), level, power, field progress.
    SetPlayerText(lines.nickname, world->SocialNickname(*social));
    SetLocalized(lines.level, "LEVEL", {ZR::Text::FormatArg(World::WorldFacade::SocialHeroLevel(*social))});
    SetPlain(lines.power, Utilities::ZRInteger::FormattedStr(World::WorldFacade::SocialHighPower(*social)));
    const auto* zone = world->SocialFieldZone(*social);
    // Area 3, wave 12 reads "3-12"; a player without a field zone is shown at "1-1".
    SetPlain(lines.progress, zone != nullptr ? std::to_string(zone->AreaNo()) + "-" + std::to_string(zone->Wave()) : std::string("1-1"));
}

// ---- request procedure ----

void RequestFriendProcedure::Run(Engine::ServiceSet* services, const std::string& plGaUID,
                                 std::function<void(bool)> callback) {
    const SocialEnv& env = SocialEnv::Of(services);
    World::WorldFacade* world = env.world;
    if (world == nullptr) {
        // Without a world nothing is sent: the callback hears false at once, with no loading
        // window and no toast.
        if (callback) callback(false);
        return;
    }
    static constexpr const char* kOpener = "RequestFriend";
    // Opened before sending. Both reply handlers close it under the same opener name, so the name
    // must stay identical in all three places.
    if (env.openLoading) env.openLoading(kOpener);
    World::SendFriendSendFrReq(
        *world, plGaUID,
        [services, callback](const ZR::Res::FriendSendFrReq&) {
            // The environment is looked up again when the reply arrives instead of keeping `env`,
            // and `services` is captured as a bare pointer. The loading window closes first, then
            // comes the toast, and the callback runs last because it may close the caller's popup.
            const SocialEnv& e = SocialEnv::Of(services);
            if (e.closeLoading) e.closeLoading(kOpener);
            if (e.toast) e.toast("TOASTMSG_FRIEND_ASK_SUCCESS");
            if (callback) callback(true);
        },
        [services, callback](const std::string& fec) {
            const SocialEnv& e = SocialEnv::Of(services);
            if (e.closeLoading) e.closeLoading(kOpener);
            // The server's refusal code picks between the two failure toasts.
            if (e.toast) e.toast(RequestRefusalToast(fec));
            if (callback) callback(false);
        });
}

// ---- the popup ----

UserInfoPopup::UserInfoPopup(const UserInfoPopup& o)
    : ModalUI(o),
      AccountIconBase(o.AccountIconBase),
      NicknameText(o.NicknameText),
      AccountLevelText(o.AccountLevelText),
      AccountPowerText(o.AccountPowerText),
      FieldProgressText(o.FieldProgressText),
      GreetingMessageText(o.GreetingMessageText),
      LanguageText(o.LanguageText),
      UnfriendButtonPanel(o.UnfriendButtonPanel),
      UnfriendButton(o.UnfriendButton),
      RequestFriendButtonPanel(o.RequestFriendButtonPanel),
      RequestFriendButton(o.RequestFriendButton),
      RequestFriendButtonText(o.RequestFriendButtonText),
      CloseButton(o.CloseButton) {}

// Clearing the flag first makes pending replies stop at their alive check, even while the rest of
// this body runs. The copy constructor doesn't copy alive_, the entities or the icon, so
// destroying one clone leaves the others' state alone.
UserInfoPopup::~UserInfoPopup() {
    *alive_ = false;
    Unlisten();
    ReturnSocialIcon(icon_, iconAlive_);
}

// Must run before friendE_ and socialE_ are replaced, or this popup would stay registered on the
// old entities. Each pointer may be null and the listener may already be gone, so both are tested;
// calling it twice is harmless.
void UserInfoPopup::Unlisten() {
    if (friendE_ != nullptr && friendE_->hasWorldFriendFriendListener()) friendE_->RemoveWorldFriendFriendListener(this);
    if (socialE_ != nullptr && socialE_->hasWorldSocialPlayerInfoListener()) socialE_->RemoveWorldSocialPlayerInfoListener(this);
    friendE_ = nullptr;
    socialE_ = nullptr;
}

void UserInfoPopup::Start() {
    // A second Start would add every click listener again, and one tap would then run its action
    // twice.
    if (bound_) return;
    bound_ = true;
    auto on = [this](const Engine::ObjectRef& r, std::function<void()> action) {
        // A reference that doesn't resolve, or an object without a BaseButton, is skipped, so a
        // layout may lack any of these buttons.
        if (auto* b = R(r) != nullptr ? R(r)->GetComponent<BaseButton>() : nullptr) b->onClick.AddListener(std::move(action));
    };
    on(UnfriendButton, [this] { OnClickUnfriendButton(); });
    on(RequestFriendButton, [this] { OnClickRequestFriendButton(); });
    on(CloseButton, [this] { CloseModal(); });
}

void UserInfoPopup::ShowProfile() {
    ShowSocialLines(
        gameObject(), plGaUID_,
        {R(AccountIconBase), R(NicknameText), R(AccountLevelText), R(AccountPowerText), R(FieldProgressText)}, icon_,
        iconAlive_);
    World::WorldFacade* world = World(*this);
    WorldEntity* social = world != nullptr ? World::GetSocialUserEntity(*world, plGaUID_) : nullptr;
    // 6-7. The greeting (another player's text) and the language's name, empty while unknown.
    SetPlayerText(R(GreetingMessageText), social != nullptr ? World::WorldFacade::SocialGreeting(*social) : std::string());
    // The language waits until the player info is ready, while the greeting is read as soon as the
    // social entity exists. `known` also implies a non-null world, which the next line relies on.
    const bool known = social != nullptr && World::WorldFacade::IsSocialPlInfoReady(*social);
    SetPlain(R(LanguageText), known ? world->SocialLangCodeText(*social) : std::string());
}

// Run by both entity listeners. It redraws only the shared lines; greeting, language and buttons
// stay as they were.
void UserInfoPopup::RefreshFollowed() {
    ShowSocialLines(
        gameObject(), plGaUID_,
        {R(AccountIconBase), R(NicknameText), R(AccountLevelText), R(AccountPowerText), R(FieldProgressText)}, icon_,
        iconAlive_);
}

// May be called again for another player: the old entities are released before the id changes. The
// buttons come last because they read the relation through plGaUID_.
void UserInfoPopup::Init(const std::string& plGaUID) {
    Unlisten();
    plGaUID_ = plGaUID;
    ShowProfile();
    if (World::WorldFacade* world = World(*this)) {
        friendE_ = World::GetFriendEntityOf(*world, plGaUID);
        socialE_ = World::GetSocialUserEntity(*world, plGaUID);
        // Either entity may be missing, for example when the pair have no friend record; the popup
        // then follows just the other one.
        if (friendE_ != nullptr) friendE_->AddWorldFriendFriendListener(this);
        if (socialE_ != nullptr) socialE_->AddWorldSocialPlayerInfoListener(this);
    }
    SetButtons();
}

void UserInfoPopup::UserInfoPopupAllButtonDeactive(const std::string& plGaUID) {
    // Also ends any following begun by an earlier Init, so later entity changes don't redraw this
    // view.
    Unlisten();
    plGaUID_ = plGaUID;
    ShowProfile();
    if (auto* p = R(UnfriendButtonPanel)) p->SetActive(false);
    if (auto* p = R(RequestFriendButtonPanel)) p->SetActive(false);
}

void UserInfoPopup::SetButtons() {
    World::WorldFacade* world = World(*this);
    // A missing world counts as Undefined, which shows neither button.
    const ProfileButtons b = ProfileButtonsFor(world != nullptr ? Relation(*world, plGaUID_) : FriendRelation::Undefined);
    if (auto* p = R(UnfriendButtonPanel)) p->SetActive(b.unfriendShown);
    if (auto* p = R(RequestFriendButtonPanel)) p->SetActive(b.requestShown);
    // The state and label below matter only for a visible request button. After a request was
    // sent, it stays visible but dark, with the label BTN_FRIEND_ADD_APPLY_ALREADY.
    if (!b.requestShown) return;
    if (auto* d = R(RequestFriendButton) != nullptr ? R(RequestFriendButton)->GetComponent<DarkableButton>() : nullptr)
        d->SetButtonState(b.requestDark ? DarkableButton::ButtonState::Dark : DarkableButton::ButtonState::Normal, false);
    SetLocalized(R(RequestFriendButtonText), b.requestLabel);
}

void UserInfoPopup::OnClickRequestFriendButton() {
    World::WorldFacade* world = World(*this);
    // The relation is read afresh at the click, so a request already sent isn't sent again,
    // whatever state the button shows.
    if (world == nullptr || Relation(*world, plGaUID_) == FriendRelation::SentByMe) return;
    std::weak_ptr<bool> alive = alive_;
    RequestFriendProcedure::Run(Engine::ServicesOf(*this), plGaUID_, [this, alive](bool ok) {
        // The flag is tested before any member is used, since the popup may have been destroyed
        // while the request was under way. The popup closes on refusal too; only success fires the
        // event.
        if (auto a = alive.lock(); !a || !*a) return;
        if (ok) RequestSuccessEvent.Invoke();
        CloseModal();
    });
}

// Shared end of both successful paths: the server accepted the end, or the refreshed list showed
// that the pair are no longer connected.
void UserInfoPopup::Unfriended() {
    const SocialEnv& env = SocialEnv::Of(*this);
    if (env.toast) env.toast("TOASTMSG_FRIEND_DELETE");
    UnfriendSuccessEvent.Invoke();
    CloseModal();
}

// Nothing is sent here: the work sits in `confirmed`, which is handed to the confirm popup.
// Without a confirmPopup hook the click does nothing.
void UserInfoPopup::OnClickUnfriendButton() {
    const SocialEnv& env = SocialEnv::Of(*this);
    std::weak_ptr<bool> alive = alive_;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    auto confirmed = [this, alive, services] {
        // The confirm popup can outlast this one, so the flag is checked before plGaUID_ is read.
        if (auto a = alive.lock(); !a || !*a) return;
        const SocialEnv& e = SocialEnv::Of(services);
        World::WorldFacade* world = e.world;
        if (world == nullptr) return;
        static constexpr const char* kOpener = "RequestUnfriend";
        if (e.openLoading) e.openLoading(kOpener);
        World::SendFriendUnfriend(
            *world, plGaUID_,
            [this, alive, services](const ZR::Res::FriendUnfriend&) {
                const SocialEnv& s = SocialEnv::Of(services);
                // Closed before the alive check, so the loading window doesn't stay open when the
                // popup has gone in the meantime.
                if (s.closeLoading) s.closeLoading(kOpener);
                if (auto a = alive.lock(); a && *a) Unfriended();
            },
            // A refused end is a stale view: the friend list is asked again and the popup shows
            // the server's answer, an end only when the pair are no friends afterwards.
            [this, alive, services](const std::string&) {
                const SocialEnv& s = SocialEnv::Of(services);
                if (s.closeLoading) s.closeLoading(kOpener);
                if (s.world == nullptr) return;
                if (s.openLoading) s.openLoading("QueryFriends");
                // Used by both outcomes of the query. It captures only `services`, so it works
                // without the popup.
                auto close = [services] {
                    const SocialEnv& q = SocialEnv::Of(services);
                    if (q.closeLoading) q.closeLoading("QueryFriends");
                };
                World::SendFriendQueryFriends(
                    *s.world,
                    [this, alive, services, close](const ZR::Res::FriendQueryFriends&) {
                        close();
                        if (auto a = alive.lock(); !a || !*a) return;
                        World::WorldFacade* w = SocialEnv::Of(services).world;
                        // Anything but Connected in the refreshed list counts as ended. If the
                        // pair are still friends, the popup stays open with a renewal toast and
                        // fresh buttons; a failed query only closes the loading window.
                        if (w != nullptr && Relation(*w, plGaUID_) != FriendRelation::Connected) {
                            Unfriended();
                            return;
                        }
                        if (const auto& t = SocialEnv::Of(services).toast) t("TOASTMSG_LIST_RENEW");
                        SetButtons();
                    },
                    [close](const std::string&) { close(); });
            });
    };
    if (env.confirmPopup) env.confirmPopup("POPUP_FRIEND_DELETE_TITLE", "POPUP_FRIEND_DELETE_DESC", "UI_MESSAGE_POPUP", "BTN_DELETE", confirmed);
}

UserInfoPopup* OpenProfilePopup(Engine::ServiceSet* services, const std::string& plGaUID) {
    const SocialEnv& env = SocialEnv::Of(services);
    Engine::SceneObject* popup = env.pushModal ? env.pushModal(kFriendProfilePath) : nullptr;
    auto* info = popup != nullptr ? popup->GetComponent<UserInfoPopup>() : nullptr;
    // Covers a missing pushModal hook, a push that gave no object and an object without the
    // component. Callers must handle the null result.
    if (info == nullptr) {
        ZR::Log::Warning(std::string("the profile popup ") + kFriendProfilePath + " of " + plGaUID + " did not open");
        return nullptr;
    }
    info->Init(plGaUID);
    return info;
}

}  // namespace UI::Social
