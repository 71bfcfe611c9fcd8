// The local game server's abyss: a floor started and won raising the highest cleared floor and
// paying its fixed currencies; starts out of turn and finishes without a start refused; a buff
// pick only while one is due and only to a level the buff table has; the reset taking the
// price; the next tower only once every floor is cleared. Every refusal leaves the next login
// as it was.
#include "FakeGameServer.h"
#include "game/services/support/ServerPlayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using json = nlohmann::json;

zrtools::FakeGameServer::Options Fixture() {
    zrtools::FakeGameServer::Options o;
    o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    o.repliesDir = ZR_FIXTURES_DIR + "/server";
    o.battleFixture = ZR_FIXTURES_DIR + "/server/field_battle.json";
    return o;
}

const json& Abyss(const json& login) { return login["roommgr"]["infiDgns"][0]; }
std::int64_t Crn(const json& login, const char* type) { return login["vault"]["crns"][type].value("now", std::int64_t{0}); }

void Win(zrtest::ServerPlayer& p, int floor) {
    ASSERT_EQ(p.Func("infidgn/startBattleV2", {{"abyssNo", 2}, {"level", floor}})["fec"], "OK") << floor;
    ASSERT_EQ(p.Func("infidgn/finishBattleV2", {{"abyssNo", 2}, {"level", floor}, {"skipped", false}, {"victory", true}})["fec"], "OK") << floor;
}

TEST(FakeServerAbyss, AFloorIsFoughtAndWonAndTheLoginShowsIt) {
    zrtools::FakeGameServer server(Fixture());
    zrtest::ServerPlayer p(server);
    const json before = p.Login();
    ASSERT_EQ(Abyss(before)["num"], 2);
    ASSERT_EQ(Abyss(before)["level"], 7);

    // Refusals change nothing.
    for (const json& prm : {json{{"abyssNo", 1}, {"level", 8}}, json{{"abyssNo", 2}, {"level", 9}}, json{{"abyssNo", 2}, {"level", 7}},
                            json{{"abyssNo", 2}}})
        EXPECT_NE(p.Func("infidgn/startBattleV2", prm)["fec"], "OK") << prm.dump();
    EXPECT_EQ(p.Func("infidgn/finishBattleV2", {{"abyssNo", 2}, {"level", 8}, {"victory", true}})["fec"], "INFIDGN_NOT_STARTED");
    EXPECT_EQ(p.Login()["roommgr"], before["roommgr"]);

    const json started = p.Func("infidgn/startBattleV2", {{"abyssNo", 2}, {"level", 8}});
    ASSERT_EQ(started["fec"], "OK");
    EXPECT_EQ(started["roomID"], "ROOM_ABYSS_2");
    EXPECT_EQ(started["level"], 8);
    EXPECT_FALSE(started["btlSpawn"]["waveSpawns"].empty());
    EXPECT_EQ(p.Func("infidgn/finishBattleV2", {{"abyssNo", 2}, {"level", 9}, {"victory", true}})["fec"], "INFIDGN_NOT_STARTED")
        << "another floor than the one started";
    const json won = p.Func("infidgn/finishBattleV2", {{"abyssNo", 2}, {"level", 8}, {"skipped", false}, {"victory", true}});
    ASSERT_EQ(won["fec"], "OK");
    EXPECT_EQ(won["newLastLevel"], 8);
    EXPECT_EQ(won["roomLevel"], 8);
    EXPECT_EQ(won["addValuResults"].size(), 2u);
    const json after = p.Login();
    EXPECT_EQ(Abyss(after)["level"], 8);
    EXPECT_EQ(Crn(after, "crystal"), Crn(before, "crystal") + 80);
    EXPECT_EQ(Crn(after, "gold"), Crn(before, "gold") + 800);

    // A lost floor clears nothing and pays nothing.
    ASSERT_EQ(p.Func("infidgn/startBattleV2", {{"abyssNo", 2}, {"level", 9}})["fec"], "OK");
    const json lost = p.Func("infidgn/finishBattleV2", {{"abyssNo", 2}, {"level", 9}, {"skipped", true}, {"victory", false}});
    ASSERT_EQ(lost["fec"], "OK");
    EXPECT_EQ(lost["newLastLevel"], 8);
    EXPECT_TRUE(lost["addValuResults"].empty());
    EXPECT_EQ(Abyss(p.Login())["level"], 8);
}

TEST(FakeServerAbyss, BuffPicksResetsAndTheNextTowerFollowTheirRules) {
    zrtools::FakeGameServer server(Fixture());
    zrtest::ServerPlayer p(server);
    const json before = p.Login();
    // Floor 7 with 5 floors a buff earns one level; four are bought: no pick is due.
    EXPECT_EQ(p.Func("infidgn/selectBuff", {{"abyssNo", 2}, {"buffSpe", "SPT"}, {"nextBuffLv", 1}})["fec"], "INFIDGN_BUFF_NOT_READY");
    EXPECT_EQ(p.Func("infidgn/gotoNext", {{"nextAbyssNo", 3}})["fec"], "INFIDGN_INVALID_ABYSS") << "the table has no abyss 3";
    EXPECT_EQ(p.Func("infidgn/resetBuff", {{"abyssNo", 1}})["fec"], "INFIDGN_INVALID_ABYSS");
    EXPECT_EQ(p.Login()["roommgr"], before["roommgr"]);
    EXPECT_EQ(Crn(p.Login(), "diamond"), Crn(before, "diamond"));

    const json reset = p.Func("infidgn/resetBuff", {{"abyssNo", 2}});
    ASSERT_EQ(reset["fec"], "OK");
    EXPECT_TRUE(reset["buffs"].empty());
    EXPECT_EQ(Crn(p.Login(), "diamond"), Crn(before, "diamond") - 100);
    EXPECT_EQ(p.Func("infidgn/resetBuff", {{"abyssNo", 2}})["fec"], "INFIDGN_NO_BUFF");

    // One pick is due now; a level the table lacks or out of turn is refused.
    EXPECT_EQ(p.Func("infidgn/selectBuff", {{"abyssNo", 2}, {"buffSpe", "TNK"}, {"nextBuffLv", 2}})["fec"], "INFIDGN_INVALID_BUFF");
    EXPECT_EQ(p.Func("infidgn/selectBuff", {{"abyssNo", 2}, {"buffSpe", "HEAL"}, {"nextBuffLv", 1}})["fec"], "INFIDGN_INVALID_BUFF");
    EXPECT_EQ(p.Func("infidgn/selectBuff", {{"abyssNo", 2}, {"buffSpe", "FLEX"}, {"nextBuffLv", 1}})["fec"], "INFIDGN_INVALID_BUFF")
        << "abyss 2 has no FLEX level 1";
    const json picked = p.Func("infidgn/selectBuff", {{"abyssNo", 2}, {"buffSpe", "SPT"}, {"nextBuffLv", 1}});
    ASSERT_EQ(picked["fec"], "OK");
    EXPECT_EQ(picked["buffs"], json::parse(R"([{"spe":"SPT","level":1}])"));
    EXPECT_EQ(p.Func("infidgn/selectBuff", {{"abyssNo", 2}, {"buffSpe", "TNK"}, {"nextBuffLv", 1}})["fec"], "INFIDGN_BUFF_NOT_READY");
    EXPECT_EQ(Abyss(p.Login())["buffs"], picked["buffs"]);

    // The next tower needs every floor cleared, and a row for it.
    EXPECT_EQ(p.Func("infidgn/gotoNext", {{"nextAbyssNo", 2}})["fec"], "INFIDGN_INVALID_ABYSS");
    for (int floor = 8; floor <= 10; ++floor) Win(p, floor);
    EXPECT_EQ(p.Func("infidgn/startBattleV2", {{"abyssNo", 2}, {"level", 11}})["fec"], "INFIDGN_INVALID_LEVEL") << "past the top floor";
    EXPECT_EQ(p.Func("infidgn/gotoNext", {{"nextAbyssNo", 3}})["fec"], "INFIDGN_INVALID_ABYSS");
    EXPECT_EQ(Abyss(p.Login())["level"], 10);
}

// A run's own floor plan ("AbyssFloorSpawn" of an extra table file) is the battle of that floor
// only; losing it clears nothing and pays nothing, and the floor is open again.
TEST(FakeServerAbyss, AFloorPlanOfAnExtraTableIsThatFloorsBattleOnly) {
    zrtools::FakeGameServer::Options o = Fixture();
    o.extraTables = {ZR_FIXTURES_DIR + "/expedition/AbyssStrongFloor.json"};
    zrtools::FakeGameServer server(o);
    zrtest::ServerPlayer p(server);
    p.Login();
    const json eighth = p.Func("infidgn/startBattleV2", {{"abyssNo", 2}, {"level", 8}});
    ASSERT_EQ(eighth["fec"], "OK");
    const json fixturePlan = eighth["btlSpawn"];
    ASSERT_EQ(p.Func("infidgn/finishBattleV2", {{"abyssNo", 2}, {"level", 8}, {"skipped", false}, {"victory", true}})["fec"], "OK");
    const json ninth = p.Func("infidgn/startBattleV2", {{"abyssNo", 2}, {"level", 9}});
    ASSERT_EQ(ninth["fec"], "OK");
    EXPECT_EQ(ninth["btlSpawn"], fixturePlan) << "a floor without a row of its own";
    ASSERT_EQ(p.Func("infidgn/finishBattleV2", {{"abyssNo", 2}, {"level", 9}, {"skipped", false}, {"victory", true}})["fec"], "OK");
    const json won = p.Login();

    const json tenth = p.Func("infidgn/startBattleV2", {{"abyssNo", 2}, {"level", 10}});
    ASSERT_EQ(tenth["fec"], "OK");
    ASSERT_EQ(tenth["btlSpawn"]["waveSpawns"].size(), 1u);
    EXPECT_EQ(tenth["btlSpawn"]["waveSpawns"][0]["groups"][0]["unit_atkFactor"], 200.0);
    const json lost = p.Func("infidgn/finishBattleV2", {{"abyssNo", 2}, {"level", 10}, {"skipped", false}, {"victory", false}});
    ASSERT_EQ(lost["fec"], "OK");
    EXPECT_EQ(lost["newLastLevel"], 9);
    EXPECT_TRUE(lost["addValuResults"].empty());
    const json after = p.Login();
    EXPECT_EQ(after["roommgr"], won["roommgr"]);
    EXPECT_EQ(after["vault"], won["vault"]);
    EXPECT_EQ(p.Func("infidgn/startBattleV2", {{"abyssNo", 2}, {"level", 10}})["fec"], "OK") << "a lost floor is fought again";
}

}  // namespace
