/*
 * Declares the side menu's event list and the two reward popups, with the rows each of them shows.
 * The menu maps event types to event IDs and owns its entry rows, which report back through
 * callbacks: a click passes the event type, an expiry passes the row itself. The popups keep plain
 * pointers to their reward rows. World data arrives by different routes: each attendance row
 * implements the login listeners itself, while connection-time records go to the accumulated popup
 * and its rows have a per-frame Update. Components are duplicated through Clone, so per-instance
 * setup belongs in Initialize or Init, called on the copy.
 */
#pragma once
// The event entry menu ("Event/Event") and its two access events: the seven-day attendance
// ("Event/AttendanceEvent", login event "NEWONE", a reward per login day) and the accumulated
// access ("Event/AccumulateEvent", connection-time event "CONNTIME_NEW", rewards for the time
// connected during the event's day). Each entry row shows its event's remaining time and leaves
// the menu when the event has ended.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/sidemenu/EventRules.h"
#include "platform/engine/ObjectRef.h"

namespace UI::SideMenu {

enum class EEventType { NONE = 0, SEVEN_DAY_ACCESS = 1, ACCUMULATED_ACCESS = 2, HOT_TIME = 3 };
enum class EEventState { NONE = 0, HAS_EVENT = 1, EMPTY_EVENT = 2 };
// Zero means Obtainable, so a value-initialised state would read as claimable. Fields of this type
// need an explicit starting value, as State has below.
enum class AttendanceEventRowState { Obtainable = 0, Obtained = 1, Unobtainable = 2 };
enum class AccumulateEventRowState { Obtainable = 0, Obtained = 1, Unobtainable = 2 };

inline constexpr const char* kSevenDayEventID = "NEWONE";
inline constexpr const char* kAccumulatedEventID = "CONNTIME_NEW";

// One entry of the menu over a row object the menu's template holds.
class UIEventEntryRow {
public:
    void Initialize(Engine::SceneObject& menu, EEventType type, const std::string& eventID, std::function<void(EEventType)> onClick);
    void UpdateRemainTime();
    // The limit is inclusive: 0.5 left is still running, exactly 0 is expired. _remainTime starts
    // at 0, so a row reads as expired until a remaining time has been stored.
    bool IsExpiredEvent() const { return _remainTime <= 0; }
    void OnClickEntry();
    // Drops the press listener (when the row object is still there) and the callbacks.
    void Destroy(bool touchObjects = true);
    EEventType EventType() const { return m_eEventType; }
    Engine::SceneObject* Object() const { return m_kOwnTransform; }
    // The handler receives a row that the menu owns through a unique_ptr in m_dicEntryRows.
    // Erasing that entry while the handler runs would destroy this std::function in the middle of
    // its own call.
    std::function<void(UIEventEntryRow&)> ExpiredEvent;

private:
    EEventType m_eEventType = EEventType::NONE;
    EEventState m_eEventState = EEventState::NONE;
    std::string m_strEventID;
    Engine::SceneObject* menu_ = nullptr;  // the menu the row is in (under the hub)
    Engine::SceneObject* m_kOwnTransform = nullptr;
    Engine::SceneObject* m_kRemainTimeText = nullptr;
    Engine::SceneObject* m_kButton = nullptr;
    std::function<void(EEventType)> m_funcOnClick;
    double _remainTime = 0;
    // Despite the capitals this is an ordinary per-row variable that starts at 0, not a constant.
    double EXPIRE_DAY_TIME = 0;
};

class UIEventEntryMenu final : public MenuUI {
public:
    static constexpr const char* kTemplate = "Event/Event";
    // Same text as UISevenDayAccessEventPopup::kTemplate, and the next path matches the
    // accumulated popup's; change each pair together.
    static constexpr const char* PATH_SEVEN_DAY_EVENT_POPUP = "Event/AttendanceEvent";
    static constexpr const char* PATH_ACCUMULATED_EVENT_POPUP = "Event/AccumulateEvent";
    UIEventEntryMenu() = default;
    // Copies the base and the button reference only. The row map holds unique_ptrs and cannot be
    // copied, so a clone starts with no rows and with both flags false, and needs its own
    // Initialize.
    UIEventEntryMenu(const UIEventEntryMenu& o) : MenuUI(o), CloseButton(o.CloseButton) {}
    ~UIEventEntryMenu() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIEventEntryMenu>(*this); }
    Engine::ObjectRef CloseButton;

    void Initialize();
    void OnClickEntryButton(EEventType type);
    void OnClickCloseButton();
    bool HasRow(EEventType type) const { return m_dicEntryRows.contains(type); }

    void Update() override;
    void OnAndroidBackButton() override { OnClickCloseButton(); }

private:
    void Remove(EEventType type);
    // Iteration follows the enum values 1, 2, 3. NONE has no entry, so at() would throw for it and
    // operator[] would insert one.
    std::map<EEventType, std::string> m_dicEventIDs{
        {EEventType::SEVEN_DAY_ACCESS, kSevenDayEventID}, {EEventType::ACCUMULATED_ACCESS, kAccumulatedEventID}, {EEventType::HOT_TIME, ""}};
    std::map<EEventType, std::unique_ptr<UIEventEntryRow>> m_dicEntryRows;
    std::vector<EEventType> expired_;
    bool _isInitialized = false;
    bool bound_ = false;
};

class AttendanceEventRow final : public Engine::Behaviour, public IWorldEventMgrAnyLoginEventListener, public IWorldEventMgrAnyLoginEventTodayListener {
public:
    static constexpr const char* kTemplate = "Event/AttendanceEventRow";
    AttendanceEventRow() = default;
    AttendanceEventRow(const AttendanceEventRow& o);
    ~AttendanceEventRow() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AttendanceEventRow>(*this); }
    Engine::ObjectRef DayText, RewardCardSlot, Animator, ReceiveButton;
    AttendanceEventRowState State = AttendanceEventRowState::Unobtainable;
    // Carries no arguments, so a handler has to read the new state from the row. An empty
    // std::function throws when called, so test it first.
    std::function<void()> StateChangedEvent;

    void Init(const std::string& eventID, int day);
    AttendanceEventRowState GetState() const;
    void SetState(AttendanceEventRowState state);
    void ForceSetState(AttendanceEventRowState state);
    void OnClickReceiveRewardButton();
    int Day() const { return _day; }

    // The record comes as a reference to a shared_ptr; copy the pointer if it is needed after the
    // call returns.
    void OnWorldEventMgrAnyLoginEvent(WorldEntity* entity, const std::shared_ptr<ContextRecord::EventMgrLoginEvent>& value) override;
    void OnWorldEventMgrAnyLoginEventToday(WorldEntity* entity, int32_t value) override;

private:
    void Listen(bool on);
    void Show();
    bool _isInitialized = false;
    bool bound_ = false;
    std::string _eventID;
    int _day = 0;
    // Non-owning: it neither keeps the entity alive nor turns null when the entity is destroyed.
    WorldEntity* listener_ = nullptr;
};

class UISevenDayAccessEventPopup final : public ModalUI {
public:
    static constexpr const char* kTemplate = "Event/AttendanceEvent";
    UISevenDayAccessEventPopup() = default;
    // The row list and alive_ are left out on purpose of the copy: the clone gets an empty list
    // instead of pointers to the source's rows, and a flag of its own, so its lifetime is tracked
    // separately.
    UISevenDayAccessEventPopup(const UISevenDayAccessEventPopup& o)
        : ModalUI(o), ListPanel(o.ListPanel), RemainTimeText(o.RemainTimeText), CloseButton(o.CloseButton) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UISevenDayAccessEventPopup>(*this); }
    Engine::ObjectRef ListPanel, RemainTimeText, CloseButton;

    void Initialize();
    void UpdateEventRowOrder();
    const std::vector<AttendanceEventRow*>& Rows() const { return _rows; }

    void Update() override;
    void OnAndroidBackButton() override;

private:
    bool _isInitialized = false;
    bool bound_ = false;
    double _remainTime = 0;
    // Not owned here. A position in the list is not a day number; ask the row's Day() instead.
    std::vector<AttendanceEventRow*> _rows;
    double START_DAY_TIME = 0, EXPIRE_DAY_TIME = 0;
    // A weak_ptr taken from this expires with the popup, which lets a delayed callback test it
    // before touching the popup. Capturing the shared_ptr itself would keep the flag alive and
    // defeat that test.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class AccumulateEventRow final : public Engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Event/AccumulateEventRow";
    // Uses the implicit copy constructor, which takes every field, including State, the IDs and
    // both flags. A clone of an untouched template therefore starts with both flags false.
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AccumulateEventRow>(*this); }
    Engine::ObjectRef Animator, StepText, RequireTimeText, AccountLevelRangeText, RewardCardSlot, ReceiveButton;
    AccumulateEventRowState State = AccumulateEventRowState::Unobtainable;

    void Init(const std::string& eventID, int day, int step, const std::string& eventRewardID);
    AccumulateEventRowState GetState() const;
    bool IsObtainable() const;
    void SetState(AccumulateEventRowState state);
    void ForceSetState(AccumulateEventRowState state);
    void OnClickReceiveRewardButton();
    std::int32_t Minute() const;

    void Update() override;

private:
    void Show();
    bool _isInitialized = false;
    bool bound_ = false;
    std::string _eventID, _eventRewardID;
    int _day = 0;
};

class UIAccumulatedAccessEventPopup final : public ModalUI, public IWorldEventMgrAnyConnTimeEventListener {
public:
    static constexpr const char* kTemplate = "Event/AccumulateEvent";
    UIAccumulatedAccessEventPopup() = default;
    // Only the six object references carry over. Steps, rows, times and listener_ return to their
    // defaults, so a clone holds no pointer to the entity its source listens to.
    UIAccumulatedAccessEventPopup(const UIAccumulatedAccessEventPopup& o)
        : ModalUI(o),
          ScrollRect(o.ScrollRect),
          ListPanel(o.ListPanel),
          RemainTimeText(o.RemainTimeText),
          NextRewardTimeTextPanel(o.NextRewardTimeTextPanel),
          NextRewardTimeText(o.NextRewardTimeText),
          CloseButton(o.CloseButton) {}
    ~UIAccumulatedAccessEventPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIAccumulatedAccessEventPopup>(*this); }
    Engine::ObjectRef ScrollRect, ListPanel, RemainTimeText, NextRewardTimeTextPanel, NextRewardTimeText, CloseButton;

    void Initialize();
    void CleanUp();
    // The result is unsigned and cannot signal "none" with a negative value; with no rows, no
    // index is valid for Rows().
    std::size_t GetFocusTargetRowIndex() const;
    void FocusRow(std::size_t index);
    const std::vector<AccumulateEventRow*>& Rows() const { return _rows; }

    void Update() override;
    void OnAndroidBackButton() override;
    void OnWorldEventMgrAnyConnTimeEvent(WorldEntity* entity, const std::shared_ptr<ContextRecord::EventMgrConnTimeEvent>& value) override;

private:
    bool _isInitialized = false;
    bool bound_ = false;
    int _day = 0;
    bool rebuild_ = false;
    std::vector<ConnTimeStep> _steps;
    std::vector<AccumulateEventRow*> _rows;
    double _remainTime = 0, _nextRewardTime = 0;
    double START_DAY_TIME = 0, EXPIRE_DAY_TIME = 0;
    WorldEntity* listener_ = nullptr;
};

}  // namespace UI::SideMenu
