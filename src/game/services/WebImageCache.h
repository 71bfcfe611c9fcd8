#pragma once
// Images fetched from web addresses (the images linked from mails), kept as files in the
// application's data folder ("<data>/data/WebImageCache/", one file per address named by the
// lower-case hexadecimal MD5 of the address, no extension), so that an image is downloaded once
// and served from disk afterwards. Files older than a week are deleted when the cache starts.
// The address never reaches the file system: only its digest names the file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class WebRequests;
}

namespace Utilities {

class WebImageCache {
public:
    using Bytes = std::vector<std::uint8_t>;
    using ImageByteReady = std::function<void(std::optional<Bytes>)>;
    using Now = std::function<std::filesystem::file_time_type()>;
    static constexpr double EXPIRE_TIME_SEC = 604800.0;

    // Deletes the expired files of the folder below dataRoot. `now` gives the current time of
    // the file clock (by default the clock itself).
    WebImageCache(std::filesystem::path dataRoot, Engine::WebRequests& web, Now now = {});
    ~WebImageCache();
    WebImageCache(const WebImageCache&) = delete;
    WebImageCache& operator=(const WebImageCache&) = delete;

    // The bytes of the image at url: from its file before the call returns, or after a download
    // (on the main thread, from the web requests' step). A failure gives none.
    void GetImageBytes(const std::string& url, ImageByteReady cb);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path PathFor(const std::string& url) const;

private:
    void DeleteExpired();
    std::optional<Bytes> ReadFile(const std::filesystem::path& path) const;
    void SaveFile(const std::filesystem::path& path, const Bytes& bytes) const;

    std::filesystem::path folder_;
    Engine::WebRequests& web_;
    Now now_;
    std::vector<std::uint64_t> inFlight_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Utilities
