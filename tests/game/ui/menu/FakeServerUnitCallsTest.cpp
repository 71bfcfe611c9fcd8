// The local game server's answers to the unit calls of the tab bar and the unit screens, read
// with the client's reply records.
#include "FakeGameServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "game/protocol/FuncRes.h"
#include "game/protocol/UnitReplies.h"

namespace {

using json = nlohmann::json;

// A logged-in player speaking to the server as the client does.
struct Player {
    explicit Player(zrtools::FakeGameServer& server) : http("127.0.0.1", server.Port()) {
        http.set_read_timeout(60, 0);  // generous: it only bounds a failing test
        const json account = Call("account/create", {{"countryCode", "KR"}})["funcRes"]["account"];
        const json made = Call("player/create", {{"guid", account["guid"]}, {"passKey", account["passKey"]}, {"serverID", "s1"}})["funcRes"];
        guid = made["account"]["players"][0]["guid"];
        const std::string accKey = made["account"]["players"][0]["accKey"];
        sesKey = Call("player/login", {{"guid", guid}, {"accKey", accKey}})["funcRes"]["loginRes"]["meta"]["sesKey"];
    }
    std::string Send(const std::string& cmd, const json& prm) {
        json body = {{"prmFunc", prm}};
        if (!sesKey.empty()) {
            body["prmSes"] = {{"guid", guid}, {"sesKey", sesKey}};
            body["prmSeqNo"] = {{"seqNo", ++seqNo}};
        }
        auto res = http.Post(("/api/" + cmd).c_str(), body.dump(), "application/json");
        return res && res->status == 200 ? res->body : "";
    }
    json Call(const std::string& cmd, const json& prm) {
        const std::string body = Send(cmd, prm);
        EXPECT_FALSE(body.empty()) << cmd;
        return body.empty() ? json() : json::parse(body);
    }
    std::string Fec(const std::string& cmd, const json& prm) { return Call(cmd, prm)["funcRes"].value("fec", std::string("?")); }
    httplib::Client http;
    std::string guid, sesKey;
    int seqNo = 0;
};

struct FakeServerUnitCalls : ::testing::Test {
    zrtools::FakeGameServer server{[] {
        zrtools::FakeGameServer::Options o;
        o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
        o.repliesDir = ZR_FIXTURES_DIR + "/server";
        return o;
    }()};
};

TEST_F(FakeServerUnitCalls, UnsetNewAddedTakesTheOwnedUnitsAndRefusesOthers) {
    Player p(server);
    EXPECT_EQ(p.Fec("unit/unsetNewAdded", {{"unitGuids", {"u-0003"}}}), "OK");
    EXPECT_EQ(p.Fec("unit/unsetNewAdded", {{"unitGuids", {"u-0003", "u-9999"}}}), "UNIT_NOT_FOUND");
    EXPECT_EQ(p.Fec("unit/unsetNewAdded", {{"unitGuids", json::array()}}), "INVALID_PARAM");
    p.sesKey = "stale";
    EXPECT_EQ(p.Call("unit/unsetNewAdded", {{"unitGuids", {"u-0003"}}})["aec"], "APIERR_PLAYER_SESKEY");
}

TEST_F(FakeServerUnitCalls, AscendGivesTheRowsUnitTypeAndRefusesBadMaterials) {
    Player p(server);
    const auto info = [](const std::string& base, std::vector<std::string> mats) {
        return json{{"infos", {{{"baseUnitGuid", base}, {"matUnitGuids", mats}}}}};
    };
    struct Case {
        json prm;
        std::string fec;
    };
    const std::vector<Case> refused = {
        {info("u-9999", {"u-0002", "u-0003"}), "UNIT_NOT_FOUND"},
        {info("u-0003", {"u-0001", "u-0002"}), "UNIT_NOT_ASCENDABLE"},  // no row for an archer
        {info("u-0001", {"u-0002"}), "INVALID_MATERIAL"},
        {info("u-0001", {"u-0002", "u-0002"}), "INVALID_MATERIAL"},
        {info("u-0001", {"u-0001", "u-0002"}), "INVALID_MATERIAL"},
        {info("u-0001", {"u-0002", "u-7777"}), "UNIT_NOT_FOUND"},
        {json{{"infos", json::array()}}, "INVALID_PARAM"},
        {json{{"infos", 3}}, "INVALID_PARAM"},
    };
    for (const Case& c : refused) EXPECT_EQ(p.Fec("unit/ascendV2", c.prm), c.fec) << c.prm.dump();

    // Nothing was taken by the refusals; the ascension takes its materials.
    const auto ok = ZR::Proto::ReadFuncRes<ZR::Res::UnitAscendV2>(p.Send("unit/ascendV2", info("u-0001", {"u-0002", "u-0003"})));
    ASSERT_TRUE(ok.IsOK()) << ok.fec;
    ASSERT_EQ(ok.results.size(), 1u);
    EXPECT_EQ(ok.results[0].baseUnitGuid, "u-0001");
    EXPECT_EQ(ok.results[0].newTypeID, "KNIGHT_R3");
    // The base is of its new type, which has no row; the materials are gone.
    EXPECT_EQ(p.Fec("unit/ascendV2", info("u-0001", {"u-0002", "u-0003"})), "UNIT_NOT_ASCENDABLE");
    EXPECT_EQ(p.Fec("unit/unsetNewAdded", {{"unitGuids", {"u-0003"}}}), "UNIT_NOT_FOUND");
}

}  // namespace
