#pragma once
// A battle step over the logic-service fixture: the tree of one battle name as the assembly
// builds it on the fixture's contexts, its logic service from the fixture's environment, and a
// step delta.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../BattleFixture.h"
#include "game/battle/Assembly.h"
#include "game/battle/systems/BattleSystems.h"

namespace BattleTest {

class StepFixture : public BattleFixture {
protected:
    using BattleFixture::BattleFixture;

    /// The fixture's environment for the battle of a name on the fixture's contexts: its game
    /// data, constants, stream and hooks, the shared draws at their lower end (a float source the
    /// test set is kept), the loot-drop hook and the buff recording below.
    Battle::Assembly::Env StepAssemblyEnv(const std::string& battleName = "TestBattle");
    /// The battle of that environment as the assembly builds it; it lives as long as the fixture.
    Battle::Assembly& Assemble(const std::string& battleName = "TestBattle");
    using BattleFixture::Assemble;
    /// The step environment of that battle.
    Battle::Systems::StepContext StepEnv(const std::string& battleName = "TestBattle");
    /// The tree, built and activated on first use.
    Battle::Systems::BattleSystems& Tree();
    Battle::LogicService& Logic() { return *battle.LogicService(); }
    /// Sets the step's battle time and its time ignoring pause.
    void SetDelta(float value, float untouched);
    void SetDelta(float value) { SetDelta(value, value); }
    /// Runs n whole steps.
    void Steps(int n = 1);
    /// A unit in combat with an HP-restore countdown and an attack-speed rate of 1.
    BattleEntity* MakeStepUnit(const UnitSetup& setup = {});

    /// Buff instances the logic service asked for (its buff factory is recorded here).
    std::vector<Battle::BuffInstArgs> buffs;
    /// The loot-drop hook of the battles assembled after it is set (none: no drops on damage).
    std::function<void(BattleEntity& target)> dropEffectOnDamage;

private:
    std::vector<std::unique_ptr<Battle::Assembly>> assemblies_;
    std::unique_ptr<Battle::Systems::BattleSystems> tree_;
};

}  // namespace BattleTest
