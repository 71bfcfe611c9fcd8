/*
 * Builds the systems that bring units onto the field. The usual path has two halves joined by the
 * spawner entity: a list system fills the spawner's queue, and a firing system makes the first
 * queued unit when the timer has run out, re-arms the timer and drops the request, which collects
 * the spawner again. In battles with enemy groups, systems listening for deaths keep the counts
 * and hurry the next group by setting its list timer to 0. Wave, counters, boss and time limit are
 * shared through the battle manager. Each factory returns one system, and the battle's step
 * context must outlive it.
 */
#include "game/battle/spawn/SpawnerSystems.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/BattleModes.h"
#include "game/base/EnumNames.h"
#include "game/base/GameConsts.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/viewdata/BattleEnums.h"
#include "game/viewdata/FieldConfig.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "game/battle/spawn/SpawnPlan.h"
#include "game/meta/EntityService.h"
#include "game/protocol/BattleSpawn.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldServices.h"

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace Battle::Spawn {

using GameEnums::TeamType;

namespace {

// ---- shared pieces ----

WorldContext& WorldOf(StepContext& s) {
    // The step's own World is preferred and the logic environment's is the fallback. Having
    // neither is an error, so callers get a reference.
    WorldContext* world = s.world != nullptr ? s.world : s.Logic().env().world;
    if (world == nullptr) throw ZRException("The battle " + s.battleName + " has no World context to spawn from");
    return *world;
}

// Checks the entity, its component and the row pointer in one place, so callers can go straight to
// worldGDUnit().GDUnit.
WorldEntity& WorldUnit(StepContext& s, std::int32_t worldEid) {
    WorldEntity* unit = ContextsExtensions::GetEntityWithId(WorldOf(s), worldEid);
    if (unit == nullptr || !unit->hasWorldGDUnit() || unit->worldGDUnit().GDUnit == nullptr) {
        throw ZRException("A spawn record names the missing World unit " + std::to_string(worldEid));
    }
    return *unit;
}

Meta::IEntityService& Factory(StepContext& s) {
    Meta::IEntityService* factory = s.Logic().env().entityService;
    if (factory == nullptr) throw ZRException("The battle " + s.battleName + " has no battle-entity factory");
    return *factory;
}

Meta::IEngineAssetService* Assets(StepContext& s) { return s.Logic().env().assets; }

/// The spawners' collector: any of the three components added or replaced.
const Ecs::Matcher& SpawnerTrigger() {
    // Built once and shared by the systems that use it. An entity must hold all three components
    // to be collected, so a spawner without a Timer rests even if its queue is full.
    static const Ecs::Matcher m = Ecs::Matcher::AllOf(
        {&BattleMatcher::BattleUnitSpawner(), &BattleMatcher::BattleUnitSpawnList(), &BattleMatcher::Timer()});
    return m;
}

// A missing Timer means not due, while exactly 0 is due. Setting a timer to 0 is therefore the way
// to make a spawner fire as soon as it is collected.
bool Due(const BattleEntity& e) { return e.hasTimer() && e.timer().Value <= 0.0f; }
bool HasQueue(const BattleEntity& e) { return e.hasBattleUnitSpawnList() && !e.battleUnitSpawnList().List.empty(); }

/// Timer := Timer + CoolTime: what the timer ran below 0 is carried over.
void Rearm(BattleEntity& spawner) { spawner.ReplaceTimer(spawner.timer().Value + spawner.battleUnitSpawner().CoolTime); }

/// Drops the first request and writes the queue back (which collects the spawner again). The
/// list is edited where it is, so its buffer serves the next requests.
void PopFront(BattleEntity& spawner) {
    // Erasing from an empty list is undefined, so callers must know that the queue holds a
    // request. The due filters and the queue test in the idle spawner see to that.
    spawner.EditBattleUnitSpawnList([](UnitSpawnListComponent& queue) { queue.List.erase(queue.List.begin()); });
}

// A unit without a game-data row gets a delay of 0.
float AtkDelayOf(const BattleEntity& unit) {
    const auto* gd = unit.hasBattleGDUnit() ? unit.battleGDUnit().GDUnit : nullptr;
    return gd != nullptr ? gd->atkDelay_s : 0.0f;
}

// Creates the collector on the battle at construction and keeps the step context by reference for
// the filters and actions to work with.
class SpawnerSystemBase : public Ecs::ReactiveSystem<BattleEntity> {
public:
    SpawnerSystemBase(StepContext& step, const Ecs::Matcher& trigger)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(trigger)), step_(step) {}

protected:
    StepContext& step_;
};

/// A reactive system written as a filter and a per-entity action.
class LambdaReactive final : public SpawnerSystemBase {
public:
    using FilterFn = std::function<bool(StepContext&, BattleEntity&)>;
    using ExecuteFn = std::function<void(StepContext&, std::vector<BattleEntity*>&)>;
    LambdaReactive(StepContext& step, const Ecs::Matcher& trigger, FilterFn filter, ExecuteFn execute)
        : SpawnerSystemBase(step, trigger), filter_(std::move(filter)), execute_(std::move(execute)) {}

protected:
    // Disabled entities are dropped before the given filter is called, so the filters in this file
    // do not ask for that themselves.
    bool Filter(BattleEntity* e) override { return e->isEnabled() && filter_(step_, *e); }
    // The action gets the whole batch. A return inside it therefore ends the work for the
    // remaining entities too, unlike in an action passed through Reactive.
    void ExecuteEntities(std::vector<BattleEntity*>& entities) override { execute_(step_, entities); }

private:
    FilterFn filter_;
    ExecuteFn execute_;
};

// For work that runs on each Execute and not on a change. Any state it needs between steps lives
// in the captures of the function it was given.
class LambdaExecute final : public Ecs::IExecuteSystem {
public:
    LambdaExecute(StepContext& step, std::function<void(StepContext&)> run) : step_(step), run_(std::move(run)) {}
    void Execute() override { run_(step_); }

private:
    StepContext& step_;
    std::function<void(StepContext&)> run_;
};

// Wraps a per-entity action in the loop over the batch. A return in such an action skips the rest
// for that entity alone, and the next one is still handled.
std::unique_ptr<Ecs::ISystem> Reactive(StepContext& step, const Ecs::Matcher& trigger, LambdaReactive::FilterFn filter,
                                       std::function<void(StepContext&, BattleEntity&)> each) {
    return std::make_unique<LambdaReactive>(step, trigger, std::move(filter),
                                            [each = std::move(each)](StepContext& s, std::vector<BattleEntity*>& es) {
                                                for (BattleEntity* e : es) each(s, *e);
                                            });
}

/// The enemy firing rule: one enemy straight from the entity service (no spawner boost, no
/// custom hit points), the stage boss published; `customize` runs before the request is
/// dropped from the queue.
BattleEntity* FireEnemy(StepContext& s, BattleEntity& spawner, const std::function<void(BattleEntity&)>& customize) {
    // With a CoolTime of 0.5 and a timer at -0.02, the next unit is due after 0.48, so a step that
    // comes late does not stretch the whole queue.
    Rearm(spawner);
    // A copy of the request, which stays valid whatever is done to the list until the request is
    // dropped at the end.
    const UnitSpawnData data = spawner.battleUnitSpawnList().List.front();
    WorldEntity& worldUnit = WorldUnit(s, data.WorldEid);
    // The factory gets the World unit as well as its row id, so the battle unit is made for that
    // World unit and not from the id alone.
    BattleEntity* unit = Factory(s).CreateEnemyUnit(*s.battle, worldUnit.worldGDUnit().GDUnit->id, data.GenPos,
                                                    data.IsBoss, &worldUnit);
    if (data.IsBoss) s.manager->ReplaceBtlMgrStageBossAppeared(unit->id().Value);
    // An empty function is allowed and skipped, which the plain room spawner makes use of.
    if (customize) customize(*unit);
    PopFront(spawner);
    return unit;
}

// The components are asked for again although the collector demanded them, because an entity may
// have changed between being collected and being filtered. The queue test also protects the
// front() and erase in the action.
bool IsEnemyDue(StepContext&, BattleEntity& e) {
    return e.hasBattleUnitSpawner() && e.hasBattleTeam() && e.battleTeam().Value == TeamType::Enemy && HasQueue(e) &&
           Due(e);
}

bool IsDueEitherTeam(StepContext&, BattleEntity& e) { return e.hasBattleUnitSpawner() && HasQueue(e) && Due(e); }

/// The plain firing rule (SpawnUnit through the logic service), with the user team's entry
/// skill after the last unit of its list.
BattleEntity* FirePlain(StepContext& s, BattleEntity& spawner, bool rearm = true) {
    if (rearm) Rearm(spawner);
    // The request is read but stays in the queue. The caller must drop it with PopFront
    // afterwards, or the same World unit would be spawned again when the timer next runs out.
    const UnitSpawnData data = spawner.battleUnitSpawnList().List.front();
    // Read while the current request is still queued, so a size of 1 means that this is the last
    // unit.
    const bool last = spawner.battleUnitSpawnList().List.size() == 1;
    BattleEntity* unit = s.Logic().SpawnUnit(data, spawner);
    if (spawner.battleTeam().Value == TeamType::User && last) TriggerUserEntrySkill(*s.battle);
    return unit;
}

/// The team's spawners into `result` (a buffer the caller keeps, so a spawn allocates nothing).
void SpawnersOf(BattleContext& battle, TeamType team, std::vector<BattleEntity*>& result) {
    // The result is emptied first, so a kept buffer cannot bring in spawners from an earlier call.
    result.clear();
    // The group is walked in place (a snapshot of it would be a list per spawn again).
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleUnitSpawner())) {
        if (e->hasBattleTeam() && e->battleTeam().Value == team) result.push_back(e);
    }
}

}  // namespace

// Takes the first match in group order and returns null when the team has no spawner, which
// callers have to handle.
BattleEntity* FirstSpawner(BattleContext& battle, TeamType team) {
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleUnitSpawner())) {
        if (e->hasBattleTeam() && e->battleTeam().Value == team) return e;
    }
    return nullptr;
}

void TriggerUserEntrySkill(BattleContext& battle) {
    // Walks a list of the instances and stops at the first entry skill of the user team, so one
    // call starts at most one skill even if several instances qualify.
    for (BattleEntity* inst : battle.GetGroup(BattleMatcher::BattleGlobalSkillInst()).GetEntities()) {
        const auto& skill = inst->battleGlobalSkillInst();
        if (skill.Team != TeamType::User || skill.GlobalSkill == nullptr || !skill.GlobalSkill->IsEntryTypeSkill()) continue;
        // The record and team are taken out of the component before any entity is created, so the
        // lines below do not depend on the reference into it.
        const GameData::JsonObject::GlobalSkill* record = skill.GlobalSkill;
        const TeamType team = skill.Team;
        // Two entities with different lives: this one carries the trigger and waits out the
        // record's effectDelay, while the second is an event already marked as destroyed when it
        // is made, a one-off notice for listeners.
        BattleEntity* triggered = battle.CreateEntity();
        triggered->AddBattleGlobalSkillTriggered(TeamType::User, record);
        triggered->AddBattleTimerGlobalSkillPreDelay(record->effectDelay);
        BattleEntity* event = battle.CreateEntity();
        event->AddBattleEventGlobalSkillTriggered(record->id, team);
        event->isBattleDestroyed(true);
        return;
    }
}

// ---- every battle ----

std::unique_ptr<Ecs::ISystem> MakeUserUnitInitialSpawnListGenSystem(StepContext& step) {
    // Collected when the spawner component is added or replaced, so replacing that component on a
    // user spawner, for example to change its CoolTime, makes this system generate the list anew.
    return Reactive(
        step, BattleMatcher::BattleUnitSpawner(),
        [](StepContext&, BattleEntity& e) {
            return e.hasBattleUnitSpawner() && e.hasPosition() && e.hasBattleTeam() &&
                   e.battleTeam().Value == TeamType::User;
        },
        [](StepContext& s, BattleEntity& spawner) { s.Logic().GenerateSpawnListForPlayableUnit(spawner); });
}

// One unit is made per collected spawner. Dropping the request writes the queue, which collects
// the spawner again, and the re-armed timer then holds back the next unit. For a queue of three,
// the entry skill goes off with the third.
std::unique_ptr<Ecs::ISystem> MakeUserUnitSpawnerSystem(StepContext& step) {
    return Reactive(
        step, SpawnerTrigger(),
        [](StepContext&, BattleEntity& e) {
            return e.hasBattleUnitSpawner() && e.hasBattleTeam() && e.battleTeam().Value == TeamType::User && HasQueue(e) &&
                   Due(e);
        },
        [](StepContext& s, BattleEntity& spawner) {
            FirePlain(s, spawner);
            PopFront(spawner);
        });
}

std::unique_ptr<Ecs::ISystem> MakeUnitSpawnerSystem(StepContext& step) {
    // Differs from the user-only system in its filter alone. FirePlain itself keeps the entry
    // skill to the user team, so enemy queues can run out here without starting it.
    return Reactive(step, SpawnerTrigger(), IsDueEitherTeam, [](StepContext& s, BattleEntity& spawner) {
        FirePlain(s, spawner);
        PopFront(spawner);
    });
}

// ---- wave groups, rooms, idle and test battles ----

std::unique_ptr<Ecs::ISystem> MakeGroupEnemyUnitSpawnerSystem(StepContext& step) {
    return Reactive(step, SpawnerTrigger(), IsEnemyDue, [](StepContext& s, BattleEntity& spawner) {
        // FireEnemy drops the request before it returns, so the queue test further down sees
        // whether this was the group's last unit.
        FireEnemy(s, spawner, [&spawner](BattleEntity& unit) {
            // The stamp ties the unit to its group. When it dies, the system that starts the next
            // group passes over units without it, and they lower no count.
            if (spawner.hasBattleSpawnerSpawnGroupIndex()) {
                unit.ReplaceBattleUnitSpawnGroupIndex(spawner.battleSpawnerSpawnGroupIndex().Value);
            }
        });
        // The next group follows groupGap seconds after the last unit of this one entered,
        // unless this one is wiped out sooner.
        if (!spawner.battleUnitSpawnList().List.empty() || !spawner.hasBattleSpawnerSpawnGroupIndex() ||
            !spawner.hasBattleEnemyGroupSpawnerGroupWorldEids()) {
            return;
        }
        // Only a group that has a successor arms the list timer: of three groups, indexes 0 and 1
        // do and index 2 does not. Arming it after the last would make the list system ask for a
        // group that is not there and throw.
        const auto groups = static_cast<std::int32_t>(spawner.battleEnemyGroupSpawnerGroupWorldEids().Value.size());
        if (spawner.battleSpawnerSpawnGroupIndex().Value < groups - 1) {
            const auto& wave = s.manager->hasBtlMgrWave() ? s.manager->btlMgrWave().WaveSpawnGen : nullptr;
            if (wave == nullptr) throw ZRException("The battle " + s.battleName + " has enemy groups but no wave");
            spawner.ReplaceBattleTimerGroupEnemySpawnListGen(wave->groupGap);
        }
    });
}

// Turns the next enemy group into a queue when the list timer has run out. The checks come before
// the spawner is written, so a plan that does not fit leaves the old group index, CoolTime and
// queue in place.
std::unique_ptr<Ecs::ISystem> MakeGroupEnemyUnitSpawnListGenSystem(StepContext& step) {
    return Reactive(
        step, BattleMatcher::BattleTimerGroupEnemySpawnListGen(),
        [](StepContext&, BattleEntity& e) {
            return e.hasBattleTimerGroupEnemySpawnListGen() && e.battleTimerGroupEnemySpawnListGen().Value <= 0.0f &&
                   e.hasTimer();
        },
        [](StepContext& s, BattleEntity& spawner) {
            // A missing wave or missing group ids is an error here, because a list timer that has
            // run out promises a group to spawn.
            const auto wave = s.manager->hasBtlMgrWave() ? s.manager->btlMgrWave().WaveSpawnGen : nullptr;
            if (wave == nullptr || !spawner.hasBattleEnemyGroupSpawnerGroupWorldEids()) {
                throw ZRException("The battle " + s.battleName + " has no wave groups to spawn");
            }
            // The shared pointer is held to the end of the action, since the reference taken from
            // it would dangle if the config were released meanwhile.
            const std::shared_ptr<const EnemyGroupPositionConfig> heldFormation =
                EnemyGroupPositionConfig::Get(Assets(s));
            const EnemyGroupPositionConfig& formation = *heldFormation;
            // The stored index is that of the group queued last, so the next one is one higher. A
            // spawner without the index has not queued a group yet and starts at 0.
            const std::int32_t g =
                spawner.hasBattleSpawnerSpawnGroupIndex() ? spawner.battleSpawnerSpawnGroupIndex().Value + 1 : 0;
            // A plan whose groups do not fit the formation is refused before any of it spawns.
            if (g == 0) CheckWaveFitsFormation(*wave, formation.SpawnPos.size());
            const auto& groupIds = spawner.battleEnemyGroupSpawnerGroupWorldEids().Value;
            if (g < 0 || static_cast<std::size_t>(g) >= groupIds.size()) {
                throw ZRException("The battle " + s.battleName + " has no enemy group " + std::to_string(g));
            }
            const ZR::Res::GroupSpawnBase& group = wave->GetGroup(g);
            // Read in place: nothing below changes the spawner's group lists.
            const std::vector<std::int32_t>& ids = groupIds[static_cast<std::size_t>(g)];
            // The wave was checked by its own unit counts at group 0. This checks the World ids
            // actually held for the group, because each index in that list needs its own place in
            // the formation.
            if (ids.size() > formation.SpawnPos.size()) {
                throw ZRException("The spawn plan is refused: enemy group " + std::to_string(g) + " holds " +
                                  std::to_string(ids.size()) + " units, but an enemy group has only " +
                                  std::to_string(formation.SpawnPos.size()) + " spawn positions");
            }
            spawner.ReplaceBattleSpawnerSpawnGroupIndex(g);
            // The group's unit gap becomes the CoolTime, which Rearm adds after each unit. It has
            // to be set before the queue is written, so that the group fires at its own pace.
            spawner.ReplaceBattleUnitSpawner(group.UnitGap());
            // The enemy party's member-bound passive effects follow the new group.
            WorldContext& world = WorldOf(s);
            // Passive effects are an extra: with a service, the party type or the party missing,
            // the step is skipped and the group still spawns, unlike the missing wave above.
            if (world.hasWorldWorldInstService() && world.worldWorldInstService().instance != nullptr &&
                world.hasWorldUnitHelperService() && world.worldUnitHelperService().instance != nullptr &&
                s.manager->hasBtlMgrPartyType()) {
                const std::string partyID = ZR::EnumToString(s.manager->btlMgrPartyType().Value);
                if (WorldEntity* party = world.worldWorldInstService().instance->GetEnemyParty(partyID)) {
                    world.worldUnitHelperService().instance->UpdatePassiveEffectByEnemyPartyMemberChange(*party);
                }
            }
            // Built in a list kept on this thread, then written over the held spawn list.
            thread_local std::vector<UnitSpawnData> queue;
            // The list is shared by the battles that run on this thread and still holds the group
            // built last, so it must be emptied before use. Clearing keeps its memory.
            queue.clear();
            LogicService& logic = s.Logic();
            for (std::size_t i = 0; i < ids.size(); ++i) {
                // The loop index is the unit's place in the formation, so the order of the ids
                // decides who stands where.
                queue.emplace_back(ids[i], false, logic.GetGenPosForGroupEnemy(s.battleName, spawner, static_cast<std::int32_t>(i)),
                                   -1);
            }
            // The boss is the last id of the last group. With three groups, and ids 11, 12 and 13
            // in group 2, unit 13 is marked. Groups 0 and 1 are left unmarked even though the wave
            // has a boss.
            const auto groups = static_cast<std::int32_t>(wave->Groups().size());
            if (wave->IsBossValid() && g == groups - 1 && !queue.empty()) queue.back().IsBoss = true;
            if (spawner.hasBattleUnitSpawnList()) {
                spawner.EditBattleUnitSpawnList([](auto& c) { c.List.assign(queue.begin(), queue.end()); });
            } else {
                spawner.ReplaceBattleUnitSpawnList(queue);
            }
        });
}

// The firing rule as it stands, with an empty function for the customizing step: the unit appears
// at its queued position and gets no further marks.
std::unique_ptr<Ecs::ISystem> MakeRoomEnemyUnitSpawnerNormalSystem(StepContext& step) {
    return Reactive(step, SpawnerTrigger(), IsEnemyDue,
                    [](StepContext& s, BattleEntity& spawner) { FireEnemy(s, spawner, {}); });
}

// Follows the same order as FireEnemy, but is written out because the position has to be settled
// before the unit is made, and FireEnemy's hook runs after that.
std::unique_ptr<Ecs::ISystem> MakeRoomEnemyUnitSpawnerSlimeRainSystem(StepContext& step) {
    return Reactive(step, SpawnerTrigger(), IsEnemyDue, [](StepContext& s, BattleEntity& spawner) {
        Rearm(spawner);
        const UnitSpawnData data = spawner.battleUnitSpawnList().List.front();
        WorldEntity& worldUnit = WorldUnit(s, data.WorldEid);
        const auto* gd = worldUnit.worldGDUnit().GDUnit;
        Vector2 pos = data.GenPos;
        if (gd->appearMotion) {
            // A unit that falls onto the field lands anywhere between the two spawn columns.
            BattleEntity* user = FirstSpawner(*s.battle, TeamType::User);
            BattleEntity* enemy = FirstSpawner(*s.battle, TeamType::Enemy);
            if (user == nullptr || enemy == nullptr || !user->hasPosition() || !enemy->hasPosition()) {
                throw ZRException("The battle " + s.battleName + " has no spawn columns to rain a unit between");
            }
            // Stays 2 units inside each column: with the user column at -8 and the enemy column at
            // 10, x falls between -6 and 8. It comes from the battle's stream, and units without
            // an appear motion make no draw here.
            pos.x = s.random->Float(s.battleName, user->position().Value.x + 2.0f, enemy->position().Value.x - 2.0f);
        }
        BattleEntity* unit = Factory(s).CreateEnemyUnit(*s.battle, gd->id, pos, data.IsBoss, &worldUnit);
        if (data.IsBoss) s.manager->ReplaceBtlMgrStageBossAppeared(unit->id().Value);
        PopFront(spawner);
    });
}

// Queues the whole enemy party at once, in party order. It is collected whenever the enemy spawner
// component is added or replaced, and each run writes a fresh list over the old one.
std::unique_ptr<Ecs::ISystem> MakeRoomTypeBattleEnemyUnitSpawnListGenSystem(StepContext& step) {
    return Reactive(
        step, BattleMatcher::BattleUnitSpawner(),
        [](StepContext&, BattleEntity& e) {
            return e.hasBattleUnitSpawner() && e.hasBattleTeam() && e.battleTeam().Value == TeamType::Enemy;
        },
        [](StepContext& s, BattleEntity& spawner) {
            if (!s.manager->hasBtlMgrPartyType()) throw ZRException("The battle " + s.battleName + " has no party type");
            const std::string key = ZR::EnumToString(s.manager->btlMgrPartyType().Value);
            LogicService& logic = s.Logic();
            std::vector<UnitSpawnData> queue;
            // With no party, or one without unit ids, the queue stays empty and is still written
            // below. Ids below 0 are empty places and get no request.
            if (const WorldEntity* party = logic.GetWorldParty(key, TeamType::Enemy); party && party->hasWorldPartyUnitEids()) {
                for (std::int32_t w : party->worldPartyUnitEids().Value) {
                    if (w >= 0) queue.emplace_back(w, false, logic.GetGenPos(s.battleName, spawner), -1);
                }
            }
            // The enemy party is made boss first.
            const auto& room = s.manager->btlMgrRoomInfo();
            // The queue is tested first because front() needs an element. The boss is marked at
            // the front here, whereas a wave group marks the back of its queue, so the two list
            // systems are not interchangeable.
            if (!queue.empty() && room.BattleSpawn != nullptr && s.manager->hasBtlMgrWave() &&
                room.BattleSpawn->GetWaveSpawn(s.manager->btlMgrWave().Wave).IsBossValid()) {
                queue.front().IsBoss = true;
            }
            spawner.ReplaceBattleUnitSpawnList(std::move(queue));
        });
}

// Both sides of an arena battle are lined up by the same rule: the enemy spawner gets its list
// from the call that serves the user's. A position is required before that call.
std::unique_ptr<Ecs::ISystem> MakeArenaBattleEnemyUnitSpawnListGenSystem(StepContext& step) {
    return Reactive(
        step, BattleMatcher::BattleUnitSpawner(),
        [](StepContext&, BattleEntity& e) {
            return e.hasBattleUnitSpawner() && e.hasPosition() && e.hasBattleTeam() && e.battleTeam().Value == TeamType::Enemy;
        },
        [](StepContext& s, BattleEntity& spawner) { s.Logic().GenerateSpawnListForPlayableUnit(spawner); });
}

// The entity with the Timer is merely the start signal and is not changed. When it runs out, each
// spawner with a team gets a speed.
std::unique_ptr<Ecs::ISystem> MakeArenaBattleBazaarCrowdMoveStartSystem(StepContext& step) {
    static const Ecs::Matcher trigger = Ecs::Matcher::AllOf({&BattleMatcher::Timer(), &BattleMatcher::BattleArenaBazaar()});
    return Reactive(
        step, trigger, [](StepContext&, BattleEntity& e) { return e.isBattleArenaBazaar() && e.hasTimer() && e.timer().Value <= 0.0f; },
        [](StepContext& s, BattleEntity&) {
            // Without a source of constants the speed is 0, so the spawners still receive a Speed
            // component but do not close in.
            const float speed = s.constant ? s.constant("BAZAAR_MOVE_SPEED") : 0.0f;
            for (BattleEntity* spawner : s.battle->GetGroup(BattleMatcher::BattleUnitSpawner()).GetEntities()) {
                if (!spawner->hasBattleTeam()) continue;
                // The signs differ so that the two columns approach each other: the user side
                // moves towards larger x and the other towards smaller x.
                spawner->ReplaceSpeed(spawner->battleTeam().Value == TeamType::User ? speed : -speed);
            }
        });
}

// Watches the distance between the moving columns in each step and ends their movement. It shares
// no variable with the start system: the Speed on the spawners is the signal between them.
std::unique_ptr<Ecs::ISystem> MakeArenaBattleBazaarCrowdControlSystem(StepContext& step) {
    return std::make_unique<LambdaExecute>(step, [](StepContext& s) {
        if (s.battle->isReadyToDeactivate()) return;
        const auto& spawners = s.battle->GetGroup(BattleMatcher::BattleUnitSpawner()).GetEntities();
        // The first spawner stands for all of them. Without a Speed the crowds have not started or
        // have already been stopped, so there is nothing to do.
        if (spawners.empty() || !spawners.front()->hasSpeed()) return;
        const BattleEntity* user = nullptr;
        const BattleEntity* enemy = nullptr;
        // Later spawners overwrite earlier ones, so with several on one side the last in the list
        // is measured.
        for (const BattleEntity* e : spawners) {
            if (!e->hasBattleTeam() || !e->hasPosition()) continue;
            (e->battleTeam().Value == TeamType::User ? user : enemy) = e;
        }
        if (user == nullptr || enemy == nullptr) return;
        // The crowds stop once the field is no wider than the minimum gap.
        const float gap = s.constant ? s.constant("BAZAAR_MIN_GAP") : 0.0f;
        // With a minimum gap of 4, columns at -2 and 1.5 are 3.5 apart and stop. Taking the
        // absolute value keeps the test right even if the columns have passed each other.
        if (gap >= std::fabs(user->position().Value.x - enemy->position().Value.x)) {
            // The loop runs over a copy, so that removing components cannot disturb the list being
            // walked.
            for (BattleEntity* e : std::vector<BattleEntity*>(spawners)) {
                if (e->hasSpeed()) e->RemoveSpeed();
            }
        }
    });
}

// Each death of a stamped enemy lowers its group's count, and may start the next group before the
// group gap has run out. The battle mode is read once, when the system is built.
std::unique_ptr<Ecs::ISystem> MakeStartNextEnemyGroupSpawnSystem(StepContext& step) {
    const bool clash = IsBattleMode(step.battleName, BattleMode::Clash);
    return Reactive(
        step, BattleMatcher::BattleUnitStateDead(),
        [](StepContext&, BattleEntity& e) {
            return e.isBattleUnitStateDead() && e.hasBattleTeam() && e.battleTeam().Value == TeamType::Enemy;
        },
        [clash](StepContext& s, BattleEntity& dead) {
            // Only units made by the group spawner belong to a group.
            if (!dead.hasBattleUnitSpawnGroupIndex()) return;
            BattleEntity* spawner = FirstSpawner(*s.battle, TeamType::Enemy);
            if (spawner == nullptr || !spawner->hasBattleSpawnerSpawnGroupIndex() ||
                !spawner->hasBattleEnemyGroupSpawnerGroupWorldEids() || !spawner->hasBattleEnemyGroupUnitLeftCount()) {
                return;
            }
            // `cur` is the group queued last and `g`, below, the group of the dead unit. They
            // differ when a straggler of an older group dies, which lowers that group's count
            // without emptying the current one.
            const std::int32_t cur = spawner->battleSpawnerSpawnGroupIndex().Value;
            const auto groups = static_cast<std::int32_t>(spawner->battleEnemyGroupSpawnerGroupWorldEids().Value.size());
            // The counts are read in place, the dead unit's group one less, and written back below.
            const std::vector<std::int32_t>& held = spawner->battleEnemyGroupUnitLeftCount().Value;
            const std::int32_t g = dead.battleUnitSpawnGroupIndex().Value;
            const bool counted = g >= 0 && static_cast<std::size_t>(g) < held.size();
            // Answers as if the death were already counted, though the stored list is lowered only
            // at the end. An index off the list gives -1, which matches neither 0 nor 1 and so
            // starts nothing.
            auto leftOf = [&held, counted, g](std::int32_t i) {
                if (i < 0 || static_cast<std::size_t>(i) >= held.size()) return -1;
                return held[static_cast<std::size_t>(i)] - (counted && i == g ? 1 : 0);
            };
            // There must be a next group to start: a wave of one group has none, also in the
            // clash battle's early start.
            const bool hasNext = cur < groups - 1;
            bool start;
            if (clash && cur == 0) {
                // In a clash battle the second group comes while one unit of the first is still
                // alive: from a count of 3, the second death leaves 1 and starts it. From then on
                // a group must be down to 0.
                start = hasNext && leftOf(0) == 1;
            } else {
                start = hasNext && leftOf(cur) == 0;
            }
            // Replaces whatever is left of the group gap. At 0 the list system's filter accepts
            // the spawner, which then queues the next group.
            if (start) spawner->ReplaceBattleTimerGroupEnemySpawnListGen(0.0f);
            // Must follow the decision above: leftOf reads this same list and would take the dead
            // unit off twice if the count were lowered first.
            spawner->EditBattleEnemyGroupUnitLeftCount([counted, g](auto& left) {
                if (counted) left.Value[static_cast<std::size_t>(g)] -= 1;
            });
        });
}

// Starts a new spawn cycle once the enemy entry count is missing or back at 0. The spawner buffer
// lives in the function and is reused from step to step.
std::unique_ptr<Ecs::ISystem> MakeIdleBattleEnemySpawnerControlSystem(StepContext& step) {
    return std::make_unique<LambdaExecute>(step, [spawners = std::vector<BattleEntity*>()](StepContext& s) mutable {
        if (s.ReadyToDeactivate() || !s.ManagerInCombat()) return;
        if (s.manager->hasBtlMgrUnitEnteredCount()) {
            const auto& running = s.manager->btlMgrUnitEnteredCount().Value;
            if (const auto it = running.find(TeamType::Enemy); it != running.end() && it->second != 0) return;
        }
        // A new cycle: its whole count is written in advance (into the held map, which keeps its
        // nodes).
        const std::int32_t count = IdleBattleConfig::Get(Assets(s)).SpawnCount;
        // Writing the full count up front is what stops this system from starting another cycle in
        // the next step, before the first enemy is even on the field.
        if (BattleManagerEntity* holder = s.manager->btlMgrUnitEnteredCountEntity()) {
            holder->EditBtlMgrUnitEnteredCount([count](BtlMgr::UnitEnteredCountComponent& c) { c.Value[TeamType::Enemy] = count; });
        } else {
            std::unordered_map<TeamType, std::int32_t> entered;
            entered[TeamType::Enemy] = count;
            s.manager->ReplaceBtlMgrUnitEnteredCount(std::move(entered));
        }
        LogicService& logic = s.Logic();
        SpawnersOf(*s.battle, TeamType::Enemy, spawners);
        for (BattleEntity* spawner : spawners) {
            // The per-column counts restart at 0, since the idle spawner adds them up to see when
            // the cycle is complete.
            spawner->ReplaceBattleUnitSpawnedCount(0);
            // Spawners left with a timer are stopped before the default ones are started, so a
            // cycle opens at the default columns whichever column the last one ended at. The order
            // matters for a default spawner that still has a timer.
            if (spawner->hasTimer()) logic.DeactivateSpawner(*spawner);
            if (spawner->isBattleDefaultSpawner()) logic.ActivateSpawner(*spawner);
        }
    });
}

std::unique_ptr<Ecs::ISystem> MakeIdleBattleUnitSpawnerSystem(StepContext& step) {
    // The two sides follow different rules. An enemy column makes one unit, is deactivated and
    // hands the turn to another column until the cycle's count is reached. The user's spawner
    // simply re-arms its own timer. The action takes the whole batch so that it can keep its two
    // buffers between calls.
    return std::make_unique<LambdaReactive>(
        step, SpawnerTrigger(), IsDueEitherTeam,
        [enemySpawners = std::vector<BattleEntity*>(), others = std::vector<BattleEntity*>()](
            StepContext& s, std::vector<BattleEntity*>& spawners) mutable {
            if (s.ReadyToDeactivate()) return;
            for (BattleEntity* spawnerPtr : spawners) {
                BattleEntity& spawner = *spawnerPtr;
                if (!HasQueue(spawner)) continue;
                // The World unit of the first request is still on the field: wait untouched.
                const UnitSpawnData data = spawner.battleUnitSpawnList().List.front();
                // Nothing is written, so the request keeps its place and the timer stays run out.
                // The spawner is still due when it is next collected, and one World unit is not
                // put on the field twice.
                if (ContextsExtensions::GetEntityWithBattleUnitWorldEid(*s.battle, data.WorldEid) != nullptr) continue;
                const bool last = spawner.battleUnitSpawnList().List.size() == 1;
                LogicService& logic = s.Logic();
                logic.SpawnUnit(data, spawner);
                if (spawner.battleTeam().Value == TeamType::Enemy) {
                    // A missing count reads as 0. It is written before the columns are added up,
                    // so the total includes the unit just made.
                    const std::int32_t spawned =
                        (spawner.hasBattleUnitSpawnedCount() ? spawner.battleUnitSpawnedCount().Value : 0) + 1;
                    spawner.ReplaceBattleUnitSpawnedCount(spawned);
                    logic.DeactivateSpawner(spawner);
                    SpawnersOf(*s.battle, TeamType::Enemy, enemySpawners);
                    std::int32_t total = 0;
                    others.clear();
                    for (BattleEntity* e : enemySpawners) {
                        total += e->hasBattleUnitSpawnedCount() ? e->battleUnitSpawnedCount().Value : 0;
                        if (e != &spawner) others.push_back(e);
                    }
                    // With a SpawnCount of 5, the totals 1 to 4 pass the turn on and the fifth
                    // does not. No column then gets a timer from here until the next cycle begins.
                    if (total < IdleBattleConfig::Get(Assets(s)).SpawnCount) {
                        // With no other column the cycle goes on at this one (no draw).
                        BattleEntity* next = others.empty() ? &spawner : s.random->Element(s.battleName, others);
                        // The chosen column waits its own CoolTime, counted from now. Nothing is
                        // carried over, because its turn begins with this unit.
                        next->ReplaceTimer(next->battleUnitSpawner().CoolTime);
                    }
                } else {
                    Rearm(spawner);
                    // The list is refilled below when the spawner is endless, so the entry skill
                    // goes off again at the end of each pass through the stream.
                    if (last) TriggerUserEntrySkill(*s.battle);
                }
                // The rest of the queue, or the endless stream's again once it is spent, written
                // into the list's own buffer.
                spawner.EditBattleUnitSpawnList([&spawner](UnitSpawnListComponent& queue) {
                    queue.List.erase(queue.List.begin());
                    if (queue.List.empty() && spawner.hasBattleEndlessSpawner()) queue.List = spawner.battleEndlessSpawner().List;
                });
            }
        });
}

std::unique_ptr<Ecs::ISystem> MakeTestBattleUnitSpawnerSystem(StepContext& step) {
    return Reactive(step, SpawnerTrigger(), IsDueEitherTeam, [](StepContext& s, BattleEntity& spawner) {
        // Kept because the World unit is needed again after the battle unit has been made, for the
        // switches set on it.
        const std::int32_t worldEid = spawner.battleUnitSpawnList().List.front().WorldEid;
        BattleEntity* unit = FirePlain(s, spawner);
        const WorldEntity& world = WorldUnit(s, worldEid);
        // All three marks are written either way, true or false, so the battle unit mirrors the
        // World unit's switches as they stand when it is spawned.
        unit->isBattleTestUnitFreezeMove(world.isWorldUnitTestBattleMoveForbidden());
        unit->isBattleTestUnitFreezeNormalAttack(world.isWorldUnitTestBattleNormalAtkForbidden());
        unit->isBattleTestUnitFreezeSkillAttack(world.isWorldUnitTestBattleActiveSkillForbidden());
        // The scarecrow stands still and attacks on its own attack delay.
        const auto* gd = unit->hasBattleGDUnit() ? unit->battleGDUnit().GDUnit : nullptr;
        if (gd != nullptr && gd->id == "MON_TEST_SCARECROW") {
            unit->isBattleUnitScarecrowType(true);
            if (unit->hasSpeed()) unit->RemoveSpeed();
            unit->ReplaceBattleTimerUnitAtkDelay(AtkDelayOf(*unit));
        }
        PopFront(spawner);
    });
}

// ---- incident battles ----

std::unique_ptr<Ecs::ISystem> MakeIncidentGoldBattleEnemyUnitSpawnerSystem(StepContext& step) {
    // The incident boss mark set here is also what the damage accumulator filters by, so a unit
    // spawned without it would add nothing to the score.
    return Reactive(step, SpawnerTrigger(), IsEnemyDue, [](StepContext& s, BattleEntity& spawner) {
        FireEnemy(s, spawner, [](BattleEntity& unit) {
            // The damage boss never moves and waits one full attack delay before its first attack.
            unit.isBattleUnitIncidentDpsBoss(true);
            unit.isBattleUnitImmuneToAllExceptDOT(true);
            if (unit.hasSpeed()) unit.RemoveSpeed();
            unit.ReplaceBattleTimerUnitAtkDelay(AtkDelayOf(unit));
        });
    });
}

// Stamps each unit with the defence group its spawner is on. The deaths are counted by that stamp,
// and a unit without it would leave its group uncleared.
std::unique_ptr<Ecs::ISystem> MakeIncidentEssenceBattleEnemyUnitSpawnerSystem(StepContext& step) {
    return Reactive(step, SpawnerTrigger(), IsEnemyDue, [](StepContext& s, BattleEntity& spawner) {
        FireEnemy(s, spawner, [&spawner](BattleEntity& unit) {
            if (spawner.hasBattleSpawnerIncidentDefGroupIndex()) {
                unit.ReplaceBattleUnitIncidentDefGroupIndex(spawner.battleSpawnerIncidentDefGroupIndex().Value);
            }
        });
    });
}

// The default way to make a slime, used when no maker was supplied. The World is captured by
// reference, so the returned function must not outlive it.
SlimeWorldUnitMaker WorldServicesSlimeMaker(WorldContext& world) {
    return [&world](const GameData::JsonObject::RangedSpawnStep& step, const std::string& unitID, std::int32_t level,
                    const std::string& partyID) -> WorldEntity* {
        if (!world.hasWorldWorldInstService() || world.worldWorldInstService().instance == nullptr ||
            !world.hasWorldUnitHelperService() || world.worldUnitHelperService().instance == nullptr) {
            throw ZRException("The World services that make enemy units are not registered");
        }
        World::IWorldInstService& inst = *world.worldWorldInstService().instance;
        World::UnitHelperService& helper = *world.worldUnitHelperService().instance;
        WorldEntity* unit = inst.CreateWorldInstEnemyUnit(unitID, level, partyID);
        if (unit == nullptr) throw ZRException("The slime " + unitID + " has no unit row");
        // The order counts: the bonus data, the party membership and the party's passive effects
        // are settled first, and the stats are calculated last so that they can reflect all three.
        helper.AppendEnemyBonusData(*unit, step.unit_rarity, static_cast<float>(step.unit_atkFactor),
                                    static_cast<float>(step.unit_hpFactor), step.unit_gearGrade, step.unit_gearUpgrade);
        inst.JoinEnemyParty(unit, partyID);
        if (WorldEntity* party = inst.GetEnemyParty(partyID)) helper.UpdatePassiveEffectByEnemyPartyMemberChange(*party);
        helper.CalcAndReplaceAllUIStats(*unit, partyID);
        return unit;
    };
}

// Runs on changes of the current hit points. With 1000 at most, a fall to 940 reports 60, and
// healing back to 960 reports 40. The value is computed anew each time and not summed from hits,
// so a skipped change loses nothing.
std::unique_ptr<Ecs::ISystem> MakeIncidentDpsBossDmgAccumSystem(StepContext& step) {
    return Reactive(
        step, BattleMatcher::BattleCurHP(),
        [](StepContext&, BattleEntity& e) { return e.hasBattleCurHP() && e.isBattleUnitIncidentDpsBoss(); },
        [](StepContext& s, BattleEntity& boss) {
            // The damage taken so far, replaced (healing the boss lowers it).
            const auto max = boss.hasBattleFinalStatHP() ? static_cast<std::int64_t>(boss.battleFinalStatHP().Value) : 0;
            s.manager->ReplaceBtlMgrIncidentDpsAccum(max - static_cast<std::int64_t>(boss.battleCurHP().Value));
        });
}

std::unique_ptr<Ecs::ISystem> MakeIncidentCrystalBattleSlimeCountSystem(StepContext& step) {
    // A slime counts when its hit points are written below 1. The kill count made here selects the
    // spawn step in the crystal spawner, so it drives the difficulty as well as the score.
    return Reactive(
        step, BattleMatcher::BattleCurHP(),
        [](StepContext&, BattleEntity& e) { return e.hasBattleCurHP() && e.battleCurHP().Value < 1 && e.isBattleUnitIncidentSlime(); },
        [](StepContext& s, BattleEntity&) {
            const std::string& roomID = s.manager->btlMgrRoomInfo().RoomID;
            const auto* room = s.gameData != nullptr ? s.gameData->Get<GameData::JsonObject::RoomIncident>(roomID) : nullptr;
            if (room == nullptr || room->SpawnTable == nullptr || room->SpawnTable->GetLastStep() == nullptr) {
                throw ZRException("The game data has no ranged spawn table of the incident room " + roomID);
            }
            // The count stops where the table's last step begins.
            const std::int64_t cap = room->SpawnTable->GetLastStep()->minVal;
            // A missing count starts at 0. If the last step begins at 50, a count of 49 becomes 50
            // and stays there. The comparison is made in 64 bits before the result is narrowed.
            const std::int64_t count = s.manager->hasBtlMgrIncidentSlimeCount() ? s.manager->btlMgrIncidentSlimeCount().Value : 0;
            s.manager->ReplaceBtlMgrIncidentSlimeCount(static_cast<std::int32_t>(std::min(count + 1, cap)));
        });
}

std::unique_ptr<Ecs::ISystem> MakeIncidentEssenceBattleEnemyUnitSpawnListGenSystem(StepContext& step) {
    // Makes a whole defence group at once, World units first and then the queue, when the group
    // timer has run out. The table and the services are checked before the loop, so a bad setup
    // fails before any unit exists.
    return std::make_unique<LambdaReactive>(
        step, BattleMatcher::BattleTimerInciEsncEnemySpawnListGen(),
        [](StepContext&, BattleEntity& e) {
            return e.hasBattleTimerInciEsncEnemySpawnListGen() && e.battleTimerInciEsncEnemySpawnListGen().Value <= 0.0f &&
                   e.hasTimer();
        },
        [](StepContext& s, std::vector<BattleEntity*>& spawners) {
            const std::string& roomID = s.manager->btlMgrRoomInfo().RoomID;
            const auto* room = s.gameData != nullptr ? s.gameData->Get<GameData::JsonObject::RoomIncident>(roomID) : nullptr;
            if (room == nullptr || room->SpawnTable == nullptr || room->SpawnTable->GetLastStep() == nullptr) {
                throw ZRException("The game data has no ranged spawn table of the incident room " + roomID);
            }
            const auto& table = *room->SpawnTable;
            const std::int32_t lastIndex = table.GetLastStep()->index;
            WorldContext& world = WorldOf(s);
            if (!world.hasWorldWorldInstService() || world.worldWorldInstService().instance == nullptr ||
                !world.hasWorldUnitHelperService() || world.worldUnitHelperService().instance == nullptr) {
                throw ZRException("The World services that make enemy units are not registered");
            }
            World::IWorldInstService& inst = *world.worldWorldInstService().instance;
            World::UnitHelperService& helper = *world.worldUnitHelperService().instance;
            LogicService& logic = s.Logic();
            for (BattleEntity* spawner : spawners) {
                // After the group of the last step nothing more comes.
                std::int32_t g = 0;
                if (spawner->hasBattleSpawnerIncidentDefGroupIndex()) {
                    g = spawner->battleSpawnerIncidentDefGroupIndex().Value;
                    if (g == lastIndex) return;
                    ++g;
                }
                // The index is kept in two places for two readers: the spawner's is stamped on the
                // units it fires, and the manager's tells the death system which group was made
                // last.
                spawner->ReplaceBattleSpawnerIncidentDefGroupIndex(g);
                s.manager->ReplaceBtlMgrIncidentDefCurrentGroupIndex(g);
                // Groups count from 0 but the table is asked from 1: group 0 takes the step for
                // value 1, group 1 the step for value 2.
                const GameData::JsonObject::RangedSpawnStep* group = table.GetStepForValue(g + 1);
                if (group == nullptr) {
                    throw ZRException("The spawn table of " + roomID + " has no step for group " + std::to_string(g + 1));
                }
                const std::string partyID = ZR::EnumToString(s.manager->btlMgrPartyType().Value);
                std::vector<std::int32_t> made;
                for (const std::string& unitID : group->spawn1UnitIDs) {
                    WorldEntity* unit = inst.CreateWorldInstEnemyUnit(unitID, group->unitLevel, partyID);
                    if (unit == nullptr) throw ZRException("The essence group unit " + unitID + " has no unit row");
                    helper.AppendEnemyBonusData(*unit, group->unit_rarity, static_cast<float>(group->unit_atkFactor),
                                                static_cast<float>(group->unit_hpFactor), group->unit_gearGrade,
                                                group->unit_gearUpgrade);
                    inst.JoinEnemyParty(unit, partyID);
                    made.push_back(unit->id().Value);
                }
                logic.PreloadEnemyUnits(group->spawn1UnitIDs, s.battleName, true);
                // The step's cool time becomes the gap between the units of this group, since
                // Rearm reads it from this component.
                spawner->ReplaceBattleUnitSpawner(static_cast<float>(group->spawnCool));
                // Runs once after the whole group has joined, and the stats are then recalculated
                // for the entire party, because a change of members can alter effects on units
                // that were already there.
                if (WorldEntity* party = inst.GetEnemyParty(partyID)) helper.UpdatePassiveEffectByEnemyPartyMemberChange(*party);
                helper.CalcAndReplaceAllUIStatsInParty(partyID, TeamType::Enemy);
                std::vector<UnitSpawnData> list;
                for (std::int32_t id : made) list.emplace_back(id, false, logic.GetGenPos(s.battleName, *spawner), -1);
                // Armed only while a later group exists, so this is also the longest wait: the
                // death system can cut it to 0 when the group is wiped out early.
                if (g < lastIndex) spawner->ReplaceBattleTimerInciEsncEnemySpawnListGen(group->stepInterval);
                // The units of the previous group still queued are dropped.
                spawner->ReplaceBattleUnitSpawnList(std::move(list));
            }
        });
}

std::unique_ptr<Ecs::ISystem> MakeIncidentCrystalBattleEnemyUnitSpawnerSystem(StepContext& step,
                                                                              SlimeWorldUnitMaker makeWorldUnit) {
    // Shared so that copies of the action use the same maker. It may hold an empty function, in
    // which case the default maker is built when a slime is due.
    auto maker = std::make_shared<SlimeWorldUnitMaker>(std::move(makeWorldUnit));
    return Reactive(
        step, SpawnerTrigger(),
        [](StepContext&, BattleEntity& e) {
            // No queue is asked for: the crystal battle decides on each slime at the moment it is
            // due, from the kill count, and has no list prepared in advance.
            return e.hasBattleUnitSpawner() && e.hasBattleTeam() && e.battleTeam().Value == TeamType::Enemy && Due(e);
        },
        [maker](StepContext& s, BattleEntity& spawner) {
            // 1. The step of the kill count.
            const auto* gameData = s.gameData != nullptr ? s.gameData : s.Logic().env().gameData;
            // The step's own game data goes first and the logic environment's is the fallback.
            // Going on without a room would leave no table to choose from.
            if (gameData == nullptr || !s.manager->hasBtlMgrRoomInfo()) {
                throw ZRException("The crystal incident needs its room and the game data");
            }
            const std::string& roomID = s.manager->btlMgrRoomInfo().RoomID;
            const auto* room = gameData->Get<GameData::JsonObject::RoomIncident>(roomID);
            if (room == nullptr || room->SpawnTable == nullptr) {
                throw ZRException("The incident room " + roomID + " has no spawn table");
            }
            // No count yet means no kills, so the first slimes come from the step that covers 0.
            const std::int32_t kills = s.manager->hasBtlMgrIncidentSlimeCount() ? s.manager->btlMgrIncidentSlimeCount().Value : 0;
            const GameData::JsonObject::RangedSpawnStep* step = room->SpawnTable->GetStepForValue(kills);
            if (step == nullptr) {
                throw ZRException("The spawn table of " + roomID + " has no step for " + std::to_string(kills) + " kills");
            }
            // 2. The field is full: try again next step.
            std::int32_t enemies = 0;
            // Counts the whole enemy team on the field, not slimes alone, so any other enemy unit
            // uses up room as well.
            for (BattleEntity* u : s.battle->GetGroup(BattleMatcher::BattleUnit()).GetEntities()) {
                if (u->hasBattleTeam() && u->battleTeam().Value == TeamType::Enemy) ++enemies;
            }
            if (enemies >= step->maxMonCount) {
                // Set to 0 and not left below it: the time spent waiting is not carried over, so
                // freed places are not filled by a burst. Writing the timer also collects the
                // spawner again.
                spawner.ReplaceTimer(0.0f);
                return;
            }
            // 3. The first slime of a step (and of each step passed over) brings its extra time.
            const std::int32_t reached =
                spawner.hasBattleIncidentSlimeSpawnerStep() ? spawner.battleIncidentSlimeSpawnerStep().Value : 0;
            const std::vector<std::string>* ids = &step->spawn2UnitIDs;
            // Moves up by one step at a time. From a reached step of 1 with the table at 3, the
            // next two slimes take it to 2 and 3, both drawn from the first list and both adding
            // extra time, and the third slime draws from the second list.
            if (reached != step->index) {
                spawner.ReplaceBattleIncidentSlimeSpawnerStep(reached + 1);
                if (step->waveExtraTime > 0.0f) {
                    const float limit = s.manager->hasBtlMgrTimeLimit() ? s.manager->btlMgrTimeLimit().Value : 0.0f;
                    // The limit itself is raised and the amount announced on a fresh manager
                    // entity, so listeners learn how much was added and not just the new total.
                    s.manager->ReplaceBtlMgrTimeLimit(limit + step->waveExtraTime);
                    s.manager->CreateEntity()->AddBtlMgrEventIncidentWaveExtraTimeAdded(step->waveExtraTime);
                }
                ids = &step->spawn1UnitIDs;
            }
            if (ids->empty()) {
                throw ZRException("The spawn step " + std::to_string(step->index) + " of " + roomID + " lists no slime");
            }
            // The first draw of this action from the battle's stream. It comes before the one for
            // the position below, and reversing them would give a battle with the same stream
            // other slimes in other places.
            const std::string unitID = s.random->Element(s.battleName, *ids);
            // 4. Level and cool time (a test build may tune the cool time).
            const std::int32_t level = step->unitLevel;
            auto cool = static_cast<float>(step->spawnCool);
            // The tuned value counts only in a test build and when above 0. Otherwise the table's
            // cool time stands.
            if (s.isTestBuild && GameConsts::OptimizationValue::slimeSpawnCool > 0.0f) {
                cool = GameConsts::OptimizationValue::slimeSpawnCool;
            }
            // 5. The World enemy unit.
            const std::string partyID = ZR::EnumToString(GameEnums::PartyType::IncidentSlime);
            SlimeWorldUnitMaker make = *maker ? *maker : WorldServicesSlimeMaker(WorldOf(s));
            WorldEntity* worldUnit = make(*step, unitID, level, partyID);
            // A supplied maker may return null or a unit without a row, so its result is checked
            // here before the row is used below.
            if (worldUnit == nullptr || !worldUnit->hasWorldGDUnit() || worldUnit->worldGDUnit().GDUnit == nullptr) {
                throw ZRException("The slime " + unitID + " has no World unit");
            }
            // 6. Position: a unit with an appear motion lands somewhere between the two columns.
            const BattleEntity* userSpawner = FirstSpawner(*s.battle, TeamType::User);
            const BattleEntity* enemySpawner = FirstSpawner(*s.battle, TeamType::Enemy);
            // Asked for every slime, also one whose x is replaced below, because its y is kept.
            Vector2 pos = s.Logic().GetGenPos(s.battleName, spawner);
            // Without both columns the unit keeps its own spawn position, where the slime rain
            // room throws instead.
            if (worldUnit->worldGDUnit().GDUnit->appearMotion && userSpawner != nullptr && enemySpawner != nullptr) {
                const float xUser = userSpawner->position().Value.x;
                const float xEnemy = enemySpawner->position().Value.x;
                pos.x = s.random->Float(s.battleName, xUser + 2.0f, xEnemy - 2.0f);
            }
            // 7. The spawner takes the step's cool time.
            spawner.ReplaceBattleUnitSpawner(cool);
            // The same carry-over as Rearm, with the cool time just chosen. It is written only
            // after the checks above have passed, so a failure leaves the timer due.
            spawner.ReplaceTimer(spawner.timer().Value + cool);
            // 8. The slime.
            BattleEntity* unit =
                Factory(s).CreateEnemyUnit(*s.battle, worldUnit->worldGDUnit().GDUnit->id, pos, false, worldUnit);
            // Without this mark the count system would ignore the slime's death, and the kill
            // count would stand still.
            unit->isBattleUnitIncidentSlime(true);
        });
}

std::unique_ptr<Ecs::ISystem> MakeIncidentEssenceBattleStartNextGroupSpawnSystem(StepContext& step) {
    // Keeps the essence battle's books on each enemy death: units left, groups cleared, the next
    // group and the extra time. The action handles the batch one unit after another, so two deaths
    // in one step are counted in turn, the second on top of the first.
    return std::make_unique<LambdaReactive>(
        step, BattleMatcher::BattleUnitStateDead(),
        [](StepContext&, BattleEntity& e) {
            return e.isBattleUnitStateDead() && e.hasBattleTeam() && e.battleTeam().Value == TeamType::Enemy;
        },
        [](StepContext& s, std::vector<BattleEntity*>& deadUnits) {
            BattleManagerContext& m = *s.manager;
            // Both lists have to be set up before deaths are counted. Until then the deaths are
            // ignored.
            if (!m.hasBtlMgrIncidentDefGroupIndexUnitLeftCount() || !m.hasBtlMgrIncidentDefGroupExtraTimeStatus()) return;
            for (BattleEntity* dead : deadUnits) {
                if (!dead->hasBattleUnitIncidentDefGroupIndex()) continue;
                // 1. The list is changed in place; it is written back at the end of the turn.
                std::vector<std::int32_t>& left = m.btlMgrIncidentDefGroupIndexUnitLeftCount().Value;
                const std::int32_t g = dead->battleUnitIncidentDefGroupIndex().Value;
                // A stamp that lies off the list cannot be counted, and the next dead unit is
                // taken.
                if (g < 0 || static_cast<std::size_t>(g) >= left.size()) continue;
                left[static_cast<std::size_t>(g)] -= 1;
                // 2. The score.
                std::int32_t cleared = 0;
                std::int32_t highestCleared = -1;
                // The score is recounted from the whole list: counts of 0, 2 and 0 give two
                // cleared groups with 2 as the highest. A group that has not come yet must already
                // hold its full count, because a 0 reads as cleared.
                for (std::size_t i = 0; i < left.size(); ++i) {
                    if (left[i] == 0) {
                        ++cleared;
                        highestCleared = static_cast<std::int32_t>(i);
                    }
                }
                // Written only when the number changes, so listeners are not told about each
                // single death.
                if (!m.hasBtlMgrIncidentDefClearedGroupCount() || m.btlMgrIncidentDefClearedGroupCount().Value != cleared) {
                    m.ReplaceBtlMgrIncidentDefClearedGroupCount(cleared);
                }
                // 3. Every group is cleared: the combat rule ends the battle.
                if (cleared == static_cast<std::int32_t>(left.size())) return;
                // 4. The group made last is wiped out: the next one comes in the next step.
                const std::int32_t current =
                    m.hasBtlMgrIncidentDefCurrentGroupIndex() ? m.btlMgrIncidentDefCurrentGroupIndex().Value : -1;
                // Only the newest group matters. With counts of 2, 0 and 3 and group 1 made last,
                // group 2 is called although group 0 still has two units. Clearing group 0 while
                // group 1 lives hurries nothing.
                if (highestCleared == current) {
                    BattleEntity* spawner = FirstSpawner(*s.battle, TeamType::Enemy);
                    // Only a running wait is cut short. A timer already at or below 0 is either
                    // due or, after the last group, no longer armed, and must not be written
                    // again.
                    if (spawner != nullptr && spawner->hasBattleTimerInciEsncEnemySpawnListGen() &&
                        spawner->battleTimerInciEsncEnemySpawnListGen().Value > 0.0f) {
                        spawner->ReplaceBattleTimerInciEsncEnemySpawnListGen(0.0f);
                    }
                }
                // 5. The extra time of every cleared group, once.
                std::vector<float>& extra = m.btlMgrIncidentDefGroupExtraTimeStatus().Value;
                float sum = 0.0f;
                for (std::size_t i = 0; i < left.size() && i < extra.size(); ++i) {
                    // Setting the entry to 0 marks it as paid. With 10 and 15 for two groups
                    // cleared together, 25 is added once, and later deaths find nothing left to
                    // add.
                    if (left[i] == 0 && extra[i] > 0.0f) {
                        sum = sum + extra[i];
                        extra[i] = 0.0f;
                    }
                }
                if (sum > 0.0f) {
                    const float limit = m.hasBtlMgrTimeLimit() ? m.btlMgrTimeLimit().Value : 0.0f;
                    m.ReplaceBtlMgrTimeLimit(limit + sum);
                    m.CreateEntity()->AddBtlMgrEventIncidentWaveExtraTimeAdded(sum);
                }
                // 6. Both lists are written back, which tells their listeners.
                std::vector<float> extraCopy = extra;
                // Copies are handed over, because `left` and `extra` refer into the very
                // components that the two calls below replace.
                std::vector<std::int32_t> leftCopy = left;
                m.ReplaceBtlMgrIncidentDefGroupExtraTimeStatus(std::move(extraCopy));
                m.ReplaceBtlMgrIncidentDefGroupIndexUnitLeftCount(std::move(leftCopy));
            }
        });
}

std::unique_ptr<Ecs::ISystem> MakeIncidentEssenceBattlePortalDestroyedSystem(StepContext& step) {
    // Raises a flag on the battle manager and does nothing else: which portal fell is not
    // recorded, and a second one changes nothing.
    return Reactive(
        step, BattleMatcher::BattleUnitStateDead(),
        [](StepContext&, BattleEntity& e) { return e.isBattleUnitStateDead() && e.isBattlePortal(); },
        [](StepContext& s, BattleEntity&) { s.manager->isBtlMgrIncidentDefPortalDestroyed(true); });
}

namespace {

/// The essence battle's melee rule applies to a unit of the user side, not broken away, whose
/// final attack range is below the slot-point range.
bool HeldByMeleeLine(const BattleEntity& unit, float slotPointRange) {
    // Missing parts fall on different sides: without a team a unit is free of the line, while a
    // missing attack range reads as 0 and holds it. A unit whose range equals the slot-point range
    // is free.
    if (unit.hasBattleUnitStatusBreakaway()) return false;
    if (!unit.hasBattleTeam() || unit.battleTeam().Value == TeamType::Enemy) return false;
    const float range = unit.hasBattleFinalStatAtkRange() ? unit.battleFinalStatAtkRange().Value : 0.0f;
    return range < slotPointRange;
}

// One class for two rules over the same line: with stopRule_ it halts units that walk forward,
// without it it sets units back onto the line. Each use brings its own group of units, looked up
// once at construction.
class MeleeLineSystem final : public Ecs::IExecuteSystem {
public:
    MeleeLineSystem(StepContext& step, const Ecs::Matcher& units, bool stopRule)
        : step_(step), units_(&step.battle->GetGroup(units)), stopRule_(stopRule) {}

    void Execute() override {
        // The position limit rests while the battle winds down; the stop rule goes on.
        if (!stopRule_ && step_.ReadyToDeactivate()) return;
        // The asset and the constant do not change during a battle: read once.
        if (!read_) {
            // The result may be null, and read_ is set all the same, so a battle without the asset
            // does not look for it again in each step.
            defence_ = BattleDefensePositionConfig::ForBattleName(Assets(step_), step_.battleName);
            slotPointRange_ = step_.Constant("SLOT_POINT_RANGE");
            read_ = true;
        }
        // Without the battle's defence-position asset there is no line.
        if (!defence_) return;
        const float limit = defence_->MeleeUnitMoveLimitX;
        LogicService& logic = step_.Logic();
        // Works on a copy of the group, since stopping a unit may change the components that
        // decide its membership.
        units_->GetEntities(buffer_);
        for (BattleEntity* unit : buffer_) {
            if (!unit->isEnabled() || !unit->hasPosition() || !HeldByMeleeLine(*unit, slotPointRange_)) continue;
            const Vector2 at = unit->position().Value;
            if (stopRule_) {
                // Includes the line itself, because the position rule puts units exactly there:
                // with a limit of 3, a unit at 3.2 is set to 3 and must still count as arrived.
                // Only forward speed is stopped, so a unit may walk back.
                if (at.x >= limit && logic.IsBtlUnitInCombat(unit) && unit->hasSpeed() && unit->speed().Value > 0.0f) {
                    logic.StopUnit(*unit);
                }
            } else if (at.x > limit && logic.IsBtlUnitInCombat(unit)) {
                // Strictly past the line, so a unit resting on it is not rewritten in each step.
                // Its y is kept.
                unit->ReplacePosition(Vector2{limit, at.y});
            }
        }
        buffer_.clear();
    }

private:
    StepContext& step_;
    Ecs::Group<BattleEntity>* units_;
    bool stopRule_;
    bool read_ = false;
    std::shared_ptr<const BattleDefensePositionConfig> defence_;
    float slotPointRange_ = 0.0f;
    std::vector<BattleEntity*> buffer_;
};

}  // namespace

std::unique_ptr<Ecs::ISystem> MakeIncidentEssenceBattleMeleeUnitStopSystem(StepContext& step) {
    // Limited to units that have a speed and are in the moving state, since the others have
    // nothing to stop.
    static const Ecs::Matcher moving = Ecs::Matcher::AllOf(
        {&BattleMatcher::BattleUnit(), &BattleMatcher::Speed(), &BattleMatcher::BattleUnitCombatStateMove()});
    return std::make_unique<MeleeLineSystem>(step, moving, true);
}

std::unique_ptr<Ecs::ISystem> MakeIncidentEssenceBattleMeleeUnitPositionLimitSystem(StepContext& step) {
    // Watches all battle units, moving state or not, so a unit carried over the line by something
    // other than its own walking is set back as well.
    return std::make_unique<MeleeLineSystem>(step, BattleMatcher::BattleUnit(), false);
}

// Ends a portal's life in the step after its own hit points are used up. The Dead state this leads
// to is what the portal-destroyed system listens for.
std::unique_ptr<Ecs::ISystem> MakePortalStateCombatSystem(StepContext& step) {
    static const Ecs::Matcher portals =
        Ecs::Matcher::AllOf({&BattleMatcher::BattlePortal(), &BattleMatcher::BattleUnitStateCombat()});
    // The group is looked up once when the system is built, and the buffer is kept in the
    // function, so the running steps reuse both.
    return std::make_unique<LambdaExecute>(step, [group = &step.battle->GetGroup(portals),
                                                  buffer = std::vector<BattleEntity*>()](StepContext& s) mutable {
        if (s.ReadyToDeactivate()) return;
        group->GetEntities(buffer);
        for (BattleEntity* portal : buffer) {
            // Portals without the hit-point component are left alone. Exactly 0 counts as used up.
            if (!portal->hasBattleUnitPortalHP() || portal->battleUnitPortalHP().Value > 0.0f) continue;
            // A transition already pending is kept: adding a second one would clash with it, and
            // the portal stays in this group until the state has really changed.
            if (!portal->hasBattleUnitStateTransition()) {
                portal->AddBattleUnitStateTransition(GameEnums::UnitState::Combat, GameEnums::UnitState::Dead);
            }
        }
        buffer.clear();
    });
}

}  // namespace Battle::Spawn
