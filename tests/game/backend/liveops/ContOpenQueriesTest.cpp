/*
 * Checks how a ContOpen record's fixed or looped schedule turns into a phase and an occurrence at
 * a given time, and how the queries gather such occurrences. Records come from two sources, the
 * game-data rows and a document chosen by hash, with the rows searched first. The schedule tests
 * work through boundary times on single records; the query tests then combine both sources and
 * check order, fallback and lifetime. Times are plain numbers passed in, so no clock is involved.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/backend/liveops/ContOpenQueries.h"

namespace {
using namespace ZR::GameOpera;
using namespace ZR::GameOpera::JsonObject;

// Builds a record with only a fixed schedule. The pre and post lengths widen it outwards: start
// 1000 with pre 100 opens the pre phase at 900.
std::shared_ptr<ContOpen> Fixed(const char* feature, const char* instID, double st, double ed, int pre = 0, int post = 0) {
    auto c = std::make_shared<ContOpen>();
    c->feature = feature;
    c->instID = instID;
    c->schFixStT = st;
    c->schFixEdT = ed;
    c->schFixPreSec = pre;
    c->schFixPostSec = post;
    return c;
}

// Builds a record with only a loop: occurrence k starts at 1000 + 600k, runs for 300, and has 60
// before it and 30 after it.
std::shared_ptr<ContOpen> Loop(const char* feature, const char* instID, int cnt = 0) {
    auto c = std::make_shared<ContOpen>();
    c->feature = feature;
    c->instID = instID;
    c->schLoopStT = 1000;
    c->schLoopPeriodSec = 600;
    c->schLoopDurSec = 300;
    c->schLoopPreSec = 60;
    c->schLoopPostSec = 30;
    c->schLoopCnt = cnt;
    return c;
}

// Game-data rows, documents by hash and a plan that names `current` at every time.
struct Sources {
    ContOpenRows rows;
    std::map<std::string, std::shared_ptr<GameOperaSO>> docs;
    std::optional<std::string> current;

    // The callables read this object at each call, so rows or documents changed after the queries
    // are built show up in the next lookup. The object must outlive the queries.
    ContOpenQueries Queries() {
        return ContOpenQueries({[this] { return &rows; },
                                [this](const std::string& h) -> const GameOperaSO* {
                                    auto it = docs.find(h);
                                    return it == docs.end() ? nullptr : it->second.get();
                                },
                                [this] { return current; }});
    }
    GameOperaSO& Doc(const std::string& hash) {
        // Indexing inserts a null entry for a new hash, which is filled at once; a known hash
        // returns its existing document.
        auto& d = docs[hash];
        if (!d) d = std::make_shared<GameOperaSO>();
        d->meta.hash = hash;
        return *d;
    }
};

using P = ContOpenPhase;

TEST(ContOpenSchedule, FixedWorkedExample) {
    auto r = Fixed("GDShopPrd", "p1", 1000, 2000, 100, 50);
    // Each phase includes its first moment and excludes its last: 2000 is already post, and 2050
    // is outside.
    const std::vector<std::tuple<double, P, bool>> cases{
        {899, P::None, false}, {900, P::Pre, false},  {1000, P::Active, true}, {1999, P::Active, true},
        {2000, P::Post, false}, {2049, P::Post, false}, {2050, P::None, false}};
    for (const auto& [t, phase, occurrence] : cases) {
        const auto s = ContOpenTimeStateAt(*r, t);
        EXPECT_EQ(phase, s.state) << t;
        // The four boundaries are reported even when the phase is none, and -1 marks a schedule
        // without a loop.
        EXPECT_EQ((ContOpenTimeStateValue{phase, -1, 900, 1000, 2000, 2050}), s) << t;
        auto inst = ContOpenQueries::ContOpenToInst(r, ContOpenFeat::GDShopPrd, t);
        // A fixed schedule gives an occurrence only while active, so the pre and post times yield
        // nothing.
        ASSERT_EQ(occurrence, inst.has_value()) << t;
        if (inst) {
            EXPECT_EQ(-1, inst->loopIdx);
            EXPECT_EQ("GDShopPrd@p1", inst->openID);
            EXPECT_EQ(900, inst->prT);
            EXPECT_EQ(2050, inst->poT);
        }
    }
    // The time is inside the schedule, but the record belongs to another feature.
    EXPECT_FALSE(ContOpenQueries::ContOpenToInst(r, ContOpenFeat::GDShopPass, 1500));
    // An end time of 0 counts as no fixed schedule.
    EXPECT_FALSE(ContOpenQueries::ContOpenToInstSchedFix(Fixed("GDShopPrd", "p1", 1000, 0)));
}

TEST(ContOpenSchedule, LoopWorkedExample) {
    auto r = Loop("ArenaLoop", "s1");
    struct Case {
        double t;
        int32_t idx;
        P phase;
        double pr, st, ed, po;
    };
    // The occurrence number is the count of whole periods since 1000: at 2200 that is 1200 / 600 =
    // 2, with boundaries 2140, 2200, 2500 and 2530. Outside an occurrence the index is -1 and the
    // boundaries are all zero, unlike the fixed case.
    const std::vector<Case> cases{
        {939, -1, P::None, 0, 0, 0, 0},
        {940, 0, P::Pre, 940, 1000, 1300, 1330},
        {1000, 0, P::Active, 940, 1000, 1300, 1330},
        {1329, 0, P::Post, 940, 1000, 1300, 1330},
        {1330, -1, P::None, 0, 0, 0, 0},
        {1400, -1, P::None, 0, 0, 0, 0},
        {1540, -1, P::None, 0, 0, 0, 0},  // occurrence 1's pre phase is never reached: k is still 0
        {1600, 1, P::Active, 1540, 1600, 1900, 1930},
        {2200, 2, P::Active, 2140, 2200, 2500, 2530},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((ContOpenTimeStateValue{c.phase, c.idx, c.pr, c.st, c.ed, c.po}), ContOpenTimeStateAt(*r, c.t)) << c.t;
        auto inst = ContOpenQueries::ContOpenToInst(r, ContOpenFeat::ArenaLoop, c.t);
        // A looped occurrence exists in its pre and post phases too, not just while active.
        ASSERT_EQ(c.idx >= 0, inst.has_value()) << c.t;
        if (inst) {
            EXPECT_EQ(c.idx, inst->loopIdx);
            // The id counts from one while the index counts from zero, so index 0 ends in "#1".
            EXPECT_EQ("ArenaLoop@s1#" + std::to_string(c.idx + 1), inst->openID);
            EXPECT_EQ(c.st, inst->stT);
        }
    }
    // Counts of 0 and -1 set no limit, and 3 allows indexes 0 to 2, so index 2 is still open at
    // 2200.
    for (int cnt : {0, -1, 3}) EXPECT_EQ(2, ContOpenTimeStateAt(*Loop("ArenaLoop", "s", cnt), 2200).loopIdx) << cnt;
    // With a count of 2 the last index is 1, which the next check finds at 1600.
    EXPECT_EQ(-1, ContOpenTimeStateAt(*Loop("ArenaLoop", "s", 2), 2200).loopIdx);
    EXPECT_EQ(1, ContOpenTimeStateAt(*Loop("ArenaLoop", "s", 2), 1600).loopIdx);
}

// When a record has both schedules, the phase and the occurrence are chosen by different rules, so
// the two can disagree at the same moment.
TEST(ContOpenSchedule, FixedBeatsLoopOnlyWhileActive) {
    auto r = Loop("GDShopPrd", "both");
    r->schFixStT = 5000;
    r->schFixEdT = 6000;
    r->schFixPreSec = 100;
    // The phase reads the fixed schedule alone.
    EXPECT_EQ(P::None, ContOpenTimeStateAt(*r, 1000).state);
    EXPECT_EQ(P::Pre, ContOpenTimeStateAt(*r, 4950).state);
    // The occurrence is the fixed one while active, the looped one otherwise.
    auto active = ContOpenQueries::ContOpenToInst(r, ContOpenFeat::GDShopPrd, 5200);
    ASSERT_TRUE(active);
    EXPECT_EQ(-1, active->loopIdx);
    // At 1000 the phase above is none, yet the loop supplies occurrence 0.
    auto looped = ContOpenQueries::ContOpenToInst(r, ContOpenFeat::GDShopPrd, 1000);
    ASSERT_TRUE(looped);
    EXPECT_EQ(0, looped->loopIdx);
}

TEST(ContOpenQueriesTest, OrderAndSources) {
    Sources s;
    // Game data: one in its post phase at 1310 (loop occurrence 0 ended at 1300), then an
    // active one; the document's loop occurrence ends exactly at 1310.
    s.rows = {Loop("GDShopPrd", "post"), Fixed("GDShopPrd", "active", 1000, 2000), Fixed("GDShopPass", "other", 1, 9999)};
    auto docLoop = Loop("GDShopPrd", "doc");
    // Starting at 1010 with a length of 300 makes this occurrence end at exactly 1310, the time
    // queried below.
    docLoop->schLoopStT = 1010;
    s.Doc("h1").ContOpen = {docLoop, Fixed("GDShopPrd", "data-twin", 1000, 2000)};
    s.current = "h1";
    auto q = s.Queries();

    auto ids = [](const std::vector<ContOpenInst>& list) {
        std::vector<std::string> out;
        for (const auto& i : list) out.push_back(i.oContOpen->instID);
        return out;
    };
    // The document's occurrence is in its post phase, but ending exactly now it still counts
    // as between start and end.
    EXPECT_EQ((std::vector<std::string>{"active", "doc", "data-twin", "post"}),
              ids(q.GetOpenInsts("h1", ContOpenFeat::GDShopPrd, 1310)));
    // Without the document only the rows remain, and the active one still moves ahead of the one
    // in its post phase.
    EXPECT_EQ((std::vector<std::string>{"active", "post"}), ids(q.GetOpenInstsFromData(ContOpenFeat::GDShopPrd, 1310)));
    // An unknown hash falls back to the game data alone.
    EXPECT_EQ((std::vector<std::string>{"active", "post"}), ids(q.GetOpenInsts("unknown", ContOpenFeat::GDShopPrd, 1310)));

    // The single-result walks: an empty hash means the current document, searched after the
    // game data; a matching record without an occurrence does not stop the walk.
    s.rows.push_back(Fixed("GDShopPrd", "doc", 5000, 6000));
    auto found = q.GetOpenInst("", ContOpenFeat::GDShopPrd, "doc", 1305);
    ASSERT_TRUE(found);
    EXPECT_EQ(1010, found->stT);
    // This lookup takes no time, so the closed row from the game data wins over the document.
    EXPECT_EQ(s.rows.back(), q.GetContOpen("", ContOpenFeat::GDShopPrd, "doc"));
    auto prefixed = q.GetOpenInstWithInstPrefix("", ContOpenFeat::GDShopPrd, "data-", 1500);
    ASSERT_TRUE(prefixed);
    EXPECT_EQ("data-twin", prefixed->oContOpen->instID);
    // The row opens at 5000, and the loop's occurrence 4 ran from 3410 to 3710 with its post phase
    // ending at 3740, so neither is open.
    EXPECT_FALSE(q.GetOpenInst("", ContOpenFeat::GDShopPrd, "doc", 4000));
    // With no current document an empty hash leaves only the rows, and data-twin is not among
    // them.
    s.current.reset();
    EXPECT_FALSE(q.GetOpenInst("", ContOpenFeat::GDShopPrd, "data-twin", 1500));

    // At 1500 both loops are between occurrences, closed since 1330 and 1340, so only the fixed
    // records remain.
    EXPECT_EQ((std::vector<std::string>{"active", "data-twin"}),
              ids(q.GetOpenInstsForCmTypeID("h1", ContOpenFeat::GDShopPrd, 1500, "")));
    // No time is passed, so even the row for 5000 to 6000 is listed. The "doc" here is that row;
    // the loop of the same name has no fixed schedule.
    EXPECT_EQ((std::vector<std::string>{"active", "doc", "data-twin"}),
              ids(q.GetOpenInstsSchedFix("h1", ContOpenFeat::GDShopPrd)));
}

TEST(ContOpenQueriesTest, ArenaSeasonAndShopPass) {
    Sources s;
    // The order is part of the test: test_season comes first and is open at 50 too, yet the arena
    // lookup must pass over it.
    s.rows = {Fixed("ArenaLoop", "test_season", 1, 100), Fixed("ArenaLoop", "TestSeason", 1, 100),
              Fixed("GDShopPass", "a", 1, 100), Fixed("GDShopPass", "b", 1, 100)};
    s.rows[2]->cmTypeID = "pass_a";
    s.rows[3]->cmTypeID = "pass_b";
    auto q = s.Queries();
    auto arena = q.GetCOArenaLoopInst("", 50);
    ASSERT_TRUE(arena);
    EXPECT_EQ("TestSeason", arena->oContOpen->instID);
    EXPECT_FALSE(q.GetCOArenaLoopInst("", 150));
    // The match is on cmTypeID, so the second pass is found although the first is open as well.
    auto pass = q.GetGDShopPassFor("pass_b", 50);
    ASSERT_TRUE(pass);
    EXPECT_EQ("b", pass->oContOpen->instID);
    EXPECT_FALSE(q.GetGDShopPassFor("pass_c", 50));
    // With no type to match, the first open row wins.
    EXPECT_EQ("a", q.FirstFromData(ContOpenFeat::GDShopPass, 50)->oContOpen->instID);
}

TEST(ContOpenQueriesTest, AnOccurrenceKeepsItsRecordAfterTheDocumentIsReplaced) {
    Sources s;
    s.Doc("h1").ContOpen = {Fixed("GDShopPrd", "p", 1, 100)};
    auto q = s.Queries();
    auto inst = q.GetOpenInst("h1", ContOpenFeat::GDShopPrd, "p", 50);
    ASSERT_TRUE(inst);
    // The map held the only owner of the old document, so this assignment destroys it. The check
    // below works only because the occurrence shares ownership of its record.
    s.docs["h1"] = std::make_shared<GameOperaSO>();  // a patched document under the same hash
    EXPECT_EQ("p", inst->oContOpen->instID);
    // A new lookup sees the replaced document at once; no result is kept per hash.
    EXPECT_FALSE(q.GetOpenInst("h1", ContOpenFeat::GDShopPrd, "p", 50));
}

}  // namespace
