#pragma once
// What the client benchmarks of this folder share: the CPU clocks, and the call stacks of the
// allocations a run makes while recording (to find what still allocates in a steady frame).
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <time.h>

#include "ClientApp.h"
#include "FakeGameServer.h"

namespace AppBench {

double CpuSeconds(clockid_t clock);

// A run of the client over the fixture: a scratch folder of its own (named after `name` and the
// process, emptied first and removed at the end), the local server over the fixture's game data,
// replies and packages, and the client's options on the virtual clock, reading the resources the
// server wrote (the caller sets the rest).
struct FixtureRun {
    FixtureRun(const std::string& name, double timeoutSeconds);
    ~FixtureRun();
    FixtureRun(const FixtureRun&) = delete;
    FixtureRun& operator=(const FixtureRun&) = delete;

    std::filesystem::path root;
    std::unique_ptr<zrtools::FakeGameServer> server;
    App::ClientOptions options;
};

// The call stacks of the allocations made while `recording` is set, counted in a fixed table (the
// hook runs inside operator new, so it allocates nothing itself). `Start` sets the hook up on the
// calling thread (the main thread), `Print` removes it and prints the `top` stacks that allocated
// most, per frame of `frames`, their frames named by addr2line.
namespace AllocSites {

extern std::atomic<bool> recording;
void Start();
void Print(int top, int frames);
// The number of stacks asked for by ZR_BENCH_ALLOC_SITES (0: none).
int Asked();

}  // namespace AllocSites

}  // namespace AppBench
