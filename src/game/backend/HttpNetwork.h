#pragma once
// The requests of the server clients and the downloader, on the engine's web requests: the
// game-server POST and the two content GETs. Callbacks run on the main thread in a later
// frame (inside the engine's per-frame web step); any callback may be empty.
#include "platform/engine/WebRequest.h"

#include <functional>
#include <string>
#include <vector>

namespace Q407::Backend {

using ResponseHeaders = ::Engine::ResponseHeaders;

struct HttpNetwork {
    using ReqCBFuncString = std::function<void(bool success, const std::string& response, const ResponseHeaders& respHeaders)>;
    using ReqCBFuncBinaryDownloading = std::function<void(float progress)>;
    using ReqCBFuncBinary = std::function<void(bool success, const std::vector<unsigned char>* response)>;

    // Bodies above `maxBodyBytes` (decoded) fail like a network error, with an error text
    // that says so.
    // A GET or a POST that moved no byte for this long is given up as a network error. A GET
    // without a time-out would otherwise wait for ever on a content server that accepted the
    // connection and then stopped sending: the start-up waits on these downloads, and nothing
    // would tell the player or try again. A slow download that still moves bytes is never cut.
    static constexpr double StallSeconds = 30.0;

    // POSTs the UTF-8 text as "application/json". Fails on a network error, a time-out or an
    // HTTP error status with the transport's error text, and on an empty body with
    // "request.downloadHandler.text is empty"; the headers are then empty.
    static ::Engine::WebRequests::Id SendRequest(::Engine::WebRequests& web, const std::string& url,
                                               const std::string& strJsParams, ReqCBFuncString callback,
                                               double timeoutSeconds,
                                               std::size_t maxBodyBytes = ::Engine::WebRequestOptions::DefaultMaxBodyBytes);
    // GET as text; `timeout` in whole seconds when 1 or more, else only the stall limit.
    static ::Engine::WebRequests::Id SendGetString(::Engine::WebRequests& web, const std::string& url,
                                                 ReqCBFuncString callback, int timeout,
                                                 std::size_t maxBodyBytes = ::Engine::WebRequestOptions::DefaultMaxBodyBytes);
    // GET as bytes with progress; no time-out but the stall limit. Fails with no bytes on an
    // error or an empty body.
    static ::Engine::WebRequests::Id SendGetBinary(::Engine::WebRequests& web, const std::string& url,
                                                 ReqCBFuncBinaryDownloading cbFuncBinaryDownloading,
                                                 ReqCBFuncBinary callback,
                                                 std::size_t maxBodyBytes = ::Engine::WebRequestOptions::DefaultMaxBodyBytes);
};

}  // namespace Q407::Backend
