/*
 * Drives the local reminder controller through OnApplicationPause and reads what it scheduled from
 * a recording manager. The controller gets game state, switches, texts and clock as callbacks over
 * the fixture's fields, so a test changes a field and the next pause call sees it. Pausing with
 * true schedules reminders; pausing with false clears them and may schedule the test notification.
 * Nothing waits for real time, because the clock is the fixed t0.
 */
#include "game/services/LocalNotiController.h"

#include <gtest/gtest.h>

namespace {

using Clock = std::chrono::system_clock;

struct Noti : ::testing::Test {
    ZR::RecordingNotificationManager manager;
    std::int32_t state = 15;
    bool push = true, night = true, testBuild = false;
    float maxTime = 0;
    const Clock::time_point t0 = Clock::time_point(std::chrono::hours(1000));
    // The callbacks that capture this read the fields at call time, so the fixture must outlive
    // the controller. The text lookup puts "t:" before the id, which lets the expected texts show
    // that an id went through it.
    ZR::LocalNotiController::Inputs Inputs() {
        return {[this] { return std::optional<std::int32_t>(state); }, [this] { return push; }, [this] { return night; },
                [this] { return maxTime; }, [] { return 86400.0f; }, [](const std::string& id) { return "t:" + id; },
                [this] { return testBuild; }, [this] { return t0; }};
    }
    std::vector<std::string> Bodies() const {
        std::vector<std::string> out;
        for (const auto& [id, n] : manager.scheduled) out.push_back(n.body);
        return out;
    }
};

TEST_F(Noti, RemindersAgainstMaxTimeAndStackTimeAndTheirGates) {
    ZR::LocalNotiController c(manager, Inputs());
    ASSERT_EQ(manager.channels.size(), 1u);
    EXPECT_EQ(manager.channels[0].id, "zr_noti_channel_1");
    struct Case {
        float maxTime;
        std::vector<std::string> bodies;
    };
    // The values sit on both sides of two limits: 43199 is one second short of 12 hours and 86399
    // one short of 24 hours. A reminder is due to appear as soon as maxTime equals its limit.
    const Case cases[] = {
        {43199, {"t:LOCALPUSH_MSG_REWARD_FULL"}},
        {43200, {"t:LOCALPUSH_MSG_REWARD_FULL", "t:LOCALPUSH_MSG_REWARD_12H"}},
        {86399, {"t:LOCALPUSH_MSG_REWARD_FULL", "t:LOCALPUSH_MSG_REWARD_12H"}},
        {86400, {"t:LOCALPUSH_MSG_REWARD_FULL", "t:LOCALPUSH_MSG_REWARD_12H", "t:LOCALPUSH_MSG_REWARD_24H"}},
    };
    for (const auto& k : cases) {
        maxTime = k.maxTime;
        c.OnApplicationPause(true);
        EXPECT_EQ(Bodies(), k.bodies) << k.maxTime;
        EXPECT_EQ(manager.scheduled[0].second.deliveryTime - t0, std::chrono::seconds(static_cast<int>(k.maxTime)));
        EXPECT_EQ(manager.scheduled[0].second.title, "t:LOCAL_PUSH_OFFLINE_REWARD_TITLE");
        c.OnApplicationPause(false);  // back in the game: the reminders are cancelled
        EXPECT_TRUE(manager.scheduled.empty());
    }
    // Twice to the background without coming back in between: no pile-up.
    c.OnApplicationPause(true);
    c.OnApplicationPause(true);
    // maxTime is still 86400 from the last case, so one pause gives three reminders; six would
    // mean that the second pause added to the first.
    EXPECT_EQ(manager.scheduled.size(), 3u);
    c.OnApplicationPause(false);

    night = false;  // refused night-time pushes: nothing
    c.OnApplicationPause(true);
    EXPECT_TRUE(manager.scheduled.empty());
    night = true;
    state = 14;  // before Play (title screen): nothing
    c.OnApplicationPause(true);
    EXPECT_TRUE(manager.scheduled.empty());
}

TEST_F(Noti, TestReminderOnlyInTestBuildsAndOnceAndNothingWithoutPlatform) {
    ZR::LocalNotiController c(manager, Inputs());
    // The switch is static, so it outlives each controller and is shared by the tests of this
    // process.
    ZR::LocalNotiController::s_testLocalNotiOn = true;
    c.OnApplicationPause(false);  // not a test build: nothing, the switch stays
    EXPECT_TRUE(manager.scheduled.empty());
    testBuild = true;
    c.OnApplicationPause(false);
    ASSERT_EQ(Bodies(), std::vector<std::string>{"t:LOCAL_PUSH_OFFLINE_REWARD"});
    EXPECT_EQ(manager.scheduled[0].second.deliveryTime - t0, std::chrono::seconds(10));
    EXPECT_FALSE(ZR::LocalNotiController::s_testLocalNotiOn);
    // Going to the background cancels the earlier reminders, not the test notification.
    maxTime = 86400;
    c.OnApplicationPause(true);
    c.OnApplicationPause(false);
    EXPECT_EQ(Bodies(), std::vector<std::string>{"t:LOCAL_PUSH_OFFLINE_REWARD"});

    ZR::RecordingNotificationManager none;
    none.available = false;
    ZR::LocalNotiController off(none, Inputs());
    // State, switches and maxTime still allow reminders here, so only available being false keeps
    // the list empty.
    off.OnApplicationPause(true);
    EXPECT_TRUE(none.scheduled.empty());
}

}  // namespace
