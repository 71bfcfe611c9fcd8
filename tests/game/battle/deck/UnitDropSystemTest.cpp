// The drop-in of queued bench units.
#include "DeckFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/deck/UnitDropSystem.h"

namespace BattleTest {
namespace {

using Battle::Deck::UnitDropSystem;
using GameEnums::TeamType;

// Checks when queued bench units land, where, and which values they take over from the bench. A
// typical test makes a spawner and a dropper for one team, queues drops by world eid, sets the
// length of the battle step and runs the system once per step. Landed then finds the new unit by
// the same world eid, while the dropper's two parallel lists, drops and delays, show what still
// waits.
class UnitDropSystemTest : public DeckFixture {
protected:
    // Copies both lists, extends the copies and replaces the component with them, so a drop and
    // its delay are added together. With -1 as the target, the unit lands at last itself.
    void Queue(BattleEntity& dropper, std::int32_t worldEid, std::int32_t target, Battle::Vector2 last, float delay = 0.88f) {
        auto drops = dropper.battleUnitDropper().UnitDropList;
        auto delays = dropper.battleUnitDropper().UnitDropDelay;
        Battle::UnitDropData d;
        d.WorldEid = worldEid;
        d.DropTargetUnitEid = target;
        d.DropTargetLastPos = last;
        drops.push_back(d);
        delays.push_back(delay);
        dropper.ReplaceBattleUnitDropper(std::move(drops), std::move(delays));
    }
    BattleEntity* Landed(std::int32_t worldEid) { return ContextsExtensions::GetEntityWithBattleUnitWorldEid(battle, worldEid); }
};

TEST_F(UnitDropSystemTest, ADropLandsOnceTheUnpausedTimeReachesItsDelay) {
    MakeSpawner(TeamType::User, 0.0f);
    BattleEntity* dropper = MakeDropper(TeamType::User);
    const std::int32_t a = MakeDeckUnit(kTank, 600);
    Queue(*dropper, a, -1, {3.0f, 12.0f});
    UnitDropSystem drop(Step());
    SetDelta(0.5f);
    Run(drop);
    // Runs of length 0 must not bring the drop closer: 0.5 + 0 + 0 + 0.37 = 0.87, just short of
    // the default delay of 0.88.
    SetDelta(0.0f);  // paused
    Run(drop);
    Run(drop);
    SetDelta(0.37f);
    Run(drop);
    EXPECT_EQ(Landed(a), nullptr) << "0.87 s of battle time";
    EXPECT_EQ(dropper->battleUnitDropper().UnitDropList.size(), 1u);
    SetDelta(0.02f);
    Run(drop);
    ASSERT_NE(Landed(a), nullptr);
    EXPECT_TRUE(dropper->battleUnitDropper().UnitDropList.empty());
    EXPECT_TRUE(dropper->battleUnitDropper().UnitDropDelay.empty());
}

// Lists of unequal length pair what they can: the drop that lands goes, the entries past the
// shorter list are kept as they were.
TEST_F(UnitDropSystemTest, ALandingKeepsTheEntriesPastTheShorterList) {
    MakeSpawner(TeamType::User, 0.0f);
    BattleEntity* dropper = MakeDropper(TeamType::User);
    const std::int32_t a = MakeDeckUnit(kTank, 600);
    const std::int32_t b = MakeDeckUnit(kTank, 600);
    Queue(*dropper, a, -1, {3.0f, 12.0f}, 0.0f);
    Queue(*dropper, b, -1, {3.0f, 12.0f}, 0.0f);
    // Taking one delay off leaves two drops and a single delay of 0, so a is paired with it and b
    // has no partner.
    auto delays = dropper->battleUnitDropper().UnitDropDelay;
    delays.pop_back();
    dropper->ReplaceBattleUnitDropper(dropper->battleUnitDropper().UnitDropList, std::move(delays));
    UnitDropSystem drop(Step());
    SetDelta(0.1f);
    Run(drop);
    EXPECT_NE(Landed(a), nullptr);
    EXPECT_EQ(Landed(b), nullptr) << "a drop without a delay never falls due";
    ASSERT_EQ(dropper->battleUnitDropper().UnitDropList.size(), 1u);
    EXPECT_EQ(dropper->battleUnitDropper().UnitDropList[0].WorldEid, b);
    EXPECT_TRUE(dropper->battleUnitDropper().UnitDropDelay.empty());
}

// The landing x is the target's x moved by c towards the dropper's side, with the spawner's x as
// the limit. For User that is max(2 - 1.5, spawner): 0.5 with the spawner at 0, but 1 with it at
// 1. For Enemy it is min(2 + 1.5, spawner): 3.5 with the spawner at 14, but 3 with it at 3. If the
// target is gone, the remembered 2 is taken as it is.
TEST_F(UnitDropSystemTest, TheLandingXIsTakenInFrontOfTheTargetButNeverBehindTheSpawner) {
    struct Case {
        TeamType team;
        float spawnerX;
        bool targetAlive;
        float x;
    };
    // c = ((0.4 + 0.1) x 1.1 + 0.4 + range 1.05) x 0.75 = 1.5 with the target in combat.
    const Case cases[] = {
        {TeamType::User, 1.0f, true, 1.0f},  {TeamType::User, 0.0f, true, 0.5f},
        {TeamType::User, 0.0f, false, 2.0f}, {TeamType::Enemy, 14.0f, true, 3.5f},
        {TeamType::Enemy, 3.0f, true, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spawner " << c.spawnerX << (c.targetAlive ? "" : ", target gone"));
        BattleEntity* spawner = MakeSpawner(c.team, c.spawnerX);
        BattleEntity* dropper = MakeDropper(c.team);
        const std::int32_t a = MakeDeckUnit(kTank, 600);
        BattleEntity* target = MakeUnit({.team = c.team == TeamType::User ? TeamType::Enemy : TeamType::User,
                                         .x = 2.0f, .radius = 0.4f});
        const std::int32_t targetEid = target->id().Value;
        if (!c.targetAlive) target->Destroy();
        Queue(*dropper, a, targetEid, {2.0f, 11.0f}, 0.0f);
        factory.atkRange = 1.05f;
        UnitDropSystem drop(Step());
        SetDelta(0.1f);
        Run(drop);
        BattleEntity* unit = Landed(a);
        ASSERT_NE(unit, nullptr);
        EXPECT_FLOAT_EQ(unit->position().Value.x, c.x);
        EXPECT_FLOAT_EQ(unit->position().Value.y, 11.0f);
        // The next case needs a field with a single spawner and dropper. A target destroyed before
        // the drop must not be destroyed again.
        for (BattleEntity* e : {spawner, dropper}) e->Destroy();
        if (c.targetAlive) target->Destroy();
        unit->Destroy();
    }
}

TEST_F(UnitDropSystemTest, TheNewUnitTakesTheBenchHPAndCooltimeAndMayAttackAtOnce) {
    MakeSpawner(TeamType::User, 0.0f);
    BattleEntity* dropper = MakeDropper(TeamType::User);
    const std::int32_t benched = MakeDeckUnit(kTank, 420);
    Deck(benched)->AddBattleDeckTimerSkillCooltime(1.25f);
    const std::int32_t noDeck = MakeWorldUnit(kMage)->id().Value;
    Queue(*dropper, benched, -1, {3.0f, 12.0f}, 0.1f);
    // The shorter delay is queued second, yet both fall due in this step, so landing follows the
    // queue and not the delays. A delay equal to the step, 0.1, is already due.
    Queue(*dropper, noDeck, -1, {4.0f, 11.0f}, 0.05f);
    UnitDropSystem drop(Step());
    SetDelta(0.1f);
    Run(drop);
    EXPECT_EQ(factory.made, (std::vector<std::string>{kTank, kMage})) << "both land in queue order";

    BattleEntity* unit = Landed(benched);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->position().Value, (Battle::Vector2{3.0f, 12.0f}));
    EXPECT_TRUE(unit->isBattleUnitCreatedFromOutField());
    EXPECT_FALSE(unit->hasBattleUnitInitialMoveSpeedBoost());
    EXPECT_FLOAT_EQ(unit->battleUnitDeckSkillBonus().BonusRate, 0.3f);
    // 420 and 1.25 come from the deck entity, where the unit without one keeps 1000 and 5; the
    // attack delay is 0 instead of 1.
    EXPECT_EQ(unit->battleCurHP().Value, 420);
    EXPECT_FLOAT_EQ(unit->battleActiveSkillCooltime().Value, 1.25f);
    EXPECT_FLOAT_EQ(unit->battleTimerUnitAtkDelay().Value, 0.0f);
    EXPECT_FALSE(Deck(benched)->hasBattleDeckTimerSkillCooltime()) << "the bench timer is handed over";

    BattleEntity* other = Landed(noDeck);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->battleCurHP().Value, 1000) << "no bench entity: the values it was created with";
    EXPECT_FLOAT_EQ(other->battleActiveSkillCooltime().Value, 5.0f);
    EXPECT_FLOAT_EQ(other->battleTimerUnitAtkDelay().Value, 1.0f);
}

TEST_F(UnitDropSystemTest, ADropperWithoutASpawnerKeepsItsDrops) {
    BattleEntity* dropper = MakeDropper(TeamType::Enemy);
    const std::int32_t a = MakeDeckUnit(kTank, 600);
    // A delay of 0 is due at once, so it is the missing spawner that holds the drop back.
    Queue(*dropper, a, -1, {3.0f, 12.0f}, 0.0f);
    UnitDropSystem drop(Step());
    Run(drop);
    EXPECT_EQ(Landed(a), nullptr);
    EXPECT_EQ(dropper->battleUnitDropper().UnitDropList.size(), 1u);
}

}  // namespace
}  // namespace BattleTest

namespace BattleTest {
namespace {

TEST_F(UnitDropSystemTest, ADropWaitsWhileTheUnitsOldBodyIsStillOnTheField) {
    MakeSpawner(TeamType::User, 0.0f);
    BattleEntity* dropper = MakeDropper(TeamType::User);
    const std::int32_t a = MakeDeckUnit(kTank, 600);
    BattleEntity* old = FieldUnit(a, {.x = 2, .hp = 0, .combat = false});
    Queue(*dropper, a, -1, {3.0f, 12.0f}, 0.1f);
    UnitDropSystem drop(Step());
    SetDelta(0.2f);
    Run(drop);
    // The factory's record is asked instead of Landed, which searches by world eid and could find
    // the old body.
    EXPECT_TRUE(factory.made.empty());
    EXPECT_EQ(dropper->battleUnitDropper().UnitDropList.size(), 1u);
    old->Destroy();
    // The delay has already run out, so the first run without the old body lands the unit.
    Run(drop);
    ASSERT_NE(Landed(a), nullptr);
    EXPECT_TRUE(dropper->battleUnitDropper().UnitDropList.empty());
}

}  // namespace
}  // namespace BattleTest
