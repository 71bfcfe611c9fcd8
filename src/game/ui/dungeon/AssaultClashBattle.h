#pragma once
// The assault and clash battles' screens: the head-up menu of each mode over the battle screen
// base (the room's name and the waves; on the finish reply its own close, the idle battle back
// on screen and the victory result, or the defeat result taken away), the victory result (no
// next button; the assault's, when it closes, tells that the assault is cleared, which opens
// the clash side of the world map) and the defeat result, whose home button lets the battle
// tear down behind the light loading window.
#include <cstdint>
#include <memory>
#include <string>

#include "game/ui/battle/BattleUI.h"
#include "game/ui/dungeon/AssaultClashScreens.h"

namespace UI::AssaultClash {

class AssaultClashBattleUI : public BattleUIBase {
public:
    void SetUp() override;
    void OnBtlMgrAnyWave(BattleManagerEntity* entity, std::int32_t zone, std::int32_t wave,
                         const std::shared_ptr<ZR::Res::WaveSpawn>& waveSpawnGen) override;
    void OnWorldProxyAnyServerResp(WorldEntity* entity, const std::string& apiCmd,
                                   const std::shared_ptr<ZR::FuncResBase>& resp) override;
    std::string DefeatResultTemplate() const override { return mode_->defeatResult; }
    void HandleBattleFinishedResp(const std::shared_ptr<ZR::FuncResBase>& resp);
    // The wave caption: the battle's current wave of its plan's waves.
    void UpdateWaveText();
    const Mode& ModeShown() const { return *mode_; }
    bool Finished() const { return done_; }

protected:
    explicit AssaultClashBattleUI(const Mode& mode) : mode_(&mode) {
        _battleName = mode.battleName;
        _partyType = mode.partyType;
    }

private:
    const Mode* mode_;
    bool done_ = false;
};

class AssaultBattleUI final : public AssaultClashBattleUI {
public:
    AssaultBattleUI() : AssaultClashBattleUI(AssaultMode()) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AssaultBattleUI>(*this); }
};
class ClashBattleUI final : public AssaultClashBattleUI {
public:
    ClashBattleUI() : AssaultClashBattleUI(ClashMode()) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ClashBattleUI>(*this); }
};

class AssaultClashVictoryResult : public BattleVictoryResultBase {
public:
    void SetUp() override;

protected:
    explicit AssaultClashVictoryResult(const Mode& mode) : mode_(&mode) { _battleName = mode.battleName; }

private:
    const Mode* mode_;
    bool closeHeard_ = false;
};

class AssaultBattleVictoryResult final : public AssaultClashVictoryResult {
public:
    AssaultBattleVictoryResult() : AssaultClashVictoryResult(AssaultMode()) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AssaultBattleVictoryResult>(*this); }
};
class ClashBattleVictoryResult final : public AssaultClashVictoryResult {
public:
    ClashBattleVictoryResult() : AssaultClashVictoryResult(ClashMode()) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ClashBattleVictoryResult>(*this); }
};

class AssaultClashDefeatResult : public BattleDefeatResultBase {
public:
    void SetUp() override;
    void OnHomeButtonClicked() override;

protected:
    explicit AssaultClashDefeatResult(const Mode& mode) : mode_(&mode) { _battleName = mode.battleName; }

private:
    const Mode* mode_;
};

class AssaultBattleDefeatResult final : public AssaultClashDefeatResult {
public:
    AssaultBattleDefeatResult() : AssaultClashDefeatResult(AssaultMode()) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AssaultBattleDefeatResult>(*this); }
};
class ClashBattleDefeatResult final : public AssaultClashDefeatResult {
public:
    ClashBattleDefeatResult() : AssaultClashDefeatResult(ClashMode()) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ClashBattleDefeatResult>(*this); }
};

}  // namespace UI::AssaultClash
