/*
 * Drives a local game server through HTTP the way a client would. The constructor starts the
 * server and runs the sign-up calls in order, each built from the reply before it. Every request,
 * theirs and those Pump forwards, goes through Post, which shares one sequence counter, session
 * and command list in Impl.
 */
#include "app/support/LocalServerSession.h"

#include <httplib.h>

#include <stdexcept>

#include "FakeGameServer.h"
#include "game/world/AreaFixture.h"
#include <nlohmann/json.hpp>

namespace AppTest {

using ZR::Proto::Json;

struct LocalServerSession::Impl {
    // Declared before the HTTP client so that it is destroyed after it.
    std::unique_ptr<zrtools::FakeGameServer> server;
    std::unique_ptr<httplib::Client> http;
    Json loginRes, session;
    int seqNo = 0;
    std::vector<std::string> commands;
};

LocalServerSession::LocalServerSession(std::vector<std::string> extraTables) : impl_(std::make_unique<Impl>()) {
    zrtools::FakeGameServer::Options o;
    o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    o.repliesDir = ZR_FIXTURES_DIR + "/server";
    for (const std::string& t : extraTables) o.extraTables.emplace_back(t);
    impl_->server = std::make_unique<zrtools::FakeGameServer>(o);
    impl_->http = std::make_unique<httplib::Client>("127.0.0.1", impl_->server->Port());
    impl_->http->set_read_timeout(30, 0);
    const Json account = Post("account/create", {{"countryCode", "KR"}}).at("funcRes").at("account");
    const Json created = Post("player/create", {{"guid", account.at("guid")}, {"passKey", account.at("passKey")}, {"serverID", "s1"}});
    const Json player = created.at("funcRes").at("account").at("players").at(0);
    const Json login = Post("player/login", {{"guid", player.at("guid")}, {"accKey", player.at("accKey")}});
    impl_->loginRes = login.at("funcRes").at("loginRes");
    // Set last: while this is null, Post leaves out prmSes, as in the three calls above.
    impl_->session = {{"guid", player.at("guid")}, {"sesKey", impl_->loginRes.at("meta").at("sesKey")}};
}

// Defined here because unique_ptr needs the complete Impl to delete it.
LocalServerSession::~LocalServerSession() = default;

const Json& LocalServerSession::LoginRes() const { return impl_->loginRes; }
const std::vector<std::string>& LocalServerSession::Commands() const { return impl_->commands; }

Json LocalServerSession::Post(const std::string& cmd, const Json& prm) {
    // The sign-up calls take 1 to 3, so a test's first call carries 4.
    Json body = {{"prmFunc", prm}, {"prmSeqNo", {{"seqNo", ++impl_->seqNo}}}};
    if (!impl_->session.is_null()) body["prmSes"] = impl_->session;
    auto res = impl_->http->Post("/api/" + cmd, body.dump(), "application/json");
    if (!res) throw std::runtime_error("the local game server did not answer " + cmd);
    // Reached only when a response came, so an unanswered command is not listed.
    impl_->commands.push_back(cmd);
    return Json::parse(res->body);
}

void LocalServerSession::Pump(WorldAreaTest::CallLog& calls) {
    while (calls.Open() > 0) {
        // Taken out and counted as answered before its callback runs, which may record further
        // calls.
        WorldAreaTest::CallLog::Call call = std::move(calls.calls.at(calls.answered++));
        const Json reply = Post(call.cmd, call.request);
        // A funcRes without a fec counts as OK; a reply without funcRes becomes CALL_FAILED.
        const std::string fec = reply.contains("funcRes") ? reply.at("funcRes").value("fec", std::string("OK")) : "CALL_FAILED";
        if (call.good) call.good(Q407::Backend::L3FuncRes(fec, reply.dump()));
    }
}

}  // namespace AppTest
