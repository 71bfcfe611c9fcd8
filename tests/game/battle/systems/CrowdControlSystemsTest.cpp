// The crowd-control, push and cleansing consumers and the removals beside them.
#include "StepFixture.h"
#include "contexts/BattleMatcher.h"

namespace BattleTest {
namespace {

using GameEnums::CCType;
using GameEnums::TeamType;

// Base for tests that place request entities and read the unit's statuses after a step. Since no
// time passes, a status that is gone was taken by a rule and not by its duration.
class CrowdControlSystemsTest : public StepFixture {
protected:
    CrowdControlSystemsTest() {
        SetDelta(0.0f);  // statuses keep their durations while the requests are read
        Tree();
    }
    // A negative caster means that the request carries no caster at all, so no caster component is
    // added.
    void CC(BattleEntity& unit, CCType type, float duration, std::int32_t caster = -1) {
        BattleEntity* r = battle.CreateEntity();
        r->AddBattleProxyCC(unit.id().Value, type, duration);
        if (caster >= 0) r->AddBattleProxyCCCastUnitEid(caster);
    }
    void Push(BattleEntity& unit, float time, float speed) {
        battle.CreateEntity()->AddBattleProxyPush(unit.id().Value, time, speed);
    }
};

TEST_F(CrowdControlSystemsTest, AShorterOrEqualStunKeepsTheRunningOneAndALongerOneReplacesIt) {
    BattleEntity* unit = MakeStepUnit();
    unit->AddBattleUnitStatusStun(2.5f);
    int pulses = 0;
    battle.GetGroup(BattleMatcher::BattleEventUnitStun()).OnEntityAdded.Add(
        [&](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent*) { ++pulses; });
    // One shorter and one equal request in the same step. Neither changes the 2.5, yet each raises
    // the stun event.
    for (float d : {2.0f, 2.5f}) CC(*unit, CCType::STUN, d);
    Steps(1);
    EXPECT_EQ(unit->battleUnitStatusStun().Duration, 2.5f);
    EXPECT_EQ(pulses, 2);
    CC(*unit, CCType::STUN, 3.0f);
    Steps(1);
    EXPECT_EQ(unit->battleUnitStatusStun().Duration, 3.0f);
    EXPECT_EQ(pulses, 3);
}

// An enlarged unit refuses stun, shackle and fear, and a shackled one refuses shrink and enlarge.
// These refusals are silent, unlike an immunity.
TEST_F(CrowdControlSystemsTest, BlockingStatusesRefuseWithoutTheImmuneEvent) {
    BattleEntity* enlarged = MakeStepUnit();
    enlarged->AddBattleUnitStatusEnlarge(5.0f);
    BattleEntity* shackled = MakeStepUnit();
    shackled->AddBattleUnitStatusShackle(5.0f);
    BattleEntity* caster = MakeStepUnit({.team = TeamType::Enemy});
    for (CCType t : {CCType::STUN, CCType::SHACKLE, CCType::FEAR}) CC(*enlarged, t, 1.0f, caster->id().Value);
    for (CCType t : {CCType::SHRINK, CCType::ENLARGE}) CC(*shackled, t, 1.0f);
    Steps(1);
    EXPECT_FALSE(enlarged->hasBattleUnitStatusStun());
    EXPECT_FALSE(enlarged->hasBattleUnitStatusShackle());
    EXPECT_FALSE(enlarged->hasBattleUnitStatusFear());
    EXPECT_FALSE(shackled->hasBattleUnitStatusShrink());
    EXPECT_FALSE(shackled->hasBattleUnitStatusEnlarge());
    EXPECT_FALSE(enlarged->hasBattleEventUnitImmuneCC());
}

TEST_F(CrowdControlSystemsTest, AKeptShrinkStillEndsAnEnlargement) {
    BattleEntity* unit = MakeStepUnit();
    // Both statuses are set by hand. The weaker request of 1 leaves the shrink at 5, but its side
    // effect on the enlargement happens all the same.
    unit->AddBattleUnitStatusShrink(5.0f);
    unit->AddBattleUnitStatusEnlarge(5.0f);
    CC(*unit, CCType::SHRINK, 1.0f);
    Steps(1);
    EXPECT_EQ(unit->battleUnitStatusShrink().Duration, 5.0f);
    EXPECT_FALSE(unit->hasBattleUnitStatusEnlarge());
}

TEST_F(CrowdControlSystemsTest, ProtectedOrBrokenAwayUnitsAndDeadCastersTakeNoCC) {
    BattleEntity* away = MakeStepUnit();
    away->AddBattleUnitStatusBreakaway(5.0f);
    BattleEntity* guarded = MakeStepUnit();
    Logic().GenerateProtector(*guarded, 2, 5.0f);
    BattleEntity* taunted = MakeStepUnit();
    // No HP, so the taunt has no living caster and is dropped, although the unit it aims at is not
    // protected.
    BattleEntity* deadCaster = MakeStepUnit({.team = TeamType::Enemy, .hp = 0});
    for (CCType t : {CCType::STUN, CCType::HILL_STUN}) {
        CC(*away, t, 1.0f);
        CC(*guarded, t, 1.0f);
    }
    CC(*taunted, CCType::TAUNT, 1.0f, deadCaster->id().Value);
    Steps(1);
    for (BattleEntity* u : {away, guarded}) {
        EXPECT_FALSE(u->hasBattleUnitStatusStun());
        EXPECT_FALSE(u->hasBattleUnitStatusHILLStun());
    }
    EXPECT_FALSE(taunted->hasBattleUnitStatusTaunt());
}

TEST_F(CrowdControlSystemsTest, AnAirborneLaunchRisesForFourFifthsOfItsTime) {
    BattleEntity* unit = MakeStepUnit();
    CC(*unit, CCType::AIRBORNE, 1.0f);
    Steps(1);
    EXPECT_EQ(unit->battleUnitStatusAirborne().Duration, 1.0f);
    // Four fifths of the duration of 1. The start speed follows from it: 0.8 x 7.5 x 0.5 = 3,
    // which an acceleration of -7.5 brings to zero after 0.4, half of that time.
    EXPECT_EQ(unit->airborneAccel().Duration, 0.8f);
    EXPECT_EQ(unit->airborneAccel().Accel, -7.5f);
    EXPECT_EQ(unit->yAxisSpeed().Value, 0.8f * 7.5f * 0.5f);
    EXPECT_TRUE(unit->isBattleDisableSteering());
}

TEST_F(CrowdControlSystemsTest, OnlyTheFirstOfTwoPushesApplies) {
    BattleEntity* unit = MakeStepUnit();
    Push(*unit, 0.5f, 3.0f);
    // Longer and in the other direction, but second: it neither replaces the first push nor adds
    // to it.
    Push(*unit, 1.0f, -2.0f);
    Steps(1);
    EXPECT_EQ(unit->overrideSpeed().Value, 3.0f);
    EXPECT_EQ(unit->timerOverrideSpeed().Value, 0.5f);
}

TEST_F(CrowdControlSystemsTest, APushReachesTheSubUnitAlsoWhenItIsAlreadyPushed) {
    BattleEntity* unit = MakeStepUnit();
    BattleEntity* sub = MakeStepUnit();
    unit->AddBattleSubUnitDOVIEid(sub->id().Value);
    sub->AddOverrideSpeed(1.0f);
    // The subunit's running push has more time left than the new one, 2.0 against 0.5, and is
    // replaced nevertheless.
    sub->AddTimerOverrideSpeed(2.0f);
    Push(*unit, 0.5f, 3.0f);
    Steps(1);
    EXPECT_EQ(sub->overrideSpeed().Value, 3.0f);
    EXPECT_EQ(sub->timerOverrideSpeed().Value, 0.5f);
}

TEST_F(CrowdControlSystemsTest, AShieldUsedUpExactlyIsRemovedInTheSameStep) {
    BattleEntity* unit = MakeStepUnit();
    // The shield holds 1 and the damage is 1, so nothing is left over for the unit and its HP must
    // stay at 1000.
    BattleEntity* shield = Logic().GenerateShield(*unit, 1, 10.0f, "");
    Logic().CreateBattleProxyDamage(1, 0, "", TeamType::Enemy, unit->id().Value, false, -1, false);
    Tree().Execute();
    // Read between Execute and Cleanup, so the shield may be marked or already gone; either counts
    // as removed.
    EXPECT_TRUE(shield->isBattleDestroyed() || !shield->isEnabled());
    EXPECT_EQ(unit->battleCurHP().Value, 1000);
    Tree().Cleanup();
}

TEST_F(CrowdControlSystemsTest, SleepEndsAfterEnoughHits) {
    constants["CC_SLEEP_REMOVE_ATK_COUNT"] = 2;
    Tree().Deactivate();
    Tree().Activate();  // fresh services read the constant
    BattleEntity* unit = MakeStepUnit();
    CC(*unit, CCType::SLEEP, 5.0f);
    Steps(1);
    ASSERT_TRUE(unit->hasBattleUnitStatusSleep());
    // The count is written directly instead of landing hits. One is below the limit of 2, so the
    // sleep goes on; two reaches it and ends the sleep.
    unit->ReplaceBattleUnitSleepAccumAtkCount(1);
    Steps(1);
    EXPECT_TRUE(unit->hasBattleUnitStatusSleep());
    unit->ReplaceBattleUnitSleepAccumAtkCount(2);
    Steps(1);
    EXPECT_FALSE(unit->hasBattleUnitStatusSleep());
}

}  // namespace
}  // namespace BattleTest
