// The kit frame (the wait for the pause, the release, the skill-used record) and the small hero
// kits: what each makes when its skill fires, and the draws it takes from the battle stream.
#include <algorithm>
#include <tuple>

#include "FakeViewConstants.h"
#include "KitFixture.h"
#include "game/base/Log.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldMatcher.h"
#include "game/battle/kits/KitTable.h"
#include "game/battle/kits/SmallKits.h"
#include "game/battle/step/MissileViews.h"

namespace BattleTest {
namespace {

using namespace Battle::Kits;
using GameEnums::DirX;

class SmallKitsTest : public KitFixture {
protected:
    // Counts the pause proxies whose Pause is false. Requests that start a pause carry true and
    // live in the same group, so the size of the group alone would not tell the two apart.
    std::size_t Releases() {
        std::size_t n = 0;
        for (BattleManagerEntity* p : manager.GetGroup(BattleManagerMatcher::BtlMgrProxyPauseBySkill()).GetEntities()) {
            if (!p->btlMgrProxyPauseBySkill().Pause) ++n;
        }
        return n;
    }
    std::size_t SkillUsedRecords() {
        return contexts.world().GetGroup(WorldMatcher::WorldBattleUnitActiveSkillUsed()).count();
    }
    // Gives an empty text for an attack without an action id, so a test can compare with ""
    // instead of checking for the component first.
    static std::string Action(const BattleEntity* a) { return a->hasBattleAttackActionID() ? a->battleAttackActionID().Value : ""; }
    // Reads the timer without checking for it, so it may be used just on attacks that were given a
    // pre-attack delay.
    static float PreDelay(const BattleEntity* a) { return a->battleTimerPreAtkDelay().Value; }
};

// ---- the frame ----

TEST_F(SmallKitsTest, ATriggerWaitsAtZeroWhileItsPauseRequestIsPendingAndFiresOnceItIsTakenUp) {
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    BattleEntity* oj = MakeFighter({.gdUnit = "OJ", .x = 2});
    auto kit = Make<ActiveSkillSystem_OJ>();
    // Made through the service, which also files a pause request for the skill. That pending
    // request is what holds the trigger back below.
    BattleEntity* trigger = Service().CreateActiveSkillTriggeredEntity(*oj, *foe, false);
    trigger->ReplaceBattleTimerPreSkillDelay(-0.01f);  // the wind-up ran out, the pause is not applied yet
    kit->Execute();
    EXPECT_FALSE(trigger->isBattleDestroyed());
    // The overshoot of -0.01 is pulled back to exactly 0, so a waiting trigger does not drift
    // further below zero with each step.
    EXPECT_EQ(trigger->battleTimerPreSkillDelay().Value, 0.0f);
    EXPECT_TRUE(AttacksOf(*oj).empty());
    kit->Execute();  // collected again by the hold, still pending
    EXPECT_FALSE(trigger->isBattleDestroyed());

    // Removing the request stands for the pause having been taken up. It also clears the group, so
    // the release counted below is one the kit made.
    for (BattleManagerEntity* p : manager.GetGroup(BattleManagerMatcher::BtlMgrProxyPauseBySkill()).GetEntities()) p->Destroy();
    // Replacing the timer counts as a change even though the value is the same, and this is what
    // brings the trigger before the kit again.
    trigger->ReplaceBattleTimerPreSkillDelay(0.0f);  // the next step's countdown
    kit->Execute();
    EXPECT_TRUE(trigger->isBattleDestroyed());
    // The kit has asked for the pause to end once, despite having executed three times in all.
    EXPECT_EQ(Releases(), 1u);
    EXPECT_EQ(SkillUsedRecords(), 1u);
    EXPECT_EQ(AttacksOf(*oj).size(), 1u);
}

// Separates what the frame does from what the skill does: a stun suppresses the attack, but not
// the release and not the record. The second half shows that the record depends on the owner's
// team.
TEST_F(SmallKitsTest, AStunnedOwnerLosesTheSkillButTheReleaseAndRecordAreMadeAndEnemiesLeaveNoRecord) {
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    BattleEntity* oj = MakeFighter({.gdUnit = "OJ", .x = 2});
    auto kit = Make<ActiveSkillSystem_OJ>();
    Trigger(*oj, *foe);
    // Stunned after the trigger was made, so the skill had been started properly and is lost at
    // the moment of firing.
    oj->AddBattleUnitStatusStun(1.0f);
    kit->Execute();
    EXPECT_TRUE(AttacksOf(*oj).empty());
    EXPECT_EQ(Releases(), 1u);
    EXPECT_EQ(SkillUsedRecords(), 1u);

    BattleEntity* enemyOj = MakeFighter({.gdUnit = "OJ", .team = TeamType::Enemy, .x = 6});
    Trigger(*enemyOj, *oj);
    oj->RemoveBattleUnitStatusStun();
    kit->Execute();
    // Still the one record of the first half. The attack checked next proves that the enemy's
    // skill did fire, so the missing record is not due to a skill that was skipped.
    EXPECT_EQ(SkillUsedRecords(), 1u);
    EXPECT_EQ(AttacksOf(*enemyOj).size(), 1u);
}

// Without the release, a battle paused for a caster who has since vanished would have nothing to
// resume it. The record is different: with no owner left, none is made.
TEST_F(SmallKitsTest, ACasterGoneBeforeItsSkillFiresStillEndsItsPauseButLeavesNoRecord) {
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    BattleEntity* oj = MakeFighter({.gdUnit = "OJ", .x = 2});
    auto kit = Make<ActiveSkillSystem_OJ>();
    BattleEntity* trigger = Trigger(*oj, *foe);
    // Read while the entity is alive, because it is needed after Destroy.
    const std::int32_t ojId = oj->id().Value;
    oj->Destroy();
    kit->Execute();
    EXPECT_TRUE(trigger->isBattleDestroyed());
    ASSERT_EQ(Releases(), 1u);
    for (BattleManagerEntity* p : manager.GetGroup(BattleManagerMatcher::BtlMgrProxyPauseBySkill()).GetEntities()) {
        if (!p->btlMgrProxyPauseBySkill().Pause) {
            // The release names the unit by the id the trigger still holds, as the entity itself
            // can no longer be asked.
            EXPECT_EQ(p->btlMgrProxyPauseBySkill().UnitEid, ojId);
        }
    }
    EXPECT_EQ(SkillUsedRecords(), 0u);
}

// A kit over a category whose row id is given twice.
class TwiceKit final : public HeroKit {
public:
    // The category is the kit's sole setup. Its rows are read while the kit is made, which is when
    // a repeated id is noticed.
    explicit TwiceKit(Battle::Systems::StepContext& step) : HeroKit(step, "TWICE_SKILL") {}
    // The valueA of each row that fired, which tells two rows with the same id apart.
    std::vector<float> fired;

protected:
    bool Fire(BattleEntity&, BattleEntity&, const UnitActiveSkill& row) override {
        fired.push_back(row.valueA);
        return true;
    }
};

TEST_F(SmallKitsTest, ARowGivenTwiceInOneCategoryIsReportedAndTheFirstIsKept) {
    std::vector<std::string> errors;
    // The error hook is bound just around the making of the kit, so the single message expected
    // below comes from that and not from firing.
    ZR::Log::BindError([&errors](std::string_view m) { errors.emplace_back(m); });
    auto kit = Make<TwiceKit>();
    // Unbound at once, because the lambda holds a reference to the local list and must not be
    // called after the test returns.
    ZR::Log::BindError({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TWICE_1"), std::string::npos);

    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    BattleEntity* oj = MakeFighter({.gdUnit = "OJ", .x = 2});
    // Done before the trigger is made, so the trigger belongs to this kit's category and not to
    // OJ's usual one.
    oj->ReplaceBattleActiveSkillCurrentID("TWICE_1");
    Trigger(*oj, *foe);
    kit->Execute();
    // One element of 1 shows two things: the first row won, and the skill fired once and not once
    // per row.
    EXPECT_EQ(kit->fired, std::vector<float>{1.0f});
}

// In this battle there is no pause to wait for, so the trigger has to fire as soon as its delay is
// zero, with no request pending and no release afterwards.
TEST_F(SmallKitsTest, NoPauseRequestIsMadeInTheIdleBattleNeitherAtTheStartNorAtTheEnd) {
    // The name is held in two places, and both have to change before the service and the kit are
    // made.
    battleName = "IdleBattle";
    env.battleName = "IdleBattle";
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    BattleEntity* kate = MakeFighter({.gdUnit = "KATE", .x = 2});
    // A service of its own, built from the changed environment.
    auto service = MakeService(env);
    Battle::LogicService& idle = *service;
    auto kit = Make<ActiveSkillSystem_KATE>();
    BattleEntity* trigger = idle.CreateActiveSkillTriggeredEntity(*kate, *foe, false);
    EXPECT_EQ(manager.GetGroup(BattleManagerMatcher::BtlMgrProxyPauseBySkill()).count(), 0u);
    trigger->ReplaceBattleTimerPreSkillDelay(0.0f);
    kit->Execute();
    // Shows that the kit really ran, so that the empty group checked next means no release was
    // made.
    EXPECT_TRUE(trigger->isBattleDestroyed());
    EXPECT_EQ(manager.GetGroup(BattleManagerMatcher::BtlMgrProxyPauseBySkill()).count(), 0u);
}

// The kits all listen for the same kind of trigger. One that consumed a stranger's trigger would
// rob the right kit of it, so this one must leave the trigger unmarked.
TEST_F(SmallKitsTest, ATriggerReachesOnlyTheKitOfItsCategory) {
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    BattleEntity* oj = MakeFighter({.gdUnit = "OJ", .x = 2});
    auto other = Make<ActiveSkillSystem_KATE>();
    BattleEntity* trigger = Trigger(*oj, *foe);
    other->Execute();
    EXPECT_FALSE(trigger->isBattleDestroyed());
}

// The battle stream is shared, so an extra draw in one kit would shift every later result taken
// from it. For each hero all six kits run over one trigger, and the recorded draws must stay
// empty.
TEST_F(SmallKitsTest, KitsWithoutChoicesTakeNoDrawFromTheBattleStream) {
    for (const char* hero : {"CLING", "INGELS", "KATE", "OJ", "ORGEL", "REDEDED"}) {
        SCOPED_TRACE(hero);
        BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
        BattleEntity* owner = MakeFighter({.gdUnit = hero, .x = 2});
        // Both events are set for every hero, although just some of the kits look at them, which
        // keeps the loop uniform.
        SetTiming(*owner, {{"skill_1", 10}, {"skill_atk_2", 20}});
        std::vector<std::unique_ptr<Ecs::IReactiveSystem>> kits;
        kits.push_back(Make<ActiveSkillSystem_CLING>());
        kits.push_back(Make<ActiveSkillSystem_INGELS>());
        kits.push_back(Make<ActiveSkillSystem_KATE>());
        kits.push_back(Make<ActiveSkillSystem_OJ>());
        kits.push_back(Make<ActiveSkillSystem_ORGEL>());
        kits.push_back(Make<ActiveSkillSystem_REDEDED>());
        BattleEntity* trigger = Trigger(*owner, *foe);
        // Forgets whatever was drawn while the fighters and the trigger were made.
        random.Clear();
        for (auto& kit : kits) kit->Execute();
        // Guards against an empty success: if no kit had taken the trigger, there would be no
        // draws either.
        EXPECT_TRUE(trigger->isBattleDestroyed());
        EXPECT_TRUE(random.draws.empty());
        trigger->Destroy();
        // The fighters are left in the context, so they are taken out of combat to keep them from
        // becoming targets in the next hero's round.
        owner->isBattleUnitStateCombat(false);
        foe->isBattleUnitStateCombat(false);
    }
}

// ---- CLING ----

TEST_F(SmallKitsTest, ClingsSecondHandLeavesAfterTheTimeBetweenItsEvents) {
    // The events are given in frames at 30 per second. Frames 10 and 25 give (25 - 10) / 30 = 0.5
    // seconds, and two events on the same frame give 0, so both hands leave together.
    for (const auto& [skill1, atk2, expected] : {std::tuple{10, 25, 0.5f}, std::tuple{12, 12, 0.0f}}) {
        BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
        BattleEntity* cling = MakeFighter({.gdUnit = "CLING", .x = 2});
        SetTiming(*cling, {{"skill_1", skill1}, {"skill_atk_2", atk2}});
        auto kit = Make<ActiveSkillSystem_CLING>();
        Trigger(*cling, *foe);
        kit->Execute();
        const auto shots = AttacksOf(*cling);
        ASSERT_EQ(shots.size(), 2u);
        // The first hand is the reference point and has no delay, whatever the frame of its own
        // event.
        EXPECT_EQ(PreDelay(shots[0]), 0.0f);
        EXPECT_FLOAT_EQ(PreDelay(shots[1]), expected);
        EXPECT_EQ(shots[0]->battleAttackCustomFollowFireProjectile().PrefabID, "CLING/CLING_V/CLOCK_HANDS_1");
        EXPECT_EQ(shots[1]->battleAttackCustomFollowFireProjectile().PrefabID, "CLING/CLING_V/CLOCK_HANDS_2");
        // Each hand takes a bonus of its own, 1.5 and 2.5, so the order of the two shots matters.
        EXPECT_FLOAT_EQ(shots[0]->battleActiveSkillBonus().Value, 1.5f);
        EXPECT_FLOAT_EQ(shots[1]->battleActiveSkillBonus().Value, 2.5f);
        // The action id rides on the second hand alone, so it is applied once per skill and not
        // once per hand.
        EXPECT_EQ(Action(shots[0]), "");
        EXPECT_EQ(Action(shots[1]), "ACT_C");
        EXPECT_EQ(Service().battleContext().GetGroup(BattleMatcher::BattleAttackGroup()).count() > 0, true);
    }
}

// This kit also needs its target in combat, although its owner is fit to cast. The trigger is
// consumed all the same, so the skill is lost and not postponed.
TEST_F(SmallKitsTest, ClingsSkillOnATargetThatLeftCombatDoesNothing) {
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    BattleEntity* cling = MakeFighter({.gdUnit = "CLING", .x = 2});
    auto kit = Make<ActiveSkillSystem_CLING>();
    BattleEntity* trigger = Trigger(*cling, *foe);
    foe->isBattleUnitStateCombat(false);
    kit->Execute();
    EXPECT_TRUE(trigger->isBattleDestroyed());
    EXPECT_TRUE(AttacksOf(*cling).empty());
}

// ---- HEIDI ----

TEST_F(SmallKitsTest, HeidisMeteorsFallAQuarterSecondApartOnRandomEnemiesAndOnlyTheLastCarriesActionB) {
    BattleEntity* a = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    BattleEntity* b = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 6});
    BattleEntity* heidi = MakeFighter({.gdUnit = "HEIDI", .x = 2});
    // Frame 15 at 30 frames per second places the start of the meteors at 0.5 seconds.
    SetTiming(*heidi, {{"meteor_start", 15}});
    auto kit = Make<ActiveSkillSystem_HEIDI>();
    Trigger(*heidi, *a);
    random.Clear();
    // Each scripted fraction is scaled by the number of candidates and cut to an index. With two
    // enemies 0.9 gives 1.8 and so index 1, 0.1 gives index 0, and 0.6 gives 1.2 and so index 1:
    // the targets are b, a, b.
    random.Script({0.9f, 0.1f, 0.6f});
    kit->Execute();
    const auto meteors = AttacksOf(*heidi);
    ASSERT_EQ(meteors.size(), 3u);
    // One draw per meteor with an exclusive upper bound of 2. The same enemy may be drawn more
    // than once.
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Int(0,2)", "Int(0,2)", "Int(0,2)"}));
    const float t0 = 15.0f / 30.0f;
    const BattleEntity* expectedTargets[] = {b, a, b};
    for (std::size_t j = 0; j < 3; ++j) {
        // The start, a quarter second per earlier meteor, and a final half second: 1.0, 1.25 and
        // 1.5. All terms are exact in binary, so the comparison can be exact.
        EXPECT_EQ(PreDelay(meteors[j]), t0 + 0.25f * static_cast<float>(j) + 0.5f);
        EXPECT_EQ(meteors[j]->battleTargetInfo().Eid, expectedTargets[j]->id().Value);
        // An id of -1 here means that the meteor belongs to no attack group.
        EXPECT_EQ(meteors[j]->battleAttackGroupEid().Value, -1);
        EXPECT_FLOAT_EQ(meteors[j]->battleActiveSkillBonus().Value, 0.8f);
        // The last meteor, index 2, has an action of its own, so the kit must know the count
        // before it makes the first one.
        EXPECT_EQ(Action(meteors[j]), j == 2 ? "ACT_HB" : "ACT_HA");
    }
}

// Two ways for this skill to make nothing. A count below one ends it without touching the stream.
// An empty list of candidates also stops the rest of the batch, as a skill answering false does.
TEST_F(SmallKitsTest, HeidiWithACountBelowOneDropsNoMeteorAndWithoutEnemiesSpendsTheStepsOtherTriggers) {
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    BattleEntity* heidi = MakeFighter({.gdUnit = "HEIDI", .x = 2});
    SetTiming(*heidi, {{"meteor_start", 15}});
    heidi->ReplaceBattleActiveSkillCurrentID("HEIDI_2");  // valueC 0.9
    auto kit = Make<ActiveSkillSystem_HEIDI>();
    BattleEntity* spent = Trigger(*heidi, *foe);
    random.Clear();
    kit->Execute();
    EXPECT_TRUE(AttacksOf(*heidi).empty());
    // The targets are drawn per meteor, so with no meteor there is no draw.
    EXPECT_TRUE(random.draws.empty());
    spent->Destroy();  // the end of the step

    heidi->ReplaceBattleActiveSkillCurrentID("HEIDI_1");
    BattleEntity* other = MakeFighter({.gdUnit = "HEIDI", .team = TeamType::Enemy, .x = 8});
    SetTiming(*other, {{"meteor_start", 15}});
    // This removes the first of two possible targets. The other HEIDI stays in combat and is ruled
    // out by being nontargetable, so the candidate list is empty without the battle being empty.
    foe->isBattleUnitStateCombat(false);  // the user HEIDI has no enemy left to aim at
    other->AddBattleUnitStatusNontargetable(5.0f);
    BattleEntity* first = Trigger(*heidi, *foe);
    // The second owner has a valid target of her own and would fire if her trigger were reached.
    BattleEntity* second = Trigger(*other, *heidi);
    // Both triggers are handled in this one call, the failing one first.
    kit->Execute();
    EXPECT_TRUE(first->isBattleDestroyed());
    EXPECT_TRUE(second->isBattleDestroyed());
    // Her trigger was spent without meteors because of the first owner's failure, not because of
    // her own state.
    EXPECT_TRUE(AttacksOf(*other).empty());
}

// ---- INGELS ----

TEST_F(SmallKitsTest, IngelsCentresHerProtectorAreaOnHerselfWithoutTheOneRule) {
    // The fighters stand at 1, 3 and 5, so the position of the area shows whom it was centred on:
    // 3 is the caster, while 5 would be the target of the trigger.
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 5});
    MakeFighter({.gdUnit = "KATE", .x = 1});
    BattleEntity* ingels = MakeFighter({.gdUnit = "INGELS", .x = 3});
    auto kit = Make<ActiveSkillSystem_INGELS>();
    Trigger(*ingels, *foe);
    kit->Execute();
    const auto areas = AttacksOf(*ingels);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->position().Value.x, 3.0f);
    // The count and the duration end up on the area itself, so whatever processes it later needs
    // no look back at the skill row.
    EXPECT_EQ(areas[0]->battleAttackProtector().MaxProtectCount, 2);
    EXPECT_EQ(areas[0]->battleAttackProtector().Duration, 6.0f);
    EXPECT_EQ(Action(areas[0]), "ACT_I");
}

// ---- OJ ----

TEST_F(SmallKitsTest, OjsSkillSplashesItsTargetAndMarksHerSkillAgainstEnemies) {
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    BattleEntity* oj = MakeFighter({.gdUnit = "OJ", .x = 2});
    auto kit = Make<ActiveSkillSystem_OJ>();
    Trigger(*oj, *foe);
    kit->Execute();
    // A single attack is made for the target, and its effect on others is left to the group it
    // belongs to.
    const auto splash = AttacksOf(*oj);
    ASSERT_EQ(splash.size(), 1u);
    // The hit comes 0.7 seconds after the skill fires, so the target is not struck in the same
    // step.
    EXPECT_FLOAT_EQ(PreDelay(splash[0]), 0.7f);
    EXPECT_FLOAT_EQ(splash[0]->battleActiveSkillBonus().Value, 1.2f);
    EXPECT_EQ(splash[0]->battleAttackDebuffBonusDamage().Pct, 30.0f);
    EXPECT_EQ(Action(splash[0]), "ACT_OJ");
    // The group is a separate entity that the attack refers to by id, so it has to be looked up in
    // the battle context.
    const BattleEntity* group = ContextsExtensions::GetEntityWithId(battle, splash[0]->battleAttackGroupEid().Value);
    EXPECT_EQ(group->battleAttackGroup().AttackSuspendFlag, Battle::AttackSuspendFlag::None);
}

TEST_F(SmallKitsTest, OjsNormalShotResetsCooldownsAndIsNeitherCancellableNorCountedAsAHit) {
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    // A FollowFire attacker with its target already set, so the state system can shoot in its
    // first run.
    BattleEntity* oj = MakeFighter({.gdUnit = "OJ", .x = 2, .target = foe, .behaviour = Views::UnitArtInfo::AttackBehaviourT::FollowFire});
    // A count other than zero, so the check below would notice both a reset and a further hit
    // being counted.
    oj->AddBattleUnitAIAggroChangeHitCount(3);
    auto state = Make<OJCombatStateAttackSystem>();
    state->Execute();
    const auto shots = AttacksOf(*oj);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->battleAttackCooltimeReset().Pct, 30.0f);
    EXPECT_EQ(shots[0]->battleAttackCooltimeReset().Value, 50.0f);
    // It is still a normal and a main attack. Not being cancellable is an exception of this shot
    // and does not come from a different kind of attack.
    EXPECT_TRUE(shots[0]->isBattleNormalAttack());
    EXPECT_TRUE(shots[0]->isBattleMainAttack());
    EXPECT_FALSE(shots[0]->isBattleAttackCancellable());
    EXPECT_EQ(oj->battleUnitAIAggroChangeHitCount().Value, 3);
    // The shot also starts the wait before her next attack, here 1.5 seconds.
    EXPECT_EQ(oj->battleTimerUnitAtkDelay().Value, 1.5f);

    // With the cooldown run out and the target locked, the second run of the same system uses the
    // skill and marks the owner as using it against an enemy.
    oj->ReplaceBattleActiveSkillCooltime(0.0f);
    Lock(*oj, *foe);
    state->Execute();
    EXPECT_TRUE(oj->isBattleUnitOJUsingSkillToEnemy());
}

// ---- ORGEL ----

TEST_F(SmallKitsTest, OrgelsSkillSendsEightWavesFourFramesApartTheWaySheFacedWhenItFired) {
    // The teams are swapped and she stands to the right of her target, so she faces left. A
    // direction taken from the team or fixed to the right would give the wrong sign of the speed
    // below.
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::User, .x = 0});
    BattleEntity* orgel = MakeFighter({.gdUnit = "ORGEL", .team = TeamType::Enemy, .x = 6, .range = 2.5f});
    auto kit = Make<ActiveSkillSystem_ORGEL>();
    Trigger(*orgel, *foe);
    kit->Execute();
    // The waves are all made at once when the skill fires, each with its own delay. They already
    // hold their direction, so a turn between two waves cannot split them.
    orgel->ReplaceBattleFaceDir(DirX::Right);  // turning later changes nothing
    const auto waves = AttacksOf(*orgel);
    ASSERT_EQ(waves.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        // The delays are multiples of one interval and not a running sum, so rounding does not
        // build up and the exact comparison holds.
        EXPECT_EQ(PreDelay(waves[i]), ActiveSkillSystem_ORGEL::ATK_INTERVAL * static_cast<float>(i));
        // The divider equals the number of waves, so together the eight make up one full hit.
        // Changing one of the two numbers calls for changing the other.
        EXPECT_EQ(waves[i]->battleAttackDamageDivider().Value, 8);
        EXPECT_EQ(waves[i]->battlePeneAttackDistance().Speed, -10.0f);  // to the left, as she faced
        // Her attack range of 2.5, set above, is added to a fixed 3.0, so each wave travels 5.5.
        EXPECT_EQ(waves[i]->battlePeneAttackDistance().Distance, 3.0f + 2.5f);
        EXPECT_FLOAT_EQ(waves[i]->battleActiveSkillBonus().Value, 0.4f);
        // Waves 0 to 6 carry one action, the closing wave 7 the other.
        EXPECT_EQ(Action(waves[i]), i == 7 ? "ACT_OB" : "ACT_OA");
    }
    // One entry for the whole skill, not one per wave.
    EXPECT_EQ(buffs.size(), 1u);  // SET_SELF from ORGEL to herself
}

TEST_F(SmallKitsTest, OrgelsSkillWithoutABuffSetAppliesNothingToHer) {
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 6});
    BattleEntity* orgel = MakeFighter({.gdUnit = "ORGEL", .x = 2});
    // This row names no buff set. The kit must then skip the buff step and still send its waves.
    orgel->ReplaceBattleActiveSkillCurrentID("ORGEL_2");
    auto kit = Make<ActiveSkillSystem_ORGEL>();
    Trigger(*orgel, *foe);
    kit->Execute();
    // All eight waves are there, so the empty buff list does not come from a skill that failed to
    // fire.
    EXPECT_EQ(AttacksOf(*orgel).size(), 8u);
    EXPECT_TRUE(buffs.empty());
}

// One normal attack becomes two entities with a divider of 2, so the pair deals what a single hit
// would. Whatever reacts to main attacks must still see one, which is why the second wave is not
// marked.
TEST_F(SmallKitsTest, OrgelsNormalAttackIsTwoHalfWavesOnlyTheFirstAMainAttack) {
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    BattleEntity* orgel = MakeFighter({.gdUnit = "ORGEL", .x = 2, .target = foe});
    auto state = Make<ORGELCombatStateAttackSystem>();
    state->Execute();
    const auto waves = AttacksOf(*orgel);
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_EQ(PreDelay(waves[0]), 0.3f);
    // The gap is four frames at 30 per second, 4 / 30 = 0.13333334 as a float, the same spacing as
    // between the waves of her skill.
    EXPECT_EQ(PreDelay(waves[1]), 0.3f + 0.13333334f);
    for (const BattleEntity* w : waves) {
        EXPECT_EQ(w->battleAttackDamageDivider().Value, 2);
        // Positive this time, because she stands at 2 and her target at 4.
        EXPECT_EQ(w->battlePeneAttackDistance().Speed, 10.0f);
        EXPECT_EQ(w->battlePeneAttackDistance().Distance, 1.5f + 2.0f);
        EXPECT_TRUE(w->isBattleNormalAttack());
    }
    EXPECT_TRUE(waves[0]->isBattleMainAttack());
    EXPECT_FALSE(waves[1]->isBattleMainAttack());
}

// ---- REDEDED ----

TEST_F(SmallKitsTest, RededdedLaysABuffAuraThatFollowsHer) {
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 6});
    BattleEntity* rededed = MakeFighter({.gdUnit = "REDEDED", .x = 2});
    auto kit = Make<ActiveSkillSystem_REDEDED>();
    Trigger(*rededed, *foe);
    kit->Execute();
    // The skill makes an aura and no attack, so the result is found through the aura's own group.
    const auto& auras = battle.GetGroup(BattleMatcher::BattleActiveSkillAura());
    ASSERT_EQ(auras.count(), 1u);
    const BattleEntity* aura = auras.GetEntities()[0];
    EXPECT_EQ(aura->battleActiveSkillAura().Type, GameEnums::AuraType::BuffGen);
    EXPECT_EQ(aura->battleActiveSkillAura().Radius, 2.5f);
    EXPECT_EQ(aura->battleActiveSkillAura().Duration, 8.0f);
    EXPECT_EQ(aura->battleActiveSkillAura().EffectSetID, "SET_SELF");
    // The countdown starts at the full duration. The aura component keeps the original value
    // beside it.
    EXPECT_EQ(aura->timer().Value, 8.0f);
    // The aura refers to its owner by entity id, not by a position copied at the time of casting,
    // so it can move along with her.
    EXPECT_EQ(aura->followPosition().FollowEID, rededed->id().Value);
}

// ---- ZURE ----

TEST_F(SmallKitsTest, ZuresSkillDrawsItsDelayThenItsMissileAndCarriesNoDamage) {
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 6});
    BattleEntity* zure = MakeFighter({.gdUnit = "ZURE", .x = 2});
    auto kit = Make<ActiveSkillSystem_ZURE>();
    Trigger(*zure, *foe);
    random.Clear();
    // The first fraction is for the delay: 0.5 of the range up to 0.5 gives 0.25 seconds. The
    // second picks the missile: 0.75 of 2 is 1.5, cut to index 1, which is MISSILE_2.
    random.Script({0.5f, 0.75f});
    kit->Execute();
    // The order is part of the rule. Drawing the missile first would give other results from the
    // same stream.
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Float(0,0.5)", "Int(0,2)"}));
    const auto shots = AttacksOf(*zure);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(PreDelay(shots[0]), 0.25f);
    EXPECT_EQ(shots[0]->battleAttackCustomFollowFireProjectile().PrefabID, "ZURE/ZURE_V/MISSILE_2");
    EXPECT_EQ(shots[0]->battleUnitZUREBounceAttack().BounceLeft, 2);
    // The bonus is present and zero, which is how a skill shot says that it deals no damage. A
    // normal shot has no such component at all.
    EXPECT_EQ(shots[0]->battleActiveSkillBonus().Value, 0.0f);
    EXPECT_EQ(Action(shots[0]), "ACT_Z");
}

// With view constants bound, the skill's missile is one of those they serve for the skin.
TEST_F(SmallKitsTest, ZuresMissileIsServedByTheViewConstantsWhenBound) {
    FakeViewConstants constants;
    // The prefix marks what the constants served, so the result shows which of the two sources the
    // missile came from.
    constants.skinPrefix = "served:";
    Step();  // makes the fake view data
    views->constants = &constants;
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 6});
    BattleEntity* zure = MakeFighter({.gdUnit = "ZURE", .x = 2});
    auto kit = Make<ActiveSkillSystem_ZURE>();
    Trigger(*zure, *foe);
    random.Clear();
    random.Script({0.5f, 0.75f});
    kit->Execute();
    // The same two draws as without the constants: binding them changes the name of the missile
    // but must not move the battle stream.
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Float(0,0.5)", "Int(0,2)"}));
    const auto shots = AttacksOf(*zure);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->battleAttackCustomFollowFireProjectile().PrefabID, "served:ZURE/ZURE_V/MISSILE_2");
    // The fixture's view data holds just the address of the local constants, so the link is cut
    // before they go out of scope.
    views->constants = nullptr;
}

// Adds the system that turns a landed shot into the next one. The tests make the first shot with
// the normal attack or the skill, then call Land for each hit.
class ZureBounceTest : public SmallKitsTest {
protected:
    ZureBounceTest() {
        Step().missileViews = std::make_shared<Battle::Systems::HeadlessMissileViews>(battle, std::map<std::string, float, std::less<>>{});
        // The factory returns the general system type, so the tests cast to the reactive interface
        // to activate and execute it. The reference form of the cast throws if the type does not
        // fit.
        bounce = Battle::Kits::MakeZureAttackBounceSystem(Step());
        dynamic_cast<Ecs::IReactiveSystem&>(*bounce).Activate();
    }
    // The shot lands on its target: the mover puts it there and marks the hit.
    void Land(BattleEntity& shot) {
        const BattleEntity* target = ContextsExtensions::GetEntityWithId(battle, shot.battleTargetInfo().Eid);
        // An attack may be given its asset once. The check lets Land also take a shot that already
        // has one.
        if (!shot.hasBattleAsset()) shot.AddBattleAsset("ZURE_SHOT", Battle::AssetType::Projectile, "");
        // The position and the hit mark are both in place before the system executes, since the
        // next shot sets out from where this one struck.
        shot.ReplacePosition(target->position().Value);
        shot.ReplaceBattleFollowFireAttack(true, target->position().Value);
        // Runs the bounce at once, so a follow-up shot exists by the time Land returns.
        dynamic_cast<Ecs::IReactiveSystem&>(*bounce).Execute();
    }
    std::unique_ptr<Ecs::ISystem> bounce;
};

TEST_F(ZureBounceTest, ANormalChainWithThreeBouncesHitsUpToFourUnitsNeverOneTwice) {
    std::vector<BattleEntity*> foes;
    // Four foes stand one unit apart and the fifth far off at 30, where no bounce should get to.
    for (float x : {4.0f, 5.0f, 6.0f, 7.0f, 30.0f}) foes.push_back(MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = x}));
    BattleEntity* zure = MakeFighter({.gdUnit = "ZURE", .x = 2, .target = foes[0], .behaviour = Views::UnitArtInfo::AttackBehaviourT::FollowFire});
    Make<ZURECombatStateAttackSystem>()->Execute();
    std::vector<std::int32_t> hit;
    // The limit lies well above the expected four hits. A chain that does not end fails the size
    // check instead of hanging the test.
    for (int n = 0; n < 10; ++n) {
        const auto shots = AttacksOf(*zure);
        BattleEntity* last = shots.back();
        // The newest shot is already marked as having hit, so the last Land made no successor and
        // the chain is over.
        if (last->hasBattleFollowFireAttack() && last->battleFollowFireAttack().TargetHit) break;
        EXPECT_TRUE(last->isBattleNormalAttack());
        EXPECT_FALSE(last->hasBattleActiveSkillBonus());
        hit.push_back(last->battleTargetInfo().Eid);
        random.Script({0.99f});  // the farthest candidate in reach each time
        Land(*last);
    }
    // The first shot plus three bounces.
    ASSERT_EQ(hit.size(), 4u);
    std::vector<std::int32_t> sorted = hit;
    std::sort(sorted.begin(), sorted.end());
    // After sorting, equal ids would be neighbours, and unique would return an earlier end.
    // Reaching the real end means that no unit was hit twice.
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(std::count(hit.begin(), hit.end(), foes[4]->id().Value), 0);  // out of reach
    // The counter went from 3 to 0, one less with each bounce.
    EXPECT_EQ(AttacksOf(*zure).back()->battleUnitZUREBounceAttack().BounceLeft, 0);
}

// A drawn missile: it hit at its target's hit height, above the shot's ground point.
struct DrawnMissile final : Battle::Systems::IFollowMissileView {
    float GetMissileMoveSpeed() override { return 6.0f; }
    ::Battle::Vector2 GetMissileTargetAnchor() override { return {}; }
    // The bounce test needs the drawn position alone, so the movement calls are given harmless
    // answers.
    void SetShotHitInterpolate(::Battle::Vector2, ::Battle::Vector2, float) override {}
    ::Battle::Vector2 GetMissilePosition() const override { return {4.0f, 1.25f}; }
};
// Hands out the same missile for every id and has no views for targets or attackers, which is
// enough for a test with a single shot in flight.
struct DrawnViews final : Battle::Systems::IMissileViews {
    DrawnMissile missile;
    Battle::Systems::IFollowMissileView* FollowMissileView(std::int32_t) override { return &missile; }
    Battle::Systems::IBattleTargetView* TargetView(std::int32_t) override { return nullptr; }
    Battle::Systems::IBattleAttackerView* AttackerView(std::int32_t) override { return nullptr; }
};

TEST_F(ZureBounceTest, TheNextShotLeavesFromWhereTheMissileIsDrawnNotFromItsGroundPoint) {
    BattleEntity* a = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 5});
    BattleEntity* zure = MakeFighter({.gdUnit = "ZURE", .x = 2, .target = a, .behaviour = Views::UnitArtInfo::AttackBehaviourT::FollowFire});
    // Swapped in after the fixture has already built the bounce system, so that system has to
    // fetch the views from the step when it runs and not keep the ones it was built with.
    Step().missileViews = std::make_shared<DrawnViews>();
    Make<ZURECombatStateAttackSystem>()->Execute();
    // A fraction of 0 picks the first candidate.
    random.Script({0.0f});
    Land(*AttacksOf(*zure).back());
    BattleEntity* next = AttacksOf(*zure).back();
    ASSERT_TRUE(next->hasBattleAttackCustomStartPos());
    // The drawn point shares its x of 4 with the ground point, so it is the height of 1.25 that
    // tells the two apart.
    EXPECT_EQ(next->battleAttackCustomStartPos().Value, (::Battle::Vector2{4.0f, 1.25f}));
}

TEST_F(ZureBounceTest, ADodgedShotDoesNotBounce) {
    BattleEntity* a = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    // A second foe within reach, so a bounce would be possible and its absence must come from the
    // dodge.
    MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 5});
    BattleEntity* zure = MakeFighter({.gdUnit = "ZURE", .x = 2, .target = a, .behaviour = Views::UnitArtInfo::AttackBehaviourT::FollowFire});
    Make<ZURECombatStateAttackSystem>()->Execute();
    BattleEntity* shot = AttacksOf(*zure).back();
    // Set before the shot lands, because the bounce decides during that call.
    shot->isBattleAttackDodged(true);
    Land(*shot);
    // The dodged shot itself is still the one attack there is.
    EXPECT_EQ(AttacksOf(*zure).size(), 1u);
}

TEST_F(ZureBounceTest, ASkillShotBouncesWithNoDamageAndAMissileDrawnAnew) {
    BattleEntity* a = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    BattleEntity* b = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 6});
    BattleEntity* zure = MakeFighter({.gdUnit = "ZURE", .x = 2});
    auto kit = Make<ActiveSkillSystem_ZURE>();
    Trigger(*zure, *a);
    kit->Execute();
    // The kit has drawn its own delay and missile by now. Clearing them leaves just the draws of
    // the bounce to be compared.
    random.Clear();
    random.Script({0.3f, 0.1f});
    Land(*AttacksOf(*zure).back());
    // The target is drawn first, then the missile. The unit just hit is no candidate, so one
    // remains: 0.3 of 1 gives index 0, which is b. Then 0.1 of 2 gives index 0, MISSILE_1. A draw
    // is made even when there is a single candidate.
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Int(0,1)", "Int(0,2)"}));
    BattleEntity* next = AttacksOf(*zure).back();
    EXPECT_EQ(next->battleTargetInfo().Eid, b->id().Value);
    // The zero bonus is handed on to the next shot. If it were lost, the bounce would count as a
    // normal attack and deal damage.
    EXPECT_EQ(next->battleActiveSkillBonus().Value, 0.0f);
    EXPECT_EQ(Action(next), "ACT_Z");
    EXPECT_EQ(next->battleAttackCustomFollowFireProjectile().PrefabID, "ZURE/ZURE_V/MISSILE_1");
    // It starts at 4, where the first target stands, and not at the owner's 2.
    EXPECT_EQ(next->battleAttackCustomStartPos().Value.x, 4.0f);
    EXPECT_EQ(next->battleUnitZUREBounceAttack().BounceLeft, 1);
    // The list travels with the shot and names the units already hit, which is how later bounces
    // leave them out.
    EXPECT_EQ(next->battleUnitZUREBounceAttack().BouncedUnitEids, std::vector<std::int32_t>{a->id().Value});
}

}  // namespace
}  // namespace BattleTest
