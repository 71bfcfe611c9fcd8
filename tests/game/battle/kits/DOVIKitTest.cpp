// DOVI: the skill released by the variant drawn at its trigger, the closing hit and the HP
// copy to the sub-unit.
#include "SequencedKitFixture.h"
#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/battle/combat/UnitCombatStates.h"
#include "game/battle/kits/DOVIKit.h"
#include "game/battle/kits/DOVISubUnit.h"

namespace BattleTest {
namespace {

// Follows DOVI's skill from its release back to its trigger, then turns to the sub-unit that
// mirrors its parent. The two halves of the skill meet in the selected-variant component: the
// attack state writes it when it triggers the skill, and the release reads it and removes it.
// DOVIKitTest runs whole steps through the kit tree. The two fixtures after it execute single
// systems by hand, so their tests must add and clear the transition components and state flags
// themselves.
class DOVIKitTest : public SequencedKitFixture {
protected:
    DOVIKitTest() {
        SetDelta(0.1f);
        KitTree();
        dovi = MakeHero("DOVI", TeamType::User, 3.0f);
        target = MakeStepUnit({.team = TeamType::Enemy, .x = 6.0f, .hp = 1000000, .maxHP = 1000000});
    }
    // Plays the part of the attack state: the variant has to be on DOVI before the step that
    // releases the skill, because it decides what is made. The release removes it, so it is set
    // again on each call.
    void Release(int variant) {
        // The battle manager takes up the pause-end request of the last release first.
        for (BattleManagerEntity* p : manager.GetGroup(BattleManagerMatcher::BtlMgrProxyPauseBySkill()).GetEntities()) p->Destroy();
        dovi->ReplaceBattleUnitDOVISelectedSkillIndex(variant);
        FireTrigger(*dovi, *target);
        KitSteps(1);
    }
    // The divider tells the hits apart: each barrage hit carries 20, the closing hit 1.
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
        // The release consumes the variant, so an old choice cannot leak into the next skill.
        EXPECT_FALSE(dovi->hasBattleUnitDOVISelectedSkillIndex());
        const auto areas = All(BattleMatcher::BattleArealEffect());
        ASSERT_EQ(areas.size(), 1u) << c.variant;
        EXPECT_EQ(areas[0]->battleArealEffect().Target, GameEnums::EffectTarget::ALLY);
        EXPECT_EQ(areas[0]->battleArealEffect().Radius, c.radius);
        EXPECT_EQ(areas[0]->position().Value, dovi->position().Value);
        // The full 15 or 20 s are still there after the release step, so the countdown has not
        // touched the new effect yet.
        EXPECT_EQ(areas[0]->battleTimerPreAtkDelay().Value, c.preDelay);
        EXPECT_EQ(areas[0]->battleAttackActionID().Value, c.action);
        const auto closing = Splashes(1);
        ASSERT_EQ(closing.size(), 1u);
        EXPECT_EQ(closing[0]->battleSplashAttack().Radius, 1.0f);
        EXPECT_FLOAT_EQ(closing[0]->battleActiveSkillBonus().Value, 1.2f);
        EXPECT_EQ(closing[0]->battleTimerPreAtkDelay().Value, 0.0f);
        // Both the area effect and the closing hit carry this timer, so this clears the two of
        // them and the next case again finds exactly one of each.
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
        // Delays count from frame 70 at 30 frames a second: the first hit comes at (115 - 70) / 30
        // = 1.5 s, the last at (163 - 70) / 30 = 3.1 s. Comparing by index also requires the hits
        // to come out of the group in time order.
        EXPECT_FLOAT_EQ(hits[i]->battleTimerPreAtkDelay().Value, static_cast<float>(frames[i] - 70) / 30.0f) << i;
        EXPECT_EQ(hits[i]->battleSplashAttack().Radius, 1.5f);
        EXPECT_FLOAT_EQ(hits[i]->battleActiveSkillBonus().Value, 0.5f);
        EXPECT_FALSE(hits[i]->isBattleNormalAttack());
        EXPECT_EQ(hits[i]->battleAttackPushUnit().Distance, 2.0f);
        EXPECT_EQ(hits[i]->battleAttackPushUnit().PushType, GameEnums::UnitPushType::FORCE_PUSH_TOWARD_ATTACKER);
        // Only the last of the twenty carries the action id.
        EXPECT_EQ(hits[i]->hasBattleAttackActionID(), i == 19);
    }
    EXPECT_EQ(Splashes(1).size(), 1u);
}

TEST_F(DOVIKitTest, NoHitAtAllOnATargetOutOfCombatButTheAllyAreaStillComes) {
    target->isBattleUnitStateCombat(false);
    Release(3);
    // The check covers every splash, so neither the barrage nor the closing hit may be there.
    EXPECT_TRUE(All(BattleMatcher::BattleSplashAttack()).empty());
    // The ally area is placed at DOVI's own spot and does not depend on the target, while the
    // closing hit does and stays away.
    Release(1);
    EXPECT_EQ(All(BattleMatcher::BattleArealEffect()).size(), 1u);
    EXPECT_TRUE(All(BattleMatcher::BattleSplashAttack()).empty());
}

TEST_F(DOVIKitTest, TheSubUnitShowsDOVIsHealth) {
    BattleEntity* sub = MakeStepUnit({.combat = false});
    // The helper makes a full battle unit, so the flag is taken off again to leave an entity that
    // is only a sub-unit.
    sub->isBattleUnit(false);
    sub->isBattleSubUnitDOVI(true);
    // This id is the link from DOVI to the sub-unit that receives the copy.
    dovi->AddBattleSubUnitDOVIEid(sub->id().Value);
    // A starting value for the copy to overwrite. The current HP is copied along with the final
    // stat in the same step.
    sub->ReplaceBattleFinalStatHP(77);
    dovi->ReplaceBattleCurHP(400);
    KitSteps(1);
    EXPECT_EQ(sub->battleFinalStatHP().Value, dovi->battleFinalStatHP().Value);
    EXPECT_EQ(sub->battleCurHP().Value, 400);
}

}  // namespace
}  // namespace BattleTest

namespace BattleTest {
namespace {

using GameEnums::UnitAnimCommand;
using GameEnums::UnitCombatState;
using GameEnums::UnitState;

// Puts DOVI in front of a target as a fighter and ties a bare sub-unit to it, with ids in both
// directions: DOVI reaches the sub-unit to pass on animation commands, and the sub-unit reaches
// its parent to copy transitions. Tests execute one system directly, so no time passes and timers
// keep the values they were created with.
class DOVIAttackStateTest : public SequencedKitFixture {
protected:
    DOVIAttackStateTest() {
        SetDelta(0.1f);
        KitTree();
        target = MakeStepUnit({.team = TeamType::Enemy, .x = 2.0f, .hp = 1000000, .maxHP = 1000000});
        dovi = MakeFighter("DOVI_HERO", TeamType::User, 0.0f, target);
        sub = battle.CreateEntity();
        sub->isBattleSubUnitDOVI(true);
        sub->AddBattleParentUnitDOVIEid(dovi->id().Value);
        dovi->AddBattleSubUnitDOVIEid(sub->id().Value);
    }
    BattleEntity* target = nullptr;
    BattleEntity* dovi = nullptr;
    BattleEntity* sub = nullptr;
};

TEST_F(DOVIAttackStateTest, TheNormalAttackIsThreeSplashesATenthApartAndNoneCancellable) {
    Battle::Kits::DOVICombatStateAttackSystem attack(Env());
    attack.Execute();
    const auto hits = All(BattleMatcher::BattleSplashAttack());
    ASSERT_EQ(hits.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The three hits are due at 0.3, 0.4 and 0.5 s.
        EXPECT_FLOAT_EQ(hits[i]->battleTimerPreAtkDelay().Value, static_cast<float>(i) * 0.1f + 0.3f);
        EXPECT_EQ(hits[i]->battleSplashAttack().Radius, 1.0f);  // valueB of DOVI's action values
        EXPECT_EQ(hits[i]->battleAttackDamageDivider().Value, 3);
        EXPECT_TRUE(hits[i]->isBattleNormalAttack());
        EXPECT_FALSE(hits[i]->isBattleAttackCancellable());
        // One attack makes three hits, but only the first counts as the main attack.
        EXPECT_EQ(hits[i]->isBattleMainAttack(), i == 0);
    }
    EXPECT_EQ(dovi->battleEventUnitAnimCommand().Value, UnitAnimCommand::BeginAttack);
    // The sub-unit gets the same command from the same execution, so the two animate together.
    EXPECT_EQ(sub->battleEventUnitAnimCommand().Value, UnitAnimCommand::BeginAttack);
}

// A test build's DOVI with a test value takes the variant from it (the value modulo 3, plus 1);
// the draw is made all the same. Other builds ignore the value.
TEST_F(DOVIAttackStateTest, ATestValuePicksTheVariantInTestBuildsOnly) {
    // 4 modulo 3 is 1, plus 1 gives variant 2, which differs from the scripted draw of 1 and so
    // shows which source was used.
    dovi->AddBattleTestRandomValue(4);
    for (const bool testBuild : {true, false}) {
        Env().isTestBuild = testBuild;
        Battle::Kits::DOVICombatStateAttackSystem attack(Env());
        // Cooldown and skill delay are put back to zero so that the skill is ready again in the
        // second pass.
        dovi->ReplaceBattleActiveSkillCooltime(0.0f);
        dovi->ReplaceBattleTimerUnitSkillDelay(0.0f);
        random.Clear();
        random.Script({0.0f});  // the draw gives variant 1
        attack.Execute();
        // The draw is expected in both builds. Skipping it when a test value is present would
        // shift the random numbers that follow.
        EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Int(1,4)"}));
        EXPECT_EQ(dovi->battleUnitDOVISelectedSkillIndex().Value, testBuild ? 2 : 1);
        // Removes the trigger so that the second pass starts without a pending skill.
        for (BattleEntity* t : All(BattleMatcher::BattleActiveSkillTriggered())) t->Destroy();
        dovi->isBattleUnitAggroLocked(true);
        dovi->ReplaceBattleUnitAggroEid(target->id().Value);
    }
}

TEST_F(DOVIAttackStateTest, TheVariantIsDrawnAtTheTriggerAndTimesItsWindUp) {
    Battle::Kits::DOVICombatStateAttackSystem attack(Env());
    const int skillFrames[3] = {30, 45, 60};
    for (int variant = 1; variant <= 3; ++variant) {
        dovi->ReplaceBattleActiveSkillCooltime(0.0f);
        dovi->ReplaceBattleTimerUnitSkillDelay(0.0f);
        random.Clear();
        // Aims at the middle of each third of the range: 0.167, 0.5 and 0.833 give 1, 2 and 3. The
        // upper bound of Int(1,4) is exclusive, and staying off the edges keeps rounding from
        // tipping the result.
        random.Script({(static_cast<float>(variant) - 0.5f) / 3.0f});
        attack.Execute();
        EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Int(1,4)"}));
        EXPECT_EQ(dovi->battleUnitDOVISelectedSkillIndex().Value, variant);
        const auto triggers = All(BattleMatcher::BattleActiveSkillTriggered());
        ASSERT_EQ(triggers.size(), 1u);
        EXPECT_FALSE(triggers[0]->battleActiveSkillTriggered().Use2ndSkill);
        // The wind-up depends on the variant: 30, 45 and 60 frames are 1.0, 1.5 and 2.0 s.
        EXPECT_FLOAT_EQ(triggers[0]->battleTimerPreSkillDelay().Value, static_cast<float>(skillFrames[variant - 1]) / 30.0f);
        EXPECT_EQ(dovi->battleEventUnitAnimCommand().Value, UnitAnimCommand::BeginSkill);
        EXPECT_EQ(sub->battleEventUnitAnimCommand().Value, UnitAnimCommand::BeginSkill);
        // Each round expects exactly one trigger, so this one must go before the next variant is
        // drawn.
        triggers[0]->Destroy();
        dovi->isBattleUnitAggroLocked(true);  // the skill start unlocked the aggro
        dovi->ReplaceBattleUnitAggroEid(target->id().Value);
    }
}

// ---- the sub-unit ----

class DOVISubUnitTest : public DOVIAttackStateTest {
protected:
    // Takes DOVI out of the attack state so that each test can choose its transition, and gives
    // the bare sub-unit the team, position, speed and facing that its state systems work with.
    DOVISubUnitTest() {
        dovi->isBattleUnitCombatStateAttack(false);
        sub->AddBattleTeam(TeamType::User);
        sub->AddPosition(Battle::Vector2{0.0f, -0.5f});
        sub->AddSpeed(0.0f);
        sub->AddBattleFaceDir(GameEnums::DirX::Right);
        sub->isBattleUnitStateCombat(true);
    }
    // One decision pass: DOVI's transition (already decided), then the sub-unit's systems that
    // copy it, then the enter and exit systems, then the cleanups.
    template <class Decide>
    void Pass(Decide& decide) {
        // The caller must already have put a transition on DOVI, because it is removed below
        // without a check. The deciding system may copy it to the sub-unit, and the enter and exit
        // systems must react before the cleanup takes it away.
        decide.Execute();
        for (auto& s : reactive_) dynamic_cast<Ecs::IExecuteSystem&>(*s).Execute();
        dovi->RemoveBattleUnitCombatStateTransition();
        // Guarded because the deciding system may have copied nothing.
        if (sub->hasBattleUnitCombatStateTransition()) sub->RemoveBattleUnitCombatStateTransition();
    }
    void SetUp() override {
        // Entering Move, leaving Move and leaving Disabled are enough to carry a sub-unit from
        // Disabled back to Move. The list holds plain factory functions, so these systems must
        // share one signature.
        for (auto* make : {&Battle::Kits::MakeSubUnitDOVICombatStateMoveTransitionOnEnterSystem,
                           &Battle::Kits::MakeSubUnitDOVICombatStateMoveTransitionOnExitSystem,
                           &Battle::Combat::MakeUnitCombatStateDisabledTransitionOnExitSystem}) {
            reactive_.push_back(make(Env()));
        }
        // Reactive systems collect changes only while active, so this has to come before a test
        // adds a transition. SetUp runs after the constructor, which keeps the changes made there
        // out of the collection.
        for (auto& s : reactive_) dynamic_cast<Ecs::IReactiveSystem&>(*s).Activate();
    }
    std::vector<std::unique_ptr<Ecs::ISystem>> reactive_;
};

TEST_F(DOVISubUnitTest, ItFollowsDOVIFromMoveToAttackAndBackInTheSameStep) {
    Battle::Kits::SubUnitDOVICombatStateMoveSystem move(Env());
    Battle::Kits::SubUnitDOVICombatStateAttackSystem attack(Env());
    sub->isBattleUnitCombatStateMove(true);
    dovi->AddBattleUnitCombatStateTransition(UnitCombatState::Move, UnitCombatState::Attack);
    // The sub-unit is in Move, the state DOVI is leaving, so its Move system takes over DOVI's
    // destination.
    move.Execute();
    ASSERT_TRUE(sub->hasBattleUnitCombatStateTransition());
    EXPECT_EQ(sub->battleUnitCombatStateTransition().TransitTo, UnitCombatState::Attack);
    // No cleanup runs in this test, so both transitions are removed by hand before the next one is
    // added.
    sub->RemoveBattleUnitCombatStateTransition();
    dovi->RemoveBattleUnitCombatStateTransition();
    // DOVI stunned while attacking goes to Disabled: not copied.
    sub->isBattleUnitCombatStateMove(false);
    // The state flags are switched by hand too, since no enter or exit system runs here.
    sub->isBattleUnitCombatStateAttack(true);
    dovi->AddBattleUnitCombatStateTransition(UnitCombatState::Attack, UnitCombatState::Disabled);
    attack.Execute();
    EXPECT_FALSE(sub->hasBattleUnitCombatStateTransition());
    dovi->RemoveBattleUnitCombatStateTransition();
    dovi->AddBattleUnitCombatStateTransition(UnitCombatState::Attack, UnitCombatState::Move);
    // The same system that ignored Disabled does copy a transition to Move, so the choice depends
    // on the destination.
    attack.Execute();
    EXPECT_EQ(sub->battleUnitCombatStateTransition().TransitTo, UnitCombatState::Move);
}

TEST_F(DOVISubUnitTest, ASubUnitThatWentIntoDisabledWithDOVILeavesItWithDOVI) {
    Battle::Kits::SubUnitDOVICombatStateSlotPointMoveSystem slot(Env());
    Battle::Kits::SubUnitDOVICombatStateDisabledSystem disabled(Env());
    sub->isBattleUnitCombatStateSlotPointMove(true);
    dovi->AddBattleUnitCombatStateTransition(UnitCombatState::SlotPointMove, UnitCombatState::Disabled);
    // Unlike the attack state, the slot-move state does follow DOVI into Disabled.
    slot.Execute();
    ASSERT_EQ(sub->battleUnitCombatStateTransition().TransitTo, UnitCombatState::Disabled);
    sub->RemoveBattleUnitCombatStateTransition();
    dovi->RemoveBattleUnitCombatStateTransition();
    sub->isBattleUnitCombatStateSlotPointMove(false);
    sub->isBattleUnitCombatStateDisabled(true);  // the units' Disabled enter
    // DOVI has no transition at this point, so there is nothing to copy and the sub-unit stays
    // where it is.
    disabled.Execute();
    EXPECT_FALSE(sub->hasBattleUnitCombatStateTransition());  // DOVI is still stunned
    dovi->AddBattleUnitCombatStateTransition(UnitCombatState::Disabled, UnitCombatState::Move);
    // Runs the full chain: the Disabled system copies Move, the exit system clears the Disabled
    // flag and the enter system sets the Move flag.
    Pass(disabled);
    EXPECT_FALSE(sub->isBattleUnitCombatStateDisabled());
    EXPECT_TRUE(sub->isBattleUnitCombatStateMove());
}

TEST_F(DOVISubUnitTest, ItDiesAndRetreatsWithDOVIAndIsRemovedAfterTheDelay) {
    Battle::Kits::SubUnitDOVIStateCombatSystem combat(Env());
    auto retreatEnter = Battle::Kits::MakeSubUnitDOVIStateTransitionOnEnterSystem(Env(), UnitState::Retreat);
    // Has to be active before the combat system adds the sub-unit's transition, or the enter
    // system would have nothing to react to below.
    dynamic_cast<Ecs::IReactiveSystem&>(*retreatEnter).Activate();
    sub->isBattleUnitCombatStateAttack(true);
    dovi->AddBattleUnitStateTransition(UnitState::Combat, UnitState::Retreat);
    combat.Execute();
    // The combat state is cleared by the same system that copies the transition, so the sub-unit
    // does not go on attacking while it leaves.
    EXPECT_FALSE(sub->isBattleUnitCombatStateAttack());
    ASSERT_TRUE(sub->hasBattleUnitStateTransition());
    EXPECT_EQ(sub->battleUnitStateTransition().TransitTo, UnitState::Retreat);
    // Turns the copied transition into the retreat state, with its speed, facing and delay timer.
    dynamic_cast<Ecs::IExecuteSystem&>(*retreatEnter).Execute();
    EXPECT_TRUE(sub->isBattleUnitStateRetreat());
    EXPECT_EQ(sub->speed().Value, -6.0f);  // team User retreats left, facing left
    EXPECT_EQ(sub->battleFaceDir().Value, GameEnums::DirX::Left);
    EXPECT_EQ(sub->battleTimerUnitRetreatDelay().Value, 0.75f);
}

}  // namespace
}  // namespace BattleTest

namespace BattleTest {
namespace {

// The whole step: a DOVI stunned on its way to its slot takes its sub-unit into Disabled, and
// the sub-unit leaves Disabled in the step DOVI does.
TEST_F(DOVIKitTest, TheSubUnitLeavesDisabledWithItsParentOverWholeSteps) {
    // Built from a bare entity, so everything the full tree reads from a sub-unit on the move is
    // added by hand, including the links in both directions.
    BattleEntity* sub = battle.CreateEntity();
    sub->isBattleSubUnitDOVI(true);
    sub->AddBattleParentUnitDOVIEid(dovi->id().Value);
    sub->AddBattleTeam(TeamType::User);
    sub->AddPosition(Battle::Vector2{3.0f, -0.5f});
    sub->AddSpeed(0.0f);
    sub->AddBattleFaceDir(GameEnums::DirX::Right);
    sub->AddBattleFinalStatMoveSpeed(1.0f);
    sub->AddBattleUnitPropertyRadius(0.1f);
    sub->isBattleUnitStateCombat(true);
    sub->isBattleUnitCombatStateSlotPointMove(true);
    dovi->AddBattleSubUnitDOVIEid(sub->id().Value);
    dovi->isBattleUnitCombatStateSlotPointMove(true);
    // The stun lasts longer than two steps of 0.1 s, so both units are still in Disabled after the
    // first step.
    dovi->AddBattleUnitStatusStun(0.25f);
    KitSteps(1);
    EXPECT_TRUE(dovi->isBattleUnitCombatStateDisabled());
    EXPECT_TRUE(sub->isBattleUnitCombatStateDisabled());
    EXPECT_FALSE(sub->isBattleUnitCombatStateSlotPointMove());
    int steps = 0;
    // The limit of ten steps keeps a stun that never ends from hanging the test. The checks after
    // the loop would then fail.
    while (dovi->isBattleUnitCombatStateDisabled() && steps < 10) {
        KitSteps(1);
        ++steps;
        // Compared after every step, including the one in which DOVI leaves Disabled, so a
        // sub-unit lagging by a single step is caught.
        EXPECT_EQ(sub->isBattleUnitCombatStateDisabled(), dovi->isBattleUnitCombatStateDisabled()) << steps;
    }
    EXPECT_FALSE(dovi->hasBattleUnitStatusStun());
    EXPECT_TRUE(sub->isBattleUnitCombatStateMove());
    EXPECT_FALSE(sub->isBattleUnitCombatStateDisabled());
}

}  // namespace
}  // namespace BattleTest
