#pragma once
// Download of the asset packages of the running build that the versioned package cache does
// not hold yet: at most five downloads in flight, at most one new one started per frame, with
// the aggregate progress reported every frame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/meta/AssetService.h"
#include "platform/engine/Task.h"

namespace Meta {

// A package version: 128 bits written as 32 hexadecimal digits.
struct Hash128 {
    std::array<uint8_t, 16> bytes{};
    // None unless the text is exactly 32 hexadecimal digits (either case).
    static std::optional<Hash128> Parse(std::string_view text);
    bool operator==(const Hash128&) const = default;
};

// The catalogue row of one package of one build.
struct AssetBundleRow {
    std::string id;
    std::string buildID;
    std::string name;
    std::string platform;
    int32_t verMJ = 0, verMN1 = 0, verMN2 = 0, buildNo = 0;
    std::string hash;
    int64_t size = 0;

    // The platform compares case-sensitively.
    bool IsFor(std::string_view platform, int32_t verMJ, int32_t verMN1, int32_t verMN2, int32_t buildNo) const;
};

// Byte counts of the catalogue, which names them as 64-bit numbers the server chose: a sum held at
// the largest 64-bit count instead of wrapping, a negative count adding nothing.
int64_t AddPackageBytes(int64_t sum, int64_t bytes);
// The bytes done of a package: rate x size as 32-bit floats, truncated toward zero, within
// 0 and size (a size near 2^63 makes a product that no 64-bit count holds).
int64_t PackageBytesDone(float rate, int64_t size);

// The time a package fetch may take: a try ends when no byte moved for `stallSeconds` (the
// transfer's speed check averages over its last 5 s, so a stall after a fast start is seen up to
// 5 s later), or when the whole body has not come within `baseSeconds` plus its size at
// `minBytesPerSecond` (a server that sends a byte now and then). A try that ends this way is a
// failed download.
struct PackageFetchTimes {
    double stallSeconds = 5.0;
    double baseSeconds = 30.0;
    double minBytesPerSecond = 32.0 * 1024.0;
    double TotalSecondsFor(int64_t size) const {
        return baseSeconds + (size > 0 ? static_cast<double>(size) / minBytesPerSecond : 0.0);
    }
};

struct BuildIdentity {
    std::string platform;
    int32_t verMJ = 0, verMN1 = 0, verMN2 = 0, buildNo = 0;
};

// The versioned package cache, keyed by package name and version.
class IPackageCache {
public:
    virtual ~IPackageCache() = default;
    virtual bool IsVersionCached(const std::string& name, const Hash128& version) const = 0;
    virtual int32_t CountCachedVersions(const std::string& name) const = 0;
    virtual void ClearOtherCachedVersions(const std::string& name, const Hash128& keep) = 0;
};

// (bundleName, rate, size)
using AssetFileDownloadUpdate = std::function<void(const std::string& bundleName, float rate, int64_t size)>;
// (success, bundleName, hash, errmsg)
using AssetFileDownloadFinish =
    std::function<void(bool success, const std::string& bundleName, const std::string& hash, const std::string& errmsg)>;

// Fetches one package into the cache as a resumable task that reports progress each frame and
// calls finish exactly once.
class IPackageFetcher {
public:
    virtual ~IPackageFetcher() = default;
    virtual Engine::Task DownloadAssetFileFromServer(const AssetBundleRow& row, AssetFileDownloadUpdate update,
                                                      AssetFileDownloadFinish finish) = 0;
};

class AssetBundleDownload {
public:
    static constexpr int32_t kMaxDownloadsInFlight = 5;
    // The most catalogue rows one build's download takes: a build has a package per name of
    // the package groups (a few dozen); a longer list is refused with its reason.
    static constexpr std::size_t kMaxCatalogueRows = 256;

    struct Environment {
        BuildIdentity build;
        std::function<std::vector<AssetBundleRow>()> catalogue;  // the catalogue in table order
        IPackageCache* cache = nullptr;
        IPackageFetcher* fetcher = nullptr;
        // Unloads a loaded package before its new version is fetched.
        std::function<void(const std::string& name)> unloadPackage;
    };

    AssetBundleDownload(Engine::TaskRunner& runner, Environment environment) : runner_(runner), env_(std::move(environment)) {}
    // Stops the download and the package fetches it started.
    ~AssetBundleDownload();
    AssetBundleDownload(const AssetBundleDownload&) = delete;
    AssetBundleDownload& operator=(const AssetBundleDownload&) = delete;

    // Starts the download; a run with nothing missing ends before this returns.
    void Start(AssetUpdateMultiDownload updateDownloading, AssetFinishedMultiDownloadFile fileDownloadFinished,
               AssetFinishedMultiDownload downloadFinished);
    // The tasks this download started that it still stops when it goes (the running ones and
    // those finished since the last start).
    std::size_t TrackedTaskCount() const { return tasks_.size(); }

private:
    void Track(Engine::TaskRunner::Id id);
    struct State {
        AssetBundleRow row;
        bool started = false;
        float rate = 0.0f;
        bool finished = false;
        bool success = false;
    };

    Engine::Task Run(AssetUpdateMultiDownload updateDownloading, AssetFinishedMultiDownloadFile fileDownloadFinished,
                      AssetFinishedMultiDownload downloadFinished);

    Engine::TaskRunner& runner_;
    Environment env_;
    std::vector<Engine::TaskRunner::Id> tasks_;
};

}  // namespace Meta
