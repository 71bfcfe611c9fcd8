// KING_LANG's three-hit combo and his charge: set back, run, strike in passing, stop, put back.
#include <cmath>

#include "StrikeKitFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/kits/KING_LANGKit.h"

namespace BattleTest {
namespace {

using namespace Battle::Kits;
using GameEnums::DirX;
using GameEnums::UnitAnimCommand;

// The first two tests run the attack state system, which makes three hits or, with the cooldown at
// zero, a skill trigger. The others fire a trigger themselves and follow the charge through the
// timers it puts on the unit: start, hit, return and finish. These timers hold the speed, the
// target id and the position to go back to, so the tests read them for the plan and the position
// and animation commands for what really happens. Calling the skill system alone checks the plan;
// stepping the kit tree plays it out.
class KING_LANGKitTest : public StrikeKitFixture {};

TEST_F(KING_LANGKitTest, TheComboIsThreeWholeHitsAtTheAttackEventsEachInItsOwnGroup) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* kl = MakeFighter("KING_LANG", TeamType::User, 2.0f, foe);
    auto state = Make<KING_LANGCombatStateAttackSystem>();
    state->Execute();
    const auto hits = AttacksOf(*kl);
    ASSERT_EQ(hits.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The attack events lie at frames 6, 12 and 18, which gives delays of 0.2, 0.4 and 0.6 s.
        EXPECT_FLOAT_EQ(hits[i]->battleTimerPreAtkDelay().Value, static_cast<float>(6 * (i + 1)) / 30.0f);
        EXPECT_EQ(hits[i]->battleAttackDamageDivider().Value, 1);
        EXPECT_TRUE(hits[i]->isBattleNormalAttack());
        // Only the first hit is the main attack and can be cancelled; the two after it are normal
        // attacks without either flag.
        EXPECT_EQ(hits[i]->isBattleMainAttack(), i == 0);
        EXPECT_EQ(hits[i]->isBattleAttackCancellable(), i == 0);
        EXPECT_EQ(hits[i]->battleAttackUnitHitEffect().CriEffectPrefabIDs, std::vector<std::string>{"damage_critical"});
        const BattleEntity* group = Env().Entity(hits[i]->battleAttackGroupEid().Value);
        EXPECT_EQ(group->battleAttackGroup().AttackSuspendFlag, Battle::AttackSuspendFlag(7));
        if (i > 0) {
            EXPECT_NE(hits[i]->battleAttackGroupEid().Value, hits[i - 1]->battleAttackGroupEid().Value);
        }
    }
    EXPECT_EQ(kl->battleEventUnitAnimCommand().Value, UnitAnimCommand::BeginAttack);
}

TEST_F(KING_LANGKitTest, TheSkillTriggerMakesHimBreakawayAndUntargetableForTheWholeCharge) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* kl = MakeFighter("KING_LANG", TeamType::User, 2.0f, foe);
    // A cooldown of 0 makes the same attack state start the skill instead of the combo of the test
    // above.
    kl->ReplaceBattleActiveSkillCooltime(0.0f);
    auto state = Make<KING_LANGCombatStateAttackSystem>();
    state->Execute();
    // Skill event 1 (0.5 s) + the run (2 s) + skill event 3 (1.5 s).
    EXPECT_FLOAT_EQ(kl->battleUnitStatusBreakaway().Duration, 4.0f);
    EXPECT_FLOAT_EQ(kl->battleUnitStatusNontargetable().Duration, 4.0f);
    EXPECT_EQ(kl->battleEventUnitAnimCommand().Value, UnitAnimCommand::BeginSkill);
    // The attack state only leaves a trigger entity behind. The charge itself begins when the
    // skill system picks that trigger up.
    EXPECT_EQ(All(BattleMatcher::BattleActiveSkillTriggered()).size(), 1u);
}

TEST_F(KING_LANGKitTest, TheChargeFollowsItsTimeline) {
    // Facing Right at x 10, the target at 13: set back to 4, run at +15 from 0.06, strike at
    // 0.66, stop at 2 near 33.1, put back on 10 at 2.05, steering back at 1.5 + 2.06.
    const float dt = 0.01f;
    SetDelta(dt);
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 13.0f);
    BattleEntity* kl = MakeHero("KING_LANG", TeamType::User, 10.0f);
    KitTree();
    FireTrigger(*kl, *foe);
    KitSteps(1);  // the skill start: t = 0
    EXPECT_FLOAT_EQ(kl->position().Value.x, 4.0f);
    EXPECT_TRUE(kl->isBattleDisableSteering());
    EXPECT_FALSE(kl->isBattleUnitSyncCameraPosition());
    // From the back point at 4 to the target at 13 are 9 units, or 0.6 s at speed 15, after the
    // wait of 0.06 s before the run.
    EXPECT_FLOAT_EQ(kl->battleUnitKING_LANGTimerSkillHit().Time, 9.0f / 15.0f + 0.06f);
    EXPECT_EQ(kl->battleUnitKING_LANGTimerSkillHit().TargetEid, foe->id().Value);
    EXPECT_FLOAT_EQ(kl->battleUnitKING_LANGTimerSkillStart().Speed, 15.0f);
    EXPECT_FLOAT_EQ(kl->battleUnitKING_LANGTimerSkillFinished().Value, 1.5f + 2.06f);
    int runStart = -1, strike = -1, stop = -1, putBack = -1, finish = -1;
    float stopX = 0.0f;
    const std::size_t buffsBefore = buffs.size();
    // Overwrites the command left by the skill's start with one the loop does not look for, so
    // that a match can only come from a later step.
    kl->ReplaceBattleEventUnitAnimCommand(UnitAnimCommand::BeginAttack);
    // Each mark keeps the first step in which its sign appears. The limit of 400 steps is 4 s,
    // enough for the expected end at 3.56 s, and a mark that is never set stays at -1.
    for (int step = 1; step <= 400 && finish < 0; ++step) {
        KitSteps(1);
        if (runStart < 0 && kl->battleEventUnitAnimCommand().Value == UnitAnimCommand::KING_LANG_RunStart) runStart = step;
        // The strike is noticed by its timer component going away, since the unit carries it only
        // until the hit is made.
        if (strike < 0 && !kl->hasBattleUnitKING_LANGTimerSkillHit()) {
            strike = step;
            EXPECT_GT(buffs.size(), buffsBefore) << "the strike's action acts on its target and him";
        }
        if (stop < 0 && kl->battleEventUnitAnimCommand().Value == UnitAnimCommand::KING_LANG_SkillReturn) {
            stop = step;
            // The stopping place has to be read now, because he is put back on x 10 soon after.
            stopX = kl->position().Value.x;
            EXPECT_EQ(kl->speed().Value, 0.0f);
        }
        // The run from 4 to about 33 passes x 10 at roughly 0.46 s, so a match counts as the
        // put-back only once he has stopped.
        if (putBack < 0 && stop > 0 && std::fabs(kl->position().Value.x - 10.0f) < 1e-4f) putBack = step;
        if (finish < 0 && !kl->isBattleDisableSteering()) finish = step;
    }
    // Times in whole steps: a timer acts in the first step it reaches 0 (float steps may take one more).
    // (A float countdown may take a step more, and a timer set by another carries its lateness.)
    auto near = [](int step, float t) {
        // Rounding is needed because a float quotient such as 0.06 / 0.01 can fall just under 6.
        // For 0.66 s the accepted steps are 66 to 68, and an unset mark of -1 always fails.
        const long n = std::lround(t / 0.01f);
        return step >= n && step <= n + 2;
    };
    EXPECT_TRUE(near(runStart, 0.06f)) << runStart;
    EXPECT_TRUE(near(strike, 0.66f)) << strike;
    EXPECT_TRUE(near(stop, 2.0f)) << stop;
    EXPECT_TRUE(near(putBack, 2.05f)) << putBack;
    EXPECT_TRUE(near(finish, 3.56f)) << finish;
    // The run lasts from 0.06 to 2 s, so 1.94 s at 15 leads from 4 to 33.1. The tolerance of 0.3
    // is the way covered in two steps.
    EXPECT_NEAR(stopX, 4.0f + 15.0f * 1.94f, 15.0f * 0.02f);
    EXPECT_TRUE(kl->isBattleUnitSyncCameraPosition());
    EXPECT_FLOAT_EQ(kl->position().Value.y, 0.0f) << "only x enters the run";
}

TEST_F(KING_LANGKitTest, TheRunsDirectionAndStrikeTimeFollowTheTargetsSideOfTheBackPoint) {
    struct Case {
        DirX facing;
        float targetX;
        float backX;
        float speed;
        float hitTime;
    };
    // Facing Left he is set back to the right, to 16, and still runs right because the target at
    // 20 lies beyond that point; 4 units at 15 take about 0.27 s. In the second case the distance
    // is 0, so only the wait of 0.06 s remains, and an equal x counts as the left side.
    for (const Case c : {Case{DirX::Left, 20.0f, 16.0f, 15.0f, 4.0f / 15.0f + 0.06f},  // a target on his right: run right
                         Case{DirX::Right, 4.0f, 4.0f, -15.0f, 0.06f}}) {             // at the back point: speed -15
        BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, c.targetX);
        BattleEntity* kl = MakeHero("KING_LANG", TeamType::User, 10.0f);
        kl->ReplaceBattleFaceDir(c.facing);
        auto kit = Make<ActiveSkillSystem_KING_LANG>();
        FireTrigger(*kl, *foe);
        kit->Execute();
        EXPECT_FLOAT_EQ(kl->position().Value.x, c.backX);
        EXPECT_FLOAT_EQ(kl->battleUnitKING_LANGTimerSkillStart().Speed, c.speed);
        EXPECT_FLOAT_EQ(kl->battleUnitKING_LANGTimerSkillHit().Time, c.hitTime);
        EXPECT_FLOAT_EQ(kl->battleUnitKING_LANGTimerSkillReturn().ReturnPos.x, 10.0f);
        // The first pair is not destroyed, so both units leave combat before the second case makes
        // its own.
        kl->isBattleUnitStateCombat(false);
        foe->isBattleUnitStateCombat(false);
    }
}

TEST_F(KING_LANGKitTest, ATargetOutOfCombatAtTheStartIsChargedAtItsLastXAndNotStruck) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 13.0f);
    BattleEntity* kl = MakeHero("KING_LANG", TeamType::User, 10.0f);
    auto kit = Make<ActiveSkillSystem_KING_LANG>();
    FireTrigger(*kl, *foe);
    foe->ReplacePosition(Battle::Vector2{20.0f, 0.0f});  // moved after the trigger recorded it
    foe->isBattleUnitStateCombat(false);
    kit->Execute();
    EXPECT_EQ(kl->battleUnitKING_LANGTimerSkillHit().TargetEid, -1);
    // The 9 units come from the recorded x of 13. Measured to the foe's present x of 20 it would
    // be 16 units and a later strike. The target id of -1 keeps the timer but leaves it no one to
    // hit.
    EXPECT_FLOAT_EQ(kl->battleUnitKING_LANGTimerSkillHit().Time, 9.0f / 15.0f + 0.06f);
}

TEST_F(KING_LANGKitTest, AResetDuringTheRunStopsHimWhereHeIsAndGivesSteeringBack) {
    SetDelta(0.05f);
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 13.0f);
    BattleEntity* kl = MakeHero("KING_LANG", TeamType::User, 10.0f);
    KitTree();
    FireTrigger(*kl, *foe);
    // Ten steps of 0.05 s bring him past the start of the run at 0.06 s but not to the strike at
    // 0.66 s.
    KitSteps(10);  // running
    ASSERT_NE(kl->speed().Value, 0.0f);
    Service().ResetActions(*kl);  // as a stun's Disabled enter does
    const float x = kl->position().Value.x;
    EXPECT_EQ(kl->speed().Value, 0.0f);
    EXPECT_FALSE(kl->isBattleDisableSteering());
    EXPECT_TRUE(kl->isBattleUnitSyncCameraPosition());
    // The return timer holds the put-back position, so it has to go with the reset, or he would
    // jump back to x 10 later.
    EXPECT_FALSE(kl->hasBattleUnitKING_LANGTimerSkillReturn());
    // Three more seconds go well past 2.05 s, when the put-back of an undisturbed charge takes
    // place.
    KitSteps(60);
    EXPECT_FLOAT_EQ(kl->position().Value.x, x) << "no put-back";
}

}  // namespace
}  // namespace BattleTest
