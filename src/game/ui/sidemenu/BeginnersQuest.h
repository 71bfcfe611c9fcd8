/*
 * Declares the components of the newcomer event menu, whose menu class keeps the chosen day and
 * the rows on show, while each row keeps the state of one assessment. Daily event changes reach
 * the menu and assessment changes reach the rows, each through the world listener interfaces they
 * implement. Scene objects are held as references that are resolved when needed, and components
 * are copied through Clone, so a member added to a class must also be right in a copy. Day buttons
 * and rows can be enabled before Init, and their guards leave them untouched until then.
 */
#pragma once
// The beginner's quest ("Pub/BeginnerWelcomeQuest"): the newcomer daily event "NEWBIE". A row of
// day buttons, the day's mission rows (event assessments, each claimed on its own through
// "event/finishDailyEvent"), the point track whose steps are claimed one after the other through
// "event/takeDailyEventReward", and the remaining period, after which the menu closes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/base/types/Valu.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/sidemenu/EventRules.h"
#include "platform/engine/ObjectRef.h"

class WorldEntity;

namespace UI::Icons {
class Icon;
}

namespace UI::SideMenu {

inline constexpr const char* kNewbieEventID = "NEWBIE";

class BeginnersQuestDayButton final : public Engine::Behaviour {
public:
    // The implicit copy takes _isInitialized and _state along, so a clone of an initialised button
    // shows that state when enabled, without an Init of its own.
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BeginnersQuestDayButton>(*this); }
    Engine::ObjectRef Animator, BadgeDot;

    void Init(BeginnersQuestDayButtonState state);
    void SetState(BeginnersQuestDayButtonState state);
    // Shown again, an initialised button shows its state again.
    void OnEnable() override {
        if (_isInitialized) UpdateState();
    }
    BeginnersQuestDayButtonState State() const { return _state; }

private:
    void UpdateState();
    // Keeps an enable that comes before Init from drawing the default Locked state.
    bool _isInitialized = false;
    BeginnersQuestDayButtonState _state = BeginnersQuestDayButtonState::Locked;
};

class BeginnersQuestDayButtonList final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BeginnersQuestDayButtonList>(*this); }
    std::vector<Engine::ObjectRef> DayButtons;

    void Init(int selectedButtonIndex);
    void SetSelectedButton(int selectedButtonIndex);
    void UpdateDayButtonStates();
    BeginnersQuestDayButtonState GetButtonState(int buttonIndex) const;
    int GetPassedDay() const;
    int SelectedIndex() const { return _selectedButtonIndex; }
    BeginnersQuestDayButton* Button(std::size_t i) const;
    // Counts the references, whether or not they resolve to an object, so a valid index is no
    // promise of a button.
    std::size_t Count() const { return DayButtons.size(); }

private:
    bool _isInitialized = false;
    int _selectedButtonIndex = 0;
};

class BeginnersQuestRow final : public Engine::Behaviour, public IWorldAchieveAsmtStateListener, public IWorldEventMgrAnyEventAchieveAsmtFinishedListener {
public:
    static constexpr const char* kTemplate = "Pub/BeginnerWelcomeQuestRow";
    BeginnersQuestRow() = default;
    // Written by hand because a memberwise copy would carry over bound_ and the icon pointers,
    // leaving two rows pointing at one icon.
    BeginnersQuestRow(const BeginnersQuestRow& o);
    ~BeginnersQuestRow() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BeginnersQuestRow>(*this); }

    Engine::ObjectRef MissionText, StateCountText, StateAnimator, RewardIconPanel, RewardCountText, ReceiveRewardButton;
    // Carries no argument, so a handler has to read the row's public state itself.
    Engine::UIEvent<> AsmtStateChangedEvent;
    GameEnums::AsmtState CurrAsmtState = GameEnums::AsmtState::none;

    void Init(const std::string& dailyEventAsmtID);
    void CleanUp();
    void OnClickReceiveRewardButton();
    // Shown again, an initialised row refreshes its state.
    void OnEnable() override {
        if (_isInitialized) UpdateState();
    }
    const std::string& DailyEventAsmtID() const { return _dailyEventAsmtID; }

    void OnWorldAchieveAsmtState(WorldEntity* entity, const GameEnums::AsmtState& state, int64_t currCnt, int64_t maxCnt) override;
    void OnWorldEventMgrAnyEventAchieveAsmtFinished(WorldEntity* entity, bool value) override;

private:
    // Resolves against the row's own object and gives null while the row is attached to none, so a
    // caller has to test the result.
    Engine::SceneObject* R(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    WorldEntity* Entity() const;
    void UpdateState();
    void UpdateReward();
    void DestroyIcon();
    bool _isInitialized = false;
    bool bound_ = false;
    int _achiCompEID = -1;
    std::string _dailyEventAsmtID;
    std::string asmtID_;
    // This pointer and the next are raw: their own destruction frees nothing, so the icon has to
    // be given up explicitly.
    Engine::SceneObject* _rewardIcon = nullptr;
    Icons::Icon* pooledIcon_ = nullptr;
};

class BeginnersQuestPointRewardRow final : public Engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Pub/BeginnersQuestPointRewardRow";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BeginnersQuestPointRewardRow>(*this); }
    Engine::ObjectRef StepText, ValuCardGrid;
    void Init(int step, const ZR::Types::Valu::ValuList& valus);
};

class BeginnersQuestPointRewardInfo final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BeginnersQuestPointRewardInfo>(*this); }
    Engine::ObjectRef ListPanel;
    void Init();
    std::size_t RowCount() const { return rows_; }

private:
    std::size_t rows_ = 0;
};

class BeginnersQuest final : public MenuUI, public IWorldEventMgrAnyDailyEventListener {
public:
    static constexpr const char* kTemplate = "Pub/BeginnerWelcomeQuest";
    BeginnersQuest() = default;
    // A memberwise copy would share alive_ with the source, and a weak_ptr to it would then not
    // expire while either menu lived. It would also copy the row pointers and bound_.
    BeginnersQuest(const BeginnersQuest& o);
    ~BeginnersQuest() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BeginnersQuest>(*this); }

    Engine::ObjectRef PointGaugeText, PointGaugeBarAnimator, PointRewardButtonAnimator, PointRewardButton, DayButtonList, ListPanel,
        BeginnersQuestPointRewardInfoRef, RemainNewbiePeriodText, CloseButton;

    void Init();
    void OnClickDayButton(int day);
    void OnClickReceivePointRewardButton();
    void OnClickCloseButton();
    int Day() const { return _day; }
    // Refers to the member itself, so an iterator taken from it does not survive a change to the
    // rows.
    const std::vector<BeginnersQuestRow*>& Rows() const { return _rows; }
    BeginnersQuestDayButtonList* Days() const;

    void Start() override;
    void Update() override;
    void OnAndroidBackButton() override;
    void OnWorldEventMgrAnyDailyEvent(WorldEntity* entity, const std::shared_ptr<ContextRecord::EventMgrDailyEvent>& value) override;

private:
    Engine::SceneObject* R(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    void UpdateBeginnersQuestList();
    void UpdateBeginnersQuestRowOrder();
    void UpdatePointTrack();
    void ReturnRows();
    double FIRST_DAY = 0;
    double NEWBIE_PERIOD = 0;
    int _remainNewbiePeriod = 0;
    bool _isInitialized = false;
    bool bound_ = false;
    // Starts at 1, whereas the button list's selected index starts at 0.
    int _day = 1;
    // Raw pointers, here and in _rows: clearing either vector destroys no row.
    std::vector<BeginnersQuestRow*> _rowPool;
    std::vector<BeginnersQuestRow*> _rows;
    WorldEntity* listener_ = nullptr;
    // Lives as long as the menu if nobody else keeps a shared copy, so a deferred callback holding
    // a weak_ptr to it can tell that the menu is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::SideMenu
