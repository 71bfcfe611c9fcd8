#pragma once
// The calls a hub test's World sends answered by the local game server: each open call of the
// rig's recording server goes to a player of the server over its own session (signed in on
// the fixture account, as the rig's World is), and the server's function result comes back as
// the reply. So a console window's action changes the server's account and the World applies
// the change lists the server wrote. (The server's HTTP client stays in the bridge's own file:
// its TLS headers declare a global name the interface's namespace also uses.)
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace ContTestSupport {

class LocalServerBridge {
public:
    using json = nlohmann::json;

    // `extraTables`: files of tables laid over the game data's, relative to the fixtures (the
    // content openings "/contopen/ContOpen.json").
    explicit LocalServerBridge(std::vector<std::string> extraTables = {});
    ~LocalServerBridge();

    // Answers every open call of the recording server with the local server's reply, in order;
    // the commands answered.
    template <class Log>
    std::vector<std::string> Answer(Log& log) {
        std::vector<std::string> done;
        while (log.Open() > 0) {
            const auto& call = log.calls.at(log.answered);
            const std::string cmd = call.cmd;
            const json reply = Call(cmd, call.request);
            done.push_back(cmd);
            const json funcRes = reply.contains("funcRes") ? reply["funcRes"] : json{{"fec", "NO_REPLY"}};
            log.Reply(funcRes.dump());
        }
        return done;
    }

    // One call over the bridge's session, outside the World (to read or set up the account).
    json Call(const std::string& cmd, const json& prm);
    // The commands the server did not know.
    std::vector<std::string> UnknownCommands() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ContTestSupport
