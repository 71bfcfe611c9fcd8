// SALVADOR's five-hit burst and twenty-hit flurry, YUSNA's melee attack and her enhanced aura.
#include <cstdlib>

#include "StrikeKitFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/kits/SALVADORYUSNAKit.h"

namespace BattleTest {
namespace {

using namespace Battle::Kits;
using GameEnums::UnitAnimCommand;

// Checks two heroes whose attacks depend on timing: one splits his damage over many delayed hits,
// the other lives on a timed aura. The attack tests run a single system once and read the finished
// list of hits, since the delays are already stored on the attack entities and nothing has to
// land. The aura tests run the whole kit in steps until the time is up. Random samples are
// scripted where the spacing and the effect of a hit are drawn, so the order of draws matters as
// much as their number.
class SALVADORYUSNAKitTest : public StrikeKitFixture {
protected:
    static float PreDelay(const BattleEntity* a) { return a->battleTimerPreAtkDelay().Value; }
    // at(0) throws on an empty list, so a hit that was given no effect fails the test loudly.
    static std::string Effect(const BattleEntity* a) { return a->battleAttackUnitHitEffect().HitEffectPrefabIDs.at(0); }
    static bool IsTattoo(const std::string& id) { return id.rfind("damage_tatoo_", 0) == 0; }
    static bool IsPlain(const std::string& id) { return id == "damage_001" || id == "damage_002"; }
    const BattleEntity* GroupOf(const BattleEntity* a) { return Env().Entity(a->battleAttackGroupEid().Value); }
};

TEST_F(SALVADORYUSNAKitTest, SalvadorsBurstIsFiveFifthsAtItsFrameDelaysWithTattooHitsOnEvenHits) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* salvador = MakeFighter("SALVADOR", TeamType::User, 2.0f, foe);
    auto state = Make<SALVADORCombatStateAttackSystem>();
    random.Clear();
    state->Execute();
    const auto hits = AttacksOf(*salvador);
    ASSERT_EQ(hits.size(), 5u);
    // The gaps grow by frames 0, 1, 2, 4 and 7 at 30 per second on top of the 0.3 s wind-up. The
    // last hit is therefore due at about 0.533 s.
    const float extra[] = {0.0f, 1 / 30.0f, 2 / 30.0f, 4 / 30.0f, 7 / 30.0f};
    for (std::size_t i = 0; i < hits.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(PreDelay(hits[i]), 0.3f + extra[i]);
        // Every hit carries a fifth of the damage, so the five together make up one normal attack.
        EXPECT_EQ(hits[i]->battleAttackDamageDivider().Value, 5);
        EXPECT_TRUE(hits[i]->isBattleNormalAttack());
        // Only the opening hit is cancellable and counts as the main attack. The other four belong
        // to the same blow and must not count as attacks of their own.
        EXPECT_EQ(hits[i]->isBattleAttackCancellable(), i == 0);
        EXPECT_EQ(hits[i]->isBattleMainAttack(), i == 0);
        EXPECT_TRUE(i % 2 == 0 ? IsTattoo(Effect(hits[i])) : IsPlain(Effect(hits[i]))) << Effect(hits[i]);
        EXPECT_EQ(hits[i]->battleAttackUnitHitEffect().CriEffectPrefabIDs, hits[i]->battleAttackUnitHitEffect().HitEffectPrefabIDs);
        EXPECT_EQ(hits[i]->battleAttackUnitHitEffect().HitEffectType, Battle::UnitHitEffectType::BoundingBox);
        // One group for the burst: a pending hit is dropped once he is out of combat or
        // disabled, or the target is.
        EXPECT_EQ(GroupOf(hits[i]), GroupOf(hits[0]));
    }
    EXPECT_EQ(GroupOf(hits[0])->battleAttackGroup().AttackSuspendFlag, Battle::AttackSuspendFlag(7));
    // One effect draw per hit, in hit order: six choices for the tattoo effects of hits 0, 2 and
    // 4, two for the plain ones of hits 1 and 3.
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Int(0,6)", "Int(0,2)", "Int(0,6)", "Int(0,2)", "Int(0,6)"}));
    EXPECT_EQ(salvador->battleEventUnitAnimCommand().Value, UnitAnimCommand::BeginAttack);
}

TEST_F(SALVADORYUSNAKitTest, SalvadorsFlurryIsTwentyTenthsWithItsSpacingDrawnPerHitBeforeItsEffect) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* salvador = MakeFighter("SALVADOR", TeamType::User, 2.0f, foe);
    auto kit = Make<ActiveSkillSystem_SALVADOR>();
    FireTrigger(*salvador, *foe);
    random.Clear();
    // Ten effect picks, then per second-part hit: spacing sample, effect pick.
    random.Script({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0, 1.0f, 0, 0.5f, 0, 0.25f, 0, 1.0f, 0, 0.0f, 0, 0.5f, 0, 0.0f, 0,
                   1.0f, 0, 0.99f, 0.99f});
    kit->Execute();
    const auto hits = AttacksOf(*salvador);
    ASSERT_EQ(hits.size(), 20u);
    // Ten draws for the first part and two for each of the ten hits of the second, which uses up
    // the script exactly.
    ASSERT_EQ(random.draws.size(), 30u);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(random.draws[i].kind, "Int");
    for (std::size_t k = 0; k < 10; ++k) {
        EXPECT_EQ(random.draws[10 + 2 * k].kind, "Float") << k;
        EXPECT_EQ(random.draws[11 + 2 * k].kind, "Int") << k;
    }
    // He cannot be targeted for as long as the first part lasts. The second part's delays are
    // counted from the same 1.9333 s.
    EXPECT_FLOAT_EQ(salvador->battleUnitStatusNontargetable().Duration, 1.9333333f);
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // The first part is evenly spaced and draws no timing. Its last hit is due at 9 * 0.1444 =
        // 1.3 s.
        EXPECT_FLOAT_EQ(PreDelay(hits[i]), static_cast<float>(i) * 0.14444445f);
        EXPECT_FLOAT_EQ(hits[i]->battleActiveSkillBonus().Value, 1.5f);
        EXPECT_EQ(hits[i]->isBattleMainAttack(), i == 0);
        EXPECT_TRUE(i % 2 == 0 ? IsTattoo(Effect(hits[i])) : IsPlain(Effect(hits[i])));
    }
    for (std::size_t k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const BattleEntity* hit = hits[10 + k];
        // What remains is the hit's own offset, k times a spacing drawn for it alone. For hit 4
        // the sample of 1 gives 4 * 0.1 = 0.4 s; for hit 5 the sample of 0 gives 5 * 0.0667 =
        // 0.333 s, so the order of landing can differ from the order of creation.
        const float t = PreDelay(hit) - 1.9333333f;
        EXPECT_GE(t, 0.06666667f * static_cast<float>(k) - 1e-5f);
        EXPECT_LE(t, 0.1f * static_cast<float>(k) + 1e-5f);
        EXPECT_FLOAT_EQ(hit->battleActiveSkillBonus().Value, 2.0f);
        // The skill's action hangs on the last hit alone, so it is applied once and not twenty
        // times.
        EXPECT_EQ(hit->hasBattleAttackActionID(), k == 9);
        // The effects alternate the other way round from the first part: plain on even hits,
        // tattoo on odd ones. The last hit is excepted because it has a finishing effect of its
        // own.
        if (k % 2 == 0) {
            EXPECT_TRUE(IsPlain(Effect(hit)));
        }
        if (k % 2 == 1 && k != 9) {
            EXPECT_TRUE(IsTattoo(Effect(hit)));
        }
    }
    // The widest spacing for hit 4 and the narrowest for hit 5: hit 5 lands before hit 4.
    EXPECT_LT(PreDelay(hits[15]), PreDelay(hits[14]));
    // The last sample in the script, 0.99, lies near the top of its range and leads to this
    // effect.
    EXPECT_EQ(Effect(hits[19]), "SALVADOR/SALVADOR_CLASSIC/FINISH_HIT_7");
    EXPECT_EQ(hits[19]->battleAttackActionID().Value, "ACT_PICK2");
    for (const BattleEntity* hit : hits) {
        // Both parts have ten hits and divide by ten, so each part adds up to its own bonus, 1.5
        // and then 2.0.
        EXPECT_EQ(hit->battleAttackDamageDivider().Value, 10);
        EXPECT_FALSE(hit->isBattleNormalAttack());
        // The group has no suspend flag, unlike the burst's, whose pending hits can be dropped.
        EXPECT_EQ(GroupOf(hit)->battleAttackGroup().AttackSuspendFlag, Battle::AttackSuspendFlag::None);
    }
}

TEST_F(SALVADORYUSNAKitTest, SalvadorsFlurryOnATargetOutOfCombatDoesNothing) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* salvador = MakeFighter("SALVADOR", TeamType::User, 2.0f, foe);
    auto kit = Make<ActiveSkillSystem_SALVADOR>();
    BattleEntity* trigger = FireTrigger(*salvador, *foe);
    // The target is lost after the trigger was made, so the check has to happen when the skill
    // runs and not when it is cast.
    foe->isBattleUnitStateCombat(false);
    random.Clear();
    kit->Execute();
    EXPECT_TRUE(trigger->isBattleDestroyed());
    EXPECT_TRUE(AttacksOf(*salvador).empty());
    EXPECT_FALSE(salvador->hasBattleUnitStatusNontargetable());
    // A skill that does nothing must not draw either, or every later draw on the battle's stream
    // would shift.
    EXPECT_TRUE(random.draws.empty());
}

TEST_F(SALVADORYUSNAKitTest, YusnaAttacksInMeleeWhateverHerArtSays) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* yusna = MakeFighter("YUSNA", TeamType::User, 2.0f, foe);
    // The component exposes its art as const, hence the cast. With FollowFire set before the run,
    // a melee attack can only come from her own system ignoring the art.
    const_cast<Views::UnitArtInfo*>(yusna->battleUnitArtInfo().Value)->attackBehaviorType =
        Views::UnitArtInfo::AttackBehaviourT::FollowFire;
    auto state = Make<YUSNAGCombatStateAttackSystem>();
    state->Execute();
    const auto attacks = AttacksOf(*yusna);
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_TRUE(attacks[0]->isBattleMeleeAttack());
    EXPECT_FLOAT_EQ(PreDelay(attacks[0]), 0.3f);
    EXPECT_TRUE(attacks[0]->isBattleAttackCancellable() && attacks[0]->isBattleNormalAttack() && attacks[0]->isBattleMainAttack());
    EXPECT_EQ(GroupOf(attacks[0])->battleAttackGroup().AttackSuspendFlag, Battle::AttackSuspendFlag(7));
}

TEST_F(SALVADORYUSNAKitTest, YusnasEnhancedTimeEndsWithTheFinishAnimationWhenHerAuraGoes) {
    SetDelta(0.1f);
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* yusna = MakeHero("YUSNA", TeamType::User, 2.0f);
    KitTree();
    FireTrigger(*yusna, *foe);
    KitSteps(1);
    EXPECT_EQ(yusna->battleEventUnitAnimCommand().Value, UnitAnimCommand::YUSNA_EnhanceBuffStart);
    // One step has passed and the timer is still at its full 8 s, so the countdown begins in the
    // step after the cast.
    EXPECT_FLOAT_EQ(yusna->battleUnitYUSNATimerEnhanceBuff().Value, 8.0f);
    const auto auras = All(BattleMatcher::BattleActiveSkillAura());
    ASSERT_EQ(auras.size(), 1u);
    const auto& aura = auras[0]->battleActiveSkillAura();
    EXPECT_EQ(aura.OwnerEID, yusna->id().Value);
    EXPECT_EQ(aura.Type, GameEnums::AuraType::Aura);
    EXPECT_FLOAT_EQ(aura.Duration, 8.0f);
    EXPECT_FLOAT_EQ(aura.Radius, 2.5f);
    EXPECT_EQ(aura.EffectSetID, "SET_SELF");
    // The aura is an entity of its own that follows her by id, so it moves with her while keeping
    // its own duration.
    EXPECT_EQ(auras[0]->followPosition().FollowEID, yusna->id().Value);
    EXPECT_EQ(auras[0]->battleAttackerInfo().Eid, yusna->id().Value);
    int finishStep = -1, auraGoneStep = -1;
    // The loop ends when both events have been seen. The cap of 100 steps, or 10 s, keeps it
    // finite if one never comes, and the -1 then fails the checks below.
    for (int step = 1; step <= 100 && (finishStep < 0 || auraGoneStep < 0); ++step) {
        KitSteps(1);
        // The finish command stays on the unit, so the test for a negative step keeps the first
        // sighting and not a later one.
        if (finishStep < 0 && yusna->battleEventUnitAnimCommand().Value == UnitAnimCommand::YUSNA_EnhanceBuffFinish) {
            finishStep = step;
        }
        if (auraGoneStep < 0 && All(BattleMatcher::BattleActiveSkillAura()).empty()) auraGoneStep = step;
    }
    // 8 s in steps of 0.1 (a float countdown may take one more), the aura going with it.
    EXPECT_GE(finishStep, 80);
    EXPECT_LE(finishStep, 81);
    // The timer and the aura run down separately, so they may end one step apart.
    EXPECT_LE(std::abs(auraGoneStep - finishStep), 1);
    // Overwriting the finish command makes a second one visible. Without this the old value would
    // hide whether it was sent again.
    yusna->ReplaceBattleEventUnitAnimCommand(UnitAnimCommand::BeginAttack);
    KitSteps(3);
    EXPECT_EQ(yusna->battleEventUnitAnimCommand().Value, UnitAnimCommand::BeginAttack) << "the finish comes once";
}

TEST_F(SALVADORYUSNAKitTest, YusnaOutOfCombatWhenHerEnhancedTimeEndsGetsNoFinishAnimation) {
    // A step of 0.5 s is longer than the 0.4 s on the timer, so the time runs out in the first
    // step and the second would reveal a late command.
    SetDelta(0.5f);
    BattleEntity* yusna = MakeHero("YUSNA", TeamType::User, 2.0f);
    // The timer is set directly and no skill is cast, so only its end is tested here.
    yusna->AddBattleUnitYUSNATimerEnhanceBuff(0.4f);
    yusna->AddBattleEventUnitAnimCommand(UnitAnimCommand::BeginAttack);
    yusna->isBattleUnitStateCombat(false);
    KitSteps(2);
    EXPECT_EQ(yusna->battleEventUnitAnimCommand().Value, UnitAnimCommand::BeginAttack);
    // The timer has run out but its component is still there to be read. Being out of combat
    // suppresses the animation, not the countdown.
    EXPECT_LE(yusna->battleUnitYUSNATimerEnhanceBuff().Value, 0.0f);
}

}  // namespace
}  // namespace BattleTest
