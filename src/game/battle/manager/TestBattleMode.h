#pragma once
// The test battle ("TestBattle"), a sandbox of test builds: one fixed enemy group against an
// empty user party, a time limit that does not run out in practice and no outcome of its own
// (its tree has no combat, victory or defeat state system). A test console starts it; the test
// battle screen starts the fight, ends it with a restart request and leaves it.
#include <memory>
#include <vector>

#include "game/battle/manager/StateSystems.h"

namespace ZR::Res {
struct WaveSpawn;
}

namespace Battle::Manager {

/// A fresh state entity at every activation, Boot to Ready, and the test party type.
class TestBattleStateInitializeSystem final : public BattleStateInitializeSystem {
public:
    explicit TestBattleStateInitializeSystem(ManagerEnv& env) : BattleStateInitializeSystem(env, false) {}
    void Initialize() override;
};

/// On a new wave: the second background of field zone 1, wave 1 (the only one when there is one).
class TestBattleBackgroundSettingSystem final : public BattleBackgroundSettingSystem {
public:
    explicit TestBattleBackgroundSettingSystem(ManagerEnv& env);

protected:
    bool Filter(BattleManagerEntity* e) override;
    void ExecuteEntities(std::vector<BattleManagerEntity*>& entities) override;
};

/// Ready to Combat once the unit views are preloaded, after the ready-to-combat delay if any.
class TestBattleStateReadySystem final : public BattleStateSystemBase {
public:
    explicit TestBattleStateReadySystem(ManagerEnv& env) : BattleStateSystemBase(env, GameEnums::BattleState::Ready) {}

protected:
    void Process(BattleManagerEntity& state) override;
};

/// Enters Ready: builds the one-group wave of "F01_T1", prepares it and preloads its units.
class TestBattleStateReadyTransitionOnEnterSystemBase : public BattleStateReadyTransitionOnEnterSystem {
public:
    static constexpr const char* PARTY_ID = "TestBattle";
    static constexpr const char* BATTLE_NAME = "TestBattle";
    static constexpr float kTimeLimit = 9999999.0f;
    static constexpr int32_t kEnteredCount = 100;

    explicit TestBattleStateReadyTransitionOnEnterSystemBase(ManagerEnv& env) : BattleStateReadyTransitionOnEnterSystem(env) {}

protected:
    void OnTransition(BattleManagerEntity& state) override;
    virtual void CreateUnitSpawners(float userSpawnCooltime, float enemySpawnCooltime, float userSpawnSpeedBoost,
                                    float enemySpawnSpeedBoost);
    virtual void PrepareWave(const std::shared_ptr<ZR::Res::WaveSpawn>& waveSpawnGen);

private:
    void RefreshUserGlobalSkill(WorldEntity* party);
};

/// Restart to Ready at once (resuming a paused battle).
class TestBattleStateRestartSystem final : public BattleStateSystemBase {
public:
    explicit TestBattleStateRestartSystem(ManagerEnv& env) : BattleStateSystemBase(env, GameEnums::BattleState::Restart) {}

protected:
    void Process(BattleManagerEntity& state) override;
};

/// Hands back to the idle battle and switches this one off, in one step.
class TestBattleStateTeardownSystem final : public BattleStateSystemBase {
public:
    explicit TestBattleStateTeardownSystem(ManagerEnv& env) : BattleStateSystemBase(env, GameEnums::BattleState::Teardown) {}

protected:
    void Process(BattleManagerEntity& state) override;
};

}  // namespace Battle::Manager
