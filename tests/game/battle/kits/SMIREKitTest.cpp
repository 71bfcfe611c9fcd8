// SMIRE: the blow in front of her that also lifts her allies' harmful effects, and her skill's
// hit and enemy pulse at the moments of her animation.
#include "FieldHeroKitFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/kits/SMIREKit.h"

namespace BattleTest {
namespace {

using namespace Battle::Kits;

class SMIREKitTest : public FieldHeroKitFixture {};

// Each case puts the foe at 4 and SMIRE 2 away on one side or the other, so one body checks the
// facing to the right and to the left.
TEST_F(SMIREKitTest, TheBlowAndTheRecoveryCoverTheReachInFrontOfHerOnEitherSide) {
    // Reach 2 and radius 0.5: r = (2 + 0.5 x 1.1 + 0.4) x 0.5 = 1.475.
    struct Case {
        TeamType team;
        float x;
        float centre;
    };
    // The centre lies one radius in front of her, so the circle starts at her own position: 2 +
    // 1.475 = 3.475 for the user side, 6 - 1.475 = 4.525 for the enemy side.
    for (const Case c : {Case{TeamType::User, 2.0f, 3.475f}, Case{TeamType::Enemy, 6.0f, 4.525f}}) {
        BattleEntity* foe = MakeHero("MONSTER", c.team == TeamType::User ? TeamType::Enemy : TeamType::User, 4.0f);
        BattleEntity* smire = MakeFighter("SMIRE", c.team, c.x, foe);
        // This 0.5 supplies the 0.5 x 1.1 term of the reach, so it must be set before the system
        // executes.
        smire->ReplaceBattleUnitPropertyRadius(0.5f);
        Make<SMIRECombatStateAttackSystem>()->Execute();
        const auto made = AttacksOf(*smire);
        ASSERT_EQ(made.size(), 2u);
        // The two are told apart by their place in the list alone: the damaging hit first, the
        // recovery second.
        BattleEntity* hit = made[0];
        BattleEntity* recovery = made[1];
        EXPECT_FLOAT_EQ(hit->position().Value.x, c.centre);
        EXPECT_FLOAT_EQ(hit->battleSplashAttack().Radius, 1.475f);
        EXPECT_TRUE(hit->isBattleNormalAttack() && hit->isBattleMainAttack());
        // An unknown skin shows the classic blossoms.
        EXPECT_EQ(hit->battleAttackUnitHitEffect().HitEffectPrefabIDs,
                  (std::vector<std::string>{"damage_blossom_001", "damage_blossom_002"}));
        EXPECT_EQ(hit->battleAttackUnitHitEffect().CriEffectPrefabIDs, (std::vector<std::string>{"damage_blossom_critical"}));
        EXPECT_EQ(hit->battleAttackUnitHitEffect().HitEffectType, Battle::UnitHitEffectType::Front);
        EXPECT_FLOAT_EQ(recovery->position().Value.x, c.centre);
        EXPECT_EQ(recovery->battleArealEffect().Target, GameEnums::EffectTarget::ALLY);
        EXPECT_FLOAT_EQ(recovery->battleArealEffect().Radius, 1.475f);
        EXPECT_TRUE(recovery->isBattleAttackRecovery());
        // Equal delays make the recovery land together with the hit; compared exactly, since both
        // should carry the same value.
        EXPECT_EQ(recovery->battleTimerPreAtkDelay().Value, hit->battleTimerPreAtkDelay().Value);
        // Both cases run in one battle. Left alive, the first SMIRE and her attacks would still be
        // there when the second case executes its system.
        for (BattleEntity* e : made) e->Destroy();
        smire->Destroy();
        foe->Destroy();
    }
}

TEST_F(SMIREKitTest, ASmireAnimatedAsAMonsterMakesTheBlowOnlyWithoutBlossoms) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* smire = MakeFighter("SMIRE_MON", TeamType::User, 2.0f, foe);
    smire->ReplaceBattleUnitPropertyRadius(0.5f);
    Make<SMIRECombatStateAttackSystem>()->Execute();
    const auto made = AttacksOf(*smire);
    ASSERT_EQ(made.size(), 1u);
    // The splash component shows that the one attack left is the blow, and not the recovery, which
    // carries an areal effect instead.
    EXPECT_TRUE(made[0]->hasBattleSplashAttack());
    EXPECT_FALSE(made[0]->hasBattleAttackUnitHitEffect());
}

// Delays count from the skill frame, not from the start of the animation: the hit waits (21 - 12)
// / 30 = 0.3 and the pulse (30 - 12) / 30 = 0.6.
TEST_F(SMIREKitTest, TheSkillHidesHerUntilRecoveryHitsAtSkillHitAndPulsesEveryEnemyAtRecovery) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* smire = MakeHero("SMIRE", TeamType::User, 2.0f);
    Cast<ActiveSkillSystem_SMIRE>(*smire, *foe);
    // Timing frames: skill 12, "skill_hit" 21, "recovery" 30.
    EXPECT_FLOAT_EQ(smire->battleUnitStatusNontargetable().Duration, 30.0f / 30.0f - 12.0f / 30.0f);
    const auto made = AttacksOf(*smire);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_FLOAT_EQ(made[0]->battleTimerPreAtkDelay().Value, 21.0f / 30.0f - 12.0f / 30.0f);
    EXPECT_EQ(made[0]->battleSplashAttack().Radius, 100.0f);
    EXPECT_FLOAT_EQ(made[0]->battleActiveSkillBonus().Value, 1.8f);
    EXPECT_EQ(made[0]->battleAttackUnitHitEffect().HitEffectPrefabIDs,
              (std::vector<std::string>{"SMIRE/SMIRE_SUMMER/HIT_EFF_1", "SMIRE/SMIRE_SUMMER/HIT_EFF_2"}));
    EXPECT_EQ(made[1]->battleArealEffect().Target, GameEnums::EffectTarget::ENEMY);
    EXPECT_EQ(made[1]->battleArealEffect().Radius, 100.0f);
    // Tied to her own status and not to a second constant: the pulse must go off just as she can
    // be targeted again.
    EXPECT_FLOAT_EQ(made[1]->battleTimerPreAtkDelay().Value, smire->battleUnitStatusNontargetable().Duration);
    EXPECT_EQ(made[1]->battleAttackActionID().Value, "ACT_SPLASH");
    EXPECT_TRUE(random.draws.empty());
}

// A trigger is the kit's own, but its owner's current skill has no row of the kit's category
// when it fires: the kit refuses it with the skill's id (the battle then stops with that fault).
TEST_F(SMIREKitTest, ASkillWithoutItsRowIsADataFault) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* smire = MakeHero("SMIRE", TeamType::User, 2.0f);
    auto kit = Make<ActiveSkillSystem_SMIRE>();
    FireTrigger(*smire, *foe);
    // Replaced after the trigger exists, so the trigger itself was made with a valid skill and the
    // fault shows up in Execute.
    smire->ReplaceBattleActiveSkillCurrentID("NO_SUCH_SKILL");
    // A plain try is used because the message is checked too; EXPECT_THROW would check the type
    // alone.
    try {
        kit->Execute();
        FAIL() << "fired";
    } catch (const ZRException& e) {
        EXPECT_STREQ(e.what(), "No skill row \"NO_SUCH_SKILL\" for the unit's kit");
    }
    // The refusal has to come before anything is created, so a failed cast leaves no attack
    // behind.
    EXPECT_TRUE(AttacksOf(*smire).empty());
}

}  // namespace
}  // namespace BattleTest
