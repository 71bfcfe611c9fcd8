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
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace zrtools {

class ChatRelayServer {
public:
    // The longest chat text relayed, in bytes; a longer one is dropped.
    static constexpr std::size_t MaxMessageBytes = 4096;
    static constexpr std::size_t MaxHistoryPerChannel = 50;

    // A message the server holds from its start, as if it had been sent then.
    struct Seed {
        std::string channel, userID, msg;
    };

    // port 0 picks a free port. Fails with std::system_error when the port cannot be bound.
    explicit ChatRelayServer(unsigned short port = 0, const std::vector<Seed>& seeds = {});
    ~ChatRelayServer();
    ChatRelayServer(const ChatRelayServer&) = delete;
    ChatRelayServer& operator=(const ChatRelayServer&) = delete;

    int Port() const;
    // Chat messages relayed so far.
    std::size_t Relayed() const;
    // Clients connected now.
    std::size_t Clients() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zrtools
