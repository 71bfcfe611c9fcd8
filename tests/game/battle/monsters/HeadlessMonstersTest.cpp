// Fixture monsters fighting through the whole battle step: the human striker's skill, the
// five-hit delivery mob and the line-pushing tuba mob resolve into damage without any view.
#include "MonsterFixture.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldMatcher.h"

namespace BattleTest {
namespace {

class HeadlessMonstersTest : public MonsterFixture {
protected:
    HeadlessMonstersTest() {
        constants["UNIT_DEF_BASE"] = 100;
        constants["UNIT_DMG_REDUCE_MAX"] = 100;
        constants["ATK_AMP_MIN"] = -100;
        constants["ATK_AMP_MAX"] = 1000;
        constants["ATK_DELAY_BASE"] = 1.5f;
    }
    BattleEntity* Fighter(const char* kind, TeamType team, float x) {
        BattleEntity* e = Monster(kind, team, x);
        e->isBattleUnitCombatStateMove(true);
        e->AddBattleUnitHPRestore(1000.0f);
        e->AddBattleUnitHealBonusPct(0.0f);
        e->AddSpeed(0.0f);
        e->ReplaceBattleBaseStatAD(100.0f);
        e->ReplaceBattleFinalStatAD(100.0f);
        e->ReplaceBattleBaseStatMoveSpeed(2.0f);
        e->ReplaceBattleFinalStatMoveSpeed(2.0f);
        e->ReplaceBattleBaseStatAtkRange(2.0f);
        e->ReplaceBattleBaseStatAtkDelay(1.5f);
        e->ReplaceBattleFinalStatAtkDelay(1.5f);
        e->ReplaceBattleCurHP(100000);
        e->ReplaceBattleFinalStatHP(100000);
        e->ReplaceBattleActiveSkillCooltime(2.0f);
        e->ReplaceBattleFinalStatCooltime(2.0f);
        SetTiming(*e, {{"atk_interval", 4}});
        return e;
    }
};

TEST_F(HeadlessMonstersTest, MonstersCloseInTradeTheirOwnAttacksAndCastTheirSkills) {
    BattleEntity* striker = Fighter("HUMAN_L_014", TeamType::User, 1.0f);
    BattleEntity* delivery = Fighter("DELIVERY_MOB", TeamType::Enemy, 8.0f);
    BattleEntity* tuba = Fighter("TUBA_MOB", TeamType::Enemy, 9.0f);
    std::string fault;
    Tree().SetFaultHandler([&](const std::string& message) { fault = message; });
    SetDelta(0.1f);
    Steps(80);
    EXPECT_EQ(fault, "");
    EXPECT_LT(striker->battleCurHP().Value, 100000);
    EXPECT_LT(delivery->battleCurHP().Value, 100000);
    EXPECT_GT(striker->position().Value.x, 1.5f) << "they walked";
    EXPECT_TRUE(tuba->isBattleUnitCombatStateAttack() || tuba->isBattleUnitCombatStateMove());
    // The user-side striker's skill went off through its member: the frame left its records.
    EXPECT_GT(contexts.world().GetGroup(WorldMatcher::WorldBattleUnitActiveSkillUsed()).count(), 0u);
}

}  // namespace
}  // namespace BattleTest
