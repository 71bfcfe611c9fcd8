#pragma once
// What every system of one battle-manager tree shares: the battle's manager and field
// contexts, the World context, the battle's name, the step time source and the build kind.
#include <functional>
#include <string>
#include <string_view>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "game/base/BattleStateEnums.h"

namespace GameData::JsonObject {
class IGameData;
}
namespace Meta {
class IEngineAssetService;
class IEntityService;
class ITimeService;
}  // namespace Meta
namespace World {
class IWorldInstService;
class UnitHelperService;
}  // namespace World

namespace Battle::Manager {

struct ManagerEnv {
    BattleManagerContext* manager = nullptr;
    /// The Battle context of the same name (the field the manager drives).
    BattleContext* battle = nullptr;
    WorldContext* world = nullptr;
    std::string battleName;
    /// The step's time from the time service, already scaled by the game time rate.
    std::function<float()> deltaTime;
    /// Test builds honour the test-only switches of the modes.
    bool isTestBuild = false;
    /// The services the modes prepare their waves with (absent ones stay null).
    Meta::IEntityService* entityService = nullptr;
    Meta::IEngineAssetService* assets = nullptr;
    World::IWorldInstService* worldInst = nullptr;
    World::UnitHelperService* unitHelper = nullptr;
    const GameData::JsonObject::IGameData* gameData = nullptr;
    /// The shared game time rate is set through it (absent: left as it is).
    Meta::ITimeService* time = nullptr;
    /// Plays a one-shot interface sound (absent: silent).
    std::function<void(const std::string& soundID)> playSFX;

    float DeltaTime() const { return deltaTime ? deltaTime() : 0.0f; }

    /// The environment of a battle name from the shared context root, its time service and
    /// the build information.
    static ManagerEnv FromContexts(std::string_view battleName);
};

// ---- small helpers the manager systems share ----

/// Whether the state entity carries the flag of a state (Boot has none).
bool HasStateFlag(const BattleManagerEntity& state, GameEnums::BattleState s);
/// Sets or clears the flag of a state (nothing for Boot).
void SetStateFlag(BattleManagerEntity& state, GameEnums::BattleState s, bool value);
/// Ends a pause: clears Paused and sets Unpaused; nothing when the battle is not paused.
void ResumeIfPaused(BattleManagerContext& manager);
/// One change of the pause state: Paused := not Paused, then Unpaused := not Paused.
void TogglePause(BattleManagerContext& manager);

}  // namespace Battle::Manager
