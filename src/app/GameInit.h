#pragma once
// Watches the log: errors and exceptions are reported to the game server (at most five a
// run, and only while a session is open) and the first one opens the fatal-error popup,
// whose button quits the application.
#include "game/backend/ServerHost.h"

#include <functional>
#include <string>
#include <vector>

namespace App {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

struct GameInitHost {
    // Whether a game-server session is open, and the report call to send through it.
    std::function<bool()> sessionActive;
    std::function<void(const std::string& logType, const std::string& message, const std::string& stackTrace)> sendReport;
    ZR::Backend::ISystemPopup* popup = nullptr;  // may be empty before the popups exist
    const ZR::Backend::ITextService* texts = nullptr;  // may be empty before the texts load
    std::function<void()> quit;
};

class GameInit {
public:
    static constexpr int MAX_LOG_REPORT = 5;
    static constexpr const char* EngineTag = "ZRClient";

    explicit GameInit(GameInitHost host) : host_(std::move(host)) {}
    void HandleException(const std::string& condition, const std::string& stackTrace, LogType type);
    // A problem the client dealt with on its own (a damaged store set aside): no popup, and
    // a client error report as soon as a session is open (within the run's report limit).
    void QueueProblemReport(const std::string& message);
    // Every frame: sends the waiting problem reports once a session is open.
    void Update();
    int ReportCount() const { return reportCount_; }
    bool ErrorPopupOpen() const { return errorPopupOpen_; }

private:
    GameInitHost host_;
    int reportCount_ = 0;
    bool errorPopupOpen_ = false;
    std::vector<std::string> waitingProblems_;
};

}  // namespace App
