#pragma once
// Plain downloads from the content server: a text, a file of bytes with progress, and the
// location query that tells the client the player's country and time zone from the response
// headers of the location file. Several downloads may run at once; all callbacks run on the
// main thread.
#include "game/backend/HttpNetwork.h"
#include "platform/engine/Clock.h"

#include <optional>
#include <unordered_set>

namespace Q407::Backend {

class LocationInfo {
public:
    static constexpr const char* CloudFrontViewerCountry = "CloudFront-Viewer-Country";
    static constexpr const char* CloudFrontViewerTimeZone = "CloudFront-Viewer-Time-Zone";

    LocationInfo(std::optional<std::string> countryCode2Letter, std::optional<std::string> timeZone)
        : country_(std::move(countryCode2Letter)), timeZone_(std::move(timeZone)) {}
    // None when the reply lacked the header.
    const std::optional<std::string>& CountryCode2Letter() const { return country_; }
    const std::optional<std::string>& TimeZone() const { return timeZone_; }

private:
    std::optional<std::string> country_;
    std::optional<std::string> timeZone_;
};

class Downloader {
public:
    using CBFuncText = std::function<void(bool ok, const std::string& txtData)>;
    using CBFuncBinaryDownloading = std::function<void(float progress)>;
    using CBFuncBinary = std::function<void(bool ok, const std::vector<unsigned char>* data)>;
    using CBFuncLocationInfo = std::function<void(bool ok, const LocationInfo& locationInfo)>;

    Downloader(Engine::WebRequests& web, const Engine::Clock& clock) : web_(web), clock_(clock) {}
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    void SendTextRequest(const std::string& url, CBFuncText cbFunc);
    void SendBinaryRequest(const std::string& url, CBFuncBinaryDownloading cbFuncDownloading, CBFuncBinary cbFunc);
    // `timeout` in whole seconds; below 1 means none.
    void SendGeoLocationInfoRequest(const std::string& url, int timeout, CBFuncLocationInfo cbFunc);

    // The largest body taken from the content server: byte downloads (the game-data files)
    // and texts. A larger body fails the download like a network error.
    std::size_t MaxDownloadBytes = std::size_t{128} * 1024 * 1024;
    std::size_t MaxTextBytes = std::size_t{16} * 1024 * 1024;

    bool IsSendingRequest() const { return sendingCount_ > 0; }
    double TimeSinceRequest() const {
        return sendingCount_ > 0 ? clock_.RealtimeSinceStartup() - requestBeginTime_ : 0.0;
    }

private:
    void Begin();
    void Track(std::shared_ptr<Engine::WebRequests::Id> slot, Engine::WebRequests::Id id);

    Engine::WebRequests& web_;
    const Engine::Clock& clock_;
    std::int32_t sendingCount_ = 0;
    double requestBeginTime_ = 0;
    std::unordered_set<Engine::WebRequests::Id> onWire_;
};

}  // namespace Q407::Backend
