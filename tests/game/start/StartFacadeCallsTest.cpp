// The Start facade's server calls (e-mail age certificate, client error report) through the
// game-server client against a scripted loopback server, and the shop-pass opening lookup.
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include "StartBackends.h"

#include "game/backend/GameLog.h"
#include "game/backend/GameServer.h"
#include "game/backend/chat/ChatManager.h"
#include "game/backend/config/Build.h"
#include "game/backend/config/LocalConfig.h"
#include "game/backend/support/Scripted.h"
#include "game/start/StartFacade.h"

namespace {
using namespace ZR::GameOpera::JsonObject;
using Start::StartFacade;

// Requests go through the real game-server client to the scripted server, whose replies are used
// in the order they were scripted. Results arrive through callbacks, so a test must run the pump
// before it checks them.
struct FacadeCalls : ::testing::Test, starttest::StartBackends {
    zrtest::ScriptedServer script;
    StartFacade facade{context, config, [this] { return &gameDataRows; }};

    void SetUp() override {
        server.BaseURL = script.BaseURL();
        // The client makes progress only when updated, so its update is hung on the pump that
        // RunUntil drives.
        pump.Add([this] { server.Update(); });
        context.SetStartBackendService(&server, &log, &chat);
        context.SetStartGameTime(50);
    }

    // Parses the body of the i-th request, counted from 0. The log read here is the script's
    // record of requests, not the fixture's game-log server; at() throws if fewer requests were
    // sent.
    nlohmann::json Sent(std::size_t i) { return nlohmann::json::parse(script.log.Bodies().at(i)); }
};

// Four replies serve four calls, two sends and then two checks. Each call is waited for before the
// next starts, which ties every reply to its call and fixes the order in heard.
TEST_F(FacadeCalls, AgeCertificateMailHandsOnTheKeyOrTheFunctionCode) {
    script.Script({zrtest::JsonReply(R"({"cec":"OK","aec":"OK","funcRes":{"fec":"OK","authKey":"k-1"}})"),
                   zrtest::JsonReply(R"({"cec":"OK","aec":"OK","funcRes":{"fec":"EMAIL_INVALID"}})"),
                   zrtest::JsonReply(R"({"cec":"OK","aec":"OK","funcRes":{"fec":"OK"}})"),
                   zrtest::JsonReply(R"({"cec":"OK","aec":"OK","funcRes":{"fec":"AUTHKEY_WRONG"}})")});
    std::vector<std::string> heard;
    const auto ok = [&](const std::string& s) { heard.push_back("ok:" + s); };
    const auto bad = [&](const std::string& s) { heard.push_back("fail:" + s); };

    EXPECT_TRUE(facade.CallAccountSendGdprAuthEmail("a@b.example", "DE", ok, bad));
    ASSERT_TRUE(pump.RunUntil([&] { return heard.size() == 1; }));
    EXPECT_EQ("/api/account/sendGdprAuthEmail", script.log.Paths().at(0));
    EXPECT_EQ((nlohmann::json{{"email", "a@b.example"}, {"countryCode", "DE"}}), Sent(0)["prmFunc"]);

    // This reply has cec and aec both OK, and only fec differs. The function code alone is enough
    // to take the failure callback, which receives that code as its text.
    facade.CallAccountSendGdprAuthEmail("bad", "DE", ok, bad);
    ASSERT_TRUE(pump.RunUntil([&] { return heard.size() == 2; }));
    // The check hands back the key it was given, the reply carries none.
    facade.CallAccountCheckGdprAuthEmail("k-1", ok, bad);
    ASSERT_TRUE(pump.RunUntil([&] { return heard.size() == 3; }));
    EXPECT_EQ("/api/account/checkGdprAuthEmail", script.log.Paths().at(2));
    EXPECT_EQ((nlohmann::json{{"authKey", "k-1"}}), Sent(2)["prmFunc"]);
    facade.CallAccountCheckGdprAuthEmail("k-2", ok, bad);
    ASSERT_TRUE(pump.RunUntil([&] { return heard.size() == 4; }));
    // The third entry can only come from the argument "k-1", since that reply has no authKey. In
    // the fourth the key "k-2" is not handed on, only the code is.
    EXPECT_EQ((std::vector<std::string>{"ok:k-1", "fail:EMAIL_INVALID", "ok:k-1", "fail:AUTHKEY_WRONG"}), heard);
}

TEST_F(FacadeCalls, ClientErrorReportIsASessionCallWithCutTexts) {
    script.Script({zrtest::JsonReply(zrtest::kOK)});
    server.SetGDHash("gd");
    // The false result comes back at once. That the later wait sees a count of 1, with the report
    // as request 0, confirms that this call never reached the server.
    EXPECT_FALSE(facade.ReportWriteClientLogError("ZRClient_Error", "boom", "at x"));  // no session: nothing sent
    server.SetupForSession("pl", "sk", 1, 0);

    const std::string longText(20000, 'c');
    // The limit counts characters: 16383 plus the one accented character is 16384, though that
    // takes 16385 bytes. A cut at 16384 bytes would split the character and leave invalid UTF-8.
    std::string stack = std::string(16383, 's') + "\xC3\xA9" + "tail";  // the cut falls after the two-byte character
    ASSERT_TRUE(facade.ReportWriteClientLogError("ZRClient_Exception", longText, stack));
    ASSERT_TRUE(pump.RunUntil([&] { return script.log.Count() == 1; }));
    EXPECT_EQ("/api/report/writeClientLog", script.log.Paths().at(0));
    const auto prm = Sent(0)["prmFunc"];
    EXPECT_EQ("ZRClient_Exception", prm["logType"]);
    // 20000 single-byte characters are cut to the first 16384, with no marker added.
    EXPECT_EQ(std::string(16384, 'c'), prm["message"]);
    EXPECT_EQ(std::string(16383, 's') + "\xC3\xA9", prm["stackTrace"]);
    EXPECT_EQ(ZR::Build::Version(), prm["version"]);
    EXPECT_EQ(ZR::Build::BuildNo(), prm["buildNo"]);
    EXPECT_EQ("android", prm["platform"]);
}

TEST_F(FacadeCalls, ShopPassOpeningByPassIndex) {
    // Adds a row whose cmTypeID holds the pass ID. That field, not instID, links an opening to the
    // ID the lookup returns.
    const auto pass = [&](const char* instID, const char* passID, double st, double ed) {
        auto row = std::make_shared<ContOpen>();
        row->feature = "GDShopPass";
        row->instID = instID;
        row->cmTypeID = passID;
        row->schFixStT = st;
        row->schFixEdT = ed;
        gameDataRows.push_back(row);
    };
    pass("a", "PASS_A", 10, 100);
    pass("b-old", "PASS_B", 10, 40);
    // "b" starts at 40, exactly where "b-old" ends, so the two openings of PASS_B follow each
    // other without overlapping.
    pass("b", "PASS_B", 40, 100);
    // A matching opening, "b", does cover 50, so the empty result here is due to the unbound
    // lookup alone.
    EXPECT_EQ(std::nullopt, facade.GetGDShopPassForNow(2, 50));  // no lookup bound yet
    facade.SetShopPassIDLookup([](int32_t index) -> std::optional<std::string> {
        if (index == 1) return "PASS_A";
        if (index == 2) return "PASS_B";
        if (index == 3) return "PASS_C";
        return std::nullopt;
    });

    // Index 2 gives PASS_B, which has two rows. At 50 the window 10 to 40 is over and 40 to 100 is
    // running, so "b" is chosen.
    auto found = facade.GetGDShopPassForNow(2, 50);
    ASSERT_TRUE(found);
    EXPECT_EQ("b", found->oContOpen->instID);
    // The same index at 20 falls in 10 to 40 and gives the older opening, so the time passed in
    // decides, not the game time of 50 set in SetUp.
    EXPECT_EQ("b-old", facade.GetGDShopPassForNow(2, 20)->oContOpen->instID);
    EXPECT_EQ("a", facade.GetGDShopPassForNow(1, 50)->oContOpen->instID);
    // The end is exclusive: "a" runs from 10 to 100 and is already gone at exactly 100.
    EXPECT_EQ(std::nullopt, facade.GetGDShopPassForNow(1, 100));  // the window has ended
    EXPECT_EQ(std::nullopt, facade.GetGDShopPassForNow(3, 50));   // a pass without an opening
    EXPECT_EQ(std::nullopt, facade.GetGDShopPassForNow(9, 50));   // an index that names no pass
}

}  // namespace
