#pragma once
// What the client benchmarks of this folder share: the CPU clocks, and the call stacks of the
// allocations a run makes while recording (to find what still allocates in a steady frame).
#include <atomic>
#include <string>

#include <time.h>

namespace AppBench {

double CpuSeconds(clockid_t clock);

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
