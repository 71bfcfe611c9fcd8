// The local game server's answers to the age certificate calls of the title's pre-login popups
// and the certificate key's check at the account creation.
#include "FakeGameServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

TEST(CertificateServerCalls, SentKeysAreCheckedAndUnknownOnesRefused) {
    zrtools::FakeGameServer::Options o;
    o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    o.repliesDir = ZR_FIXTURES_DIR + "/server";
    zrtools::FakeGameServer server(o);
    httplib::Client http("127.0.0.1", server.Port());
    http.set_read_timeout(60, 0);
    auto call = [&](const std::string& cmd, const json& prm) {
        auto res = http.Post(("/api/" + cmd).c_str(), json{{"prmFunc", prm}}.dump(), "application/json");
        EXPECT_TRUE(res && res->status == 200) << cmd;
        return res && res->status == 200 ? json::parse(res->body)["funcRes"] : json();
    };
    const json sent = call("account/sendGdprAuthEmail", {{"email", "parent@example.org"}, {"countryCode", "DE"}});
    ASSERT_EQ(sent.value("fec", ""), "OK");
    const std::string key = sent.value("authKey", "");
    ASSERT_FALSE(key.empty());
    const std::string pending = call("account/sendGdprAuthEmail", {{"email", "pending@example.org"}, {"countryCode", "DE"}})
                                    .value("authKey", "");
    struct Case {
        const char* what;
        std::string cmd;
        json prm;
        const char* fec;
    } cases[] = {
        {"an address without @", "account/sendGdprAuthEmail", {{"email", "parent"}, {"countryCode", "DE"}}, "INVALID_EMAIL"},
        {"no address", "account/sendGdprAuthEmail", {{"countryCode", "DE"}}, "INVALID_EMAIL"},
        {"a certified key", "account/checkGdprAuthEmail", {{"authKey", key}}, "OK"},
        {"a key not certified yet", "account/checkGdprAuthEmail", {{"authKey", pending}}, "NOT_CERTIFIED_YET"},
        {"a key never sent", "account/checkGdprAuthEmail", {{"authKey", "gdpr-x"}}, "INVALID_AUTH_KEY"},
        {"creation with a sent key", "account/create", {{"countryCode", "DE"}, {"gdprAuthKey", key}}, "OK"},
        {"creation with a key never sent", "account/create", {{"countryCode", "DE"}, {"gdprAuthKey", "gdpr-x"}}, "INVALID_GDPR_AUTH_KEY"},
        {"creation without a key", "account/create", {{"countryCode", "KR"}, {"gdprAuthKey", nullptr}}, "OK"},
    };
    for (const Case& c : cases) EXPECT_EQ(call(c.cmd, c.prm).value("fec", ""), c.fec) << c.what;
}

}  // namespace
