#pragma once
// The unit state machine of one battle: the outer states of every fighting entity (Init,
// Appear, Combat, then Dead, Retreat or BattleFinished, and from BattleFinished back to Combat
// when the battle continues) and, inside Combat, the combat sub-states with the per-hero attack
// systems.
//
// `UnitStateSystems` is one ordered tree. Its per-step members (Appear, Combat, BattleFinished,
// Dead, Retreat and the combat sub-states) only add transitions; the enter and exit systems that
// follow change the state flags; the cleanup members remove every transition in the cleanup
// pass of the same step, so a transition lives exactly one step. Because every per-step member
// runs before any enter or exit system, a change added in a step is entered and left in that
// step. The enter and exit systems are grouped by state (Init, Appear, Combat, BattleFinished,
// Dead, Retreat), each state's enter before its exit, except Retreat, whose two enter systems
// come before its two exit systems.
//
// Members that other areas build (the combat sub-states, the hero attack states, the DOVI
// sub-unit's mirror systems, the portal's Combat step) hold their places as named empty slots:
// each is one `Slot("Name")` line in UnitStateSystems.cpp, and the area that builds the system
// replaces that line with `Member("Name", <its system>)`, keeping the name. The child names in
// tree order are in `ChildNames()`.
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

class UnitStateSystems final : public Feature {
public:
    explicit UnitStateSystems(StepContext& step, UnitsEnv env = UnitsEnv::Client());

    /// The names of the children, in tree order (91 in "IncidentEssenceBattle" and
    /// "AssaultBattle", 90 in every other battle).
    const std::vector<std::string>& ChildNames() const { return names_; }

private:
    void Member(const char* name, std::unique_ptr<Ecs::ISystem> system);
    void Slot(const char* name);

    StepContext& step_;
    UnitsEnv env_;
    std::vector<std::string> names_;
};

/// The part every per-step Combat system shares (units here, the DOVI sub-unit elsewhere): the
/// two contexts, the group the subclass sets, the snapshot buffer reused every step, and the
/// ways out of Combat. Each way out first drops the Move and Attack sub-states and a pending
/// sub-state change, then adds the transition; other sub-state flags stay as they are.
class UnitStateCombatSystemBase : public Ecs::IExecuteSystem {
public:
    explicit UnitStateCombatSystemBase(StepContext& step);

    void Execute() override {}

    void RemoveSubStates(BattleEntity& e) const;
    void TransitToDeadState(BattleEntity& e) const;
    void TransitToRetreatState(BattleEntity& e) const;
    void TransitToVictoryState(BattleEntity& e) const;

protected:
    StepContext& step_;
    BattleContext* _battleContext;
    BattleManagerContext* _battleManagerContext;
    Ecs::Group<BattleEntity>* _units = nullptr;
    std::vector<BattleEntity*> _buffer;
};

/// Units in Combat leave it, first rule that applies: a portal stays (its own system decides);
/// hit points at 0 or below: Dead; a retreat request: Retreat; the battle manager in Victory,
/// Defeat or Restart: BattleFinished.
class UnitStateCombatSystem final : public UnitStateCombatSystemBase {
public:
    explicit UnitStateCombatSystem(StepContext& step);
    void Execute() override;
};

}  // namespace Battle::Units
