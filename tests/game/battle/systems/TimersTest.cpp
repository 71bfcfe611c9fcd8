// The countdown kinds, their rates and the pause.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "StepFixture.h"
#include "contexts/BattleComponentsLookup.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/systems/Timers.h"

namespace BattleTest {
namespace {

class TimersTest : public StepFixture {};

TEST_F(TimersTest, GuardedTimerStopsAtTheFirstValueAtOrBelowZero) {
    SetDelta(0.1f);
    BattleEntity* unit = MakeStepUnit();
    unit->AddBattleTimerUnitAppearDelay(0.25f);
    BattleEntity* atZero = MakeStepUnit();
    atZero->AddBattleTimerUnitDeadDelay(0.0f);
    Tree();
    int replaced = 0;
    battle.GetGroup(BattleMatcher::BattleTimerUnitDeadDelay()).OnEntityUpdated.Add(
        [&](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent*, Ecs::IComponent*) { ++replaced; });
    Steps(3);
    const float expected = 0.25f - 0.1f - 0.1f - 0.1f;
    EXPECT_FLOAT_EQ(unit->battleTimerUnitAppearDelay().Value, expected);
    Steps(2);
    EXPECT_FLOAT_EQ(unit->battleTimerUnitAppearDelay().Value, expected);
    EXPECT_EQ(atZero->battleTimerUnitDeadDelay().Value, 0.0f);
    EXPECT_EQ(replaced, 0);
}

// A count-down that no handler would hear is written into its record; a watcher that joins
// hears the next one, and once it goes the count-down is written in place again. Either way the
// timer counts the same values and stops at the first at or below 0.
TEST_F(TimersTest, ACountDownNoOneHearsIsWrittenInPlaceUntilAWatcherJoins) {
    SetDelta(0.1f);
    BattleEntity* unit = MakeStepUnit();
    unit->AddBattleTimerUnitSkillDelay(0.35f);
    Tree();
    const auto* record = &unit->battleTimerUnitSkillDelay();
    Steps(1);
    EXPECT_EQ(&unit->battleTimerUnitSkillDelay(), record);
    EXPECT_NEAR(unit->battleTimerUnitSkillDelay().Value, 0.25f, 1e-6f);
    auto watcher = battle.CreateCollector(BattleMatcher::BattleTimerUnitSkillDelay());
    Steps(1);
    EXPECT_EQ(watcher->count(), 1u) << "the watcher hears the count-down";
    EXPECT_NEAR(unit->battleTimerUnitSkillDelay().Value, 0.15f, 1e-6f);
    watcher.reset();
    Steps(3);
    EXPECT_EQ(unit->battleTimerUnitSkillDelay().Value, 0.35f - 0.1f - 0.1f - 0.1f - 0.1f);
}

// The pre-attack and pre-skill wind-ups count down in place while they run, raising no
// replace: only watchers that act once a wind-up ran out, or on the attack kinds the row names,
// may listen to them. A system that starts watching either wind-up shows here; before adding it
// to these lists, make sure it never needs to hear a running wind-up (or have the row replace).
TEST_F(TimersTest, OnlyTheKnownWatchersListenToTheWindUpsThatCountDownInPlace) {
    std::vector<Ecs::GroupBase*> groups;
    battle.OnGroupCreated.Add([&](Ecs::ContextBase&, Ecs::GroupBase& group) { groups.push_back(&group); });
    Tree();
    const auto listeners = [&](int index) {
        std::set<std::string> names;
        for (Ecs::GroupBase* group : groups) {
            const Ecs::Matcher& m = group->matcher();
            const auto has = [index](const std::vector<int>& list) {
                return std::find(list.begin(), list.end(), index) != list.end();
            };
            if (group->OnEntityUpdated.empty() || !(has(m.allOfIndices()) || has(m.anyOfIndices()))) continue;
            std::string name;
            for (int i : m.allOfIndices()) name += (name.empty() ? "" : "+") + battle.ComponentName(i);
            for (int i : m.anyOfIndices()) name += (name.empty() ? "" : "|") + battle.ComponentName(i);
            names.insert(name);
        }
        return names;
    };
    // The attack systems of some kinds and the attack reactives on the wind-up's own group: each
    // takes an attack once its wind-up ran out, or only of the kinds the row names.
    EXPECT_THAT(listeners(BattleComponentsLookup::BattleTimerPreAtkDelay),
                testing::ElementsAre("BattleDADIDUZAAnchorAttack+BattleTimerPreAtkDelay",
                                     "BattleFollowFireAttack+BattleTimerPreAtkDelay",
                                     "BattleHILLStunAttack+BattleTimerPreAtkDelay",
                                     "BattleHILLStunSplashAttack+BattleTimerPreAtkDelay",
                                     "BattleHelenaAttack+BattleTimerPreAtkDelay", "BattleTimerPreAtkDelay",
                                     "BattleZizuvadazHeal+BattleTimerPreAtkDelay"));
    // The skill trigger dispatch, whose skill systems keep a trigger once its wind-up ran out.
    EXPECT_THAT(listeners(BattleComponentsLookup::BattleTimerPreSkillDelay), testing::ElementsAre("BattleTimerPreSkillDelay"));
}

// The generic timer's watchers wait for it to run out: a running timer counts down without a
// replace, one that runs out is replaced, and a watcher collects the ones that ran out in the
// order the count-down reached them.
TEST_F(TimersTest, GenericTimerReachesItsWatchersOnlyWhenItRunsOut) {
    SetDelta(0.1f);
    BattleEntity* slow = battle.CreateEntity();
    slow->AddTimer(0.55f);
    BattleEntity* first = battle.CreateEntity();
    first->AddTimer(0.25f);
    BattleEntity* second = battle.CreateEntity();
    second->AddTimer(0.21f);
    Tree();
    int replaced = 0;
    battle.GetGroup(BattleMatcher::Timer()).OnEntityUpdated.Add(
        [&](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent*, Ecs::IComponent*) { ++replaced; });
    auto watcher = battle.CreateCollector(BattleMatcher::Timer());
    Steps(2);
    EXPECT_NEAR(slow->timer().Value, 0.35f, 1e-6f);
    EXPECT_NEAR(second->timer().Value, 0.01f, 1e-6f);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(watcher->count(), 0u);
    Steps(1);
    EXPECT_EQ(replaced, 2);
    std::vector<BattleEntity*> ended;
    watcher->GetCollectedEntities(ended);
    EXPECT_EQ(ended, (std::vector<BattleEntity*>{first, second}));
    EXPECT_LE(second->timer().Value, 0.0f);
    EXPECT_NEAR(slow->timer().Value, 0.25f, 1e-6f);
    Steps(1);  // a timer that ran out stays where it is
    EXPECT_EQ(replaced, 2);
}

// The generic count-down keeps up with its members between steps: a timer replaced by someone
// else counts on from its new value (its old record, handed to the next timer made, is not
// counted for it), a timer removed and added again is reached after the others, a destroyed
// member's entity object serves a new member, and members leaving in numbers keep the order of
// the rest.
TEST_F(TimersTest, GenericTimerKeepsUpWithItsMembersBetweenSteps) {
    SetDelta(0.1f);
    BattleEntity* rearmed = battle.CreateEntity();
    rearmed->AddTimer(1.0f);
    BattleEntity* readded = battle.CreateEntity();
    readded->AddTimer(1.0f);
    BattleEntity* gone = battle.CreateEntity();
    gone->AddTimer(1.0f);
    Tree();
    Steps(1);
    rearmed->ReplaceTimer(0.15f);
    BattleEntity* later = battle.CreateEntity();
    later->AddTimer(2.0f);
    readded->RemoveTimer();
    readded->AddTimer(0.15f);
    gone->Destroy();
    BattleEntity* reused = battle.CreateEntity();
    reused->AddTimer(0.15f);
    std::vector<BattleEntity*> fillers;
    for (int i = 0; i < 20; ++i) {
        fillers.push_back(battle.CreateEntity());
        fillers.back()->AddTimer(0.5f);
    }
    for (BattleEntity* f : fillers) f->Destroy();
    Steps(1);
    EXPECT_NEAR(rearmed->timer().Value, 0.05f, 1e-6f);
    EXPECT_NEAR(later->timer().Value, 1.9f, 1e-6f);
    EXPECT_NEAR(readded->timer().Value, 0.05f, 1e-6f);
    EXPECT_NEAR(reused->timer().Value, 0.05f, 1e-6f);
    auto watcher = battle.CreateCollector(BattleMatcher::Timer());
    Steps(1);
    std::vector<BattleEntity*> ended;
    watcher->GetCollectedEntities(ended);
    EXPECT_EQ(ended, (std::vector<BattleEntity*>{rearmed, readded, reused}));
    EXPECT_NEAR(later->timer().Value, 1.8f, 1e-6f);
}

TEST_F(TimersTest, ExpiringStatusEndsInTheSamePassAndCheckThenCountOnePassLater) {
    SetDelta(0.5f);
    BattleEntity* unit = MakeStepUnit();
    unit->AddBattleUnitStatusSuperDefense(0.5f);
    unit->AddBattleUnitStatusNontargetable(-1.0f);  // at or below 0 when added: ends in the first pass
    unit->AddAcceleration(2.0f, 0.5f);
    Steps(1);
    EXPECT_FALSE(unit->hasBattleUnitStatusSuperDefense());
    EXPECT_FALSE(unit->hasBattleUnitStatusNontargetable());
    ASSERT_TRUE(unit->hasAcceleration());
    EXPECT_EQ(unit->acceleration().Duration, 0.0f);
    Steps(1);
    EXPECT_FALSE(unit->hasAcceleration());
}

TEST_F(TimersTest, StatusExpiryGoesThroughTheLogicServiceRemoval) {
    SetDelta(0.5f);
    BattleEntity* unit = MakeStepUnit();
    unit->AddBattleUnitStatusStun(1.0f);
    unit->isBattleUnitMoveForbidden(true);
    unit->isBattleUnitNormalAttackForbidden(true);
    Steps(1);
    EXPECT_TRUE(unit->hasBattleUnitStatusStun());
    Steps(1);
    EXPECT_FALSE(unit->hasBattleUnitStatusStun());
}

TEST_F(TimersTest, PushEndsAndAirborneRiseEnds) {
    SetDelta(0.5f);
    BattleEntity* unit = MakeStepUnit();
    unit->AddOverrideSpeed(3.0f);
    unit->AddTimerOverrideSpeed(0.5f);
    unit->AddAirborneAccel(-1.0f, 0.0f, 0.0f);
    unit->AddYAxisSpeed(2.0f);
    Steps(1);
    EXPECT_FALSE(unit->hasOverrideSpeed());
    EXPECT_FALSE(unit->hasTimerOverrideSpeed());
    EXPECT_FALSE(unit->hasAirborneAccel());
    EXPECT_EQ(unit->yAxisSpeed().Value, 0.0f);
}

// A running wind-up reaches its watchers only on a shot that may be called off while it waits (a
// missile); any other attack's wind-up counts down in place, and every wind-up that runs out is
// replaced, in the order the count-down reaches them. (The named timers run alone here: the
// attacks are bare.)
TEST_F(TimersTest, AttackWindUpsReachTheirWatchersWhileRunningOnlyOnShotsThatMayBeCalledOff) {
    SetDelta(0.1f);
    BattleEntity* unit = MakeStepUnit();
    BattleEntity* strike = MakeAttack(*unit);
    strike->AddBattleTimerPreAtkDelay(0.25f, true);
    BattleEntity* shot = MakeAttack(*unit);
    shot->AddBattleTimerPreAtkDelay(0.55f, true);
    shot->AddBattleDropFireAttack(1.0f);
    BattleEntity* quick = MakeAttack(*unit);
    quick->AddBattleTimerPreAtkDelay(0.15f, true);
    Tree();
    auto step = StepEnv();
    Feature timers("Timers");
    std::vector<std::string> names;
    Battle::Systems::AddNamedTimers(timers, step, names);
    std::vector<BattleEntity*> replaced;
    battle.GetGroup(BattleMatcher::BattleTimerPreAtkDelay()).OnEntityUpdated.Add(
        [&](Ecs::GroupBase&, Ecs::Entity* e, int, Ecs::IComponent*, Ecs::IComponent*) {
            replaced.push_back(static_cast<BattleEntity*>(e));
        });
    timers.Execute();
    EXPECT_EQ(replaced, (std::vector<BattleEntity*>{shot}));
    EXPECT_NEAR(strike->battleTimerPreAtkDelay().Value, 0.15f, 1e-6f);
    EXPECT_NEAR(quick->battleTimerPreAtkDelay().Value, 0.05f, 1e-6f);
    timers.Execute();
    timers.Execute();
    EXPECT_EQ(replaced, (std::vector<BattleEntity*>{shot, shot, quick, strike, shot}));
    EXPECT_LE(strike->battleTimerPreAtkDelay().Value, 0.0f);
    EXPECT_NEAR(shot->battleTimerPreAtkDelay().Value, 0.25f, 1e-6f);
}

TEST_F(TimersTest, RatesFollowTheUnitsAttackSpeed) {
    SetDelta(0.25f);
    BattleEntity* fast = MakeStepUnit();
    fast->ReplaceBattleUnitAtkSpeedRate(2.0f);
    fast->AddBattleTimerUnitAtkDelay(1.0f);
    BattleEntity* frozen = MakeStepUnit();
    frozen->ReplaceBattleUnitAtkSpeedRate(0.0f);
    frozen->AddBattleTimerUnitAtkDelay(1.0f);
    // An attack winds up at its attacker's rate once activated; a gone attacker gives rate 1.
    BattleEntity* attack = MakeAttack(*fast);
    attack->AddBattleTimerPreAtkDelay(1.0f, true);
    BattleEntity* idle = MakeAttack(*fast);
    idle->AddBattleTimerPreAtkDelay(1.0f, false);
    BattleEntity* orphan = MakeAttack(*frozen);
    orphan->AddBattleTimerPreAtkDelay(1.0f, true);
    frozen->Destroy();
    Steps(2);
    EXPECT_LE(fast->battleTimerUnitAtkDelay().Value, 0.0f);  // 1 s at rate 2 runs out in 0.5 s
    EXPECT_FLOAT_EQ(attack->battleTimerPreAtkDelay().Value, 0.0f);
    EXPECT_EQ(idle->battleTimerPreAtkDelay().Value, 1.0f);
    EXPECT_FLOAT_EQ(orphan->battleTimerPreAtkDelay().Value, 0.5f);
}

TEST_F(TimersTest, PauseFreezesEveryTimerButTheCastersSkillAndTheGlobalSkillEffect) {
    SetDelta(0.0f, 0.1f);
    BattleEntity* caster = MakeStepUnit();
    caster->isBattleUnitNonPausable(true);
    caster->AddBattleTimerUnitAtkDelay(1.0f);
    caster->AddBattleUnitStatusSilence(1.0f);
    BattleEntity* skill = MakeAttack(*caster);
    skill->AddBattleTimerPreSkillDelay(1.0f);
    BattleEntity* other = MakeStepUnit();
    BattleEntity* otherSkill = MakeAttack(*other);
    otherSkill->AddBattleTimerPreSkillDelay(1.0f);
    BattleEntity* global = battle.CreateEntity();
    global->AddBattleTimerGlobalSkillPreDelay(1.0f);
    BattleEntity* generic = battle.CreateEntity();
    generic->AddTimer(1.0f);
    battle.isBattleGlobalSkillPlayingEffect(true);
    Steps(1);
    EXPECT_FLOAT_EQ(skill->battleTimerPreSkillDelay().Value, 0.9f);
    EXPECT_FLOAT_EQ(global->battleTimerGlobalSkillPreDelay().Value, 0.9f);
    EXPECT_EQ(otherSkill->battleTimerPreSkillDelay().Value, 1.0f);
    EXPECT_EQ(caster->battleTimerUnitAtkDelay().Value, 1.0f);
    EXPECT_EQ(caster->battleUnitStatusSilence().Duration, 1.0f);
    EXPECT_EQ(generic->timer().Value, 1.0f);
}

TEST_F(TimersTest, DeckCooltimesRunOnlyInTheCombatState) {
    SetDelta(0.5f);
    BattleEntity* bench = battle.CreateEntity();
    bench->isBattleDeckOutField(true);
    bench->AddBattleDeckTimerSkillCooltime(2.0f);
    bench->AddBattleDeckTimerJoinCooltime(2.0f);
    BattleEntity* field = battle.CreateEntity();
    field->AddBattleDeckTimerSkillCooltime(2.0f);
    BattleManagerEntity* state = manager.CreateEntity();
    state->isBtlMgrState(true);
    Steps(1);
    EXPECT_EQ(bench->battleDeckTimerSkillCooltime().Value, 2.0f);
    EXPECT_EQ(bench->battleDeckTimerJoinCooltime().Value, 2.0f);
    state->isBtlMgrStateCombat(true);
    Steps(1);
    EXPECT_EQ(bench->battleDeckTimerSkillCooltime().Value, 1.5f);
    EXPECT_EQ(bench->battleDeckTimerJoinCooltime().Value, 1.5f);
    EXPECT_EQ(field->battleDeckTimerSkillCooltime().Value, 2.0f);
}

TEST_F(TimersTest, GrabEndsWhenItsMissileIsGoneOrFlaggedDestroyed) {
    SetDelta(0.1f);
    BattleEntity* missile = battle.CreateEntity();
    BattleEntity* grabbed = MakeStepUnit();
    grabbed->AddBattleUnitStatusGrabbed(missile->id().Value, Battle::Vector2{});
    Steps(1);
    EXPECT_TRUE(grabbed->hasBattleUnitStatusGrabbed());
    missile->isBattleDestroyed(true);
    Steps(1);
    EXPECT_FALSE(grabbed->hasBattleUnitStatusGrabbed());
}

TEST_F(TimersTest, AReadySkillWaitingBehindNormalAttacksEarnsBonusTime) {
    SetDelta(0.25f);
    BattleEntity* unit = MakeStepUnit();
    unit->AddBattleActiveSkillCooltime(0.0f);
    unit->isBattleUnitUsingNormalAttack(true);
    BattleEntity* notReady = MakeStepUnit();
    notReady->AddBattleActiveSkillCooltime(5.0f);
    notReady->isBattleUnitUsingNormalAttack(true);
    Steps(2);
    EXPECT_FLOAT_EQ(unit->battleUnitSkillCooltimeBonus().Value, 0.5f);
    EXPECT_FALSE(notReady->hasBattleUnitSkillCooltimeBonus());
}

// The step reads the service the battle holds at the time it asks: a service replaced, taken
// away or handed over by another holder between two questions is the one it answers with, and
// a battle without one (or with two holders) fails as the battle's shortcut does.
TEST_F(TimersTest, TheStepAsksForTheServiceTheBattleHoldsNow) {
    Battle::Systems::StepContext step = StepEnv();
    Battle::Assembly& assembly = Assemble();
    auto first = assembly.MakeLogicService();
    auto second = assembly.MakeLogicService();
    EXPECT_ANY_THROW(step.Logic()) << "no holder yet";
    battle.ReplaceBattleLogicService(first.get());
    EXPECT_EQ(&step.Logic(), first.get());
    EXPECT_EQ(&step.Logic(), first.get());
    battle.ReplaceBattleLogicService(second.get());
    EXPECT_EQ(&step.Logic(), second.get());
    battle.ReplaceBattleLogicService(nullptr);
    EXPECT_ANY_THROW(step.Logic()) << "a holder without a service";
    battle.ReplaceBattleLogicService(first.get());
    EXPECT_EQ(&step.Logic(), first.get());
    battle.RemoveBattleLogicService();
    EXPECT_ANY_THROW(step.Logic()) << "the component removed";
    battle.ReplaceBattleLogicService(second.get());
    EXPECT_EQ(&step.Logic(), second.get());
    BattleEntity* other = battle.CreateEntity();
    other->AddBattleLogicService(first.get());
    EXPECT_ANY_THROW(step.Logic()) << "two holders";
    other->Destroy();
    EXPECT_EQ(&step.Logic(), second.get()) << "the other holder gone";
    battle.battleLogicServiceEntity()->Destroy();
    EXPECT_ANY_THROW(step.Logic()) << "the holder destroyed";
    battle.ReplaceBattleLogicService(first.get());
    EXPECT_EQ(&step.Logic(), first.get());
}

}  // namespace
}  // namespace BattleTest
