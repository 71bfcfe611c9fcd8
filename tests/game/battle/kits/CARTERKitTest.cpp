// CARTER: the two-way waves, the pulse pairs of the skill and the effect timer that ends them.
#include "FieldHeroKitFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/kits/CARTERKit.h"

namespace BattleTest {
namespace {

using namespace Battle::Kits;

// Drives CARTER's attack, skill and timers and compares the attack entities and components they
// leave behind. The first two tests run one system or cast directly and read the attacks made; the
// others let whole battle steps of 0.1 s run. The skill stores an effect time on the unit, the
// timers count it down, and its end brings the finish animation. The tests of death and retreat
// share one helper.
class CARTERKitTest : public FieldHeroKitFixture {
protected:
    CARTERKitTest() { SetDelta(0.1f); }

    // With 2 stacks at 3 each, 6 is taken back: ally goes from 10 to 4, low from 4 to 0 because -2
    // is cut off, and foe stays at 10. The bonuses are written by hand, and the first step shows
    // that nothing is taken while he is still fighting.
    void EndsAndTakesTheBonusBack(bool retreat) {
        BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 6.0f);
        BattleEntity* carter = MakeHero("CARTER", TeamType::User, 2.0f);
        BattleEntity* ally = MakeHero("MONSTER", TeamType::User, 1.0f);
        BattleEntity* low = MakeHero("MONSTER", TeamType::User, 0.0f);
        carter->AddBattleUnitCARTERVolumeStack(2);
        ally->ReplaceBattleUnitHealBonusPct(10.0f);
        low->ReplaceBattleUnitHealBonusPct(4.0f);
        foe->ReplaceBattleUnitHealBonusPct(10.0f);
        KitSteps(1);
        EXPECT_FLOAT_EQ(ally->battleUnitHealBonusPct().Value, 10.0f);
        // The unit's end as the death and retreat systems leave it: the state and its delay.
        if (retreat) {
            carter->ReplaceBattleTimerUnitRetreatDelay(5.0f);
            carter->isBattleUnitStateRetreat(true);
        } else {
            carter->ReplaceBattleTimerUnitDeadDelay(5.0f);
            carter->isBattleUnitStateDead(true);
        }
        KitSteps(2);
        EXPECT_FLOAT_EQ(ally->battleUnitHealBonusPct().Value, 4.0f);
        EXPECT_FLOAT_EQ(low->battleUnitHealBonusPct().Value, 0.0f);
        EXPECT_FLOAT_EQ(foe->battleUnitHealBonusPct().Value, 10.0f);
        // The delay of 5 s outlasts these steps, so he is still in his end state; a second
        // deduction would bring ally from 4 down to 0.
        KitSteps(2);
        EXPECT_FLOAT_EQ(ally->battleUnitHealBonusPct().Value, 4.0f) << "taken back once";
    }
};

TEST_F(CARTERKitTest, TheNormalAttackSendsOneUnsuspendedWaveToEachSideFromWhereHeStands) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* carter = MakeFighter("CARTER", TeamType::User, 2.0f, foe);
    Make<CARTERCombatStateAttackSystem>()->Execute();
    const auto waves = AttacksOf(*carter);
    ASSERT_EQ(waves.size(), 2u);
    // The order of creation counts: the wave towards positive x comes first, its twin runs the
    // other way at the same pace.
    const float speeds[] = {10.0f, -10.0f};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& pene = waves[i]->battlePeneAttackDistance();
        EXPECT_EQ(pene.Speed, speeds[i]);
        EXPECT_EQ(pene.Distance, 4.0f) << "the family's valueB";
        EXPECT_EQ(pene.StartXPos, 2.0f);
        EXPECT_EQ(waves[i]->battleTimerPreAtkDelay().Value, 0.3f);
        EXPECT_TRUE(waves[i]->isBattleNormalAttack() && waves[i]->isBattleMainAttack());
        EXPECT_FALSE(waves[i]->isBattleAttackCancellable());
        const auto* group = Env().Entity(waves[i]->battleAttackGroupEid().Value);
        EXPECT_EQ(group->battleAttackGroup().AttackSuspendFlag, Battle::AttackSuspendFlag::None);
    }
    EXPECT_EQ(carter->battleEventUnitAnimCommand().Value, GameEnums::UnitAnimCommand::BeginAttack);
}

TEST_F(CARTERKitTest, TheSkillMakesTruncValueAPulsePairsSixTenthsApartSharingTheHealBonus) {
    struct Case {
        const char* skill;
        int pairs;
        float effect;
    };
    // Three pairs come at 0, 0.6 and 1.2 s and give each ally pulse 90 / 3 / 100 = 0.3; a single
    // pair comes at 0 and carries the full 0.9.
    for (const Case c : {Case{"A_CARTER", 3, 1.2f}, Case{"A_CARTER_ONE", 1, 0.0f}}) {
        BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
        BattleEntity* carter = MakeHero("CARTER", TeamType::User, 2.0f);
        carter->ReplaceBattleActiveSkillCurrentID(c.skill);
        Cast<ActiveSkillSystem_CARTER>(*carter, *foe);
        const auto pulses = AttacksOf(*carter);
        ASSERT_EQ(pulses.size(), static_cast<std::size_t>(2 * c.pairs)) << c.skill;
        for (int i = 0; i < c.pairs; ++i) {
            // The ally pulse sits at the even index with its enemy pulse right after it, so the
            // third pair is at 4 and 5.
            BattleEntity* ally = pulses[static_cast<std::size_t>(2 * i)];
            BattleEntity* enemy = pulses[static_cast<std::size_t>(2 * i + 1)];
            EXPECT_FLOAT_EQ(ally->battleTimerPreAtkDelay().Value, 0.6f * static_cast<float>(i));
            EXPECT_EQ(enemy->battleTimerPreAtkDelay().Value, ally->battleTimerPreAtkDelay().Value);
            EXPECT_EQ(ally->battleArealEffect().Target, GameEnums::EffectTarget::ALLY);
            EXPECT_EQ(enemy->battleArealEffect().Target, GameEnums::EffectTarget::ENEMY);
            EXPECT_EQ(ally->battleArealEffect().Radius, 3.0f);
            EXPECT_TRUE(ally->isBattleHeal());
            EXPECT_FALSE(enemy->isBattleHeal());
            EXPECT_FLOAT_EQ(ally->battleActiveSkillBonus().Value, 90.0f / static_cast<float>(c.pairs) / 100.0f);
            EXPECT_EQ(ally->battleAttackActionID().Value, "ACT_SPLASH");
            EXPECT_EQ(enemy->battleAttackActionID().Value, "ACT_PENE");
        }
        // The effect lasts until the last pair: (3 - 1) x 0.6 = 1.2, and 0 with one pair.
        EXPECT_FLOAT_EQ(carter->battleUnitCARTERTimerSkillHealEffectDuration().Value, c.effect);
        EXPECT_TRUE(random.draws.empty()) << "CARTER's skill takes no draw";
        foe->Destroy();
        carter->Destroy();
        for (BattleEntity* p : pulses) p->Destroy();
    }
}

TEST_F(CARTERKitTest, ASecondSkillWhileTheEffectRunsRestartsItsTimeAndTheFinishComesOnceItRunsOut) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* carter = MakeHero("CARTER", TeamType::User, 2.0f);
    KitTree();
    FireTrigger(*carter, *foe);
    KitSteps(1);
    ASSERT_TRUE(carter->hasBattleUnitCARTERTimerSkillHealEffectDuration());
    KitSteps(5);  // 0.5 s of the 1.2 s
    // The step that sets the timer does not count it down, so five steps leave 1.2 - 0.5. The
    // tolerance covers the rounding of repeated subtraction.
    EXPECT_NEAR(carter->battleUnitCARTERTimerSkillHealEffectDuration().Value, 0.7f, 1e-5f);
    FireTrigger(*carter, *foe);  // a cooldown reset brought the skill back: no duplicate, a restart
    KitSteps(1);
    EXPECT_FLOAT_EQ(carter->battleUnitCARTERTimerSkillHealEffectDuration().Value, 1.2f);
    // Eleven steps use 1.1 s of the restarted 1.2 and leave about 0.1; the 0.7 left from the first
    // cast would be gone by now.
    KitSteps(11);
    EXPECT_TRUE(carter->hasBattleUnitCARTERTimerSkillHealEffectDuration());
    EXPECT_FALSE(carter->hasBattleEventUnitAnimCommand() &&
                 carter->battleEventUnitAnimCommand().Value == GameEnums::UnitAnimCommand::CARTER_SkillEffectFinish);
    // 1.2 s run out in the timers; the finish comes in that step's sequences.
    for (int i = 0; i < 3 && carter->hasBattleUnitCARTERTimerSkillHealEffectDuration(); ++i) KitSteps(1);
    // The loop allows up to three steps because rounding may leave a trace of the last 0.1. It
    // stops in the step that removes the timer, so that step's animation command can still be
    // read.
    EXPECT_FALSE(carter->hasBattleUnitCARTERTimerSkillHealEffectDuration());
    EXPECT_EQ(carter->battleEventUnitAnimCommand().Value, GameEnums::UnitAnimCommand::CARTER_SkillEffectFinish);
}

// CARTER's end in the client's own step, by death or by retreat, takes the heal bonus of his
// volume stacks back from his team (3 per stack here), never below 0; the other team keeps its.
TEST_F(CARTERKitTest, HisDeathTakesTheStacksHealBonusBackFromHisTeam) { EndsAndTakesTheBonusBack(false); }
// A retreat differs from a death only in the state and delay set on him; the same amounts are
// expected.
TEST_F(CARTERKitTest, HisRetreatTakesTheStacksHealBonusBackFromHisTeam) { EndsAndTakesTheBonusBack(true); }

}  // namespace
}  // namespace BattleTest
