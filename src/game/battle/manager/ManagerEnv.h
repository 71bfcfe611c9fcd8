#pragma once
// What every system of one battle-manager tree shares: the battle's environment, the step time
// source, the World services the modes prepare their waves with and the interface sounds.
#include <functional>
#include <string>
#include <string_view>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "game/base/BattleStateEnums.h"
#include "game/battle/BattleEnv.h"

namespace Meta {
class ITimeService;
}
namespace World {
class IWorldInstService;
class UnitHelperService;
}  // namespace World

namespace Battle::Manager {

// The battle's environment and what only the manager tree reads.
struct ManagerEnv : BattleEnv {
    /// The step's time from the time service, already scaled by the game time rate.
    std::function<float()> deltaTime;
    /// The services the modes prepare their waves with (absent ones stay null).
    World::IWorldInstService* worldInst = nullptr;
    World::UnitHelperService* unitHelper = nullptr;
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
