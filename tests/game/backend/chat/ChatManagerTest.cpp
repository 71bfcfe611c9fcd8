#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/backend/chat/ChatManager.h"
#include "LoopbackChatServer.h"
#include "game/base/Log.h"

namespace {
using namespace Q407::Backend::Chat;
using ChatTest::LoopbackChatServer;
using ChatTest::WaitFor;

std::shared_ptr<const ChatServer> Record(const LoopbackChatServer& server, const std::string& category, int channelNo,
                                         const std::string& type = "") {
    return std::make_shared<ChatServer>(ChatServer{category, type, channelNo, "127.0.0.1", server.Port(), true});
}

ChannelInfo Info(const std::shared_ptr<const ChatServer>& record) { return ChannelInfo{record, *record->ChannelID()}; }

// Runs frames until pred holds.
bool FramesUntil(ChatManager& manager, const std::function<bool()>& pred) {
    return WaitFor([&] {
        manager.Update(0.016);
        return pred();
    });
}

class ChatManagerTest : public ::testing::Test {
protected:
    LoopbackChatServer playServer, langServer;
    std::shared_ptr<const ChatServer> play = Record(playServer, "server", 3);
    std::shared_ptr<const ChatServer> lang = Record(langServer, "lang", 1, "en");
    ChatManager manager;

    void SetUp() override { manager.Start(); }

    // Both channels set up and acknowledged.
    void OpenBoth() {
        manager.EnsureChannels("77", "KEY", {Info(play), Info(lang)});
        ASSERT_TRUE(WaitFor([&] { return playServer.Received().size() == 2 && langServer.Received().size() == 2; }));
        playServer.Send("_/login-ack");
        playServer.Send("_/join-ack:server_3");
        langServer.Send("_/login-ack");
        langServer.Send("_/join-ack:lang_en_1");
        ASSERT_TRUE(FramesUntil(manager, [&] { return manager.IsChannelOpen("server_3") && manager.IsChannelOpen("lang_en_1"); }));
    }
};

TEST_F(ChatManagerTest, EachServerLogsInThenJoinsAndChannelsOpenOnAcks) {
    manager.EnsureChannels("77", "KEY", {Info(play), Info(lang)});
    ASSERT_TRUE(WaitFor([&] { return playServer.Received().size() == 2 && langServer.Received().size() == 2; }));
    EXPECT_EQ(R"(_/login:{"userId":"77","sesKey":"KEY"})", playServer.Received()[0]);
    EXPECT_EQ("_/join:server_3", playServer.Received()[1]);
    EXPECT_EQ(R"(_/login:{"userId":"77","sesKey":"KEY"})", langServer.Received()[0]);
    EXPECT_EQ("_/join:lang_en_1", langServer.Received()[1]);

    // Connected but not acknowledged: closed; the join alone does not open it.
    manager.Update(0.016);
    EXPECT_FALSE(manager.IsChannelOpen("server_3"));
    EXPECT_FALSE(manager.SendChatMessage("server_3", "too early"));
    playServer.Send("_/join-ack:server_3");
    playServer.Send("_/join-ack:unknown_9");  // ignored
    playServer.Send("_/surprise");            // ignored
    playServer.Send("_/login-ack");
    ASSERT_TRUE(FramesUntil(manager, [&] { return manager.IsChannelOpen("server_3"); }));
    EXPECT_FALSE(manager.IsChannelOpen("lang_en_1"));
    EXPECT_EQ("server_3", manager.GetOpenChannelForCategory("server"));
    EXPECT_FALSE(manager.GetOpenChannelForCategory("lang"));
    ASSERT_NE(nullptr, manager.GetChannelStatusForCategory("lang"));  // open or not
    EXPECT_FALSE(manager.GetChannelStatusForCategory("lang")->Joined);
    EXPECT_EQ(play, manager.GetChannelStatusForChannel("server_3")->ServerInfo);
    EXPECT_EQ(nullptr, manager.GetClientForChannel("lang_en_1"));

    EXPECT_TRUE(manager.SendChatMessage("server_3", "hi all"));
    ASSERT_TRUE(WaitFor([&] { return playServer.Received().size() == 3; }));
    EXPECT_EQ(R"(server_3/chat:{"guid":"","userID":"","msg":"hi all","date":""})", playServer.Received()[2]);
    EXPECT_FALSE(manager.SendChatMessage("", "x"));
    EXPECT_FALSE(manager.SendChatMessage("nowhere", "x"));
}

TEST_F(ChatManagerTest, RepeatedChannelsAddNothingAndReconnectSendsLoginAndJoinsAgain) {
    OpenBoth();
    auto twin = std::make_shared<ChatServer>(*play);  // same channel on another record: skipped
    manager.EnsureChannels("77", "KEY", {Info(play), Info(lang), ChannelInfo{twin, "server_3"}});
    EXPECT_EQ(2u, manager.Clients().ClientStatuses().size());

    // A second channel on the play server's client joins at its next connection.
    manager.EnsureChannels("77", "KEY", {ChannelInfo{play, "guild_5"}});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(2u, playServer.Received().size());

    playServer.Drop();
    ASSERT_TRUE(FramesUntil(manager, [&] { return !manager.IsChannelOpen("server_3"); }));
    // Reconnect after 3 s of frame time: login once, then the joins in the order added.
    ASSERT_TRUE(WaitFor([&] {
        manager.Update(1.0);
        return playServer.Received().size() == 5;
    }));
    auto received = playServer.Received();
    EXPECT_EQ(R"(_/login:{"userId":"77","sesKey":"KEY"})", received[2]);
    EXPECT_EQ("_/join:server_3", received[3]);
    EXPECT_EQ("_/join:guild_5", received[4]);
    // The acknowledgements stay set: open again as soon as the connection is back.
    EXPECT_TRUE(FramesUntil(manager, [&] { return manager.IsChannelOpen("server_3"); }));
}

TEST_F(ChatManagerTest, OnePayloadPerClientPerFrameAndQueuesInCreationOrder) {
    OpenBoth();
    // Hand the bytes to the clients' receive path directly, so that all of them wait in the
    // clients' queues before the first frame runs.
    auto feed = [&](const std::shared_ptr<const ChatServer>& record, const std::string& text) {
        auto frame = ChatTest::Frame(text);
        manager.Clients().GetClient(record).OnReceived(frame.data(), frame.size());
    };
    for (int i = 1; i <= 3; ++i) feed(play, "server_3/chat:{\"msg\":\"p" + std::to_string(i) + "\"}");
    feed(lang, "lang_en_1/chat:{\"msg\":\"l1\"}");
    feed(lang, "lang_en_1/chat:not json");  // dropped; the next one still arrives
    feed(lang, "lang_en_1/chat:{\"msg\":\"l2\"}");

    manager.ProcessMessagedReceived();
    EXPECT_EQ("p1", manager.ReceiveChatMessage("server_3")->msg);
    EXPECT_FALSE(manager.ReceiveChatMessage("server_3"));  // p2 still waits in the client
    for (int frame = 0; frame < 3; ++frame) manager.ProcessMessagedReceived();

    // The server_3 queue was made first, so its messages come out first.
    std::vector<std::string> order;
    while (auto m = manager.ReceiveChatMessage()) order.push_back(m->Channel() + ":" + m->Message().msg);
    EXPECT_EQ((std::vector<std::string>{"server_3:p2", "server_3:p3", "lang_en_1:l1", "lang_en_1:l2"}), order);
    EXPECT_FALSE(manager.ReceiveChatMessage("never_seen"));

    // Clearing the channels keeps the messages received before.
    feed(lang, "lang_en_1/chat:{\"msg\":\"kept\"}");
    manager.Update(0.016);
    manager.ClearChannels();
    EXPECT_TRUE(manager.Clients().ClientStatuses().empty());
    EXPECT_FALSE(manager.IsChannelOpen("server_3"));
    auto kept = manager.ReceiveChatMessage();
    ASSERT_TRUE(kept);
    EXPECT_EQ("lang_en_1", kept->Channel());
    EXPECT_EQ("kept", kept->Message().msg);
}

// A server that names channels the client never joined makes no queue for them: each such
// message is dropped and counted (with a warning at the 1st, 2nd, 4th, ... drop); asking for
// such a channel finds nothing.
TEST_F(ChatManagerTest, MessagesOnChannelsTheClientDidNotJoinAreDroppedAndCounted) {
    OpenBoth();
    std::vector<std::string> warnings;
    ZR::Log::BindWarning([&](std::string_view w) { warnings.emplace_back(w); });
    auto feed = [&](const std::string& text) {
        auto frame = ChatTest::Frame(text);
        manager.Clients().GetClient(play).OnReceived(frame.data(), frame.size());
        manager.ProcessMessagedReceived();
    };
    for (int i = 0; i < 5; ++i) feed("other_" + std::to_string(i) + "/chat:{\"msg\":\"x\"}");
    feed("server_3/chat:{\"msg\":\"kept\"}");
    ZR::Log::BindWarning(nullptr);
    EXPECT_EQ(manager.DroppedUnjoinedCount(), 5u);
    EXPECT_EQ(warnings.size(), 3u);  // the 1st, 2nd and 4th
    EXPECT_FALSE(manager.ReceiveChatMessage("other_0"));
    auto kept = manager.ReceiveChatMessage();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Channel(), "server_3");
    EXPECT_FALSE(manager.ReceiveChatMessage());
}

TEST_F(ChatManagerTest, ChannelWithoutUsableAddressIsSkippedOthersAreSetUp) {
    auto bad = std::make_shared<ChatServer>(ChatServer{"lang", "ko", 1, "chat.invalid", 1, true});
    manager.EnsureChannels("77", "KEY", {ChannelInfo{bad, "lang_ko_1"}, Info(play)});
    EXPECT_EQ(nullptr, manager.GetChannelStatusForChannel("lang_ko_1"));
    ASSERT_TRUE(WaitFor([&] { return playServer.Received().size() == 2; }));
    EXPECT_EQ(1u, manager.Clients().ClientStatuses().size());
}

TEST(ChatMessageQueueTest, AFullChannelDropsItsOldestMessagesWithACountedWarning) {
    std::vector<std::string> warnings;
    ZR::Log::BindWarning([&](std::string_view line) { warnings.emplace_back(line); });
    ChatMessageQueue queue;
    const std::size_t cap = ChatMessageQueue::MaxMessagesPerChannel;
    for (std::size_t i = 0; i < cap + 5; ++i) {
        ChatMessage m;
        m.msg = "m" + std::to_string(i);
        queue.Add("c", m);
    }
    ChatMessage other;
    other.msg = "o";
    queue.Add("d", other);  // another channel is not touched
    ZR::Log::BindWarning({});
    EXPECT_EQ(queue.DroppedCount(), 5u);
    EXPECT_EQ(queue.GetQueue("c").size(), cap);
    EXPECT_EQ(queue.Take("c")->msg, "m5");
    EXPECT_EQ(queue.Take("d")->msg, "o");
    // Warnings at the 1st, 2nd and 4th drop.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[2], "ChatMessageQueue: channel c holds 1000 messages; dropped its oldest (4 dropped in all)");
}

}  // namespace
