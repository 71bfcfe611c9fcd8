#pragma once
// A chat server on 127.0.0.1 for tests: accepts one connection at a time, records the
// payload texts it receives and sends what the test asks, on its own thread.
#include <asio.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ChatFrames.h"

namespace ChatTest {

// Polls until pred holds or the time is up; the result of the last poll. The limit only bounds
// a failing test: a loaded machine may take long for what a wait expects.
inline bool WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class LoopbackChatServer {
public:
    enum class Start { Listening, BoundOnly };

    // port 0 picks a free port. BoundOnly holds the port without listening, so connections are
    // refused and no other program can take the port until Listen().
    explicit LoopbackChatServer(unsigned short port = 0, Start start = Start::Listening) : acceptor_(io_) {
        asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
        acceptor_.open(endpoint.protocol());
        acceptor_.set_option(asio::socket_base::reuse_address(true));
        acceptor_.bind(endpoint);
        port_ = acceptor_.local_endpoint().port();
        if (start == Start::Listening) {
            acceptor_.listen();
            Accept();
        }
        thread_ = std::thread([this] { io_.run(); });
    }

    // Starts listening on the port a BoundOnly server holds.
    void Listen() {
        acceptor_.listen();
        asio::post(io_, [this] { Accept(); });
    }
    ~LoopbackChatServer() {
        asio::post(io_, [this] {
            std::error_code ec;
            acceptor_.close(ec);
            if (socket_) socket_->close(ec);
            work_.reset();
        });
        thread_.join();
    }

    int Port() const { return port_; }

    // Payload texts received so far, over every connection, in order.
    std::vector<std::string> Received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    int Connections() const {
        std::lock_guard lock(mutex_);
        return connections_;
    }
    bool Connected() const {
        std::lock_guard lock(mutex_);
        return open_;
    }

    // Raw bytes to the current connection.
    void SendRaw(std::vector<uint8_t> bytes) {
        asio::post(io_, [this, data = std::make_shared<std::vector<uint8_t>>(std::move(bytes))] {
            if (!socket_) return;
            asio::async_write(*socket_, asio::buffer(*data), [data](std::error_code, size_t) {});
        });
    }
    void Send(const std::string& text) { SendRaw(Frame(text)); }

    // Closes the current connection (the server keeps accepting).
    void Drop() {
        asio::post(io_, [this] { CloseSocket(); });
        WaitFor([this] { return !Connected(); });
    }

private:
    void Accept() {
        acceptor_.async_accept([this](std::error_code ec, asio::ip::tcp::socket socket) {
            if (ec) return;
            CloseSocket();
            socket_ = std::make_unique<asio::ip::tcp::socket>(std::move(socket));
            buffer_.clear();
            {
                std::lock_guard lock(mutex_);
                ++connections_;
                open_ = true;
            }
            Read();
            Accept();
        });
    }
    void Read() {
        socket_->async_read_some(asio::buffer(chunk_), [this, socket = socket_.get()](std::error_code ec, size_t n) {
            if (socket != socket_.get()) return;
            if (ec) {
                CloseSocket();
                return;
            }
            buffer_.insert(buffer_.end(), chunk_.begin(), chunk_.begin() + static_cast<std::ptrdiff_t>(n));
            std::vector<std::string> texts = TakeFrames(buffer_);
            {
                std::lock_guard lock(mutex_);
                for (auto& text : texts) received_.push_back(std::move(text));
            }
            Read();
        });
    }
    void CloseSocket() {
        if (socket_) {
            std::error_code ec;
            socket_->shutdown(asio::socket_base::shutdown_both, ec);
            socket_->close(ec);
            socket_.reset();
        }
        std::lock_guard lock(mutex_);
        open_ = false;
    }

    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_ = asio::make_work_guard(io_);
    asio::ip::tcp::acceptor acceptor_;
    std::unique_ptr<asio::ip::tcp::socket> socket_;
    std::array<uint8_t, 4096> chunk_{};
    std::vector<uint8_t> buffer_;
    int port_ = 0;
    std::thread thread_;

    mutable std::mutex mutex_;
    std::vector<std::string> received_;
    int connections_ = 0;
    bool open_ = false;
};

}  // namespace ChatTest
