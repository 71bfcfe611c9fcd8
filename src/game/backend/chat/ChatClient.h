#pragma once
// One TCP connection to one chat server, reconnecting after every loss until stopped, and
// the table of clients, one per chat-server record.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/backend/liveops/ChatServer.h"
#include "game/backend/chat/TcpFormat.h"
#include "platform/net/ConcurrentQueue.h"
#include "platform/net/TcpClient.h"

namespace Q407::Backend::Chat {

using ZR::GameOpera::JsonObject::ChatServer;
using TcpFormat::Payload;

class ChatClient;

struct ChatClientEventArgs {
    ChatClient& Client;  // the client that connected
};

class ChatClient : public Net::TcpListener {
public:
    static constexpr double ReconnectTime = 3.0;
    // The most received payloads waiting for the main thread, which takes one per frame: a
    // flood drops the oldest (counted, and reported by TryGetNextMessageReceived).
    static constexpr size_t MaxQueuedPayloads = 256;
    static constexpr std::string_view TypeName = "Q407.Backend.Chat.ChatClient";
    using StatusHandler = std::function<void(ChatClient& sender, const ChatClientEventArgs& args)>;

    // Both fail with ZRException when the address is not a numeric IP address or the port is
    // outside 1..65535.
    explicit ChatClient(const ChatServer& server);
    ChatClient(const std::string& address, int32_t port);
    ~ChatClient() override;

    bool ChatClientStopped() const { return stopped_; }
    // Not stopped and the connection is up.
    bool IsChannelOpen() const;

    void StartClient();
    void StopClient();
    // Once per frame with the frame's unscaled time in seconds: counts down the wait after a
    // lost connection and then asks to connect.
    void TickReconnectTime(double delta);

    bool SendMessage(const std::string& channel, const std::string& command,
                     std::optional<std::string> message = std::nullopt);
    bool SendMessage(const std::string& channel, const std::string& command, const TcpFormat::Message::Base& message);

    // The oldest payload received and not yet taken. Main thread: first writes one warning
    // for the payloads dropped since the last call, when there were any.
    std::optional<Payload> TryGetNextMessageReceived();
    // Payloads dropped from a full queue since the client was made.
    size_t DroppedPayloadCount() const { return droppedTotal_; }

    // Raised on the socket thread each time a connection is established; handlers run in
    // the order they were added.
    void AddConnectedHandler(StatusHandler handler);

    static void WriteDebugLog(std::string_view text);

    // Notifications of the connection, on its socket thread.
    void OnConnected() override;
    void OnDisconnected() override;
    void OnReceived(const uint8_t* data, size_t size) override;
    void OnError(std::error_code error) override;

private:
    bool Send(const Payload& payload);

    std::atomic<bool> stopped_{true};
    std::atomic<bool> disconnected_{false};
    std::atomic<double> reconnectTimeLeft_{0.0};
    TcpFormat::FrameBuffer payloadBuffer_;  // socket thread only
    Net::ConcurrentQueue<Payload> messagesReceived_;
    std::atomic<size_t> droppedSinceReport_{0};
    std::atomic<size_t> droppedTotal_{0};
    std::mutex handlersMutex_;
    std::vector<StatusHandler> onConnected_;
    // Last, so that it (and its socket thread) goes first when the client is destroyed.
    std::unique_ptr<Net::TcpClient> tcp_;
};

// One chat client per chat-server record (the record object itself is the key: two records
// with the same address have two clients). Main thread only.
class ClientManager {
public:
    struct ClientStatus {
        std::unique_ptr<ChatClient> Client;
        bool LoggedIn = false;
    };
    using ServerRef = std::shared_ptr<const ChatServer>;

    ClientManager() = default;
    ~ClientManager();
    ClientManager(const ClientManager&) = delete;
    ClientManager& operator=(const ClientManager&) = delete;

    bool HasClient(const ServerRef& server) const;
    // The record's client, or a new stopped client for it. Fails with ZRException when the
    // record's address is not a numeric IP address.
    ChatClient& AddClient(const ServerRef& server);
    // The record must have a client (std::out_of_range otherwise).
    ChatClient& GetClient(const ServerRef& server) const;
    ClientStatus& GetClientStatus(const ServerRef& server) const;
    void RemoveClient(const ServerRef& server);
    void RemoveAllClients();
    void TickUpdate(double delta);
    std::vector<ClientStatus*> ClientStatuses() const;

private:
    struct Entry {
        ServerRef server;
        std::unique_ptr<ClientStatus> status;
    };
    const Entry* Find(const ServerRef& server) const;
    std::vector<Entry> clients_;
};

}  // namespace Q407::Backend::Chat
