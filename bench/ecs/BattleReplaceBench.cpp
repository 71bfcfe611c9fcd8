// Cost of the hottest Battle accessor calls of a battle step: a replace of a component that
// several groups (and the event system's collector) watch, and a flag raised by clearing
// and setting it again.
#include <benchmark/benchmark.h>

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

}  // namespace
