#pragma once
// What the field modes (the main and the idle battle) share when they prepare a wave: the
// World services they reach through the manager environment, the battle's own user party
// rebuilt from the player's "Default" line-up, the user global skill, and the background of the
// stage being played.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/manager/BattleStartFinish.h"
#include "game/battle/manager/ManagerEnv.h"
#include "platform/ecs/Systems.h"

namespace World {
class UnitHelperService;
}
namespace ZR::Res {
struct BattleSpawn;
}

namespace Battle::Manager {

/// The services a preparation cannot do without; a missing one fails with ZRException.
World::IWorldInstService& WorldInstOf(ManagerEnv& env);
World::UnitHelperService& UnitHelperOf(ManagerEnv& env);
Meta::IEntityService& EntitiesOf(ManagerEnv& env);
const GameData::JsonObject::IGameData& GameDataOf(ManagerEnv& env);

/// The player's own line-up ("Default"); a missing one fails with ZRException.
WorldEntity& DefaultPartyOf(ManagerEnv& env);
/// What battle start and finish reach of the client from a mode: this battle's contexts, the
/// World, the game data and time, the account values and the game log of the World facade.
StartFinishPorts FinishPortsOf(ManagerEnv& env);

/// The places of a party (-1 for an empty place).
const std::vector<int32_t>& PlacesOf(const WorldEntity& party);

/// Destroys the user party `partyID` and makes it anew from the units of Default's places that
/// hold an id above 0, in place order; then its passive effects and interface stats.
WorldEntity* RebuildUserPartyFromDefault(ManagerEnv& env, const WorldEntity& defaultParty, const std::string& partyID);

/// Flags every user global-skill entity destroyed, then makes the one of the first global skill
/// that Default's units carry for `partyID` (kept over resets; timed unless it is an entry skill).
void RefreshUserGlobalSkill(ManagerEnv& env, const WorldEntity& defaultParty, const std::string& partyID);

/// The wave a Ready enter prepares: 1 from Boot or Restart, the next one from Victory, 0 from
/// any other state.
int32_t WaveToPrepare(ManagerEnv& env, const BattleManagerEntity& state);
/// The spawn plan of the start reply; a battle without one fails with ZRException.
std::shared_ptr<ZR::Res::BattleSpawn> SpawnPlanOf(ManagerEnv& env);

/// The deck entity of a World unit (none when it has none or it is flagged destroyed).
BattleEntity* DeckEntityOf(BattleContext& battle, int32_t worldEid);

/// The two default spawn points of a battle at its position asset's columns; gives the enemy's.
BattleEntity* CreateTeamSpawnPoints(ManagerEnv& env, float userSpawnCooltime, float enemySpawnCooltime,
                                    float userSpawnSpeedBoost, float enemySpawnSpeedBoost);

/// The field (six places) and bench lists of a line-up of places.
struct FieldAndBench {
    std::vector<int32_t> field, bench;
};
FieldAndBench SplitLineUp(const std::vector<int32_t>& places);

/// A team's two line-up entities made anew from its places (the first six on the field, -1 for
/// an empty place, the rest on the bench); the old ones, if given, are destroyed.
struct LineUp {
    BattleEntity* field = nullptr;
    BattleEntity* bench = nullptr;
};
LineUp MakeLineUp(BattleContext& battle, GameEnums::TeamType team, const std::vector<int32_t>& places, bool keepOverReset,
                  LineUp old = {});

/// The cool times of a user line-up's deck units for the wave (join; skill; the bench's skill
/// timer on a unit with an active skill when it has none or `resetSkillTimer`), the HP stashed
/// when the last wave was won, and the bench's flag and bench-triggered passive effects anew.
void SetUpDeckForWave(ManagerEnv& env, const LineUp& lineUp, const std::string& partyID, bool resetSkillTimer);

/// On every new wave of a field battle: the stage row's background `Wave` modulo their number.
class FieldBackgroundSettingSystem : public Ecs::ReactiveSystem<BattleManagerEntity> {
public:
    FieldBackgroundSettingSystem(ManagerEnv& env, std::string battleName);

protected:
    bool Filter(BattleManagerEntity* e) override;
    void ExecuteEntities(std::vector<BattleManagerEntity*>& entities) override;

private:
    ManagerEnv& env_;
    std::string battleName_;
};

/// The background id of a wave among a stage row's backgrounds (none when there are none).
const std::string* BackgroundOfWave(const std::vector<std::string>& backgrounds, int32_t wave);

}  // namespace Battle::Manager
