/*
 * Runs the idle battle from its first ready step through combat to teardown. Entering the ready
 * state looks up the first wave of the current main-dungeon zone, rebuilds both parties, deals the
 * enemies out to the spawners and then preloads the units. The combat step watches the
 * entered-unit count that this preparation wrote and asks for a restart once no user unit is left.
 * Teardown announces the end and releases both battle contexts. The steps share their state
 * through the manager context, the battle context and the default party's modified mark.
 */
#include "game/battle/manager/IdleBattleMode.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "contexts/BattleMatcher.h"
#include "contexts/WorldEntity.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/viewdata/FieldConfig.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/meta/EntityService.h"
#include "game/meta/StageQueries.h"
#include "game/meta/TimeService.h"
#include "game/protocol/BattleSpawn.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldServices.h"

namespace Battle::Manager {

using GameData::JsonObject::SpawnUnitInfo;
using GameEnums::TeamType;

// The base class goes first, so the Idle party type stands whatever it has set.
void IdleBattleStateInitializeSystem::Initialize() {
    BattleStateInitializeSystem::Initialize();
    env_.manager->ReplaceBtlMgrPartyType(GameEnums::PartyType::Idle);
}

// Repeats the wave's list spawnCount times, then doubles it until each spawner can get spawnCount
// enemies. Two infos with spawnCount 3 give 6 entries; 4 spawners want 12, so one doubling is
// enough, while 5 spawners want 15 and two doublings give 24. The result may exceed the wanted
// size but keeps the wave's mix. Empty infos or a spawnCount of zero or less give an empty pool.
std::vector<SpawnUnitInfo> IdleEnemyPool(const std::vector<SpawnUnitInfo>& infos, int32_t spawnCount, int32_t spawnerCount) {
    std::vector<SpawnUnitInfo> pool;
    if (infos.empty()) return pool;
    for (int32_t i = 0; i < spawnCount; ++i) pool.insert(pool.end(), infos.begin(), infos.end());
    if (pool.empty()) return pool;
    const auto wanted = static_cast<std::size_t>(std::max(0, spawnerCount)) * static_cast<std::size_t>(std::max(0, spawnCount));
    while (pool.size() < wanted) {
        // The size is fixed before appending, because a loop bound that grew with the pool would
        // never be reached.
        const std::size_t n = pool.size();
        for (std::size_t i = 0; i < n; ++i) pool.push_back(pool[i]);
    }
    return pool;
}

// Entry i goes to list i modulo the number of lists, so list lengths differ by at most one: five
// ids over two lists give the first, third and fifth to list 0 and the others to list 1. The early
// return for zero lists avoids a modulo by zero; the ids are then dropped.
std::vector<std::vector<int32_t>> DealRoundRobin(const std::vector<int32_t>& ids, std::size_t lists) {
    std::vector<std::vector<int32_t>> dealt(lists);
    if (lists == 0) return dealt;
    for (std::size_t i = 0; i < ids.size(); ++i) dealt[i % lists].push_back(ids[i]);
    return dealt;
}

// Rounds down but never below level 1: level 15 at rate 0.5 gives 7, and level 1 at that rate
// gives 0, raised to 1.
int32_t IdleEnemyLevel(int32_t level, float rate) {
    return std::max(1, static_cast<int32_t>(std::floor(static_cast<float>(level) * rate)));
}

namespace {

// The enemy spawners in the order they were made.
std::vector<BattleEntity*> EnemySpawners(BattleContext& battle) {
    std::vector<BattleEntity*> out;
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleUnitSpawner()).GetEntities()) {
        if (e->isEnabled() && e->hasBattleTeam() && e->battleTeam().Value == TeamType::Enemy) out.push_back(e);
    }
    // The position in this list decides which enemies a spawner is dealt, so the order must not
    // depend on how the group stores its entities.
    std::sort(out.begin(), out.end(),
              [](const BattleEntity* a, const BattleEntity* b) { return a->creationIndex() < b->creationIndex(); });
    return out;
}

}  // namespace

void IdleBattleStateReadyTransitionOnEnterSystem::OnTransition(BattleManagerEntity& state) {
    state.isBtlMgrStateReady(true);
    state.isBtlMgrMainBattleFirstReady(true);
    if (env_.world == nullptr || !env_.world->hasWorldMainDungeonZone()) {
        throw ZRException("The idle battle has no main-dungeon zone to play");
    }
    const int32_t zone = env_.world->worldMainDungeonZone().Zone;
    const auto* row = Meta::StageQueries::GetFieldWaveInfoByZoneAndWave(GameDataOf(env_), zone, 1);
    const std::vector<SpawnUnitInfo> infos = row != nullptr ? row->WaveSpawnInfo.GetAllUnitInfos(false) : std::vector<SpawnUnitInfo>{};
    if (infos.empty()) {
        // Nothing to fight: the battle goes on empty and waits for the next restart.
        ZR::Log::Warning("The idle battle has no monsters to fight: the first stage of zone " + std::to_string(zone) +
                         (row == nullptr ? " is missing" : " lists no units"));
        // This path returns before PreloadAllUnits, so it marks the preload as finished itself.
        state.isBtlMgrPreloadUnitFinished(true);
        return;
    }
    PrepareWave(zone, 1, infos);
    // The row cannot be null here: a missing row leaves infos empty, which has already returned.
    const auto& d = row->WaveSpawnInfo;
    const ZR::Res::WaveSpawn wave = ZR::Res::WaveSpawn::CreateSingleGroupWave(
        1, d.units, d.unitLevel, d.unit_rarity, d.unit_atkFactor, d.unit_hpFactor, d.unit_gearGrade, d.unit_gearUpgrade,
        d.unitGap, d.boss, d.bossLevel, d.boss_rarity, d.boss_atkFactor, d.boss_hpFactor, d.boss_gearGrade,
        d.boss_gearUpgrade);
    env_.battle->LogicService()->PreloadAllUnits(wave, PARTY_ID, env_.battleName, false);
    if (env_.isTestBuild) env_.manager->isBtlMgrDebugSuppressDamageLog(true);
}

void IdleBattleStateReadyTransitionOnEnterSystem::PrepareWave(int32_t zone, int32_t wave, const std::vector<SpawnUnitInfo>& infos) {
    BattleManagerContext& manager = *env_.manager;
    BattleContext& battle = *env_.battle;
    // Must be read before ReplaceBtlMgrWave below overwrites the previous zone. Without a previous
    // wave this is false.
    const bool zoneSwitched = manager.hasBtlMgrWave() && manager.btlMgrWave().Zone != zone;
    const IdleBattleConfig config = IdleBattleConfig::Get(env_.assets);
    CreateUnitSpawners(0.0f, config.SpawnGap, 0.0f, 0.0f);
    manager.ReplaceBtlMgrWave(zone, wave, nullptr);

    // The spawners must exist by now, since their number sets the pool size and the number of
    // hands dealt below.
    const std::vector<BattleEntity*> spawners = EnemySpawners(battle);
    const int32_t n = config.SpawnCount;
    const std::vector<SpawnUnitInfo> pool = IdleEnemyPool(infos, n, static_cast<int32_t>(spawners.size()));

    WorldEntity& defaultParty = DefaultPartyOf(env_);
    if ((wave == 1 || zoneSwitched) && !defaultParty.isWorldPartyDefaultModified()) defaultParty.isWorldPartyDefaultModified(true);
    RebuildUserPartyFromDefault(env_, defaultParty, PARTY_ID);
    battle.ReplaceBattlePersevereTriggeredWorldUnitEids({});

    World::IWorldInstService& inst = WorldInstOf(env_);
    // The old enemy party goes before a new one is created under the same id.
    inst.ImmediateDestroyAllEnemyPartyWithType(PARTY_ID);
    inst.CreateWorldInstEnemyParty(PARTY_ID, "");
    for (const SpawnUnitInfo& info : pool) {
        WorldEntity* unit = inst.CreateWorldInstEnemyUnit(info.UnitID, IdleEnemyLevel(info.Level, config.MobLevelRate), PARTY_ID);
        if (unit == nullptr) throw ZRException("The idle battle cannot make the monster " + info.UnitID);
        inst.JoinEnemyParty(unit, PARTY_ID);
    }
    WorldEntity* enemyParty = inst.GetEnemyParty(PARTY_ID);
    World::UnitHelperService& helper = UnitHelperOf(env_);
    // Passive effects and stats are handled after the last unit has joined, so they work on the
    // complete party.
    if (enemyParty != nullptr) helper.UpdatePassiveEffectByEnemyPartyMemberChange(*enemyParty);
    helper.CalcAndReplaceAllUIStatsInParty(PARTY_ID, TeamType::Enemy);

    if (wave == 1) RefreshUserGlobalSkill(env_, defaultParty, PARTY_ID);

    const auto& places = PlacesOf(defaultParty);
    // A negative id is an empty place: places 5, -1, 8 count as two user units. The enemy count is
    // the configured SpawnCount, not the larger pool size.
    const auto userCount = static_cast<int32_t>(std::count_if(places.begin(), places.end(), [](int32_t id) { return id >= 0; }));
    manager.ReplaceBtlMgrUnitEnteredCount({{TeamType::User, userCount}, {TeamType::Enemy, n}});
    manager.ReplaceBtlMgrUnitDeadCount({{TeamType::User, 0}, {TeamType::Enemy, 0}});
    // Cleared only after the rebuild and the skill refresh; an exception thrown earlier leaves the
    // mark set.
    defaultParty.isWorldPartyDefaultModified(false);

    const std::vector<int32_t> enemyIds =
        enemyParty != nullptr ? PlacesOf(*enemyParty) : std::vector<int32_t>{};
    // There is one list per spawner, so the index below stays in range; without an enemy party
    // each spawner gets an empty queue.
    const auto dealt = DealRoundRobin(enemyIds, spawners.size());
    for (std::size_t i = 0; i < spawners.size(); ++i) {
        spawners[i]->ReplaceBattleUnitSpawnedCount(0);
        SetEnemiesToSpawner(*spawners[i], dealt[i]);
    }
    if (env_.time != nullptr) env_.time->SetTimeRate(config.SpeedRate);
}

void IdleBattleStateReadyTransitionOnEnterSystem::CreateUnitSpawners(float userSpawnCooltime, float enemySpawnCooltime,
                                                                     float userSpawnSpeedBoost, float enemySpawnSpeedBoost) {
    BattleContext& battle = *env_.battle;
    const BattlePositionConfig pos = BattlePositionConfig::ForBattleName(env_.assets, env_.battleName);
    Meta::IEntityService& entities = EntitiesOf(env_);
    entities.CreateSpawnPoint(battle, TeamType::User, {pos.SpawnLocXUser, pos.SpawnCenterY}, userSpawnCooltime,
                              userSpawnSpeedBoost, true);
    entities.CreateSpawnPoint(battle, TeamType::Enemy, {pos.SpawnLocXEnemy, pos.SpawnCenterY}, enemySpawnCooltime,
                              enemySpawnSpeedBoost, true);
    for (float x : pos.SpawnLocXEnemyMore) {
        entities.CreateSpawnPoint(battle, TeamType::Enemy, {x, pos.SpawnCenterY}, enemySpawnCooltime, enemySpawnSpeedBoost, false);
    }
}

// Stores the same queue as both the spawn list and the endless list. The move comes last, because
// the spawn list still needs the filled queue.
void IdleBattleStateReadyTransitionOnEnterSystem::SetEnemiesToSpawner(BattleEntity& spawner, const std::vector<int32_t>& worldEids) {
    const LogicService& logic = *env_.battle->LogicService();
    std::vector<UnitSpawnData> queue;
    queue.reserve(worldEids.size());
    for (int32_t id : worldEids) queue.emplace_back(id, false, logic.GetGenPos(env_.battleName, spawner), -1);
    spawner.ReplaceBattleUnitSpawnList(queue);
    spawner.ReplaceBattleEndlessSpawner(std::move(queue));
}

// A transition already pending blocks another request, and nothing happens until PrepareWave has
// written the counts.
void IdleBattleStateCombatSystem::Process(BattleManagerEntity& state) {
    if (state.hasBtlMgrStateTransition() || !manager().hasBtlMgrUnitEnteredCount()) return;
    const auto& counts = manager().btlMgrUnitEnteredCount().Value;
    const auto user = counts.find(TeamType::User);
    if (user == counts.end() || user->second > 0) return;
    // An empty line-up has nobody to bring back: it waits for a party change instead.
    WorldEntity* defaultParty = env_.worldInst != nullptr ? env_.worldInst->GetUserParty("Default") : nullptr;
    const auto& places = defaultParty != nullptr ? PlacesOf(*defaultParty) : std::vector<int32_t>{};
    // PrepareWave writes a user count of 0 for an empty line-up, so without this check such a
    // battle would keep asking for restarts.
    if (std::any_of(places.begin(), places.end(), [](int32_t id) { return id >= 0; })) {
        state.AddBtlMgrStateTransition(GameEnums::BattleState::Combat, GameEnums::BattleState::Restart, 0.0f);
    }
}

void IdleBattleStateTeardownSystem::Process(BattleManagerEntity& state) {
    if (env_.world != nullptr) env_.world->CreateEntity()->AddWorldBattleStatusChangedEvent("IdleBattle", false);
    manager().isReadyToDeactivate(true);
    env_.battle->isReadyToDeactivate(true);
    state.isBtlMgrStateTeardown(false);
}

}  // namespace Battle::Manager
