/*
 * Takes a main-dungeon run through its waves. Entering Ready builds one wave: spawners, enemies,
 * deck, line-up and counts. Victory stashes the units' stats and leads to the next Ready or, after
 * the zone's last wave, to Teardown; a give-up leads there from Defeat. Leaving either state for
 * Teardown sends the finish call, whose reply is handled later and stores the result that Teardown
 * waits for. The steps share their state through the manager, battle and world contexts, and the
 * Default party's modified flag decides how much of the deck is rebuilt.
 */
#include "game/battle/manager/MainBattleMode.h"

#include <limits>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/backend/gamelog/AdjustLog.h"
#include "game/backend/gamelog/SDKHelper.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/viewdata/BattleEnums.h"
#include "game/viewdata/FieldConfig.h"
#include "game/battle/LogicService.h"
#include "game/battle/StashNodes.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/EntityManageService.h"
#include "game/battle/manager/BattleStartFinish.h"
#include "game/battle/manager/FinishCall.h"
#include "game/meta/EntityService.h"
#include "game/meta/StageQueries.h"
#include "game/protocol/BattleSpawn.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/Requests.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldServices.h"
#include "game/world/WorldUnlocks.h"

namespace Battle::Manager {

using GameEnums::BattleDefeatType;
using GameEnums::BattleState;
using GameEnums::TeamType;
namespace GD = GameData::JsonObject;

namespace {

// One name for storing the reply and for announcing it to the world, so that both sides agree on
// the command.
constexpr const char* kFinishCmd = "field/finishBattle";

float ConstantOf(ManagerEnv& env, std::string_view key) { return GD::GetConstant<float>(GameDataOf(env), key); }

int32_t ZoneOf(ManagerEnv& env) {
    if (env.world == nullptr || !env.world->hasWorldMainDungeonZone()) {
        throw ZRException("The main battle has no main-dungeon zone to play");
    }
    return env.world->worldMainDungeonZone().Zone;
}

// Takes the spawner with the lowest creation index, so the choice does not hang on the group's
// iteration order. Disabled entities and those without a team are passed over; null when the team
// has none.
BattleEntity* FirstSpawnerOf(BattleContext& battle, TeamType team) {
    BattleEntity* first = nullptr;
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleUnitSpawner()).GetEntities()) {
        if (!e->isEnabled() || !e->hasBattleTeam() || e->battleTeam().Value != team) continue;
        if (first == nullptr || e->creationIndex() < first->creationIndex()) first = e;
    }
    return first;
}

// The matcher chooses which list is looked for, field or bench. Null tells the caller that the
// user team has no enabled entity with that list.
BattleEntity* UserLineUp(BattleContext& battle, const Ecs::Matcher& list) {
    for (BattleEntity* e : battle.GetGroup(list).GetEntities()) {
        if (e->isEnabled() && e->hasBattleTeam() && e->battleTeam().Value == TeamType::User) return e;
    }
    return nullptr;
}

// The attribution milestones of a won run that leads into `next`.
void SendAttributionEvents(World::WorldFacade& facade, const GD::FieldZoneV2& next) {
    // The row's order counts from 0 and the unlock's wave from 1: order 0 is compared as wave 1.
    // The test on the next line therefore holds when the run leads into the first stage of area 2.
    const int32_t wave = next.order + 1;
    if (next.area == 2 && wave == 1) ZR::GameLog::AdjustLog::Log("m2kfzw");
    for (const auto& [unlockID, token] : {std::pair{"station_open", "a8ryvt"}, std::pair{"x2_speed_up", "c4jdxp"}}) {
        // An unlock that is missing or is not tied to a stage comes out of the cast as null and is
        // skipped.
        const auto* unlock = dynamic_cast<const GD::StageUnlock*>(World::GetUnlockZoneFor(facade, unlockID));
        if (unlock != nullptr && unlock->area == next.area && unlock->wave == wave) ZR::GameLog::AdjustLog::Log(token);
    }
}

// Sends the run's finish call; the reply handler runs later, between two steps. A refused reply,
// or a failed one of our own when the call cannot be completed, is handled there too.
void SendFinish(ManagerEnv& env, bool win, bool skipped) {
    // The zone is read when the call is made, before the reply can move the account to another
    // one.
    const int32_t zone = ZoneOf(env);
    ZR::Param::FieldFinishBattle request;
    request.zoneToTry = zone;
    request.win = win;
    request.skipped = skipped;
    // The handler keeps env by reference, so env must live until the reply has come.
    SendFinishCall<ZR::Endpoint::FieldFinishBattle>(
        env, request, [&env, win](std::shared_ptr<ZR::Res::FieldFinishBattle> reply, bool) {
            OnMainBattleFinishReply(env, win, *reply);
        });
}

}  // namespace

// Makes one enemy with its rarity, factors and gear and joins it to the party last. The returned
// world id is what the spawner's group lists hold. A unit that cannot be made throws, so no list
// ever gets a gap.
int32_t MakeWaveEnemy(World::IWorldInstService& inst, World::UnitHelperService& helper,
                      const ZR::Res::GroupSpawnBase::UnitInfo& info, const std::string& partyID,
                      const std::string& battleName) {
    WorldEntity* unit = inst.CreateWorldInstEnemyUnit(info.UnitID(), info.Level(), partyID);
    if (unit == nullptr) throw ZRException("The battle " + battleName + " cannot make the enemy " + info.UnitID());
    helper.AppendEnemyBonusData(*unit, info.Rarity(), static_cast<float>(info.ATKFactor()),
                                static_cast<float>(info.HPFactor()), info.GearGrade(), info.GearUpgrade());
    inst.JoinEnemyParty(unit, partyID);
    return unit->id().Value;
}

// Builds one id list per group, in the wave's order, so list i belongs to group i even when it is
// empty. The boss goes to the end of the last group: groups of 3 and 2 units plus a boss give
// lists of 3 and 3. `make` runs once per unit and may create entities, so the function is not to
// be called twice for one wave.
std::vector<std::vector<int32_t>> MainBattleGroupLists(
    const ZR::Res::WaveSpawn& wave, const std::function<int32_t(const ZR::Res::GroupSpawnBase::UnitInfo&)>& make) {
    std::vector<std::vector<int32_t>> lists;
    for (const ZR::Res::GroupSpawnBase& group : wave.Groups()) {
        std::vector<int32_t>& ids = lists.emplace_back();
        for (const auto& info : *group.UnitInfos()) ids.push_back(make(*info));
    }
    if (const auto boss = wave.BossInfo()) {
        // Checked before `make` runs for the boss, since back() on an empty vector is undefined.
        if (lists.empty()) throw ZRException("Wave " + std::to_string(wave.wave) + " has a boss but no group to close");
        lists.back().push_back(make(*boss));
    }
    return lists;
}

void MainBattleStateInitializeSystem::Initialize() {
    BattleStateInitializeSystem::Initialize();
    env_.manager->ReplaceBtlMgrPartyType(GameEnums::PartyType::MainBattle);
}

// ---- Ready ----

void MainBattleStateReadyTransitionOnEnterSystem::OnTransition(BattleManagerEntity& state) {
    state.isBtlMgrStateReady(true);
    const int32_t waveNo = WaveToPrepare(env_, state);
    // 0 means there is no wave to prepare: the Ready flag stays up and nothing else is touched.
    if (waveNo == 0) return;
    const int32_t zone = ZoneOf(env_);
    const auto plan = SpawnPlanOf(env_);
    // The wave gets its own shared record because the manager context keeps it after this call,
    // when the plan held here is released.
    auto wave = std::make_shared<ZR::Res::WaveSpawn>(plan->GetWaveSpawn(waveNo));
    PrepareWave(zone, wave);
    env_.battle->LogicService()->PreloadAllUnits(*wave, PARTY_ID, env_.battleName, false);
    // A battle that starts over (not the next wave after a victory) sounds its beginning.
    const BattleState from = state.btlMgrStateTransition().TransitFrom;
    if ((from == BattleState::Boot || from == BattleState::Restart) && env_.playSFX) env_.playSFX("UI_BEGIN_BATTLE");
}

// Sets up everything one wave needs. The order counts: spawners come before the enemy groups that
// are stored on them, the deck before the line-up that uses it, and the line-up before the user
// count read from it.
void MainBattleStateReadyTransitionOnEnterSystem::PrepareWave(int32_t zone, const std::shared_ptr<ZR::Res::WaveSpawn>& wave) {
    BattleManagerContext& manager = *env_.manager;
    BattleContext& battle = *env_.battle;
    const GD::IGameData& data = GameDataOf(env_);
    World::UnitHelperService& helper = UnitHelperOf(env_);
    World::IWorldInstService& inst = WorldInstOf(env_);
    const bool firstWave = wave->wave == 1;

    if (firstWave) {
        // Emptied in place: its entries are kept as spares for the stash at the next victory.
        if (BattleEntity* holder = battle.battleUnitStatStashEntity()) {
            holder->EditBattleUnitStatStash([](auto& stash) {
                StashNodes::TakeAll(stash.DicHP);
                StashNodes::TakeAll(stash.DicSkillCooltime);
            });
        } else {
            battle.ReplaceBattleUnitStatStash({}, {});
        }
        const auto* zoneRow = data.Get<GD::FieldZoneV2>(zone);
        if (zoneRow == nullptr) throw ZRException("The game data has no field zone " + std::to_string(zone));
        // Only areas 1 to 20 are logged. Area 3 with order 4 gives the event "stage chapter3" with
        // the value "3_stage5_start".
        if (zoneRow->area >= 1 && zoneRow->area <= 20) {
            ::Controllers::SDKHelper::LogEvent("stage chapter" + std::to_string(zoneRow->area),
                                             std::to_string(zoneRow->area) + "_stage" + std::to_string(zoneRow->order + 1) + "_start",
                                             true);
        }
    }
    // Compares with the wave still stored from before, so it must be read ahead of
    // ReplaceBtlMgrWave below. Without a stored wave it is false, and firstWave covers the start
    // of a run.
    const bool zoneSwitched = manager.hasBtlMgrWave() && manager.btlMgrWave().Zone != zone;
    const float limit = ConstantOf(env_, "FIELD_BATTLE_TIME_LIMIT");
    manager.ReplaceBtlMgrTimeLimit(limit);
    manager.ReplaceBtlMgrTimeLimitInitial(limit);
    // Guards the GetGroup(0) below: the first group's unit gap becomes the enemy spawner's
    // cooltime.
    if (wave->Groups().empty()) throw ZRException("Wave " + std::to_string(wave->wave) + " of the main battle has no group");
    const BattlePositionConfig pos = BattlePositionConfig::ForBattleName(env_.assets, env_.battleName);
    CreateUnitSpawners(pos.UserSpawnCooltime, wave->GetGroup(0).UnitGap(), pos.InitialMoveSpeedBoost, 0.0f);
    manager.ReplaceBtlMgrWave(zone, wave->wave, wave);

    WorldEntity& defaultParty = DefaultPartyOf(env_);
    // Raises the flag so that a new run or a new zone rebuilds deck and line-up even though the
    // player changed nothing. SyncDeck and SetUpLineUp read it further down, so it may only be
    // lowered after both.
    if ((zoneSwitched || firstWave) && !defaultParty.isWorldPartyDefaultModified()) defaultParty.isWorldPartyDefaultModified(true);
    RebuildUserPartyFromDefault(env_, defaultParty, PARTY_ID);
    std::vector<int32_t> members;
    // A place holding 0 or less is empty and gets no statistics entity.
    for (int32_t id : PlacesOf(defaultParty)) {
        if (id > 0) members.push_back(id);
    }
    battle.LogicService()->ResetAndCreateUnitStatisticsEntities(members, TeamType::User);

    // The last wave's enemies go first, because the new party takes the same id and the units made
    // below join it by that id.
    inst.ImmediateDestroyAllEnemyPartyWithType(PARTY_ID);
    inst.CreateWorldInstEnemyParty(PARTY_ID, "");
    const auto groups = MainBattleGroupLists(*wave, [&](const ZR::Res::GroupSpawnBase::UnitInfo& info) {
        return MakeWaveEnemy(inst, helper, info, PARTY_ID, env_.battleName);
    });
    int32_t enemyCount = 0;
    // Runs parallel to `groups`: left[i] is the number of units of group i. Lists of 3 and 3 units
    // give left = {3, 3} and an enemyCount of 6.
    std::vector<int32_t> left;
    for (const auto& g : groups) {
        left.push_back(static_cast<int32_t>(g.size()));
        enemyCount += static_cast<int32_t>(g.size());
    }
    // This is the spawner made by CreateUnitSpawners above; group lists and left counts are stored
    // together so that their indices match.
    if (BattleEntity* spawner = FirstSpawnerOf(battle, TeamType::Enemy)) {
        spawner->ReplaceBattleEnemyGroupSpawnerGroupWorldEids(groups);
        spawner->ReplaceBattleEnemyGroupUnitLeftCount(left);
    }
    // Done once all members have joined, passive effects before the stats, so that the stats are
    // worked out for the complete party.
    if (WorldEntity* enemies = inst.GetEnemyParty(PARTY_ID)) helper.UpdatePassiveEffectByEnemyPartyMemberChange(*enemies);
    helper.CalcAndReplaceAllUIStatsInParty(PARTY_ID, TeamType::Enemy);

    SyncDeck(defaultParty);
    // The global skill is refreshed only at the start of a run; between waves it is left as it
    // stands.
    if (firstWave) RefreshUserGlobalSkill(env_, defaultParty, PARTY_ID);
    battle.LogicService()->InitializeGlobalApplyTypePassiveEffects(defaultParty, PARTY_ID, TeamType::User);
    battle.ReplaceBattlePersevereTriggeredWorldUnitEids({});
    SetUpLineUp(defaultParty);

    // Counts units with HP left, not filled places. With ids 11, 12 and -1 on the field list and
    // unit 12 at 0 HP, the count is 1. A unit without a deck entity or without an HP value is not
    // counted either.
    int32_t userCount = 0;
    if (BattleEntity* field = UserLineUp(battle, BattleMatcher::BattleDeckInFieldUnits())) {
        for (int32_t id : field->battleDeckInFieldUnits().WorldEids) {
            if (id < 0) continue;
            BattleEntity* deck = DeckEntityOf(battle, id);
            if (deck != nullptr && deck->hasBattleDeckUnitHP() && deck->battleDeckUnitHP().Value > 0) ++userCount;
        }
    }
    manager.ReplaceBtlMgrUnitEnteredCount({{TeamType::User, userCount}, {TeamType::Enemy, enemyCount}});
    manager.ReplaceBtlMgrUnitDeadCount({{TeamType::User, 0}, {TeamType::Enemy, 0}});
    // Lowered last: from here on a raised flag means that the party was changed after this wave
    // was set up.
    defaultParty.isWorldPartyDefaultModified(false);
    BattleStateReadyTransitionOnEnterSystem::IncreaseBattleLogLevel(env_);
    BattleStateReadyTransitionOnEnterSystem::CreateMonsterLog(env_);
}

void MainBattleStateReadyTransitionOnEnterSystem::CreateUnitSpawners(float userSpawnCooltime, float enemySpawnCooltime,
                                                                     float userSpawnSpeedBoost, float enemySpawnSpeedBoost) {
    BattleEntity* enemy =
        CreateTeamSpawnPoints(env_, userSpawnCooltime, enemySpawnCooltime, userSpawnSpeedBoost, enemySpawnSpeedBoost);
    // Starts the group spawn timer at 0 on the enemy side only; the spawner pointer may be null,
    // and then there is nothing to time.
    if (enemy != nullptr) enemy->ReplaceBattleTimerGroupEnemySpawnListGen(0.0f);
    EntitiesOf(env_).CreateUnitDropper(*env_.battle, TeamType::User);
}

// Brings the deck entities in line with the party's places: units that left are destroyed, new
// ones get an entity, and those that stay are reused.
void MainBattleStateReadyTransitionOnEnterSystem::SyncDeck(const WorldEntity& defaultParty) {
    BattleContext& battle = *env_.battle;
    const auto& places = PlacesOf(defaultParty);
    // A copy of the group's entities, because destroying one changes the group while the loop
    // runs.
    std::vector<BattleEntity*> decks = battle.GetGroup(BattleMatcher::BattleDeckUnit()).GetEntities();
    for (BattleEntity* e : decks) {
        if (!e->isEnabled()) continue;
        const bool kept = std::find(places.begin(), places.end(), e->battleDeckUnit().WorldEid) != places.end();
        // With the modified flag up even the units that stay are destroyed, so the loop below
        // makes each of them anew.
        if (defaultParty.isWorldPartyDefaultModified() || !kept) e->Destroy();
    }
    World::UnitHelperService& helper = UnitHelperOf(env_);
    for (int32_t id : places) {
        if (id <= 0) continue;
        // The calculated HP is rounded down to whole points: 1520.7 becomes 1520.
        const auto hp = static_cast<int64_t>(std::floor(helper.CalcUnitUIHP(id, PARTY_ID)));
        BattleEntity* deck = DeckEntityOf(battle, id);
        if (deck == nullptr) {
            deck = battle.CreateEntity();
            deck->AddBattleDeckUnit(id);
            // ResetBattle runs between two waves when Victory is left; the flag keeps the deck
            // entity through it.
            deck->isDontDestroyOnReset(true);
        }
        // Reused entities are put back to full HP and zero revive cooltime as well, so values
        // carried over from the last wave have to be written after this.
        deck->ReplaceBattleDeckUnitHP(hp);
        deck->ReplaceBattleDeckUnitMaxHP(hp);
        deck->isBattleDeckFlagJoined(false);
        deck->ReplaceBattleDeckTimerOFDReviveCooltime(0.0f);
    }
}

// Reuses the two line-up lists when both exist and the party is unmodified. They are made anew,
// with the old ones handed in, when both are missing or the party was modified.
void MainBattleStateReadyTransitionOnEnterSystem::SetUpLineUp(const WorldEntity& defaultParty) {
    BattleContext& battle = *env_.battle;
    const bool modified = defaultParty.isWorldPartyDefaultModified();
    LineUp lineUp{UserLineUp(battle, BattleMatcher::BattleDeckInFieldUnits()),
                  UserLineUp(battle, BattleMatcher::BattleDeckOutFieldUnits())};
    if ((lineUp.field == nullptr && lineUp.bench == nullptr) || modified) {
        lineUp = MakeLineUp(battle, TeamType::User, PlacesOf(defaultParty), true, lineUp);
    }
    // Reached with a single list when the party is unmodified: field and bench belong together, so
    // one alone is an error and is not completed quietly.
    if (lineUp.field == nullptr || lineUp.bench == nullptr) {
        throw ZRException("The main battle has only one of its two line-up lists");
    }
    SetUpDeckForWave(env_, lineUp, PARTY_ID, modified);
}

// ---- Victory ----

void MainBattleStateVictoryTransitionOnEnterSystem::OnTransition(BattleManagerEntity& state) {
    state.isBtlMgrStateVictory(true);
    // Stashed on entering, while the units are still there; leaving the state resets the battle.
    env_.battle->LogicService()->StashUnitStatsForNextBattle();
    env_.battle->LogicService()->DeactivateAllSpawners();
}

void MainBattleStateVictorySystem::Process(BattleManagerEntity& state) {
    // The state is processed repeatedly, but the way out is chosen once; a transition already set
    // is left alone.
    if (state.hasBtlMgrStateTransition()) return;
    ResumeIfPaused(manager());
    const auto& wave = manager().btlMgrWave();
    // The number of the zone's last wave. If it is 5, wave 4 leads to Ready for the next wave and
    // wave 5 to Teardown. 0 or less means that the zone has no stages, which throws.
    const int32_t last = Meta::StageQueries::GetFinalStageForZone(GameDataOf(env_), wave.Zone);
    if (last <= 0) throw ZRException("The game data has no field stage of zone " + std::to_string(wave.Zone));
    state.AddBtlMgrStateTransition(BattleState::Victory, wave.Wave == last ? BattleState::Teardown : BattleState::Ready, kDelay);
}

void MainBattleStateVictoryTransitionOnExitSystem::OnTransition(BattleManagerEntity& state) {
    state.isBtlMgrStateVictory(false);
    // Only the end of the whole run is reported. Going on to the next wave sends nothing, so a run
    // of five waves makes one finish call.
    if (state.btlMgrStateTransition().TransitTo == BattleState::Teardown) SendFinish(env_, true, false);
    env_.battle->EntityManageService()->ResetBattle();
}

// ---- Defeat ----

void MainBattleStateDefeatTransitionOnEnterSystem::OnTransition(BattleManagerEntity& state) {
    env_.battle->LogicService()->DeactivateAllSpawners();
    state.isBtlMgrStateDefeat(true);
}

void MainBattleStateDefeatSystem::Process(BattleManagerEntity& state) {
    if (state.hasBtlMgrStateTransition()) return;
    ResumeIfPaused(manager());
    // Only a give-up is led to Teardown here; with another reason, or none, this step adds no
    // transition.
    if (state.hasBtlMgrTransitToDefeat() && state.btlMgrTransitToDefeat().Reason == BattleDefeatType::GiveUp) {
        state.AddBtlMgrStateTransition(BattleState::Defeat, BattleState::Teardown, kGiveUpDelay);
    }
}

void MainBattleStateDefeatTransitionOnExitSystem::OnTransition(BattleManagerEntity& state) {
    state.isBtlMgrStateDefeat(false);
    if (state.btlMgrStateTransition().TransitTo == BattleState::Teardown) {
        // A give-up is reported as skipped, and another defeat that goes to Teardown as a plain
        // loss. Leaving for a different state sends nothing but still resets the battle below.
        const bool giveUp = state.hasBtlMgrTransitToDefeat() && state.btlMgrTransitToDefeat().Reason == BattleDefeatType::GiveUp;
        SendFinish(env_, false, giveUp);
    }
    env_.battle->EntityManageService()->ResetBattle();
}

// ---- Restart and Teardown ----

void MainBattleStateRestartTransitionOnEnterSystem::OnTransition(BattleManagerEntity& state) {
    // Lowered first so that raising it is a real change even when it is still up from an earlier
    // restart; setting a flag that is already set would notify nobody.
    state.isBtlMgrEventMainBattleRestarted(false);
    state.isBtlMgrEventMainBattleRestarted(true);
    state.isBtlMgrStateRestart(true);
}

void MainBattleStateTeardownSystem::Process(BattleManagerEntity& state) {
    BattleManagerContext& m = manager();
    // Waits for two things that may come in either order: the stored finish reply and the UI's
    // word that it is done. Until both are there, each pass leaves everything untouched.
    if (!m.hasBtlMgrEntryBattleFinishedRes() || !m.isBtlMgrEntryBattleCompletelyFinishedAtUI()) return;
    if (env_.world != nullptr) {
        // The main battle is reported off before the idle battle is reported on.
        env_.world->CreateEntity()->AddWorldBattleStatusChangedEvent("MainBattle", false);
        env_.world->CreateEntity()->AddWorldBattleStatusChangedEvent("IdleBattle", true);
    }
    m.isReadyToDeactivate(true);
    env_.battle->isReadyToDeactivate(true);
    // The reply and the UI flag are cleared here; left behind, they would satisfy the check above
    // and end the next battle's teardown at once.
    m.RemoveBtlMgrEntryBattleFinishedRes();
    m.isBtlMgrEntryBattleCompletelyFinishedAtUI(false);
    if (env_.world != nullptr && env_.world->hasWorldEntryBattleStatus()) env_.world->RemoveWorldEntryBattleStatus();
    (void)state;
}

void OnMainBattleFinishReply(ManagerEnv& env, bool win, const ZR::Res::FieldFinishBattle& reply) {
    // A copy of its own, because victory and nextZone are changed below and the record is kept
    // after the caller's reference ends.
    auto res = std::make_shared<ZR::Res::FieldFinishBattle>(reply);
    const StartFinishPorts ports = FinishPortsOf(env);
    if (!res->IsOK()) {
        // Stored all the same, and handed to the screens: the teardown completes and the result
        // screen shows the error. Nothing of the account changes.
        BattleFinish(*env.manager, ports, kFinishCmd, res);
        env.world->CreateEntity()->AddWorldProxyServerResp(kFinishCmd, res);
        return;
    }
    // Whether the run was won is taken from our own call, not from the reply.
    res->victory = win;
    World::WorldFacade& facade = UnitHelperOf(env).Facade();
    if (win) {
        facade.ApplyIdleStackUpdate(&res->idleStackUpdate);
        // Read before the zone is replaced further down, so this is the zone just won. The test
        // against the maximum keeps zone + 1 from overflowing.
        const int32_t zone = ZoneOf(env);
        // The last zone has no following row: the finish stands, only the milestones are skipped.
        const auto* next = zone < std::numeric_limits<int32_t>::max() ? GameDataOf(env).Get<GD::FieldZoneV2>(zone + 1) : nullptr;
        if (next != nullptr) SendAttributionEvents(facade, *next);
    }
    // A next zone the game data has no row for is refused: the account goes on in the zone the
    // reply's own change list gives it ("high#zone", where the server has moved it), or else
    // stays in its zone, rather than in one no battle can be fought in; the screens go on from
    // that zone (the reply they are handed names it), not wait for the story of a zone that
    // never comes.
    const auto& gameData = GameDataOf(env);
    // The range test comes before the cast, as narrowing could turn a bad number into a valid
    // zone: 4294967297 would become 1 in 32 bits.
    const auto hasRow = [&gameData](std::int64_t zone) {
        return zone >= std::numeric_limits<int32_t>::min() && zone <= std::numeric_limits<int32_t>::max() &&
               gameData.Get<GD::FieldZoneV2>(static_cast<int32_t>(zone)) != nullptr;
    };
    // The check applies only while the zone table is loaded; without it no zone could be
    // confirmed, and the reply's zone is taken as it is.
    if (gameData.FindTable(typeid(GD::FieldZoneV2)) != nullptr && !hasRow(res->nextZone)) {
        int32_t zone = ZoneOf(env);
        // Starts from the current zone and takes the last matching entry whose zone has a row. In
        // zone 12 with a next zone 13 that has no row, an entry naming 14 moves the account to 14
        // if that row exists; otherwise it stays in 12.
        for (const ZR::Res::WIChange& wic : res->wiChanges)
            if (wic.keys.size() == 2 && wic.keys[0] == "high" && wic.keys[1] == "high#zone" && hasRow(wic.valInt))
                zone = static_cast<int32_t>(wic.valInt);
        ZR::Log::Warning("The finish reply's next zone " + std::to_string(res->nextZone) +
                         " has no zone row; the account goes on in zone " + std::to_string(zone));
        res->nextZone = zone;
        // Replaced only when it differs, so staying in the zone does not count as a zone change.
        if (zone != ZoneOf(env)) env.world->ReplaceWorldMainDungeonZone(zone);
    } else {
        env.world->ReplaceWorldMainDungeonZone(res->nextZone);
    }
    // The manager and the world event share this one record, so nextZone and victory must be final
    // before either gets it.
    BattleFinish(*env.manager, ports, kFinishCmd, res);
    env.world->CreateEntity()->AddWorldProxyServerResp(kFinishCmd, res);
    if (win) facade.AddHeroExpStacked(res->heroExpAdded);
}

}  // namespace Battle::Manager
