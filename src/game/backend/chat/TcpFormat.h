#pragma once
// What travels between the client and a chat server: frames of a 2-byte little-endian
// length and a UTF-8 payload text "channel/command" or "channel/command:message"; the
// message part of the JSON commands holds one of the message records below.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/base/json/ParseNlohmann.h"

namespace Q407::Backend::Chat::TcpFormat {

namespace Message {

// Common base of the records carried as JSON in a message part.
struct Base {
    virtual ~Base() = default;
    virtual nlohmann::ordered_json ToJson() const = 0;
};

// Message part of "login": the player's game user id and the current session key.
struct Login : Base {
    std::string userId;
    std::string sesKey;

    Login() = default;
    Login(std::string user, std::string key) : userId(std::move(user)), sesKey(std::move(key)) {}
    nlohmann::ordered_json ToJson() const override;
    static Login FromJson(const nlohmann::ordered_json& json);
};

// Message part of "chat" in both directions; the client fills only msg when it sends.
struct ChatMessage : Base {
    std::string guid;
    std::string userID;
    std::string msg;
    std::string date;

    ChatMessage() = default;
    explicit ChatMessage(std::string text) : msg(std::move(text)) {}
    nlohmann::ordered_json ToJson() const override;
    static ChatMessage FromJson(const nlohmann::ordered_json& json);

    // The send time read from date, kept after the first read; a date that is absent or not
    // readable gives the current time.
    std::chrono::system_clock::time_point Date() const;

private:
    mutable std::optional<std::chrono::system_clock::time_point> readDate_;
};

// Defined with the records; the join command carries the bare channel name instead.
struct JoinChannel : Base {
    std::string channel;
    std::string userId;

    nlohmann::ordered_json ToJson() const override;
    static JoinChannel FromJson(const nlohmann::ordered_json& json);
};

}  // namespace Message

// Reads a date and time of day in the common text forms ("2024-05-01T10:20:30Z",
// "2024-05-01 10:20:30.5+09:00", "2024/05/01 10:20", "05/01/2024 10:20:30 PM", or a date
// alone). A form without a zone is local time. Nothing when the text is not such a form.
std::optional<std::chrono::system_clock::time_point> ParseDateTime(std::string_view text);

bool IsValidUtf8(std::string_view text);

class Payload {
public:
    static constexpr std::string_view NullChannel = "_";
    static constexpr std::string_view TypeName = "Q407.Backend.Chat.TcpFormat.Payload";
    static constexpr size_t MaxTextBytes = 65535;

    Payload(std::string channel, std::string command, std::optional<std::string> message = std::nullopt);
    Payload(std::string channel, std::string command, const Message::Base& message);

    const std::string& Channel() const { return channel_; }
    const std::string& Command() const { return command_; }
    const std::optional<std::string>& Message() const { return message_; }

    // channel "/" command, and ":" message when the message is present and not empty.
    std::string ToString() const;
    // The whole frame. Fails with ZRException when the text exceeds 65,535 bytes,
    // which the length field cannot carry.
    std::vector<uint8_t> ToBytesLengPrefixed() const;

    // The payload of one whole frame at the start of bytes, or nothing. Fails with
    // ZRException when the frame is incomplete, its text is not UTF-8 or Parse
    // fails.
    static std::optional<Payload> FromBytesLengthPrefixed(const uint8_t* bytes, size_t size);
    // The payload of a text, or nothing ("channel/" alone). Fails with ZRException
    // when the text is blank, has no channel, an empty command or a blank message.
    static std::optional<Payload> Parse(std::string_view text);

    // The message part read as a JSON object of record M; fails with the JSON reader's
    // error when it is not one.
    template <class M>
    M GetMessage() const {
        return M::FromJson(ZR::JsonLayer::ParseNlohmann<nlohmann::ordered_json>(message_.value_or(std::string()), true));
    }

private:
    std::string channel_;
    std::string command_;
    std::optional<std::string> message_;
};

// A received chat message with the channel it arrived on.
class ChatMsgInChannel {
public:
    ChatMsgInChannel(std::string channel, Message::ChatMessage message)
        : channel_(std::move(channel)), message_(std::move(message)) {}
    const std::string& Channel() const { return channel_; }
    const Message::ChatMessage& Message() const { return message_; }

private:
    std::string channel_;
    Message::ChatMessage message_;
};

// The receive side of a stream: bytes go in as they arrive, whole frames come out. A frame
// whose text yields no payload is removed silently; one that fails to read is removed and
// reported, so the frames behind it are still read.
class FrameBuffer {
public:
    using DropSink = std::function<void(const std::string& why)>;

    // Appends the bytes and returns the payloads of every frame now complete, in order.
    std::vector<Payload> Feed(const uint8_t* data, size_t size, const DropSink& onDropped = {});
    // Forgets bytes of an unfinished frame (a new connection starts a new stream).
    void Clear() { bytes_.clear(); }
    size_t BufferedBytes() const { return bytes_.size(); }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace Q407::Backend::Chat::TcpFormat
