#pragma once
// Puts units into the test battle ("TestBattle") and takes them out again: a World unit of the
// test battle joins the user or the enemy party "TestBattle" and is queued at that team's spawner
// of the test battle's Battle context, which spawns it on its next round.
//   SpawnUnit     any number of units per team, after the party's fixed slots, with the spawn
//                 point spread by up to 1 on each axis, the spawner's timer set to 1 s, an upper
//                 passive level to force and the three test freezes (move, normal attack, skill)
//   AddUnit       the pickers' and the restart's way: a user unit goes into the first free of
//                 the party's first five slots and is refused with a toast when none is free;
//                 an enemy unit is only queued
//   KillAllUnits  every unit of a team on the field dies and leaves its party and the World
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/WorldContext.h"
#include "game/contexts/battle/BattleFieldTypes.h"
#include "game/viewdata/BattleEnums.h"

namespace World {
class IWorldInstService;
}

namespace Debug::TestBattle {

inline constexpr const char* kBattleName = "TestBattle";
inline constexpr const char* kPartyID = "TestBattle";
// The user team of the test battle takes at most this many units through AddUnit.
inline constexpr int32_t kUserSlots = 5;
inline constexpr const char* kUserLimitToast = "아군 유닛은 5기까지 추가 가능합니다.";

struct HelperEnv {
    WorldContext* world = nullptr;
    World::IWorldInstService* inst = nullptr;
    // The "TestBattle" Battle context, whose spawners queue the units.
    BattleContext* battle = nullptr;
    // After a party's members changed: its passive effects and its units' interface stats.
    std::function<void(WorldEntity& partyE, GameEnums::TeamType team)> partyMembersChanged;
    // The test battle's spawn point for a spawner at that position (its centre row).
    std::function<Battle::Vector2(Battle::Vector2 spawnerPos)> genPos;
    // A uniform draw in [-1, 1] of the engine's general generator (never the battle's stream).
    std::function<float()> spread;
    std::function<void(const std::string&)> toast;
    // A user unit was added (the test battle screen refreshes its stat rows).
    std::function<void()> userUnitAdded;
};

class TestBattleHelper {
public:
    static void SpawnUnit(const HelperEnv& env, GameEnums::TeamType team, const std::string& unitID, int32_t level,
                          int32_t upperPsvLv, bool moveAvail, bool normalAtkAvail, bool activeSkillAvail);
    static void AddUnit(const HelperEnv& env, GameEnums::TeamType team, const std::string& unitID, int32_t level);
    static void KillAllUnits(const HelperEnv& env, GameEnums::TeamType team);
    // The restart's step: the remembered units come back at level 1, the user's first (each
    // through AddUnit, so at most five of them), then the enemy's.
    static void AddAgainAtLevelOne(const HelperEnv& env, const std::vector<std::string>& userIDs,
                                   const std::vector<std::string>& enemyIDs);

    // The first of the first five slots that holds no unit (a value below 0); -1 when all hold one.
    static int32_t FirstFreeUserSlot(const std::vector<int32_t>& unitEids);
    // The game-data unit ids of the party's units (slot values above 0), in slot order: what a
    // restart adds again.
    static std::vector<std::string> PartyUnitIDs(WorldContext& world, const WorldEntity* partyE);

private:
    static WorldEntity* Party(const HelperEnv& env, GameEnums::TeamType team);
    static WorldEntity* JoinNewUnit(const HelperEnv& env, GameEnums::TeamType team, const std::string& unitID, int32_t level);
    // Queues the World unit at the first spawner of the team; false when the test battle has none.
    static bool Queue(const HelperEnv& env, GameEnums::TeamType team, int32_t worldEid, bool spread, bool rearm);
};

}  // namespace Debug::TestBattle
