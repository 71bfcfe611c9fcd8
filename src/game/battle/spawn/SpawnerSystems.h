#pragma once
// The spawner systems of the battle step: the user team's first spawn list, the spawners that
// release a unit each time their countdown runs out, the systems that start the next enemy
// group or idle cycle, and the incident battles' own spawners and field rules.
//
// A spawner is a Battle entity (made by the entity service's CreateSpawnPoint) with Position,
// BattleTeam, BattleUnitSpawner {CoolTime}, BattleUnitSpawnList (a queue of UnitSpawnData,
// consumed from the front), BattleDefaultSpawner, and Timer while it is active. A spawner
// fires once its Timer is at most 0 and its queue is not empty; firing adds CoolTime to the
// Timer (the overshoot below 0 is kept) and replaces the queue, which collects the spawner
// again, so it fires once per step at most.
#include <functional>
#include <memory>
#include <string>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "game/battle/step/StepContext.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "platform/ecs/Systems.h"

class WorldEntity;
namespace GameData::JsonObject {
class RangedSpawnStep;
}

namespace Battle::Spawn {

using Battle::Systems::StepContext;

/// The first spawner of a team (in the order spawners were made), or none.
BattleEntity* FirstSpawner(BattleContext& battle, GameEnums::TeamType team);

/// Fires the user team's entry-type global skill (the first one the team has), if any: a
/// triggered-skill entity with its pre-delay and a one-step event entity for the views.
void TriggerUserEntrySkill(BattleContext& battle);

// ---- every battle ----
std::unique_ptr<Ecs::ISystem> MakeUserUnitInitialSpawnListGenSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUserUnitSpawnerSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitSpawnerSystem(StepContext& step);

// ---- wave groups, rooms, idle and test battles ----
/// Writes the next wave group into the enemy spawner's queue when its group timer runs out; a
/// plan whose groups hold more units than the group formation has places is refused with a
/// clear error (which stops the battle) before any of its units spawns.
std::unique_ptr<Ecs::ISystem> MakeGroupEnemyUnitSpawnListGenSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeGroupEnemyUnitSpawnerSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeRoomEnemyUnitSpawnerNormalSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeStartNextEnemyGroupSpawnSystem(StepContext& step);
/// The room battle's second enemy spawner: as the normal one, but a unit with an appear motion
/// lands at an x drawn from the battle's stream between the two spawn columns (2 inside each).
std::unique_ptr<Ecs::ISystem> MakeRoomEnemyUnitSpawnerSlimeRainSystem(StepContext& step);
/// The enemy queue of the battles that spawn a wave at once: the enemy party of the battle's
/// party type in party order, the first unit flagged boss when the wave has one.
std::unique_ptr<Ecs::ISystem> MakeRoomTypeBattleEnemyUnitSpawnListGenSystem(StepContext& step);
/// The arena's crowds: both spawners walk toward each other once the bazaar timer has run out,
/// and stop when the field is no wider than the minimum gap.
std::unique_ptr<Ecs::ISystem> MakeArenaBattleBazaarCrowdMoveStartSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeArenaBattleBazaarCrowdControlSystem(StepContext& step);
/// The enemy queue of the arena and abyss battles, from the enemy team's line-up or party.
std::unique_ptr<Ecs::ISystem> MakeArenaBattleEnemyUnitSpawnListGenSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeIdleBattleEnemySpawnerControlSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeIdleBattleUnitSpawnerSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeTestBattleUnitSpawnerSystem(StepContext& step);

// ---- incident battles ----
/// Makes the World enemy unit of a slime: the unit at the step's level in the party, with the
/// step's bonus data, joined to the enemy party, the party's passive effects and the unit's
/// interface stats recomputed. The default one uses the World context's registered services.
using SlimeWorldUnitMaker =
    std::function<WorldEntity*(const GameData::JsonObject::RangedSpawnStep& step, const std::string& unitID,
                               std::int32_t level, const std::string& partyID)>;
SlimeWorldUnitMaker WorldServicesSlimeMaker(WorldContext& world);

std::unique_ptr<Ecs::ISystem> MakeIncidentGoldBattleEnemyUnitSpawnerSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeIncidentEssenceBattleEnemyUnitSpawnerSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeIncidentCrystalBattleEnemyUnitSpawnerSystem(StepContext& step,
                                                                              SlimeWorldUnitMaker makeWorldUnit = {});
std::unique_ptr<Ecs::ISystem> MakeIncidentEssenceBattleStartNextGroupSpawnSystem(StepContext& step);
/// The gold incident's score: the boss's maximum HP minus its HP, replaced on every change.
std::unique_ptr<Ecs::ISystem> MakeIncidentDpsBossDmgAccumSystem(StepContext& step);
/// The crystal incident's score: one per slime killed, up to where the table's last step begins.
std::unique_ptr<Ecs::ISystem> MakeIncidentCrystalBattleSlimeCountSystem(StepContext& step);
/// The essence incident's next group when its timer runs out: the group's World units from the
/// room's ranged spawn table, the spawner's cool time and queue, the timer of the group after.
std::unique_ptr<Ecs::ISystem> MakeIncidentEssenceBattleEnemyUnitSpawnListGenSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeIncidentEssenceBattlePortalDestroyedSystem(StepContext& step);
/// The essence battle's melee line: the stop rule (aggro feature, right after the unit speed
/// system) and the position limit (motion, after the slot-point move limit).
std::unique_ptr<Ecs::ISystem> MakeIncidentEssenceBattleMeleeUnitStopSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeIncidentEssenceBattleMeleeUnitPositionLimitSystem(StepContext& step);
/// A portal in unit state Combat whose portal HP is at most 0 is sent to Dead (unit-state
/// feature of every battle, right after the unit combat-state system).
std::unique_ptr<Ecs::ISystem> MakePortalStateCombatSystem(StepContext& step);

}  // namespace Battle::Spawn
