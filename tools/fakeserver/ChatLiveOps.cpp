// The live-operations documents every reply carries when a local chat server runs beside
// this server: one plan slice over all time naming one opera document, which lists the play
// servers of the accounts ("s1", the one a new player starts on) and the chat servers on the
// local chat server's port (the play server's chat and the English language chat, with further
// English channels switched off) and the notices to every player: a welcome notice with
// diamonds to receive and a notice to read.
#include "ServerState.h"

#include <zlib.h>

#include <cmath>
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

// The notices: their occurrences and their contents. Both run for a month from the start of
// yesterday (the welcome notice) and of today (the update notice).
json NoticeOpenings() {
    const double today = std::floor(Now() / 86400.0) * 86400.0;
    const auto notice = [today](const char* instID, const char* content, double start) {
        return json{{"feature", "MailToAll"}, {"instID", instID}, {"cmTypeID", content}, {"schFixStT", start}, {"schFixEdT", today + 30 * 86400.0}};
    };
    return json::array({notice("welcome", "NOTICE_WELCOME", today - 86400.0), notice("update", "NOTICE_UPDATE", today)});
}

json NoticeContents() {
    const auto local = [](const char* text) { return json::array({{{"lc", "en"}, {"text", text}}}); };
    return json::array(
        {{{"id", "NOTICE_WELCOME"},
          {"title", "Welcome"},
          {"titleLocal", local("Welcome, commander")},
          {"body", "Welcome"},
          {"bodyLocal", local("Thank you for joining the campaign. Here are some diamonds to start with.")},
          {"arrValus", json::array({{{"category", "CRN"}, {"CRN", {{"type", "diamond"}, {"amount", 100}}}}})}},
         {{"id", "NOTICE_UPDATE"},
          {"title", "Update"},
          {"titleLocal", local("The newbie package is here")},
          {"body", "Update"},
          {"bodyLocal", local("New commanders find a starter package in the lobby for their first three days.")}}});
}

}  // namespace

std::optional<json> PublishedNotice(const std::string& openID, double now) {
    const json contents = NoticeContents();
    for (const json& o : NoticeOpenings()) {
        if (openID != "MailToAll@" + o.at("instID").get<std::string>()) continue;
        if (now < o.at("schFixStT").get<double>() || now >= o.at("schFixEdT").get<double>()) return std::nullopt;
        for (const json& content : contents)
            if (content.at("id") == o.at("cmTypeID")) return content;
    }
    return std::nullopt;
}

json ChatOperaDocument(int chatPort) {
    const auto chat = [chatPort](const char* category, const char* type, int channelNo = 1, bool enabled = true) {
        return json{{"category", category}, {"type", type}, {"channelNo", channelNo}, {"address", "127.0.0.1"},
                    {"port", chatPort}, {"enabled", enabled}};
    };
    json servers = json::array({chat("server", ""), chat("lang", "en")});
    // Further English channels, switched off, that the options' channel choice lists in two
    // pages; choosing one joins the enabled channel 1 again.
    for (int channel = 2; channel <= 12; ++channel) servers.push_back(chat("lang", "en", channel, false));
    return json{{"meta", {{"hash", kOperaHash}}},
                {"PlayServer", json::array({{{"serverNo", 1}, {"serverID", "s1"}, {"open", true}}})},
                {"ChatServer", servers},
                {"ContOpen", NoticeOpenings()},
                {"MsgCont", NoticeContents()}};
}

json ChatPlanRes(int chatPort) {
    const std::string hash = kOperaHash;
    const json plan = {{"planID", "local"},
                       {"insts", json::array({{{"stTimeT", 0}, {"edTimeT", 4102444800.0}, {"priority", 0}, {"conf", {{"foHash", hash}}}}})}};
    return json{{"planDoc", plan},
                {"operas", json::array({ZlibBase64(ChatOperaDocument(chatPort).dump())})},
                {"operaHashes", json::array({hash})},
                {"opcHash", hash}};
}

}  // namespace zrtools::fake
