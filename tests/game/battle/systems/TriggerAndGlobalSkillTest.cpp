// Passive-effect trigger systems and the global-skill frame over whole steps.
#include "StepFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/battle/systems/GlobalSkillSystems.h"

namespace BattleTest {
namespace {

using C = GameEnums::PsvEff_TRIGGER_ConditionType;
using GameData::JsonObject::PassiveEffect_TRIGGER;

// With a maximum of 1000 HP one healing is worth 100, so in the healing tests the HP gained tells
// how often a trigger fired.
class TriggerSystemsTest : public StepFixture {
protected:
    TriggerSystemsTest() {
        battle.CreateEntity();  // unit ids start at 1
        Tree();
    }
    // An instance of the healing record (10 % of the owner's HP to the owner) under a condition.
    BattleEntity* Trigger(BattleEntity& owner, C condition, float conditionValue) {
        // The value is written through the pointer into the record itself, not into a copy. A
        // later call therefore also changes the threshold of an earlier trigger that holds the
        // same record.
        auto* record = const_cast<PassiveEffect_TRIGGER*>(gameData->GetPE<PassiveEffect_TRIGGER>("TRG_HEAL"));
        record->conditionValue = conditionValue;
        BattleEntity* e = battle.CreateEntity();
        e->AddBattleUnitPassiveEffectOwnerEid(owner.id().Value);
        e->AddBattleUnitPassiveEffectData(record);
        // The condition sits in the component and the threshold in the record, so one healing
        // record can serve timer, count and HP triggers alike.
        e->AddBattleUnitPassiveEffectTrigger(condition, record);
        return e;
    }
    BattleEntity* Owner(std::int64_t hp = 500) {
        BattleEntity* u = MakeStepUnit({.hp = hp, .maxHP = 1000});
        u->AddBattleUnitWorldEid(MakeWorldUnit(kTank)->id().Value);
        return u;
    }
};

TEST_F(TriggerSystemsTest, ALoopCarriesItsOvershootAndAOnceTimerGoes) {
    SetDelta(0.5f);
    BattleEntity* owner = Owner();
    BattleEntity* loop = Trigger(*owner, C::TIME_LOOP, 2.0f);
    loop->AddBattleUnitPassiveEffectTriggerTimer(0.4f);
    Steps(1);  // 0.4 - 0.5 = -0.1, then 2 more
    // A timer set back to a flat 2.0 would fail here. Keeping the 0.1 overshoot stops the loop's
    // period from drifting with the step length.
    EXPECT_FLOAT_EQ(loop->battleUnitPassiveEffectTriggerTimer().Value, 1.9f);
    EXPECT_EQ(owner->battleCurHP().Value, 600);  // fired once, healed in the same step

    // The loop trigger is still alive, but it only goes from 1.9 to 1.4 and 0.9 in the next two
    // steps. The healing from 600 to 700 is therefore this trigger's alone, and the last step
    // shows that it does not come again.
    BattleEntity* once = Trigger(*owner, C::AFTER_TIME, 0.0f);
    once->AddBattleUnitPassiveEffectTriggerTimer(0.0f);
    Steps(1);
    EXPECT_FALSE(once->hasBattleUnitPassiveEffectTriggerTimer());
    EXPECT_EQ(owner->battleCurHP().Value, 700);
    Steps(1);
    EXPECT_EQ(owner->battleCurHP().Value, 700);
}

TEST_F(TriggerSystemsTest, ATimerOnAnyOtherConditionStopsTheBattle) {
    std::string fault;
    // The handler keeps the message for the check below; the failed step itself shows as the false
    // that Step() returns.
    Tree().SetFaultHandler([&](const std::string& m) { fault = m; });
    BattleEntity* owner = Owner();
    Trigger(*owner, C::ALLY_DEAD, 1.0f)->AddBattleUnitPassiveEffectTriggerTimer(0.0f);
    EXPECT_FALSE(Tree().Step());
    EXPECT_NE(fault.find("Invalid use of timer for UnitPassiveEffectTrigger: ALLY_DEAD"), std::string::npos) << fault;
}

TEST_F(TriggerSystemsTest, ACountOfTwoPointNineFiresAtEverySecondCount) {
    // With no time passing, only the count can set the trigger off.
    SetDelta(0.0f);
    BattleEntity* owner = Owner(100);
    BattleEntity* counter = Trigger(*owner, C::ALLY_SKILL, 2.9f);
    // The threshold 2.9 is cut to 2, not rounded to 3. Count 1 gives nothing, 2 heals 100 to 200,
    // 3 gives nothing, 4 heals to 300. Rounding would fire at 3 alone and end at 200.
    for (int count = 1; count <= 4; ++count) {
        counter->ReplaceBattleUnitPassiveEffectTriggerCount(count);
        Steps(1);
    }
    EXPECT_EQ(owner->battleCurHP().Value, 300);  // counts 2 and 4
}

TEST_F(TriggerSystemsTest, AnHPBelowTriggerFiresOncePerUnit) {
    SetDelta(0.0f);
    BattleEntity* owner = Owner(1000);
    BattleEntity* below = Trigger(*owner, C::HP_BELOW, 30.0f);
    owner->ReplaceBattleCurHP(400);
    Steps(1);
    EXPECT_FALSE(below->hasBattleUnitPassiveEffectTriggerHPBelowUnitWorldEid());  // 40 % is above 30 %
    // Exactly 30 % of 1000, so the limit itself counts as below.
    owner->ReplaceBattleCurHP(300);
    Steps(1);  // fired: 300 + 100, and the unit is recorded
    EXPECT_EQ(owner->battleCurHP().Value, 400);
    EXPECT_EQ(below->battleUnitPassiveEffectTriggerHPBelowUnitWorldEid().WorldEids.size(), 1u);
    // 10 % meets the condition again, yet the HP stays at 100 because the unit is already in the
    // effect's record.
    owner->ReplaceBattleCurHP(100);
    Steps(1);
    EXPECT_EQ(owner->battleCurHP().Value, 100);
}

TEST_F(TriggerSystemsTest, LosingHPPaysOutEveryStepReachedOnce) {
    SetDelta(0.0f);
    BattleEntity* owner = Owner(1000);
    BattleEntity* lose = MakePassive(owner->id().Value);
    // A step is 20 % of the maximum HP lost. At 350 HP 65 % is gone, which makes three full steps
    // and three buffs; the 5 % left over pays nothing yet.
    lose->AddBattleUnitPassiveEffectLoseHP(20.0f, "SET_SELF", -1.0f);
    lose->AddBattleUnitPassiveEffectLoseHPCurStep(0);
    owner->ReplaceBattleCurHP(350);
    Steps(1);
    EXPECT_EQ(lose->battleUnitPassiveEffectLoseHPCurStep().Value, 3);
    EXPECT_EQ(buffs.size(), 3u);
    owner->ReplaceBattleCurHP(900);  // healing gives nothing back
    Steps(1);
    // 85 % lost is four steps, of which three are paid, so one buff is added. Had the healing to
    // 900 lowered the stored step to 0, four more buffs would come and the total would be 7.
    owner->ReplaceBattleCurHP(150);
    Steps(1);
    EXPECT_EQ(lose->battleUnitPassiveEffectLoseHPCurStep().Value, 4);
    EXPECT_EQ(buffs.size(), 4u);
}

class GlobalSkillTest : public StepFixture {
protected:
    GlobalSkillTest() {
        skill.id = "GS_TEST";
        skill.triggerInterval = 5.0f;
        skill.effectDelay = 0.0f;
        state = manager.CreateEntity();
        state->isBtlMgrState(true);
        state->isBtlMgrStateCombat(true);
    }
    // Instances are given the address of this record, so it is a member that lasts through the
    // test body and not a local of the constructor.
    GameData::JsonObject::GlobalSkill skill;
    BattleManagerEntity* state = nullptr;
};

TEST_F(GlobalSkillTest, AnIntervalSkillFiresAndFinishesInTheSameStepWithItsOvershootCarried) {
    SetDelta(0.03f);
    auto& tree = Tree();
    // The concrete skill of this id stands after the frame, as the synergy skills do.
    Ecs::Systems concrete;
    // The id must equal the skill's id, since this is the system that takes up the triggered skill
    // and finishes it.
    concrete.Add<Battle::Systems::GlobalSkillSystemBase>(tree.step(), "GS_TEST");
    concrete.ActivateReactiveSystems();
    BattleEntity* inst = battle.CreateEntity();
    inst->AddBattleGlobalSkillInst(&skill, GameEnums::TeamType::User);
    inst->AddBattleGlobalSkillTimer(0.02f);
    // The tree and the concrete system are run by hand, without the cleanup, because the events
    // and the triggered entity checked below are gone once Cleanup() has run.
    tree.Execute();
    concrete.Execute();
    EXPECT_FLOAT_EQ(inst->battleGlobalSkillTimer().Value, 0.02f - 0.03f + 5.0f);
    EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleEventGlobalSkillTriggered()).count(), 1u);
    ASSERT_EQ(battle.GetGroup(BattleMatcher::BattleGlobalSkillTriggered()).count(), 1u);
    // A finished skill is only marked as destroyed at this point. It stays in its group until the
    // cleanup, so code running later in the same step can still meet it.
    EXPECT_TRUE(battle.GetGroup(BattleMatcher::BattleGlobalSkillTriggered()).GetEntities()[0]->isBattleDestroyed());
    EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleEventGlobalSkillFinished()).count(), 1u);
    tree.Cleanup();
    EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleGlobalSkillTriggered()).count(), 0u);
    EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleEventGlobalSkillFinished()).count(), 0u);
}

TEST_F(GlobalSkillTest, TheIntervalStandsStillOutsideCombatAndAnEntrySkillHasNoTimer) {
    SetDelta(0.5f);
    BattleEntity* inst = battle.CreateEntity();
    inst->AddBattleGlobalSkillInst(&skill, GameEnums::TeamType::User);
    inst->AddBattleGlobalSkillTimer(1.0f);
    state->isBtlMgrStateCombat(false);
    // Three steps are 1.5 seconds, more than the 1.0 on the timer, so a clock that ran outside
    // combat would have fired by now.
    Steps(3);
    EXPECT_EQ(inst->battleGlobalSkillTimer().Value, 1.0f);
    state->isBtlMgrStateCombat(true);
    // 1.0 falls to 0.5 and then to 0, and reaching 0 is enough to fire. With no overshoot the new
    // value is exactly 5.0, and as halves are exact in binary a plain comparison will do.
    Steps(2);
    EXPECT_EQ(inst->battleGlobalSkillTimer().Value, 5.0f);  // ran out and was re-armed
    EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleGlobalSkillTriggered()).count(), 1u);  // no system for its id
}

}  // namespace
}  // namespace BattleTest
