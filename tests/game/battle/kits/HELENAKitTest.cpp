// HELENA's chained normal shots and her nine-shot skill with its heals.
#include <map>
#include <set>

#include "StrikeKitFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/HitEffects.h"
#include "game/battle/kits/HELENAKit.h"

namespace BattleTest {
namespace {

using namespace Battle::Kits;

// Some tests run one system alone and inspect the shots it leaves, others run the whole tree to
// see shots land and chain. In the calls to CreateAttackEntity_HELENA the last three arguments are
// the delay, the damage divider and the order within the burst.
class HELENAKitTest : public StrikeKitFixture {
protected:
    // Every hit on the unit is dodged.
    void Dodges(BattleEntity& unit) {
        // Both dodge stats go up, so it does not matter which of them a shot is checked against.
        unit.ReplaceBattleFinalStatADDod(100.0f);
        unit.ReplaceBattleFinalStatAPDod(100.0f);
    }
    // A skill shot of HELENA on the target that is due now.
    BattleEntity* DueSkillShot(BattleEntity& helena, BattleEntity& target, std::int32_t order, const char* action = nullptr) {
        // Every call opens a group of its own, so shots made by separate calls do not share one.
        const std::int32_t group = Service().CreateAttackGroupEntity(helena.id().Value, Battle::AttackSuspendFlag(3))->id().Value;
        BattleEntity* shot = Service().CreateAttackEntity_HELENA(helena, target, group, 0.0f, 9, order);
        // The bonus of 0.6 and the divider of 9 match what the kit itself gives its shots, as the
        // nine-shot test checks. The normal-attack flag stays off, which keeps this a skill shot.
        shot->AddBattleActiveSkillBonus(0.6f);
        if (action != nullptr) Service().AddAttackAction(*shot, action);
        // The timer is written last, so the shot already carries its bonus and action when it
        // falls due.
        shot->ReplaceBattleTimerPreAtkDelay(0.0f, true);
        return shot;
    }
    // Sums the heal requests still present, by target. A unit with no request has no key, so
    // count() tells "not healed" from "healed by 0". Requests are not removed here, so a test that
    // wants a fresh count must destroy them first.
    std::map<std::int32_t, std::int64_t> HealsByUnit() {
        std::map<std::int32_t, std::int64_t> out;
        for (BattleEntity* e : All(BattleMatcher::BattleProxyHeal())) out[e->battleProxyHeal().TargetEID] += e->battleProxyHeal().Heal;
        return out;
    }
};

TEST_F(HELENAKitTest, TheNormalAttackIsOneMainShotOfAThirdAfterHerPreAttackDelay) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* helena = MakeFighter("HELENA", TeamType::User, 2.0f, foe);
    // Only the attack state system runs, so the opening shot is still waiting when it is inspected
    // and no chained shot can follow. Its 0.3 s delay is the one MakeFighter gave her.
    auto state = Make<HELENACombatStateAttackSystem>();
    state->Execute();
    const auto shots = AttacksOf(*helena);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->battleHelenaAttack().Order, 0);
    EXPECT_EQ(shots[0]->battleAttackDamageDivider().Value, 3);
    EXPECT_FLOAT_EQ(shots[0]->battleTimerPreAtkDelay().Value, 0.3f);
    EXPECT_TRUE(shots[0]->isBattleNormalAttack() && shots[0]->isBattleMainAttack() && shots[0]->isBattleAttackCancellable());
    EXPECT_EQ(Env().Entity(shots[0]->battleAttackGroupEid().Value)->battleAttackGroup().AttackSuspendFlag,
              Battle::AttackSuspendFlag(7));
}

TEST_F(HELENAKitTest, ADodgedBurstStillChainsToAtMostFiveShotsOneIntervalApart) {
    SetDelta(0.05f);
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    Dodges(*foe);
    BattleEntity* helena = MakeHero("HELENA", TeamType::User, 2.0f);
    helena->ReplaceBattleUnitAtkSpeedRate(2.0f);  // the 0.2 s interval passes in 0.1 s
    // Called only to build and activate the tree before the first shot exists.
    KitTree();
    const std::int32_t group = Service().CreateAttackGroupEntity(helena->id().Value, Battle::AttackSuspendFlag(7))->id().Value;
    // At rate 2 the 0.1 s delay runs out in one step of 0.05, so order 0 is resolved before the
    // loop first looks. If it were still waiting it would be counted and fail the check for
    // divider 5, as its own is 3.
    BattleEntity* first = Service().CreateAttackEntity_HELENA(*helena, *foe, group, 0.1f, 3, 0);
    first->isBattleNormalAttack(true);
    std::set<const BattleEntity*> seen;
    std::vector<std::pair<int, int>> made;  // (order, step made)
    // Four more shots at two steps each are through after about ten steps. The other thirty would
    // expose a sixth shot.
    for (int step = 1; step <= 40; ++step) {
        KitSteps(1);
        for (BattleEntity* shot : All(BattleMatcher::BattleHelenaAttack())) {
            // A shot waits over several steps, so the set makes it count only in the step it first
            // appears.
            if (shot->isBattleDestroyed() || !seen.insert(shot).second) continue;
            made.push_back({shot->battleHelenaAttack().Order, step});
            EXPECT_EQ(shot->battleAttackDamageDivider().Value, 5);
            EXPECT_TRUE(shot->isBattleNormalAttack());
            EXPECT_FALSE(shot->isBattleMainAttack());
            EXPECT_EQ(Env().Entity(shot->battleAttackGroupEid().Value)->battleAttackGroup().AttackSuspendFlag,
                      Battle::AttackSuspendFlag(3));
        }
    }
    ASSERT_EQ(made.size(), 4u) << "orders 1 to 4 follow order 0";
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i].first, static_cast<int>(i) + 1);
        // Only the gaps are compared, since the step of the first chained shot depends on the
        // opening delay. The guard also keeps i - 1 in range.
        if (i > 0) {
            EXPECT_EQ(made[i].second - made[i - 1].second, 2) << "0.2 s at rate 2, steps of 0.05";
        }
    }
    EXPECT_EQ(foe->battleCurHP().Value, 1000) << "every shot was dodged";
    EXPECT_TRUE(All(BattleMatcher::BattleHelenaAttack()).empty());
}

TEST_F(HELENAKitTest, TheChainEndsAtTheFirstShotThatFindsTheTargetOutOfCombat) {
    SetDelta(0.05f);
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* helena = MakeHero("HELENA", TeamType::User, 2.0f);
    KitTree();
    const std::int32_t group = Service().CreateAttackGroupEntity(helena->id().Value, Battle::AttackSuspendFlag(7))->id().Value;
    // With no delay, order 0 resolves in the first step and leaves order 1 waiting, which is the
    // single shot asserted below.
    Service().CreateAttackEntity_HELENA(*helena, *foe, group, 0.0f, 3, 0)->isBattleNormalAttack(true);
    KitSteps(1);
    ASSERT_EQ(All(BattleMatcher::BattleHelenaAttack()).size(), 1u);
    foe->isBattleUnitStateCombat(false);
    // At rate 1 a shot waits 0.2 s, or four steps. An unbroken chain would have order 3 waiting
    // after these ten steps, so an empty field shows that it ended and not that it ran out.
    KitSteps(10);
    EXPECT_TRUE(All(BattleMatcher::BattleHelenaAttack()).empty());
}

TEST_F(HELENAKitTest, TheSkillIsNineShotsOneIntervalApartTheLastCarryingTheAction) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* helena = MakeHero("HELENA", TeamType::User, 2.0f);
    // The kit runs without the systems that count down or resolve shots, so all nine keep the
    // delays they were made with.
    auto kit = Make<ActiveSkillSystem_HELENA>();
    BattleEntity* first = FireTrigger(*helena, *foe);
    kit->Execute();
    // No other system clears the used trigger here, so the test does it before the kit runs a
    // second time below.
    first->Destroy();  // the end of the step
    const auto shots = AttacksOf(*helena);
    ASSERT_EQ(shots.size(), 9u);
    for (std::size_t k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        // The delays run from 0 for the first shot to 8 x 0.2 = 1.6 s for the ninth. Each carries
        // a ninth of the damage.
        EXPECT_FLOAT_EQ(shots[k]->battleTimerPreAtkDelay().Value, static_cast<float>(k) * 0.2f);
        EXPECT_EQ(shots[k]->battleHelenaAttack().Order, static_cast<int>(k));
        EXPECT_EQ(shots[k]->battleAttackDamageDivider().Value, 9);
        EXPECT_FLOAT_EQ(shots[k]->battleActiveSkillBonus().Value, 0.6f);
        EXPECT_FALSE(shots[k]->isBattleNormalAttack());
        EXPECT_EQ(shots[k]->isBattleMainAttack(), k == 0);
        EXPECT_EQ(shots[k]->hasBattleAttackActionID(), k == 8);
        EXPECT_EQ(shots[k]->battleAttackGroupEid().Value, shots[0]->battleAttackGroupEid().Value);
    }

    BattleEntity* gone = MakeHero("MONSTER", TeamType::Enemy, 5.0f);
    FireTrigger(*helena, *gone);
    // The target leaves combat after the trigger is made but before the kit runs, so it is the
    // cast itself that must check. The count stays at the nine shots of the first cast, which
    // nothing has removed.
    gone->isBattleUnitStateCombat(false);
    kit->Execute();
    EXPECT_EQ(AttacksOf(*helena).size(), 9u) << "no shot at a target out of combat";
}

TEST_F(HELENAKitTest, ASkillShotHealsTheAlliesWhoseSpanMeetsHerAreaDodgedOrNot) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 2.0f);
    BattleEntity* helena = MakeHero("HELENA", TeamType::User, 0.0f);
    helena->ReplaceBattleFinalStatAD(100.0f);
    BattleEntity* reaches = MakeHero("MONSTER", TeamType::User, 4.0f);
    reaches->ReplaceBattleUnitPropertyRadius(1.2f);  // its span reaches 2.8, inside 3
    BattleEntity* short_ = MakeHero("MONSTER", TeamType::User, 4.0f);
    short_->ReplaceBattleUnitPropertyRadius(0.9f);  // 3.1: outside
    // The heal must not depend on the hit, so the foe dodges everything.
    Dodges(*foe);
    // The system is activated before the shot is made, here and in the next test.
    auto result = Activated(MakeHelenaSkillAttackResultSystem(Env()));
    DueSkillShot(*helena, *foe, 0);
    result->Execute();
    const auto heals = HealsByUnit();
    EXPECT_EQ(heals.count(helena->id().Value), 1u) << "she is always in her own area";
    EXPECT_EQ(heals.count(reaches->id().Value), 1u);
    EXPECT_EQ(heals.count(short_->id().Value), 0u);
    EXPECT_EQ(heals.count(foe->id().Value), 0u);
    EXPECT_GT(heals.at(helena->id().Value), 0);
    EXPECT_EQ(heals.at(helena->id().Value), heals.at(reaches->id().Value)) << "one amount for every healed unit";
}

TEST_F(HELENAKitTest, ASelfSkillHealsHerAloneAndNothingWhenTheTargetIsOutOfCombatOrSheIsDisabled) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 2.0f);
    BattleEntity* helena = MakeHero("HELENA_SELF", TeamType::User, 0.0f);
    helena->ReplaceBattleFinalStatAD(100.0f);
    // This ally at 0.5 is well inside the area that heals others in the test above, so a single
    // heal shows that the self skill passes it over.
    MakeHero("MONSTER", TeamType::User, 0.5f);
    auto result = Activated(MakeHelenaSkillAttackResultSystem(Env()));
    DueSkillShot(*helena, *foe, 0);
    result->Execute();
    EXPECT_EQ(HealsByUnit().size(), 1u);
    EXPECT_EQ(HealsByUnit().count(helena->id().Value), 1u);
    // HealsByUnit adds up whatever is left, so the first heal must go before the two cases that
    // expect none.
    for (BattleEntity* e : All(BattleMatcher::BattleProxyHeal())) e->Destroy();

    foe->isBattleUnitStateCombat(false);
    BattleEntity* missed = DueSkillShot(*helena, *foe, 1);
    result->Execute();
    EXPECT_TRUE(missed->isBattleDestroyed());
    // Combat is restored so that the stun is the only reason left for the next shot to be dropped.
    foe->isBattleUnitStateCombat(true);
    helena->AddBattleUnitStatusStun(1.0f);
    BattleEntity* dropped = DueSkillShot(*helena, *foe, 2);
    result->Execute();
    EXPECT_TRUE(dropped->isBattleDestroyed());
    EXPECT_TRUE(All(BattleMatcher::BattleProxyHeal()).empty());
}

TEST_F(HELENAKitTest, TheNinthShotWithASingleTargetActionLandsOnce) {
    // A high AD keeps the damage of one shot above zero after the division by nine, so the
    // comparison below means something.
    BattleEntity* helena = MakeHero("HELENA", TeamType::User, 0.0f);
    helena->ReplaceBattleFinalStatAD(900.0f);
    BattleEntity* plain = MakeHero("MONSTER", TeamType::Enemy, 2.0f);
    // Both foes are made alike and stand at the same spot, so the action is the only thing meant
    // to differ. Using a second foe also keeps the first hit out of its HP.
    BattleEntity* withAction = MakeHero("MONSTER", TeamType::Enemy, 2.0f);
    KitTree();
    // With a delta of 0 a step resolves the shots already due, but no time passes for other
    // timers.
    SetDelta(0.0f);
    DueSkillShot(*helena, *plain, 7);
    KitSteps(1);
    // Units start with 1000 HP, so this is the damage of one shot without an action and the
    // measure for the second.
    const std::int64_t once = 1000 - plain->battleCurHP().Value;
    ASSERT_GT(once, 0);
    // Resolved by the skill result (heal only) and by the attack-action resolution (the hit):
    // the same damage as a shot without an action, not twice as much.
    DueSkillShot(*helena, *withAction, 8, "ACT_PICK2");
    KitSteps(1);
    EXPECT_EQ(1000 - withAction->battleCurHP().Value, once);
}

TEST_F(HELENAKitTest, ALandedShotShowsItsOwnPresentationAndDrawsItsEffectFromItsOwnList) {
    BattleEntity* helena = MakeHero("HELENA", TeamType::User, 2.0f);
    helena->ReplaceBattleFinalStatCriRate(0.0f);  // never critical: the normal list is the one drawn from
    KitTree();
    SetDelta(0.0f);
    const std::vector<std::string> hits = {"fx_a", "fx_b", "fx_c"};
    struct Case {
        bool list, shield;
    };
    // The three cases are a shot without effect lists, one with lists, and one with lists against
    // a shielded foe.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
        if (c.shield) Service().GenerateShield(*foe, 100, 5, "fx");
        const std::int32_t group =
            Service().CreateAttackGroupEntity(helena->id().Value, Battle::AttackSuspendFlag(3))->id().Value;
        // Order 4 is the last of a burst, so no further shot follows it. An earlier order would
        // chain on and break the check that no shot is left.
        BattleEntity* shot = Service().CreateAttackEntity_HELENA(*helena, *foe, group, 0.0f, 5, 4);
        shot->isBattleNormalAttack(true);
        shot->ReplaceBattleAttackGlowEffect(Battle::Event::GlowColor::FireRed);
        shot->ReplaceBattleAttackHitSound("SE_SHOT_HIT");
        if (c.list) Battle::ReplaceUnitHitEffectLists(*shot, hits, {"fx_cri"}, Battle::UnitHitEffectType::BoundingBox);
        shot->ReplaceBattleTimerPreAtkDelay(0.0f, true);
        // Earlier draws are dropped so that the count below covers this step alone.
        random.Clear();
        KitSteps(1);
        ASSERT_TRUE(All(BattleMatcher::BattleHelenaAttack()).empty()) << "the shot was resolved";
        std::vector<int> picks;  // the results of the draws over the shot's three effects
        for (const Draw& d : random.draws) {
            // A pick from the three effects shows up as an integer draw with the arguments 0 and
            // 3. That separates it from the other draws of the step.
            if (d.kind == "Int" && d.args == std::vector<double>{0, 3}) picks.push_back(static_cast<int>(d.result));
        }
        // This has to stop the test on failure, because the next lines read picks[0] whenever
        // there is a list.
        ASSERT_EQ(picks.size(), c.list ? 1u : 0u) << "one draw per hit, also behind a shield";
        const auto& shown = foe->battleEventUnitHitEffect();
        // A shield replaces the drawn effect with its own, though the draw still takes place.
        // Without a list the default is shown. With a list and no shield, a draw of 1 gives
        // "fx_b".
        const std::string expected = c.shield ? "shield_damage_blue_001" : c.list ? hits.at(picks[0]) : "damage_001";
        EXPECT_EQ(shown.HitEffectPrefabID, expected);
        // The type follows the list even behind a shield, where the effect id does not.
        EXPECT_EQ(shown.HitEffectType,
                  c.list ? Battle::UnitHitEffectType::BoundingBox : Battle::UnitHitEffectType::Front);
        EXPECT_EQ(foe->battleEventGlow().DamageColor, Battle::Event::GlowColor::FireRed);
        EXPECT_EQ(foe->battleEventUnitSoundEffect().SoundID, "SE_SHOT_HIT");
        // Removes the foe so that the next case starts with its own target only.
        foe->Destroy();
    }
}

}  // namespace
}  // namespace BattleTest
