#pragma once
// A TCP client on its own socket thread. It connects to a numeric IP address and port,
// sends byte arrays in order from any thread and reports what happens (connected, bytes
// received, error, disconnected) to a listener, always on its socket thread, one report at
// a time.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace Net {

class TcpListener {
public:
    virtual ~TcpListener() = default;
    virtual void OnConnected() = 0;
    virtual void OnDisconnected() = 0;
    virtual void OnReceived(const uint8_t* data, size_t size) = 0;
    virtual void OnError(std::error_code error) = 0;
};

class TcpClient {
public:
    // Whether the client can connect to the address and port: a numeric IP address and a port
    // in 1..65535. Callers that take the address from outside data check it with this first.
    static bool IsEndpoint(const std::string& address, int32_t port);
    // The address and port must pass IsEndpoint (std::invalid_argument otherwise). The
    // listener must outlive the client.
    TcpClient(const std::string& address, int32_t port, TcpListener& listener);
    // Closes the connection without reporting it and stops the socket thread.
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // Starts a connection attempt. Refused (false, nothing done) while an attempt is in
    // progress or the connection is up. Success reports "connected" once receiving has
    // begun; failure reports "error" (unless the attempt was cancelled) then "disconnected".
    bool ConnectAsync();
    // Closes the connection or cancels the attempt, reports "disconnected" when there was
    // one, and returns after that report.
    void DisconnectSync();
    // Queues the bytes for sending, behind everything queued before; false when not
    // connected.
    bool SendAsync(std::vector<uint8_t> bytes);

    bool IsConnected() const;
    // The client's identifier (a random GUID text) for log lines.
    const std::string& Id() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Net
