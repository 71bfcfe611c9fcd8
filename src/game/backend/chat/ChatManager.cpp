/*
 * Turns channel records into chat clients, routes what those clients receive, and decides whether
 * a channel can be used. EnsureChannels registers a channel in channelStatus_ and gives its client
 * handlers that send login and join on each connection. The server's answers come back through
 * Update, where Handle sets LoggedIn on the client and Joined on the channel; sending needs both
 * flags and a live connection. Chat payloads wait in chatMsgQueue_ until a ReceiveChatMessage call
 * takes them. The connected handlers run on the socket thread, so they touch only their sender and
 * their own captures.
 */
#include "game/backend/chat/ChatManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>


#include "game/base/Log.h"
#include "game/base/ZRException.h"

namespace Q407::Backend::Chat {

std::string ChannelInfo::ToString() const { return Channel + "@" + (Server ? Server->ToString() : std::string()); }

// A linear search; a missing channel is appended. The reference points into the vector, so it
// holds only until another new channel is added, which may move the queues.
std::deque<ChatMessage>& ChatMessageQueue::GetQueue(const std::string& channel) {
    for (auto& [name, queue] : queues_) {
        if (name == channel) return queue;
    }
    queues_.emplace_back(channel, std::deque<ChatMessage>{});
    return queues_.back().second;
}

void ChatMessageQueue::Add(const std::string& channel, ChatMessage message) {
    auto& queue = GetQueue(channel);
    if (queue.size() >= MaxMessagesPerChannel) {
        queue.pop_front();
        ++dropped_;
        // True only for powers of two: at 4 drops, 4 & 3 is 0 and a warning is written; at 6
        // drops, 6 & 5 is 4 and it stays quiet. dropped_ counts over all channels together.
        if ((dropped_ & (dropped_ - 1)) == 0) {
            ZR::Log::Warning("ChatMessageQueue: channel " + channel + " holds " + std::to_string(MaxMessagesPerChannel) +
                             " messages; dropped its oldest (" + std::to_string(dropped_) + " dropped in all)");
        }
    }
    queue.push_back(std::move(message));
}

std::optional<ChatMessage> ChatMessageQueue::Take(const std::string& channel) {
    // Asking makes the channel's (empty) queue, as receiving does.
    auto& queue = GetQueue(channel);
    if (queue.empty()) return std::nullopt;
    ChatMessage message = std::move(queue.front());
    queue.pop_front();
    return message;
}

// A later channel's messages wait until the queues made before it are empty. Emptied queues stay
// in place, which keeps the order.
std::optional<ChatMsgInChannel> ChatMessageQueue::Take() {
    for (auto& [name, queue] : queues_) {
        if (queue.empty()) continue;
        ChatMessage message = std::move(queue.front());
        queue.pop_front();
        return ChatMsgInChannel(name, std::move(message));
    }
    return std::nullopt;
}

ChatManager::~ChatManager() { OnDestroy(); }

// Drops the old clients, channels and waiting messages. droppedUnjoined_ and refused_ are not
// reset and count on.
void ChatManager::Start() {
    ClearChannels();
    clientManager_ = std::make_unique<ClientManager>();
    channelStatus_.clear();
    chatMsgQueue_ = ChatMessageQueue{};
}

void ChatManager::Update(double unscaledDelta) {
    clientManager_->TickUpdate(unscaledDelta);
    ProcessMessagedReceived();
}

void ChatManager::OnDestroy() { ClearChannels(); }

const ChannelStatus* ChatManager::FindChannel(const std::string& channel) const {
    for (const auto& [name, status] : channelStatus_) {
        if (name == channel) return &status;
    }
    return nullptr;
}

ChannelStatus* ChatManager::FindChannel(const std::string& channel) {
    return const_cast<ChannelStatus*>(std::as_const(*this).FindChannel(channel));
}

void ChatManager::EnsureChannels(const std::string& gameUserID, const std::string& sesKey,
                                 const std::vector<ChannelInfo>& channelInfos) {
    // One login handler for every client this call creates.
    auto login = std::make_shared<const TcpFormat::Message::Login>(gameUserID, sesKey);
    // Shares ownership of the login message, because the handler runs after this call has returned
    // and again on every reconnection.
    ChatClient::StatusHandler loginHandler = [login](ChatClient& sender, const ChatClientEventArgs&) {
        sender.SendMessage(std::string(Payload::NullChannel), "login", *login);
    };
    for (const auto& info : channelInfos) {
        if (FindChannel(info.Channel)) continue;
        if (!info.Server) continue;
        ChatClient* client;
        try {
            // Must be asked before AddClient, which creates the client. Handlers run in the order
            // they were added, so a new client gets its login first and sends it ahead of every
            // join; a second channel on the same server adds only its join.
            bool isNew = !clientManager_->HasClient(info.Server);
            client = &clientManager_->AddClient(info.Server);
            if (isNew) client->AddConnectedHandler(loginHandler);
        } catch (const ZRException& e) {
            // The channel stays unregistered, so a later call tries it again, and the rest of the
            // list is still processed.
            ZR::Log::Warning("ChatManager: no chat client for " + info.ToString() + ": " + e.what());
            continue;
        }
        client->AddConnectedHandler([channel = info.Channel](ChatClient& sender, const ChatClientEventArgs&) {
            sender.SendMessage(std::string(Payload::NullChannel), "join", channel);
        });
        client->StartClient();
        channelStatus_.emplace_back(info.Channel, ChannelStatus{info.Server, false});
    }
}

// HasClient is tested before GetClientStatus, which throws std::out_of_range for a record without
// a client.
bool ChatManager::IsChannelOpen(const std::string& channel) const {
    const ChannelStatus* status = FindChannel(channel);
    if (!status || !status->Joined || !clientManager_->HasClient(status->ServerInfo)) return false;
    const auto& clientStatus = clientManager_->GetClientStatus(status->ServerInfo);
    return clientStatus.Client->IsChannelOpen() && clientStatus.LoggedIn;
}

std::optional<std::string> ChatManager::GetOpenChannelForCategory(const std::string& category) const {
    for (const auto& [name, status] : channelStatus_) {
        if (status.ServerInfo->category == category && IsChannelOpen(name)) return name;
    }
    return std::nullopt;
}

// Compares with the ChannelID() of the server record, not with the name the channel was registered
// under, which is what FindChannel uses.
const ChannelStatus* ChatManager::GetChannelStatusForChannel(const std::string& channel) const {
    for (const auto& [name, status] : channelStatus_) {
        if (status.ServerInfo->ChannelID() == channel) return &status;
    }
    return nullptr;
}

const ChannelStatus* ChatManager::GetChannelStatusForCategory(const std::string& category) const {
    for (const auto& [name, status] : channelStatus_) {
        if (status.ServerInfo->category == category) return &status;
    }
    return nullptr;
}

// Once IsChannelOpen has returned true, the channel is registered and its client exists, so
// FindChannel gives no null and GetClient does not throw.
ChatClient* ChatManager::GetClientForChannel(const std::string& channel) const {
    if (!IsChannelOpen(channel)) return nullptr;
    return &clientManager_->GetClient(FindChannel(channel)->ServerInfo);
}

bool ChatManager::SendChatMessage(const std::string& channel, const std::string& msg) {
    if (channel.empty()) return false;
    ChatClient* client = GetClientForChannel(channel);
    if (!client) return false;
    return client->SendMessage(channel, "chat", ChatMessage(msg));
}

std::optional<ChatMessage> ChatManager::ReceiveChatMessage(const std::string& channel) { return chatMsgQueue_.Take(channel); }

std::optional<ChatMsgInChannel> ChatManager::ReceiveChatMessage() { return chatMsgQueue_.Take(); }

void ChatManager::ClearChannels() {
    clientManager_->RemoveAllClients();
    channelStatus_.clear();
}

// Handle neither adds nor removes clients, so the status pointers stay valid through the loop.
// Further payloads of a client wait for the next frame.
void ChatManager::ProcessMessagedReceived() {
    for (ClientManager::ClientStatus* status : clientManager_->ClientStatuses()) {
        if (auto payload = status->Client->TryGetNextMessageReceived()) Handle(*status, *payload);
    }
}

void ChatManager::Handle(ClientManager::ClientStatus& status, const Payload& payload) {
    const std::string& command = payload.Command();
    if (command == "login-ack") {
        status.LoggedIn = true;
    } else if (command == "join-ack") {
        if (payload.Message()) {
            if (ChannelStatus* channel = FindChannel(*payload.Message())) channel->Joined = true;
        }
    } else if (command == "chat-refused") {
        ++refused_;
        ZR::Log::Warning("ChatManager: the chat server refused a message on " + payload.Channel() + ": " +
                         payload.Message().value_or(std::string()).substr(0, 200));
    } else if (command == "chat") {
        // Only the channels the client joined keep a queue: a server naming any other channel
        // would make one queue per name and never free it.
        if (FindChannel(payload.Channel()) == nullptr) {
            // Registration decides here, not the Joined flag, so chat that arrives before the
            // join-ack is still kept.
            ++droppedUnjoined_;
            if ((droppedUnjoined_ & (droppedUnjoined_ - 1)) == 0) {
                ZR::Log::Warning("ChatManager: dropped a chat message on " + payload.Channel() +
                                 ", a channel the client did not join (" + std::to_string(droppedUnjoined_) +
                                 " dropped in all)");
            }
            return;
        }
        try {
            chatMsgQueue_.Add(payload.Channel(), payload.GetMessage<ChatMessage>());
        } catch (const nlohmann::ordered_json::exception& e) {
            ChatClient::WriteDebugLog("ChatManager: dropped a chat payload on " + payload.Channel() +
                                      " without a readable message: " + e.what());
        }
    }
}

}  // namespace Q407::Backend::Chat
