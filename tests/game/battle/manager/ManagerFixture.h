#pragma once
// A battle manager over the step fixture: the manager tree of a battle name's wiring built on
// the fixture's "TestBattle" contexts, with a step time the test sets.
#include <memory>
#include <string>

#include "../systems/StepFixture.h"
#include "game/battle/manager/BattleManagerSystems.h"
#include "game/battle/manager/StateSystems.h"

namespace BattleTest {

class ManagerFixture : public StepFixture {
protected:
    /// The assembly's environment of a battle name's wiring on the fixture's contexts, stepping
    /// by `dt`.
    Battle::Assembly::Env ManagerAssemblyEnv(const std::string& wiring);
    /// The manager environment the assembly makes of it.
    Battle::Manager::ManagerEnv Env(const std::string& wiring);
    /// The manager tree of a wiring, built and activated (the field tree too, for its services);
    /// by default the generic machine of a name without a mode of its own.
    Battle::Manager::BattleManagerSystems& Manager(const std::string& wiring = "GenericBattle");
    /// n manager steps of `dt` each.
    void Run(int n = 1);

    BattleManagerEntity& State() { return *manager.btlMgrStateEntity(); }
    /// Puts the state entity into a state at once (no transition).
    void Enter(GameEnums::BattleState s);
    void Counts(int user, int enemy);

    float dt = 0.25f;
    std::unique_ptr<Battle::Manager::BattleManagerSystems> tree;
};

}  // namespace BattleTest
