/*
 * Drives the side menu's event posters and the windows they open, with shared helpers that reach
 * the world and the menu hooks through SideMenuEnv. Several posters check world state when they
 * start and again on listener calls, then show, hide or permanently retire themselves; a click
 * pushes the poster's window. A window binds its buttons behind a once-only flag, borrows icons
 * from the pool, and picks its visible button panels afresh from world state. Reward and purchase
 * replies can arrive after the window has gone, so their callbacks test a weak token before
 * touching it and reach the menu hooks through the service set. Listener entities are stored as
 * raw pointers and compared with the current one before they are used.
 */
#include "game/ui/sidemenu/EventPosters.h"

#include <algorithm>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/meta/StageQueries.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/text/TextFormatter.h"
#include "game/base/types/Valu.h"
#include "game/meta/AssetService.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/EventReplies.h"
#include "game/root/Contexts.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/sidemenu/Mission.h"
#include "game/ui/sidemenu/SideMenuData.h"
#include "game/ui/sidemenu/SideMenuEnv.h"
#include "game/ui/tooltip/UIIconInfoHelper.h"
#include "game/world/WorldBadges.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldMail.h"
#include "game/world/WorldShop.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI::SideMenu {

namespace GD = GameData::JsonObject;
using Utilities::TextFormatter;

namespace {

// The same string goes to openLoading and closeLoading, so a reply closes the loading window under
// the key it was opened with. A new call that opens a loading window has to close it on both the
// success and the refusal path.
constexpr const char* kOTRTakeOpener = "oneTimeReward/takeReward";
constexpr const char* kLoginOpener = "event/takeLoginEventReward";
// The unit every one-time-reward window shows as its reward.
constexpr const char* kRewardUnitID = "LEONIDAS_COLD";

// Accepts a scene object or a ServiceSet pointer. Code running inside a live window passes
// gameObject(), while reply callbacks pass the service set, because the window's object may no
// longer exist by then.
const SideMenuEnv& Env(const auto& at) { return SideMenuEnv::Of(at); }
World::WorldFacade* Facade(const auto& at) { return Env(at).world; }
// With no world the clock reads 0 instead of failing, so a time difference can still be computed.
double Now(const auto& at) { return Facade(at) != nullptr ? Facade(at)->GameTime() : 0.0; }

// Null when the component has no object or the reference finds nothing. OnButton, ShowPanel and
// PutIcon accept that null, which is why callers pass the result on without a check and a prefab
// may leave out optional parts.
Engine::SceneObject* R(const Engine::Component& c, const Engine::ObjectRef& ref) {
    return c.gameObject() != nullptr ? ref.Resolve(*c.gameObject()) : nullptr;
}

using ScreenSteps::SetPlainText;

// Each call adds a further listener and replaces none. Callers therefore guard their binding with
// bound_, started_ or _isInitialized, or one tap would run the action twice.
void OnButton(Engine::SceneObject* o, std::function<void()> action) {
    if (o == nullptr) return;
    if (auto* b = o->GetComponent<ButtonComponents::BaseButton>()) b->onClick.AddListener(std::move(action));
}

void ShowPanel(Engine::SceneObject* o, bool shown) {
    if (o != nullptr) o->SetActive(shown);
}

// A button inside a panel: the panel's child "Button" when there is one, else the panel.
Engine::SceneObject* PanelButton(Engine::SceneObject* panel) {
    if (panel == nullptr) return nullptr;
    Engine::SceneObject* b = panel->Find("Button");
    return b != nullptr ? b : panel;
}

// An icon of the value from the icon pool under the slot, its touch panel on, a tap opening the
// value's information.
Icons::Icon* PutIcon(const auto& at, const ZR::Types::Valu::ValuObj& valu, Engine::SceneObject* slot) {
    Icons::IconPool* pool = Icons::IconPool::Of(at);
    if (pool == nullptr || slot == nullptr) return nullptr;
    Icons::Icon* icon = pool->Get(valu, slot);
    if (icon == nullptr) return nullptr;
    icon->gameObject()->SetActive(true);
    if (Engine::SceneObject* touch = icon->TouchPanel.Resolve(*icon->gameObject())) touch->SetActive(true);
    // The tap can come long after the caller's value is gone, so the listener keeps its own copy.
    // In NightmareEventWindow::Start, for example, the unit value is a local that ends with its if
    // statement.
    const ZR::Types::Valu::ValuObj copy = valu;
    icon->PointerClickEvent.AddListener([copy](Engine::PointerEventData& ev) { UIIconInfoHelper::OpenInfoTooltipOrPopup(ev, copy); });
    return icon;
}

// Takes the pointer by reference and always nulls it, so returning the same member twice does
// nothing the second time. When the icon can no longer reach a pool, the pointer is just dropped.
void ReturnIcon(Icons::Icon*& icon) {
    if (icon != nullptr && Icons::IconPool::Of(*icon) != nullptr) Icons::IconPool::Return(icon);
    icon = nullptr;
}

// The end time is an absolute point on the game clock, not a duration; the panel works out the
// remainder itself. A window without the panel is left as it is.
void SetEndTimeOn(const Engine::Component& window, const Engine::ObjectRef& ref, double endTime) {
    Engine::SceneObject* o = R(window, ref);
    if (auto* panel = o != nullptr ? o->GetComponent<RemainTimeTextPanel>() : nullptr) panel->SetEndTime(endTime);
}

bool AccountLinked(const auto& at) {
    const SideMenuEnv& env = Env(at);
    return World::IsConnAccountEventDone(env.isAccountAnyConnected);
}

// Null covers three cases: no pushMenu hook, nothing pushed, or a pushed object without this
// component. In the last case a menu is open all the same, so null means only that there is no
// window to set up.
template <class Window>
Window* PushMenuOf(const Engine::SceneObject* at, const char* path) {
    const SideMenuEnv& env = Env(at);
    Engine::SceneObject* o = env.pushMenu ? env.pushMenu(path) : nullptr;
    return o != nullptr ? o->GetComponent<Window>() : nullptr;
}

}  // namespace

// ---- the remaining-time panel ----

void RemainTimeTextPanel::SetEndTime(double endTime) {
    // The refresh is forced so that the animator gets its trigger even when the new end time falls
    // in the same state as the old one.
    _endTime = endTime;
    Refresh(true);
}

void RemainTimeTextPanel::Start() { _isInitialized = true; }

// Showing the panel before Start has run does nothing. Later showings send the animator trigger
// again, even though the state may be unchanged.
void RemainTimeTextPanel::OnShown() {
    if (_isInitialized) Refresh(true);
}


void RemainTimeTextPanel::Update() { Refresh(false); }

void RemainTimeTextPanel::Refresh(bool force) {
    // Clamped so that a passed end never gives a negative time: an end of 90000 at time 3600
    // leaves 86400, and at time 100000 it leaves 0.
    _remainTime = std::max(0.0, _endTime - Now(gameObject()));
    SetPlainText(R(*this, RemainTimeText), shownTime_.Format(_remainTime));
    const RemainTimeTextPanelState state = RemainTimeStateFor(_remainTime);
    // Update comes through here with force off. The text above is rewritten on each run, but the
    // trigger is sent only when the state changes; without this return it would be set again on
    // every update.
    if (!force && state == _state) return;
    _state = state;
    if (Engine::ParamAnimator* a = UI::AnimatorOn(R(*this, Animator)))
        a->SetTrigger(state == RemainTimeTextPanelState::MoreThanDay ? "MoreThanDay" : "LessThanDay");
}

// ---- posters ----

void EventPoster::Awake() {
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    // A poster with no Button reference is its own button, so the whole poster takes the tap.
    Engine::SceneObject* b = Button.set ? Button.Resolve(*gameObject()) : gameObject();
    OnButton(b, [this] { OnClickEventPoster(); });
}

void EventPoster::Show(bool visible) {
    // A retired poster turns each request to show it into a hide. Listener callbacks can therefore
    // call Show without knowing whether the poster is already gone.
    if (gone_) visible = false;
    // The active flag is written only when it differs, since the listeners may ask for the same
    // visibility many times over.
    if (gameObject() != nullptr && gameObject()->activeSelf() != visible) gameObject()->SetActive(visible);
}

void EventPoster::DestroyPoster() {
    // The poster leaves the lobby for good: hidden and never shown again (its object stays, as it
    // may be told from inside the scene's own update walk).
    Show(false);
    // From here on Show can only hide, so a late server reply cannot bring the poster back.
    // Nothing in the shown methods clears the flag.
    gone_ = true;
}

// The alert is turned off whether or not the window can then be pushed, as the result of the push
// is not looked at.
void AttendanceEventPoster::OpenAboutEventWindow() {
    if (World::WorldFacade* f = Facade(gameObject())) World::TurnOffAlert(*f, "a#event#login#unlock");
    PushMenuOf<AttendanceEventWindow>(gameObject(), kWindow);
}

void FreshmanRepresentEventPoster::OpenAboutEventWindow() {
    if (World::WorldFacade* f = Facade(gameObject())) World::TurnOffAlert(*f, "a#event#nbachi#unlock");
    PushMenuOf<FreshManRepresentWindow>(gameObject(), kWindow);
}

ConnAccountEventPoster::~ConnAccountEventPoster() {
    *alive_ = false;
    // The order of the tests matters: the stored pointer is first compared with the current
    // listener entity and only then followed. If the entity has been replaced, the old pointer is
    // left alone. The last test makes sure there is a listener component to remove from.
    if (listener_ != nullptr && SideMenuListener(gameObject()) == listener_ &&
        listener_->hasWorldProxyAnyServerRespListener())
        listener_->RemoveWorldProxyAnyServerRespListener(this);
}

void ConnAccountEventPoster::Start() {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr) return;
    // An account that already has the reward retires the poster before a listener is added, so
    // there is nothing to unregister later.
    if (World::IsConnAccountEventRewardTaken(*f)) {
        DestroyPoster();
        return;
    }
    // The null test on listener_ keeps the registration single if Start runs again.
    if (WorldEntity* l = SideMenuListener(gameObject()); l != nullptr && listener_ == nullptr) {
        l->AddWorldProxyAnyServerRespListener(this);
        listener_ = l;
    }
    Show(World::IsUnlocked(*f, kUnlockID));
}

// The reply itself is not read; any server answer is just a cue to test the unlock again. A taken
// reward is not looked for here, since the window's OnClose handler below retires the poster in
// that case.
void ConnAccountEventPoster::OnWorldProxyAnyServerResp(WorldEntity*, const std::string&, const std::shared_ptr<ZR::FuncResBase>&) {
    if (World::WorldFacade* f = Facade(gameObject()); f != nullptr && !gone_) Show(World::IsUnlocked(*f, kUnlockID));
}

void ConnAccountEventPoster::OpenAboutEventWindow() {
    auto* window = PushMenuOf<ConnAccountEventWindow>(gameObject(), kWindow);
    if (window == nullptr) return;
    // The window can outlive the poster. The weak token is tested before this is used, and the
    // facade comes from the service set, so the handler needs nothing from a poster that has been
    // destroyed.
    std::weak_ptr<bool> alive = alive_;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    window->OnClose.AddListener([this, alive, services] {
        World::WorldFacade* f = Facade(services);
        if (!alive.expired() && f != nullptr && World::IsConnAccountEventRewardTaken(*f)) DestroyPoster();
    });
}

FirstPaymentEventPoster::~FirstPaymentEventPoster() { Listen(false); }

// Switches the three registrations as one unit, with listener_ as the on/off state, so repeating a
// call with the same value changes nothing. Switching off always clears listener_, but removes the
// registrations only when that entity is still the current one.
void FirstPaymentEventPoster::Listen(bool on) {
    if (on && listener_ == nullptr) {
        if (WorldEntity* l = SideMenuListener(gameObject())) {
            l->AddWorldHeroShopAnyInAppCountListener(this);
            l->AddWorldMainDungeonAnyZoneListener(this);
            l->AddWorldEventMgrAnyIAREventListener(this);
            listener_ = l;
        }
    } else if (!on && listener_ != nullptr) {
        if (SideMenuListener(gameObject()) == listener_) {
            if (listener_->hasWorldHeroShopAnyInAppCountListener()) listener_->RemoveWorldHeroShopAnyInAppCountListener(this);
            if (listener_->hasWorldMainDungeonAnyZoneListener()) listener_->RemoveWorldMainDungeonAnyZoneListener(this);
            if (listener_->hasWorldEventMgrAnyIAREventListener()) listener_->RemoveWorldEventMgrAnyIAREventListener(this);
        }
        listener_ = nullptr;
    }
}

void FirstPaymentEventPoster::Start() {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr) return;
    // Tested before Listen(true), so an account that has had this reward never registers for the
    // three events.
    if (World::IsFirstPaymentRewardReceived(*f)) {
        DestroyPoster();
        return;
    }
    Listen(true);
    UpdateVisibility();
}

// Hides the poster but does not retire it, so it can return when the unlock state changes.
// Retiring is left to Start and to the IAR event handler. After that, Show ignores a true result
// from here.
void FirstPaymentEventPoster::UpdateVisibility() {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr) return;
    Show(World::IsUnlocked(*f, kUnlockID) && !World::IsFirstPaymentRewardReceived(*f));
}

// The count passed in is not used. This and the zone handler below only prompt a new look at the
// unlock and reward state.
void FirstPaymentEventPoster::OnWorldHeroShopAnyInAppCount(WorldEntity*, int32_t) { UpdateVisibility(); }

void FirstPaymentEventPoster::OnWorldMainDungeonAnyZone(WorldEntity*, int32_t) { UpdateVisibility(); }

// An event that leaves the reward unreceived changes nothing. Once it is received, the poster
// needs no more events, so it unregisters and retires.
void FirstPaymentEventPoster::OnWorldEventMgrAnyIAREvent(WorldEntity*, const std::shared_ptr<ContextRecord::EventMgrIAREvent>&) {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr || !World::IsFirstPaymentRewardReceived(*f)) return;
    Listen(false);
    DestroyPoster();
}

void FirstPaymentEventPoster::OpenAboutEventWindow() {
    if (World::WorldFacade* f = Facade(gameObject())) World::TurnOffAlert(*f, "a#event#iar#FIRST_BUY#unlock");
    // The window's buttons, icons and panels are set up by Init and not by its Awake, so it has to
    // be called after the push.
    if (auto* window = PushMenuOf<FirstPaymentEventPopup>(gameObject(), kWindow)) window->Init();
}

NightmareEventPoster::~NightmareEventPoster() {
    if (listener_ != nullptr && SideMenuListener(gameObject()) == listener_ &&
        listener_->hasWorldProxyAnyServerRespListener())
        listener_->RemoveWorldProxyAnyServerRespListener(this);
}

void NightmareEventPoster::Start() {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr) return;
    // Expiry is tested here, at start; the reply handler below tests only readiness. A poster
    // whose event is merely not ready stays registered and can still appear after a later server
    // reply.
    if (World::IsNightmareEventExpired(*f)) {
        DestroyPoster();
        return;
    }
    if (WorldEntity* l = SideMenuListener(gameObject()); l != nullptr && listener_ == nullptr) {
        l->AddWorldProxyAnyServerRespListener(this);
        listener_ = l;
    }
    Show(World::IsNightmareEventReady(*f));
}

void NightmareEventPoster::OnWorldProxyAnyServerResp(WorldEntity*, const std::string&, const std::shared_ptr<ZR::FuncResBase>&) {
    if (World::WorldFacade* f = Facade(gameObject()); f != nullptr && !gone_) Show(World::IsNightmareEventReady(*f));
}

void NightmareEventPoster::OpenAboutEventWindow() {
    if (World::WorldFacade* f = Facade(gameObject())) World::TurnOffAlert(*f, "a#event#nightmare#unlock");
    PushMenuOf<NightmareEventWindow>(gameObject(), kWindow);
}

NewbieEventPoster::~NewbieEventPoster() {
    if (listener_ != nullptr && SideMenuListener(gameObject()) == listener_ && listener_->hasWorldShopAnyCRMListener())
        listener_->RemoveWorldShopAnyCRMListener(this);
}

void NewbieEventPoster::Start() {
    if (gone_) return;
    UpdateEndTime();
}

// Has three outcomes. An offer that has not started hides the poster, which may come back; a
// started offer with time left shows it; a started offer with none left retires it. With an end of
// 1000, time 400 leaves 600 and shows it, while time 1000 leaves 0 and retires it.
void NewbieEventPoster::UpdateEndTime() {
    _endTime = 0;
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr || gone_) return;
    // Reached only once the facade exists, so the flag stays false if Start ran too early. Update
    // sees that and makes the first evaluation later.
    if (!evaluated_) {
        // The first time the account is there: the product's title and the offer's listener.
        evaluated_ = true;
        // The title is found in two steps, from offer to product and from product to its text. If
        // either row is missing or the text is empty, the label keeps what it had.
        if (const auto* offer = SideMenuRow<GD::ShopCRM>(gameObject(), ShopCrmID))
            if (const auto* product = SideMenuRow<GD::ShopPrd>(gameObject(), offer->shopPrdID);
                product != nullptr && !product->text1.empty())
                SetPlainText(R(*this, TitleText), product->GameData()->GetTextResolve(product->text1));
        if (WorldEntity* l = SideMenuListener(gameObject()); l != nullptr && listener_ == nullptr) {
            l->AddWorldShopAnyCRMListener(this);
            listener_ = l;
        }
    }
    if (!World::IsShopCRMStarted(*f, ShopCrmID)) {
        Show(false);
        return;
    }
    // A purchase is not tested here, so a bought offer with time left is still shown by this call;
    // Update then retires the poster.
    _endTime = World::GetShopCRMExpireTime(*f, ShopCrmID);
    if (std::max(0.0, _endTime - Now(gameObject())) > 0) Show(true);
    else
        DestroyPoster();
}

void NewbieEventPoster::Update() {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr || gone_) return;
    // Makes up for a Start that ran before the world was there. The evaluation may itself hide or
    // retire the poster, so both are tested again before the countdown goes on.
    if (!evaluated_) {
        UpdateEndTime();
        if (gone_ || gameObject() == nullptr || !gameObject()->activeSelf()) return;
    }
    const double remaining = std::max(0.0, _endTime - Now(gameObject()));
    // The started test is needed because an unstarted offer has _endTime 0, which leaves a
    // remainder of 0. Without it, such an offer would look expired and the poster would be retired
    // before the offer ever began.
    if ((World::IsShopCRMStarted(*f, ShopCrmID) && remaining <= 0) || World::IsShopCRMPurchased(*f, ShopCrmID)) {
        DestroyPoster();
        return;
    }
    SetPlainText(R(*this, RemainTimeText), shownTime_.Format(remaining));
}

// The record passed in is not read; the state is fetched again through the facade. This is how a
// poster hidden for an unstarted offer appears once the offer starts.
void NewbieEventPoster::OnWorldShopAnyCRM(WorldEntity*, const std::shared_ptr<ContextRecord::ShopCRM>&) { UpdateEndTime(); }

void NewbieEventPoster::OpenAboutEventWindow() {
    if (World::WorldFacade* f = Facade(gameObject())) World::TurnOffAlert(*f, "a#shop#crm#NewbiePack");
    if (auto* window = PushMenuOf<NewbieEventWindow>(gameObject(), kWindow)) window->Init();
}

// ---- the first-payment window ----

FirstPaymentEventPopup::~FirstPaymentEventPopup() {
    *alive_ = false;
    if (listener_ != nullptr && SideMenuListener(gameObject()) == listener_ &&
        listener_->hasWorldEventMgrAnyIAREventListener())
        listener_->RemoveWorldEventMgrAnyIAREventListener(this);
    // The icons are borrowed from a shared pool, so they are handed back before the window's
    // members go.
    ReturnIcons();
}

void FirstPaymentEventPopup::Awake() {
    if (WorldEntity* l = SideMenuListener(gameObject()); l != nullptr && listener_ == nullptr) {
        l->AddWorldEventMgrAnyIAREventListener(this);
        listener_ = l;
    }
}

void FirstPaymentEventPopup::Bind() {
    // Init calls this each time it runs, and the flag keeps the buttons at one listener each.
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    OnButton(PanelButton(R(*this, OpenMarketButtonPanel)), [this] { OnClickOpenMarketButton(); });
    OnButton(PanelButton(R(*this, OpenMailBoxButtonPanel)), [this] { OnClickOpenMailboxButton(); });
    OnButton(PanelButton(R(*this, ReceiveRewardButtonPanel)), [this] { OnClickReceiveRewardButton(); });
    OnButton(R(*this, CloseButton), [this] { OnAndroidBackButton(); });
}

void FirstPaymentEventPopup::ReturnIcons() {
    for (Icons::Icon*& icon : _icons) ReturnIcon(icon);
    _icons.clear();
}

// Can be run again on the same window: the buttons are bound once, and the old icons go back to
// the pool before new ones are taken.
void FirstPaymentEventPopup::Init() {
    Bind();
    _eventID = World::WorldFacade::FIRST_PAYMENT_EVENT_ID;
    ReturnIcons();
    if (const auto* row = SideMenuRow<GD::InAppRewardEvent>(gameObject(), _eventID)) {
        // Stops at the shorter of the two lists: five rewards with three slots fill three. A
        // reward keeps the slot of its own index, so a null entry leaves a gap and does not shift
        // the later ones.
        for (std::size_t i = 0; i < row->rewValus.size() && i < IconSlots.size(); ++i) {
            if (!row->rewValus[i]) continue;
            if (Icons::Icon* icon = PutIcon(gameObject(), *row->rewValus[i], R(*this, IconSlots[i])))
                _icons.push_back(icon);
        }
    }
    UpdateButtonPanels();
}

void FirstPaymentEventPopup::UpdateButtonPanels() {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr || gameObject() == nullptr) return;
    // The three flags are read from the world on each call and nothing is remembered, so Init and
    // the event handler can both use this method at any time.
    const FirstPaymentPanels p = FirstPaymentPanelsFor(World::IsIAREventCountDone(*f, _eventID), World::IsIAREventMailDone(*f, _eventID),
                                                       World::IsIAREventRewarded(*f, _eventID));
    ShowPanel(R(*this, OpenMarketButtonPanel), p.openMarket);
    ShowPanel(R(*this, OpenMailBoxButtonPanel), p.openMailBox);
    ShowPanel(R(*this, ReceiveRewardButtonPanel), p.receiveReward);
}

void FirstPaymentEventPopup::OnWorldEventMgrAnyIAREvent(WorldEntity*, const std::shared_ptr<ContextRecord::EventMgrIAREvent>&) {
    UpdateButtonPanels();
}

void FirstPaymentEventPopup::OnClickOpenMarketButton() {
    // This window is closed before the next screen is opened, so the two are not open together.
    CloseMenu();
    if (Env(gameObject()).openMarket) Env(gameObject()).openMarket();
}

void FirstPaymentEventPopup::OnClickOpenMailboxButton() {
    CloseMenu();
    if (Env(gameObject()).pushMenu) Env(gameObject()).pushMenu("Mailbox/Mailbox");
}

void FirstPaymentEventPopup::OnClickReceiveRewardButton() {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr) return;
    std::weak_ptr<bool> alive = alive_;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    World::CallTakeIAREventReward(*f, _eventID, [this, alive, services](const ZR::Res::EventTakeIAREventReward& reply) {
        // Only the closing depends on the window still being there. The reward display goes
        // through the service set, so the player sees what was received even if the window was
        // closed while the call was under way.
        if (!alive.expired()) CloseMenu();
        if (Env(services).openRewards) Env(services).openRewards(reply.addValuResults);
    });
}

// Shared by the close button, bound in Bind, and the device's back button, so both ways out play
// the same sound.
void FirstPaymentEventPopup::OnAndroidBackButton() {
    PlayClickCloseButtonSfx();
    CloseMenu();
}

// ---- the attendance window ----

AttendanceCell::~AttendanceCell() { ReturnIcon(); }

// The full qualification is needed: inside the class, the plain name finds this member and not the
// free helper.
void AttendanceCell::ReturnIcon() { UI::SideMenu::ReturnIcon(_icon); }

void AttendanceCell::Setup(const GD::LoginEventReward& row) {
    _eventID = row.eventID;
    _day = row.day;
    // Gives back the icon of an earlier Setup first; otherwise the assignment below would lose the
    // pointer and the pool would not get it back.
    ReturnIcon();
    SetPlainText(R(*this, DayText), std::to_string(row.day));
    // Only the first value of the day's reward is shown, and a row without one leaves the slot
    // empty.
    if (!row.rewValus.empty() && row.rewValus.front())
        _icon = PutIcon(gameObject(), *row.rewValus.front(), R(*this, IconSlot));
    World::WorldFacade* f = Facade(gameObject());
    // Without a world the day counts as not taken. Setup goes straight to the finished state for a
    // taken day; the CheckingAttendance state is set only by the claim in AttendanceEventWindow.
    SetState(f != nullptr && World::IsLoginEventRewardTaken(*f, row) ? AttendanceCellState::AfterAttendanceChecked
                                                                      : AttendanceCellState::BeforeCheckingAttendance);
}

void AttendanceCell::SetState(AttendanceCellState state) {
    _state = state;
    // The mark is on both while a day is being checked and afterwards; only the animation tells
    // those two states apart.
    ShowPanel(R(*this, CheckedMark), state != AttendanceCellState::BeforeCheckingAttendance);
    if (Engine::ParamAnimator* a = UI::AnimatorOn(R(*this, Animator))) {
        // Drops triggers still waiting from an earlier state, so that only the one set next can
        // act.
        a->ResetTriggers();
        a->SetTrigger(state == AttendanceCellState::BeforeCheckingAttendance ? "BeforeCheckingAttendance"
                      : state == AttendanceCellState::CheckingAttendance     ? "CheckingAttendance"
                                                                             : "AfterAttendanceChecked");
    }
}

namespace {

std::vector<const GD::LoginEventReward*> AttendanceRows(const auto& at) {
    std::vector<const GD::LoginEventReward*> rows;
    for (const auto* r : SideMenuRows<GD::LoginEventReward>(at))
        if (r->eventID == AttendanceEventWindow::kEventID) rows.push_back(r);
    // Rows are matched to cells by position and not by day number, so the order decides the
    // layout: days 1, 2 and 4 go to the first, second and third cell. Rows with the same day keep
    // their table order.
    std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->day < b->day; });
    return rows;
}

// A cell keeps only its event ID and day, so the row is looked up again when it is needed. Null
// when there is no world or no game data.
const GD::LoginEventReward* AttendanceRow(const Engine::SceneObject* at, const std::string& eventID, int day) {
    World::WorldFacade* f = SideMenuEnv::Of(at).world;
    const auto* data = f != nullptr ? f->GameData() : nullptr;
    return data != nullptr ? Meta::StageQueries::GetLoginEventReward(*data, eventID, day) : nullptr;
}

}  // namespace

// References that do not resolve, or that lack the component, are left out, so an index here need
// not match one in AttendanceCells. Hidden cells are included; callers that want visible ones test
// activeSelf.
std::vector<AttendanceCell*> AttendanceEventWindow::Cells() const {
    std::vector<AttendanceCell*> cells;
    for (const Engine::ObjectRef& ref : AttendanceCells) {
        Engine::SceneObject* o = R(*this, ref);
        if (auto* c = o != nullptr ? o->GetComponent<AttendanceCell>() : nullptr) cells.push_back(c);
    }
    return cells;
}

void AttendanceEventWindow::Start() {
    if (started_ || gameObject() == nullptr) return;
    started_ = true;
    OnButton(PanelButton(R(*this, CheckAttendanceButtonPanel)), [this] { OnClickCheckAttendanceButton(); });
    OnButton(PanelButton(R(*this, ReceiveFinalRewardButtonPanel)), [this] { OnClickReceiveFinalRewardButton(); });
    OnButton(R(*this, CloseButton), [this] { OnAndroidBackButton(); });
    const auto rows = AttendanceRows(gameObject());
    for (std::size_t i = 0; i < AttendanceCells.size(); ++i) {
        Engine::SceneObject* o = R(*this, AttendanceCells[i]);
        if (o == nullptr) continue;
        // Cells beyond the last row are hidden and not set up: with seven cells and five rows, the
        // last two stay off.
        o->SetActive(i < rows.size());
        if (i >= rows.size()) continue;
        if (auto* cell = o->GetComponent<AttendanceCell>()) cell->Setup(*rows[i]);
    }
    World::WorldFacade* f = Facade(gameObject());
    if (f != nullptr) {
        WorldEntity* e = World::GetLoginEventEntity(*f, kEventID);
        // Without a login event record the start counts as 0.
        const double start = e->hasWorldEventMgrLoginEvent() && e->worldEventMgrLoginEvent().Value ? e->worldEventMgrLoginEvent().Value->startDayTime : 0;
        const auto* gd = SideMenuRow<GD::LoginEvent>(gameObject(), kEventID);
        // expireDay is in days and the clock in seconds, hence the 86400. A start of 1000000 with
        // 7 days ends at 1604800. Without an event row no days are added and the end equals the
        // start.
        SetEndTimeOn(*this, RemainTimeTextPanelRef, start + (gd != nullptr ? static_cast<double>(gd->expireDay) : 0.0) * 86400.0);
    }
    UpdateButtonPanels();
}

void AttendanceEventWindow::UpdateButtonPanels() {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr || gameObject() == nullptr) return;
    bool ready = false;
    int open = 0;
    for (AttendanceCell* c : Cells()) {
        if (c->State() == AttendanceCellState::BeforeCheckingAttendance) ++open;
        if (!c->gameObject()->activeSelf()) continue;
        // One visible cell that can be claimed now is enough to set ready; which day it is does
        // not matter here.
        if (const auto* row = AttendanceRow(gameObject(), c->EventID(), c->Day());
            row != nullptr && World::IsLoginEventRewardReadyNow(*f, *row))
            ready = true;
    }
    const AttendancePanels p = AttendancePanelsFor(ready, open, World::IsOneTimeRewardTaken(*f, World::WorldFacade::LoginEventRewardCompleteOTRID));
    ShowPanel(R(*this, CheckAttendanceButtonPanel), p.checkAttendance);
    ShowPanel(R(*this, AttendanceCheckedButtonPanel), p.attendanceChecked);
    ShowPanel(R(*this, ReceiveFinalRewardButtonPanel), p.receiveFinalReward);
    ShowPanel(R(*this, FinalRewardReceivedButtonPanel), p.finalRewardReceived);
}

void AttendanceEventWindow::OnClickCheckAttendanceButton() {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr) return;
    AttendanceCell* cell = nullptr;
    // Picks the lowest day among the visible unchecked cells, whatever their order in the list.
    // With day 1 checked and days 2 and 3 open, day 2 is claimed.
    for (AttendanceCell* c : Cells())
        if (c->gameObject()->activeSelf() && c->State() == AttendanceCellState::BeforeCheckingAttendance && (cell == nullptr || c->Day() < cell->Day()))
            cell = c;
    const GD::LoginEventReward* row =
        cell != nullptr ? AttendanceRow(gameObject(), cell->EventID(), cell->Day()) : nullptr;
    // Leaves before the loading window is opened, as no call would follow to close it again.
    if (row == nullptr) return;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    const SideMenuEnv& env = Env(gameObject());
    if (env.openLoading) env.openLoading(kLoginOpener, false);
    std::weak_ptr<bool> alive = alive_;
    // The cell is captured as a raw pointer, so it needs a weak reference of its own; the window's
    // token says nothing about the cell's object.
    std::weak_ptr<Engine::SceneObject> cellAlive = cell->gameObject()->Weak();
    World::CallTakeLoginEventReward(
        *f, *row,
        [this, alive, cell, cellAlive, services](const ZR::Res::EventTakeLoginEventReward& reply) {
            const SideMenuEnv& e = Env(services);
            if (e.closeLoading) e.closeLoading(kLoginOpener);
            // Given to openRewardsThen as the follow-up, or run at once when that hook is not set.
            // Both tokens are tested when it runs, not when the reply arrives, because the window
            // may close in between.
            auto after = [this, alive, cell, cellAlive] {
                if (alive.expired() || cellAlive.expired()) return;
                // The state has to change before the panels are updated, because
                // UpdateButtonPanels counts the cells still in BeforeCheckingAttendance. With
                // three open, it now finds two.
                cell->SetState(AttendanceCellState::CheckingAttendance);
                UpdateButtonPanels();
            };
            if (e.openRewardsThen)
                e.openRewardsThen(reply.addValuResults, after);
            else
                after();
        },
        // A refusal changes no day, and the loading window does not stay open.
        [services](const ZR::Res::EventTakeLoginEventReward&) {
            if (Env(services).closeLoading) Env(services).closeLoading(kLoginOpener);
        });
}

void AttendanceEventWindow::OnClickReceiveFinalRewardButton() {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr) return;
    const SideMenuEnv& env = Env(gameObject());
    if (env.openLoading) env.openLoading(kOTRTakeOpener, false);
    std::weak_ptr<bool> alive = alive_;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    World::CallTakeOneTimeReward(
        *f, World::WorldFacade::LoginEventRewardCompleteOTRID,
        [this, alive, services](const ZR::Res::FuncResWithAddValuRes& reply) {
            const SideMenuEnv& e = Env(services);
            if (e.closeLoading) e.closeLoading(kOTRTakeOpener);
            // Unlike the daily claim, this touches no cell, so the window's token is enough; the
            // panels read the taken reward from the world.
            auto after = [this, alive] {
                if (!alive.expired()) UpdateButtonPanels();
            };
            if (e.openRewardsThen)
                e.openRewardsThen(reply.addValuResults, after);
            else
                after();
        },
        [this, alive, services](const ZR::Res::FuncResWithAddValuRes&) {
            // A refusal also refreshes the panels, so they match the world's current state and not
            // the one from before the tap.
            if (Env(services).closeLoading) Env(services).closeLoading(kOTRTakeOpener);
            if (!alive.expired()) UpdateButtonPanels();
        });
}

void AttendanceEventWindow::OnAndroidBackButton() {
    PlayClickCloseButtonSfx();
    CloseMenu();
}

// ---- the nightmare window ----

NightmareEventWindow::~NightmareEventWindow() {
    *alive_ = false;
    ReturnIcon(_icon);
}

void NightmareEventWindow::Start() {
    if (started_ || gameObject() == nullptr) return;
    started_ = true;
    OnButton(PanelButton(R(*this, GoToNightmareButtonPanel)), [this] { OnClickGoToNightmareButton(); });
    OnButton(PanelButton(R(*this, ReceiveRewardButtonPanel)), [this] { OnClickReceiveRewardButton(); });
    OnButton(R(*this, CloseButton), [this] { OnAndroidBackButton(); });
    // Without a world the countdown is not set, but the icon below is still created because it
    // needs no world data.
    if (World::WorldFacade* f = Facade(gameObject()))
        SetEndTimeOn(*this, RemainTimeTextPanelRef, World::GetNightmareEventEndTime(*f));
    if (auto unit = ZR::Types::Valu::ValuObj::CreateValuUNT(kRewardUnitID))
        _icon = PutIcon(gameObject(), *unit, R(*this, IconSlot));
    UpdateButtonPanels();
}

void NightmareEventWindow::UpdateButtonPanels() {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr || gameObject() == nullptr) return;
    // The panels follow from two facts, mission done and reward taken, both read again on each
    // call. That is why Start and both reply paths can share this method.
    const OneTimeRewardPanels p = OneTimeRewardPanelsFor(World::IsNightmareEventMissionDone(*f), World::IsNightmareEventRewardTaken(*f));
    ShowPanel(R(*this, GoToNightmareButtonPanel), p.action);
    ShowPanel(R(*this, ReceiveRewardButtonPanel), p.receiveReward);
    ShowPanel(R(*this, RewardReceivedButtonPanel), p.rewardReceived);
}

void NightmareEventWindow::OnClickGoToNightmareButton() {
    World::WorldFacade* f = Facade(gameObject());
    CloseMenu();
    if (f == nullptr) return;
    const SideMenuEnv& env = Env(gameObject());
    // An unlocked dungeon is opened directly. Otherwise the player is taken to the main tab, the
    // place is selected on the map, and a toast tells of the unlock requirement.
    if (World::IsUnlocked(*f, "dungeon_nightmare")) {
        if (env.pushMenu) env.pushMenu("Dungeon/DungeonNightmareMain");
        return;
    }
    if (env.selectMainTab) env.selectMainTab(3);
    if (env.selectNightmareOnMap) env.selectNightmareOnMap();
    if (env.requireUnlockToast) env.requireUnlockToast("dungeon_nightmare");
}

void NightmareEventWindow::OnClickReceiveRewardButton() {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr) return;
    // Tested at the tap, since the window may have stayed open past the end of the event. In that
    // case it closes and no call is sent.
    if (World::IsNightmareEventExpired(*f)) {
        CloseMenu();
        return;
    }
    // Keeps a second tap from sending another call once the reward is recorded as taken, and comes
    // before the loading window is opened.
    if (World::IsNightmareEventRewardTaken(*f)) return;
    const SideMenuEnv& env = Env(gameObject());
    if (env.openLoading) env.openLoading(kOTRTakeOpener, false);
    std::weak_ptr<bool> alive = alive_;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    World::CallTakeOneTimeReward(
        *f, World::WorldFacade::NightmareEventRewardOTRID,
        [this, alive, services](const ZR::Res::FuncResWithAddValuRes& reply) {
            const SideMenuEnv& e = Env(services);
            if (e.closeLoading) e.closeLoading(kOTRTakeOpener);
            if (e.openRewards) e.openRewards(reply.addValuResults);
            // The panels are refreshed right after the reward display is opened, without waiting
            // for it to close, unlike in the attendance window.
            if (!alive.expired()) UpdateButtonPanels();
        },
        [this, alive, services](const ZR::Res::FuncResWithAddValuRes&) {
            if (Env(services).closeLoading) Env(services).closeLoading(kOTRTakeOpener);
            if (!alive.expired()) UpdateButtonPanels();
        });
}

void NightmareEventWindow::OnAndroidBackButton() {
    PlayClickCloseButtonSfx();
    CloseMenu();
}

// ---- the account-link window ----

ConnAccountEventWindow::~ConnAccountEventWindow() { ReturnIcon(_icon); }

void ConnAccountEventWindow::Start() {
    if (started_ || gameObject() == nullptr) return;
    started_ = true;
    OnButton(PanelButton(R(*this, ConnAccountButtonPanel)), [this] { OnClickConnAccountButton(); });
    OnButton(PanelButton(R(*this, ReceiveRewardButtonPanel)), [this] { OnClickReceiveRewardButton(); });
    OnButton(R(*this, CloseButton), [this] { OnAndroidBackButton(); });
    if (auto unit = ZR::Types::Valu::ValuObj::CreateValuUNT(kRewardUnitID))
        _icon = PutIcon(gameObject(), *unit, R(*this, IconSlot));
    UpdateButtonPanels();
}

void ConnAccountEventWindow::UpdateButtonPanels() {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr || gameObject() == nullptr) return;
    // A linked account plays the part that a finished mission plays in the nightmare window, so
    // both share the same panel rule.
    const OneTimeRewardPanels p =
        OneTimeRewardPanelsFor(AccountLinked(gameObject()), World::IsConnAccountEventRewardTaken(*f));
    ShowPanel(R(*this, ConnAccountButtonPanel), p.action);
    ShowPanel(R(*this, ReceiveRewardButtonPanel), p.receiveReward);
    ShowPanel(R(*this, RewardReceivedButtonPanel), p.rewardReceived);
}

void ConnAccountEventWindow::OnClickConnAccountButton() {
    CloseMenu();
    if (Env(gameObject()).pushModal) Env(gameObject()).pushModal("OptionMenu/OptionAccountManage");
}

void ConnAccountEventWindow::OnClickReceiveRewardButton() {
    World::WorldFacade* f = Facade(gameObject());
    // Stops before the loading window opens, so a missing world or a reward already taken leaves
    // nothing on screen to close.
    if (f == nullptr || World::IsConnAccountEventRewardTaken(*f)) return;
    const SideMenuEnv& env = Env(gameObject());
    if (env.openLoading) env.openLoading(kOTRTakeOpener, false);
    // The token here is the scene object's own weak reference, not an alive_ member as in the
    // other windows. It is taken before the call, while the object is sure to exist.
    std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    // Either way the window closes after the reply (the poster then goes once the reward is taken).
    auto finish = [this, alive] {
        // If the window has gone there is nothing to refresh or close. The reply handlers have
        // already closed the loading window by then, as that does not depend on this object.
        if (alive.expired()) return;
        UpdateButtonPanels();
        CloseMenu();
    };
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    World::CallTakeOneTimeReward(
        *f, World::WorldFacade::ConnAccountEventRewardOTRID,
        [finish, services](const ZR::Res::FuncResWithAddValuRes& reply) {
            const SideMenuEnv& e = Env(services);
            if (e.closeLoading) e.closeLoading(kOTRTakeOpener);
            if (e.openRewards) e.openRewards(reply.addValuResults);
            finish();
        },
        [finish, services](const ZR::Res::FuncResWithAddValuRes&) {
            if (Env(services).closeLoading) Env(services).closeLoading(kOTRTakeOpener);
            finish();
        });
}

void ConnAccountEventWindow::OnAndroidBackButton() {
    PlayClickCloseButtonSfx();
    CloseMenu();
}

// ---- the newbie package window ----

NewbieEventWindow::~NewbieEventWindow() {
    *alive_ = false;
    ReturnIcons();
}

void NewbieEventWindow::Awake() {
    // Init calls Awake itself, so the buttons are bound whichever of the two runs first, and the
    // flag makes the later call do nothing.
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    OnButton(PanelButton(R(*this, BuyButtonPanel)), [this] { OnClickBuyButton(); });
    OnButton(R(*this, CloseButton), [this] { OnAndroidBackButton(); });
}

void NewbieEventWindow::ReturnIcons() {
    for (Icons::Icon*& icon : _icons) ReturnIcon(icon);
    _icons.clear();
}

// Looks the offer up backwards, from product to offer, because the window knows only ProductID.
// The first matching row wins. Null means that no offer sells this product, and callers have to
// handle it.
const GD::ShopCRM* NewbieEventWindow::Offer() const {
    for (const auto* row : SideMenuRows<GD::ShopCRM>(gameObject()))
        if (row->shopPrdID == ProductID) return row;
    return nullptr;
}

// Can be repeated: the binding is guarded and the old icons go back first. A missing product
// leaves title, price and icons unfilled, but the buy panel, the refund text and the countdown are
// still set.
void NewbieEventWindow::Init() {
    Awake();
    ReturnIcons();
    const SideMenuEnv& env = Env(gameObject());
    World::WorldFacade* f = Facade(gameObject());
    const auto* product = SideMenuRow<GD::ShopPrd>(gameObject(), ProductID);
    const GD::ShopCRM* offer = Offer();
    if (product != nullptr && !product->text1.empty())
        SetPlainText(R(*this, TitleText), product->GameData()->GetTextResolve(product->text1));
    // Without an offer or a world the end time is 0, so the panel counts down from nothing and
    // shows no time left.
    _endTime = offer != nullptr && f != nullptr ? World::GetShopCRMExpireTime(*f, offer->id) : 0;
    UpdateBuyButtonPanel();
    if (product != nullptr && env.displayPrice) SetPlainText(R(*this, PriceText), env.displayPrice(*product));
    if (product != nullptr) ShowPriceCurrency(*product);
    // The refund text is shown only when the language hook exists and answers yes; without the
    // hook it stays hidden.
    ShowPanel(R(*this, AboutRefundTextPanel), env.isLanguageKorean && env.isLanguageKorean());
    if (product != nullptr)
        for (std::size_t i = 0; i < product->arrValus.size() && i < IconSlots.size(); ++i) {
            if (!product->arrValus[i]) continue;
            if (Icons::Icon* icon = PutIcon(gameObject(), *product->arrValus[i], R(*this, IconSlots[i])))
                _icons.push_back(icon);
        }
    SetEndTimeOn(*this, RemainTimeTextPanelRef, _endTime);
}

void NewbieEventWindow::ShowPriceCurrency(const GD::ShopPrd& product) {
    // The price's currency stands beside it; a free or store-priced package shows none.
    Engine::SceneObject* holder = gameObject()->Find("PriceIcon");
    if (holder == nullptr) return;
    // The order of the tests matters: priceValu has to be known non-null before CRN is read from
    // it.
    const bool inCurrency =
        !product.priceFree && !product.IsPriceInApp() && product.priceValu && product.priceValu->CRN;
    holder->SetActive(inCurrency);
    Meta::IEngineAssetService* assets = Env(gameObject()).assets;
    // Past this return both priceValu and CRN are set, which the path below relies on. Earlier
    // pictures are then removed, so that running Init again does not stack a second one on the
    // first. That loop needs DestroyChild to detach the child at once.
    if (!inCurrency || assets == nullptr) return;
    while (Engine::SceneObject* shown = holder->child(0)) holder->DestroyChild(*shown);
    try {
        // A prefab that comes back null has the same result as a failed load: the holder stays
        // empty and the rest of Init goes on.
        if (auto icon = assets->LoadAssetPrefab("ui_image", "ValuIcons/" + product.priceValu->CRN->type))
            icon->CreateInst(*holder, false);
    } catch (const std::exception&) {
        // A package without the currency's picture leaves the holder empty.
    }
}

// The button is hidden only when the offer is known to be bought. With no offer or no world it
// stays visible.
void NewbieEventWindow::UpdateBuyButtonPanel() {
    World::WorldFacade* f = Facade(gameObject());
    const GD::ShopCRM* offer = Offer();
    ShowPanel(R(*this, BuyButtonPanel), !(offer != nullptr && f != nullptr && World::IsShopCRMPurchased(*f, offer->id)));
}

void NewbieEventWindow::OnClickBuyButton() {
    const SideMenuEnv& env = Env(gameObject());
    const auto* product = SideMenuRow<GD::ShopPrd>(gameObject(), ProductID);
    // A missing product tells the player that the purchase failed, while a missing openGoodsInfo
    // hook below ends the tap silently.
    if (product == nullptr) {
        if (env.toast) env.toast(kBuyFailedText);
        return;
    }
    if (!env.openGoodsInfo) return;
    const GD::ShopCRM* offer = Offer();
    // The ID is copied as a string, so the callback does not depend on the row pointer. An empty
    // ID stands for no offer, and then nothing is recorded after the purchase.
    const std::string offerID = offer != nullptr ? offer->id : std::string();
    std::weak_ptr<bool> alive = alive_;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    env.openGoodsInfo(*product, [this, alive, offerID, services] {
        // The purchase's reply carries no offer state: the offer counts as bought from now on
        // (the server holds it so for the next login).
        World::WorldFacade* f = Facade(services);
        if (f != nullptr && !offerID.empty()) {
            WorldEntity* e = World::GetShopCRMEntity(*f, offerID);
            // Copies the existing record so that its other fields are kept; an offer without one
            // starts from a blank record. The copy is changed and then swapped in, leaving the
            // shared original untouched for anyone still holding it.
            auto record = e->hasWorldShopCRM() && e->worldShopCRM().Value ? std::make_shared<ContextRecord::ShopCRM>(*e->worldShopCRM().Value)
                                                                          : std::make_shared<ContextRecord::ShopCRM>();
            record->crmID = offerID;
            record->purchased = true;
            e->ReplaceWorldShopCRM(record);
        }
        // Comes after the record is replaced, so the purchased test already sees the new value.
        // The record is written even if the window has gone; only this refresh needs it.
        if (!alive.expired()) UpdateBuyButtonPanel();
    });
}

void NewbieEventWindow::OnAndroidBackButton() {
    PlayClickCloseButtonSfx();
    CloseMenu();
}

// ---- the newcomer-achievement window ----

void FreshManRepresentWindow::Start() { Init(); }

void FreshManRepresentWindow::Init() {
    // CleanUp clears the flag again, so Init does its work once for each span between clean-ups.
    if (_isInitialized || gameObject() == nullptr) return;
    _isInitialized = true;
    OnButton(R(*this, BackButton), [this] { OnClickBackButton(); });
    if (World::WorldFacade* f = Facade(gameObject()))
        SetEndTimeOn(*this, RemainTimeTextPanelRef, World::GetFreshmanRepresentEventEndTime(*f));
    RefreshMissionQuestPoints(gameObject());
    // The member holding the reference has the same name as the component type, so the type has to
    // be written with its namespace.
    if (Engine::SceneObject* o = R(*this, AchievementRowManager))
        if (auto* m = o->GetComponent<UI::SideMenu::AchievementRowManager>()) m->Init(GameEnums::AsmtType::nbachi);
    if (WorldEntity* l = SideMenuListener(gameObject()); l != nullptr && listener_ == nullptr) {
        l->AddWorldProxyAnyServerRespListener(this);
        listener_ = l;
    }
    ShowTab();
}

// This window has a single fixed layout: the quest countdown is hidden and the achievement rows
// are shown.
void FreshManRepresentWindow::ShowTab() {
    ShowPanel(R(*this, QuestRemainTimePanel), false);
    ShowPanel(R(*this, AchievementRowManager), true);
}

// Undoes Init, and does nothing if Init has not run or a clean-up has already been done.
void FreshManRepresentWindow::CleanUp() {
    if (_isInitialized) {
        if (listener_ != nullptr && SideMenuListener(gameObject()) == listener_ &&
            listener_->hasWorldProxyAnyServerRespListener())
            listener_->RemoveWorldProxyAnyServerRespListener(this);
        // Cleared even when the entity had changed and nothing was removed, because Init registers
        // only while this is null.
        listener_ = nullptr;
        if (Engine::SceneObject* o = gameObject() != nullptr ? R(*this, AchievementRowManager) : nullptr)
            if (auto* m = o->GetComponent<UI::SideMenu::AchievementRowManager>()) m->CleanUp();
    }
    _isInitialized = false;
}

// Unlike the posters, this window needs the reply's content, so the command name and the response
// are passed on to the shared mission handling.
void FreshManRepresentWindow::OnWorldProxyAnyServerResp(WorldEntity*, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) {
    HandleMissionServerResp(gameObject(), apiCmd, resp);
}

void FreshManRepresentWindow::OnClickBackButton() {
    PlayClickCloseButtonSfx();
    CloseMenu();
}

// ---- the plain information window ----

void AboutEventWindow::Start() {
    // Keeps the close button at one listener if Start runs again, and leaves the flag unset while
    // there is no object, so a later call can still bind.
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    OnButton(R(*this, CloseButton), [this] { OnAndroidBackButton(); });
}

void AboutEventWindow::OnAndroidBackButton() {
    PlayClickCloseButtonSfx();
    CloseMenu();
}

}  // namespace UI::SideMenu
