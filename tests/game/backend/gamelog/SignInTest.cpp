/*
 * Drives the static SDKHelper through sign-ins, push topics and analytics events, with in-process
 * doubles in place of the platform services. A login call only starts the sign-in; the provider's
 * Step then delivers the next scripted result, or a token when nothing is scripted, and the helper
 * reacts. Google failures reach the caller's second callback, while Apple and Facebook failures
 * end in a popup. Because the helper's bindings are static, the fixture sets them before each test
 * and removes them afterwards.
 */
#include <gtest/gtest.h>

#include "game/backend/gamelog/GameLogValues.h"
#include "game/backend/gamelog/SDKHelper.h"

namespace {

using Controllers::SDKHelper;
using Controllers::SignInResult;

// Writes each UI call as one line of text in a single list, so a test can compare the order of
// window closings and popups as well as their arguments.
struct RecordingUi : Controllers::ISignInUi {
    void CloseLoadingWindow(const std::string& id) override { calls.push_back("close " + id); }
    void OpenMessagePopup(const std::string& textID, std::int32_t flag, const std::string& sound) override {
        calls.push_back("popup " + textID + " " + std::to_string(flag) + " " + sound);
    }
    std::vector<std::string> calls;
};

struct SignIn : ::testing::Test {
    // The two strings form the start of the token: {"GG", "g1"} yields "loopback-GG-g1." followed
    // by a part that varies.
    Controllers::LoopbackSignInProvider google{"GG", "g1"}, apple{"AP", "a1"}, facebook{"FB", "f1"};
    Controllers::RecordingPushMessaging push;
    RecordingUi ui;
    std::vector<Controllers::AnalyticsEvent> events;
    // Held in memory and created anew with each fixture, so an event sent once in one test can be
    // sent again in the next.
    ZR::GameLog::MemoryOnceKeys keys;
    void SetUp() override {
        // The services are given by position: Google, Apple, Facebook, UI, push. They are raw
        // pointers to fixture members, so the helper must let go of them before the fixture is
        // destroyed.
        SDKHelper::Bind({&google, &apple, &facebook, &ui, &push});
        SDKHelper::BindEventSink([this](const Controllers::AnalyticsEvent& e) { events.push_back(e); });
        ZR::GameLog::OncePerDevice::Bind(&keys);
    }
    // Runs before the members are destroyed, so neither the helper nor the event sink, which
    // captures this fixture, keeps an address that is about to go.
    void TearDown() override {
        SDKHelper::Bind({});
        SDKHelper::BindEventSink({});
        ZR::GameLog::OncePerDevice::Bind(nullptr);
        SDKHelper::ResetSignIns();
    }
};

TEST_F(SignIn, GoogleAnswersTokenCanceledAndErrors) {
    struct Case {
        // Empty means that nothing is scripted and the provider answers with its own token.
        std::optional<SignInResult> scripted;
        std::string ok, failed;
    };
    SignInResult canceled;
    canceled.status = SignInResult::Status::Canceled;
    SignInResult fault;
    fault.status = SignInResult::Status::Faulted;
    fault.statusCodeName = "NetworkError";
    fault.message = "no network";
    // The copy still carries "NetworkError", but without an inner error the expected message
    // leaves the code name out.
    SignInResult unexpected = fault;
    unexpected.hasInnerError = false;
    unexpected.message = "boom";
    const Case cases[] = {
        {std::nullopt, "loopback-GG-g1.", ""},  // then the sign-in's session and issue time
        {canceled, "", "Canceled"},
        {fault, "", "Got Error: NetworkError no network"},
        {unexpected, "", "Got Unexpected Exception?!?boom"},
    };
    for (const auto& c : cases) {
        if (c.scripted) google.script.push_back(*c.scripted);
        std::string ok, failed;
        SDKHelper::GoogleLogin([&](const std::string& t) { ok = t; }, [&](const std::string& m) { failed = m; });
        // The sign-in stays pending until Step, so the flag must be set here and cleared right
        // after it.
        EXPECT_TRUE(SDKHelper::IsGoogleLoggingIn());
        google.Step();
        EXPECT_FALSE(SDKHelper::IsGoogleLoggingIn());
        // Every string starts with an empty prefix, so a case that expects no token has to test
        // for emptiness separately.
        EXPECT_TRUE(c.ok.empty() ? ok.empty() : ok.starts_with(c.ok)) << ok;
        EXPECT_EQ(failed, c.failed);
    }
    // A new sign-in replaces the callbacks of one still running.
    int firstCalls = 0;
    std::string second;
    SDKHelper::GoogleLogin([&](const std::string&) { ++firstCalls; }, nullptr);
    SDKHelper::GoogleLogin([&](const std::string& t) { second = t; }, nullptr);
    // One Step answers both calls: the second login took over the callbacks, so the first counter
    // stays at 0.
    google.Step();
    EXPECT_EQ(firstCalls, 0);
    EXPECT_TRUE(second.starts_with("loopback-GG-g1.")) << second;
}

TEST_F(SignIn, AppleAndFacebookShowTheirFailuresThemselves) {
    SignInResult revoked;
    revoked.status = SignInResult::Status::Faulted;
    revoked.revoked = true;
    apple.script.push_back(revoked);
    std::string token;
    SDKHelper::AppleLogin([&](const std::string& t) { token = t; });
    apple.Step();
    // Both loading windows must close before the popup opens; comparing the whole list pins that
    // order.
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"close accountManage/connect", "close accountManage/load",
                                                  "popup AM_MSG_CONNECT_FAILED_2 1 UI_MESSAGE_POPUP"}));
    // The scripted failure was used up by the first login, so this one succeeds with a token.
    SDKHelper::AppleLogin([&](const std::string& t) { token = t; });
    apple.Step();
    EXPECT_TRUE(token.starts_with("loopback-AP-a1.")) << token;

    ui.calls.clear();
    SignInResult canceled;
    canceled.status = SignInResult::Status::Canceled;
    facebook.script.push_back(canceled);
    // The variable still holds Apple's token. Without clearing it, the empty check below could not
    // show that Facebook's callback stayed silent.
    token.clear();
    SDKHelper::FacebookLogin([&](const std::string& t) { token = t; });
    facebook.Step();
    EXPECT_EQ(token, "");
    EXPECT_EQ(ui.calls.back(), "popup AM_MSG_CONNECT_FAILED_2 1 UI_MESSAGE_POPUP");
    EXPECT_EQ(facebook.signOuts, 1);  // signed out before the login
}

TEST_F(SignIn, SwitchesPushTopicsAndEvents) {
    SDKHelper::InitFakeLoggedIn();
    EXPECT_TRUE(SDKHelper::IsLoggedIn("GC"));
    SDKHelper::FakeDisconnect("GG");
    SDKHelper::FakeDisconnect("GC");  // nothing
    EXPECT_FALSE(SDKHelper::IsLoggedIn("GG"));
    EXPECT_TRUE(SDKHelper::IsLoggedIn("AP"));
    // A second initialisation brings back the provider that was disconnected above.
    SDKHelper::InitFakeLoggedIn();
    EXPECT_TRUE(SDKHelper::IsLoggedIn("GG"));

    SDKHelper::FCM_Subscribe("push");
    SDKHelper::FCM_Subscribe("pushnight");
    SDKHelper::FCM_Unsubscribe("pushnight");
    EXPECT_EQ(push.topics, (std::set<std::string>{"push"}));
    Controllers::RecordingPushMessaging broken;
    broken.status = "UnavailableOther";
    // Bind replaces the whole set, so the sign-in providers and the UI are unset from here on as
    // well.
    SDKHelper::Bind({nullptr, nullptr, nullptr, nullptr, &broken});
    SDKHelper::FCM_Subscribe("push");  // dependencies not resolved: no effect
    EXPECT_TRUE(broken.topics.empty());

    // The category event and the joined event id share one once-key.
    SDKHelper::LogEvent("first_open", true);
    SDKHelper::LogEvent("first_open", true);
    SDKHelper::LogEvent("team", "team_inven_dia", true);
    SDKHelper::LogEvent("team_team_inven_dia", true);
    SDKHelper::LogPurchaseEvent("daily", "pack_1", 0);
    // Two first_open calls give one event, the two team calls give one, and the purchase gives the
    // third. ASSERT stops the test here, since the checks below index up to events[2].
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].type, "team_inven_dia");
    EXPECT_EQ(events[2].name, "Purchase");
    EXPECT_EQ(events[2].type, "daily");
    // A price of zero is still sent, as text, and the pairs keep this order.
    EXPECT_EQ(events[2].values,
              (std::vector<std::pair<std::string, std::string>>{{"item", "pack_1"}, {"price", "0"}, {"currency", "USD"}}));
}

}  // namespace
