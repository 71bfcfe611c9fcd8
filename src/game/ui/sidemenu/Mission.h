#pragma once
// The side menu of the lobby and the missions menu it opens ("Pub/Pub"): two quest tabs (daily,
// weekly), each a list of quest rows with a remaining-time panel and a quest-point board with
// reward chests, and two achievement tabs (achievements, great achievements).
//
// Quest and achievement states are World entities; the rows listen to them and re-sort the list
// on every change. Single claims go through the Input commands (their replies come back as the
// World's server-response entity, which the menu answers); claim-all, the point refresh and the
// chest claim are calls sent from here.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/base/GameEnums.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/sidemenu/MissionRules.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/UIControls.h"
#include "platform/engine/Tweener.h"

class WorldEntity;

namespace UI::Icons {
class Icon;
}

namespace UI::SideMenu {

enum class EMissionTabType { DAILY_QUEST = 0, WEEKLY_QUEST = 1, ACHIEVEMENT = 2, GREAT_ACHIEVEMENT = 3 };

inline constexpr const char* kFinishAsmtOpener = "FINISH_ASMT";

// ---- quest rows ----

class QuestRow final : public Engine::Behaviour, public IWorldContOpenAsmtStateListener, public IWorldContOpenAsmtCountListener {
public:
    static constexpr const char* kTemplate = "Pub/QuestRow";
    QuestRow() = default;
    QuestRow(const QuestRow& o);
    ~QuestRow() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<QuestRow>(*this); }

    Engine::ObjectRef MissionText, StateCountText, StateAnimator, m_kProgressBarAnimator, IconSlot, GetRewardButton, ShortCutButton;
    // The row's content locker (a UI.ContentLocker), driven by the quest's first unlock id.
    Engine::ObjectRef ContentLocker;

    std::string id;  // the assessment id
    GameEnums::AsmtState CurrAsmtState = GameEnums::AsmtState::none;
    bool doingQuest = false;
    std::function<void()> onStateChanged, onCountChanged;

    void Init(const std::string& openID, const std::string& cmTypeID);
    void CleanUp();
    void UpdateQuestState(WorldEntity* coInstE);
    void OnClickGetRewardButton();
    const std::string& OpenID() const { return _openID; }

    // Shown again (itself, its tab or the window): re-reads what it shows.
    void OnEnable() override { OnShown(); }
    void OnShown();
    void OnWorldContOpenAsmtState(WorldEntity* entity, const GameEnums::AsmtState& state) override;
    void OnWorldContOpenAsmtCount(WorldEntity* entity, int64_t currCnt, int64_t maxCnt) override;

private:
    Engine::SceneObject* R(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    void ReturnIcon();
    bool _isInitialized = false;
    bool bound_ = false;
    std::string _openID;
    Icons::Icon* _icon = nullptr;
};

// The quest-point board of a tab: the gauge and its chests.
class QuestPointBoard final : public Engine::Behaviour, public IWorldContOpenAnyQuestPointListener {
public:
    QuestPointBoard() = default;
    QuestPointBoard(const QuestPointBoard& o);
    ~QuestPointBoard() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<QuestPointBoard>(*this); }

    struct RewardChestPanel {
        Engine::ObjectRef chest;
        RewardChestState state = RewardChestState::Locked;
    };
    Engine::ObjectRef ProgressBar, ProgressBarAnimator;
    std::vector<RewardChestPanel> RewardChestPanels;

    std::string Type;
    float Point() const { return _point; }
    float LastPoint() const { return _lastPoint; }
    void SetPoint(float v);
    void SetLastPoint(float v);
    float Gauge() const { return gauge_; }
    bool TweenRunning() const { return _lastPointTweener && _lastPointTweener->IsActive(); }

    void Init(const std::string& type);
    void CleanUp();
    void UpdateRewardChestStates(bool isForceUpdate = false);
    void OnClickRewardChest(float x, float y, int chestIndex);

    // Shown again (itself, its tab or the window): re-reads what it shows.
    void OnEnable() override { OnShown(); }
    void OnShown();
    void OnWorldContOpenAnyQuestPoint(WorldEntity* entity, const std::shared_ptr<ContextRecord::ContOpenQuestPoint>& value) override;

private:
    Engine::SceneObject* R(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    std::vector<std::int32_t> SortedPoints() const;
    std::vector<std::int32_t> Claimed() const;
    void PlaceChests();
    void UpdateProgressBarAnimator();
    void RefreshChest(RewardChestPanel& p);
    void ClearLastPointTweener();
    bool _isInitialized = false;
    bool listening_ = false;
    bool chestsBound_ = false;
    float _point = 0, _lastPoint = 0, _maxPoint = 0, gauge_ = 0;
    std::shared_ptr<Engine::ValueTweener<float>> _lastPointTweener;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class QuestRowManager final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<QuestRowManager>(*this); }
    Engine::ObjectRef QuestPointBoardRef, ListPanel, ReceiveAllButton;
    std::string Type;

    void Init(const std::string& type);
    void CleanUp();
    void UpdateQuestRowOrder();
    void OnClickReceiveAllButton();
    std::vector<std::string> GetClearedOpenIDs() const;
    const std::vector<QuestRow*>& Rows() const { return _questRows; }
    QuestPointBoard* Board() const;

    void Start() override;

private:
    Engine::SceneObject* R(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    void UpdateQuestRows();
    std::vector<QuestRow*> _questRows;
    bool bound_ = false;
};

// The remaining time of a tab's period.
class QuestRemainTimePanel final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<QuestRemainTimePanel>(*this); }
    Engine::ObjectRef RemainTimeText;
    void Init(const std::string& type);
    void CleanUp();
    void UpdateRemainTimeText();
    void Update() override;

private:
    bool _isInitialized = false;
    std::string _type;
};

// ---- achievements ----

class AchievementRow final : public Engine::Behaviour, public IWorldAchieveAsmtStateListener, public IWorldMainDungeonAnyZoneListener {
public:
    AchievementRow() = default;
    AchievementRow(const AchievementRow& o);
    ~AchievementRow() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AchievementRow>(*this); }

    Engine::ObjectRef TitleText, MissionText, StateCountText, StateAnimator, m_kProgressBarAnimator, IconBase, ReceiveButton, ShortCutButton;
    // The row's content locker (a UI.ContentLocker), driven by the group's first unlock id.
    Engine::ObjectRef ContentLocker;

    std::string groupID;
    GameEnums::AsmtState CurrAsmtState = GameEnums::AsmtState::none;
    bool doingAchieve = false;
    std::int32_t sortOrder = 0;
    std::function<void()> onStateChanged;

    void Init(WorldEntity& achiCompE);
    void CleanUp();
    void UpdateAchieveState(WorldEntity& achiCompE);
    void UpdateRewardIconPanel(WorldEntity& achiCompE);
    void OnClickReceiveRewardButton();
    void OnClickShortCutButton();

    // Shown again (itself, its tab or the window): re-reads what it shows.
    void OnEnable() override { OnShown(); }
    void OnShown();
    void OnWorldAchieveAsmtState(WorldEntity* entity, const GameEnums::AsmtState& state, int64_t currCnt, int64_t maxCnt) override;
    void OnWorldMainDungeonAnyZone(WorldEntity* entity, int32_t zone) override;

private:
    Engine::SceneObject* R(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    WorldEntity* Entity() const;
    void ReturnIcons();
    bool _isInitialized = false;
    bool bound_ = false;
    int _achiCompEID = -1;
    WorldEntity* zoneListener_ = nullptr;
    std::vector<Icons::Icon*> m_listRewardIcons;
};

class AchievementRowManager final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AchievementRowManager>(*this); }
    Engine::ObjectRef ListPanel, ReceiveAllButton;

    void Init(GameEnums::AsmtType type);
    void CleanUp();
    void UpdateAchievementRowOrder();
    void OnClickReceiveAllButton();
    std::vector<std::string> GetClearedGroupIDs() const;
    const std::vector<AchievementRow*>& Rows() const { return _achievementRows; }
    static std::string RowTemplate(GameEnums::AsmtType type);

    void Start() override;
    void LateUpdate() override;

private:
    Engine::SceneObject* R(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    void OnAsmtStateChangedEvent();
    void DestroyRemoved();
    GameEnums::AsmtType _achiAsmtType = GameEnums::AsmtType::achieve;
    std::vector<AchievementRow*> _achievementRows;
    // Rows dropped by a state change: hidden at once, destroyed after the change's callbacks
    // (a row may be the one whose listener raised the change).
    std::vector<std::weak_ptr<Engine::SceneObject>> removed_;
    bool bound_ = false;
};

// ---- the menu ----

// The quest points of the daily and weekly tabs asked again of the server when the tab's open
// period is not the one the account's record holds.
void RefreshMissionQuestPoints(const Engine::SceneObject* at);
// What a window of quests and achievements does with the server's replies to their claims: the
// loading window closed, the rewards shown; a refused quest claim toasts and refreshes the
// quest periods.
void HandleMissionServerResp(const Engine::SceneObject* at, const std::string& apiCmd,
                             const std::shared_ptr<ZR::FuncResBase>& resp);

class Mission final : public MenuUI, public IWorldProxyAnyServerRespListener, public IWorldQuestAnyInstsListener {
public:
    static constexpr const char* kTemplate = "Pub/Pub";
    Mission() = default;
    Mission(const Mission& o);
    ~Mission() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Mission>(*this); }

    Engine::ObjectRef QuestRemainTimePanelRef, SubTitleText, DailyQuestRowManager, WeeklyQuestRowManager, AchievementRowManagerRef,
        GreatAchievementRowManager, BackButton, DailyTabButton, WeeklyTabButton, AchievementTabButton, GreatAchievementTabButton;

    void Init();
    void CleanUp();
    void ShowTab(EMissionTabType tab);
    void RefreshQuestPoint();
    EMissionTabType CurrentTab() const { return tab_; }
    QuestRowManager* Quests(const std::string& tab) const;
    AchievementRowManager* Achievements(bool great) const;

    void Start() override;
    void OnAndroidBackButton() override;
    void OnWorldProxyAnyServerResp(WorldEntity* entity, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) override;
    void OnWorldQuestAnyInsts(WorldEntity* entity, double gameTime, const std::vector<std::shared_ptr<ZR::GameOpera::JsonObject::ContOpenInst>>& arr,
                              const std::unordered_map<std::string, std::shared_ptr<ZR::GameOpera::JsonObject::ContOpenInst>>& dic) override;

private:
    Engine::SceneObject* R(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    void Listen(bool on);
    bool _isInitialized = false;
    bool listening_ = false;
    bool bound_ = false;
    EMissionTabType tab_ = EMissionTabType::DAILY_QUEST;
    WorldEntity* worldListener_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The side menu of the lobby: its buttons open the missions menu, the inventory and the friend
// menu; hidden
// until the side menu is unlocked, checked again at each zone change until then.
// The side menu's buttons by kind; each kind but NONE names its button object.
enum class EBattleScreenSideMenuType { NONE = 0, PUB = 1, INVENTORY = 2 };

class UIBattleScreenSideMenu final : public Engine::Behaviour,
                                     public IWorldMainDungeonAnyZoneListener,
                                     public UI::ITakeIdleRewardUIEffectHandler {
public:
    static constexpr const char* kUnlockID = "sidemenu_open";
    static constexpr const char* kBeginnersQuestUnlockID = "NBQuest_open";
    static constexpr const char* kEventUnlockID = "event_open";
    UIBattleScreenSideMenu() = default;
    UIBattleScreenSideMenu(const UIBattleScreenSideMenu& o)
        : Engine::Behaviour(o),
          m_kInventoryAnimator(o.m_kInventoryAnimator),
          m_kBadgePanelObject(o.m_kBadgePanelObject) {}
    ~UIBattleScreenSideMenu() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIBattleScreenSideMenu>(*this); }

    static constexpr const char* kNewbieEventID = "NEWBIE";
    Engine::ObjectRef m_kInventoryAnimator;
    Engine::ObjectRef m_kBadgePanelObject;
    bool IsUnlocked() const { return m_bIsUnlocked; }
    // The button objects by kind (those not yet taken out), in the order of the kinds.
    const std::map<EBattleScreenSideMenuType, Engine::SceneObject*>& SideMenus() const { return m_dicSideMenus; }

    void Start() override;
    void OnClickMissionButton();
    // The require-unlock toast of "mission_open".
    void OnClickLockedMissionButton();
    void OnClickInventoryButton();
    // Opens the menu of the kind, then plays its sound (the empty sound for NONE).
    void OnClickMenu(EBattleScreenSideMenuType type);
    // The touch sound only: the menu keeps its layout.
    void OnClickExpandButton();
    // A flying idle reward reached the inventory button: its "GetReward" animation.
    void TriggerIdleRewardEarnEffect(UI::TargetLoc target) override;
    // The friend menu after a fresh friend query, once "friend_open" is unlocked.
    void OnClickOpenFriendMenuButton();
    void OnClickLockedFriendButton();
    // The beginner's quest, once "score_open" is unlocked (and the quest's own unlock).
    void OnClickRecordButton();
    void OnClickBeginnersQuestLockMark();
    Engine::SceneObject* OpenBeginnersQuestPopup();
    // The event entry menu, once "event_open" is unlocked (else nothing; its lock mark toasts).
    Engine::SceneObject* OpenEventEntryPopup();
    void OnClickEventLockMark();
    Engine::SceneObject* OpenMission();
    void OpenInventory();
    void OnWorldMainDungeonAnyZone(WorldEntity* entity, int32_t zone) override;
    // The newcomer event's button once its days are over: hidden, put last among its siblings
    // and taken out of the menu; the buttons left take the first places of the menu in order.
    void UpdateSideMenuButton(EBattleScreenSideMenuType type);
    void SetActiveBadge(bool active);
    // The badge and the end of a slide ask nothing more of the menu.
    void UpdateBadgeActive() {}
    void OnFinishMenuMovement() {}

private:
    void CheckVisibility();
    std::map<EBattleScreenSideMenuType, Engine::SceneObject*> m_dicSideMenus;
    // The buttons' places when the menu was made, in the order of the kinds.
    std::vector<Engine::Vector2> m_listSideMenuAnchoredPositions;
    bool m_bIsUnlocked = false;
    bool started_ = false;
    bool listening_ = false;  // on the event bus
    WorldEntity* zoneListener_ = nullptr;
};

}  // namespace UI::SideMenu
