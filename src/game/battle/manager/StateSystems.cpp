/*
 * Runs a battle as a state machine on a single state entity and assembles the systems of a battle
 * name into an ordered feature. A state system whose flag is set writes a transition with a from,
 * a to and a delay. Once the delay has run out, the exit of the old state and the enter of the new
 * one react to that same transition, and the cleanup then removes it. The order in which the
 * constructor adds the systems is therefore part of the logic. The battle name gives a mode, the
 * mode a table of places, and the places the systems.
 */
#include "game/battle/manager/StateSystems.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/BattleModes.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/ZRException.h"
#include "game/battle/EntityManageService.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/manager/PauseRestartSystems.h"
#include "game/battle/manager/IdleBattleMode.h"
#include "game/battle/manager/MainBattleMode.h"
#include "game/battle/manager/ArenaMode.h"
#include "game/battle/manager/IncidentModes.h"
#include "game/battle/manager/RoomTypeModes.h"
#include "game/battle/manager/TestBattleMode.h"
#include "game/battle/step/PendingSystem.h"
#include "game/meta/EntityService.h"
#include "game/protocol/Requests.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldServices.h"
#include "game/battle/manager/BattleManagerSystems.h"

namespace Battle::Manager {

using GameConsts::BattleMode;

namespace {

// Floor to a 32-bit int; NaN reads 0 and the ends of the range saturate.
int32_t FloorToInt(float value) {
    // The tests come before the cast because converting a NaN or an out-of-range float to an
    // integer is undefined in C++. The literal 2147483647.0f rounds to 2147483648.0f, so `>=` also
    // stops the first float that no longer fits. Examples: 12.9 gives 12, -0.5 gives -1.
    if (std::isnan(value)) return 0;
    const float f = std::floor(value);
    if (f >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    if (f <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(f);
}

// A battle name without a mode gives an empty optional, which counts as no incident.
bool IsIncident(std::optional<BattleMode> mode) { return mode && GameConsts::IsIncidentMode(*mode); }

}  // namespace

using GameEnums::BattleDefeatType;
using GameEnums::BattleState;
using GameEnums::TeamType;

// ---- state systems ----

void BattleStateSystemBase::Execute() {
    // The flag on the state entity decides whether the state runs, not the transition. While a
    // delayed transition is pending the old flag stays set, so `Process` keeps being called and
    // has to cope with a transition that is already there. Before the initialiser has made the
    // state entity nothing runs.
    BattleManagerEntity* state = manager().btlMgrStateEntity();
    if (state != nullptr && HasStateFlag(*state, state_)) Process(*state);
}

// Waits until the preload of the wave's unit views is reported finished. A pending transition also
// stops it, so a delay towards Combat that is already counting down is not started again.
void BattleStateReadySystem::Process(BattleManagerEntity& state) {
    if (state.hasBtlMgrStateTransition() || !state.isBtlMgrPreloadUnitFinished()) return;
    // The finished mark is used up here. If it stayed set, the next wave's Ready would go on to
    // Combat without waiting for its own preload.
    state.isBtlMgrPreloadUnitFinished(false);
    // A ready-to-combat delay on the state entity is taken once; without one Combat follows at once.
    const float delay = state.hasBtlMgrReadyToCombatDelay() ? state.btlMgrReadyToCombatDelay().Value : 0.0f;
    state.AddBtlMgrStateTransition(BattleState::Ready, BattleState::Combat, delay);
    if (state.hasBtlMgrReadyToCombatDelay()) state.RemoveBtlMgrReadyToCombatDelay();
}

namespace {

// The entered count of a team; a battle whose wave wrote no counts yet has none to test.
const int32_t* EnteredCount(BattleManagerContext& manager, TeamType team) {
    // A null result means "not known yet" and must be kept apart from a count of 0, which ends the
    // battle. The pointer leads into the stored map, so it is to be read at once and not held
    // across a replacement of the counts.
    if (!manager.hasBtlMgrUnitEnteredCount()) return nullptr;
    const auto& counts = manager.btlMgrUnitEnteredCount().Value;
    auto it = counts.find(team);
    return it == counts.end() ? nullptr : &it->second;
}

}  // namespace

// The order of the tests settles ties. With enemies 0 and users 0 the battle is won; with enemies
// 0 and the time limit at 0 it is won too. With enemies 2, users 0 and no story it is lost as
// Eliminated; with enemies 2, users 3 and a limit of 0 it is lost as TimeOver. Missing counts skip
// the first two tests, but the time limit still applies.
void BattleStateCombatSystem::Process(BattleManagerEntity& state) {
    const int32_t* enemy = EnteredCount(manager(), TeamType::Enemy);
    const int32_t* user = EnteredCount(manager(), TeamType::User);
    if (enemy != nullptr && *enemy == 0) {
        TransitToVictoryState(state);
    } else if (user != nullptr && *user == 0) {
        // Once a story has started in this battle, losing the whole user team counts as a victory,
        // so the story battle goes on along the winning path.
        if (state.hasBtlMgrStoryStarted()) {
            TransitToVictoryState(state);
        } else {
            TransitToDefeatState(state, BattleDefeatType::Eliminated);
        }
    } else if (manager().hasBtlMgrTimeLimit() && manager().btlMgrTimeLimit().Value <= 0.0f) {
        TransitToDefeatState(state, BattleDefeatType::TimeOver);
    }
}

void BattleStateCombatSystem::TransitToVictoryState(BattleManagerEntity& state) {
    // Replace overwrites a transition that is still pending, where the ready, continue and restart
    // states step back from one. With a delay of 0 the exits and enters, which stand later in the
    // feature, act on it in the same tick.
    state.ReplaceBtlMgrStateTransition(BattleState::Combat, BattleState::Victory, 0.0f);
}

void BattleStateCombatSystem::TransitToDefeatState(BattleManagerEntity& state, BattleDefeatType type) {
    // The defeat type is put on the state entity beside the transition, before the Defeat enter
    // runs later in the tick, so that enter can read it. The separate entity carries the battle
    // name and the type for listeners outside the state machine.
    state.ReplaceBtlMgrStateTransition(BattleState::Combat, BattleState::Defeat, 0.0f);
    state.ReplaceBtlMgrTransitToDefeat(type);
    manager().CreateEntity()->AddBtlMgrProxyBattleDefeated(env_.battleName, type);
}

// Goes straight back to Combat without passing through Ready, so no wave is prepared again.
void BattleStateContinueSystem::Process(BattleManagerEntity& state) {
    if (state.hasBtlMgrStateTransition()) return;
    state.AddBtlMgrStateTransition(BattleState::Continue, BattleState::Combat, 0.0f);
}

// The Restart flag stays set while the delay towards Ready runs. The test for a pending transition
// therefore makes the resume and the new transition happen once per restart and not on every tick
// of the delay.
void BattleStateRestartSystem::Process(BattleManagerEntity& state) {
    if (state.hasBtlMgrStateTransition()) return;
    ResumeIfPaused(manager());
    state.AddBtlMgrStateTransition(BattleState::Restart, BattleState::Ready, kRestartToReadyDelay);
}

// ---- the transition ----

void BattleStateTransitionDelaySystem::Execute() {
    // Counts a pending delay down by the battle's delta time. From 3.0 with ticks of 0.5 it reads
    // 2.5 after the first tick and 0 after the sixth. Each replacement wakes the transition
    // systems, whose filter turns them away until the delay is no longer above 0. A transition
    // written with delay 0 is left alone here.
    BattleManagerEntity* state = env_.manager->btlMgrStateEntity();
    if (state == nullptr || !state->hasBtlMgrStateTransition()) return;
    // Taken as a copy, since the replacement below overwrites the component these values come
    // from.
    const auto t = state->btlMgrStateTransition();
    if (t.TransitDelay > 0.0f) {
        state->ReplaceBtlMgrStateTransition(t.TransitFrom, t.TransitTo, t.TransitDelay - env_.manager->btlMgrDeltaTime().Value);
    }
}

void BattleStateTransitionCleanupSystem::Cleanup() {
    BattleManagerEntity* state = env_.manager->btlMgrStateEntity();
    // The condition is the exact opposite of the one that makes `Filter` reject a transition, so
    // what is removed here is what the exits and enters were allowed to act on. A delay above 0
    // survives to be counted down further. Without the removal, the states that wait for a free
    // transition would stay blocked.
    if (state != nullptr && state->hasBtlMgrStateTransition() && !(state->btlMgrStateTransition().TransitDelay > 0.0f)) {
        state->RemoveBtlMgrStateTransition();
    }
}

// An exit and an enter system watch the same component through collectors of their own, so one
// transition reaches both sides independently.
BattleStateTransitionSystem::BattleStateTransitionSystem(ManagerEnv& env, BattleState state, Side side)
    : Ecs::ReactiveSystem<BattleManagerEntity>(env.manager->CreateCollector(BattleManagerMatcher::BtlMgrStateTransition())),
      env_(env),
      state_(state),
      side_(side) {}

// Checks the transition as it stands when the system runs, not as it was when collected: the
// entity may have been disabled or lost its component since. For Combat to Victory with delay 0,
// the Combat exit matches on the from state and the Victory enter on the to state; the Victory
// exit and the Combat enter do not match.
bool BattleStateTransitionSystem::Filter(BattleManagerEntity* e) {
    if (!e->isEnabled() || !e->hasBtlMgrStateTransition()) return false;
    const auto& t = e->btlMgrStateTransition();
    if (t.TransitDelay > 0.0f) return false;
    return (side_ == Side::Exit ? t.TransitFrom : t.TransitTo) == state_;
}

void BattleStateTransitionSystem::ExecuteEntities(std::vector<BattleManagerEntity*>& entities) {
    for (BattleManagerEntity* e : entities) OnTransition(*e);
}

void BattleStateTransitionSystem::OnTransition(BattleManagerEntity& state) {
    // The base behaviour is the flag alone: set on enter, cleared on exit. An override that does
    // not call this has to change the flag itself, as the overrides below do, or the state system
    // of that state will not start or stop.
    SetStateFlag(state, state_, side_ == Side::Enter);
}

BattleStateCombatTransitionOnEnterSystem::BattleStateCombatTransitionOnEnterSystem(ManagerEnv& env)
    : BattleStateTransitionSystem(env, BattleState::Combat, Side::Enter),
      spawners_(BattleMatcher::AllOf({&BattleMatcher::BattleUnitSpawner(), &BattleMatcher::BattleDefaultSpawner()})) {}

void BattleStateCombatTransitionOnEnterSystem::OnTransition(BattleManagerEntity& state) {
    state.isBtlMgrStateCombat(true);
    BattleContext& battle = *env_.battle;
    // The spawners are copied into a buffer first, so that changes which an activation makes to
    // the group cannot disturb the loop. A spawner that already has a timer is skipped, which
    // keeps a running one from being started a second time.
    battle.GetGroup(spawners_).GetEntities(buffer_);
    for (BattleEntity* spawner : buffer_) {
        if (spawner->isEnabled() && !spawner->hasTimer()) battle.LogicService()->ActivateSpawner(*spawner);
    }
    // Emptied so that no entity pointers are kept until the next entry into Combat, when those
    // entities may be gone.
    buffer_.clear();
}

// The statistics call comes before the reset of the field. Because exits run before enters, all of
// this is over before the Ready enter prepares the new wave, whose entities would otherwise be
// caught by the reset.
void BattleStateRestartTransitionOnExitSystem::OnTransition(BattleManagerEntity& state) {
    state.isBtlMgrStateRestart(false);
    BattleContext& battle = *env_.battle;
    battle.LogicService()->GetUnitStatisticsAndRemoveEntity();
    battle.EntityManageService()->ResetBattle();
}

void BattleStateTeardownTransitionOnEnterSystem::OnTransition(BattleManagerEntity& state) {
    state.isBtlMgrStateTeardown(true);
    // Set to false first so that the flag is added anew even if an earlier teardown left it on; a
    // flag that is already true would give its listeners no change to react to.
    state.isBtlMgrEventIdleBattleTeardowned(false);
    state.isBtlMgrEventIdleBattleTeardowned(true);
}

// Ages the monster records of a test build. A record made at level 1 is raised to 2 on the first
// call and given up on the second, so the records of the current and the previous wave can stand
// side by side. Called after `CreateMonsterLog` within the same wave, it would age the new records
// at once.
void BattleStateReadyTransitionOnEnterSystem::IncreaseBattleLogLevel(ManagerEnv& env) {
    if (!env.isTestBuild) return;
    for (BattleEntity* e : env.battle->GetGroup(BattleMatcher::BattleLoggerData()).GetEntities()) {
        if (e->battleLoggerData().Level == 1) {
            e->ReplaceBattleLoggerData(2);
        } else {
            // The protection from resets is lifted together with the destroy mark, so that a
            // record which has had its time no longer outlives a reset of the field.
            e->isDontDestroyOnReset(false);
            e->isBattleDestroyed(true);
        }
    }
}

// Writes a record for each kind of enemy in the wave, with its count and stats. It needs the
// mode's party type and an enemy party that already has its units, so it does nothing if called
// before the party is filled.
void BattleStateReadyTransitionOnEnterSystem::CreateMonsterLog(ManagerEnv& env) {
    if (!env.isTestBuild || env.worldInst == nullptr || env.world == nullptr || !env.manager->hasBtlMgrPartyType()) return;
    WorldEntity* party = env.worldInst->GetEnemyParty(ZR::EnumToString(env.manager->btlMgrPartyType().Value));
    if (party == nullptr || !party->hasWorldPartyUnitEids()) return;
    struct Entry {
        WorldEntity* first;
        int32_t count;
    };
    // A list with a linear search keeps the order of the party, which a map sorted by id would
    // lose. A party of A, B, A gives A with count 2, then B with count 1. The level and stats of a
    // kind come from its first unit.
    std::vector<std::pair<std::string, Entry>> byUnit;  // party order of first appearance
    for (int32_t eid : party->worldPartyUnitEids().Value) {
        // A negative id stands for no unit and is not looked up. Units that cannot be found or
        // that have no game-data record are left out of the counts as well.
        WorldEntity* unit = eid < 0 ? nullptr : ContextsExtensions::GetEntityWithId(*env.world, eid);
        if (unit == nullptr || !unit->hasWorldGDUnit() || unit->worldGDUnit().GDUnit == nullptr) continue;
        const std::string& id = unit->worldGDUnit().GDUnit->id;
        auto it = std::find_if(byUnit.begin(), byUnit.end(), [&](const auto& p) { return p.first == id; });
        if (it == byUnit.end()) {
            byUnit.push_back({id, {unit, 1}});
        } else {
            ++it->second.count;
        }
    }
    const std::string partyID = party->hasWorldPartyID() ? party->worldPartyID().Value : std::string();
    for (const auto& [id, entry] : byUnit) {
        WorldEntity* unit = entry.first;
        WorldEntity* stats = env.unitHelper != nullptr ? env.unitHelper->GetUnitStatEntity(unit->id().Value, partyID) : nullptr;
        auto f = [&](bool has, float value) { return has ? value : 0.0f; };
        const float ad = stats ? f(stats->hasWorldUIStatAD(), stats->worldUIStatAD().Value) : 0.0f;
        const float ap = stats ? f(stats->hasWorldUIStatAP(), stats->worldUIStatAP().Value) : 0.0f;
        const float adDef = stats ? f(stats->hasWorldUIStatADDef(), stats->worldUIStatADDef().Value) : 0.0f;
        const float apDef = stats ? f(stats->hasWorldUIStatAPDef(), stats->worldUIStatAPDef().Value) : 0.0f;
        const float hp = stats ? f(stats->hasWorldUIStatHP(), stats->worldUIStatHP().Value) : 0.0f;
        BattleEntity* e = env.battle->CreateEntity();
        // Level 1 marks the record as new for `IncreaseBattleLogLevel`, and the reset protection
        // lets it outlive the reset between two waves.
        e->AddBattleLoggerData(1);
        e->isDontDestroyOnReset(true);
        e->AddBattleLoggerMonsterStat(
            id, entry.count, unit->hasWorldUnitFollowLevel() ? unit->worldUnitFollowLevel().Value : 0,
            FloorToInt(ad), FloorToInt(ap), FloorToInt(adDef), FloorToInt(apDef), FloorToInt(hp),
            stats ? f(stats->hasWorldUIStatCriRate(), stats->worldUIStatCriRate().Value) : 0.0f,
            stats ? f(stats->hasWorldUIStatCriDmg(), stats->worldUIStatCriDmg().Value) : 0.0f,
            stats ? f(stats->hasWorldUIStatMoveSpeed(), stats->worldUIStatMoveSpeed().Value) : 0.0f,
            stats ? f(stats->hasWorldUIStatAtkDelay(), stats->worldUIStatAtkDelay().Value) : 0.0f);
    }
}

void BattleBackgroundSettingSystem::CreateBackground(const std::string& backgroundId) {
    // Fails with the battle's name in the message, since without the service there is no way to
    // create the background.
    if (env_.entityService == nullptr) throw ZRException("The battle " + env_.battleName + " has no entity service");
    env_.entityService->CreateBackground(*env_.battle, backgroundId);
}

// ---- initialiser ----

void BattleStateInitializeSystem::Initialize() {
    BattleManagerContext& manager = *env_.manager;
    // Dropping the old state entity also drops the state flags and components of the last
    // activation. With `keep_` the existing entity stays, along with whatever it carries.
    if (!keep_) manager.isBtlMgrState(false);
    manager.isBtlMgrState(true);
    BattleManagerEntity* state = manager.btlMgrStateEntity();
    // Replace and not Add, because a kept entity may still hold a transition from its last
    // activation. No exit system is wired for Boot, so on this transition just the Ready enter
    // runs.
    state->ReplaceBtlMgrStateTransition(BattleState::Boot, BattleState::Ready, 0.0f);
    state->isDontDestroyOnReset(true);
}

// ---- wiring per battle name ----

namespace {

// What stands in a place of the tree. The modes' own systems are later work: until a mode
// brings its own, its places run the generic behaviour of their kind under the mode's name
// (state flags set and cleared, the generic ready and combat rules), and its background,
// victory, defeat and teardown steps, whose bases do nothing, are empty places.
enum class Kind { Empty, Ready, Combat, Prepare, Continue, RestartState, Exit, Enter, CombatEnter, RestartExit, Own };

using Factory = std::unique_ptr<Ecs::ISystem> (*)(ManagerEnv&);

// One row of a mode's table. `state` matters to the Exit and Enter kinds alone, and `make` to Own,
// which must come with one because `Make` calls it without a test. `name` is borrowed, so it has
// to point to a literal or into a `Names` that lives as long as the table.
struct Place {
    const char* name;
    Kind kind;
    BattleState state = BattleState::Boot;
    Factory make = nullptr;  // Kind::Own: the mode's own system
};

// Turns a system whose constructor takes just the environment into a plain function pointer that
// fits `Factory`. Systems that need a further argument use a small function or a lambda without
// captures instead.
template <class T>
std::unique_ptr<Ecs::ISystem> Own(ManagerEnv& env) {
    return std::make_unique<T>(env);
}

// The order inside each list is the order in which the systems run. `UseRoomTypeFlow` and the
// incident branch also address the pattern's places by index, so a place inserted into the pattern
// moves the ones they mean.
struct Wiring {
    std::vector<Place> states, exits, enters;
};

// The room-type modes' own systems; each reads its mode from the battle name.
using RoomReadyEnter = RoomTypeBattleStateReadyTransitionOnEnterSystemBase;
std::unique_ptr<Ecs::ISystem> RoomReady(ManagerEnv& env) {
    // `SettingsOf` throws for a name outside abyss, nightmare, assault and clash, so this factory
    // may be wired for those four modes alone.
    return std::make_unique<RoomReadyEnter>(env, RoomReadyEnter::SettingsOf(env.battleName));
}
// The finish call of a room-type battle: the incidents' own, the others' by their mode.
std::unique_ptr<RoomTypeFinish> FinishOf(const ManagerEnv& env) {
    // The incidents are sorted out first because `RoomTypeFinish::Of` returns null for their
    // names.
    const std::optional<BattleMode> mode = GameConsts::BattleModeOf(env.battleName);
    if (mode && GameConsts::IsIncidentMode(*mode)) return MakeIncidentFinish();
    return RoomTypeFinish::Of(env.battleName);
}
// The Victory and the Defeat exit get a finish object each, so neither can rely on something the
// other one has stored.
std::unique_ptr<Ecs::ISystem> RoomVictoryExit(ManagerEnv& env) {
    return std::make_unique<RoomTypeBattleStateExitSystem>(env, BattleState::Victory, FinishOf(env));
}
std::unique_ptr<Ecs::ISystem> RoomDefeatExit(ManagerEnv& env) {
    return std::make_unique<RoomTypeBattleStateExitSystem>(env, BattleState::Defeat, FinishOf(env));
}
std::unique_ptr<Ecs::ISystem> RoomTeardown(ManagerEnv& env) {
    // An empty optional compares unequal to Abyss, so a name without a mode gets the ordinary
    // teardown. The arena uses this factory too and gets false.
    return std::make_unique<RoomTypeBattleStateTeardownSystem>(env,
                                                               GameConsts::BattleModeOf(env.battleName) == BattleMode::Abyss);
}

// The places of the room-type flow in a pattern wiring: its victory, defeat and teardown states,
// the exits that send the finish call, the mode's wave-preparing Ready enter and the Victory
// enter.
void UseRoomTypeFlow(Wiring& w, Factory readyEnter) {
    // Expects a wiring fresh from `PatternWiring`: states 2, 3 and 5 are victory, defeat and
    // teardown, exits 0 and 1 are victory and defeat, enters 0 and 2 are Ready and Victory. Kind
    // and factory have to change together, as `make` is ignored under any other kind. Ready,
    // combat, restart and the Defeat enter keep their generic systems, and the names stay those of
    // the pattern.
    w.states[2].kind = w.states[3].kind = w.states[5].kind = Kind::Own;
    w.states[2].make = &Own<RoomTypeBattleStateVictorySystem>;
    w.states[3].make = &Own<RoomTypeBattleStateDefeatSystem>;
    w.states[5].make = &RoomTeardown;
    w.exits[0].kind = w.exits[1].kind = Kind::Own;
    w.exits[0].make = &RoomVictoryExit;
    w.exits[1].make = &RoomDefeatExit;
    w.enters[0].kind = w.enters[2].kind = Kind::Own;
    w.enters[0].make = readyEnter;
    w.enters[2].make = &Own<RoomTypeBattleStateVictoryTransitionOnEnterSystem>;
}

// What a room-type battle's initialiser and background system are given.
struct RoomSetup {
    std::optional<GameEnums::PartyType> party;
    RoomBackgroundSource background;
};
// A result here is what makes the constructor choose the room-type initialiser and background. A
// mode that reaches that question and gets none falls through to the plain initialiser and an
// empty background place.
std::optional<RoomSetup> RoomSetupOf(std::optional<BattleMode> mode) {
    using GameEnums::PartyType;
    if (mode == BattleMode::Abyss) return RoomSetup{PartyType::Abyss, RoomBackgroundSource::RoomStage};
    if (mode == BattleMode::Nightmare) return RoomSetup{PartyType::Nightmare, RoomBackgroundSource::ScaledSpawnWave};
    if (mode == BattleMode::Assault) return RoomSetup{PartyType::Assault, RoomBackgroundSource::ScaledSpawnWave};
    if (mode == BattleMode::Clash) return RoomSetup{PartyType::Clash, RoomBackgroundSource::ScaledSpawnWave};
    if (mode == BattleMode::IncidentGold) return RoomSetup{PartyType::IncidentDps, RoomBackgroundSource::RoomStage};
    if (mode == BattleMode::IncidentCrystal) return RoomSetup{PartyType::IncidentSlime, RoomBackgroundSource::RoomStage};
    if (mode == BattleMode::IncidentEssence) return RoomSetup{PartyType::IncidentDef, RoomBackgroundSource::RoomStage};
    if (mode == BattleMode::Eclipse) return RoomSetup{PartyType::Eclipse, RoomBackgroundSource::RoomStage};
    if (mode == BattleMode::Room) return RoomSetup{std::nullopt, RoomBackgroundSource::RoomWaveInfo};
    return std::nullopt;
}

// The wiring of the room-type and group modes that share one pattern: ready, combat, victory,
// defeat, the generic restart, the teardown; their victory and defeat exits, the restart exit;
// their ready enter, the combat enter, their victory and defeat enters, the restart enter.
struct Names {
    std::vector<std::string> own;  // keeps the built names alive
};

Wiring PatternWiring(Names& keep, const std::string& ready, const std::string& combat, const std::string& victory,
                     const std::string& teardown, const std::string& readyEnter) {
    // All names are built in one assignment, and the pointers into them are taken afterwards, so
    // they stay valid while `keep` is left alone. A second call with the same `keep` would free
    // the names an earlier wiring still points to. With `ready` as "IncidentBattle" the first name
    // becomes "IncidentBattleStateReadySystem".
    keep.own = {ready + "StateReadySystem",
                combat + "StateCombatSystem",
                victory + "StateVictorySystem",
                victory + "StateDefeatSystem",
                teardown,
                victory + "StateVictoryTransitionOnExitSystem",
                victory + "StateDefeatTransitionOnExitSystem",
                readyEnter,
                victory + "StateVictoryTransitionOnEnterSystem",
                victory + "StateDefeatTransitionOnEnterSystem"};
    const auto& n = keep.own;
    Wiring w;
    // Victory, defeat and teardown start as empty places. A battle that keeps them so stays in
    // Victory or Defeat until something else, such as a restart request, moves it on.
    w.states = {{n[0].c_str(), Kind::Ready},
                {n[1].c_str(), Kind::Combat},
                {n[2].c_str(), Kind::Empty},
                {n[3].c_str(), Kind::Empty},
                {"BattleStateRestartSystem", Kind::RestartState},
                {n[4].c_str(), Kind::Empty}};
    // The Ready and Combat exits are missing here and in the other modes' tables because the
    // constructor adds them for every battle.
    w.exits = {{n[5].c_str(), Kind::Exit, BattleState::Victory},
               {n[6].c_str(), Kind::Exit, BattleState::Defeat},
               {"BattleStateRestartTransitionOnExitSystem", Kind::RestartExit}};
    w.enters = {{n[7].c_str(), Kind::Enter, BattleState::Ready},
                {"BattleStateCombatTransitionOnEnterSystem", Kind::CombatEnter},
                {n[8].c_str(), Kind::Enter, BattleState::Victory},
                {n[9].c_str(), Kind::Enter, BattleState::Defeat},
                {"BattleStateRestartTransitionOnEnterSystem", Kind::Enter, BattleState::Restart}};
    return w;
}

Wiring WiringOf(const std::string& name, Names& keep) {
    // The tables differ by mode, but the names in the generic branch come from the battle name
    // itself, so an unknown name still gives a complete wiring.
    const std::optional<BattleMode> mode = GameConsts::BattleModeOf(name);
    Wiring w;
    if (mode == BattleMode::Idle) {
        // The idle battle has no Victory or Defeat places: its own combat system takes the place
        // of the generic rule, which would lead into those states.
        w.states = {{"IdleBattleStateReadySystem", Kind::Ready},
                    {"IdleBattleStateCombatSystem", Kind::Own, {}, &Own<IdleBattleStateCombatSystem>},
                    {"BattleStateRestartSystem", Kind::RestartState},
                    {"IdleBattleStateTeardownSystem", Kind::Own, {}, &Own<IdleBattleStateTeardownSystem>}};
        w.exits = {{"BattleStateRestartTransitionOnExitSystem", Kind::RestartExit}};
        w.enters = {{"IdleBattleStateReadyTransitionOnEnterSystem", Kind::Own, {}, &Own<IdleBattleStateReadyTransitionOnEnterSystem>},
                    {"BattleStateCombatTransitionOnEnterSystem", Kind::CombatEnter},
                    {"BattleStateRestartTransitionOnEnterSystem", Kind::Enter, BattleState::Restart}};
    } else if (mode == BattleMode::Main) {
        // Besides the usual states the main battle has Prepare and Story. Story has an enter and
        // an exit but no state system in this table, so the transition out of it has to be written
        // elsewhere.
        w.states = {{"MainBattleStatePrepareSystem", Kind::Prepare},
                    {"MainBattleStateReadySystem", Kind::Ready},
                    {"MainBattleStateCombatSystem", Kind::Combat},
                    {"MainBattleStateVictorySystem", Kind::Own, {}, &Own<MainBattleStateVictorySystem>},
                    {"MainBattleStateDefeatSystem", Kind::Own, {}, &Own<MainBattleStateDefeatSystem>},
                    {"BattleStateRestartSystem", Kind::RestartState},
                    {"MainBattleStateTeardownSystem", Kind::Own, {}, &Own<MainBattleStateTeardownSystem>}};
        w.exits = {{"BattleStatePrepareTransitionOnExitSystem", Kind::Exit, BattleState::Prepare},
                   {"BattleStateStoryTransitionOnExitSystem", Kind::Exit, BattleState::Story},
                   {"MainBattleStateVictoryTransitionOnExitSystem", Kind::Own, {}, &Own<MainBattleStateVictoryTransitionOnExitSystem>},
                   {"MainBattleStateDefeatTransitionOnExitSystem", Kind::Own, {}, &Own<MainBattleStateDefeatTransitionOnExitSystem>},
                   {"MainBattleStateRestartTransitionOnExitSystem", Kind::RestartExit}};
        w.enters = {{"BattleStatePrepareTransitionOnEnterSystem", Kind::Enter, BattleState::Prepare},
                    {"MainBattleStateReadyTransitionOnEnterSystem", Kind::Own, {}, &Own<MainBattleStateReadyTransitionOnEnterSystem>},
                    {"BattleStateStoryTransitionOnEnterSystem", Kind::Enter, BattleState::Story},
                    {"BattleStateCombatTransitionOnEnterSystem", Kind::CombatEnter},
                    {"MainBattleStateVictoryTransitionOnEnterSystem", Kind::Own, {}, &Own<MainBattleStateVictoryTransitionOnEnterSystem>},
                    {"MainBattleStateDefeatTransitionOnEnterSystem", Kind::Own, {}, &Own<MainBattleStateDefeatTransitionOnEnterSystem>},
                    {"MainBattleStateRestartTransitionOnEnterSystem", Kind::Own, {}, &Own<MainBattleStateRestartTransitionOnEnterSystem>}};
    } else if (mode == BattleMode::Arena) {
        w.states = {{"ArenaBattleStateReadySystem", Kind::Ready},
                    {"ArenaBattleStateCombatSystem", Kind::Combat},
                    {"ArenaBattleStateVictorySystem", Kind::Own, {}, +[](ManagerEnv& e) -> std::unique_ptr<Ecs::ISystem> {
                         // The arena's end and exit systems serve both outcomes and are told which
                         // by an extra argument, so `Own` does not fit. The unary plus turns the
                         // lambda into the function pointer that `Factory` asks for.
                         return std::make_unique<ArenaBattleStateEndSystem>(e, BattleState::Victory);
                     }},
                    {"ArenaBattleStateDefeatSystem", Kind::Own, {}, +[](ManagerEnv& e) -> std::unique_ptr<Ecs::ISystem> {
                         return std::make_unique<ArenaBattleStateEndSystem>(e, BattleState::Defeat);
                     }},
                    {"RoomTypeBattleStateTeardownSystem", Kind::Own, {}, &RoomTeardown}};
        w.exits = {{"ArenaBattleStateVictoryTransitionOnExitSystem", Kind::Own, {},
                    +[](ManagerEnv& e) -> std::unique_ptr<Ecs::ISystem> {
                        return std::make_unique<ArenaBattleStateExitSystem>(e, BattleState::Victory);
                    }},
                   {"ArenaBattleStateDefeatTransitionOnExitSystem", Kind::Own, {},
                    +[](ManagerEnv& e) -> std::unique_ptr<Ecs::ISystem> {
                        return std::make_unique<ArenaBattleStateExitSystem>(e, BattleState::Defeat);
                    }}};
        w.enters = {{"ArenaBattleStateReadyTransitionOnEnterSystem", Kind::Own, {}, &Own<ArenaBattleStateReadyTransitionOnEnterSystem>},
                    {"BattleStateCombatTransitionOnEnterSystem", Kind::CombatEnter},
                    {"ArenaBattleStateVictoryTransitionOnEnterSystem", Kind::Own, {},
                     &Own<ArenaBattleStateVictoryTransitionOnEnterSystem>},
                    {"ArenaBattleStateDefeatTransitionOnEnterSystem", Kind::Enter, BattleState::Defeat}};
    } else if (mode == BattleMode::Room) {
        // No state, exit or enter systems: no transition ever sets a flag in this battle.
    } else if (mode == BattleMode::Eclipse) {
        // Continue stands here where other modes have Restart. The exit and enter lists stay
        // empty, as for the room battle, so no enter system sets the flags these state systems
        // look for.
        w.states = {{"EclipseBattleStateReadySystem", Kind::Ready},
                    {"EclipseBattleStateCombatSystem", Kind::Combat},
                    {"EclipseBattleStateVictorySystem", Kind::Own, {}, &Own<RoomTypeBattleStateVictorySystem>},
                    {"EclipseBattleStateDefeatSystem", Kind::Own, {}, &Own<RoomTypeBattleStateDefeatSystem>},
                    {"BattleStateContinueSystem", Kind::Continue},
                    {"RoomTypeBattleStateTeardownSystem", Kind::Own, {}, &RoomTeardown}};
    } else if (mode == BattleMode::Assault || mode == BattleMode::Clash || mode == BattleMode::Nightmare ||
               mode == BattleMode::Abyss) {
        const std::string teardown =
            mode == BattleMode::Abyss ? "AbyssBattleStateTeardownSystem" : "RoomTypeBattleStateTeardownSystem";
        // The pattern has to be laid out before the room-type flow is put over it, since the flow
        // replaces places by index. The generic combat rule remains in force for these four modes.
        w = PatternWiring(keep, name, name, name, teardown, name + "StateReadyTransitionOnEnterSystem");
        UseRoomTypeFlow(w, &RoomReady);
    } else if (IsIncident(mode)) {
        // The three incidents share the names of their ready, victory and defeat places, while the
        // combat and Ready enter places are named after the battle itself.
        w = PatternWiring(keep, "IncidentBattle", name, "IncidentBattle", "RoomTypeBattleStateTeardownSystem",
                          name + "StateReadyTransitionOnEnterSystem");
        // Essence is what remains when the mode is neither gold nor crystal. A further incident
        // mode would silently run the essence systems unless it is told apart here.
        const bool gold = mode == BattleMode::IncidentGold;
        const bool crystal = mode == BattleMode::IncidentCrystal;
        UseRoomTypeFlow(w, gold      ? &Own<IncidentGoldBattleStateReadyTransitionOnEnterSystem>
                           : crystal ? &Own<IncidentCrystalBattleStateReadyTransitionOnEnterSystem>
                                     : &Own<IncidentEssenceBattleStateReadyTransitionOnEnterSystem>);
        // State 1 is the combat place: each incident brings its own rule for the end of the fight
        // in place of the generic one.
        w.states[1].kind = Kind::Own;
        w.states[1].make = gold      ? &Own<IncidentGoldBattleStateCombatSystem>
                           : crystal ? &Own<IncidentCrystalBattleStateCombatSystem>
                                     : &Own<IncidentEssenceBattleStateCombatSystem>;
        // Enter 3 is the Defeat enter, which `UseRoomTypeFlow` leaves generic and the incidents
        // replace.
        w.enters[3].kind = Kind::Own;
        w.enters[3].make = &Own<IncidentBattleStateDefeatTransitionOnEnterSystem>;
    } else if (mode == BattleMode::Test) {
        // The test battle has no state system for Combat, Victory or Defeat, so an empty team or a
        // spent time limit does not end it through the generic rule.
        w.states = {{"TestBattleStateReadySystem", Kind::Own, {}, &Own<TestBattleStateReadySystem>},
                    {"TestBattleStateRestartSystem", Kind::Own, {}, &Own<TestBattleStateRestartSystem>},
                    {"TestBattleStateTeardownSystem", Kind::Own, {}, &Own<TestBattleStateTeardownSystem>}};
        w.exits = {{"MainBattleStateRestartTransitionOnExitSystem", Kind::RestartExit}};
        w.enters = {{"TestBattleStateReadyTransitionOnEnterSystemBase", Kind::Own, {},
                     &Own<TestBattleStateReadyTransitionOnEnterSystemBase>},
                    // The test battle restarts through the main battle's own entry, which
                    // also announces the restart.
                    {"MainBattleStateRestartTransitionOnEnterSystem", Kind::Own, {}, &Own<MainBattleStateRestartTransitionOnEnterSystem>},
                    {"BattleStateCombatTransitionOnEnterSystem", Kind::CombatEnter}};
    } else {
        // A name of no mode of its own runs the generic machine under its name.
        w = PatternWiring(keep, name, name, name, "BattleStateTeardownSystem", name + "StateReadyTransitionOnEnterSystem");
    }
    return w;
}

using Side = BattleStateTransitionSystem::Side;

// Builds a new system for a place on each call. An empty place still yields a system under its
// name, so the feature keeps the full sequence of places even where a mode has nothing to do.
std::unique_ptr<Ecs::ISystem> Make(ManagerEnv& env, const Place& p) {
    switch (p.kind) {
        case Kind::Empty: return std::make_unique<Battle::Systems::PendingSystem>(p.name);
        case Kind::Ready: return std::make_unique<BattleStateReadySystem>(env);
        case Kind::Combat: return std::make_unique<BattleStateCombatSystem>(env);
        case Kind::Prepare: return std::make_unique<BattleStatePrepareSystem>(env);
        case Kind::Continue: return std::make_unique<BattleStateContinueSystem>(env);
        case Kind::RestartState: return std::make_unique<BattleStateRestartSystem>(env);
        case Kind::Exit: return std::make_unique<BattleStateTransitionSystem>(env, p.state, Side::Exit);
        case Kind::Enter: return std::make_unique<BattleStateTransitionSystem>(env, p.state, Side::Enter);
        case Kind::CombatEnter: return std::make_unique<BattleStateCombatTransitionOnEnterSystem>(env);
        case Kind::RestartExit: return std::make_unique<BattleStateRestartTransitionOnExitSystem>(env);
        case Kind::Own: return p.make(env);
    }
    return nullptr;
}

}  // namespace

BattleStateSystems::BattleStateSystems(ManagerEnv& env) : Feature("BattleStateSystems") {
    const std::string name = env.battleName;
    const std::optional<BattleMode> mode = GameConsts::BattleModeOf(name);
    // 1-2. The mode's initialiser and background. The main and idle battles keep their state
    // entity over activations; every other mode starts from a fresh one.
    const bool incident = IsIncident(mode);
    // The three incidents share one background name; the other battles put their own name in
    // front.
    const std::string background = incident ? "IncidentBattleBackgroundSettingSystem" : name + "BackgroundSettingSystem";
    if (mode == BattleMode::Test) {
        AddNamed("TestBattleStateInitializeSystem", std::make_unique<TestBattleStateInitializeSystem>(env));
        AddNamed(background, std::make_unique<TestBattleBackgroundSettingSystem>(env));
    } else if (mode == BattleMode::Main) {
        AddNamed("MainBattleStateInitializeSystem", std::make_unique<MainBattleStateInitializeSystem>(env));
        AddNamed(background, std::make_unique<MainBattleBackgroundSettingSystem>(env));
    } else if (mode == BattleMode::Idle) {
        AddNamed("IdleBattleStateInitializeSystem", std::make_unique<IdleBattleStateInitializeSystem>(env));
        AddNamed(background, std::make_unique<IdleBattleBackgroundSettingSystem>(env));
    } else if (mode == BattleMode::Arena) {
        AddNamed("ArenaBattleStateInitializeSystem",
                 std::make_unique<RoomTypeBattleStateInitializeSystem>(env, GameEnums::PartyType::Arena));
        AddNamed(background, std::make_unique<ArenaBattleBackgroundSettingSystem>(env));
    } else if (const auto room = RoomSetupOf(mode)) {
        AddNamed(name + "StateInitializeSystem", std::make_unique<RoomTypeBattleStateInitializeSystem>(env, room->party));
        AddNamed(background, std::make_unique<RoomTypeBackgroundSettingSystem>(env, room->background));
    } else {
        AddNamed(name + "StateInitializeSystem",
                 std::make_unique<BattleStateInitializeSystem>(env, mode == BattleMode::Main || mode == BattleMode::Idle));
        AddNamed(background, std::make_unique<Battle::Systems::PendingSystem>(background));
    }
    // 3. Restart requests, except where a battle takes none.
    if (mode != BattleMode::Arena && mode != BattleMode::Room && mode != BattleMode::Eclipse) {
        // Added ahead of the delay and the state systems, so a request handled here is seen by
        // them within the same tick.
        AddNamed("RestartSystem", std::make_unique<RestartSystem>(env));
    }
    // 4. The delay.
    AddNamed("BattleStateTransitionDelaySystem", std::make_unique<BattleStateTransitionDelaySystem>(env));
    // Has to be declared before the wiring and outlive the loops below, because the rows of a
    // pattern wiring point into its strings.
    Names keep;
    const Wiring w = WiringOf(name, keep);
    // 5. The mode's state systems.
    for (const Place& p : w.states) AddNamed(p.name, Make(env, p));
    // 6-7. Every exit before every enter.
    AddNamed("BattleStateReadyTransitionOnExitSystem",
             std::make_unique<BattleStateTransitionSystem>(env, BattleState::Ready, Side::Exit));
    // With the exits in front, a change from Combat to Victory clears the Combat flag before it
    // sets the Victory one, and a restart has cleared the field before the Ready enter fills it
    // again.
    AddNamed("BattleStateCombatTransitionOnExitSystem",
             std::make_unique<BattleStateTransitionSystem>(env, BattleState::Combat, Side::Exit));
    for (const Place& p : w.exits) AddNamed(p.name, Make(env, p));
    // 8. The enters.
    for (const Place& p : w.enters) AddNamed(p.name, Make(env, p));
    // 9-11. The teardown notice, the time limit and the transition cleanup.
    if (mode != BattleMode::Room && mode != BattleMode::Eclipse) {
        // The mode tables contain no Teardown enter, so it is this system that sets the flag a
        // mode's teardown system waits for. That system stands earlier in the feature and so first
        // sees the flag on the following tick.
        AddNamed("BattleStateTeardownTransitionOnEnterSystem", std::make_unique<BattleStateTeardownTransitionOnEnterSystem>(env));
    }
    // Stands after the state systems, so a change made to the time limit here is tested by the
    // combat rule on the next tick.
    AddNamed("CombatTimeLimitSystem", MakeCombatTimeLimitSystem(env));
    // The transition has to last until the exits and enters have seen it; removed any earlier, it
    // would fail their filter and the state would not change.
    AddNamed("BattleStateTransitionCleanupSystem", std::make_unique<BattleStateTransitionCleanupSystem>(env));
}

void BattleStateSystems::AddNamed(const std::string& name, std::unique_ptr<Ecs::ISystem> system) {
    // The name is stored in the same step as the system is added, so position i in `names_`
    // belongs to the i-th system. Adding a system past this method would shift that match.
    names_.push_back(name);
    Add(std::move(system));
}

}  // namespace Battle::Manager
