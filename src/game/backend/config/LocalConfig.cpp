/*
 * Overlays JSON documents on the configuration record, writes the record back as JSON, and finds
 * server entries by mode. Each section reads its own keys, and the top-level ReadOver runs them
 * all on a copy that replaces the record only at the end. Documents can therefore be applied one
 * after another, with the later one winning key by key, except that the server list is replaced
 * whole. The address getters all go through GetServerFor.
 */
#include "game/backend/config/LocalConfig.h"

#include <nlohmann/json.hpp>

namespace Meta {
using ZR::Config::Json;
using ZR::Config::ReadField;
using ZR::Config::ReadNested;
using ZR::Config::RequireObject;

// Writes straight into its own fields, so a wrong type in the second key leaves the first already
// changed. The copy made in LocalConfig::ReadOver is what keeps such a half-read section out of
// the live record.
void LocalConfig::LocalConfigSystemSettings::ReadOver(const Json& json) {
    RequireObject(json, "systemSettings");
    ReadField(json, "useAssetBundle", useAssetBundle);
    ReadField(json, "useGameDataFromServer", useGameDataFromServer);
}

// A switch that an earlier document turned on stays on unless a later one says false; leaving the
// key out or giving null does not reset it.
void LocalConfig::LocalConfigTestMode::ReadOver(const Json& json) {
    RequireObject(json, "testMode");
    ReadField(json, "isOn", isOn);
    ReadField(json, "modeType", modeType);
    ReadField(json, "enableTestMain", enableTestMain);
    ReadField(json, "showFPS", showFPS);
}

// An empty string is a value like any other, so "baseUrl": "" does clear an address set earlier.
void LocalConfig::AssetBundle::ReadOver(const Json& json) {
    RequireObject(json, "assetBundle");
    ReadField(json, "forceBuiltIn", forceBuiltIn);
    ReadField(json, "baseUrl", baseUrl);
}

void LocalConfig::PlayBot::ReadOver(const Json& json) {
    RequireObject(json, "playBot");
    ReadField(json, "launchScript", launchScript);
}

// The dotted name ends up in the error text, as in "feature.publish must be an object, but is
// array".
void LocalConfig::Feature::Publish::ReadOver(const Json& json) {
    RequireObject(json, "feature.publish");
    ReadField(json, "vask", vask);
}

void LocalConfig::Feature::ReadOver(const Json& json) {
    RequireObject(json, "feature");
    ReadNested(json, "publish", publish);
}

void LocalConfig::DebugLogMode::ReadOver(const Json& json) {
    RequireObject(json, "debugLogMode");
    ReadField(json, "showUnitPowerLog", showUnitPowerLog);
    ReadField(json, "showActiveSkillDesc", showActiveSkillDesc);
}

void LocalConfig::Chat::ReadOver(const Json& json) {
    RequireObject(json, "chat");
    ReadField(json, "enabled", enabled);
}

// Runs on a freshly made entry, so a key left out ends up empty; nothing is taken over from an
// earlier entry with the same serverMode.
void LocalConfig::LocalConfigGameSvr::ReadOver(const Json& json) {
    RequireObject(json, "gameSvrs entry");
    ReadField(json, "serverMode", serverMode);
    ReadField(json, "logUrl", logUrl);
    ReadField(json, "baseUrl", baseUrl);
    ReadField(json, "gdCliUrl", gdCliUrl);
    ReadField(json, "gdTxtUrl", gdTxtUrl);
    ReadField(json, "signInKey", signInKey);
}

void LocalConfig::ReadOver(const Json& json) {
    RequireObject(json, "the configuration");
    // Read into a copy so that a document that fails half-way changes nothing.
    LocalConfig next = *this;
    ReadNested(json, "systemSettings", next.systemSettings);
    ReadNested(json, "testMode", next.testMode);
    ReadNested(json, "assetBundle", next.assetBundle);
    ReadNested(json, "playBot", next.playBot);
    ReadNested(json, "feature", next.feature);
    ReadNested(json, "debugLogMode", next.debugLogMode);
    ReadNested(json, "chat", next.chat);
    // An absent or null list keeps the present servers, whereas an empty array removes them all.
    if (auto it = json.find("gameSvrs"); it != json.end() && !it->is_null()) {
        if (!it->is_array()) {
            throw Json::type_error::create(302, std::string("gameSvrs must be an array, but is ") + it->type_name(), &*it);
        }
        // Clearing first makes the list a replacement, not a merge: two servers overlaid by a
        // document with one leave just that one.
        next.gameSvrs.clear();
        for (const auto& entry : *it) {
            LocalConfigGameSvr server;
            server.ReadOver(entry);
            next.gameSvrs.push_back(std::move(server));
        }
    }
    // The mode is not compared with the server list; if no entry serves it, the lookups below
    // return null or nothing.
    ReadField(json, "defaultServerMode", next.defaultServerMode);
    *this = std::move(next);
}

// Uses the same key names as ReadOver, so a new field has to be added in both places to survive
// being written and read back.
Json LocalConfig::ToJson() const {
    Json servers = Json::array();
    for (const auto& s : gameSvrs) {
        servers.push_back(Json{{"serverMode", s.serverMode},
                               {"logUrl", s.logUrl},
                               {"baseUrl", s.baseUrl},
                               {"gdCliUrl", s.gdCliUrl},
                               {"gdTxtUrl", s.gdTxtUrl}});
        // Left out when empty, which reads back the same because an absent key leaves a new
        // entry's field empty.
        if (!s.signInKey.empty()) servers.back()["signInKey"] = s.signInKey;
    }
    return Json{
        {"systemSettings",
         {{"useAssetBundle", systemSettings.useAssetBundle}, {"useGameDataFromServer", systemSettings.useGameDataFromServer}}},
        {"testMode",
         {{"isOn", testMode.isOn},
          {"modeType", testMode.modeType},
          {"enableTestMain", testMode.enableTestMain},
          {"showFPS", testMode.showFPS}}},
        {"assetBundle", {{"forceBuiltIn", assetBundle.forceBuiltIn}, {"baseUrl", assetBundle.baseUrl}}},
        {"playBot", {{"launchScript", playBot.launchScript}}},
        {"feature", {{"publish", {{"vask", feature.publish.vask}}}}},
        {"debugLogMode",
         {{"showUnitPowerLog", debugLogMode.showUnitPowerLog}, {"showActiveSkillDesc", debugLogMode.showActiveSkillDesc}}},
        {"chat", {{"enabled", chat.enabled}}},
        {"gameSvrs", servers},
        {"defaultServerMode", defaultServerMode},
    };
}

// The comparison is exact, including case, and the first of several matches wins. The pointer
// refers into gameSvrs, so do not keep it across a ReadOver or any other change to that list.
const LocalConfig::LocalConfigGameSvr* LocalConfig::GetServerFor(const std::string& serverMode) const {
    for (const auto& server : gameSvrs) {
        if (server.serverMode == serverMode) return &server;
    }
    return nullptr;
}

// Nothing means that no entry serves the mode. An entry without this address gives an empty string
// instead, so a caller has to tell the two apart; the three getters below work the same way.
std::optional<std::string> LocalConfig::GetServerBaseURLFor(const std::string& serverMode) const {
    if (auto s = GetServerFor(serverMode)) return s->baseUrl;
    return std::nullopt;
}

std::optional<std::string> LocalConfig::GetGameLogBaseURLFor(const std::string& serverMode) const {
    if (auto s = GetServerFor(serverMode)) return s->logUrl;
    return std::nullopt;
}

std::optional<std::string> LocalConfig::GetDataCliURLFor(const std::string& serverMode) const {
    if (auto s = GetServerFor(serverMode)) return s->gdCliUrl;
    return std::nullopt;
}

std::optional<std::string> LocalConfig::GetDataTxtURLFor(const std::string& serverMode) const {
    if (auto s = GetServerFor(serverMode)) return s->gdTxtUrl;
    return std::nullopt;
}

}  // namespace Meta
