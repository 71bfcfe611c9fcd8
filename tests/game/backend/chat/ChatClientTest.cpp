/*
 * Runs a chat client against a loopback server on real sockets, and in one test feeds bytes
 * straight to its receive path. Connecting, losing the connection and receiving happen alongside
 * the test's thread, so the tests poll with WaitFor for a state instead of expecting it at once.
 * Payloads wait in the client's queue until the test takes them, and a new attempt after a loss
 * comes only as the test ticks the client. The last test covers the manager that keeps one client
 * for each server record.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "LoopbackChatServer.h"
#include "game/backend/chat/ChatClient.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"

namespace {
using namespace Q407::Backend::Chat;
using ChatTest::LoopbackChatServer;
using ChatTest::WaitFor;

// Collects the debug log for the duration of a test.
class DebugLogCapture {
public:
    DebugLogCapture() {
        // The handler holds this, so the capture must stay in place while bound. The view is
        // copied into a string because it need not outlive the call, and the lock is there because
        // lines can come from other threads than the test's.
        ZR::Log::BindDebug([this](std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    // An empty handler replaces the one holding this, which would otherwise remain bound after the
    // object is gone.
    ~DebugLogCapture() { ZR::Log::BindDebug({}); }
    // Returns a copy, so that a test can walk the lines while new ones are still being added.
    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Ticks the client as the frames would, until pred holds.
bool TickUntil(ChatClient& client, const std::function<bool()>& pred, double delta = 1.0) {
    // Each poll ticks first and checks second, so a pred that holds already still costs a tick.
    // The number of ticks depends on the polling; tests that count them call TickReconnectTime
    // themselves.
    return WaitFor([&] {
        client.TickReconnectTime(delta);
        return pred();
    });
}

TEST(ChatClient, ConnectsSendsAndQueuesReceivedPayloads) {
    LoopbackChatServer server;
    ChatClient client("127.0.0.1", server.Port());
    EXPECT_TRUE(client.ChatClientStopped());
    EXPECT_FALSE(client.SendMessage("c", "chat", std::string("x")));  // stopped: nothing sent

    int connectedEvents = 0;
    // Added before StartClient, so the first connection cannot be missed. The join sent from
    // inside the handler must be the first frame the server sees.
    client.AddConnectedHandler([&](ChatClient& sender, const ChatClientEventArgs& args) {
        EXPECT_EQ(&client, &sender);
        EXPECT_EQ(&client, &args.Client);
        ++connectedEvents;
        sender.SendMessage("_", "join", std::string("server_1"));
    });
    client.StartClient();
    ASSERT_TRUE(WaitFor([&] { return client.IsChannelOpen(); }));
    ASSERT_TRUE(WaitFor([&] { return server.Received().size() == 1; }));
    EXPECT_EQ("_/join:server_1", server.Received()[0]);
    EXPECT_TRUE(client.SendMessage("c", "chat", TcpFormat::Message::ChatMessage("hello")));
    ASSERT_TRUE(WaitFor([&] { return server.Received().size() == 2; }));
    // The fields left unset are written too, as empty strings.
    EXPECT_EQ(R"(c/chat:{"guid":"","userID":"","msg":"hello","date":""})", server.Received()[1]);

    // Two frames in one write and one frame split over two writes arrive in order.
    auto a = ChatTest::Frame("_/login-ack"), b = ChatTest::Frame("c/chat:{\"msg\":\"m\"}");
    std::vector<uint8_t> merged = a;
    // The first write carries all of a and three bytes of b: its two length bytes and the 'c'. The
    // rest of b follows in the second write.
    merged.insert(merged.end(), b.begin(), b.begin() + 3);
    server.SendRaw(merged);
    server.SendRaw(std::vector<uint8_t>(b.begin() + 3, b.end()));
    std::vector<Payload> got;
    // The two payloads may turn up in different polls, so got collects across them.
    ASSERT_TRUE(WaitFor([&] {
        while (auto p = client.TryGetNextMessageReceived()) got.push_back(*p);
        return got.size() == 2;
    }));
    EXPECT_EQ("login-ack", got[0].Command());
    EXPECT_EQ("{\"msg\":\"m\"}", got[1].Message());
    EXPECT_FALSE(client.TryGetNextMessageReceived());
    EXPECT_EQ(1, connectedEvents);
    client.StopClient();
    // Checked without waiting: the channel must read as closed once StopClient has returned.
    EXPECT_FALSE(client.IsChannelOpen());
}

TEST(ChatClient, LoginLineHidesTheSessionKey) {
    LoopbackChatServer server;
    DebugLogCapture log;
    ChatClient client("127.0.0.1", server.Port());
    client.StartClient();
    ASSERT_TRUE(WaitFor([&] { return client.IsChannelOpen(); }));
    ASSERT_TRUE(client.SendMessage("_", "login", TcpFormat::Message::Login("77", "S3CRET-KEY")));
    ASSERT_TRUE(WaitFor([&] { return server.Received().size() == 1; }));
    // The key must still reach the server in full; only the log leaves it out.
    EXPECT_EQ(R"(_/login:{"userId":"77","sesKey":"S3CRET-KEY"})", server.Received()[0]);
    client.StopClient();
    bool sawLine = false;
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(std::string::npos, line.find("S3CRET-KEY")) << line;
        // The whole line is compared: channel and command appear, the message body does not.
        if (line == "Q407.Backend.Chat.ChatClient sending: [_/login]") sawLine = true;
    }
    EXPECT_TRUE(sawLine);
}

TEST(ChatClient, ReconnectsAfterLossAndStopsRetryingWhenStopped) {
    LoopbackChatServer server;
    ChatClient client("127.0.0.1", server.Port());
    client.StartClient();
    ASSERT_TRUE(WaitFor([&] { return server.Connections() == 1 && client.IsChannelOpen(); }));

    // The wait is 3 s of ticked time: 1 s ticks count 3, 2, 1, 0 and the fifth connects.
    server.Drop();
    ASSERT_TRUE(WaitFor([&] { return !client.IsChannelOpen(); }));
    for (int i = 0; i < 4; ++i) client.TickReconnectTime(1.0);
    // That nothing happens cannot be polled for, so an attempt made too early gets 100 ms to show
    // itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(1, server.Connections());
    ASSERT_TRUE(TickUntil(client, [&] { return server.Connections() == 2 && client.IsChannelOpen(); }));

    // Connected again: further ticks ask to connect and are refused, nothing new happens.
    for (int i = 0; i < 10; ++i) client.TickReconnectTime(1.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(2, server.Connections());

    // Lost again and stopped during the wait: no more attempts, however long it ticks.
    server.Drop();
    ASSERT_TRUE(WaitFor([&] { return !client.IsChannelOpen(); }));
    // One tick takes the wait from 3 to 2, so the stop falls in the middle of the countdown. The
    // twenty ticks after it are far more than the five an attempt needs.
    client.TickReconnectTime(1.0);
    client.StopClient();
    for (int i = 0; i < 20; ++i) client.TickReconnectTime(1.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(2, server.Connections());
    EXPECT_TRUE(client.ChatClientStopped());
}

TEST(ChatClient, RefusedConnectionIsRetriedUntilTheServerListens) {
    // The server holds its port from the start (no other program can take it) and refuses
    // connections until it listens.
    LoopbackChatServer server(0, LoopbackChatServer::Start::BoundOnly);
    ChatClient client("127.0.0.1", server.Port());
    DebugLogCapture log;
    client.StartClient();
    // Let a few attempts fail first.
    auto disconnects = [&] {
        int n = 0;
        // rfind from position 0 tests for a prefix, and the bool adds 0 or 1 to the count.
        for (const auto& line : log.Lines()) n += line.rfind("Chat TCP client disconnected", 0) == 0;
        return n;
    };
    // A second disconnect proves that a failed attempt starts the wait again, not just the loss of
    // an open connection.
    ASSERT_TRUE(TickUntil(client, [&] { return disconnects() >= 2; }));
    server.Listen();
    ASSERT_TRUE(TickUntil(client, [&] { return client.IsChannelOpen(); }));
    // The kernel completes the connection before the server's accept handler counts it.
    ASSERT_TRUE(WaitFor([&] { return server.Connections() == 1; }));
    client.StopClient();
}

TEST(ChatClient, FrameCutByTheLossDoesNotRunIntoTheNextConnection) {
    LoopbackChatServer server;
    ChatClient client("127.0.0.1", server.Port());
    client.StartClient();
    ASSERT_TRUE(WaitFor([&] { return client.IsChannelOpen(); }));
    // A length of 65,535 followed by a few bytes, then the server closes mid-frame.
    server.SendRaw({0xFF, 0xFF, 'c', '/', 'x'});
    // Gives the client time to read the partial frame, so that it holds leftover bytes when the
    // connection goes.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.Drop();
    ASSERT_TRUE(WaitFor([&] { return !client.IsChannelOpen(); }));
    ASSERT_TRUE(TickUntil(client, [&] { return client.IsChannelOpen() && server.Connected(); }));
    server.Send("_/login-ack");
    std::optional<Payload> payload;
    // If the old bytes were kept, the new frame would count towards the 65,535 still awaited and
    // no payload would come out. The payload is stored inside the condition because taking it
    // removes it from the queue.
    ASSERT_TRUE(WaitFor([&] { return (payload = client.TryGetNextMessageReceived()).has_value(); }));
    EXPECT_EQ("login-ack", payload->Command());
    client.StopClient();
}

TEST(ChatClient, StartAndStopAreIdempotent) {
    LoopbackChatServer server;
    ChatClient client("127.0.0.1", server.Port());
    client.StopClient();  // stopped already: nothing
    client.StartClient();
    client.StartClient();
    ASSERT_TRUE(WaitFor([&] { return client.IsChannelOpen(); }));
    // Time for a second connection to show up, had the repeated start opened one.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(1, server.Connections());
    client.StopClient();
    client.StopClient();
    EXPECT_TRUE(client.ChatClientStopped());
}

TEST(ChatClient, AddressMustBeNumeric) {
    // The constructor itself throws, before any start: host names are not resolved and port 0 is
    // refused, while an IPv6 literal passes.
    EXPECT_THROW(ChatClient("chat.example.com", 4000), ZRException);
    EXPECT_THROW(ChatClient("127.0.0.1", 0), ZRException);
    EXPECT_NO_THROW(ChatClient("::1", 4000));
}

// A flood of payloads faster than the main thread takes them (one per frame) keeps the newest
// MaxQueuedPayloads; the dropped ones are counted and reported in one warning.
TEST(ChatClient, AFloodKeepsTheNewestPayloadsAndCountsTheDroppedOnes) {
    std::vector<std::string> warnings;
    ZR::Log::BindWarning([&](std::string_view line) { warnings.emplace_back(line); });
    ChatClient client("127.0.0.1", 1);  // never connected: the bytes go straight to the receive path
    std::vector<uint8_t> bytes;
    // 256 + 744 = 1000 payloads, m0 to m999. Dropping the 744 oldest leaves m744 to m999.
    const int sent = static_cast<int>(ChatClient::MaxQueuedPayloads) + 744;
    for (int i = 0; i < sent; ++i) {
        const auto frame = ChatTest::Frame("c/chat:m" + std::to_string(i));
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    client.OnReceived(bytes.data(), bytes.size() / 2);
    // The second length is the total less the first half, so an odd total loses no byte.
    client.OnReceived(bytes.data() + bytes.size() / 2, bytes.size() - bytes.size() / 2);
    EXPECT_EQ(client.DroppedPayloadCount(), 744u);
    std::vector<std::string> taken;
    while (auto p = client.TryGetNextMessageReceived()) taken.push_back(p->Message().value_or(""));
    // Unbound before the first ASSERT, which leaves the test on failure while the handler still
    // refers to the local vector.
    ZR::Log::BindWarning({});
    ASSERT_EQ(taken.size(), ChatClient::MaxQueuedPayloads);
    EXPECT_EQ(taken.front(), "m744");
    EXPECT_EQ(taken.back(), "m" + std::to_string(sent - 1));
    // The first half alone overflows the queue, so a warning for each OnReceived call would give
    // two lines. The single one expected carries the full count.
    EXPECT_EQ(warnings, (std::vector<std::string>{std::string(ChatClient::TypeName) +
                                                  ": the receive queue is full (256 payloads); dropped the 744 oldest"}));
}

TEST(ClientManager, OneClientPerRecordObject) {
    ClientManager manager;
    auto a = std::make_shared<ChatServer>(ChatServer{"server", "", 1, "127.0.0.1", 4000, true});
    // Equal contents but another object: clients are found by the record's pointer, not by its
    // fields.
    auto twin = std::make_shared<ChatServer>(*a);
    ChatClient& first = manager.AddClient(a);
    EXPECT_EQ(&first, &manager.AddClient(a));
    EXPECT_NE(&first, &manager.AddClient(twin));
    // The reference is used after a second client was added, so a client must keep its address as
    // the manager grows.
    EXPECT_TRUE(first.ChatClientStopped());  // adding does not start
    EXPECT_FALSE(manager.GetClientStatus(a).LoggedIn);
    EXPECT_EQ(2u, manager.ClientStatuses().size());

    auto unknown = std::make_shared<ChatServer>(*a);
    // Removing a record that was never added does nothing, whereas asking for its client throws.
    manager.RemoveClient(unknown);
    EXPECT_EQ(2u, manager.ClientStatuses().size());
    EXPECT_THROW(manager.GetClient(unknown), std::out_of_range);

    manager.RemoveClient(a);
    EXPECT_FALSE(manager.HasClient(a));
    EXPECT_TRUE(manager.HasClient(twin));
    manager.RemoveAllClients();
    EXPECT_TRUE(manager.ClientStatuses().empty());

    auto bad = std::make_shared<ChatServer>(ChatServer{"server", "", 1, "not-an-ip", 4000, true});
    EXPECT_THROW(manager.AddClient(bad), ZRException);
    // A client whose construction failed must leave no entry behind.
    EXPECT_FALSE(manager.HasClient(bad));
}

}  // namespace
