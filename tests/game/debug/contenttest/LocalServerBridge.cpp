/*
 * Runs a fake game server inside the test process and talks to it over loopback HTTP. The
 * constructor makes an account, then a player, then logs in, each step needing keys from the reply
 * before. From then on Call sends each command with that session.
 */
#include "game/debug/contenttest/LocalServerBridge.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "FakeGameServer.h"

namespace ContTestSupport {

struct LocalServerBridge::Impl {
    explicit Impl(const std::vector<std::string>& extraTables)
        : server([&extraTables] {
              zrtools::FakeGameServer::Options o;
              o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
              o.repliesDir = ZR_FIXTURES_DIR + "/server";
              for (const std::string& t : extraTables) o.extraTables.push_back(ZR_FIXTURES_DIR + t);
              return o;
          }()),
          http("127.0.0.1", server.Port()) {
        http.set_read_timeout(60, 0);
    }
    // Declared before the client, which needs its port; destruction runs in reverse, so the client
    // goes first.
    zrtools::FakeGameServer server;
    httplib::Client http;
    std::string guid, sesKey;
    int seqNo = 0;
};

LocalServerBridge::LocalServerBridge(std::vector<std::string> extraTables)
    : impl_(std::make_unique<Impl>(extraTables)) {
    const json account = Call("account/create", {{"countryCode", "KR"}})["funcRes"]["account"];
    const json made = Call("player/create",
                           {{"guid", account["guid"]}, {"passKey", account["passKey"]}, {"serverID", "s1"}})["funcRes"];
    impl_->guid = made["account"]["players"][0]["guid"];
    const std::string accKey = made["account"]["players"][0]["accKey"];
    impl_->sesKey =
        Call("player/login", {{"guid", impl_->guid}, {"accKey", accKey}})["funcRes"]["loginRes"]["meta"]["sesKey"];
}

LocalServerBridge::~LocalServerBridge() = default;

LocalServerBridge::json LocalServerBridge::Call(const std::string& cmd, const json& prm) {
    json body = {{"prmFunc", prm}};
    // The three sign-in calls run while sesKey is still empty and go without session fields; the
    // first call after login carries seqNo 1.
    if (!impl_->sesKey.empty()) {
        body["prmSes"] = {{"guid", impl_->guid}, {"sesKey", impl_->sesKey}};
        body["prmSeqNo"] = {{"seqNo", ++impl_->seqNo}};
    }
    auto res = impl_->http.Post(("/api/" + cmd).c_str(), body.dump(), "application/json");
    EXPECT_TRUE(res && res->status == 200) << cmd;
    // A failed post records a test failure and returns null JSON, which Answer turns into a
    // NO_REPLY result.
    return res && res->status == 200 ? json::parse(res->body) : json();
}

std::vector<std::string> LocalServerBridge::UnknownCommands() const { return impl_->server.UnknownCommands(); }

}  // namespace ContTestSupport
