// The local game server's idle stack calls, as the idle reward popup sends them: an update
// brings the stack up to now, a take pays it once and empties it, and a take of nothing is
// refused.
#include "app/support/LocalServerSession.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using ZR::Proto::Json;

TEST(FakeServerIdleStack, AnUpdateThenOneTakePaysTheStackAndASecondTakeIsRefused) {
    AppTest::LocalServerSession session;
    const Json login = session.LoginRes();
    const Json stacked = login.at("dropchest").at("idleStack");
    ASSERT_FALSE(stacked.at("valus").empty());

    const Json update = session.Post("field/updateIdleStack", Json::object()).at("funcRes");
    EXPECT_EQ(update.at("fec"), "OK");
    const Json now = update.at("idleStackUpdate");
    // The fixture's last stack time lies in the past: the stacked seconds grew.
    EXPECT_GT(now.at("stackSeconds").get<double>(), stacked.at("stackSeconds").get<double>());
    EXPECT_GT(now.at("lastStackTime").get<double>(), stacked.at("lastStackTime").get<double>());

    const Json take = session.Post("field/takeIdleStack", Json::object()).at("funcRes");
    EXPECT_EQ(take.at("fec"), "OK");
    EXPECT_EQ(take.at("dropValus"), stacked.at("valus"));
    EXPECT_EQ(take.at("heroExpAdded"), stacked.at("heroExp"));
    EXPECT_EQ(take.at("wiChanges").size(), 1u);  // the stacked gold
    EXPECT_EQ(session.Post("field/takeIdleStack", Json::object()).at("funcRes").at("fec"), "FIELD_IDLE_STACK_EMPTY");
    // The stack stays empty.
    const Json after = session.Post("field/updateIdleStack", Json::object()).at("funcRes").at("idleStackUpdate");
    EXPECT_EQ(after.at("heroExp"), 0);
}

}  // namespace
