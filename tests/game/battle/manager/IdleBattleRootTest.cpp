// The battle root starts the idle battle through the battle driver and restarts it when the
// party changes, over the World built from the fixture account.
#include "FieldModeRig.h"
#include "game/views/field/BattleRoot.h"

namespace BattleTest {
namespace {

using GameEnums::TeamType;

class IdleBattleRootTest : public FieldModeRig {
protected:
    IdleBattleRootTest() : FieldModeRig("IdleBattle") {}
    Views::Field::BattleRoot::Env RootEnv() {
        Views::Field::BattleRoot::Env env;
        env.time = &time;
        env.battleManager = [this](const std::string& n) { return n == name ? &manager : nullptr; };
        env.setBattleActive = [this](std::string_view n, bool on) { driver.SetActive(n, on); };
        env.isBattleActive = [this](std::string_view n) { return driver.IsActivated(n); };
        return env;
    }
};

TEST_F(IdleBattleRootTest, TheRootStartsTheIdleBattleAndRestartsItOnAPartyChange) {
    Start(false);
    Views::Field::BattleRoot root(RootEnv());
    Run(3);
    EXPECT_EQ(manager.btlMgrStateEntity(), nullptr) << "nothing runs before the root starts it";

    time.rate = 0;  // hidden behind a menu
    root.RestartIdleBattle();
    EXPECT_TRUE(driver.IsActivated("IdleBattle"));
    EXPECT_GT(time.rate, 0.0f);
    Run(3);
    ASSERT_TRUE(State().isBtlMgrStateCombat());
    EXPECT_EQ(Entered(TeamType::User), 3);
    EXPECT_EQ(views.preloads.size(), 1u);

    root.RestartIdleBattle();  // the party changed
    Run();
    EXPECT_TRUE(State().isBtlMgrStateRestart());
    Run(16);
    EXPECT_TRUE(State().isBtlMgrStateReady() || State().isBtlMgrStateCombat());
    EXPECT_EQ(Entered(TeamType::User), 3);
    EXPECT_EQ(views.preloads.size(), 2u);
}

}  // namespace
}  // namespace BattleTest
