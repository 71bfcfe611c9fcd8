#include "platform/engine/WebRequest.h"

#include "game/backend/support/Loopback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include <zlib.h>

namespace {

using zrtest::LoopbackServer;

struct Web {
    Engine::WebRequests web;

    // Steps until the request completes; none when it did not complete in time.
    std::optional<Engine::WebResponse> Run(Engine::WebRequestOptions o, std::vector<float>* progress = nullptr,
                                           double wallSeconds = 60.0) {
        std::optional<Engine::WebResponse> out;
        Engine::WebRequests::ProgressFn onProgress;
        if (progress) onProgress = [progress, &out](float p) {
            EXPECT_FALSE(out.has_value()) << "progress after completion";
            progress->push_back(p);
        };
        web.Send(std::move(o), [&](Engine::WebResponse& r) { out = std::move(r); }, onProgress);
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!out && std::chrono::steady_clock::now() < end) {
            web.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return out;
    }
};

Engine::WebRequestOptions Get(std::string url) {
    Engine::WebRequestOptions o;
    o.url = std::move(url);
    return o;
}

TEST(WebRequests, PostCarriesBodyAndContentTypeAndReturnsHeaders) {
    LoopbackServer server;
    server.raw().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_header("X-Content-Type-Seen", req.get_header_value("Content-Type"));
        res.set_header("CloudFront-Viewer-Country", "KR");
        res.set_content(req.body, "text/plain");
    });
    Web w;
    Engine::WebRequestOptions o;
    o.method = Engine::HttpMethod::Post;
    o.url = server.Url("/echo");
    o.body = std::string(5000, 'x') + "{\"a\":1}";  // large enough that no 100-continue wait is wanted
    o.contentType = "application/json";
    auto r = w.Run(o);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok) << r->error;
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, o.body);
    EXPECT_EQ(r->headers["x-content-type-seen"], "application/json");
    EXPECT_EQ(r->headers["cloudfront-viewer-country"], "KR");  // names compare without case
}

TEST(WebRequests, FailuresCarryAnErrorText) {
    LoopbackServer server;
    server.raw().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("nope", "text/plain");
    });
    server.raw().Get("/cut", [](const httplib::Request&, httplib::Response& res) {
        // Announces 1000 bytes, sends 10, then drops the connection.
        res.set_content_provider(1000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset > 0) return false;
            sink.write("0123456789", 10);
            return true;
        });
    });
    server.raw().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content("late", "text/plain");
    });
    struct Case {
        const char* name;
        Engine::WebRequestOptions options;
        long status;
    };
    auto timed = Get(server.Url("/slow"));
    timed.timeoutSeconds = 0.3;
    const Case cases[] = {
        {"http status", Get(server.Url("/missing")), 404},
        {"refused", Get("http://127.0.0.1:1/"), 0},
        {"cut mid-body", Get(server.Url("/cut")), 200},
        {"time-out", timed, 0},
    };
    for (const auto& c : cases) {
        Web w;
        auto r = w.Run(c.options);
        ASSERT_TRUE(r) << c.name;
        EXPECT_FALSE(r->ok) << c.name;
        EXPECT_FALSE(r->error.empty()) << c.name;
        EXPECT_EQ(r->status, c.status) << c.name;
    }
}

TEST(WebRequests, OtherSchemesAreRefused) {
    Web w;
    auto r = w.Run(Get("file:///etc/hostname"));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_TRUE(r->body.empty());
}

TEST(WebRequests, ProgressRisesToOneBeforeCompletion) {
    LoopbackServer server;
    const std::string big(300000, 'b');
    server.raw().Get("/big", [&](const httplib::Request&, httplib::Response& res) { res.set_content(big, "application/octet-stream"); });
    Web w;
    std::vector<float> progress;
    auto r = w.Run(Get(server.Url("/big")), &progress);
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->ok);
    EXPECT_EQ(r->body.size(), big.size());
    ASSERT_FALSE(progress.empty());
    for (std::size_t i = 0; i < progress.size(); ++i) {
        EXPECT_GE(progress[i], 0.0f);
        EXPECT_LE(progress[i], 1.0f);
        if (i) {
            EXPECT_GE(progress[i], progress[i - 1]);
        }
    }
    EXPECT_EQ(progress.back(), 1.0f);
}

TEST(WebRequests, WaitReturnsOnceAReplyMovesAndAtOnceWithNothingInFlight) {
    Engine::WebRequests web;
    const auto idleStart = std::chrono::steady_clock::now();
    web.Wait(30);
    EXPECT_LT(std::chrono::steady_clock::now() - idleStart, std::chrono::seconds(10)) << "nothing in flight: no wait";
    LoopbackServer server;
    server.raw().Get("/late", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        res.set_content("late", "text/plain");
    });
    std::optional<Engine::WebResponse> out;
    web.Send(Get(server.Url("/late")), [&](Engine::WebResponse& r) { out = std::move(r); });
    // Each wait ends on the transfer's traffic, long before its own limit: a few rounds bring
    // the reply, where waiting out the limit each round would take minutes.
    const auto start = std::chrono::steady_clock::now();
    int rounds = 0;
    while (!out && rounds < 40) {
        web.Step();
        if (!out) web.Wait(30);
        ++rounds;
    }
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->ok);
    EXPECT_EQ(out->body, "late");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

TEST(WebRequests, CancelledRequestNeverCallsBackAndCallbacksMaySendMore) {
    LoopbackServer server;
    server.raw().Get("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
    Engine::WebRequests web;
    int cancelledCalls = 0, chained = 0;
    auto id = web.Send(Get(server.Url("/x")), [&](Engine::WebResponse&) { ++cancelledCalls; });
    EXPECT_TRUE(web.Cancel(id));
    EXPECT_FALSE(web.Cancel(id));
    web.Send(Get(server.Url("/x")), [&](Engine::WebResponse&) {
        // A completion that starts the next request from inside the web step.
        web.Send(Get(server.Url("/x")), [&](Engine::WebResponse& r) { chained += r.ok ? 1 : 100; });
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (chained == 0 && std::chrono::steady_clock::now() < end) {
        web.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(cancelledCalls, 0);
    EXPECT_EQ(web.InFlight(), 0u);
}

// A reply body, decoded or not, never grows past the request's cap: a small gzip body that
// inflates to megabytes, a body that announces its size, and one sent in chunks without it.
TEST(WebRequests, BodiesAboveTheCapFailWithAClearError) {
    const std::string zeros(8 * 1024 * 1024, '\0');
    uLongf packedSize = compressBound(zeros.size());
    std::string deflated(packedSize, '\0');
    // A gzip wrapper (windowBits 31) around the zeros.
    z_stream z{};
    ASSERT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY), Z_OK);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    z.avail_in = static_cast<uInt>(zeros.size());
    z.next_out = reinterpret_cast<Bytef*>(deflated.data());
    z.avail_out = static_cast<uInt>(deflated.size());
    ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    deflated.resize(z.total_out);
    deflateEnd(&z);
    ASSERT_LT(deflated.size(), 64u * 1024);

    LoopbackServer server;
    server.raw().Get("/bomb", [&deflated](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(deflated, "application/octet-stream");  // not compressed again by the server
    });
    server.raw().Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(300000, 'b'), "application/octet-stream");
    });
    server.raw().Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
            if (offset >= 1000000) {
                sink.done();
                return true;
            }
            const std::string block(10000, 'c');
            return sink.write(block.data(), block.size());
        });
    });

    struct Case {
        const char* path;
        std::size_t cap;
        bool ok;
        std::size_t size;
    };
    const Case cases[] = {
        {"/bomb", 1024 * 1024, false, 0},
        {"/bomb", 16 * 1024 * 1024, true, zeros.size()},
        {"/big", 299999, false, 0},
        {"/big", 300000, true, 300000},
        {"/chunked", 500000, false, 0},
        {"/chunked", 1000000, true, 1000000},
    };
    Web w;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " capped at " + std::to_string(c.cap));
        auto o = Get(server.Url(c.path));
        o.maxBodyBytes = c.cap;
        auto r = w.Run(o);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->ok, c.ok) << r->error;
        if (c.ok) {
            EXPECT_EQ(r->body.size(), c.size);
        } else {
            EXPECT_EQ(r->error, "the response body is larger than " + std::to_string(c.cap) + " bytes");
            EXPECT_LE(r->body.size(), c.cap);
        }
    }
    EXPECT_GT(Engine::WebRequestOptions{}.maxBodyBytes, 0u);
}

TEST(WebRequests, EndlessHeadersAreCutOff) {
    LoopbackServer server;
    server.raw().Get("/headers", [](const httplib::Request&, httplib::Response& res) {
        for (int i = 0; i < 4000; ++i) res.set_header("X-Filler-" + std::to_string(i), std::string(100, 'h'));
        res.set_content("ok", "text/plain");
    });
    Web w;
    auto r = w.Run(Get(server.Url("/headers")));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->error, "the response headers are larger than " + std::to_string(Engine::WebRequests::MaxHeaderBytes) + " bytes");
}

}  // namespace
