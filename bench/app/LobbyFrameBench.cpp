// One frame of the lobby: the whole client against the local game server (in this process), on
// its virtual clock, with the hub open over the idle battle; each measured frame also builds its
// draw list (no render; texts measured at a fixed advance). The client runs once: its frames
// from the first lobby frame on are warmed up, then measured one by one, and each benchmark
// iteration reports one measured frame, so the figures are per frame.
// The engine's general random source (the cosmetic picks: effect variants, drop points) is seeded
// with ZR_BENCH_SEED (1 by default) before the client starts, and the idle battle's own stream is
// seeded by the client, so a run repeats: the same frames show the same effects.
// Allocations per frame are given over the whole measured window (`allocs/frame`) and over its
// second half, after a warm-up of 2,000 frames in which the view and interface pools and the
// battle's storage grow to about the most the idle battle and the lobby hold at once. Which
// effects a fight shows, and how many of them are out together, follows the fight, so a pool
// can still hand out an object for its first time later, rarely: an effect shown for the first
// time, or more effects out at once than ever before. A frame of the second half in which a pool
// (the battle's view pools, the interface's object pools) handed out a new object is a growth
// frame: `growth_frames` counts them, `growth_allocs/frame` is what they allocated on average and
// `views_made` the objects the pools made in them. The other frames of the second half are the
// steady frames: `steady_frames` counts them and `steady_allocs/frame` is what they allocated per
// frame. `half_allocs/frame` is over every frame of the second half, growth frames included.
// ZR_BENCH_LOBBY_FRAMES=N measures N frames instead (the second half again as above).
// With ZR_BENCH_ALLOC_SITES=N in the environment the run also prints the N call stacks that
// allocated most over the second half (per frame, with the thread that allocated; the growth
// frames' stacks are among them, a pool making or waking an object at their root), their frames
// named by addr2line, to find what still allocates in a steady lobby frame.
// Besides the wall time of a frame it reports the CPU time the main thread spent on it (and the
// whole process, the server's threads included), which a machine loaded by other work changes less.
// BM_LobbyFramePooled/N runs the lobby again with N pooled objects waiting inactive (half under
// the interface's first root, half under a root of the battle scene, as the views' pools keep
// them): a frame's cost follows what runs and draws, so it stays the same from 0 to 10,000 (its
// runs measure ZR_BENCH_LOBBY_FRAMES frames, 1,000 by default).
#include <benchmark/benchmark.h>

#include "app/FrameCounters.h"
#include "ecs/AllocationCounter.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ClientApp.h"
#include "ClientInterface.h"
#include "ClientBattles.h"
#include "FakeGameServer.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/IconSlots.h"
#include "game/ui/menu/BadgeDots.h"
#include "game/views/cache/GameObjectPoolController.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Effects.h"
#include "platform/engine/Random.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/UIControls.h"

namespace {

using AppBench::CpuSeconds;
namespace AllocSites = AppBench::AllocSites;

constexpr int kWarmUpFrames = 150;
constexpr int kDefaultMeasuredFrames = 4000;

std::uint32_t Seed() {
    const char* asked = std::getenv("ZR_BENCH_SEED");
    return asked != nullptr ? static_cast<std::uint32_t>(std::strtoul(asked, nullptr, 10)) : 1;
}

// The objects the pools have handed out new so far: the idle battle's view pools and the
// interface's object pools.
std::size_t MadeByPools(App::ClientBattles& battles) {
    using Pool = Views::IGameObjectPoolController::Pool;
    std::size_t made = 0;
    for (int k = static_cast<int>(Pool::Unit); k <= static_cast<int>(Pool::Other); ++k)
        if (const Engine::ObjectPool* pool = battles.PoolController().GetPool("IdleBattle", static_cast<Pool>(k)))
            made += pool->CreatedCount();
    if (const auto* p = UI::Asset::StatelessPrefabAssetPool::BaseInstance()) made += p->CreatedCount();
    if (const auto* p = UI::Icons::IdleStackEffectPool::BaseInstance()) made += p->CreatedCount();
    if (const auto* p = UI::Icons::IconPool::BaseInstance()) made += p->CreatedCount();
    if (const auto* p = UI::Icons::IconImagePool::BaseInstance()) made += p->CreatedCount();
    if (const auto* p = UI::Badge::BadgeDotPool::BaseInstance()) made += p->CreatedCount();
    return made;
}

int MeasuredFrames(int fallback = kDefaultMeasuredFrames) {
    const char* asked = std::getenv("ZR_BENCH_LOBBY_FRAMES");
    const int n = asked != nullptr ? std::atoi(asked) : 0;
    return n > 0 ? n : fallback;
}

// A pooled object as the views' pools keep one while it waits: inactive, with a behaviour, a
// renderer, a particle effect and an interface child.
struct PooledTicker : Engine::Behaviour {
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<PooledTicker>(*this); }
};

void AddPooled(Engine::SceneObject& under, int count) {
    Engine::SceneObject& pool = under.AddChild(std::make_unique<Engine::SceneObject>("BenchPool"));
    pool.ReserveChildren(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto o = std::make_unique<Engine::SceneObject>("Pooled");
        o->SetActive(false);
        o->AddComponent<PooledTicker>();
        o->AddComponent<Engine::Renderer>();
        o->AddComponent<Engine::ParticleEffect>();
        Engine::SceneObject& label = o->AddChild(std::make_unique<Engine::SceneObject>("Label"));
        label.AddComponent<Engine::RectTransform>();
        label.AddComponent<Engine::Text>().text = "0";
        pool.AddChild(std::move(o));
    }
}

// The first of the measured frames counted as steady.
int SteadyFrom(int measured) { return measured / 2; }

struct LobbyFrames {
    std::vector<double> frameSeconds;  // from one frame's end to the next's, draw list included
    std::vector<double> drawSeconds;   // the draw list's build alone
    std::vector<double> threadCpuSeconds;   // the main thread's CPU time over the same span
    std::vector<double> processCpuSeconds;  // the whole process's (the server's threads too)
    std::vector<std::uint64_t> allocations;
    std::vector<std::uint64_t> drawAllocations;  // of the draw list's build
    std::vector<std::uint32_t> made;             // objects the pools handed out new
    std::string failure;
};

LobbyFrames RunLobby(int measured, int pooled) {
    // The call stacks are counted over the second half of the window.
    const int sitesFrom = kWarmUpFrames + SteadyFrom(measured);
    LobbyFrames out;
    // Room for every measured frame up front: the figures' own storage allocates nothing then.
    for (auto* v : {&out.frameSeconds, &out.drawSeconds, &out.threadCpuSeconds, &out.processCpuSeconds}) v->reserve(static_cast<std::size_t>(measured));
    for (auto* v : {&out.allocations, &out.drawAllocations}) v->reserve(static_cast<std::size_t>(measured));
    out.made.reserve(static_cast<std::size_t>(measured));
    const int topSites = AllocSites::Asked();
    if (topSites > 0) AllocSites::Start();
    Engine::Random::General().Seed(Seed());
    {
        AppBench::FixtureRun run("zr_bench_lobby", 300);
        App::ClientOptions& o = run.options;
        o.print = [](const std::string&) {};
        App::FightOptions fight;
        fight.idleSeconds = 1e6;  // the idle battle fights on behind the lobby until the run quits
        fight.gameSpeed = 1;
        fight.mainBattle = false;
        o.fight = fight;

        Engine::FixedAdvanceMeasurer measurer;
        Engine::DrawSettings settings;
        Engine::DrawFrame frame;
        std::vector<const Engine::SceneObject*> roots;
        int lobbyFrames = 0;
        auto last = std::chrono::steady_clock::now();
        double lastThreadCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        double lastProcessCpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        std::uint64_t lastAllocations = EcsBench::AllocationCount();
        std::size_t lastMade = 0;
        o.onFrameEnd = [&](const App::FrameView& view) {
            const bool inLobby = view.ui != nullptr && view.battles != nullptr && std::strcmp(view.launchState, "Play") == 0;
            if (!inLobby) return true;
            if (lobbyFrames == 0 && pooled > 0) {
                AddPooled(*view.ui->Scene().roots().front(), pooled / 2);
                AddPooled(*view.battles->Scene().roots().front(), pooled - pooled / 2);
            }
            const auto drawStart = std::chrono::steady_clock::now();
            const std::uint64_t beforeDraw = EcsBench::AllocationCount();
            roots.clear();
            for (const auto& r : view.battles->Scene().roots()) roots.push_back(r.get());
            for (const auto& r : view.ui->Scene().roots()) roots.push_back(r.get());
            Engine::BuildDrawFrame(roots, measurer, settings, frame);
            const auto now = std::chrono::steady_clock::now();
            const double threadCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            const double processCpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            const std::uint64_t allocations = EcsBench::AllocationCount();
            const std::size_t made = MadeByPools(*view.battles);
            if (++lobbyFrames > kWarmUpFrames) {
                out.made.push_back(static_cast<std::uint32_t>(made - lastMade));
                out.frameSeconds.push_back(std::chrono::duration<double>(now - last).count());
                out.drawSeconds.push_back(std::chrono::duration<double>(now - drawStart).count());
                out.threadCpuSeconds.push_back(threadCpu - lastThreadCpu);
                out.processCpuSeconds.push_back(processCpu - lastProcessCpu);
                out.allocations.push_back(allocations - lastAllocations);
                out.drawAllocations.push_back(allocations - beforeDraw);
            }
            if (topSites > 0)
                AllocSites::recording.store(lobbyFrames >= sitesFrom && lobbyFrames < kWarmUpFrames + measured,
                                            std::memory_order_relaxed);
            last = now;
            lastThreadCpu = threadCpu;
            lastProcessCpu = processCpu;
            lastAllocations = allocations;
            lastMade = made;
            return lobbyFrames < kWarmUpFrames + measured;
        };
        App::Client client(std::move(o));
        const App::ClientResult result = client.Run();
        if (topSites > 0) {
            AllocSites::recording.store(false);
            AllocSites::Print(topSites, kWarmUpFrames + measured - sitesFrom);
        }
        if (out.frameSeconds.size() < static_cast<std::size_t>(measured))
            out.failure = "the lobby did not open for long enough: " + result.message;
    }
    return out;
}

void Report(benchmark::State& state, const LobbyFrames& frames) {
    if (!frames.failure.empty()) {
        state.SkipWithError(frames.failure.c_str());
        return;
    }
    const std::size_t steadyFrom = static_cast<std::size_t>(SteadyFrom(static_cast<int>(frames.allocations.size())));
    double steadyAllocations = 0, growthAllocations = 0, halfAllocations = 0, viewsMade = 0;
    std::size_t steadyFrames = 0, growthFrames = 0;
    for (std::size_t k = steadyFrom; k < frames.allocations.size(); ++k) {
        const double a = static_cast<double>(frames.allocations[k]);
        halfAllocations += a;
        if (frames.made[k] > 0) {
            ++growthFrames;
            growthAllocations += a;
            viewsMade += frames.made[k];
        } else {
            ++steadyFrames;
            steadyAllocations += a;
        }
    }
    const std::size_t halfFrames = frames.allocations.size() - steadyFrom;
    std::size_t i = 0;
    double draw = 0, threadCpu = 0, processCpu = 0, allocations = 0, drawAllocations = 0, worst = 0;
    for (auto _ : state) {
        const std::size_t k = i++ % frames.frameSeconds.size();
        state.SetIterationTime(frames.frameSeconds[k]);
        draw += frames.drawSeconds[k];
        threadCpu += frames.threadCpuSeconds[k];
        processCpu += frames.processCpuSeconds[k];
        allocations += static_cast<double>(frames.allocations[k]);
        drawAllocations += static_cast<double>(frames.drawAllocations[k]);
        worst = std::max(worst, frames.frameSeconds[k]);
    }
    const double n = static_cast<double>(i);
    state.counters["draw_list_us"] = n > 0 ? draw / n * 1e6 : 0;
    state.counters["cpu_us"] = n > 0 ? threadCpu / n * 1e6 : 0;
    state.counters["process_cpu_us"] = n > 0 ? processCpu / n * 1e6 : 0;
    state.counters["allocs/frame"] = n > 0 ? allocations / n : 0;
    state.counters["draw_list_allocs/frame"] = n > 0 ? drawAllocations / n : 0;
    state.counters["half_allocs/frame"] = halfFrames > 0 ? halfAllocations / static_cast<double>(halfFrames) : 0;
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["steady_allocs/frame"] =
        steadyFrames > 0 ? steadyAllocations / static_cast<double>(steadyFrames) : 0;
    state.counters["growth_frames"] = static_cast<double>(growthFrames);
    state.counters["growth_allocs/frame"] =
        growthFrames > 0 ? growthAllocations / static_cast<double>(growthFrames) : 0;
    state.counters["views_made"] = viewsMade;
    state.counters["worst_frame_us"] = worst * 1e6;
}

void BM_LobbyFrame(benchmark::State& state) {
    static const LobbyFrames frames = RunLobby(MeasuredFrames(), 0);
    Report(state, frames);
}
BENCHMARK(BM_LobbyFrame)->UseManualTime()->Iterations(MeasuredFrames())->Unit(benchmark::kMicrosecond);

constexpr int kPooledFrames = 1000;

void BM_LobbyFramePooled(benchmark::State& state) {
    static std::map<int, LobbyFrames> runs;
    const int pooled = static_cast<int>(state.range(0));
    auto it = runs.find(pooled);
    if (it == runs.end()) it = runs.emplace(pooled, RunLobby(MeasuredFrames(kPooledFrames), pooled)).first;
    Report(state, it->second);
}
BENCHMARK(BM_LobbyFramePooled)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(MeasuredFrames(kPooledFrames))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
