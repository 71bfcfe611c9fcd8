// The local game server's mail and friend calls over the account: a mail received once, with
// its valuables in the change lists and the next login; receive-all leaving what cannot be
// received; the read and delete marks; the refusals changing nothing; and a friend request sent,
// then a received one accepted, with the refusals of the request calls; a notice the server
// publishes beside a chat server received once.
#include "FakeGameServer.h"
#include "game/services/support/ServerPlayer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace {

using json = nlohmann::json;

// A new player of the fixture account speaking to the server as the client does.
using SocialPlayer = zrtest::ServerPlayer;

zrtools::FakeGameServer::Options SocialOptions() {
    zrtools::FakeGameServer::Options o;
    o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    o.repliesDir = ZR_FIXTURES_DIR + "/server";
    return o;
}

json StateOf(const json& login, const std::string& id) {
    for (const json& s : login["msgmgr"]["arrMsgStates"])
        if (s["msgID"] == id) return s;
    return json();
}

std::int64_t Held(const json& login, const std::string& itemID) {
    for (const json& i : login["inven"]["items"])
        if (i["itemID"] == itemID) return i["now"].get<std::int64_t>();
    return -1;
}

TEST(FakeServerSocial, AMailIsReceivedOnceWithItsValuablesAndTheRefusalsChangeNothing) {
    zrtools::FakeGameServer server(SocialOptions());
    SocialPlayer p(server);
    const json before = p.Login();
    // The list answers the mails as new-mail entries with their states.
    const json list = p.Func("message/listDropBox", json::object());
    ASSERT_EQ(list["fec"], "OK");
    int mails = 0;
    for (const json& c : list["wiChanges"]) mails += c["keys"][0] == "msg" ? 1 : 0;
    EXPECT_EQ(mails, 4);

    const json got = p.Func("message/rcvMsg", {{"msgType", "mailto1"}, {"msgGUID", "m-0003"}, {"goHashMTA", ""}});
    ASSERT_EQ(got["fec"], "OK");
    EXPECT_EQ(got["addValuResults"].size(), 2u);
    bool item = false, gold = false;
    for (const json& c : got["wiChanges"]) {
        item = item || (c["keys"] == json{"item", "HOLY_BRANCH"} && c["deltaItem"]["delta"] == 5);
        gold = gold || c["keys"] == json{"currency", "gold"};
    }
    EXPECT_TRUE(item && gold);
    const json after = p.Login();
    EXPECT_EQ(Held(after, "HOLY_BRANCH"), Held(before, "HOLY_BRANCH") + 5);
    EXPECT_GT(StateOf(after, "m-0003")["rcvT"].get<double>(), 0);

    // Refusals, each leaving the account as it was.
    const struct {
        const char* cmd;
        json prm;
        const char* fec;
    } refusals[] = {
        {"message/rcvMsg", {{"msgType", "mailto1"}, {"msgGUID", "m-0003"}}, "MESSAGE_RCV_INVALID_GUID"},  // received already
        {"message/rcvMsg", {{"msgType", "mailto1"}, {"msgGUID", "m-0002"}}, "MESSAGE_RCV_INVALID_GUID"},  // nothing to receive
        {"message/rcvMsg", {{"msgType", "mailto1"}, {"msgGUID", "m-9999"}}, "MESSAGE_RCV_INVALID_GUID"},
        {"message/rcvMsg", {{"msgType", "mailto1"}, {"msgGUID", "m-0001"}}, "MESSAGE_RCV_EXPIRED"},
        {"message/rcvMsg", {{"msgType", "mailnoti"}, {"msgGUID", "open-1"}}, "MESSAGE_RCV_CONTOPEN_INVALID_OPENID"},
        {"message/readMsg", {{"msgType", "mailto1"}, {"msgGUID", "m-9999"}}, "MESSAGE_READ_INVALID_GUID"},
        {"message/rcvAllMailTo1", {{"msgGUIDs", json::array()}}, "INVALID_PARAM"},
        {"message/delMsgs", {{"msgGUIDs", {1, 2}}}, "INVALID_PARAM"},
    };
    for (const auto& r : refusals) EXPECT_EQ(p.Func(r.cmd, r.prm)["fec"], r.fec) << r.cmd << " " << r.prm.dump();
    EXPECT_EQ(Held(p.Login(), "HOLY_BRANCH"), Held(after, "HOLY_BRANCH"));
}

TEST(FakeServerSocial, ReceiveAllTakesWhatCanBeReceivedAndTheMarksStay) {
    zrtools::FakeGameServer server(SocialOptions());
    SocialPlayer p(server);
    // The expired, the received and the valuable-free mails are left out of the answer.
    const json all = p.Func("message/rcvAllMailTo1", {{"msgGUIDs", {"m-0001", "m-0002", "m-0003", "m-0004"}}});
    ASSERT_EQ(all["fec"], "OK");
    EXPECT_EQ(all["rcvdMsgs"], (json{"m-0003"}));
    ASSERT_EQ(p.Func("message/readMsg", {{"msgType", "mailto1"}, {"msgGUID", "m-0003"}})["fec"], "OK");
    ASSERT_EQ(p.Func("message/delMsgs", {{"msgGUIDs", {"m-0002", "m-0004"}}})["fec"], "OK");
    const json login = p.Login();
    EXPECT_GT(StateOf(login, "m-0003")["readT"].get<double>(), 0);
    EXPECT_GT(StateOf(login, "m-0002")["delT"].get<double>(), 0);
    // Deleted mail is no longer listed.
    int listed = 0;
    const json list = p.Func("message/listDropBox", json::object());
    for (const json& c : list["wiChanges"]) listed += c["keys"][0] == "msg" ? 1 : 0;
    EXPECT_EQ(listed, 2);
}

std::int64_t Diamonds(const json& login) { return login["vault"]["crns"]["diamond"]["now"].get<std::int64_t>(); }

TEST(FakeServerSocial, APublishedNoticeIsReceivedOnceAndOnlyBesideAChatServer) {
    // Without a chat server no document publishes the notices.
    {
        zrtools::FakeGameServer server(SocialOptions());
        SocialPlayer p(server);
        EXPECT_EQ(
            p.Func("message/rcvMsg",
                   {{"msgType", "mailnoti"}, {"msgGUID", "MailToAll@welcome"}, {"goHashMTA", "c4a7e1905b3d"}})["fec"],
            "MESSAGE_RCV_CONTOPEN_INVALID_OPENID");
    }
    zrtools::FakeGameServer::Options o = SocialOptions();
    o.chatPort = 4999;
    zrtools::FakeGameServer server(o);
    SocialPlayer p(server);
    const json before = p.Login();
    const json refused[][2] = {
        // Another document's hash, a notice the document does not publish, one without valuables.
        {{{"msgType", "mailnoti"}, {"msgGUID", "MailToAll@welcome"}, {"goHashMTA", "other"}},
         "MESSAGE_RCV_CONTOPEN_VALIDATE_FAIL"},
        {{{"msgType", "mailnoti"}, {"msgGUID", "MailToAll@nothing"}, {"goHashMTA", "c4a7e1905b3d"}},
         "MESSAGE_RCV_CONTOPEN_INVALID_OPENID"},
        {{{"msgType", "mailnoti"}, {"msgGUID", "MailToAll@update"}, {"goHashMTA", "c4a7e1905b3d"}},
         "MESSAGE_RCV_INVALID_GUID"},
    };
    for (const auto& r : refused) EXPECT_EQ(p.Func("message/rcvMsg", r[0])["fec"], r[1]) << r[0].dump();
    EXPECT_EQ(p.Login(), before);

    const json welcome = {{"msgType", "mailnoti"}, {"msgGUID", "MailToAll@welcome"}, {"goHashMTA", "c4a7e1905b3d"}};
    const json got = p.Func("message/rcvMsg", welcome);
    ASSERT_EQ(got["fec"], "OK");
    ASSERT_EQ(got["addValuResults"].size(), 1u);
    EXPECT_EQ(got["addValuResults"][0]["valuObj"]["CRN"]["amount"], 100);
    const json after = p.Login();
    EXPECT_EQ(Diamonds(after), Diamonds(before) + 100);
    EXPECT_GT(StateOf(after, "MailToAll@welcome")["rcvT"].get<double>(), 0);
    // Once only.
    EXPECT_EQ(p.Func("message/rcvMsg", welcome)["fec"], "MESSAGE_RCV_INVALID_GUID");
    EXPECT_EQ(Diamonds(p.Login()), Diamonds(after));
}

int StateWith(const json& friends, const std::string& other) {
    for (const json& f : friends)
        if (f["plGaUID1"] == other || f["plGaUID2"] == other) return f["connState"].get<int>();
    return 0;
}

TEST(FakeServerSocial, AFriendRequestIsSentAndAReceivedOneAcceptedWithTheRequestRefusals) {
    zrtools::FakeGameServer server(SocialOptions());
    SocialPlayer p(server);
    // A recommendation gets a request; the reply names the pair with the player on side 1.
    const json sent = p.Func("friend/sendFrReq", {{"frGaUID", "gu-npc-05"}});
    ASSERT_EQ(sent["fec"], "OK");
    EXPECT_EQ(sent["friend"]["connState"], 100);
    EXPECT_EQ(sent["friend"]["plGaUID2"], "gu-npc-05");
    EXPECT_NE(sent["friend"]["plGaUID1"], "$self");
    // The fixture's request from gu-npc-04 accepted.
    const json accepted = p.Func("friend/acceptFrReq", {{"frGaUID", "gu-npc-04"}});
    ASSERT_EQ(accepted["fec"], "OK");
    EXPECT_EQ(accepted["friend"]["connState"], 200);
    const json friends = p.Func("friend/queryFriends", json::object())["friends"];
    EXPECT_EQ(StateWith(friends, "gu-npc-05"), 100);
    EXPECT_EQ(StateWith(friends, "gu-npc-04"), 200);

    const struct {
        const char* cmd;
        const char* other;
        const char* fec;
    } refusals[] = {
        {"friend/sendFrReq", "gu-npc-01", "ALREADY_FRIEND"},
        {"friend/sendFrReq", "gu-npc-03", "ALREADY_SENT"},
        {"friend/sendFrReq", "gu-nobody", "FRIEND_USER_NOT_FOUND"},
        {"friend/acceptFrReq", "gu-npc-03", "FRIEND_REQ_NOT_FOUND"},  // sent by the player, not received
        {"friend/cancelFrReq", "gu-npc-01", "FRIEND_REQ_NOT_FOUND"},
        {"friend/unfriend", "gu-npc-05", "FRIEND_NOT_FOUND"},
    };
    for (const auto& r : refusals) EXPECT_EQ(p.Func(r.cmd, {{"frGaUID", r.other}})["fec"], r.fec) << r.cmd << " " << r.other;
    EXPECT_EQ(p.Func("friend/queryFriends", json::object())["friends"], friends);

    // Cancelled by the player (side 1) and ended friendships carry their side's state.
    EXPECT_EQ(p.Func("friend/cancelFrReq", {{"frGaUID", "gu-npc-05"}})["friend"]["connState"], 1);
    EXPECT_EQ(p.Func("friend/unfriend", {{"frGaUID", "gu-npc-04"}})["friend"]["connState"], 5);
    // The recommendations leave out friends and pending requests.
    const json reco = p.Func("friend/refreshFrRecoV2", json::object())["frReco"]["plGaUIDs"];
    for (const char* id : {"gu-npc-01", "gu-npc-02", "gu-npc-03"}) EXPECT_EQ(std::find(reco.begin(), reco.end(), id), reco.end()) << id;
    EXPECT_NE(std::find(reco.begin(), reco.end(), "gu-npc-05"), reco.end());
    // Search by nickname; an empty keyword is refused.
    const json found = p.Func("friend/search", {{"keyword", "Esm"}});
    ASSERT_EQ(found["plInfos"].size(), 1u);
    EXPECT_EQ(found["plInfos"][0]["plGaUID"], "gu-npc-05");
    EXPECT_EQ(p.Func("friend/search", {{"keyword", ""}})["fec"], "INVALID_PARAM");
}

// Friendship points: one a day each way; a waiting point is taken once, as a point item, and
// counted in the day's received points; send-and-receive-all does what is left of both.
TEST(FakeServerSocial, FriendPointsGoOnceADayEachWay) {
    zrtools::FakeGameServer server(SocialOptions());
    SocialPlayer p(server);
    const std::int64_t before = Held(p.Login(), "FRIEND_POINT");
    // gu-npc-02 sent a point that is waiting; gu-npc-01 has sent none.
    const json got = p.Func("friend/receiveFrPoint", {{"frGaUID", "gu-npc-02"}});
    ASSERT_EQ(got["fec"], "OK");
    ASSERT_EQ(got["addValuResults"].size(), 1u);
    EXPECT_EQ(got["addValuResults"][0]["valuObj"]["ITM"]["itemID"], "FRIEND_POINT");
    EXPECT_EQ(got["frPoint"]["rcvAmt"], 1);
    const int today = got["frPoint"]["rcvDay"].get<int>();
    EXPECT_EQ(got["friend"]["pointDayRcvdBy1"], today);
    const json sent = p.Func("friend/sendFrPoint", {{"frGaUID", "gu-npc-01"}});
    ASSERT_EQ(sent["fec"], "OK");
    EXPECT_EQ(sent["friend"]["pointDaySentBy1"], today);

    const struct {
        const char* cmd;
        const char* other;
        const char* fec;
    } refusals[] = {
        {"friend/sendFrPoint", "gu-npc-01", "FRIEND_POINT_ALREADY_SENT"},
        {"friend/sendFrPoint", "gu-npc-03", "FRIEND_NOT_FOUND"},  // a pending request, no friend
        {"friend/receiveFrPoint", "gu-npc-02", "FRIEND_POINT_NOT_SENT"},  // taken already: none waits
        {"friend/receiveFrPoint", "gu-npc-01", "FRIEND_POINT_NOT_SENT"},
        {"friend/receiveFrPoint", "gu-nobody", "FRIEND_NOT_FOUND"},
    };
    for (const auto& r : refusals) EXPECT_EQ(p.Func(r.cmd, {{"frGaUID", r.other}})["fec"], r.fec) << r.cmd << " " << r.other;

    // Only gu-npc-02 still waits for a point from the player; nothing is left to take.
    const json all = p.Func("friend/sendRcvAllFrPoints", json::object());
    ASSERT_EQ(all["fec"], "OK");
    ASSERT_EQ(all["friends"].size(), 1u);
    EXPECT_EQ(all["friends"][0]["plGaUID2"], "gu-npc-02");
    EXPECT_EQ(all["friends"][0]["pointDaySentBy1"], today);
    EXPECT_EQ(all["pointAdded"], 0);
    EXPECT_EQ(p.Func("friend/sendRcvAllFrPoints", json::object())["friends"].size(), 0u);
    const json login = p.Login();
    EXPECT_EQ(Held(login, "FRIEND_POINT"), std::max<std::int64_t>(before, 0) + 1);
    EXPECT_EQ(login["social"]["frPoint"]["rcvAmt"], 1);
}

}  // namespace
