#pragma once
// The battle screens and their result popups.
//
// BattleUIBase is the full-screen menu of every mode's battle: it opens the bottom party panel
// for its battle and party type, follows that battle's manager (waves, Combat, Victory, Defeat,
// Restart) and the World's server replies, owns the give-up button with its pause popup (the
// time rate is 0 while the popup is open and comes back when it closes), and pushes the defeat
// result 3 s of game time after a defeat unless the player gave up. FieldBattleUI is the main
// battle's screen ("Field/FieldBattle"): it writes the zone and wave captions and, on the
// finish reply, pushes its victory result with the reply's rewards; when the player leaves the
// result, the main battle may finish its teardown and the screen closes.
//
// BattleVictoryResultBase shows the rewards and its buttons once 2 s of real time have passed
// and SetResult has been called, whichever comes last. BattleDefeatResultBase shows its
// buttons after 2 s of real time; home lets the battle go from Defeat to Teardown, retry
// restarts it. EntryBattlePausePopup is the pause modal: give up, restart or continue.
#include <cstdint>
#include <memory>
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
    // True once, in the frame the wait ends.
    bool Step();

private:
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

private:
    bool setUp_ = false;
    BattleManagerEntity* btlMgrListener_ = nullptr;
    WorldEntity* worldListener_ = nullptr;
    ScreenDelay defeatDelay_;
};

namespace Field {

// The main battle's screen.
class FieldBattleUI : public BattleUIBase, public IDungeonFinishedEventHandler {
public:
    static constexpr const char* kVictoryResult = "Field/FieldBattleVictoryResult";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FieldBattleUI>(*this); }

    void SetUp() override;
    void TearDown() override;
    void OnBtlMgrAnyWave(BattleManagerEntity* entity, std::int32_t zone, std::int32_t wave,
                         const std::shared_ptr<ZR::Res::WaveSpawn>& waveSpawnGen) override;
    void OnWorldProxyAnyServerResp(WorldEntity* entity, const std::string& apiCmd,
                                   const std::shared_ptr<ZR::FuncResBase>& resp) override;
    // The player left the result: the main battle may finish its teardown, the screen closes.
    void OnDungeonFinishedEvent(const std::string& battleName) override;

    // The finish reply the screen reacted to (none before it came).
    const std::shared_ptr<ZR::FuncResBase>& FinishReply() const { return finish_; }

private:
    std::shared_ptr<ZR::FuncResBase> finish_;
    bool defeatLeft_ = false;
    bool done_ = false;
};

// The field battle's defeat modal ("Field/FieldBattleDefeatResult"): its buttons show after 2 s
// of real time; home (and the back key) tells that the dungeon is finished and closes.
class FieldBattleDefeatResult : public ModalUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FieldBattleDefeatResult>(*this); }
    Engine::ObjectRef buttonPanel, homeButton;
    std::string _battleName = "MainBattle";
    void Start() override;
    void Update() override;
    void OnAndroidBackButton() override { OnHomeButtonClicked(); }
    void OnHomeButtonClicked();

private:
    ScreenDelay buttons_;
    bool bound_ = false;
};

// The pause modal of an entry battle.
class EntryBattlePausePopup : public ModalUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EntryBattlePausePopup>(*this); }
    Engine::ObjectRef GiveUpButton, RestartButton, ContinueButton;
    std::string battleName = "MainBattle";
    void Start() override;
    void OnAndroidBackButton() override { CloseModal(); }
    // A give-up command for the battle on a new Input entity, then the popup closes.
    void OnClickGiveUp();
    // A restart request (zone switch) on a new battle-manager entity of the battle, then it closes.
    void OnClickRestart();
    void OnClickContinue() { CloseModal(); }

private:
    bool bound_ = false;
};

}  // namespace Field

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
    void OnHomeButtonClicked();
    void OnNextStageButtonClicked();
    virtual void FinishVictoryResult(bool gotoNext);
    // The valuables handed to the grid by the last SetResult.
    const ZR::Types::Valu::ValuList& ShownValus() const { return shown_; }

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

private:
    bool setUp_ = false;
    ScreenDelay buttons_;
};

}  // namespace UI
