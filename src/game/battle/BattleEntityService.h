#pragma once
// Meta::BattleEntityService: the factory of battle entities. Units of every kind (party heroes,
// enemies, summoned tokens, portals, the DOVI sub-unit) and the background, spawner and
// unit-dropper entities of a battle are created in the given battle's context with the
// components the battle systems expect. It sits with the battle rules because a unit's stats
// and passive effects come from the battle's logic service; the launcher registers it in the
// Meta context as the entity service.
#include <functional>
#include <string>

#include "game/meta/EntityService.h"

namespace GameData::JsonObject {
class IGameData;
class Unit;
class UnitAI;
}
class WorldContext;

namespace Meta {

class BattleEntityService final : public IEntityService {
public:
    struct Env {
        /// The game data of the current load.
        std::function<const GameData::JsonObject::IGameData*()> gameData;
        /// A game-data Constant as float, 0 when there is none.
        std::function<float(const std::string& key)> constant;
        /// Makes a World enemy unit of a level with interface stats for a party type (the
        /// world-instance service); unset, enemies without a World unit are refused.
        std::function<WorldEntity*(const std::string& unitID, int level, const std::string& partyID)> createWorldEnemy;
        /// The World context the units' World ids name.
        std::function<WorldContext*()> world;
        /// Puts a World enemy unit into the enemy party of that id (after its battle unit is made).
        std::function<void(WorldEntity* unit, const std::string& partyID)> joinEnemyParty;
    };
    explicit BattleEntityService(Env env);
    /// The factory over the shared context root's game data and constants.
    BattleEntityService();

    BattleEntity* CreateUserUnit(BattleContext& battleContext, const std::string& unitID, Vector2 pos,
                                 WorldEntity* wiUnitE) override;
    BattleEntity* CreateEnemyUnit(BattleContext& battleContext, const std::string& unitID, Vector2 pos, bool isBoss,
                                  WorldEntity* wiUnitE) override;
    BattleEntity* CreateTokenUnit(BattleContext& battleContext, const std::string& unitID, Vector2 pos, TeamType team,
                                  int parentUnitEid) override;
    BattleEntity* CreateSubUnit_DOVI(BattleContext& battleContext, const std::string& unitID, Vector2 pos, TeamType team,
                                     int parentUnitEid) override;
    BattleEntity* CreatePortalUnit(BattleContext& battleContext, const std::string& unitID, Vector2 pos,
                                   TeamType team) override;
    BattleEntity* CreateEnemyUnitWithoutWorldInst(BattleContext& battleContext, Vector2 pos, const std::string& unitID,
                                                  int level, bool isBoss, GameEnums::PartyType partyType) override;
    BattleEntity* CreateBackground(BattleContext& battleContext, const std::string& backgroundId) override;
    BattleEntity* CreateSpawnPoint(BattleContext& battleContext, TeamType team, Vector2 position, float spawnCooltime,
                                   float spawnSpeedBoost, bool defaultSpawner) override;
    BattleEntity* CreateUnitDropper(BattleContext& battleContext, TeamType team) override;

    BattleEntity* CreateUnitWithWorldUnit(BattleContext& battleContext, const std::string& unitID, Vector2 pos,
                                          TeamType team, WorldEntity* wiUnitE);
    /// Completes an entity the caller created (and may have given components already).
    void CreateUnit(BattleContext& battleContext, BattleEntity& entity, const std::string& unitID, Vector2 pos,
                    TeamType team);
    /// Bosses and elites are immune to the 13 disabling kinds (damage over time, curse,
    /// enlarge and taunt still reach them).
    static void AddBossImmunes(BattleEntity& bossE);

private:
    struct UnitRows {
        const GameData::JsonObject::Unit* unit;
        const GameData::JsonObject::UnitAI* normalAI;
        const GameData::JsonObject::UnitAI* skillAI;
    };
    /// The unit's row and its two AI rows; a missing one fails with a ZRException.
    UnitRows RowsOf(const std::string& unitID) const;
    /// Steps 2 to 13 of a unit: game data, AI, position, team, speed and facing.
    void AddUnitBody(BattleEntity& e, const std::string& unitID, Vector2 pos, TeamType team);
    Env env_;
};

}  // namespace Meta
