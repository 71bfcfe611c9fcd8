#pragma once
// A battle step over the logic-service fixture: the tree of one battle name built on the
// fixture's contexts, its logic service made from the fixture's environment, and a step delta.
#include <memory>
#include <string>
#include <vector>

#include "../BattleFixture.h"
#include "game/battle/systems/BattleSystems.h"

namespace BattleTest {

class StepFixture : public BattleFixture {
protected:
    using BattleFixture::BattleFixture;

    /// The step environment of a battle name on the fixture's contexts.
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

private:
    std::unique_ptr<Battle::Systems::BattleSystems> tree_;
};

}  // namespace BattleTest
