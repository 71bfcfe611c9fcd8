/*
 * Writes the account record as one JSON text, reads it back, and hands out single list entries by
 * index. Reading goes through the shared field readers, so an absent or null key leaves the
 * field's default while a value of the wrong type throws. The record is built in a local first, so
 * a failed read never gives a partial one.
 */
#include "game/backend/config/AccInfo.h"

#include <nlohmann/json.hpp>

namespace Start::Data {
using ZR::Config::Json;
using ZR::Config::ReadField;
using ZR::Config::RequireObject;

std::optional<AccInst> AccInfo::GetInst(int idx) const {
    // With two entries, index 1 gives a copy of the second and index 2 gives nothing.
    if (idx < 0 || static_cast<size_t>(idx) >= AccInsts.size()) return std::nullopt;
    return AccInsts[static_cast<size_t>(idx)];
}

std::string AccInfo::ToJsonText() const {
    Json insts = Json::array();
    for (const auto& inst : AccInsts) {
        insts.push_back(Json{{"Guid", inst.Guid}, {"AccKey", inst.AccKey}, {"LocalNick", inst.LocalNick}, {"createDate", inst.createDate}});
    }
    Json json{{"AccInsts", insts}, {"Guid", Guid}, {"PassKey", PassKey}, {"LastServerID", LastServerID}, {"CountryCode", CountryCode}};
    // The replace handler turns invalid UTF-8 into U+FFFD, where the default handler would throw.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

AccInfo AccInfo::FromJsonText(const std::string& text) {
    Json json = ZR::Config::ParseText(text);
    RequireObject(json, "the account record");
    AccInfo info;
    if (auto it = json.find("AccInsts"); it != json.end() && !it->is_null()) {
        if (!it->is_array()) {
            throw Json::type_error::create(302, std::string("AccInsts must be an array, but is ") + it->type_name(), &*it);
        }
        for (const auto& entry : *it) {
            // One entry that is not an object fails the whole read; it is not skipped.
            RequireObject(entry, "an AccInsts entry");
            AccInst inst;
            ReadField(entry, "Guid", inst.Guid);
            ReadField(entry, "AccKey", inst.AccKey);
            ReadField(entry, "LocalNick", inst.LocalNick);
            ReadField(entry, "createDate", inst.createDate);
            info.AccInsts.push_back(std::move(inst));
        }
    }
    ReadField(json, "Guid", info.Guid);
    ReadField(json, "PassKey", info.PassKey);
    ReadField(json, "LastServerID", info.LastServerID);
    ReadField(json, "CountryCode", info.CountryCode);
    return info;
}

}  // namespace Start::Data
