// Level-1 behaviour of the server clients against a real loopback server: retries on the game
// clock, parking, offline parking, the one-alert rule, the fault kinds and the level-1 codes.
#include "game/backend/support/LogLines.h"

#include <nlohmann/json.hpp>
#include "game/backend/support/Scripted.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace zrtest;
using Q407::Backend::ServerEnv;

// Fixture for the level-1 tests. Unlike the level-2 one it scripts no default reply, so a test
// sets its script before it calls. The calls here need no login except where a test sets up a
// session itself.
struct L1 : ::testing::Test {
    FramePump pump;
    ScriptedServer script;
    RecordingApiServer api{ServerEnv{pump.web, pump.clock, pump.reachability, nullptr}};
    Calls calls;

    void SetUp() override {
        api.BaseURL = script.BaseURL();
        pump.Add([this] { api.Update(); });
    }
    // The number is both the payload and the callback's name, so Bare(1) reports as "c1:good" or
    // "c1:fail". A bare call goes out inside this function, without waiting for a frame.
    void Bare(int i, bool withFail = true) {
        api.CallBareAPI("meta/ping", Ping{i}, calls.Good("c" + std::to_string(i)),
                        withFail ? calls.Fail("c" + std::to_string(i)) : nullptr);
    }
};

// Follows one call through its whole life: first attempt, five delayed retries, parking with an
// alert, the answer, and a good reply. The two failures differ in what the answer does: after a
// 500 the call goes out in the next frame, after "not ready" it waits 5 s once more.
TEST_F(L1, RetriesFiveTimesFiveSecondsApartThenParksWithOneAlertAndResumesOnTheAnswer) {
    struct Case {
        const char* name;
        Reply failing;
        float resumeDelay;  // game time between the answer and the next attempt
    };
    const Case cases[] = {
        {"http 500", StatusReply(500), 0.0f},
        {"server not ready", JsonReply(R"({"cec":"CMDERR_SERVER_NOT_READY"})"), 5.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These locals hide the fixture's members of the same names, so each case begins with its
        // own clock, server, log and alerts.
        FramePump pump;
        ScriptedServer script;
        RecordingApiServer api{ServerEnv{pump.web, pump.clock, pump.reachability, nullptr}};
        api.BaseURL = script.BaseURL();
        pump.Add([&] { api.Update(); });
        Calls calls;
        script.Script({c.failing});
        api.CallBareAPI("meta/ping", Ping{1}, calls.Good("c"), calls.Fail("c"));

        // Game time of every failure taken and of every retry sent.
        std::vector<double> failedAt, retriedAt;
        // Tracks changes of HasRetryInDelay. A change to true means a failure was just taken, a
        // change to false that its retry was just sent, so the two lists pair up by index. The
        // sixth failure parks the call without a delay and ends the loop, which leaves five pairs.
        bool waiting = false;
        ASSERT_TRUE(pump.RunUntil(
            [&] {
                if (api.HasRetryInDelay() != waiting) {
                    waiting = !waiting;
                    (waiting ? failedAt : retriedAt).push_back(pump.clock.Time());
                }
                return !api.L1PendRetries().empty();
            },
            0.25f));
        // The first attempt and its five retries.
        EXPECT_EQ(script.log.Count(), 6u);
        ASSERT_EQ(retriedAt.size(), 5u);
        // Frames advance the clock by 0.25, which binary floating point holds exactly, and 5.0 is
        // a multiple of it, so the difference can be compared without a tolerance.
        for (std::size_t i = 0; i < retriedAt.size(); ++i) EXPECT_DOUBLE_EQ(retriedAt[i] - failedAt[i], 5.0);
        // Every attempt sent the same bytes.
        const auto bodies = script.log.Bodies();
        for (const auto& b : bodies) EXPECT_EQ(b, bodies.front());

        ASSERT_EQ(api.alerts.size(), 1u);
        EXPECT_EQ(api.alerts[0].type, "NO_RESP");
        EXPECT_EQ(api.alerts[0].code, "RETRY_COUNT_EXCEEDED");
        EXPECT_EQ(api.alerts[0].msg, script.Url("meta/ping"));
        EXPECT_TRUE(calls.order.empty());

        // The player answers: the call goes out again (after the delay for "not ready") and
        // has its five retries again; this time the server answers.
        script.Script({JsonReply(kOK)});
        const double answeredAt = pump.clock.Time();
        api.alerts[0].answer();
        // The popup flag has to be released by the answer; while it is set, later failures open no
        // alert of their own.
        EXPECT_FALSE(api.IsL1ErrorPopupOpen());
        ASSERT_TRUE(api.HasRetryInDelay());
        ASSERT_TRUE(pump.RunUntil([&] { return !api.HasRetryInDelay(); }, 0.25f));
        // With no delay the call leaves one frame later, so max(0, 0.25) gives 0.25; for "not
        // ready" max(5, 0.25) gives 5.
        EXPECT_DOUBLE_EQ(pump.clock.Time() - answeredAt, std::max(c.resumeDelay, 0.25f));  // at the latest the next frame
        ASSERT_TRUE(pump.RunUntil([&] { return !calls.order.empty(); }, 0.25f));
        EXPECT_EQ(calls.order, std::vector<std::string>{"c:good"});
        EXPECT_EQ(api.alerts.size(), 1u);
    }
}

// Being offline is noticed inside the call itself: it is parked and the alert is open before any
// frame has run. No attempt is made, so the server sees one request in all, the one sent after the
// answer.
TEST_F(L1, OfflineParksAtOnceAndTheAnswerSendsInTheNextFrame) {
    pump.reachability.SetReachable(false);
    script.Script({JsonReply(kOK)});
    Bare(1);
    EXPECT_FALSE(api.IsSendingRequest());
    ASSERT_EQ(api.L1PendRetries().size(), 1u);
    ASSERT_EQ(api.alerts.size(), 1u);
    EXPECT_EQ(api.alerts[0].type, "NO_CONNECTION");
    EXPECT_EQ(api.alerts[0].code, "INTERNET_NOT_CONNECTED");
    EXPECT_EQ(api.alerts[0].msg, script.Url("meta/ping"));

    pump.reachability.SetReachable(true);
    api.alerts[0].answer();
    pump.Frame(0.0f);  // no game time needs to pass
    EXPECT_TRUE(api.IsSendingRequest());
    ASSERT_TRUE(pump.RunUntil([&] { return !calls.order.empty(); }));
    EXPECT_EQ(calls.order, std::vector<std::string>{"c1:good"});
    EXPECT_EQ(script.log.Count(), 1u);
}

// Two calls fail and share one alert. With the list parked as A, B, the answer resends B before A;
// being offline by then, they are parked again as B, A, and that new list shows the order of
// sending.
TEST_F(L1, OneAlertAtATimeAndOneAnswerResumesEveryParkedCallLastParkedFirst) {
    api.DefaultRetryCount = 0;  // park on the first failure
    script.Script({StatusReply(503)});
    Bare(1);
    Bare(2);
    ASSERT_TRUE(pump.RunUntil([&] { return api.L1PendRetries().size() == 2; }));
    ASSERT_EQ(api.alerts.size(), 1u);
    const std::string parkedFirst = api.L1PendRetries()[0].prmCmd;  // the replies may come in either order
    const std::string parkedLast = api.L1PendRetries()[1].prmCmd;

    // Resumed while offline, both leave in the same frame and are parked again in the order
    // they were sent: the one parked last goes first.
    api.alerts[0].answer();
    // Goes offline after the answer and before the frame. The answer only schedules the calls and
    // the frame sends them, so both find the network gone. The first alert was answered, so one
    // new alert opens for the two.
    pump.reachability.SetReachable(false);
    pump.Frame(0.0f);
    ASSERT_EQ(api.L1PendRetries().size(), 2u);
    EXPECT_EQ(api.L1PendRetries()[0].prmCmd, parkedLast);
    EXPECT_EQ(api.L1PendRetries()[1].prmCmd, parkedFirst);
    ASSERT_EQ(api.alerts.size(), 2u);
    EXPECT_EQ(api.alerts[1].type, "NO_CONNECTION");
}

// Whatever goes wrong in transport ends the same way: one retry, then parking with NO_RESP and no
// callback. The limits are set so that the cases cross them: a reply after 1200 ms against a
// time-out of 0.3 s, and 5000 bytes of padding against a cap of 1000.
TEST_F(L1, EveryTransportFaultIsRetriedThenParked) {
    struct Case {
        const char* name;
        Reply reply;
        bool refused;
    };
    const Case cases[] = {
        {"status 500", StatusReply(500), false},
        {"status 503", StatusReply(503), false},
        {"reset mid-body", CutReply(), false},
        {"empty body", JsonReply(""), false},
        {"slow past the time-out", SlowReply(1200, kOK), false},
        {"a reply above the size cap", JsonReply(R"({"cec":"OK","pad":")" + std::string(5000, 'x') + "\"}"), false},
        {"connection refused", JsonReply(kOK), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FramePump pump;
        ScriptedServer script;
        RecordingApiServer api{ServerEnv{pump.web, pump.clock, pump.reachability, nullptr}};
        // Nothing is expected to listen on port 1 of the loopback address, so the connection is
        // refused and the scripted server logs no request.
        api.BaseURL = c.refused ? "http://127.0.0.1:1/api/{0}" : script.BaseURL();
        api.DefaultRetryCount = 1;
        api.RequestTimeoutSeconds = 0.3;
        api.MaxReplyBytes = 1000;
        pump.Add([&] { api.Update(); });
        script.Script({c.reply});
        Calls calls;
        api.CallBareAPI("meta/ping", Ping{1}, calls.Good("c"), calls.Fail("c"));
        ASSERT_TRUE(pump.RunUntil([&] { return !api.L1PendRetries().empty(); }, 1.0f));
        // One retry makes two attempts, both of which reach the server unless the connection is
        // refused.
        EXPECT_EQ(script.log.Count(), c.refused ? 0u : 2u);
        ASSERT_EQ(api.alerts.size(), 1u);
        EXPECT_EQ(api.alerts[0].type, "NO_RESP");
        EXPECT_TRUE(calls.order.empty());
        EXPECT_FALSE(api.IsSendingRequest());
    }
}

// Once a reply has arrived in full, its cec decides and the call is not repeated. CMDERR_API_CALL
// goes to the fail callback; the other failures open a fatal alert and drop the call. The
// comparison is case-sensitive, so "ok" is fatal and is shown as the message. Without a readable
// cec the message is empty.
TEST_F(L1, LevelOneCodesReachTheCallbackOrTheirAlert) {
    struct Case {
        const char* name;
        std::string body;
        std::string alertType;  // empty: no alert
        std::string alertMsg;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"api call failed", R"({"cec":"CMDERR_API_CALL"})", "", "", {"c1:fail"}},
        {"known fatal", R"({"cec":"CMDERR_PARAM_PARSE"})", "FATAL", "CMDERR_PARAM_PARSE", {}},
        {"lower-case ok", R"({"cec":"ok","aec":"OK"})", "FATAL", "ok", {}},
        {"missing cec", R"({"aec":"OK"})", "FATAL", "", {}},
        {"not json", "<html>proxy error</html>", "FATAL", "", {}},
        {"ok", kOK, "", "", {"c1:good"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api.alerts.clear();
        calls.order.clear();
        script.Script({JsonReply(c.body)});
        // The request log runs on across the cases, so the count is compared with its value before
        // the call.
        const auto before = script.log.Count();
        Bare(1);
        ASSERT_TRUE(pump.RunUntil([&] { return !api.IsSendingRequest(); }));
        EXPECT_EQ(script.log.Count(), before + 1);  // never retried
        EXPECT_EQ(calls.order, c.calls);
        if (c.alertType.empty()) {
            EXPECT_TRUE(api.alerts.empty());
        } else {
            ASSERT_EQ(api.alerts.size(), 1u);
            EXPECT_EQ(api.alerts[0].type, c.alertType);
            EXPECT_EQ(api.alerts[0].code, "SERVER_BUG");
            EXPECT_EQ(api.alerts[0].msg, c.alertMsg);
            api.alerts[0].answer();  // releases the alert flag (no application to quit here)
        }
    }
}

// The notice is picked by language code, here "en". Without a match the message is empty but the
// end date is kept; with an empty list the end date is dropped as well and reads 0 although the
// reply carries 99.5.
TEST_F(L1, MaintenanceShowsTheNoticeInTheClientsLanguage) {
    struct Case {
        const char* name;
        const char* maintn;
        std::string msg;
        double end;
    };
    const Case cases[] = {
        {"matching notice", R"({"localMsgs":[{"lc":"ko","msg":"k"},{"lc":"en","msg":"e"}],"endDateT":99.5})", "e", 99.5},
        {"no matching notice", R"({"localMsgs":[{"lc":"ko","msg":"k"}],"endDateT":99.5})", "", 99.5},
        {"no notice at all", R"({"localMsgs":[],"endDateT":99.5})", "", 0},
    };
    int feedback = 0;
    // Adds 1 for the awaited type and 0 for others. The listener is added once, before the loop:
    // added inside it, the third case would count three for a single answer.
    api.OnL1ErrorUserFeedback.AddListener([&](const std::string& t) { feedback += t == "UNDER_MAINTN"; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api.alerts.clear();
        feedback = 0;
        script.Script({JsonReply(std::string(R"({"cec":"CMDERR_UNDER_MAINTN","maintn_msg":)") + c.maintn + "}")});
        Bare(1);
        ASSERT_TRUE(pump.RunUntil([&] { return !api.alerts.empty(); }));
        EXPECT_EQ(api.alerts[0].type, "UNDER_MAINTN");
        EXPECT_EQ(api.alerts[0].code, "");
        EXPECT_EQ(api.alerts[0].msg, c.msg);
        EXPECT_DOUBLE_EQ(api.alerts[0].value1, c.end);
        // The answer raises the feedback event and also closes the popup, without which the next
        // case would get no alert.
        api.alerts[0].answer();
        EXPECT_EQ(feedback, 1);
    }
    EXPECT_TRUE(calls.order.empty());  // the maintenance reply drops the call
}

// Stopping does not end the request: it stays open until its reply arrives, and the reply is then
// dropped with no callback.
TEST_F(L1, StoppedServerDropsTheReplyOfACallOnTheWire) {
    script.Script({SlowReply(100, kOK)});
    Bare(1);
    EXPECT_TRUE(api.IsSendingRequest());
    api.StopServer();
    ASSERT_TRUE(pump.RunUntil([&] { return !api.IsSendingRequest(); }));
    pump.RunFor(0.05);
    EXPECT_TRUE(calls.order.empty());
    // New calls are dropped too until the server resumes.
    Bare(2);
    EXPECT_FALSE(api.IsSendingRequest());
    api.ResumeServer();
    // Call 2 was dropped, not kept for later, so after resuming the first callback is that of call
    // 3.
    Bare(3);
    ASSERT_TRUE(pump.RunUntil([&] { return !calls.order.empty(); }));
    EXPECT_EQ(calls.order, std::vector<std::string>{"c3:good"});
}

// The first attempt fails with a 500 and the retry is due 5 s later in game time.
TEST_F(L1, RetryCountdownStandsStillWhileTheGameClockIsPaused) {
    script.Script({StatusReply(500), JsonReply(kOK)});
    Bare(1);
    ASSERT_TRUE(pump.RunUntil([&] { return api.HasRetryInDelay(); }));
    pump.clock.SetTimeScale(0.0f);
    // Thirty frames of one second would cover the 5 s delay six times over; at time scale 0 none
    // of it counts, so the server has still seen one request.
    for (int i = 0; i < 30; ++i) pump.Frame(1.0f);
    EXPECT_EQ(script.log.Count(), 1u);
    pump.clock.SetTimeScale(1.0f);
    ASSERT_TRUE(pump.RunUntil([&] { return !calls.order.empty(); }, 1.0f));
    EXPECT_EQ(script.log.Count(), 2u);
}

// The envelope carries the session key (and account calls the pass key): what the log says
// of a dropped call is its command and sequence number, never the envelope.
TEST_F(L1, DroppedCallsAreLoggedByCommandAndSequenceNumberOnly) {
    // Set up before the calls so that their warnings are collected.
    LogLines log;
    api.SetupForSession("g-1", "SESKEY-7f3a", 4, 0);
    script.Script({SlowReply(100, kOK)});
    // Sent at once, so it is on the wire together with the sequenced call when the server is
    // stopped.
    api.CallBareAPI("account/access", Q407::Backend::Json{{"guid", "g-1"}, {"passKey", "PASSKEY-91c2"}}, calls.Good("a"));
    ASSERT_EQ(api.CallSeqNoAPI("unit/levelUp", Ping{1}, calls.Good("s"), calls.Fail("s")), 4);
    pump.Frame(0);  // the sequenced call goes out
    EXPECT_TRUE(api.IsSendingRequest());
    api.StopServer();
    ASSERT_TRUE(pump.RunUntil([&] { return !api.IsSendingRequest(); }));
    // Made after the stop, so it is refused before sending and logged as a "call", while the two
    // replies that come in after the stop are logged as a "callback".
    api.CallBareAPI("account/access", Q407::Backend::Json{{"passKey", "PASSKEY-91c2"}}, calls.Good("b"));
    EXPECT_TRUE(calls.order.empty());

    auto warnings = log.Of("warning");
    // The two replies may arrive in either order, so the lines are sorted before they are
    // compared.
    std::sort(warnings.begin(), warnings.end());
    EXPECT_EQ(warnings, (std::vector<std::string>{"ServerStopped. ignoring account/access call.",
                                                  "ServerStopped. ignoring account/access callback.",
                                                  "ServerStopped. ignoring unit/levelUp (seqNo 4) callback."}));
    // The field names are searched for as well as the key values, so that logging any envelope
    // with its prmSes or prmFunc part is noticed too.
    for (const char* secret : {"SESKEY-7f3a", "PASSKEY-91c2", "prmSes", "prmFunc"}) EXPECT_FALSE(log.Mention(secret)) << secret;
}

}  // namespace
