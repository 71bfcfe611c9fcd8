/*
 * Runs the image cache against a temporary folder and a loopback HTTP server. A request is
 * answered from disk before the call returns when a usable image is stored; otherwise it goes out
 * as a web request, and the test has to step the request queue until the callback has run. The
 * checks then compare what the callback got, what lies on disk under the address's name and, where
 * it matters, how often the server was asked.
 */
#include "game/services/WebImageCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <unistd.h>

#include "game/backend/support/Loopback.h"
#include "game/base/encoding/Utils.h"
#include "platform/engine/WebRequest.h"

namespace {

namespace fs = std::filesystem;

// The start of a PNG file, then a few bytes.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "DATA";

struct ImageCache : ::testing::Test {
    // The process id keeps test processes that run at the same time out of each other's folders.
    fs::path root = fs::path(::testing::TempDir()) / ("zr_webimage_" + std::to_string(::getpid()));
    Engine::WebRequests web;
    // Cleared before the test as well as after it, so files left by a run that was cut short
    // cannot pass for cached images.
    void SetUp() override { fs::remove_all(root); }
    void TearDown() override { fs::remove_all(root); }
    void Write(const fs::path& p, const std::string& content) {
        // An ofstream does not create folders, so the parents come first. The stream is a
        // temporary, so the file is closed when its statement ends.
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    // Steps the web requests until the callback ran; the generous limit only bounds a failing
    // test (a loaded machine may take seconds to answer).
    template <class Pred>
    void Pump(Pred done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Ends in the same way whether the condition held or the time ran out, so callers check
        // the result themselves afterwards.
        while (!done() && std::chrono::steady_clock::now() < until) {
            web.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

TEST_F(ImageCache, DeletesFilesOfSevenDaysAtStartAndKeepsYoungerOnes) {
    const auto now = fs::file_time_type::clock::now();
    const fs::path folder = root / "data" / "WebImageCache";
    Write(folder / "old", "o");
    Write(folder / "young", "y");
    // 604800 is 7 times 86400 seconds. The two ages pin the limit to the second: exactly seven
    // days goes, one second less stays.
    fs::last_write_time(folder / "old", now - std::chrono::seconds(604800));
    fs::last_write_time(folder / "young", now - std::chrono::seconds(604799));
    // The cache gets the same now that the file times were set from. With a running clock the
    // younger file could reach seven days before it is looked at.
    Utilities::WebImageCache cache(root, web, [now] { return now; });
    EXPECT_FALSE(fs::exists(folder / "old"));
    EXPECT_TRUE(fs::exists(folder / "young"));
}

TEST_F(ImageCache, DownloadsOnceServesFromDiskAndLeavesNoFileOnFailure) {
    zrtest::LoopbackServer server;
    // Atomic because the server's handlers run on its own threads while the test reads the count.
    std::atomic<int> hits{0};
    server.raw().Get("/img.png", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content(kPng, "image/png");
    });
    server.raw().Get("/missing.png", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    Utilities::WebImageCache cache(root, web);
    const std::string url = server.Url("/img.png");
    // The file is named by the address's MD5 digest, without extension.
    EXPECT_EQ(cache.PathFor(url), root / "data" / "WebImageCache" / Q407::Helper::Utils::MD5Hash(url));
    EXPECT_EQ(cache.PathFor(url).filename().string().size(), 32u);
    // The query is part of what is hashed, so the same path with another query has a file of its
    // own.
    EXPECT_NE(cache.PathFor(url), cache.PathFor(url + "?2"));

    // The outer optional tells whether the callback ran, the inner one whether it brought bytes.
    // Empty outside means still waiting; set outside but empty inside means the request failed.
    std::optional<std::optional<Utilities::WebImageCache::Bytes>> got;
    cache.GetImageBytes(url, [&](auto bytes) { got = std::move(bytes); });
    EXPECT_FALSE(got.has_value());  // a download answers later
    Pump([&] { return got.has_value(); });
    ASSERT_TRUE(got && *got);
    EXPECT_EQ(std::string((*got)->begin(), (*got)->end()), kPng);
    EXPECT_TRUE(fs::exists(cache.PathFor(url)));

    got.reset();
    cache.GetImageBytes(url, [&](auto bytes) { got = std::move(bytes); });
    ASSERT_TRUE(got && *got);  // from disk, before the call returns
    EXPECT_EQ(hits.load(), 1);

    got.reset();
    const std::string bad = server.Url("/missing.png");
    cache.GetImageBytes(bad, [&](auto bytes) { got = std::move(bytes); });
    Pump([&] { return got.has_value(); });
    ASSERT_TRUE(got);
    EXPECT_FALSE(*got);
    EXPECT_FALSE(fs::exists(cache.PathFor(bad)));
}

// Only a 200 whose body starts as an image is stored and served; a stored file that is no
// image is fetched again.
TEST_F(ImageCache, OnlyAnImageAnsweredWith200IsStored) {
    zrtest::LoopbackServer server;
    server.raw().Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.status = 302; });
    server.raw().Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    server.raw().Get("/page", [](const httplib::Request&, httplib::Response& res) { res.set_content("<html>hi</html>", "text/html"); });
    // The body here would pass as an image, so only the status 206 can be the reason for refusing
    // it.
    server.raw().Get("/partial", [](const httplib::Request&, httplib::Response& res) {
        res.status = 206;
        res.set_content(kPng, "image/png");
    });
    // These are three of the eight bytes of a PNG signature: a body that stops partway through it
    // does not count as an image.
    server.raw().Get("/short", [](const httplib::Request&, httplib::Response& res) { res.set_content("\x89PN", "image/png"); });
    std::atomic<int> hits{0};
    server.raw().Get("/img.gif", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("GIF89a....", "image/gif");
    });
    Utilities::WebImageCache cache(root, web);
    for (const char* path : {"/moved", "/empty", "/page", "/partial", "/short"}) {
        SCOPED_TRACE(path);
        const std::string url = server.Url(path);
        std::optional<std::optional<Utilities::WebImageCache::Bytes>> got;
        cache.GetImageBytes(url, [&](auto bytes) { got = std::move(bytes); });
        Pump([&] { return got.has_value(); });
        ASSERT_TRUE(got);
        EXPECT_FALSE(*got);
        EXPECT_FALSE(fs::exists(cache.PathFor(url)));
    }
    const std::string gif = server.Url("/img.gif");
    // Placed at the very path the cache looks up, so the request does find a file. The single hit
    // and the GIF bytes below show that its content was rejected and the image downloaded instead.
    Write(cache.PathFor(gif), "<html>stale page</html>");
    std::optional<std::optional<Utilities::WebImageCache::Bytes>> got;
    cache.GetImageBytes(gif, [&](auto bytes) { got = std::move(bytes); });
    Pump([&] { return got.has_value(); });
    ASSERT_TRUE(got && *got);
    EXPECT_EQ(std::string((*got)->begin(), (*got)->end()), "GIF89a....");
    EXPECT_EQ(hits.load(), 1);
}

}  // namespace
