// Units on the field: spawn positions, spawners and spawn lists, creating a unit from a spawn
// record, stopping, dashing and warping units, what goes with a destroyed unit, the bench
// re-join cooltime and the interruption of a unit's actions.
#include <cmath>
#include <unordered_map>
#include <utility>

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/BattleModes.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/BattleMath.h"
#include "game/viewdata/FieldConfig.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/spawn/SpawnUtil.h"
#include "game/meta/EntityService.h"
#include "game/meta/ViewService.h"
#include "game/protocol/BattleSpawn.h"

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace Battle {

using GameEnums::TeamType;

// The x is the spawner's own; the y is the field's spawn row moved by a spread of up to DistYEnemy
// to either side. Without a shared source the spread is 0 and the unit stands on the row itself.
Vector2 LogicService::GetGenPos(const std::string& battleName, const BattleEntity& spawner) const {
    // The shared pointer is held for the whole call so that pos, a reference into it, stays valid.
    const std::shared_ptr<const BattlePositionConfig> held = BattlePositionConfig::Of(env_.assets, battleName);
    const BattlePositionConfig& pos = *held;
    // The spread comes from the shared source, never from the battle's stream.
    const float r = env_.sharedFloat ? env_.sharedFloat(-pos.DistYEnemy, pos.DistYEnemy) : 0.0f;
    return Vector2{spawner.position().Value.x, (pos.SpawnCenterY + pos.UnitSpawnYCorrection) + r};
}

Vector2 LogicService::GetGenPosForGroupEnemy(const std::string& battleName, const BattleEntity& spawner,
                                             std::int32_t idx) const {
    const std::shared_ptr<const BattlePositionConfig> heldPos = BattlePositionConfig::Of(env_.assets, battleName);
    const std::shared_ptr<const EnemyGroupPositionConfig> heldGroup = EnemyGroupPositionConfig::Get(env_.assets);
    const BattlePositionConfig& pos = *heldPos;
    const EnemyGroupPositionConfig& group = *heldGroup;
    // With 5 positions, idx 0 to 4 pass, while -1 and 5 throw rather than read outside the list.
    if (idx < 0 || static_cast<std::size_t>(idx) >= group.SpawnPos.size()) {
        throw ZRException("An enemy group has " + std::to_string(group.SpawnPos.size()) +
                                " spawn positions; there is none for its unit " + std::to_string(idx));
    }
    const Vector2 offset = group.SpawnPos[static_cast<std::size_t>(idx)];
    // No random spread is added: the group's offsets alone set its shape, so an idx lands on the
    // same place for the same spawner position.
    return Vector2{spawner.position().Value.x + offset.x, (pos.SpawnCenterY + pos.UnitSpawnYCorrection) + offset.y};
}

// Adds the Timer that DeactivateSpawner takes away again. The two list timers are set only on
// spawners that already carry them, so a spawner of another kind does not gain one.
void LogicService::ActivateSpawner(BattleEntity& spawner) {
    spawner.AddTimer(0.0f);
    if (spawner.hasBattleTimerInciEsncEnemySpawnListGen()) {
        spawner.ReplaceBattleTimerInciEsncEnemySpawnListGen(
            BattlePositionConfig::ForBattleName(env_.assets, "IncidentEssenceBattle").InciEsncEnemySpawnDelay);
    }
    if (spawner.hasBattleTimerGroupEnemySpawnListGen()) spawner.ReplaceBattleTimerGroupEnemySpawnListGen(0.0f);
}

// Expects a spawner that has its Timer; DeactivateAllSpawners tests for it first, because its
// group can hold spawners without one.
void LogicService::DeactivateSpawner(BattleEntity& spawner) { spawner.RemoveTimer(); }

void LogicService::DeactivateAllSpawners() {
    // Walked in place: removing a timer leaves the spawners' group as it is.
    for (BattleEntity* s : _currentBattleContext->GetGroup(BattleMatcher::BattleUnitSpawner())) {
        if (s->hasTimer()) s->RemoveTimer();
    }
}

// Works in three steps: choose the World unit ids, find a slot for each, then turn both into spawn
// records. units and slots run in parallel, so an empty place (a negative id) stays in units until
// the last loop. For units 7, -1, 9 the unit 9 takes slots[2].
void LogicService::GenerateSpawnListForPlayableUnit(BattleEntity& spawner) {
    const TeamType team = spawner.battleTeam().Value;
    const auto partyType = _currentBattleManagerContext->btlMgrPartyType().Value;
    const std::string partyName = ZR::EnumToString(partyType);
    std::vector<std::int32_t> units;
    // Units recorded as in the field win over any party; the lookups below serve a team without
    // such a record.
    if (const BattleEntity* inField = GetInFieldUnitsEntity(team)) {
        units = inField->battleDeckInFieldUnits().WorldEids;
    } else if (partyType == GameEnums::PartyType::Idle) {
        // Idle takes the first five places of the user's Default party, whatever team the spawner
        // has. Fewer than five throws, since the copy below would run past the end.
        const WorldEntity* def = GetWorldParty("Default", TeamType::User);
        if (def == nullptr || !def->hasWorldPartyUnitEids() || def->worldPartyUnitEids().Value.size() < 5) {
            throw ZRException("The idle battle needs the five slots of the party Default");
        }
        const auto& all = def->worldPartyUnitEids().Value;
        units.assign(all.begin(), all.begin() + 5);
    } else {
        const WorldEntity* party = GetWorldParty(partyName, team);
        // A missing party is no error here: units stays empty and the spawner gets an empty list.
        if (party != nullptr && party->hasWorldPartyUnitEids()) units = party->worldPartyUnitEids().Value;
    }
    // The field's own row assignment and row positions unless a hook replaces them.
    std::vector<std::int32_t> slots;
    if (env_.hooks.spawnSlots) {
        slots = env_.hooks.spawnSlots(env_.battleName, units);
    } else {
        if (env_.world == nullptr) throw ZRException("The battle logic has no World context to line units up from");
        const auto rows = Spawn::SpawnUtil::GetSpawnSlotsForUnits(env_.assets, env_.battleName, *env_.world, units);
        for (std::int32_t eid : units) {
            // A unit without a row gets slot 0 but still takes up an entry, which keeps slots in
            // step with units.
            const auto it = rows.find(eid);
            slots.push_back(it == rows.end() ? 0 : it->second);
        }
    }
    // Without a shared source the spread is the lower bound it is asked for, so the positions are
    // repeatable.
    const SharedRandomFloat spread = env_.sharedFloat ? SharedRandomFloat(env_.sharedFloat)
                                                      : SharedRandomFloat([](float min, float) { return min; });
    const BattlePositionConfig geometry = BattlePositionConfig::ForBattleName(env_.assets, env_.battleName);
    std::vector<UnitSpawnData> list;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::int32_t worldEid = units[i];
        if (worldEid < 0) continue;
        const BattleEntity* deck = ContextsExtensions::GetEntityWithBattleDeckUnit(*_currentBattleContext, worldEid);
        // Remaining HP has three cases: at 0 the unit is not spawned, another value goes into the
        // record, and a unit without the component gets -1, which SpawnUnit takes as no custom HP.
        const bool hasRemain = deck != nullptr && deck->hasBattleDeckUnitRemainHP();
        if (hasRemain && deck->battleDeckUnitRemainHP().Value == 0) continue;
        const std::int32_t slot = i < slots.size() ? slots[i] : 0;
        const Vector2 pos = env_.hooks.unitGenPos ? env_.hooks.unitGenPos(env_.battleName, slot, spawner.position().Value)
                                                  : Spawn::GetUnitGenPos(geometry, slot, spawner.position().Value, spread);
        list.emplace_back(worldEid, false, pos, hasRemain ? deck->battleDeckUnitRemainHP().Value : -1);
    }
    spawner.ReplaceBattleUnitSpawnList(std::move(list));
}

// Turns one record into a unit. The spawner's team, not the record, decides between the enemy and
// the user factory method; IsBoss matters for enemies alone and CustomHP for users alone. A
// missing World unit or factory throws before anything is created.
BattleEntity* LogicService::SpawnUnit(const UnitSpawnData& data, BattleEntity& spawnerE) {
    WorldEntity* worldUnit = env_.world != nullptr ? ContextsExtensions::GetEntityWithId(*env_.world, data.WorldEid) : nullptr;
    if (worldUnit == nullptr || !worldUnit->hasWorldGDUnit() || worldUnit->worldGDUnit().GDUnit == nullptr) {
        throw ZRException("A spawn record names the missing World unit " + std::to_string(data.WorldEid));
    }
    if (env_.entityService == nullptr) throw ZRException("The battle logic has no battle-entity factory");
    const std::string& unitID = worldUnit->worldGDUnit().GDUnit->id;
    BattleEntity* unit;
    if (spawnerE.battleTeam().Value == TeamType::Enemy) {
        unit = env_.entityService->CreateEnemyUnit(*_currentBattleContext, unitID, data.GenPos, data.IsBoss, worldUnit);
        if (data.IsBoss) _currentBattleManagerContext->ReplaceBtlMgrStageBossAppeared(unit->id().Value);
    } else {
        unit = env_.entityService->CreateUserUnit(*_currentBattleContext, unitID, data.GenPos, worldUnit);
        // A CustomHP of 250 replaces the current HP once the unit exists; -1 leaves what the
        // factory gave it.
        if (data.CustomHP >= 1) unit->ReplaceBattleCurHP(data.CustomHP);
    }
    if (spawnerE.hasBattleUnitSpawnerSpeedBoost()) {
        const float boost = spawnerE.battleUnitSpawnerSpeedBoost().Value;
        unit->ReplaceBattleUnitInitialMoveSpeedBoost(boost);
        // A linked sub unit gets the same boost, or the two would carry different ones.
        if (unit->hasBattleSubUnitDOVIEid()) {
            if (BattleEntity* sub = EntityWithId(unit->battleSubUnitDOVIEid().Value)) sub->ReplaceBattleUnitInitialMoveSpeedBoost(boost);
        }
    }
    return unit;
}

// Speed is replaced only when it is missing or not yet 0, which spares a needless component
// change. The acceleration goes too, so that it cannot build up speed again. A unit with
// AirborneAccel keeps its vertical speed, so its flight is not cut short.
void LogicService::StopUnit(BattleEntity& unit) {
    if (!unit.hasSpeed() || unit.speed().Value != 0.0f) unit.ReplaceSpeed(0.0f);
    if (unit.hasAcceleration()) unit.RemoveAcceleration();
    if (!unit.hasAirborneAccel()) unit.ReplaceYAxisSpeed(0.0f);
}

void LogicService::RemoveUnitSubStates(BattleEntity& unit) {
    unit.isBattleUnitCombatStateMove(false);
    unit.isBattleUnitCombatStateAttack(false);
    if (unit.hasBattleUnitCombatStateTransition()) unit.RemoveBattleUnitCombatStateTransition();
}

// Flags the unit and what belongs to it but destroys nothing yet, so the indexed sets can be
// walked in place. Shields and protectors carry the owner's id and go with the unit. They are
// flagged directly, without RemoveShield, so the unit's shield totals stay as they are.
void LogicService::DestroyBattleUnit(BattleEntity& unit) {
    const std::int32_t id = unit.id().Value;
    unit.isBattleDestroyed(true);
    BattleContext& ctx = *_currentBattleContext;
    for (BattleEntity* e : ContextsExtensions::GetEntitiesWithBattleOwnerUnitEID(ctx, id)) e->isBattleDestroyed(true);
    for (BattleEntity* e : ContextsExtensions::GetEntitiesWithBattleUnitCARTERIndivisualAccumDmgOwnerUnitEid(ctx, id)) {
        e->isBattleDestroyed(true);
    }
    for (BattleEntity* e : ContextsExtensions::GetEntitiesWithBattlePeneAttackAttachedUnitEid(ctx, id)) e->isBattleDestroyed(true);
}

BattleEntity* LogicService::CreateD9ReturnPositionEntity(const BattleEntity& d9Unit, const BattleEntity& returning) {
    BattleContext& ctx = *_currentBattleContext;
    // A returning unit has at most one return position, found by its id. The old one is destroyed
    // at once rather than flagged, because a flagged entity would still hold that id in the index
    // when the new one is added.
    if (BattleEntity* old = ContextsExtensions::GetEntityWithBattleUnitD9ReturnPositionOwnerUnitEid(ctx, returning.id().Value)) {
        old->Destroy();
    }
    BattleEntity* e = ctx.CreateEntity();
    e->AddBattleUnitD9ReturnPosition(d9Unit.id().Value, returning.id().Value);
    e->AddBattleAsset("Effects/Attack/dig_gate", AssetType::Other, "");
    e->AddPosition(returning.position().Value);
    return e;
}

// Plans a dash along x that ends at rest: a starting speed of 2d/T that falls evenly to 0 covers
// d. From x 2 to 8 in 0.5, d is 6, v is 24 and a is -48; 24 * 0.5 - 48 * 0.25 / 2 gives 6.
// dashDuration must not be 0, and targetPos.y is not used.
void LogicService::ProcessUnitDash(BattleEntity& unit, Vector2 targetPos, float dashDuration) {
    const float ux = unit.position().Value.x;
    float d = std::fabs(ux - targetPos.x);
    // The sign of d carries the direction on into v and a: a target to the left gives a negative
    // speed and a positive acceleration.
    if (!(targetPos.x > ux)) d = -d;
    const float v = (d / dashDuration) + (d / dashDuration);
    const float a = -v / dashDuration;
    // The pair is stored unscaled. The live speed grows with the rate and the acceleration with
    // its square, which keeps the braking distance the same: at rate 2 they are 48 and -192, and
    // 48 * 48 / (2 * 192) is again 6.
    unit.ReplaceBattleUnitJumpSpeed(v, a);
    const float rate = unit.battleUnitMoveSpeedRate().Value;
    unit.ReplaceSpeed(v * rate);
    unit.ReplaceAcceleration(a * (rate * rate), dashDuration);
    // Steering stays off until something turns it on again, as ZIRAZ_ResetActions does.
    unit.isBattleDisableSteering(true);
}

// Acts on ASSASSIN units alone, and not while a combat state transition is under way or the first
// warp delay still has time left.
void LogicService::ProcessMoveLogicByMoveType(BattleEntity& unit) {
    const auto* gd = unit.battleGDUnit().GDUnit;
    if (gd == nullptr || gd->moveType() != GameEnums::UnitMoveType::ASSASSIN) return;
    if (unit.hasBattleUnitCombatStateTransition()) return;
    if (unit.hasBattleUnitTimerAssassinUnitFirstWarpDelay() && unit.battleUnitTimerAssassinUnitFirstWarpDelay().Value > 0.0f) {
        return;
    }
    DoAssassinWarp(unit);
    // The delay is dropped even if DoAssassinWarp found no target or one too near, so it holds
    // back the first attempt alone; later calls go straight to the warp.
    if (unit.hasBattleUnitTimerAssassinUnitFirstWarpDelay()) unit.RemoveBattleUnitTimerAssassinUnitFirstWarpDelay();
}

// Puts the unit behind its aggro target, 0.5 beyond the target's radius. For a target at x 10 with
// radius 0.4 that is 9.1 when it faces right and 10.9 when it faces left. With no target, or one
// within 1.5, nothing happens.
void LogicService::DoAssassinWarp(BattleEntity& unit) {
    BattleEntity* target = unit.hasBattleUnitAggroEid() ? EntityWithId(unit.battleUnitAggroEid().Value) : nullptr;
    if (target == nullptr || !(GetUnitDistance(unit, *target) > 1.5f)) return;
    unit.ReplaceBattleUnitStatusNontargetable(0.5f);
    const Vector2 tp = target->position().Value;
    const float radius = target->battleUnitPropertyRadius().Value;
    const float x = target->battleFaceDir().Value == GameEnums::DirX::Right ? tp.x + (-0.5f - radius) : tp.x + (radius + 0.5f);
    const Vector2 to{x, tp.y};
    // Raised before the move, since the event needs the position the unit is leaving.
    target->ReplaceBattleEventUnitAssassinMoved(unit.position().Value, to);
    unit.ReplacePosition(to);
    if (unit.battleGDUnit().GDUnit != nullptr && unit.battleGDUnit().GDUnit->MonType() == GameEnums::MonType::M_NORMAL) {
        unit.isBattleUnitIgnoreSpearheadUnitPick(true);
    }
}

// Shortens the base by a percentage, but not below the minimum. With base 10 and minimum 5, 30
// percent gives 7, while 60 percent gives 4, which is lifted to 5. Without a source of constants
// both are 0.
float LogicService::GetDeckJoinCooltime() const {
    const float base = env_.constant ? env_.constant("DECK_REJOIN_COOLTIME") : 0.0f;
    const float floor = env_.constant ? env_.constant("MIN_DECK_REJOIN_COOLTIME") : 0.0f;
    float pct = 0.0f;
    auto& group = _currentBattleContext->GetGroup(BattleMatcher::BattleUnitPassiveEffectDeckCooltime());
    // The first effect in the group counts alone; several do not add up.
    for (BattleEntity* e : group) {
        pct = e->battleUnitPassiveEffectDeckCooltime().Value;
        break;
    }
    return Math::Max(floor, base * (1.0f - pct / 100.0f));
}

// Equal positions push to the right.
GameEnums::DirX LogicService::GetPushDir(float sourcePosX, float targetPosX) {
    return sourcePosX <= targetPosX ? GameEnums::DirX::Right : GameEnums::DirX::Left;
}

namespace {

// Unit ids with their counts, in first-seen order.
using UnitCounts = std::vector<std::pair<std::string, std::int32_t>>;
// Keeps the ids unique, which Preload depends on: its map would keep one of two entries with the
// same id and lose the other's count.
void Count(UnitCounts& counts, const std::string& unitID) {
    for (auto& [id, n] : counts) {
        if (id == unitID) {
            ++n;
            return;
        }
    }
    counts.emplace_back(unitID, 1);
}

// Adds to the counts already there, so calls for two parties sum up: a unit id found once in each
// ends at 2. A missing party adds nothing, and empty places and units without game data are passed
// over.
void CountPartyUnits(UnitCounts& counts, const WorldEntity* party, WorldContext* world) {
    if (party == nullptr || world == nullptr || !party->hasWorldPartyUnitEids()) return;
    for (std::int32_t eid : party->worldPartyUnitEids().Value) {
        if (eid < 0) continue;
        const WorldEntity* unit = ContextsExtensions::GetEntityWithId(*world, eid);
        if (unit != nullptr && unit->hasWorldGDUnit() && unit->worldGDUnit().GDUnit != nullptr) {
            Count(counts, unit->worldGDUnit().GDUnit->id);
        }
    }
}

void Preload(Meta::IViewService* views, const UnitCounts& counts, const std::string& battleName, bool hide) {
    if (views == nullptr) throw ZRException("The battle logic has no view service to preload units with");
    // The first-seen order of the kinds is not kept: the battle waits for the whole preload, and
    // nothing it reads depends on the order the views were made in.
    std::unordered_map<std::string, std::int32_t> map(counts.begin(), counts.end());
    views->PreloadUnits(map, battleName, hide);
}

}  // namespace

void LogicService::PreloadUserUnits(const std::string& partyID, const std::string& battleName, bool hide) {
    UnitCounts counts;
    CountPartyUnits(counts, GetWorldParty(partyID, TeamType::User), env_.world);
    Preload(env_.views, counts, battleName, hide);
}

void LogicService::PreloadBothParties(const std::string& partyID, const std::string& battleName, bool hide) {
    UnitCounts counts;
    CountPartyUnits(counts, GetWorldParty(partyID, TeamType::User), env_.world);
    CountPartyUnits(counts, GetWorldParty(partyID, TeamType::Enemy), env_.world);
    Preload(env_.views, counts, battleName, hide);
}

void LogicService::PreloadEnemyUnits(const std::vector<std::string>& enemies, const std::string& battleName, bool hide) {
    // Returning before Preload means that an empty list neither reaches the view service nor
    // throws when there is none.
    if (enemies.empty()) return;
    UnitCounts counts;
    for (const std::string& id : enemies) Count(counts, id);
    Preload(env_.views, counts, battleName, hide);
}

void LogicService::PreloadAllUnits(const ZR::Res::WaveSpawn& waveSpawn, const std::string& partyID,
                                   const std::string& battleName, bool hide) {
    UnitCounts counts;
    CountPartyUnits(counts, GetWorldParty(partyID, TeamType::User), env_.world);
    // In IncidentCrystal the wave's units are left out, so the user's party alone is counted.
    if (!IsBattleMode(battleName, BattleMode::IncidentCrystal)) {
        for (const auto& info : waveSpawn.GetAllUnitInfos(false)) Count(counts, info->UnitID());
    }
    Preload(env_.views, counts, battleName, hide);
}

// False on a field without a defence config or when there is no enemy spearhead. The threshold
// counts as met at EnemyThresholdX itself and anywhere to the left of it.
bool LogicService::IsSlotPointMoveThresholdMet() const {
    const auto defence = BattleDefensePositionConfig::ForBattleName(env_.assets, env_.battleName);
    if (!defence) return false;
    const BattleEntity* spearhead = GetSpearheadUnit(TeamType::Enemy);
    return spearhead != nullptr && spearhead->position().Value.x <= defence->EnemyThresholdX;
}

void LogicService::ApplyPushToUnit(BattleEntity& unit, float speed, float time) {
    unit.AddOverrideSpeed(speed);
    unit.AddTimerOverrideSpeed(time);
    // A linked sub unit gets the same speed and time, so that both are pushed alike.
    if (!unit.hasBattleSubUnitDOVIEid()) return;
    if (BattleEntity* sub = EntityWithId(unit.battleSubUnitDOVIEid().Value)) {
        sub->ReplaceOverrideSpeed(speed);
        sub->ReplaceTimerOverrideSpeed(time);
    }
}

// Besides the unit's own flags this retires the return positions made for it by
// CreateD9ReturnPositionEntity, found by the D9 id that is stored first in their record.
void LogicService::D9_ResetActions(BattleEntity& unit) {
    unit.isBattleUnitD9AttackProcessed(false);
    unit.isBattleUnitD9OnSkill(false);
    unit.isBattleUnitD9DiggedIn(false);
    unit.isBattleUnitD9DiggedOut(false);
    unit.isBattleUnitD9DiggingIn(false);
    unit.isBattleUnitD9DiggingOut(false);
    unit.ReplaceBattleUnitD9TimerDigDelay(0.0f);
    for (BattleEntity* e : ContextsExtensions::GetEntitiesWithBattleUnitD9ReturnPositionD9UnitEid(*_currentBattleContext,
                                                                                                 unit.id().Value)) {
        // Flagged rather than destroyed, so the indexed set does not change while it is walked.
        e->isBattleDestroyed(true);
    }
}

// The reset can come when some of these timers are not there, so each is tested before it is
// removed.
void LogicService::KING_LANG_ResetActions(BattleEntity& unit) {
    if (unit.hasBattleUnitKING_LANGTimerSkillStart()) unit.RemoveBattleUnitKING_LANGTimerSkillStart();
    if (unit.hasBattleUnitKING_LANGTimerSkillHit()) unit.RemoveBattleUnitKING_LANGTimerSkillHit();
    if (unit.hasBattleUnitKING_LANGTimerSkillReturn()) unit.RemoveBattleUnitKING_LANGTimerSkillReturn();
    if (unit.hasBattleUnitKING_LANGTimerReturnPos()) unit.RemoveBattleUnitKING_LANGTimerReturnPos();
    if (unit.hasBattleUnitKING_LANGTimerSkillFinished()) unit.RemoveBattleUnitKING_LANGTimerSkillFinished();
}

void LogicService::NKAHO_ResetActions(BattleEntity& unit) {
    if (unit.hasBattleUnitNKAHOSkillIndex()) unit.RemoveBattleUnitNKAHOSkillIndex();
    if (unit.hasBattleUnitNKAHOTimerSkillStart()) unit.RemoveBattleUnitNKAHOTimerSkillStart();
}

// ResetActions also runs this for units of other families, so a step added here reaches them too.
// Turning steering on and dropping JumpSpeed undoes part of what ProcessUnitDash set up; the speed
// itself is left to StopUnit.
void LogicService::ZIRAZ_ResetActions(BattleEntity& unit) {
    unit.isBattleDisableSteering(false);
    if (unit.hasBattleUnitJumpSpeed()) unit.RemoveBattleUnitJumpSpeed();
    if (unit.hasBattleUnitAttackSequence()) unit.RemoveBattleUnitAttackSequence();
    if (!unit.isBattleUnitSyncCameraPosition()) unit.isBattleUnitSyncCameraPosition(true);
}

// Matches ZIRAZ_ResetActions except that the camera sync is left as it is.
void LogicService::ZIZUVADAZ_ResetActions(BattleEntity& unit) {
    unit.isBattleDisableSteering(false);
    if (unit.hasBattleUnitJumpSpeed()) unit.RemoveBattleUnitJumpSpeed();
    if (unit.hasBattleUnitAttackSequence()) unit.RemoveBattleUnitAttackSequence();
}

// Matches ZIRAZ_ResetActions except that a JumpSpeed is left in place.
void LogicService::CARTER_ResetActions(BattleEntity& unit) {
    unit.isBattleDisableSteering(false);
    if (unit.hasBattleUnitAttackSequence()) unit.RemoveBattleUnitAttackSequence();
    if (!unit.isBattleUnitSyncCameraPosition()) unit.isBattleUnitSyncCameraPosition(true);
}

// Cancels what the unit is doing. The family branches exclude one another, so one hero reset runs
// at most; the movement part runs for any unit, and the skill part needs a triggered skill.
void LogicService::ResetActions(BattleEntity& unit) {
    // 1. The hero part.
    if (unit.isBattleUnitFamilyD9()) {
        D9_ResetActions(unit);
    } else if (unit.isBattleUnitFamilyKING_LANG()) {
        KING_LANG_ResetActions(unit);
    } else if (unit.isBattleUnitFamilyNKAHO()) {
        NKAHO_ResetActions(unit);
    } else if (unit.isBattleUnitFamilyHILL()) {
        HILL_ReleaseStun(unit);
    }
    // 2. Movement and action state: the unit stops and takes ZIRAZ's reset (steering, jump,
    // attack sequence, camera sync), which serves every unit entering Disabled; a teleporter goes.
    StopUnit(unit);
    ZIRAZ_ResetActions(unit);
    if (unit.hasBattleUnitTeleporter()) unit.RemoveBattleUnitTeleporter();
    // 3./4. A triggered active skill is cancelled.
    BattleEntity* skill = ContextsExtensions::GetEntityWithBattleActiveSkillTriggered(*_currentBattleContext, unit.id().Value);
    // Without a triggered skill the work ends here, and the pause records below are not touched.
    if (skill == nullptr) return;
    skill->isBattleDestroyed(true);
    // For these units the skill is cancelled but the pause records are left alone.
    if (unit.battleGDUnit().GDUnit != nullptr && unit.battleGDUnit().GDUnit->IsMonsterTypeAnim()) return;
    // 5. The skill pause of the unit is released.
    for (BattleManagerEntity* p : _currentBattleManagerContext->GetGroup(BattleManagerMatcher::BtlMgrProxyPauseBySkill()).GetEntities()) {
        // Stops at the first record of this unit; pauses held for other units stay in force.
        if (p->btlMgrProxyPauseBySkill().UnitEid == unit.id().Value) {
            p->isBtlMgrDestroyed(true);
            break;
        }
    }
    if (!IsBattleMode(env_.battleName, BattleMode::Idle)) {
        // Outside Idle a new record for the same unit follows the flagged one, with both of its
        // flags false. It is made after the loop, so the search above cannot pick it up.
        _currentBattleManagerContext->CreateEntity()->AddBtlMgrProxyPauseBySkill(false, false, unit.id().Value);
    }
}

}  // namespace Battle
