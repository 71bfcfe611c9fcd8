#pragma once
// The factory of battle entities: units of every kind (party heroes, enemies, tokens, the
// DOVI sub-unit, portals) and the background, spawner and unit-dropper entities of a battle,
// each created in the given battle's context with the components the battle systems expect.
//
// Only the contract lives here. The factory itself needs the battle logic (stat set-up and
// passive effects), which this client does not have yet; until it does, the launcher
// registers a service that refuses every call.
#include <string>

#include "game/base/GameEnums.h"
#include "game/contexts/battle/BattleFieldTypes.h"

class BattleContext;
class BattleEntity;
class WorldEntity;

namespace Meta {

class IEntityService {
public:
    using Vector2 = Battle::Vector2;
    using TeamType = GameEnums::TeamType;

    virtual ~IEntityService() = default;

    virtual BattleEntity* CreateUserUnit(BattleContext& battleContext, const std::string& unitID, Vector2 pos,
                                         WorldEntity* wiUnitE) = 0;
    virtual BattleEntity* CreateEnemyUnit(BattleContext& battleContext, const std::string& unitID, Vector2 pos, bool isBoss,
                                          WorldEntity* wiUnitE) = 0;
    virtual BattleEntity* CreateTokenUnit(BattleContext& battleContext, const std::string& unitID, Vector2 pos, TeamType team,
                                          int parentUnitEid) = 0;
    virtual BattleEntity* CreateSubUnit_DOVI(BattleContext& battleContext, const std::string& unitID, Vector2 pos,
                                             TeamType team, int parentUnitEid) = 0;
    virtual BattleEntity* CreatePortalUnit(BattleContext& battleContext, const std::string& unitID, Vector2 pos,
                                           TeamType team) = 0;
    virtual BattleEntity* CreateEnemyUnitWithoutWorldInst(BattleContext& battleContext, Vector2 pos,
                                                          const std::string& unitID, int level, bool isBoss,
                                                          GameEnums::PartyType partyType) = 0;
    virtual BattleEntity* CreateBackground(BattleContext& battleContext, const std::string& backgroundId) = 0;
    virtual BattleEntity* CreateSpawnPoint(BattleContext& battleContext, TeamType team, Vector2 position,
                                           float spawnCooltime, float spawnSpeedBoost, bool defaultSpawner) = 0;
    virtual BattleEntity* CreateUnitDropper(BattleContext& battleContext, TeamType team) = 0;
};

}  // namespace Meta
