// One frame of a client battle: the whole client against the local game server (in this process),
// on its virtual clock, with its scripted player playing the fixture's first two zones after a stretch
// of the idle battle; each main battle fights through the client's own battle assembly, view
// service and pools, so its units' views show what a player sees of the fight: hit effects,
// damage numbers, deaths with their delayed death effects, drops. Each frame also builds the draw
// list of the battle scene and the interface (no render; texts measured at a fixed advance).
// The frames counted are those in which a main battle is in combat. Those of the first main
// battle (zone 1) are the warm-up (the views' pools and the battles' storage grow in it); those
// of the second (zone 2, whose field brings the same monsters as zone 1's, so no unit view is
// made in it) are the steady frames, whose allocations per frame are `steady_allocs/frame` (all
// threads; the server's threads are idle while a battle fights). The player stops after zone 2:
// zone 3 brings a boss that no battle before it showed. Leaving a main battle empties its
// pools, so the steady battle still makes its own unit views as its waves come in;
// `last_wave_allocs/frame` is over the frames of its last wave alone.
// The counters beside it show that the steady frames were busy: the effects and the damage
// numbers on screen per frame, the delayed effects queued per frame, the kills and deaths.
// ZR_BENCH_ALLOC_SITES=N prints the N call stacks that allocated most over the steady frames,
// as the lobby frame's benchmark does; ZR_BENCH_PRINT=1 prints the client's lines (to see why a
// run stopped short).
#include <benchmark/benchmark.h>

#include "app/FrameCounters.h"
#include "ecs/AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "ClientApp.h"
#include "ClientBattles.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/viewdata/BattleEnums.h"
#include "game/views/UnitViewParts.h"
#include "game/views/effect/BattleEffectController.h"
#include "game/views/effect/SimpleEffectView.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/TextLayout.h"

namespace {

using AppBench::CpuSeconds;
namespace AllocSites = AppBench::AllocSites;

constexpr const char* kMainBattle = "MainBattle";

struct BattleFrames {
    std::vector<double> frameSeconds, threadCpuSeconds;
    std::vector<std::uint64_t> allocations;
    // The steady frames of the steady battle's last wave, and what they allocated.
    int lastWave = -1, lastWaveFrames = 0;
    std::uint64_t lastWaveAllocations = 0;
    // Over the steady frames.
    double effectsShown = 0, damageNumbersShown = 0, queued = 0;
    int kills = 0, deaths = 0;
    int combatFrames = 0, battles = 0;
    std::string failure;
};

// What the battle scene shows of the fight this frame: the effects out of their pools, and the
// damage numbers among them.
void CountShown(const Engine::SceneObject& object, int& effects, int& numbers) {
    if (!object.activeSelf()) return;
    if (object.GetComponent<Views::Effect::SimpleEffectView>() != nullptr) {
        ++effects;
        if (object.GetComponentInChildren<Views::Battle::IDamageNumPopup>(false) != nullptr) ++numbers;
    }
    for (const auto& child : object.children()) CountShown(*child, effects, numbers);
}

int DeadOf(BattleManagerContext& manager, GameEnums::TeamType team) {
    if (!manager.hasBtlMgrUnitDeadCount()) return 0;
    const auto& dead = manager.btlMgrUnitDeadCount().Value;
    const auto it = dead.find(team);
    return it == dead.end() ? 0 : it->second;
}

BattleFrames RunBattle() {
    BattleFrames out;
    constexpr std::size_t kRoom = 1 << 16;
    out.frameSeconds.reserve(kRoom);
    out.threadCpuSeconds.reserve(kRoom);
    out.allocations.reserve(kRoom);
    const int topSites = AllocSites::Asked();
    if (topSites > 0) AllocSites::Start();
    {
        AppBench::FixtureRun run("zr_bench_battle", 600);
        App::ClientOptions& o = run.options;
        o.print = [](const std::string& line) {
            if (std::getenv("ZR_BENCH_PRINT") != nullptr) std::fprintf(stderr, "%s\n", line.c_str());
        };
        App::FightOptions fight;
        fight.idleSeconds = 30;
        fight.gameSpeed = 1;
        fight.zones = 2;
        o.fight = fight;

        Engine::FixedAdvanceMeasurer measurer;
        Engine::DrawSettings settings;
        Engine::DrawFrame frame;
        std::vector<const Engine::SceneObject*> roots;
        auto last = std::chrono::steady_clock::now();
        double lastThreadCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        std::uint64_t lastAllocations = EcsBench::AllocationCount();
        int lastKills = -1, lastDeaths = -1;
        bool mainWasActive = false;
        o.onFrameEnd = [&](const App::FrameView& view) {
            // The scripted player's clicks go to the interface, as they do headless without a
            // frame-end hook (on the client's 1280 x 720 screen).
            if (view.ui != nullptr && view.playerInput != nullptr)
                view.ui->ProcessInput(*view.playerInput, {1280, 720});
            BattleManagerContext* manager = view.battles != nullptr ? view.battles->Manager(kMainBattle) : nullptr;
            const BattleManagerEntity* state = manager != nullptr ? manager->btlMgrStateEntity() : nullptr;
            const bool mainActive = view.battles != nullptr && view.battles->IsActive(kMainBattle);
            if (mainActive && !mainWasActive) ++out.battles;
            mainWasActive = mainActive;
            const bool inCombat = view.ui != nullptr && state != nullptr && mainActive && state->isBtlMgrStateCombat();
            const bool steady = inCombat && out.battles == 2;
            if (inCombat) {
                roots.clear();
                for (const auto& r : view.battles->Scene().roots()) roots.push_back(r.get());
                for (const auto& r : view.ui->Scene().roots()) roots.push_back(r.get());
                Engine::BuildDrawFrame(roots, measurer, settings, frame);
            }
            const auto now = std::chrono::steady_clock::now();
            const double threadCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            const std::uint64_t allocations = EcsBench::AllocationCount();
            if (inCombat) ++out.combatFrames;
            if (steady) {
                out.frameSeconds.push_back(std::chrono::duration<double>(now - last).count());
                out.threadCpuSeconds.push_back(threadCpu - lastThreadCpu);
                out.allocations.push_back(allocations - lastAllocations);
                const int wave = manager->hasBtlMgrWave() ? manager->btlMgrWave().Wave : 0;
                if (wave > out.lastWave) {
                    out.lastWave = wave;
                    out.lastWaveAllocations = 0;
                    out.lastWaveFrames = 0;
                }
                if (wave == out.lastWave) {
                    out.lastWaveAllocations += allocations - lastAllocations;
                    ++out.lastWaveFrames;
                }
                // What the frame showed, counted outside the frame's allocations.
                int effects = 0, numbers = 0;
                for (const auto& r : view.battles->Scene().roots()) CountShown(*r, effects, numbers);
                out.effectsShown += effects;
                out.damageNumbersShown += numbers;
                out.queued += static_cast<double>(view.battles->Effects().QueuedCount());
                const int kills = DeadOf(*manager, GameEnums::TeamType::Enemy);
                const int deaths = DeadOf(*manager, GameEnums::TeamType::User);
                if (lastKills >= 0) {
                    out.kills += std::max(0, kills - lastKills);
                    out.deaths += std::max(0, deaths - lastDeaths);
                }
                lastKills = kills;
                lastDeaths = deaths;
            }
            // The next frame's allocations are recorded while a later battle fights (the frame
            // after a steady one).
            if (topSites > 0) AllocSites::recording.store(steady, std::memory_order_relaxed);
            last = std::chrono::steady_clock::now();
            lastThreadCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            lastAllocations = EcsBench::AllocationCount();
            return out.allocations.size() < kRoom;
        };
        App::Client client(std::move(o));
        const App::ClientResult result = client.Run();
        if (topSites > 0) {
            AllocSites::recording.store(false);
            AllocSites::Print(topSites, static_cast<int>(out.allocations.size()));
        }
        if (out.allocations.empty())
            out.failure = "no main battle after the first fought (" + std::to_string(out.combatFrames) +
                          " frames in combat): " + result.message +
                          (result.fight ? " " + result.fight->failure : std::string());
    }
    return out;
}

void BM_ClientBattleFrame(benchmark::State& state) {
    static const BattleFrames frames = RunBattle();
    if (!frames.failure.empty()) {
        state.SkipWithError(frames.failure.c_str());
        return;
    }
    std::size_t i = 0;
    double threadCpu = 0;
    for (auto _ : state) {
        const std::size_t k = i++ % frames.frameSeconds.size();
        state.SetIterationTime(frames.frameSeconds[k]);
        threadCpu += frames.threadCpuSeconds[k];
    }
    double allocations = 0;
    for (const std::uint64_t a : frames.allocations) allocations += static_cast<double>(a);
    const double steady = static_cast<double>(frames.allocations.size());
    state.counters["cpu_us"] = i > 0 ? threadCpu / static_cast<double>(i) * 1e6 : 0;
    state.counters["steady_frames"] = steady;
    state.counters["battles"] = frames.battles;
    state.counters["steady_allocs/frame"] = allocations / steady;
    state.counters["last_wave_allocs/frame"] =
        frames.lastWaveFrames > 0 ? static_cast<double>(frames.lastWaveAllocations) / frames.lastWaveFrames : 0;
    state.counters["effects_shown/frame"] = frames.effectsShown / steady;
    state.counters["damage_numbers/frame"] = frames.damageNumbersShown / steady;
    state.counters["delayed_queued/frame"] = frames.queued / steady;
    state.counters["kills"] = frames.kills;
    state.counters["deaths"] = frames.deaths;
}
BENCHMARK(BM_ClientBattleFrame)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
