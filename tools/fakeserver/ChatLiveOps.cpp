// The live-operations documents every reply carries when a local chat server runs beside
// this server: one plan slice over all time naming one opera document, which lists the play
// servers of the accounts ("s1", the one a new player starts on) and the chat servers on the
// local chat server's port (the play server's chat and the English language chat, with further
// English channels switched off).
#include "ServerState.h"

#include <zlib.h>

#include <stdexcept>

#include "game/base/encoding/Utils.h"

namespace zrtools::fake {

namespace {

std::string ZlibBase64(const std::string& text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::vector<std::uint8_t> packed(size);
    if (compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), 9) != Z_OK)
        throw std::runtime_error("cannot pack the opera document");
    packed.resize(size);
    return Q407::Helper::Base64Encode(packed);
}

}  // namespace

json ChatOperaDocument(int chatPort) {
    const auto chat = [chatPort](const char* category, const char* type, int channelNo = 1, bool enabled = true) {
        return json{{"category", category}, {"type", type}, {"channelNo", channelNo}, {"address", "127.0.0.1"},
                    {"port", chatPort}, {"enabled", enabled}};
    };
    json servers = json::array({chat("server", ""), chat("lang", "en")});
    // Further English channels, switched off, that the options' channel choice lists in two
    // pages; choosing one joins the enabled channel 1 again.
    for (int channel = 2; channel <= 12; ++channel) servers.push_back(chat("lang", "en", channel, false));
    return json{{"meta", {{"hash", "local-chat"}}},
                {"PlayServer", json::array({{{"serverNo", 1}, {"serverID", "s1"}, {"open", true}}})},
                {"ChatServer", servers}};
}

json ChatPlanRes(int chatPort) {
    const std::string hash = "local-chat";
    const json plan = {{"planID", "local"},
                       {"insts", json::array({{{"stTimeT", 0}, {"edTimeT", 4102444800.0}, {"priority", 0}, {"conf", {{"foHash", hash}}}}})}};
    return json{{"planDoc", plan},
                {"operas", json::array({ZlibBase64(ChatOperaDocument(chatPort).dump())})},
                {"operaHashes", json::array({hash})},
                {"opcHash", hash}};
}

}  // namespace zrtools::fake
