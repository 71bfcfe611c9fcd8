// Game-log records and their once-per-device memory, analytics events, and attribution: only
// the production application reports, and the attribution secret never reaches a log.
#include "game/backend/gamelog/AdjustLog.h"

#include <nlohmann/json.hpp>
#include "game/backend/gamelog/GameLogRecords.h"
#include "game/backend/gamelog/GameLogValues.h"
#include "game/backend/gamelog/SDKHelper.h"

#include "game/backend/support/Loopback.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace ZR::GameLog;
using Controllers::AnalyticsEvent;
using Controllers::SDKHelper;
using Json = nlohmann::ordered_json;

// Has to equal the secret in the attribution fixture and the one written out in the last test. If
// they differed, the searches for it in the log would find nothing and prove nothing.
constexpr const char* kSecret = "fixture-secret-7f3a91";

// The process id keeps test runs at the same time apart. The folder is emptied first, because a
// settings file left behind would hold once-keys that are already set.
fs::path TempFolder(const std::string& name) {
    auto folder = fs::path(testing::TempDir()) / ("zr_gamelog_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Every debug, warning and error line written while the test runs.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        // The handler points to this object, so the capture must stay where it is while bound.
        // Lines are copied, as a string_view does not own its text.
        auto keep = [this](std::string_view m) { lines.emplace_back(m); };
        ZR::Log::BindDebug(keep);
        ZR::Log::BindWarning(keep);
        ZR::Log::BindError(keep);
    }
    // The handlers must go before the object does, or the next log line would be written into a
    // destroyed vector.
    ~LogCapture() {
        ZR::Log::BindDebug({});
        ZR::Log::BindWarning({});
        ZR::Log::BindError({});
    }
    bool Mentions(const std::string& text) const {
        for (const auto& l : lines) {
            if (l.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

// A game-log client, a settings store on disk behind the once-keys, and fresh bindings.
struct GameLogApi : ::testing::Test {
    // The order of these members matters: the log server uses the pump, the store lies in the
    // folder and the once-keys refer to the store. Destruction runs the other way round, so
    // nothing outlives what it uses.
    zrtest::FramePump pump;
    Server::LogServer logServer{Q407::Backend::ServerEnv{pump.web, pump.clock, pump.reachability, nullptr},
                                Q407::Backend::ClientVersionInfo{"android", 1, 2, 3, 4}};
    fs::path folder = TempFolder("api");
    std::unique_ptr<Engine::SettingsStore> settings = std::make_unique<Engine::SettingsStore>(folder / "settings.db");
    std::unique_ptr<SettingsOnceKeys> onceKeys = std::make_unique<SettingsOnceKeys>(*settings);
    LogCapture log;

    // These bindings are static and outlast a test, so each test sets all of them, the unused ones
    // to empty, and does not depend on what ran before.
    void SetUp() override {
        GameLog::BindLogServer([this] { return &logServer; });
        OncePerDevice::Bind(onceKeys.get());
        AccountUtil::Bind({});
        AdjustLog::BindSdk({});
        AdjustLog::ResetStart();
        SDKHelper::BindEventSink({});
    }
    // Runs before the members are destroyed, so the static bindings never point to a log server or
    // once-keys that are gone.
    void TearDown() override {
        GameLog::BindLogServer({});
        OncePerDevice::Bind(nullptr);
        AccountUtil::Bind({});
        AdjustLog::BindSdk({});
        AdjustLog::ResetStart();
        SDKHelper::BindEventSink({});
    }
    // A new run on the same device: the settings store is opened again from its file.
    void Restart() {
        // Goes from user to used: first the binding, then the keys, then the store they refer to.
        // The old store must be closed before its file is opened again, so that the new one reads
        // what really reached the disk. The log server stays, so its waiting count runs on across
        // the restart.
        OncePerDevice::Bind(nullptr);
        onceKeys.reset();
        settings.reset();
        settings = std::make_unique<Engine::SettingsStore>(folder / "settings.db");
        onceKeys = std::make_unique<SettingsOnceKeys>(*settings);
        OncePerDevice::Bind(onceKeys.get());
    }
};

TEST_F(GameLogApi, AOneTimeRecordIsQueuedOncePerDeviceAlsoAcrossRestarts) {
    EXPECT_TRUE(GameLog::Log(LogData::common_installed("DE"), true));
    // The result tells whether the record was queued, so a repeat gives false without being an
    // error.
    EXPECT_FALSE(GameLog::Log(LogData::common_installed("DE"), true));
    EXPECT_EQ(1u, logServer.WaitingCount());
    EXPECT_EQ(1, settings->GetInt("GameLog/common_installed"));

    Restart();
    // The key is made of the record's name alone; another country does not make it a new record.
    EXPECT_FALSE(GameLog::Log(LogData::common_installed("FR"), true));
    EXPECT_EQ(1u, logServer.WaitingCount());
    // Without oneTime a record is queued every time, whatever the key says.
    EXPECT_TRUE(GameLog::Log(LogData::common_installed("FR")));
    EXPECT_TRUE(GameLog::Log(LogData::common_adid()));
    EXPECT_TRUE(GameLog::Log(LogData::common_adid()));
    // One from the first call and three without oneTime.
    EXPECT_EQ(4u, logServer.WaitingCount());
}

// With the key written first, a run that ends between the two steps loses the record rather than
// sending it twice.
TEST_F(GameLogApi, TheOnceKeyIsWrittenBeforeTheRecordIsQueued) {
    // The game-log client notes each record it queues: the key must be on the device by then.
    std::vector<bool> keyWhenQueued;
    ZR::Log::BindDebug([&](std::string_view m) {
        if (m.find("GameLog.LogServer: SendLog common_installed") != std::string_view::npos)
            keyWhenQueued.push_back(settings->HasKey("GameLog/common_installed"));
    });
    EXPECT_TRUE(GameLog::Log(LogData::common_installed("DE"), true));
    ZR::Log::BindDebug({});
    // Exactly one entry is expected, so the test also fails if the log line is worded differently
    // and the handler never matches.
    EXPECT_EQ(keyWhenQueued, std::vector<bool>{true});
}

TEST_F(GameLogApi, WithoutAGameLogServerARecordIsDroppedAndAOneTimeRecordStaysUnsent) {
    GameLog::BindLogServer([]() -> Server::LogServer* { return nullptr; });
    EXPECT_FALSE(GameLog::Log(LogData::common_installed("KR"), true));
    // A key set for a dropped record would block it for good; without one, the second try below
    // can still send it.
    EXPECT_FALSE(settings->HasKey("GameLog/common_installed"));
    EXPECT_TRUE(log.Mentions("common_installed is dropped"));

    GameLog::BindLogServer([this] { return &logServer; });
    EXPECT_TRUE(GameLog::Log(LogData::common_installed("KR"), true));
    EXPECT_EQ(1u, logServer.WaitingCount());
}

TEST_F(GameLogApi, RecordsCarryTheirFieldsInOrder) {
    // The functions supply, in this order, the player id, the account id, the country, the
    // platforms and the game language.
    AccountUtil::Bind({[] { return std::string("session-player"); }, [] { return std::string("stored-account"); },
                       [] { return std::string("KR"); }, [] { return std::vector<std::string>{"GoogleSignIn"}; },
                       [] { return std::string("ko"); }});
    // regex_match needs the whole text to fit, so a fraction or a zone at the end would fail.
    const std::regex utc(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");

    const Json installed = LogData::common_installed("DE").data;
    std::vector<std::string> keys;
    for (const auto& [k, v] : installed.items()) keys.push_back(k);
    // The order can be checked only because Json is the ordered kind here; the library's default
    // type sorts its keys.
    EXPECT_EQ((std::vector<std::string>{"_time", "os", "osv", "dm", "lang", "v", "sk", "country", "server_id"}), keys);
    EXPECT_EQ("DE", installed["country"]);
    EXPECT_EQ("ANDROID", installed["os"]);
    EXPECT_EQ("JV_GL", installed["server_id"]);
    EXPECT_TRUE(std::regex_match(installed["_time"].get<std::string>(), utc));

    // The ids passed in replace the ones of the session and the stored account.
    const LogData::common_register reg("new-player", "new-account", {"Guest"}, "JP");
    EXPECT_EQ("common_register", reg.name);
    const Json r = reg.data;
    keys.clear();
    for (const auto& [k, v] : r.items()) keys.push_back(k);
    EXPECT_EQ((std::vector<std::string>{"_time", "nid", "gnid", "os", "osv", "dm", "lang", "lang_game", "v", "sk",
                                        "platform", "country_ip", "server_id"}),
              keys);
    EXPECT_EQ("new-player", r["nid"]);
    EXPECT_EQ("new-account", r["gnid"]);
    EXPECT_EQ(Json::array({"Guest"}), r["platform"]);
    EXPECT_EQ("JP", r["country_ip"]);
    EXPECT_EQ("ko", r["lang_game"]);

    const Json adid = LogData::common_adid().data;
    EXPECT_EQ("session-player", adid["nid"]);
    EXPECT_EQ("stored-account", adid["gnid"]);
    EXPECT_EQ("KR", adid["country_ip"]);
    EXPECT_EQ(Json::array({"GoogleSignIn"}), adid["platform"]);
    // A value that is not known is written as null and its key stays in the record.
    EXPECT_TRUE(adid["idfa"].is_null());
    EXPECT_TRUE(adid["adjust_id"].is_null());  // no attribution outside the production application
}

TEST_F(GameLogApi, AccountValuesFallBackWhenUnknownOrFailing) {
    // Nothing is bound at this point, so these are the values for missing functions. Below,
    // functions that throw and an empty platform list must lead to the same ones.
    EXPECT_EQ("", AccountUtil::V_nid());
    EXPECT_EQ("__", AccountUtil::V_country_ip());
    EXPECT_EQ(std::vector<std::string>{"Guest"}, AccountUtil::V_platform());
    AccountUtil::Bind({[]() -> std::string { throw std::runtime_error("no session"); },
                       {},
                       []() -> std::string { throw std::runtime_error("no account"); },
                       [] { return std::vector<std::string>{}; },
                       {}});
    EXPECT_EQ("", AccountUtil::V_nid());
    EXPECT_EQ("__", AccountUtil::V_country_ip());
    EXPECT_EQ(std::vector<std::string>{"Guest"}, AccountUtil::V_platform());
    // The fraction is cut off, not rounded: a quarter of a second later it is already March 1.
    EXPECT_EQ("2024-02-29 23:59:59", TimeUtil::FormatUtc(1709251199.75));
}

TEST_F(GameLogApi, AnalyticsEventsOncePerDeviceShareTheKeyOfCategoryAndItem) {
    std::vector<AnalyticsEvent> sent;
    SDKHelper::BindEventSink([&](const AnalyticsEvent& e) { sent.push_back(e); });
    SDKHelper::LogEvent("tutorial progress", "tutorial", true);
    // Category and item are joined with "_" to form the key, so this single name gives the same
    // key as the pair above.
    SDKHelper::LogEvent("tutorial progress_tutorial", true);  // the same key: not sent
    SDKHelper::LogEvent("first_open", true);
    Restart();
    SDKHelper::LogEvent("first_open", true);
    // Without the once flag the key is not asked, so this one is sent although the key is set.
    SDKHelper::LogEvent("first_open");
    // The first, third and fifth calls; the sink stays bound across the restart, which only
    // reopens the settings.
    ASSERT_EQ(3u, sent.size());
    EXPECT_EQ("tutorial progress", sent[0].name);
    EXPECT_EQ(std::optional<std::string>("tutorial"), sent[0].type);
    EXPECT_EQ("first_open", sent[1].name);
    EXPECT_FALSE(sent[1].type);
    EXPECT_EQ("first_open", sent[2].name);
    EXPECT_EQ(1, settings->GetInt("LogEvent/tutorial progress_tutorial"));
}

// ----- attribution -----

struct SdkRecorder {
    std::vector<AttributionStart> starts;
    std::vector<AttributionEvent> events;
    // The functions handed out keep a pointer to this recorder, so it must be alive whenever the
    // SDK is called.
    AttributionSdk Sdk() {
        return {[this](const AttributionStart& s) { starts.push_back(s); },
                [this](const AttributionEvent& e) { events.push_back(e); },
                [] { return std::optional<std::string>("adid-1"); }};
    }
};

AttributionSettings FixtureSettings() {
    return AttributionSettings::Load(Engine::PackedFiles(std::string(ZR_FIXTURES_DIR) + "/config/attribution"));
}

TEST_F(GameLogApi, AttributionSettingsComeFromTheBuildInformation) {
    const auto s = FixtureSettings();
    EXPECT_EQ("com.example.zr", s.productionAppID);
    EXPECT_EQ("ab12cd34ef56", s.appToken);
    EXPECT_EQ(kSecret, s.appSecret);
    EXPECT_FALSE(s.envSandbox);
    // A build information without attribution settings gives empty ones.
    const auto none = AttributionSettings::Load(Engine::PackedFiles(std::string(ZR_FIXTURES_DIR) + "/config/app"));
    EXPECT_TRUE(none.productionAppID.empty());
    EXPECT_TRUE(none.envSandbox);
}

TEST_F(GameLogApi, OnlyTheProductionApplicationStartsTheSdkAndTracks) {
    SdkRecorder sdk;
    AdjustLog::BindSdk(sdk.Sdk());
    const auto settings = FixtureSettings();

    // The identifier has to match whole: this one begins with the production identifier and is
    // still refused.
    EXPECT_FALSE(AdjustLog::Start(settings, "com.example.zr.qa"));
    AdjustLog::Log("b7lqeh");
    EXPECT_TRUE(sdk.starts.empty());
    EXPECT_TRUE(sdk.events.empty());
    // The bound SDK would answer "adid-1", so an empty result shows that it is not even asked
    // before a start.
    EXPECT_FALSE(AdjustLog::DeviceID());

    // An empty production identifier never matches an application without one.
    AttributionSettings unset = settings;
    unset.productionAppID.clear();
    EXPECT_FALSE(AdjustLog::Start(unset, ""));

    struct Case {
        bool sandbox;
        AttributionEnvironment env;
    };
    // The sandbox flag only picks the environment; the production application starts either way.
    // The second start must reach the SDK too, or the newest entry would still show the sandbox.
    for (const Case c : {Case{true, AttributionEnvironment::Sandbox}, Case{false, AttributionEnvironment::Production}}) {
        AttributionSettings s = settings;
        s.envSandbox = c.sandbox;
        EXPECT_TRUE(AdjustLog::Start(s, "com.example.zr"));
        // Stops the test here, because back() on an empty vector is undefined.
        ASSERT_FALSE(sdk.starts.empty());
        EXPECT_EQ(c.env, sdk.starts.back().environment);
        EXPECT_EQ("ab12cd34ef56", sdk.starts.back().appToken);
        EXPECT_EQ(kSecret, sdk.starts.back().appSecret);
        EXPECT_TRUE(sdk.starts.back().verboseLog);
    }

    // Before login an event has no ids; after it, the ids and the server id in that order.
    AdjustLog::Log("b7lqeh");
    AccountUtil::Bind({[] { return std::string("p-1"); }, [] { return std::string("a-1"); }, {}, {}, {}});
    AdjustLog::Log("t8mxra");
    // Two and not three: the event tracked after the refused start was dropped, not kept for
    // later.
    ASSERT_EQ(2u, sdk.events.size());
    EXPECT_EQ("b7lqeh", sdk.events[0].token);
    EXPECT_TRUE(sdk.events[0].callbackParameters.empty());
    EXPECT_EQ("t8mxra", sdk.events[1].token);
    using P = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ((P{{"nid", "p-1"}, {"gnid", "a-1"}, {"server_id", "JV_GL"}}), sdk.events[1].callbackParameters);
    EXPECT_EQ(std::optional<std::string>("adid-1"), AdjustLog::DeviceID());
    // The same field is null as long as attribution has not started.
    EXPECT_EQ("adid-1", Json(LogData::common_adid().data)["adjust_id"]);
}

TEST_F(GameLogApi, TheAttributionSecretNeverReachesALog) {
    SdkRecorder sdk;
    AdjustLog::BindSdk(sdk.Sdk());
    auto settings = FixtureSettings();
    AdjustLog::Start(settings, "com.example.zr");
    AdjustLog::Log("w3pysn");
    AdjustLog::BindSdk({});  // the headless default writes tracked events to the debug log
    AdjustLog::Log("w3pysn");
    // Shows that the capture does see tracked events; without this, the checks for missing text
    // below could pass on an empty log.
    EXPECT_TRUE(log.Mentions("w3pysn"));

    // Unusable settings in the production application: an error that names neither value.
    for (const std::string token : {"short", "AB12CD34EF56", "ab12cd34ef5-"}) {
        // The three tokens differ from the good one in length, in letter case and in a single
        // character, so each of these is checked.
        settings.appToken = token;
        EXPECT_FALSE(AdjustLog::Start(settings, "com.example.zr"));
        // The search covers all lines since the fixture was made, so no log message in this test
        // may contain the word "short" for another reason either.
        EXPECT_FALSE(log.Mentions(token));
    }
    // The token is good again, so the empty secret alone must cause the next refusal.
    settings.appToken = "ab12cd34ef56";
    settings.appSecret.clear();
    EXPECT_FALSE(AdjustLog::Start(settings, "com.example.zr"));
    EXPECT_TRUE(log.Mentions("attribution is off"));

    // A build information whose secret has the wrong type: the failure does not quote it.
    const auto folder = TempFolder("badsecret");
    std::ofstream(folder / "buildinfo.json")
        << R"({ "thirdParty": { "adjust": { "appToken": "ab12cd34ef56", "appSecret": ["fixture-secret-7f3a91"] } } })";
    try {
        AttributionSettings::Load(Engine::PackedFiles(folder));
        ADD_FAILURE() << "no failure";
    } catch (const ZRException& e) {
        // The message may say which field is wrong, but must not carry the value found there.
        EXPECT_EQ(std::string::npos, std::string(e.what()).find(kSecret));
    }

    for (const auto& e : sdk.events) {
        for (const auto& [k, v] : e.callbackParameters) EXPECT_EQ(std::string::npos, v.find(kSecret));
    }
    // Kept at the end so that the search takes in the lines from all the paths above, the good
    // starts as well as the refused ones.
    EXPECT_FALSE(log.Mentions(kSecret));
    EXPECT_FALSE(log.Mentions("ab12cd34ef56"));
}

}  // namespace
