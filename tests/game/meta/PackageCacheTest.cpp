/*
 * Tests the package cache on disk and the fetcher that downloads packages into it, using a local
 * HTTP server in place of the real one. A download is a task: the runner advances it, WebRequests
 * moves its transfer, and both must be stepped in turn until the task ends and calls its finish
 * callback. The cache keeps packages by name and version, where the version of a downloaded
 * package is the MD5 of its bytes. The tests watch what stays cached after good, broken and slow
 * downloads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

#include "game/backend/support/Loopback.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/encoding/Utils.h"
#include "game/meta/TaskFailureLog.h"
#include "game/meta/PackageCache.h"

namespace {

namespace fs = std::filesystem;

// Two well-formed versions for tests that never check a body against them. The cache's own Store
// accepts any bytes under any version, so only downloads need real MD5 values.
const std::string kOld = "00000000000000000000000000000001";
const std::string kNew = "0000000000000000000000000000000a";
// The version of the served test bodies: their MD5.
const std::string kBody2000 = Q407::Helper::Utils::MD5Hash(std::string(2000, 'p'));
const std::string kBody5000 = Q407::Helper::Utils::MD5Hash(std::string(5000, 'p'));

// Runs the tasks and the requests until every task ended (at most a minute).
void Settle(Engine::TaskRunner& runner, Engine::WebRequests& web) {
    // The deadline keeps a hung download from blocking the whole run. If it passes, the function
    // returns with tasks still open, and the caller's checks on the result have to catch that.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (runner.Count() > 0 && std::chrono::steady_clock::now() < end) {
        // Requests are stepped before the tasks, so a response that has just arrived is seen by
        // its task in the same round.
        web.Step();
        runner.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class PackageCacheTest : public ::testing::Test {
protected:
    fs::path root;
    void SetUp() override {
        // The process id and the test name keep tests that run in parallel out of each other's
        // folders. Clearing it first removes what an earlier run with the same id may have left.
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
    // Counts package versions, not names: two of ui and one of scene_ui make 3. The settings file
    // is neither counted nor removed.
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

    // Keeps the given version and removes the rest of that name alone.
    cache.ClearOtherCachedVersions("ui", newV);
    EXPECT_FALSE(cache.IsVersionCached("ui", oldV));
    EXPECT_TRUE(cache.IsVersionCached("ui", newV));
    EXPECT_TRUE(cache.IsVersionCached("units", oldV)) << "other names keep their versions";
    // Reads the kept file back, since a cached version could be reported while its content had
    // been lost.
    std::ifstream in(*cache.PathOf("ui", newV), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");

    // A name that would leave the cache folder makes Store throw, while the query simply answers
    // false. The folder check shows that nothing was created before the throw.
    EXPECT_THROW(cache.Store("../outside", newV, "x"), ZRException);
    EXPECT_FALSE(fs::exists(root.parent_path() / "outside"));
    EXPECT_FALSE(cache.IsVersionCached("../ui", newV));
}

TEST_F(PackageCacheTest, StoringReplacesWhatIsNoFileWhereThePackageGoes) {
    const auto version = *Meta::Hash128::Parse(kNew);
    // The layout on disk is root/name/version.pkg, and the bytes first go to a file with .part
    // added. The test has to spell these paths out to put obstacles there, so it changes along
    // with the layout.
    const fs::path folder = root / "ui", file = folder / (kNew + ".pkg");
    fs::path part = file;
    // Appends to the file name itself; the / operator would make a new path element instead.
    part += ".part";
    // Lies beside the root and not in it, so TearDown does not remove it and the test does so at
    // its end.
    const fs::path outside = root.parent_path() / (root.filename().string() + "_outside");
    // Each case plants something where Store needs a file or a folder, so that a plain create or
    // rename would fail.
    const struct {
        const char* what;
        std::function<void()> plant;
    } cases[] = {
        {"a folder in the package's place",
         [&] {
             fs::create_directories(file / "inner");
             std::ofstream(file / "inner" / "x") << "x";
         }},
        {"a file in the package folder's place",
         [&] {
             fs::create_directories(root);
             std::ofstream(folder) << "x";
         }},
        {"a folder in the temporary file's place", [&] { fs::create_directories(part); }},
        {"a link to a folder outside in the package's place",
         [&] {
             fs::create_directories(folder);
             fs::create_directories(outside / "kept");
             fs::create_directory_symlink(outside, file);
         }},
    };
    for (const auto& c : cases) {
        // Every case starts from nothing, or the package stored by the previous one would already
        // be in place.
        fs::remove_all(root);
        c.plant();
        Meta::FolderPackageCache cache(root);
        // Something at the package's path does not count as a cached version unless it is a file.
        EXPECT_FALSE(cache.IsVersionCached("ui", version)) << c.what;
        EXPECT_NO_THROW(cache.Store("ui", version, "bytes")) << c.what;
        ASSERT_TRUE(cache.IsVersionCached("ui", version)) << c.what;
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "bytes") << c.what;
        // No temporary file may remain, including in the case where a folder had been planted
        // under that name.
        EXPECT_FALSE(fs::exists(part)) << c.what;
    }
    // Storing replaced the link itself. Had the removal gone through it, the kept folder would be
    // gone.
    EXPECT_TRUE(fs::is_directory(outside / "kept")) << "a link is removed, never followed";
    fs::remove_all(outside);
}

// A busy answer's Retry-After is kept for the start-up's wait before its next try: the longest
// one heard since it was cleared, in whole seconds only, and only from a 503 or a 429.
TEST_F(PackageCacheTest, TheFetcherKeepsTheLongestRetryAfterOfABusyAnswer) {
    zrtest::LoopbackServer server;
    const struct {
        const char* name;
        int status;
        const char* retryAfter;
    } answers[] = {
        {"busy", 503, "3"},    {"slow", 429, " 12 "}, {"dated", 503, "Wed, 21 Oct 2026 07:28:00 GMT"},
        {"broken", 500, "99"}, {"short", 503, "1"},
    };
    for (const auto& a : answers) {
        // The fetcher puts "build/name.version" in place of {0}, so the row for busy asks for
        // /ab/b45/busy. followed by the hash. The handler copies its answer because it runs long
        // after this loop has ended.
        server.raw().Get("/ab/b45/" + std::string(a.name) + "." + kBody2000,
                         [a](const httplib::Request&, httplib::Response& res) {
                             res.status = a.status;
                             res.set_header("Retry-After", a.retryAfter);
                         });
    }
    Engine::WebRequests web;
    Meta::FolderPackageCache cache(root);
    Meta::WebPackageFetcher fetcher(web, cache, server.Url("/ab/{0}"));
    Engine::TaskRunner runner{Meta::LogTaskFailure};
    // The finish callback does nothing, as none of these downloads succeeds and only the
    // remembered wait matters here.
    const auto fetch = [&](const std::string& name) {
        Meta::AssetBundleRow r;
        r.buildID = "b45";
        r.name = name;
        r.hash = kBody2000;
        r.size = 2000;
        runner.Start(fetcher.DownloadAssetFileFromServer(
            r, nullptr, [](bool, const std::string&, const std::string&, const std::string&) {}));
        Settle(runner, web);
    };
    // Each failed download logs a warning; an empty sink keeps them out of the test output.
    ZR::Log::BindWarning([](std::string_view) {});
    EXPECT_EQ(fetcher.RetryAfterSeconds(), 0.0);
    // The order shows the maximum being kept: 3, then 12 from a value with spaces around it. A
    // later 1 does not lower it, and the date form changes nothing.
    const struct {
        const char* name;
        double heard;
    } steps[] = {{"busy", 3.0}, {"slow", 12.0}, {"short", 12.0}, {"dated", 12.0}};
    for (const auto& s : steps) {
        fetch(s.name);
        EXPECT_EQ(fetcher.RetryAfterSeconds(), s.heard) << s.name;
    }
    // After clearing, the two ignored answers start from zero. Before it, the remembered 12 would
    // have hidden a date read as a small number.
    fetcher.ClearRetryAfter();
    for (const char* name : {"dated", "broken"}) {
        fetch(name);
        EXPECT_EQ(fetcher.RetryAfterSeconds(), 0.0) << name;
    }
    ZR::Log::BindWarning(nullptr);
}

TEST_F(PackageCacheTest, FetchesIntoTheCacheAndReportsFailures) {
    zrtest::LoopbackServer server;
    server.raw().Get("/ab/b45/ui." + kBody2000, [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(2000, 'p'), "application/octet-stream");
    });
    Engine::WebRequests web;
    Meta::FolderPackageCache cache(root);
    // An older version is put in place so that the test can see a successful download clear it.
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
    // The row for ui is the one the server can answer. Its download succeeds, stores the new
    // version and then drops the old one.
    runner.Start(fetcher.DownloadAssetFileFromServer(
        row("ui", kBody2000), [&](const std::string&, float, int64_t) { ++updates; }, finish));
    // Start runs the task up to its first wait, so one progress report has come before the runner
    // was updated at all.
    EXPECT_EQ(updates, 1) << "the first report comes in the starting step";
    // The server has no handler for units, so this request is answered with an error status.
    runner.Start(fetcher.DownloadAssetFileFromServer(row("units", kNew), nullptr, finish));
    // A version that does not parse ends the task without a request.
    runner.Start(fetcher.DownloadAssetFileFromServer(row("story", "not-a-hash"), nullptr, finish));

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (runner.Count() > 0 && std::chrono::steady_clock::now() < end) {
        web.Step();
        runner.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ZR::Log::BindWarning(nullptr);
    ASSERT_EQ(finished.size(), 3u);
    // Started last but finished first, because it fails inside Start. The other two depend on
    // network timing, so they are looked up without a fixed position.
    EXPECT_EQ(finished[0], "story:fail:not a package version: not-a-hash");
    EXPECT_THAT(finished, ::testing::Contains("ui:ok"));
    EXPECT_THAT(finished, ::testing::Contains(::testing::StartsWith("units:fail:")));
    EXPECT_TRUE(cache.IsVersionCached("ui", *Meta::Hash128::Parse(kBody2000)));
    EXPECT_EQ(cache.CountCachedVersions("ui"), 1) << "the old version is gone";
    EXPECT_FALSE(cache.IsVersionCached("units", *Meta::Hash128::Parse(kNew)));
    EXPECT_THAT(warnings, ::testing::Contains(::testing::HasSubstr("ABDownload: Failed to download b45/units." + kNew)));
}

TEST_F(PackageCacheTest, APackageLongerThanTheCatalogueSaysFailsAndIsNotCached) {
    zrtest::LoopbackServer server;
    server.raw().Get("/ab/b45/ui." + kBody5000, [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(5000, 'p'), "application/octet-stream");
    });
    Engine::WebRequests web;
    Meta::FolderPackageCache cache(root);
    Meta::WebPackageFetcher fetcher(web, cache, server.Url("/ab/{0}"));
    Engine::TaskRunner runner{Meta::LogTaskFailure};
    std::vector<std::string> finished;
    // The body has 5000 bytes both times. A row that says 4999 must fail, and the true size must
    // then succeed in the same cache, which shows that the failed try left nothing that gets in
    // the way.
    for (const std::int64_t size : {std::int64_t{4999}, std::int64_t{5000}}) {
        Meta::AssetBundleRow r;
        r.buildID = "b45";
        r.name = "ui";
        r.hash = kBody5000;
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
        // Has to be checked between the two rounds, as the second one stores this very version.
        if (size == 4999) {
            EXPECT_FALSE(cache.IsVersionCached("ui", *Meta::Hash128::Parse(kBody5000)));
        }
    }
    // The limit in the message is the size from the row, not a fixed maximum.
    EXPECT_EQ(finished, (std::vector<std::string>{"the response body is larger than 4999 bytes", "ok"}));
    EXPECT_TRUE(cache.IsVersionCached("ui", *Meta::Hash128::Parse(kBody5000)));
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
    // One tebibyte, far past what the fetcher accepts for a package whatever the server would
    // send.
    r.size = std::int64_t{1} << 40;
    std::string error;
    runner.Start(fetcher.DownloadAssetFileFromServer(
        r, nullptr, [&error](bool ok, const std::string&, const std::string&, const std::string& err) { error = ok ? "ok" : err; }));
    // WebRequests is never stepped in this test, so the error can come only from the check on the
    // row.
    runner.Update();
    EXPECT_THAT(error, ::testing::HasSubstr("larger than a package may be"));
    EXPECT_EQ(runner.Count(), 0u);
    // Nothing waits in the request queue either, so the refusal came before a request was made and
    // not merely before it was sent.
    EXPECT_EQ(web.InFlight(), 0u);
    EXPECT_EQ(fetches, 0);
}

// A body that is not the row's (another package's bytes within its size, one cut short, none)
// fails the download with its reason and is not stored: the cached version stays as it was.
TEST_F(PackageCacheTest, ABodyThatIsNotTheRowsIsRefusedAndNotStored) {
    const std::string package(2000, 'p');
    struct Case {
        const char* what;
        std::string served;
        const char* reason;
    };
    // A wrong length is reported with the real byte count, such as 700 against 2000. Bytes of the
    // right length get as far as the MD5 comparison, which is why the first case needs a body of
    // exactly 2000.
    const Case cases[] = {
        {"another package's bytes of the same size", std::string(2000, 'q'), "MD5 is not its version"},
        {"another package's smaller bytes", std::string(700, 'q'), "has 700 bytes, its catalogue row 2000"},
        {"the package cut short", package.substr(0, 1999), "has 1999 bytes"},
        {"an empty body", std::string(), "has 0 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root);
        // A new server for each case, because all of them answer the same address with a different
        // body.
        zrtest::LoopbackServer server;
        server.raw().Get("/ab/b45/ui." + kBody2000, [&c](const httplib::Request&, httplib::Response& res) {
            res.set_content(c.served, "application/octet-stream");
        });
        Engine::WebRequests web;
        Meta::FolderPackageCache cache(root);
        cache.Store("ui", *Meta::Hash128::Parse(kOld), "old version");
        Meta::WebPackageFetcher fetcher(web, cache, server.Url("/ab/{0}"));
        Engine::TaskRunner runner{Meta::LogTaskFailure};
        Meta::AssetBundleRow r;
        r.buildID = "b45";
        r.name = "ui";
        r.hash = kBody2000;
        r.size = 2000;
        // Tells a callback that never ran from one that reported a failure, as neither leaves "ok"
        // behind.
        std::string error = "unfinished";
        runner.Start(fetcher.DownloadAssetFileFromServer(
            r, nullptr, [&error](bool ok, const std::string&, const std::string&, const std::string& err) {
                error = ok ? "ok" : err;
            }));
        Settle(runner, web);
        EXPECT_THAT(error, ::testing::HasSubstr(c.reason));
        EXPECT_FALSE(cache.IsVersionCached("ui", *Meta::Hash128::Parse(kBody2000)));
        // Old versions are cleared only after a new one has been stored, so a bad body leaves the
        // player with the package they had.
        EXPECT_TRUE(cache.IsVersionCached("ui", *Meta::Hash128::Parse(kOld))) << "the old version is not cleared";
    }
}

// A server that sends part of the body and then stalls, or sends it a byte now and then, ends
// the try with a failure (the start-up's retries follow) instead of holding the download.
TEST_F(PackageCacheTest, AStalledOrDrippingBodyEndsTheTry) {
    const std::string package(2000, 'p');
    struct Case {
        const char* what;
        int pauseMs;  // between the slices the server sends
        std::size_t slice;
        double totalBaseSeconds;  // the stall alone ends the first case, the whole time the second
    };
    // The first case sends 1000 bytes and then pauses for 8 seconds, well past the allowed stall
    // of 1 second. The second is never silent that long, but at one byte every 400 ms its 2000
    // bytes would take about 800 seconds, so the limit on the whole time, based on 2 seconds, has
    // to end it.
    const Case cases[] = {{"half the body, then a stall", 8000, 1000, 60}, {"a byte now and then", 400, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the server so that it outlives the handler threads, which read it until
        // the server is destroyed. It is atomic because the test thread sets it while they poll.
        std::atomic<bool> released{false};
        zrtest::LoopbackServer server;
        server.raw().Get("/ab/b45/ui." + kBody2000, [&](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(package.size(), "application/octet-stream",
                                     [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         // The first slice goes out at once. Later ones wait in
                                         // steps of 10 ms, so the handler notices the release
                                         // quickly and does not sleep through its whole pause.
                                         if (offset > 0)
                                             for (int ms = 0; ms < c.pauseMs && !released; ms += 10)
                                                 std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                         // Returning false makes the server give up the response.
                                         if (released) return false;
                                         // The last slice is cut to what remains, so the sink is
                                         // never handed bytes past the end of the package.
                                         return sink.write(package.data() + offset,
                                                           std::min(c.slice, package.size() - offset));
                                     });
        });
        Engine::WebRequests web;
        Meta::FolderPackageCache cache(root);
        Meta::PackageFetchTimes times;
        times.stallSeconds = 1;
        times.baseSeconds = c.totalBaseSeconds;
        Meta::WebPackageFetcher fetcher(web, cache, server.Url("/ab/{0}"), times);
        Engine::TaskRunner runner{Meta::LogTaskFailure};
        Meta::AssetBundleRow r;
        r.buildID = "b45";
        r.name = "ui";
        r.hash = kBody2000;
        r.size = 2000;
        std::string error = "unfinished";
        runner.Start(fetcher.DownloadAssetFileFromServer(
            r, nullptr, [&error](bool ok, const std::string&, const std::string&, const std::string& err) {
                error = ok ? "ok" : err;
            }));
        Settle(runner, web);
        // Lets a handler that is still pausing return, so the server can shut down without waiting
        // out the pause.
        released = true;
        // Both checks are needed: the try must have ended, and it must have ended as a failure.
        // The reason is left open, as the two cases stop on different limits.
        EXPECT_NE(error, "ok");
        EXPECT_NE(error, "unfinished");
        EXPECT_FALSE(cache.IsVersionCached("ui", *Meta::Hash128::Parse(kBody2000)));
    }
}

}  // namespace
