/*
 * Sets up the device values and engine settings at creation, then turns log entries into server
 * reports, a fatal-error popup and a ring of recent entries. Errors and queued problems draw on
 * the same report count, so either kind can use up the limit for the other. Reports need an open
 * session: an error without one is not kept for later, while a queued problem waits for Update to
 * send it. Only the ring is guarded by a mutex; the counters and the waiting list are not.
 */
#include "GameInit.h"

#include <algorithm>
#include <mutex>

#include "game/backend/GameLog.h"
#include "game/backend/gamelog/SDKHelper.h"
#include "game/base/Log.h"
#include "game/base/device/DeviceInfo.h"
#include "game/base/encoding/Utils.h"
#include "game/base/text/Format.h"
#include "game/meta/TimeService.h"
#include "platform/engine/AppHelper.h"

namespace App {

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    // Reached only by a value outside the enumeration, which is then named like a plain log entry.
    return "Log";
}

GameInit::GameInit(GameInitHost host) : host_(std::move(host)) {
    // The device facts every game-log record carries; the advertising id follows when the
    // engine reports it (Start).
    using ZRGameBase::Q407::Device::DeviceInfo;
    using ZRGameBase::Q407::Device::LanguageHelper;
    // Bound first, because the device values below are read through DeviceInfo.
    DeviceInfo::Bind(host_.device);
    ZR::GameLog::DeviceValues values;
    values.osVersion = DeviceInfo::OSVersion();
    values.deviceModel = DeviceInfo::DeviceModel();
    values.language = LanguageHelper::Get2LetterISOCodeFromSystemLanguage();
    values.version = host_.versionNumber;
    values.googleADID = DeviceInfo::GoogleADID();
    values.realtimeSinceStartup = host_.secondsSinceStart;
    ZR::GameLog::BaseData::SetDeviceValues(std::move(values));
    ZR::Log::Debug(ZR::Text::Format("GameInit: Starting JadeVanguards - Time={0}",
                                    {host_.secondsSinceStart ? host_.secondsSinceStart() : 0.0}));
    Engine::AppSettings::SetMultiTouchEnabled(false);
    Engine::AppSettings::SetTargetFrameRate(30);
    Engine::AppSettings::SetNeverSleep(true);
    if (!host_.fullVersion.empty()) ZR::Log::Debug("GameInit: Version " + host_.fullVersion);
}

void GameInit::Start() {
    Controllers::SDKHelper::LogEvent("first_open", true);
    // The callback captures nothing and writes only to static state, so an answer that comes late
    // does not depend on this object.
    Engine::AdvertisingIdentifier::Request([](const Engine::AdvertisingIdentifier::Answer& answer) {
        ZR::Log::Debug(ZR::Text::Format("{0}: advertisingId={1} enabled={2} error={3}",
                                        {"GameInit", answer.advertisingId.value_or(""), answer.trackingEnabled,
                                         answer.error}));
        using ZRGameBase::Q407::Device::DeviceInfo;
        DeviceInfo::ADIDFromEngine = answer.advertisingId;
        DeviceInfo::ADIDEnabled = answer.trackingEnabled;
        ZR::GameLog::BaseData::SetAdvertisingID(DeviceInfo::GoogleADID());
    });
}

// The rate is handed to the time service before the pending delta is applied, so a change of speed
// takes effect there one frame later.
void GameInit::Update() {
    if (host_.testBuild && host_.timeService) {
        if (auto* time = host_.timeService(); time && time->GetTimeRateForTest() != GameSpeedRate) {
            time->SetTimeRateForTest(GameSpeedRate);
        }
    }
    if (s_testGameSpeedDelta != 0) {
        // From a rate of 1, a delta of 200 ends at 100 and a delta of -3 at 0. Clearing the delta
        // afterwards makes each change count once.
        GameSpeedRate = std::clamp(GameSpeedRate + s_testGameSpeedDelta, MinGameSpeed, MaxGameSpeed);
        s_testGameSpeedDelta = 0;
    }
    SendWaitingProblemReports();
}

struct GameInit::LogRing {
    Q407::Engine::EngineLogStack stack;
};

namespace {
// The log reaches the ring from any thread: the chat clients log from their socket threads.
std::mutex& LogRingMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

void GameInit::HandleStackLog(const std::string& condition, const std::string& stackTrace, LogType type) {
    std::lock_guard lock(LogRingMutex());
    // The ring is made with the first entry; until then LastLogs returns an empty list.
    if (!logRing_) logRing_ = std::make_shared<LogRing>();
    logRing_->stack.AddLog(LogTypeName(type), condition, stackTrace);
}

// The entries are copied under the lock, so the caller can read them while other threads go on
// logging.
std::vector<GameInit::LoggedEntry> GameInit::LastLogs(int32_t count) const {
    std::vector<LoggedEntry> entries;
    std::lock_guard lock(LogRingMutex());
    if (!logRing_) return entries;
    for (const auto& e : logRing_->stack.GetLastLogs(count)) entries.push_back({e.logType, e.message, e.stackTrace});
    return entries;
}

void GameInit::HandleException(const std::string& condition, const std::string& stackTrace, LogType type) {
    // This test stands before the popup as well, so once the limit is reached a further error
    // opens none.
    if (reportCount_ >= MAX_LOG_REPORT) return;
    if (type != LogType::Error && type != LogType::Assert && type != LogType::Exception) return;

    if (host_.sessionActive && host_.sessionActive() && host_.sendReport) {
        // Counted before the call, so that an error logged while sending, if it comes back here,
        // still runs into the limit.
        ++reportCount_;
        host_.sendReport(std::string(EngineTag) + "_" + LogTypeName(type), condition, stackTrace);
    }
    if (!errorPopupOpen_ && host_.popup) {
        // Set before opening, so that an error raised meanwhile does not open a second popup.
        // Without a popup host the flag stays false and a later error can still open one.
        errorPopupOpen_ = true;
        std::string title = "Error";
        std::string message = "A fatal error has occurred.\nTap the button to close the app.";
        if (host_.texts) {
            if (host_.texts->Has("CLIERR_POPUP_TITLE")) title = host_.texts->Get("CLIERR_POPUP_TITLE");
            if (host_.texts->Has("CLIERR_POPUP_MSG_FATAL")) message = host_.texts->Get("CLIERR_POPUP_MSG_FATAL");
        }
        // The button's callback holds this object, which therefore has to outlive the popup.
        host_.popup->Open(title, message, ZR::Backend::MsgPopupButtonFlag::OK,
                          [this] {
                              if (host_.quit) {
                                  host_.quit();
                              } else {
                                  Engine::AppHelper::Quit();
                              }
                              errorPopupOpen_ = false;
                          },
                          false);
    }
}

// With a session open the report leaves at once; otherwise it stays in the list and Update tries
// again every frame.
void GameInit::QueueProblemReport(const std::string& message) {
    waitingProblems_.push_back(message);
    SendWaitingProblemReports();
}

void GameInit::SendWaitingProblemReports() {
    if (waitingProblems_.empty() || !host_.sessionActive || !host_.sessionActive() || !host_.sendReport) return;
    // The list is taken over into a local one, so a problem queued during sending goes into the
    // emptied member and does not disturb the loop.
    auto waiting = std::move(waitingProblems_);
    waitingProblems_.clear();
    for (const auto& message : waiting) {
        // The rest of the batch is dropped here: with three reports already made and four waiting,
        // two are sent and two are discarded.
        if (reportCount_ >= MAX_LOG_REPORT) return;
        ++reportCount_;
        host_.sendReport(std::string(EngineTag) + "_" + LogTypeName(LogType::Warning), message, "");
    }
}

}  // namespace App
