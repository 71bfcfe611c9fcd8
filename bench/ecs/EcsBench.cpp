// Steady-state cost of the framework's operations on a generated context. Each benchmark
// warms up first (pools, entity objects and buffers reach their working size) and reports
// "allocs/op", which must be 0.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "contexts/BenchContext.h"
#include "contexts/BenchEntityIndices.h"
#include "contexts/BenchMatcher.h"
#include "ecs/AllocationCounter.h"
#include "platform/ecs/Systems.h"

namespace {

using EcsBench::AllocationScope;

// What watches the benchmark entity: `groups` groups that all contain it once it has
// Position (each on Position plus a different other condition), and, when asked, a
// collector on Position.
struct Watchers {
    Watchers(BenchContext& ctx, int groups, bool withCollector) {
        const Ecs::Matcher* p = &BenchMatcher::BenchPosition();
        std::vector<Ecs::Matcher> matchers{
            BenchMatcher::AllOf({p}),
            BenchMatcher::AllOf({p, &BenchMatcher::BenchHealth()}),
            BenchMatcher::AllOf({p}).NoneOf({&BenchMatcher::BenchFrozen()}),
            BenchMatcher::AnyOf({p, &BenchMatcher::BenchVelocity()}),
        };
        for (int i = 0; i < groups; ++i) ctx.GetGroup(matchers[static_cast<std::size_t>(i)]);
        if (withCollector) collector = ctx.CreateCollector({BenchMatcher::BenchPosition().Added()});
    }
    void Clear() {
        if (collector) collector->ClearCollectedEntities();
    }
    std::unique_ptr<Ecs::Collector<BenchEntity>> collector;
};

// Arguments of the watched benchmarks: (groups, collector) = (0, 0), (1, 1) and (4, 1).
void WatcherArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"groups", "collector"})->Args({0, 0})->Args({1, 1})->Args({4, 1});
}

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

// Create, three adds, destroy: the life of a short-lived entity on a 6-component context.
void BM_CreateAddDestroy(benchmark::State& state) {
    BenchContext ctx;
    for (int i = 0; i < 2; ++i) {  // warm-up: entity object and records to reuse
        BenchEntity* e = ctx.CreateEntity();
        e->AddBenchPosition(0, 0);
        e->AddBenchVelocity(0, 0);
        e->AddBenchHealth(1);
        e->Destroy();
    }
    AllocationScope allocs(state);
    for (auto _ : state) {
        BenchEntity* e = ctx.CreateEntity();
        e->AddBenchPosition(1, 2);
        e->AddBenchVelocity(3, 4);
        e->AddBenchHealth(100);
        benchmark::DoNotOptimize(e);
        e->Destroy();
    }
    allocs.Report();
}
BENCHMARK(BM_CreateAddDestroy);

void BM_AddRemove(benchmark::State& state) {
    BenchContext ctx;
    Watchers w(ctx, static_cast<int>(state.range(0)), state.range(1) != 0);
    BenchEntity* e = ctx.CreateEntity();
    e->AddBenchHealth(100);
    e->AddBenchPosition(0, 0);
    e->RemoveBenchPosition();
    w.Clear();
    AllocationScope allocs(state);
    for (auto _ : state) {
        e->AddBenchPosition(1, 2);
        e->RemoveBenchPosition();
        w.Clear();
    }
    allocs.Report(2);
}
BENCHMARK(BM_AddRemove)->Apply(WatcherArgs);

void BM_Replace(benchmark::State& state) {
    BenchContext ctx;
    Watchers w(ctx, static_cast<int>(state.range(0)), state.range(1) != 0);
    BenchEntity* e = ctx.CreateEntity();
    e->AddBenchHealth(100);
    e->AddBenchPosition(0, 0);
    e->ReplaceBenchPosition(1, 1);
    w.Clear();
    AllocationScope allocs(state);
    float x = 0;
    for (auto _ : state) {
        e->ReplaceBenchPosition(x, x);
        x += 1;
        w.Clear();
    }
    allocs.Report();
}
BENCHMARK(BM_Replace)->Apply(WatcherArgs);

void BM_FlagSetClear(benchmark::State& state) {
    BenchContext ctx;
    Watchers w(ctx, 4, true);
    BenchEntity* e = ctx.CreateEntity();
    e->AddBenchPosition(0, 0);
    e->isBenchFrozen(true);
    e->isBenchFrozen(false);
    w.Clear();
    AllocationScope allocs(state);
    for (auto _ : state) {
        e->isBenchFrozen(true);
        e->isBenchFrozen(false);
        w.Clear();
    }
    allocs.Report(2);
}
BENCHMARK(BM_FlagSetClear);

// Clearing a collector that holds 1,000 entities; the time is per entity. Only the clear is
// timed, by the benchmark's own clock around it: filling the collector again between rounds
// is not, nor is pausing the timer, whose own cost per round is as large as a clear.
void BM_CollectorClear(benchmark::State& state) {
    constexpr int kCount = 1000;
    BenchContext ctx;
    auto collector = ctx.CreateCollector({BenchMatcher::BenchPosition().Added()});
    std::vector<BenchEntity*> entities;
    for (int i = 0; i < kCount; ++i) {
        entities.push_back(ctx.CreateEntity());
        entities.back()->AddBenchPosition(0, 0);
    }
    collector->ClearCollectedEntities();
    AllocationScope allocs(state);
    float x = 0;
    for (auto _ : state) {
        for (BenchEntity* e : entities) e->ReplaceBenchPosition(x, x);
        x += 1;
        const auto start = std::chrono::steady_clock::now();
        collector->ClearCollectedEntities();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    allocs.Report(kCount);
    state.SetItemsProcessed(state.iterations() * kCount);
}
// A fixed number of rounds: a clear that costs little would otherwise take millions of
// rounds, each refilled untimed, to add up to the benchmark's least time.
BENCHMARK(BM_CollectorClear)->UseManualTime()->Iterations(20000);

// A group of Position and Velocity: each entity reads its velocity and writes its position.
// Compare the time per entity (items per second) of the two sizes. "bytes/entity" is the live
// heap the entities, their two records and the group's list took, per entity.
void BM_IterateGroup(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BenchContext ctx;
    auto& group = ctx.GetGroup(BenchMatcher::AllOf({&BenchMatcher::BenchPosition(), &BenchMatcher::BenchVelocity()}));
    const std::int64_t before = EcsBench::LiveHeapBytes();
    for (int i = 0; i < count; ++i) {
        BenchEntity* e = ctx.CreateEntity();
        e->AddBenchPosition(static_cast<float>(i), 0);
        e->AddBenchVelocity(1, 1);
    }
    state.counters["bytes/entity"] = static_cast<double>(EcsBench::LiveHeapBytes() - before) / count;
    AllocationScope allocs(state);
    for (auto _ : state) {
        for (BenchEntity* e : group) e->benchPosition().X += e->benchVelocity().X;
        benchmark::ClobberMemory();
    }
    allocs.Report();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_IterateGroup)->Arg(10000)->Arg(1000000);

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

// A tree of 64 systems over a group that stays empty, as most per-step systems' groups are in
// most steps: each asking its group (gated 0) or left asleep by the tree while the group is
// empty (gated 1). The time is per pass over the tree.
void BM_TreeOfIdleGroupSystems(benchmark::State& state) {
    struct GroupSystem : Ecs::IExecuteSystem {
        GroupSystem(Ecs::GroupBase& g, bool gate) : group(&g), gated(gate) {}
        void Execute() override {
            if (group->count() == 0) return;
            benchmark::DoNotOptimize(group);
        }
        Ecs::GroupBase* idleWhileEmpty() override { return gated ? group : nullptr; }
        Ecs::GroupBase* group;
        bool gated;
    };
    BenchContext ctx;
    Ecs::GroupBase& group = ctx.GetGroup(BenchMatcher::AllOf({&BenchMatcher::BenchFrozen()}));
    Ecs::Systems tree;
    for (int i = 0; i < 64; ++i) tree.Add<GroupSystem>(group, state.range(0) != 0);
    tree.Execute();
    AllocationScope allocs(state);
    for (auto _ : state) tree.Execute();
    allocs.Report();
}
BENCHMARK(BM_TreeOfIdleGroupSystems)->ArgName("gated")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
