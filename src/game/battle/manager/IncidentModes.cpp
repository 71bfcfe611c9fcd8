/*
 * Runs three scored battles that share one score lookup, one finish call and one Defeat entry.
 * Entering Ready puts the mode's counter at 0, sets the time limit and lays out spawners, parties
 * and counts for the wave. While the battle is fought, the mode's combat step polls the manager
 * context and moves to Victory on its own end condition. The finish call then reads the same
 * counter back as the record, so the counters in the manager context are the link between the
 * phases and are flagged to outlive a reset.
 */
#include "game/battle/manager/IncidentModes.h"

#include "game/base/BattleModes.h"
#include "game/battle/manager/FinishCall.h"

#include <vector>

#include "game/contexts/battlemanager/BattleManagerComponentOps.h"
#include "game/base/EnumNames.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/viewdata/FieldConfig.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/meta/EntityService.h"
#include "game/protocol/BattleSpawn.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/Requests.h"
#include "game/world/WorldFacade.h"

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace Battle::Manager {

using GameEnums::BattleState;
using GameEnums::TeamType;
namespace GD = GameData::JsonObject;

namespace {

// Finds the table by the room id of the running battle. A missing row, a null table and an empty
// step list all throw, so callers can walk Steps without checking. The reference points to the
// room's own table, not to a copy.
const GD::RangedSpawn& SpawnTableOf(ManagerEnv& env) {
    const std::string& roomID = env.manager->btlMgrRoomInfo().RoomID;
    const auto* room = GameDataOf(env).Get<GD::RoomIncident>(roomID);
    if (room == nullptr || room->SpawnTable == nullptr || room->SpawnTable->Steps.empty()) {
        throw ZRException("The game data has no ranged spawn table of the incident room " + roomID);
    }
    return *room->SpawnTable;
}

// A battle without a time limit component never times out here; a value of exactly 0 already
// counts as out.
bool TimeIsOut(BattleManagerContext& manager) { return manager.hasBtlMgrTimeLimit() && manager.btlMgrTimeLimit().Value <= 0.0f; }

// Gives -1 both when the counter is absent and when the team has no entry in it. Callers compare
// with 0, so an unknown count is not taken for an empty field and cannot end the battle.
int32_t EnteredOf(BattleManagerContext& manager, TeamType team) {
    if (!manager.hasBtlMgrUnitEnteredCount()) return -1;
    const auto& counts = manager.btlMgrUnitEnteredCount().Value;
    const auto it = counts.find(team);
    return it == counts.end() ? -1 : it->second;
}

class IncidentFinish final : public RoomTypeFinish {
public:
    // The counter is read only for a victory; a defeat sends record 0 whatever was scored before.
    // Without entry info the open id goes out empty.
    void Send(ManagerEnv& env, bool victory, bool skipped) override {
        ZR::Param::TDIncidentFinishBattle request;
        request.openID = env.manager->hasBtlMgrEntryBattleOperaInfo() ? env.manager->btlMgrEntryBattleOperaInfo().OpenID : "";
        request.skipped = skipped;
        request.victory = victory;
        request.record = victory ? IncidentScoreOf(*env.manager, env.battleName) : 0;
        using E = ZR::Endpoint::TdIncidentFinishBattleV2;
        // The reply handler holds env by reference, so env has to outlive the pending call.
        SendFinishCall<E>(env, request, [&env](std::shared_ptr<ZR::Res::TDIncidentFinishBattle> res, bool) {
            BattleFinish(*env.manager, FinishPortsOf(env), std::string(E::Command), res);
        });
    }
};

}  // namespace

// The battle name picks the counter, not the presence of one, so a counter left by another
// incident cannot slip into this battle's score.
int64_t IncidentScoreOf(BattleManagerContext& manager, const std::string& battleName) {
    if (IsBattleMode(battleName, BattleMode::IncidentGold)) {
        return manager.hasBtlMgrIncidentDpsAccum() ? manager.btlMgrIncidentDpsAccum().Value : 0;
    }
    if (IsBattleMode(battleName, BattleMode::IncidentCrystal)) {
        return manager.hasBtlMgrIncidentSlimeCount() ? manager.btlMgrIncidentSlimeCount().Value : 0;
    }
    if (IsBattleMode(battleName, BattleMode::IncidentEssence)) {
        return manager.hasBtlMgrIncidentDefClearedGroupCount() ? manager.btlMgrIncidentDefClearedGroupCount().Value : 0;
    }
    return 0;
}

std::unique_ptr<RoomTypeFinish> MakeIncidentFinish() { return std::make_unique<IncidentFinish>(); }

void IncidentBattleStateDefeatTransitionOnEnterSystem::OnTransition(BattleManagerEntity& state) {
    env_.battle->LogicService()->DeactivateAllSpawners();
    state.isBtlMgrStateDefeat(true);
}

// The constructor hands the base an empty party id, because the party type is read from the
// manager context only when Ready is entered. The id must be filled in before the base runs: the
// preload steps it drives use settings_.partyID.
void IncidentBattleStateReadyTransitionOnEnterSystemBase::OnTransition(BattleManagerEntity& state) {
    if (!env_.manager->hasBtlMgrPartyType()) throw ZRException("The battle " + env_.battleName + " has no party type");
    settings_.partyID = ZR::EnumToString(env_.manager->btlMgrPartyType().Value);
    RoomTypeBattleStateReadyTransitionOnEnterSystemBase::OnTransition(state);
}

// ---- gold ----

void IncidentGoldBattleStateReadyTransitionOnEnterSystem::PrepareWave(const ZR::Res::WaveSpawn& wave) {
    BattleManagerContext& manager = *env_.manager;
    SetTimeLimit("INCIDENT_GOLD_BATTLE_TIME_LIMIT");
    // The flag on the next line belongs to the entity that carries the counter, so the counter has
    // to be set before the entity is asked for.
    manager.ReplaceBtlMgrIncidentDpsAccum(0);
    manager.btlMgrIncidentDpsAccumEntity()->isDontDestroyOnReset(true);
    env_.battle->ReplaceBattleViewIncidentGoldHPStep(0);
    env_.battle->battleViewIncidentGoldHPStepEntity()->isDontDestroyOnReset(true);
    CreateSpawnersWith(0.5f, 0.0f);
    SetWave(wave);
    CreateEnemyParty(wave);
    PrepareUserSide(wave.wave);
    // The whole enemy side is known up front here, so the wave's units are counted. The other two
    // incidents pass 0 because their enemies arrive during the fight.
    ResetCounts(static_cast<int32_t>(wave.GetAllUnitInfos(false).size()));
    IncreaseBattleLogLevel(env_);
    CreateMonsterLog(env_);
}

// One of the three conditions is enough. Losing all user units is a Victory too, which keeps the
// damage dealt so far: the finish call would send 0 for a defeat.
void IncidentGoldBattleStateCombatSystem::Process(BattleManagerEntity& state) {
    BattleManagerContext& m = manager();
    if (EnteredOf(m, TeamType::User) == 0 || EnteredOf(m, TeamType::Enemy) == 0 || TimeIsOut(m)) {
        TransitToVictoryState(state);
    }
}

// ---- crystal ----

void IncidentCrystalBattleStateReadyTransitionOnEnterSystem::PreloadWave(const ZR::Res::WaveSpawn& wave) {
    env_.battle->LogicService()->PreloadAllUnits(wave, settings_.partyID, settings_.battleName, false);
}

void IncidentCrystalBattleStateReadyTransitionOnEnterSystem::CreateUnitSpawners(float userSpawnCooltime,
                                                                                 float enemySpawnCooltime,
                                                                                 float userSpawnSpeedBoost,
                                                                                 float enemySpawnSpeedBoost) {
    BattleEntity* enemy =
        CreateTeamSpawnPoints(env_, userSpawnCooltime, enemySpawnCooltime, userSpawnSpeedBoost, enemySpawnSpeedBoost);
    // The step number sits on the enemy spawner itself, so a newly made spawner starts again from
    // step 0.
    if (enemy != nullptr) enemy->ReplaceBattleIncidentSlimeSpawnerStep(0);
    EntitiesOf(env_).CreateUnitDropper(*env_.battle, TeamType::User);
    EntitiesOf(env_).CreateUnitDropper(*env_.battle, TeamType::Enemy);
}

void IncidentCrystalBattleStateReadyTransitionOnEnterSystem::PrepareWave(const ZR::Res::WaveSpawn& wave) {
    BattleManagerContext& manager = *env_.manager;
    SetTimeLimit("INCIDENT_CRYSTAL_BATTLE_TIME_LIMIT");
    manager.ReplaceBtlMgrIncidentSlimeCount(0);
    manager.btlMgrIncidentSlimeCountEntity()->isDontDestroyOnReset(true);
    CreateSpawnersWith(0.5f, 0.0f);
    SetWave(wave);
    RenewEmptyEnemyParty();
    PrepareUserSide(wave.wave);
    // An enemy count of 0 is harmless at the start, since this mode's combat step looks only at
    // the user team's count.
    ResetCounts(0);
    IncreaseBattleLogLevel(env_);
    CreateMonsterLog(env_);
}

// The slime count is mapped to a step of the spawn table, and the battle is won once that step is
// the last one. With three steps, a count that falls in the first or second goes on and one that
// falls in the third wins. A count without a step leaves the decision to the user count and the
// time limit.
void IncidentCrystalBattleStateCombatSystem::Process(BattleManagerEntity& state) {
    BattleManagerContext& m = manager();
    const GD::RangedSpawn& table = SpawnTableOf(env_);
    const int32_t count = m.hasBtlMgrIncidentSlimeCount() ? m.btlMgrIncidentSlimeCount().Value : 0;
    const GD::RangedSpawnStep* step = table.GetStepForValue(count);
    const GD::RangedSpawnStep* last = table.GetLastStep();
    if (step != nullptr && last != nullptr && step->index == last->index) {
        TransitToVictoryState(state);
    } else if (EnteredOf(m, TeamType::User) == 0 || TimeIsOut(m)) {
        TransitToVictoryState(state);
    }
}

// ---- essence ----

std::shared_ptr<ZR::Res::WaveSpawn> IncidentEssenceBattleStateReadyTransitionOnEnterSystem::WaveRecord(int32_t waveNo) {
    // The groups come from the room's ranged spawn table, not from the server's plan.
    auto wave = std::make_shared<ZR::Res::WaveSpawn>();
    // Only the number is filled in; the base flow still gets a record, but one without groups or
    // boss.
    wave->wave = waveNo;
    return wave;
}

void IncidentEssenceBattleStateReadyTransitionOnEnterSystem::PreloadWave(const ZR::Res::WaveSpawn&) {
    // The wave record passed in is empty in this mode, so there are no enemies to read from it.
    env_.battle->LogicService()->PreloadUserUnits(settings_.partyID, settings_.battleName, false);
}

void IncidentEssenceBattleStateReadyTransitionOnEnterSystem::CreateUnitSpawners(float userSpawnCooltime,
                                                                                 float enemySpawnCooltime,
                                                                                 float userSpawnSpeedBoost,
                                                                                 float enemySpawnSpeedBoost) {
    BattleEntity* enemy =
        CreateTeamSpawnPoints(env_, userSpawnCooltime, enemySpawnCooltime, userSpawnSpeedBoost, enemySpawnSpeedBoost);
    if (enemy != nullptr) enemy->ReplaceBattleTimerInciEsncEnemySpawnListGen(0.0f);
    EntitiesOf(env_).CreateUnitDropper(*env_.battle, TeamType::User);
}

void IncidentEssenceBattleStateReadyTransitionOnEnterSystem::PrepareWave(const ZR::Res::WaveSpawn& wave) {
    BattleManagerContext& manager = *env_.manager;
    SetWave(wave);
    SetTimeLimit("INCIDENT_ESSENCE_BATTLE_TIME_LIMIT");
    manager.ReplaceBtlMgrIncidentDefClearedGroupCount(0);
    manager.btlMgrIncidentDefClearedGroupCountEntity()->isDontDestroyOnReset(true);
    manager.ReplaceBtlMgrIncidentDefCurrentGroupIndex(0);
    // Two lists in step order: entry i holds the unit count and the extra time of group i. Steps
    // with 4, 6 and 5 unit ids give left = {4, 6, 5}. The order must match the table's, as the
    // current group index, started at 0 above, counts the same groups.
    std::vector<int32_t> left;
    std::vector<float> extra;
    for (const GD::RangedSpawnStep* step : SpawnTableOf(env_).Steps) {
        left.push_back(static_cast<int32_t>(step->spawn1UnitIDs.size()));
        extra.push_back(step->waveExtraTime);
    }
    manager.ReplaceBtlMgrIncidentDefGroupIndexUnitLeftCount(std::move(left));
    manager.ReplaceBtlMgrIncidentDefGroupExtraTimeStatus(std::move(extra));
    CreateSpawnersWith(0.5f, 0.0f);
    RenewEmptyEnemyParty();
    PrepareUserSide(wave.wave);
    ResetCounts(0);
    const BattlePositionConfig pos = BattlePositionConfig::ForBattleName(env_.assets, env_.battleName);
    // The portal stands at the user side's spawn x and the vertical centre, as configured for this
    // battle's field.
    EntitiesOf(env_).CreatePortalUnit(*env_.battle, kPortalUnitID, {pos.SpawnLocXUser, pos.SpawnCenterY}, TeamType::User);
}

// Unlike the other two incidents, an empty user side does not end this one; the portal decides
// instead. While the list of units left is absent, nothing counts as cleared, so a battle not yet
// prepared is not won.
void IncidentEssenceBattleStateCombatSystem::Process(BattleManagerEntity& state) {
    BattleManagerContext& m = manager();
    const bool allCleared =
        m.hasBtlMgrIncidentDefGroupIndexUnitLeftCount() && BtlMgr::IsUnitLeftCountAllZero(m.btlMgrIncidentDefGroupIndexUnitLeftCount());
    if (allCleared || m.isBtlMgrIncidentDefPortalDestroyed() || TimeIsOut(m)) TransitToVictoryState(state);
}

}  // namespace Battle::Manager
