// The local server's account snapshots: a save and a load give back the account exactly as it
// was saved, over changes made in between and over a restart from the state file; the names'
// refusals change nothing.
#include "FakeGameServer.h"
#include "game/services/support/ServerPlayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

using json = nlohmann::json;

// Sets no state file; the restart test adds one to the options it gets from here.
zrtools::FakeGameServer::Options Fixture() {
    zrtools::FakeGameServer::Options o;
    o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    o.repliesDir = ZR_FIXTURES_DIR + "/server";
    return o;
}

// The account as a new login gives it.
json Account(zrtest::ServerPlayer& p) { return p.Login(); }

// Logins are compared as a whole, so a load has to bring back every part of the account that a
// login shows.
TEST(FakeServerSnapshot, ALoadGivesBackTheAccountAsSavedAndNamesAreChecked) {
    zrtools::FakeGameServer server(Fixture());
    zrtest::ServerPlayer p(server);
    const json saved = Account(p);
    EXPECT_EQ(p.Func("snapshot/saveSnapshot", {{"ssname", "start"}})["fec"], "OK");
    // These run after "start" is saved, which the duplicate needs. "Start" is not found either, so
    // names differ by case; a blank name and a missing one are refused alike.
    struct Refusal {
        const char* cmd;
        json prm;
        const char* fec;
    } refusals[] = {
        {"snapshot/saveSnapshot", {{"ssname", "start"}}, "SSNAME_DUPL"},
        {"snapshot/saveSnapshot", {{"ssname", "  "}}, "INVALID_SNAPSHOT_NAME"},
        {"snapshot/saveSnapshot", json::object(), "INVALID_SNAPSHOT_NAME"},
        {"snapshot/loadSnapshot", {{"ssname", "nothing"}}, "INVALID_SNAPSHOT_NAME"},
        {"snapshot/deleteSnapshot", {{"ssname", "Start"}}, "INVALID_SNAPSHOT_NAME"},
    };
    for (const Refusal& r : refusals) EXPECT_EQ(p.Func(r.cmd, r.prm)["fec"], r.fec) << r.cmd << " " << r.prm.dump();
    EXPECT_EQ(Account(p), saved) << "a refusal changes nothing";

    // The account changes: units granted, a nickname; a second snapshot of that.
    ASSERT_EQ(p.Func("player/testAddAllUnits", {{"missingOnly", true}})["fec"], "OK");
    ASSERT_EQ(p.Func("player/setNickname", {{"nickname", "Changed"}})["fec"], "OK");
    const json changed = Account(p);
    // Without a real difference between the two accounts, the loads below would prove nothing.
    ASSERT_NE(changed, saved);
    EXPECT_EQ(p.Func("snapshot/saveSnapshot", {{"ssname", "grown"}})["fec"], "OK");

    const json list = p.Func("snapshot/listSnapshots", json::object());
    ASSERT_EQ(list["fec"], "OK");
    // Asserted before the entries are read by index.
    ASSERT_EQ(list["snapshots"].size(), 2u);
    EXPECT_EQ(list["snapshots"][0]["name"], "start") << "oldest first";
    EXPECT_EQ(list["snapshots"][1]["name"], "grown");
    EXPECT_GT(list["snapshots"][0]["createDate"].get<double>(), 1.7e9);

    // Loading goes back and then forward again, so going back to "start" must leave the later
    // snapshot "grown" whole.
    EXPECT_EQ(p.Func("snapshot/loadSnapshot", {{"ssname", "start"}})["fec"], "OK");
    EXPECT_EQ(Account(p), saved) << "the account as it was saved";
    EXPECT_EQ(p.Func("snapshot/loadSnapshot", {{"ssname", "grown"}})["fec"], "OK");
    EXPECT_EQ(Account(p), changed);

    EXPECT_EQ(p.Func("snapshot/deleteSnapshot", {{"ssname", "start"}})["fec"], "OK");
    const json after = p.Func("snapshot/listSnapshots", json::object());
    ASSERT_EQ(after["snapshots"].size(), 1u);
    EXPECT_EQ(after["snapshots"][0]["name"], "grown");
    EXPECT_EQ(Account(p), changed) << "deleting a snapshot leaves the account";
}

TEST(FakeServerSnapshot, SnapshotsAreKeptInTheStateFile) {
    const std::filesystem::path state = std::filesystem::temp_directory_path() / "zr-fakeserver-snapshot-test.db";
    // The file name is the same in every run, so a file left by an earlier one is removed first;
    // its snapshots could otherwise be counted below.
    std::filesystem::remove(state);
    zrtools::FakeGameServer::Options o = Fixture();
    o.stateFile = state;
    json saved;
    // Copied out of the block, because the first player ends with its server and the second has to
    // act for the same account.
    std::string guid, accKey;
    {
        // The block ends this server before the next one is given the same state file.
        zrtools::FakeGameServer server(o);
        zrtest::ServerPlayer p(server);
        saved = Account(p);
        ASSERT_EQ(p.Func("snapshot/saveSnapshot", {{"ssname", "kept"}})["fec"], "OK");
        // Moves the account on after the save, so the load after the restart has something to
        // undo.
        ASSERT_EQ(p.Func("player/setNickname", {{"nickname", "Later"}})["fec"], "OK");
        guid = p.guid;
        accKey = p.accKey;
    }
    zrtools::FakeGameServer again(o);
    zrtest::ServerPlayer p(again);
    // Both keys are replaced before the login, so that it is made for the saved account and not
    // with the new player's own.
    p.guid = guid;
    p.accKey = accKey;
    p.Login();
    ASSERT_EQ(p.Func("snapshot/listSnapshots", json::object())["snapshots"].size(), 1u);
    ASSERT_EQ(p.Func("snapshot/loadSnapshot", {{"ssname", "kept"}})["fec"], "OK");
    EXPECT_EQ(Account(p), saved);
    std::filesystem::remove(state);
}

}  // namespace
