// Join, retreat and swap requests, and the deck AI's picks.
#include "DeckFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/deck/DeckSystems.h"
#include "game/battle/deck/UnitDropSystem.h"

namespace BattleTest {
namespace {

using Battle::Deck::BattleDeckAIReactiveSystem;
using Battle::Deck::BattleUnitJoinSystem;
using Battle::Deck::BattleUnitRetreatSystem;
using Battle::Deck::BattleUnitSwapSystem;
using GameEnums::TeamType;

// Requests are entities of their own: a helper creates one, and nothing happens until the matching
// system runs. Each test makes its slot lists first, since the systems look units and slots up
// there.
class DeckSystemsTest : public DeckFixture {
protected:
    DeckSystemsTest() {
        // Joins and swaps queue drops in Combat, so that is the default here. Tests of the other
        // states switch it off.
        SetCombat(true);
        // Its x of 1.5 is the landing column when there is no opponent to aim at.
        spawner = MakeSpawner(TeamType::User, 1.5f);
        dropper = MakeDropper(TeamType::User);
    }
    // The slot is an index into the field list. The unit's place on the bench is not named and has
    // to be found by the system.
    void Join(std::int32_t worldEid, std::int32_t slot) {
        battle.CreateEntity()->AddBattleProxyJoinUnit(worldEid, slot, TeamType::User);
    }
    // The first index is the field slot being left, the second the bench slot to fill.
    void Retreat(std::int32_t worldEid, std::int32_t slot, std::int32_t dst) {
        battle.CreateEntity()->AddBattleProxyRetreatUnit(worldEid, slot, dst, TeamType::User);
    }
    // Names two units and no slots: the source must stand in a field slot and the destination on
    // the bench.
    void Swap(std::int32_t src, std::int32_t dst) { battle.CreateEntity()->AddBattleProxySwapUnit(TeamType::User, src, dst); }
    // Fetches the dropper's component at each call, so a test sees the queue as the latest run
    // left it.
    const std::vector<Battle::UnitDropData>& Drops() { return dropper->battleUnitDropper().UnitDropList; }
    std::size_t Pending(const Ecs::Matcher& m) { return battle.GetGroup(m).count(); }

    BattleEntity* spawner;
    BattleEntity* dropper;
};

TEST_F(DeckSystemsTest, AJoinInCombatQueuesADropInFrontOfTheOpposingFront) {
    const std::int32_t a = MakeDeckUnit(kTank, 600);
    const std::int32_t field = MakeDeckUnit(kMage, 1000, 1000, false);
    // The joining unit leaves -1 behind in bench slot 1. Slots are never erased, so the positions
    // of the others hold.
    MakeLists(TeamType::User, {field, -1}, {-1, a});
    FieldUnit(field, {.x = 3});
    MakeUnit({.team = TeamType::Enemy, .x = 8});
    // Nearer to the user's side than the enemy at x 8, so this one is the front and becomes the
    // target.
    BattleEntity* front = MakeUnit({.team = TeamType::Enemy, .x = 6, .radius = 0.5f});
    BattleUnitJoinSystem join(Step(), false, Geometry());
    Join(a, 1);
    Run(join);

    EXPECT_EQ(FieldList(), (std::vector<std::int32_t>{field, a}));
    EXPECT_EQ(BenchList(), (std::vector<std::int32_t>{-1, -1}));
    EXPECT_FALSE(Deck(a)->isBattleDeckOutField());
    EXPECT_TRUE(Deck(a)->isBattleDeckFlagJoined());
    EXPECT_FLOAT_EQ(Deck(a)->battleDeckTimerJoinCooltime().Value, 10.0f);
    EXPECT_FLOAT_EQ(Deck(a)->battleDeckMaxJoinCooltime().Value, 10.0f);
    ASSERT_EQ(Drops().size(), 1u);
    EXPECT_EQ(Drops()[0].WorldEid, a);
    // The drop keeps the target's id along with its last position, here the target's own x and not
    // the place in front of it.
    EXPECT_EQ(Drops()[0].DropTargetUnitEid, front->id().Value);
    EXPECT_EQ(Drops()[0].DropTargetLastPos, (Battle::Vector2{6.0f, 12.0f})) << "the target's x, the joining row's y";
    EXPECT_EQ(dropper->battleUnitDropper().UnitDropDelay, std::vector<float>{0.88f});
    EXPECT_EQ(Entered(), 1);
    // The distance kept from the target, with 0.5 as its radius: (0.6 * 1.1 + 0.4) * 0.75 = 0.795.
    // The warp effect thus appears at x 5.205, while the queued position stays at 6.
    const float l = ((0.5f + 0.1f) * 1.1f + 0.4f + 0.0f) * 0.75f;
    ASSERT_EQ(warps.size(), 1u);
    EXPECT_FLOAT_EQ(warps[0].x, 6.0f - l);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"CARD_CHANGE_0"});
    EXPECT_EQ(Pending(BattleMatcher::BattleProxyJoinUnit()), 0u);
}

TEST_F(DeckSystemsTest, AJoinWhilePausedWaitsAndAFallenOrOutOfCombatJoinQueuesNothing) {
    // `cooltime` is the expected result: a fallen unit gets no join cooltime, whereas a living one
    // gets it outside Combat too, even though nothing is dropped.
    struct Case {
        const char* name;
        std::int64_t hp;
        bool combat;
        bool cooltime;
    };
    for (const Case& c : {Case{"fallen", 0, true, false}, Case{"in Ready", 500, false, true}}) {
        SCOPED_TRACE(c.name);
        const std::int32_t a = MakeDeckUnit(kTank, c.hp);
        MakeLists(TeamType::User, {-1}, {a});
        MakeUnit({.team = TeamType::Enemy, .x = 6});
        SetCombat(c.combat);
        BattleUnitJoinSystem join(Step(), false, Geometry());
        SetPaused(true);
        Join(a, 0);
        // The request must survive this run, because the unpaused run below serves it without a
        // new one.
        Run(join);
        EXPECT_EQ(FieldList(), std::vector<std::int32_t>{-1}) << "paused: untouched";
        EXPECT_EQ(Pending(BattleMatcher::BattleProxyJoinUnit()), 1u);
        SetPaused(false);
        Run(join);
        EXPECT_EQ(FieldList(), std::vector<std::int32_t>{a});
        EXPECT_EQ(BenchList(), std::vector<std::int32_t>{-1});
        EXPECT_FALSE(Deck(a)->isBattleDeckOutField());
        // MakeDeckUnit starts the timer at 0, so a value above 0 can come from the join alone.
        EXPECT_EQ(Deck(a)->battleDeckTimerJoinCooltime().Value > 0.0f, c.cooltime);
        EXPECT_TRUE(Drops().empty());
        EXPECT_EQ(Entered(), 0);
        EXPECT_TRUE(warps.empty());
        EXPECT_TRUE(Sounds().empty());
        // The next case makes its own lists for the same team, so the old lists and units must go
        // first. The spawner and the dropper stay, since the constructor made them once for both
        // cases.
        for (BattleEntity* e : battle.GetEntities()) {
            if (e->hasBattleDeckUnit() || e->hasBattleDeckInFieldUnits() || e->hasBattleDeckOutFieldUnits() || e->isBattleUnit()) {
                e->Destroy();
            }
        }
    }
}

TEST_F(DeckSystemsTest, AJoinWithNoOpposingUnitLandsAtTheOwnSpawnColumn) {
    const std::int32_t a = MakeDeckUnit(kTank, 600);
    const std::int32_t b = MakeDeckUnit(kMage, 600);
    MakeLists(TeamType::User, {-1, -1}, {a, b});
    BattleUnitJoinSystem join(Step(), false, Geometry());
    Join(a, 0);
    // The fixed joinRow gives both units the same row. What counts here is that the second drop is
    // added behind the first and does not replace it.
    Join(b, 1);
    Run(join);
    ASSERT_EQ(Drops().size(), 2u) << "two joins in one step both queue";
    // -1 means that there is no target unit, so the stored position alone decides where the unit
    // lands.
    EXPECT_EQ(Drops()[0].DropTargetUnitEid, -1);
    EXPECT_EQ(Drops()[0].DropTargetLastPos, (Battle::Vector2{1.5f, 12.0f}));
    EXPECT_EQ(Drops()[1].WorldEid, b);
    EXPECT_EQ(Entered(), 2);
    ASSERT_EQ(warps.size(), 2u);
    // No distance is taken off without an opponent: the warp appears right at the spawner's x.
    EXPECT_FLOAT_EQ(warps[0].x, 1.5f);
}

TEST_F(DeckSystemsTest, ASlotPointJoinAimsAtTheDefencePointOfItsSlot) {
    const std::int32_t a = MakeDeckUnit(kTank, 600);
    MakeLists(TeamType::User, {-1, -1, -1, -1}, {a});
    // With true, a join aims at the defence points 4.5, 5.0 and 5.5, chosen by slot, instead of
    // the opposing front.
    BattleUnitJoinSystem join(Step(), true, Geometry());
    // Slot 3 exists in the field list but lies past the three points. The join must be refused
    // before anything is changed, which leaves the unit on the bench.
    Join(a, 3);
    Run(join);
    EXPECT_EQ(FieldList(), (std::vector<std::int32_t>{-1, -1, -1, -1})) << "slot 3 has no defence point: not applied";
    EXPECT_TRUE(Deck(a)->isBattleDeckOutField());
    // Slot 2 takes the third point, x 5.5, and joinRow 2 gives y 12.
    Join(a, 2);
    Run(join);
    ASSERT_EQ(Drops().size(), 1u);
    EXPECT_EQ(Drops()[0].DropTargetUnitEid, -1);
    EXPECT_EQ(Drops()[0].DropTargetLastPos, (Battle::Vector2{5.5f, 12.0f}));
    EXPECT_EQ(warps, std::vector<Battle::Vector2>{(Battle::Vector2{5.5f, 12.0f})});
}

TEST_F(DeckSystemsTest, RequestsNamingSlotsOrUnitsTheDeckDoesNotHaveChangeNothing) {
    const std::int32_t a = MakeDeckUnit(kTank, 600);
    const std::int32_t f = MakeDeckUnit(kMage, 600, 1000, false);
    MakeLists(TeamType::User, {f}, {a});
    BattleUnitJoinSystem join(Step(), false, Geometry());
    BattleUnitRetreatSystem retreat(Step(), Geometry());
    // Slot 1 does not exist in a field list of one slot.
    Join(a, 1);
    // No deck unit has the id 999.
    Join(999, 0);
    // The unit and its field slot are right, but the bench has no slot 4.
    Retreat(f, 0, 4);
    Run(join);
    Run(retreat);
    EXPECT_EQ(FieldList(), std::vector<std::int32_t>{f});
    EXPECT_EQ(BenchList(), std::vector<std::int32_t>{a});
    EXPECT_TRUE(Drops().empty());
    // Requests that cannot be met are used up, unlike those made during a pause, so they do not
    // come back in later steps.
    EXPECT_EQ(Pending(BattleMatcher::BattleProxyJoinUnit()) + Pending(BattleMatcher::BattleProxyRetreatUnit()), 0u);
}

TEST_F(DeckSystemsTest, RetreatOfAFightingAndOfAFallenUnit) {
    const std::int32_t alive = MakeDeckUnit(kTank, 700, 1000, false);
    const std::int32_t fallen = MakeDeckUnit(kMage, 0, 1000, false);
    // A fall should wipe this timer, so it has to be there before the retreat.
    Deck(fallen)->AddBattleDeckTimerSkillCooltime(3.0f);
    MakeLists(TeamType::User, {alive, fallen}, {-1, -1});
    BattleEntity* fighting = FieldUnit(alive, {.x = 3});
    // The skill cooltime that ran on the field is carried to the deck unit. The small overshoot of
    // -0.5 has to arrive as 0.
    fighting->AddBattleActiveSkillCooltime(-0.5f);
    BattleEntity* dead = FieldUnit(fallen, {.x = 2, .hp = 0, .combat = false});
    // Both units get the same bench passive, so the difference at the end comes from their HP: the
    // living unit's effect is created, the fallen unit's is not.
    for (std::int32_t w : {alive, fallen}) MakeWorldPassive(w, GameEnums::PassiveEffectParentType::GEAR, "TRG_OFD");
    BattleUnitRetreatSystem retreat(Step(), Geometry());
    SetPaused(true);
    Retreat(alive, 0, 1);
    Run(retreat);
    EXPECT_EQ(FieldList(), (std::vector<std::int32_t>{alive, fallen})) << "paused: the request waits";
    SetPaused(false);
    // The request for the living unit is still waiting, so this one run serves both.
    Retreat(fallen, 1, 0);
    Run(retreat);

    EXPECT_EQ(FieldList(), (std::vector<std::int32_t>{-1, -1}));
    // Each unit lands in the bench slot its request named: the fallen one in 0, the living one in
    // 1.
    EXPECT_EQ(BenchList(), (std::vector<std::int32_t>{fallen, alive}));
    EXPECT_TRUE(fighting->isBattleUnitRetreat());
    EXPECT_FLOAT_EQ(Deck(alive)->battleDeckTimerSkillCooltime().Value, 0.0f) << "never below 0";
    EXPECT_FLOAT_EQ(Deck(alive)->battleDeckTimerJoinCooltime().Value, 10.0f);
    EXPECT_TRUE(Deck(alive)->isBattleDeckOutField());
    // The retreat flag is for a unit that leaves the field alive. A fallen unit also goes without
    // a skill timer and a join cooltime.
    EXPECT_FALSE(dead->isBattleUnitRetreat());
    EXPECT_FALSE(Deck(fallen)->hasBattleDeckTimerSkillCooltime());
    EXPECT_FLOAT_EQ(Deck(fallen)->battleDeckTimerJoinCooltime().Value, 0.0f);
    EXPECT_TRUE(Deck(fallen)->isBattleDeckOutField());
    EXPECT_EQ(ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectOwnerWorldEid(battle, alive).size(), 1u)
        << "the bench trigger of a unit that reached the bench alive";
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectOwnerWorldEid(battle, fallen).empty());
}

TEST_F(DeckSystemsTest, ARetreatBeforeTheDropLandsCancelsTheDrop) {
    const std::int32_t a = MakeDeckUnit(kTank, 600);
    MakeLists(TeamType::User, {-1}, {a});
    MakeUnit({.team = TeamType::Enemy, .x = 6});
    BattleUnitJoinSystem join(Step(), false, Geometry());
    BattleUnitRetreatSystem retreat(Step(), Geometry());
    Battle::Deck::UnitDropSystem drop(Step());
    Join(a, 0);
    Run(join);
    ASSERT_EQ(Drops().size(), 1u);
    // Part of the drop delay of 0.88 seconds passes, so the unit is in the queue but not yet on
    // the field.
    SetDelta(0.5f);
    Run(drop);
    Retreat(a, 0, 0);
    Run(retreat);
    // The drop and its delay must go together, since the two lists are matched by index.
    EXPECT_TRUE(Drops().empty());
    EXPECT_TRUE(dropper->battleUnitDropper().UnitDropDelay.empty());
    EXPECT_EQ(Entered(), 0) << "the cancelled drop is no longer counted as entered";
    // Another half second makes 1.0 in total, past the 0.88, so a drop still queued would land
    // here.
    Run(drop);
    EXPECT_TRUE(factory.made.empty()) << "the unit on the bench never lands";
    EXPECT_EQ(ContextsExtensions::GetEntityWithBattleUnitWorldEid(battle, a), nullptr);
}

TEST_F(DeckSystemsTest, SwappingAFightingUnitPutsTheNewcomerInItsPlace) {
    const std::int32_t src = MakeDeckUnit(kTank, 800, 1000, false);
    const std::int32_t dst = MakeDeckUnit(kMage, 500);
    // Source and destination sit in different slots, field 1 and bench 0, so the lists show that
    // each unit takes the other's exact place.
    MakeLists(TeamType::User, {-1, src}, {dst, -1});
    BattleEntity* leaver = FieldUnit(src, {.x = 4.25f});
    // A y of 3.5 is row 3, which gives y 13. The default joinRow of 2 would give 12, so the result
    // tells which rule chose the row.
    leaver->ReplacePosition(Battle::Vector2{4.25f, 3.5f});
    leaver->AddBattleActiveSkillCooltime(2.5f);
    // This enemy must not become the target: a living leaver passes on its own place, and the drop
    // has no target id.
    MakeUnit({.team = TeamType::Enemy, .x = 6});
    BattleUnitSwapSystem swap(Step(), false, Geometry());
    Swap(src, dst);
    Run(swap);

    EXPECT_EQ(FieldList(), (std::vector<std::int32_t>{-1, dst}));
    EXPECT_EQ(BenchList(), (std::vector<std::int32_t>{src, -1}));
    EXPECT_TRUE(leaver->isBattleUnitRetreat());
    // The field unit's skill cooltime moves to its deck unit and waits with it on the bench.
    EXPECT_FLOAT_EQ(Deck(src)->battleDeckTimerSkillCooltime().Value, 2.5f);
    EXPECT_FLOAT_EQ(Deck(src)->battleDeckTimerJoinCooltime().Value, 10.0f);
    // A swap starts the join cooltime on both sides, for the unit that leaves and for the one that
    // enters.
    EXPECT_FLOAT_EQ(Deck(dst)->battleDeckTimerJoinCooltime().Value, 10.0f);
    EXPECT_TRUE(Deck(src)->isBattleDeckOutField());
    EXPECT_FALSE(Deck(dst)->isBattleDeckOutField());
    EXPECT_TRUE(Deck(dst)->isBattleDeckFlagJoined());
    ASSERT_EQ(Drops().size(), 1u);
    EXPECT_EQ(Drops()[0].WorldEid, dst);
    EXPECT_EQ(Drops()[0].DropTargetUnitEid, -1);
    EXPECT_EQ(Drops()[0].DropTargetLastPos, (Battle::Vector2{4.25f, 13.0f})) << "the leaver's x and row (3)";
    EXPECT_EQ(Entered(), 1);
    EXPECT_EQ(warps.size(), 1u);
    EXPECT_TRUE(Sounds().empty()) << "a swap makes no card sound";
}

TEST_F(DeckSystemsTest, SwappingAFallenUnitLandsTheNewcomerInFrontOfTheOpposingLine) {
    const std::int32_t src = MakeDeckUnit(kTank, 0, 1000, false);
    // A fallen unit should lose this timer in the swap, as it does in a retreat.
    Deck(src)->AddBattleDeckTimerSkillCooltime(1.0f);
    const std::int32_t dst = MakeDeckUnit(kMage, 500);
    MakeLists(TeamType::User, {src}, {dst});
    // The fallen unit's x of 4 must not be used, in contrast to the swap of a fighting unit.
    FieldUnit(src, {.x = 4, .hp = 0, .combat = false});
    MakeUnit({.team = TeamType::Enemy, .x = 9, .radius = 0.4f});
    // Differs from the default of 2, so y 11 shows that the row came from slotToJoin.
    joinRow = 1;
    BattleUnitSwapSystem swap(Step(), false, Geometry());
    Swap(src, dst);
    Run(swap);
    EXPECT_FALSE(Deck(src)->hasBattleDeckTimerSkillCooltime());
    EXPECT_FLOAT_EQ(Deck(src)->battleDeckTimerJoinCooltime().Value, 0.0f);
    ASSERT_EQ(Drops().size(), 1u);
    // With the enemy's radius of 0.4 this is (0.5 * 1.1 + 0.4) * 0.75 = 0.7125, so the unit lands
    // at x 8.2875. Here the distance is already part of the queued position, whereas a plain join
    // stores the target's x.
    const float l = ((0.4f + 0.1f) * 1.1f + 0.4f + 0.0f) * 0.75f;
    EXPECT_FLOAT_EQ(Drops()[0].DropTargetLastPos.x, 9.0f - l);
    EXPECT_FLOAT_EQ(Drops()[0].DropTargetLastPos.y, 11.0f) << "the row chosen for a joining unit";
}

TEST_F(DeckSystemsTest, ABadSwapMemberChangesNothing) {
    const std::int32_t f1 = MakeDeckUnit(kTank, 800, 1000, false);
    const std::int32_t b1 = MakeDeckUnit(kMage, 500);
    const std::int32_t b2 = MakeDeckUnit(kMage, 500);
    MakeLists(TeamType::User, {f1}, {b1, b2});
    FieldUnit(f1, {.x = 3});
    MakeUnit({.team = TeamType::Enemy, .x = 6});
    BattleUnitSwapSystem swap(Step(), false, Geometry());
    Swap(b1, b2);  // the source is not on the field
    Swap(f1, f1);  // the destination is not on the bench
    // Both requests run in one pass. The flags and cooltimes below are still as they were made, so
    // the members are checked before anything is written.
    Run(swap);
    EXPECT_EQ(FieldList(), std::vector<std::int32_t>{f1});
    EXPECT_EQ(BenchList(), (std::vector<std::int32_t>{b1, b2}));
    EXPECT_FALSE(Deck(f1)->isBattleDeckOutField());
    EXPECT_TRUE(Deck(b1)->isBattleDeckOutField());
    EXPECT_FLOAT_EQ(Deck(f1)->battleDeckTimerJoinCooltime().Value, 0.0f);
    EXPECT_TRUE(Drops().empty());
    // Two swaps of one source in a step: the second finds it gone from the field.
    Swap(f1, b1);
    // Requests are judged against the lists as the earlier ones left them: f1 now sits in bench
    // slot 0, so this swap has no source on the field, and b2 keeps its slot.
    Swap(f1, b2);
    Run(swap);
    EXPECT_EQ(FieldList(), std::vector<std::int32_t>{b1});
    EXPECT_EQ(BenchList(), (std::vector<std::int32_t>{f1, b2}));
    EXPECT_TRUE(Deck(b2)->isBattleDeckOutField());
    EXPECT_EQ(Drops().size(), 1u);
}

TEST_F(DeckSystemsTest, SwappingOutsideCombatOnlyExchangesTheSlots) {
    const std::int32_t src = MakeDeckUnit(kTank, 800, 1000, false);
    const std::int32_t dst = MakeDeckUnit(kMage, 500);
    MakeLists(TeamType::User, {src}, {dst});
    // Outside Combat there are no field units to retreat or drop, so this test makes none.
    SetCombat(false);
    BattleUnitSwapSystem swap(Step(), false, Geometry());
    Swap(src, dst);
    Run(swap);
    EXPECT_EQ(FieldList(), std::vector<std::int32_t>{dst});
    EXPECT_EQ(BenchList(), std::vector<std::int32_t>{src});
    // The join cooltime starts even though nothing is dropped, as with a join in Ready.
    EXPECT_FLOAT_EQ(Deck(dst)->battleDeckTimerJoinCooltime().Value, 10.0f);
    EXPECT_TRUE(Drops().empty());
    EXPECT_TRUE(warps.empty());
}

TEST_F(DeckSystemsTest, SwappingOutAUnitWaitingForItsDropCancelsThatDrop) {
    const std::int32_t a = MakeDeckUnit(kTank, 600);
    const std::int32_t b = MakeDeckUnit(kMage, 600);
    MakeLists(TeamType::User, {-1}, {a, b});
    MakeUnit({.team = TeamType::Enemy, .x = 6});
    BattleUnitJoinSystem join(Step(), false, Geometry());
    BattleUnitSwapSystem swap(Step(), false, Geometry());
    Battle::Deck::UnitDropSystem drop(Step());
    Join(a, 0);
    // Unit a now holds the field slot, but its drop is still queued and no unit of it stands on
    // the field.
    Run(join);
    Swap(a, b);
    Run(swap);
    ASSERT_EQ(Drops().size(), 1u);
    EXPECT_EQ(Drops()[0].WorldEid, b);
    // The cancelled drop takes one off the entered count and the new one adds one, so the count
    // stays at 1 and not 2.
    EXPECT_EQ(Entered(), 1);
    // Longer than the drop delay, so whatever is queued lands in this single run. The factory's
    // record then shows that the mage alone was made.
    SetDelta(1.0f);
    Run(drop);
    EXPECT_EQ(factory.made, std::vector<std::string>{kMage});
    EXPECT_EQ(ContextsExtensions::GetEntityWithBattleUnitWorldEid(battle, a), nullptr);
}

// The deck AI does not move units itself. It answers a fall with a swap request, so these tests
// need no spawner or dropper and read the requests instead of the lists.
class DeckAITest : public DeckFixture {
protected:
    // Only teams on this list are steered, and the last test empties it to check that.
    DeckAITest() { manager.ReplaceBtlMgrAITeamList(std::vector<TeamType>{TeamType::User}); }
    /// A fallen field unit of a World unit.
    BattleEntity* Fall(std::int32_t worldEid) {
        BattleEntity* u = FieldUnit(worldEid, {.hp = 0, .combat = false});
        // Set last, so the unit already has its World id and 0 HP when it is marked dead.
        u->isBattleUnitStateDead(true);
        return u;
    }
    // Gives pairs of fallen unit and chosen bench unit in the order of the group, so the
    // expectations also check which fall was answered first.
    std::vector<std::pair<std::int32_t, std::int32_t>> Requests() {
        std::vector<std::pair<std::int32_t, std::int32_t>> out;
        for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleProxySwapUnit()).GetEntities()) {
            out.emplace_back(e->battleProxySwapUnit().SrcWorldUnitEid, e->battleProxySwapUnit().DstWorldUnitEid);
        }
        return out;
    }
};

TEST_F(DeckAITest, PicksTheSameSpecialtyWithTheLowestHPRateElseTheFirstReadySlot) {
    const std::int32_t deadTank = MakeDeckUnit(kTank, 0, 1000, false);
    const std::int32_t deadMage = MakeDeckUnit(kMage, 0, 1000, false);
    const std::int32_t cooling = MakeDeckUnit(kMage, 100);
    // The only mage on the bench, and hurt as well, but its join cooltime still runs, so it is not
    // ready and must be passed over.
    Deck(cooling)->ReplaceBattleDeckTimerJoinCooltime(2.0f);
    // A rate of 0 % would win the search for the lowest HP, so fallen units have to be left out
    // before the rates are compared.
    const std::int32_t fallenBench = MakeDeckUnit(kTank, 0);
    const std::int32_t tank90 = MakeDeckUnit(kTank, 900);
    const std::int32_t monster = MakeDeckUnit(kMonster, 1000);
    const std::int32_t tank30 = MakeDeckUnit(kTank, 300);
    // The order on the bench matters: tank90 is the first ready slot, ahead of the monster and of
    // tank30, which is the better match for the fallen tank.
    MakeLists(TeamType::User, {deadTank, deadMage}, {cooling, fallenBench, tank90, monster, tank30});
    BattleDeckAIReactiveSystem ai(Step());
    // Comes before the falls, so the system collects them.
    ai.Activate();
    Fall(deadTank);
    Fall(deadMage);
    ai.Execute();
    // The tank takes the 30 % tank; no mage is ready, so the mage takes the first ready slot.
    EXPECT_EQ(Requests(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{deadTank, tank30}, {deadMage, tank90}}));
}

TEST_F(DeckAITest, NoBenchUnitIsPickedTwiceAndTokensSubUnitsAndOtherTeamsAreLeftAlone) {
    const std::int32_t first = MakeDeckUnit(kTank, 0, 1000, false);
    const std::int32_t second = MakeDeckUnit(kTank, 0, 1000, false);
    // One ready unit for two fallen ones: the first fall takes it, and the second must go without
    // a request instead of naming it again.
    const std::int32_t ready = MakeDeckUnit(kMage, 500);
    MakeLists(TeamType::User, {first, second}, {ready});
    BattleDeckAIReactiveSystem ai(Step());
    ai.Activate();
    Fall(first);
    Fall(second);
    BattleEntity* token = MakeUnit({.hp = 0, .combat = false});
    // The token and the sub unit are dead too and belong to a steered team. Their parent
    // components are what keeps them out of the picks.
    token->AddBattleUnitTokenParentEid(1);
    token->isBattleUnitStateDead(true);
    BattleEntity* sub = MakeUnit({.hp = 0, .combat = false});
    sub->AddBattleParentUnitDOVIEid(1);
    sub->isBattleUnitStateDead(true);
    ai.Execute();
    EXPECT_EQ(Requests(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{first, ready}}));

    // Clears the answer to the first fall, so the check below sees new requests alone.
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleProxySwapUnit()).GetEntities()) e->Destroy();
    manager.ReplaceBtlMgrAITeamList(std::vector<TeamType>{});
    // A new fall gives the system something to react to, so the lack of a request comes from the
    // empty team list and not from a lack of events.
    Fall(ready);
    ai.Execute();
    EXPECT_TRUE(Requests().empty()) << "no team is steered";
}

}  // namespace
}  // namespace BattleTest
