/*
 * Sets up an arena battle, holds its end state for a moment and reports the result. Entering Ready
 * from Boot builds the decks, line-ups, spawners and time limit in the battle and manager
 * contexts, and writing the entry battle id there also triggers the background. An end state
 * schedules the move to Teardown, and leaving it resets the field and sends the finish call. The
 * arena info on the manager context ties both ends together: it must be set before Ready and still
 * be there when the end state is left.
 */
#include "game/battle/manager/ArenaMode.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/BattleModes.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/EntityManageService.h"
#include "game/viewdata/FieldConfig.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/manager/FinishCall.h"
#include "game/battle/manager/MainBattleMode.h"
#include "game/meta/EntityService.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/FieldArenaReplies.h"
#include "game/protocol/Requests.h"
#include "game/world/WorldServices.h"

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace Battle::Manager {

using GameEnums::BattleState;
using GameEnums::TeamType;
namespace GD = GameData::JsonObject;

// nearbyint follows the current rounding mode; the default one gives 2 for 2.5 and 4 for 3.5.
// Another mode would change the decks' HP.
int64_t ArenaDeckHP(double interfaceHP) { return static_cast<int64_t>(std::nearbyint(interfaceHP)); }

// ---- background ----

ArenaBattleBackgroundSettingSystem::ArenaBattleBackgroundSettingSystem(ManagerEnv& env)
    : BattleBackgroundSettingSystem(env, env.manager->CreateCollector(BattleManagerMatcher::BtlMgrEntryBattleID())) {}

bool ArenaBattleBackgroundSettingSystem::Filter(BattleManagerEntity* e) {
    return e->isEnabled() && e->hasBtlMgrEntryBattleID() && env_.battle->hasBattleName() &&
           IsBattleMode(env_.battle->battleName().Value, BattleMode::Arena);
}

// The collected entities are not looked at, since the background is the same whichever change woke
// the system.
void ArenaBattleBackgroundSettingSystem::ExecuteEntities(std::vector<BattleManagerEntity*>&) {
    env_.manager->ReplaceBtlMgrBackgroundID(kBackgroundID);
    CreateBackground(kBackgroundID);
}

// ---- Ready ----

void ArenaBattleStateReadyTransitionOnEnterSystem::OnTransition(BattleManagerEntity& state) {
    state.isBtlMgrStateReady(true);
    // The flag above is set on each entry, but the rest is for a fresh battle. Running it on an
    // entry from another state would replace the decks and restart the time limit and the crowd's
    // timer.
    if (state.btlMgrStateTransition().TransitFrom != BattleState::Boot) return;
    PrepareBattle();
    env_.battle->LogicService()->PreloadBothParties(PARTY_ID, env_.battleName, false);
    BattleContext& battle = *env_.battle;
    // Must come before the next line, which uses battleArenaBazaarEntity() without a null check.
    battle.isBattleArenaBazaar(true);
    battle.battleArenaBazaarEntity()->ReplaceTimer(GD::GetConstant<float>(GameDataOf(env_), "BAZAAR_MOVE_START_DELAY"));
}

void ArenaBattleStateReadyTransitionOnEnterSystem::CreateUnitSpawners(float userSpawnCooltime, float enemySpawnCooltime,
                                                                      float userSpawnSpeedBoost, float enemySpawnSpeedBoost) {
    CreateTeamSpawnPoints(env_, userSpawnCooltime, enemySpawnCooltime, userSpawnSpeedBoost, enemySpawnSpeedBoost);
    EntitiesOf(env_).CreateUnitDropper(*env_.battle, TeamType::User);
    EntitiesOf(env_).CreateUnitDropper(*env_.battle, TeamType::Enemy);
}

void ArenaBattleStateReadyTransitionOnEnterSystem::PrepareBattle() {
    BattleManagerContext& manager = *env_.manager;
    BattleContext& battle = *env_.battle;
    LogicService& logic = *battle.LogicService();
    const GD::IGameData& data = GameDataOf(env_);
    World::UnitHelperService& helper = UnitHelperOf(env_);
    World::IWorldInstService& inst = WorldInstOf(env_);
    if (!manager.hasBtlMgrArenaInfo()) throw ZRException("The arena battle was started without its arena info");

    // Besides storing the id, this is the change that ArenaBattleBackgroundSettingSystem collects.
    manager.ReplaceBtlMgrEntryBattleID(manager.btlMgrArenaInfo().BattleID);
    const float limit = GD::GetConstant<float>(data, "ARENA_BATTLE_TIME_LIMIT");
    manager.ReplaceBtlMgrTimeLimit(limit);
    manager.ReplaceBtlMgrTimeLimitInitial(limit);
    const float cooltime = GD::GetConstant<float>(data, "PLAYER_SPAWN_COOLTIME");
    // Both teams get the same cooltime and no speed boost, so neither side spawns faster by its
    // settings.
    CreateUnitSpawners(cooltime, cooltime, 0.0f, 0.0f);
    // Iterates over a copy, because destroying a deck entity takes it out of the group being read.
    // Old entries have to go before new ones are made, or a unit could have two under the same id.
    for (BattleEntity* e : std::vector<BattleEntity*>(battle.GetGroup(BattleMatcher::BattleDeckUnit()).GetEntities())) {
        e->Destroy();
    }

    WorldEntity* user = inst.GetUserParty(PARTY_ID);
    WorldEntity* enemy = inst.GetEnemyParty(PARTY_ID);
    if (user == nullptr || enemy == nullptr) throw ZRException("The arena battle needs both its parties");
    for (const WorldEntity* party : {user, enemy}) {
        for (int32_t id : PlacesOf(*party)) {
            // Ids below 1 stand for empty places in a party; the line-up loops below skip them in
            // the same way.
            if (id < 1) continue;
            // HP and maximum are set from the same rounded value, so each unit starts at full
            // health: an interface HP of 1200.5 gives 1200 for both.
            const int64_t hp = ArenaDeckHP(helper.CalcUnitUIHP(id, PARTY_ID));
            BattleEntity* deck = battle.CreateEntity();
            deck->AddBattleDeckUnit(id);
            deck->isDontDestroyOnReset(true);
            deck->ReplaceBattleDeckUnitHP(hp);
            deck->ReplaceBattleDeckUnitMaxHP(hp);
            deck->ReplaceBattleDeckTimerOFDReviveCooltime(0.0f);
        }
    }

    const float join = GD::GetConstant<float>(data, "DECK_INITIAL_JOIN_COOLTIME");
    // Looks up the entry made above. A line-up can already exist when this runs, so it may name a
    // unit outside the two parties; that throws here instead of handing back a null.
    auto deckOf = [&](int32_t id) -> BattleEntity& {
        BattleEntity* deck = ContextsExtensions::GetEntityWithBattleDeckUnit(battle, id);
        if (deck == nullptr) throw ZRException("The arena line-up unit " + std::to_string(id) + " has no deck entry");
        return *deck;
    };
    std::unordered_map<TeamType, int32_t> entered;
    for (const auto& [team, party] : {std::pair{TeamType::User, user}, std::pair{TeamType::Enemy, enemy}}) {
        BattleEntity* field = logic.GetInFieldUnitsEntity(team);
        BattleEntity* bench = logic.GetOutFieldUnitsEntity(team);
        // Lists that already exist are kept as they are, and new ones are made only if both are
        // absent. Exactly one list is an inconsistent state and throws below.
        if (field == nullptr && bench == nullptr) {
            const LineUp made = MakeLineUp(battle, team, PlacesOf(*party), false);
            field = made.field;
            bench = made.bench;
        }
        if (field == nullptr || bench == nullptr) throw ZRException("The arena battle has only one of a team's line-up lists");
        int32_t count = 0;
        // Field units get the join cooltime only, and count takes in just the filled places: ids
        // 11, 0, 12 add 2.
        for (int32_t id : field->battleDeckInFieldUnits().WorldEids) {
            if (id < 1) continue;
            BattleEntity& deck = deckOf(id);
            deck.ReplaceBattleDeckTimerJoinCooltime(join);
            deck.ReplaceBattleDeckMaxJoinCooltime(join);
            ++count;
        }
        for (int32_t id : bench->battleDeckOutFieldUnits().WorldEids) {
            if (id < 1) continue;
            BattleEntity& deck = deckOf(id);
            WorldEntity* unit = ContextsExtensions::GetEntityWithId(*env_.world, id);
            // A bench unit gets skill timers only if its world entity and unit data exist and the
            // data offers an active skill. The tests run from left to right, so each pointer is
            // checked before it is used.
            const bool active = unit != nullptr && unit->hasWorldGDUnit() && unit->worldGDUnit().GDUnit != nullptr &&
                                unit->worldGDUnit().GDUnit->ActiveSkillAvail();
            if (active) {
                WorldEntity* stat = helper.GetUnitStatEntity(id, PARTY_ID);
                // Without a stat entity or a cooltime on it, the skill timer and its maximum are
                // both 0.
                const float skill = stat != nullptr && stat->hasWorldUIStatCooltime() ? stat->worldUIStatCooltime().Value : 0.0f;
                deck.ReplaceBattleDeckTimerSkillCooltime(skill);
                deck.ReplaceBattleDeckMaxSkillCooltime(skill);
            }
            deck.ReplaceBattleDeckTimerJoinCooltime(join);
            deck.ReplaceBattleDeckMaxJoinCooltime(join);
            deck.isBattleDeckOutField(true);
        }
        entered[team] = count;
    }
    // Written once, after both teams are counted, so readers do not see one team's number without
    // the other's. The map is moved from and must not be used afterwards.
    manager.ReplaceBtlMgrUnitEnteredCount(std::move(entered));
}

// ---- Victory and Defeat ----

void ArenaBattleStateEndSystem::Process(BattleManagerEntity& state) {
    // A pending transition means the countdown to Teardown has begun. Returning here keeps a later
    // pass from adding a second one, and the resume below happens only on the pass that schedules
    // it.
    if (state.hasBtlMgrStateTransition()) return;
    ResumeIfPaused(manager());
    state.AddBtlMgrStateTransition(end_, BattleState::Teardown, kDelay);
}

void ArenaBattleStateVictoryTransitionOnEnterSystem::OnTransition(BattleManagerEntity& state) {
    state.isBtlMgrStateVictory(true);
    env_.battle->LogicService()->DeactivateAllSpawners();
}

void ArenaBattleStateExitSystem::OnTransition(BattleManagerEntity& state) {
    // The same class serves Victory and Defeat; state_ tells which flag to clear and, further
    // down, which result to report.
    SetStateFlag(state, state_, false);
    env_.battle->EntityManageService()->ResetBattle();
    // Read from the manager context, not from the battle context that has just been reset. The
    // fields are copied into the request, so the reply does not depend on this reference.
    const auto& info = env_.manager->btlMgrArenaInfo();
    ZR::Param::ArenaBattleFinish request;
    request.battleID = info.BattleID;
    request.victory = state_ == BattleState::Victory;
    request.openID = info.OpenID;
    request.othPlGaUID = info.OthPlGaUID;
    using E = ZR::Endpoint::ArenaFinishBattle;
    // The callback captures this reference and not the system itself, so the environment has to
    // outlive the call.
    ManagerEnv& env = env_;
    // Recorded whatever its result, so the teardown hands the reply to the arena screens and
    // ends the battle.
    SendFinishCall<E>(env, request, [&env](std::shared_ptr<ZR::Res::ArenaBattleFinish> res, bool) {
        BattleFinish(*env.manager, FinishPortsOf(env), std::string(E::Command), std::shared_ptr<ZR::FuncResBase>(res));
    });
}

}  // namespace Battle::Manager
