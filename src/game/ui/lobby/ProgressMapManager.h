#pragma once
// The lobby's progress map: the area title, the zone flags around the current zone, the
// idle-reward panel (the running idle time and the rewards per minute), the chest box that
// fills in steps, the zone counter and the area's background.
//
// When a main field battle's victory result is left (IMainFieldBattleClearEventHandler) the map
// plays the zone-clear sequence with its flags; at its end it switches the background for a
// new region, may open the store-review and account-link prompts, and, when the player asked to
// go on and the new zone is not the first of an area, presses the lobby's enter button itself.
// While the sequence plays, IsPlayingAnimation is set and the lobby's enter button takes no
// touches.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/lobby/ProgressMapData.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace Engine {
class TweenerSequence;
}

namespace UI {

class LocalizedText;
class UIIdleBattleElapsedTimeInfo;
class UIProgressMapChestBox;
class ZoneFlagManager;

// A row of a reward information panel: an icon and an amount per minute.
struct UIRewardAmountElement {
    Engine::SceneObject* m_kInfoPanel = nullptr;
    Engine::SceneObject* m_kIcon = nullptr;
    Engine::SceneObject* m_kAmountText = nullptr;  // carries a LocalizedText
    void SetRewardAmountText(const std::string& strTextID, std::int64_t lAmountPerMinute);
    void Destroy() { m_kInfoPanel = m_kIcon = m_kAmountText = nullptr; }
};

// One row of the idle-reward panel on a template: the reward information row
// (UIRewardAmountElement) over the object's amount text.
class RewardAmountElementComp : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RewardAmountElementComp>(*this); }
    Engine::ObjectRef AmountText, Icon;
    // The text id with the amount in the default big-number format as its value.
    void SetRewardAmountText(const std::string& textID, std::int64_t amount);
    void Destroy() {}
};

class UIFieldTitleInfo : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIFieldTitleInfo>(*this); }
    Engine::ObjectRef m_kTitleText;
    void SetTitleText(const std::string& strText);
    // The current area's name text.
    void UpdateFieldTitle();
};

namespace MainLobby {

class UIIdleBattleRewardAmountInfo : public Engine::Behaviour {
public:
    static constexpr const char* REWARD_GOLD_TEXT_ID = "NEGLECT_REWARD_GOLD";
    static constexpr const char* REWARD_CRYSTAL_TEXT_ID = "NEGLECT_REWARD_CRYSTAL";
    static constexpr const char* REWARD_ESSENCE_TEXT_ID = "NEGLECT_REWARD_ESSENCE";
    static constexpr float OPEN_DELAY = 0.2f;

    UIIdleBattleRewardAmountInfo() = default;
    UIIdleBattleRewardAmountInfo(const UIIdleBattleRewardAmountInfo& o);
    UIIdleBattleRewardAmountInfo& operator=(const UIIdleBattleRewardAmountInfo&) = delete;
    ~UIIdleBattleRewardAmountInfo() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIIdleBattleRewardAmountInfo>(*this); }

    // Authored: the elapsed-time widget, the gold, crystal and essence rows, the fold animator.
    Engine::ObjectRef elapsedTimeInfoRef, animatorRef, foldButtonRef;
    std::vector<Engine::ObjectRef> rowRefs;

    bool IsOpen() const { return _isOpen; }
    double GetStackedTime() const;
    UIIdleBattleElapsedTimeInfo* ElapsedTimeInfo() const;

    void Initialize(const ProgressMapDataHelper* kDataHelper, std::function<void(double)> funcOnUpdatStackedTime);
    void UpdateRewardAmountPanel();
    void UpdateRewardAmountInfo();
    void OnClickButton();
    void UpdateState();

    void Start() override;
    // The panel is shown again: it unfolds 0.2 s of real time later.
    void OnEnable() override;
    // The panel is hidden: it folds at once.
    void OnDisable() override;
    void OnDestroy();

    // (60 / clear time) × drop per clear, truncated towards zero.
    static std::int64_t AmountPerMinute(double clearsPerMinute, double dropPerClear);

private:
    void StartOpening();
    void KillOpening();
    const ProgressMapDataHelper* m_kMapDataHelper = nullptr;
    bool _isOpen = false;
    bool _isInitialized = false;
    std::shared_ptr<Engine::TweenerSequence> _openingAnimation;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class ProgressMapManager : public Engine::Behaviour,
                           public IMainFieldBattleClearEventHandler,
                           public IAccountLevelUpCheckable {
public:
    static constexpr const char* STORE_REVIEW_POPUP = "StoreReview/StoreReviewPopup";
    static constexpr const char* ACCOUNT_LINK_POPUP = "OptionMenu/OptionAccountLinkPopup";
    ProgressMapManager() = default;
    ProgressMapManager(const ProgressMapManager& o);
    ProgressMapManager& operator=(const ProgressMapManager&) = delete;
    ~ProgressMapManager() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ProgressMapManager>(*this); }

    // Authored.
    Engine::ObjectRef rewardAmountInfoRef, zoneFlagManagerRef, chestBoxRef, stageConditionRef, backgroundSlotRef;
    void Awake() override;

    UIIdleBattleRewardAmountInfo* m_kRewardAmountInfo = nullptr;
    ZoneFlagManager* m_kZoneFlagManager = nullptr;
    UIProgressMapChestBox* m_kChestBox = nullptr;
    Engine::Text* StageCondition = nullptr;
    UIFieldTitleInfo* m_kMapTitleInfo = nullptr;
    Engine::SceneObject* BackgroundSlot = nullptr;
    Engine::SceneObject* _background = nullptr;
    std::string _backgroundID;
    bool m_bAutoGoToNext = false;
    std::function<void()> m_FuncOnClickStartIdleBattleButton;
    Engine::UIEvent<> IsPlayingAnimationChangedEvent;

    bool IsAutoGoToNext() const { return m_bAutoGoToNext; }
    bool IsPlayingAnimation() const { return _isPlayingAnimation; }
    void SetIsPlayingAnimation(bool value);
    const ProgressMapDataHelper& DataHelper() const { return m_kMapDataHelper; }

    void Initialize(UIFieldTitleInfo* kTitleInfo, std::function<void()> funcEnterIdleBattle);
    void OnClearMainFieldBattle(bool bGotoNext) override;
    bool IsPossibleAccountLevelUp() override;
    void OnClickRewardBox();
    void OnUpdateChestBox(double dIdleBattleStackedTime);
    Engine::Vector3 GetNextChanllangeZonePosition() const;
    Engine::SceneObject* GetChestBoxObject() const;
    void OnFinishAutoGoToNextState() { m_bAutoGoToNext = false; }
    void SetBackground(const std::string& backgroundID);
    void UpdateStageCondition();
    void SetProgressMap();
    void ShowStoreReviewPopup();
    void ShowAccountLinkPopup();
    void OnFinishClearAnimation();
    // The prompts the clear sequences opened, in order (the account-link prompt's template
    // belongs to the option screens and may be missing from a package).
    const std::vector<std::string>& PromptsShown() const { return promptsShown_; }

    void Start() override;
    // Shown again: a clear sequence cut short by the hiding is dropped.
    void OnEnable() override;
    void OnDestroy();

private:
    std::string CurrentBackgroundID() const;
    void ActivateTouchBlockCover(bool value);
    ProgressMapDataHelper m_kMapDataHelper;
    bool _isPlayingAnimation = false;
    bool listening_ = false;
    std::vector<std::string> promptsShown_;
};

}  // namespace MainLobby

}  // namespace UI
