/*
 * Covers friend pairs, daily friend points, the friend requests and the intake of chat senders,
 * mostly as seen by player "a". A pair of players shares one entity under a key built from both
 * ids, and its record names them as player 1 and player 2, so a query must first work out which
 * side the own player is on. Requests are answered by scripted replies; an accepted one stores the
 * record and runs the callback, and writes a log entry only if the friend's player information is
 * held.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AreaFixture.h"
#include "game/backend/chat/TcpFormat.h"
#include "game/world/WorldFriends.h"

namespace {

using World::FriendConnState;
using WorldAreaTest::AreaFixture;
using ZR::Res::Friend;

// GoogleTest makes a new object for each test, so the context, the server calls and the logs start
// afresh and SetUp makes "a" the own player again.
struct FriendsTest : ::testing::Test {
    AreaFixture fx;
    void SetUp() override { SelfIs("a"); }
    // Reuses the entity marked as the own user and makes it only the first time, so a test can
    // change sides midway without ending up with two own users.
    void SelfIs(const std::string& id) {
        WorldEntity* self = World::GetUserSelf(fx.f());
        if (self == nullptr) {
            self = fx.Make();
            self->isWorldUserSelf(true);
        }
        self->ReplaceWorldUserGameUserID(id);
    }
    // Takes the state as a plain number so that a test can also pass one that maps to no known
    // state, such as 7.
    static Friend Pair(std::string uid1, std::string uid2, int32_t state) {
        Friend f;
        f.plGaUID1 = std::move(uid1);
        f.plGaUID2 = std::move(uid2);
        f.connState = state;
        return f;
    }
};

TEST_F(FriendsTest, ThePairKeyIsOrdinalWhicheverSideAsks) {
    WorldEntity* byId = World::GetFriendEntityOf(fx.f(), "b");
    // The ids are put in order before they are joined, so "a" asking for "b" and "b" asking for
    // "a" reach the same entity. The order goes by character code: "B" (66) comes before "a" (97),
    // which gives "B_a" further down.
    EXPECT_EQ(byId->worldFriendUIDKey().Value, "a_b");
    EXPECT_EQ(World::GetFriendEntity(fx.f(), Pair("a", "b", 200)), byId);
    SelfIs("b");
    EXPECT_EQ(World::GetFriendEntityOf(fx.f(), "a"), byId);
    SelfIs("B");
    EXPECT_EQ(World::GetFriendEntityOf(fx.f(), "a")->worldFriendUIDKey().Value, "B_a") << "ordinal, not case-blind";
}

TEST_F(FriendsTest, CountsPerSideAndAnEntityWithoutARecordCountsNowhere) {
    // State 100 means player 1 asked and 101 that player 2 did. As player 1, "a" has therefore
    // sent the request to "c" and received the one from "d"; in the pair with "0" the own player
    // is second, so that 100 is a received one too.
    World::UpdateFriendEntities(fx.f(), {Pair("a", "b", 200), Pair("a", "c", 100), Pair("a", "d", 101),
                                         Pair("0", "a", 100), Pair("a", "e", 7)});
    // Makes the entity without a record. It reads as None, unlike the unknown state 7 of "e",
    // which reads as NULL_VAL, and it enters none of the counts.
    World::GetFriendEntityOf(fx.f(), "z");
    EXPECT_EQ(World::GetFriendCountConnected(fx.f()), 1);
    EXPECT_EQ(World::GetFriendCountReqSent(fx.f()), 1) << "a_c: player 1 (me) asked";
    EXPECT_EQ(World::GetFriendCountReqReceived(fx.f()), 2) << "a_d and 0_a";
    EXPECT_EQ(World::GetFriendConnState(*World::GetFriendEntityOf(fx.f(), "e")), FriendConnState::NULL_VAL);
    EXPECT_EQ(World::GetFriendConnState(*World::GetFriendEntityOf(fx.f(), "z")), FriendConnState::None);
    EXPECT_NE(ContextsExtensions::GetEntityWithWorldSocialPlGaUID(fx.context, "0"), nullptr)
        << "the other player of a new record gets a social user";
}

TEST_F(FriendsTest, APointWaitsWhileTheOthersSendDayIsLaterThanMyReceiveDay) {
    fx.gameTime = 19000 * 86400.0 + 10;
    Friend record = Pair("a", "b", 200);
    // The own player "a" is player 1 here, so the two fields that matter are the day player 2 sent
    // and the day player 1 received: 19000 > 18999 means a point waits. Once both are 19000
    // nothing does.
    record.pointDaySentBy2 = 19000;
    record.pointDayRcvdBy1 = 18999;
    World::UpdateFriendEntities(fx.f(), {record});
    WorldEntity* e = World::GetFriendEntityOf(fx.f(), "b");
    EXPECT_TRUE(World::IsFriendPointSentByOtherAvail(fx.f(), *e));
    EXPECT_TRUE(World::IsFriendPointSentByOtherToday(fx.f(), *e));
    EXPECT_FALSE(World::IsFriendPointReceivedToday(fx.f(), *e));
    record.pointDayRcvdBy1 = 19000;
    // Updates the entity already made for the pair, so the pointer e stays good.
    World::UpdateFriendEntities(fx.f(), {record});
    EXPECT_FALSE(World::IsFriendPointSentByOtherAvail(fx.f(), *e));
    EXPECT_TRUE(World::IsFriendPointReceivedToday(fx.f(), *e));
    auto point = std::make_shared<ContextRecord::SocialFrPoint>();
    // The clock stands on day 19000, so the 10 points received on day 18999 are yesterday's and
    // count as 0 today.
    point->rcvDay = 18999;
    point->rcvAmt = 10;
    fx.context.SetWorldFriendFrPoint(point);
    EXPECT_EQ(World::GetFrPointReceivedToday(fx.f()), 0);
}

TEST_F(FriendsTest, ActingAsTheOtherPlayerIsRefusedOutsideTestBuilds) {
    EXPECT_THROW(World::SendFriendSendFrReq(fx.f(), "b", {}, {}, true), ZRException);
    // The refusal must come before anything is sent, not after.
    EXPECT_TRUE(fx.server.calls.empty());
    World::SendFriendSendFrReq(fx.f(), "b", {}, {});
    EXPECT_EQ(fx.server.calls.at(0).request["frGaUID"], "b");
    EXPECT_EQ(fx.server.calls.at(0).request["cheat_myGaUID"], "");
    fx.testBuild = true;
    World::SendFriendSendFrReq(fx.f(), "b", {}, {}, true);
    // The roles are swapped: the request goes out in the name of "b" and names "a" as the friend.
    EXPECT_EQ(fx.server.calls.at(1).request["frGaUID"], "a");
    EXPECT_EQ(fx.server.calls.at(1).request["cheat_myGaUID"], "b");
}

TEST_F(FriendsTest, ActionsStoreTheRepliedRecordAndLogOnlyWithKnownInformation) {
    std::string failed;
    World::SendFriendAcceptFrReq(fx.f(), "b", {}, [&](const std::string& fec) { failed = fec; });
    // Even with a usable record in the reply, the error code leads to the failure callback, and no
    // entity is made for the pair.
    fx.server.Reply(R"({"friend":{"plGaUID1":"a","plGaUID2":"b","connState":200}})", "TOO_MANY");
    EXPECT_EQ(failed, "TOO_MANY");
    EXPECT_EQ(ContextsExtensions::GetEntityWithWorldFriendUIDKey(fx.context, "a_b"), nullptr);
    int done = 0;
    World::SendFriendAcceptFrReq(fx.f(), "b", [&](const auto&) { ++done; }, {});
    fx.server.Reply(R"({"friend":{"plGaUID1":"a","plGaUID2":"b","connState":200}})");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(World::GetFriendCountConnected(fx.f()), 1);
    EXPECT_TRUE(fx.logs.empty()) << "no player information yet";
    auto info = std::make_shared<ZR::Res::PlayerInfo>();
    info->playerGUID = "P";
    info->accountGUID = "A";
    // The log needs both guids of the friend's player information, so the same kind of action that
    // logged nothing before now writes an entry.
    World::GetSocialUserEntity(fx.f(), "b")->ReplaceWorldSocialPlayerInfo(info);
    World::SendFriendUnfriend(fx.f(), "b", {}, {});
    fx.server.Reply(R"({"friend":{"plGaUID1":"a","plGaUID2":"b","connState":5}})");
    ASSERT_EQ(fx.logs.size(), 1u);
    EXPECT_EQ(fx.logs[0].name, "friend_delete");
    EXPECT_EQ(fx.logs[0].data["friend_nid"], "P");
    std::string keys;
    for (const auto& [key, value] : fx.logs[0].data.items()) keys += (keys.empty() ? "" : ",") + key;
    // The keys are joined in the order they are stored, so this checks their order as well as
    // their presence.
    EXPECT_EQ(keys, "_time,nid,gnid,server_id,max_story,pl,rsn,friend_nid,friend_gnid") << "the game record's block";
}

TEST_F(FriendsTest, SendReceiveAllStoresEverythingAndLogsOnlyWhenAFriendIsKnown) {
    int done = 0;
    World::CallFriendSendRcvAllPoints(fx.f(), [&](const auto&) { ++done; });
    fx.server.Reply(R"({"friends":[{"plGaUID1":"a","plGaUID2":"b","connState":200}],"frPoint":{"rcvDay":3,"rcvAmt":2},"pointAdded":2})");
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(fx.logs.empty());
    // The reply's point record goes into the context and its friends into pair entities, although
    // nothing was logged.
    EXPECT_EQ(fx.context.worldFriendFrPoint().Value->rcvAmt, 2);
    EXPECT_EQ(World::GetFriendCountConnected(fx.f()), 1);
    World::SendFriendQueryFriends(fx.f(), [&](const auto&) { ++done; });
    fx.server.Reply("{}", "ERR");
    EXPECT_EQ(done, 1) << "a refused list call calls nothing back";
}

TEST_F(FriendsTest, ChatSendersAreCheckedBeforeTheyBecomeSocialUsers) {
    using Q407::Backend::Chat::TcpFormat::ChatMsgInChannel;
    auto message = [](std::string guid, std::string userID) {
        Q407::Backend::Chat::TcpFormat::Message::ChatMessage m("hi");
        m.guid = std::move(guid);
        m.userID = std::move(userID);
        return std::make_shared<ChatMsgInChannel>("ch", m);
    };
    EXPECT_TRUE(World::TakeReceivedChatMessage(fx.f(), message("g1", "peer_1")));
    EXPECT_FALSE(World::TakeReceivedChatMessage(fx.f(), message("g1", "peer_2"))) << "a guid already held";
    EXPECT_EQ(ContextsExtensions::GetEntityWithWorldChatGuid(fx.context, "g1")->worldChatMessage().Value->Message().userID,
              "peer_1");
    // Both odd ids, one of 65 characters and one with a quote and a brace, still let the message
    // in. What they must not do is enter the list of users to query, where "peer_1" stays alone.
    EXPECT_TRUE(World::TakeReceivedChatMessage(fx.f(), message("g2", std::string(65, 'x'))));
    EXPECT_TRUE(World::TakeReceivedChatMessage(fx.f(), message("g3", "bad id\"}")));
    EXPECT_EQ(World::GetSocialUsersToQuery(fx.f()), std::vector<std::string>{"peer_1"});
    // Seventy more ids on top of "peer_1" exceed one query, so the list is cut at the limit
    // instead of growing with the queue.
    for (int i = 0; i < 70; ++i) World::TriggerSocialUserQuery(fx.f(), "u" + std::to_string(i));
    EXPECT_EQ(World::GetSocialUsersToQuery(fx.f()).size(), World::MaxPlayerInfosPerQuery);
}

}  // namespace
