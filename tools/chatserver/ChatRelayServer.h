#pragma once
// The local chat server: listens on 127.0.0.1 and relays chat between every client connected to
// it. A client logs in ("_/login:{userId, sesKey}", answered "_/login-ack"), joins channels
// ("_/join:<channel>", answered "_/join-ack:<channel>") and sends "<channel>/chat:{msg}"; each
// message goes to every client that joined that channel, the sender too, as
// "<channel>/chat:{guid, userID, msg, date}" with a new guid, the sender's user id and the UTC
// time. Joins before the login are dropped; a chat message that is not relayed (before the login,
// on a channel not joined, unreadable or too long) is answered "<channel>/chat-refused:<why>" to
// its sender alone; a frame that is not
// a payload text closes its connection. A client that joins a channel gets its latest messages
// first (at most MaxHistoryPerChannel, oldest first), the seeded ones among them. Runs on its own
// thread.
//
// What one peer can make the server hold is bounded (Limits): a peer whose unsent frames pass
// `maxQueuedBytes` (one that does not read) is dropped; a join past `maxChannelsPerPeer` is
// answered "<channel>/join-refused:too many channels"; a channel keeps its latest messages up to
// `maxHistoryMessages` and `maxHistoryBytes`, and at most `maxHistoryChannels` channels keep any
// (the one written longest ago loses its history first). The history a join replays is sent
// as the peer takes what came before it, and counts nothing of its texts among the peer's unsent
// bytes, so that a peer within the channel and history bounds is never dropped for joining.
//
// What the peers hold together is bounded too: at most `maxPeers` are connected, at most
// `maxPeersPerAddress` from one address (a connection past either is closed at once, and counted
// in `Refused`), and when the unsent bytes of every peer together would pass
// `maxTotalQueuedBytes` the peers with frames waiting that have taken none for the longest are
// dropped (counted in `Dropped`). An accept that fails (the open-file limit reached) is tried
// again after a short pause.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace zrtools {

// What the server holds at most (see ChatRelayServer).
struct ChatRelayLimits {
    std::size_t maxQueuedBytes = 1u << 20;
    std::size_t maxChannelsPerPeer = 16;
    std::size_t maxHistoryMessages = 50;
    std::size_t maxHistoryBytes = 256u << 10;
    std::size_t maxHistoryChannels = 256;
    std::size_t maxPeers = 512;
    std::size_t maxPeersPerAddress = 64;
    std::size_t maxTotalQueuedBytes = 64u << 20;
};

class ChatRelayServer {
public:
    // The longest chat text relayed, in bytes; a longer one is dropped.
    static constexpr std::size_t MaxMessageBytes = 4096;
    static constexpr std::size_t MaxHistoryPerChannel = ChatRelayLimits{}.maxHistoryMessages;
    using Limits = ChatRelayLimits;

    // A message the server holds from its start, as if it had been sent then.
    struct Seed {
        std::string channel, userID, msg;
    };

    // port 0 picks a free port. Fails with std::system_error when the port cannot be bound.
    explicit ChatRelayServer(unsigned short port = 0, const std::vector<Seed>& seeds = {}, Limits limits = {});
    ~ChatRelayServer();
    ChatRelayServer(const ChatRelayServer&) = delete;
    ChatRelayServer& operator=(const ChatRelayServer&) = delete;

    int Port() const;
    // Chat messages relayed so far.
    std::size_t Relayed() const;
    // Clients connected now.
    std::size_t Clients() const;
    // Clients dropped for not reading what was sent to them.
    std::size_t Dropped() const;
    // Accepts that failed and were tried again.
    std::size_t AcceptErrors() const;
    // Connections closed at once, past the bound on the peers in all or from one address.
    std::size_t Refused() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zrtools
