#include "game/backend/liveops/ChatServer.h"

#include "game/base/json/RecordFields.h"

namespace ZR::GameOpera::JsonObject {

std::optional<std::string> ChatServer::ChannelID() const {
    if (category == CategoryServer) return category + "_" + std::to_string(channelNo);
    if (category == CategoryLang) return category + "_" + type + "_" + std::to_string(channelNo);
    return std::nullopt;
}

std::string ChatServer::ToString() const {
    return ChannelID().value_or("") + "_" + address + ":" + std::to_string(port) + "_on=" + (enabled ? "True" : "False");
}

void to_json(nlohmann::ordered_json& json, const ChatServer& s) { ZR::JsonLayer::WriteRecord(json, s); }

// Absent and null keys keep the defaults; a wrong type or a number that does not fit is a
// ReadError with the field's name.
void from_json(const nlohmann::ordered_json& json, ChatServer& s) {
    s = ChatServer{};
    ZR::JsonLayer::ReadRecord(ZR::JsonLayer::Value(json), s, ZR::JsonLayer::Policy::Strict());
}

}  // namespace ZR::GameOpera::JsonObject

// The JSON readers and writers of the records of ChatServer.h.
ZR_JSON_DEFINE(ZR::GameOpera::JsonObject::ChatServer)
