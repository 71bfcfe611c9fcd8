// NKAHO: the plant skill timed to its motion's attack event, then grab, fire or spore.
#include "SequencedKitFixture.h"
#include "contexts/BattleMatcher.h"

namespace BattleTest {
namespace {

using GameEnums::DirX;

// Runs the hero's delayed plant skill in whole battle steps and checks what each skill index
// produces. A cast stores an index and a start timer on the hero; when the timer runs out, the
// index chooses between a binding splash, a volley of curved missiles and an area ahead of her,
// and both components are removed. One test goes through a real cast, while the others set the two
// components directly and run a single step.
class NKAHOKitTest : public SequencedKitFixture {
protected:
    NKAHOKitTest() {
        SetDelta(0.1f);
        KitTree();
        nkaho = MakeHero("NKAHO", TeamType::User, 3.0f);
        nkaho->AddBattleUnitPropertyPreSkillDelay(0.2f, 0.0f);
        // The very high HP keeps both enemies alive through the hits, so the pool that targets are
        // drawn from stays at two.
        enemyA = MakeStepUnit({.team = TeamType::Enemy, .x = 6.0f, .hp = 1000000, .maxHP = 1000000});
        enemyB = MakeStepUnit({.team = TeamType::Enemy, .x = 7.0f, .hp = 1000000, .maxHP = 1000000});
    }
    // Starts the plant skill of that index at once.
    void Start(int index) {
        nkaho->ReplaceBattleUnitNKAHOSkillIndex(index);
        // A timer of 0 has already run out, so the next step runs the skill without a cast or a
        // wait.
        nkaho->ReplaceBattleUnitNKAHOTimerSkillStart(0.0f);
    }
    BattleEntity* nkaho = nullptr;
    BattleEntity* enemyA = nullptr;
    BattleEntity* enemyB = nullptr;
};

TEST_F(NKAHOKitTest, TheSkillStartsAtItsMotionsAttackEventLessTheWindUp) {
    BattleEntity* trigger = FireTrigger(*nkaho, *enemyA);
    // The index travels on the trigger. The cast copies it to the hero, where the countdown finds
    // it later.
    trigger->AddBattleUnitNKAHOSkillIndex(1);
    KitSteps(1);
    EXPECT_EQ(nkaho->battleUnitNKAHOSkillIndex().Value, 1);
    // The attack event at frame 18 of 30 per second comes at 0.6 s. Less the wind-up of 0.2 s,
    // that leaves 0.4 s to wait.
    EXPECT_FLOAT_EQ(nkaho->battleUnitNKAHOTimerSkillStart().Value, 18.0f / 30.0f - 0.2f);
    // It counts down in battle time and, at 0, runs the skill and clears both components.
    KitSteps(3);
    EXPECT_TRUE(nkaho->hasBattleUnitNKAHOTimerSkillStart());
    // After three steps about 0.1 s is left. Two more steps, where one would do on paper, absorb a
    // float remainder.
    KitSteps(2);
    EXPECT_FALSE(nkaho->hasBattleUnitNKAHOTimerSkillStart());
    EXPECT_FALSE(nkaho->hasBattleUnitNKAHOSkillIndex());
    EXPECT_FALSE(All(BattleMatcher::BattleCurveFireAttack()).empty());
}

TEST_F(NKAHOKitTest, TheFireVolleyDrawsATargetAndAProjectilePerMissileAndOnlyTheFirstCarriesTheSet) {
    // Draws from the setup are dropped. Each of the three missiles then takes two, one for its
    // enemy and one for its projectile, which makes six.
    random.Clear();
    Start(1);
    KitSteps(1);
    // valueD 2.5: missiles 0, 1 and 2, 1/30 s apart.
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Int(0,2)", "Int(0,2)", "Int(0,2)", "Int(0,2)", "Int(0,2)", "Int(0,2)"}));
    const auto missiles = All(BattleMatcher::BattleCurveFireAttack());
    ASSERT_EQ(missiles.size(), 3u);
    for (std::size_t i = 0; i < missiles.size(); ++i) {
        EXPECT_FLOAT_EQ(missiles[i]->battleTimerPreAtkDelay().Value, static_cast<float>(i) * (1.0f / 30.0f));
        EXPECT_FLOAT_EQ(missiles[i]->battleActiveSkillBonus().Value, 0.8f);
    }
    // Three missiles but one set of buff data: the effect set would otherwise be applied once per
    // missile.
    EXPECT_EQ(All(BattleMatcher::BattleAttackBuffData()).size(), 1u);
    EXPECT_FALSE(nkaho->hasBattleUnitNKAHOTimerSkillStart());
}

TEST_F(NKAHOKitTest, TheMasterFireAimsEveryMissileAtOneEnemyDrawnFirst) {
    nkaho->ReplaceBattleActiveSkillCurrentID("A_NKAHO_MASTER_END");
    random.Clear();
    // With two enemies, a sample of 0.9 gives 0.9 * 2 = 1.8, so index 1, which is enemyB.
    random.Script({0.9f});
    Start(1);
    KitSteps(1);
    // One draw for the shared enemy and then one projectile for each of the three missiles: four
    // draws where the normal volley takes six.
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Int(0,2)", "Int(0,2)", "Int(0,2)", "Int(0,2)"}));
    for (BattleEntity* m : All(BattleMatcher::BattleCurveFireAttack())) EXPECT_EQ(m->battleTargetInfo().Eid, enemyB->id().Value);
}

TEST_F(NKAHOKitTest, GrabBindsAroundHerAndSporeCoversTwiceTheReachAhead) {
    Start(0);
    KitSteps(1);
    auto splashes = All(BattleMatcher::BattleSplashAttack());
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_EQ(splashes[0]->battleSplashAttack().Radius, 15.0f);
    EXPECT_EQ(splashes[0]->battleTimerPreAtkDelay().Value, 0.5f);
    EXPECT_EQ(splashes[0]->battleAttackCustomCCEffect().EffectID, "plants_bind_eff_1");
    EXPECT_EQ(splashes[0]->battleAttackActionID().Value, "ACT_SPLASH");
    EXPECT_FLOAT_EQ(splashes[0]->battleActiveSkillBonus().Value, 1.0f);

    // The spore area has no delay: it is resolved in the step that makes it.
    std::vector<std::pair<Battle::ArealEffectComponent, Battle::Vector2>> made;
    // The handler copies the component values at the moment the area is added, because the entity
    // can no longer be inspected once the step is over.
    battle.GetGroup(BattleMatcher::BattleArealEffect()).OnEntityAdded.Add(
        [&](Ecs::GroupBase&, Ecs::Entity* e, int, Ecs::IComponent*) {
            auto* a = static_cast<BattleEntity*>(e);
            made.emplace_back(a->battleArealEffect(), a->hasPosition() ? a->position().Value : Battle::Vector2{-99, -99});
        });
    for (const DirX facing : {DirX::Right, DirX::Left}) {
        made.clear();
        nkaho->ReplaceBattleFaceDir(facing);
        Start(2);
        KitSteps(1);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].first.Target, GameEnums::EffectTarget::ENEMY);
        EXPECT_EQ(made[0].first.Radius, 2.0f);
    }
}

TEST_F(NKAHOKitTest, AnUnknownIndexRunsNothingButClearsTheStart) {
    // The indices in use are 0, 1 and 2. With 5 the timer is still removed, so the skill does not
    // stay due in every following step.
    Start(5);
    KitSteps(1);
    EXPECT_FALSE(nkaho->hasBattleUnitNKAHOTimerSkillStart());
    EXPECT_TRUE(All(BattleMatcher::BattleSplashAttack()).empty());
    EXPECT_TRUE(All(BattleMatcher::BattleArealEffect()).empty());
    EXPECT_TRUE(All(BattleMatcher::BattleCurveFireAttack()).empty());
}

}  // namespace
}  // namespace BattleTest
