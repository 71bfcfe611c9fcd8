#pragma once
// The game-log client: a level-1 client that queues analytics records as they are logged and,
// once more than 0.3 s of unscaled time have been counted, sends everything waiting in one call
// "gamelog/sendCommons". Replies and failures never reach the game. Also the base types of the
// records: a record is a name and a data block; a data block fills its common device and build
// values from the getters of BaseData.
#include <nlohmann/json.hpp>
#include "game/backend/AppServer.h"
#include "game/base/Log.h"

#include <functional>

namespace ZR::Param {

struct GameLogSendCommons {
    struct LogData {
        std::string name;
        std::string datastr;  // the data block's JSON text, carried as a string
        ZR_JSON_FIELDS(LogData, name, datastr)
    };
    std::vector<LogData> logs;
    ZR_JSON_FIELDS(GameLogSendCommons, logs)
};

void to_json(nlohmann::ordered_json& j, const GameLogSendCommons::LogData& d);
void to_json(nlohmann::ordered_json& j, const GameLogSendCommons& p);

}  // namespace ZR::Param

namespace ZR::GameLog {

// The device and build values every data block carries. Filled by the launcher from the
// device information and the build; the defaults are those of a device that reports nothing.
struct DeviceValues {
    std::string osVersion = "0.0.0";
    std::string deviceModel;
    std::string language = "en";
    std::string version;  // the three version numbers joined by points
    std::optional<std::string> googleADID;
    std::function<double()> realtimeSinceStartup;  // seconds; none gives 0
};

class BaseData {
public:
    virtual ~BaseData() = default;
    // Fills the common fields; each data block type overrides it.
    virtual void FillStaticValues() {}

    static void SetDeviceValues(DeviceValues values);
    // The advertising id once the device reports it (none: not known or not to be used).
    static void SetAdvertisingID(std::optional<std::string> id);

    static std::string V_os() { return "ANDROID"; }
    static std::string V_osv();
    static std::string V_dm();
    static std::string V_lang();
    static std::string V_v();
    static std::string V_sk() { return "GOOGLE_PLAY"; }
    static std::string V_server_id() { return "JV_GL"; }
    // Milliseconds since the application started, truncated.
    static std::int32_t V_loading_time();
    static std::optional<std::string> V_gps_adid();
    static std::optional<std::string> V_idfa() { return std::nullopt; }
    static std::optional<std::string> V_idfv() { return std::nullopt; }
    static std::string V_emulator() { return ""; }
    static std::string V_os_modulation() { return ""; }
};

class BaseParamBase {
public:
    virtual ~BaseParamBase() = default;
    std::string name;
    virtual const BaseData& GetData() const = 0;
};

// A record with its data block. `recordName` is the record class's own name.
template <class T>
class BaseParam : public BaseParamBase {
public:
    explicit BaseParam(std::string recordName) {
        name = std::move(recordName);
        data.FillStaticValues();
    }
    const BaseData& GetData() const override { return data; }
    T data;
};

namespace Server {

// The game parameters of the game-log envelope: nothing.
struct GameParamEmpty {};

class LogServer : public Q407::Backend::AppServer {
public:
    static constexpr float SEND_LOG_DELAY = 0.3f;

    LogServer(Q407::Backend::ServerEnv env, Q407::Backend::ClientVersionInfo build);

    void OpenL1ErrorAlert(const std::string& errType, const std::string& errCode, const std::string& errMsg,
                          UserAction onUserAction, double value1) override;
    std::optional<std::string> GetLanguageCode() override { return std::nullopt; }
    void Update() override;

    virtual Q407::Backend::Envelope MakeParamsForBareAPI(const Q407::Backend::Json& prmFunc);

    // Queues a record; its data block is turned into JSON text now, so later changes to it are
    // not sent.
    template <class TData>
    void EnqueueCommonLog(const std::string& logName, const TData& logData) {
        EnqueueCommonLogText(logName, Q407::Backend::Json(logData).dump());
    }
    void EnqueueCommonLogText(const std::string& logName, std::string dataJsonText);
    // The flush: everything waiting, in order, in one call.
    void SendCommonLog();
    // Sends one record at once with "gamelog/sendCommon", without queueing.
    template <class TRecord>
    bool SendCommonLog(const TRecord& record) {
        Log::Debug("GameLog.LogServer: SendLog " + record.name);
        return CallSendLog("gamelog/sendCommon", Q407::Backend::Json(record), record.name);
    }
    bool CallSendLog(const std::string& cmd, const Q407::Backend::Json& prmFunc, const std::string& logName);
    std::string GetURLFor(const std::string& cmd) const { return Q407::Backend::FormatURL(BaseURL, cmd); }

    std::size_t WaitingCount() const { return logDatas_.size(); }

    std::string BaseURL;
    float curLogDelay = 0;

private:
    void HandleApiRes(bool l1Success, const std::string& cmd, const std::string& logName, const Q407::Backend::ReplyPtr& reply);

    Q407::Backend::ClientVersionInfo build_;
    std::vector<Param::GameLogSendCommons::LogData> logDatas_;
    // No player ever answers this client's network alerts: it answers them itself, once the
    // device is reachable again and a retry delay of unscaled time has passed, so that parked
    // calls are sent again instead of being lost for the run.
    UserAction pendingAnswer_;
    float answerDelayLeft_ = 0;
};

}  // namespace Server
}  // namespace ZR::GameLog
