#pragma once
// Counts the calls of the global operator new of the benchmark program, and the heap bytes
// they hold, so that each benchmark can report its allocations per operation.
#include <cstdint>

#include <benchmark/benchmark.h>

namespace EcsBench {

std::uint64_t AllocationCount();
// The heap bytes that operator new handed out and that are not freed yet (as the allocator
// sized the blocks).
std::int64_t LiveHeapBytes();

// Called after every counted allocation while set (nullptr clears it); the lobby benchmark uses
// it to group a frame's allocations by call stack. The hook must not allocate through operator
// new itself, or must guard against re-entry.
using AllocationHook = void (*)();
void SetAllocationHook(AllocationHook hook);

// Measures the allocations of the timed loop of one benchmark run.
class AllocationScope {
public:
    explicit AllocationScope(benchmark::State& state) : state_(state), start_(AllocationCount()) {}
    // Sets the "allocs/op" counter: allocations divided by the operations done.
    void Report(std::int64_t operationsPerIteration = 1) {
        const double ops = static_cast<double>(state_.iterations()) * static_cast<double>(operationsPerIteration);
        state_.counters["allocs/op"] = ops > 0 ? static_cast<double>(AllocationCount() - start_) / ops : 0.0;
    }

private:
    benchmark::State& state_;
    std::uint64_t start_;
};

}  // namespace EcsBench
