#pragma once
// The incident battles' screens: the head-up menu of each kind over the battle screen base (the
// room's name and waves, the goal message when the combat starts; on the finish reply its own
// close, the idle battle back on screen and the kind's victory result, or the lobby again after
// a give-up) with the kind's own progress: the gold boss's damage in reward steps, the crystal
// slimes caught, the essence groups cleared with the portal's hit points and the next group's
// countdown, and the time bonuses of the crystal and essence kinds. The victory result shows
// the run's result and rewards; its next button starts another run of the same kind (offering
// an extra entry when the plays are used up).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contexts/BattleComponents.h"
#include "game/ui/battle/BattleUI.h"
#include "game/ui/dungeon/IncidentRules.h"

namespace UI::Incident {

class IncidentBattleUIBase : public BattleUIBase {
public:
    static constexpr const char* kFinishCmd = "tdIncident/finishBattleV2";
    IncidentBattleUIBase() = default;
    IncidentBattleUIBase(const IncidentBattleUIBase& o) : BattleUIBase(o), messageAnim(o.messageAnim), textMessage(o.textMessage) {}

    // Authored (either may be absent).
    Engine::ObjectRef messageAnim, textMessage;

    void SetUp() override;
    void OnBtlMgrAnyWave(BattleManagerEntity* entity, std::int32_t zone, std::int32_t wave,
                         const std::shared_ptr<ZR::Res::WaveSpawn>& waveSpawnGen) override;
    void OnBtlMgrAnyStateCombat(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyStateDefeat(BattleManagerEntity* entity) override;
    void OnWorldProxyAnyServerResp(WorldEntity* entity, const std::string& apiCmd,
                                   const std::shared_ptr<ZR::FuncResBase>& resp) override;
    void HandleIncidentBattleFinishedResp(const std::shared_ptr<ZR::FuncResBase>& resp);
    bool Finished() const { return done_; }

protected:
    std::int32_t TotalWaves() const;

private:
    bool done_ = false;
};

class IncidentDpsBattleUI : public IncidentBattleUIBase,
                            public IBtlMgrAnyStageBossAppearedListener,
                            public IBattleCurHPListener,
                            public IBattleFinalStatHPListener {
public:
    static constexpr const char* kDropAsset = "DropCustom_IncidentGold";
    static constexpr float kDropDelay = 1.5f;
    IncidentDpsBattleUI() {
        _battleName = "IncidentGoldBattle";
        _partyType = GameEnums::PartyType::IncidentDps;
    }
    IncidentDpsBattleUI(const IncidentDpsBattleUI& o)
        : IncidentBattleUIBase(o), textHPStep(o.textHPStep), textHPStatus(o.textHPStatus), progressBar(o.progressBar) {}
    ~IncidentDpsBattleUI() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<IncidentDpsBattleUI>(*this); }

    Engine::ObjectRef textHPStep, textHPStatus, progressBar;  // authored

    void SetUp() override;
    void ShowWithBossUnit(std::int32_t bossUnitEid);
    void SetGaugeBar(std::int64_t curHP, std::int64_t maxHP);
    void OnBtlMgrAnyStageBossAppeared(BattleManagerEntity* entity, std::int32_t bossUnitEid) override;
    void OnBattleCurHP(BattleEntity* entity, std::int64_t value) override;
    void OnBattleFinalStatHP(BattleEntity* entity, std::int64_t value) override;
    std::int32_t HPStep() const { return _hpStep; }
    const std::vector<std::int64_t>& StepBounds() const { return _incidentDpsBossHPList; }

private:
    void RemoveListeners();
    BattleEntity* Boss() const;
    std::int32_t _bossUnitEid = -1;
    std::int32_t _hpStep = 1;
    std::vector<std::int64_t> _incidentDpsBossHPList;
    BattleManagerEntity* managerListener_ = nullptr;
    bool bossListening_ = false;
};

// The time bonus of the crystal and essence screens: "+m:ss" for 4 s of real time, restarted by
// a new bonus.
class IncidentPlusTime {
public:
    static constexpr float kShowSeconds = 4.0f;
    void Show(Engine::SceneObject* self, const Engine::ObjectRef& obj, const Engine::ObjectRef& text, float seconds);
    void Step(Engine::SceneObject* self, const Engine::ObjectRef& obj);
    void Stop() { left_ = -1; }

private:
    float left_ = -1;
};

class IncidentSlimeBattleUI : public IncidentBattleUIBase,
                              public IBtlMgrAnyIncidentSlimeCountListener,
                              public IBtlMgrEventAnyIncidentWaveExtraTimeAddedListener {
public:
    IncidentSlimeBattleUI() {
        _battleName = "IncidentCrystalBattle";
        _partyType = GameEnums::PartyType::IncidentSlime;
    }
    IncidentSlimeBattleUI(const IncidentSlimeBattleUI& o)
        : IncidentBattleUIBase(o), textSlimeCount(o.textSlimeCount), plusTimeObj(o.plusTimeObj), textPlusTime(o.textPlusTime) {}
    ~IncidentSlimeBattleUI() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<IncidentSlimeBattleUI>(*this); }

    Engine::ObjectRef textSlimeCount, plusTimeObj, textPlusTime;  // authored

    void SetUp() override;
    void Update() override;
    void OnBtlMgrAnyIncidentSlimeCount(BattleManagerEntity* entity, std::int32_t value) override;
    void OnBtlMgrEventAnyIncidentWaveExtraTimeAdded(BattleManagerEntity* entity, float value) override;

private:
    void RemoveListeners();
    BattleManagerEntity* managerListener_ = nullptr;
    IncidentPlusTime plusTime_;
};

class IncidentDefenseBattleUI : public IncidentBattleUIBase,
                                public IBtlMgrAnyIncidentDefClearedGroupCountListener,
                                public IBtlMgrAnyIncidentDefCurrentGroupIndexListener,
                                public IBtlMgrEventAnyIncidentWaveExtraTimeAddedListener,
                                public IBattleUnitAnyPortalHPListener,
                                public IBattleAnyTimerInciEsncEnemySpawnListGenListener {
public:
    IncidentDefenseBattleUI() {
        _battleName = "IncidentEssenceBattle";
        _partyType = GameEnums::PartyType::IncidentDef;
    }
    IncidentDefenseBattleUI(const IncidentDefenseBattleUI& o)
        : IncidentBattleUIBase(o), textWave(o.textWave), textPortalStatus(o.textPortalStatus), progressBar(o.progressBar),
          waveCountdownObj(o.waveCountdownObj), textWaveCountdown(o.textWaveCountdown), plusTimeObj(o.plusTimeObj), textPlusTime(o.textPlusTime) {}
    ~IncidentDefenseBattleUI() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<IncidentDefenseBattleUI>(*this); }

    Engine::ObjectRef textWave, textPortalStatus, progressBar, waveCountdownObj, textWaveCountdown, plusTimeObj, textPlusTime;  // authored

    void SetUp() override;
    void Update() override;
    void SetGroupIndexText(std::int32_t cleared, std::int32_t current);
    void OnBtlMgrAnyIncidentDefClearedGroupCount(BattleManagerEntity* entity, std::int32_t value) override;
    void OnBtlMgrAnyIncidentDefCurrentGroupIndex(BattleManagerEntity* entity, std::int32_t value) override;
    void OnBtlMgrEventAnyIncidentWaveExtraTimeAdded(BattleManagerEntity* entity, float value) override;
    void OnBattleUnitAnyPortalHP(BattleEntity* entity, float value) override;
    void OnBattleAnyTimerInciEsncEnemySpawnListGen(BattleEntity* entity, float value) override;

private:
    void RemoveListeners();
    BattleManagerEntity* managerListener_ = nullptr;
    BattleEntity* battleListener_ = nullptr;
    std::optional<std::int32_t> countdownShown_;
    IncidentPlusTime plusTime_;
};

// The victory result of a kind: the run's result line, the rewards in a frame sized by their
// count, home (the expedition map hears the dungeon finished) and next (another run at once).
class IncidentBattleVictoryResultBase : public BattleVictoryResultBase {
public:
    IncidentBattleVictoryResultBase() = default;
    IncidentBattleVictoryResultBase(const IncidentBattleVictoryResultBase& o)
        : BattleVictoryResultBase(o), rewardImage(o.rewardImage), resultText(o.resultText), prefix_(o.prefix_), _partyID(o._partyID) {}
    ~IncidentBattleVictoryResultBase() override;

    Engine::ObjectRef rewardImage, resultText;  // authored

    void SetUp() override;
    void SetResult(GameEnums::PartyType type, const std::vector<ZR::Res::AddValuResult>& addValuResults, std::int64_t resultValue, std::int32_t step);
    void OnNextButtonState();
    void OnHomeButtonClicked() override;
    void FinishVictoryResult(bool gotoNext) override;
    void OnRestartButtonClicked();
    void OpenRefillTicketPopup();
    bool NextButtonShown() const { return nextShown_; }
    const std::string& ResultLine() const { return resultLine_; }

protected:
    std::string prefix_, _partyID;

private:
    bool nextShown_ = false;
    std::string resultLine_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <int K>
class IncidentKindVictoryResult final : public IncidentBattleVictoryResultBase {
public:
    IncidentKindVictoryResult() {
        const Kind& kind = Kinds()[K];
        _battleName = kind.battleName;
        _partyID = kind.partyID;
        prefix_ = kind.prefix;
    }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<IncidentKindVictoryResult>(*this); }
};
using IncidentDpsBattleVictoryResult = IncidentKindVictoryResult<0>;
using IncidentSlimeBattleVictoryResult = IncidentKindVictoryResult<1>;
using IncidentDefenseBattleVictoryResult = IncidentKindVictoryResult<2>;

}  // namespace UI::Incident
