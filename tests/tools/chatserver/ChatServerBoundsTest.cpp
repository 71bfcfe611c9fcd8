// What the local chat server holds over all its peers: connections past the bound in all or from
// one address are refused and counted, the unsent bytes of every peer together stay within their
// bound, a join's history replay never drops a peer that reads, and a damaged history file is
// reported entry by entry while the rest of it is read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ChatHistory.h"
#include "ChatRelayServer.h"
#include "LoopbackChatServer.h"
#include "tools/chatserver/RawChatPeer.h"

namespace {

namespace fs = std::filesystem;
using ChatTest::RawPeer;
using ChatTest::WaitFor;
using Limits = zrtools::ChatRelayServer::Limits;

std::string Chat(const std::string& channel, const std::string& msg) {
    return channel + "/chat:{\"msg\":\"" + msg + "\"}";
}

TEST(ChatServerBounds, RefusesConnectionsPastThePeerBoundsAndCountsThem) {
    zrtools::ChatRelayServer relay(0, {}, Limits{.maxPeers = 3, .maxPeersPerAddress = 2});
    const struct {
        const char* source;
        bool admitted;
    } cases[] = {
        {"127.0.0.2", true}, {"127.0.0.2", true},  {"127.0.0.2", false},  // a third from one address
        {"127.0.0.3", true}, {"127.0.0.4", false},                        // a fourth in all
    };
    std::vector<std::unique_ptr<RawPeer>> peers;
    std::size_t refused = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + (c.admitted ? " admitted" : " refused"));
        auto& peer = peers.emplace_back(std::make_unique<RawPeer>(relay.Port(), 0, c.source));
        ASSERT_TRUE(peer->Connected());
        if (c.admitted) {
            EXPECT_TRUE(peer->Enter("gu-" + std::to_string(peers.size()), "c"));
        } else {
            EXPECT_TRUE(peer->ClosedByServer());
            EXPECT_TRUE(WaitFor([&] { return relay.Refused() == refused + 1; })) << relay.Refused();
            ++refused;
        }
    }
    EXPECT_EQ(relay.Clients(), 3u);
    // A place that comes free is taken again.
    peers.front().reset();
    ASSERT_TRUE(WaitFor([&] { return relay.Clients() == 2; }));
    RawPeer again(relay.Port(), 0, "127.0.0.4");
    EXPECT_TRUE(again.Enter("gu-again", "c"));
}

// Peers that never read, each far within its own bound: together they pass the bound of all, and
// they are dropped, while the peer that reads stays.
TEST(ChatServerBounds, KeepsTheUnsentBytesOfEveryPeerTogetherWithinTheirBound) {
    zrtools::ChatRelayServer relay(0, {}, Limits{.maxQueuedBytes = 64u << 20, .maxTotalQueuedBytes = 256u << 10});
    RawPeer talker(relay.Port());
    ASSERT_TRUE(talker.Enter("gu-talker", "c"));
    std::vector<std::unique_ptr<RawPeer>> sleepers;
    for (int i = 0; i < 4; ++i) {
        sleepers.push_back(std::make_unique<RawPeer>(relay.Port(), 4096));
        ASSERT_TRUE(sleepers.back()->Enter("gu-sleeper" + std::to_string(i), "c"));
    }
    ASSERT_TRUE(WaitFor([&] { return relay.Clients() == 5; }));
    // Each sleeper's socket buffers take a few MB before anything waits in the server; 30 MB to
    // each is far past them and the bound of all, and far within a sleeper's own bound.
    const std::string big(4000, 'x');
    int sent = 0;
    while (relay.Clients() > 1 && sent < 7500) {
        for (int i = 0; i < 16; ++i) ASSERT_TRUE(talker.Send(Chat("c", big)));
        for (int i = 0; i < 16; ++i) ASSERT_TRUE(talker.Next().has_value());  // its own echoes
        sent += 16;
    }
    EXPECT_EQ(relay.Clients(), 1u) << "after " << sent << " messages";
    EXPECT_EQ(relay.Dropped(), 4u);
    ASSERT_TRUE(talker.Send(Chat("c", "still here")));
    const auto echo = talker.Next();
    ASSERT_TRUE(echo.has_value());
    EXPECT_NE(echo->find("still here"), std::string::npos);
}

// A reader that joins every channel it may, each with a full history, in one burst: it gets each
// join's answer and history whole, in order, and is not dropped. The histories together are
// several times the bound of a peer's unsent bytes.
TEST(ChatServerBounds, AJoinBurstOfFullHistoriesDropsNoReader) {
    const Limits limits;
    const std::string msg(zrtools::ChatRelayServer::MaxMessageBytes - 3, 'h');
    // A long user id fills each history to nearly its bytes as well as its count.
    const std::string user = "gu-" + std::string(900, 'n');
    std::vector<zrtools::ChatRelayServer::Seed> seeds;
    std::vector<std::string> channels;
    for (std::size_t c = 0; c < limits.maxChannelsPerPeer; ++c) {
        channels.push_back("full" + std::to_string(c));
        for (std::size_t m = 0; m < limits.maxHistoryMessages; ++m)
            seeds.push_back({channels.back(), user, std::to_string(100 + m) + msg});
    }
    ASSERT_GT(limits.maxChannelsPerPeer * limits.maxHistoryMessages * (msg.size() + user.size()),
              3 * limits.maxQueuedBytes);
    zrtools::ChatRelayServer relay(0, seeds);
    RawPeer reader(relay.Port());
    ASSERT_TRUE(reader.Send("_/login:{\"userId\":\"gu-reader\",\"sesKey\":\"K\"}"));
    ASSERT_EQ(reader.Next(), "_/login-ack");
    for (const std::string& channel : channels) ASSERT_TRUE(reader.Send("_/join:" + channel));
    for (const std::string& channel : channels) {
        ASSERT_EQ(reader.Next(), "_/join-ack:" + channel);
        for (std::size_t m = 0; m < limits.maxHistoryMessages; ++m) {
            const auto text = reader.Next();
            ASSERT_TRUE(text.has_value()) << channel << " message " << m << ", dropped " << relay.Dropped();
            EXPECT_EQ(text->rfind(channel + "/chat:", 0), 0u) << text->substr(0, 40);
            EXPECT_NE(text->find("\"msg\":\"" + std::to_string(100 + m) + "hhh"), std::string::npos)
                << channel << " " << m;
        }
    }
    EXPECT_EQ(relay.Dropped(), 0u);
    // Live messages come after the replays.
    ASSERT_TRUE(reader.Send(Chat(channels.front(), "live")));
    const auto live = reader.Next();
    ASSERT_TRUE(live.has_value());
    EXPECT_NE(live->find("\"msg\":\"live\""), std::string::npos);
}

struct TempFile {
    fs::path path;
    TempFile(const std::string& name, const std::string& text)
        : path(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".json")) {
        std::ofstream(path) << text;
    }
    ~TempFile() { fs::remove(path); }
};

TEST(ChatServerBounds, ADamagedHistoryFileIsReportedAndTheRestOfItRead) {
    const std::string good = R"({"channel":"c","userID":"gu-a","msg":"kept"})";
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> msgs;      // the messages read, in order
        std::vector<std::string> problems;  // the ends of the lines reported
    } cases[] = {
        {"a whole file", "[" + good + "," + good + "]", {"kept", "kept"}, {}},
        {"a field left out is empty", R"([{"channel":"c","msg":"no user"}])", {"no user"}, {}},
        {"a message of a number",
         "[" + good + R"(,{"channel":"c","userID":"gu-a","msg":5},)" + good + "]",
         {"kept", "kept"},
         {"entry 1: \"msg\" is not a string"}},
        {"a channel of an object",
         R"([{"channel":{},"msg":"x"},)" + good + "]",
         {"kept"},
         {"entry 0: \"channel\" is not a string"}},
        {"a user of null",
         "[" + good + R"(,{"channel":"c","userID":null,"msg":"x"}])",
         {"kept"},
         {"entry 1: \"userID\" is not a string"}},
        {"an entry of no object",
         "[" + good + ",[1,2],7]",
         {"kept"},
         {"entry 1: not an object", "entry 2: not an object"}},
        {"an object for the file", "{\"channel\":\"c\"}", {}, {"not a JSON array: no message of it is kept"}},
        {"no JSON", "[" + good + ",", {}, {"no JSON: no message of it is kept"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TempFile file("zr-chat-history", c.text);
        const zrtools::ChatHistoryFile read = zrtools::ReadChatHistory(file.path);
        std::vector<std::string> msgs;
        for (const auto& seed : read.seeds) msgs.push_back(seed.msg);
        EXPECT_EQ(msgs, c.msgs);
        ASSERT_EQ(read.problems.size(), c.problems.size());
        for (std::size_t i = 0; i < c.problems.size(); ++i)
            EXPECT_EQ(read.problems[i], file.path.string() + ": " + c.problems[i]);
        // The file is read, never written or moved.
        std::ifstream in(file.path);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
    }
    EXPECT_THROW(zrtools::ReadChatHistory("/nonexistent/history.json"), std::runtime_error);
}

}  // namespace
