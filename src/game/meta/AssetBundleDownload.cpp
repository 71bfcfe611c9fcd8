/*
 * Downloads the asset packages of the running build that are not yet in the cache. Start launches
 * the Run coroutine, which filters the catalogue, drops cached versions and then starts at most
 * one fetch per frame up to a fixed number in flight. The fetch callbacks write into a shared
 * state list, from which Run works out progress and the final result. Track records each task so
 * that the destructor can stop those still running.
 */
#include "game/meta/AssetBundleDownload.h"

#include <algorithm>
#include <limits>

#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/MiscRecords.h"

namespace Meta {

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    const auto parsed = GameData::JsonObject::ParseAssetHash128(text);
    if (!parsed) return std::nullopt;
    Hash128 hash;
    hash.bytes = parsed->bytes;
    return hash;
}

// Sums stop at the largest 64-bit value instead of overflowing; the test subtracts first so that
// it cannot overflow itself. Zero or negative sizes add nothing.
int64_t AddPackageBytes(int64_t sum, int64_t bytes) {
    if (bytes <= 0) return sum;
    return sum > std::numeric_limits<int64_t>::max() - bytes ? std::numeric_limits<int64_t>::max() : sum + bytes;
}

// Turns a rate into bytes between 0 and size: 0.25 of 1000 gives 250, and 1.5 is capped at 1000.
// The negated test also sends a NaN rate to 0.
int64_t PackageBytesDone(float rate, int64_t size) {
    if (size <= 0) return 0;
    const float part = rate * static_cast<float>(size);
    // 2^63 is exactly a float; the largest float below it converts to a 64-bit count.
    if (!(part > 0.0f)) return 0;
    // A size near the 64-bit limit can round up to 2^63 as a float, and converting that to int64_t
    // would be undefined.
    if (part >= 9223372036854775808.0f) return size;
    return std::min(static_cast<int64_t>(part), size);
}

// All five values must be equal; a package for a lower build number does not count as usable.
bool AssetBundleRow::IsFor(std::string_view platform_, int32_t verMJ_, int32_t verMN1_, int32_t verMN2_,
                           int32_t buildNo_) const {
    return platform == platform_ && verMJ == verMJ_ && verMN1 == verMN1_ && verMN2 == verMN2_ && buildNo == buildNo_;
}

void AssetBundleDownload::Start(AssetUpdateMultiDownload updateDownloading, AssetFinishedMultiDownloadFile fileDownloadFinished,
                                AssetFinishedMultiDownload downloadFinished) {
    Track(
        runner_.Start(Run(std::move(updateDownloading), std::move(fileDownloadFinished), std::move(downloadFinished))));
}

void AssetBundleDownload::Track(Engine::TaskRunner::Id id) {
    // Finished tasks are dropped, so the list stays as long as what still runs.
    std::erase_if(tasks_, [this](Engine::TaskRunner::Id t) { return !runner_.IsRunning(t); });
    tasks_.push_back(id);
}

// The Run coroutine uses this object's members, so it must not be resumed after the object is
// gone.
AssetBundleDownload::~AssetBundleDownload() {
    for (Engine::TaskRunner::Id id : tasks_) runner_.Stop(id);
}

Engine::Task AssetBundleDownload::Run(AssetUpdateMultiDownload updateDownloading,
                                       AssetFinishedMultiDownloadFile fileDownloadFinished,
                                       AssetFinishedMultiDownload downloadFinished) {
    const BuildIdentity& build = env_.build;
    std::vector<AssetBundleRow> rows;
    // The loop owns a temporary list, so rows can be moved out of it.
    for (AssetBundleRow& row : env_.catalogue ? env_.catalogue() : std::vector<AssetBundleRow>{}) {
        if (row.IsFor(build.platform, build.verMJ, build.verMN1, build.verMN2, build.buildNo)) rows.push_back(std::move(row));
    }
    // No row for this build is reported as a failure, unlike a catalogue whose rows are all
    // cached: that one skips the loop below and ends as a success.
    if (rows.empty()) {
        if (downloadFinished) downloadFinished(false, "no ABs to download.");
        co_return;
    }
    // Mends a download that went on for as long as its catalogue was long (one new fetch a frame).
    if (rows.size() > kMaxCatalogueRows) {
        const std::string why = "the catalogue lists " + std::to_string(rows.size()) +
                                " packages for this build, more than " + std::to_string(kMaxCatalogueRows);
        ZR::Log::Warning("ABDownload: " + why);
        if (downloadFinished) downloadFinished(false, why);
        co_return;
    }

    // Shared with the single downloads' callbacks, which may outlive this task's frame.
    auto states = std::make_shared<std::vector<State>>();
    for (const AssetBundleRow& row : rows) {
        const std::optional<Hash128> version = Hash128::Parse(row.hash);
        // A row whose version is no hash can never be in the cache: it is fetched, and its
        // fetch reports the failure.
        if (version && env_.cache && env_.cache->IsVersionCached(row.name, *version)) continue;
        if (env_.unloadPackage) env_.unloadPackage(row.name);
        states->push_back(State{row});
    }
    auto finishedFiles = std::make_shared<int32_t>(0);
    // Checked only when something has to be fetched, so a fully cached catalogue needs no fetcher.
    if (!states->empty() && !env_.fetcher) throw ZRException("AssetBundleDownload: no package fetcher");

    auto allFinished = [&] {
        return std::all_of(states->begin(), states->end(), [](const State& s) { return s.finished; });
    };
    while (!allFinished()) {
        int32_t inFlight = 0;
        for (const State& s : *states) inFlight += s.started && !s.finished ? 1 : 0;
        auto next = std::find_if(states->begin(), states->end(), [](const State& s) { return !s.started; });
        if (next != states->end() && inFlight < kMaxDownloadsInFlight ) {
            // Set before the fetch begins, so the next pass picks another row and the in-flight
            // count includes this one.
            next->started = true;
            const std::size_t index = static_cast<std::size_t>(next - states->begin());
            auto update = [states, index](const std::string&, float rate, int64_t) { (*states)[index].rate = rate; };
            auto finish = [states, index, finishedFiles, fileDownloadFinished](bool success, const std::string& name,
                                                                              const std::string& hash, const std::string& err) {
                State& s = (*states)[index];
                // A failed package also counts as fully done, so the progress can still reach 1
                // and the loop can end; the failure is kept in success. The finished count
                // likewise includes failures, but not packages found in the cache.
                s.rate = 1.0f;
                s.finished = true;
                s.success = success;
                if (!success) {
                    ZR::Log::Warning("Failed to Download bundleName=" + name + ", hash=" + hash + ", errMsg=" + err);
                }
                ++*finishedFiles;
                if (fileDownloadFinished) fileDownloadFinished(*finishedFiles);
            };
            Track(runner_.Start(
                env_.fetcher->DownloadAssetFileFromServer(next->row, std::move(update), std::move(finish))));
        }

        // Progress is weighted by size: packages of 300 and 100 bytes at rates 0.5 and 1.0 give
        // 250 of 400, or 0.625. If no row has a positive size, 0 is reported.
        int64_t total = 0, done = 0;
        for (const State& s : *states) {
            total = AddPackageBytes(total, s.row.size);
            done = AddPackageBytes(done, PackageBytesDone(s.rate, s.row.size));
        }
        if (updateDownloading) updateDownloading(total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f);
        co_await Engine::NextFrame{};
    }

    // One failure does not stop the other downloads; the result is decided after all have
    // finished, and a single failed package makes the whole download fail.
    const bool failed = std::any_of(states->begin(), states->end(), [](const State& s) { return !s.success; });
    if (!downloadFinished) co_return;
    if (failed) {
        downloadFinished(false, "failed to download: see warning message");
    } else {
        downloadFinished(true, std::string());
    }
}

}  // namespace Meta
