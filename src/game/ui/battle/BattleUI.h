#pragma once
// The battle screens and their result popups.
//
// BattleUIBase is the full-screen menu of every mode's battle: it opens the bottom party panel
// for its battle and party type, follows that battle's manager (waves, Combat, Victory, Defeat,
// Restart) and the World's server replies, owns the give-up button with its pause popup (the
// time rate is 0 while the popup is open and comes back when it closes), and pushes the defeat
// result 3 s of game time after a defeat unless the player gave up.
//
// BattleVictoryResultBase shows the rewards and its buttons once 2 s of real time have passed
// and its result is set, whichever comes last. BattleDefeatResultBase shows its buttons after
// 2 s of real time; home lets the battle go from Defeat to Teardown, retry restarts it.
//
// The main field battle (namespace Field): its screen "Field/FieldBattle", the pause popup, the
// victory result with its reward frame and the defeat result; EntryBattleResult (namespace
// Room) is the one-button result of the entry battles.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contexts/BattleManagerComponents.h"
#include "contexts/WorldComponents.h"
#include "game/base/GameEnums.h"
#include "game/protocol/FuncRes.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace Engine {
class Clock;
}
namespace GameData::JsonObject {
class IGameData;
}

namespace UI {

// A wait on the game clock or on real time, stepped by its owner's Update.
class ScreenDelay {
public:
    void Start(float seconds, bool unscaled) {
        left_ = seconds;
        unscaled_ = unscaled;
        running_ = true;
    }
    void Stop() { running_ = false; }
    bool Running() const { return running_; }
    // True once, in the frame the wait ends; on the clock of the hub `at` lies under.
    bool Step(const Engine::SceneObject* at);

private:
    bool Step(const Engine::Clock* clock);
    float left_ = 0;
    bool unscaled_ = false;
    bool running_ = false;
};

class BattleUIBase : public MenuUI,
                     public IBtlMgrAnyWaveListener,
                     public IBtlMgrAnyStateCombatListener,
                     public IBtlMgrAnyStateVictoryListener,
                     public IBtlMgrAnyStateDefeatListener,
                     public IBtlMgrAnyStateRestartListener,
                     public IWorldProxyAnyServerRespListener {
public:
    static constexpr float kDefeatResultDelay = 3.0f;

    BattleUIBase() = default;
    BattleUIBase(const BattleUIBase& o);
    ~BattleUIBase() override;

    // Authored.
    Engine::ObjectRef Party, ZoneText, WaveText, GiveUpButtonPanel, GiveUpButton;

    std::string _battleName = "MainBattle";
    GameEnums::PartyType _partyType = GameEnums::PartyType::Default;
    float _prevGameSpeed = 1.0f;
    bool _defeatByGiveUp = false;

    bool IsBattleUIBase() const override { return true; }
    void Start() override;
    void Update() override;
    void OnAndroidBackButton() override;
    virtual void SetUp();
    virtual void TearDown();
    virtual void OnClickGiveUpButton();
    void PlayMainBattleBGM();

    void OnBtlMgrAnyWave(BattleManagerEntity* entity, std::int32_t zone, std::int32_t wave,
                         const std::shared_ptr<ZR::Res::WaveSpawn>& waveSpawnGen) override = 0;
    void OnWorldProxyAnyServerResp(WorldEntity* entity, const std::string& apiCmd,
                                   const std::shared_ptr<ZR::FuncResBase>& resp) override = 0;
    void OnBtlMgrAnyStateVictory(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyStateRestart(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyStateDefeat(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyStateCombat(BattleManagerEntity* entity) override;
    // The defeat routine: the result after the delay of game time.
    virtual void ShowDefeatResult();
    // What the defeat routine pushes when its delay has run out.
    virtual std::string DefeatResultTemplate() const { return "Field/FieldBattleDefeatResult"; }
    bool DefeatResultPending() const { return defeatDelay_.Running(); }

protected:
    Engine::SceneObject* Resolve(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    void SetGiveUpPanel(bool on);
    bool IsSetUp() const { return setUp_; }
    // The party panel opened for the screen's battle and party type.
    void OpenPartyPanel();
    // The end every mode's screen shares once its finish reply came: this menu closes (which
    // destroys it: read what is needed first), the party panel's stat updates stop, the idle
    // battle's view comes back and `battleName`'s view pool is emptied. The dungeons'
    // screens (`hideIdleBattle`) hide the idle battle again between the two, as the lobby they
    // return to stays over it.
    void LeaveForIdleBattle(const std::string& battleName, bool hideIdleBattle = false);
    // After a finish that showed no victory: the defeat result is taken away when it is the top
    // modal (`topIsDefeatResult`) and the player did not give up, never a popup that came over
    // it; the loading window its home button opened under `loadingKey` closes.
    void CloseDefeatResult(bool byGiveUp, bool topIsDefeatResult, const std::string& loadingKey);

private:
    bool setUp_ = false;
    BattleManagerEntity* btlMgrListener_ = nullptr;
    WorldEntity* worldListener_ = nullptr;
    ScreenDelay defeatDelay_;
};


class BattleVictoryResultBase : public ModalUI {
public:
    static constexpr float kButtonDelay = 2.0f;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BattleVictoryResultBase>(*this); }
    ~BattleVictoryResultBase() override;

    // Authored.
    Engine::ObjectRef buttonPanel, victoryEff, homeButton, nextButton, m_kValuIconGrid;
    std::vector<ZR::Res::AddValuResult> _addValuResults;
    bool _animationFinished = false;
    std::string _battleName;

    void Start() override;
    void Update() override;
    virtual void SetUp();
    virtual void TearDown();
    void OnAndroidBackButton() override { OnHomeButtonClicked(); }
    // Stores the results and shows one valuable per result (the final one when it has one).
    void SetResult(const std::vector<ZR::Res::AddValuResult>* list);
    virtual void OnHomeButtonClicked();
    void OnNextStageButtonClicked();
    virtual void FinishVictoryResult(bool gotoNext);
    // The valuables handed to the grid by the last SetResult.
    const ZR::Types::Valu::ValuList& ShownValus() const { return shown_; }

protected:
    // Shows valuables in the grid and counts the result as set.
    void ShowValus(ZR::Types::Valu::ValuList valus);

private:
    bool resultsSet_ = false;
    bool setUp_ = false;
    ScreenDelay animation_;
    ZR::Types::Valu::ValuList shown_;
};

class BattleDefeatResultBase : public ModalUI {
public:
    static constexpr float kButtonDelay = 2.0f;
    static constexpr float kTeardownDelay = 1.5f;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BattleDefeatResultBase>(*this); }

    // Authored.
    Engine::ObjectRef buttonPanel, defeatImgOrg, defeatImgChina, homeButton, retryButton;
    std::string _battleName;

    void Start() override;
    void Update() override;
    virtual void SetUp();
    void OnAndroidBackButton() override { OnHomeButtonClicked(); }
    virtual void OnHomeButtonClicked();
    virtual void OnRetryButtonClicked();
    // Whether the result's battle is in Defeat: only from there does home let it tear down and
    // send the finish call whose reply closes a loading window.
    bool BattleInDefeat() const;

private:
    bool setUp_ = false;
    ScreenDelay buttons_;
};

namespace Field {

// The main-story entry that follows the clear of a zone of an area with `zoneCount` zones,
// `wave` being the cleared zone's order plus 1: none below 3 zones; in area 1 index 2 after
// wave 1 and index 3 after wave 4; elsewhere, with n = zoneCount / 3, index wave / n when the
// wave is a multiple of n.
std::optional<std::int32_t> MainStoryIndexAfterClear(std::int32_t area, std::int32_t zoneCount, std::int32_t wave);

// The main battle's screen ("Field/FieldBattle"): zone and wave captions, the battle music on a
// background change, and on the finish reply the main story that is due, then its own close,
// the idle battle back on screen and the victory result (or the defeat result closed).
class FieldBattleUI : public BattleUIBase, public IBtlMgrAnyBackgroundIDListener {
public:
    static constexpr const char* kVictoryResult = "Field/FieldBattleVictoryResult";
    static constexpr const char* kDefeatResult = "Field/FieldBattleDefeatResult";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FieldBattleUI>(*this); }
    ~FieldBattleUI() override;

    void SetUp() override;
    void TearDown() override;
    void OnBtlMgrAnyWave(BattleManagerEntity* entity, std::int32_t zone, std::int32_t wave,
                         const std::shared_ptr<ZR::Res::WaveSpawn>& waveSpawnGen) override;
    void OnWorldProxyAnyServerResp(WorldEntity* entity, const std::string& apiCmd,
                                   const std::shared_ptr<ZR::FuncResBase>& resp) override;
    void OnBtlMgrAnyBackgroundID(BattleManagerEntity* entity, const std::string& value) override;

    // The finish reply the screen reacted to (none before it came).
    const std::shared_ptr<ZR::FuncResBase>& FinishReply() const { return finish_; }
    // The story the finish reply played (empty: none).
    const std::string& PlayedStory() const { return playedStory_; }

private:
    void Finish();
    std::shared_ptr<ZR::FuncResBase> finish_;
    std::string playedStory_;
    std::optional<std::int32_t> fightZone_;  // the zone of the waves shown
    bool backgroundListening_ = false;
    bool done_ = false;
};

// The reward frame of a victory result: its animator shows one, two or three lines of rewards.
class FieldBattleVictoryReward : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FieldBattleVictoryReward>(*this); }
    Engine::ObjectRef RewardAnimator;  // authored: an object with an animator (none: this object)
    std::int32_t RewardCount() const { return _rewardCount; }
    // 1-5 rewards fire "OneLine", 6-10 "TwoLine", 11 or more "ThreeLine", none for 0 or fewer;
    // the same count again changes nothing unless forced.
    void SetRewardState(std::int32_t count, bool bForce);
    // The count is applied, forced, when the frame starts and each later time it is enabled
    // (the animator shows the right frame after the object was hidden).
    void Start() override;
    void OnEnable() override;

private:
    std::int32_t _rewardCount = 0;
    bool _initialized = false;
};

// The main battle's victory result ("Field/FieldBattleVictoryResult"): the reply's rewards and
// hero experience as icons (currencies first, then hero experience, then the rest), the home
// and next-stage buttons once 2 s of real time have passed and the result is set. Leaving it
// plays the first story of a new area, closes it and tells the progress map to move on.
class FieldBattleVictoryResult : public BattleVictoryResultBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FieldBattleVictoryResult>(*this); }
    Engine::ObjectRef rewardImage, NextButtonPanel;  // authored
    ZR::Types::Valu::ValuPtr _heroExpValuObj;
    std::int32_t _nextZone = 0;

    void SetResult(std::int32_t nextZone, const std::vector<ZR::Res::AddValuResult>& addValuResults,
                   const ZR::Types::Valu::ValuPtr& heroExpValuObj);
    // The home button and the back key: go-to-next false; the next-stage button: true.
    void OnAndroidBackButton() override { FinishVictoryResult(false); }
    void OnHomeButtonClicked() override { FinishVictoryResult(false); }
    void FinishVictoryResult(bool gotoNext) override;
    // Whether the next-stage button shows for the next zone.
    bool NextStageButtonShown() const;
    // Whether a zone is one to stop at: something worth seeing opens there (a stage unlock of
    // the zone lists a meaningful unlock) or it can only be left.
    static bool IsStopZone(const GameData::JsonObject::IGameData& gameData, std::int32_t zone);

private:
    void Continue(bool gotoNext);
    bool finishing_ = false;
};

// The main battle's defeat result ("Field/FieldBattleDefeatResult"): trigger "defeat", the
// edition's image, "UI_LOSE", the buttons after 2 s of real time. Home (and the back key) lets
// the battle go from Defeat to Teardown and opens the light loading window until the finish
// reply closes both; retry restarts the zone.
class FieldBattleDefeatResult : public BattleDefeatResultBase {
public:
    FieldBattleDefeatResult() { _battleName = "MainBattle"; }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FieldBattleDefeatResult>(*this); }
    Engine::ObjectRef Animator;  // authored
    void SetUp() override;
    void OnHomeButtonClicked() override;
};

// The pause modal of an entry battle.
class EntryBattlePausePopup : public ModalUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EntryBattlePausePopup>(*this); }
    Engine::ObjectRef GiveUpButton, RestartButton, ContinueButton;
    std::string _battleName = "MainBattle";
    void Init(const std::string& battleName) { _battleName = battleName; }
    void Start() override;
    void OnAndroidBackButton() override { CloseModal(); }
    // A give-up command for the battle on a new Input entity, then the popup closes.
    void OnGiveUpButtonPressed();
    // A restart request (zone switch) on a new battle-manager entity of the battle, then it closes.
    void OnRestartButtonPressed();
    void OnContinueButtonPressed() { CloseModal(); }

private:
    bool bound_ = false;
};

}  // namespace Field

namespace Room {

// A combined victory-or-defeat result with one button ("EntryBattle/EntryBattleResult"): the
// button can be used once 2 s of real time have passed and the rewards are there; after a
// victory it opens the common reward popup with the rewards.
class EntryBattleResult : public ModalUI {
public:
    static constexpr float kButtonDelay = 2.0f;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EntryBattleResult>(*this); }
    ~EntryBattleResult() override;
    Engine::ObjectRef button, victoryEff, defeatEff, touchText, defeatImgOrg, defeatImgChina;  // authored
    std::string _battleName;
    bool _victory = false;
    std::optional<std::vector<ZR::Res::AddValuResult>> _addValuResults;
    bool _animationFinished = false;

    void Start() override;
    void Update() override;
    virtual void Init(const std::string& battleName, bool victory);
    void SetResult(const std::vector<ZR::Res::AddValuResult>& addValuResults) { _addValuResults = addValuResults; }
    virtual void OnButtonClicked();
    void OnAndroidBackButton() override;
    bool ButtonInteractable() const { return interactable_; }

private:
    void SetButtonInteractable(bool on);
    bool interactable_ = false;
    bool setUp_ = false;
    ScreenDelay animation_;
};

}  // namespace Room

}  // namespace UI
