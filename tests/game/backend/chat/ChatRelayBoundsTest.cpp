// What a peer can make the local chat server hold: a peer that never reads is dropped once its
// unsent frames pass the bound, joins past the channel bound are refused, a channel's history and
// the number of channels keeping one stay within theirs, and accepting goes on after the
// open-file limit was reached.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "ChatFrames.h"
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

TEST(ChatRelayBounds, DropsAPeerThatNeverReadsAndRelaysOnToTheOthers) {
    zrtools::ChatRelayServer relay(0, {}, Limits{.maxQueuedBytes = 64u << 10});
    RawPeer talker(relay.Port()), sleeper(relay.Port(), 4096);
    ASSERT_TRUE(talker.Enter("gu-talker", "c"));
    ASSERT_TRUE(sleeper.Enter("gu-sleeper", "c"));
    ASSERT_TRUE(WaitFor([&] { return relay.Clients() == 2; }));

    // The sleeper's socket buffers fill first (a few MB on loopback); what comes after waits in
    // the server until the bound drops it. 40 MB in all is far past both.
    const std::string big(4000, 'x');
    int sent = 0;
    while (relay.Clients() == 2 && sent < 10000) {
        for (int i = 0; i < 16; ++i) ASSERT_TRUE(talker.Send(Chat("c", big)));
        for (int i = 0; i < 16; ++i) ASSERT_TRUE(talker.Next().has_value());  // its own echoes
        sent += 16;
    }
    ASSERT_TRUE(WaitFor([&] { return relay.Clients() == 1; })) << "after " << sent << " messages";
    EXPECT_EQ(relay.Dropped(), 1u);

    ASSERT_TRUE(talker.Send(Chat("c", "still here")));
    const auto echo = talker.Next();
    ASSERT_TRUE(echo.has_value());
    EXPECT_NE(echo->find("still here"), std::string::npos);
}

TEST(ChatRelayBounds, RefusesAJoinPastThePeersChannelBound) {
    zrtools::ChatRelayServer relay(0, {}, Limits{.maxChannelsPerPeer = 2});
    RawPeer peer(relay.Port());
    ASSERT_TRUE(peer.Enter("gu-a", "one"));
    ASSERT_TRUE(peer.Send("_/join:two"));
    EXPECT_EQ(peer.Next(), "_/join-ack:two");
    ASSERT_TRUE(peer.Send("_/join:three"));
    EXPECT_EQ(peer.Next(), "three/join-refused:too many channels");
    // A channel joined already is no new one, and the refused one relays nothing.
    ASSERT_TRUE(peer.Send("_/join:one"));
    EXPECT_EQ(peer.Next(), "_/join-ack:one");
    ASSERT_TRUE(peer.Send(Chat("three", "x")));
    EXPECT_EQ(peer.Next(), "three/chat-refused:channel not joined");
}

TEST(ChatRelayBounds, KeepsEachChannelsHistoryAndTheChannelsKeepingOneWithinTheirBounds) {
    const std::string kilo(1000, 'k');
    // Seeds go through the same record as chat.
    std::vector<zrtools::ChatRelayServer::Seed> seeds{{"early", "gu-npc", "gone"}};
    for (int i = 0; i < 4; ++i) seeds.push_back({"bytes", "gu-npc", kilo + std::to_string(i)});
    for (int i = 0; i < 5; ++i) seeds.push_back({"count", "gu-npc", "m" + std::to_string(i)});
    seeds.push_back({"late", "gu-npc", "kept"});
    zrtools::ChatRelayServer relay(0, seeds,
                                   Limits{.maxHistoryMessages = 3, .maxHistoryBytes = 2500, .maxHistoryChannels = 3});

    const struct {
        const char* channel;
        std::vector<std::string> history;  // the messages' texts, in order
    } cases[] = {
        {"early", {}},                        // written longest ago when a fourth channel came
        {"bytes", {kilo + "2", kilo + "3"}},  // two payload texts of about 1 KB fit 2500 bytes
        {"count", {"m2", "m3", "m4"}},        // the latest three, oldest first
        {"late", {"kept"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        RawPeer peer(relay.Port());
        ASSERT_TRUE(peer.Enter("gu-reader" + std::to_string(n++), c.channel)) << c.channel;
        std::vector<std::string> got;
        while (auto text = peer.Next(std::chrono::milliseconds(300))) {
            const auto at = text->find("\"msg\":\"");
            ASSERT_NE(at, std::string::npos) << *text;
            got.push_back(text->substr(at + 7, text->find('"', at + 7) - at - 7));
        }
        EXPECT_EQ(got, c.history) << c.channel;
    }
}

// Fills the process's file descriptors up to a lowered limit and gives them back at the end.
class FullDescriptorTable {
public:
    FullDescriptorTable() {
        getrlimit(RLIMIT_NOFILE, &saved_);
        // The limit is set just past the highest descriptor open now (read from /proc, which lists
        // every one, however high), and the gaps below it are filled.
        int highest = 2;
        if (DIR* dir = ::opendir("/proc/self/fd")) {
            const int own = ::dirfd(dir);
            while (const dirent* e = ::readdir(dir)) {
                const int fd = std::atoi(e->d_name);
                if (fd != own && fd > highest) highest = fd;
            }
            ::closedir(dir);
        }
        rlimit lowered = saved_;
        lowered.rlim_cur = static_cast<rlim_t>(highest + 64);
        lowered_ = lowered.rlim_cur <= saved_.rlim_max && setrlimit(RLIMIT_NOFILE, &lowered) == 0;
        if (!lowered_) return;
        while (true) {
            const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0) break;
            fillers_.push_back(fd);
        }
    }
    // Whether the limit could be lowered and the table filled up to it.
    bool Full() const { return lowered_ && !fillers_.empty(); }
    ~FullDescriptorTable() { Release(); }
    // Frees one descriptor for the caller's own use.
    void FreeOne() {
        ::close(fillers_.back());
        fillers_.pop_back();
    }
    // The limit comes back before the descriptors do: closed under the low limit, each would for
    // a moment be the only one free.
    void Release() {
        setrlimit(RLIMIT_NOFILE, &saved_);
        for (int fd : fillers_) ::close(fd);
        fillers_.clear();
    }

private:
    rlimit saved_{};
    bool lowered_ = false;
    std::vector<int> fillers_;
};

TEST(ChatRelayBounds, AcceptsAgainAfterTheOpenFileLimitWasReached) {
    zrtools::ChatRelayServer relay(0);
    // A peer comes and goes before the descriptors run short, so that every path the server takes
    // for a connection has run once: the sanitizer's check of a virtual call looks the object's
    // type up the first time it meets it, and that lookup needs descriptors of its own (without
    // them it reports the object as corrupt).
    {
        RawPeer warm(relay.Port());
        ASSERT_TRUE(warm.Enter("gu-warm", "warm"));
    }
    ASSERT_TRUE(WaitFor([&] { return relay.Clients() == 0; }));
    bool refused = false;
    {
        FullDescriptorTable full;
        if (!full.Full()) GTEST_SKIP() << "the open-file limit cannot be lowered here";
        full.FreeOne();  // the client's own socket: the server has none left for the accept
        RawPeer first(relay.Port());
        ASSERT_TRUE(first.Connected());
        refused = WaitFor([&] { return relay.AcceptErrors() > 0; }, std::chrono::seconds(10));
        full.Release();
        // What becomes of the connection that waited through the refusal is the system's: Linux
        // keeps it in the listen queue, other network stacks may drop it. The server must take the
        // next one either way.
    }
    RawPeer later(relay.Port());
    ASSERT_TRUE(later.Connected());
    ASSERT_TRUE(later.Enter("gu-later", "c")) << relay.AcceptErrors() << " accept errors";
    EXPECT_TRUE(WaitFor([&] { return relay.Clients() == 1; })) << relay.Clients() << " clients";
    if (!refused)
        GTEST_SKIP() << "the system gave the server a descriptor past the lowered limit: no accept was refused";
}

}  // namespace
