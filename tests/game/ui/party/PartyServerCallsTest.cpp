// The local game server's answers to the party screens' calls, spoken to as the client speaks
// (a logged-in session, sequenced calls): OK and each refusal of the battle speed, the party
// members and the units' "new" flags.
#include "FakeGameServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

// A player logged in from scratch. The constructor chains three calls, each needing what the one
// before returned: the account's guid and passKey make a player, the player's guid and accKey log
// in, and the login yields the sesKey. These go out without session data, as there is none yet.
struct Session {
    explicit Session(zrtools::FakeGameServer& server) : http("127.0.0.1", server.Port()) {
        http.set_read_timeout(60, 0);
        const json account = Call("account/create", {{"countryCode", "KR"}}, false)["funcRes"]["account"];
        const json player = Call("player/create", {{"guid", account["guid"]}, {"passKey", account["passKey"]}, {"serverID", "s1"}},
                                 false)["funcRes"];
        guid = player["account"]["players"][0]["guid"];
        const std::string accKey = player["account"]["players"][0]["accKey"];
        sesKey = Call("player/login", {{"guid", guid}, {"accKey", accKey}}, false)["funcRes"]["loginRes"]["meta"]["sesKey"];
    }
    // Posts one command. With a session the body also carries guid, sesKey and a sequence number
    // raised before sending, so the first such call goes out as 1. A failed request or a status
    // other than 200 marks the test failed and yields a null json.
    json Call(const std::string& cmd, const json& prm, bool withSession = true) {
        json body = {{"prmFunc", prm}};
        if (withSession) {
            body["prmSes"] = {{"guid", guid}, {"sesKey", sesKey}};
            body["prmSeqNo"] = {{"seqNo", ++seqNo}};
        }
        auto res = http.Post(("/api/" + cmd).c_str(), body.dump(), "application/json");
        EXPECT_TRUE(res && res->status == 200) << cmd;
        return res && res->status == 200 ? json::parse(res->body) : json();
    }
    // Folds the two levels of answer into one string. An "aec" other than OK is returned as it is;
    // otherwise the function's own "fec" is, or an empty string when it has none.
    std::string Fec(const std::string& cmd, const json& prm) {
        const json r = Call(cmd, prm);
        if (r.value("aec", std::string("OK")) != "OK") return r["aec"];
        return r["funcRes"].value("fec", std::string());
    }
    httplib::Client http;
    std::string guid, sesKey;
    int seqNo = 0;
};

// The rows share one server and one session and run in order, so each row meets what the earlier
// ones saved.
TEST(PartyServerCalls, SpeedMembersAndNewFlagsAreAnsweredAndRefused) {
    zrtools::FakeGameServer::Options o;
    o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    o.repliesDir = ZR_FIXTURES_DIR + "/server";
    zrtools::FakeGameServer server(o);
    Session s(server);
    const std::vector<std::string> three = {"u-0001", "u-0002", "u-0003"};
    // One call and the code expected back; "what" only labels a failure. In the rows, seven places
    // are accepted and eleven are not, and a lone unit at index 6 behind six empty places counts
    // as an empty party.
    struct Case {
        const char* what;
        std::string cmd;
        json prm;
        std::string fec;
    } cases[] = {
        {"speed", "hero/setBuffSpeedMode", {{"speedMode", 2}}, "OK"},
        {"speed out of range", "hero/setBuffSpeedMode", {{"speedMode", 3}}, zrtools::kFecInvalidSpeedMode},
        {"speed not a number", "hero/setBuffSpeedMode", {{"speedMode", "fast"}}, zrtools::kFecInvalidSpeedMode},
        {"members", "party/setUnits", {{"partyID", "Default"}, {"unitGuids", {"u-0003", "", "u-0001", "", "", "", "u-0002"}}, {"power", 10}}, "OK"},
        {"an editing copy is no party", "party/setUnits", {{"partyID", "Default_M"}, {"unitGuids", three}}, zrtools::kFecInvalidParty},
        {"eleven places", "party/setUnits", {{"partyID", "Arena"}, {"unitGuids", std::vector<std::string>(11, "")}}, zrtools::kFecInvalidParty},
        {"a unit twice", "party/setUnits", {{"partyID", "Arena"}, {"unitGuids", {"u-0001", "u-0001"}}}, zrtools::kFecInvalidUnit},
        {"a unit not owned", "party/setUnits", {{"partyID", "Arena"}, {"unitGuids", {"u-0009"}}}, zrtools::kFecInvalidUnit},
        {"only the bench", "party/setUnits", {{"partyID", "Arena"}, {"unitGuids", {"", "", "", "", "", "", "u-0001"}}}, zrtools::kFecEmptyParty},
        {"new flags", "unit/unsetNewAdded", {{"unitGuids", {"u-0001", "u-0002"}}}, "OK"},
        {"new flag of a unit not owned", "unit/unsetNewAdded", {{"unitGuids", {"u-0001", "nobody"}}}, "UNIT_NOT_FOUND"},
    };
    // EXPECT lets the remaining rows run after a mismatch.
    for (const Case& c : cases) EXPECT_EQ(s.Fec(c.cmd, c.prm), c.fec) << c.what;
    // The 2 comes from the first row; 3 and "fast" were refused after it.
    EXPECT_EQ(server.PlayerSpeedMode(), 2) << "a refusal keeps what was saved";
    // Empty places are kept, so a unit's index survives saving.
    EXPECT_EQ(server.PlayerParty("Default"), (std::vector<std::string>{"u-0003", "", "u-0001", "", "", "", "u-0002"}));
    // Four rows aimed at Arena and all were refused.
    EXPECT_TRUE(server.PlayerParty("Arena").empty());
    // Without a session the calls are refused by the API.
    s.sesKey = "nobody";
    // This refusal arrives as "aec", not "fec". It stays last because the session key is not
    // restored.
    EXPECT_EQ(s.Fec("hero/setBuffSpeedMode", {{"speedMode", 1}}), "APIERR_PLAYER_SESKEY");
}

}  // namespace
