// What the local chat server holds over all its peers: connections past the bound in all or from
// one address are refused and counted, and the unsent bytes of every peer together stay within
// their bound.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ChatRelayServer.h"
#include "LoopbackChatServer.h"
#include "tools/chatserver/RawChatPeer.h"

namespace {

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

}  // namespace
