/*
 * Drives a battle of one fixed enemy group from activation to teardown, with its state held in the
 * state entity, the manager context and the battle context. Entering Ready builds the wave, the
 * spawn points and both parties, then requests the preload. Storing the wave on the manager is
 * what wakes the background system. The Ready system then waits for the preload flag before it
 * asks for Combat. A restart leads back into Ready, so the Ready entry has to replace or destroy
 * what the previous run left.
 */
#include "game/battle/manager/TestBattleMode.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/BattleModes.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/viewdata/FieldConfig.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/meta/EntityService.h"
#include "game/meta/StageQueries.h"
#include "game/protocol/BattleSpawn.h"
#include "game/world/WorldServices.h"

namespace Battle::Manager {

using GameEnums::BattleState;
using GameEnums::TeamType;

namespace {

// Turns a missing service into an exception that names the battle, so callers get a reference and
// need no null check.
World::IWorldInstService& WorldInst(ManagerEnv& env) {
    if (env.worldInst == nullptr) throw ZRException("The battle " + env.battleName + " has no world-instance service");
    return *env.worldInst;
}

Meta::IEntityService& Entities(ManagerEnv& env) {
    if (env.entityService == nullptr) throw ZRException("The battle " + env.battleName + " has no entity service");
    return *env.entityService;
}

}  // namespace

void TestBattleStateInitializeSystem::Initialize() {
    BattleStateInitializeSystem::Initialize();
    env_.manager->ReplaceBtlMgrPartyType(GameEnums::PartyType::TestBattle);
}

// The collector watches the wave component, so `ReplaceBtlMgrWave` in `PrepareWave` triggers this
// system. `env.manager` must already be set at construction.
TestBattleBackgroundSettingSystem::TestBattleBackgroundSettingSystem(ManagerEnv& env)
    : BattleBackgroundSettingSystem(env, env.manager->CreateCollector(BattleManagerMatcher::BtlMgrWave())) {}

// The entity can lose its wave or be disabled between collection and execution, hence the repeated
// check. A battle without a name is rejected before the name is read.
bool TestBattleBackgroundSettingSystem::Filter(BattleManagerEntity* e) {
    return e->isEnabled() && e->hasBtlMgrWave() && env_.battle->hasBattleName() &&
           GameConsts::IsBattleMode(env_.battle->battleName().Value, GameConsts::BattleMode::Test);
}

void TestBattleBackgroundSettingSystem::ExecuteEntities(std::vector<BattleManagerEntity*>& entities) {
    // One entity is enough: the background does not depend on which wave was collected.
    BattleManagerEntity& e = *entities.front();
    if (env_.gameData == nullptr) throw ZRException("The test battle has no game data");
    const auto* stage = Meta::StageQueries::GetFieldWaveInfoByZoneAndWave(*env_.gameData, 1, 1);
    if (stage == nullptr) throw ZRException("The game data has no field wave of zone 1, wave 1");
    const auto& backgrounds = stage->arrBackgrounds;
    if (backgrounds.empty()) throw ZRException("The field wave of zone 1, wave 1 has no background");
    // The modulo keeps the index in range: with one background 1 % 1 = 0 picks the first, with
    // three 1 % 3 = 1 picks the second. An empty list has to be refused above, as it would divide
    // by zero.
    const std::string& id = backgrounds[1 % backgrounds.size()];
    e.ReplaceBtlMgrBackgroundID(id);
    CreateBackground(id);
}

// The Ready flag stays set while the delay runs, so this is called again each step; the pending
// transition makes those calls return early.
void TestBattleStateReadySystem::Process(BattleManagerEntity& state) {
    if (state.hasBtlMgrStateTransition() || !state.isBtlMgrPreloadUnitFinished()) return;
    // Consumed here so that the next Ready entry waits for its own preload instead of passing on
    // the old flag.
    state.isBtlMgrPreloadUnitFinished(false);
    const float delay = state.hasBtlMgrReadyToCombatDelay() ? state.btlMgrReadyToCombatDelay().Value : 0.0f;
    state.AddBtlMgrStateTransition(BattleState::Ready, BattleState::Combat, delay);
    // The delay applies to one transition; it was copied above, before the component goes away.
    if (state.hasBtlMgrReadyToCombatDelay()) state.RemoveBtlMgrReadyToCombatDelay();
}

// Does not call the base, so it must set the Ready flag itself; without it
// `TestBattleStateReadySystem` would never be processed and the battle would stay in Ready.
void TestBattleStateReadyTransitionOnEnterSystemBase::OnTransition(BattleManagerEntity& state) {
    state.isBtlMgrStateReady(true);
    auto wave = std::make_shared<ZR::Res::WaveSpawn>(ZR::Res::WaveSpawn::CreateSingleGroupWave(
        1, {"F01_T1"}, 1, -1, 1.0, 1.0, 0, 0, 5.0f, std::string(), 0, -1, 1.0, 1.0, 0, 0));
    PrepareWave(wave);
    env_.battle->LogicService()->PreloadAllUnits(*wave, PARTY_ID, BATTLE_NAME, false);
}

void TestBattleStateReadyTransitionOnEnterSystemBase::CreateUnitSpawners(float userSpawnCooltime, float enemySpawnCooltime,
                                                                         float userSpawnSpeedBoost,
                                                                         float enemySpawnSpeedBoost) {
    BattleContext& battle = *env_.battle;
    const std::string name = battle.hasBattleName() ? battle.battleName().Value : env_.battleName;
    const BattlePositionConfig pos = BattlePositionConfig::ForBattleName(env_.assets, name);
    Meta::IEntityService& entities = Entities(env_);
    entities.CreateSpawnPoint(battle, TeamType::User, {pos.SpawnLocXUser, pos.SpawnCenterY}, userSpawnCooltime,
                              userSpawnSpeedBoost, true);
    entities.CreateSpawnPoint(battle, TeamType::Enemy, {pos.SpawnLocXEnemy, pos.SpawnCenterY}, enemySpawnCooltime,
                              enemySpawnSpeedBoost, true);
}

void TestBattleStateReadyTransitionOnEnterSystemBase::PrepareWave(const std::shared_ptr<ZR::Res::WaveSpawn>& waveSpawnGen) {
    BattleManagerContext& manager = *env_.manager;
    manager.ReplaceBtlMgrTimeLimit(kTimeLimit);
    const float cooltime = BattlePositionConfig::ForBattleName(env_.assets, BATTLE_NAME).UserSpawnCooltime;
    // Both teams get the user cooldown, with a speed boost of 0.
    CreateUnitSpawners(cooltime, cooltime, 0.0f, 0.0f);
    manager.ReplaceBtlMgrWave(-1, waveSpawnGen->wave, waveSpawnGen);

    World::IWorldInstService& world = WorldInst(env_);
    world.ImmediateDestroyAllEnemyPartyWithType(PARTY_ID);
    world.CreateWorldInstEnemyParty(PARTY_ID, "");
    // The old party goes first, so that the lookup after the creation finds the new one and not a
    // leftover of the previous run.
    if (WorldEntity* old = world.GetUserParty(PARTY_ID)) old->Destroy();
    world.CreateWorldInstUserParty(PARTY_ID, {}, false);
    WorldEntity* party = world.GetUserParty(PARTY_ID);

    if (waveSpawnGen->wave == 1) RefreshUserGlobalSkill(party);
    env_.battle->ReplaceBattlePersevereTriggeredWorldUnitEids({});
    // Overwrites the totals of the previous run: each team starts again at 100 entered and 0 dead.
    manager.ReplaceBtlMgrUnitEnteredCount({{TeamType::User, kEnteredCount}, {TeamType::Enemy, kEnteredCount}});
    manager.ReplaceBtlMgrUnitDeadCount({{TeamType::User, 0}, {TeamType::Enemy, 0}});
}

// Flags the existing global skills as destroyed before any early return, so a missing or empty
// party ends up with none. Of the distinct ids found, the first alone becomes an instance: A, B, A
// collects A and B, and creates A.
void TestBattleStateReadyTransitionOnEnterSystemBase::RefreshUserGlobalSkill(WorldEntity* party) {
    BattleContext& battle = *env_.battle;
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleGlobalSkillInst()).GetEntities()) e->isBattleDestroyed(true);
    if (party == nullptr || !party->hasWorldPartyUnitEids() || env_.world == nullptr) return;

    // The global skills of the party's units, first appearance first.
    std::vector<std::string> ids;
    for (int32_t unitEid : party->worldPartyUnitEids().Value) {
        if (unitEid < 0) continue;
        for (WorldEntity* inst : ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstOwnerEid(*env_.world, unitEid)) {
            if (inst->isWorldDestroyed() || !inst->hasWorldPassiveEffectData() || !inst->hasWorldPassiveEffectPartyInfo()) continue;
            const auto& data = inst->worldPassiveEffectData();
            if (data.Type != GameEnums::PassiveEffectType::GLOBAL_SKILL || data.Data == nullptr) continue;
            if (inst->worldPassiveEffectPartyInfo().PartyID != PARTY_ID) continue;
            // The type tag does not prove the record's class, so a failed cast skips the effect.
            const auto* record = dynamic_cast<const GameData::JsonObject::PassiveEffect_GLOBAL_SKILL*>(data.Data);
            if (record == nullptr) continue;
            if (std::find(ids.begin(), ids.end(), record->globalSkillID) == ids.end()) ids.push_back(record->globalSkillID);
        }
    }
    if (ids.empty()) return;
    if (env_.gameData == nullptr) throw ZRException("The test battle has no game data");
    const auto* skill = env_.gameData->Get<GameData::JsonObject::GlobalSkill>(ids.front());
    if (skill == nullptr) throw ZRException("No GlobalSkill row " + ids.front());
    BattleEntity* e = battle.CreateEntity();
    e->AddBattleGlobalSkillInst(skill, TeamType::User);
    if (!skill->IsEntryTypeSkill()) e->AddBattleGlobalSkillTimer(skill->triggerInterval);
    // The instance outlives a field reset, which is why the loop at the top of this method has to
    // remove it on the next Ready entry.
    e->isDontDestroyOnReset(true);
}

void TestBattleStateRestartSystem::Process(BattleManagerEntity& state) {
    if (state.hasBtlMgrStateTransition()) return;
    ResumeIfPaused(manager());
    // Delay 0 replaces the 1.5 s of the generic restart. The check above keeps a second transition
    // from being added while this one is pending.
    state.AddBtlMgrStateTransition(BattleState::Restart, BattleState::Ready, 0.0f);
}

void TestBattleStateTeardownSystem::Process(BattleManagerEntity& state) {
    if (env_.world != nullptr) {
        // Each event gets its own entity, because an entity holds one component of a kind.
        env_.world->CreateEntity()->AddWorldBattleStatusChangedEvent(TestBattleStateReadyTransitionOnEnterSystemBase::BATTLE_NAME, false);
        env_.world->CreateEntity()->AddWorldBattleStatusChangedEvent("IdleBattle", true);
    }
    World::IWorldInstService& world = WorldInst(env_);
    world.ImmediateDestroyAllUserPartyWithType(TestBattleStateReadyTransitionOnEnterSystemBase::PARTY_ID);
    world.ImmediateDestroyAllEnemyPartyWithType(TestBattleStateReadyTransitionOnEnterSystemBase::PARTY_ID);
    manager().isReadyToDeactivate(true);
    env_.battle->isReadyToDeactivate(true);
    // Clears the flag directly, as no transition follows. If it stayed set, the next step would
    // send both events again.
    state.isBtlMgrStateTeardown(false);
}

}  // namespace Battle::Manager
