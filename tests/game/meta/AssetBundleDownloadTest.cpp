/*
 * Drives a package download frame by frame with a fake cache and a fake fetcher. Start() hands the
 * rows to a new download whose callbacks fill lists of rates, file counts and results, and each
 * runner update stands for one frame. The tests set the rate, end or failure of a fetch between
 * frames, then check what was started, reported and unloaded. The order inside a frame matters:
 * the download step runs before the fetches, so it sees what they reported one frame earlier.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/base/Log.h"
#include "game/meta/TaskFailureLog.h"
#include "game/meta/AssetBundleDownload.h"

namespace {

using Meta::AssetBundleRow;
using ::testing::ElementsAre;

// Writes n as the last of 32 digits, so 2 gives 31 zeros and a 2. It has to be from 0 to 9, as one
// character is all it gets.
std::string HashOf(int n) {
    std::string hash(32, '0');
    hash[31] = static_cast<char>('0' + n);
    return hash;
}

// The version and build number agree with the build set in Start(), so the platform alone decides
// whether a row counts. The id reads like "ui_android_v1.2.3b45".
AssetBundleRow Row(const std::string& name, int n, int64_t size, const std::string& platform = "android") {
    AssetBundleRow row;
    row.id = name + "_" + platform + "_v1.2.3b45";
    row.buildID = "b45";
    row.name = name;
    row.platform = platform;
    row.verMJ = 1;
    row.verMN1 = 2;
    row.verMN2 = 3;
    row.buildNo = 45;
    row.hash = HashOf(n);
    row.size = size;
    return row;
}

class FakeCache final : public Meta::IPackageCache {
public:
    std::set<std::string> cached;  // name + "." + hash
    // The set holds hashes as text while the question comes as a parsed hash, so the ten hashes
    // HashOf can make are tried until one matches. Any other hash counts as not cached.
    bool IsVersionCached(const std::string& name, const Meta::Hash128& version) const override {
        for (int n = 0; n < 10; ++n) {
            if (*Meta::Hash128::Parse(HashOf(n)) == version) return cached.count(name + "." + HashOf(n)) > 0;
        }
        return false;
    }
    int32_t CountCachedVersions(const std::string&) const override { return 0; }
    void ClearOtherCachedVersions(const std::string&, const Meta::Hash128&) override {}
};

// Each download runs until the test ends it; progress is set by the test.
class FakeFetcher final : public Meta::IPackageFetcher {
public:
    struct Download {
        float rate = 0.0f;
        bool done = false;
        bool success = true;
    };
    std::map<std::string, Download> downloads;
    std::vector<std::string> started;

    Engine::Task DownloadAssetFileFromServer(const AssetBundleRow& row, Meta::AssetFileDownloadUpdate update,
                                                    Meta::AssetFileDownloadFinish finish) override {
        started.push_back(row.name);
        // Indexing creates the entry with its defaults, so a test can reach a fetch by name once
        // it has started. An existing entry is left as it is.
        downloads[row.name];
        return Run(row, std::move(update), std::move(finish));
    }

private:
    // The row is taken by value because the coroutine goes on over many frames and may outlive the
    // row its caller passed.
    Engine::Task Run(AssetBundleRow row, Meta::AssetFileDownloadUpdate update, Meta::AssetFileDownloadFinish finish) {
        // The entry is looked up anew each frame, so changes made by the test take effect. Once
        // done is set the loop ends without another update, so a rate set together with it is
        // never reported.
        while (!downloads[row.name].done) {
            update(row.name, downloads[row.name].rate, row.size);
            co_await Engine::NextFrame{};
        }
        finish(downloads[row.name].success, row.name, row.hash, downloads[row.name].success ? "" : "HTTP 404");
    }
};

class AssetBundleDownloadTest : public ::testing::Test {
protected:
    Engine::TaskRunner runner{Meta::LogTaskFailure};
    FakeCache cache;
    FakeFetcher fetcher;
    std::vector<AssetBundleRow> rows;
    std::vector<std::string> unloaded;
    std::vector<float> rates;
    std::vector<int> files;
    std::vector<std::string> results;

    // Fill rows and the cache before calling this, since the first fetch can start inside it. A
    // second call puts a new download in place of the old one.
    void Start() {
        Meta::AssetBundleDownload::Environment env;
        env.build = {"android", 1, 2, 3, 45};
        env.catalogue = [this] { return rows; };
        env.cache = &cache;
        env.fetcher = &fetcher;
        env.unloadPackage = [this](const std::string& name) { unloaded.push_back(name); };
        download = std::make_unique<Meta::AssetBundleDownload>(runner, std::move(env));
        download->Start([this](float rate) { rates.push_back(rate); }, [this](int count) { files.push_back(count); },
                        [this](bool ok, const std::string& err) { results.push_back(std::string(ok ? "ok:" : "fail:") + err); });
    }
    // The last member, so it is destroyed before the runner, cache and fetcher it uses.
    std::unique_ptr<Meta::AssetBundleDownload> download;
};

TEST_F(AssetBundleDownloadTest, EverythingCachedEndsInsideTheCallWithoutProgress) {
    // The ios row is not cached, but it belongs to another platform and must not cause a fetch.
    rows = {Row("ui", 1, 100), Row("units", 2, 100), Row("ui", 9, 100, "ios")};
    cache.cached = {"ui." + HashOf(1), "units." + HashOf(2)};
    Start();
    EXPECT_THAT(results, ElementsAre("ok:"));
    EXPECT_TRUE(rates.empty());
    EXPECT_TRUE(fetcher.started.empty());
    EXPECT_TRUE(unloaded.empty());
}

TEST_F(AssetBundleDownloadTest, NoRowForTheBuildFails) {
    rows = {Row("ui", 1, 100, "ios")};
    Start();
    EXPECT_THAT(results, ElementsAre("fail:no ABs to download."));
}

// A catalogue that lists more packages for the build than a download takes is refused with its
// reason before anything is unloaded or fetched; one at the bound downloads, and rows of other
// builds do not count.
TEST_F(AssetBundleDownloadTest, ACatalogueLongerThanItsBoundIsRefusedBeforeAnyFetch) {
    const std::size_t bound = Meta::AssetBundleDownload::kMaxCatalogueRows;
    // Running up to and including the bound gives one row too many, 257 for a bound of 256. The
    // ios row added next would make 258, but the message must still say 257.
    for (std::size_t i = 0; i <= bound; ++i) rows.push_back(Row("p" + std::to_string(i), 1, 10));
    rows.push_back(Row("ui", 1, 10, "ios"));
    Start();
    EXPECT_THAT(results, ElementsAre("fail:the catalogue lists 257 packages for this build, more than 256"));
    EXPECT_TRUE(fetcher.started.empty());
    EXPECT_TRUE(unloaded.empty());

    // Removing one android row leaves exactly 256, the largest number accepted.
    rows.erase(rows.begin());
    results.clear();
    Start();
    EXPECT_TRUE(results.empty()) << "at the bound the download goes on";
    EXPECT_EQ(fetcher.started.size(), 1u);
}

// Seven packages against a limit of five: one starts in the call and one more with each update
// until five are running.
TEST_F(AssetBundleDownloadTest, RampsUpToFiveDownloadsOneNewPerFrame) {
    for (int i = 0; i < 7; ++i) rows.push_back(Row("p" + std::to_string(i), i, 10));
    Start();
    EXPECT_EQ(fetcher.started.size(), 1u) << "the first download starts within the call";
    for (std::size_t frame = 2; frame <= 5; ++frame) {
        runner.Update();
        EXPECT_EQ(fetcher.started.size(), frame);
    }
    runner.Update();
    runner.Update();
    EXPECT_EQ(fetcher.started.size(), 5u) << "five in flight: the sixth waits";
    // All seven are unloaded although two have not begun to download, so unloading does not wait
    // for a package's own turn.
    EXPECT_THAT(unloaded, ElementsAre("p0", "p1", "p2", "p3", "p4", "p5", "p6"));

    fetcher.downloads["p2"].done = true;
    runner.Update();  // p2's task finishes after the download step of this frame ran
    EXPECT_EQ(fetcher.started.size(), 5u);
    EXPECT_THAT(files, ElementsAre(1));
    // The step of this frame sees the slot p2 freed in the last one and starts the next package in
    // row order, p5.
    runner.Update();
    EXPECT_EQ(fetcher.started.size(), 6u);
    EXPECT_EQ(fetcher.started.back(), "p5");

    for (auto& [name, d] : fetcher.downloads) d.done = true;
    // Packages that start during the loop come with done unset, so it is set again before each
    // update. The limit of ten frames ends the test even if no result comes.
    for (int i = 0; i < 10 && results.empty(); ++i) {
        for (auto& [name, d] : fetcher.downloads) d.done = true;
        runner.Update();
    }
    EXPECT_THAT(results, ElementsAre("ok:"));
    EXPECT_EQ(files.back(), 7);
    EXPECT_LE(download->TrackedTaskCount(), 6u) << "finished fetches are dropped: at most five in flight and the run";
}

TEST_F(AssetBundleDownloadTest, ProgressWeighsRatesBySizeAndAFailureEndsTheWholeDownloadFalse) {
    rows = {Row("ui", 1, 100), Row("units", 2, 300)};
    Start();
    runner.Update();  // both downloads running
    fetcher.downloads["ui"].rate = 0.5f;
    fetcher.downloads["units"].rate = 0.25f;
    runner.Update();  // the download step sees the rates the downloads reported last frame
    runner.Update();
    // Weighted by size: (0.5 x 100 + 0.25 x 300) / 400 = 125 / 400 = 0.3125. A plain mean of the
    // two rates would give 0.375.
    EXPECT_FLOAT_EQ(rates.back(), 0.3125f);

    std::vector<std::string> warnings;
    ZR::Log::BindWarning([&](std::string_view line) { warnings.emplace_back(line); });
    fetcher.downloads["ui"].done = true;
    fetcher.downloads["ui"].success = false;
    runner.Update();
    runner.Update();
    // The failure of "ui" is remembered but not reported yet; the result comes only when the other
    // fetch has ended as well.
    EXPECT_TRUE(results.empty()) << "the other package still downloads";
    fetcher.downloads["units"].done = true;
    for (int i = 0; i < 5 && results.empty(); ++i) runner.Update();
    // The handler refers to the local list of warnings, so it is unbound before that list goes out
    // of scope.
    ZR::Log::BindWarning(nullptr);
    EXPECT_THAT(results, ElementsAre("fail:failed to download: see warning message"));
    EXPECT_THAT(warnings, ElementsAre("Failed to Download bundleName=ui, hash=" + HashOf(1) + ", errMsg=HTTP 404"));
}

// The catalogue's sizes are the server's: one at the largest 64-bit count, or a negative one,
// keeps the progress a fraction from 0 to 1 (the sums are held at the largest count).
TEST_F(AssetBundleDownloadTest, ProgressStaysAFractionForSizesAtTheLargest64BitCount) {
    const int64_t largest = std::numeric_limits<int64_t>::max();
    // The first two sizes together exceed the 64-bit range, and the third, if simply added, would
    // cancel the first and leave a total of 100.
    rows = {Row("huge", 1, largest), Row("ui", 2, 100), Row("odd", 3, -largest)};
    Start();
    runner.Update();
    runner.Update();  // all three running
    fetcher.downloads["huge"].rate = 0.5f;
    fetcher.downloads["odd"].rate = 1.0f;
    runner.Update();
    runner.Update();
    // Half of the huge package is half of the whole: the 100 bytes of "ui" are too few to show in
    // a float, and the negative size must not shift the result even at rate 1.
    EXPECT_FLOAT_EQ(rates.back(), 0.5f);
    fetcher.downloads["huge"].rate = 1.0f;  // rate x size is 2^63, past every 64-bit count
    fetcher.downloads["ui"].rate = 1.0f;
    runner.Update();
    runner.Update();
    EXPECT_FLOAT_EQ(rates.back(), 1.0f);
    for (float rate : rates) {
        EXPECT_GE(rate, 0.0f);
        EXPECT_LE(rate, 1.0f);
    }
    // 0.5 x 3 is 1.5, of which 1 whole byte is counted.
    EXPECT_EQ(Meta::PackageBytesDone(0.5f, 3), 1) << "truncated toward zero";
}

// Two digits make one byte, in the order of the text: the leading "00" becomes byte 0 and the
// closing "FF" byte 15. Small and capital letters are both accepted.
TEST(Hash128Test, ParsesExactlyThirtyTwoHexDigits) {
    auto hash = Meta::Hash128::Parse("00112233445566778899aabbccddeeFF");
    ASSERT_TRUE(hash.has_value());
    EXPECT_EQ(hash->bytes[0], 0x00);
    EXPECT_EQ(hash->bytes[15], 0xFF);
    EXPECT_FALSE(Meta::Hash128::Parse("0011").has_value());
    // The length is right here, so it is the letter g alone that makes the text invalid.
    EXPECT_FALSE(Meta::Hash128::Parse("g0112233445566778899aabbccddeeff").has_value());
}

}  // namespace
