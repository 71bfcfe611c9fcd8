// Attack features: the stun chance minus the decrease, pulls toward the attacker, the one
// shuffle of a random pick, a SELF detail ending the loop, and the heal formula.
#include <gmock/gmock.h>

#include "BattleFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/base/ZRException.h"
#include "game/viewdata/EffectData.h"

namespace BattleTest {
namespace {

using ::testing::ElementsAre;

// The tests call one service method directly and then read what it left behind: request entities
// such as BattleProxyCC or BattleProxyPush, and the recorded random draws. The order of the draws
// matters as much as the results, since an extra or missing draw shifts the values that later
// features get.
class ActionFeaturesTest : public BattleFixture {
protected:
    // Returns the entities that match at the moment of the call, so it has to be called again
    // after a service call that may add or destroy some.
    std::vector<BattleEntity*> With(const Ecs::Matcher& matcher) { return battle.GetGroup(matcher).GetEntities(); }
};

// The stun chance is 100 - 30 = 70 percent, drawn as Bool(0.7), and the scripted 0.69 lies just
// under it. The cooltime reset draws against 0.5 and passes with 0.2. That leaves one CC request,
// one reset for the target and one body effect for the custom CC effect.
TEST_F(ActionFeaturesTest, StunChanceIsReducedByTheTargetsDecreaseAndEveryCCDraws) {
    BattleEntity* attacker = MakeUnit();
    BattleEntity* target = MakeUnit({.team = TeamType::Enemy});
    MakePassive(target->id().Value)->AddBattleUnitPassiveEffectStunDecrease(30);
    BattleEntity* attack = MakeAttack(*attacker);
    attack->AddBattleAttackStun(100, 1);
    // A chance of 0 still takes its draw, and the scripted 0.0 does not pass it. Skipping the draw
    // would hand that 0.0 to the cooltime reset instead of the 0.2.
    attack->AddBattleAttackFear(0, 1);
    attack->AddBattleAttackCooltimeReset(50, 2, true);
    attack->AddBattleAttackCustomCCEffect("stars");
    random.Script({0.69f, 0.0f, 0.2f});
    Service().ProcessCCByAttackEntity(*attack, *target);
    EXPECT_THAT(random.Calls(), ElementsAre("Bool(0.7)", "Bool(0)", "Bool(0.5)"));
    ASSERT_EQ(With(BattleMatcher::BattleProxyCC()).size(), 1u);
    EXPECT_EQ(With(BattleMatcher::BattleViewUnitBodyEffect()).size(), 1u);
    const auto resets = With(BattleMatcher::BattleUnitCooltimeReset());
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0]->battleUnitCooltimeReset().UnitEid, target->id().Value);
    target->AddBattleUnitStatusNontargetable(1);
    // Drops the draws recorded by the first call, so that the empty check below speaks for the
    // second call alone.
    random.Clear();
    Service().ProcessCCByAttackEntity(*attack, *target);
    EXPECT_TRUE(random.draws.empty()) << "features never act on a nontargetable target";
}

// The bodies of the first pair just touch: the centres are 1.0 apart and the radii add up to 0.5 +
// 0.5, so there is no room for a pull and no push request is made.
TEST_F(ActionFeaturesTest, PullTowardTheAttackerNeedsAGap) {
    BattleEntity* attacker = MakeUnit({.x = 0, .radius = 0.5f});
    BattleEntity* touching = MakeUnit({.team = TeamType::Enemy, .x = 1.0f, .radius = 0.5f});
    BattleEntity* away = MakeUnit({.team = TeamType::Enemy, .x = 3.5f, .radius = 0.5f});  // gap 2
    BattleEntity* attack = MakeAttack(*attacker);
    attack->AddBattleAttackPushUnit(100, 1.5f, GameEnums::UnitPushType::FORCE_PUSH_TOWARD_ATTACKER);
    auto& s = Service();
    s.ProcessEffectPushUnit(*attack, *touching);
    EXPECT_TRUE(With(BattleMatcher::BattleProxyPush()).empty());
    s.ProcessEffectPushUnit(*attack, *away);
    const auto pushes = With(BattleMatcher::BattleProxyPush());
    ASSERT_EQ(pushes.size(), 1u);
    // The push distance of 1.5 is covered in 0.1 seconds, so the speed is 1.5 / 0.1 = 15. It is
    // negative because the pull runs back toward the attacker at x 0.
    EXPECT_FLOAT_EQ(pushes[0]->battleProxyPush().Speed, -15.0f);
    EXPECT_FLOAT_EQ(pushes[0]->battleProxyPush().Time, 0.1f);
    // Two draws for one push: the touching target costs a draw as well, although no push follows
    // from it.
    EXPECT_EQ(random.draws.size(), 2u) << "one chance draw per push";
}

TEST_F(ActionFeaturesTest, ARandomPickShufflesOnceAndAppliesExactlyThatMany) {
    BattleEntity* attacker = MakeUnit();
    BattleEntity* target = MakeUnit({.team = TeamType::Enemy, .x = 2});
    BattleEntity* attack = MakeAttack(*attacker);
    attack->AddBattleAttackActionID("ACT_PICK2");
    // Five follow details: STUN, SILENCE, FEAR, a push and a protector; the shuffle draws
    // Int(5), Int(4), Int(3), Int(2); the first two after it are applied.
    random.Script({0.0f, 0.0f, 0.0f, 0.0f});
    Service().ProcessAttackActionFeaturesToTarget(*attack, *target, true, 0, GameEnums::AATargetType::NULL_VAL);
    std::vector<std::string> calls = random.Calls();
    // Guards the iterator range below: begin() + 4 on a shorter list would be undefined behaviour.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(calls.begin(), calls.begin() + 4),
                ElementsAre("Int(5)", "Int(4)", "Int(3)", "Int(2)"));
    // Four shuffle draws and two chance draws make 6. Shuffling again for the second pick would
    // raise the count.
    EXPECT_EQ(calls.size(), 6u) << "the shuffle, then one chance draw for each of the two picked details";
}

TEST_F(ActionFeaturesTest, ASelfDetailEndsTheLoop) {
    BattleEntity* attacker = MakeUnit();
    // This enemy gives the range CC something to hit, as the second call shows. Without it the
    // empty CC group would prove nothing about the loop having ended.
    MakeUnit({.team = TeamType::Enemy, .x = 1});
    BattleEntity* attack = MakeAttack(*attacker);
    attack->AddBattleAttackActionID("ACT_SELF_FIRST");
    std::vector<std::string> buffs;
    // Turns a buff request into text of the form effect:value@target, so one comparison checks the
    // effect, the amount, the receiver and the number of requests. std::to_string writes
    // floating-point values with six decimals, hence 15.000000.
    hooks.createBuffInst = [&buffs](const Battle::BuffInstArgs& a) {
        buffs.push_back(a.effectID + ":" + std::to_string(a.value) + "@" + std::to_string(a.target->id().Value));
    };
    Service().ProcessAttackActionFeaturesWithNoAttackFollow(*attack, 5);
    EXPECT_THAT(buffs, ElementsAre("EFF_SELF:15.000000@" + std::to_string(attacker->id().Value)));
    EXPECT_TRUE(With(BattleMatcher::BattleProxyCC()).empty()) << "the range CC after the SELF detail never runs";
    EXPECT_TRUE(random.draws.empty());

    attacker->isBattleUnitStateCombat(false);  // a SELF detail of a fallen attacker goes on to the range CC
    Service().ProcessAttackActionFeaturesWithNoAttackFollow(*attack, 5);
    // The first call left this group empty, so the one request found here comes from the second
    // call.
    EXPECT_EQ(With(BattleMatcher::BattleProxyCC()).size(), 1u);
}

// A detail id without its row is a data error on both roads (the battle then stops), not a
// detail silently left out.
TEST_F(ActionFeaturesTest, ADetailWithoutItsRowIsADataError) {
    BattleEntity* attacker = MakeUnit();
    BattleEntity* target = MakeUnit({.team = TeamType::Enemy, .x = 1});
    BattleEntity* attack = MakeAttack(*attacker);
    attack->AddBattleAttackActionID("ACT_LOST_CC");
    // ThrowsMessage runs the callable it is given, so the service call is wrapped in a lambda.
    // Looking for the lost id in the message tells this error from any other ZRException.
    EXPECT_THAT(
        [&] {
            Service().ProcessAttackActionFeaturesToTarget(*attack, *target, true, 0, GameEnums::AATargetType::NULL_VAL);
        },
        testing::ThrowsMessage<ZRException>(testing::HasSubstr("CC_NONE_SUCH")));
    EXPECT_THAT([&] { Service().ProcessAttackActionFeaturesWithNoAttackFollow(*attack, 0); },
                testing::ThrowsMessage<ZRException>(testing::HasSubstr("CC_NONE_SUCH")));
}

TEST_F(ActionFeaturesTest, HealFormulaDrawsCriticalThenTwoSpreads) {
    BattleEntity* healer = MakeUnit();
    BattleEntity* target = MakeUnit();
    BattleEntity* heal = MakeAttack(*healer);
    // This has to be a reference to the component of the heal entity: changes to a copy would not
    // reach the service.
    auto& info = heal->battleAttackerInfo();
    info.FinalAD = 100;
    info.FinalAP = 50;
    info.ADRate = 1;
    info.APRate = 2;
    heal->AddBattleActiveSkillBonus(1.5f);
    heal->AddBattleAttackDamageDivider(2);
    EXPECT_FALSE(Service().ProcessHealByHealEntity(*heal, *target, false, "fx"));
    // The critical chance and both spreads are 0 here, yet all three draws are taken. Float(-0,0)
    // is a range of zero width, which keeps the heal exact; the -0 is a negated zero as it prints.
    EXPECT_THAT(random.Calls(), ElementsAre("Bool(0)", "Float(-0,0)", "Float(-0,0)"));
    const auto heals = With(BattleMatcher::BattleProxyHeal());
    ASSERT_EQ(heals.size(), 1u);
    EXPECT_EQ(heals[0]->battleProxyHeal().Heal, 150) << "floor(1.5 x (100 + 50 x 2) / 2)";
    EXPECT_EQ(heals[0]->battleProxyHeal().HealerUnitID, "TANK");
    EXPECT_EQ(With(BattleMatcher::BattleViewUnitBodyEffect()).size(), 1u);
}

TEST_F(ActionFeaturesTest, HealUnitRequestsTheHealAndShowsItsEffectOnTheTargetForTwoSeconds) {
    BattleEntity* target = MakeUnit({.x = 3});
    // The default unit of MakeUnit faces right, as SELF_FORWARD in the range test below shows, so
    // Left proves that the effect takes its facing from the target.
    target->ReplaceBattleFaceDir(GameEnums::DirX::Left);
    Service().HealUnit("HEALER", *target, 40, "heal_1");
    // The caller gives the amount, so there are no critical or spread draws as in the heal formula
    // above.
    EXPECT_TRUE(random.draws.empty());
    const auto heals = With(BattleMatcher::BattleProxyHeal());
    ASSERT_EQ(heals.size(), 1u);
    EXPECT_EQ(heals[0]->battleProxyHeal().Heal, 40);
    EXPECT_EQ(heals[0]->battleProxyHeal().HealerUnitID, "HEALER");
    const auto views = With(BattleMatcher::BattleViewEffectData());
    ASSERT_EQ(views.size(), 1u);
    const auto& shown = views[0]->battleViewEffectData();
    ASSERT_NE(shown.Data, nullptr);
    EXPECT_EQ(shown.Data->prefabID, "heal_1");
    EXPECT_EQ(shown.Data->pos.x, 3.0f);
    EXPECT_EQ(shown.Data->faceDir, GameEnums::DirX::Left);
    EXPECT_EQ(shown.Data->lifeTime, 2.0f);
    EXPECT_EQ(shown.Delay, 0.0f);
    EXPECT_TRUE(shown.Activated);
    // A second heal after the first effect was shown keeps its own record.
    views[0]->Destroy();
    // The first view entity is gone by now, so the one found below must belong to this heal. The
    // reference named shown pointed into that entity and is not read again.
    Service().HealUnit("HEALER", *target, 5, "heal_2");
    const auto again = With(BattleMatcher::BattleViewEffectData());
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]->battleViewEffectData().Data->prefabID, "heal_2");
}

TEST_F(ActionFeaturesTest, RangePointsFollowFacingAndTarget) {
    BattleEntity* attacker = MakeUnit({.x = 1});
    BattleEntity* target = MakeUnit({.team = TeamType::Enemy, .x = 4});
    BattleEntity* attack = MakeAttack(*attacker);
    // The stored x 5 differs from the target's own x 4, so the results tell which of the two was
    // used: 5 while the target is in combat, 4 once it is not.
    attack->AddBattleTargetInfo(target->id().Value, Battle::Vector2{5, 0});
    auto& s = Service();
    using R = GameEnums::EffectRangeType;
    // The attacker stands at x 1 and faces right, so a distance of 2 gives 1 + 2 = 3 forward and 1
    // - 2 = -1 backward.
    EXPECT_EQ(s.GetRangeTargetPosByEffectRangeType(*attack, R::SELF_FORWARD, 2).x, 3.0f);
    EXPECT_EQ(s.GetRangeTargetPosByEffectRangeType(*attack, R::SELF_BACKWARD, 2).x, -1.0f);
    EXPECT_EQ(s.GetRangeTargetPosByEffectRangeType(*attack, R::TARGET_CENTER, 2).x, 5.0f) << "the last position while in combat";
    EXPECT_EQ(s.GetRangeTargetPosByEffectRangeType(*attack, R::TARGET_FORWARD, 2).x, 7.0f);
    target->isBattleUnitStateCombat(false);
    // 4 - 2 = 2, counted from the target's own position; the stored one would give 3.
    EXPECT_EQ(s.GetRangeTargetPosByEffectRangeType(*attack, R::TARGET_BACKWARD, 2).x, 2.0f);
    // A type without a range point throws instead of returning some default position.
    EXPECT_THROW(s.GetRangeTargetPosByEffectRangeType(*attack, R::TARGET_ONLY, 2), ZRException);
}

}  // namespace
}  // namespace BattleTest
