// The account status query of the start-up never waits without a word: an account the server
// no longer knows, or a reply that cannot be read, ends in a message whose OK asks again, and
// a stored record without guid or pass key takes the road of a device without an account.
#include "StartFakes.h"

#include "game/backend/support/LogLines.h"

#include <gtest/gtest.h>

namespace {

using namespace starttest;
using Start::LaunchState;
using Start::QueryAccountStatusState;

QueryAccountStatusState AccountState(Rig& rig) { return rig.context.startQueryAccountStatusState().Value; }

// Runs the rig with a stored account up to its first account status query.
void ToAccountQuery(Rig& rig) {
    rig.RunTo(LaunchState::PendServerStatus);
    rig.Frame();
    rig.AnswerStatus(true, true);
    rig.RunTo(LaunchState::QueryAccountStatus);
    rig.Frame();
}

TEST(AccountFailures, AFailedAccessIsShownAndOKAsksAgain) {
    struct Case {
        const char* name;
        std::function<void(FakeServer&)> answer;
        const char* logged;
    };
    const Case cases[] = {
        {"the server no longer knows the account",
         [](FakeServer& s) { s.Answer("account/access", "INVALID_ACCOUNT"); }, "Account access failed: INVALID_ACCOUNT"},
        {"a reply that cannot be read",
         [](FakeServer& s) { s.AnswerText("account/access", "OK", R"({"funcRes":{"fec":"OK","acc)"); },
         "Account access failed: UNREADABLE_REPLY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zrtest::LogLines log;
        Rig rig;
        rig.accounts.Store("dev", "g1", "pk", "s1", "KR");
        ToAccountQuery(rig);
        ASSERT_EQ(rig.server.pending.size(), 1u);
        EXPECT_EQ(rig.server.pending.front().request.value("guid", std::string()), "g1");
        c.answer(rig.server);
        EXPECT_EQ(AccountState(rig), QueryAccountStatusState::QueryFailed);
        ASSERT_EQ(rig.popup.shown.size(), 1u);
        EXPECT_EQ(rig.popup.shown[0].text, "SVRERR_POPUP_TITLE: SVRERR_POPUP_MSG_ACCOUNT");
        EXPECT_TRUE(log.Mention(c.logged));
        EXPECT_TRUE(log.Of("error").empty());
        const auto sent = rig.server.sent.size();
        rig.Frame(3);  // the message is up: nothing is sent until it is answered
        EXPECT_EQ(rig.server.sent.size(), sent);
        EXPECT_TRUE(rig.accounts.HasAccInfoSaved());  // the stored account stays

        rig.popup.shown[0].actions.at(0)();
        EXPECT_EQ(rig.State(), LaunchState::QueryAccountStatus);
        rig.Frame();
        ASSERT_EQ(rig.server.pending.size(), 1u);
        rig.server.Answer("account/access", "OK", {{"account", Rig::Account("g1")}});
        rig.Frame();
        EXPECT_EQ(rig.State(), LaunchState::PendGameData);
    }
}

TEST(AccountFailures, AStoredRecordWithoutGuidTakesTheRoadOfANewDevice) {
    struct Case {
        const char* name;
        const char* guid;
        const char* passKey;
    };
    const Case cases[] = {{"no guid", "", "pk"}, {"no pass key", "g1", ""}, {"nothing", "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zrtest::LogLines log;
        Rig rig;
        rig.accounts.Store("dev", c.guid, c.passKey, "", "");
        rig.RunTo(LaunchState::PendLocationInfo);
        ASSERT_EQ(rig.State(), LaunchState::PendLocationInfo);  // asked where the device is, as a new one
        EXPECT_TRUE(log.Mention("The stored device account has no guid or pass key"));
        rig.downloads.location(true, std::string("KR"));
        rig.RunTo(LaunchState::PendServerStatus);
        rig.Frame();
        rig.AnswerStatus(true, true);
        rig.RunTo(LaunchState::PendPolicy);
        EXPECT_EQ(rig.State(), LaunchState::PendPolicy);
        EXPECT_EQ(std::count(rig.server.sent.begin(), rig.server.sent.end(), "account/access"), 0);
    }

    // Already past the location step when the record turns out unusable (it was replaced
    // while the launch ran): the status query makes no access call either.
    Rig rig;
    rig.accounts.Store("dev", "g1", "pk", "s1", "KR");
    rig.RunTo(LaunchState::PendServerStatus);
    rig.Frame();
    rig.AnswerStatus(true, true);
    rig.RunTo(LaunchState::QueryAccountStatus);
    rig.accounts.Store("dev", "", "", "", "");
    rig.Frame();
    EXPECT_EQ(rig.State(), LaunchState::PendPolicy);
    EXPECT_EQ(std::count(rig.server.sent.begin(), rig.server.sent.end(), "account/access"), 0);
}

}  // namespace
