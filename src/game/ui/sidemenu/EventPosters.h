/*
 * Declares the components through which a lobby poster leads to its event window, and the state
 * they keep between engine calls. A press enters at OnClickEventPoster() and reaches the poster's
 * own OpenAboutEventWindow(); in the opened window, the functions of EventRules.h tell which
 * button panels fit the player's progress. Components are duplicated through Clone(), and most
 * classes here write out their copy constructor so that a duplicate takes the scene references but
 * starts with fresh run-time state. A new field that is set on the template must therefore be
 * added to that constructor by hand, or duplicates lose it.
 */
#pragma once
// The lobby's event posters and the event windows they open: each poster decides by itself
// whether it shows (from the account's unlocks, events and one-time rewards, told again by World
// listeners) and a press on it opens its event's window. The windows share the remaining-time
// panel; the first-payment window, the attendance window with its day cells, the nightmare and
// account-link windows, the newbie package window, the newcomer-achievement window and the
// plain information window.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/base/text/TextFormatter.h"
#include "game/ui/framework/EventWindowPorts.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/sidemenu/EventRules.h"
#include "platform/engine/ObjectRef.h"

namespace GameData::JsonObject {
// Forward declarations are enough because this header only passes these types by reference or
// pointer; code that reads their fields needs the full definitions.
class LoginEventReward;
class ShopCRM;
class ShopPrd;
}
namespace UI::Icons {
class Icon;
}
namespace ZR::Types::Valu {
struct ValuObj;
}

namespace UI::SideMenu {

// ---- the remaining-time panel ----

// Counts down to an end time in game time: "HH:MM:SS" up to a day, days and hours above it;
// the animator's trigger "MoreThanDay" or "LessThanDay" follows the state. It never hides and
// raises nothing at 0.
class RemainTimeTextPanel final : public Engine::Behaviour {
public:
    // The implicit copy constructor is used here, so a duplicate also takes the end time, the
    // state and _isInitialized as they stand, unlike copies of EventPoster below.
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RemainTimeTextPanel>(*this); }
    Engine::ObjectRef Animator, RemainTimeText;

    // Takes a point in game time, in seconds, not a duration: at game time 1000 an end of 4600
    // leaves 3600 s, which is "01:00:00" and LessThanDay.
    void SetEndTime(double endTime);
    // Visible again: a started panel plays its state once more.
    void OnShown();
    double RemainTime() const { return _remainTime; }
    RemainTimeTextPanelState State() const { return _state; }
    void Start() override;
    void Update() override;

private:
    void Refresh(bool force);
    double _remainTime = 0, _endTime = 0;
    bool _isInitialized = false;
    // Starts as MoreThanDay although _remainTime starts at 0, which RemainTimeStateFor() would
    // call LessThanDay; State() says nothing useful until the panel has worked out a remaining
    // time.
    RemainTimeTextPanelState _state = RemainTimeTextPanelState::MoreThanDay;
    Utilities::TextFormatter::InGameTimeText shownTime_;
};

// ---- posters ----

class EventPoster : public Engine::Behaviour {
public:
    EventPoster() = default;
    // Leaves bound_ and gone_ at false: the copy has its own button still to bind, and it is in
    // the lobby even if the source has already left it.
    EventPoster(const EventPoster& o) : Engine::Behaviour(o), Button(o.Button) {}
    Engine::ObjectRef Button;
    // The press handler is not virtual; a derived poster changes what happens by overriding
    // OpenAboutEventWindow() only.
    void OnClickEventPoster() { OpenAboutEventWindow(); }
    virtual void OpenAboutEventWindow() = 0;
    // The posters below put their own setup in Start() and leave Awake() to this base. One that
    // overrides Awake() has to call this version too, or the base setup is skipped.
    void Awake() override;

protected:
    // Takes the poster out of the lobby for good.
    void DestroyPoster();
    void Show(bool visible);
    bool bound_ = false;
    // Hidden and gone are different states: a hidden poster can be shown again, while a gone one
    // has left the lobby for good and must not be brought back by a late world event.
    bool gone_ = false;

public:
    bool Gone() const { return gone_; }
};

// Adds no fields or listener, so the implicit copy, which runs the copy constructor of
// EventPoster, already gives a duplicate fresh state.
class AttendanceEventPoster final : public EventPoster {
public:
    static constexpr const char* kWindow = "Event/AttendanceEventWindow";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AttendanceEventPoster>(*this); }
    void OpenAboutEventWindow() override;
};

class ConnAccountEventPoster final : public EventPoster, public IWorldProxyAnyServerRespListener {
public:
    static constexpr const char* kWindow = "Event/ConnAccountEventWindow";
    static constexpr const char* kUnlockID = "userinfo_account_interlink";
    ConnAccountEventPoster() = default;
    // Copies the base only. A copied listener_ would claim a registration the duplicate never
    // made, and a copied alive_ would tie two objects with separate lifetimes to one flag.
    ConnAccountEventPoster(const ConnAccountEventPoster& o) : EventPoster(o) {}
    ~ConnAccountEventPoster() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ConnAccountEventPoster>(*this); }
    void Start() override;
    void OpenAboutEventWindow() override;
    // Receives responses whatever the command was, so apiCmd has to be checked before resp, which
    // comes as the common base type, is treated as a particular response.
    void OnWorldProxyAnyServerResp(WorldEntity* entity, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) override;

private:
    // Not owned. Null means there is no registration to undo; otherwise the registration has to
    // end before the poster does, or the world would call a destroyed listener.
    WorldEntity* listener_ = nullptr;
    // Lets a callback that outlives the poster find out: it holds a copy of this pointer, so the
    // flag stays readable after the poster's own memory is freed. Testing a member through `this`
    // would already be too late.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Three separate world signals can change whether this poster shows: the in-app purchase count,
// the main dungeon zone and the event record. UpdateVisibility() takes none of their values, so it
// must give the same answer whichever of them led to the call.
class FirstPaymentEventPoster final : public EventPoster,
                                      public IWorldHeroShopAnyInAppCountListener,
                                      public IWorldMainDungeonAnyZoneListener,
                                      public IWorldEventMgrAnyIAREventListener {
public:
    static constexpr const char* kWindow = "Event/FirstPaymentEvent";
    static constexpr const char* kUnlockID = "cashshop_1stpurchasegift";
    FirstPaymentEventPoster() = default;
    FirstPaymentEventPoster(const FirstPaymentEventPoster& o) : EventPoster(o) {}
    ~FirstPaymentEventPoster() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FirstPaymentEventPoster>(*this); }
    void Start() override;
    void OpenAboutEventWindow() override;
    void UpdateVisibility();
    void OnWorldHeroShopAnyInAppCount(WorldEntity* entity, int32_t value) override;
    void OnWorldMainDungeonAnyZone(WorldEntity* entity, int32_t zone) override;
    void OnWorldEventMgrAnyIAREvent(WorldEntity* entity, const std::shared_ptr<ContextRecord::EventMgrIAREvent>& value) override;

private:
    // Adding and removing listeners share one method so that the two stay in step. Another
    // listener interface on this class needs both directions handled, since one left registered
    // would be called after the poster is destroyed.
    void Listen(bool on);
    WorldEntity* listener_ = nullptr;
};

class FreshmanRepresentEventPoster final : public EventPoster {
public:
    static constexpr const char* kWindow = "Event/FreshManRepresentWindow";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FreshmanRepresentEventPoster>(*this); }
    void OpenAboutEventWindow() override;
};

class NightmareEventPoster final : public EventPoster, public IWorldProxyAnyServerRespListener {
public:
    static constexpr const char* kWindow = "Event/NightmareEventWindow";
    NightmareEventPoster() = default;
    NightmareEventPoster(const NightmareEventPoster& o) : EventPoster(o) {}
    ~NightmareEventPoster() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NightmareEventPoster>(*this); }
    void Start() override;
    void OpenAboutEventWindow() override;
    void OnWorldProxyAnyServerResp(WorldEntity* entity, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) override;

private:
    // There is no alive_ flag beside it, unlike in ConnAccountEventPoster, so a callback that
    // captures this poster must not be able to outlive it.
    WorldEntity* listener_ = nullptr;
};

// The newbie package offer's poster: the offer's title, shown with its time left while the
// offer runs; gone for good once the offer is bought or its time is up.
class NewbieEventPoster final : public EventPoster, public IWorldShopAnyCRMListener {
public:
    static constexpr const char* kWindow = "Event/NewbieEventWindow";
    NewbieEventPoster() = default;
    // The offer's id and the text references come from the template and are copied. The end time
    // and evaluated_ are not, so a duplicate works out its own end time instead of trusting one
    // that may be out of date.
    NewbieEventPoster(const NewbieEventPoster& o) : EventPoster(o), ShopCrmID(o.ShopCrmID), TitleText(o.TitleText), RemainTimeText(o.RemainTimeText) {}
    ~NewbieEventPoster() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NewbieEventPoster>(*this); }
    std::string ShopCrmID;
    Engine::ObjectRef TitleText, RemainTimeText;

    void Start() override;
    void Update() override;
    void OpenAboutEventWindow() override;
    // The end time again from the offer's state: hidden while the offer has not started, gone
    // once its time is up.
    void UpdateEndTime();
    double EndTime() const { return _endTime; }
    void OnWorldShopAnyCRM(WorldEntity* entity, const std::shared_ptr<ContextRecord::ShopCRM>& value) override;

private:
    // Stays 0 until the offer has been evaluated, so EndTime() is not a real time before that.
    double _endTime = 0;
    bool evaluated_ = false;
    WorldEntity* listener_ = nullptr;
    Utilities::TextFormatter::InGameTimeText shownTime_;
};

// ---- the first-payment window ----

class FirstPaymentEventPopup final : public MenuUI, public IWorldEventMgrAnyIAREventListener, public IFirstPaymentEventWindow {
public:
    // Taken from the port interface instead of being spelled again, so the path that callers use
    // through the port and the path of this class cannot drift apart.
    static constexpr const char* kTemplate = IFirstPaymentEventWindow::kTemplate;
    FirstPaymentEventPopup() = default;
    // _eventID is left out, so a duplicate goes back to "FIRST_BUY". The icons are left out as
    // well: two windows holding the same pointers would both hand them back. With bound_ false the
    // duplicate still binds its own buttons.
    FirstPaymentEventPopup(const FirstPaymentEventPopup& o)
        : MenuUI(o),
          IconSlots(o.IconSlots),
          OpenMarketButtonPanel(o.OpenMarketButtonPanel),
          OpenMailBoxButtonPanel(o.OpenMailBoxButtonPanel),
          ReceiveRewardButtonPanel(o.ReceiveRewardButtonPanel),
          CloseButton(o.CloseButton) {}
    ~FirstPaymentEventPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FirstPaymentEventPopup>(*this); }
    std::vector<Engine::ObjectRef> IconSlots;
    Engine::ObjectRef OpenMarketButtonPanel, OpenMailBoxButtonPanel, ReceiveRewardButtonPanel, CloseButton;

    void Init() override;
    void UpdateButtonPanels();
    void OnClickOpenMarketButton();
    void OnClickReceiveRewardButton();
    void OnClickOpenMailboxButton();
    std::size_t IconCount() const { return _icons.size(); }

    void Awake() override;
    void OnAndroidBackButton() override;
    void OnWorldEventMgrAnyIAREvent(WorldEntity* entity, const std::shared_ptr<ContextRecord::EventMgrIAREvent>& value) override;

private:
    void Bind();
    void ReturnIcons();
    std::string _eventID = "FIRST_BUY";
    // Raw pointers to icons that go back through ReturnIcons() and are not deleted here. The list
    // has to be emptied when they are returned, or a second call would return them again.
    std::vector<Icons::Icon*> _icons;
    WorldEntity* listener_ = nullptr;
    bool bound_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// ---- the attendance window ----

enum class AttendanceCellState { BeforeCheckingAttendance = 0, CheckingAttendance = 1, AfterAttendanceChecked = 2 };

// A day of the attendance window: the day's first reward as an icon and its state.
class AttendanceCell final : public Engine::Behaviour {
public:
    AttendanceCell() = default;
    // Gives a blank cell: day 0, no event id, no icon and the state before checking, until Setup()
    // fills it. Copying _icon would leave two cells returning one icon.
    AttendanceCell(const AttendanceCell& o) : Engine::Behaviour(o), DayText(o.DayText), IconSlot(o.IconSlot), Animator(o.Animator), CheckedMark(o.CheckedMark) {}
    ~AttendanceCell() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AttendanceCell>(*this); }
    Engine::ObjectRef DayText, IconSlot, Animator, CheckedMark;

    // The cell stores its own day number and event id, not the row. When a cell is set up again,
    // the icon it holds has to go back through ReturnIcon() before _icon is overwritten, or
    // nothing would remember it.
    void Setup(const GameData::JsonObject::LoginEventReward& row);
    void SetState(AttendanceCellState state);
    AttendanceCellState State() const { return _state; }
    int Day() const { return _day; }
    const std::string& EventID() const { return _eventID; }

private:
    void ReturnIcon();
    AttendanceCellState _state = AttendanceCellState::BeforeCheckingAttendance;
    int _day = 0;
    std::string _eventID;
    Icons::Icon* _icon = nullptr;
};

class AttendanceEventWindow final : public MenuUI {
public:
    // The same path as AttendanceEventPoster::kWindow, written out twice; change both together or
    // the poster names a window that is not this one. The nightmare, account-link, newbie and
    // newcomer pairs follow the same rule.
    static constexpr const char* kTemplate = "Event/AttendanceEventWindow";
    static constexpr const char* kEventID = "NEWONE";
    AttendanceEventWindow() = default;
    AttendanceEventWindow(const AttendanceEventWindow& o)
        : MenuUI(o),
          AttendanceCells(o.AttendanceCells),
          CheckAttendanceButtonPanel(o.CheckAttendanceButtonPanel),
          AttendanceCheckedButtonPanel(o.AttendanceCheckedButtonPanel),
          ReceiveFinalRewardButtonPanel(o.ReceiveFinalRewardButtonPanel),
          FinalRewardReceivedButtonPanel(o.FinalRewardReceivedButtonPanel),
          RemainTimeTextPanelRef(o.RemainTimeTextPanelRef),
          CloseButton(o.CloseButton) {}
    // Clears the flag for whoever still holds a copy of the pointer, such as a reply that arrives
    // after the window was closed. A holder must test it before using the window.
    ~AttendanceEventWindow() override { *alive_ = false; }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AttendanceEventWindow>(*this); }
    std::vector<Engine::ObjectRef> AttendanceCells;
    Engine::ObjectRef CheckAttendanceButtonPanel, AttendanceCheckedButtonPanel, ReceiveFinalRewardButtonPanel, FinalRewardReceivedButtonPanel,
        RemainTimeTextPanelRef, CloseButton;

    // AttendancePanelsFor() holds the choice: with 3 days open and one ready it is the check
    // button, with 3 open and none ready the checked one, and with 0 open the final reward, first
    // to receive and then as received.
    void UpdateButtonPanels();
    void OnClickCheckAttendanceButton();
    void OnClickReceiveFinalRewardButton();
    // Builds the list from AttendanceCells and returns it by value. The cells are not owned by the
    // caller, so the pointers are for immediate use and not for keeping.
    std::vector<AttendanceCell*> Cells() const;

    void Start() override;
    void OnAndroidBackButton() override;
    void OnShownAgain() override;

private:
    // Tells the first showing, which Start() prepares, from a later one that comes through
    // OnShownAgain().
    bool started_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// ---- the one-time-reward windows ----

// The nightmare event: the nightmare dungeon's reward once a nightmare group is cleared.
class NightmareEventWindow final : public MenuUI {
public:
    static constexpr const char* kTemplate = "Event/NightmareEventWindow";
    NightmareEventWindow() = default;
    // The icon, started_ and alive_ are left out: a duplicate asks for its own icon, runs its own
    // start and has a lifetime flag that the source cannot clear.
    NightmareEventWindow(const NightmareEventWindow& o)
        : MenuUI(o),
          GoToNightmareButtonPanel(o.GoToNightmareButtonPanel),
          ReceiveRewardButtonPanel(o.ReceiveRewardButtonPanel),
          RewardReceivedButtonPanel(o.RewardReceivedButtonPanel),
          IconSlot(o.IconSlot),
          RemainTimeTextPanelRef(o.RemainTimeTextPanelRef),
          CloseButton(o.CloseButton) {}
    ~NightmareEventWindow() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NightmareEventWindow>(*this); }
    Engine::ObjectRef GoToNightmareButtonPanel, ReceiveRewardButtonPanel, RewardReceivedButtonPanel, IconSlot, RemainTimeTextPanelRef, CloseButton;

    // OneTimeRewardPanelsFor() holds the choice: a cleared group with the reward not taken gives
    // (true, false), which shows the receive button alone.
    void UpdateButtonPanels();
    void OnClickGoToNightmareButton();
    void OnClickReceiveRewardButton();
    void Start() override;
    void OnAndroidBackButton() override;
    void OnShownAgain() override;

private:
    Icons::Icon* _icon = nullptr;
    bool started_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The account-link event: a reward once the account is linked to a sign-in provider.
class ConnAccountEventWindow final : public MenuUI {
public:
    static constexpr const char* kTemplate = "Event/ConnAccountEventWindow";
    ConnAccountEventWindow() = default;
    ConnAccountEventWindow(const ConnAccountEventWindow& o)
        : MenuUI(o),
          ConnAccountButtonPanel(o.ConnAccountButtonPanel),
          ReceiveRewardButtonPanel(o.ReceiveRewardButtonPanel),
          RewardReceivedButtonPanel(o.RewardReceivedButtonPanel),
          IconSlot(o.IconSlot),
          CloseButton(o.CloseButton) {}
    ~ConnAccountEventWindow() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ConnAccountEventWindow>(*this); }
    // Has no remaining-time panel, unlike the nightmare window, so this window shows no countdown.
    Engine::ObjectRef ConnAccountButtonPanel, ReceiveRewardButtonPanel, RewardReceivedButtonPanel, IconSlot, CloseButton;

    void UpdateButtonPanels();
    void OnClickConnAccountButton();
    void OnClickReceiveRewardButton();
    void Start() override;
    void OnAndroidBackButton() override;

private:
    Icons::Icon* _icon = nullptr;
    bool started_ = false;
};

// The newbie package window: the package's title, price and contents, its time left, and the
// buy button (the shop's goods popup) while the offer is not bought.
class NewbieEventWindow final : public MenuUI {
public:
    static constexpr const char* kTemplate = "Event/NewbieEventWindow";
    static constexpr const char* kBuyFailedText = "Failed to buy a newbie pack.";
    NewbieEventWindow() = default;
    // ProductID is part of the template and is copied; the end time and the icons belong to one
    // opened window and start empty in the duplicate.
    NewbieEventWindow(const NewbieEventWindow& o)
        : MenuUI(o),
          ProductID(o.ProductID),
          TitleText(o.TitleText),
          PriceText(o.PriceText),
          IconSlots(o.IconSlots),
          BuyButtonPanel(o.BuyButtonPanel),
          AboutRefundTextPanel(o.AboutRefundTextPanel),
          RemainTimeTextPanelRef(o.RemainTimeTextPanelRef),
          CloseButton(o.CloseButton) {}
    ~NewbieEventWindow() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NewbieEventWindow>(*this); }
    std::string ProductID;
    Engine::ObjectRef TitleText, PriceText;
    std::vector<Engine::ObjectRef> IconSlots;
    Engine::ObjectRef BuyButtonPanel, AboutRefundTextPanel, RemainTimeTextPanelRef, CloseButton;

    void Init();
    void UpdateBuyButtonPanel();
    void OnClickBuyButton();
    double EndTime() const { return _endTime; }
    std::size_t IconCount() const { return _icons.size(); }

    void Awake() override;
    void OnAndroidBackButton() override;
    void OnShownAgain() override;

private:
    void ReturnIcons();
    // The picture of the currency the price is paid in, in the "PriceIcon" holder beside it.
    void ShowPriceCurrency(const GameData::JsonObject::ShopPrd& product);
    // Returns a pointer that is not owned and can be null, so check it before reading the offer.
    const GameData::JsonObject::ShopCRM* Offer() const;
    double _endTime = 0;
    std::vector<Icons::Icon*> _icons;
    bool bound_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// ---- the newcomer-achievement window ----

class FreshManRepresentWindow final : public MenuUI, public IWorldProxyAnyServerRespListener {
public:
    static constexpr const char* kTemplate = "Event/FreshManRepresentWindow";
    FreshManRepresentWindow() = default;
    FreshManRepresentWindow(const FreshManRepresentWindow& o)
        : MenuUI(o),
          QuestRemainTimePanel(o.QuestRemainTimePanel),
          AchievementRowManager(o.AchievementRowManager),
          QuestPointRewardOverviewTooltip(o.QuestPointRewardOverviewTooltip),
          RemainTimeTextPanelRef(o.RemainTimeTextPanelRef),
          BackButton(o.BackButton) {}
    // CleanUp() is public and runs here as well, so it has to bear being called twice, and being
    // called on a duplicate that never reached Init().
    ~FreshManRepresentWindow() override { CleanUp(); }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FreshManRepresentWindow>(*this); }
    Engine::ObjectRef QuestRemainTimePanel, AchievementRowManager, QuestPointRewardOverviewTooltip, RemainTimeTextPanelRef, BackButton;

    void Init();
    void ShowTab();
    void CleanUp();
    void OnClickBackButton();
    void Start() override;
    // The device's back button takes the same path as the on-screen one, so closing work belongs
    // in OnClickBackButton() and covers both.
    void OnAndroidBackButton() override { OnClickBackButton(); }
    void OnShownAgain() override;
    void OnWorldProxyAnyServerResp(WorldEntity* entity, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) override;

private:
    // Not copied, like listener_, so a duplicate does its own Init() and is not taken for one
    // already set up.
    bool _isInitialized = false;
    WorldEntity* listener_ = nullptr;
};

// ---- the plain information window ----

class AboutEventWindow final : public MenuUI {
public:
    AboutEventWindow() = default;
    // bound_ stays false in the duplicate; copied as true, it would make the duplicate's close
    // button look bound when it is not.
    AboutEventWindow(const AboutEventWindow& o) : MenuUI(o), TitleText(o.TitleText), RemainTimeText(o.RemainTimeText), CloseButton(o.CloseButton) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AboutEventWindow>(*this); }
    Engine::ObjectRef TitleText, RemainTimeText, CloseButton;
    void Start() override;
    void OnAndroidBackButton() override;

private:
    bool bound_ = false;
};

}  // namespace UI::SideMenu
