/*
 * Runs the waves of room battles such as Abyss, Nightmare, Assault and Clash, from preparing one
 * to closing the battle. Entering Ready takes a wave from the spawn plan, builds spawners,
 * enemies, user deck and counts, and replaces the wave component, which triggers the background
 * system. Victory returns to Ready until the last wave is won; Defeat waits for a restart or for
 * the player to give up. Leaving either state resets the battle and, when Teardown follows, sends
 * the finish call. Teardown waits for the finished result on the manager before it releases the
 * battle.
 */
#include "game/battle/manager/RoomTypeModes.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "contexts/BattleManagerMatcher.h"
#include "game/base/BattleModes.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/backend/gamelog/SDKHelper.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/EntityManageService.h"
#include "game/viewdata/FieldConfig.h"
#include "game/battle/LogicService.h"
#include "game/battle/StashNodes.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/manager/FinishCall.h"
#include "game/battle/manager/MainBattleMode.h"
#include "game/meta/EntityService.h"
#include "game/meta/StageQueries.h"
#include "game/protocol/BattleSpawn.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/Requests.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldDungeons.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldServices.h"

namespace Battle::Manager {

using GameEnums::BattleDefeatType;
using GameEnums::BattleState;
using GameEnums::TeamType;
namespace GD = GameData::JsonObject;

namespace {

// Picks the enabled enemy spawner with the lowest creation index, so the result does not depend on
// the order of the group. Gives null when there is none.
BattleEntity* FirstEnemySpawner(BattleContext& battle) {
    BattleEntity* first = nullptr;
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleUnitSpawner()).GetEntities()) {
        if (!e->isEnabled() || !e->hasBattleTeam() || e->battleTeam().Value != TeamType::Enemy) continue;
        if (first == nullptr || e->creationIndex() < first->creationIndex()) first = e;
    }
    return first;
}

// A defeat with this reason goes to Teardown by itself and is reported to the server as skipped;
// any other defeat stays open for a restart.
bool GaveUp(const BattleManagerEntity& state) {
    return state.hasBtlMgrTransitToDefeat() && state.btlMgrTransitToDefeat().Reason == BattleDefeatType::GiveUp;
}

// Gives an empty string when the manager carries no opera info.
std::string OpenIdOf(const ManagerEnv& env) {
    return env.manager->hasBtlMgrEntryBattleOperaInfo() ? env.manager->btlMgrEntryBattleOperaInfo().OpenID : std::string();
}

// Finds the abyss number through the room's game data row and reports the floor from the room
// info. Unlike the other finishes it also posts the reply to the World itself, which is why the
// teardown of an abyss does not.
class AbyssFinish final : public RoomTypeFinish {
public:
    void Send(ManagerEnv& env, bool victory, bool skipped) override {
        const auto& room = env.manager->btlMgrRoomInfo();
        const GD::RoomAbyss* row = nullptr;
        for (const GD::RoomAbyss* r : GameDataOf(env).GetList<GD::RoomAbyss>()) {
            if (r->roomID == room.RoomID) {
                row = r;
                break;
            }
        }
        // Thrown before the request is built, so a room without a row sends nothing.
        if (row == nullptr) throw ZRException("The game data has no abyss of the room " + room.RoomID);
        ZR::Param::InfiDgnFinishBattle request;
        request.abyssNo = row->abyssNo;
        request.level = room.RoomLevel;
        request.skipped = skipped;
        request.victory = victory;
        using E = ZR::Endpoint::InfidgnFinishBattleV2;
        // The callback holds env by reference and runs when the reply is in, so env must still be
        // alive then. It writes to res even when ok is false, so it needs a response object in
        // that case too.
        SendFinishCall<E>(env, request, [&env, victory](std::shared_ptr<ZR::Res::InfiDgnFinishBattle> res, bool ok) {
            const int32_t level = env.manager->btlMgrRoomInfo().RoomLevel;
            // Progress moves only on an accepted victory; a defeat or a failed call leaves the
            // World's abyss record as it was.
            if (ok && victory) {
                env.world->ReplaceWorldInfiDgnAbyss(res->abyssNo, res->newLastLevel);
                ::Controllers::SDKHelper::LogEvent("fallenabyss_floor", "fallenabyss_" + std::to_string(level), false);
            }
            // The screens see the floor of this battle, whatever the server wrote there.
            res->roomLevel = level;
            BattleFinish(*env.manager, FinishPortsOf(env), std::string(E::Command), res);
            env.world->CreateEntity()->AddWorldProxyServerResp(std::string(E::Command), res);
        });
    }
};

// Takes the stage to report from the World at the moment of sending, before the reply replaces the
// nightmare record there.
class NightmareFinish final : public RoomTypeFinish {
public:
    void Send(ManagerEnv& env, bool victory, bool skipped) override {
        ZR::Param::TDNightmareFinish request;
        request.openID = OpenIdOf(env);
        request.stage = World::GetNightmareNextStage(UnitHelperOf(env).Facade());
        request.skipped = skipped;
        request.victory = victory;
        using E = ZR::Endpoint::TdNightmareFinish;
        SendFinishCall<E>(env, request, [&env](std::shared_ptr<ZR::Res::TDNightmareFinish> res, bool ok) {
            // Depends on ok alone, not on victory: an accepted defeat also brings the server's
            // current record into the World.
            if (ok) env.world->ReplaceWorldNightmareNightmare(std::make_shared<ContextRecord::RoomMgrNightmare>(res->nightmare));
            BattleFinish(*env.manager, FinishPortsOf(env), std::string(E::Command), res);
        });
    }
};

// Marks the assault as cleared only after an accepted victory, with the ids of the reply rather
// than those of the request. The battle is finished locally in either case.
class AssaultFinish final : public RoomTypeFinish {
public:
    void Send(ManagerEnv& env, bool victory, bool skipped) override {
        ZR::Param::TDACFinishAssault request;
        request.openID = OpenIdOf(env);
        request.skipped = skipped;
        request.victory = victory;
        using E = ZR::Endpoint::TdAssaultClashFinishAssault;
        SendFinishCall<E>(env, request, [&env, victory](std::shared_ptr<ZR::Res::TDACFinishAssault> res, bool ok) {
            if (ok && victory) World::SetRacAssaultCleared(UnitHelperOf(env).Facade(), res->racID, res->openID);
            BattleFinish(*env.manager, FinishPortsOf(env), std::string(E::Command), res);
        });
    }
};

// Works as the assault's finish does, but through the clash endpoint and the clash's own cleared
// mark.
class ClashFinish final : public RoomTypeFinish {
public:
    void Send(ManagerEnv& env, bool victory, bool skipped) override {
        ZR::Param::TDACFinishClash request;
        request.openID = OpenIdOf(env);
        request.skipped = skipped;
        request.victory = victory;
        using E = ZR::Endpoint::TdAssaultClashFinishClash;
        SendFinishCall<E>(env, request, [&env, victory](std::shared_ptr<ZR::Res::TDACFinishClash> res, bool ok) {
            if (ok && victory) World::SetRacClashCleared(UnitHelperOf(env).Facade(), res->racID, res->openID);
            BattleFinish(*env.manager, FinishPortsOf(env), std::string(E::Command), res);
        });
    }
};

// The user team's two arrangement entities get (or lose) the mark that spares them a reset.
void KeepArrangementOverReset(BattleContext& battle, bool keep) {
    // Each list is looked up on its own and passed over when absent, so this can be called before
    // any line-up has been made.
    LogicService& logic = *battle.LogicService();
    if (BattleEntity* field = logic.GetInFieldUnitsEntity(TeamType::User)) field->isDontDestroyOnReset(keep);
    if (BattleEntity* bench = logic.GetOutFieldUnitsEntity(TeamType::User)) bench->isDontDestroyOnReset(keep);
}

}  // namespace

// ---- initialise and background ----

void RoomTypeBattleStateInitializeSystem::Initialize() {
    BattleStateInitializeSystem::Initialize();
    // Comes after the base initialisation so that a party type given to this system is the one
    // that stays; without one, the base's result is left alone.
    if (partyType_) env_.manager->ReplaceBtlMgrPartyType(*partyType_);
}

// Collects on the wave component, so the replacement made in SetWave is what sets this system to
// work.
RoomTypeBackgroundSettingSystem::RoomTypeBackgroundSettingSystem(ManagerEnv& env, RoomBackgroundSource source)
    : Ecs::ReactiveSystem<BattleManagerEntity>(env.manager->CreateCollector(BattleManagerMatcher::BtlMgrWave())),
      env_(env),
      source_(source) {}

// The entity may have changed since it was collected, hence the fresh look at the component. The
// name check keeps the system quiet while the battle context belongs to another battle.
bool RoomTypeBackgroundSettingSystem::Filter(BattleManagerEntity* e) {
    return e->isEnabled() && e->hasBtlMgrWave() && env_.battle->hasBattleName() &&
           env_.battle->battleName().Value == env_.battleName;
}

// Reads only the first collected entity, so the list must not be empty. The id found below is a
// pointer into the game data row and is used before this call returns.
void RoomTypeBackgroundSettingSystem::ExecuteEntities(std::vector<BattleManagerEntity*>& entities) {
    BattleManagerEntity& e = *entities.front();
    const int32_t wave = e.btlMgrWave().Wave;
    const auto& room = env_.manager->btlMgrRoomInfo();
    const GD::IGameData& data = GameDataOf(env_);
    const std::string* id = nullptr;
    switch (source_) {
        case RoomBackgroundSource::RoomStage:
            for (const GD::RoomStage* row : data.GetList<GD::RoomStage>()) {
                // Stage numbers are compared with the wave directly: wave 3 takes the row whose
                // stage is 3 in this room.
                if (row->stage == wave && row->roomID == room.RoomID) {
                    id = &row->bgs;
                    break;
                }
            }
            break;
        case RoomBackgroundSource::ScaledSpawnWave: {
            // A chain of lookups in which each missing link gives null to the next, so a gap
            // anywhere ends in the warning below instead of a failure.
            const auto* roomRow = data.Get<GD::Room>(room.RoomID);
            const GD::ScaledSpawn* table = roomRow != nullptr ? roomRow->ScaledSpawnTable() : nullptr;
            // The column of the scaled table follows the player's highest unit level, not the
            // level of the room.
            const int64_t level = UnitHelperOf(env_).Facade().GetHeroHighValue("unit#level");
            const GD::ScaledSpawnSelect* select = table != nullptr ? table->GetSelectForValue(level) : nullptr;
            const GD::ScaledSpawnWave* row = select != nullptr ? select->GetWave(wave) : nullptr;
            if (row != nullptr) id = &row->BG();
            break;
        }
        case RoomBackgroundSource::RoomWaveInfo: {
            const GD::RoomStage* row =
                Meta::StageQueries::GetRoomWaveInfo(data, room.RoomID, room.RoomGrade, room.RoomLevel, wave);
            if (row != nullptr) id = &row->bgs;
            break;
        }
    }
    if (id == nullptr) {
        // The wave is fought all the same, on a field without a background.
        ZR::Log::Warning("The game data has no background for wave " + std::to_string(wave) + " of the room " + room.RoomID);
        return;
    }
    // The id is kept on the manager entity as well as being used to create the background in the
    // battle.
    e.ReplaceBtlMgrBackgroundID(*id);
    EntitiesOf(env_).CreateBackground(*env_.battle, *id);
}

// ---- Ready ----

RoomTypeBattleStateReadyTransitionOnEnterSystemBase::RoomTypeBattleStateReadyTransitionOnEnterSystemBase(ManagerEnv& env,
                                                                                                         Settings settings)
    : BattleStateReadyTransitionOnEnterSystem(env), settings_(std::move(settings)) {}

// Settings are filled by position, so these lists must follow the order of its declaration. The
// two flags are opposed: Abyss has the second one set, the other three battles the first. Any
// other name fails here rather than running with wrong settings.
RoomTypeBattleStateReadyTransitionOnEnterSystemBase::Settings RoomTypeBattleStateReadyTransitionOnEnterSystemBase::SettingsOf(
    const std::string& battleName) {
    const std::optional<GameConsts::BattleMode> mode = GameConsts::BattleModeOf(battleName);
    if (mode == GameConsts::BattleMode::Abyss) return {"Abyss", battleName, false, true};
    if (mode == GameConsts::BattleMode::Nightmare) return {"Nightmare", battleName, true, false};
    if (mode == GameConsts::BattleMode::Assault) return {"Assault", battleName, true, false};
    if (mode == GameConsts::BattleMode::Clash) return {"Clash", battleName, true, false};
    throw ZRException("The battle " + battleName + " is no room-type battle with waves of its own");
}

WorldEntity& RoomTypeBattleStateReadyTransitionOnEnterSystemBase::UserParty() {
    WorldEntity* party = WorldInstOf(env_).GetUserParty(settings_.partyID);
    if (party == nullptr) throw ZRException("The battle " + env_.battleName + " finds no user party " + settings_.partyID);
    return *party;
}

// Wave 0 means that Ready was entered from a state that prepares nothing, so only the flag is set.
// Otherwise the record is fetched first: a wave outside the plan throws before anything of the
// battle has been changed, apart from that flag.
void RoomTypeBattleStateReadyTransitionOnEnterSystemBase::OnTransition(BattleManagerEntity& state) {
    state.isBtlMgrStateReady(true);
    const int32_t waveNo = WaveToPrepare(env_, state);
    if (waveNo == 0) return;
    const auto wave = WaveRecord(waveNo);
    PrepareWave(*wave);
    PreloadWave(*wave);
}

std::shared_ptr<ZR::Res::BattleSpawn> RoomTypeBattleStateReadyTransitionOnEnterSystemBase::BattleSpawn() const {
    return SpawnPlanOf(env_);
}

const std::string& RoomTypeBattleStateReadyTransitionOnEnterSystemBase::GetRoomID() const {
    return env_.manager->btlMgrRoomInfo().RoomID;
}

int32_t RoomTypeBattleStateReadyTransitionOnEnterSystemBase::GetRoomGrade() const {
    return env_.manager->btlMgrRoomInfo().RoomGrade;
}

int32_t RoomTypeBattleStateReadyTransitionOnEnterSystemBase::GetRoomLevel() const {
    return env_.manager->btlMgrRoomInfo().RoomLevel;
}

// Checks the upper bound only; the caller has already sorted out wave 0. With a plan of 3 waves,
// asking for 4 throws. The result is a separate WaveSpawn object made from the plan's entry.
std::shared_ptr<ZR::Res::WaveSpawn> RoomTypeBattleStateReadyTransitionOnEnterSystemBase::WaveRecord(int32_t waveNo) {
    const auto plan = BattleSpawn();
    if (waveNo > plan->GetTotalWaveCount()) {
        throw ZRException("The spawn plan of " + env_.battleName + " has no wave " + std::to_string(waveNo));
    }
    return std::make_shared<ZR::Res::WaveSpawn>(plan->GetWaveSpawn(waveNo));
}

void RoomTypeBattleStateReadyTransitionOnEnterSystemBase::PreloadWave(const ZR::Res::WaveSpawn& wave) {
    env_.battle->LogicService()->PreloadAllUnits(wave, settings_.partyID, settings_.battleName, false);
    // The battle's start (from Boot or Restart) is heard, whatever number the plan gives its wave.
    const BattleManagerEntity* state = env_.manager->btlMgrStateEntity();
    // Without a transition on the state entity the origin falls back to Ready, which simply keeps
    // the start sound silent.
    const BattleState from = state != nullptr && state->hasBtlMgrStateTransition()
                                 ? state->btlMgrStateTransition().TransitFrom
                                 : BattleState::Ready;
    if ((from == BattleState::Boot || from == BattleState::Restart) && env_.playSFX) env_.playSFX("UI_BEGIN_BATTLE");
}

// The order matters. Spawners come before the enemy party, because a group battle stores its
// groups on the enemy spawner. The user side comes before the counts, because those read the deck
// units' HP.
void RoomTypeBattleStateReadyTransitionOnEnterSystemBase::PrepareWave(const ZR::Res::WaveSpawn& wave) {
    SetTimeLimit("ROOM_BATTLE_TIME_LIMIT");
    // GetGroup(0) below needs a first group, so an empty wave has to stop here.
    if (wave.Groups().empty()) {
        throw ZRException("Wave " + std::to_string(wave.wave) + " of " + env_.battleName + " has no group");
    }
    const BattlePositionConfig pos = BattlePositionConfig::ForBattleName(env_.assets, env_.battleName);
    const bool boost = settings_.useEnemySpawnerBoost;
    // With the boost the enemies spawn at the user's cool time and initial speed boost. Without it
    // they use the first group's unit gap and no speed boost.
    CreateUnitSpawners(pos.UserSpawnCooltime, boost ? pos.UserSpawnCooltime : wave.GetGroup(0).UnitGap(),
                       pos.InitialMoveSpeedBoost, boost ? pos.InitialMoveSpeedBoost : 0.0f);
    SetWave(wave);
    CreateEnemyParty(wave);
    PrepareUserSide(wave.wave);
    ResetCounts(static_cast<int32_t>(wave.GetAllUnitInfos(false).size()));
    IncreaseBattleLogLevel(env_);
    CreateMonsterLog(env_);
}

void RoomTypeBattleStateReadyTransitionOnEnterSystemBase::SetTimeLimit(std::string_view constantKey) {
    const float limit = GD::GetConstant<float>(GameDataOf(env_), constantKey);
    // The running limit and the initial one start out equal, and both are renewed for each
    // prepared wave.
    env_.manager->ReplaceBtlMgrTimeLimit(limit);
    env_.manager->ReplaceBtlMgrTimeLimitInitial(limit);
}

void RoomTypeBattleStateReadyTransitionOnEnterSystemBase::SetWave(const ZR::Res::WaveSpawn& wave) {
    env_.manager->ReplaceBtlMgrWave(-1, wave.wave, std::make_shared<ZR::Res::WaveSpawn>(wave));
}

// The list of units whose Persevere has triggered is emptied on every prepared wave, whereas the
// global skill is renewed only on the first.
void RoomTypeBattleStateReadyTransitionOnEnterSystemBase::PrepareUserSide(int32_t wave) {
    WorldEntity& party = UserParty();
    ProcessUserGlobalSkill(wave, party);
    env_.battle->LogicService()->InitializeGlobalApplyTypePassiveEffects(party, settings_.partyID, TeamType::User);
    env_.battle->ReplaceBattlePersevereTriggeredWorldUnitEids({});
    ProcessDeckUnit(wave, party);
}

// Counts the user units that stand on the field with HP left; the bench is not included. For field
// places 11, -1, 12 and 13, with unit 12 at 0 HP, the user count is 2. Dead counts restart at zero
// for both teams.
void RoomTypeBattleStateReadyTransitionOnEnterSystemBase::ResetCounts(int32_t enemies) {
    int32_t users = 0;
    BattleContext& battle = *env_.battle;
    if (BattleEntity* field = battle.LogicService()->GetInFieldUnitsEntity(TeamType::User)) {
        for (int32_t id : field->battleDeckInFieldUnits().WorldEids) {
            if (id < 0) continue;
            BattleEntity* deck = DeckEntityOf(battle, id);
            if (deck != nullptr && deck->hasBattleDeckUnitHP() && deck->battleDeckUnitHP().Value > 0) ++users;
        }
    }
    env_.manager->ReplaceBtlMgrUnitEnteredCount({{TeamType::User, users}, {TeamType::Enemy, enemies}});
    env_.manager->ReplaceBtlMgrUnitDeadCount({{TeamType::User, 0}, {TeamType::Enemy, 0}});
}

void RoomTypeBattleStateReadyTransitionOnEnterSystemBase::CreateSpawnersWith(float enemySpawnCooltime,
                                                                             float enemySpawnSpeedBoost) {
    // The user side keeps the values of the position asset; the caller decides only the enemy's
    // pair.
    const BattlePositionConfig pos = BattlePositionConfig::ForBattleName(env_.assets, env_.battleName);
    CreateUnitSpawners(pos.UserSpawnCooltime, enemySpawnCooltime, pos.InitialMoveSpeedBoost, enemySpawnSpeedBoost);
}

// The old parties of this type go first, so the new one starts without enemies of an earlier wave.
void RoomTypeBattleStateReadyTransitionOnEnterSystemBase::RenewEmptyEnemyParty() {
    World::IWorldInstService& inst = WorldInstOf(env_);
    inst.ImmediateDestroyAllEnemyPartyWithType(settings_.partyID);
    inst.CreateWorldInstEnemyParty(settings_.partyID, "");
}

void RoomTypeBattleStateReadyTransitionOnEnterSystemBase::CreateUnitSpawners(float userSpawnCooltime,
                                                                              float enemySpawnCooltime,
                                                                              float userSpawnSpeedBoost,
                                                                              float enemySpawnSpeedBoost) {
    BattleEntity* enemy =
        CreateTeamSpawnPoints(env_, userSpawnCooltime, enemySpawnCooltime, userSpawnSpeedBoost, enemySpawnSpeedBoost);
    // A group battle also needs its list timer on the enemy spawner, started at zero.
    if (settings_.useGroupSpawn && enemy != nullptr) enemy->ReplaceBattleTimerGroupEnemySpawnListGen(0.0f);
    EntitiesOf(env_).CreateUnitDropper(*env_.battle, TeamType::User);
}

// Every enemy is made into a freshly emptied party. Passive effects and interface stats are worked
// out once at the end, when the membership is complete.
void RoomTypeBattleStateReadyTransitionOnEnterSystemBase::CreateEnemyParty(const ZR::Res::WaveSpawn& wave) {
    World::IWorldInstService& inst = WorldInstOf(env_);
    World::UnitHelperService& helper = UnitHelperOf(env_);
    const std::string& partyID = settings_.partyID;
    RenewEmptyEnemyParty();
    auto make = [&](const ZR::Res::GroupSpawnBase::UnitInfo& info) {
        return MakeWaveEnemy(inst, helper, info, partyID, env_.battleName);
    };
    if (settings_.useGroupSpawn) {
        const auto groups = MainBattleGroupLists(wave, make);
        std::vector<int32_t> left;
        // The left counts run parallel to the groups: groups of 3 and 1 units give 3 and 1. Both
        // lists must keep the same order and length.
        for (const auto& g : groups) left.push_back(static_cast<int32_t>(g.size()));
        // Relies on CreateUnitSpawners having run for this wave; otherwise there is nowhere to put
        // the groups.
        BattleEntity* spawner = FirstEnemySpawner(*env_.battle);
        if (spawner == nullptr) throw ZRException("The battle " + env_.battleName + " has no enemy spawner for its groups");
        spawner->ReplaceBattleEnemyGroupSpawnerGroupWorldEids(groups);
        spawner->ReplaceBattleEnemyGroupUnitLeftCount(std::move(left));
    } else {
        for (const auto& info : wave.GetAllUnitInfos(true)) make(*info);
    }
    if (WorldEntity* enemies = inst.GetEnemyParty(partyID)) helper.UpdatePassiveEffectByEnemyPartyMemberChange(*enemies);
    helper.CalcAndReplaceAllUIStatsInParty(partyID, TeamType::Enemy);
}

void RoomTypeBattleStateReadyTransitionOnEnterSystemBase::ProcessUserGlobalSkill(int32_t wave, WorldEntity& userParty) {
    // Later waves keep the skill entity made for the first, so its state carries over between
    // them.
    if (wave == 1) RefreshUserGlobalSkill(env_, userParty, settings_.partyID);
}

// Brings the deck to its starting state for a wave: clears old data on wave 1, gives each party
// unit a deck entity at full HP, settles the field and bench lists, then lets SetUpDeckForWave put
// back what was stashed at the last victory.
void RoomTypeBattleStateReadyTransitionOnEnterSystemBase::ProcessDeckUnit(int32_t wave, WorldEntity& userParty) {
    BattleContext& battle = *env_.battle;
    LogicService& logic = *battle.LogicService();
    World::UnitHelperService& helper = UnitHelperOf(env_);
    const std::string& partyID = settings_.partyID;
    // A copy, so the loops below do not depend on the party entity's own list staying unchanged.
    const std::vector<int32_t> places = PlacesOf(userParty);
    const bool first = wave == 1;

    // A new battle starts without the stash, deck or statistics of an earlier one.
    if (first) {
        // Emptied in place: its entries are kept as spares for the stash at the next victory.
        if (BattleEntity* holder = battle.battleUnitStatStashEntity()) {
            holder->EditBattleUnitStatStash([](auto& stash) {
                StashNodes::TakeAll(stash.DicHP);
                StashNodes::TakeAll(stash.DicSkillCooltime);
            });
        } else {
            battle.ReplaceBattleUnitStatStash({}, {});
        }
        // Goes through a copy of the group, because destroying an entity takes it out of the group
        // being walked.
        for (BattleEntity* e : std::vector<BattleEntity*>(battle.GetGroup(BattleMatcher::BattleDeckUnit()).GetEntities())) {
            e->Destroy();
        }
        std::vector<int32_t> members;
        for (int32_t id : places) {
            // Empty places are left out: places 5, -1 and 9 give statistics for 5 and 9.
            if (id > 0) members.push_back(id);
        }
        logic.ResetAndCreateUnitStatisticsEntities(members, TeamType::User);
    }
    // Every party unit's deck entity at its full interface HP.
    for (int32_t id : places) {
        if (id < 1) continue;
        // Rounded down to whole points, so 1234.9 becomes 1234. This must precede
        // SetUpDeckForWave, or full HP would overwrite the HP carried over from the last wave.
        const auto hp = static_cast<int64_t>(std::floor(helper.CalcUnitUIHP(id, partyID)));
        BattleEntity* deck = DeckEntityOf(battle, id);
        if (deck == nullptr) {
            deck = battle.CreateEntity();
            deck->AddBattleDeckUnit(id);
            // Lets the deck entity outlive the reset between waves, so the next wave finds it
            // again and takes the other branch, which only clears its joined flag.
            deck->isDontDestroyOnReset(true);
        } else {
            deck->isBattleDeckFlagJoined(false);
        }
        deck->ReplaceBattleDeckUnitHP(hp);
        deck->ReplaceBattleDeckUnitMaxHP(hp);
        deck->ReplaceBattleDeckTimerOFDReviveCooltime(0.0f);
    }
    // The field and bench lists: afresh from the party order for a new battle (or when the
    // field lost both), else as the last wave left them.
    LineUp lineUp{logic.GetInFieldUnitsEntity(TeamType::User), logic.GetOutFieldUnitsEntity(TeamType::User)};
    if ((lineUp.field == nullptr && lineUp.bench == nullptr) || first) {
        lineUp = MakeLineUp(battle, TeamType::User, places, true, lineUp);
    }
    // Both missing was handled above by making them anew; a single survivor means that the lists
    // no longer belong together, so it is refused.
    if (lineUp.field == nullptr || lineUp.bench == nullptr) {
        throw ZRException("The battle " + env_.battleName + " has only one of its two line-up lists");
    }
    // On the first wave this also asks for the bench's skill timers to be reset; later waves keep
    // the timers already running.
    SetUpDeckForWave(env_, lineUp, partyID, first);
}

// ---- Victory and Defeat ----

void RoomTypeBattleStateVictorySystem::Process(BattleManagerEntity& state) {
    // This runs repeatedly while the state lasts; the check keeps it to one scheduled transition.
    if (state.hasBtlMgrStateTransition()) return;
    ResumeIfPaused(manager());
    const auto& room = manager().btlMgrRoomInfo();
    const int32_t total = room.BattleSpawn != nullptr ? room.BattleSpawn->GetTotalWaveCount() : 0;
    // With 3 waves in the plan, winning wave 2 leads to Ready and winning wave 3 to Teardown. A
    // room without a plan counts as 0 waves.
    const bool last = manager().btlMgrWave().Wave == total;
    state.AddBtlMgrStateTransition(BattleState::Victory, last ? BattleState::Teardown : BattleState::Ready, kDelay);
}

void RoomTypeBattleStateDefeatSystem::Process(BattleManagerEntity& state) {
    if (state.hasBtlMgrStateTransition()) return;
    ResumeIfPaused(manager());
    // Any other defeat adds no transition and stays here, where RestartSystem can still take a
    // request, or a later give-up is noticed on a following run.
    if (GaveUp(state)) state.AddBtlMgrStateTransition(BattleState::Defeat, BattleState::Teardown, kGiveUpDelay);
}

void RoomTypeBattleStateVictoryTransitionOnEnterSystem::OnTransition(BattleManagerEntity& state) {
    state.isBtlMgrStateVictory(true);
    // Has to happen on entering Victory: leaving it resets the battle, and the next wave's deck
    // takes its HP from this stash.
    env_.battle->LogicService()->StashUnitStatsForNextBattle();
    env_.battle->LogicService()->DeactivateAllSpawners();
}

// Gives null for a battle without a finish call of its own; the exit system then resets the battle
// and sends nothing.
std::unique_ptr<RoomTypeFinish> RoomTypeFinish::Of(const std::string& battleName) {
    const std::optional<GameConsts::BattleMode> mode = GameConsts::BattleModeOf(battleName);
    if (mode == GameConsts::BattleMode::Abyss) return std::make_unique<AbyssFinish>();
    if (mode == GameConsts::BattleMode::Nightmare) return std::make_unique<NightmareFinish>();
    if (mode == GameConsts::BattleMode::Assault) return std::make_unique<AssaultFinish>();
    if (mode == GameConsts::BattleMode::Clash) return std::make_unique<ClashFinish>();
    return nullptr;
}

RoomTypeBattleStateExitSystem::RoomTypeBattleStateExitSystem(ManagerEnv& env, BattleState state,
                                                             std::unique_ptr<RoomTypeFinish> finish)
    : BattleStateTransitionSystem(env, state, Side::Exit), finish_(std::move(finish)) {}

// Serves both Victory and Defeat, told apart by state_. The battle is reset on each exit, while
// the finish call goes out only when the next state is Teardown.
void RoomTypeBattleStateExitSystem::OnTransition(BattleManagerEntity& state) {
    SetStateFlag(state, state_, false);
    BattleContext& battle = *env_.battle;
    const bool toTeardown = state.btlMgrStateTransition().TransitTo == BattleState::Teardown;
    const bool victory = state_ == BattleState::Victory;
    if (victory && GameConsts::BattleModeOf(env_.battleName) == GameConsts::BattleMode::Assault) {
        // The assault keeps the player's arrangement from wave to wave: the reset spares it.
        battle.EntityManageService()->ResetBattle();
        // Cleared after the reset, not before it: the lists survive this last one but are no
        // longer protected from a later one.
        if (toTeardown) KeepArrangementOverReset(battle, false);
    } else {
        // Cleared before the reset, so that it takes the line-up lists too; the next Ready finds
        // neither and builds them from the party order. A lost assault comes this way as well.
        KeepArrangementOverReset(battle, false);
        battle.EntityManageService()->ResetBattle();
    }
    if (!toTeardown || finish_ == nullptr) return;
    // Skipped is true only for a defeat by giving up, never for a victory.
    finish_->Send(env_, victory, !victory && GaveUp(state));
}

// ---- Teardown ----

void RoomTypeBattleStateTeardownSystem::Process(BattleManagerEntity&) {
    BattleManagerContext& m = manager();
    if (!m.hasBtlMgrEntryBattleFinishedRes()) return;
    const auto finished = m.btlMgrEntryBattleFinishedRes();
    if (env_.world != nullptr) {
        // The abyss has already posted its reply in its finish callback; posting here as well
        // would announce it twice.
        if (!abyss_) env_.world->CreateEntity()->AddWorldProxyServerResp(finished.ApiCmd, finished.Res);
        env_.world->CreateEntity()->AddWorldBattleStatusChangedEvent(env_.battleName, false);
        // Reports the idle battle as active right after this one was reported as over.
        env_.world->CreateEntity()->AddWorldBattleStatusChangedEvent("IdleBattle", true);
    }
    m.isReadyToDeactivate(true);
    env_.battle->isReadyToDeactivate(true);
    // Removing the result makes the check at the top fail from now on, so the closing steps and
    // their World events happen once.
    m.RemoveBtlMgrEntryBattleFinishedRes();
    if (abyss_) m.isBtlMgrEntryBattleCompletelyFinishedAtUI(false);
    if (env_.world != nullptr && env_.world->hasWorldEntryBattleStatus()) env_.world->RemoveWorldEntryBattleStatus();
}

}  // namespace Battle::Manager
