// The test battle screen's switches: the damage mode cycle and its labels, the start flag, the
// cooldown reset of one team, the pause that restores the rate it stopped, and the frame texts.
#include <gtest/gtest.h>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/base/text/TextFormatter.h"
#include "game/debug/testbattle/TestBattleSwitches.h"
#include "game/world/support/WorldRig.h"

namespace {

using namespace Debug::TestBattle;
using GameEnums::TeamType;

TEST(TestBattleSwitches, TheDamageButtonCyclesFromNoComponentThroughOneAndTwoBackToZero) {
    BattleManagerContext manager;
    EXPECT_EQ(DamageMode(manager), 0);
    std::vector<int32_t> modes;
    for (int i = 0; i < 4; ++i) modes.push_back(NextDamageMode(manager));
    EXPECT_EQ(modes, (std::vector<int32_t>{1, 2, 0, 1}));
    EXPECT_EQ(DamageMode(manager), 1);
    EXPECT_STREQ(DamageModeLabel(0), "유닛 무적 <OFF>");
    EXPECT_STREQ(DamageModeLabel(1), "최소체력 1");
    EXPECT_STREQ(DamageModeLabel(2), "피해 안들어감");
}

TEST(TestBattleSwitches, TheStartFlagIsOnTheStateEntityAndTheCooldownResetTakesOneTeam) {
    BattleManagerContext manager;
    SetTestBattleStarted(manager, true);  // no state entity yet: nothing
    BattleManagerEntity* state = manager.CreateEntity();
    state->isBtlMgrState(true);
    SetTestBattleStarted(manager, true);
    EXPECT_TRUE(state->isBtlMgrTestBattleStarted());
    SetTestBattleStarted(manager, false);
    EXPECT_FALSE(state->isBtlMgrTestBattleStarted());

    BattleContext battle;
    auto unit = [&battle](TeamType team) {
        BattleEntity* e = battle.CreateEntity();
        e->isBattleUnit(true);
        e->AddBattleTeam(team);
        e->AddBattleActiveSkillCooltime(8.0f);
        return e;
    };
    BattleEntity* user = unit(TeamType::User);
    BattleEntity* enemy = unit(TeamType::Enemy);
    ResetActiveSkillCooltimes(battle, TeamType::User);
    EXPECT_EQ(user->battleActiveSkillCooltime().Value, 0.0f);
    EXPECT_EQ(enemy->battleActiveSkillCooltime().Value, 8.0f);
}

TEST(TestBattleSwitches, PausingTwiceFromRateTwoGivesZeroThenTwoAndTheTextsFollow) {
    float saved = 1.0f;
    float rate = TogglePause(2.0f, saved);
    EXPECT_EQ(rate, 0.0f);
    EXPECT_STREQ(PauseButtonText(rate), "전투재개");
    rate = TogglePause(rate, saved);
    EXPECT_EQ(rate, 2.0f);
    EXPECT_STREQ(PauseButtonText(rate), "전투멈춤");
    EXPECT_EQ(BattleSpeedText(2.0f), "현재 전투 속도: X2.0");
    // The time formats read the loaded game data, as in the client.
    WorldTest::WorldRig rig;
    Utilities::TextFormatter::SetGameData(rig.data.holder.get());
    EXPECT_EQ(ElapsedTimeText(65.4f), "01:05");
    EXPECT_EQ(ElapsedTimeText(0.0f), "00:00");
    Utilities::TextFormatter::SetGameData(nullptr);
}

}  // namespace
