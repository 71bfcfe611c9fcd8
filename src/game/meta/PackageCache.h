#pragma once
// The versioned cache of downloaded asset packages: one file per package name and 128-bit
// version, <root>/<name>/<32 hex digits>.pkg. A package arrives through a temporary file that
// is renamed into place, so a broken write never leaves a half file under a version's name.
// And the single-package fetch that fills it over the engine's web requests.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/meta/AssetBundleDownload.h"
#include "platform/engine/WebRequest.h"

namespace Meta {

std::string ToHex(const Hash128& hash);

// Why a package's bytes are not those of its catalogue row: a version is the MD5 of the bytes,
// and a size above 0 their count. Empty when they are.
std::string PackageBytesMismatch(const Hash128& version, int64_t size, std::string_view bytes);
// Sets a package fetch's time limits for a body of `size` bytes (0: not known).
void ApplyFetchTimes(const PackageFetchTimes& times, int64_t size, Engine::WebRequestOptions& options);

class FolderPackageCache final : public IPackageCache {
public:
    explicit FolderPackageCache(std::filesystem::path root) : root_(std::move(root)) {}

    bool IsVersionCached(const std::string& name, const Hash128& version) const override;
    int32_t CountCachedVersions(const std::string& name) const override;
    void ClearOtherCachedVersions(const std::string& name, const Hash128& keep) override;

    // Stores a package's bytes under its version, first removing whatever is in the way that is
    // not a cache entry (a folder in the package's place); fails with ZRException when the name
    // is not a plain package name or the file cannot be written.
    void Store(const std::string& name, const Hash128& version, const std::string& bytes);
    // Removes that version's file (a damaged download), so that the next load fetches it again.
    void Remove(const std::string& name, const Hash128& version);
    // Removes every cached package file (every version of every package); the number removed.
    int32_t ClearAll();
    // The cached file of that version, when there is one.
    std::optional<std::filesystem::path> PathOf(const std::string& name, const Hash128& version) const;

private:
    std::filesystem::path FolderOf(const std::string& name) const;
    std::filesystem::path root_;
};

// Fetches "<buildID>/<name>.<hash>" from the content server (baseUrl with one "{0}" for the
// path) into the cache, reporting progress every frame. A body that is not the row's (its MD5
// or size differ) or does not come within the fetch times fails the download and is not stored.
class WebPackageFetcher final : public IPackageFetcher {
public:
    WebPackageFetcher(Engine::WebRequests& web, FolderPackageCache& cache, std::string baseUrl,
                      PackageFetchTimes times = {})
        : web_(web), cache_(cache), baseUrl_(std::move(baseUrl)), times_(times) {}

    Engine::Task DownloadAssetFileFromServer(const AssetBundleRow& row, AssetFileDownloadUpdate update,
                                              AssetFileDownloadFinish finish) override;

    // The longest wait, in seconds, that the server asked for (Retry-After, in seconds) with a
    // busy answer (503 or 429) since the last ClearRetryAfter; 0 when none asked one.
    double RetryAfterSeconds() const { return retryAfterSeconds_; }
    void ClearRetryAfter() { retryAfterSeconds_ = 0.0; }

private:
    Engine::Task Fetch(AssetBundleRow row, AssetFileDownloadUpdate update, AssetFileDownloadFinish finish);

    Engine::WebRequests& web_;
    FolderPackageCache& cache_;
    std::string baseUrl_;
    PackageFetchTimes times_;
    double retryAfterSeconds_ = 0.0;
};

// The seconds of a Retry-After value: a whole number of seconds (a date, or anything else, is
// none).
std::optional<double> RetryAfterHeaderSeconds(std::string_view value);

}  // namespace Meta
