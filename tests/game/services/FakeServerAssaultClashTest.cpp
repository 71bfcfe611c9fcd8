// The local game server's assault and clash rooms of the fixture's royal opening: the opening's
// selected value is stored once (the hero record's best level, at least 1), the assault's battle fights the room's
// scaled waves for it, a won assault opens the clash, and each room is cleared once; each
// refusal changes nothing, and what changed shows in the next login.
#include "FakeGameServer.h"
#include "game/services/support/ServerPlayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using json = nlohmann::json;

constexpr const char* kOpen = "GDTimedDgn@rac_royal";  // a fixed schedule: no loop number

zrtools::FakeGameServer::Options Fixture() {
    zrtools::FakeGameServer::Options o;
    o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    o.repliesDir = ZR_FIXTURES_DIR + "/server";
    o.battleFixture = ZR_FIXTURES_DIR + "/server/field_battle.json";
    o.extraTables = {ZR_FIXTURES_DIR + "/contopen/ContOpen.json"};
    return o;
}

json Rac(const json& login) {
    for (const json& r : login["roommgr"]["racs"])
        if (r["racID"] == "RAC_ROYAL") return r;
    return nullptr;
}

std::int64_t Crn(const json& login, const char* type) { return login["vault"]["crns"][type].value("now", std::int64_t{0}); }

TEST(FakeServerAssaultClash, TheAssaultOpensTheClashAndEachRoomIsClearedOnce) {
    zrtools::FakeGameServer server(Fixture());
    zrtest::ServerPlayer p(server);
    const json before = p.Login();

    // Refusals change nothing: another opening, an unopened room, the clash first, no battle.
    const json refusals[][2] = {
        {json{{"cmd", "tdAssaultClash/openAssault"}, {"prm", {{"openID", "GDTimedDgn@rac_royal#1"}}}}, "CONTOPEN_INVALID"},
        {json{{"cmd", "tdAssaultClash/startAssault"}, {"prm", json::object()}}, "INVALID_PARAM"},
        {json{{"cmd", "tdAssaultClash/startAssault"}, {"prm", {{"openID", kOpen}}}}, "RAC_NOT_OPENED"},
        {json{{"cmd", "tdAssaultClash/finishAssault"}, {"prm", {{"openID", kOpen}, {"victory", true}}}}, "RAC_NOT_STARTED"},
    };
    for (const auto& r : refusals) EXPECT_EQ(p.Func(r[0]["cmd"].get<std::string>(), r[0]["prm"])["fec"], r[1]) << r[0].dump();
    EXPECT_EQ(p.Login(), before);

    const json opened = p.Func("tdAssaultClash/openAssault", {{"openID", kOpen}});
    ASSERT_EQ(opened["fec"], "OK");
    EXPECT_EQ(opened["selVal"], 1) << "the fixture account's hero record has no best level: the least value";
    EXPECT_EQ(p.Func("tdAssaultClash/openAssault", {{"openID", kOpen}})["selVal"], 1) << "stored once";
    EXPECT_EQ(p.Func("tdAssaultClash/startClash", {{"openID", kOpen}})["fec"], "RAC_ASSAULT_NOT_CLEARED");

    const json started = p.Func("tdAssaultClash/startAssault", {{"openID", kOpen}});
    ASSERT_EQ(started["fec"], "OK");
    EXPECT_EQ(started["racID"], "RAC_ROYAL");
    EXPECT_EQ(started["openID"], kOpen);
    // The select for 1 (up to 10): two waves, the second with the boss; the level is the
    // select's with the wave's and the room's deltas.
    const json& waves = started["btlSpawn"]["waveSpawns"];
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_EQ(waves[0]["groups"][0]["units"], json::array({"GOBLIN_A", "GOBLIN_A", "GOBLIN_A"}));
    EXPECT_EQ(waves[0]["groups"][0]["unitLevel"], 10);
    EXPECT_EQ(waves[1]["groups"][0]["unitLevel"], 11);
    EXPECT_EQ(waves[1]["boss"], "ORC_BOSS");
    EXPECT_EQ(waves[1]["bossLevel"], 10 + 5 + 2);

    const json won = p.Func("tdAssaultClash/finishAssault", {{"openID", kOpen}, {"victory", true}});
    ASSERT_EQ(won["fec"], "OK");
    EXPECT_TRUE(won["victory"]);
    ASSERT_EQ(won["addValuResults"].size(), 2u) << "the reward table's gold and crystal";
    json login = p.Login();
    EXPECT_EQ(Rac(login)["asCount"], 1);
    EXPECT_EQ(Rac(login)["clCount"], 0);
    EXPECT_EQ(Rac(login)["selVal"], 1);
    EXPECT_EQ(Crn(login, "gold"), Crn(before, "gold") + 1000);
    EXPECT_EQ(p.Func("tdAssaultClash/startAssault", {{"openID", kOpen}})["fec"], "RAC_ALREADY_CLEARED");

    // A lost clash clears nothing; a won one clears it for the opening.
    ASSERT_EQ(p.Func("tdAssaultClash/startClash", {{"openID", kOpen}})["fec"], "OK");
    const json lost = p.Func("tdAssaultClash/finishClash", {{"openID", kOpen}, {"victory", false}, {"skipped", true}});
    ASSERT_EQ(lost["fec"], "OK");
    EXPECT_TRUE(lost["addValuResults"].empty());
    EXPECT_EQ(Rac(p.Login())["clCount"], 0);
    ASSERT_EQ(p.Func("tdAssaultClash/startClash", {{"openID", kOpen}})["fec"], "OK");
    ASSERT_EQ(p.Func("tdAssaultClash/finishClash", {{"openID", kOpen}, {"victory", true}})["fec"], "OK");
    login = p.Login();
    EXPECT_EQ(Rac(login)["clCount"], 1);
    EXPECT_EQ(p.Func("tdAssaultClash/startClash", {{"openID", kOpen}})["fec"], "RAC_ALREADY_CLEARED");
    EXPECT_EQ(p.Login(), login);
}

TEST(FakeServerAssaultClash, ALostAssaultClearsNothingAndTheRoomIsFoughtAgain) {
    zrtools::FakeGameServer server(Fixture());
    zrtest::ServerPlayer p(server);
    p.Login();
    ASSERT_EQ(p.Func("tdAssaultClash/openAssault", {{"openID", kOpen}})["fec"], "OK");
    ASSERT_EQ(p.Func("tdAssaultClash/startAssault", {{"openID", kOpen}})["fec"], "OK");
    const json before = p.Login();

    const json lost = p.Func("tdAssaultClash/finishAssault", {{"openID", kOpen}, {"victory", false}});
    ASSERT_EQ(lost["fec"], "OK");
    EXPECT_FALSE(lost["victory"]);
    EXPECT_EQ(lost["racID"], "RAC_ROYAL");
    EXPECT_TRUE(lost["addValuResults"].empty());
    EXPECT_TRUE(lost["wiChanges"].empty());
    EXPECT_EQ(p.Login(), before) << "the room not cleared, nothing paid";
    EXPECT_EQ(Rac(p.Login())["asCount"], 0);
    // The clash stays shut; the lost battle is over, and the room may be fought again.
    EXPECT_EQ(p.Func("tdAssaultClash/startClash", {{"openID", kOpen}})["fec"], "RAC_ASSAULT_NOT_CLEARED");
    EXPECT_EQ(p.Func("tdAssaultClash/finishAssault", {{"openID", kOpen}, {"victory", true}})["fec"], "RAC_NOT_STARTED");
    EXPECT_EQ(p.Login(), before);
    ASSERT_EQ(p.Func("tdAssaultClash/startAssault", {{"openID", kOpen}})["fec"], "OK");
    ASSERT_EQ(p.Func("tdAssaultClash/finishAssault", {{"openID", kOpen}, {"victory", true}})["fec"], "OK");
    EXPECT_EQ(Rac(p.Login())["asCount"], 1);
    EXPECT_EQ(p.Func("tdAssaultClash/startClash", {{"openID", kOpen}})["fec"], "OK");
}

}  // namespace
