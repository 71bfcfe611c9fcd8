#pragma once
// The combat-state machine of a unit in Combat: Move, SlotPointMove, Attack, Disabled,
// Scarecrow (Jump and D9 digging are states no rule enters yet). A deciding system adds the
// transition (from, to); later in the same step the enter system of the new state sets its flag
// and the exit system of the old one clears its flag, each state's enter before its exit; the
// cleanup removes the transition at the end of the step. A unit holds one state flag and at
// most one pending transition.
#include <memory>
#include <vector>

#include "contexts/BattleEntity.h"
#include "game/viewdata/BattleEnums.h"
#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "platform/ecs/Systems.h"

namespace Battle::Combat {

struct UnitCombatStateHelper {
    static void UpdateFaceDirTo(BattleEntity& unitE, const BattleEntity& targetE);
    /// Turns the unit towards x; the same x (or already facing that way) leaves it untouched.
    static void UpdateFaceDirToPos(BattleEntity& unitE, float x, float y);
    /// Adds the transition (from, to) to the unit.
    static void Transit(BattleEntity& unitE, GameEnums::UnitCombatState from, GameEnums::UnitCombatState to);
};

// ---- deciding systems (every step; nothing while the battle is about to deactivate) ----
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateSlotPointMoveSystem(Systems::StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateMoveSystem(Systems::StepContext& step);
/// Only for the two defence battles ("IncidentEssenceBattle", "AssaultBattle").
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateMoveForDefensePositionBattleSystem(Systems::StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateDisabledSystem(Systems::StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateScarecrowSystem(Systems::StepContext& step);

// ---- enter and exit systems (reactive on an added transition), each pair enter first ----
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateMoveTransitionOnEnterSystem(Systems::StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateMoveTransitionOnExitSystem(Systems::StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateSlotPointMoveTransitionOnEnterSystem(Systems::StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateSlotPointMoveTransitionOnExitSystem(Systems::StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateJumpTransitionOnEnterSystem(Systems::StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateJumpTransitionOnExitSystem(Systems::StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateAttackTransitionOnEnterSystem(Systems::StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateAttackTransitionOnExitSystem(Systems::StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateDisabledTransitionOnEnterSystem(Systems::StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateDisabledTransitionOnExitSystem(Systems::StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateScarecrowTransitionOnEnterSystem(Systems::StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateScarecrowTransitionOnExitSystem(Systems::StepContext& step);

// ---- cleanup ----
std::unique_ptr<Ecs::ISystem> MakeUnitCombatStateTransitionCleanupSystem(Systems::StepContext& step);

}  // namespace Battle::Combat
