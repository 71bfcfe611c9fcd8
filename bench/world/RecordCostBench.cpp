// What one record of a login reply costs once the World holds it: the fixture account is built
// with 2,000 more units (no gear), gears (on no unit) or item stacks, and the heap bytes the
// World holds beyond the fixture's own are divided by the records added ("bytes/record"). The
// timed loop is the whole world build of that reply, so the time per record is reported too.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "ecs/AllocationCounter.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/world/support/WorldTreeRig.h"

namespace {

constexpr int kRecords = 2000;

enum class Kind { Unit, Gear, Item };

ZR::Res::LoginRes WithRecords(Kind kind, int count) {
    ZR::Res::LoginRes res = WorldTreeTest::FixtureLogin();
    const auto unit = res.units.front();
    const auto gear = res.gears.front();
    const auto item = res.inven.items.front();
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        switch (kind) {
            case Kind::Unit: {
                auto u = unit;
                u.meta.guid = "bench-u-" + n;
                u.gears = {};
                res.units.push_back(std::move(u));
                break;
            }
            case Kind::Gear: {
                auto g = gear;
                g.guid = "bench-g-" + n;
                g.unitGuid.clear();
                res.gears.push_back(std::move(g));
                break;
            }
            case Kind::Item: {
                auto it = item;
                it.itemID = "BENCH_ITEM_" + n;
                res.inven.items.push_back(std::move(it));
                break;
            }
        }
    }
    return res;
}

// The heap bytes a world build of the reply leaves held by the World (the reply itself excluded).
std::int64_t WorldBytes(const ZR::Res::LoginRes& res) {
    WorldTreeTest::TreeRig rig;
    ContextsIdExtensions::SubscribeId(rig.contexts);
    rig.Login(res);
    const std::int64_t before = EcsBench::LiveHeapBytes();
    rig.Build();
    return EcsBench::LiveHeapBytes() - before;
}

void BM_WorldRecordCost(benchmark::State& state) {
    const auto kind = static_cast<Kind>(state.range(0));
    const ZR::Res::LoginRes base = WithRecords(kind, 0);
    const ZR::Res::LoginRes grown = WithRecords(kind, kRecords);
    const std::int64_t baseBytes = WorldBytes(base);
    const std::int64_t grownBytes = WorldBytes(grown);
    for (auto _ : state) {
        WorldTreeTest::TreeRig rig;
        ContextsIdExtensions::SubscribeId(rig.contexts);
        rig.Login(grown);
        rig.Build();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.counters["bytes/record"] = static_cast<double>(grownBytes - baseBytes) / kRecords;
}
BENCHMARK(BM_WorldRecordCost)
    ->ArgName("unit0_gear1_item2")
    ->Arg(static_cast<int>(Kind::Unit))
    ->Arg(static_cast<int>(Kind::Gear))
    ->Arg(static_cast<int>(Kind::Item))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
