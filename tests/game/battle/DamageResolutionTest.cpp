// Damage resolution of one attack on one target: the dodge, the exact order of draws of a
// landed hit, the requests it leaves and the sleep and puppet counters.
#include <gmock/gmock.h>

#include "BattleFixture.h"
#include "contexts/BattleMatcher.h"

namespace BattleTest {
namespace {

using ::testing::ElementsAre;
using GameEnums::StatTypeEnum;

// Follows one attack against one target through the battle service, from the dodge to the requests
// left behind. ProcessHitDodge decides whether the hit lands; ProcessDamageByAttackEntity then
// rolls, computes and creates damage and heal entities without rolling a dodge itself. The random
// source is scripted and its calls are compared in sequence, so moving a roll breaks a test even
// if the damage is unchanged. Entities, constants and the draw record are shared through the
// fixture, so draws are cleared between the steps of a test that compares them again.
class DamageResolutionTest : public BattleFixture {
protected:
    DamageResolutionTest() {
        constants["UNIT_DEF_BASE"] = 100;
        constants["UNIT_DMG_REDUCE_MAX"] = 100;
        constants["ATK_AMP_MIN"] = -100;
        constants["ATK_AMP_MAX"] = 1000;
        // Dodge caps of 100 let a test make a dodge certain. With a delay base of 1, a unit's
        // attack delay becomes the damage multiplier as it stands.
        constants["AD_DOD_MAX_CAP"] = 100;
        constants["AP_DOD_MAX_CAP"] = 100;
        constants["ATK_DELAY_BASE"] = 1;
    }
    // Gathers the damage and heal requests and sorts them by entity id, so that an index stands
    // for the order of creation and does not depend on how the context lists its entities.
    std::vector<BattleEntity*> Requests() {
        std::vector<BattleEntity*> out;
        for (BattleEntity* e : battle.GetEntities()) {
            if (e->hasBattleProxyDamage() || e->hasBattleProxyHeal()) out.push_back(e);
        }
        std::sort(out.begin(), out.end(), [](BattleEntity* a, BattleEntity* b) { return a->id().Value < b->id().Value; });
        return out;
    }
};

TEST_F(DamageResolutionTest, AMixedAttackRollsTheADDodgeOnly) {
    BattleEntity* attacker = MakeUnit();
    BattleEntity* target = MakeUnit({.team = TeamType::Enemy});
    // An AP dodge of 100 would stop the attack for certain if it were rolled. The attack below has
    // both rates and still lands, as only the AD dodge of 0 is consulted.
    target->ReplaceBattleFinalStatAPDod(100);
    BattleEntity* attack = MakeAttack(*attacker);
    attack->battleAttackerInfo().ADRate = 1;
    attack->battleAttackerInfo().APRate = 1;
    auto& s = Service();
    // True means that the hit lands, false that it was dodged.
    EXPECT_TRUE(s.ProcessHitDodge(*target, *attack));
    EXPECT_THAT(random.Calls(), ElementsAre("Bool(0)"));

    random.Clear();
    attack->battleAttackerInfo().ADRate = 0;
    attack->battleAttackerInfo().APRate = 0;
    EXPECT_TRUE(s.ProcessHitDodge(*target, *attack));
    EXPECT_TRUE(random.draws.empty()) << "neither rate: never dodged, no draw";

    // With ability power alone the AP dodge finally counts: 0.5 passes against a chance of 1. The
    // target gets its dodge event, and no damage or heal request appears.
    attack->battleAttackerInfo().APRate = 1;
    random.Script({0.5f});
    EXPECT_FALSE(s.ProcessHitDodge(*target, *attack));
    EXPECT_TRUE(target->isBattleEventUnitDodge());
    EXPECT_TRUE(Requests().empty());
}

TEST_F(DamageResolutionTest, HitBonusOfANormalAttackRollsBeforeTheDodge) {
    BattleEntity* attacker = MakeUnit();
    // 100 of 1000 HP is 10 %, below the 20 % limit of both passives, so their stat decides which
    // one takes part.
    BattleEntity* target = MakeUnit({.team = TeamType::Enemy, .hp = 100, .maxHP = 1000});
    target->ReplaceBattleFinalStatADDod(30);
    BattleEntity* attack = MakeAttack(*attacker);
    attack->isBattleNormalAttack(true);
    MakePassive(attacker->id().Value)->AddBattleUnitPassiveEffectAtkHPBelow(20, 50, 10, StatTypeEnum::AD_HIT);
    MakePassive(attacker->id().Value)->AddBattleUnitPassiveEffectAtkHPBelow(20, 50, 99, StatTypeEnum::CRIR);
    // 0.1 passes the 50 % roll and earns the 10 % hit bonus. 0.99 then fails the remaining 20 %
    // dodge, so the attack lands. The CRIR passive takes no draw here.
    random.Script({0.1f, 0.99f});
    EXPECT_TRUE(Service().ProcessHitDodge(*target, *attack));
    EXPECT_THAT(random.Calls(), ElementsAre("Bool(0.5)", "Bool(0.2)")) << "30 dodge - 10 hit bonus";
}

TEST_F(DamageResolutionTest, ALandedHitDrawsInTheStatedOrderAndLeavesItsRequestsInOrder) {
    // The chances in this test are 0, yet the rolls are still drawn, which lets one call show the
    // whole sequence. The other numbers are kept small so that each request can be traced by hand.
    BattleEntity* attacker = MakeUnit();  // TANK: AD rate 1, attack delay 2, normal rate 1
    attacker->ReplaceBattleFinalStatAD(100);
    attacker->ReplaceBattleFinalStatCriRate(0);
    BattleEntity* target = MakeUnit({.team = TeamType::Enemy, .hp = 100, .maxHP = 1000, .gdUnit = kMonster});
    target->AddBattleUnitStatusStun(1);
    target->AddBattleUnitStatusSleep(1);
    // The sleep counter starts at 0 beside the sleep status, so that the landed hit has something
    // to raise at the end.
    target->AddBattleUnitSleepAccumAtkCount(0);
    for (int i = 0; i < 2; ++i) {
        BattleEntity* debuff = battle.CreateEntity();
        debuff->isBattleActiveSkillEffectInst(true);
        debuff->AddBattleOwnerUnitEID(target->id().Value);
    }
    BattleEntity* buff = battle.CreateEntity();
    // The good-effect flag is all that separates this instance from the two debuffs above.
    // Counting it would lift the bonus from 40 to 50.
    buff->isBattleActiveSkillEffectInst(true);
    buff->isBattleActiveSkillIsGoodEffect(true);
    buff->AddBattleOwnerUnitEID(target->id().Value);
    // Neither counts: another unit's debuff, and an entity of the target's that is no instance.
    BattleEntity* othersDebuff = battle.CreateEntity();
    othersDebuff->isBattleActiveSkillEffectInst(true);
    othersDebuff->AddBattleOwnerUnitEID(attacker->id().Value);
    battle.CreateEntity()->AddBattleOwnerUnitEID(target->id().Value);

    BattleEntity* attack = MakeAttack(*attacker);
    attack->isBattleNormalAttack(true);
    attack->AddBattleAttackMaxHPProportionDmg(0, 5);                // chance 0: still a draw
    attack->AddBattleAttackDebuffBonusDamage(10);
    // The divider acts on the main hit alone. Had it reached the debuff bonus, that request would
    // hold 13 and not 40.
    attack->AddBattleAttackDamageDivider(3);
    // Life steal is 10 % of the attack damage and nothing of the ability power.
    attack->AddBattleAttackVamp(10, 0);
    const std::int32_t owner = attacker->id().Value;
    // These are created in the order total, AD, AP but rolled as AD, AP, total. The sequence
    // therefore comes from the service and not from the order in which passives were made.
    MakePassive(owner)->AddBattleUnitPassiveEffectAtkIgnoreTotalDef(0, 50);
    MakePassive(owner)->AddBattleUnitPassiveEffectAtkIgnoreADDef(0, 50);
    MakePassive(owner)->AddBattleUnitPassiveEffectAtkIgnoreAPDef(0, 50);
    MakePassive(owner)->AddBattleUnitPassiveEffectAtkHPBelow(50, 0, 10, StatTypeEnum::AD);
    std::vector<std::string> hooked;
    // The hook notes the critical flag and both amounts it is handed, which shows that on-hit
    // passives see the damage after the divider: 66, not 200.
    hooks.processOnHitPassives = [&](BattleEntity&, BattleEntity&, bool crit, std::int64_t ad, std::int64_t ap) {
        hooked.push_back(std::to_string(crit) + "/" + std::to_string(ad) + "/" + std::to_string(ap));
    };
    auto& s = Service();
    // One sample for each of the ten draws. 0.5 fails wherever the chance is 0, and the spreads
    // have no width, so they leave the amounts alone.
    random.Script({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_FALSE(s.ProcessDamageByAttackEntity(*attack, *target));
    EXPECT_THAT(random.Calls(), ElementsAre("Bool(0)",        // critical (no CRIR passive)
                                            "Bool(0)",        // maximum-HP share
                                            "Bool(0)",        // ignore AD defence
                                            "Bool(0)",        // ignore AP defence
                                            "Bool(0)",        // ignore total defence
                                            "Bool(0)",        // HP below, any stat
                                            "Float(-0,0)",    // AD spread
                                            "Float(-0,0)",    // AP spread
                                            "Float(-0,0)",    // debuff-bonus AD spread
                                            "Float(-0,0)"));  // debuff-bonus AP spread
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 3u);
    // Debuff bonus first: 10 % of AD 100 x 4 (two debuffs, a stun and a sleep; the buff does not
    // count), undivided, not critical.
    EXPECT_EQ(requests[0]->battleProxyDamage().AttackDamage, 40);
    EXPECT_FALSE(requests[0]->battleProxyDamage().IsCritical);
    // Then the life steal of the main hit: 10 % of 66.
    EXPECT_EQ(requests[1]->battleProxyHeal().Heal, 6);
    // The heal goes to the attacker. It is worked out from the cut value, 66 x 0.1 = 6.6, and is
    // itself cut to 6.
    EXPECT_EQ(requests[1]->battleProxyHeal().TargetEID, owner);
    // Then the main request: 100 x atkTypeRate 2 / divider 3.
    EXPECT_EQ(requests[2]->battleProxyDamage().AttackDamage, 66);
    EXPECT_EQ(requests[2]->battleProxyDamage().AbilityPower, 0);
    EXPECT_EQ(requests[2]->battleProxyDamage().AttackerUnitID, "TANK");
    EXPECT_THAT(hooked, ElementsAre("0/66/0"));
    // The counter went from 0 to 1: the debuff bonus makes a second damage request but does not
    // count as a second hit.
    EXPECT_EQ(target->battleUnitSleepAccumAtkCount().Value, 1);
}

TEST_F(DamageResolutionTest, BossesTakeNoMaximumHPRollAndASkillUsesItsBonus) {
    BattleEntity* attacker = MakeUnit();
    attacker->ReplaceBattleFinalStatAD(100);
    BattleEntity* boss = MakeUnit({.team = TeamType::Enemy, .maxHP = 100000, .gdUnit = kBoss});
    BattleEntity* hero = MakeUnit({.team = TeamType::Enemy, .maxHP = 1000, .gdUnit = kMage});
    BattleEntity* attack = MakeAttack(*attacker);
    // The share has a chance of 100, so it would surely add 5 % of 100000 = 5000 to the boss's
    // damage if bosses were not left out.
    attack->AddBattleAttackMaxHPProportionDmg(100, 5);
    // This attack is not marked as normal, so the skill bonus scales it: 100 x 1.5 = 150, with no
    // attack-delay factor.
    attack->AddBattleActiveSkillBonus(1.5f);
    auto& s = Service();
    s.ProcessDamageByAttackEntity(*attack, *boss);
    // For the boss the maximum-HP roll is skipped altogether, not drawn and dropped. The hero's
    // sequence below has one more entry, Bool(1), right after the critical roll.
    EXPECT_THAT(random.Calls(), ElementsAre("Bool(0)", "Float(-0,0)", "Float(-0,0)"));
    random.Clear();
    s.ProcessDamageByAttackEntity(*attack, *hero);
    EXPECT_THAT(random.Calls(), ElementsAre("Bool(0)", "Bool(1)", "Float(-0,0)", "Float(-0,0)"));
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]->battleProxyDamage().AttackDamage, 150);
    EXPECT_EQ(requests[1]->battleProxyDamage().AttackDamage, 200) << "150 + 5 % of 1000 x AD rate 1";
}

// A stat row's negative attack delay stands for the motion length, which the unit row carries.
TEST_F(DamageResolutionTest, ANormalAttackScalesByTheUnitsAttackDelay) {
    BattleEntity* attacker = MakeUnit();  // TANK: stat row delay 2
    attacker->ReplaceBattleFinalStatAD(100);
    attacker->ReplaceBattleFinalStatCriRate(0);
    // The unit row is edited in place through the pointer the attacker holds. Its 3 must win over
    // the 2 of the stat row, otherwise the damage would be 200.
    const_cast<GameData::JsonObject::Unit*>(attacker->battleGDUnit().GDUnit)->atkDelay_s = 3;
    BattleEntity* target = MakeUnit({.team = TeamType::Enemy, .hp = 1000, .maxHP = 1000});
    BattleEntity* attack = MakeAttack(*attacker);
    attack->isBattleNormalAttack(true);
    Service().ProcessDamageByAttackEntity(*attack, *target);
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->battleProxyDamage().AttackDamage, 300) << "AD 100 x (3 / ATK_DELAY_BASE 1) x 1";
}

TEST_F(DamageResolutionTest, CountersRiseByOnePerLandedHit) {
    BattleEntity* target = MakeUnit();
    target->AddBattleUnitStatusPuppet(1);
    target->AddBattleUnitPuppetAccumAtkCount(2);
    Service().ProcessAtkCountLogic(*target);
    // The puppet counter goes from 2 to 3. The unit is not asleep, and the call must not create a
    // sleep counter for it.
    EXPECT_EQ(target->battleUnitPuppetAccumAtkCount().Value, 3);
    EXPECT_FALSE(target->hasBattleUnitSleepAccumAtkCount());
}

}  // namespace
}  // namespace BattleTest

namespace BattleTest {
namespace {

TEST_F(DamageResolutionTest, BattleLogsAreWrittenInTestBuildsOnly) {
    // The build without logs goes first. The logs stay in the shared battle context, so one
    // written earlier would spoil the expected count of 0.
    for (bool testBuild : {false, true}) {
        env.isTestBuild = testBuild;
        // The flag is set before a new service is built from the environment, so each pass runs
        // with its own setting from the start.
        auto service = MakeService(env);
        Battle::LogicService& s = *service;
        BattleEntity* attacker = MakeUnit();
        BattleEntity* target = MakeUnit({.team = TeamType::Enemy});
        target->ReplaceBattleFinalStatADDod(100);
        BattleEntity* attack = MakeAttack(*attacker);
        // A sample of 0 against a dodge chance of 1 makes the dodge certain. One sample is
        // scripted for each call because each call rolls once.
        random.Script({0.0f});
        EXPECT_FALSE(s.ProcessHitDodge(*target, *attack));
        EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleLoggerDodge()).count(), testBuild ? 1u : 0u);
        manager.isBtlMgrDebugSuppressDamageLog(true);
        random.Script({0.0f});
        s.ProcessHitDodge(*target, *attack);
        // The second dodge really happens but adds no log, so the count stays at the first call's
        // 1 in a test build and at 0 otherwise.
        EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleLoggerDodge()).count(), testBuild ? 1u : 0u)
            << "the battle manager can suppress them";
        // The manager outlives the pass, so the switch is put back; left on, it would also silence
        // the log that the next pass expects.
        manager.isBtlMgrDebugSuppressDamageLog(false);
    }
}

}  // namespace
}  // namespace BattleTest
