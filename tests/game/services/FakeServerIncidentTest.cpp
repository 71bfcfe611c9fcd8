// The local game server's incident dungeons: a run of the daily gold opening started and won
// uses a play, pays the record's reward and keeps the best record; an auto finish at the record
// uses a play without a battle; with the plays used up an extra entry is bought for diamonds and
// gives one more run; each refusal changes nothing, and what changed shows in the next login.
// The crystal room of `scripts/run`'s incident tables (one file of several tables) is played the
// same way and pays crystal; a table file of another shape is refused at start.
#include "FakeGameServer.h"
#include "game/services/support/ServerPlayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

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

// An opening's open id as the client reckons it from its row (a daily loop from the same start).
std::string DailyOpenID(const std::string& instID) {
    const double start = 1700006400, period = 86400;
    const auto k = static_cast<long long>(std::floor((static_cast<double>(std::time(nullptr)) - start) / period));
    return "GDTimedDgn@" + instID + "#" + std::to_string(k + 1);
}

std::string GoldOpenID() { return DailyOpenID("inci_dps_gold"); }

std::int64_t Crn(const json& login, const char* type) { return login["vault"]["crns"][type].value("now", std::int64_t{0}); }

int Plays(const json& login, const std::string& openID) {
    for (const json& i : login["contopen"]["arrInsts"])
        if (i["openID"] == openID) return i["playCount"];
    return 0;
}

json Room(const json& login) {
    for (const json& i : login["roommgr"]["incidents"])
        if (i["roomID"] == "ROOM_INCIDENT_GOLD") return i;
    return nullptr;
}

TEST(FakeServerIncident, RunsAndAutoFinishesUseThePlaysAndAnExtraEntryGivesOneMore) {
    zrtools::FakeGameServer server(Fixture());
    zrtest::ServerPlayer p(server);
    const std::string open = GoldOpenID();
    const json before = p.Login();

    // Refusals change nothing: another opening, no run started, no record to finish at, plays left.
    EXPECT_EQ(p.Func("tdIncident/startBattleV2", {{"openID", "GDTimedDgn@inci_dps_gold#1"}})["fec"], "CONTOPEN_INVALID");
    EXPECT_EQ(p.Func("tdIncident/startBattleV2", json::object())["fec"], "INVALID_PARAM");
    EXPECT_EQ(p.Func("tdIncident/finishBattleV2", {{"openID", open}, {"victory", true}, {"record", 5}})["fec"], "INCIDENT_NOT_STARTED");
    EXPECT_EQ(p.Func("tdIncident/autoFinish", {{"openID", open}})["fec"], "INCIDENT_NO_RECORD");
    EXPECT_EQ(p.Login(), before);

    const json started = p.Func("tdIncident/startBattleV2", {{"openID", open}});
    ASSERT_EQ(started["fec"], "OK");
    EXPECT_EQ(started["roomID"], "ROOM_INCIDENT_GOLD");
    EXPECT_EQ(started["btlSpawn"]["waveSpawns"][0]["boss"], "ORC_BOSS");
    const json won = p.Func("tdIncident/finishBattleV2", {{"openID", open}, {"victory", true}, {"record", 4000}});
    ASSERT_EQ(won["fec"], "OK");
    EXPECT_TRUE(won["victory"]);
    EXPECT_EQ(won["newRecord"], 4000);
    EXPECT_EQ(won["countLeft"], 1);
    ASSERT_EQ(won["addValuResults"].size(), 1u);
    EXPECT_EQ(won["addValuResults"][0]["valuObj"]["CRN"]["amount"], 1000 + 400) << "the table's minimum and a tenth of the record";
    json login = p.Login();
    EXPECT_EQ(Plays(login, open), 1);
    EXPECT_EQ(Room(login)["record"], 4000);
    EXPECT_EQ(Crn(login, "gold"), Crn(before, "gold") + 1400);

    // A give-up uses no play and keeps the record.
    ASSERT_EQ(p.Func("tdIncident/startBattleV2", {{"openID", open}})["fec"], "OK");
    const json lost = p.Func("tdIncident/finishBattleV2", {{"openID", open}, {"victory", false}, {"skipped", true}, {"record", 0}});
    EXPECT_EQ(lost["newRecord"], 4000);
    EXPECT_EQ(Plays(p.Login(), open), 1);

    // The auto finish uses the last play; then no run starts until an entry is bought.
    const json swept = p.Func("tdIncident/autoFinish", {{"openID", open}});
    ASSERT_EQ(swept["fec"], "OK");
    EXPECT_EQ(swept["countLeft"], 0);
    EXPECT_EQ(p.Func("tdIncident/startBattleV2", {{"openID", open}})["fec"], "INCIDENT_NO_PLAY_COUNT");
    EXPECT_EQ(p.Func("tdIncident/autoFinish", {{"openID", open}})["fec"], "INCIDENT_NO_PLAY_COUNT");
    login = p.Login();
    const json bought = p.Func("tdIncident/addCountV2", {{"openID", open}});
    ASSERT_EQ(bought["fec"], "OK");
    EXPECT_EQ(bought["addCount"], 1);
    const json afterBuy = p.Login();
    EXPECT_EQ(Crn(afterBuy, "diamond"), Crn(login, "diamond") - 50) << "the first price of the room's list";
    EXPECT_EQ(Room(afterBuy)["addCount"], 1);
    EXPECT_EQ(Room(afterBuy)["openID"], open);
    EXPECT_EQ(p.Func("tdIncident/startBattleV2", {{"openID", open}})["fec"], "OK") << "the entry bought gives a run";
}

TEST(FakeServerIncident, EntriesCostTheirPricesAndStopAtTheRoomsMaximum) {
    zrtools::FakeGameServer server(Fixture());
    zrtest::ServerPlayer p(server);
    const std::string open = GoldOpenID();
    p.Login();
    // The fixture's 300 diamonds pay the three entries of the room (50, 100, 150); a fourth is
    // past the room's maximum.
    ASSERT_EQ(p.Func("tdIncident/addCountV2", {{"openID", open}})["fec"], "OK");
    ASSERT_EQ(p.Func("tdIncident/addCountV2", {{"openID", open}})["fec"], "OK");
    const json held = p.Login();
    ASSERT_EQ(Crn(held, "diamond"), 150);
    ASSERT_EQ(p.Func("tdIncident/addCountV2", {{"openID", open}})["fec"], "OK");
    EXPECT_EQ(Crn(p.Login(), "diamond"), 0);
    const json full = p.Login();
    EXPECT_EQ(p.Func("tdIncident/addCountV2", {{"openID", open}})["fec"], "INCIDENT_ADD_COUNT_MAX");
    EXPECT_EQ(p.Login(), full);
}

TEST(FakeServerIncident, TheCrystalRoomOfAFileOfSeveralTablesIsPlayedAndPaysCrystal) {
    zrtools::FakeGameServer::Options o = Fixture();
    o.extraTables.push_back(ZR_FIXTURES_DIR + "/incident/CrystalEssenceRooms.json");
    zrtools::FakeGameServer server(o);
    zrtest::ServerPlayer p(server);
    const std::string open = DailyOpenID("inci_slime_crystal");
    const json before = p.Login();
    const json started = p.Func("tdIncident/startBattleV2", {{"openID", open}});
    ASSERT_EQ(started["fec"], "OK");
    EXPECT_EQ(started["roomID"], "ROOM_INCIDENT_CRYSTAL");
    EXPECT_EQ(started["btlSpawn"]["waveSpawns"][0]["boss"], "") << "the crystal room spawns from its table during the battle";
    const json won = p.Func("tdIncident/finishBattleV2", {{"openID", open}, {"victory", true}, {"record", 30}});
    ASSERT_EQ(won["fec"], "OK");
    ASSERT_EQ(won["addValuResults"].size(), 1u);
    EXPECT_EQ(won["addValuResults"][0]["valuObj"]["CRN"]["type"], "crystal");
    EXPECT_EQ(Crn(p.Login(), "crystal"), Crn(before, "crystal") + 100 + 3);
    EXPECT_EQ(p.Func("tdIncident/startBattleV2", {{"openID", DailyOpenID("inci_def_essence")}})["fec"], "OK") << "the essence opening";
}

TEST(FakeServerIncident, ATableFileOfAnotherShapeIsRefusedAtStart) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zr-tables-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const char* text : {R"({"rows": []})", R"({"tables": [{"table": "Room"}]})", R"([1, 2])"}) {
        std::ofstream(dir / "t.json") << text;
        zrtools::FakeGameServer::Options o = Fixture();
        o.extraTables.push_back(dir / "t.json");
        EXPECT_THROW(zrtools::FakeGameServer server(o), std::runtime_error) << text;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
