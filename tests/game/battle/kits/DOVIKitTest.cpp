// DOVI: the skill released by the variant drawn at its trigger, the closing hit and the HP
// copy to the sub-unit.
#include "SequencedKitFixture.h"
#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "game/base/gamedata/RecordEnums.h"

namespace BattleTest {
namespace {

class DOVIKitTest : public SequencedKitFixture {
protected:
    DOVIKitTest() {
        SetDelta(0.1f);
        KitTree();
        dovi = MakeHero("DOVI", TeamType::User, 3.0f);
        target = MakeStepUnit({.team = TeamType::Enemy, .x = 6.0f, .hp = 1000000, .maxHP = 1000000});
    }
    void Release(int variant) {
        // The battle manager takes up the pause-end request of the last release first.
        for (BattleManagerEntity* p : manager.GetGroup(BattleManagerMatcher::BtlMgrProxyPauseBySkill()).GetEntities()) p->Destroy();
        dovi->ReplaceBattleUnitDOVISelectedSkillIndex(variant);
        FireTrigger(*dovi, *target);
        KitSteps(1);
    }
    std::vector<BattleEntity*> Splashes(int divider) {
        std::vector<BattleEntity*> out;
        for (BattleEntity* e : All(BattleMatcher::BattleSplashAttack())) {
            if (e->battleAttackDamageDivider().Value == divider) out.push_back(e);
        }
        return out;
    }
    BattleEntity* dovi = nullptr;
    BattleEntity* target = nullptr;
};

TEST_F(DOVIKitTest, TheAllyVariantsMakeOneAreaEffectAtDOVIsSpotAfterSecondsAndAClosingHit) {
    struct Case {
        int variant;
        float radius;
        float preDelay;
        const char* action;
    };
    for (const Case c : {Case{1, 3.0f, 15.0f, "ACT_SPLASH"}, Case{2, 4.0f, 20.0f, "ACT_PENE"}}) {
        Release(c.variant);
        EXPECT_FALSE(dovi->hasBattleUnitDOVISelectedSkillIndex());
        const auto areas = All(BattleMatcher::BattleArealEffect());
        ASSERT_EQ(areas.size(), 1u) << c.variant;
        EXPECT_EQ(areas[0]->battleArealEffect().Target, GameEnums::EffectTarget::ALLY);
        EXPECT_EQ(areas[0]->battleArealEffect().Radius, c.radius);
        EXPECT_EQ(areas[0]->position().Value, dovi->position().Value);
        EXPECT_EQ(areas[0]->battleTimerPreAtkDelay().Value, c.preDelay);
        EXPECT_EQ(areas[0]->battleAttackActionID().Value, c.action);
        const auto closing = Splashes(1);
        ASSERT_EQ(closing.size(), 1u);
        EXPECT_EQ(closing[0]->battleSplashAttack().Radius, 1.0f);
        EXPECT_FLOAT_EQ(closing[0]->battleActiveSkillBonus().Value, 1.2f);
        EXPECT_EQ(closing[0]->battleTimerPreAtkDelay().Value, 0.0f);
        for (BattleEntity* e : All(BattleMatcher::BattleTimerPreAtkDelay())) e->Destroy();
    }
}

TEST_F(DOVIKitTest, TheBarrageIsTwentyDraggingHitsFromFrameSeventyThenTheClosingHit) {
    Release(3);
    auto hits = Splashes(20);
    ASSERT_EQ(hits.size(), 20u);
    const int frames[20] = {115, 119, 122, 124, 126, 128, 130, 132, 134, 136,
                            138, 140, 142, 144, 146, 148, 151, 154, 158, 163};
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_FLOAT_EQ(hits[i]->battleTimerPreAtkDelay().Value, static_cast<float>(frames[i] - 70) / 30.0f) << i;
        EXPECT_EQ(hits[i]->battleSplashAttack().Radius, 1.5f);
        EXPECT_FLOAT_EQ(hits[i]->battleActiveSkillBonus().Value, 0.5f);
        EXPECT_FALSE(hits[i]->isBattleNormalAttack());
        EXPECT_EQ(hits[i]->battleAttackPushUnit().Distance, 2.0f);
        EXPECT_EQ(hits[i]->battleAttackPushUnit().PushType, GameEnums::UnitPushType::FORCE_PUSH_TOWARD_ATTACKER);
        EXPECT_EQ(hits[i]->hasBattleAttackActionID(), i == 19);
    }
    EXPECT_EQ(Splashes(1).size(), 1u);
}

TEST_F(DOVIKitTest, NoHitAtAllOnATargetOutOfCombatButTheAllyAreaStillComes) {
    target->isBattleUnitStateCombat(false);
    Release(3);
    EXPECT_TRUE(All(BattleMatcher::BattleSplashAttack()).empty());
    Release(1);
    EXPECT_EQ(All(BattleMatcher::BattleArealEffect()).size(), 1u);
    EXPECT_TRUE(All(BattleMatcher::BattleSplashAttack()).empty());
}

TEST_F(DOVIKitTest, TheSubUnitShowsDOVIsHealth) {
    BattleEntity* sub = MakeStepUnit({.combat = false});
    sub->isBattleUnit(false);
    sub->isBattleSubUnitDOVI(true);
    dovi->AddBattleSubUnitDOVIEid(sub->id().Value);
    sub->ReplaceBattleFinalStatHP(77);
    dovi->ReplaceBattleCurHP(400);
    KitSteps(1);
    EXPECT_EQ(sub->battleFinalStatHP().Value, dovi->battleFinalStatHP().Value);
    EXPECT_EQ(sub->battleCurHP().Value, 400);
}

}  // namespace
}  // namespace BattleTest
