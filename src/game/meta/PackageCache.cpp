/*
 * Keeps downloaded packages on disk by name and version, and fills that store from the content
 * server. A fetch runs as a coroutine: it checks the catalogue row, sends the request, waits frame
 * by frame, verifies the body's size and MD5, stores it and only then deletes other versions of
 * the package. Every path built from a package name passes the plain-name check first. Lookups and
 * deletions treat a bad name or a disk error as nothing there, while storing throws, which the
 * fetch turns into a failed finish.
 */
#include "game/meta/PackageCache.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <system_error>

#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/encoding/Utils.h"
#include "game/meta/AssetPackage.h"
#include "platform/engine/AppFiles.h"

namespace Meta {

namespace fs = std::filesystem;

namespace {
constexpr const char* kExtension = ".pkg";

// Package names are lower-case words ("ui", "unit_thumbnails"): nothing that could leave the
// cache folder.
bool IsPlainName(const std::string& name) {
    // Dots are allowed characters, so "." and ".." would pass the loop below and must be refused
    // by name.
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}
}  // namespace

// The high half of each byte comes first, so 0x0f gives "0f". Cache file names are built from this
// text, so changing its case or order would make stored packages unfindable on a case-sensitive
// disk.
std::string ToHex(const Hash128& hash) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (uint8_t b : hash.bytes) {
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 15]);
    }
    return text;
}

std::string PackageBytesMismatch(const Hash128& version, int64_t size, std::string_view bytes) {
    // A size of 0 or less means unknown and skips the count check; testing the sign first keeps
    // the unsigned cast from turning a negative size into a huge one.
    if (size > 0 && static_cast<std::uint64_t>(size) != bytes.size())
        return "the package has " + std::to_string(bytes.size()) + " bytes, its catalogue row " + std::to_string(size);
    const std::optional<Hash128> md5 = Hash128::Parse(Q407::Helper::Utils::MD5Hash(bytes));
    if (!md5 || !(*md5 == version)) return "the package's MD5 is not its version " + ToHex(version);
    return std::string();
}

void ApplyFetchTimes(const PackageFetchTimes& times, int64_t size, Engine::WebRequestOptions& options) {
    options.stallSeconds = times.stallSeconds;
    options.timeoutSeconds = times.TotalSecondsFor(size);
}

fs::path FolderPackageCache::FolderOf(const std::string& name) const {
    if (!IsPlainName(name)) throw ZRException("Asset package name is not a plain name: " + name);
    return root_ / name;
}

// A folder bearing the package's file name is not a regular file, so it counts as not cached.
std::optional<fs::path> FolderPackageCache::PathOf(const std::string& name, const Hash128& version) const {
    if (!IsPlainName(name)) return std::nullopt;
    fs::path file = root_ / name / (ToHex(version) + kExtension);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

bool FolderPackageCache::IsVersionCached(const std::string& name, const Hash128& version) const {
    return PathOf(name, version).has_value();
}

int32_t FolderPackageCache::CountCachedVersions(const std::string& name) const {
    if (!IsPlainName(name)) return 0;
    std::error_code ec;
    int32_t count = 0;
    // A missing folder sets the error code, so the loop never starts and the count is 0.
    for (fs::directory_iterator it(root_ / name, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        // A temporary file ends in ".part", and a ".pkg" whose stem is not a version fails the
        // parse, so neither is counted.
        if (p.extension() == kExtension && Hash128::Parse(p.stem().string())) ++count;
    }
    return count;
}

void FolderPackageCache::ClearOtherCachedVersions(const std::string& name, const Hash128& keep) {
    if (!IsPlainName(name)) return;
    const std::string kept = ToHex(keep) + kExtension;
    std::error_code ec;
    // Paths are gathered first, because whether a running directory iterator notices deletions is
    // unspecified.
    std::vector<fs::path> others;
    for (fs::directory_iterator it(root_ / name, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() == kExtension && p.filename() != kept) others.push_back(p);
    }
    for (const fs::path& p : others) fs::remove(p, ec);
}

int32_t FolderPackageCache::ClearAll() {
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator dir(root_, ec), end; !ec && dir != end; dir.increment(ec)) {
        if (!dir->is_directory(ec) || !IsPlainName(dir->path().filename().string())) continue;
        // A separate error code keeps one unreadable package folder from ending the walk over the
        // others.
        std::error_code inner;
        for (fs::directory_iterator it(dir->path(), inner), stop; !inner && it != stop; it.increment(inner))
            if (it->path().extension() == kExtension) files.push_back(it->path());
    }
    int32_t removed = 0;
    // Only files really deleted are counted; one that is already gone or cannot be removed adds
    // nothing.
    for (const fs::path& p : files)
        if (fs::remove(p, ec)) ++removed;
    return removed;
}

void FolderPackageCache::Remove(const std::string& name, const Hash128& version) {
    if (!IsPlainName(name)) return;
    std::error_code ec;
    fs::remove(root_ / name / (ToHex(version) + kExtension), ec);
}

void FolderPackageCache::Store(const std::string& name, const Hash128& version, const std::string& bytes) {
    const fs::path folder = FolderOf(name);
    const fs::path file = folder / (ToHex(version) + kExtension);
    fs::path part = file;
    part += ".part";
    std::error_code ec;
    // Anything but a folder where the package's folder goes, and anything but a file where the
    // package or its temporary file goes (a folder made by hand, a damaged disk's leftovers), is
    // cleared first: the entry counts as not cached, and storing could never replace it, so every
    // start would fail to store the package again. The entries are the cache's own, named by the
    // package and its version; links are removed, never followed.
    const auto clear = [&ec](const fs::path& entry, fs::file_type keep) {
        const fs::file_status status = fs::symlink_status(entry, ec);
        if (!fs::exists(status) || status.type() == keep) return;
        ZR::Log::Warning("ABDownload: removing " + entry.string() + ", which is not a package cache entry");
        fs::remove_all(entry, ec);
    };
    // The folder's place must be cleared before creating it, and the entries inside only after.
    // Errors in these steps are not checked here; they surface when the write fails.
    clear(folder, fs::file_type::directory);
    fs::create_directories(folder, ec);
    clear(file, fs::file_type::regular);
    clear(part, fs::file_type::regular);
    if (!Engine::AppDataFolder::WriteFileReplacing(file, bytes))
        throw ZRException("Cannot store asset package " + name);
}

std::optional<double> RetryAfterHeaderSeconds(std::string_view value) {
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    // Nine digits at most, so the result never exceeds 999999999. "120" builds up as 1, 12, 120,
    // while "1.5" and "-1" give none.
    if (value.empty() || value.size() > 9) return std::nullopt;
    double seconds = 0.0;
    for (char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        seconds = seconds * 10.0 + (c - '0');
    }
    return seconds;
}

// The row arrives by reference but Fetch takes it by value, so the coroutine owns a copy that
// stays valid across frames after the caller's row is gone.
Engine::Task WebPackageFetcher::DownloadAssetFileFromServer(const AssetBundleRow& row, AssetFileDownloadUpdate update,
                                                             AssetFileDownloadFinish finish) {
    return Fetch(row, std::move(update), std::move(finish));
}

// Each path that returns calls finish once; a task destroyed while waiting does not call it.
// Unlike update, finish is not tested for being empty, so it must be callable.
Engine::Task WebPackageFetcher::Fetch(AssetBundleRow row, AssetFileDownloadUpdate update, AssetFileDownloadFinish finish) {
    // Build "b7" and package "ui" give "b7/ui." followed by the hash, which replaces the first
    // "{0}" in the base address.
    const std::string filePath = row.buildID + "/" + row.name + "." + row.hash;
    std::string url = baseUrl_;
    if (auto at = url.find("{0}"); at != std::string::npos) url.replace(at, 3, filePath);

    const std::optional<Hash128> version = Hash128::Parse(row.hash);
    if (!version) {
        finish(false, row.name, row.hash, "not a package version: " + row.hash);
        co_return;
    }

    struct Progress {
        float rate = 0.0f;
        bool done = false;
        Engine::WebResponse response;
    };
    // Shared with both callbacks, so the state they write to lives as long as they do, even if the
    // coroutine's frame is destroyed first.
    auto state = std::make_shared<Progress>();
    Engine::WebRequestOptions options;
    options.url = url;
    // The catalogue names the package's size: a longer body is not the package. No package may
    // be larger than a package file can be, whatever the catalogue says.
    if (row.size > 0 && static_cast<std::uint64_t>(row.size) > PackageLimits::kMaxBytes) {
        finish(false, row.name, row.hash,
               "the catalogue's size " + std::to_string(row.size) + " is larger than a package may be (" +
                   std::to_string(PackageLimits::kMaxBytes) + " bytes)");
        co_return;
    }
    options.maxBodyBytes = row.size > 0 ? static_cast<std::size_t>(row.size) : PackageLimits::kMaxBytes;
    // Mends a stalled server holding the launch until the client's own time-out: a stall or a
    // slow drip ends the try, and the start-up's retries follow.
    ApplyFetchTimes(times_, row.size, options);
    const Engine::WebRequests::Id id = web_.Send(
        std::move(options),
        [state](Engine::WebResponse& r) {
            state->response = std::move(r);
            state->done = true;
        },
        [state](float rate) { state->rate = rate; });
    ZR::Log::Debug("ABDownload: Start downloading " + filePath + " from " + url);

    // The request goes when the task ends, also when it ends early.
    struct Release {
        Engine::WebRequests& web;
        Engine::WebRequests::Id id;
        ~Release() { web.Cancel(id); }
    } release{web_, id};

    while (!state->done) {
        if (update) update(row.name, state->rate, row.size);
        co_await Engine::NextFrame{};
    }
    if (!state->response.ok) {
        // Only these busy answers can raise the wait, and the longest one is kept: 30 followed by
        // 10 stays 30. An unreadable header changes nothing.
        if (state->response.status == 503 || state->response.status == 429) {
            const auto header = state->response.headers.find("Retry-After");
            if (header != state->response.headers.end())
                if (const auto seconds = RetryAfterHeaderSeconds(header->second))
                    retryAfterSeconds_ = std::max(retryAfterSeconds_, *seconds);
        }
        ZR::Log::Warning("ABDownload: Failed to download " + filePath + " from URL=" + url);
        ZR::Log::Warning(state->response.error);
        finish(false, row.name, row.hash, state->response.error);
        co_return;
    }
    // Mends a body of another package (or a cut one) kept under this version for good: only the
    // row's own bytes are stored.
    if (const std::string mismatch = PackageBytesMismatch(*version, row.size, state->response.body);
        !mismatch.empty()) {
        ZR::Log::Warning("ABDownload: " + filePath + " from URL=" + url + " is refused: " + mismatch);
        finish(false, row.name, row.hash, mismatch);
        co_return;
    }
    try {
        cache_.Store(row.name, *version, state->response.body);
    } catch (const ZRException& e) {
        ZR::Log::Warning(e.what());
        finish(false, row.name, row.hash, e.what());
        co_return;
    }
    // The bytes are on disk now, so the memory copy is dropped before the remaining work.
    state->response.body = std::string();
    ZR::Log::Debug("ABDownload: " + filePath + " downloaded.");
    const int32_t oldCached = cache_.CountCachedVersions(row.name);
    // Runs only after the new version is stored, so a failed download or write leaves the older
    // versions in place. Deletion errors are not reported, but the count taken afterwards shows
    // them in the log.
    cache_.ClearOtherCachedVersions(row.name, *version);
    const int32_t newCached = cache_.CountCachedVersions(row.name);
    ZR::Log::Debug("ABDownload: " + row.name + " oldCached=" + std::to_string(oldCached) +
                   ", newCached=" + std::to_string(newCached));
    finish(true, row.name, row.hash, std::string());
}

}  // namespace Meta
