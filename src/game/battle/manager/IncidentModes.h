#pragma once
// The three incident battles: short scored battles on the room-type flow. "IncidentGoldBattle"
// races the damage dealt to an immobile boss, "IncidentCrystalBattle" counts the slimes of an
// endless stream up to a cap, "IncidentEssenceBattle" counts the enemy groups wiped out in front
// of a portal. The combat rules only ever lead to Victory (goal reached, the field empty of user
// units where the mode says so, or time out); only a give-up leads to Defeat, reported as
// skipped. The score goes to the server as the finish call's record.
#include <cstdint>
#include <memory>
#include <string>

#include "game/battle/manager/RoomTypeModes.h"

namespace Battle::Manager {

/// The score of an incident battle: the damage, the slime count or the cleared groups (0 when
/// the counter is absent, and for another battle).
int64_t IncidentScoreOf(BattleManagerContext& manager, const std::string& battleName);

/// "tdIncident/finishBattleV2" with the open id and, from Victory, the mode's score.
std::unique_ptr<RoomTypeFinish> MakeIncidentFinish();

/// Defeat enter: the spawners stop at once, then the flag.
class IncidentBattleStateDefeatTransitionOnEnterSystem final : public BattleStateTransitionSystem {
public:
    explicit IncidentBattleStateDefeatTransitionOnEnterSystem(ManagerEnv& env)
        : BattleStateTransitionSystem(env, GameEnums::BattleState::Defeat, Side::Enter) {}

protected:
    void OnTransition(BattleManagerEntity& state) override;
};

/// The incidents' Ready enter: the user party is the one of the battle's party type.
class IncidentBattleStateReadyTransitionOnEnterSystemBase : public RoomTypeBattleStateReadyTransitionOnEnterSystemBase {
public:
    IncidentBattleStateReadyTransitionOnEnterSystemBase(ManagerEnv& env, const std::string& battleName)
        : RoomTypeBattleStateReadyTransitionOnEnterSystemBase(env, {"", battleName, false, false}) {}

protected:
    void OnTransition(BattleManagerEntity& state) override;
};

/// The gold incident's wave: its time limit, the damage counter and the boss-step view counter
/// at 0, an enemy spawner firing every 0.5 s without boost, the wave's enemy party boss first.
class IncidentGoldBattleStateReadyTransitionOnEnterSystem final : public IncidentBattleStateReadyTransitionOnEnterSystemBase {
public:
    explicit IncidentGoldBattleStateReadyTransitionOnEnterSystem(ManagerEnv& env)
        : IncidentBattleStateReadyTransitionOnEnterSystemBase(env, "IncidentGoldBattle") {}

protected:
    void PrepareWave(const ZR::Res::WaveSpawn& wave) override;
};

/// The crystal incident's wave: its time limit, the slime count at 0, an empty enemy party the
/// slimes join as they come, droppers for both teams; no start sound.
class IncidentCrystalBattleStateReadyTransitionOnEnterSystem final : public IncidentBattleStateReadyTransitionOnEnterSystemBase {
public:
    explicit IncidentCrystalBattleStateReadyTransitionOnEnterSystem(ManagerEnv& env)
        : IncidentBattleStateReadyTransitionOnEnterSystemBase(env, "IncidentCrystalBattle") {}

protected:
    void PreloadWave(const ZR::Res::WaveSpawn& wave) override;
    void CreateUnitSpawners(float userSpawnCooltime, float enemySpawnCooltime, float userSpawnSpeedBoost,
                            float enemySpawnSpeedBoost) override;
    void PrepareWave(const ZR::Res::WaveSpawn& wave) override;
};

/// The essence incident's wave: no enemies of the server's plan; the group bookkeeping from the
/// room's ranged spawn table, the portal of the user team, the group timer on the enemy spawner.
/// Only the user party's views are preloaded here (each group preloads its own).
class IncidentEssenceBattleStateReadyTransitionOnEnterSystem final : public IncidentBattleStateReadyTransitionOnEnterSystemBase {
public:
    static constexpr const char* kPortalUnitID = "Room_ESSENCE_PORTAL";
    explicit IncidentEssenceBattleStateReadyTransitionOnEnterSystem(ManagerEnv& env)
        : IncidentBattleStateReadyTransitionOnEnterSystemBase(env, "IncidentEssenceBattle") {}

protected:
    std::shared_ptr<ZR::Res::WaveSpawn> WaveRecord(int32_t waveNo) override;
    void PreloadWave(const ZR::Res::WaveSpawn& wave) override;
    void CreateUnitSpawners(float userSpawnCooltime, float enemySpawnCooltime, float userSpawnSpeedBoost,
                            float enemySpawnSpeedBoost) override;
    void PrepareWave(const ZR::Res::WaveSpawn& wave) override;
};

/// Gold: Victory when no user unit is on the field, the boss side is empty, or time is out.
class IncidentGoldBattleStateCombatSystem final : public BattleStateCombatSystem {
public:
    using BattleStateCombatSystem::BattleStateCombatSystem;

protected:
    void Process(BattleManagerEntity& state) override;
};

/// Crystal: Victory once the count reaches the last step of the spawn table, or when no user
/// unit is on the field, or time is out.
class IncidentCrystalBattleStateCombatSystem final : public BattleStateCombatSystem {
public:
    using BattleStateCombatSystem::BattleStateCombatSystem;

protected:
    void Process(BattleManagerEntity& state) override;
};

/// Essence: Victory when every group is wiped out or the portal is destroyed, or time is out.
class IncidentEssenceBattleStateCombatSystem final : public BattleStateCombatSystem {
public:
    using BattleStateCombatSystem::BattleStateCombatSystem;

protected:
    void Process(BattleManagerEntity& state) override;
};

}  // namespace Battle::Manager
