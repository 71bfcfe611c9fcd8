/*
 * Serves an image from its file when that file starts with a known image signature, and otherwise
 * downloads it, checks it the same way, stores it and hands it to the callback. Expiry runs once,
 * in the constructor, so a stored file is not checked for age on later requests. Downloads in
 * progress are tracked by id so that the destructor can cancel them, and a shared flag keeps a
 * late response from touching a destroyed cache.
 */
#include "game/services/WebImageCache.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <system_error>

#include "game/base/Log.h"
#include "game/base/encoding/Utils.h"
#include "platform/engine/WebRequest.h"

namespace Utilities {

namespace fs = std::filesystem;

namespace {
// PNG, JPEG and GIF: the kinds the image decoder reads.
bool StartsWithImageSignature(const WebImageCache::Bytes& b) {
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size is compared first, so an empty or very short body fails without reading past its
    // end.
    const auto starts = [&b](const std::uint8_t* sig, std::size_t n) { return b.size() >= n && std::equal(sig, sig + n, b.begin()); };
    static constexpr std::uint8_t kJpeg[] = {0xFF, 0xD8, 0xFF};
    static constexpr std::uint8_t kGif87[] = {'G', 'I', 'F', '8', '7', 'a'};
    static constexpr std::uint8_t kGif89[] = {'G', 'I', 'F', '8', '9', 'a'};
    return starts(kPng, sizeof kPng) || starts(kJpeg, sizeof kJpeg) || starts(kGif87, sizeof kGif87) || starts(kGif89, sizeof kGif89);
}

// For log text alone: the separators become backslashes, and the result is not used to open a
// file.
std::string Shown(const fs::path& p) {
    std::string s = p.string();
    std::replace(s.begin(), s.end(), '/', '\\');
    return s;
}
}  // namespace

WebImageCache::WebImageCache(fs::path dataRoot, Engine::WebRequests& web, Now now)
    : folder_(std::move(dataRoot) / "data" / "WebImageCache"), web_(web), now_(std::move(now)) {
    // The default clock has to be in place before DeleteExpired, which calls now_.
    if (!now_) now_ = [] { return fs::file_time_type::clock::now(); };
    DeleteExpired();
}

WebImageCache::~WebImageCache() {
    *alive_ = false;
    // The flag is already false here, so a response handler that ran during a cancel would return
    // before changing the list being walked.
    for (auto id : inFlight_) web_.Cancel(id);
}

fs::path WebImageCache::PathFor(const std::string& url) const { return folder_ / Q407::Helper::Utils::MD5Hash(url); }

void WebImageCache::DeleteExpired() {
    std::error_code ec;
    if (!fs::is_directory(folder_, ec)) return;
    const auto now = now_();
    // EXPIRE_TIME_SEC is a double in seconds, 7 * 24 * 3600 = 604800; the cast brings it to the
    // file clock's own tick so it can be added to a file time.
    const auto expire = std::chrono::duration_cast<fs::file_time_type::duration>(std::chrono::duration<double>(EXPIRE_TIME_SEC));
    // The error code overload yields an empty walk instead of throwing when the folder cannot be
    // opened.
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        // A file is written once, so its last write is its creation.
        const auto made = entry.last_write_time(ec);
        if (ec) continue;
        // A file exactly 604800 seconds old is removed, one a second younger stays. Leftover .part
        // files are regular files too and age out the same way.
        if (made + expire <= now) fs::remove(entry.path(), ec);
    }
}

std::optional<WebImageCache::Bytes> WebImageCache::ReadFile(const fs::path& path) const {
    std::error_code ec;
    if (!fs::is_directory(path.parent_path(), ec)) {
        ZR::Log::Warning("Directory does not exist");
        return std::nullopt;
    }
    if (!fs::exists(path, ec)) {
        ZR::Log::Warning("File does not exist");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The buffer iterators leave the stream's state alone, so a file that failed to open still has
    // its fail bit here and gives none.
    if (!in.good() && !in.eof()) {
        ZR::Log::Warning("Failed To Load Data from: " + Shown(path));
        ZR::Log::Warning("Error: the file could not be read");
        return std::nullopt;
    }
    ZR::Log::Debug("Loaded Data from: " + Shown(path));
    return bytes;
}

void WebImageCache::SaveFile(const fs::path& path, const Bytes& bytes) const {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // Written beside the file and renamed over it, so a failed write leaves no partial image
    // for the next request to serve.
    const fs::path part = path.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the last buffered bytes, so a full disk may show up only now; the state
        // is therefore tested after the close, and the rename waits until the stream is gone.
        out.close();
        if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) fs::rename(part, path, ec);
    if (ec) {
        fs::remove(part, ec);
        ZR::Log::Warning("Failed To Save Data to: " + Shown(path));
        ZR::Log::Warning("Error: could not write the file");
    }
}

void WebImageCache::GetImageBytes(const std::string& url, ImageByteReady cb) {
    const fs::path path = PathFor(url);
    std::error_code ec;
    if (fs::exists(path, ec)) {
        std::optional<Bytes> stored = ReadFile(path);
        if (stored && StartsWithImageSignature(*stored)) {
            cb(std::move(stored));
            return;
        }
        // A file that holds no image (written before images were checked) is fetched again.
        fs::remove(path, ec);
    }
    Engine::WebRequestOptions options;
    options.method = Engine::HttpMethod::Get;
    options.url = url;
    options.followRedirects = true;
    options.timeoutSeconds = 60;
    // 32 * 1024 * 1024 = 33554432 bytes is the most a response body may hold.
    options.maxBodyBytes = std::size_t{32} * 1024 * 1024;
    std::weak_ptr<bool> alive = alive_;
    // The handler is built before Send returns the id, so it gets a shared slot that is filled in
    // afterwards and read when the response arrives.
    auto id = std::make_shared<std::uint64_t>(0);
    *id = web_.Send(options, [this, alive, id, path, url, cb = std::move(cb)](Engine::WebResponse& response) {
        if (alive.expired() || !*alive.lock()) return;
        // Done before the outcome is looked at, so failed and rejected downloads leave the list as
        // well.
        inFlight_.erase(std::remove(inFlight_.begin(), inFlight_.end(), *id), inFlight_.end());
        if (!response.ok) {
            cb(std::nullopt);
            return;
        }
        // Only an image is kept: a redirect without a target, an empty answer or a page is
        // neither stored nor served.
        Bytes bytes(response.body.begin(), response.body.end());
        if (response.status != 200 || !StartsWithImageSignature(bytes)) {
            ZR::Log::Warning("Web image " + url + " is not an image (HTTP " + std::to_string(response.status) + ")");
            cb(std::nullopt);
            return;
        }
        // A failed save is only logged: the caller still gets the image, and the next request
        // downloads it again.
        SaveFile(path, bytes);
        cb(std::move(bytes));
    });
    inFlight_.push_back(*id);
}

}  // namespace Utilities
