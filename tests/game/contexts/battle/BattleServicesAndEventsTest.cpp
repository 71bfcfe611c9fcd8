// The hand-written parts of the Battle context (service shortcuts, the skill cooltime
// bonus, the lose-HP steps) and the battle event feature as views and screens meet it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleEventSystems.h"
#include "game/base/ZRException.h"
#include "game/base/Log.h"
#include "game/contexts/battle/BattleConstants.h"
#include "game/contexts/battle/GameDataComponentEx.h"
#include "game/contexts/battle/LoseHPSteps.h"

namespace Battle {
// Stand-ins for the services of later subsystems: the context only holds pointers to them.
class LogicService {};
class EntityManageService {};
}  // namespace Battle
class EntityObjectLookup {};

namespace {

// Nothing is registered at first, so both shortcuts must throw, and the message must name the
// service as well as the context. Once registered, each shortcut returns the very address it was
// given.
TEST(BattleServices, ShortcutsHandOutTheRegisteredServicesAndNameAMissingOne) {
    BattleContext ctx("MainBattle");
    EXPECT_THROW(ctx.LogicService(), ZR::ZRException);
    try {
        ctx.ObjLookup();
        FAIL();
    } catch (const ZR::ZRException& e) {
        EXPECT_NE(std::string(e.what()).find("BattleObjectLookupService"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("MainBattle"), std::string::npos);
    }
    Battle::LogicService logic;
    Battle::EntityManageService manage;
    EntityObjectLookup lookup;
    ctx.ReplaceBattleLogicService(&logic);
    ctx.ReplaceBattleEntityManageService(&manage);
    ctx.ReplaceBattleObjectLookupService(&lookup);
    EXPECT_EQ(ctx.LogicService(), &logic);
    EXPECT_EQ(ctx.EntityManageService(), &manage);
    EXPECT_EQ(ctx.ObjLookup(), &lookup);
}

class SkillCooltimeBonus : public ::testing::Test {
protected:
    // The constant source is bound through a free function and would outlast the test. Left bound,
    // it would supply rates to the next test, and the check for an unbound constant would depend
    // on the order of the tests.
    void TearDown() override { Battle::SetConstantSource({}); }
};

TEST_F(SkillCooltimeBonus, IsTheBonusScaledByTheGameDataRate) {
    BattleContext ctx;
    BattleEntity* unit = ctx.CreateEntity();
    EXPECT_EQ(unit->GetUnitSkillCooltimeBonus(), 0.0f) << "no bonus component, no constant";
    unit->AddBattleUnitSkillCooltimeBonus(10.0f);
    EXPECT_EQ(unit->GetUnitSkillCooltimeBonus(), 0.0f) << "constant not bound";
    // Answers one key only, so a lookup under another name would give 0 and miss the expected 10 *
    // 0.5 = 5. These values are exact in binary, which lets the check compare floats for equality.
    Battle::SetConstantSource([](std::string_view key) { return key == "SKILL_COOLTIME_BONUS_RATE" ? 0.5f : 0.0f; });
    EXPECT_EQ(unit->GetUnitSkillCooltimeBonus(), 5.0f);
    Battle::SetConstantSource([](std::string_view) { return 0.0f; });  // game data without the key
    EXPECT_EQ(unit->GetUnitSkillCooltimeBonus(), 0.0f);
}

// The total is 100 divided by the whole part of HPPct. The current step is the percentage of hit
// points lost divided by HPPct, rounded down: at 25 and a rate of 0.51, 49 percent is lost and 49
// / 25 gives step 1. It uses the fraction of HPPct too, so it can exceed the total: 0.5 gives
// total 0 yet step 20.
TEST(LoseHPSteps, StepsAreWholePercentsOfHitPointsLost) {
    struct Case {
        float hpPct;
        float hpRate;
        int32_t total;
        int32_t step;
    };
    const Case cases[] = {
        {25.f, 0.5f, 4, 2}, {25.f, 0.51f, 4, 1}, {25.f, 1.f, 4, 0}, {25.f, 0.f, 4, 4},
        {30.f, 0.1f, 3, 3},  // 100 / 30 in integer division; 90 / 30
        {0.5f, 0.9f, 0, 20}, // whole part 0: no total; 10 / 0.5
        {0.f, 0.5f, 0, 0},   // no percentage: no step instead of a division by zero
    };
    for (const Case& c : cases) {
        Battle::Unit::PassiveEffect::LoseHPComponent effect;
        effect.HPPct = c.hpPct;
        EXPECT_EQ(Battle::Unit::PassiveEffect::GetTotalStepCount(effect), c.total) << c.hpPct;
        EXPECT_EQ(Battle::Unit::PassiveEffect::GetCurStepByHPRate(effect, c.hpRate), c.step)
            << c.hpPct << " at " << c.hpRate;
    }
}

struct Record {
    int value = 0;
};

// An Instance may hold a raw pointer, a shared pointer or the record by value, and GetInstance
// turns each into a plain pointer. Empty and null-pointer instances give null silently; another
// type gives null with a warning, so the list must still be empty before the string is stored.
TEST(GameDataComponentEx, ReadsTheRecordOrItsPointerAndLogsAnotherType) {
    std::vector<std::string> warnings;
    ZR::Log::BindWarning([&warnings](std::string_view m) { warnings.emplace_back(m); });
    const Record record{7};
    Battle::GameDataComponent component;
    using Battle::GameDataComponentEx::GetInstance;
    EXPECT_EQ(GetInstance<Record>(component), nullptr) << "empty";
    component.Instance = &record;
    EXPECT_EQ(GetInstance<Record>(component), &record);
    component.Instance = std::make_shared<const Record>(Record{8});
    EXPECT_EQ(GetInstance<Record>(component)->value, 8);
    component.Instance = Record{9};
    EXPECT_EQ(GetInstance<Record>(component)->value, 9);
    component.Instance = static_cast<const Record*>(nullptr);
    EXPECT_EQ(GetInstance<Record>(component), nullptr) << "a null record";
    EXPECT_TRUE(warnings.empty());
    component.Instance = std::string("not a record");
    EXPECT_EQ(GetInstance<Record>(component), nullptr);
    // The bound lambda refers to the local list, so it must be unbound before the test returns.
    // This comes ahead of the ASSERT, which leaves the function early when it fails.
    ZR::Log::BindWarning({});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Convert to (anonymous namespace)::Record has failed.");
}

// Records what the listeners of a few battle events hear.
struct Recorder : IBattleCurHPListener,
                  IBattleUnitStatusStunRemovedListener,
                  IBattleDeckAnyUnitHPListener,
                  IBattleEventUnitStunListener,
                  IBattleDestroyedListener {
    // The log is kept by reference, so it must outlive the recorder. Recorders that share one log
    // make the order between them visible, and the tag tells them apart.
    explicit Recorder(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void OnBattleCurHP(BattleEntity* e, int64_t value) override { Log(e, "hp " + std::to_string(value)); }
    void OnBattleUnitStatusStunRemoved(BattleEntity* e) override { Log(e, "stun removed"); }
    void OnBattleDeckAnyUnitHP(BattleEntity* e, int64_t value) override { Log(e, "deck hp " + std::to_string(value)); }
    void OnBattleEventUnitStun(BattleEntity* e) override { Log(e, "stunned"); }
    void OnBattleDestroyed(BattleEntity* e) override { Log(e, "destroyed"); }
    void Log(BattleEntity* e, const std::string& what) {
        log_.push_back(tag_ + std::to_string(e->creationIndex()) + " " + what);
    }
    std::vector<std::string>& log_;
    std::string tag_;
};

class BattleEvents : public ::testing::Test {
protected:
    // Member order matters: ctx is declared before feature, so it exists when feature is built on
    // it and is destroyed after it. The systems are activated before a test makes its changes, and
    // Step then delivers them.
    BattleEvents() : feature(ctx) { feature.ActivateReactiveSystems(); }
    void Step() { feature.Execute(); }

    BattleContext ctx{"MainBattle"};
    BattleEventSystems feature;
    std::vector<std::string> log;
};

TEST_F(BattleEvents, TheFeatureHoldsEveryEventSystem) { EXPECT_EQ(feature.count(), 131u); }

// Changes between two steps collapse into one call with the latest value, so 1 and 2 are not
// heard. The last value exceeds 32 bits and would be cut if a stage narrowed it. Adding and
// replacing the stun must stay silent for the removal listener.
TEST_F(BattleEvents, SelfEventsHearTheLastValueOnceAndRemovalsOnlyOnRemoval) {
    Recorder r(log, "");
    BattleEntity* unit = ctx.CreateEntity();
    unit->AddBattleCurHPListener(&r);
    unit->AddBattleUnitStatusStunRemovedListener(&r);
    unit->ReplaceBattleCurHP(1);
    unit->ReplaceBattleCurHP(2);
    unit->ReplaceBattleCurHP(5'000'000'000);
    unit->AddBattleUnitStatusStun(1.0f);
    unit->ReplaceBattleUnitStatusStun(2.0f);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"0 hp 5000000000"}));
    log.clear();
    unit->RemoveBattleUnitStatusStun();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"0 stun removed"}));
}

TEST_F(BattleEvents, AFlagEventIsRaisedAgainByClearingAndSettingIt) {
    Recorder r(log, "");
    BattleEntity* unit = ctx.CreateEntity();
    unit->AddBattleEventUnitStunListener(&r);
    unit->isBattleEventUnitStun(true);
    Step();
    unit->isBattleEventUnitStun(true);  // still set: nothing new
    Step();
    // Clearing and setting within one step still counts as a new raise, though the flag ends as it
    // began.
    unit->isBattleEventUnitStun(false);
    unit->isBattleEventUnitStun(true);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"0 stunned", "0 stunned"}));
}

TEST_F(BattleEvents, AnyEventsReachEveryListenerEntityInOrder) {
    Recorder ui(log, "ui:"), panel(log, "panel:");
    BattleEntity* listenerA = ctx.CreateEntity();
    listenerA->AddBattleDeckAnyUnitHPListener(&ui);
    BattleEntity* listenerB = ctx.CreateEntity();
    listenerB->AddBattleDeckAnyUnitHPListener(&panel);
    // The listeners took creation indices 0 and 1, so these units get 2, 3 and 4. A unit's change
    // goes to both listeners before the next unit's does.
    for (int64_t hp : {10, 20, 30}) ctx.CreateEntity()->AddBattleDeckUnitHP(hp);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"ui:2 deck hp 10", "panel:2 deck hp 10", "ui:3 deck hp 20",
                                             "panel:3 deck hp 20", "ui:4 deck hp 30", "panel:4 deck hp 30"}));
}

TEST_F(BattleEvents, TheDestroyedEventComesAfterEveryOtherEventOfTheStep) {
    Recorder r(log, "");
    BattleEntity* unit = ctx.CreateEntity();
    unit->AddBattleDestroyedListener(&r);
    unit->AddBattleCurHPListener(&r);
    // The flag is set before the hit points change, yet it is heard last: delivery follows the
    // order of the systems, not that of the changes.
    unit->isBattleDestroyed(true);
    unit->ReplaceBattleCurHP(0);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"0 hp 0", "0 destroyed"}));
}

TEST_F(BattleEvents, TwoBattlesDeliverOnlyTheirOwnChanges) {
    BattleContext arena("ArenaBattle");
    BattleEventSystems arenaFeature(arena);
    arenaFeature.ActivateReactiveSystems();
    Recorder mainUi(log, "main:"), arenaUi(log, "arena:");
    ctx.CreateEntity()->AddBattleDeckAnyUnitHPListener(&mainUi);
    arena.CreateEntity()->AddBattleDeckAnyUnitHPListener(&arenaUi);
    // Indices count per context: the arena's listener is 0 and this unit is 1. The main battle's
    // step runs first and must add nothing to the shared log.
    arena.CreateEntity()->AddBattleDeckUnitHP(7);
    Step();
    arenaFeature.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"arena:1 deck hp 7"}));
}

}  // namespace
