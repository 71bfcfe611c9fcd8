#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "game/backend/support/Loopback.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/meta/TaskFailureLog.h"
#include "game/meta/PackageCache.h"

namespace {

namespace fs = std::filesystem;

const std::string kOld = "00000000000000000000000000000001";
const std::string kNew = "0000000000000000000000000000000a";

class PackageCacheTest : public ::testing::Test {
protected:
    fs::path root;
    void SetUp() override {
        root = fs::path(testing::TempDir()) / ("zr_pkg_" + std::to_string(::getpid()) + "_" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
};

TEST_F(PackageCacheTest, ClearAllRemovesEveryPackageAndNothingElse) {
    Meta::FolderPackageCache cache(root);
    const auto oldV = *Meta::Hash128::Parse(kOld), newV = *Meta::Hash128::Parse(kNew);
    cache.Store("ui", oldV, "old");
    cache.Store("ui", newV, "new");
    cache.Store("scene_ui", newV, "scene");
    std::ofstream(root / "settings.json") << "{}";  // a file beside the packages stays
    EXPECT_EQ(cache.ClearAll(), 3);
    EXPECT_EQ(cache.CountCachedVersions("ui"), 0);
    EXPECT_EQ(cache.CountCachedVersions("scene_ui"), 0);
    EXPECT_TRUE(fs::exists(root / "settings.json"));
    EXPECT_EQ(Meta::FolderPackageCache(root / "none").ClearAll(), 0) << "no cache folder: nothing";
}

TEST_F(PackageCacheTest, KeepsVersionsPerNameAndClearsTheOthers) {
    Meta::FolderPackageCache cache(root);
    const auto oldV = *Meta::Hash128::Parse(kOld), newV = *Meta::Hash128::Parse(kNew);
    EXPECT_FALSE(cache.IsVersionCached("ui", oldV));
    EXPECT_EQ(cache.CountCachedVersions("ui"), 0);
    cache.Store("ui", oldV, "old");
    cache.Store("ui", newV, "new");
    cache.Store("units", oldV, "units");
    EXPECT_TRUE(cache.IsVersionCached("ui", oldV));
    EXPECT_EQ(cache.CountCachedVersions("ui"), 2);

    cache.ClearOtherCachedVersions("ui", newV);
    EXPECT_FALSE(cache.IsVersionCached("ui", oldV));
    EXPECT_TRUE(cache.IsVersionCached("ui", newV));
    EXPECT_TRUE(cache.IsVersionCached("units", oldV)) << "other names keep their versions";
    std::ifstream in(*cache.PathOf("ui", newV), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");

    EXPECT_THROW(cache.Store("../outside", newV, "x"), ZRException);
    EXPECT_FALSE(fs::exists(root.parent_path() / "outside"));
    EXPECT_FALSE(cache.IsVersionCached("../ui", newV));
}

TEST_F(PackageCacheTest, FetchesIntoTheCacheAndReportsFailures) {
    zrtest::LoopbackServer server;
    server.raw().Get("/ab/b45/ui." + kNew, [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(2000, 'p'), "application/octet-stream");
    });
    Engine::WebRequests web;
    Meta::FolderPackageCache cache(root);
    cache.Store("ui", *Meta::Hash128::Parse(kOld), "old version");
    Meta::WebPackageFetcher fetcher(web, cache, server.Url("/ab/{0}"));
    Engine::TaskRunner runner{Meta::LogTaskFailure};

    auto row = [](const std::string& name, const std::string& hash) {
        Meta::AssetBundleRow r;
        r.buildID = "b45";
        r.name = name;
        r.hash = hash;
        r.size = 2000;
        return r;
    };
    std::vector<std::string> finished;
    int updates = 0;
    auto finish = [&](bool ok, const std::string& name, const std::string&, const std::string& err) {
        finished.push_back(name + (ok ? ":ok" : ":fail:" + err));
    };
    std::vector<std::string> warnings;
    ZR::Log::BindWarning([&](std::string_view line) { warnings.emplace_back(line); });
    runner.Start(fetcher.DownloadAssetFileFromServer(row("ui", kNew), [&](const std::string&, float, int64_t) { ++updates; }, finish));
    EXPECT_EQ(updates, 1) << "the first report comes in the starting step";
    runner.Start(fetcher.DownloadAssetFileFromServer(row("units", kNew), nullptr, finish));
    runner.Start(fetcher.DownloadAssetFileFromServer(row("story", "not-a-hash"), nullptr, finish));

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (runner.Count() > 0 && std::chrono::steady_clock::now() < end) {
        web.Step();
        runner.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ZR::Log::BindWarning(nullptr);
    ASSERT_EQ(finished.size(), 3u);
    EXPECT_EQ(finished[0], "story:fail:not a package version: not-a-hash");
    EXPECT_THAT(finished, ::testing::Contains("ui:ok"));
    EXPECT_THAT(finished, ::testing::Contains(::testing::StartsWith("units:fail:")));
    EXPECT_TRUE(cache.IsVersionCached("ui", *Meta::Hash128::Parse(kNew)));
    EXPECT_EQ(cache.CountCachedVersions("ui"), 1) << "the old version is gone";
    EXPECT_FALSE(cache.IsVersionCached("units", *Meta::Hash128::Parse(kNew)));
    EXPECT_THAT(warnings, ::testing::Contains(::testing::HasSubstr("ABDownload: Failed to download b45/units." + kNew)));
}

TEST_F(PackageCacheTest, APackageLongerThanTheCatalogueSaysFailsAndIsNotCached) {
    zrtest::LoopbackServer server;
    server.raw().Get("/ab/b45/ui." + kNew, [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(5000, 'p'), "application/octet-stream");
    });
    Engine::WebRequests web;
    Meta::FolderPackageCache cache(root);
    Meta::WebPackageFetcher fetcher(web, cache, server.Url("/ab/{0}"));
    Engine::TaskRunner runner{Meta::LogTaskFailure};
    std::vector<std::string> finished;
    for (const std::int64_t size : {std::int64_t{4999}, std::int64_t{5000}}) {
        Meta::AssetBundleRow r;
        r.buildID = "b45";
        r.name = "ui";
        r.hash = kNew;
        r.size = size;
        runner.Start(fetcher.DownloadAssetFileFromServer(
            r, nullptr, [&finished](bool ok, const std::string&, const std::string&, const std::string& err) {
                finished.push_back(ok ? "ok" : err);
            }));
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (runner.Count() > 0 && std::chrono::steady_clock::now() < end) {
            web.Step();
            runner.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (size == 4999) {
            EXPECT_FALSE(cache.IsVersionCached("ui", *Meta::Hash128::Parse(kNew)));
        }
    }
    EXPECT_EQ(finished, (std::vector<std::string>{"the response body is larger than 4999 bytes", "ok"}));
    EXPECT_TRUE(cache.IsVersionCached("ui", *Meta::Hash128::Parse(kNew)));
}

TEST_F(PackageCacheTest, ACatalogueSizeLargerThanAPackageMayBeIsRefusedWithoutAFetch) {
    zrtest::LoopbackServer server;
    int fetches = 0;
    server.raw().Get("/ab/b45/ui." + kNew, [&fetches](const httplib::Request&, httplib::Response& res) {
        ++fetches;
        res.set_content("p", "application/octet-stream");
    });
    Engine::WebRequests web;
    Meta::FolderPackageCache cache(root);
    Meta::WebPackageFetcher fetcher(web, cache, server.Url("/ab/{0}"));
    Engine::TaskRunner runner{Meta::LogTaskFailure};
    Meta::AssetBundleRow r;
    r.buildID = "b45";
    r.name = "ui";
    r.hash = kNew;
    r.size = std::int64_t{1} << 40;
    std::string error;
    runner.Start(fetcher.DownloadAssetFileFromServer(
        r, nullptr, [&error](bool ok, const std::string&, const std::string&, const std::string& err) { error = ok ? "ok" : err; }));
    runner.Update();
    EXPECT_THAT(error, ::testing::HasSubstr("larger than a package may be"));
    EXPECT_EQ(runner.Count(), 0u);
    EXPECT_EQ(web.InFlight(), 0u);
    EXPECT_EQ(fetches, 0);
}

}  // namespace
