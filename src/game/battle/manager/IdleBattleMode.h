#pragma once
// The idle battle ("IdleBattle"): the endless fight behind the lobby while no other battle
// runs. The player's Default line-up, copied into the party "Idle", fights an unending stream
// of the monsters of the first stage of the current main-dungeon zone. It has no outcome, no
// bench deck, no time limit and sends nothing to the game server; another battle's start tears
// it down and that battle's teardown switches it on again; a party change restarts it.
#include <cstdint>
#include <string>
#include <vector>

#include "game/base/gamedata/SpawnRecords.h"
#include "game/battle/manager/ModeSupport.h"
#include "game/battle/manager/StateSystems.h"

namespace Battle::Manager {

/// The state entity kept over activations, Boot to Ready, and the idle party type.
class IdleBattleStateInitializeSystem final : public BattleStateInitializeSystem {
public:
    explicit IdleBattleStateInitializeSystem(ManagerEnv& env) : BattleStateInitializeSystem(env, true) {}
    void Initialize() override;
};

class IdleBattleBackgroundSettingSystem final : public FieldBackgroundSettingSystem {
public:
    explicit IdleBattleBackgroundSettingSystem(ManagerEnv& env) : FieldBackgroundSettingSystem(env, "IdleBattle") {}
};

/// The enemy line-up of one preparation: the candidates repeated `spawnCount` times, then
/// doubled until there are at least `spawnerCount` × `spawnCount` (none for no candidates).
std::vector<GameData::JsonObject::SpawnUnitInfo> IdleEnemyPool(const std::vector<GameData::JsonObject::SpawnUnitInfo>& infos,
                                                               int32_t spawnCount, int32_t spawnerCount);
/// The ids dealt in turn into `lists` lists: the first to list 0, the second to list 1, ...
std::vector<std::vector<int32_t>> DealRoundRobin(const std::vector<int32_t>& ids, std::size_t lists);
/// An idle monster's level: max(1, floor(level × rate)).
int32_t IdleEnemyLevel(int32_t level, float rate);

/// Enters Ready (from Boot or Restart): prepares the stage-1 monsters of the current zone
/// against the Idle copy of Default, and preloads their views. A zone whose first stage is
/// missing or brings no units is warned about: the battle then goes on empty until it is
/// restarted or switched off.
class IdleBattleStateReadyTransitionOnEnterSystem : public BattleStateTransitionSystem {
public:
    static constexpr const char* PARTY_ID = "Idle";

    explicit IdleBattleStateReadyTransitionOnEnterSystem(ManagerEnv& env)
        : BattleStateTransitionSystem(env, GameEnums::BattleState::Ready, Side::Enter) {}

protected:
    void OnTransition(BattleManagerEntity& state) override;
    void PrepareWave(int32_t zone, int32_t wave, const std::vector<GameData::JsonObject::SpawnUnitInfo>& infos);
    virtual void CreateUnitSpawners(float userSpawnCooltime, float enemySpawnCooltime, float userSpawnSpeedBoost,
                                    float enemySpawnSpeedBoost);
    void SetEnemiesToSpawner(BattleEntity& spawner, const std::vector<int32_t>& worldEids);
};

/// Combat of an endless fight: it never ends by itself, and a line-up wiped out restarts it
/// (the enemies are refilled by the idle spawner control, so an empty enemy count wins nothing).
class IdleBattleStateCombatSystem final : public BattleStateSystemBase {
public:
    explicit IdleBattleStateCombatSystem(ManagerEnv& env) : BattleStateSystemBase(env, GameEnums::BattleState::Combat) {}

protected:
    void Process(BattleManagerEntity& state) override;
};

/// Switches the idle battle off in one step: the status notice, both contexts ready to go.
class IdleBattleStateTeardownSystem final : public BattleStateSystemBase {
public:
    explicit IdleBattleStateTeardownSystem(ManagerEnv& env) : BattleStateSystemBase(env, GameEnums::BattleState::Teardown) {}

protected:
    void Process(BattleManagerEntity& state) override;
};

}  // namespace Battle::Manager
