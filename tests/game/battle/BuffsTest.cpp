// Effect instances: stacking, refreshes, refusals, duration modifiers and effect sets.
#include <gmock/gmock.h>

#include "BattleFixture.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerMatcher.h"
#include "game/base/ZRException.h"

namespace BattleTest {
namespace {

using GameEnums::ActiveSkillEffectType;
using GameEnums::StatApplyTypeEnum;
using GameEnums::StatTypeEnum;

// The tests create effects through the logic service and then read the resulting entities back
// through the context's indices, so they check both the stored values and how many instances
// exist.
class BuffsTest : public BattleFixture {
protected:
    // Fills in a rate effect on AD; tests overwrite the fields that matter to them, such as
    // `overlap`, `statType` or `attackerFinalAD`. The target is kept as a pointer to the unit
    // passed in.
    Battle::BuffInstArgs Args(BattleEntity& target, ActiveSkillEffectType type, const char* id, float duration, float value) {
        Battle::BuffInstArgs a;
        a.effectID = id;
        a.buffType = type;
        a.statType = StatTypeEnum::AD;
        a.applyType = StatApplyTypeEnum::RATE;
        a.duration = duration;
        a.value = value;
        // Only BUFF and SHIELD count as good here. Other kinds, DOT_HEAL included, get false
        // unless a test sets the field itself.
        a.isGoodEffect = type == ActiveSkillEffectType::BUFF || type == ActiveSkillEffectType::SHIELD;
        a.target = &target;
        return a;
    }
    // Covers instances of the buff and debuff component only. Damage over time, healing over time
    // and shields are looked up through their own index or component.
    std::vector<BattleEntity*> Buffs(BattleEntity& unit) {
        return ContextsExtensions::GetEntitiesWithBattleActiveSkillBuffDebuffInst(battle, unit.id().Value);
    }
};

TEST_F(BuffsTest, AStackingBuffTakesLimitPlusOneApplicationsAndRestartsItsTimer) {
    // With a limit of 3, four applications are accepted: the first creates the instance and three
    // more stack on it.
    constants["OVERLAP_BUFF_MAX_COUNT"] = 3;
    BattleEntity* unit = MakeUnit();
    auto a = Args(*unit, ActiveSkillEffectType::BUFF, "STACK", 5, 10);
    a.overlap = true;
    // The duration grows with each round, so the final timer tells which application was the last
    // one accepted: 4 means the fourth, while 5 would mean that the refused one had still touched
    // it. The value is 4 × 10 = 40.
    for (int i = 1; i <= 5; ++i) {
        a.duration = static_cast<float>(i);
        Service().CreateBuffInst(a);
    }
    ASSERT_EQ(Buffs(*unit).size(), 1u);
    const BattleEntity* inst = Buffs(*unit).front();
    EXPECT_EQ(inst->battleActiveSkillOverlapCount().Value, 4) << "counts 1 to 4 are taken, the fifth is refused";
    EXPECT_FLOAT_EQ(inst->battleActiveSkillBuffDebuffInst().Value, 40.0f);
    EXPECT_FLOAT_EQ(inst->timer().Value, 4.0f) << "the last accepted application set the timer";
    EXPECT_FLOAT_EQ(inst->battleActiveSkillBuffDebuffInst().Duration, 4.0f);

    // A stacking re-application with no duration still replaces the timer (the removal ends it).
    BattleEntity* other = MakeUnit();
    // A second unit starts with no stack, so the same effect id creates a new instance here.
    auto b = Args(*other, ActiveSkillEffectType::BUFF, "STACK", 5, 10);
    b.overlap = true;
    Service().CreateBuffInst(b);
    b.duration = 0;
    Service().CreateBuffInst(b);
    EXPECT_FLOAT_EQ(Buffs(*other).front()->timer().Value, 0.0f);

    // Without overlap the same id makes a second instance.
    auto c = Args(*other, ActiveSkillEffectType::BUFF, "PLAIN", 5, 10);
    Service().CreateBuffInst(c);
    Service().CreateBuffInst(c);
    // One stacked instance from above plus two separate PLAIN ones.
    EXPECT_EQ(Buffs(*other).size(), 3u);
}

TEST_F(BuffsTest, AReappliedDotChangesOnlyItsDurationAndPlainDotIsStoredAsPoison) {
    BattleEntity* unit = MakeUnit();
    auto a = Args(*unit, ActiveSkillEffectType::DOT_DMG, "DOT", 5, 50);
    // The damage is a share of the attacker's AD: 50 % of 200 gives the 100 expected below.
    a.attackerFinalAD = 200;
    Service().CreateBuffInst(a);
    // Index lists are read anew after every change (a replace moves the entity within its index).
    auto dots = [&] { return ContextsExtensions::GetEntitiesWithBattleActiveSkillDotDamage(battle, unit->id().Value); };
    ASSERT_EQ(dots().size(), 1u);
    BattleEntity* dot = dots().front();
    EXPECT_EQ(dot->battleActiveSkillDotDamage().EffectType, ActiveSkillEffectType::DOT_DMG_POISON);
    EXPECT_EQ(dot->battleActiveSkillDotDamage().EffPrefab, "BE/DOT_POISON");
    EXPECT_FLOAT_EQ(dot->battleActiveSkillDotDamage().DotValue, 100.0f);
    EXPECT_FLOAT_EQ(dot->battleActiveSkillDotDuration().Value, 0.0f);
    // Stands for time that has passed. A refresh that restarted the timer would show 8 instead of
    // 2.
    dot->ReplaceTimer(2.0f);

    // Poison of the same id is the same instance: only Duration changes.
    auto again = Args(*unit, ActiveSkillEffectType::DOT_DMG_POISON, "DOT", 8, 90);
    // Both the AD and the rate differ from the first application. If the damage were worked out
    // again it would be 90 % of 999, about 899, so an unchanged 100 shows that it was not.
    again.attackerFinalAD = 999;
    Service().CreateBuffInst(again);
    ASSERT_EQ(dots().size(), 1u);
    EXPECT_FLOAT_EQ(dot->battleActiveSkillDotDamage().Duration, 8.0f);
    EXPECT_FLOAT_EQ(dot->battleActiveSkillDotDamage().DotValue, 100.0f);
    EXPECT_FLOAT_EQ(dot->timer().Value, 2.0f) << "the instance still ends when it would have";

    // A bleed and a burn of that id are instances of their own.
    Service().CreateBuffInst(Args(*unit, ActiveSkillEffectType::DOT_DMG_BLEED, "DOT", 3, 10));
    Service().CreateBuffInst(Args(*unit, ActiveSkillEffectType::DOT_DMG_BURN, "DOT", 3, 10));
    // One poison, one bleed and one burn: the kind is part of what identifies an instance, not the
    // effect id alone.
    EXPECT_EQ(dots().size(), 3u);

    // The heal over time refreshes the same way.
    auto heal = Args(*unit, ActiveSkillEffectType::DOT_HEAL, "HOT", 5, 10);
    // Args sets AD, so the stat is changed to HP for the heal to be based on the target's HP.
    heal.statType = StatTypeEnum::HP;
    Service().CreateBuffInst(heal);
    heal.duration = 9;
    Service().CreateBuffInst(heal);
    const auto hots = ContextsExtensions::GetEntitiesWithBattleActiveSkillDotHeal(battle, unit->id().Value);
    ASSERT_EQ(hots.size(), 1u);
    EXPECT_EQ(hots.front()->battleActiveSkillDotHeal().DotValue, 100) << "10 % of the target's own 1000 HP";
    EXPECT_FLOAT_EQ(hots.front()->battleActiveSkillDotHeal().Duration, 9.0f);
    // The duration has moved to 9 while the timer still holds the 5 of the first application, as
    // with the damage above.
    EXPECT_FLOAT_EQ(hots.front()->timer().Value, 5.0f);
}

TEST_F(BuffsTest, DebuffsAreRefusedUnderAProtectorOrImmunityOnlyForPositiveDurations) {
    BattleEntity* guarded = MakeUnit();
    // The protector and the immunity flag are two separate ways to refuse a debuff; the loop below
    // expects the same outcome from both.
    Service().GenerateProtector(*guarded, 2, 5);
    BattleEntity* immune = MakeUnit();
    immune->isBattleUnitImmuneToDebuff(true);
    for (BattleEntity* u : {guarded, immune}) {
        Service().CreateBuffInst(Args(*u, ActiveSkillEffectType::DEBUFF, "DOWN", 3, -10));
        EXPECT_TRUE(Buffs(*u).empty());
        // A duration of 0 gets past the refusal and leaves an instance without any timer. That
        // differs from re-applying a stacking buff with 0, where the existing timer is set to 0.
        Service().CreateBuffInst(Args(*u, ActiveSkillEffectType::DEBUFF, "DOWN", 0, -10));
        EXPECT_EQ(Buffs(*u).size(), 1u) << "a debuff without a duration skips the checks";
        EXPECT_FALSE(Buffs(*u).front()->hasTimer());
    }
    BattleEntity* buffImmune = MakeUnit();
    // Immunity to buffs is a flag of its own, separate from the debuff one used above.
    buffImmune->isBattleUnitImmuneToBuff(true);
    Service().CreateBuffInst(Args(*buffImmune, ActiveSkillEffectType::BUFF, "UP", 3, 10));
    EXPECT_TRUE(Buffs(*buffImmune).empty());
}

TEST_F(BuffsTest, DurationsFollowTheFirstTimePassiveAndTheMinimum) {
    constants["AE_CC_MIN_DURATION"] = 1;
    // The cap lies above the 30 of the first passive, so it does not shorten the result. Constants
    // that are not set read as 0, so the cap has to be given here.
    constants["PSV_EFF_DEBUFF_TIME_MAX_VAL"] = 50;
    BattleEntity* unit = MakeUnit();
    // With 30 % taken off, 4 seconds become 4 × 0.7 = 2.8. Adding both passives would give 70,
    // capped to 50, and leave 2.0, so the expected value tells the two rules apart.
    MakePassive(unit->id().Value)->AddBattleUnitPassiveEffectDebuffTime(30);
    MakePassive(unit->id().Value)->AddBattleUnitPassiveEffectDebuffTime(40);  // only the first counts
    Service().CreateBuffInst(Args(*unit, ActiveSkillEffectType::DEBUFF, "DOWN", 4, -10));
    // Half a second lies below the minimum of 1 set above, so the buff is lengthened to 1.
    Service().CreateBuffInst(Args(*unit, ActiveSkillEffectType::BUFF, "UP", 0.5f, 10));
    ASSERT_EQ(Buffs(*unit).size(), 2u);
    // The indices rely on the lookup returning instances in the order they were created: the
    // debuff first, then the buff.
    EXPECT_FLOAT_EQ(Buffs(*unit)[0]->timer().Value, 4.0f * 0.7f);
    EXPECT_FLOAT_EQ(Buffs(*unit)[1]->timer().Value, 1.0f);
}

TEST_F(BuffsTest, KindsBeyondTheLastAndPrefabsWithoutADefaultAreRefused) {
    BattleEntity* unit = MakeUnit();
    EXPECT_THROW(Service().CreateBuffInst(Args(*unit, ActiveSkillEffectType::NULL_VAL, "X", 0, 0)), ZRException);
    // The path for BUFF includes the stat, whereas the removal effect below yields a path without
    // it although AD is passed as well.
    EXPECT_EQ(Battle::LogicService::GetActiveEffectPrefabPath(ActiveSkillEffectType::BUFF, StatTypeEnum::AD), "BE/BUFF_AD");
    EXPECT_EQ(Battle::LogicService::GetActiveEffectPrefabPath(ActiveSkillEffectType::DOT_REMOVE_BURN, StatTypeEnum::AD),
              "BE/REMOVE_DOT_BURN_REPEAT");
    EXPECT_THROW(Battle::LogicService::GetActiveEffectPrefabPath(ActiveSkillEffectType::NULL_VAL, StatTypeEnum::AD),
                 ZRException);
}

TEST_F(BuffsTest, AnEffectSetSkipsRecordsForTheOtherSideAndUsesTheSourcesNumbers) {
    // The source's HP differs from the ally's 1000 on purpose of the check: 20 % of 12345 is 2469,
    // while the ally's own HP would give 200.
    BattleEntity* source = MakeUnit({.maxHP = 12345});
    BattleEntity* ally = MakeUnit();
    Service().ActivateActiveSkillBuffs("SET_MIXED", *source, *ally, -1, 0.0f);
    EXPECT_TRUE(Buffs(*ally).empty()) << "the ENEMY debuff does not reach an ally";
    ASSERT_EQ(ally->battleUnitShieldEIDs().List.size(), 1u);
    EXPECT_EQ(ally->battleUnitShieldTotalMaxHP().Value, 2469) << "20 % of the source's 12345 HP, floored";

    BattleEntity* enemy = MakeUnit({.team = TeamType::Enemy});
    // The bonus of 5 is added to the record's -20, giving -15, and 7 is the aura id that the
    // instance has to carry.
    Service().ActivateActiveSkillBuffs("SET_MIXED", *source, *enemy, 7, 5.0f);
    ASSERT_EQ(Buffs(*enemy).size(), 1u);
    EXPECT_FLOAT_EQ(Buffs(*enemy).front()->battleActiveSkillBuffDebuffInst().Value, -15.0f) << "value plus the bonus";
    EXPECT_EQ(Buffs(*enemy).front()->battleAuraEid().Value, 7);
    EXPECT_TRUE(enemy->battleUnitShieldEIDs().List.empty());

    // On the enemy team, like the unit that just received the debuff, so the missing combat flag
    // is what makes the difference.
    BattleEntity* away = MakeUnit({.team = TeamType::Enemy, .combat = false});
    Service().ActivateActiveSkillBuffs("SET_MIXED", *source, *away, -1, 0.0f);
    EXPECT_TRUE(Buffs(*away).empty()) << "a target out of combat gets nothing";
}

TEST_F(BuffsTest, AppendedEffectsLinkTheirBuffDataToTheAttack) {
    BattleEntity* attacker = MakeUnit();
    // Set before MakeAttack, so the attack's snapshot and the attacker agree on 50.
    attacker->ReplaceBattleFinalStatAD(50);
    BattleEntity* attack = MakeAttack(*attacker);
    Service().AppendActiveEffects(*attack, *attacker, "SET_SELF", 2.0f);
    Service().AppendActiveEffects(*attack, *attacker, "SET_MIXED", 0.0f);
    // A set without records adds nothing and raises no error.
    Service().AppendActiveEffects(*attack, *attacker, "NO_SUCH_SET", 0.0f);
    const auto& ids = attack->battleAttackBuffDataLink().DataEids;
    // One record from SET_SELF and two from SET_MIXED. Both the ally and the enemy record are
    // linked, so no side is filtered out at this stage. The ids keep the order of the calls, which
    // is why the first one is EFF_SELF with 10 + 2 = 12.
    ASSERT_EQ(ids.size(), 3u);
    const auto& first = ContextsExtensions::GetEntityWithId(battle, ids[0])->battleAttackBuffData();
    EXPECT_EQ(first.EffectID, "EFF_SELF");
    EXPECT_FLOAT_EQ(first.Value, 12.0f);
    EXPECT_FLOAT_EQ(first.AttackerFinalAD, 50.0f);
}

TEST_F(BuffsTest, AStartedSkillPausesTheBattleAndCountsTheSkillUse) {
    BattleEntity* caster = MakeUnit();
    // Two wind-up times: passing true when the trigger is created picks the second, 0.9, and
    // passing false picks the first, as the next test shows with 0.4.
    caster->AddBattleUnitPropertyPreSkillDelay(0.4f, 0.9f);
    caster->AddBattleActiveSkillCurrentID("A_TANK");
    caster->AddBattleTimerUnitSkillDelay(1.0f);
    BattleEntity* target = MakeUnit({.team = TeamType::Enemy, .x = 3});
    BattleEntity* counter = MakePassive(caster->id().Value);
    counter->AddBattleUnitPassiveEffectTrigger(GameEnums::PsvEff_TRIGGER_ConditionType::SELF_SKILL, nullptr);
    // The count starts at 0 so that the single skill start is seen as 1.
    counter->AddBattleUnitPassiveEffectTriggerCount(0);

    BattleEntity* trigger = Service().CreateActiveSkillTriggeredEntity(*caster, *target, true);
    EXPECT_FLOAT_EQ(trigger->battleTimerPreSkillDelay().Value, 0.9f);
    EXPECT_EQ(trigger->battleActiveSkillTriggered().SkillID, "A_TANK");
    EXPECT_EQ(trigger->battleTargetInfo().Eid, target->id().Value);
    EXPECT_EQ(counter->battleUnitPassiveEffectTriggerCount().Value, 1);
    // The 1.0 set above less the 0.9 wind-up leaves 0.1.
    EXPECT_FLOAT_EQ(caster->battleTimerUnitSkillDelay().Value, 0.1f);
    // The pause is an entity of the manager context, not of the battle, so it is looked up there.
    const auto pauses = manager.GetGroup(BattleManagerMatcher::BtlMgrProxyPauseBySkill()).GetEntities();
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_TRUE(pauses.front()->btlMgrProxyPauseBySkill().Pause);
}

// A skill that still winds up when the next one starts (a second skill's long wind-up outlasting
// the cooldown): the skill start cancels it and the new trigger takes the owner's key.
TEST_F(BuffsTest, ASkillStartedWhileTheLastOneWindsUpTakesOverItsTrigger) {
    BattleEntity* caster = MakeUnit();
    // The very long second wind-up keeps the first trigger pending when the next skill starts.
    caster->AddBattleUnitPropertyPreSkillDelay(0.4f, 999.0f);
    caster->AddBattleActiveSkillCurrentID("A_TANK");
    BattleEntity* target = MakeUnit({.team = TeamType::Enemy, .x = 3});
    BattleEntity* first = Service().CreateActiveSkillTriggeredEntity(*caster, *target, true);
    // Marks the pending trigger as destroyed but leaves the entity in place, so it can still be
    // inspected on the next line.
    Service().ResetActions(*caster);
    EXPECT_TRUE(first->isBattleDestroyed());

    BattleEntity* second = nullptr;
    ASSERT_NO_THROW(second = Service().CreateActiveSkillTriggeredEntity(*caster, *target, false));
    // The index holds one trigger per caster id, so finding `second` shows that the cancelled
    // trigger no longer occupies the key.
    EXPECT_EQ(ContextsExtensions::GetEntityWithBattleActiveSkillTriggered(battle, caster->id().Value), second);
    EXPECT_FLOAT_EQ(second->battleTimerPreSkillDelay().Value, 0.4f);
    // A trigger that is still pending is never taken over.
    EXPECT_ANY_THROW(Service().CreateActiveSkillTriggeredEntity(*caster, *target, false));
}

}  // namespace
}  // namespace BattleTest
