/*
 * Decides at Start whether this run is the production application and gates attribution on the
 * answer. Start compares the settings read from buildinfo.json with the running application's id
 * and sets a shared flag; SendLog and DeviceID test that flag before they touch the SDK. The flag
 * and the bound callbacks live in one static state, so BindSdk has to come before Start for the
 * SDK's start callback to run.
 */
#include "game/backend/gamelog/AdjustLog.h"

#include <nlohmann/json.hpp>

#include "game/backend/gamelog/GameLogValues.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "platform/engine/AppFiles.h"

namespace ZR::GameLog {

namespace {

struct State {
    AttributionSdk sdk;
    bool production = false;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

// Fields are read in turn into this record, so a failure at a later key leaves the earlier ones
// already changed; Load discards the half-read record by throwing.
void AttributionSettings::ReadOver(const Config::Json& adjust) {
    Config::RequireObject(adjust, "thirdParty.adjust");
    Config::ReadField(adjust, "productionAppID", productionAppID);
    Config::ReadField(adjust, "appToken", appToken);
    Config::ReadField(adjust, "appSecret", appSecret);
    Config::ReadField(adjust, "envSandbox", envSandbox);
}

AttributionSettings AttributionSettings::Load(const Engine::PackedFiles& packed) {
    AttributionSettings settings;
    const auto text = packed.ReadText("buildinfo.json");
    if (!text) return settings;
    try {
        const auto json = Config::ParseText(*text);
        // A root that is not an object becomes json.end() and is treated like a missing
        // thirdParty: empty settings, no error.
        const auto third = json.is_object() ? json.find("thirdParty") : json.end();
        if (third == json.end() || !third->is_object()) return settings;
        const auto adjust = third->find("adjust");
        if (adjust != third->end() && !adjust->is_null()) settings.ReadOver(*adjust);
    } catch (const Config::Json::exception&) {
        // The library's message may quote the offending value, which can be the secret.
        throw ZRException("buildinfo.json: the attribution settings (thirdParty.adjust) are not readable");
    }
    return settings;
}

bool AttributionSettings::IsValidAppToken(const std::string& token) {
    // Example: "abc123def456" passes, while "ABC123def456" fails on its first letter.
    if (token.size() != 12) return false;
    for (char c : token) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

bool AdjustLog::Start(const AttributionSettings& settings, const std::string& applicationID) {
    auto& s = state();
    // Cleared first, so a Start that fails also ends an earlier successful one.
    s.production = false;
    // Without the empty check, an empty applicationID would match settings that were never
    // configured.
    if (settings.productionAppID.empty() || applicationID != settings.productionAppID) return false;
    if (!AttributionSettings::IsValidAppToken(settings.appToken) || settings.appSecret.empty()) {
        ZR::Log::Error(
            "AdjustLog: the attribution settings of buildinfo.json (thirdParty.adjust appToken, appSecret) are "
            "missing or malformed; attribution is off for this run");
        return false;
    }
    AttributionStart start;
    start.appToken = settings.appToken;
    start.environment = settings.envSandbox ? AttributionEnvironment::Sandbox : AttributionEnvironment::Production;
    start.appSecret = settings.appSecret;
    start.verboseLog = true;
    if (s.sdk.start) s.sdk.start(start);
    // Set even when no start callback is bound, so track still gets events. If the callback
    // throws, this line is not reached and the flag stays false.
    s.production = true;
    ZR::Log::Debug(std::string("AdjustLog: attribution started (") + (settings.envSandbox ? "sandbox" : "production") +
                   ")");
    return true;
}

bool AdjustLog::IsProductionApp() { return state().production; }

void AdjustLog::Log(const std::string& eventToken) { SendLog(AttributionEvent{eventToken, {}}); }

void AdjustLog::SendLog(AttributionEvent event) {
    auto& s = state();
    if (!s.production) {
        ZR::Log::Debug("AdjustLog: " + event.token + " not sent (not the production application)");
        return;
    }
    AddGameIDs(event);
    if (s.sdk.track) {
        s.sdk.track(event);
    } else {
        ZR::Log::Debug("AdjustLog: track " + event.token);
    }
}

void AdjustLog::AddGameIDs(AttributionEvent& event) {
    const std::string nid = AccountUtil::V_nid();
    const std::string gnid = AccountUtil::V_gnid();
    // With either id empty, the event goes out without server_id too.
    if (nid.empty() || gnid.empty()) return;
    event.callbackParameters.emplace_back("nid", nid);
    event.callbackParameters.emplace_back("gnid", gnid);
    event.callbackParameters.emplace_back("server_id", "JV_GL");
}

std::optional<std::string> AdjustLog::DeviceID() {
    auto& s = state();
    if (!s.production || !s.sdk.deviceID) return std::nullopt;
    return s.sdk.deviceID();
}

// Replaces all three callbacks together and leaves the production flag as it was.
void AdjustLog::BindSdk(AttributionSdk sdk) { state().sdk = std::move(sdk); }

void AdjustLog::ResetStart() { state().production = false; }

}  // namespace ZR::GameLog
