#pragma once
// Watches the log: errors and exceptions are reported to the game server (at most five a
// run, and only while a session is open) and the first one opens the fatal-error popup,
// whose button quits the application. On start it sends the first-open event and asks the
// engine for the advertising id; in test builds it applies the test game speed every frame.
#include "game/backend/ServerHost.h"
#include "game/base/device/DeviceInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Meta {
class ITimeService;
}

namespace App {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

struct GameInitHost {
    // Whether a game-server session is open, and the report call to send through it.
    std::function<bool()> sessionActive;
    std::function<void(const std::string& logType, const std::string& message, const std::string& stackTrace)> sendReport;
    ZR::Backend::ISystemPopup* popup = nullptr;  // may be empty before the popups exist
    const ZR::Backend::ITextService* texts = nullptr;  // may be empty before the texts load
    std::function<void()> quit;  // the engine's quit when empty
    bool testBuild = false;
    // The time service registered in the Meta context; null while there is none.
    std::function<Meta::ITimeService*()> timeService;
    // For the creation's debug lines: seconds since the application started, and the build's
    // full version ("v1.2.3r45"; empty when no build information is loaded).
    std::function<double()> secondsSinceStart;
    std::string fullVersion;
    // What the device reports (bound into the device information at creation) and the
    // version the game-log records carry ("1.2.3"; empty when no build information is loaded).
    ZRGameBase::Q407::Device::DevicePlatform device;
    std::string versionNumber;
};

class GameInit {
public:
    static constexpr int MAX_LOG_REPORT = 5;
    static constexpr const char* EngineTag = "ZRClient";

    static constexpr float MinGameSpeed = 0;
    static constexpr float MaxGameSpeed = 100;
    // A pending change of the test game speed (the content-test console's speed control).
    static inline float s_testGameSpeedDelta = 0;

    // Writes the creation's debug lines: the start time and the version; between them switches
    // multi-touch off, sets the target frame rate to 30 a second and keeps the screen awake.
    explicit GameInit(GameInitHost host);
    // Before the first frame: "first_open" once per device, then the advertising id request,
    // whose answer goes into the device information.
    void Start();
    // Every frame: in test builds the time service's test rate follows GameSpeedRate; then a
    // pending delta moves GameSpeedRate, kept within [MinGameSpeed, MaxGameSpeed]; then the
    // waiting problem reports are sent once a session is open.
    void Update();
    void HandleException(const std::string& condition, const std::string& stackTrace, LogType type);
    // A problem the client dealt with on its own (a damaged store set aside): no popup, and
    // a client error report as soon as a session is open (within the run's report limit).
    void QueueProblemReport(const std::string& message);
    // Keeps every engine log message in the ring of the last entries.
    void HandleStackLog(const std::string& condition, const std::string& stackTrace, LogType type);
    struct LoggedEntry {
        std::string logType, message, stackTrace;
    };
    // The newest `count` entries of the ring, oldest first.
    std::vector<LoggedEntry> LastLogs(int32_t count) const;
    int ReportCount() const { return reportCount_; }
    bool ErrorPopupOpen() const { return errorPopupOpen_; }

    float GameSpeedRate = 1.0f;

private:
    GameInitHost host_;
    int reportCount_ = 0;
    bool errorPopupOpen_ = false;
    std::vector<std::string> waitingProblems_;
    struct LogRing;
    std::shared_ptr<LogRing> logRing_;

    void SendWaitingProblemReports();
};

}  // namespace App
