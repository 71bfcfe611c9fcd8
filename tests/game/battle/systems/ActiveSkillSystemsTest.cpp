// Effects over time, auras, the ends of restore effects and cooltime resets over whole steps.
#include <functional>

#include "StepFixture.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"

namespace BattleTest {
namespace {

using GameEnums::ActiveSkillEffectType;
using GameEnums::TeamType;

// Base for tests that build effect entities by hand, or ask for them through a crowd-control
// request, and then run whole steps. The constants are filled in before Tree() is called, because
// the services read them when the tree is activated; a constant changed afterwards needs a fresh
// activation to count.
class ActiveSkillSystemsTest : public StepFixture {
protected:
    ActiveSkillSystemsTest() {
        constants["UNIT_DEF_BASE"] = 100;
        constants["UNIT_DMG_REDUCE_MAX"] = 100;
        constants["ATK_AMP_MIN"] = -100;
        constants["ATK_AMP_MAX"] = 1000;
        // One second between ticks. The tick counts and the expected next-tick value of 1.0 in the
        // tests below rest on this.
        constants["DOT_EFFECT_INTERVAL"] = 1;
        battle.CreateEntity();  // unit ids start at 1
        Tree();
    }
};

// With steps of 0.5 s and an interval of 1 s a tick falls on every second step: step 1 makes the
// effect, steps 2, 4 and 6 tick, and a fourth tick would fall on step 8.
TEST_F(ActiveSkillSystemsTest, ADamageOverTimeLastingThreeSecondsTicksThreeTimes) {
    // A curse hands out its damage over time late in the step (the crowd-control consumer runs
    // after the over-time systems): it ticks first in the next step, then every second, and its
    // three seconds run out one step before a fourth tick would be due.
    SetDelta(0.5f);
    Logic().hooks().createBuffInst = nullptr;  // real effect instances
    BattleEntity* unit = MakeStepUnit({.team = TeamType::User, .hp = 100000, .maxHP = 100000});
    // The 10 is the duration of the curse itself. All 15 steps together make 7.5 s, so the effect
    // that is gone at the end did not go because the curse ran out.
    battle.CreateEntity()->AddBattleProxyCC(unit->id().Value, GameEnums::CCType::CURSE, 10.0f);
    int ticks = 0;
    // Counts each request as it enters the group, so a request that is consumed before Steps
    // returns still counts. The listener refers to a local variable, so no request may be made
    // after this test's body has ended.
    battle.GetGroup(BattleMatcher::BattleProxyDamage()).OnEntityAdded.Add(
        [&](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent*) { ++ticks; });
    Steps(1);
    ASSERT_EQ(battle.GetGroup(BattleMatcher::BattleActiveSkillDotDamage()).count(), 1u);
    EXPECT_EQ(ticks, 0);
    Steps(2);
    EXPECT_EQ(ticks, 1);
    // Steps 4 to 15: two more ticks, then enough further steps for a wrong fourth one to show.
    Steps(12);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleActiveSkillDotDamage()).count(), 0u);
}

TEST_F(ActiveSkillSystemsTest, ADamageOverTimeTakesItsRatesBeforeDefence) {
    SetDelta(0.1f);
    BattleEntity* unit = MakeStepUnit({.hp = 100000, .maxHP = 100000});
    BattleEntity* dot = battle.CreateEntity();
    dot->isBattleActiveSkillEffectInst(true);
    dot->AddBattleActiveSkillDotDamage(unit->id().Value, "FX", ActiveSkillEffectType::DOT_DMG, 3.0f, 100.0f, 1.5f, 0.0f,
                                       0, 0, 0, 0, 0, 0, "", TeamType::Enemy, "MONSTER", false);
    // Zero makes the first tick due at once, so one short step of 0.1 s is enough to see it.
    dot->AddBattleActiveSkillDotDuration(0.0f);
    dot->AddTimer(3.0f);
    Steps(1);
    EXPECT_EQ(unit->battleCurHP().Value, 100000 - 150);  // 100 x 1.5, no defence here
    // The tick moved this value from 0 by the whole interval of 1, not by the 0.1 s that the step
    // lasted.
    EXPECT_EQ(dot->battleActiveSkillDotDuration().Value, 1.0f);
}

// A single step out of combat is enough to end the ticking. The four steps after the return cover
// 2 s, in which an effect still alive would have healed, and its timer of 10 s is far from over.
TEST_F(ActiveSkillSystemsTest, AHealOverTimeWhoseOwnerLeftCombatStopsTickingForGood) {
    SetDelta(0.5f);
    BattleEntity* unit = MakeStepUnit({.hp = 100, .maxHP = 1000});
    BattleEntity* hot = battle.CreateEntity();
    hot->isBattleActiveSkillEffectInst(true);
    hot->AddBattleActiveSkillDotHeal(unit->id().Value, "FX", 10.0f, 50, "", "MAGE");
    hot->AddBattleActiveSkillDotDuration(0.0f);
    hot->AddTimer(10.0f);
    unit->isBattleUnitStateCombat(false);
    Steps(1);
    unit->isBattleUnitStateCombat(true);
    Steps(4);
    EXPECT_EQ(unit->battleCurHP().Value, 100);
    // Still the starting value: no tick was taken, neither while the unit was out of combat nor
    // after it came back.
    EXPECT_EQ(hot->battleActiveSkillDotDuration().Value, 0.0f);
}

// Both effects start with a timer of 0, so they end in the first step and pay out what they have
// gathered: the restore as a heal for its owner, the accumulation as a damage request.
TEST_F(ActiveSkillSystemsTest, ARestoreHealsItsShareOfTheDamageTakenAndAnAccumulationDealsItsShare) {
    SetDelta(0.1f);
    BattleEntity* unit = MakeStepUnit({.hp = 100, .maxHP = 10000});
    BattleEntity* restore = battle.CreateEntity();
    restore->isBattleActiveSkillEffectInst(true);
    restore->AddBattleActiveSkillDmgRestore(unit->id().Value, "FX", 50.0f, 3.0f, "");
    // Half of 1001 is 500.5, so the rounding shows in the result: rounding down gives 100 + 500 =
    // 600, rounding up would give 601.
    restore->AddBattleActiveSkillAccumHP(1001);
    restore->AddTimer(0.0f);
    BattleEntity* dead = MakeStepUnit({.hp = 0});
    BattleEntity* acc = battle.CreateEntity();
    acc->isBattleActiveSkillEffectInst(true);
    acc->AddBattleActiveSkillDmgAcc(dead->id().Value, "FX", 50.0f, 3.0f, "");
    acc->AddBattleActiveSkillAccumHP(10);
    acc->AddTimer(0.0f);
    int accRequests = 0;
    battle.GetGroup(BattleMatcher::BattleProxyDamage()).OnEntityAdded.Add(
        [&](Ecs::GroupBase&, Ecs::Entity* e, int, Ecs::IComponent*) {
            // The comparison adds 0 or 1, so damage requests from other sources are seen but not
            // counted. The cast is needed because the group hands out the base entity type.
            accRequests += static_cast<BattleEntity*>(e)->battleProxyDamage().AttackerUnitID == "DMG_ACC";
        });
    Steps(1);
    EXPECT_EQ(unit->battleCurHP().Value, 600);  // floor(1001 x 0.5)
    EXPECT_EQ(accRequests, 1);                  // made although its owner is dead
}

TEST_F(ActiveSkillSystemsTest, ACooltimeResetSetsTheShareAndBossesIgnoreIt) {
    // With no time passing the running cooltimes do not count down, so the values can be compared
    // exactly. A timer of 0 still runs out, so the resets act in this one step.
    SetDelta(0.0f);
    BattleEntity* hero = MakeStepUnit();
    hero->ReplaceBattleBaseStatCooltime(10.0f);
    hero->AddBattleActiveSkillCooltime(1.0f);
    BattleEntity* boss = MakeStepUnit({.team = TeamType::Enemy, .gdUnit = kBoss});
    boss->ReplaceBattleBaseStatCooltime(10.0f);
    boss->AddBattleActiveSkillCooltime(1.0f);
    for (BattleEntity* u : {hero, boss}) {
        BattleEntity* r = battle.CreateEntity();
        // A share of 100 percent of the base cooltime of 10 gives 10. The boss gets the same
        // request and must keep its 1.0.
        r->AddBattleUnitCooltimeReset(u->id().Value, 100.0f, false, true);
        r->AddTimer(0.0f);
    }
    Steps(1);
    EXPECT_EQ(hero->battleActiveSkillCooltime().Value, 10.0f);  // set, not reduced
    EXPECT_EQ(boss->battleActiveSkillCooltime().Value, 1.0f);
}

// Adds an aura builder and a count of the effects a unit holds from one given aura, which is how
// these tests see what an aura reaches.
class AuraSystemsTest : public ActiveSkillSystemsTest {
protected:
    // The aura stands at its own x, independent of where the owner is, and reaches 2 to either
    // side. Its life of 30 s is far longer than any of these tests runs, so it ends only where a
    // test sets its timer to 0.
    BattleEntity* Aura(BattleEntity& owner, GameEnums::AuraType type, float x) {
        BattleEntity* a = battle.CreateEntity();
        a->AddBattleActiveSkillAura(owner.id().Value, type, 30.0f, 2.0f, "SET_SELF");
        a->AddTimer(30.0f);
        a->AddBattleOwnerUnitEID(owner.id().Value);
        a->AddPosition(Battle::Vector2{x, 0});
        return a;
    }
    // Returns a number rather than yes or no, so that a test can tell an effect that is held (1)
    // from one that was given twice (2).
    std::size_t FromAura(const BattleEntity& unit, const BattleEntity& aura) {
        std::size_t n = 0;
        for (BattleEntity* i : ContextsExtensions::GetEntitiesWithBattleActiveSkillBuffDebuffInst(battle, unit.id().Value)) {
            // Instances that are destroyed or that came from elsewhere count as 0. The check for
            // the aura id has to stand before the read, since not every instance carries one.
            n += i->isEnabled() && i->hasBattleAuraEid() && i->battleAuraEid().Value == aura.id().Value;
        }
        return n;
    }
};

TEST_F(AuraSystemsTest, APlainAuraHoldsItsEffectsOnUnitsInItsInclusiveRangeOnly) {
    SetDelta(0.1f);
    Logic().hooks().createBuffInst = nullptr;  // real effect instances
    BattleEntity* owner = MakeStepUnit({.x = 10});
    BattleEntity* atEdge = MakeStepUnit({.x = 12});
    BattleEntity* beyond = MakeStepUnit({.x = 12.1f});
    BattleEntity* aura = Aura(*owner, GameEnums::AuraType::Aura, 10);
    Steps(1);
    // 12 - 10 is exactly the range of 2 and still counts; 12.1 is 2.1 away and does not.
    EXPECT_EQ(FromAura(*atEdge, *aura), 1u);
    EXPECT_EQ(FromAura(*beyond, *aura), 0u);
    Steps(1);
    EXPECT_EQ(FromAura(*atEdge, *aura), 1u);  // held, not stacked
    // Now 2.5 away: leaving the range must take the effect within one step, although the aura
    // itself lives on.
    atEdge->ReplacePosition(Battle::Vector2{12.5f, 0});
    Steps(1);
    EXPECT_EQ(FromAura(*atEdge, *aura), 0u);
}

TEST_F(AuraSystemsTest, AnEffectTakenFromAUnitInRangeIsGivenAgain) {
    SetDelta(0.1f);
    Logic().hooks().createBuffInst = nullptr;
    BattleEntity* owner = MakeStepUnit({.x = 10});
    BattleEntity* unit = MakeStepUnit({.x = 11});
    BattleEntity* aura = Aura(*owner, GameEnums::AuraType::Aura, 10);
    Steps(3);  // the aura has walked over the same holders more than once
    ASSERT_EQ(FromAura(*unit, *aura), 1u);
    // Taken by something other than the aura (a dispel, its own end): the aura gives it again.
    const std::vector<BattleEntity*> held =
        ContextsExtensions::GetEntitiesWithBattleActiveSkillBuffDebuffInst(battle, unit->id().Value);
    // Walks a copy of the list made beforehand, so removing instances cannot disturb the loop.
    for (BattleEntity* inst : held) {
        if (inst->hasBattleAuraEid() && inst->battleAuraEid().Value == aura->id().Value) Logic().RemoveSkillBuffInstE(*inst);
    }
    Steps(2);
    // Exactly one: the effect is back, and the second step did not add another.
    EXPECT_EQ(FromAura(*unit, *aura), 1u);
}

// An aura whose visits did nothing for some steps (every unit in range holds its effect, the
// others were refused) still reacts to each kind of change that alters what it reaches.
TEST_F(AuraSystemsTest, ASettledAuraStillReactsToWhatChangesItsReach) {
    // Each case starts the watched unit out of the aura's reach for one reason, and its change
    // lifts just that reason. The change receives both entities because either of them may be the
    // one that moves.
    struct Case {
        const char* name;
        bool nontargetable, outOfCombat;  // how the watched unit starts
        float startX;
        std::function<void(BattleEntity& aura, BattleEntity& watched)> change;
    };
    // The aura stands at 10 with range 2, so 11 and 11.5 are inside while 14 and 40 are outside.
    // In the last case it moves to 12.5 and covers 10.5 to 14.5, which takes in the watched unit
    // at 14 and keeps the holder at 11.
    const Case cases[] = {
        {"a refused unit can be targeted again", true, false, 11,
         [](BattleEntity&, BattleEntity& u) { u.RemoveBattleUnitStatusNontargetable(); }},
        {"a refused unit comes back into combat", false, true, 11,
         [](BattleEntity&, BattleEntity& u) { u.isBattleUnitStateCombat(true); }},
        {"a unit walks into range", false, false, 14,
         [](BattleEntity&, BattleEntity& u) { u.ReplacePosition(Battle::Vector2{11.5f, 0}); }},
        {"a unit far away lands in range", false, false, 40,
         [](BattleEntity&, BattleEntity& u) { u.ReplacePosition(Battle::Vector2{11.5f, 0}); }},
        {"the aura moves onto a unit", false, false, 14,
         [](BattleEntity& a, BattleEntity&) { a.ReplacePosition(Battle::Vector2{12.5f, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDelta(0.1f);
        Logic().hooks().createBuffInst = nullptr;
        BattleEntity* owner = MakeStepUnit({.x = 10});
        BattleEntity* holder = MakeStepUnit({.x = 11});
        BattleEntity* watched = MakeStepUnit({.x = c.startX, .combat = !c.outOfCombat});
        // Lasts far longer than the few steps of 0.1 s, so the status goes away only through the
        // case's change.
        if (c.nontargetable) watched->AddBattleUnitStatusNontargetable(100.0f);
        BattleEntity* aura = Aura(*owner, GameEnums::AuraType::Aura, 10);
        // Lets the aura settle: the holder has its effect and the watched unit has been passed
        // over several times before anything changes.
        Steps(4);
        ASSERT_EQ(FromAura(*holder, *aura), 1u);
        ASSERT_EQ(FromAura(*watched, *aura), 0u);
        c.change(*aura, *watched);
        Steps(1);
        EXPECT_EQ(FromAura(*watched, *aura), 1u);
        EXPECT_EQ(FromAura(*holder, *aura), 1u);  // not given twice
        // All cases share one battle, so leftovers would stand in the next aura's range. The extra
        // step lets the systems run once without them.
        for (BattleEntity* e : {owner, holder, watched, aura}) e->Destroy();
        Steps(1);
    }
}

// A unit made inside a settled aura's range gets its effect in the next step.
TEST_F(AuraSystemsTest, AUnitMadeInsideASettledAurasRangeGetsItsEffect) {
    SetDelta(0.1f);
    Logic().hooks().createBuffInst = nullptr;
    BattleEntity* owner = MakeStepUnit({.x = 10});
    BattleEntity* aura = Aura(*owner, GameEnums::AuraType::Aura, 10);
    Steps(4);
    BattleEntity* late = MakeStepUnit({.x = 9});
    Steps(1);
    EXPECT_EQ(FromAura(*late, *aura), 1u);
    // The owner stands in its own aura's range and holds one effect from it, which the arrival of
    // another unit must not double.
    EXPECT_EQ(FromAura(*owner, *aura), 1u);
}

// The hook for effect instances stays in place here, and the test reads the recorded requests in
// buffs instead of counting instances.
TEST_F(AuraSystemsTest, ABuffGeneratingAuraGivesAUnitItsSetOnlyOnce) {
    SetDelta(0.1f);
    BattleEntity* owner = MakeStepUnit({.x = 10});
    BattleEntity* unit = MakeStepUnit({.x = 11});
    Aura(*owner, GameEnums::AuraType::BuffGen, 10);
    Steps(1);
    const std::size_t first = buffs.size();
    EXPECT_GE(first, 1u);
    // 20 is 10 away from the aura, well outside. Coming back to 11 must not count as a first
    // visit.
    unit->ReplacePosition(Battle::Vector2{20, 0});
    Steps(1);
    unit->ReplacePosition(Battle::Vector2{11, 0});
    Steps(2);
    std::size_t forUnit = 0;
    // Counts by target, because the owner is in range too and may have entries of its own.
    for (const auto& b : buffs) forUnit += b.target == unit;
    EXPECT_EQ(forUnit, 1u);
}

TEST_F(AuraSystemsTest, AnAuraThatEndsTakesItsEffectsButNotItsShields) {
    SetDelta(0.1f);
    Logic().hooks().createBuffInst = nullptr;
    BattleEntity* owner = MakeStepUnit({.x = 10});
    BattleEntity* unit = MakeStepUnit({.x = 11});
    BattleEntity* aura = Aura(*owner, GameEnums::AuraType::Aura, 10);
    Steps(1);
    ASSERT_EQ(FromAura(*unit, *aura), 1u);
    BattleEntity* shield = Logic().GenerateShield(*unit, 100, 30.0f, "");
    // Ties the shield to the aura by hand, so the aura's end finds it under the same id as the
    // effect that must go. Its own 30 s are not over, so it has no other reason to end.
    shield->AddBattleAuraEid(aura->id().Value);
    aura->ReplaceTimer(0.0f);
    Steps(1);
    EXPECT_FALSE(aura->isEnabled());
    EXPECT_EQ(FromAura(*unit, *aura), 0u);
    EXPECT_TRUE(shield->isEnabled());
}

}  // namespace
}  // namespace BattleTest
