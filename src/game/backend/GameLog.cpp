/*
 * Holds the device values shared by the data blocks and runs the client that sends log records.
 * EnqueueCommonLogText collects records, and Update, which must be called regularly, flushes them
 * through SendCommonLog when its timer runs out. CallSendLog bypasses the queue for a single
 * record. Both sending paths wrap their parameters with MakeParamsForBareAPI and end in
 * HandleApiRes. Update also gives the delayed answers to network alerts that OpenL1ErrorAlert has
 * stored.
 */
#include "game/backend/GameLog.h"

#include "game/base/json/RecordFields.h"

#include "game/base/Log.h"

#include <cmath>

namespace ZR::Param {

// These overloads sit in the records' own namespace so that nlohmann finds them by
// argument-dependent lookup; `Json(prm)` in SendCommonLog relies on it.
void to_json(nlohmann::ordered_json& j, const GameLogSendCommons::LogData& d) { ZR::JsonLayer::WriteRecord(j, d); }
void to_json(nlohmann::ordered_json& j, const GameLogSendCommons& p) { ZR::JsonLayer::WriteRecord(j, p); }

}  // namespace ZR::Param

namespace ZR::GameLog {

namespace {
// One instance for the whole process, created on first use.
DeviceValues& Values() {
    static DeviceValues v;
    return v;
}
}  // namespace

// Replaces the whole set, including the advertising id, so an id given earlier through
// SetAdvertisingID is overwritten; set the id after this call.
void BaseData::SetDeviceValues(DeviceValues values) { Values() = std::move(values); }
void BaseData::SetAdvertisingID(std::optional<std::string> id) { Values().googleADID = std::move(id); }
std::string BaseData::V_osv() { return Values().osVersion; }
std::string BaseData::V_dm() { return Values().deviceModel; }
std::string BaseData::V_lang() { return Values().language; }
std::string BaseData::V_v() { return Values().version; }
std::optional<std::string> BaseData::V_gps_adid() { return Values().googleADID; }

std::int32_t BaseData::V_loading_time() {
    const double seconds = Values().realtimeSinceStartup ? Values().realtimeSinceStartup() : 0.0;
    const double ms = std::trunc(seconds * 1000.0);
    // The negated test also catches NaN, which compares false with everything. With the upper
    // bound below, it keeps the cast within range: 12.3456 s gives 12345, and anything from about
    // 24.8 days on gives 2147483647.
    if (!(ms >= 0)) return 0;
    return ms >= 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(ms);
}

namespace Server {

using Q407::Backend::Envelope;
using Q407::Backend::Json;

LogServer::LogServer(Q407::Backend::ServerEnv env, Q407::Backend::ClientVersionInfo build)
    : AppServer(env), build_(std::move(build)) {}

void LogServer::OpenL1ErrorAlert(const std::string& errType, const std::string& errCode, const std::string& errMsg,
                                 UserAction onUserAction, double) {
    Log::Warning("GameLog.LogServer:OpenL1ErrorAlert - " + errType + ", " + errCode + ", " + errMsg);
    if (errType == "NO_RESP" || errType == "NO_CONNECTION") {
        // Stored for Update to run later; calling it here would retry at once, without delay or
        // reachability check.
        pendingAnswer_ = std::move(onUserAction);
        answerDelayLeft_ = DefaultRetryDelay;
    } else {
        // A fatal or maintenance answer would quit or leave the game: never run it, but do not
        // keep the alert flag set either.
        ReleaseL1Alert();
    }
}

void LogServer::Update() {
    AppServer::Update();
    const float step = Env().clock.UnscaledDeltaTime();
    if (pendingAnswer_) {
        // The delay also runs down while the device is unreachable, so once it has passed the
        // answer follows on the first update that finds the network back.
        answerDelayLeft_ -= step;
        if (answerDelayLeft_ <= 0 && Env().reachability.IsReachable()) {
            UserAction answer = std::move(pendingAnswer_);
            // Emptied before the call because the answer may raise a new alert, which stores its
            // own answer here; clearing afterwards would lose that one.
            pendingAnswer_ = nullptr;
            answer();
        }
    }
    // Tested before this frame's step is added: with frames of 0.2 s the counter reaches 0.4 after
    // two updates and the third one sends. The timer restarts even when the queue was empty.
    if (curLogDelay > SEND_LOG_DELAY) {
        curLogDelay = 0;
        SendCommonLog();
    } else {
        curLogDelay += step;
    }
}

// Sets only the platform, version and parameters; the session, sequence number, plan and hash
// fields keep their empty defaults but are still written.
Envelope LogServer::MakeParamsForBareAPI(const Json& prmFunc) {
    Envelope e;
    e.prmFunc = prmFunc;
    e.prmGame = Json::object();
    e.plt = build_.platform;
    e.cliVer = {build_.mj, build_.mn1, build_.mn2, build_.rev};
    return e;
}

void LogServer::EnqueueCommonLogText(const std::string& logName, std::string dataJsonText) {
    Log::Debug("GameLog.LogServer: SendLog " + logName);
    logDatas_.push_back({logName, std::move(dataJsonText)});
}

void LogServer::SendCommonLog() {
    if (logDatas_.empty()) return;
    Param::GameLogSendCommons prm;
    // The swap empties the queue before sending, so records logged from now on go into the next
    // batch and none is sent twice.
    prm.logs.swap(logDatas_);
    const std::string text = Q407::Backend::WriteEnvelope(MakeParamsForBareAPI(Json(prm)));
    SendCommand(GetURLFor("gamelog/sendCommons"), text,
                [this](bool ok, const Q407::Backend::ReplyPtr& res) { HandleApiRes(ok, "gamelog/sendCommons", "", res); },
                DefaultRetryCount, Q407::Backend::CallName{"gamelog/sendCommons"});
}

bool LogServer::CallSendLog(const std::string& cmd, const Json& prmFunc, const std::string& logName) {
    const std::string text = Q407::Backend::WriteEnvelope(MakeParamsForBareAPI(prmFunc));
    SendCommand(GetURLFor(cmd), text,
                [this, cmd, logName](bool ok, const Q407::Backend::ReplyPtr& res) { HandleApiRes(ok, cmd, logName, res); },
                DefaultRetryCount, Q407::Backend::CallName{cmd});
    // Says only that the call was handed to SendCommand, not that it arrived.
    return true;
}

void LogServer::HandleApiRes(bool l1Success, const std::string&, const std::string&, const Q407::Backend::ReplyPtr& reply) {
    // The outcome is read and ignored: nothing of the game depends on it.
    if (l1Success && reply) {
        Q407::Backend::L3FuncResMin res;
        Q407::Backend::ReadL3(*reply, res);
    }
}

}  // namespace Server
}  // namespace ZR::GameLog

// The JSON readers and writers of the records of GameLog.h.
ZR_JSON_DEFINE(ZR::Param::GameLogSendCommons::LogData)
ZR_JSON_DEFINE(ZR::Param::GameLogSendCommons)
