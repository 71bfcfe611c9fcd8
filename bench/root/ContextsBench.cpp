// The per-battle context lookups by name, which screens and trees make at hundreds of places:
// they must stay hash lookups without allocation, also for names longer than the short-string
// buffer ("IncidentEssenceBattle").
#include <benchmark/benchmark.h>

#include <string>

#include "game/root/Contexts.h"

namespace {

void BM_BattleLookup(benchmark::State& state) {
    Contexts contexts;
    const std::string names[] = {"IdleBattle", "IncidentEssenceBattle", "TestBattle", "NoSuchBattle"};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(contexts.battle(names[i & 3]));
        benchmark::DoNotOptimize(contexts.battleManager(names[i & 3]));
        ++i;
    }
}
BENCHMARK(BM_BattleLookup);

void BM_AllContexts(benchmark::State& state) {
    Contexts contexts;
    for (auto _ : state) benchmark::DoNotOptimize(contexts.allContexts());
}
BENCHMARK(BM_AllContexts);

}  // namespace

BENCHMARK_MAIN();
