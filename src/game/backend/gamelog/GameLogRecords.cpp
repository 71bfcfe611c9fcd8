/*
 * Fills the data blocks of the start-up game-log records and queues finished records on the bound
 * log client. Each FillStaticValues runs its base's version first and then reads the device and
 * account values of that moment, so a block is a snapshot and does not follow later changes. The
 * record constructors add what only their caller knows. Sending ends in LogText, which checks the
 * once-per-device key, asks the bound getter for the server, marks the key and queues the text, in
 * that order.
 */
#include "game/backend/gamelog/GameLogRecords.h"

#include "game/base/json/RecordFields.h"

#include "game/backend/gamelog/AdjustLog.h"
#include "game/backend/gamelog/GameLogValues.h"
#include "game/base/Log.h"

namespace ZR::GameLog {

namespace LogData {

using OJson = nlohmann::ordered_json;

void MinimumData::FillStaticValues() { _time = TimeUtil::V__time(); }

void PlayerData::FillStaticValues() {
    MinimumData::FillStaticValues();
    nid = AccountUtil::V_nid();
    gnid = AccountUtil::V_gnid();
}

// Leaves country alone; common_installed sets it from its argument.
void CommonInstalledData::FillStaticValues() {
    MinimumData::FillStaticValues();
    os = V_os();
    osv = V_osv();
    dm = V_dm();
    lang = V_lang();
    v = V_v();
    sk = V_sk();
    server_id = V_server_id();
}

// Leaves platform and country_ip alone; common_register sets them from its arguments.
void CommonRegisterData::FillStaticValues() {
    PlayerData::FillStaticValues();
    os = V_os();
    osv = V_osv();
    dm = V_dm();
    lang = V_lang();
    lang_game = AccountUtil::V_lang_game();
    v = V_v();
    sk = V_sk();
    server_id = V_server_id();
}

void CommonAdidData::FillStaticValues() {
    PlayerData::FillStaticValues();
    os = V_os();
    sk = V_sk();
    platform = AccountUtil::V_platform();
    gps_adid = V_gps_adid();
    idfa = V_idfa();
    idfv = V_idfv();
    country_ip = AccountUtil::V_country_ip();
    adjust_id = AdjustLog::DeviceID();
    server_id = V_server_id();
}

// The data blocks go out as their field lists give them: bases first, in declaration order.
void to_json(OJson& j, const CommonInstalledData& d) { ZR::JsonLayer::WriteRecord(j, d); }
void to_json(OJson& j, const CommonRegisterData& d) { ZR::JsonLayer::WriteRecord(j, d); }
void to_json(OJson& j, const CommonAdidData& d) { ZR::JsonLayer::WriteRecord(j, d); }

common_installed::common_installed(const std::string& country_ip_v) : BaseParam("common_installed") {
    data.country = country_ip_v;
}

common_register::common_register(const std::string& nid_v, const std::string& gnid_v, std::vector<std::string> platform_v,
                                 const std::string& country_ip_v)
    : BaseParam("common_register") {
    // The body runs after the BaseParam constructor, so the caller's ids replace any that
    // PlayerData::FillStaticValues has read from the bound getters.
    data.nid = nid_v;
    data.gnid = gnid_v;
    data.platform = std::move(platform_v);
    data.country_ip = country_ip_v;
}

common_adid::common_adid() : BaseParam("common_adid") {}

}  // namespace LogData

namespace {

// A function-local static is built on first use, so binding works even during static
// initialization. Until then the getter is empty.
std::function<Server::LogServer*()>& LogServerGetter() {
    static std::function<Server::LogServer*()> getter;
    return getter;
}

}  // namespace

void GameLog::BindLogServer(std::function<Server::LogServer*()> logServer) { LogServerGetter() = std::move(logServer); }

bool GameLog::LogText(const std::string& recordName, std::string dataJsonText, bool oneTime) {
    const std::string key = OnceKey(recordName);
    if (oneTime && OncePerDevice::Has(key)) return false;
    // The getter itself is tested before it is called, because calling an empty std::function
    // throws.
    Server::LogServer* server = LogServerGetter() ? LogServerGetter()() : nullptr;
    if (!server) {
        Log::Warning("GameLog: no game-log server yet; " + recordName + " is dropped");
        return false;
    }
    // Marking before queueing means that a stop between the two steps loses the record rather than
    // sending it twice.
    if (oneTime) OncePerDevice::Mark(key);
    server->EnqueueCommonLogText(recordName, std::move(dataJsonText));
    return true;
}

}  // namespace ZR::GameLog

// The JSON readers and writers of the records of GameLogRecords.h.
ZR_JSON_DEFINE(ZR::GameLog::LogData::MinimumData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::PlayerData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::CommonInstalledData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::CommonRegisterData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::CommonAdidData)
