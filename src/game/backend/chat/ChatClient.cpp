/*
 * Runs chat connections over TCP and keeps one client per chat server. A client frames and sends
 * payloads, collects received ones in a bounded queue that its owner polls, and reconnects after a
 * loss only while it is started and being ticked. The socket reports back through the On...
 * callbacks, which share the stop flag, the reconnect timer and the queue with the calling side.
 * The manager owns the clients, finds them by server object and passes the ticks on.
 */
#include "game/backend/chat/ChatClient.h"

#include <stdexcept>

#include "game/base/Log.h"
#include "game/base/ZRException.h"

namespace Q407::Backend::Chat {

ChatClient::ChatClient(const ChatServer& server) : ChatClient(server.address, server.port) {}

namespace {

// The chat server's address comes from the server's reply: one the socket cannot connect to
// is a fault of that data.
const std::string& CheckedAddress(const std::string& address, int32_t port) {
    // Runs inside the constructor's initializer list, so a bad endpoint throws before any socket
    // object is built.
    if (!Net::TcpClient::IsEndpoint(address, port)) {
        throw ZRException(std::string(ChatClient::TypeName) + ": not a numeric IP address and port: " + address + ":" +
                          std::to_string(port));
    }
    return address;
}

}  // namespace

ChatClient::ChatClient(const std::string& address, int32_t port)
    : tcp_(std::make_unique<Net::TcpClient>(CheckedAddress(address, port), port, *this)) {}

ChatClient::~ChatClient() {
    // Set before the socket goes, so that a disconnect reported from here on arms no reconnect.
    stopped_ = true;
    tcp_.reset();
}

bool ChatClient::IsChannelOpen() const { return !stopped_ && tcp_->IsConnected(); }

void ChatClient::StartClient() {
    if (!stopped_) return;
    stopped_ = false;
    // Forgets a loss from an earlier run; otherwise the next tick could act on its old timer.
    disconnected_ = false;
    tcp_->ConnectAsync();
    WriteDebugLog(std::string(TypeName) + ": starting ...");
}

void ChatClient::StopClient() {
    if (stopped_) return;
    // Must precede the disconnect: OnDisconnected reads this flag to tell a wanted stop from a
    // loss, and would otherwise schedule a reconnect.
    stopped_ = true;
    tcp_->DisconnectSync();
    WriteDebugLog(std::string(TypeName) + ": stopping ...");
}

void ChatClient::TickReconnectTime(double delta) {
    if (stopped_ || !disconnected_) return;
    double left = reconnectTimeLeft_;
    if (left >= 0.0) {
        reconnectTimeLeft_ = left - delta;
        return;
    }
    tcp_->ConnectAsync();  // refused while connecting or connected
}

bool ChatClient::Send(const Payload& payload) {
    if (!IsChannelOpen()) return false;
    std::vector<uint8_t> frame;
    try {
        // A payload that cannot be framed is logged and reported as false, so callers need not
        // catch ZRException for it.
        frame = payload.ToBytesLengPrefixed();
    } catch (const ZRException& e) {
        WriteDebugLog(std::string(TypeName) + " not sent: " + e.what());
        return false;
    }
    // The login message carries the session key: its line shows channel and command only.
    std::string shown = payload.Command() == "login" ? Payload(payload.Channel(), payload.Command()).ToString()
                                                     : payload.ToString();
    WriteDebugLog(std::string(TypeName) + " sending: [" + shown + "]");
    return tcp_->SendAsync(std::move(frame));
}

bool ChatClient::SendMessage(const std::string& channel, const std::string& command, std::optional<std::string> message) {
    // Spares building a payload for a closed channel; Send tests again because the connection can
    // drop in between.
    if (!IsChannelOpen()) return false;
    return Send(Payload(channel, command, std::move(message)));
}

bool ChatClient::SendMessage(const std::string& channel, const std::string& command,
                             const TcpFormat::Message::Base& message) {
    if (!IsChannelOpen()) return false;
    return Send(Payload(channel, command, message));
}

std::optional<Payload> ChatClient::TryGetNextMessageReceived() {
    // The exchange reads and clears the count in one step, so drops that happen meanwhile go into
    // the next report. Ten drops between two polls give one warning, not ten.
    if (const size_t dropped = droppedSinceReport_.exchange(0); dropped > 0) {
        ZR::Log::Warning(std::string(TypeName) + ": the receive queue is full (" + std::to_string(MaxQueuedPayloads) +
                         " payloads); dropped the " + std::to_string(dropped) + " oldest");
    }
    return messagesReceived_.TryPop();
}

// A handler added while the channel is already open first runs at the next connection. Handlers
// run again after each reconnect.
void ChatClient::AddConnectedHandler(StatusHandler handler) {
    std::lock_guard lock(handlersMutex_);
    onConnected_.push_back(std::move(handler));
}

void ChatClient::WriteDebugLog(std::string_view text) { ZR::Log::Debug(text); }

void ChatClient::OnConnected() {
    payloadBuffer_.Clear();
    WriteDebugLog("Chat TCP client connected a new session with Id " + tcp_->Id());
    std::vector<StatusHandler> handlers;
    {
        std::lock_guard lock(handlersMutex_);
        // Copied under the lock and called outside it, so a handler may add another without
        // blocking on the mutex; the new one waits for the next connection.
        handlers = onConnected_;
    }
    ChatClientEventArgs args{*this};
    for (auto& handler : handlers) handler(*this, args);
}

void ChatClient::OnDisconnected() {
    // Bytes of a frame cut off by the loss must not run into the next connection's stream.
    payloadBuffer_.Clear();
    WriteDebugLog("Chat TCP client disconnected a session with Id " + tcp_->Id());
    if (stopped_) return;
    disconnected_ = true;
    reconnectTimeLeft_ = ReconnectTime;
}

void ChatClient::OnReceived(const uint8_t* data, size_t size) {
    // One chunk may complete no payload or several, as the buffer keeps a partial frame until its
    // remaining bytes arrive.
    auto payloads = payloadBuffer_.Feed(data, size, [](const std::string& why) {
        WriteDebugLog(std::string(TypeName) + " dropped a received frame: " + why);
    });
    for (auto& payload : payloads) {
        // A full queue gives up its oldest payloads, so a slow reader loses old messages rather
        // than new ones. One counter is cleared by each report, the other keeps the total.
        if (const size_t dropped = messagesReceived_.PushBounded(std::move(payload), MaxQueuedPayloads); dropped > 0) {
            droppedSinceReport_ += dropped;
            droppedTotal_ += dropped;
        }
    }
}

void ChatClient::OnError(std::error_code error) {
    WriteDebugLog("Chat TCP client caught an error with code " + error.message());
}

ClientManager::~ClientManager() { RemoveAllClients(); }

const ClientManager::Entry* ClientManager::Find(const ServerRef& server) const {
    for (const auto& entry : clients_) {
        // Compares object identity, not address and port: two server objects with equal contents
        // get separate clients.
        if (entry.server.get() == server.get()) return &entry;
    }
    return nullptr;
}

bool ClientManager::HasClient(const ServerRef& server) const { return Find(server) != nullptr; }

// Returns the existing client if there is one, and does not start a new one. If the ChatClient
// constructor throws, the list is unchanged. The status lives on the heap, so the returned
// reference survives growth of the list until the client is removed.
ChatClient& ClientManager::AddClient(const ServerRef& server) {
    if (const Entry* entry = Find(server)) return *entry->status->Client;
    if (!server) throw std::invalid_argument("ClientManager.AddClient: no chat server");
    auto status = std::make_unique<ClientStatus>();
    status->Client = std::make_unique<ChatClient>(*server);
    clients_.push_back(Entry{server, std::move(status)});
    return *clients_.back().status->Client;
}

ChatClient& ClientManager::GetClient(const ServerRef& server) const { return *GetClientStatus(server).Client; }

ClientManager::ClientStatus& ClientManager::GetClientStatus(const ServerRef& server) const {
    const Entry* entry = Find(server);
    if (!entry) throw std::out_of_range("ClientManager: no client for " + (server ? server->ToString() : std::string("none")));
    return *entry->status;
}

void ClientManager::RemoveClient(const ServerRef& server) {
    for (auto it = clients_.begin(); it != clients_.end(); ++it) {
        if (it->server.get() != server.get()) continue;
        // Taken out of the list before stopping, so the list no longer shows a client that is
        // shutting down. The local owner destroys it on return, which ends every reference and
        // status pointer handed out for it. An unknown server is ignored.
        auto status = std::move(it->status);
        clients_.erase(it);
        status->Client->StopClient();
        return;
    }
}

void ClientManager::RemoveAllClients() {
    std::vector<ServerRef> keys;
    // RemoveClient erases from the list, so the loop runs over a copy of the keys.
    for (const auto& entry : clients_) keys.push_back(entry.server);
    for (const auto& key : keys) RemoveClient(key);
}

void ClientManager::TickUpdate(double delta) {
    for (auto& entry : clients_) entry.status->Client->TickReconnectTime(delta);
}

// The pointers are borrowed and stay valid only until their client is removed.
std::vector<ClientManager::ClientStatus*> ClientManager::ClientStatuses() const {
    std::vector<ClientStatus*> statuses;
    for (const auto& entry : clients_) statuses.push_back(entry.status.get());
    return statuses;
}

}  // namespace Q407::Backend::Chat
