/*
 * Schedules reminders when the application pauses and withdraws them at the next change of the
 * pause state. The ids kept in scheduled_ link one call to the next, so a reminder whose id is not
 * stored there is out of reach of the cancelling. The inputs are optional callbacks, and a missing
 * consent or launch state counts as a refusal.
 */
#include "game/services/LocalNotiController.h"

#include <algorithm>

namespace ZR {

bool LocalNotiController::s_testLocalNotiOn = false;

void RecordingNotificationManager::Cancel(std::int32_t id) {
    scheduled.erase(std::remove_if(scheduled.begin(), scheduled.end(), [&](const auto& s) { return s.first == id; }),
                    scheduled.end());
}

LocalNotiController::LocalNotiController(INotificationManager& manager, Inputs inputs) : manager_(manager), in_(std::move(inputs)) {
    if (!in_.now) in_.now = [] { return std::chrono::system_clock::now(); };
    manager_.Initialize({{CHANNEL_ID, "Default Game Channel", "Generic notifications"}});
}

std::int32_t LocalNotiController::Schedule(const std::string& bodyID, std::chrono::system_clock::time_point at) {
    LocalNotification n;
    n.title = in_.text ? in_.text("LOCAL_PUSH_OFFLINE_REWARD_TITLE") : "LOCAL_PUSH_OFFLINE_REWARD_TITLE";
    n.body = in_.text ? in_.text(bodyID) : bodyID;
    n.deliveryTime = at;
    return manager_.Schedule(n);
}

void LocalNotiController::CancelScheduled() {
    for (auto id : scheduled_) manager_.Cancel(id);
    scheduled_.clear();
}

void LocalNotiController::TestReminder() {
    // The switch works once: it is cleared before scheduling, so another test reminder needs it
    // set again.
    if (!(in_.isTestBuild && in_.isTestBuild()) || !s_testLocalNotiOn) return;
    s_testLocalNotiOn = false;
    // Not one of the reminders: the next change of the pause state leaves it scheduled.
    Schedule("LOCAL_PUSH_OFFLINE_REWARD", in_.now() + std::chrono::seconds(10));
}

void LocalNotiController::OnApplicationPause(bool pauseStatus) {
    if (!manager_.Initialized()) return;
    // Cancelling comes before the pause check, so a resume clears the reminders and two pauses in
    // a row do not double them.
    CancelScheduled();
    if (pauseStatus) {
        const auto state = in_.launchState ? in_.launchState() : std::nullopt;
        if (!state || *state < kLaunchStatePlay) return;
        if (!(in_.pushAgreed && in_.pushAgreed()) || !(in_.pushNightAgreed && in_.pushNightAgreed())) return;
        const float maxTime = in_.idleStackMaxTime ? in_.idleStackMaxTime() : 0.0f;
        const float stackTime = in_.offlineMaxStackTime ? in_.offlineMaxStackTime() : 0.0f;
        const auto now = in_.now();
        const auto after = [&](float seconds) {
            // The clock's duration may count whole ticks, so fractional seconds need this explicit
            // cast, which truncates.
            return now + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
        };
        scheduled_.push_back(Schedule("LOCALPUSH_MSG_REWARD_FULL", after(maxTime)));
        // The later reminders depend on how long rewards can stack. With maxTime 50000 and
        // stackTime 86400, the first is due after 50000 seconds; 50000 is not below 43200, so the
        // second is due after 43200; 50000 is below 86400, so the third is left out.
        if (maxTime < stackTime * 0.5f) return;
        scheduled_.push_back(Schedule("LOCALPUSH_MSG_REWARD_12H", after(stackTime * 0.5f)));
        if (maxTime < stackTime) return;
        scheduled_.push_back(Schedule("LOCALPUSH_MSG_REWARD_24H", after(stackTime)));
    }
    TestReminder();
}

}  // namespace ZR
