#pragma once
// The unit systems of a battle step outside the unit state machine: the aggro feature (target
// choice, then the speed setters and the facing rule), the dash, the kill by time, the
// integration of speeds into positions, the followers, the teleport and the field limits.
//
// Units move along x. `Speed` is a signed x velocity written only when a unit starts, turns or
// stops; the mover applies it (or an `OverrideSpeed`) in every step, also at speed 0, and the
// limits run last, so the next step reads positions that respect the field. The integration,
// follower and field-limit systems do nothing while the battle is ready to deactivate; the
// speed setters, the steering, the dash systems and the slot-point limit always run.
#include <memory>
#include <string>
#include <vector>

#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "game/battle/units/UnitsEnv.h"
#include "game/contexts/Feature.h"

namespace Battle::Units {

using StepContext = ::Battle::Systems::StepContext;

/// Target choice and the movement that follows from it, in this order: the TIME trigger's
/// countdown, the move target, the switch to the skill AI when the skill is ready or allowed,
/// the drops by hit count and by time, the target selection, the lock, then the speed setters
/// and the facing rule (the essence incident's melee stop and the DOVI sub-unit's systems hold
/// named slots). 15 members in "IncidentEssenceBattle", 14 in every other battle.
class AggroSystems final : public Feature {
public:
    explicit AggroSystems(StepContext& step, UnitsEnv env = UnitsEnv::Client());

    const std::vector<std::string>& ChildNames() const { return names_; }

private:
    void Member(const char* name, std::unique_ptr<Ecs::ISystem> system);
    void Slot(const char* name);

    std::vector<std::string> names_;
};

// ---- aggro members (also used on their own by tests) ----
std::unique_ptr<Ecs::ISystem> MakeTimerAggroChangeByTimeSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeMoveTargetSelectionSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeAITypeChangeBySkillTriggerSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeAITypeChangeBySkillForbiddenSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeAggroChangeByHitCountSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeAggroChangeByTimeSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeAggroSelectionSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeAggroLockSystem(StepContext& step);

// ---- speed setters and facing ----
std::unique_ptr<Ecs::ISystem> MakeUnitSpeedSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitSlotPointMoveSpeedSystem(StepContext& step, const UnitsEnv& env);
std::unique_ptr<Ecs::ISystem> MakeUnitSteeringSystem(StepContext& step, const UnitsEnv& env);

// ---- members of the battle step ----
std::unique_ptr<Ecs::ISystem> MakeUnitJumpControlSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitJumpSpeedSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitForceKillByTimeSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeAccelSpeedSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeAirborneAccelYAxisSpeedSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeEntityMoveSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeFollowPositionSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeGrabbedUnitPositionSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitCameraPositionSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitTeleportSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitSlotPointMoveLimitSystem(StepContext& step,
                                                               const UnitsEnv& env = UnitsEnv::Client());
std::unique_ptr<Ecs::ISystem> MakeUnitPositionLimitSystem(StepContext& step);

}  // namespace Battle::Units
