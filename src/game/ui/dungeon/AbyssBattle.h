#pragma once
// The abyss battle's screens: the head-up menu "Room/AbyssBattle" (the floor and "1/1" wave
// captions; on the finish reply its own close, the idle battle back on screen and, for a floor
// won in its last wave, the victory result, preceded by a buff pick when the floor completes a
// buff interval and more floors follow), the title banner that names the floor when the battle
// is ready, the victory result (its next button shown while the abyss has floors left) and the
// defeat result, whose home button lets the battle tear down behind the light loading window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleManagerComponents.h"
#include "game/ui/battle/BattleUI.h"

namespace UI::Abyss {

class AbyssBattleUI : public BattleUIBase {
public:
    static constexpr const char* kTemplate = "Room/AbyssBattle";
    static constexpr const char* kVictoryResult = "Room/AbyssBattleVictoryResult";
    static constexpr const char* kDefeatResult = "Room/AbyssBattleDefeatResult";
    static constexpr const char* kFinishCmd = "infidgn/finishBattleV2";
    AbyssBattleUI() {
        _battleName = "AbyssBattle";
        _partyType = GameEnums::PartyType::Abyss;
    }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AbyssBattleUI>(*this); }

    void SetUp() override;
    // Shown again after its set-up: the party panel opens again, the floor and wave texts are
    // written again and the give-up button is normal.
    void OnEnable() override;
    void OnBtlMgrAnyWave(BattleManagerEntity*, std::int32_t, std::int32_t, const std::shared_ptr<ZR::Res::WaveSpawn>&) override {}
    void OnBtlMgrAnyStateVictory(BattleManagerEntity* entity) override;
    void OnWorldProxyAnyServerResp(WorldEntity* entity, const std::string& apiCmd,
                                   const std::shared_ptr<ZR::FuncResBase>& resp) override;
    std::string DefeatResultTemplate() const override { return kDefeatResult; }
    void HandleAbyssBattleFinishedResp(const std::shared_ptr<ZR::FuncResBase>& resp);
    bool Finished() const { return done_; }
    bool FinalStageVictory() const { return _finalStageVictory; }

private:
    void ShowTexts();
    bool _finalStageVictory = false;
    bool done_ = false;
};

// The title banner over the battle: the floor, once the battle is ready.
class AbyssBattleStart : public Engine::Behaviour, public IBtlMgrAnyStateReadyListener {
public:
    AbyssBattleStart() = default;
    AbyssBattleStart(const AbyssBattleStart& o) : Engine::Behaviour(o), animator(o.animator), text(o.text), floorText(o.floorText) {}
    ~AbyssBattleStart() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AbyssBattleStart>(*this); }
    Engine::ObjectRef animator, text, floorText;  // authored

    void Start() override;
    void OnBtlMgrAnyStateReady(BattleManagerEntity* entity) override;
    void Show(std::int32_t floor);
    std::int32_t ShownFloor() const { return shown_; }

private:
    BattleManagerEntity* listeningOn_ = nullptr;
    std::int32_t shown_ = 0;
};

class AbyssBattleVictoryResult : public BattleVictoryResultBase {
public:
    AbyssBattleVictoryResult() { _battleName = "AbyssBattle"; }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AbyssBattleVictoryResult>(*this); }
    void SetUp() override;
    bool NextButtonShown() const { return nextShown_; }

private:
    bool nextShown_ = false;
};

class AbyssBattleDefeatResult : public BattleDefeatResultBase {
public:
    AbyssBattleDefeatResult() { _battleName = "AbyssBattle"; }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AbyssBattleDefeatResult>(*this); }
    void SetUp() override;
    void OnHomeButtonClicked() override;
};

}  // namespace UI::Abyss
