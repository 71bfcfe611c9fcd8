/*
 * Adds units to the test battle's parties and removes them again, keeping two sides in step: the
 * world, where a unit and its party slot live, and the battle, where a team's spawner holds a list
 * of units to bring in. SpawnUnit and AddUnit create the world unit first, because Queue needs its
 * entity ID, and then append it to the spawner's list. KillAllUnits goes the other way, from
 * battle units back to their world units. The services come in through HelperEnv, and its
 * callbacks are called only where they are set.
 */
#include "game/debug/testbattle/TestBattleHelper.h"

#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/Log.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/world/WorldServices.h"

namespace Debug::TestBattle {

using GameEnums::TeamType;

// A negative entry is a free slot: {12, -1, -1} gives 1. The result is -1 when the list is empty
// or no slot is free, and slots from kUserSlots on are not looked at.
int32_t TestBattleHelper::FirstFreeUserSlot(const std::vector<int32_t>& unitEids) {
    for (int32_t i = 0; i < kUserSlots && i < static_cast<int32_t>(unitEids.size()); ++i)
        if (unitEids[static_cast<std::size_t>(i)] < 0) return i;
    return -1;
}

// Keeps party order but closes the gaps: free slots, and units without an entity or game data, are
// skipped, so an index here is not a slot number.
std::vector<std::string> TestBattleHelper::PartyUnitIDs(WorldContext& world, const WorldEntity* partyE) {
    std::vector<std::string> ids;
    if (partyE == nullptr || !partyE->hasWorldPartyUnitEids()) return ids;
    for (int32_t eid : partyE->worldPartyUnitEids().Value) {
        if (eid < 0) continue;
        const WorldEntity* unitE = ContextsExtensions::GetEntityWithId(world, eid);
        if (unitE != nullptr && unitE->hasWorldGDUnit() && unitE->worldGDUnit().GDUnit != nullptr) ids.push_back(unitE->worldGDUnit().GDUnit->id);
    }
    return ids;
}

// Dereferences env.inst unchecked; the public actions test it before they get here.
WorldEntity* TestBattleHelper::Party(const HelperEnv& env, TeamType team) {
    return team == TeamType::User ? env.inst->GetUserParty(kPartyID) : env.inst->GetEnemyParty(kPartyID);
}

WorldEntity* TestBattleHelper::JoinNewUnit(const HelperEnv& env, TeamType team, const std::string& unitID, int32_t level) {
    WorldEntity* partyE = Party(env, team);
    WorldEntity* unitE = nullptr;
    if (team == TeamType::Enemy) {
        unitE = env.inst->CreateWorldInstEnemyUnit(unitID, level, kPartyID);
        if (unitE == nullptr) return nullptr;
        env.inst->JoinEnemyParty(unitE, kPartyID);
    } else {
        unitE = env.inst->CreateWorldInstUserUnitForTestBattle(unitID, level, kPartyID);
        if (unitE == nullptr) return nullptr;
        env.inst->JoinUserParty(unitE, kPartyID);
    }
    // Reported after the join, so the listener sees the party with its new member.
    if (partyE != nullptr && env.partyMembersChanged) env.partyMembersChanged(*partyE, team);
    return unitE;
}

bool TestBattleHelper::Queue(const HelperEnv& env, TeamType team, int32_t worldEid, bool spread, bool rearm) {
    if (env.battle == nullptr) return false;
    BattleEntity* spawnerE = nullptr;
    // The first spawner found for the team takes the unit, even if there are several.
    for (BattleEntity* e : env.battle->GetGroup(BattleMatcher::BattleUnitSpawner()).GetEntities()) {
        if (e->hasBattleTeam() && e->battleTeam().Value == team) {
            spawnerE = e;
            break;
        }
    }
    if (spawnerE == nullptr) {
        ZR::Log::Warning("TestBattle: no spawner of the " + std::string(team == TeamType::User ? "user" : "enemy") + " team");
        return false;
    }
    const Battle::Vector2 at = spawnerE->hasPosition() ? spawnerE->position().Value : Battle::Vector2{};
    Battle::Vector2 pos = env.genPos ? env.genPos(at) : at;
    if (spread && env.spread) {
        // Called once for each axis, so the two offsets are drawn separately.
        pos.x += env.spread();
        pos.y += env.spread();
    }
    // Works on a copy of the list and puts it back through Replace, so units already waiting stay
    // ahead of the new one.
    std::vector<Battle::UnitSpawnData> list = spawnerE->hasBattleUnitSpawnList() ? spawnerE->battleUnitSpawnList().List
                                                                                  : std::vector<Battle::UnitSpawnData>{};
    list.emplace_back(worldEid, false, pos, -1);
    spawnerE->ReplaceBattleUnitSpawnList(std::move(list));
    // Only SpawnUnit asks for this; AddUnit leaves the spawner's timer as it is.
    if (rearm) spawnerE->ReplaceTimer(1.0f);
    return true;
}

void TestBattleHelper::SpawnUnit(const HelperEnv& env, TeamType team, const std::string& unitID, int32_t level, int32_t upperPsvLv,
                                 bool moveAvail, bool normalAtkAvail, bool activeSkillAvail) {
    if (env.inst == nullptr) return;
    WorldEntity* unitE = JoinNewUnit(env, team, unitID, level);
    if (unitE == nullptr) {
        ZR::Log::Warning("TestBattle: no unit " + unitID);
        return;
    }
    Queue(env, team, unitE->id().Value, true, true);
    // A negative level means no override, while 0 is a real level and is set. The forbidden flags
    // below are likewise written only when an ability is turned off.
    if (upperPsvLv >= 0) unitE->ReplaceWorldUnitUpperPassiveSkillLevel(upperPsvLv);
    if (!moveAvail) unitE->isWorldUnitTestBattleMoveForbidden(true);
    if (!normalAtkAvail) unitE->isWorldUnitTestBattleNormalAtkForbidden(true);
    if (!activeSkillAvail) unitE->isWorldUnitTestBattleActiveSkillForbidden(true);
}

// Enemies join through JoinNewUnit, but a user unit is written straight into the first free slot.
// That slot is found before the unit is created, so a full party leaves no stray unit behind.
void TestBattleHelper::AddUnit(const HelperEnv& env, TeamType team, const std::string& unitID, int32_t level) {
    if (env.inst == nullptr) return;
    if (team == TeamType::Enemy) {
        WorldEntity* unitE = JoinNewUnit(env, team, unitID, level);
        if (unitE == nullptr) {
            ZR::Log::Warning("TestBattle: no unit " + unitID);
            return;
        }
        Queue(env, team, unitE->id().Value, false, false);
        return;
    }
    WorldEntity* partyE = env.inst->GetUserParty(kPartyID);
    std::vector<int32_t> eids = partyE != nullptr && partyE->hasWorldPartyUnitEids() ? partyE->worldPartyUnitEids().Value : std::vector<int32_t>{};
    const int32_t slot = FirstFreeUserSlot(eids);
    if (partyE == nullptr || slot < 0) {
        if (env.toast) env.toast(kUserLimitToast);
        return;
    }
    WorldEntity* unitE = env.inst->CreateWorldInstUserUnitForTestBattle(unitID, level, kPartyID);
    // A unit the game data does not know fills no slot.
    const int32_t eid = unitE != nullptr ? unitE->id().Value : -1;
    if (eid < 1) {
        if (env.toast) env.toast(kUserLimitToast);
        return;
    }
    // The index is within bounds because FirstFreeUserSlot never goes past the list's size.
    eids[static_cast<std::size_t>(slot)] = eid;
    partyE->ReplaceWorldPartyUnitEids(eids);
    if (env.partyMembersChanged) env.partyMembersChanged(*partyE, TeamType::User);
    // Queued before userUnitAdded, so a screen refreshing on that call finds both the party and
    // the spawner list updated.
    Queue(env, TeamType::User, eid, false, false);
    if (env.userUnitAdded) env.userUnitAdded();
}

// Goes through AddUnit, so the user slot limit holds here as well: IDs beyond the free slots are
// not added.
void TestBattleHelper::AddAgainAtLevelOne(const HelperEnv& env, const std::vector<std::string>& userIDs,
                                          const std::vector<std::string>& enemyIDs) {
    for (const std::string& id : userIDs) AddUnit(env, TeamType::User, id, 1);
    for (const std::string& id : enemyIDs) AddUnit(env, TeamType::Enemy, id, 1);
}

void TestBattleHelper::KillAllUnits(const HelperEnv& env, TeamType team) {
    if (env.battle == nullptr || env.inst == nullptr || env.world == nullptr) return;
    // Gathered first, because the changes below could alter the group while it is being walked.
    // Portals, and units without a world entity ID, are left alone.
    std::vector<BattleEntity*> units;
    for (BattleEntity* e : env.battle->GetGroup(BattleMatcher::BattleUnit()).GetEntities())
        if (e->hasBattleTeam() && e->battleTeam().Value == team && !e->isBattlePortal() && e->hasBattleUnitWorldEid()) units.push_back(e);
    for (BattleEntity* e : units) {
        e->ReplaceBattleCurHP(0);
        const int32_t worldEid = e->battleUnitWorldEid().Value;
        if (WorldEntity* partyE = Party(env, team); partyE != nullptr && partyE->hasWorldPartyUnitEids()) {
            std::vector<int32_t> eids = partyE->worldPartyUnitEids().Value;
            // The slot is emptied, not erased, so the others keep their places: killing 9 in {7,
            // 9, 4} leaves {7, -1, 4}, and the next added user unit takes slot 1.
            for (int32_t& v : eids)
                if (v == worldEid) v = -1;
            partyE->ReplaceWorldPartyUnitEids(eids);
        }
        // Comes last, so the party no longer lists the unit by the time it is destroyed.
        if (WorldEntity* unitE = ContextsExtensions::GetEntityWithId(*env.world, worldEid)) env.inst->DestroyWorldInstUnit(*unitE);
    }
}

}  // namespace Debug::TestBattle
