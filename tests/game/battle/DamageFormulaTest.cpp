// Hit chance and damage formula: which rolls draw (and how many), the spread and critical
// multiplier, the tank floor, the defence chain and the damage requests.
#include <gmock/gmock.h>

#include <limits>

#include "BattleFixture.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"

namespace BattleTest {
namespace {

using ::testing::ElementsAre;
using GameEnums::StatTypeEnum;

// Checks the battle service's arithmetic and the random draws behind it, with constants chosen so
// that results can be worked out by hand. The fixture fills the shared constant table, and a test
// may change it even after the service exists. Samples are scripted before a call and the recorded
// calls are compared afterwards, so both the values and the number of rolls are pinned. Defence
// results come back as whole numbers, while damage requests are read from the entities they
// create.
class DamageFormulaTest : public BattleFixture {
protected:
    DamageFormulaTest() {
        constants["UNIT_DEF_BASE"] = 100;
        // The reduction and amplification limits are wide, so they stay out of the way unless a
        // test pushes against them. The dodge caps of 60 are low enough to be reached.
        constants["UNIT_DMG_REDUCE_MAX"] = 100;
        constants["ATK_AMP_MIN"] = -100;
        constants["ATK_AMP_MAX"] = 1000;
        constants["AD_DOD_MAX_CAP"] = 60;
        constants["AP_DOD_MAX_CAP"] = 60;
    }
    // Gives the owner a passive that may add value percent to the stat when the target's HP share
    // is at or below hpPct, subject to a roll on chance. The component takes the stat last, unlike
    // this helper.
    BattleEntity* HPBelow(std::int32_t owner, StatTypeEnum stat, float hpPct, float chance, float value) {
        BattleEntity* p = MakePassive(owner);
        p->AddBattleUnitPassiveEffectAtkHPBelow(hpPct, chance, value, stat);
        return p;
    }
};

TEST_F(DamageFormulaTest, CriticalRollDrawsPerCase) {
    BattleEntity* attacker = MakeUnit();
    attacker->ReplaceBattleFinalStatCriRate(30);
    BattleEntity* target = MakeUnit({.team = TeamType::Enemy, .hp = 400, .maxHP = 1000});
    BattleEntity* attack = MakeAttack(*attacker);
    auto& s = Service();

    // The always-critical flag is looked at before the combat state, so it wins even for a target
    // out of combat. With the flag off, that state ends the check before a roll.
    attack->isBattleAttackAlwaysCritical(true);
    EXPECT_TRUE(s.CalcIsCritical(*attack, *target));
    target->isBattleUnitStateCombat(false);
    EXPECT_TRUE(s.CalcIsCritical(*attack, *target)) << "always-critical also out of combat";
    attack->isBattleAttackAlwaysCritical(false);
    EXPECT_FALSE(s.CalcIsCritical(*attack, *target));
    EXPECT_TRUE(random.draws.empty()) << "always-critical and out-of-combat draw nothing";

    // A normal attack: one draw per CRIR instance that passes the HP test, then the final one.
    target->isBattleUnitStateCombat(true);
    attack->isBattleNormalAttack(true);
    HPBelow(attacker->id().Value, StatTypeEnum::CRIR, 50, 100, 20);  // rate 0.4 <= 0.5: rolls
    HPBelow(attacker->id().Value, StatTypeEnum::CRIR, 30, 100, 20);  // 0.4 > 0.3: skipped
    HPBelow(attacker->id().Value, StatTypeEnum::AD_HIT, 90, 100, 5);  // other stat: skipped here
    BattleEntity* decrease = MakePassive(target->id().Value);
    decrease->AddBattleUnitPassiveEffectCrirDecrease(10);
    MakePassive(target->id().Value)->AddBattleUnitPassiveEffectCrirDecrease(99);  // only the first counts
    // The first sample passes the chance of 1 and adds 20 to the base rate of 30. The second,
    // 0.39, lies just under the final 0.4 and makes the hit critical.
    random.Script({0.5f, 0.39f});
    EXPECT_TRUE(s.CalcIsCritical(*attack, *target));
    EXPECT_THAT(random.Calls(), ElementsAre("Bool(1)", "Bool(0.4)")) << "(20 + 30) - 10 = 40 %";

    // Same team: the target's decrease does not apply.
    random.Clear();
    // The HP test and its roll stay as before; only the 10 % decrease drops out, which raises the
    // final chance from 0.4 to 0.5.
    target->ReplaceBattleTeam(TeamType::User);
    s.CalcIsCritical(*attack, *target);
    EXPECT_THAT(random.Calls(), ElementsAre("Bool(1)", "Bool(0.5)"));
}

TEST_F(DamageFormulaTest, DodgeRollsCapTheChanceAndDrawAlsoAtZero) {
    BattleEntity* unit = MakeUnit();
    // 80 is above the cap of 60, and the cap applies before the hit bonus is taken off.
    // Subtracting first would give min(60, 70) = 60 % instead of 50 %.
    unit->ReplaceBattleFinalStatADDod(80);
    auto& s = Service();
    random.Script({0.49f});
    EXPECT_TRUE(s.CalcIsADDodge(*unit, 10)) << "min(60, 80) - 10 = 50 %";
    EXPECT_FALSE(s.CalcIsAPDodge(*unit, 0)) << "no AP dodge: chance 0, still a draw";
    EXPECT_THAT(random.Calls(), ElementsAre("Bool(0.5)", "Bool(0)"));
    random.Clear();
    // The disabled state is tested before the roll, which sets it apart from a chance of 0, where
    // a draw is still used up.
    unit->AddBattleUnitStatusSleep(1.0f);
    EXPECT_FALSE(s.CalcIsADDodge(*unit, 0));
    EXPECT_TRUE(random.draws.empty()) << "a disabled unit never dodges and takes no draw";
}

// The rules read these constants when they use them: game data updated while a battle's
// service lives (the idle battle's lives until the client closes) counts from the next hit.
TEST_F(DamageFormulaTest, RulesReadTheirConstantsWhenTheyUseThem) {
    BattleEntity* unit = MakeUnit();
    unit->ReplaceBattleFinalStatADDod(80);
    constants["AD_DOD_MAX_CAP"] = 30;
    constants["ATK_DELAY_BASE"] = 2;
    auto& s = Service();
    // The same sample serves both dodge checks: 0.3 fails against 0.2 and passes against 0.5. The
    // change of outcome can come only from the constant edited between them.
    random.Script({0.3f, 0.3f});
    EXPECT_FALSE(s.CalcIsADDodge(*unit, 10)) << "min(30, 80) - 10 = 20 %";
    // The percentage is scaled by delay over base, 10 x 1 / 2 = 5. Doubling the base to 4 halves
    // it to 2.5 on the same service.
    EXPECT_FLOAT_EQ(s.GetAtkTypePassivePct(10, 1), 5.0f);
    constants["AD_DOD_MAX_CAP"] = 60;
    constants["ATK_DELAY_BASE"] = 4;
    EXPECT_TRUE(s.CalcIsADDodge(*unit, 10)) << "min(60, 80) - 10 = 50 %";
    EXPECT_FLOAT_EQ(s.GetAtkTypePassivePct(10, 1), 2.5f);
}

TEST_F(DamageFormulaTest, GivenDamageAlwaysDrawsTheSpread) {
    constants["DMG_RANDOM"] = 10;
    auto& s = Service();
    // A sample of 0 gives the low end, -10 %, hence a factor of 0.9. A sample of 0.5 gives the
    // middle, 0 %, and leaves the damage as it is.
    random.Script({0.0f, 0.0f, 0.5f});
    EXPECT_FLOAT_EQ(s.CalcGivenDamage(100, 50, false), 90.0f);
    // The second argument is the critical bonus in percent and counts only when the flag is set:
    // 100 x 1.5 x 0.9 = 135.
    EXPECT_FLOAT_EQ(s.CalcGivenDamage(100, 50, true), 135.0f) << "x1.5 before the spread of 0.9";
    EXPECT_FLOAT_EQ(s.CalcGivenDamage(100, 0, false), 100.0f);
    EXPECT_THAT(random.Calls(), ElementsAre("Float(-10,10)", "Float(-10,10)", "Float(-10,10)"));
}

TEST_F(DamageFormulaTest, TankFloorUsesTheGearPartBFloorWhenWorn) {
    constants["TANKER_MIN_TOTAL_DEF"] = 50;
    constants["TANKER_MIN_TOTAL_DEF_GEAR_B"] = 80;
    auto& s = Service();
    BattleEntity* tank = MakeUnit({.gdUnit = kTank});
    BattleEntity* mage = MakeUnit({.gdUnit = kMage});
    // The floor lifts a defence of 10 to 50, leaves 70 alone, and does not apply to the mage at
    // all.
    EXPECT_EQ(s.GetTankerDef(10, *tank), 50.0f);
    EXPECT_EQ(s.GetTankerDef(70, *tank), 70.0f);
    EXPECT_EQ(s.GetTankerDef(10, *mage), 10.0f);
    WorldEntity* worldUnit = contexts.world().CreateEntity();
    worldUnit->AddWorldUnitGearPartGB(std::string("gear-1"));
    // The gear is worn by the World unit, and the battle unit reaches it through this id. Without
    // the link the gear floor of 80 could not apply.
    tank->AddBattleUnitWorldEid(worldUnit->id().Value);
    EXPECT_EQ(s.GetTankerDef(10, *tank), 80.0f);
    worldUnit->ReplaceWorldUnitGearPartGB(std::string());
    EXPECT_EQ(s.GetTankerDef(10, *tank), 50.0f) << "an empty guid wears nothing";
    tank->ReplaceBattleUnitWorldEid(9999);
    EXPECT_EQ(s.GetTankerDef(10, *tank), 50.0f) << "a missing World unit keeps the plain floor";
}

TEST_F(DamageFormulaTest, DefenceChain) {
    auto& s = Service();
    BattleEntity* t = MakeUnit({.gdUnit = kMage});
    t->ReplaceBattleFinalStatADDef(100);  // c / (100 + c) = 0.5
    EXPECT_EQ(s.CalcFinalAttackDamage(*t, 1000, 1, false, 0, 0, 0), 500);
    EXPECT_EQ(s.CalcFinalAttackDamage(*t, 1000, 1, true, 0, 0, 0), 1000) << "ignore-defence removes the defence term";
    EXPECT_EQ(s.CalcFinalAttackDamage(*t, 1000, 2, false, 0, 0, 0), 250) << "divider 2 halves before the floor";
    EXPECT_EQ(s.CalcFinalAttackDamage(*t, 1000, 0, false, 0, 0, 0), 500) << "a divider of 0 reads as 1";
    // Ignoring half leaves a defence of 50, which takes off 50 / 150, a third. 666.67 is cut down
    // to 666.
    EXPECT_EQ(s.CalcFinalAttackDamage(*t, 1000, 1, false, 0.5f, 0, 0), 666) << "half the defence ignored: 50 / 150";
    // A penetration far above the defence of 100 stops at no defence at all; it does not turn into
    // extra damage.
    EXPECT_EQ(s.CalcFinalAttackDamage(*t, 1000, 1, false, 0, 500, 0), 1000) << "penetration never beats undefended";
    // 5000 % is clamped to 1000 %, so the damage is 1000 x (1 + 10) = 11000.
    EXPECT_EQ(s.CalcFinalAttackDamage(*t, 1000, 1, true, 0, 0, 5000), 11000) << "amplification clamped at ATK_AMP_MAX";
    // The flat reduction is separate from the defence term: 10 % still comes off although defence
    // is ignored.
    t->ReplaceBattleFinalStatADDmgReduce(10);
    EXPECT_EQ(s.CalcFinalAttackDamage(*t, 1000, 1, true, 0, 0, 0), 900);
    // Ability power has its own resistance. The result of 800 reflects these 20 % alone, without
    // the 10 % set for attack damage.
    t->ReplaceBattleFinalStatAPRes(20);
    EXPECT_EQ(s.CalcFinalAbilityPower(*t, 1000, 1, true, 0, 0, 0), 800);
    // Super defence overrides the whole chain in both directions: no damage becomes 1, and a
    // thousand million also becomes 1.
    t->AddBattleUnitStatusSuperDefense(1.0f);
    EXPECT_EQ(s.CalcFinalAttackDamage(*t, 0, 1, false, 0, 0, 0), 1);
    EXPECT_EQ(s.CalcFinalAbilityPower(*t, 1e9f, 1, false, 0, 0, 0), 1);
}

TEST_F(DamageFormulaTest, AMissingDefenceBaseGivesNaNAndThusZero) {
    // The missing constant reads as 0, and this unit's defence is 0 as well, so the defence term
    // divides 0 by 0.
    constants.erase("UNIT_DEF_BASE");
    auto& s = Service();
    BattleEntity* t = MakeUnit({.gdUnit = kMage});
    EXPECT_EQ(s.CalcFinalAttackDamage(*t, 1000, 1, false, 0, 0, 0), 0) << "0 / (0 + 0) is NaN: damage 0";
    // Here the NaN comes in as the damage itself, with defence ignored. It has to be caught before
    // the conversion, since turning NaN into an integer is undefined in C++.
    EXPECT_EQ(s.CalcFinalAttackDamage(*t, std::numeric_limits<float>::quiet_NaN(), 1, true, 0, 0, 0), 0);
}

TEST_F(DamageFormulaTest, RequestsAndTrueDamageCarry64BitAmounts) {
    auto& s = Service();
    // An incident index of -1 means none and leaves the component off. 0 is a real index and is
    // stored, as the second request shows.
    BattleEntity* r = s.CreateBattleProxyDamage(5, 6, "TANK", TeamType::User, 3, true, -1, false);
    EXPECT_EQ(r->battleProxyDamage().AttackDamage, 5);
    EXPECT_TRUE(r->battleProxyDamage().IsCritical);
    EXPECT_FALSE(r->hasBattleProxyDamageIncidentGroupIndex());
    EXPECT_FALSE(r->isBattleProxyTrueDamage());
    EXPECT_EQ(s.CreateBattleProxyDamage(0, 0, "TANK", TeamType::User, 3, false, 0, false)
                  ->battleProxyDamageIncidentGroupIndex()
                  .Value,
              0);

    // 10 % of 12345 is 1234.5, cut to 1234. Current HP is set to 1 so that a share taken from it
    // could not be mistaken for the right answer.
    BattleEntity* small = MakeUnit({.hp = 1, .maxHP = 12345});
    BattleEntity* big = MakeUnit({.maxHP = 50'000'000'000LL});
    s.ProcessTrueDmg(*small, 10, "MAGE", TeamType::Enemy, 2);
    s.ProcessTrueDmg(*big, 10, "MAGE", TeamType::Enemy, -1);
    std::vector<BattleEntity*> requests;
    // The two requests made directly come first in the group, so the true-damage ones sit at
    // indexes 2 and 3.
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleProxyDamage())) requests.push_back(e);
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[2]->battleProxyDamage().AttackDamage, 1234) << "a share of maximum HP, not current";
    EXPECT_TRUE(requests[2]->isBattleProxyTrueDamage());
    EXPECT_FALSE(requests[2]->battleProxyDamage().IsCritical);
    EXPECT_EQ(requests[2]->battleProxyDamageIncidentGroupIndex().Value, 2);
    // 10 / 100 in single precision is 0.100000001..., the product in double: 5,000,000,074.5.
    EXPECT_EQ(requests[3]->battleProxyDamage().AttackDamage, 5'000'000'074LL) << "no saturation at 2^31 - 1";
    EXPECT_EQ(requests[3]->battleProxyDamage().AbilityPower, 0);
}

TEST_F(DamageFormulaTest, CCCountCountsTheSixteenStatesOnly) {
    auto& s = Service();
    BattleEntity* u = MakeUnit();
    // The stun, the HILL stun and the grab make up the 3. Being nontargetable or in super defence
    // is a state of another kind and adds nothing.
    u->AddBattleUnitStatusStun(1);
    u->AddBattleUnitStatusHILLStun(1, 0);
    u->AddBattleUnitStatusGrabbed(0, Battle::Vector2{});
    u->AddBattleUnitStatusNontargetable(1);
    u->AddBattleUnitStatusSuperDefense(1);
    EXPECT_EQ(s.GetUnitTotalCCCount(*u), 3);
}

}  // namespace
}  // namespace BattleTest
