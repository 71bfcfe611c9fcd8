// Cost of the hottest Battle accessor calls of a battle step: a replace of a component that
// several groups (and the event system's collector) watch, a flag raised by clearing and
// setting it again, the life of a short-lived entity, and the memory of a battle unit.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleEventSystems.h"
#include "contexts/BattleMatcher.h"
#include "ecs/AllocationCounter.h"

namespace {

struct Field {
    BattleContext context{"MainBattle"};
    std::vector<BattleEntity*> units;

    explicit Field(int count) {
        for (int i = 0; i < count; ++i) {
            BattleEntity* e = context.CreateEntity();
            e->isBattleUnit(true);
            e->AddBattleTeam(static_cast<GameEnums::TeamType>(i % 2));
            e->AddPosition(Battle::Vector2{static_cast<float>(i), 0.0f});
            e->AddSpeed(1.0f);
            units.push_back(e);
        }
        // The groups that the movement, targeting and view systems keep on positions.
        context.GetGroup(BattleMatcher::Position());
        context.GetGroup(BattleMatcher::AllOf({&BattleMatcher::Position(), &BattleMatcher::BattleUnit()}));
        context.GetGroup(BattleMatcher::AllOf({&BattleMatcher::Position(), &BattleMatcher::BattleTeam()})
                             .NoneOf({&BattleMatcher::BattleDestroyed()}));
        context.GetGroup(BattleMatcher::AnyOf({&BattleMatcher::Position(), &BattleMatcher::Speed()}));
    }
};

void BM_BattleReplacePositionWatchedByGroups(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    BattleEventSystems events(field.context);  // its PositionEventSystem collects every replace
    events.ActivateReactiveSystems();
    float x = 0.0f;
    EcsBench::AllocationScope allocs(state);
    for (auto _ : state) {
        for (BattleEntity* e : field.units) e->ReplacePosition(Battle::Vector2{x, 1.0f});
        x += 1.0f;
        events.Execute();  // delivers (no listeners) and empties the collectors
    }
    allocs.Report(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BattleReplacePositionWatchedByGroups)->Arg(16)->Arg(128);

void BM_BattleFlagReRaise(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    EcsBench::AllocationScope allocs(state);
    for (auto _ : state) {
        for (BattleEntity* e : field.units) {
            e->isBattleEventUnitStun(false);
            e->isBattleEventUnitStun(true);
        }
    }
    allocs.Report(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BattleFlagReRaise)->Arg(128);

// Create, three adds, destroy on the Battle context: compare with BM_CreateAddDestroy of the
// 6-component benchmark context.
void BM_BattleCreateAddDestroy(benchmark::State& state) {
    BattleContext context{"MainBattle"};
    for (int i = 0; i < 2; ++i) {  // warm-up: entity object and records to reuse
        BattleEntity* e = context.CreateEntity();
        e->AddPosition(Battle::Vector2{0.0f, 0.0f});
        e->AddSpeed(1.0f);
        e->AddBattleBaseStatHP(1.0f);
        e->Destroy();
    }
    EcsBench::AllocationScope allocs(state);
    for (auto _ : state) {
        BattleEntity* e = context.CreateEntity();
        e->AddPosition(Battle::Vector2{1.0f, 2.0f});
        e->AddSpeed(3.0f);
        e->AddBattleBaseStatHP(100.0f);
        benchmark::DoNotOptimize(e);
        e->Destroy();
    }
    allocs.Report();
}
BENCHMARK(BM_BattleCreateAddDestroy);

// Live heap bytes per Battle entity that holds 20 components (position, speed, team and 17 base
// stats), for 1,000 entities on a fresh context: the "bytes/entity" counter.
void BM_BattleEntityBytes(benchmark::State& state) {
    constexpr int kCount = 1000;
    double bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto context = std::make_unique<BattleContext>("MainBattle");
        const std::int64_t start = EcsBench::LiveHeapBytes();
        state.ResumeTiming();
        for (int i = 0; i < kCount; ++i) {
            BattleEntity* e = context->CreateEntity();
            const float v = static_cast<float>(i);
            e->AddPosition(Battle::Vector2{v, 0.0f});
            e->AddSpeed(v);
            e->AddBattleTeam(static_cast<GameEnums::TeamType>(i % 2));
            e->AddBattleBaseStatAD(v);
            e->AddBattleBaseStatADAmp(v);
            e->AddBattleBaseStatADDef(v);
            e->AddBattleBaseStatADDmgReduce(v);
            e->AddBattleBaseStatADDod(v);
            e->AddBattleBaseStatADHit(v);
            e->AddBattleBaseStatADPene(v);
            e->AddBattleBaseStatAP(v);
            e->AddBattleBaseStatAPAmp(v);
            e->AddBattleBaseStatAPDef(v);
            e->AddBattleBaseStatAPDod(v);
            e->AddBattleBaseStatAPHit(v);
            e->AddBattleBaseStatAtkDelay(v);
            e->AddBattleBaseStatAtkRange(v);
            e->AddBattleBaseStatCriDmg(v);
            e->AddBattleBaseStatCriRate(v);
            e->AddBattleBaseStatHP(v);
        }
        state.PauseTiming();
        bytes = static_cast<double>(EcsBench::LiveHeapBytes() - start) / kCount;
        context.reset();
        state.ResumeTiming();
    }
    state.counters["bytes/entity"] = bytes;
}
BENCHMARK(BM_BattleEntityBytes)->Iterations(3);

}  // namespace
