#pragma once
// A chat peer of the local chat server over a plain socket, reading only when asked.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ChatFrames.h"

namespace ChatTest {

// Connects from `source` (a loopback address of its own, "127.0.0.2") when one is given.
class RawPeer {
public:
    explicit RawPeer(int port, int receiveBuffer = 0, const char* source = nullptr) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (receiveBuffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        if (source != nullptr) {
            sockaddr_in from{};
            from.sin_family = AF_INET;
            ::inet_pton(AF_INET, source, &from.sin_addr);
            if (::bind(fd_, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) return;
        }
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    }
    ~RawPeer() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool Connected() const { return connected_; }
    // Whether the server closed the connection, within the limit (what it sent before is skipped).
    bool ClosedByServer(std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd p{fd_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
            uint8_t chunk[8192];
            if (::recv(fd_, chunk, sizeof chunk, 0) <= 0) return true;
        }
    }
    bool Send(const std::string& text) {
        const std::vector<uint8_t> frame = ChatTest::Frame(text);
        std::size_t at = 0;
        while (at < frame.size()) {
            const ssize_t n = ::send(fd_, frame.data() + at, frame.size() - at, MSG_NOSIGNAL);
            if (n <= 0) return false;
            at += static_cast<std::size_t>(n);
        }
        return true;
    }
    // The next payload text; none when nothing whole came within the limit or the server closed.
    std::optional<std::string> Next(std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (true) {
            if (!texts_.empty()) {
                std::string text = texts_.front();
                texts_.erase(texts_.begin());
                return text;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            uint8_t chunk[8192];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) return std::nullopt;
            buffer_.insert(buffer_.end(), chunk, chunk + n);
            for (std::string& text : ChatTest::TakeFrames(buffer_)) texts_.push_back(std::move(text));
        }
    }
    // Logs in as userId and joins channel, reading both answers.
    bool Enter(const std::string& userId, const std::string& channel) {
        if (!Send("_/login:{\"userId\":\"" + userId + "\",\"sesKey\":\"K\"}") || Next() != "_/login-ack") return false;
        return Send("_/join:" + channel) && Next() == "_/join-ack:" + channel;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
    std::vector<uint8_t> buffer_;
    std::vector<std::string> texts_;
};

}  // namespace ChatTest
