/*
 * Exercises the state of mails and the server calls that receive a mail or take a one-time reward.
 * A mail's content and its read, received and deleted times are fetched separately under the same
 * guid, and several rules need both. The server tests make a call, look at what changed at once,
 * and only then let the fixture's server reply, since the callbacks and the undoing of a refused
 * change run on the reply.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AreaFixture.h"
#include "game/world/WorldMail.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace {

using WorldAreaTest::AreaFixture;

ZR::GameOpera::ContOpenQueries NoOpenings() { return ZR::GameOpera::ContOpenQueries({}); }

// Adds only the content. No state is created here, so a test decides for itself whether a mail has
// one by asking for it.
WorldEntity* Mail(AreaFixture& fx, const std::string& guid, bool withValuables) {
    WorldEntity* e = World::GetMessageEntity(fx.f(), guid);
    // A mail without valuables gets an empty list, not a null pointer, so emptiness is what tells
    // the two kinds apart.
    auto valuables = std::make_shared<ContextRecord::MessageValuables>();
    if (withValuables) {
        auto gold = std::make_shared<ZR::Types::Valu::ValuObj>();
        gold->category = "CRN";
        gold->CRN = ZR::Types::Valu::ValuCRN{"gold", 10};
        valuables->push_back(gold);
    }
    e->AddWorldMessageValue(World::Message::MsgType::mailto1, "", "", "", "", valuables, "t", "b", 0, 0, false);
    return e;
}

TEST(MailTest, ReadyToDeleteNeedsTheValuablesReceivedOrAMailWithoutThemRead) {
    AreaFixture fx;
    auto queries = NoOpenings();
    Mail(fx, "withValu", true);
    Mail(fx, "plain", false);
    WorldEntity* withValu = World::GetMsgStateEntity(fx.f(), "withValu");
    WorldEntity* plain = World::GetMsgStateEntity(fx.f(), "plain");
    EXPECT_EQ(World::GetMsgStateEntity(fx.f(), "plain"), plain);
    EXPECT_FALSE(World::IsMsgStateRead(*plain) || World::IsMsgStateReceived(*plain) || World::IsMsgStateDeleted(*plain));
    // The content is fetched anew for each check because it depends on the state: once the deleted
    // time is set, the same call returns nothing.
    auto content = [&](WorldEntity* s) { return World::GetMessageForMsgState(fx.f(), *s, queries, ""); };
    World::SetMsgStateReadT(*withValu, 100);
    EXPECT_FALSE(World::IsMsgStateReadyToDelete(*withValu, content(withValu))) << "read, valuables not received";
    World::SetMsgStateRcvT(*withValu, 101);
    EXPECT_TRUE(World::IsMsgStateReadyToDelete(*withValu, content(withValu)));
    EXPECT_FALSE(World::IsMsgStateReadyToDelete(*plain, content(plain)));
    World::SetMsgStateReadT(*plain, 100);
    EXPECT_TRUE(World::IsMsgStateReadyToDelete(*plain, content(plain)));
    World::SetMsgStateDelT(*plain, 102);
    EXPECT_FALSE(World::IsMsgStateReadyToDelete(*plain, content(plain))) << "deleted";
    EXPECT_FALSE(content(plain)) << "a deleted state shows nothing";
    EXPECT_EQ(plain->worldMsgMgrMsgState().ReadTime, 100) << "each setter keeps the other times";
    // A state can exist for a guid that has no message. Its content is then empty, and callers
    // must check before using it.
    WorldEntity* stray = World::GetMsgStateEntity(fx.f(), "not an open id");
    EXPECT_FALSE(content(stray));
}

// The two mails counted are noState, for which no state was ever asked, and plain, whose state has
// no times set. The plain mail counts although its list of valuables is empty.
TEST(MailTest, MailsWaitUntilReceivedOrDeletedWhateverTheirValuables) {
    AreaFixture fx;
    Mail(fx, "noState", true);
    Mail(fx, "received", true);
    Mail(fx, "deleted", true);
    Mail(fx, "plain", false);
    World::SetMsgStateRcvT(*World::GetMsgStateEntity(fx.f(), "received"), 5);
    World::SetMsgStateDelT(*World::GetMsgStateEntity(fx.f(), "deleted"), 5);
    World::GetMsgStateEntity(fx.f(), "plain");
    EXPECT_EQ(World::GetMailValuToRcvCount(fx.f()), 2);
}

TEST(MailTest, ARefusedReceiveGivesTheMailItsEarlierStateBack) {
    AreaFixture fx;
    fx.gameTime = 5000;
    Mail(fx, "m1", true);
    std::string failure;
    // The success callback fails the test if it runs, so a refusal must reach the failure callback
    // alone.
    World::CallMessageRcvMsgMailTo1(fx.f(), "m1", "HASH", [](const auto&) { FAIL(); },
                                    [&](const std::string& fec) { failure = fec; });
    // Read before the reply is given: the mail is marked as received when the call is made, which
    // is why a refusal has to undo the mark.
    WorldEntity* state = World::GetMsgStateEntity(fx.f(), "m1");
    EXPECT_TRUE(World::IsMsgStateReceived(*state)) << "marked at once";
    ASSERT_EQ(fx.server.calls.size(), 1u);
    EXPECT_EQ(fx.server.calls[0].cmd, "message/rcvMsg");
    EXPECT_EQ(fx.server.calls[0].request["msgType"], "mailto1");
    EXPECT_EQ(fx.server.calls[0].request["goHashMTA"], "HASH");
    fx.server.Reply("{}", "ALREADY_RECEIVED");
    EXPECT_EQ(failure, "ALREADY_RECEIVED");
    EXPECT_FALSE(World::IsMsgStateReceived(*state));
}

// A reply with 0 leaves the earlier count of 1 in place, and a reply with 3 replaces it. The
// caller's callback runs before the new count is stored, so it still sees 1.
TEST(MailTest, TheInAppMailCountFollowsTheCallerAndOnlyWhenAboveZero) {
    AreaFixture fx;
    fx.context.SetWorldHeroShopInAppMailCount(1);
    int seenInCallback = -1;
    auto call = [&] {
        World::CallMessageRcvMsgMailTo1(fx.f(), "m1", "", [&](const auto&) {
            seenInCallback = fx.context.worldHeroShopInAppMailCount().Value;
        }, {});
    };
    call();
    fx.server.Reply(R"({"inAppMailCount":0})");
    EXPECT_EQ(fx.context.worldHeroShopInAppMailCount().Value, 1);
    call();
    fx.server.Reply(R"({"inAppMailCount":3})");
    EXPECT_EQ(seenInCallback, 1) << "set after the callback";
    EXPECT_EQ(fx.context.worldHeroShopInAppMailCount().Value, 3);
}

// The reward is entered as taken when the call is made and removed again if the server refuses, so
// a second attempt at the same reward is possible.
TEST(MailTest, ARefusedOneTimeRewardIsNotTakenAndOnlyTheNightmareRewardIsLogged) {
    AreaFixture fx;
    fx.context.SetWorldHeroOTRTaken({});
    bool failed = false;
    World::CallTakeOneTimeReward(fx.f(), "OTR_EVENT_CONN_ACC2", {}, [&](const auto&) { failed = true; });
    EXPECT_TRUE(fx.context.worldHeroOTRTaken().Value.contains("OTR_EVENT_CONN_ACC2"));
    fx.server.Reply("{}", "NOT_AVAILABLE");
    EXPECT_TRUE(failed);
    EXPECT_FALSE(fx.context.worldHeroOTRTaken().Value.contains("OTR_EVENT_CONN_ACC2"));
    // The same reward succeeds this time, with both callbacks left empty. The log stays empty
    // after it, so the entry found below can only come from the nightmare reward.
    World::CallTakeOneTimeReward(fx.f(), "OTR_EVENT_CONN_ACC2", {}, {});
    fx.server.Reply();
    EXPECT_TRUE(fx.logs.empty());
    World::CallTakeOneTimeReward(fx.f(), "OTR_EVENT_NIGHTMARE", {}, {});
    fx.server.Reply();
    ASSERT_EQ(fx.logs.size(), 1u);
    EXPECT_EQ(fx.logs[0].name, "event_reward");
    EXPECT_EQ(fx.logs[0].data["event_type"], "2");
    EXPECT_TRUE(fx.context.worldHeroOTRTaken().Value.contains("OTR_EVENT_NIGHTMARE"));
}

}  // namespace
