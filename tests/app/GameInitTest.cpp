// Application init's start step (first-open event, advertising id) and its test game speed.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameInit.h"
#include "game/backend/GameLog.h"
#include "game/backend/gamelog/GameLogValues.h"
#include "game/backend/gamelog/SDKHelper.h"
#include "game/base/Log.h"
#include "game/base/device/DeviceInfo.h"
#include "game/meta/TimeService.h"
#include "platform/engine/AppHelper.h"

namespace {

using ZRGameBase::Q407::Device::DeviceInfo;

// Checks App::GameInit through hosts that supply a clock, device values, a time service or a
// popup, and reads the effects from recorders. This time service notes every test rate written to
// it, so a test can tell on which Update a write happened and not just the last value. Much of
// what GameInit touches is process-wide: the speed delta, application settings, advertising id,
// device values and log bindings. The tests that change such state therefore reset it, also
// because several bindings hold references to a test's locals.
struct RecordingTime final : Meta::ITimeService {
    float testRate = 1.0f;
    std::vector<float> set;
    void SetTimeRate(float) override {}
    float GetTimeRateForTest() const override { return testRate; }
    void SetTimeRateForTest(float value) override {
        testRate = value;
        set.push_back(value);
    }
    float GetTimeRate() const override { return 1.0f; }
    float GetDeltaTime() const override { return 0.0f; }
};

TEST(GameInit, TestGameSpeedFollowsTheRateAndItsDeltaWithinBounds) {
    RecordingTime time;
    App::GameInitHost host;
    host.testBuild = true;
    host.timeService = [&]() -> Meta::ITimeService* { return &time; };
    App::GameInit init(host);

    init.Update();
    // Both rates are 1 here, and an equal rate is not written again.
    EXPECT_TRUE(time.set.empty());  // the rate already matches
    // The delta is static, shared by all instances. 1 + 150 = 151 is held at the upper bound of
    // 100.
    App::GameInit::s_testGameSpeedDelta = 150;
    init.Update();
    EXPECT_EQ(init.GameSpeedRate, 100.0f);
    // Update uses the delta up; if it stayed, the next frame would add it again.
    EXPECT_EQ(App::GameInit::s_testGameSpeedDelta, 0.0f);
    EXPECT_TRUE(time.set.empty());  // the new rate reaches the time service on the next frame
    init.Update();
    EXPECT_EQ(time.set, std::vector<float>{100.0f});

    init.GameSpeedRate = 3;
    // Update writes the rate before it applies the delta: the service gets 3, then 3 - 5 = -2 is
    // held at 0. That 0 is missing from the list below because no further Update follows.
    App::GameInit::s_testGameSpeedDelta = -5;
    init.Update();
    EXPECT_EQ(init.GameSpeedRate, 0.0f);
    EXPECT_EQ(time.set, (std::vector<float>{100.0f, 3.0f}));

    // Other builds never touch the time service; no registered service is skipped.
    RecordingTime other;
    App::GameInitHost plain;
    plain.timeService = [&]() -> Meta::ITimeService* { return &other; };
    App::GameInit release(plain);
    // Differs from the service's 1, so a test build would write it; the empty list thus shows that
    // `testBuild` decides.
    release.GameSpeedRate = 2;
    release.Update();
    EXPECT_TRUE(other.set.empty());
    host.timeService = [] { return static_cast<Meta::ITimeService*>(nullptr); };
    // Still a test build, but its service function returns null. There is nothing to compare; the
    // call only has to return.
    App::GameInit(host).Update();
}

TEST(GameInit, CreationWritesTheStartTimeAndTheVersionAndSetsTheDisplay) {
    Engine::AppSettings::Reset();
    std::vector<std::string> lines;
    // The sink refers to `lines`, so it is unbound below before that local goes away.
    ZR::Log::BindDebug([&](std::string_view line) { lines.emplace_back(line); });
    App::GameInitHost host;
    host.secondsSinceStart = [] { return 1.5; };
    host.fullVersion = "v1.2.3r45";
    App::GameInit init(host);
    // An empty host has no clock and no version: its time is written as 0 and its version line is
    // left out, which makes three lines in total instead of four.
    App::GameInit bare({});
    ZR::Log::BindDebug(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"GameInit: Starting JadeVanguards - Time=1.5", "GameInit: Version v1.2.3r45",
                                               "GameInit: Starting JadeVanguards - Time=0"}));
    EXPECT_EQ(Engine::AppSettings::TargetFrameRate(), 30);
    EXPECT_FALSE(Engine::AppSettings::MultiTouchEnabled());
    EXPECT_TRUE(Engine::AppSettings::NeverSleep());
    Engine::AppSettings::Reset();
}

TEST(GameInit, StartSendsFirstOpenOnceAndStoresTheAdvertisingId) {
    std::vector<std::string> events;
    Controllers::SDKHelper::BindEventSink([&](const Controllers::AnalyticsEvent& e) { events.push_back(e.name); });
    // The once-per-device state outlives a test, so it is rebound before the first Start and again
    // at the end.
    ZR::GameLog::OncePerDevice::Bind(nullptr);
    Engine::AdvertisingIdentifier::Reset();
    // Both values are the opposite of what is expected, so the checks pass only if Start
    // overwrites them even when the platform reports no id.
    DeviceInfo::ADIDFromEngine = "stale";
    DeviceInfo::ADIDEnabled = true;

    App::GameInit init({});
    init.Start();
    EXPECT_EQ(DeviceInfo::ADIDFromEngine, std::nullopt);  // the headless platform knows no id
    EXPECT_FALSE(DeviceInfo::ADIDEnabled);

    Engine::AdvertisingIdentifier::Report("ad-7", true);
    // A second instance, to show that first_open is limited per device and not per GameInit, while
    // the advertising id is read again on each Start.
    App::GameInit(App::GameInitHost{}).Start();
    EXPECT_EQ(DeviceInfo::ADIDFromEngine, "ad-7");
    EXPECT_TRUE(DeviceInfo::ADIDEnabled);
    EXPECT_EQ(events, std::vector<std::string>{"first_open"});  // once per device

    // Undoes the process-wide changes; the event sink in particular refers to the local `events`.
    Engine::AdvertisingIdentifier::Reset();
    Controllers::SDKHelper::BindEventSink({});
    ZR::GameLog::OncePerDevice::Bind(nullptr);
    DeviceInfo::ADIDFromEngine.reset();
    DeviceInfo::ADIDEnabled = false;
}

// Every game-log record carries what the device reports, bound at creation; the advertising
// id joins once the engine reports it.
TEST(GameInit, CreationBindsTheDeviceValuesOfTheGameLogRecords) {
    ZR::GameLog::OncePerDevice::Bind(nullptr);
    Engine::AdvertisingIdentifier::Reset();
    App::GameInitHost host;
    host.device.isAndroid = true;
    host.device.readOSVersion = [] { return std::string("13"); };
    host.device.deviceModel = "Pixel";
    host.device.systemLanguage = GameEnums::SystemLanguage::Korean;
    host.versionNumber = "1.2.3";
    // The clock gives seconds and the record holds milliseconds: 2.5 becomes 2500.
    host.secondsSinceStart = [] { return 2.5; };
    App::GameInit init(host);
    using ZR::GameLog::BaseData;
    EXPECT_EQ(BaseData::V_osv(), "13");
    EXPECT_EQ(BaseData::V_dm(), "Pixel");
    EXPECT_EQ(BaseData::V_lang(), "ko");
    EXPECT_EQ(BaseData::V_v(), "1.2.3");
    EXPECT_EQ(BaseData::V_loading_time(), 2500);
    EXPECT_EQ(BaseData::V_gps_adid(), std::nullopt);
    // Reported after creation but before Start, the step that stores the engine's id.
    Engine::AdvertisingIdentifier::Report("ad-9", true);
    init.Start();
    EXPECT_EQ(BaseData::V_gps_adid(), std::optional<std::string>("ad-9"));

    // A throwing reader must not escape the constructor. The new instance also replaces the values
    // bound by the first one, so the version goes from "13" to the fallback "0.0.0".
    host.device.readOSVersion = []() -> std::string { throw std::runtime_error("no bridge"); };
    App::GameInit failing(host);
    EXPECT_EQ(BaseData::V_osv(), "0.0.0");

    // The device values are static and would otherwise carry this test's device into later tests.
    BaseData::SetDeviceValues({});
    DeviceInfo::Bind({});
    DeviceInfo::ADIDFromEngine.reset();
    DeviceInfo::ADIDEnabled = false;
    Engine::AdvertisingIdentifier::Reset();
    ZR::GameLog::OncePerDevice::Bind(nullptr);
}

TEST(GameInit, LogRingAndTheFatalPopupQuittingThroughTheEngine) {
    struct Popup final : ZR::Backend::ISystemPopup {
        std::function<void()> action;
        bool IsPopupOn() const override { return false; }
        void Open(const std::string&, const std::string&, ZR::Backend::MsgPopupButtonFlag, std::function<void()> a,
                  bool) override {
            // Keeps the button's action without running it, so the test can play the user's press
            // at a moment of its choosing.
            action = std::move(a);
        }
        void OpenSceneUIPopup(const std::string&, std::vector<ZR::Backend::PopupArg>) override {}
    } popup;
    int quits = 0;
    Engine::AppHelper::Reset();
    // The handler counts instead of ending the test process; it refers to `quits`, hence the reset
    // at the end.
    Engine::AppHelper::SetQuitHandler([&] { ++quits; });
    App::GameInitHost host;
    host.popup = &popup;
    App::GameInit init(host);
    init.HandleException("boom", "", App::LogType::Exception);
    init.HandleStackLog("boom", "at f", App::LogType::Exception);
    init.HandleStackLog("fine", "", App::LogType::Log);
    // Three calls leave two entries, oldest first: HandleException adds none of its own, and the
    // first entry has the stack "at f" from HandleStackLog. Asking for 16 returns just what is
    // held.
    const auto logs = init.LastLogs(16);
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].logType, "Exception");
    EXPECT_EQ(logs[0].stackTrace, "at f");
    EXPECT_EQ(logs[1].logType, "Log");
    EXPECT_EQ(init.LastLogs(1).size(), 1u);
    // Fatal, since calling an empty std::function throws.
    ASSERT_TRUE(popup.action);
    popup.action();
    EXPECT_EQ(quits, 1);
    Engine::AppHelper::Reset();
}

}  // namespace
