// Heroes fighting through the whole battle step: the combat states, the Attack state and the
// normal attacks resolve into damage without any view.
#include "KitFixture.h"
#include "contexts/BattleMatcher.h"

namespace BattleTest {
namespace {

// Two fighters are placed 8 apart and the full battle step is run on them, with no system called
// by hand. Since the fight depends on many systems, the test checks only its course: both walk,
// both reach the Attack state and both keep losing HP.
class HeadlessFightTest : public KitFixture {
protected:
    HeadlessFightTest() {
        constants["UNIT_DEF_BASE"] = 100;
        constants["UNIT_DMG_REDUCE_MAX"] = 100;
        constants["ATK_AMP_MIN"] = -100;
        constants["ATK_AMP_MAX"] = 1000;
        constants["ATK_DELAY_BASE"] = 1.5f;
    }
    BattleEntity* Fighter(const char* unit, TeamType team, float x) {
        BattleEntity* e = MakeFighter({.gdUnit = unit, .team = team, .x = x});
        // They start in the Move state and are given no target, so finding one and changing to
        // Attack is left to the step.
        e->isBattleUnitCombatStateMove(true);
        e->AddBattleUnitHPRestore(1000.0f);
        e->AddBattleUnitMoveSpeedRate(1.0f);
        e->AddBattleUnitHealBonusPct(0.0f);
        e->AddSpeed(0.0f);
        e->ReplaceBattleBaseStatAD(100.0f);
        e->ReplaceBattleFinalStatAD(100.0f);
        e->ReplaceBattleBaseStatMoveSpeed(2.0f);
        e->ReplaceBattleFinalStatMoveSpeed(2.0f);
        e->ReplaceBattleBaseStatAtkRange(2.0f);
        e->ReplaceBattleBaseStatAtkDelay(1.5f);
        e->ReplaceBattleFinalStatAtkDelay(1.5f);
        // The HP pool is far above the attack stat of 100, so neither fighter should fall before
        // the last check.
        e->ReplaceBattleCurHP(100000);
        e->ReplaceBattleFinalStatHP(100000);
        return e;
    }
};

TEST_F(HeadlessFightTest, TwoMeleeHeroesCloseInAndTradeBlowsEveryAttackDelay) {
    BattleEntity* kate = Fighter("KATE", TeamType::User, 1.0f);
    BattleEntity* cling = Fighter("CLING", TeamType::Enemy, 9.0f);
    Tree();
    SetDelta(0.1f);
    // Sixty steps are 6 s. At 2 units a second each, the gap of 8 shrinks by 4 a second, which
    // leaves several seconds for blows.
    Steps(60);
    EXPECT_TRUE(kate->isBattleUnitCombatStateAttack());
    EXPECT_TRUE(cling->isBattleUnitCombatStateAttack());
    EXPECT_LT(kate->battleCurHP().Value, 100000);
    EXPECT_LT(cling->battleCurHP().Value, 100000);
    EXPECT_GT(kate->position().Value.x, 1.5f) << "they walked";
    EXPECT_LT(cling->position().Value.x, 8.5f);
    // Blows keep coming: one more attack delay, more damage on both sides.
    const auto kateHP = kate->battleCurHP().Value, clingHP = cling->battleCurHP().Value;
    // Sixteen steps are 1.6 s, just over the attack delay of 1.5 s, so each side has time for at
    // least one more blow.
    Steps(16);
    EXPECT_LT(kate->battleCurHP().Value, kateHP);
    EXPECT_LT(cling->battleCurHP().Value, clingHP);
}

}  // namespace
}  // namespace BattleTest
