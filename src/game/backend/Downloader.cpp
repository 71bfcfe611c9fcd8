/*
 * Runs GET requests through HttpNetwork and keeps count of those still unfinished. A send method
 * calls Begin, hands over a completion lambda, and records the returned id with Track; the lambda
 * later undoes both steps before it calls the caller's function. The count feeds IsSendingRequest
 * and TimeSinceRequest, while the id set lets the destructor cancel what is left.
 */
#include "game/backend/Downloader.h"

namespace Q407::Backend {

Downloader::~Downloader() {
    // The completion lambdas hold a raw `this`, so requests still in flight are cancelled before
    // the object goes.
    for (auto id : onWire_) web_.Cancel(id);
}

void Downloader::Begin() {
    ++sendingCount_;
    // The newest request restarts this time, so with overlapping downloads TimeSinceRequest counts
    // from the last one begun.
    requestBeginTime_ = clock_.RealtimeSinceStartup();
}

void Downloader::Track(std::shared_ptr<Engine::WebRequests::Id> slot, Engine::WebRequests::Id id) {
    *slot = id;
    onWire_.insert(id);
}

void Downloader::SendTextRequest(const std::string& url, CBFuncText cbFunc) {
    Begin();
    // The lambda is built before the send returns the request's id, so both share this slot, which
    // Track fills in afterwards.
    auto slot = std::make_shared<Engine::WebRequests::Id>(0);
    Track(slot, HttpNetwork::SendGetString(
                    web_, url,
                    [this, slot, cb = std::move(cbFunc)](bool ok, const std::string& text, const ResponseHeaders&) {
                        onWire_.erase(*slot);
                        // Counted down before the callback, which therefore no longer sees this
                        // request in IsSendingRequest and may start another.
                        --sendingCount_;
                        if (cb) cb(ok, text);
                    },
                    0, MaxTextBytes));
}

void Downloader::SendBinaryRequest(const std::string& url, CBFuncBinaryDownloading cbFuncDownloading,
                                   CBFuncBinary cbFunc) {
    Begin();
    auto slot = std::make_shared<Engine::WebRequests::Id>(0);
    HttpNetwork::ReqCBFuncBinaryDownloading progress;
    if (cbFuncDownloading) progress = std::move(cbFuncDownloading);
    Track(slot, HttpNetwork::SendGetBinary(
                    web_, url, std::move(progress),
                    [this, slot, cb = std::move(cbFunc)](bool ok, const std::vector<unsigned char>* data) {
                        onWire_.erase(*slot);
                        --sendingCount_;
                        if (cb) cb(ok, data);
                    },
                    MaxDownloadBytes));
}

void Downloader::SendGeoLocationInfoRequest(const std::string& url, int timeout, CBFuncLocationInfo cbFunc) {
    Begin();
    auto slot = std::make_shared<Engine::WebRequests::Id>(0);
    Track(slot, HttpNetwork::SendGetString(
                    web_, url,
                    [this, slot, cb = std::move(cbFunc)](bool ok, const std::string&, const ResponseHeaders& headers) {
                        onWire_.erase(*slot);
                        --sendingCount_;
                        // These defaults stand only when the request fails or brings no headers.
                        // Otherwise both are overwritten, and a missing header gives none: a reply
                        // with only the country "DE" yields "DE" and no time zone, not "Unknown".
                        std::optional<std::string> country = "US";
                        std::optional<std::string> timeZone = "Unknown";
                        if (ok && !headers.empty()) {
                            auto find = [&](const char* name) -> std::optional<std::string> {
                                auto it = headers.find(name);
                                if (it == headers.end()) return std::nullopt;
                                return it->second;
                            };
                            country = find(LocationInfo::CloudFrontViewerCountry);
                            timeZone = find(LocationInfo::CloudFrontViewerTimeZone);
                        }
                        if (cb) cb(ok, LocationInfo(country, timeZone));
                    },
                    timeout, MaxTextBytes));
}

}  // namespace Q407::Backend
