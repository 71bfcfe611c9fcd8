// The game-log client: batching on the unscaled clock, the envelope it sends, and that a
// failed call is neither shown to the player nor lost.
#include "game/backend/GameLog.h"

#include <nlohmann/json.hpp>

#include "game/backend/support/Scripted.h"

#include <gtest/gtest.h>

namespace {

using namespace zrtest;
using ZR::GameLog::Server::LogServer;

struct LevelUp {
    int lv = 0;
};
void to_json(nlohmann::ordered_json& j, const LevelUp& d) { j = nlohmann::ordered_json{{"lv", d.lv}}; }

std::vector<std::string> NamesIn(const std::string& body) {
    std::vector<std::string> names;
    const auto doc = nlohmann::json::parse(body);
    for (const auto& l : doc["prmFunc"]["logs"]) names.push_back(l["name"].get<std::string>());
    return names;
}

struct GameLog : ::testing::Test {
    FramePump pump;
    ScriptedServer script;
    LogServer log{Q407::Backend::ServerEnv{pump.web, pump.clock, pump.reachability, nullptr},
                  Q407::Backend::ClientVersionInfo{"android", 1, 2, 3, 456}};

    void SetUp() override {
        log.BaseURL = script.BaseURL();
        pump.Add([this] { log.Update(); });
        script.Script({JsonReply(kOK)});
    }
};

TEST_F(GameLog, ABurstGoesInOneCallInOrderAsItWasLogged) {
    LevelUp data{3};
    log.EnqueueCommonLog("char_levelup", data);
    data.lv = 4;  // changed after logging: not sent
    log.EnqueueCommonLog("stage_clear", LevelUp{7});
    log.EnqueueCommonLogText("shop_view", "{}");
    pump.RunFor(0.05, 0.1f);
    // The call arrives when it arrives; then a while more shows that nothing follows it.
    ASSERT_TRUE(pump.RunUntil([&] { return script.log.Count() >= 1; }, 0.1f));
    pump.RunFor(0.6, 0.1f);
    ASSERT_EQ(script.log.Count(), 1u);
    EXPECT_EQ(script.log.Paths()[0], "/api/gamelog/sendCommons");
    EXPECT_EQ(script.log.Bodies()[0],
              R"({"retrying":false,"prmSes":{"guid":"","sesKey":""},"prmSeqNo":{"seqNo":0},"prmGame":{},)"
              R"("prmFunc":{"logs":[{"name":"char_levelup","datastr":"{\"lv\":3}"},)"
              R"({"name":"stage_clear","datastr":"{\"lv\":7}"},{"name":"shop_view","datastr":"{}"}]},)"
              R"("planID":"","plt":"android","cliVer":{"mj":1,"mn1":2,"mn2":3,"rev":456},"gdHash":"","opcHash":""})");
    EXPECT_EQ(log.WaitingCount(), 0u);
}

TEST_F(GameLog, FlushesOnTheFirstFrameAfterMoreThanATenthsOfUnscaledTime) {
    // Whatever the game's speed, the cadence follows real time.
    for (float scale : {0.0f, 4.0f}) {
        SCOPED_TRACE(scale);
        pump.clock.SetTimeScale(scale);
        log.curLogDelay = 0;
        const auto before = script.log.Count();
        log.EnqueueCommonLogText("a", "{}");
        // 0.1 s per frame: counted 0.1, 0.2, 0.3 (not yet more than 0.3), 0.4, then the flush.
        for (int i = 0; i < 4; ++i) pump.Frame(0.1f);
        EXPECT_EQ(log.WaitingCount(), 1u);
        pump.Frame(0.1f);
        EXPECT_EQ(log.WaitingCount(), 0u);
        ASSERT_TRUE(pump.RunUntil([&] { return script.log.Count() == before + 1; }));
    }
    // With nothing logged the counter keeps cycling and nothing is sent.
    pump.clock.SetTimeScale(1.0f);
    const auto sent = script.log.Count();
    for (int i = 0; i < 20; ++i) pump.Frame(0.1f);
    pump.RunFor(0.05);
    EXPECT_EQ(script.log.Count(), sent);
    EXPECT_LE(log.curLogDelay, 0.41f);
}

TEST_F(GameLog, AFailedCallWarnsWithoutAPopupAndIsSentAgainLater) {
    std::vector<std::string> warnings;
    ZR::Log::BindWarning([&](std::string_view w) { warnings.emplace_back(w); });
    log.DefaultRetryCount = 0;
    script.Script({StatusReply(500), JsonReply(kOK)});
    log.EnqueueCommonLogText("first", "{}");
    ASSERT_TRUE(pump.RunUntil([&] { return !log.L1PendRetries().empty(); }, 0.1f));
    const auto alertLines = std::count_if(warnings.begin(), warnings.end(), [](const std::string& w) {
        return w.rfind("GameLog.LogServer:OpenL1ErrorAlert - NO_RESP, RETRY_COUNT_EXCEEDED, ", 0) == 0;
    });
    EXPECT_EQ(alertLines, 1);

    // Records logged meanwhile go in a later call; the parked one goes again once the retry
    // delay has passed (and the device is reachable): nothing is lost for the run.
    log.EnqueueCommonLogText("second", "{}");
    pump.reachability.SetReachable(false);
    for (int i = 0; i < 80; ++i) pump.Frame(0.1f);  // 8 s offline: parked again, nothing lost
    pump.reachability.SetReachable(true);
    ASSERT_TRUE(pump.RunUntil([&] { return script.log.Count() == 3u && !log.IsSendingRequest(); }, 0.1f));
    ZR::Log::BindWarning(nullptr);

    std::vector<std::string> sent;
    for (const auto& b : script.log.Bodies()) {
        for (auto& n : NamesIn(b)) sent.push_back(n);
    }
    // "first" failed once and was sent again; "second" went once.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "first"), 2);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "second"), 1);
    EXPECT_TRUE(log.L1PendRetries().empty());
    EXPECT_FALSE(log.HasRetryInDelay());
}

TEST_F(GameLog, FatalRepliesDoNotHoldTheAlertFlag) {
    script.Script({JsonReply(R"({"cec":"CMDERR_UNHANDLED"})"), StatusReply(500)});
    log.DefaultRetryCount = 0;
    log.EnqueueCommonLogText("a", "{}");
    ASSERT_TRUE(pump.RunUntil([&] { return script.log.Count() == 1u && !log.IsSendingRequest(); }, 0.1f));
    EXPECT_FALSE(log.IsL1ErrorPopupOpen());
}

struct ShopView : ZR::GameLog::BaseParam<ZR::GameLog::BaseData> {
    ShopView() : BaseParam("shop_view") {}
    int page = 2;
};
void to_json(nlohmann::ordered_json& j, const ShopView& r) { j = nlohmann::ordered_json{{"name", r.name}, {"page", r.page}}; }

TEST_F(GameLog, ASingleRecordCanGoAtOnceWithoutTheQueue) {
    log.EnqueueCommonLogText("queued", "{}");
    EXPECT_TRUE(log.SendCommonLog(ShopView{}));
    ASSERT_TRUE(pump.RunUntil([&] { return script.log.Count() == 1u; }));
    EXPECT_EQ(script.log.Paths()[0], "/api/gamelog/sendCommon");
    EXPECT_NE(script.log.Bodies()[0].find(R"("prmFunc":{"name":"shop_view","page":2})"), std::string::npos);
    EXPECT_EQ(log.WaitingCount(), 1u);
}

TEST(GameLogRecords, RecordTakesItsNameAndFillsItsCommonValues) {
    struct Data : ZR::GameLog::BaseData {
        std::string os, sk;
        int loading = -1;
        void FillStaticValues() override {
            os = V_os();
            sk = V_sk();
            loading = V_loading_time();
        }
    };
    ZR::GameLog::DeviceValues values;
    values.realtimeSinceStartup = [] { return 2.0009; };
    ZR::GameLog::BaseData::SetDeviceValues(values);
    ZR::GameLog::BaseParam<Data> record("char_levelup");
    EXPECT_EQ(record.name, "char_levelup");
    EXPECT_EQ(record.data.os, "ANDROID");
    EXPECT_EQ(record.data.sk, "GOOGLE_PLAY");
    EXPECT_EQ(record.data.loading, 2000);
    EXPECT_EQ(&record.GetData(), &record.data);
    ZR::GameLog::BaseData::SetDeviceValues({});
}

}  // namespace
