// The local server's answers to the debug console's calls over the fixture account: the test
// calls (valuables granted and taken by their short text, a world-state counter, the nickname,
// the account level, test mails), the relics' new marks, the ranking table, and the unit and
// account snapshots. Each refusal changes nothing the next login shows.
#include "FakeGameServer.h"
#include "game/services/support/ServerPlayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

// Only the two directories are set, so each test starts from the fixture account and the base
// tables.
zrtools::FakeGameServer::Options Fixture() {
    zrtools::FakeGameServer::Options o;
    o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    o.repliesDir = ZR_FIXTURES_DIR + "/server";
    return o;
}

// Read as long long, so that sums and differences of gold are done in 64 bits. Unlike a lookup
// with a default, get throws if the amount isn't a number.
long long Gold(const json& login) { return login["vault"]["crns"]["gold"]["now"].get<long long>(); }

TEST(FakeServerConsole, EachTestCallChangesTheAccountAndEachRefusalChangesNothing) {
    struct Case {
        std::string cmd;
        json prm;
        std::function<void(const json& reply, const json& before, const json& after)> check;
        std::vector<std::pair<json, std::string>> refusals;
    };
    // Each entry has one accepted call with its check and a list of refused parameters with their
    // codes, which may be empty. The same command may appear twice to cover another kind of
    // valuable.
    const std::vector<Case> cases = {
        {"player/testAddValuable",
         {{"valuTxt", "gold/100"}, {"repeat", 3}},
         [](const json& r, const json& before, const json& after) {
             // The amount is granted once per repeat: 100 gold three times is 300.
             EXPECT_EQ(Gold(after), Gold(before) + 300);
             // A currency's repeats are granted as one result of the whole amount.
             EXPECT_EQ(r["addValuResults"].size(), 1u);
             // The size is asserted before the first change is read, since indexing an empty const
             // array is undefined.
             ASSERT_EQ(r["wiChanges"].size(), 1u);
             EXPECT_EQ(r["wiChanges"][0]["keys"], json({"currency", "gold"}));
         },
         {{{{"valuTxt", "gold/abc"}, {"repeat", 1}}, "INVALID_PARAM"},
          {{{"valuTxt", "NO_SUCH_THING/1"}, {"repeat", 1}}, "INVALID_PARAM"},
          {{{"valuTxt", "gold/0"}, {"repeat", 1}}, "INVALID_PARAM"},
          {{{"valuTxt", "gold/1"}, {"repeat", 0}}, "INVALID_PARAM"},
          {{{"valuTxt", "gold/1"}, {"repeat", 101}}, "INVALID_PARAM"}}},
        {"player/testAddValuable",
         {{"valuTxt", "KNIGHT_R0"}, {"repeat", 1}},
         [](const json& r, const json& before, const json& after) {
             // A text without a "/" and an amount, such as this unit's id, grants one unit.
             EXPECT_EQ(after["units"].size(), before["units"].size() + 1);
             EXPECT_EQ(r["wiChanges"][0]["keys"], json({"unit", "add"}));
         },
         {}},
        {"player/testSpendValuable",
         {{"valuTxt", "gold/10"}},
         [](const json&, const json& before, const json& after) { EXPECT_EQ(Gold(after), Gold(before) - 10); },
         {{{{"valuTxt", "gold/999999999999"}}, "NOT_ENOUGH_VALU"}, {{{"valuTxt", "KNIGHT_R0"}}, "INVALID_VALU"}}},
        {"player/getWorldStateI",
         {{"wsKey", "high#power"}},
         [](const json& r, const json&, const json&) { EXPECT_EQ(r["curValI"], 45000); },
         {{{{"wsKey", ""}}, "INVALID_PARAM"}}},
        {"player/testSetNickname",
         {{"nickname", "Any name!"}},
         [](const json&, const json& before, const json& after) {
             EXPECT_EQ(after["user"]["nickname"], "Any name!");
             // The test call sets the name without going through the counted change, so the
             // player's number of changes must stay as it was.
             EXPECT_EQ(after["user"]["nickChangeCount"], before["user"]["nickChangeCount"]) << "no change is counted";
         },
         {{{{"nickname", ""}}, "NICKNAME_INVALID"}, {{{"nickname", std::string(25, 'a')}}, "NICKNAME_INVALID"}}},
        {"hero/clibot_forceHeroLevel",
         {{"heroLevel", 3}},
         [](const json&, const json&, const json& after) {
             EXPECT_EQ(after["hero"]["growth"]["level"], 3);
             // The level is set outright and the experience starts again from 0. A level given as
             // the text "3" is refused, so the type is checked as well as the range.
             EXPECT_EQ(after["hero"]["growth"]["exp"], 0);
         },
         {{{{"heroLevel", 99999}}, "INVALID_PARAM"}, {{{"heroLevel", "3"}}, "INVALID_PARAM"}}},
        {"message/testSendRandomMails",
         {{"count", 2}},
         [](const json& r, const json& before, const json& after) {
             EXPECT_EQ(after["messages"].size(), before["messages"].size() + 2);
             ASSERT_EQ(r["wiChanges"].size(), 4u);
             EXPECT_EQ(r["wiChanges"][0]["keys"], json({"msg", "new"}));
             // Each mail is followed at once by its own state, so two mails give four changes in
             // the order mail, state, mail, state.
             EXPECT_EQ(r["wiChanges"][1]["keys"][0], "msgst");
         },
         {{{{"count", 0}}, "INVALID_PARAM"}, {{{"count", 21}}, "INVALID_PARAM"}}},
        {"gallery/unsetNewAdded",
         {{"relicGuids", {"r-0001"}}},
         [](const json&, const json&, const json& after) {
             // The refused list with r-0001 and r-none must leave this mark alone, so all the
             // guids are looked up before any mark is cleared.
             EXPECT_EQ(after["gallery"]["relics"][0]["conf"]["newAdded"], false);
         },
         {{{{"relicGuids", json::array()}}, "INVALID_PARAM"},
          {{{"relicGuids", {"r-0001", "r-none"}}}, "RELIC_NOT_FOUND"}}},
    };
    for (const Case& c : cases) {
        zrtools::FakeGameServer server(Fixture());
        zrtest::ServerPlayer p(server);
        const json before = p.Login();
        // The refusals run before the accepted call and are each compared on their own, so a
        // failure names the parameters that changed the account.
        for (const auto& [prm, fec] : c.refusals) {
            EXPECT_EQ(p.Func(c.cmd, prm)["fec"], fec) << c.cmd << " " << prm.dump();
            EXPECT_EQ(p.Login(), before) << c.cmd << " " << prm.dump() << ": a refusal changes nothing";
        }
        const json reply = p.Func(c.cmd, c.prm);
        ASSERT_EQ(reply["fec"], "OK") << c.cmd;
        c.check(reply, before, p.Login());
    }
    // A new server, because those of the loop are gone with their cases; the ranking calls below
    // need no accepted form.
    zrtools::FakeGameServer server(Fixture());
    zrtest::ServerPlayer p(server);
    EXPECT_EQ(p.Func("rank/queryRank", {{"rankTableID", "NO_TABLE"}})["fec"], "INVALID_RANK_TABLE");
    EXPECT_EQ(p.Func("rank/queryRank", json::object())["fec"], "INVALID_PARAM");
}

TEST(FakeServerConsole, AUnitSnapshotIsKeptByNameAndLoadsAsANewUnitWithoutGear) {
    zrtools::FakeGameServer server(Fixture());
    zrtest::ServerPlayer p(server);
    const json before = p.Login();
    EXPECT_EQ(p.Func("snapshot/saveUnitSnap", {{"ssname", "knight"}, {"unitGuid", "u-0001"}})["fec"], "OK");
    // The name alone decides: it is taken even though this is another unit. The first snapshot
    // must not be overwritten, which the load below shows by giving back the knight.
    EXPECT_EQ(p.Func("snapshot/saveUnitSnap", {{"ssname", "knight"}, {"unitGuid", "u-0002"}})["fec"], "SSNAME_DUPL");
    EXPECT_EQ(p.Func("snapshot/saveUnitSnap", {{"ssname", "other"}, {"unitGuid", "u-none"}})["fec"], "UNIT_NOT_FOUND");
    // A name of blanks only is refused, so being non-empty isn't enough.
    EXPECT_EQ(p.Func("snapshot/saveUnitSnap", {{"ssname", "  "}, {"unitGuid", "u-0001"}})["fec"], "INVALID_PARAM");
    EXPECT_EQ(p.Login(), before) << "the snapshots are not part of the account";
    const json list = p.Func("snapshot/listUnitSnaps", json::object());
    // Of the four saves only the first was accepted, so the list holds one entry.
    ASSERT_EQ(list["unitSnaps"].size(), 1u);
    EXPECT_EQ(list["unitSnaps"][0]["name"], "knight");
    EXPECT_GT(list["unitSnaps"][0]["createDate"].get<double>(), 0);

    EXPECT_EQ(p.Func("snapshot/loadUnitSnap", {{"ssname", "nope"}})["fec"], "INVALID_SNAPSHOT_NAME");
    const json loaded = p.Func("snapshot/loadUnitSnap", {{"ssname", "knight"}});
    ASSERT_EQ(loaded["fec"], "OK");
    ASSERT_EQ(loaded["wiChanges"].size(), 1u);
    EXPECT_EQ(loaded["wiChanges"][0]["keys"], json({"unit", "add"}));
    const json& unit = loaded["wiChanges"][0]["valUnit"];
    // The loaded unit needs a guid of its own, because the unit it was saved from is still in the
    // account and units are looked up by guid.
    EXPECT_NE(unit["meta"]["guid"], "u-0001") << "a new unit";
    EXPECT_EQ(unit["meta"]["typeID"], "KNIGHT_R1");
    // The growth is carried over whole, so the copy stands at the same level as the saved unit.
    EXPECT_EQ(unit["growth"], before["units"][0]["growth"]);
    // All parts are present but empty. Copying the gear ids would have put one gear on two units.
    EXPECT_EQ(unit["gears"], json({{"GA", ""}, {"GB", ""}, {"GC", ""}})) << "the gear stays with the unit it was on";
    const json after = p.Login();
    EXPECT_EQ(after["units"].size(), before["units"].size() + 1);
    // Loading adds a unit and replaces none, so the original keeps its place, growth and gear.
    EXPECT_EQ(after["units"][0], before["units"][0]) << "the unit saved is untouched";

    // Deleting an unknown name is an error and not a silent success, and it leaves the saved
    // snapshot for the next call to delete.
    EXPECT_EQ(p.Func("snapshot/deleteUnitSnap", {{"ssname", "nope"}})["fec"], "INVALID_SNAPSHOT_NAME");
    EXPECT_EQ(p.Func("snapshot/deleteUnitSnap", {{"ssname", "knight"}})["fec"], "OK");
    EXPECT_TRUE(p.Func("snapshot/listUnitSnaps", json::object())["unitSnaps"].empty());
    // After the deletion the name is refused just like one that was never saved.
    EXPECT_EQ(p.Func("snapshot/loadUnitSnap", {{"ssname", "knight"}})["fec"], "INVALID_SNAPSHOT_NAME");
}

}  // namespace
