// The driver of the battles: the manager tree before the Battle tree in every step, the Battle
// tree's time 0 while paused, and nothing stepped while a battle is not activated.
#include "ManagerFixture.h"
#include "game/battle/manager/BattleDriver.h"

namespace BattleTest {
namespace {

using Battle::Manager::BattleDriver;
using Battle::Manager::BattleManagerSystems;
using Battle::Systems::BattleSystems;
using GameEnums::BattleState;

class BattleDriverTest : public ManagerFixture {
protected:
    BattleDriverTest() {
        driver.Add("TestBattle", std::make_unique<BattleManagerSystems>(Env("GenericBattle")),
                   std::make_unique<BattleSystems>(StepEnv("TestBattle")));
    }
    BattleDriver driver;
};

TEST_F(BattleDriverTest, TheFieldReadsTheManagersPauseAwareTimeOfTheSameStep) {
    BattleEntity* e = battle.CreateEntity();
    e->AddTimer(1.0f);
    dt = 0.25f;
    driver.Step();  // not activated: nothing runs, not even the delta time
    EXPECT_FALSE(manager.hasBtlMgrDeltaTime());
    EXPECT_EQ(e->timer().Value, 1.0f);

    driver.Activate("TestBattle");
    EXPECT_TRUE(driver.IsActivated("TestBattle"));
    EXPECT_EQ(manager.btlMgrTick().Value, 0);
    driver.Step();
    EXPECT_EQ(manager.btlMgrTick().Value, 1);
    EXPECT_FLOAT_EQ(e->timer().Value, 0.75f);  // this step's time, written by the manager first

    manager.isBtlMgrPaused(true);
    driver.Step();
    EXPECT_FLOAT_EQ(e->timer().Value, 0.75f);
    manager.isBtlMgrPaused(false);
    driver.Step();
    EXPECT_FLOAT_EQ(e->timer().Value, 0.5f);

    driver.SetActive("TestBattle", false);
    driver.Step();
    EXPECT_EQ(manager.btlMgrTick().Value, 3);
    driver.SetActive("Nope", true);  // an unknown name is ignored
}

TEST_F(BattleDriverTest, AFailingManagerStopsItsBattleOnly) {
    driver.Activate("TestBattle");
    std::string fault;
    driver.ManagerTree("TestBattle")->SetFaultHandler([&](const std::string& m) { fault = m; });
    driver.Step();
    // Combat enter starts the spawners through the field's logic service: without it the step fails.
    BattleEntity* spawner = battle.CreateEntity();
    spawner->AddBattleUnitSpawner(1.0f);
    spawner->isBattleDefaultSpawner(true);
    battle.battleLogicServiceEntity()->Destroy();
    State().ReplaceBtlMgrStateTransition(BattleState::Ready, BattleState::Combat, 0.0f);
    driver.Step();
    EXPECT_NE(fault, "");
    EXPECT_TRUE(driver.ManagerTree("TestBattle")->stopped());
    const auto tick = manager.btlMgrTick().Value;
    driver.Step();
    EXPECT_EQ(manager.btlMgrTick().Value, tick);
}

}  // namespace
}  // namespace BattleTest
