// Steady-state cost of the framework's operations on a generated context. Each benchmark
// warms up first (pools, entity objects and buffers reach their working size) and reports
// "allocs/op", which must be 0.
#include <benchmark/benchmark.h>

#include <vector>

#include "contexts/BenchContext.h"
#include "contexts/BenchEntityIndices.h"
#include "contexts/BenchMatcher.h"
#include "ecs/AllocationCounter.h"

namespace {

using EcsBench::AllocationScope;

// Makes `groups` groups that all contain the benchmark entity once it has Position (each on
// Position plus a different other condition), and a collector on Position.
struct Watchers {
    Watchers(BenchContext& ctx, int groups) {
        const Ecs::Matcher* p = &BenchMatcher::BenchPosition();
        std::vector<Ecs::Matcher> matchers{
            BenchMatcher::AllOf({p}),
            BenchMatcher::AllOf({p, &BenchMatcher::BenchHealth()}),
            BenchMatcher::AllOf({p}).NoneOf({&BenchMatcher::BenchFrozen()}),
            BenchMatcher::AnyOf({p, &BenchMatcher::BenchVelocity()}),
        };
        for (int i = 0; i < groups; ++i) ctx.GetGroup(matchers[static_cast<std::size_t>(i)]);
        collector = ctx.CreateCollector({BenchMatcher::BenchPosition().Added()});
    }
    std::unique_ptr<Ecs::Collector<BenchEntity>> collector;
};

void BM_CreateDestroy(benchmark::State& state) {
    BenchContext ctx;
    ctx.CreateEntity()->Destroy();  // warm-up: one entity object to reuse
    AllocationScope allocs(state);
    for (auto _ : state) {
        BenchEntity* e = ctx.CreateEntity();
        benchmark::DoNotOptimize(e);
        e->Destroy();
    }
    allocs.Report();
}
BENCHMARK(BM_CreateDestroy);

void BM_AddRemove(benchmark::State& state) {
    BenchContext ctx;
    Watchers w(ctx, static_cast<int>(state.range(0)));
    BenchEntity* e = ctx.CreateEntity();
    e->AddBenchHealth(100);
    e->AddBenchPosition(0, 0);
    e->RemoveBenchPosition();
    w.collector->ClearCollectedEntities();
    AllocationScope allocs(state);
    for (auto _ : state) {
        e->AddBenchPosition(1, 2);
        e->RemoveBenchPosition();
        w.collector->ClearCollectedEntities();
    }
    allocs.Report(2);
}
BENCHMARK(BM_AddRemove)->ArgName("groups")->Arg(0)->Arg(1)->Arg(4);

void BM_Replace(benchmark::State& state) {
    BenchContext ctx;
    Watchers w(ctx, static_cast<int>(state.range(0)));
    BenchEntity* e = ctx.CreateEntity();
    e->AddBenchHealth(100);
    e->AddBenchPosition(0, 0);
    e->ReplaceBenchPosition(1, 1);
    w.collector->ClearCollectedEntities();
    AllocationScope allocs(state);
    float x = 0;
    for (auto _ : state) {
        e->ReplaceBenchPosition(x, x);
        x += 1;
        w.collector->ClearCollectedEntities();
    }
    allocs.Report();
}
BENCHMARK(BM_Replace)->ArgName("groups")->Arg(0)->Arg(1)->Arg(4);

void BM_FlagSetClear(benchmark::State& state) {
    BenchContext ctx;
    Watchers w(ctx, 4);
    BenchEntity* e = ctx.CreateEntity();
    e->AddBenchPosition(0, 0);
    e->isBenchFrozen(true);
    e->isBenchFrozen(false);
    w.collector->ClearCollectedEntities();
    AllocationScope allocs(state);
    for (auto _ : state) {
        e->isBenchFrozen(true);
        e->isBenchFrozen(false);
        w.collector->ClearCollectedEntities();
    }
    allocs.Report(2);
}
BENCHMARK(BM_FlagSetClear);

void BM_IterateGroup(benchmark::State& state) {
    BenchContext ctx;
    auto& group = ctx.GetGroup(BenchMatcher::AllOf({&BenchMatcher::BenchPosition(), &BenchMatcher::BenchVelocity()}));
    for (int i = 0; i < 10000; ++i) {
        BenchEntity* e = ctx.CreateEntity();
        e->AddBenchPosition(static_cast<float>(i), 0);
        e->AddBenchVelocity(1, 1);
    }
    AllocationScope allocs(state);
    for (auto _ : state) {
        float sum = 0;
        for (BenchEntity* e : group) sum += e->benchPosition().X + e->benchVelocity().X;
        benchmark::DoNotOptimize(sum);
    }
    allocs.Report();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_IterateGroup);

void BM_IndexLookup(benchmark::State& state) {
    BenchContext ctx;
    RegisterBenchEntityIndices(ctx);
    for (int i = 0; i < 10000; ++i) {
        BenchEntity* e = ctx.CreateEntity();
        e->AddBenchId(i);
        e->AddBenchTeam(i % 16);
    }
    AllocationScope allocs(state);
    int key = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ContextsExtensions::GetEntityWithBenchId(ctx, key));
        benchmark::DoNotOptimize(ContextsExtensions::GetEntitiesWithBenchTeam(ctx, key % 16).size());
        key = (key + 7919) % 10000;
    }
    allocs.Report(2);
}
BENCHMARK(BM_IndexLookup);

}  // namespace

BENCHMARK_MAIN();
