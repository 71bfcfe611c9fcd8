#pragma once
// What every part of one battle reads, whoever builds it: the battle's two contexts and the
// World, its name, the game data and its constants, the build kind, the battle's random stream
// and its shared draws, and the services that make entities and read assets. The assembly fills
// it once; the step (`Systems::StepContext`), the manager tree (`Manager::ManagerEnv`) and the
// logic service (`LogicServiceEnv`) each extend it with what only they read.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The contexts are only pointed at: each source includes the context headers it uses.
class BattleContext;
class BattleManagerContext;
class WorldContext;
namespace GameData::JsonObject {
class IGameData;
}
namespace Meta {
class IEngineAssetService;
class IEntityService;
class IRandomService;
}  // namespace Meta

namespace Battle {

struct BattleEnv {
    BattleContext* battle = nullptr;
    BattleManagerContext* manager = nullptr;
    /// The World context the battle reads (UI stats, parties, the account).
    WorldContext* world = nullptr;
    std::string battleName;
    const GameData::JsonObject::IGameData* gameData = nullptr;
    /// The game-data Constant of a key.
    std::function<float(std::string_view key)> constant;
    /// Test builds write battle-log entities and honour the debug modes; other builds never.
    bool isTestBuild = false;
    /// The battle's draws of the shared kind (presentation picks, spawn spreads, loot scatter),
    /// uniform in [min, max).
    std::function<float(float min, float max)> sharedFloat;
    std::function<std::int32_t(std::int32_t min, std::int32_t max)> sharedInt;
    /// The random service whose stream of the battle name the rules draw from.
    Meta::IRandomService* random = nullptr;
    /// The battle-entity factory (spawning, units made by kits) and the asset service (the
    /// field configuration); absent ones stay null.
    Meta::IEntityService* entityService = nullptr;
    Meta::IEngineAssetService* assets = nullptr;

    /// The Constant of a key, 0 when no constant source is set.
    float Constant(std::string_view key) const { return constant ? constant(key) : 0.0f; }
    /// A shared pick of one of `count` things: 0 <= result < count (0 without a source).
    std::int32_t SharedPick(std::int32_t count) const { return sharedInt ? sharedInt(0, count) : 0; }
};

}  // namespace Battle
