// The local game server's account-link calls, spoken to as the client speaks and read with the
// client's reply records: a loopback sign-in token links the session's account (the first link
// names its one-time reward) and later loads that account; the refusals carry the codes the
// account-link screens tell apart.
#include "FakeGameServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "game/backend/gamelog/SignIn.h"
#include "game/protocol/AccountReplies.h"
#include "game/protocol/FuncRes.h"

#include <chrono>
#include <cstdint>
#include <limits>

namespace {

using json = nlohmann::json;

struct Session {
    explicit Session(zrtools::FakeGameServer& server) : http("127.0.0.1", server.Port()) {
        http.set_read_timeout(60, 0);  // generous: it only bounds a failing test
        const json account = Call("account/create", {{"countryCode", "KR"}})["funcRes"]["account"];
        const json player = Call("player/create", {{"guid", account["guid"]}, {"passKey", account["passKey"]}, {"serverID", "s1"}})["funcRes"];
        guid = player["account"]["players"][0]["guid"];
        const std::string accKey = player["account"]["players"][0]["accKey"];
        sesKey = Call("player/login", {{"guid", guid}, {"accKey", accKey}})["funcRes"]["loginRes"]["meta"]["sesKey"];
    }
    std::string Send(const std::string& cmd, const json& prm, bool withSession = true) {
        json body = {{"prmFunc", prm}};
        if (withSession && !sesKey.empty()) {
            body["prmSes"] = {{"guid", guid}, {"sesKey", sesKey}};
            body["prmSeqNo"] = {{"seqNo", ++seqNo}};
        }
        auto res = http.Post(("/api/" + cmd).c_str(), body.dump(), "application/json");
        return res && res->status == 200 ? res->body : "";
    }
    json Call(const std::string& cmd, const json& prm, bool withSession = true) {
        const std::string body = Send(cmd, prm, withSession);
        EXPECT_FALSE(body.empty()) << cmd;
        return body.empty() ? json() : json::parse(body);
    }
    httplib::Client http;
    std::string guid, sesKey;
    int seqNo = 0;
};

// The tests' own sign-in key, given to the server.
const std::string kKey = "link-test-key";

// A loopback sign-in token of a session of its own, issued `age` seconds ago, signed with `key`.
std::string Token(const std::string& type, const std::string& subject, const std::string& session = "s1",
                  std::int64_t age = 0, const std::string& key = kKey) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return Controllers::LoopbackSignInProvider::TokenFor(type, subject, session, now.count() - age, key);
}

zrtools::FakeGameServer::Options ServerOptions() {
    zrtools::FakeGameServer::Options o;
    o.signInKey = kKey;
    o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    o.repliesDir = ZR_FIXTURES_DIR + "/server";
    return o;
}

TEST(FakeServerAccountLink, ConnectsLoopbackSignInsAndLoadsTheLinkedAccount) {
    zrtools::FakeGameServer server(ServerOptions());
    Session s(server);
    const std::string token = Token("GG", "tester");
    EXPECT_EQ(s.Call("account/connect", {{"connType", "GG"}, {"connToken", "eyJhbGciOi.forged"}})["funcRes"]["fec"],
              "SERVICE_LOGIN_FAILED");
    EXPECT_EQ(s.Call("account/connect", {{"connType", "GG"}, {"connToken", Token("AP", "tester")}})["funcRes"]["fec"],
              "SERVICE_LOGIN_FAILED");

    const auto first = ZR::Proto::ReadFuncRes<ZR::Res::AccountConnect>(s.Send("account/connect", {{"connType", "GG"}, {"connToken", token}}));
    ASSERT_TRUE(first.IsOK()) << first.fec;
    EXPECT_EQ(first.connID, "GG:tester");
    EXPECT_EQ(first.otrTaken, "OTR_ACCOUNT_LINK");
    const auto second = ZR::Proto::ReadFuncRes<ZR::Res::AccountConnect>(
        s.Send("account/connect", {{"connType", "AP"}, {"connToken", Token("AP", "tester")}}));
    ASSERT_TRUE(second.IsOK());
    EXPECT_EQ(second.otrTaken, "");
    // The same link again is no change; another Google sign-in for an account linked to Google is.
    EXPECT_EQ(s.Call("account/connect", {{"connType", "GG"}, {"connToken", token}})["funcRes"]["fec"], "OK");
    EXPECT_EQ(s.Call("account/connect", {{"connType", "GG"}, {"connToken", Token("GG", "someone")}})["funcRes"]["fec"],
              "ALREADY_CONN");

    Session other(server);  // a connection linked to one account is refused to another
    EXPECT_EQ(other.Call("account/connect", {{"connType", "GG"}, {"connToken", token}})["funcRes"]["fec"], "TAKEN_BY_OTHER");

    const auto loaded = ZR::Proto::ReadFuncRes<ZR::Res::AccountConnAccess>(
        s.Send("account/connAccess", {{"connType", "GG"}, {"connToken", token}}, false));
    ASSERT_TRUE(loaded.IsOK()) << loaded.fec;
    EXPECT_EQ(loaded.account.players.size(), 1u);
    EXPECT_EQ(s.Call("account/connAccess", {{"connType", "FB"}, {"connToken", Token("FB", "nobody")}}, false)["funcRes"]["fec"],
              "ACCOUNT_NOT_FOUND");
    EXPECT_EQ(s.Call("account/connAccess", {{"connType", "FB"}, {"connToken", "not-a-token"}}, false)["funcRes"]["fec"],
              "SERVICE_LOGIN_FAILED");
}

// A token answers within its own sign-in session and while it is fresh: the account it loaded
// is not handed out again for the same token, an old or undated token and a token of another
// form (a number, null, an object; the old subject-only form) are refused.
TEST(FakeServerAccountLink, ATokenLoadsTheAccountOnceWhileFreshAndOnlyAsAString) {
    zrtools::FakeGameServer server(ServerOptions());
    Session s(server);
    ASSERT_EQ(s.Call("account/connect", {{"connType", "GG"}, {"connToken", Token("GG", "tester")}})["funcRes"]["fec"], "OK");
    const auto load = [&](const json& token) {
        return s.Call("account/connAccess", {{"connType", "GG"}, {"connToken", token}}, false)["funcRes"].value("fec", std::string("?"));
    };
    const std::string fresh = Token("GG", "tester", "s2");
    EXPECT_EQ(load(fresh), "OK");
    EXPECT_EQ(load(fresh), "SERVICE_LOGIN_FAILED");  // the same sign-in again: a token seen on the way
    EXPECT_EQ(load(Token("GG", "tester", "s3")), "OK");  // a new sign-in of the owner

    const std::vector<json> refused = {
        Token("GG", "tester", "s4", 3601),       // expired
        Token("GG", "tester", "s5", -3600),      // issued in the future
        "loopback-GG-tester",                    // no session, no issue time
        "loopback-GG-tester.s6.",                // no issue time
        "loopback-GG-tester..1",                 // no session
        "loopback-GG-.s7." + std::to_string(0),  // no subject
        Token("GG", "tester", "s10", 0, ""),     // unsigned
        Token("GG", "tester", "s11", 0, "another key"),
        // A session of its own choosing with another token's signature.
        [&] {
            const std::string seen = Token("GG", "tester", "s12");
            std::string forged = seen;
            forged.replace(forged.find(".s12."), 5, ".s13.");
            return forged;
        }(),
        42,
        nullptr,
        json::object(),
        json::array({Token("GG", "tester", "s8")}),
        // Dated at either end of the range: no difference with the clock may overflow.
        Controllers::LoopbackSignInProvider::TokenFor("GG", "tester", "s14", std::numeric_limits<std::int64_t>::min(),
                                                      kKey),
        Controllers::LoopbackSignInProvider::TokenFor("GG", "tester", "s15", std::numeric_limits<std::int64_t>::max(),
                                                      kKey),
    };
    for (const json& token : refused) EXPECT_EQ(load(token), "SERVICE_LOGIN_FAILED") << token.dump();
    for (const json& type : {json(7), json(nullptr)})
        EXPECT_EQ(s.Call("account/connect", {{"connType", type}, {"connToken", Token("GG", "tester", "s9")}})["funcRes"]["fec"],
                  "SERVICE_LOGIN_FAILED");
    EXPECT_EQ(s.Call("account/connect", {{"connType", "GG"}, {"connToken", 12345}})["funcRes"]["fec"], "SERVICE_LOGIN_FAILED");
}

}  // namespace
