// Feeds arbitrary requests to the local game server's request handling: the envelope's reader
// (depth, sequence numbers, sessions), the command table and every handler, over a server made
// once from the fixture game data and replies. An input is a path's command and a body: the
// bytes up to the first newline name the command ("/log/" before it when it starts with "log:"),
// the rest is the body as sent; an input whose first byte is '+' has its body's "prmFunc"
// wrapped in a logged-in player's session, so that the session commands' handlers are reached.
// Every request is answered with JSON; nothing may crash, hang or grow without bound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FakeGameServer.h"
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

struct Rig {
    zrtools::FakeGameServer server;
    std::string guid, sesKey;
    int seqNo = 0;

    static zrtools::FakeGameServer::Options Options() {
        zrtools::FakeGameServer::Options o;
        o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
        o.repliesDir = ZR_FIXTURES_DIR + "/server";
        o.quiet = true;  // its lines about refused calls; the sanitizers and libFuzzer report on stderr
        return o;
    }
    Rig() : server(Options()) { Login(); }
    json Post(const std::string& cmd, const json& prm) {
        return json::parse(server.AnswerPost("/api/" + cmd, json{{"prmFunc", prm}}.dump()));
    }
    std::string accKey;
    // The same player logs in again while the server knows him (the accounts and players it makes
    // are bounded); a new one is made only when his account is gone or stopped.
    void Login() {
        const auto text = [](const json& j, const char* pointer) {
            const json::json_pointer at(pointer);
            return j.contains(at) && j.at(at).is_string() ? j.at(at).get<std::string>() : std::string();
        };
        if (!guid.empty()) {
            sesKey = text(Post("player/login", {{"guid", guid}, {"accKey", accKey}}), "/funcRes/loginRes/meta/sesKey");
            if (!sesKey.empty()) return;
        }
        const json account = Post("account/create", {{"countryCode", "KR"}});
        const json made = Post("player/create", {{"guid", text(account, "/funcRes/account/guid")},
                                                 {"passKey", text(account, "/funcRes/account/passKey")}});
        guid = text(made, "/funcRes/account/players/0/guid");
        accKey = text(made, "/funcRes/account/players/0/accKey");
        sesKey = text(Post("player/login", {{"guid", guid}, {"accKey", accKey}}), "/funcRes/loginRes/meta/sesKey");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Rig* rig = new Rig();
    std::string input(reinterpret_cast<const char*>(data), size);
    const bool wrap = !input.empty() && input[0] == '+';
    if (wrap) input.erase(0, 1);
    const auto newline = input.find('\n');
    if (newline == std::string::npos) return 0;
    std::string cmd = input.substr(0, newline);
    std::string body = input.substr(newline + 1);
    const bool log = cmd.rfind("log:", 0) == 0;
    if (log) cmd.erase(0, 4);
    if (cmd.empty()) return 0;
    if (wrap && !log) {
        const json prm = json::parse(body, nullptr, false);
        if (prm.is_discarded()) return 0;
        body = json{{"prmFunc", prm}, {"prmSes", {{"guid", rig->guid}, {"sesKey", rig->sesKey}}},
                    {"prmSeqNo", {{"seqNo", ++rig->seqNo}}}}.dump();
    }
    const std::string reply = rig->server.AnswerPost((log ? "/log/" : "/api/") + cmd, body);
    if (!json::accept(reply)) __builtin_trap();  // every request is answered with JSON
    // A call that ended the session (a login, the account's deletion) is followed by a new one.
    if (json::parse(rig->server.AnswerPost("/api/field/updateIdleStack",
                                           json{{"prmFunc", json::object()},
                                                {"prmSes", {{"guid", rig->guid}, {"sesKey", rig->sesKey}}}}.dump()))
            .value("aec", "OK") != "OK")
        rig->Login();
    return 0;
}
