#pragma once
// The nightmare battle's screens: the head-up menu "Nightmare/NightmareBattle" (stage and wave
// captions; on the finish reply its own close, the idle battle back on screen and the victory
// result, or the defeat result closed), the victory result with the rewards and the next button
// (shown when the next stage is playable and in the same group), and the defeat result, whose
// home button lets the battle tear down behind the light loading window until the finish reply.
// The result popups tell the nightmare popup how the player left through the event bus.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/battle/BattleUI.h"

namespace UI::Nightmare {

class NightmareBattleUI : public BattleUIBase {
public:
    static constexpr const char* kTemplate = "Nightmare/NightmareBattle";
    static constexpr const char* kVictoryResult = "Nightmare/NightmareBattleVictoryResult";
    static constexpr const char* kDefeatResult = "Nightmare/NightmareBattleDefeatResult";
    static constexpr const char* kFinishCmd = "tdNightmare/finish";
    NightmareBattleUI() {
        _battleName = "NightmareBattle";
        _partyType = GameEnums::PartyType::Nightmare;
    }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NightmareBattleUI>(*this); }

    void SetUp() override;
    void OnBtlMgrAnyWave(BattleManagerEntity* entity, std::int32_t zone, std::int32_t wave,
                         const std::shared_ptr<ZR::Res::WaveSpawn>& waveSpawnGen) override;
    void OnWorldProxyAnyServerResp(WorldEntity* entity, const std::string& apiCmd,
                                   const std::shared_ptr<ZR::FuncResBase>& resp) override;
    std::string DefeatResultTemplate() const override { return kDefeatResult; }
    void HandleNightmareBattleFinishedResp(const std::shared_ptr<ZR::FuncResBase>& resp);
    bool Finished() const { return done_; }

private:
    bool done_ = false;
};

class NightmareBattleVictoryResult : public BattleVictoryResultBase {
public:
    NightmareBattleVictoryResult() { _battleName = "NightmareBattle"; }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NightmareBattleVictoryResult>(*this); }
    void SetUp() override;
    void FinishVictoryResult(bool gotoNext) override;
    bool NextButtonShown() const { return nextShown_; }

private:
    bool nextShown_ = false;
};

class NightmareBattleDefeatResult : public BattleDefeatResultBase {
public:
    NightmareBattleDefeatResult() { _battleName = "NightmareBattle"; }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NightmareBattleDefeatResult>(*this); }
    void SetUp() override;
    void OnHomeButtonClicked() override;
};

}  // namespace UI::Nightmare
