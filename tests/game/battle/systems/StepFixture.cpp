/*
 * Turns a copy of the fixture's environment into an assembled battle and drives its step tree.
 * Tree() builds one tree for the default battle name and keeps it, so Steps and later callers
 * share its state. The loot-drop hook is copied when the environment is made, so it must be set
 * before the first Tree().
 */
#include "StepFixture.h"

namespace BattleTest {

Battle::Assembly::Env StepFixture::StepAssemblyEnv(const std::string& battleName) {
    Battle::Assembly::Env a = env;
    a.battleName = battleName;
    if (!a.sharedFloat) a.sharedFloat = [](float min, float) { return min; };
    a.sharedInt = [](std::int32_t min, std::int32_t) { return min; };
    a.dropEffectOnDamage = dropEffectOnDamage;
    a.onLogicService = [this](Battle::LogicService& service) {
        service.hooks().createBuffInst = [this](const Battle::BuffInstArgs& args) { buffs.push_back(args); };
    };
    return WithHooks(std::move(a));
}

Battle::Assembly& StepFixture::Assemble(const std::string& battleName) { return Assemble(StepAssemblyEnv(battleName)); }

Battle::Systems::StepContext StepFixture::StepEnv(const std::string& battleName) {
    return Assemble(battleName).StepContext();
}

Battle::Systems::BattleSystems& StepFixture::Tree() {
    if (!tree_) {
        tree_ = std::make_unique<Battle::Systems::BattleSystems>(StepEnv());
        tree_->Activate();
    }
    return *tree_;
}

void StepFixture::SetDelta(float value, float untouched) { manager.ReplaceBtlMgrDeltaTime(value, untouched); }

void StepFixture::Steps(int n) {
    auto& tree = Tree();
    // ASSERT_TRUE leaves only this function: a failed step skips the remaining ones, but the
    // calling test carries on to its own checks.
    for (int i = 0; i < n; ++i) ASSERT_TRUE(tree.Step());
}

BattleEntity* StepFixture::MakeStepUnit(const UnitSetup& setup) {
    BattleEntity* unit = MakeUnit(setup);
    unit->AddBattleUnitHPRestore(1000.0f);
    unit->AddBattleUnitAtkSpeedRate(1.0f);
    unit->AddBattleUnitMoveSpeedRate(1.0f);
    unit->AddBattleUnitHealBonusPct(0.0f);
    return unit;
}

}  // namespace BattleTest
