// The local chat server with the client's chat managers: two players log in and join a channel,
// the channel's history comes first, a message reaches both with the sender's id and a new guid,
// and a message on a channel the sender did not join, or too long, goes nowhere and is refused
// to its sender.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ChatRelayServer.h"
#include "LoopbackChatServer.h"
#include "game/backend/chat/ChatManager.h"

namespace {

using namespace Q407::Backend::Chat;
using ChatTest::WaitFor;

struct Player {
    ChatManager manager;
    std::vector<ChatMsgInChannel> got;

    Player(const std::string& userID, const std::shared_ptr<const ChatServer>& server) {
        manager.Start();
        manager.EnsureChannels(userID, "KEY", {ChannelInfo{server, *server->ChannelID()}});
    }
    // Frames until pred holds, keeping every message received.
    bool Until(const std::function<bool()>& pred) {
        return WaitFor([&] {
            manager.Update(0.016);
            while (auto m = manager.ReceiveChatMessage()) got.push_back(*m);
            return pred();
        });
    }
};

TEST(ChatRelayServer, RelaysAMessageToEveryoneOnItsChannelAfterItsHistory) {
    zrtools::ChatRelayServer relay(0, {{"lang_en_1", "gu-npc-01", "earlier"}, {"server_1", "gu-npc-02", "elsewhere"}});
    const auto lang = std::make_shared<ChatServer>(ChatServer{"lang", "en", 1, "127.0.0.1", relay.Port(), true});
    Player a("gu-a", lang), b("gu-b", lang);
    ASSERT_TRUE(a.Until([&] { return a.manager.IsChannelOpen("lang_en_1"); }));
    ASSERT_TRUE(b.Until([&] { return b.manager.IsChannelOpen("lang_en_1"); }));
    // Each got the channel's history on joining, and only that channel's.
    ASSERT_TRUE(a.Until([&] { return a.got.size() == 1; }));
    // b's history also says the relay has taken b's join: a message sent before that would pass
    // b by (the two connections reach the relay in either order).
    ASSERT_TRUE(b.Until([&] { return b.got.size() == 1; }));
    EXPECT_EQ(a.got[0].Message().msg, "earlier");
    EXPECT_EQ(a.got[0].Message().userID, "gu-npc-01");

    ASSERT_TRUE(a.manager.SendChatMessage("lang_en_1", "hi <b>all</b>"));
    ASSERT_TRUE(b.Until([&] { return b.got.size() == 2; }));
    ASSERT_TRUE(a.Until([&] { return a.got.size() == 2; }));
    for (const Player* p : {&a, &b}) {
        const auto& m = p->got[1].Message();
        EXPECT_EQ(p->got[1].Channel(), "lang_en_1");
        EXPECT_EQ(m.msg, "hi <b>all</b>");  // relayed as sent: the screens show it as plain text
        EXPECT_EQ(m.userID, "gu-a");         // the sender's login id, whatever the message says
        EXPECT_NE(m.guid, a.got[0].Message().guid);
        EXPECT_FALSE(m.date.empty());
    }
    EXPECT_EQ(a.got[1].Message().guid, b.got[1].Message().guid);

    // A channel the sender did not join, a message over the bound: the relay refuses them to the
    // sender, by name, and relays nothing.
    ASSERT_TRUE(a.manager.GetClientForChannel("lang_en_1")->SendMessage("server_1", "chat", TcpFormat::Message::ChatMessage("x")));
    ASSERT_TRUE(a.manager.SendChatMessage("lang_en_1", std::string(zrtools::ChatRelayServer::MaxMessageBytes + 1, 'x')));
    ASSERT_TRUE(a.Until([&] { return a.manager.RefusedCount() == 2; }));
    ASSERT_TRUE(a.manager.SendChatMessage("lang_en_1", "after"));
    ASSERT_TRUE(b.Until([&] { return b.got.size() == 3; }));
    EXPECT_EQ(b.got[2].Message().msg, "after");
    EXPECT_EQ(relay.Relayed(), 2u);
    EXPECT_EQ(b.manager.RefusedCount(), 0u);
}

}  // namespace
