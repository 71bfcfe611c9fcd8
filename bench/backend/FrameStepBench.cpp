// Cost of one frame of the backend: the engine's web step plus the per-frame steps of the
// game-server and game-log clients, with nothing in flight and with 50 requests waiting on a
// server that never answers. Reports the heap allocations per frame.
#include "game/backend/GameLog.h"

#include <nlohmann/json.hpp>
#include "game/backend/GameServer.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace {
std::atomic<long> gAllocations{0};
}

// The counting allocator below pairs malloc with free on purpose; GCC cannot see that the
// replaced global operators belong together once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// A loopback port that takes connections into its backlog and never answers.
class SilentPort {
public:
    SilentPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 256) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
            throw std::runtime_error("cannot open a loopback port");
        }
        port_ = ntohs(a.sin_port);
    }
    ~SilentPort() { ::close(fd_); }
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

struct Ping {
    int i = 0;
};
void to_json(nlohmann::ordered_json& j, const Ping& p) { j = nlohmann::ordered_json{{"i", p.i}}; }

void FrameStep(benchmark::State& state) {
    const int inFlight = static_cast<int>(state.range(0));
    SilentPort port;
    Engine::Clock clock;
    Engine::WebRequests web;
    Engine::NetworkReachability reachability;
    ZR::Backend::ServerClock serverClock;
    serverClock.SetSavedTimes({1.0e9, 0});
    ZR::Backend::GameServerHost host;
    host.serverClock = &serverClock;
    const Q407::Backend::ServerEnv env{web, clock, reachability, nullptr};
    ZR::Backend::ZRGameServer game(env, {"android", 1, 0, 0, 1}, host);
    ZR::GameLog::Server::LogServer gameLog(env, {"android", 1, 0, 0, 1});
    game.BaseURL = "http://127.0.0.1:" + std::to_string(port.Port()) + "/{0}";
    game.RequestTimeoutSeconds = 3600;
    for (int i = 0; i < inFlight; ++i) game.CallBareAPI("meta/ping", Ping{i});
    for (int i = 0; i < 20; ++i) web.Step();  // let the connections settle

    long allocations = 0;
    for (auto _ : state) {
        const long before = gAllocations.load(std::memory_order_relaxed);
        clock.Tick(1.0f / 60.0f);
        game.Update();
        gameLog.Update();
        web.Step();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["in flight"] = static_cast<double>(web.InFlight());
}
BENCHMARK(FrameStep)->Arg(0)->Arg(50);

}  // namespace

BENCHMARK_MAIN();
