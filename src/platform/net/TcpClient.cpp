/*
 * Runs one TCP connection at a time on a private thread that drives an asio io_context. Calls from
 * other threads check the atomic state and post handlers; once constructed, the socket, send queue
 * and generation are touched only on the socket thread. State goes from Idle to Connecting in
 * ConnectAsync(), to Connected when the connect completes, and back to Idle in Close(). Close()
 * also bumps generation and ticket, which turns leftovers of the old connection into no-ops.
 */
#include "platform/net/TcpClient.h"

#include <asio.hpp>

#include <array>
#include <cstdio>
#include <deque>
#include <future>
#include <random>
#include <stdexcept>
#include <thread>

namespace Net {
namespace {

std::string NewGuid() {
    std::random_device device;
    std::mt19937_64 gen((static_cast<uint64_t>(device()) << 32) ^ device());
    uint64_t hi = gen(), lo = gen();
    // Replaces the top four bits of the third group, so 0xABCD becomes 0x4BCD; the next line makes
    // the fourth group start with 8, 9, a or b.
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 1
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return text;
}

// Host names are rejected, as make_address parses numeric addresses and looks nothing up. The
// range check keeps the cast to unsigned short from losing bits.
asio::ip::tcp::endpoint MakeEndpoint(const std::string& address, int32_t port) {
    std::error_code ec;
    auto ip = asio::ip::make_address(address, ec);
    if (ec) throw std::invalid_argument("TcpClient: not a numeric IP address: " + address);
    if (port < 1 || port > 65535) throw std::invalid_argument("TcpClient: port out of range: " + std::to_string(port));
    return {ip, static_cast<unsigned short>(port)};
}

enum class State { Idle, Connecting, Connected };

}  // namespace

struct TcpClient::Impl {
    Impl(asio::ip::tcp::endpoint ep, TcpListener& l) : endpoint(ep), listener(l), socket(io) {}

    asio::io_context io;
    // Keeps io.run() from returning while no operation is pending, such as before the first
    // connect.
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    asio::ip::tcp::endpoint endpoint;
    TcpListener& listener;
    std::string id = NewGuid();
    std::thread thread;

    std::atomic<State> state{State::Idle};
    // Bumped by every connect request and every close, so that a connect request still
    // waiting on the socket thread after a disconnect does nothing.
    std::atomic<uint64_t> ticket{0};
    // Socket-thread state: the current socket, the connection number (stale completions of
    // an earlier connection compare unequal and do nothing), the send queue.
    asio::ip::tcp::socket socket;
    uint64_t generation = 0;
    // The front item is the one being written. Pushing at the back of a deque leaves it in place,
    // so the buffer given to asio stays valid.
    std::deque<std::vector<uint8_t>> sendQueue;
    bool writing = false;
    bool quiet = false;  // closing for destruction: report nothing
    std::array<uint8_t, 16 * 1024> readBuffer{};

    bool OnSocketThread() const { return thread.get_id() == std::this_thread::get_id(); }

    void StartConnect(uint64_t requested) {
        // The state alone is not enough. If a report calls ConnectAsync(), DisconnectSync() and
        // ConnectAsync() with ticket at 5, the ticket goes to 6, 7 and 8; the first request still
        // holds 6 and is dropped, though state is Connecting again.
        if (requested != ticket || state != State::Connecting) return;
        std::error_code ignored;
        socket.close(ignored);
        socket = asio::ip::tcp::socket(io);
        uint64_t gen = ++generation;
        socket.async_connect(endpoint, [this, gen](std::error_code ec) {
            // Closing the socket completes its pending operations with an abort error. This test
            // comes before the error check so that a deliberate close isn't reported as a failure.
            if (gen != generation) return;
            if (ec) {
                Lost(ec);
                return;
            }
            // Set before OnConnected() so that the listener can already send from that report. The
            // read started next cannot complete until this handler returns, so OnConnected()
            // precedes any OnReceived().
            state = State::Connected;
            StartRead(gen);
            listener.OnConnected();
        });
    }

    void StartRead(uint64_t gen) {
        socket.async_read_some(asio::buffer(readBuffer), [this, gen](std::error_code ec, size_t n) {
            if (gen != generation) return;
            if (ec) {
                Lost(ec == asio::error::eof ? std::error_code() : ec);
                return;
            }
            listener.OnReceived(readBuffer.data(), n);
            // The listener may have disconnected inside OnReceived(). The next read reuses
            // readBuffer, so the reported bytes are valid only during that call.
            if (gen == generation) StartRead(gen);
        });
    }

    void StartWrite(uint64_t gen) {
        // Needs a non-empty queue. One write runs at a time, and its completion starts the next,
        // which keeps the byte arrays whole and in order.
        writing = true;
        asio::async_write(socket, asio::buffer(sendQueue.front()), [this, gen](std::error_code ec, size_t) {
            if (gen != generation) return;
            writing = false;
            if (ec) {
                Lost(ec);
                return;
            }
            sendQueue.pop_front();
            if (!sendQueue.empty()) StartWrite(gen);
        });
    }

    // The connection or the attempt ended on its own (error, refusal, peer closed).
    void Lost(std::error_code ec) {
        // Closing first leaves the state Idle, so the listener may call ConnectAsync() from either
        // report.
        Close();
        if (quiet) return;
        if (ec) listener.OnError(ec);
        listener.OnDisconnected();
    }

    void Close() {
        ++generation;
        ++ticket;
        std::error_code ignored;
        socket.close(ignored);
        sendQueue.clear();
        writing = false;
        // Must follow the ticket bump. If Idle were visible earlier, another thread's
        // ConnectAsync() could take a ticket that the bump makes stale, leaving state at
        // Connecting with no attempt under way.
        state = State::Idle;
    }

    // DisconnectSync on the socket thread.
    void Disconnect() {
        if (state == State::Idle) return;
        Close();
        if (!quiet) listener.OnDisconnected();
    }
};

bool TcpClient::IsEndpoint(const std::string& address, int32_t port) {
    std::error_code ec;
    asio::ip::make_address(address, ec);
    return !ec && port >= 1 && port <= 65535;
}

TcpClient::TcpClient(const std::string& address, int32_t port, TcpListener& listener)
    : impl_(std::make_unique<Impl>(MakeEndpoint(address, port), listener)) {
    impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

TcpClient::~TcpClient() {
    Impl* impl = impl_.get();
    // Quiet is set before Disconnect() to suppress its report. Releasing the work guard lets run()
    // return once the aborted operations have drained, which the join below waits for.
    asio::post(impl->io, [impl] {
        impl->quiet = true;
        impl->Disconnect();
        impl->work.reset();
    });
    if (impl->OnSocketThread()) {
        // Destroyed from one of its own reports: the thread cannot join itself, so it is
        // left to finish on its own with the state it still uses.
        impl->thread.detach();
        static_cast<void>(impl_.release());
        return;
    }
    impl->thread.join();
}

bool TcpClient::ConnectAsync() {
    State expected = State::Idle;
    if (!impl_->state.compare_exchange_strong(expected, State::Connecting)) return false;
    Impl* impl = impl_.get();
    uint64_t requested = ++impl->ticket;
    asio::post(impl->io, [impl, requested] { impl->StartConnect(requested); });
    return true;
}

void TcpClient::DisconnectSync() {
    Impl* impl = impl_.get();
    // Waiting here on the socket thread would deadlock, since that same thread has to run the
    // posted handler.
    if (impl->OnSocketThread()) {
        impl->Disconnect();
        return;
    }
    std::promise<void> done;
    auto finished = done.get_future();
    asio::post(impl->io, [impl, &done] {
        impl->Disconnect();
        done.set_value();
    });
    finished.wait();
}

bool TcpClient::SendAsync(std::vector<uint8_t> bytes) {
    if (impl_->state != State::Connected) return false;
    Impl* impl = impl_.get();
    asio::post(impl->io, [impl, data = std::move(bytes)]() mutable {
        // The connection may have closed since the caller's check, in which case the bytes are
        // dropped although SendAsync() returned true.
        if (impl->state != State::Connected) return;
        impl->sendQueue.push_back(std::move(data));
        if (!impl->writing) impl->StartWrite(impl->generation);
    });
    return true;
}

bool TcpClient::IsConnected() const { return impl_->state == State::Connected; }

const std::string& TcpClient::Id() const { return impl_->id; }

}  // namespace Net
