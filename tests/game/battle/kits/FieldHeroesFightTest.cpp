// VUZUVOZ, HILL and CARTER against ZIRAZ, SMIRE and RIR_UDE through the whole battle step: they
// close in, trade normal attacks and cast their skills, and every kit leaves its marks, with
// no view.
#include "FieldHeroKitFixture.h"
#include "contexts/BattleMatcher.h"

namespace BattleTest {
namespace {

// Sets up fighters that walk into a fight by themselves, where MakeFighter alone gives one that
// already stands and attacks.
class FieldHeroesFightTest : public FieldHeroKitFixture {
protected:
    FieldHeroesFightTest() {
        constants["UNIT_DEF_BASE"] = 100;
        constants["UNIT_DMG_REDUCE_MAX"] = 100;
        constants["ATK_AMP_MIN"] = -100;
        constants["ATK_AMP_MAX"] = 1000;
        constants["ATK_DELAY_BASE"] = 1.5f;
        // At 0.1 s a step, the 200 steps of the test make 20 s of fighting.
        SetDelta(0.1f);
    }
    BattleEntity* Fighter(const char* unit, TeamType team, float x) {
        BattleEntity* e = MakeFighter(unit, team, x, nullptr);
        e->isBattleUnitCombatStateAttack(false);
        e->isBattleUnitCombatStateMove(true);
        // Two seconds in place of MakeFighter's ten brings the first skill within about 20 steps,
        // early enough for its marks to show.
        e->ReplaceBattleActiveSkillCooltime(2.0f);
        // Base and final values are set alike here and below, so the fighter starts with no bonus
        // or penalty in these stats.
        e->ReplaceBattleBaseStatAD(100.0f);
        e->ReplaceBattleFinalStatAD(100.0f);
        e->ReplaceBattleBaseStatMoveSpeed(2.0f);
        e->ReplaceBattleFinalStatMoveSpeed(2.0f);
        e->ReplaceBattleBaseStatAtkRange(2.0f);
        e->ReplaceBattleFinalStatAtkRange(2.0f);
        e->ReplaceBattleBaseStatAtkDelay(1.5f);
        e->ReplaceBattleFinalStatAtkDelay(1.5f);
        // Against an AD of 100 this is enough to last the fight, so the unit pointers the test
        // holds can be read to the end.
        e->ReplaceBattleCurHP(100000);
        e->ReplaceBattleFinalStatHP(100000);
        return e;
    }
};

// HILL at 1 and ZIRAZ at 9 start 8 apart. Walking at 2 each they close 4 a second and come within
// range 2 after about 1.5 s, which leaves most of the 20 s for blows and skills.
TEST_F(FieldHeroesFightTest, SixHeroesCloseInTradeBlowsAndCastTheirSkills) {
    const std::vector<BattleEntity*> users = {Fighter("VUZUVOZ", TeamType::User, -1.0f), Fighter("HILL", TeamType::User, 1.0f),
                                              Fighter("CARTER", TeamType::User, 0.0f)};
    const std::vector<BattleEntity*> enemies = {Fighter("ZIRAZ", TeamType::Enemy, 9.0f), Fighter("SMIRE", TeamType::Enemy, 10.0f),
                                                Fighter("RIR_UDE", TeamType::Enemy, 11.0f)};
    for (BattleEntity* e : enemies) e->ReplaceBattleUnitPropertyRadius(0.5f);
    // Wards, stuns and the like come and go between steps, so each flag is set once its mark is
    // seen and stays set.
    bool ward = false, aura = false, hillStun = false, carterEffect = false, bird = false, zirazHidden = false,
         smireHidden = false, stroke = false;
    for (int i = 0; i < 200; ++i) {
        KitSteps(1);
        ward |= !All(BattleMatcher::BattleWard()).empty();
        aura |= !All(BattleMatcher::BattleActiveSkillAura()).empty();
        hillStun |= !All(BattleMatcher::BattleUnitStatusHILLStun()).empty();
        carterEffect |= users[2]->hasBattleUnitCARTERTimerSkillHealEffectDuration();
        bird |= !All(BattleMatcher::BattleUnitRIR_UDENormalAttackDeliver()).empty();
        zirazHidden |= enemies[0]->hasBattleUnitStatusNontargetable() && enemies[0]->battleUnitStatusNontargetable().Duration > 0;
        smireHidden |= enemies[1]->hasBattleUnitStatusNontargetable() && enemies[1]->battleUnitStatusNontargetable().Duration > 0;
        for (BattleEntity* p : All(BattleMatcher::BattlePeneAttackDistance())) {
            // Penetrating attacks can come from other kits too; the list of unit ids is what marks
            // RIR_UDE's stroke.
            stroke |= p->hasBattlePenetrationAttackOnlyForUnitEids();
        }
    }
    EXPECT_TRUE(ward && aura) << "VUZUVOZ's dishes left wards that opened auras";
    EXPECT_TRUE(hillStun) << "HILL stunned";
    EXPECT_TRUE(carterEffect) << "CARTER cast his pulses";
    EXPECT_TRUE(bird) << "RIR_UDE sent birds";
    EXPECT_TRUE(stroke) << "RIR_UDE cast her stroke";
    EXPECT_TRUE(zirazHidden) << "ZIRAZ cast";
    EXPECT_TRUE(smireHidden) << "SMIRE cast";
    std::int64_t userHP = 0, enemyHP = 0;
    for (BattleEntity* u : users) userHP += u->battleCurHP().Value;
    for (BattleEntity* e : enemies) enemyHP += e->battleCurHP().Value;
    // Each side starts with 3 x 100000 HP, so a lower sum means it lost more than it healed back.
    EXPECT_LT(userHP, 300000);
    EXPECT_LT(enemyHP, 300000);
}

}  // namespace
}  // namespace BattleTest
