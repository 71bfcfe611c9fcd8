#include "game/backend/liveops/ChatServer.h"

namespace ZR::GameOpera::JsonObject {

std::optional<std::string> ChatServer::ChannelID() const {
    if (category == CategoryServer) return category + "_" + std::to_string(channelNo);
    if (category == CategoryLang) return category + "_" + type + "_" + std::to_string(channelNo);
    return std::nullopt;
}

std::string ChatServer::ToString() const {
    return ChannelID().value_or("") + "_" + address + ":" + std::to_string(port) + "_on=" + (enabled ? "True" : "False");
}

void to_json(nlohmann::ordered_json& json, const ChatServer& s) {
    json = nlohmann::ordered_json{{"category", s.category}, {"type", s.type},   {"channelNo", s.channelNo},
                                  {"address", s.address},   {"port", s.port},   {"enabled", s.enabled}};
}

void from_json(const nlohmann::ordered_json& json, ChatServer& s) {
    s = ChatServer{};
    auto read = [&](const char* key, auto& field) {
        auto it = json.find(key);
        if (it != json.end() && !it->is_null()) it->get_to(field);
    };
    read("category", s.category);
    read("type", s.type);
    read("channelNo", s.channelNo);
    read("address", s.address);
    read("port", s.port);
    read("enabled", s.enabled);
}

}  // namespace ZR::GameOpera::JsonObject
