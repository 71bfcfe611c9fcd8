// The local game server's main-dungeon battle calls, spoken to as the client speaks (a logged-in
// session, sequenced calls) and read with the client's own reply records: the start reply's plan
// passes the client's checks, a win moves the player's zone on and pays the fixture's rewards,
// what a real server refuses is refused, and the test switches refuse a finish or stop answering.
#include "FakeGameServer.h"

#include "game/base/GameEnums.h"
#include "game/viewdata/FieldConfig.h"
#include "game/battle/spawn/SpawnPlan.h"
#include "game/protocol/AccountReplies.h"
#include "game/protocol/FieldArenaReplies.h"
#include "game/protocol/FuncRes.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return json::parse(s.str());
}

zrtools::FakeGameServer::Options ServerOptions() {
    zrtools::FakeGameServer::Options o;
    o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    o.repliesDir = ZR_FIXTURES_DIR + "/server";
    return o;
}

// How long a call that the server answers may take (only a failing test waits that long: a
// loaded machine may be slow), and how long a call that gets no answer is given.
constexpr time_t kAnswered = 60;
constexpr time_t kUnansweredMicroseconds = 300 * 1000;

// A client of one player: an account, a player and a login, then sequenced calls.
struct Session {
    explicit Session(zrtools::FakeGameServer& server) : http("127.0.0.1", server.Port()) {
        http.set_read_timeout(kAnswered, 0);
        const json account = Call("account/create", {{"countryCode", "KR"}})["funcRes"]["account"];
        const std::string accountGuid = account["guid"];
        const std::string passKey = account["passKey"];
        const json player = Call("player/create", {{"guid", accountGuid}, {"passKey", passKey}, {"serverID", "s1"}})["funcRes"];
        guid = player["account"]["players"][0]["guid"];
        accKey = player["account"]["players"][0]["accKey"];
        Login();
    }
    json Login() {
        const json login = Call("player/login", {{"guid", guid}, {"accKey", accKey}});
        sesKey = login["funcRes"]["loginRes"]["meta"]["sesKey"];
        return login;
    }
    // The reply's body; an empty string when no whole reply came.
    std::string Send(const std::string& cmd, const json& prm, bool withSession = true) {
        json body = {{"prmFunc", prm}};
        if (withSession && !sesKey.empty()) {
            body["prmSes"] = {{"guid", guid}, {"sesKey", sesKey}};
            body["prmSeqNo"] = {{"seqNo", ++seqNo}};
        }
        auto res = http.Post(("/api/" + cmd).c_str(), body.dump(), "application/json");
        if (!res || res->status != 200) return "";
        return res->body;
    }
    json Call(const std::string& cmd, const json& prm, bool withSession = true) {
        const std::string body = Send(cmd, prm, withSession);
        EXPECT_FALSE(body.empty()) << cmd << " was not answered";
        return body.empty() ? json() : json::parse(body);
    }
    ZR::Res::FieldStartBattle Start(int zone) {
        return ZR::Proto::ReadFuncRes<ZR::Res::FieldStartBattle>(Send("field/startBattle", {{"zoneToTry", zone}}));
    }
    ZR::Res::FieldFinishBattle Finish(int zone, bool win, bool skipped = false) {
        return ZR::Proto::ReadFuncRes<ZR::Res::FieldFinishBattle>(
            Send("field/finishBattle", {{"zoneToTry", zone}, {"win", win}, {"skipped", skipped}}));
    }

    httplib::Client http;
    std::string guid, accKey, sesKey;
    int seqNo = 0;
};

// The number of field stages of a zone and the unit ids of the fixture game data.
int StagesOf(int zone) {
    int last = 0;
    const json table = ReadJson(ZR_FIXTURES_DIR + "/gamedata/tables/FieldStage.json");
    for (const json& row : table["rows"])
        if (row["zone"] == zone) last = std::max(last, row["stage"].get<int>());
    return last;
}
std::set<std::string> UnitIds() {
    std::set<std::string> ids;
    const json table = ReadJson(ZR_FIXTURES_DIR + "/gamedata/tables/Unit.json");
    for (const json& row : table["rows"]) ids.insert(row["id"].get<std::string>());
    return ids;
}

// A login patch (scripts/run's line-up) changes what it names in the login reply and nothing
// else; a patch that is not a JSON object keeps the server from starting.
TEST(FakeServerBattle, ALoginPatchChangesOnlyWhatItNames) {
    auto options = ServerOptions();
    json plain;
    {
        zrtools::FakeGameServer unpatched(options);
        plain = Session(unpatched).Login()["funcRes"]["loginRes"];
    }
    options.loginPatch = ZR_FIXTURES_DIR + "/server/demo_login_patch.json";
    zrtools::FakeGameServer server(options);
    const json patched = Session(server).Login()["funcRes"]["loginRes"];
    EXPECT_EQ(patched["partymgr"], ReadJson(options.loginPatch)["partymgr"]);
    EXPECT_EQ(patched["units"], plain["units"]);
    // Of the hero section the patch names the opened village buildings, the hero's yes-or-no
    // states (the triple-speed notice shown) and the exploration areas claimed (none: the demo
    // starts at zone 1) only.
    json hero = plain["hero"];
    hero["village"]["opens"] = ReadJson(options.loginPatch)["hero"]["village"]["opens"];
    hero["arrStateBool"] = ReadJson(options.loginPatch)["hero"]["arrStateBool"];
    hero["shop"]["speWorldTaken"] = json::array();
    EXPECT_EQ(patched["hero"], hero);

    const fs::path bad = fs::temp_directory_path() / ("zr-login-patch-" + std::to_string(getpid()) + ".json");
    std::ofstream(bad) << "[1, 2]";
    options.loginPatch = bad;
    EXPECT_THROW(zrtools::FakeGameServer{options}, std::runtime_error);
    fs::remove(bad);
}

TEST(FakeServerBattle, EveryZoneOfTheFixtureHasAPlanTheClientAccepts) {
    zrtools::FakeGameServer server(ServerOptions());
    Session s(server);
    const auto units = UnitIds();
    // The player starts in zone 1 and wins its way through the fixture's zones.
    for (int zone = 1; zone <= 4; ++zone) {
        SCOPED_TRACE(zone);
        const auto start = s.Start(zone);
        ASSERT_TRUE(start.IsOK()) << start.fec;
        EXPECT_EQ(start.roomID, "FIELD_Z" + std::to_string(zone));
        EXPECT_EQ(start.seed, 20261228);
        const ZR::Res::BattleSpawn& plan = start.btlSpawn;
        ASSERT_EQ(plan.GetTotalWaveCount(), StagesOf(zone)) << "the victory step ends the run at the zone's last stage";
        EXPECT_NO_THROW(Battle::Spawn::CheckPlanFitsFormation(plan, Battle::EnemyGroupPositionConfig::SLOT_SIZE));
        for (int w = 1; w <= plan.GetTotalWaveCount(); ++w) {
            const ZR::Res::WaveSpawn& wave = plan.GetWaveSpawn(w);
            EXPECT_EQ(wave.wave, w);
            ASSERT_FALSE(wave.Groups().empty());
            for (const auto& info : wave.GetAllUnitInfos(true)) EXPECT_TRUE(units.count(info->UnitID())) << info->UnitID();
        }
        ASSERT_TRUE(s.Finish(zone, true).IsOK());
    }
    EXPECT_EQ(server.PlayerZone(), 5);
}

TEST(FakeServerBattle, AWinMovesTheZoneOnAndPaysALossKeepsTheZone) {
    zrtools::FakeGameServer server(ServerOptions());
    Session s(server);
    EXPECT_EQ(s.Login()["funcRes"]["loginRes"]["dungeon"]["zone"], 1);
    ASSERT_TRUE(s.Start(1).IsOK());
    const auto win = s.Finish(1, true);
    ASSERT_TRUE(win.IsOK()) << win.fec;
    EXPECT_EQ(win.nextZone, 2);
    EXPECT_TRUE(win.victory);
    EXPECT_EQ(win.heroExpAdded, 10);
    ASSERT_EQ(win.addValuResults.size(), 2u);
    const auto& gold = win.addValuResults[0].FinalValuObj();
    ASSERT_NE(gold, nullptr);
    EXPECT_TRUE(gold->IsCurrencyWithAmt(CrnType::gold));
    EXPECT_EQ(gold->GetCount(), 100);
    // The gold change carries the vault as the server now holds it (5000 at login, 100 won).
    ASSERT_GE(win.wiChanges.size(), 1u);
    EXPECT_EQ(win.wiChanges[0].keys, (std::vector<std::string>{"currency", "gold"}));
    EXPECT_EQ(win.wiChanges[0].deltaCrn.delta, 100);
    EXPECT_EQ(win.wiChanges[0].deltaCrn.crn.now, 5100);
    EXPECT_EQ(win.idleStackUpdate.stackCount, 30);
    EXPECT_EQ(server.PlayerZone(), 2);

    // The next start is of the next zone; the old one is not the player's any more.
    EXPECT_EQ(s.Start(1).fec, zrtools::kFecInvalidZone);
    ASSERT_TRUE(s.Start(2).IsOK());
    const auto loss = s.Finish(2, false, true);
    ASSERT_TRUE(loss.IsOK());
    EXPECT_EQ(loss.nextZone, 2);
    EXPECT_FALSE(loss.victory);
    EXPECT_TRUE(loss.addValuResults.empty());
    EXPECT_TRUE(loss.wiChanges.empty());
    EXPECT_EQ(loss.heroExpAdded, 0);

    // A new login sees the account as the server holds it.
    const json login = s.Login()["funcRes"]["loginRes"];
    EXPECT_EQ(login["dungeon"]["zone"], 2);
    EXPECT_EQ(login["vault"]["crns"]["gold"]["now"], 5100);
}

// A clear moves on the quests that count the zone reached, and only those: the daily "reach
// zone 2" quest counts the zone the player now plays (its claim then passes), a field-battle
// count stays; a login afterwards sees the same counts.
TEST(FakeServerBattle, AWinMovesTheZoneQuestsOnToTheZoneReached) {
    auto o = ServerOptions();
    o.loginPatch = ZR_FIXTURES_DIR + "/server/demo_login_patch.json";
    o.extraTables = {ZR_FIXTURES_DIR + "/contopen/ContOpen.json"};
    zrtools::FakeGameServer server(o);
    Session s(server);
    auto count = [](const json& insts, const std::string& openID) {
        for (const json& i : insts)
            if (i["openID"] == openID)
                for (const json& v : i["instVals"])
                    if (v["key"] == "asmtMisCnt") return v["val"].get<std::int64_t>();
        return std::int64_t{-1};
    };
    const json before = s.Login()["funcRes"]["loginRes"]["contopen"]["arrInsts"];
    ASSERT_EQ(count(before, "AsmtV2@q_daily_1"), 1) << "the demo starts at zone 1";
    const std::int64_t tries = count(before, "AsmtV2@q_daily_2");
    EXPECT_EQ(s.Call("asmt/finishQuestV2", {{"openID", "AsmtV2@q_daily_1"}})["funcRes"].value("fec", std::string()),
              "ASMT_NOT_DONE");
    ASSERT_TRUE(s.Start(1).IsOK());
    const auto win = s.Finish(1, true);
    ASSERT_TRUE(win.IsOK()) << win.fec;
    std::vector<std::vector<std::string>> questChanges;
    for (const auto& c : win.wiChanges)
        if (!c.keys.empty() && c.keys[0] == "coInst") questChanges.push_back(c.keys);
    EXPECT_EQ(questChanges, (std::vector<std::vector<std::string>>{{"coInst", "AsmtV2@q_daily_1", "asmtMisCnt"}}));
    const json after = s.Login()["funcRes"]["loginRes"]["contopen"]["arrInsts"];
    EXPECT_EQ(count(after, "AsmtV2@q_daily_1"), 2);
    EXPECT_EQ(count(after, "AsmtV2@q_daily_2"), tries);
    EXPECT_EQ(s.Call("asmt/finishQuestV2", {{"openID", "AsmtV2@q_daily_1"}})["funcRes"].value("fec", std::string()),
              "OK");
}

// A clear pays what the zone's entry lists as its clear rewards: the game data's zone row (its
// currencies, its further valuables, its hero experience), the zones the extra tables add too.
TEST(FakeServerBattle, AClearPaysTheZoneRowsClearRewards) {
    struct Case {
        int zone;
        std::int64_t gold, crystal;
        int heroExp;
    };
    zrtools::FakeGameServer::Options o = ServerOptions();
    o.battleFixture = ZR_FIXTURES_DIR + "/tutorial/LaterZonesBattle.json";
    o.extraTables = {ZR_FIXTURES_DIR + "/tutorial/FifthZone.json",
                     ZR_FIXTURES_DIR + "/tutorial/MemberLessonZones.json"};
    zrtools::FakeGameServer server(o);
    Session s(server);
    // The later zones' battle fixture starts the account at zone 9 and fights it as zone 4.
    for (const Case& c : {Case{9, 900, 50, 50}, Case{10, 1000, 50, 50}}) {
        SCOPED_TRACE(c.zone);
        ASSERT_TRUE(s.Start(c.zone).IsOK());
        const auto win = s.Finish(c.zone, true);
        ASSERT_TRUE(win.IsOK()) << win.fec;
        EXPECT_EQ(win.heroExpAdded, c.heroExp);
        ASSERT_EQ(win.addValuResults.size(), 2u);
        EXPECT_TRUE(win.addValuResults[0].FinalValuObj()->IsCurrencyWithAmt(CrnType::gold));
        EXPECT_EQ(win.addValuResults[0].FinalValuObj()->GetCount(), c.gold);
        EXPECT_TRUE(win.addValuResults[1].FinalValuObj()->IsCurrencyWithAmt(CrnType::crystal));
        EXPECT_EQ(win.addValuResults[1].FinalValuObj()->GetCount(), c.crystal);
    }
    // Zone 3 of the fixture field lists an item beside its currencies; the inventory gets it.
    zrtools::FakeGameServer fixture(ServerOptions());
    Session f(fixture);
    for (int zone = 1; zone <= 2; ++zone) {
        ASSERT_TRUE(f.Start(zone).IsOK());
        ASSERT_TRUE(f.Finish(zone, true).IsOK());
    }
    ASSERT_TRUE(f.Start(3).IsOK());
    const auto third = f.Finish(3, true);
    ASSERT_EQ(third.addValuResults.size(), 3u);
    EXPECT_EQ(third.addValuResults[2].FinalValuObj()->GetCount(), 1);
    const json items = f.Login()["funcRes"]["loginRes"]["inven"]["items"];
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const json& i) {
        return i.value("itemID", "") == "HOLY_BRANCH";
    })) << items.dump();
}

TEST(FakeServerBattle, WhatARealServerRefusesIsRefused) {
    zrtools::FakeGameServer server(ServerOptions());
    Session s(server);
    EXPECT_EQ(s.Finish(1, true).fec, zrtools::kFecNotStarted);
    EXPECT_EQ(s.Start(5).fec, zrtools::kFecInvalidZone);
    EXPECT_EQ(s.Call("field/startBattle", json::object())["funcRes"]["fec"], zrtools::kFecInvalidZone);
    ASSERT_TRUE(s.Start(1).IsOK());
    EXPECT_EQ(s.Finish(2, true).fec, zrtools::kFecInvalidZone) << "a finish of another zone than the started one";
    EXPECT_EQ(server.PlayerZone(), 1);
    // Without a live session the call is refused at the call level.
    EXPECT_EQ(s.Call("field/startBattle", {{"zoneToTry", 1}}, false)["aec"], "APIERR_PLAYER_SESKEY");
    // A zone beyond the fixture's plans.
    for (int zone = 1; zone <= 4; ++zone) {
        if (zone > 1) {
            ASSERT_TRUE(s.Start(zone).IsOK());
        }
        ASSERT_TRUE(s.Finish(zone, true).IsOK());
    }
    EXPECT_EQ(s.Start(5).fec, zrtools::kFecNoBattle);
    EXPECT_EQ(s.Finish(5, true).fec, zrtools::kFecNotStarted);
}

TEST(FakeServerBattle, ASeedDrawnPerCallDiffersFromCallToCallAndRepeatsFromServerToServer) {
    const fs::path replies = fs::temp_directory_path() / ("zr_fakeserver_battle_" + std::to_string(::getpid()));
    fs::remove_all(replies);
    fs::copy(ZR_FIXTURES_DIR + "/server", replies, fs::copy_options::recursive);
    json fixture = ReadJson(replies / "field_battle.json");
    fixture["seedPerCall"] = true;
    std::ofstream(replies / "field_battle.json") << fixture.dump();
    auto options = ServerOptions();
    options.repliesDir = replies;
    std::vector<int32_t> seeds[2];
    for (auto& run : seeds) {
        zrtools::FakeGameServer server(options);
        Session s(server);
        for (int i = 0; i < 3; ++i) run.push_back(s.Start(1).seed);
    }
    fs::remove_all(replies);
    EXPECT_EQ(seeds[0], seeds[1]);
    EXPECT_NE(seeds[0][0], seeds[0][1]);
    EXPECT_NE(seeds[0][1], seeds[0][2]);
}

TEST(FakeServerBattle, ARefusedFinishChangesNothingAndTheBattleStaysStarted) {
    zrtools::FakeGameServer server(ServerOptions());
    Session s(server);
    ASSERT_TRUE(s.Start(1).IsOK());
    EXPECT_THROW(server.RefuseNextFinish("OK"), std::invalid_argument);
    server.RefuseNextFinish();
    EXPECT_EQ(s.Finish(1, true).fec, zrtools::kFecFinishRefused);
    EXPECT_EQ(server.PlayerZone(), 1);
    server.RefuseNextFinish("SERVER_BUSY");
    EXPECT_EQ(s.Finish(1, true).fec, "SERVER_BUSY");
    // Only the next finish is refused.
    const auto finish = s.Finish(1, true);
    EXPECT_TRUE(finish.IsOK());
    EXPECT_EQ(finish.nextZone, 2);
}

// A finish whose reply is lost was applied all the same; sent again with its number, it gets the
// same reply and is not applied twice. The next number is a new call again.
TEST(FakeServerBattle, ACallSentAgainWithItsNumberGetsTheSameReplyAndIsAppliedOnce) {
    zrtools::FakeGameServer server(ServerOptions());
    Session s(server);
    ASSERT_TRUE(s.Start(1).IsOK());
    server.LoseNextReply("field/finishBattle");
    const json finish = {{"zoneToTry", 1}, {"win", true}, {"skipped", false}};
    EXPECT_EQ(s.Send("field/finishBattle", finish), "");
    EXPECT_EQ(server.PlayerZone(), 2);
    --s.seqNo;  // the resend carries the lost call's number
    const auto again = ZR::Proto::ReadFuncRes<ZR::Res::FieldFinishBattle>(s.Send("field/finishBattle", finish));
    EXPECT_TRUE(again.IsOK()) << again.fec;
    EXPECT_EQ(again.nextZone, 2);
    EXPECT_FALSE(again.addValuResults.empty());
    EXPECT_EQ(server.PlayerZone(), 2);
    EXPECT_EQ(s.Finish(2, true).fec, zrtools::kFecNotStarted);
    // A new session numbers its calls anew: its first call is no resend.
    s.Login();
    s.seqNo = 0;
    EXPECT_TRUE(s.Start(2).IsOK());
}

TEST(FakeServerBattle, AServerThatStopsAnsweringFromACommandOnHoldsOrDropsTheCall) {
    for (const auto how : {zrtools::FakeGameServer::Silence::Hang, zrtools::FakeGameServer::Silence::Drop}) {
        SCOPED_TRACE(how == zrtools::FakeGameServer::Silence::Hang ? "hang" : "drop");
        zrtools::FakeGameServer server(ServerOptions());
        Session s(server);
        server.StopAnswering(how, "field/finishBattle");
        ASSERT_TRUE(s.Start(1).IsOK()) << "calls before the command are answered";
        s.http.set_read_timeout(0, kUnansweredMicroseconds);
        EXPECT_EQ(s.Send("field/finishBattle", {{"zoneToTry", 1}, {"win", true}}), "");
        EXPECT_EQ(s.Send("field/startBattle", {{"zoneToTry", 1}}), "") << "and no call after it";
        EXPECT_EQ(server.Paths().back(), "/api/field/startBattle") << "the calls arrive";
        server.ResumeAnswering();
        s.http.set_read_timeout(kAnswered, 0);
        EXPECT_FALSE(s.Send("meta/queryStatusV2", json::object(), false).empty());
    }
}

TEST(FakeServerBattle, AServerThatStopsAnsweringNowStillStopsCleanly) {
    auto server = std::make_unique<zrtools::FakeGameServer>(ServerOptions());
    Session s(*server);
    server->StopAnswering(zrtools::FakeGameServer::Silence::Hang);
    s.http.set_read_timeout(0, kUnansweredMicroseconds);
    EXPECT_EQ(s.Send("field/startBattle", {{"zoneToTry", 1}}), "");
    EXPECT_EQ(s.Send("meta/queryStatusV2", json::object(), false), "");
    server.reset();  // the held calls are let go; the stop does not wait for them for ever
}

}  // namespace

namespace {

// The battles' game-log records go to the log server beside the game server: it acknowledges them.
TEST(FakeServerBattle, TheGameLogServerAcknowledgesRecords) {
    zrtools::FakeGameServer server(ServerOptions());
    httplib::Client http("127.0.0.1", server.Port());
    const auto res = http.Post("/log/gamelog/sendCommons",
                               R"({"prmFunc":{"logs":[{"name":"stage_start","datastr":"{}"},{"name":"stage_finish","datastr":"{}"}]}})",
                               "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(json::parse(res->body)["funcRes"]["fec"], "OK");
    EXPECT_EQ(server.GameLogNames(), (std::vector<std::string>{"stage_start", "stage_finish"}));
    const auto bad = http.Post("/log/gamelog/sendCommons", "not a request", "application/json");
    ASSERT_TRUE(bad);
    EXPECT_EQ(json::parse(bad->body)["cec"], "CMDERR_BAD_REQUEST");
    EXPECT_EQ(server.GameLogNames().size(), 2u);
    const auto paths = server.Paths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/log/gamelog/sendCommons"), paths.end());
}

}  // namespace
