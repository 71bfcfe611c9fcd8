#include "StepFixture.h"

namespace BattleTest {

Battle::Systems::StepContext StepFixture::StepEnv(const std::string& battleName) {
    Battle::Systems::StepContext step;
    step.battle = &battle;
    step.manager = &manager;
    step.world = &contexts.world();
    step.battleName = battleName;
    step.makeLogicService = [this] {
        auto service = std::make_unique<Battle::LogicService>(env);
        service->hooks().createBuffInst = [this](const Battle::BuffInstArgs& args) { buffs.push_back(args); };
        return service;
    };
    step.isTestBuild = false;
    step.sharedFloat = [](float min, float) { return min; };
    step.sharedInt = [](std::int32_t min, std::int32_t) { return min; };
    step.constant = env.constant;
    step.gameData = gameData.get();
    step.random = &random;
    return step;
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
