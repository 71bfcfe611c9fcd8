#include <gtest/gtest.h>

#include <asio.hpp>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/net/TcpClient.h"

namespace {

bool WaitFor(const std::function<bool()>& pred) {
    // Only a failing test waits this long; a loaded machine may be slow to connect.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Records every report with the thread it came on.
class Recorder : public Net::TcpListener {
public:
    void OnConnected() override { Add("connected"); }
    void OnDisconnected() override { Add("disconnected"); }
    void OnReceived(const uint8_t* data, size_t size) override {
        std::lock_guard lock(mutex_);
        received_.append(reinterpret_cast<const char*>(data), size);
    }
    void OnError(std::error_code) override { Add("error"); }

    std::vector<std::string> Events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    std::string Received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    std::thread::id ReportThread() const {
        std::lock_guard lock(mutex_);
        return thread_;
    }

private:
    void Add(const char* event) {
        std::lock_guard lock(mutex_);
        events_.push_back(event);
        thread_ = std::this_thread::get_id();
    }
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    std::string received_;
    std::thread::id thread_;
};

// Accepts one connection and echoes everything back.
class EchoServer {
public:
    EchoServer() : acceptor_(io_, {asio::ip::make_address("127.0.0.1"), 0}), socket_(io_) {
        acceptor_.async_accept(socket_, [this](std::error_code ec) {
            if (!ec) Read();
        });
        thread_ = std::thread([this] { io_.run(); });
    }
    ~EchoServer() {
        asio::post(io_, [this] {
            std::error_code ec;
            acceptor_.close(ec);
            socket_.close(ec);
        });
        thread_.join();
    }
    int Port() const { return acceptor_.local_endpoint().port(); }

private:
    void Read() {
        socket_.async_read_some(asio::buffer(buffer_), [this](std::error_code ec, size_t n) {
            if (ec) return;
            asio::write(socket_, asio::buffer(buffer_.data(), n), ec);
            Read();
        });
    }
    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
    asio::ip::tcp::socket socket_;
    std::array<char, 1024> buffer_{};
    std::thread thread_;
};

TEST(TcpClient, ConnectSendInOrderAndDisconnect) {
    EchoServer server;
    Recorder recorder;
    Net::TcpClient client("127.0.0.1", server.Port(), recorder);
    EXPECT_FALSE(client.SendAsync({'x'}));  // not connected
    ASSERT_TRUE(client.ConnectAsync());
    EXPECT_FALSE(client.ConnectAsync());  // an attempt is in progress
    ASSERT_TRUE(WaitFor([&] { return client.IsConnected(); }));
    EXPECT_FALSE(client.ConnectAsync());  // connected
    EXPECT_NE(std::this_thread::get_id(), recorder.ReportThread());

    std::string expected;
    std::thread other([&] {
        for (int i = 0; i < 50; ++i) EXPECT_TRUE(client.SendAsync({static_cast<uint8_t>('a' + i % 26)}));
    });
    other.join();
    for (int i = 0; i < 50; ++i) expected += static_cast<char>('a' + i % 26);
    ASSERT_TRUE(WaitFor([&] { return recorder.Received().size() == expected.size(); }));
    EXPECT_EQ(expected, recorder.Received());

    client.DisconnectSync();
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ((std::vector<std::string>{"connected", "disconnected"}), recorder.Events());
    client.DisconnectSync();  // nothing to close: no second report
    EXPECT_EQ(2u, recorder.Events().size());
    EXPECT_EQ(36u, client.Id().size());
}

TEST(TcpClient, RefusedAttemptReportsErrorThenDisconnected) {
    // A socket bound and not listening holds the port for the whole test: connections to it
    // are refused, and no other program can start listening there meanwhile.
    asio::io_context io;
    asio::ip::tcp::acceptor holder(io);
    holder.open(asio::ip::tcp::v4());
    holder.bind({asio::ip::make_address("127.0.0.1"), 0});
    const int port = holder.local_endpoint().port();
    Recorder recorder;
    Net::TcpClient client("127.0.0.1", port, recorder);
    ASSERT_TRUE(client.ConnectAsync());
    ASSERT_TRUE(WaitFor([&] { return recorder.Events().size() == 2; }));
    EXPECT_EQ((std::vector<std::string>{"error", "disconnected"}), recorder.Events());
    EXPECT_TRUE(client.ConnectAsync());  // a new attempt may start
    ASSERT_TRUE(WaitFor([&] { return recorder.Events().size() == 4; }));
}

TEST(TcpClient, DisconnectCancelsAPendingAttempt) {
    // A non-routable address keeps the attempt pending.
    Recorder recorder;
    Net::TcpClient client("10.255.255.1", 9, recorder);
    ASSERT_TRUE(client.ConnectAsync());
    client.DisconnectSync();
    EXPECT_FALSE(client.IsConnected());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    auto events = recorder.Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ("disconnected", events.back());
    EXPECT_EQ(1, std::count(events.begin(), events.end(), "disconnected"));
}

TEST(TcpClient, RejectsEndpointsThatAreNotNumeric) {
    Recorder recorder;
    EXPECT_THROW(Net::TcpClient("localhost", 80, recorder), std::invalid_argument);
    EXPECT_THROW(Net::TcpClient("127.0.0.1", 70000, recorder), std::invalid_argument);
}

TEST(TcpClient, EndpointCheckTakesNumericAddressesAndPortsOneTo65535) {
    struct Case {
        const char* address;
        int32_t port;
        bool ok;
    };
    for (const Case& c : std::initializer_list<Case>{{"127.0.0.1", 1, true}, {"::1", 65535, true}, {"10.0.0.7", 4000, true},
                                                     {"127.0.0.1", 0, false}, {"127.0.0.1", 65536, false},
                                                     {"127.0.0.1", -1, false}, {"localhost", 80, false}, {"", 80, false},
                                                     {"127.0.0.1:80", 80, false}}) {
        EXPECT_EQ(Net::TcpClient::IsEndpoint(c.address, c.port), c.ok) << c.address << " " << c.port;
    }
}

}  // namespace
