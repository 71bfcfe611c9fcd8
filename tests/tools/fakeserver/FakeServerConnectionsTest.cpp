// The local game server's transport under hostile peers: a chunked body, or one read up to the end
// of its connection, is held to the bound of a body with a length, framing that does not parse
// ends the request, and an encoded body is refused; connections that send nothing hold no worker
// and are closed after a while, so that an honest call is answered while they are open.
#include "FakeGameServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

zrtools::FakeGameServer::Options ServerOptions() {
    zrtools::FakeGameServer::Options o;
    o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    o.repliesDir = ZR_FIXTURES_DIR + "/server";
    o.quiet = true;
    return o;
}

// A connection to the server from a loopback address of its own ("127.0.0.2"); -1 when it
// cannot be made.
int ConnectFrom(const zrtools::FakeGameServer& server, const std::string& source) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    ::inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(server.Port()));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(s, reinterpret_cast<sockaddr*>(&from), sizeof(from)) != 0 ||
        ::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof(to)) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

// Sends `request` (its write side closed after it when `endWrite`) and reads the whole reply; ""
// when none came. A server that refuses the request part way takes no more of it: the rest is
// not sent.
std::string Exchange(const zrtools::FakeGameServer& server, const std::string& request, bool endWrite = false) {
    const int s = ConnectFrom(server, "127.0.0.2");
    if (s < 0) return {};
    std::size_t at = 0;
    while (at < request.size()) {
        const ssize_t n =
            ::send(s, request.data() + at, std::min<std::size_t>(request.size() - at, 64u << 10), MSG_NOSIGNAL);
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
    }
    if (endWrite) ::shutdown(s, SHUT_WR);
    std::string reply;
    char buffer[4096];
    pollfd p{s, POLLIN, 0};
    while (::poll(&p, 1, 30'000) == 1) {
        const ssize_t n = ::recv(s, buffer, sizeof(buffer), 0);
        if (n <= 0) break;
        reply.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(s);
    return reply;
}

std::string Hex(std::size_t n) {
    char text[32];
    std::snprintf(text, sizeof(text), "%zx", n);
    return text;
}

// A status request whose body is exactly `bytes` long.
std::string StatusBody(std::size_t bytes) {
    const std::string head = R"({"prmFunc":{"a":")", tail = R"("}})";
    return head + std::string(bytes - head.size() - tail.size(), 'x') + tail;
}

// `body` in chunks of at most `chunk` bytes, with the last chunk.
std::string Chunked(const std::string& body, std::size_t chunk) {
    std::string out;
    for (std::size_t at = 0; at < body.size(); at += chunk) {
        const std::string part = body.substr(at, chunk);
        out += Hex(part.size()) + "\r\n" + part + "\r\n";
    }
    return out + "0\r\n\r\n";
}

const std::string kChunkedHead =
    "POST /api/meta/queryStatusV2 HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nTransfer-Encoding: "
    "chunked\r\n\r\n";

TEST(FakeServerConnections, ABodyWithoutALengthIsHeldToTheBoundOfOneWithALength) {
    zrtools::FakeGameServer server(ServerOptions());
    const std::size_t bound = zrtools::kMaxRequestBytes;
    const struct {
        const char* what;
        std::string request;
        bool endWrite;
        const char* status;
    } cases[] = {
        {"small chunks", kChunkedHead + Chunked(StatusBody(100), 7), false, "200"},
        {"chunks summing to the bound", kChunkedHead + Chunked(StatusBody(bound), 1u << 20), false, "200"},
        {"chunks summing past the bound", kChunkedHead + Chunked(StatusBody(bound + 1), 1u << 20), false, "413"},
        // Refused on its size line, before any of its bytes come.
        {"one chunk past the bound, alone", kChunkedHead + Hex(bound + 1) + "\r\n", false, "413"},
        {"a chunk size past any number", kChunkedHead + std::string(40, 'f') + "\r\n", false, "413"},
        {"a negative chunk size", kChunkedHead + "-2\r\nxx\r\n0\r\n\r\n", false, "400"},
        {"a chunk size of no digits", kChunkedHead + "zz\r\nxx\r\n0\r\n\r\n", false, "400"},
        {"a chunk size in C's hexadecimal", kChunkedHead + "0x2\r\nxx\r\n0\r\n\r\n", false, "400"},
        {"a size line without end", kChunkedHead + "2;" + std::string(8000, 'e'), false, "400"},
        {"no line end after a chunk", kChunkedHead + "2\r\nxxyy\r\n0\r\n\r\n", false, "400"},
        // The library would inflate it as it is read, past every bound.
        {"an encoded body",
         "POST /api/meta/queryStatusV2 HTTP/1.1\r\nHost: x\r\nContent-Encoding: gzip\r\nContent-Length: 2\r\n\r\nxx",
         false, "415"},
        {"neither length nor chunks, within the bound",
         "POST /api/meta/queryStatusV2 HTTP/1.1\r\nHost: x\r\n\r\n" + StatusBody(100), true, "200"},
        {"neither length nor chunks, past the bound",
         "POST /api/meta/queryStatusV2 HTTP/1.1\r\nHost: x\r\n\r\n" + StatusBody(bound + 1), true, "413"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string reply = Exchange(server, c.request, c.endWrite);
        ASSERT_GE(reply.size(), 12u) << reply;
        EXPECT_EQ(reply.substr(9, 3), c.status) << reply.substr(0, 200);
        if (std::string(c.status) == "200") {
            const json body = json::parse(reply.substr(reply.find("\r\n\r\n") + 4), nullptr, false);
            EXPECT_EQ(body.is_object() ? body["funcRes"].value("fec", "") : "", "OK");
        }
    }
}

bool AnsweredWithin(const zrtools::FakeGameServer& server, int seconds) {
    httplib::Client http("127.0.0.1", server.Port());
    http.set_connection_timeout(seconds, 0);
    http.set_read_timeout(seconds, 0);
    auto res = http.Post("/api/meta/queryStatusV2", R"({"prmFunc":{}})", "application/json");
    return res && res->status == 200;
}

// Idle connections from a hundred addresses, as many from each as the server lets one peer hold:
// taken by the workers, each would keep them a while, and an honest call behind them would wait
// for all of them (about ten seconds); waiting off the workers they keep it from nothing.
TEST(FakeServerConnections, IdleConnectionsOfManyAddressesKeepNoCallWaiting) {
    constexpr int kAddresses = 100;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    const rlim_t needed = 4 * kAddresses * zrtools::kMaxConnectionsPerPeer;
    if (files.rlim_cur < needed && files.rlim_max >= needed) {
        files.rlim_cur = needed;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    getrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur < needed) GTEST_SKIP() << "the open-file limit is below " << needed;

    zrtools::FakeGameServer server(ServerOptions());
    ASSERT_TRUE(AnsweredWithin(server, 30));  // its workers running
    std::vector<int> idle;
    for (int a = 2; a < 2 + kAddresses; ++a)
        for (int i = 0; i < zrtools::kMaxConnectionsPerPeer; ++i) {
            const int s = ConnectFrom(server, "127.0.0." + std::to_string(a));
            ASSERT_GE(s, 0);
            idle.push_back(s);
        }
    // The bound of each call is far above what one takes on a loaded machine, and far below what
    // the idle connections would make it wait for workers.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(AnsweredWithin(server, 5)) << "call " << i;
    // The idle peers stay meanwhile: as many as the server holds are still open.
    std::size_t open = 0;
    for (const int s : idle) {
        pollfd p{s, POLLIN, 0};
        open += ::poll(&p, 1, 0) == 0 ? 1 : 0;
    }
    EXPECT_GE(open, zrtools::kMaxIdleConnections / 2);
    // And each is closed by the server: past the idle time, or taken over by a newer one.
    for (const int s : idle) {
        pollfd p{s, POLLIN, 0};
        char byte = 0;
        ASSERT_EQ(::poll(&p, 1, 30'000), 1);
        EXPECT_EQ(::recv(s, &byte, 1, 0), 0);
        ::close(s);
    }
    EXPECT_TRUE(AnsweredWithin(server, 30));
}

}  // namespace
