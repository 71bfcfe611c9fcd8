// Level-2 behaviour against a loopback server: sessions, the strictly ordered sequenced queue,
// the duplicate-sequence cancellation, the level-2 codes and their alerts.
#include "game/backend/support/Scripted.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace zrtest;
using Q407::Backend::ServerEnv;

// A body that is not JSON, or has no such number, makes nlohmann throw, so the test fails instead
// of comparing a made-up 0. PingOf behaves the same way.
int SeqNoOf(const std::string& body) { return nlohmann::json::parse(body)["prmSeqNo"]["seqNo"].get<int>(); }
int PingOf(const std::string& body) { return nlohmann::json::parse(body)["prmFunc"]["i"].get<int>(); }

// Fixture for the level-2 tests. The api is built from members of pump, so pump has to stay
// declared before it. The tests drive everything by hand: calls are made, then pump runs frames
// until the callbacks noted in calls.order, the alerts or the api's own state show the awaited
// result.
struct L2 : ::testing::Test {
    FramePump pump;
    ScriptedServer script;
    RecordingApiServer api{ServerEnv{pump.web, pump.clock, pump.reachability, nullptr}};
    Calls calls;

    // The api makes progress on sequenced calls and retries in Update, so it is hooked into the
    // pump's frames. The kOK script is a default: a later Script call in a test replaces it, and
    // the last reply of a script goes on serving further requests, which is why one entry can
    // answer several calls.
    void SetUp() override {
        api.BaseURL = script.BaseURL();
        pump.Add([this] { api.Update(); });
        script.Script({JsonReply(kOK)});
    }
    // The argument is the payload and the callback's name ("s1:good" or "s1:fail"), not the
    // sequence number. The return value is the number the api gave the call: after a login at 10,
    // Seq(1) returns 10. Without a session it returns 0. With withFail false the api gets no
    // failure handler, a case it treats differently.
    std::int32_t Seq(int i, bool withFail = true) {
        const std::string name = "s" + std::to_string(i);
        return api.CallSeqNoAPI("unit/levelUp", Ping{i}, calls.Good(name), withFail ? calls.Fail(name) : nullptr);
    }
    // Counting callbacks is not enough where a reply of an earlier session may still be on the
    // wire, so this also waits for the sequenced call in progress, the queue and any open request.
    bool Idle() { return !api.IsPendingSeqNoResp() && !api.HasSeqNoInQueue() && !api.IsSendingRequest(); }
};

// The slow reply of 30 ms keeps a sequenced call open long enough for an overlap to show. Numbers
// 10, 11 and 12 must leave one after the other, while the session call, made last, goes out beside
// the first of them.
TEST_F(L2, SequencedCallsLeaveInOrderOneAtATimeWhileOtherCallsGoAtOnce) {
    script.Script({SlowReply(30, kOK)});
    api.SetupForSession("g1", "k1", 10, 0);
    EXPECT_EQ(Seq(1), 10);
    EXPECT_EQ(Seq(2), 11);
    EXPECT_EQ(Seq(3), 12);
    EXPECT_EQ(script.log.Count(), 0u);  // queued, not sent
    api.CallSessionAPI("report/ping", Ping{99}, calls.Good("session"), calls.Fail("session"));

    ASSERT_TRUE(pump.RunUntil([&] { return calls.order.size() == 4; }));
    const auto bodies = script.log.Bodies();
    ASSERT_EQ(bodies.size(), 4u);
    std::vector<int> seqNos;
    // Starts one past the last index, here 4, so a session call that never arrived fails the check
    // for at most 1 further down.
    std::size_t sessionAt = bodies.size();
    // The payload 99 marks the session call; the sequenced ones carry 1 to 3. Index 0 or 1 is
    // accepted for it because it and the first sequenced call are on the wire together and may
    // arrive in either order.
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (PingOf(bodies[i]) == 99) {
            sessionAt = i;
        } else {
            seqNos.push_back(SeqNoOf(bodies[i]));
        }
    }
    EXPECT_EQ(seqNos, (std::vector<int>{10, 11, 12}));
    EXPECT_LE(sessionAt, 1u);  // the session call did not wait behind the queue
    const auto session = std::find(calls.order.begin(), calls.order.end(), "session:good");
    ASSERT_NE(session, calls.order.end());
    // The place of the session callback among the others depends on timing, so it is taken out
    // before the strict order of the sequenced ones is compared.
    calls.order.erase(session);
    EXPECT_EQ(calls.order, (std::vector<std::string>{"s1:good", "s2:good", "s3:good"}));
    EXPECT_LE(script.log.MaxInFlight(), 2);  // one sequenced call beside the session call
    EXPECT_TRUE(api.IsSeqNoRcvd(12));
    EXPECT_FALSE(api.IsSeqNoRcvd(13));
    EXPECT_EQ(api.QueuedCallCount(), 0u);
}

// Session and sequenced calls made without a login are refused by their return value, false and 0,
// and neither of their callbacks runs. The bare call is the one that reaches the server.
TEST_F(L2, WithoutSessionOnlyBareCallsAreTaken) {
    EXPECT_FALSE(api.CallSessionAPI("report/ping", Ping{1}, calls.Good("x"), calls.Fail("x")));
    EXPECT_EQ(Seq(1), 0);
    EXPECT_EQ(api.LastQueueSeqNo(), 0);
    EXPECT_TRUE(api.CallBareAPI("meta/ping", Ping{2}, calls.Good("bare"), calls.Fail("bare")));
    ASSERT_TRUE(pump.RunUntil([&] { return !calls.order.empty(); }));
    // Extra frames give a call that was wrongly accepted time to arrive before the counts are
    // checked.
    pump.RunFor(0.05);
    EXPECT_EQ(calls.order, std::vector<std::string>{"bare:good"});
    EXPECT_EQ(script.log.Count(), 1u);

    // After a session ends, the numbers start again from the next login's.
    api.SetupForSession("g", "k", 4, 0);
    api.ClearSession();
    EXPECT_FALSE(api.IsSessionActive());
    EXPECT_EQ(Seq(3), 0);
}

// Numbers 5, 6 and 7 are queued and the server refuses 5 as a duplicate. The failure callbacks run
// from the back of the queue, 7, 6, 5. Number 5 stays used, while 6 and 7, which never left, are
// given back, so the next call gets 6.
TEST_F(L2, DuplicateSequenceCancelsTheQueuedCallsLastFirst) {
    api.SetupForSession("g", "k", 5, 0);
    script.Script({JsonReply(R"({"cec":"OK","aec":"APIERR_SEQ_NO_DUPL"})"), JsonReply(kOK)});
    Seq(5);
    Seq(6);
    Seq(7);
    ASSERT_TRUE(pump.RunUntil([&] { return calls.order.size() == 3; }));
    EXPECT_EQ(calls.order, (std::vector<std::string>{"s7:fail", "s6:fail", "s5:fail"}));
    EXPECT_TRUE(api.alerts.empty());

    // The next new call takes 6 and goes out.
    EXPECT_EQ(Seq(8), 6);
    ASSERT_TRUE(pump.RunUntil([&] { return calls.order.size() == 4; }));
    EXPECT_EQ(calls.order.back(), "s8:good");
    EXPECT_EQ(script.log.Count(), 2u);  // cancelled calls were never sent
    EXPECT_EQ(SeqNoOf(script.log.Bodies()[1]), 6);
}

// The cancellation walks from the back: 7 fails through its handler, then 6 has none, so the walk
// ends there with a fatal alert and never gets to 5. Because 5 is still held as awaiting its
// reply, the queue stays shut, and call 8 is queued without being sent.
TEST_F(L2, DuplicateSequenceWithAnUnhandledQueuedCallBlocksTheQueue) {
    api.SetupForSession("g", "k", 5, 0);
    script.Script({JsonReply(R"({"cec":"OK","aec":"APIERR_SEQ_NO_DUPL"})"), JsonReply(kOK)});
    Seq(5);
    Seq(6, /*withFail=*/false);
    Seq(7);
    ASSERT_TRUE(pump.RunUntil([&] { return calls.order.size() == 1; }));
    pump.RunFor(0.05);
    EXPECT_EQ(calls.order, std::vector<std::string>{"s7:fail"});  // call 5 keeps its callback
    ASSERT_EQ(api.alerts.size(), 1u);
    EXPECT_EQ(api.alerts[0].type, "FATAL");
    EXPECT_EQ(api.alerts[0].code, "L2_SEQ_NO_DUPL_NOT_HANDLED");
    EXPECT_EQ(api.alerts[0].msg, "UNDEFINED");

    Seq(8);
    pump.RunFor(0.1);
    EXPECT_EQ(script.log.Count(), 1u);  // nothing more leaves until the next login
    EXPECT_TRUE(api.IsPendingSeqNoResp());
}

// Runs one bare call per reply body and checks which of three ways it ends: the good callback, the
// fail callback or an alert with no callback. An unknown, wrongly cased or missing aec goes to the
// fail callback, and turns into a fatal alert when there is none.
TEST_F(L2, LevelTwoCodesReachTheirAlertOrTheCaller) {
    struct Case {
        const char* name;
        std::string body;
        bool withFail;
        std::string alertType;  // empty: no alert
        std::string alertCode;
        std::vector<std::string> calls;
    };
    // Ends inside the open quote of the aec value, so each case completes the string: head + ok"}
    // gives {"cec":"OK","aec":"ok"}.
    const std::string head = R"({"cec":"OK","aec":")";
    const Case cases[] = {
        {"function failure is a success here", head + R"(OK","funcRes":{"fec":"NOT_ENOUGH"}})", true, "", "", {"b:good"}},
        {"fatal code", head + R"(APIERR_SEQ_NO_MISS"})", true, "FATAL", "SERVER_BUG", {}},
        {"session key changed", head + R"(APIERR_PLAYER_SESKEY"})", true, "SES_KEY_CHANGED", "<none>", {}},
        {"reboot forced", head + R"(APIERR_PLAYER_REBOOT_FORCED"})", true, "REBOOT_FORCED", "<none>", {}},
        {"fake data out of range", head + R"(APIERR_FKDATA_OUT_OF_RANGE"})", true, "INVALID_FKDATA_REV", "<none>", {}},
        {"client too old", head + R"(APIERR_META_MN2_LOW"})", true, "UPDATED_REQ", "<none>", {}},
        {"unknown code", head + R"(APIERR_SOMETHING"})", true, "", "", {"b:fail"}},
        {"lower-case ok", head + R"(ok"})", true, "", "", {"b:fail"}},
        {"missing aec", R"({"cec":"OK"})", true, "", "", {"b:fail"}},
        {"missing aec, no handler", R"({"cec":"OK"})", false, "FATAL", "NO_HANDLER_FOR_L2_ERROR", {}},
        {"level 1 failed, no handler", R"({"cec":"CMDERR_API_CALL"})", false, "FATAL", "NO_HANDLER_FOR_L1_ERROR", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The api and the recorder are shared by all cases, so what the previous one left has to
        // be cleared for the exact comparisons below.
        api.alerts.clear();
        calls.order.clear();
        api.l1Successes = 0;
        script.Script({JsonReply(c.body)});
        api.CallBareAPI("meta/ping", Ping{1}, calls.Good("b"), c.withFail ? calls.Fail("b") : nullptr);
        ASSERT_TRUE(pump.RunUntil([&] { return !api.IsSendingRequest(); }));
        EXPECT_EQ(calls.order, c.calls);
        if (c.alertType.empty()) {
            EXPECT_TRUE(api.alerts.empty());
        } else {
            ASSERT_EQ(api.alerts.size(), 1u);
            // This holds for the last case too: its reply fails at level 1, yet the missing
            // handler is reported as a level-2 alert.
            EXPECT_EQ(api.alerts[0].level, 2);
            EXPECT_EQ(api.alerts[0].type, c.alertType);
            EXPECT_EQ(api.alerts[0].code, c.alertCode);
        }
        // Every reply that passed level 1 reaches the hook, after the callbacks.
        EXPECT_EQ(api.l1Successes, c.name == std::string("level 1 failed, no handler") ? 0 : 1);
    }
    // The first case is the one that ends in the good callback, so lastGood still holds its result
    // here. The call counts as good although the function result in it is a failure, which the
    // caller has to check with IsOK.
    ASSERT_TRUE(calls.lastGood);
    EXPECT_EQ(calls.lastGood->fec(), "NOT_ENOUGH");
    EXPECT_FALSE(calls.lastGood->IsOK());
}

// Neither alert is answered, yet the second one opens. Level 1 differs: there an open alert keeps
// further ones from opening.
TEST_F(L2, EveryLevelTwoErrorOpensItsOwnAlert) {
    script.Script({JsonReply(R"({"cec":"OK","aec":"APIERR_PLAYER_SESKEY"})")});
    api.CallBareAPI("meta/ping", Ping{1}, calls.Good("a"), calls.Fail("a"));
    api.CallBareAPI("meta/ping", Ping{2}, calls.Good("b"), calls.Fail("b"));
    ASSERT_TRUE(pump.RunUntil([&] { return api.alerts.size() == 2; }));
}

// Call 1 gets its failure callback but still counts as awaiting its reply, so call 2 stays queued.
// After the second login the next callback is that of call 3, numbered 40; call 2 never reports.
TEST_F(L2, AFailedSequencedCallBlocksTheQueueUntilTheNextLogin) {
    api.SetupForSession("g", "k", 1, 0);
    script.Script({JsonReply(R"({"cec":"OK","aec":"APIERR_NOT_MINE"})"), JsonReply(kOK)});
    Seq(1);
    Seq(2);
    ASSERT_TRUE(pump.RunUntil([&] { return calls.order.size() == 1; }));
    pump.RunFor(0.1);
    EXPECT_EQ(calls.order, std::vector<std::string>{"s1:fail"});
    EXPECT_EQ(script.log.Count(), 1u);
    EXPECT_TRUE(api.IsPendingSeqNoResp());

    // The next login forgets the queued call without a callback and starts afresh.
    api.SetupForSession("g", "k2", 40, 0);
    EXPECT_EQ(Seq(3), 40);
    ASSERT_TRUE(pump.RunUntil([&] { return calls.order.size() == 2; }));
    EXPECT_EQ(calls.order.back(), "s3:good");
}

// Call 1 carries number 1 and its reply takes 150 ms, so it comes in after the login that starts
// at 20. Its callback still runs, hence the wait for two, but the received number must stay at 20,
// so that the following call gets 21.
TEST_F(L2, AReplyFromAnEarlierSessionLeavesTheNewQueueAlone) {
    api.SetupForSession("g", "k", 1, 0);
    script.Script({SlowReply(150, kOK), JsonReply(kOK)});
    Seq(1);
    pump.Frame(0.0f);  // call 1 leaves
    ASSERT_TRUE(api.IsPendingSeqNoResp());
    api.SetupForSession("g", "k2", 20, 0);  // a new login while call 1 is on the wire
    EXPECT_EQ(Seq(2), 20);
    ASSERT_TRUE(pump.RunUntil([&] { return calls.order.size() == 2 && Idle(); }));
    EXPECT_EQ(api.LastRcvdSeqNo(), 20);  // not moved on by the late reply of call 1
    EXPECT_EQ(Seq(3), 21);
    ASSERT_TRUE(pump.RunUntil([&] { return calls.order.size() == 3 && Idle(); }));
    EXPECT_EQ(calls.order.back(), "s3:good");
}

// A sequenced call whose reply is slower than the request time-out is sent again with the same
// bytes. Had the server applied the first attempt, it refuses the repeated sequence number; the
// call then fails and is never applied, and the late first reply is never taken.
TEST_F(L2, ATimedOutSequencedCallIsNeverAppliedTwice) {
    // One retry means two attempts. The first outlasts the 0.3 s time-out, since its reply takes
    // 1200 ms, and the second is refused as a duplicate.
    api.DefaultRetryCount = 1;
    api.RequestTimeoutSeconds = 0.3;
    api.SetupForSession("g", "k", 7, 0);
    script.Script({SlowReply(1200, kOK), JsonReply(R"({"cec":"OK","aec":"APIERR_SEQ_NO_DUPL"})")});
    Seq(1);
    // Frames of one game second let the retry delay pass quickly, while the time-out and the slow
    // reply run in real time.
    ASSERT_TRUE(pump.RunUntil([&] { return calls.order.size() == 1 && Idle(); }, 1.0f));
    EXPECT_EQ(calls.order, std::vector<std::string>{"s1:fail"});
    const auto bodies = script.log.Bodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], bodies[1]);
    EXPECT_EQ(SeqNoOf(bodies[1]), 7);
    // Past the moment the first reply would have come: nothing more reaches the caller.
    pump.RunFor(1.5, 1.0f);
    EXPECT_EQ(calls.order, std::vector<std::string>{"s1:fail"});
}

// The alert alone changes nothing yet: answering it raises the feedback event, stops the server
// and clears the session. The listener is therefore added before the answer.
TEST_F(L2, UpdateRequiredAnswerStopsTheClientAndEndsTheSession) {
    api.SetupForSession("g", "k", 1, 0);
    script.Script({JsonReply(R"({"cec":"OK","aec":"APIERR_PLAN_FORCE_UP"})")});
    Seq(1);
    ASSERT_TRUE(pump.RunUntil([&] { return !api.alerts.empty(); }));
    std::vector<std::string> feedback;
    api.OnL2ErrorUserFeedback.AddListener([&](const std::string& t) { feedback.push_back(t); });
    api.alerts[0].answer();
    EXPECT_EQ(feedback, std::vector<std::string>{"UPDATED_REQ"});
    EXPECT_TRUE(api.IsServerStopped());
    EXPECT_FALSE(api.IsSessionActive());
    EXPECT_EQ(api.LastQueueSeqNo(), 0);
    EXPECT_FALSE(api.HasRetryInDelay());
}

// A newSeqNo of 0 means no new number, so the date of 50 is ignored and the 7.0 from the login
// stays. The second reply brings newSeqNo 2, and its 60 is taken.
TEST_F(L2, LastActionDateIsTakenOnlyWithANewSequenceNumber) {
    api.SetupForSession("g", "k", 1, 7.0);
    script.Script({JsonReply(R"({"cec":"OK","aec":"OK","seqNoRes":{"newSeqNo":0,"lastActionDate":50}})"),
                   JsonReply(R"({"cec":"OK","aec":"OK","seqNoRes":{"newSeqNo":2,"lastActionDate":60}})")});
    Seq(1);
    ASSERT_TRUE(pump.RunUntil([&] { return calls.order.size() == 1; }));
    EXPECT_EQ(api.LastActionDate(), 7.0);
    Seq(2);
    ASSERT_TRUE(pump.RunUntil([&] { return calls.order.size() == 2; }));
    EXPECT_EQ(api.LastActionDate(), 60.0);
}

}  // namespace
