// The alerts a test switch answers chosen calls with: a level-1 code (maintenance with its notice,
// a server that is not ready, a fatal command error) or a level-2 code under an accepted command.
#include <optional>
#include <string>

#include "ServerState.h"

namespace zrtools::fake {

json MaintenanceReply() {
    return {{"cec", "CMDERR_UNDER_MAINTN"},
            {"maintn_msg", {{"localMsgs", {{{"lc", "en"}, {"msg", "The server is under maintenance."}}}}}}};
}

std::optional<json> TakeAlert(Server& server, const std::string& cmd) {
    auto it = server.alertNext.find(cmd);
    if (it == server.alertNext.end()) return std::nullopt;
    const Server::Alert alert = it->second;
    if (--it->second.times <= 0) server.alertNext.erase(it);
    server.Log("fakeserver: %s answered with the alert %s\n", cmd.c_str(), alert.code.c_str());
    if (alert.level == FakeGameServer::AlertLevel::Api) return json{{"cec", "OK"}, {"aec", alert.code}};
    if (alert.code == "CMDERR_UNDER_MAINTN") return MaintenanceReply();
    return json{{"cec", alert.code}};
}

}  // namespace zrtools::fake
