#pragma once
// Local reminders of full idle-reward stacks. When the application goes to the background
// during play (launch state Play or later) and the player agreed to push and night-time push
// notifications, up to three reminders are scheduled: when the current area's idle stack is
// full, and at half and at the whole of the offline stacking time, each only when the stack is
// not full before it. The phone's notification manager is behind INotificationManager.
//
// Reminders scheduled on an earlier trip to the background are cancelled when the game
// returns, and before new ones are scheduled, so they never pile up or arrive after the rewards
// were taken.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ZR {

struct NotificationChannel {
    std::string id, name, description;
};

struct LocalNotification {
    std::string title;
    std::string body;
    std::string smallIcon = "small_icon";
    bool autoCancel = true;
    std::chrono::system_clock::time_point deliveryTime;
};

class INotificationManager {
public:
    virtual ~INotificationManager() = default;
    virtual void Initialize(const std::vector<NotificationChannel>& channels) = 0;
    virtual bool Initialized() const = 0;
    // Gives the notification's id.
    virtual std::int32_t Schedule(const LocalNotification& notification) = 0;
    virtual void Cancel(std::int32_t id) = 0;
};

// Keeps the scheduled notifications; `initialised` false plays a device without the platform.
class RecordingNotificationManager final : public INotificationManager {
public:
    void Initialize(const std::vector<NotificationChannel>& c) override {
        channels = c;
        initialised = available;
    }
    bool Initialized() const override { return initialised; }
    std::int32_t Schedule(const LocalNotification& n) override {
        scheduled.push_back({next_, n});
        return next_++;
    }
    void Cancel(std::int32_t id) override;

    bool available = true;
    bool initialised = false;
    std::vector<NotificationChannel> channels;
    std::vector<std::pair<std::int32_t, LocalNotification>> scheduled;

private:
    std::int32_t next_ = 1;
};

class LocalNotiController {
public:
    static constexpr const char* CHANNEL_ID = "zr_noti_channel_1";
    // The test switch of the content-test console: one notification ten seconds after the
    // next pause of a test build; cleared when used. It is not cancelled with the reminders.
    static bool s_testLocalNotiOn;

    struct Inputs {
        std::function<std::optional<std::int32_t>()> launchState;  // none before the Start context
        std::function<bool()> pushAgreed, pushNightAgreed;
        std::function<float()> idleStackMaxTime;  // seconds until the current area's stack is full
        std::function<float()> offlineMaxStackTime;  // game-data constant "OFFLINE_MAX_STACK_TIME"
        std::function<std::string(const std::string&)> text;  // the text service
        std::function<bool()> isTestBuild;
        std::function<std::chrono::system_clock::time_point()> now;
    };
    static constexpr std::int32_t kLaunchStatePlay = 15;

    LocalNotiController(INotificationManager& manager, Inputs inputs);
    void OnApplicationPause(bool pauseStatus);

private:
    std::int32_t Schedule(const std::string& bodyID, std::chrono::system_clock::time_point at);
    void CancelScheduled();
    void TestReminder();

    INotificationManager& manager_;
    Inputs in_;
    std::vector<std::int32_t> scheduled_;
};

}  // namespace ZR
