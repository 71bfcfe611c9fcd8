/*
 * Builds one request per call, hands it to the engine with a lambda that owns the caller's
 * callback, and reports the outcome through that callback. Both text requests end in the same
 * delivery step, while the binary one has its own. An empty body counts as a failure throughout,
 * even when the transport succeeded.
 */
#include "game/backend/HttpNetwork.h"

#include <utility>

namespace Q407::Backend {

namespace {

// The callback takes its headers by reference, so both failure paths pass one shared empty set.
void DeliverText(const HttpNetwork::ReqCBFuncString& callback, ::Engine::WebResponse& r, const char* emptyText) {
    if (!callback) return;
    static const ResponseHeaders none;
    if (!r.ok) {
        callback(false, r.error, none);
    } else if (r.body.empty()) {
        callback(false, emptyText, none);
    } else {
        callback(true, r.body, r.headers);
    }
}

}  // namespace

::Engine::WebRequests::Id HttpNetwork::SendRequest(::Engine::WebRequests& web, const std::string& url,
                                                 const std::string& strJsParams, ReqCBFuncString callback,
                                                 double timeoutSeconds, std::size_t maxBodyBytes) {
    ::Engine::WebRequestOptions o;
    o.maxBodyBytes = maxBodyBytes;
    o.method = ::Engine::HttpMethod::Post;
    o.url = url;
    o.body = strJsParams;
    o.contentType = "application/json";
    o.timeoutSeconds = timeoutSeconds;
    // One limit applies at a time: a time-out of 10 turns the stall limit off, while 0 or less
    // leaves only the 30 stall seconds.
    o.stallSeconds = timeoutSeconds > 0 ? 0 : StallSeconds;
    return web.Send(std::move(o), [cb = std::move(callback)](::Engine::WebResponse& r) {
        DeliverText(cb, r, "request.downloadHandler.text is empty");
    });
}

::Engine::WebRequests::Id HttpNetwork::SendGetString(::Engine::WebRequests& web, const std::string& url,
                                                   ReqCBFuncString callback, int timeout, std::size_t maxBodyBytes) {
    ::Engine::WebRequestOptions o;
    o.maxBodyBytes = maxBodyBytes;
    o.url = url;
    o.followRedirects = true;
    if (timeout >= 1) {
        o.timeoutSeconds = timeout;
    } else {
        o.stallSeconds = StallSeconds;
    }
    return web.Send(std::move(o), [cb = std::move(callback)](::Engine::WebResponse& r) {
        DeliverText(cb, r, "www.downloadHandler.text is empty");
    });
}

::Engine::WebRequests::Id HttpNetwork::SendGetBinary(::Engine::WebRequests& web, const std::string& url,
                                                   ReqCBFuncBinaryDownloading cbFuncBinaryDownloading,
                                                   ReqCBFuncBinary callback, std::size_t maxBodyBytes) {
    ::Engine::WebRequestOptions o;
    o.maxBodyBytes = maxBodyBytes;
    o.url = url;
    o.followRedirects = true;
    o.stallSeconds = StallSeconds;
    return web.Send(
        std::move(o),
        [cb = std::move(callback)](::Engine::WebResponse& r) {
            if (!cb) return;
            // Transport errors and empty bodies look the same to the caller: a null pointer and no
            // error text.
            if (!r.ok || r.body.empty()) {
                cb(false, nullptr);
                return;
            }
            // This copy dies when the lambda returns, so a callback that needs the bytes later
            // must copy them.
            const std::vector<unsigned char> bytes(r.body.begin(), r.body.end());
            cb(true, &bytes);
        },
        std::move(cbFuncBinaryDownloading));
}

}  // namespace Q407::Backend
