// D9: the ambush skill's three underground steps, the shove on surfacing and the gate marker.
#include "SequencedKitFixture.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/kits/D9Kit.h"

namespace BattleTest {
namespace {

using GameEnums::DirX;

// Follows D9's skill through its attack sequence, a step index with a remaining time on the unit.
// The release leaves a gate marker at the start, step 0 brings the unit up beyond the target and
// pushes enemies nearby, step 1 makes the stabs and step 2 returns it to the gate. Tests either
// fire the trigger and let battle steps of 0.1 s run, or use Remember and Arm to enter the
// sequence at a chosen step. Remember has to come before step 0, which works from the stored
// target.
class D9KitTest : public SequencedKitFixture {
protected:
    D9KitTest() {
        SetDelta(0.1f);
        KitTree();
    }
    // Arms step `index` of the sequence so that it runs in the next step, `overshoot` below 0.
    void Arm(BattleEntity& d9, int index, float overshoot = 0.0f) { d9.ReplaceBattleUnitAttackSequence(index, overshoot, true); }
    // Stores the target's eid and its position at this moment. A later move of the target does not
    // change the stored position, so it matters when this is called.
    void Remember(BattleEntity& d9, const BattleEntity& target) {
        d9.ReplaceBattleUnitAttackSequenceD9TargetUnit(target.id().Value, target.position().Value);
    }
    // The live gate marker the unit returns to; none once it is flagged or gone.
    BattleEntity* Gate(const BattleEntity& unit) {
        BattleEntity* g = ContextsExtensions::GetEntityWithBattleUnitD9ReturnPositionOwnerUnitEid(battle, unit.id().Value);
        return g != nullptr && !g->isBattleDestroyed() ? g : nullptr;
    }
    // Picks the stabs out by their damage divider of 13; attacks with another divider are passed
    // over.
    std::vector<BattleEntity*> Stabs() {
        std::vector<BattleEntity*> out;
        for (BattleEntity* e : All(BattleMatcher::BattleAttackDamageDivider())) {
            if (e->battleAttackDamageDivider().Value == 13) out.push_back(e);
        }
        return out;
    }
};

TEST_F(D9KitTest, SurfacesTwoRadiiBeyondTheTargetSeenFromItsOwnSideAndTurnsAround) {
    struct Case {
        TeamType team;
        float d9X;
        float expectedX;
    };
    // Two radii are 1 here. User starts at 2 and comes up past the target at 5 + 1 = 6, Enemy
    // starts at 8 and comes up at 5 - 1 = 4.
    for (const Case c : {Case{TeamType::User, 2.0f, 6.0f}, Case{TeamType::Enemy, 8.0f, 4.0f}}) {
        BattleEntity* d9 = MakeHero("D9", c.team, c.d9X);
        BattleEntity* target = MakeStepUnit({.team = c.team == TeamType::User ? TeamType::Enemy : TeamType::User, .x = 5.0f});
        target->ReplacePosition(Battle::Vector2{5.0f, 0.3f});
        Remember(*d9, *target);
        Arm(*d9, 0, -0.01f);
        KitSteps(1);
        EXPECT_FLOAT_EQ(d9->position().Value.x, c.expectedX);
        EXPECT_FLOAT_EQ(d9->position().Value.y, 0.3f - 0.1f);
        EXPECT_EQ(d9->battleFaceDir().Value, DirX::Left);
        EXPECT_EQ(d9->battleUnitStatusBreakaway().Duration, 1.5f);
        EXPECT_EQ(d9->battleUnitStatusNontargetable().Duration, 1.5f);
        // The next step is armed with the "dig_up" time, shortened by the overshoot.
        EXPECT_EQ(d9->battleUnitAttackSequence().Index, 1);
        EXPECT_FLOAT_EQ(d9->battleUnitAttackSequence().Duration, 12.0f / 30.0f - 0.01f);
        // Both units remain as entities, so they are taken out of combat and the sequence is
        // removed; otherwise they could take part in the next case.
        d9->isBattleUnitStateCombat(false);
        target->isBattleUnitStateCombat(false);
        d9->RemoveBattleUnitAttackSequence();
    }
}

TEST_F(D9KitTest, SurfacingShovesEnemiesInReachAwayWithOneDrawEach) {
    // D9 surfaces at x 6 (target at 5): reach valueB 2, push time 0.2, distance factor 0.5.
    BattleEntity* d9 = MakeHero("D9", TeamType::User, 0.0f);
    BattleEntity* target = MakeStepUnit({.team = TeamType::Enemy, .x = 5.0f});
    BattleEntity* sameX = MakeStepUnit({.team = TeamType::Enemy, .x = 6.0f});
    BattleEntity* atReach = MakeStepUnit({.team = TeamType::Enemy, .x = 8.0f});
    BattleEntity* halfResist = MakeStepUnit({.team = TeamType::Enemy, .x = 4.5f});
    // Resistance lowers the chance of the push and not its speed: 50 gives Bool(0.5) and 100 gives
    // Bool(0).
    MakePassive(halfResist->id().Value)->AddBattleUnitPassiveEffectPushDecrease(50.0f);
    BattleEntity* fullResist = MakeStepUnit({.team = TeamType::Enemy, .x = 7.0f});
    MakePassive(fullResist->id().Value)->AddBattleUnitPassiveEffectPushDecrease(100.0f);
    MakeStepUnit({.team = TeamType::Enemy, .x = 8.5f});  // beyond reach
    MakeStepUnit({.team = TeamType::User, .x = 6.5f});   // an ally
    target->ReplacePosition(Battle::Vector2{5.0f, 0.1f});  // D9 comes up at y 0, level with the others
    Remember(*d9, *target);
    Arm(*d9, 0);
    random.Clear();
    // One zero for each enemy in reach, in order of creation. A draw of 0 passes the chances 1 and
    // 0.5 but not the chance 0, so four of the five are pushed. The enemy at 8.5 and the ally take
    // no draw.
    random.Script({0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    KitSteps(1);
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Bool(1)", "Bool(1)", "Bool(1)", "Bool(0.5)", "Bool(0)"}));
    std::map<std::int32_t, float> speeds;
    for (BattleEntity* p : All(BattleMatcher::BattleProxyPush())) {
        EXPECT_EQ(p->battleProxyPush().Time, 0.2f);
        speeds[p->battleProxyPush().UnitEid] = p->battleProxyPush().Speed;
    }
    // The push consumer may already have taken its requests up; the speeds it set are the same.
    if (speeds.empty()) {
        for (BattleEntity* e : {target, sameX, atReach, halfResist}) {
            if (e->hasOverrideSpeed()) speeds[e->id().Value] = e->overrideSpeed().Value;
        }
    }
    ASSERT_EQ(speeds.size(), 4u);
    // The speed shrinks with the distance from x 6, and its sign points away from D9: -7.5 at
    // distance 1, -3.75 at 1.5 and 0 at the full reach of 2. An enemy at the same x gets the full
    // 15, towards positive x.
    EXPECT_FLOAT_EQ(speeds[target->id().Value], -(2.0f - 1.0f) * 0.5f * 3.0f / 0.2f);
    EXPECT_FLOAT_EQ(speeds[sameX->id().Value], 2.0f * 0.5f * 3.0f / 0.2f);
    EXPECT_FLOAT_EQ(speeds[atReach->id().Value], 0.0f);
    EXPECT_FLOAT_EQ(speeds[halfResist->id().Value], -(2.0f - 1.5f) * 0.5f * 3.0f / 0.2f);
}

TEST_F(D9KitTest, TheReleaseLeavesAGateThenStabsThirteenTimesAndReturnsThere) {
    BattleEntity* d9 = MakeHero("D9", TeamType::User, 2.0f);
    BattleEntity* target = MakeStepUnit({.team = TeamType::Enemy, .x = 5.0f, .hp = 1000000, .maxHP = 1000000});
    FireTrigger(*d9, *target);
    KitSteps(1);
    const auto markers = All(BattleMatcher::BattleUnitD9ReturnPosition());
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->position().Value, (Battle::Vector2{2.0f, 0.0f}));
    EXPECT_EQ(markers[0]->battleAsset().name, "Effects/Attack/dig_gate");
    EXPECT_EQ(d9->battleUnitAttackSequence().Index, 0);
    EXPECT_FLOAT_EQ(d9->battleUnitAttackSequence().Duration, 0.5f);  // "dig_down_skill", first counted next step

    int steps = 0;
    // The counter runs on through all three loops, so 20, 40 and 120 are limits on the total and
    // keep a stalled sequence from looping forever.
    while (d9->battleUnitAttackSequence().Index == 0 && steps < 20) {
        KitSteps(1);
        ++steps;
    }
    // 0.5 s at 0.1 s per step takes at least five steps; rounding may add one.
    EXPECT_GE(steps, 5);
    EXPECT_FLOAT_EQ(d9->position().Value.x, 6.0f);
    while (d9->battleUnitAttackSequence().Index == 1 && steps < 40) {
        KitSteps(1);
        ++steps;
    }
    // Two steps never run in one battle step: the stabs come one "dig_up" later.
    const auto stabs = Stabs();
    ASSERT_EQ(stabs.size(), 13u);
    int main = 0, withAction = 0;
    for (BattleEntity* s : stabs) {
        EXPECT_FALSE(s->isBattleNormalAttack());
        EXPECT_FLOAT_EQ(s->battleActiveSkillBonus().Value, 2.0f);
        main += s->isBattleMainAttack();
        withAction += s->hasBattleAttackActionID();
    }
    EXPECT_EQ(main, 1);
    EXPECT_EQ(withAction, 1);
    EXPECT_FLOAT_EQ(stabs.front()->battleTimerPreAtkDelay().Value, 8.0f / 30.0f);
    EXPECT_FLOAT_EQ(stabs.back()->battleTimerPreAtkDelay().Value, 114.0f / 30.0f);
    EXPECT_EQ(stabs.back()->battleAttackActionID().Value, "ACT_SPLASH");

    while (d9->battleUnitAttackSequence().Duration > 0.0f && steps < 120) {
        KitSteps(1);
        ++steps;
    }
    EXPECT_EQ(d9->position().Value, (Battle::Vector2{2.0f, 0.0f}));
    EXPECT_EQ(d9->battleFaceDir().Value, DirX::Right);  // turned twice
    EXPECT_EQ(Gate(*d9), nullptr);
}

TEST_F(D9KitTest, ATargetThatDiedUndergroundLeavesTheRememberedSpotAndNoStabs) {
    BattleEntity* d9 = MakeHero("D9", TeamType::User, 0.0f);
    BattleEntity* target = MakeStepUnit({.team = TeamType::Enemy, .x = 5.0f});
    Remember(*d9, *target);
    target->ReplacePosition(Battle::Vector2{7.0f, 0.0f});  // it moved on, then died
    target->isBattleUnitStateCombat(false);
    Arm(*d9, 0);
    KitSteps(1);
    // 5 + 1 = 6 follows the remembered spot; the place where the target died would give 7 + 1 = 8.
    EXPECT_FLOAT_EQ(d9->position().Value.x, 6.0f);
    Arm(*d9, 1);
    KitSteps(1);
    EXPECT_TRUE(Stabs().empty());
    // The sequence moves on even without stabs, so the unit still gets to its return step.
    EXPECT_EQ(d9->battleUnitAttackSequence().Index, 2);
}

TEST_F(D9KitTest, AGateGoesOnceItsD9LeavesCombatOrWhenItsActionsAreReset) {
    BattleEntity* d9 = MakeHero("D9", TeamType::User, 2.0f);
    BattleEntity* other = MakeHero("D9", TeamType::User, 3.0f);
    KitSteps(1);
    Logic().CreateD9ReturnPositionEntity(*d9, *d9);
    Logic().CreateD9ReturnPositionEntity(*other, *other);
    KitSteps(1);
    EXPECT_NE(Gate(*d9), nullptr);
    d9->isBattleUnitStateCombat(false);
    KitSteps(1);
    EXPECT_EQ(Gate(*d9), nullptr);
    // The second D9 keeps its gate, because a marker is tied to its owner's eid.
    EXPECT_NE(Gate(*other), nullptr);
    other->AddBattleUnitAttackSequence(1, 0.5f, true);
    Logic().ResetActions(*other);
    EXPECT_FALSE(other->hasBattleUnitAttackSequence());
    // No battle step runs in between, so the reset itself has to flag or remove the marker.
    EXPECT_EQ(Gate(*other), nullptr);
}

}  // namespace
}  // namespace BattleTest
