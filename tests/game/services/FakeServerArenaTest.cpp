// The local game server's arena: the loop's record made at the first query (with the arena and
// defence parties copied from the default party), opponents matched and refreshed (free after the
// cool time, else for diamonds), the ranking with the player in it, a battle started against a
// matched opponent and finished, its points kept by the next query; each refusal
// changes nothing, and the match time and diamonds show in the next login.
#include "FakeGameServer.h"
#include "game/services/support/ServerPlayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <ctime>
#include <string>

namespace {

using json = nlohmann::json;

// Both directories and the battle file sit under ZR_FIXTURES_DIR, which must be a std::string or
// similar, since two plain string literals can't be joined with +. The options are built afresh on
// each call, so a test may change its own copy without touching another's.
zrtools::FakeGameServer::Options Fixture() {
    zrtools::FakeGameServer::Options o;
    o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    o.repliesDir = ZR_FIXTURES_DIR + "/server";
    o.battleFixture = ZR_FIXTURES_DIR + "/server/field_battle.json";
    o.extraTables = {ZR_FIXTURES_DIR + "/contopen/ContOpen.json"};
    return o;
}

// The loop's open id as the client reckons it from the same row (a weekly loop from 1000).
std::string LoopOpenID() {
    // The loops are counted from second 1000, not from a calendar week, and 604800 seconds are
    // seven days. Both numbers must agree with the row the server reads, or the id made here names
    // a loop that the server refuses with CONTOPEN_INVALID.
    const double start = 1000, period = 604800;
    // Counts the whole periods passed since the start. At time 1210605 that is (1210605 - 1000) /
    // 604800, a little over 2, so k is 2.
    const auto k = static_cast<long long>(std::floor((static_cast<double>(std::time(nullptr)) - start) / period));
    // Loop numbers begin at 1, so the first week is #1 and a k of 2 gives
    // "ArenaLoop@arena_weekly#3".
    return "ArenaLoop@arena_weekly#" + std::to_string(k + 1);
}

// A diamond entry without "now" counts as 0. The default is spelled as an int64 because value()
// returns the default's type, and a plain 0 would narrow the amount to int. The entry itself has
// to be there, since [] on a const json doesn't create a missing key.
std::int64_t Diamonds(const json& login) { return login["vault"]["crns"]["diamond"].value("now", std::int64_t{0}); }

// Searches the login's parties in order and returns a copy of the first with this id, so the
// result outlives a temporary login such as p.Login().
json PartyOf(const json& login, const std::string& id) {
    for (const json& p : login["partymgr"]["arrParties"])
        if (p["id"] == id) return p;
    // Becomes a json null. Reading "unitGuids" from it gives null again, so a missing party fails
    // a comparison with a real unit list instead of stopping the program.
    return nullptr;
}

TEST(FakeServerArena, ARecordIsMadeOpponentsAreMatchedAndRefreshedAndTheLoginShowsIt) {
    // The player is built on the server, so the server is declared first and, by reverse
    // destruction, outlives it.
    zrtools::FakeGameServer server(Fixture());
    zrtest::ServerPlayer p(server);
    const std::string loop = LoopOpenID();
    // The whole login is kept, so the comparison after the refusals covers all that it shows and
    // not just the arena's part.
    const json before = p.Login();

    // Refusals before the record exists change nothing.
    EXPECT_EQ(p.Func("arena/queryArenaInfo", {{"goHash", ""}, {"openID", "ArenaLoop@arena_weekly#1"}})["fec"], "CONTOPEN_INVALID");
    // A missing openID is a fault of the parameters, told apart from the well-formed id of a loop
    // that is not open.
    EXPECT_EQ(p.Func("arena/queryArenaInfo", json::object())["fec"], "INVALID_PARAM");
    EXPECT_EQ(p.Func("arena/findMatch", {{"goHash", ""}, {"openID", loop}})["fec"], "CONTOPEN_INVALID") << "no record yet";
    // The loop is the current one here, but no opponent has been matched yet, so there is nobody
    // who may be fought.
    EXPECT_EQ(p.Func("arena/startBattle", {{"openID", loop}, {"othPlGaUID", "gu-npc-01"}})["fec"], "ARENA_INVALID_OPPONENT");
    EXPECT_EQ(p.Login(), before);

    const json info = p.Func("arena/queryArenaInfo", {{"goHash", ""}, {"openID", loop}});
    ASSERT_EQ(info["fec"], "OK");
    EXPECT_TRUE(info["found"]);
    EXPECT_EQ(info["alr"]["tier"], "bronze3");
    EXPECT_EQ(info["alr"]["point"], 0);
    EXPECT_TRUE(info["newNextLoop"]) << "the fixture player has last season's record";
    EXPECT_TRUE(info["arenaPartyUpdated"]);
    // Compared with the login taken before the query, so the copy is checked against the default
    // party as it stood when the query came.
    EXPECT_EQ(info["arenaParty"]["unitGuids"], PartyOf(before, "Default")["unitGuids"]);
    EXPECT_TRUE(info["defensePartyCopiedFromDefault"]);
    const json again = p.Func("arena/queryArenaInfo", {{"goHash", ""}, {"openID", loop}});
    EXPECT_FALSE(again["arenaPartyUpdated"]) << "the parties are copied once";
    EXPECT_FALSE(again["newNextLoop"]) << "a new season is reported once";
    EXPECT_EQ(PartyOf(p.Login(), "Arena")["unitGuids"], PartyOf(before, "Default")["unitGuids"]);

    const json match = p.Func("arena/findMatch", {{"goHash", ""}, {"openID", loop}});
    ASSERT_EQ(match["fec"], "OK");
    // Stops the test on a wrong count, because the next lines index into this list.
    ASSERT_EQ(match["plInfoWithAlrs"].size(), 3u);
    EXPECT_EQ(match["plInfoWithAlrs"][1]["alr"]["dfPartyInfo"]["units"][1]["meta"]["typeID"], "") << "the fixture's unknown unit";
    // Compared exactly below, without a tolerance: the login must show the stored match time and
    // not reckon a new one.
    const double matched = match["arenaState"]["matchState"]["lastMatchTime"];
    EXPECT_EQ(p.Login()["arenaState"]["matchState"]["lastMatchTime"], matched);

    // Within the cool time a free refresh is refused; a paid one costs the constant's diamonds.
    const json afterMatch = p.Login();
    // The match just made starts the cool time, so this call must come straight after it to be
    // refused.
    EXPECT_EQ(p.Func("arena/refreshMatch", {{"goHash", ""}, {"openID", loop}, {"isFree", true}})["fec"], "ARENA_REFRESH_NOT_FREE");
    // Leaving isFree out is refused too, so a client never spends diamonds by omission.
    EXPECT_EQ(p.Func("arena/refreshMatch", {{"goHash", ""}, {"openID", loop}})["fec"], "INVALID_PARAM");
    EXPECT_EQ(p.Login(), afterMatch);
    const json paid = p.Func("arena/refreshMatch", {{"goHash", ""}, {"openID", loop}, {"isFree", false}});
    ASSERT_EQ(paid["fec"], "OK");
    EXPECT_NE(paid["plInfoWithAlrs"][0]["plGaUID"], match["plInfoWithAlrs"][0]["plGaUID"]) << "new opponents";
    // Measured from the login before the first query, so the 10 also shows that the query, the
    // first match and both refused refreshes cost nothing.
    EXPECT_EQ(Diamonds(p.Login()), Diamonds(before) - 10);
}

TEST(FakeServerArena, ABattleAgainstAMatchedOpponentIsFinishedAndRankedAndLossesStopAtZero) {
    zrtools::FakeGameServer server(Fixture());
    zrtest::ServerPlayer p(server);
    const std::string loop = LoopOpenID();
    p.Login();
    // The query has to come first: it makes the record without which findMatch answers
    // CONTOPEN_INVALID.
    ASSERT_EQ(p.Func("arena/queryArenaInfo", {{"goHash", ""}, {"openID", loop}})["fec"], "OK");
    const json match = p.Func("arena/findMatch", {{"goHash", ""}, {"openID", loop}});
    // Taken from the reply, so the test doesn't depend on which opponents the server picks.
    const std::string opponent = match["plInfoWithAlrs"][0]["plGaUID"];

    EXPECT_EQ(p.Func("arena/startBattle", {{"openID", loop}, {"othPlGaUID", "gu-nobody"}})["fec"], "ARENA_INVALID_OPPONENT");
    EXPECT_EQ(p.Func("arena/finishBattle", {{"battleID", "ab-x"}, {"openID", loop}, {"victory", true}})["fec"], "ARENA_INVALID_BATTLE");
    const json started = p.Func("arena/startBattle", {{"goHash", ""}, {"openID", loop}, {"othPlGaUID", opponent}});
    ASSERT_EQ(started["fec"], "OK");
    EXPECT_EQ(started["plInfoWithALR"]["plGaUID"], opponent);
    // This id ties the finish to its start; an id that was never handed out, such as "ab-x" above,
    // is refused.
    const std::string battle = started["startedBattleID"];

    const json won = p.Func("arena/finishBattle", {{"battleID", battle}, {"openID", loop}, {"othPlGaUID", opponent}, {"victory", true}});
    ASSERT_EQ(won["fec"], "OK");
    // The record began at 0 points, so one win leaves 0 + 30 = 30.
    EXPECT_EQ(won["lastPoint"], 30);
    EXPECT_EQ(won["oldTier"], "bronze3");
    EXPECT_EQ(won["newTier"], "bronze3") << "30 points stay below the next tier's 500";
    EXPECT_EQ(won["btlRewards"].size(), 1u);
    // Without this refusal, sending the same finish again would pay the win's points twice; the
    // ranking below still has to show 30.
    EXPECT_EQ(p.Func("arena/finishBattle", {{"battleID", battle}, {"openID", loop}, {"victory", true}})["fec"], "ARENA_INVALID_BATTLE")
        << "a battle is finished once";

    const json ranking = p.Func("arena/queryRank", {{"openID", loop}});
    ASSERT_EQ(ranking["fec"], "OK");
    ASSERT_EQ(ranking["ranks"].size(), ranking["plInfoWithAlrs"].size());
    EXPECT_EQ(ranking["ranks"][0], 1);
    const std::string self = p.Login()["user"]["gameUserID"];
    bool ranked = false;
    // Both conditions must hold for the same entry, so another ranked player who happens to have
    // 30 points doesn't count.
    for (const json& r : ranking["plInfoWithAlrs"]) ranked = ranked || (r["alr"]["point"] == 30 && r["plGaUID"] == self);
    EXPECT_TRUE(ranked) << "the player is ranked with his points";

    // Losses take points, never below 0.
    for (int i = 0; i < 4; ++i) {
        // A new battle is started each time round, because an id can be finished only once. The
        // losses start from the 30 points won above.
        const json s = p.Func("arena/startBattle", {{"goHash", ""}, {"openID", loop}, {"othPlGaUID", opponent}});
        p.Func("arena/finishBattle", {{"battleID", s["startedBattleID"]}, {"openID", loop}, {"othPlGaUID", opponent}, {"victory", false}});
    }
    // The record exists by now, so this query only reads it back, with the points left after the
    // losses.
    EXPECT_EQ(p.Func("arena/queryArenaInfo", {{"goHash", ""}, {"openID", loop}})["alr"]["point"], 0);
}

}  // namespace

namespace {

TEST(FakeServerArena, TheDefencePartyFollowsTheDefaultPartyAfterEachAcceptedChange) {
    zrtools::FakeGameServer server(Fixture());
    zrtest::ServerPlayer p(server);
    const std::string loop = LoopOpenID();
    const json before = p.Login();
    EXPECT_EQ(p.Func("arena/updateDefenseParty", json::object())["fec"], "INVALID_PARAM");
    EXPECT_EQ(p.Func("arena/updateDefenseParty", {{"openID", "ArenaLoop@arena_weekly#1"}})["fec"], "CONTOPEN_INVALID");
    EXPECT_EQ(p.Login(), before);

    // Kept from the first login, so the later comparison doesn't depend on what the update does to
    // the default party.
    const json guids = PartyOf(before, "Default")["unitGuids"];
    // Guards the write to slot 0 below and also catches a missing default party, whose null list
    // has size 0.
    ASSERT_GE(guids.size(), 2u);
    // No arena query has been made in this test, so the defence party can be made without the
    // record that findMatch needs.
    ASSERT_EQ(p.Func("arena/updateDefenseParty", {{"openID", loop}})["fec"], "OK");
    EXPECT_EQ(PartyOf(p.Login(), "Defense")["unitGuids"], guids) << "made from the default party";
    json changed = guids;
    // Works on a copy and empties the first slot, so the default party now differs from the
    // defence party made above.
    changed[0] = "";
    ASSERT_EQ(p.Func("party/setUnits", {{"partyID", "Default"}, {"unitGuids", changed}, {"power", 1}})["fec"], "OK");
    // The second update must replace the party that is already there, not merely create one when
    // it is missing.
    ASSERT_EQ(p.Func("arena/updateDefenseParty", {{"openID", loop}})["fec"], "OK");
    // Both sides are read from the login, so the check holds for whatever list the server stored
    // for the emptied slot.
    EXPECT_EQ(PartyOf(p.Login(), "Defense")["unitGuids"], PartyOf(p.Login(), "Default")["unitGuids"]);
}

}  // namespace
