/*
 * Runs the event menu and its two popups, one for daily login rewards and one for rewards earned
 * by connected time. The menu's rows count down to the end of their events and open the matching
 * popup, which builds its reward rows from game data and the player's event record. A row's state
 * is derived from that record: login rows recompute it when a record changes, connected-time rows
 * poll the clock and refresh after a claim. A claim opens a loading, sends a request and closes
 * the loading from the callbacks. The menu and popups do nothing in Update until Initialize has
 * run.
 */
#include "game/ui/sidemenu/EventEntry.h"

#include <algorithm>
#include <cmath>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "fmt/format.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/meta/StageQueries.h"
#include "game/base/text/TextFormatter.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/EventReplies.h"
#include "game/protocol/Requests.h"
#include "game/root/Contexts.h"
#include "game/ui/cards/ValuCardGrid.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/sidemenu/SideMenuData.h"
#include "game/ui/sidemenu/SideMenuEnv.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI::SideMenu {

namespace GD = GameData::JsonObject;
using Utilities::TextFormatter;

namespace {

// The openers are keys: a loading opened under one of them is closed with the same key in the
// reply callbacks, so the open and close calls of a claim must keep using one constant.
constexpr const char* kLoginOpener = "event/takeLoginEventReward";
constexpr const char* kConnTimeOpener = "event/takeConnTimeEventReward";
constexpr const char* kEventEndedToast = "Event_ToastPopup_Eed";

// These helpers take either a scene object or a service set. Reply callbacks rely on the second
// form, because the object that sent the request may be gone when the reply comes.
const SideMenuEnv& Env(const auto& at) { return SideMenuEnv::Of(at); }
World::WorldFacade* Facade(const auto& at) { return Env(at).world; }
// Without a world the clock reads 0 and a text falls back to its own id, so callers need no null
// check.
double Now(const auto& at) { return Facade(at) != nullptr ? Facade(at)->GameTime() : 0.0; }
std::string Txt(const auto& at, const std::string& id) { return Facade(at) != nullptr ? Facade(at)->Text(id) : id; }

// Fills numbered placeholders in order: "{0} of {1}" with "3" and "7" gives "3 of 7". Only the
// first occurrence of each placeholder is replaced, and an argument whose placeholder is absent
// from the pattern is dropped without an error.
std::string Format(std::string pattern, std::initializer_list<std::string> args) {
    int i = 0;
    for (const std::string& a : args) {
        const std::string key = "{" + std::to_string(i++) + "}";
        if (const auto at = pattern.find(key); at != std::string::npos) pattern.replace(at, key.size(), a);
    }
    return pattern;
}

using ScreenSteps::SetPlainText;

// Adds a listener on top of those already there, so a second call on the same button would run the
// action twice per press. Callers that can be initialized again guard this with their bound_ flag.
void OnButton(Engine::SceneObject* o, std::function<void()> action) {
    if (o == nullptr) return;
    if (auto* b = o->GetComponent<ButtonComponents::BaseButton>()) b->onClick.AddListener(std::move(action));
}

// The row looks: "Done" (claimable), "Finish" (claimed), "None"; the claim button is there for
// a claimable row.
void ShowRowState(Engine::SceneObject* animator, Engine::SceneObject* button, const char* trigger, bool claimable) {
    // All three triggers are cleared first, so that one set earlier and not yet consumed cannot
    // compete with the new state.
    if (Engine::ParamAnimator* a = UI::AnimatorOn(animator)) {
        for (const char* t : {"Done", "Finish", "None"}) a->ResetTrigger(t);
        a->SetTrigger(trigger);
    }
    if (button != nullptr) button->SetActive(claimable);
}

// Takes seconds and shows them through the localized pattern, whose {0} receives the formatted
// duration.
std::string LeftTime(const auto& at, double remaining) {
    return Format(Txt(at, "EVENT_LEFT_TIME"),
                  {TextFormatter::FormatTimeString(remaining, TextFormatter::TimeFormat::DHM_Without_S)});
}

// Returns a copy of the player's record, or a default-built one when there is no world, no
// component or no value. Callers can read its fields without a check, but cannot tell a missing
// record from a blank one.
ContextRecord::EventMgrLoginEvent LoginEventOf(const auto& at, const std::string& id) {
    World::WorldFacade* f = Facade(at);
    if (f == nullptr) return {};
    WorldEntity* e = World::GetLoginEventEntity(*f, id);
    return e->hasWorldEventMgrLoginEvent() && e->worldEventMgrLoginEvent().Value ? *e->worldEventMgrLoginEvent().Value : ContextRecord::EventMgrLoginEvent{};
}

// The connected-time counterpart of LoginEventOf, with the same fallback to a default-built
// record.
ContextRecord::EventMgrConnTimeEvent ConnTimeEventOf(const auto& at, const std::string& id) {
    World::WorldFacade* f = Facade(at);
    if (f == nullptr) return {};
    WorldEntity* e = World::GetConnTimeEventEntity(*f, id);
    return e->hasWorldEventMgrConnTimeEvent() && e->worldEventMgrConnTimeEvent().Value ? *e->worldEventMgrConnTimeEvent().Value
                                                                                     : ContextRecord::EventMgrConnTimeEvent{};
}

// The clock for connected time, separate from the game time used for the countdowns. It is
// compared with a record's connTimeBegin and reads 0 while the context has no value.
double ConnTimeNow(const auto& at) {
    World::WorldFacade* f = Facade(at);
    return f != nullptr && f->Context().hasWorldConnTimeNow() ? f->Context().worldConnTimeNow().Value : 0.0;
}

// Null when there is no world or game data. Callers treat that as a reward that can be neither
// shown nor claimed.
const GD::LoginEventReward* LoginReward(const Engine::SceneObject* at, const std::string& eventID, int day) {
    World::WorldFacade* f = SideMenuEnv::Of(at).world;
    const auto* data = f != nullptr ? f->GameData() : nullptr;
    return data != nullptr ? Meta::StageQueries::GetLoginEventReward(*data, eventID, day) : nullptr;
}

// Shows only the first value of the list. With nothing to show it returns before clearing, so an
// earlier card stays. The clearing loop takes children from the back and ends only because
// DestroyChild removes the child from children() at once.
void PutCard(Engine::SceneObject* slot, const ZR::Types::Valu::ValuList& valus) {
    if (slot == nullptr || valus.empty() || !valus.front()) return;
    while (!slot->children().empty()) slot->DestroyChild(*slot->children().back());
    Engine::SceneObject* card = nullptr;
    try {
        // The card is created as a child of the slot, so the slot must have been emptied before
        // this call.
        card = UI::ValuCardGrid::CreateValuCard(*valus.front(), *slot);
    } catch (const std::out_of_range&) {
        // A value no card shows: the slot stays empty.
    }
    // The card sits in the slot's middle, scaled down to fit it.
    auto* rect = card != nullptr ? card->GetComponent<Engine::RectTransform>() : nullptr;
    auto* slotRect = slot->GetComponent<Engine::RectTransform>();
    if (rect == nullptr || slotRect == nullptr) return;
    // The size is read before the anchors change, because a rect's size depends on its anchors.
    // With both anchors on the centre point, sizeDelta is the full size, so writing the saved size
    // back keeps the card's dimensions.
    const Engine::Vector2 cardSize = rect->size(), slotSize = slotRect->size();
    // Guards the divisions below against a card with no extent; such a card keeps the placement it
    // was created with.
    if (cardSize.x <= 0 || cardSize.y <= 0) return;
    // The smaller ratio makes both sides fit, and the cap of 1 keeps small cards from growing. A
    // 200 by 100 card in a 100 by 100 slot gives min(1, min(0.5, 1)) = 0.5, while a 50 by 50 card
    // stays at 1.
    const float scale = std::min(1.0f, std::min(slotSize.x / cardSize.x, slotSize.y / cardSize.y));
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = cardSize;
    rect->anchoredPosition = {0, 0};
    rect->localScale = {scale, scale};
}

// Whole seconds let the countdowns redraw once per second instead of once per frame: 59.9 becomes
// 59, and -0.2 becomes -1, which counts as over. An infinite or undefined time becomes 0.
double FloorSeconds(double v) { return std::isfinite(v) ? std::floor(v) : 0.0; }

}  // namespace

// ---- entry rows ----

void UIEventEntryRow::Initialize(Engine::SceneObject& menu, EEventType type, const std::string& eventID, std::function<void(EEventType)> onClick) {
    m_funcOnClick = std::move(onClick);
    menu_ = &menu;
    m_strEventID = eventID;
    m_eEventType = type;
    _remainTime = 0;
    m_eEventState = EEventState::HAS_EVENT;
    // A do-nothing handler at first, so that the menu can run one countdown step during setup and
    // remove finished rows itself. The menu installs the real handler afterwards.
    ExpiredEvent = [](UIEventEntryRow&) {};
    // Stays 0 when the event has no game data row, which puts the deadline in the past for any
    // positive game time, so the entry counts as over.
    EXPIRE_DAY_TIME = 0;
    if (type == EEventType::SEVEN_DAY_ACCESS) {
        // The deadline is the player's own start day plus the event's length in days of 86400
        // seconds: an expireDay of 7 ends 604800 seconds after startDayTime.
        if (const auto* gd = SideMenuRow<GD::LoginEvent>(&menu, eventID))
            EXPIRE_DAY_TIME = LoginEventOf(&menu, eventID).startDayTime + static_cast<double>(gd->expireDay) * 86400.0;
    } else if (type == EEventType::ACCUMULATED_ACCESS) {
        if (const auto* gd = SideMenuRow<GD::ConnTimeEvent>(&menu, eventID))
            EXPIRE_DAY_TIME =
                ConnTimeEventOf(&menu, eventID).startDayTime + static_cast<double>(gd->expireDay) * 86400.0;
    }
    // A hot-time row binds no objects here and keeps the deadline of 0, so UpdateRemainTime
    // reports it as over once the game clock is past 0.
    if (type == EEventType::HOT_TIME) return;
    m_kOwnTransform = UI::FindDeep(menu, type == EEventType::SEVEN_DAY_ACCESS ? "Attendance" : "Accumulate");
    if (m_kOwnTransform == nullptr) return;
    m_kRemainTimeText = m_kOwnTransform->Find("TimeLimit/RemainTimeText");
    m_kButton = m_kOwnTransform->Find("Button");
    // The listener holds a bare pointer to this row, so Destroy must remove it before the row is
    // freed while the button lives on.
    OnButton(m_kButton, [this] { OnClickEntry(); });
}

// Called every frame by the menu, but acts only when the whole second changes. Once the deadline
// has passed it raises ExpiredEvent instead of writing the text, and would do so again each second
// if the row were kept.
void UIEventEntryRow::UpdateRemainTime() {
    if (m_eEventState != EEventState::HAS_EVENT) return;
    const double remaining = FloorSeconds(EXPIRE_DAY_TIME - Now(menu_));
    if (remaining == _remainTime) return;
    _remainTime = remaining;
    if (remaining <= 0) {
        if (ExpiredEvent) ExpiredEvent(*this);
        return;
    }
    SetPlainText(m_kRemainTimeText, LeftTime(menu_, remaining));
}

void UIEventEntryRow::OnClickEntry() {
    if (m_funcOnClick) m_funcOnClick(m_eEventType);
}

// Pass false when the scene objects may already be gone, as in the menu's destructor: then the
// button is not touched and only pointers and callbacks are dropped. Pass true, as Remove does by
// default, while the button still exists and could call into the freed row.
void UIEventEntryRow::Destroy(bool touchObjects) {
    if (touchObjects && m_kButton != nullptr)
        if (auto* b = m_kButton->GetComponent<ButtonComponents::BaseButton>()) b->onClick.RemoveAllListeners();
    m_kButton = m_kRemainTimeText = m_kOwnTransform = nullptr;
    m_funcOnClick = nullptr;
    ExpiredEvent = nullptr;
}

// ---- the entry menu ----

UIEventEntryMenu::~UIEventEntryMenu() {
    // The row objects go with the menu's own object: only the rows' callbacks are dropped.
    for (auto& [type, row] : m_dicEntryRows) row->Destroy(false);
    m_dicEntryRows.clear();
}

void UIEventEntryMenu::Initialize() {
    if (gameObject() == nullptr) return;
    // Initialize may run again on the same menu, and the flag keeps the close button at a single
    // listener.
    if (!bound_) {
        bound_ = true;
        OnButton(CloseButton.Resolve(*gameObject()), [this] { OnClickCloseButton(); });
    }
    _isInitialized = true;
    for (EEventType type : {EEventType::SEVEN_DAY_ACCESS, EEventType::ACCUMULATED_ACCESS, EEventType::HOT_TIME}) {
        auto row = std::make_unique<UIEventEntryRow>();
        // The row gets its event id from the menu's table and reports a press by type, so the
        // choice of popup stays in OnClickEntryButton.
        row->Initialize(*gameObject(), type, m_dicEventIDs[type], [this](EEventType t) { OnClickEntryButton(t); });
        m_dicEntryRows[type] = std::move(row);
    }
    // An event already over never shows; the others start counting down.
    for (EEventType type : {EEventType::SEVEN_DAY_ACCESS, EEventType::ACCUMULATED_ACCESS}) {
        auto it = m_dicEntryRows.find(type);
        // This first step fills the remaining time at once and lets IsExpiredEvent answer. The
        // iterator is not used after Remove, which erases the entry it points to.
        it->second->UpdateRemainTime();
        if (it->second->IsExpiredEvent()) Remove(type);
    }
    // The handler only queues the type. It is called while Update walks m_dicEntryRows, and
    // erasing a row there would destroy the row whose method is still running and break the walk.
    for (auto& [type, row] : m_dicEntryRows) row->ExpiredEvent = [this](UIEventEntryRow& r) { expired_.push_back(r.EventType()); };
}

// Does nothing for a type that is no longer in the table, so a repeated removal is harmless.
void UIEventEntryMenu::Remove(EEventType type) {
    auto it = m_dicEntryRows.find(type);
    if (it == m_dicEntryRows.end()) return;
    // The object is fetched before Destroy, which clears the row's pointers, and is destroyed
    // last, after the button's listener is gone.
    Engine::SceneObject* o = it->second->Object();
    it->second->Destroy();
    m_dicEntryRows.erase(it);
    if (o != nullptr && o->parent() != nullptr) o->parent()->DestroyChild(*o);
}

void UIEventEntryMenu::Update() {
    if (!_isInitialized) return;
    for (auto& [type, row] : m_dicEntryRows) row->UpdateRemainTime();
    // Rows that ended while counting leave after the walk.
    for (EEventType t : expired_) Remove(t);
    expired_.clear();
}

// Pushes the popup's object and then calls its Initialize, which fills it from current data. A
// hot-time press matches neither branch and opens nothing.
void UIEventEntryMenu::OnClickEntryButton(EEventType type) {
    const SideMenuEnv& env = Env(gameObject());
    if (!env.pushModal) return;
    if (type == EEventType::ACCUMULATED_ACCESS) {
        Engine::SceneObject* o = env.pushModal(PATH_ACCUMULATED_EVENT_POPUP);
        if (auto* p = o != nullptr ? o->GetComponent<UIAccumulatedAccessEventPopup>() : nullptr) p->Initialize();
    } else if (type == EEventType::SEVEN_DAY_ACCESS) {
        Engine::SceneObject* o = env.pushModal(PATH_SEVEN_DAY_EVENT_POPUP);
        if (auto* p = o != nullptr ? o->GetComponent<UISevenDayAccessEventPopup>() : nullptr) p->Initialize();
    }
}

void UIEventEntryMenu::OnClickCloseButton() {
    PlayClickCloseButtonSfx();
    CloseMenu();
}

// ---- attendance rows ----

AttendanceEventRow::AttendanceEventRow(const AttendanceEventRow& o)
    : Engine::Behaviour(o), DayText(o.DayText), RewardCardSlot(o.RewardCardSlot), Animator(o.Animator), ReceiveButton(o.ReceiveButton) {}

// The listener entity holds a bare pointer to this row, so the registration has to end with the
// row.
AttendanceEventRow::~AttendanceEventRow() { Listen(false); }

// Safe to repeat in both directions: listener_ remembers the entity the row registered with, so a
// second "on" adds nothing and a second "off" removes nothing.
void AttendanceEventRow::Listen(bool on) {
    if (on && listener_ == nullptr) {
        if (WorldEntity* l = SideMenuListener(gameObject())) {
            l->AddWorldEventMgrAnyLoginEventListener(this);
            l->AddWorldEventMgrAnyLoginEventTodayListener(this);
            listener_ = l;
        }
    } else if (!on && listener_ != nullptr) {
        // The remembered entity is used only if it is still the current one. If the world has
        // changed it since, the old pointer may be dead, so it is compared but not dereferenced.
        if (SideMenuListener(gameObject()) == listener_) {
            if (listener_->hasWorldEventMgrAnyLoginEventListener()) listener_->RemoveWorldEventMgrAnyLoginEventListener(this);
            if (listener_->hasWorldEventMgrAnyLoginEventTodayListener()) listener_->RemoveWorldEventMgrAnyLoginEventTodayListener(this);
        }
        listener_ = nullptr;
    }
}

// Ties the row to one day of one event. The order matters at the end: GetState reads _eventID and
// _day, so both are set before the state is worked out.
void AttendanceEventRow::Init(const std::string& eventID, int day) {
    if (gameObject() == nullptr) return;
    if (!bound_) {
        bound_ = true;
        OnButton(ReceiveButton.Resolve(*gameObject()), [this] { OnClickReceiveRewardButton(); });
    }
    _isInitialized = true;
    _eventID = eventID;
    _day = day;
    Listen(true);
    SetPlainText(DayText.Resolve(*gameObject()),
                 Format(Txt(gameObject(), "ATTENDANCE_DAY_TEXT_FORMAT"), {std::to_string(day)}));
    if (const auto* reward = LoginReward(gameObject(), eventID, day))
        PutCard(RewardCardSlot.Resolve(*gameObject()), reward->rewValus);
    // Forced, so that the objects match the state even when it equals the member's initial value,
    // and without raising StateChangedEvent while the popup is still building its list.
    ForceSetState(GetState());
}

// Derives the state from game data and the player's record instead of storing it. Taken is tested
// before ready, so a claimed reward stays Obtained whatever the readiness test says; missing data
// gives Unobtainable.
AttendanceEventRowState AttendanceEventRow::GetState() const {
    World::WorldFacade* f = Facade(gameObject());
    const auto* reward = LoginReward(gameObject(), _eventID, _day);
    if (f == nullptr || reward == nullptr) return AttendanceEventRowState::Unobtainable;
    if (World::IsLoginEventRewardTaken(*f, *reward)) return AttendanceEventRowState::Obtained;
    return World::IsLoginEventRewardReadyNow(*f, *reward) ? AttendanceEventRowState::Obtainable : AttendanceEventRowState::Unobtainable;
}

void AttendanceEventRow::Show() {
    if (gameObject() == nullptr) return;
    const char* trigger = State == AttendanceEventRowState::Obtainable ? "Done" : State == AttendanceEventRowState::Obtained ? "Finish" : "None";
    ShowRowState(Animator.Resolve(*gameObject()), ReceiveButton.Resolve(*gameObject()), trigger, State == AttendanceEventRowState::Obtainable);
}

// Ignores an unchanged state, which matters because the listeners call it for every record change.
// State and looks are updated before the event, since the popup's handler reads State to reorder
// the rows.
void AttendanceEventRow::SetState(AttendanceEventRowState state) {
    if (state == State) return;
    State = state;
    Show();
    if (StateChangedEvent) StateChangedEvent();
}

// Redraws without comparing and without notifying, for setup.
void AttendanceEventRow::ForceSetState(AttendanceEventRowState state) {
    State = state;
    Show();
}

// There is no filter on the event: each row recomputes its own state, and SetState drops the call
// if nothing changed.
void AttendanceEventRow::OnWorldEventMgrAnyLoginEvent(WorldEntity*, const std::shared_ptr<ContextRecord::EventMgrLoginEvent>&) {
    if (_isInitialized) SetState(GetState());
}

// A change of the current day can make a reward ready without any change to the record, so it
// needs its own listener.
void AttendanceEventRow::OnWorldEventMgrAnyLoginEventToday(WorldEntity*, int32_t) {
    if (_isInitialized) SetState(GetState());
}

void AttendanceEventRow::OnClickReceiveRewardButton() {
    World::WorldFacade* f = Facade(gameObject());
    const auto* reward = LoginReward(gameObject(), _eventID, _day);
    // A reward already taken is not asked for again.
    if (f == nullptr || reward == nullptr || World::IsLoginEventRewardTaken(*f, *reward)) return;
    const SideMenuEnv& env = Env(gameObject());
    if (env.openLoading) env.openLoading(kLoginOpener, false);
    // The callbacks capture the services and not the row, because the popup may be closed before
    // the reply arrives. They leave the row's look alone; it follows from the login record through
    // the listeners.
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    World::CallTakeLoginEventReward(
        *f, *reward,
        [services](const ZR::Res::EventTakeLoginEventReward& reply) {
            const SideMenuEnv& e = Env(services);
            if (e.closeLoading) e.closeLoading(kLoginOpener);
            // The loading is closed before the rewards are opened.
            if (e.openRewards) e.openRewards(reply.addValuResults);
        },
        [services](const ZR::Res::EventTakeLoginEventReward&) {
            if (Env(services).closeLoading) Env(services).closeLoading(kLoginOpener);
        });
}

// ---- the seven-day popup ----

void UISevenDayAccessEventPopup::Initialize() {
    if (gameObject() == nullptr) return;
    if (!bound_) {
        bound_ = true;
        OnButton(CloseButton.Resolve(*gameObject()), [this] { OnAndroidBackButton(); });
    }
    _remainTime = 0;
    _isInitialized = true;
    // Drops the popup's pointers only; the row objects themselves are not destroyed here.
    _rows.clear();
    const auto* gd = SideMenuRow<GD::LoginEvent>(gameObject(), kSevenDayEventID);
    if (gd == nullptr) return;
    // The countdown starts from the player's own start day, as in the entry row, so menu and popup
    // end at the same moment.
    START_DAY_TIME = LoginEventOf(gameObject(), kSevenDayEventID).startDayTime;
    EXPIRE_DAY_TIME = START_DAY_TIME + static_cast<double>(gd->expireDay) * 86400.0;
    std::vector<const GD::LoginEventReward*> rewards;
    for (const auto* r : SideMenuRows<GD::LoginEventReward>(gameObject()))
        if (r->eventID == kSevenDayEventID) rewards.push_back(r);
    // Game data need not list the days in order. The stable sort keeps rows of the same day in
    // their data order.
    std::stable_sort(rewards.begin(), rewards.end(), [](const auto* a, const auto* b) { return a->day < b->day; });
    Engine::SceneObject* list = ListPanel.Resolve(*gameObject());
    const SideMenuEnv& env = Env(gameObject());
    if (list == nullptr || !env.instantiate) return;
    for (const auto* r : rewards) {
        // Days beyond the event's length are left out: with a dayCount of 7, a reward for day 8
        // gets no row.
        if (r->day > gd->dayCount) continue;
        Engine::SceneObject* o = env.instantiate(AttendanceEventRow::kTemplate, *list);
        auto* row = o != nullptr ? o->GetComponent<AttendanceEventRow>() : nullptr;
        if (row == nullptr) continue;
        row->Init(kSevenDayEventID, r->day);
        // The row's handler captures the popup as a bare pointer. The weak flag expires with the
        // popup, so a late state change does not reach a destroyed one.
        std::weak_ptr<bool> alive = alive_;
        row->StateChangedEvent = [this, alive] {
            if (!alive.expired()) UpdateEventRowOrder();
        };
        _rows.push_back(row);
    }
    UpdateEventRowOrder();
}

// AttendanceRowOrder turns the taken flags into a display order of indices into _rows. Moving each
// object to the last place in turn leaves the siblings in that order: {1, 2, 0} shows row 1, then
// 2, then 0. _rows itself keeps its day order, so the indices stay valid on the next call.
void UISevenDayAccessEventPopup::UpdateEventRowOrder() {
    std::vector<bool> taken;
    for (const AttendanceEventRow* r : _rows) taken.push_back(r->State == AttendanceEventRowState::Obtained);
    for (std::size_t i : AttendanceRowOrder(taken))
        if (Engine::SceneObject* o = _rows[i]->gameObject()) o->SetAsLastSibling();
    if (gameObject() != nullptr)
        if (Engine::SceneObject* list = ListPanel.Resolve(*gameObject())) Engine::RebuildLayout(*list);
}

// Works once per whole second, like the entry row's countdown.
void UISevenDayAccessEventPopup::Update() {
    if (!_isInitialized || gameObject() == nullptr) return;
    const double remaining = FloorSeconds(EXPIRE_DAY_TIME - Now(gameObject()));
    if (remaining == _remainTime) return;
    _remainTime = remaining;
    if (remaining <= 0) {
        // Cleared before closing, so that a further Update cannot show the toast or close the
        // popup a second time.
        _isInitialized = false;
        if (Env(gameObject()).toast) Env(gameObject()).toast(kEventEndedToast);
        CloseModal();
        return;
    }
    SetPlainText(RemainTimeText.Resolve(*gameObject()), LeftTime(gameObject(), remaining));
}

// Serves both the device's back button and the popup's close button, so both play the same sound.
void UISevenDayAccessEventPopup::OnAndroidBackButton() {
    if (Env(gameObject()).playSfx) Env(gameObject()).playSfx("UI_CLOSE");
    CloseModal();
}

// ---- accumulate rows ----

namespace {
// A linear search over the reward rows by id; null when there is no such row.
const GD::ConnTimeEventReward* ConnReward(const auto& at, const std::string& id) {
    for (const auto* r : SideMenuRows<GD::ConnTimeEventReward>(at))
        if (r->id == id) return r;
    return nullptr;
}
}  // namespace

// Looked up on each call, not cached. The minute also identifies the reward within the player's
// record and in the claim request.
std::int32_t AccumulateEventRow::Minute() const {
    const auto* r = ConnReward(gameObject(), _eventRewardID);
    return r != nullptr ? r->minute : 0;
}

// The step is just the number shown to the player, counted from 1; the data comes from
// eventRewardID. The day is kept because the claim request has to name it.
void AccumulateEventRow::Init(const std::string& eventID, int day, int step, const std::string& eventRewardID) {
    if (gameObject() == nullptr) return;
    if (!bound_) {
        bound_ = true;
        OnButton(ReceiveButton.Resolve(*gameObject()), [this] { OnClickReceiveRewardButton(); });
    }
    _isInitialized = true;
    _eventID = eventID;
    _day = day;
    _eventRewardID = eventRewardID;
    const auto* r = ConnReward(gameObject(), eventRewardID);
    if (r == nullptr) return;
    SetPlainText(StepText.Resolve(*gameObject()),
                 Format(Txt(gameObject(), "Event_Stayconnected_Step"), {std::to_string(step)}));
    SetPlainText(RequireTimeText.Resolve(*gameObject()),
                 Format(Txt(gameObject(), "Event_Stayconnected_Time"), {std::to_string(r->minute)}));
    SetPlainText(AccountLevelRangeText.Resolve(*gameObject()),
                 Format(Txt(gameObject(), "Event_Stayconnected_Level"),
                        {std::to_string(r->minLevel), std::to_string(r->maxLevel)}));
    PutCard(RewardCardSlot.Resolve(*gameObject()), r->rewValus);
    ForceSetState(GetState());
}

// Compares seconds connected since connTimeBegin with the required minutes. For a 30 minute reward
// the limit is 1800 seconds: 1799.5 is too early, 1800 is enough.
bool AccumulateEventRow::IsObtainable() const {
    const auto event = ConnTimeEventOf(gameObject(), _eventID);
    return ConnTimeNow(gameObject()) - event.connTimeBegin >= static_cast<double>(Minute()) * 60.0;
}

// The record lists claimed rewards by minute. That list is checked first, because a claimed reward
// usually still passes the time test and would otherwise look claimable.
AccumulateEventRowState AccumulateEventRow::GetState() const {
    const auto event = ConnTimeEventOf(gameObject(), _eventID);
    if (std::find(event.minsRcvd.begin(), event.minsRcvd.end(), Minute()) != event.minsRcvd.end()) return AccumulateEventRowState::Obtained;
    return IsObtainable() ? AccumulateEventRowState::Obtainable : AccumulateEventRowState::Unobtainable;
}

void AccumulateEventRow::Show() {
    if (gameObject() == nullptr) return;
    const char* trigger = State == AccumulateEventRowState::Obtainable ? "Done" : State == AccumulateEventRowState::Obtained ? "Finish" : "None";
    ShowRowState(Animator.Resolve(*gameObject()), ReceiveButton.Resolve(*gameObject()), trigger, State == AccumulateEventRowState::Obtainable);
}

void AccumulateEventRow::SetState(AccumulateEventRowState state) {
    if (state == State) return;
    State = state;
    Show();
}

void AccumulateEventRow::ForceSetState(AccumulateEventRowState state) {
    State = state;
    Show();
}

// Passing time raises no record event, so a waiting row has to poll. Only the step from
// Unobtainable to Obtainable happens here; the cheap state test comes first, so other rows skip
// the lookups.
void AccumulateEventRow::Update() {
    if (_isInitialized && State == AccumulateEventRowState::Unobtainable && IsObtainable()) SetState(AccumulateEventRowState::Obtainable);
}

void AccumulateEventRow::OnClickReceiveRewardButton() {
    World::WorldFacade* f = Facade(gameObject());
    const auto event = ConnTimeEventOf(gameObject(), _eventID);
    const std::int32_t minute = Minute();
    if (f == nullptr || std::find(event.minsRcvd.begin(), event.minsRcvd.end(), minute) != event.minsRcvd.end()) return;
    // The position is used only for the log entry. With minutes {10, 30, 60}, the 30 minute reward
    // has position 1 and is logged as "play time reward2"; a minute not in the list stays at -1
    // and is not logged.
    int position = -1;
    if (const auto* gd = SideMenuRow<GD::ConnTimeEvent>(gameObject(), _eventID))
        if (auto it = std::find(gd->minutes.begin(), gd->minutes.end(), minute); it != gd->minutes.end())
            position = static_cast<int>(it - gd->minutes.begin());
    const SideMenuEnv& env = Env(gameObject());
    if (env.openLoading) env.openLoading(kConnTimeOpener, false);
    ZR::Param::EventTakeConnTimeEventReward prm;
    prm.eventID = event.eventID;
    prm.day = _day;
    prm.minute = minute;
    // Stores the record sent back by the server as a new shared value. It captures the world and
    // not the row, so it also works after the popup has closed. A reply with an empty event id
    // carries no record and is ignored.
    auto replace = [f](const ZR::Res::EventTakeConnTimeEventReward& reply) {
        if (reply.connTimeEvent.eventID.empty()) return;
        World::GetConnTimeEventEntity(*f, reply.connTimeEvent.eventID)
            ->ReplaceWorldEventMgrConnTimeEvent(std::make_shared<ContextRecord::EventMgrConnTimeEvent>(reply.connTimeEvent));
    };
    // Tracks the row's object, since the success step below also captures the row as a bare
    // pointer.
    std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    World::ReplySteps<ZR::Endpoint::EventTakeConnTimeEventReward> steps;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    steps.onNotOK = [replace, services](const ZR::Res::EventTakeConnTimeEventReward& reply) {
        if (Env(services).closeLoading) Env(services).closeLoading(kConnTimeOpener);
        // Another day began on the server: its record rebuilds the popup.
        if (reply.fec == "CONNDAY_DIFF") replace(reply);
    };
    steps.onSuccess = [this, alive, replace, position, services](const ZR::Res::EventTakeConnTimeEventReward& reply) {
        const SideMenuEnv& e = Env(services);
        if (e.closeLoading) e.closeLoading(kConnTimeOpener);
        if (e.openRewards) e.openRewards(reply.addValuResults);
        // The record is replaced before the row is redrawn, because GetState looks for the claimed
        // minute in that record. Only the redraw needs the row, so it alone is guarded by the weak
        // reference.
        replace(reply);
        if (!alive.expired()) ForceSetState(GetState());
        if (position >= 0 && e.logEvent) e.logEvent("play time event", fmt::format("play time reward{}", position + 1));
    };
    // Each of the three callbacks closes the loading under the key it was opened with; a path that
    // skipped this would leave the loading open.
    f->SendSeq<ZR::Endpoint::EventTakeConnTimeEventReward>(prm, std::move(steps), [services] {
        if (Env(services).closeLoading) Env(services).closeLoading(kConnTimeOpener);
    });
}

// ---- the accumulated popup ----

UIAccumulatedAccessEventPopup::~UIAccumulatedAccessEventPopup() { CleanUp(); }

// Builds the list for the current connection day. Update calls it again after CleanUp when that
// day changes, so whatever depends on the day is read afresh here.
void UIAccumulatedAccessEventPopup::Initialize() {
    if (gameObject() == nullptr) return;
    if (!bound_) {
        bound_ = true;
        OnButton(CloseButton.Resolve(*gameObject()), [this] { OnAndroidBackButton(); });
    }
    _remainTime = 0;
    _isInitialized = true;
    _rows.clear();
    const auto* gd = SideMenuRow<GD::ConnTimeEvent>(gameObject(), kAccumulatedEventID);
    if (gd == nullptr) return;
    const auto event = ConnTimeEventOf(gameObject(), kAccumulatedEventID);
    // Kept so that the listener can tell a new day from another change of the same record.
    _day = event.connDay;
    std::vector<ConnTimeStep> rows;
    for (const auto* r : SideMenuRows<GD::ConnTimeEventReward>(gameObject()))
        if (r->eventID == kAccumulatedEventID) rows.push_back({r->id, r->minLevel, r->maxLevel, r->minute});
    // The steps are worked out from the reward rows, the event's level and minute tables and the
    // player's connLevel. Their order gives the step numbers shown in the rows, starting from 1.
    _steps = AccumulateSteps(std::move(rows), gd->minLevels, gd->minutes, event.connLevel);
    Engine::SceneObject* list = ListPanel.Resolve(*gameObject());
    const SideMenuEnv& env = Env(gameObject());
    if (list != nullptr && env.instantiate)
        for (std::size_t i = 0; i < _steps.size(); ++i) {
            Engine::SceneObject* o = env.instantiate(AccumulateEventRow::kTemplate, *list);
            auto* row = o != nullptr ? o->GetComponent<AccumulateEventRow>() : nullptr;
            if (row == nullptr) continue;
            row->Init(kAccumulatedEventID, event.connDay, static_cast<int>(i) + 1, _steps[i].id);
            _rows.push_back(row);
        }
    // The layout has to be up to date before FocusRow at the end reads a row's position.
    if (list != nullptr) Engine::RebuildLayout(*list);
    START_DAY_TIME = event.startDayTime;
    EXPIRE_DAY_TIME = START_DAY_TIME + static_cast<double>(gd->expireDay) * 86400.0;
    // Registered once: listener_ stays set until CleanUp removes the registration.
    if (listener_ == nullptr)
        if (WorldEntity* l = SideMenuListener(gameObject())) {
            l->AddWorldEventMgrAnyConnTimeEventListener(this);
            listener_ = l;
        }
    FocusRow(GetFocusTargetRowIndex());
}

// The flags follow the order of _rows, so the index returned by AccumulateFocusRow refers to that
// list.
std::size_t UIAccumulatedAccessEventPopup::GetFocusTargetRowIndex() const {
    std::vector<bool> obtainable;
    for (const AccumulateEventRow* r : _rows) obtainable.push_back(r->State == AccumulateEventRowState::Obtainable);
    return AccumulateFocusRow(obtainable);
}

// An index past the end is ignored, which also covers an empty list. Rows below the top have a
// negative y, so the sign is turned: a row at -240 moves the content up by 240.
void UIAccumulatedAccessEventPopup::FocusRow(std::size_t index) {
    if (gameObject() == nullptr || index >= _rows.size()) return;
    Engine::SceneObject* s = ScrollRect.Resolve(*gameObject());
    auto* scroll = s != nullptr ? s->GetComponent<Engine::ScrollRect>() : nullptr;
    auto* rowRect = _rows[index]->gameObject()->GetComponent<Engine::RectTransform>();
    if (scroll == nullptr || rowRect == nullptr) return;
    // The row's top edge at the view's top (the scroll rect clamps past the list's end).
    scroll->SetContentAnchoredPosition({0, -rowRect->anchoredPosition.y});
}

// Undoes Initialize: removes the row objects and the listener, then resets the values. It runs
// before a rebuild, at the event's end and on destruction, and a second call finds nothing left to
// remove. bound_ is kept, so the close button does not get another listener.
void UIAccumulatedAccessEventPopup::CleanUp() {
    if (_isInitialized) {
        for (AccumulateEventRow* r : _rows)
            if (Engine::SceneObject* o = r->gameObject(); o != nullptr && o->parent() != nullptr) o->parent()->DestroyChild(*o);
        // The registration is removed only from the entity that is still current, by the same rule
        // as in the attendance rows.
        if (listener_ != nullptr && SideMenuListener(gameObject()) == listener_ &&
            listener_->hasWorldEventMgrAnyConnTimeEventListener())
            listener_->RemoveWorldEventMgrAnyConnTimeEventListener(this);
        listener_ = nullptr;
    }
    _isInitialized = false;
    _steps.clear();
    _rows.clear();
    _remainTime = _nextRewardTime = 0;
    _day = 0;
    START_DAY_TIME = EXPIRE_DAY_TIME = 0;
}

void UIAccumulatedAccessEventPopup::OnWorldEventMgrAnyConnTimeEvent(WorldEntity*, const std::shared_ptr<ContextRecord::EventMgrConnTimeEvent>& value) {
    if (!_isInitialized || value == nullptr || value->eventID != kAccumulatedEventID) return;
    // Only a change of day matters here, since a row redraws itself after its own claim. The flag
    // puts the rebuild off to Update, as CleanUp would remove this listener during its own
    // callback.
    if (value->connDay != _day) rebuild_ = true;
}

void UIAccumulatedAccessEventPopup::Update() {
    if (rebuild_) {
        // A new day: the popup is made again (outside the listener call that told it).
        rebuild_ = false;
        // CleanUp has to come first: Initialize merely clears its row pointers, so the old rows
        // would stay in the list beside the new ones.
        CleanUp();
        Initialize();
    }
    if (!_isInitialized || gameObject() == nullptr) return;
    const double remaining = FloorSeconds(EXPIRE_DAY_TIME - Now(gameObject()));
    if (remaining != _remainTime) {
        _remainTime = remaining;
        if (remaining <= 0) {
            // Also clears _isInitialized, so the toast and the closing happen once.
            CleanUp();
            if (Env(gameObject()).toast) Env(gameObject()).toast(kEventEndedToast);
            CloseModal();
            return;
        }
        SetPlainText(RemainTimeText.Resolve(*gameObject()), LeftTime(gameObject(), remaining));
    }
    // Without steps there is no next reward to count down to.
    if (_steps.empty()) return;
    const double connected =
        ConnTimeNow(gameObject()) - ConnTimeEventOf(gameObject(), kAccumulatedEventID).connTimeBegin;
    Engine::SceneObject* panel = NextRewardTimeTextPanel.Resolve(*gameObject());
    // The wait runs on connected time, not on the event's remaining time. An empty result means
    // there is no further reward to wait for, and the panel is hidden.
    const auto wait = NextRewardWait(_steps, connected);
    if (!wait) {
        if (panel != nullptr) panel->SetActive(false);
        return;
    }
    // The text is rebuilt only when the wait differs from the one last shown.
    if (static_cast<double>(*wait) == _nextRewardTime) return;
    _nextRewardTime = static_cast<double>(*wait);
    if (panel != nullptr) panel->SetActive(true);
    SetPlainText(NextRewardTimeText.Resolve(*gameObject()),
                 Format(Txt(gameObject(), "Event_Stayconnected_RewardTime"),
                        {TextFormatter::FormatTimeString(*wait, TextFormatter::TimeFormat::DHM_Without_S)}));
}

void UIAccumulatedAccessEventPopup::OnAndroidBackButton() {
    if (Env(gameObject()).playSfx) Env(gameObject()).playSfx("UI_CLOSE");
    CloseModal();
}

}  // namespace UI::SideMenu
