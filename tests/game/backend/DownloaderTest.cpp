// Content downloads and the location query against a loopback content server.
#include "game/backend/Downloader.h"

#include "game/backend/support/Loopback.h"

#include <gtest/gtest.h>

namespace {

using namespace zrtest;
using Q407::Backend::Downloader;
using Q407::Backend::LocationInfo;

// Runs the downloader against fixed HTTP answers from a loopback server. SetUp registers the
// routes, then a test starts one or more requests and turns the frame pump until the callbacks
// have filled its local variables, and only then checks them. The callbacks capture those locals
// by reference, so a test has to wait for its results before it returns. The fixture is built anew
// for each test, so caps changed in one do not reach the next.
struct Content : ::testing::Test {
    FramePump pump;
    LoopbackServer server;
    // Declared after the pump because its initializer uses the pump's members, which have to exist
    // by then.
    Downloader downloader{pump.web, pump.clock};

    void SetUp() override {
        server.raw().Get("/jvapi/location.txt", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("CloudFront-Viewer-Country", "KR");
            res.set_header("CloudFront-Viewer-Time-Zone", "Asia/Seoul");
            res.set_content("ignored", "text/plain");
        });
        server.raw().Get("/nocountry.txt", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("CloudFront-Viewer-Time-Zone", "Europe/Paris");
            res.set_content("x", "text/plain");
        });
        server.raw().Get("/slow.txt", [](const httplib::Request&, httplib::Response& res) {
            // Sleeps 1.5 s, longer than the timeout of 1 that the timed-out case passes, so the
            // client gives up before this body comes.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        server.raw().Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
        server.raw().Get("/data.cli", [](const httplib::Request&, httplib::Response& res) {
            // The 200000 bytes matter: the cap test sets its limit just below and then exactly at
            // this size.
            res.set_content(std::string(200000, '\x7f'), "application/octet-stream");
        });
    }
};

TEST_F(Content, LocationComesFromTheResponseHeaders) {
    struct Case {
        const char* name;
        std::string url;
        int timeout;
        bool ok;
        // Empty means that a successful reply lacked the header; a failed request reports the
        // fixed pair US and Unknown instead.
        std::optional<std::string> country, timeZone;
    };
    const Case cases[] = {
        {"both headers", server.Url("/jvapi/location.txt"), 10, true, "KR", "Asia/Seoul"},
        {"no country header", server.Url("/nocountry.txt"), 10, true, std::nullopt, "Europe/Paris"},
        {"refused", "http://127.0.0.1:1/jvapi/location.txt", 10, false, "US", "Unknown"},
        {"timed out", server.Url("/slow.txt"), 1, false, "US", "Unknown"},
    };
    // One downloader serves the cases in turn, so each must leave it idle for the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::pair<bool, LocationInfo>> got;
        downloader.SendGeoLocationInfoRequest(c.url, c.timeout, [&](bool ok, const LocationInfo& info) { got.emplace(ok, info); });
        // Checked before any frame is turned: the request counts as running as soon as the send
        // call returns.
        EXPECT_TRUE(downloader.IsSendingRequest());
        ASSERT_TRUE(pump.RunUntil([&] { return got.has_value(); }));
        EXPECT_EQ(got->first, c.ok);
        EXPECT_EQ(got->second.CountryCode2Letter(), c.country);
        EXPECT_EQ(got->second.TimeZone(), c.timeZone);
        EXPECT_FALSE(downloader.IsSendingRequest());
        EXPECT_EQ(downloader.TimeSinceRequest(), 0.0);
    }
}

TEST_F(Content, EmptyBodiesFail) {
    std::optional<std::pair<bool, std::string>> text;
    std::optional<bool> binaryOk;
    // Starts as true, so a false at the end proves that the callback ran and was given a null
    // pointer.
    bool binaryHadBytes = true;
    // Both requests are started before the pump turns, so the text and the binary download are
    // pending together.
    downloader.SendTextRequest(server.Url("/empty"), [&](bool ok, const std::string& t) { text.emplace(ok, t); });
    downloader.SendBinaryRequest(server.Url("/empty"), nullptr, [&](bool ok, const std::vector<unsigned char>* data) {
        binaryOk = ok;
        binaryHadBytes = data != nullptr;
    });
    ASSERT_TRUE(pump.RunUntil([&] { return text && binaryOk; }));
    EXPECT_FALSE(text->first);
    // On failure the string parameter carries the cause in place of the body.
    EXPECT_EQ(text->second, "www.downloadHandler.text is empty");
    EXPECT_FALSE(*binaryOk);
    EXPECT_FALSE(binaryHadBytes);
}

// A body above the downloader's caps fails like any failed download (the game-data step then
// shows its download-failed message and fetches again on OK), with the cause in the text.
TEST_F(Content, BodiesAboveTheCapsFail) {
    // One byte less than the 200000 the route sends, so the download misses the cap by the
    // smallest margin.
    downloader.MaxDownloadBytes = 199999;
    downloader.MaxTextBytes = 10;
    std::optional<bool> binaryOk;
    bool binaryHadBytes = true;
    std::optional<std::pair<bool, std::string>> text;
    downloader.SendBinaryRequest(server.Url("/data.cli"), nullptr, [&](bool ok, const std::vector<unsigned char>* data) {
        binaryOk = ok;
        binaryHadBytes = data != nullptr;
    });
    downloader.SendTextRequest(server.Url("/data.cli"), [&](bool ok, const std::string& t) { text.emplace(ok, t); });
    ASSERT_TRUE(pump.RunUntil([&] { return text && binaryOk; }));
    EXPECT_FALSE(*binaryOk);
    EXPECT_FALSE(binaryHadBytes);
    EXPECT_FALSE(text->first);
    EXPECT_EQ(text->second, "the response body is larger than 10 bytes");

    // A body of exactly the cap's size passes: the limit is inclusive.
    downloader.MaxDownloadBytes = 200000;
    // Without the reset the result of the first download would end the next wait at once.
    binaryOk.reset();
    downloader.SendBinaryRequest(server.Url("/data.cli"), nullptr,
                                 [&](bool ok, const std::vector<unsigned char>*) { binaryOk = ok; });
    ASSERT_TRUE(pump.RunUntil([&] { return binaryOk.has_value(); }));
    EXPECT_TRUE(*binaryOk);
}

TEST_F(Content, ByteDownloadReportsProgressBeforeItsOneResult) {
    std::vector<float> progress;
    int results = 0;
    std::size_t size = 0;
    downloader.SendBinaryRequest(
        server.Url("/data.cli"),
        [&](float p) {
            // Fails if progress is reported after the result.
            EXPECT_EQ(results, 0);
            progress.push_back(p);
        },
        [&](bool ok, const std::vector<unsigned char>* data) {
            ++results;
            EXPECT_TRUE(ok);
            size = data ? data->size() : 0;
        });
    ASSERT_TRUE(pump.RunUntil([&] { return results > 0; }));
    // Some further frames give a second, unwanted result the chance to show.
    pump.RunFor(0.02);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(size, 200000u);
    // An empty list would let the range checks below pass without checking anything.
    ASSERT_FALSE(progress.empty());
    for (float p : progress) {
        EXPECT_GE(p, 0.0f);
        EXPECT_LE(p, 1.0f);
    }
}

}  // namespace
