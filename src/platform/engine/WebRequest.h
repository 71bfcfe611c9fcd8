#pragma once
// Web requests of the engine: HTTP GET and POST on libcurl's multi interface. Nothing here
// blocks: `Step()` is called once per frame on the main thread, moves every transfer on as far
// as it can without waiting, and delivers progress and completions from there, so every
// callback runs on the main thread inside `Step()`.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

// Header names compare without regard to case, as HTTP defines them.
struct HeaderNameLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
using ResponseHeaders = std::map<std::string, std::string, HeaderNameLess>;

enum class HttpMethod { Get, Post };

struct WebRequestOptions {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string body;         // POST only: sent as is
    std::string contentType;  // POST only: the Content-Type header, when not empty
    // Whole-transfer limit in seconds; 0 or less means none.
    double timeoutSeconds = 0;
    // Gives up when not a single byte moved for this many seconds; 0 or less means never.
    double stallSeconds = 0;
    bool followRedirects = false;
    // The most body bytes a response may bring, counted after content decoding (the client
    // accepts gzip and deflate): a larger body fails the request with a clear error instead
    // of filling memory. Callers that know the size to expect pass a tighter cap.
    std::size_t maxBodyBytes = DefaultMaxBodyBytes;
    static constexpr std::size_t DefaultMaxBodyBytes = std::size_t{128} * 1024 * 1024;
};

struct WebResponse {
    bool ok = false;     // the transfer completed and the status is below 400
    long status = 0;     // the HTTP status; 0 when no response came
    std::string error;   // why it failed: the transport's error text or the HTTP status
    std::string body;
    ResponseHeaders headers;  // of the final response (after redirects)
};

class WebRequests {
public:
    using Id = std::uint64_t;
    using DoneFn = std::function<void(WebResponse&)>;
    // Download progress from 0 to 1; reported only when it changed since the last report,
    // always before the completion of the same request.
    using ProgressFn = std::function<void(float)>;

    // The most header bytes of one response (all lines together, redirects counted anew).
    static constexpr std::size_t MaxHeaderBytes = 256 * 1024;

    WebRequests();
    ~WebRequests();
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    // Starts a request; it makes progress only in `Step()`. Never 0.
    Id Send(WebRequestOptions options, DoneFn onDone, ProgressFn onProgress = {});
    // Aborts a request; its callbacks never run. False when it is unknown or already done.
    bool Cancel(Id id);
    // One frame of work: transfers, then progress reports, then completions.
    void Step();
    std::size_t InFlight() const { return requests_.size(); }
    // Waits until a transfer in flight has something to move or `maxSeconds` pass, whichever
    // comes first; returns at once when none is in flight. A loop that waits for replies calls
    // it between frames instead of sleeping a fixed time. Delivers nothing (`Step()` does).
    void Wait(double maxSeconds);

private:
    struct Request;
    void* multi_ = nullptr;
    Id nextId_ = 1;
    std::unordered_map<Id, std::unique_ptr<Request>> requests_;
    std::vector<std::pair<Id, int>> finished_;  // reused between frames
    std::vector<Id> progressed_;                // reused between frames
};

// Whether the device has any network connection, as the platform reports it. The headless
// platform has no such report: it is reachable unless told otherwise (tests switch it off).
class INetworkReachability {
public:
    virtual ~INetworkReachability() = default;
    virtual bool IsReachable() const = 0;
};

class NetworkReachability final : public INetworkReachability {
public:
    bool IsReachable() const override { return reachable_; }
    void SetReachable(bool reachable) { reachable_ = reachable; }

private:
    bool reachable_ = true;
};

}  // namespace Engine
