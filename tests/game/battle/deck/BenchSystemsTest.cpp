// Bench heals and cooltime cuts, bench revives and their timers, the deck HP mirrors and the
// removal of expired loot drops.
#include <memory>

#include "DeckFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/deck/BenchSystems.h"

namespace BattleTest {
namespace {

using namespace Battle::Deck;
using GameEnums::TeamType;

// The systems under test react to component changes, so the tests activate a system first, then
// change the entities it watches, and then execute it. The factories return the general system
// interface, which is why the helpers cast.
class BenchSystemsTest : public DeckFixture {
protected:
    BenchSystemsTest() {
        // The heal and cooltime tests run on these numbers. A bench unit at or above 90 % of its
        // maximum gets no heal, and a run-out interval is refilled by 5 or 4 seconds.
        constants["OFD_HP_RECOVER_MAX_PCT"] = 90.0f;
        constants["OFD_INTERVAL_HP_RECOVER"] = 5.0f;
        constants["OFD_INTERVAL_COOL_REDUCE"] = 4.0f;
        constants["OFD_INTERVAL_REVIVE"] = 6.0f;
        constants["OFD_REVIVE_COOLTIME"] = 20.0f;
    }
    // Takes ownership and hands it back, so a system can be built and activated in one expression.
    // The cast to a reference throws std::bad_cast when the system is not reactive, which fails
    // the test at its cause.
    std::unique_ptr<Ecs::ISystem> Activated(std::unique_ptr<Ecs::ISystem> system) {
        dynamic_cast<Ecs::IReactiveSystem&>(*system).Activate();
        return system;
    }
    // Unlike the fixture's Run, this leaves entities flagged as destroyed in place, so a test can
    // still read the flag afterwards.
    void Exec(const std::unique_ptr<Ecs::ISystem>& system) { dynamic_cast<Ecs::IExecuteSystem&>(*system).Execute(); }
    // Sets the two flags that mark a global bench effect. The caller adds the component with the
    // effect's value and, for the heal and the cooltime cut, the interval that counts down.
    BattleEntity* BenchEffect() {
        BattleEntity* e = battle.CreateEntity();
        e->isBattleDeckPassiveEffectOutFieldInst(true);
        e->isBattleUnitPassiveEffectGlobalApplyType(true);
        return e;
    }
};

TEST_F(BenchSystemsTest, TheBenchHealStopsAtTheCapFloorsAndNeverPassesTheMaximum) {
    struct Case {
        std::int64_t hp, maxHP;
        float pct;
        std::int64_t after;
    };
    const Case cases[] = {
        {950, 1000, 30, 950},  // at 95 % with a cap of 90 %: not healed
        {500, 1000, 30, 800},  // 30 % of the maximum
        {500, 999, 30, 799},   // floor(299.7)
        {850, 1000, 30, 1000}, // below the cap, but never above the maximum
        {0, 1000, 30, 0},      // fallen units are not healed
    };
    std::vector<std::int32_t> bench;
    for (const Case& c : cases) bench.push_back(MakeDeckUnit(kTank, c.hp, c.maxHP));
    // An empty slot among the units: the heal has to step over -1 instead of looking up a deck
    // unit for it.
    bench.push_back(-1);
    MakeLists(TeamType::User, {}, bench);
    // At 100 of 1000 HP this unit lies well below the cap and would rise to 400, so an unchanged
    // 100 shows that the team was skipped.
    const std::int32_t enemyBench = MakeDeckUnit(kTank, 100);
    MakeLists(TeamType::Enemy, {}, {enemyBench});
    auto heal = Activated(MakeOutFieldDeckPassiveEffectHPRecoverSystem(Step()));
    BattleEntity* effect = BenchEffect();
    effect->AddBattleDeckPassiveEffectOutFieldHPRecover(30.0f);
    // Still positive, so the first execution must leave the HP alone. The check reads bench[1]
    // because its 500 HP would visibly become 800.
    effect->AddBattleDeckPassiveEffectOutFieldHPRecoverGlobalInterval(0.5f);
    Exec(heal);
    EXPECT_EQ(Deck(bench[1])->battleDeckUnitHP().Value, 500) << "the interval has not run out";
    // Stands for a timer that ran a quarter second past zero. The system adds the full interval to
    // it, -0.25 + 5 = 4.75, so the average pace holds.
    effect->ReplaceBattleDeckPassiveEffectOutFieldHPRecoverGlobalInterval(-0.25f);
    Exec(heal);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Deck(bench[i])->battleDeckUnitHP().Value, cases[i].after) << "case " << i;
    }
    EXPECT_EQ(Deck(enemyBench)->battleDeckUnitHP().Value, 100) << "only the user bench";
    EXPECT_FLOAT_EQ(effect->battleDeckPassiveEffectOutFieldHPRecoverGlobalInterval().Value, 4.75f)
        << "the overshoot shortens the next interval";
}

TEST_F(BenchSystemsTest, TheCooltimeCutNeverGoesBelowZeroAndSkipsFallenUnits) {
    const std::int32_t a = MakeDeckUnit(kTank, 500);
    const std::int32_t b = MakeDeckUnit(kTank, 500);
    const std::int32_t fallen = MakeDeckUnit(kTank, 0);
    // Has no skill timer at all: the cut must not add one to a living unit that is not cooling
    // down.
    const std::int32_t none = MakeDeckUnit(kTank, 500);
    Deck(a)->AddBattleDeckTimerSkillCooltime(5.0f);
    Deck(b)->AddBattleDeckTimerSkillCooltime(1.0f);
    Deck(fallen)->AddBattleDeckTimerSkillCooltime(5.0f);
    MakeLists(TeamType::User, {}, {a, b, fallen, none});
    auto cut = Activated(MakeOutFieldDeckPassiveEffectCoolReduceSystem(Step()));
    BattleEntity* effect = BenchEffect();
    // A cut of 2 seconds turns 5 into 3, while 1 would become -1 and is held at 0.
    effect->AddBattleDeckPassiveEffectOutFieldCoolReduce(2.0f);
    // An interval of exactly 0 already counts as run out, and the refill is then the plain 4
    // seconds.
    effect->AddBattleDeckPassiveEffectOutFieldCoolReduceGlobalInterval(0.0f);
    Exec(cut);
    EXPECT_FLOAT_EQ(Deck(a)->battleDeckTimerSkillCooltime().Value, 3.0f);
    EXPECT_FLOAT_EQ(Deck(b)->battleDeckTimerSkillCooltime().Value, 0.0f);
    EXPECT_FLOAT_EQ(Deck(fallen)->battleDeckTimerSkillCooltime().Value, 5.0f);
    EXPECT_FALSE(Deck(none)->hasBattleDeckTimerSkillCooltime());
    EXPECT_FLOAT_EQ(effect->battleDeckPassiveEffectOutFieldCoolReduceGlobalInterval().Value, 4.0f);
}

TEST_F(BenchSystemsTest, AFallenBenchUnitRevivesAfterItsCountdownAndThenWaitsForItsCooldown) {
    const std::int32_t fallen = MakeDeckUnit(kTank, 0, 1000, false);
    const std::int32_t enemyFallen = MakeDeckUnit(kTank, 0);
    MakeLists(TeamType::User, {fallen}, {-1});
    MakeLists(TeamType::Enemy, {}, {enemyFallen});
    // The id 77 belongs to no unit here. It shows at the end that a revive takes its own unit's id
    // out of the set and leaves the others.
    battle.ReplaceBattlePersevereTriggeredWorldUnitEids(std::unordered_set<std::int32_t>{fallen, 77});
    auto arm = Activated(MakeOutFieldUnitAddReviveTimerSystem(Step()));
    auto disarm = Activated(MakeInFieldUnitRemoveReviveTimerSystem(Step()));
    auto revive = Activated(MakeOutFieldDeckPassiveEffectReviveSystem(Step()));
    // Runs the three systems in a fixed order: timers are added, then removed for units in field
    // slots, and then the run-out ones revive.
    auto runAll = [&] {
        Exec(arm);
        Exec(disarm);
        Exec(revive);
    };

    // Without a revive effect nothing is armed.
    BattleEntity* bench = Service().GetOutFieldUnitsEntity(TeamType::User);
    // Replacing the list is the change that makes the arming system look at the bench. The lists
    // are written directly, without a retreat request.
    bench->ReplaceBattleDeckOutFieldUnits(std::vector<std::int32_t>{fallen});
    runAll();
    EXPECT_FALSE(Deck(fallen)->hasBattleDeckPassiveEffectOutFieldReviveInterval());

    BenchEffect()->AddBattleDeckPassiveEffectOutFieldRevive(40.0f);
    // The earlier change was used up by the run without an effect, so the same list is written
    // again to trigger a new look.
    bench->ReplaceBattleDeckOutFieldUnits(std::vector<std::int32_t>{fallen});
    Service().GetOutFieldUnitsEntity(TeamType::Enemy)->ReplaceBattleDeckOutFieldUnits(std::vector<std::int32_t>{enemyFallen});
    runAll();
    ASSERT_TRUE(Deck(fallen)->hasBattleDeckPassiveEffectOutFieldReviveInterval());
    EXPECT_FLOAT_EQ(Deck(fallen)->battleDeckPassiveEffectOutFieldReviveInterval().Value, 6.0f);
    EXPECT_FALSE(Deck(enemyFallen)->hasBattleDeckPassiveEffectOutFieldReviveInterval()) << "enemy lists are skipped";

    // Put back into a field slot: the countdown stops.
    Service().GetInFieldUnitsEntity(TeamType::User)->ReplaceBattleDeckInFieldUnits(std::vector<std::int32_t>{fallen});
    runAll();
    EXPECT_FALSE(Deck(fallen)->hasBattleDeckPassiveEffectOutFieldReviveInterval());

    // Back on the bench with a cooldown still running: it waits, looked at every step.
    Deck(fallen)->ReplaceBattleDeckTimerOFDReviveCooltime(1.0f);
    bench->ReplaceBattleDeckOutFieldUnits(std::vector<std::int32_t>{fallen});
    runAll();
    // The countdown has run out, but 1 second of revive cooldown is left. HP stays at 0 and the
    // timer component is kept, so the unit is looked at again in the next run.
    Deck(fallen)->ReplaceBattleDeckPassiveEffectOutFieldReviveInterval(-0.1f);
    runAll();
    EXPECT_EQ(Deck(fallen)->battleDeckUnitHP().Value, 0);
    EXPECT_TRUE(Deck(fallen)->hasBattleDeckPassiveEffectOutFieldReviveInterval());
    // With the cooldown at 0 and the countdown still at -0.1, the next run revives without another
    // change to the list.
    Deck(fallen)->ReplaceBattleDeckTimerOFDReviveCooltime(0.0f);
    runAll();
    // 40 % of the maximum of 1000.
    EXPECT_EQ(Deck(fallen)->battleDeckUnitHP().Value, 400);
    // The 8 seconds are the maximum skill cooltime that MakeDeckUnit sets, so a revived unit
    // starts with its skill uncharged.
    EXPECT_FLOAT_EQ(Deck(fallen)->battleDeckTimerSkillCooltime().Value, 8.0f) << "a full skill cooltime";
    EXPECT_FALSE(Deck(fallen)->hasBattleDeckPassiveEffectOutFieldReviveInterval());
    // The revive starts its own cooldown, taken from OFD_REVIVE_COOLTIME, which holds back the
    // next revive.
    EXPECT_FLOAT_EQ(Deck(fallen)->battleDeckTimerOFDReviveCooltime().Value, 20.0f);
    EXPECT_EQ(battle.battlePersevereTriggeredWorldUnitEids().Eids, (std::unordered_set<std::int32_t>{77}));
}

TEST_F(BenchSystemsTest, TheDeckMirrorsTheFieldUnitsHPAndAFallenUnitCarriesNoJoinCooltime) {
    const std::int32_t a = MakeDeckUnit(kTank, 1000, 1000, false);
    // A running join cooltime, to tell a plain HP change, which keeps the 7 seconds, from a fall,
    // which clears them.
    Deck(a)->ReplaceBattleDeckTimerJoinCooltime(7.0f);
    auto hp = Activated(MakeDeckUnitHPSystem(Step()));
    auto maxHP = Activated(MakeDeckUnitMaxHPSystem(Step()));
    // The field unit's maximum of 1200 differs from the deck unit's 1000, so the copy of the
    // maximum is visible too.
    BattleEntity* unit = FieldUnit(a, {.hp = 1000, .maxHP = 1200});
    unit->ReplaceBattleCurHP(640);
    Exec(hp);
    Exec(maxHP);
    EXPECT_EQ(Deck(a)->battleDeckUnitHP().Value, 640);
    EXPECT_EQ(Deck(a)->battleDeckUnitMaxHP().Value, 1200);
    EXPECT_FLOAT_EQ(Deck(a)->battleDeckTimerJoinCooltime().Value, 7.0f);
    // Only the HP system runs after this, so it is the one that sets the join cooltime to 0.
    unit->ReplaceBattleCurHP(0);
    Exec(hp);
    EXPECT_EQ(Deck(a)->battleDeckUnitHP().Value, 0);
    EXPECT_FLOAT_EQ(Deck(a)->battleDeckTimerJoinCooltime().Value, 0.0f);
}

TEST_F(BenchSystemsTest, ALootDropIsRemovedOnceItsLifetimeRanOut) {
    auto remove = Activated(MakeDropItemRemoveSystem(Step()));
    BattleEntity* drop = battle.CreateEntity();
    drop->AddBattleDropItem(GameEnums::BattleDrop{}, Battle::Vector2{}, 1.0f, 0.0f, "");
    drop->AddTimer(0.5f);
    // Half a second is left, so the drop stays.
    Exec(remove);
    EXPECT_FALSE(drop->isBattleDestroyed());
    // The limit is inclusive: a timer at exactly 0 is enough for removal.
    drop->ReplaceTimer(0.0f);
    Exec(remove);
    EXPECT_TRUE(drop->isBattleDestroyed());
}

}  // namespace
}  // namespace BattleTest
