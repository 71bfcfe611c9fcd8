#pragma once
// The client's chat service: the channels the player is in, a running client per chat
// server that logs in and joins its channels on every connection, and the received chat
// messages waiting per channel. Main thread only; the engine calls Update once per frame.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/backend/chat/ChatClient.h"

namespace Q407::Backend::Chat {

using TcpFormat::ChatMsgInChannel;
using TcpFormat::Message::ChatMessage;

struct ChannelInfo {
    std::shared_ptr<const ChatServer> Server;
    std::string Channel;
    // "<channel>@<server text form>".
    std::string ToString() const;
};

struct ChannelStatus {
    std::shared_ptr<const ChatServer> ServerInfo;
    bool Joined = false;
};

// Received chat messages, one first-in-first-out queue per channel; queues are made the
// first time a channel is named and kept in the order they were made.
class ChatMessageQueue {
public:
    // The most messages one channel keeps for the screens; a full channel drops its oldest
    // (with a warning at the 1st, 2nd, 4th, 8th, ... drop).
    static constexpr std::size_t MaxMessagesPerChannel = 1000;

    std::deque<ChatMessage>& GetQueue(const std::string& channel);
    void Add(const std::string& channel, ChatMessage message);
    std::optional<ChatMessage> Take(const std::string& channel);
    // The oldest message of the first queue, in creation order, that holds one.
    std::optional<ChatMsgInChannel> Take();

    std::size_t DroppedCount() const { return dropped_; }

private:
    std::vector<std::pair<std::string, std::deque<ChatMessage>>> queues_;
    std::size_t dropped_ = 0;
};

class ChatManager {
public:
    ChatManager() = default;
    ~ChatManager();
    ChatManager(const ChatManager&) = delete;
    ChatManager& operator=(const ChatManager&) = delete;

    // Engine hooks: before the first frame, every frame (unscaled seconds), on destruction.
    void Start();
    void Update(double unscaledDelta);
    void OnDestroy();

    void EnsureChannels(const std::string& gameUserID, const std::string& sesKey,
                        const std::vector<ChannelInfo>& channelInfos);
    bool IsChannelOpen(const std::string& channel) const;
    std::optional<std::string> GetOpenChannelForCategory(const std::string& category) const;
    const ChannelStatus* GetChannelStatusForChannel(const std::string& channel) const;
    const ChannelStatus* GetChannelStatusForCategory(const std::string& category) const;
    ChatClient* GetClientForChannel(const std::string& channel) const;
    bool SendChatMessage(const std::string& channel, const std::string& msg);
    std::optional<ChatMessage> ReceiveChatMessage(const std::string& channel);
    std::optional<ChatMsgInChannel> ReceiveChatMessage();
    void ClearChannels();
    // Takes at most one payload from each client and acts on it.
    void ProcessMessagedReceived();

    ClientManager& Clients() { return *clientManager_; }
    // The chat messages dropped because they named a channel the client did not join.
    std::size_t DroppedUnjoinedCount() const { return droppedUnjoined_; }
    // The messages the chat server refused ("chat-refused"), each logged with its reason.
    std::size_t RefusedCount() const { return refused_; }

private:
    const ChannelStatus* FindChannel(const std::string& channel) const;
    ChannelStatus* FindChannel(const std::string& channel);
    void Handle(ClientManager::ClientStatus& status, const Payload& payload);

    std::unique_ptr<ClientManager> clientManager_ = std::make_unique<ClientManager>();
    std::vector<std::pair<std::string, ChannelStatus>> channelStatus_;
    ChatMessageQueue chatMsgQueue_;
    std::size_t droppedUnjoined_ = 0;
    std::size_t refused_ = 0;
};

}  // namespace Q407::Backend::Chat
