// The party panel's drop decision, row by row, and the panel's own edit of its lists.
#include "game/ui/party/DragDropRules.h"

#include <gtest/gtest.h>

namespace {

using namespace UI::Party;

// A hero with nothing against a drop. The values go in by position: id, has a join timer, timer at
// 0, 100 HP, not banished.
DropUnitFacts Ready(std::int32_t eid) { return {eid, true, 0, 100, false}; }

TEST(PartyDropRules, EveryRowOfTheTable) {
    // A bench hero (7) and a field hero (1); the other hero in the drop slot is 9.
    struct Case {
        const char* what;
        DropQuery q;
        DropOutcome outcome;
        const char* toast;
    };
    // The common start of the rows: slot 2 as the target and two heroes on the field. The other
    // hero is filled in for an empty slot as well; dstOccupied is what says whether it counts.
    auto bench = [](bool dstField, bool occupied) {
        DropQuery q;
        q.src = Ready(7);
        q.other = Ready(9);
        q.srcIsField = false;
        q.dstIsField = dstField;
        q.dstOccupied = occupied;
        q.dstIndex = 2;
        q.inFieldCount = 2;
        return q;
    };
    auto field = [&](bool dstField, bool occupied) {
        DropQuery q = bench(dstField, occupied);
        q.src = Ready(1);
        q.srcIsField = true;
        return q;
    };
    // The query comes in by value, so a row's change stays in that row.
    auto with = [](DropQuery q, auto change) {
        change(q);
        return q;
    };
    // A refusal is a Restore, with or without a toast. Swaps answer IMPOSSIBLE for a running
    // timer, a banished hero or an unavailable cover, while a drop within the same side goes back
    // silently. A retreat depends on the count: 2 heroes on the field pass, 1 gives the
    // last-member warning, 0 gives IMPOSSIBLE. A bench hero with 0 HP is kept from joining while
    // paused and let through while running.
    const Case cases[] = {
        // empty slot, bench hero
        {"join", bench(true, false), DropOutcome::Join, ""},
        {"bench to bench", bench(false, false), DropOutcome::Restore, ""},
        {"dead while paused", with(bench(true, false), [](DropQuery& q) { q.paused = true; q.src.deckHP = 0; }), DropOutcome::Restore, ""},
        {"dead while running joins", with(bench(true, false), [](DropQuery& q) { q.src.deckHP = 0; }), DropOutcome::Join, ""},
        // empty slot, field hero
        {"retreat", field(false, false), DropOutcome::Retreat, ""},
        {"field to field", field(true, false), DropOutcome::Restore, ""},
        {"last field hero", with(field(false, false), [](DropQuery& q) { q.inFieldCount = 1; }), DropOutcome::Restore,
         "WARN_BEFORE_LAST_MEMBER_LEAVE_PARTY"},
        {"no field hero", with(field(false, false), [](DropQuery& q) { q.inFieldCount = 0; }), DropOutcome::Restore, "IMPOSSIBLE"},
        {"retreat dead while paused", with(field(false, false), [](DropQuery& q) { q.paused = true; q.src.deckHP = 0; }),
         DropOutcome::Restore, ""},
        {"retreat banished", with(field(false, false), [](DropQuery& q) { q.src.onFieldBanished = true; }), DropOutcome::Restore, ""},
        // occupied slot, bench hero
        {"swap in", bench(true, true), DropOutcome::SwapIntoField, ""},
        {"swap in on the bench", bench(false, true), DropOutcome::Restore, ""},
        {"swap in cooling down", with(bench(true, true), [](DropQuery& q) { q.src.joinTimer = 0.5f; }), DropOutcome::Restore,
         "IMPOSSIBLE"},
        {"swap in, other's cover", with(bench(true, true), [](DropQuery& q) { q.dstCoverJoinAvailable = false; }),
         DropOutcome::Restore, "IMPOSSIBLE"},
        {"swap in, other banished", with(bench(true, true), [](DropQuery& q) { q.other.onFieldBanished = true; }),
         DropOutcome::Restore, "IMPOSSIBLE"},
        // occupied slot, field hero
        {"swap out", field(false, true), DropOutcome::SwapOutToBench, ""},
        {"swap out on the field", field(true, true), DropOutcome::Restore, ""},
        {"swap out, other's cover", with(field(false, true), [](DropQuery& q) { q.dstCoverJoinAvailable = false; }),
         DropOutcome::Restore, "IMPOSSIBLE"},
        {"swap out, other has no timer: its cover is not asked",
         with(field(false, true), [](DropQuery& q) { q.dstCoverJoinAvailable = false; q.other.hasJoinTimer = false; }),
         DropOutcome::SwapOutToBench, ""},
        {"swap out cooling down", with(field(false, true), [](DropQuery& q) { q.src.joinTimer = 1; }), DropOutcome::Restore,
         "IMPOSSIBLE"},
        {"swap out banished", with(field(false, true), [](DropQuery& q) { q.src.onFieldBanished = true; }), DropOutcome::Restore,
         "IMPOSSIBLE"},
    };
    for (const Case& c : cases) {
        const DropDecision d = DecideDrop(c.q);
        EXPECT_EQ(d.outcome, c.outcome) << c.what;
        EXPECT_EQ(d.toast, c.toast) << c.what;
    }
}

TEST(PartyDropRules, TheListsAfterEachOutcomeAndThePausedCovers) {
    // Field 1, 0 (World id 0 is a hero), -1; bench 7, 9.
    const std::vector<std::int32_t> in = {1, 0, -1}, out = {7, 9};
    EXPECT_EQ(GetInFieldUnitCount(in), 2) << "id 0 counts as a hero";
    DropQuery q;
    q.src = Ready(7);
    q.dstIndex = 2;
    q.dstIsField = true;
    // Hero 7 moves from bench slot 0 to field slot 2 and leaves -1 behind, so both lists keep
    // their length.
    DropEdit join = ApplyDrop(DropOutcome::Join, q, in, out);
    EXPECT_EQ(join.inField, (std::vector<std::int32_t>{1, 0, 7}));
    EXPECT_EQ(join.outField, (std::vector<std::int32_t>{-1, 9}));
    EXPECT_TRUE(join.forcedFullCovers.empty()) << "running: the battle refreshes the lists";
    EXPECT_EQ(join.replaceIndex, -1);

    // This stays set for the rest of the test, so the edits from here on report covers. Field
    // slots are numbered by index, bench slots from 6 up.
    q.paused = true;
    EXPECT_EQ(ApplyDrop(DropOutcome::Join, q, in, out).forcedFullCovers, std::vector<std::int32_t>{2});

    // Swap in: bench hero 9 onto field hero 0 at field slot 1.
    q.src = Ready(9);
    q.other = Ready(0);
    q.dstIndex = 1;
    // Hero 9 sits in bench slot 1, so the covers are 6 + 1 = 7 for the slot it leaves, now holding
    // hero 0, then 1 for the slot it enters. The replace index is the target slot in the same
    // numbering.
    DropEdit in1 = ApplyDrop(DropOutcome::SwapIntoField, q, in, out);
    EXPECT_EQ(in1.inField, (std::vector<std::int32_t>{1, 9, -1}));
    EXPECT_EQ(in1.outField, (std::vector<std::int32_t>{7, 0}));
    EXPECT_EQ(in1.forcedFullCovers, (std::vector<std::int32_t>{7, 1}));  // 6 + b, then dst
    EXPECT_EQ(in1.replaceIndex, 1);
    // With the displaced hero at 0 HP, its bench cover 7 drops out and the entering hero's cover 1
    // stays.
    q.other.deckHP = 0;
    EXPECT_EQ(ApplyDrop(DropOutcome::SwapIntoField, q, in, out).forcedFullCovers, std::vector<std::int32_t>{1});

    // Swap out: field hero 1 onto bench hero 7 at bench slot 0; retreat of 0 into bench slot 1.
    q.src = Ready(1);
    q.other = Ready(7);
    q.dstIndex = 0;
    q.dstIsField = false;
    // Again the slot left comes first, then the target: field slot 0, then 6 + 0 = 6 for bench
    // slot 0, which is also the replace index.
    DropEdit out0 = ApplyDrop(DropOutcome::SwapOutToBench, q, in, out);
    EXPECT_EQ(out0.inField, (std::vector<std::int32_t>{7, 0, -1}));
    EXPECT_EQ(out0.outField, (std::vector<std::int32_t>{1, 9}));
    EXPECT_EQ(out0.forcedFullCovers, (std::vector<std::int32_t>{0, 6}));
    EXPECT_EQ(out0.replaceIndex, 6);
    q.src = Ready(0);
    q.dstIndex = 1;
    // The bench passed in has slot 1 free, as a retreat goes to an empty place. Field slot 1
    // becomes -1 and gets no cover; the hero's new slot gives 6 + 1 = 7.
    DropEdit retreat = ApplyDrop(DropOutcome::Retreat, q, in, {7, -1});
    EXPECT_EQ(retreat.inField, (std::vector<std::int32_t>{1, -1, -1}));
    EXPECT_EQ(retreat.outField, (std::vector<std::int32_t>{7, 0}));
    EXPECT_EQ(retreat.forcedFullCovers, std::vector<std::int32_t>{7});
}

}  // namespace
