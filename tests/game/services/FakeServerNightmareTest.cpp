// The local game server's nightmare ladder: opening the week of the nightmare opening open now
// (another week's open id refused), a stage started and won clearing it and paying its drop, a
// start of a stage out of turn or a finish without a start refused changing nothing, the skip
// refused when the week does not allow it, and the state showing in the next login.
#include "FakeGameServer.h"
#include "game/services/support/ServerPlayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <ctime>
#include <string>

namespace {

using json = nlohmann::json;

zrtools::FakeGameServer::Options Fixture() {
    zrtools::FakeGameServer::Options o;
    o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    o.repliesDir = ZR_FIXTURES_DIR + "/server";
    o.battleFixture = ZR_FIXTURES_DIR + "/server/field_battle.json";
    o.extraTables = {ZR_FIXTURES_DIR + "/contopen/ContOpen.json"};
    return o;
}

// The week's open id as the client reckons it from the same row (a weekly loop).
std::string WeekOpenID() {
    const double start = 1700006400, period = 604800;
    const auto k = static_cast<long long>(std::floor((static_cast<double>(std::time(nullptr)) - start) / period));
    return "GDNightmare@nightmare_weekly#" + std::to_string(k + 1);
}

std::int64_t Gold(const json& login) { return login["vault"]["crns"]["gold"].value("now", std::int64_t{0}); }

TEST(FakeServerNightmare, TheWeekOpensAStageIsFoughtAndTheLoginShowsIt) {
    zrtools::FakeGameServer server(Fixture());
    zrtest::ServerPlayer p(server);
    const std::string week = WeekOpenID();
    const json before = p.Login();

    // Refusals first: none of them changes the account.
    EXPECT_EQ(p.Func("tdNightmare/open", {{"openID", "GDNightmare@nightmare_weekly#1"}})["fec"], "CONTOPEN_INVALID");
    EXPECT_EQ(p.Func("tdNightmare/open", json::object())["fec"], "INVALID_PARAM");
    EXPECT_EQ(p.Func("tdNightmare/start", {{"openID", week}, {"stage", 1}})["fec"], "CONTOPEN_INVALID") << "the week is not open yet";
    EXPECT_EQ(p.Login()["roommgr"]["nightmare"], before["roommgr"]["nightmare"]);

    const json opened = p.Func("tdNightmare/open", {{"openID", week}});
    ASSERT_EQ(opened["fec"], "OK");
    EXPECT_EQ(opened["nightmare"]["openID"], week);
    EXPECT_EQ(opened["nightmare"]["setID"], "NMS_1");
    EXPECT_EQ(opened["nightmare"]["clearStage"], 0);
    EXPECT_FALSE(opened["hasRewardForLast"]) << "the fixture account cleared nothing last week";
    EXPECT_EQ(p.Func("tdNightmare/skipStages", {{"openID", week}})["fec"], "NIGHTMARE_NOT_SKIPPABLE");

    EXPECT_EQ(p.Func("tdNightmare/finish", {{"openID", week}, {"stage", 1}, {"victory", true}})["fec"], "NIGHTMARE_NOT_STARTED");
    EXPECT_EQ(p.Func("tdNightmare/start", {{"openID", week}, {"stage", 2}})["fec"], "NIGHTMARE_INVALID_STAGE");
    const json started = p.Func("tdNightmare/start", {{"openID", week}, {"stage", 1}});
    ASSERT_EQ(started["fec"], "OK");
    EXPECT_EQ(started["stage"], 1);
    EXPECT_FALSE(started["btlSpawn"]["waveSpawns"].empty());
    const json won = p.Func("tdNightmare/finish", {{"openID", week}, {"stage", 1}, {"skipped", false}, {"victory", true}});
    ASSERT_EQ(won["fec"], "OK");
    EXPECT_TRUE(won["victory"]);
    EXPECT_EQ(won["nightmare"]["clearStage"], 1);
    ASSERT_EQ(won["addValuResults"].size(), 2u);
    EXPECT_FALSE(won["wiChanges"].empty());

    const json after = p.Login();
    EXPECT_EQ(after["roommgr"]["nightmare"]["clearStage"], 1);
    EXPECT_EQ(after["roommgr"]["nightmare"]["openID"], week);
    EXPECT_EQ(Gold(after), Gold(before) + 500);
    // Every stage of the fixture's ladder (one) is played: no further start.
    EXPECT_EQ(p.Func("tdNightmare/start", {{"openID", week}, {"stage", 2}})["fec"], "NIGHTMARE_INVALID_STAGE");
    // Opening the same week again keeps it.
    EXPECT_EQ(p.Func("tdNightmare/open", {{"openID", week}})["nightmare"]["clearStage"], 1);
}

}  // namespace
