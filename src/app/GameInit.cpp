#include "GameInit.h"

namespace App {

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void GameInit::HandleException(const std::string& condition, const std::string& stackTrace, LogType type) {
    if (reportCount_ >= MAX_LOG_REPORT) return;
    if (type != LogType::Error && type != LogType::Assert && type != LogType::Exception) return;

    if (host_.sessionActive && host_.sessionActive() && host_.sendReport) {
        ++reportCount_;
        host_.sendReport(std::string(EngineTag) + "_" + LogTypeName(type), condition, stackTrace);
    }
    if (!errorPopupOpen_ && host_.popup) {
        errorPopupOpen_ = true;
        std::string title = "Error";
        std::string message = "A fatal error has occurred.\nTap the button to close the app.";
        if (host_.texts) {
            if (host_.texts->Has("CLIERR_POPUP_TITLE")) title = host_.texts->Get("CLIERR_POPUP_TITLE");
            if (host_.texts->Has("CLIERR_POPUP_MSG_FATAL")) message = host_.texts->Get("CLIERR_POPUP_MSG_FATAL");
        }
        host_.popup->Open(title, message, ZR::Backend::MsgPopupButtonFlag::OK,
                          [this] {
                              if (host_.quit) host_.quit();
                              errorPopupOpen_ = false;
                          },
                          false);
    }
}

void GameInit::QueueProblemReport(const std::string& message) {
    waitingProblems_.push_back(message);
    Update();
}

void GameInit::Update() {
    if (waitingProblems_.empty() || !host_.sessionActive || !host_.sessionActive() || !host_.sendReport) return;
    auto waiting = std::move(waitingProblems_);
    waitingProblems_.clear();
    for (const auto& message : waiting) {
        if (reportCount_ >= MAX_LOG_REPORT) return;
        ++reportCount_;
        host_.sendReport(std::string(EngineTag) + "_" + LogTypeName(LogType::Warning), message, "");
    }
}

}  // namespace App
