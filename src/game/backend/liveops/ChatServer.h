#pragma once
// A chat server entry of the live-operations document: which chat it serves (a play
// server's or a language's), where it listens and whether it may be chosen.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/base/gamedata/JsonFields.h"

namespace ZR::GameOpera::JsonObject {

struct ChatServer {
    static constexpr const char* CategoryServer = "server";
    static constexpr const char* CategoryLang = "lang";

    std::string category;
    std::string type;
    int32_t channelNo = 0;
    std::string address;
    int32_t port = 0;
    bool enabled = false;
    ZR_JSON_FIELDS(ChatServer, category, type, channelNo, address, port, enabled)

    // "server_<channelNo>" for a play server's chat, "lang_<type>_<channelNo>" for a
    // language chat, nothing for any other category.
    std::optional<std::string> ChannelID() const;
    // "<ChannelID>_<address>:<port>_on=<True|False>".
    std::string ToString() const;
};

void to_json(nlohmann::ordered_json& json, const ChatServer& server);
void from_json(const nlohmann::ordered_json& json, ChatServer& server);

}  // namespace ZR::GameOpera::JsonObject
