#pragma once
// Logging game-log records, and the records of the start-up.
//
// ZR::GameLog::GameLog::Log(record, oneTime) queues a record on the game-log client of the
// running client (bound by the launcher; it sends in batches). With oneTime the record goes out
// at most once per device: the key "GameLog/" + record name is stored (integer 1, see
// OncePerDevice) before the record is queued, and a stored key drops the record.
//
// Records are BaseParam over a data block; the block's fields are the keys of its JSON object,
// bases first, in declaration order. The common values are taken when the record is made.
#include <nlohmann/json.hpp>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/backend/GameLog.h"

namespace ZR::GameLog {

namespace LogData {

// `_time`: the creation time in UTC, "yyyy-MM-dd HH:mm:ss".
struct MinimumData : BaseData {
    std::string _time;
    void FillStaticValues() override;
    ZR_JSON_FIELDS(MinimumData, _time)
};

// `nid`: the session's player id; `gnid`: the account id stored on the device.
struct PlayerData : MinimumData {
    std::string nid;
    std::string gnid;
    void FillStaticValues() override;
    ZR_JSON_FIELDS_WITH_BASE(PlayerData, MinimumData, nid, gnid)
};

struct CommonInstalledData : MinimumData {
    std::string os, osv, dm, lang, v, sk, country, server_id;
    void FillStaticValues() override;
    ZR_JSON_FIELDS_WITH_BASE(CommonInstalledData, MinimumData, os, osv, dm, lang, v, sk, country, server_id)
};

struct CommonRegisterData : PlayerData {
    std::string os, osv, dm, lang, lang_game, v, sk;
    std::vector<std::string> platform;
    std::string country_ip, server_id;
    void FillStaticValues() override;
    ZR_JSON_FIELDS_WITH_BASE(CommonRegisterData, PlayerData, os, osv, dm, lang, lang_game, v, sk, platform, country_ip,
                             server_id)
};

struct CommonAdidData : PlayerData {
    std::string os, sk;
    std::vector<std::string> platform;
    std::optional<std::string> gps_adid, idfa, idfv;  // none is written as null
    std::string country_ip;
    std::optional<std::string> adjust_id;  // the attribution SDK's id; none without it
    std::string server_id;
    void FillStaticValues() override;
    ZR_JSON_FIELDS_WITH_BASE(CommonAdidData, PlayerData, os, sk, platform, gps_adid, idfa, idfv, country_ip, adjust_id,
                             server_id)
};

void to_json(nlohmann::ordered_json& j, const CommonInstalledData& d);
void to_json(nlohmann::ordered_json& j, const CommonRegisterData& d);
void to_json(nlohmann::ordered_json& j, const CommonAdidData& d);

// The first start on the device: the country of the location answer.
class common_installed : public BaseParam<CommonInstalledData> {
public:
    using DataDef = CommonInstalledData;
    explicit common_installed(const std::string& country_ip_v);
};

// A new player: its guid, the account guid, the linked platforms and the account's country.
class common_register : public BaseParam<CommonRegisterData> {
public:
    using Data = CommonRegisterData;
    common_register(const std::string& nid_v, const std::string& gnid_v, std::vector<std::string> platform_v,
                    const std::string& country_ip_v);
};

// The device's advertising and attribution ids at login.
class common_adid : public BaseParam<CommonAdidData> {
public:
    using Data = CommonAdidData;
    common_adid();
};

}  // namespace LogData

class GameLog {
public:
    // The game-log client records are queued on; none (or an empty getter) drops them with a
    // warning, and then a oneTime record stays unsent and unmarked for a later occasion.
    static void BindLogServer(std::function<Server::LogServer*()> logServer);

    // True when the record was queued.
    template <class TRecord>
    static bool Log(const TRecord& record, bool oneTime = false) {
        return LogText(record.name, DataText(record.data), oneTime);
    }
    static bool LogText(const std::string& recordName, std::string dataJsonText, bool oneTime);

    static std::string OnceKey(const std::string& recordName) { return "GameLog/" + recordName; }

    // A data block's JSON text: its fields, bases first, in declaration order.
    template <class TData>
    static std::string DataText(const TData& data) {
        nlohmann::ordered_json j;
        ZR::JsonLayer::WriteRecord(j, data);
        return j.dump();
    }
};

}  // namespace ZR::GameLog
