// One frame of the lobby: the whole client against the local game server (in this process), on
// its virtual clock, with the hub open over the idle battle; each measured frame also builds its
// draw list (no render; texts measured at a fixed advance). The client runs once: its frames
// from the first lobby frame on are warmed up, then measured one by one, and each benchmark
// iteration reports one measured frame, so the figures are per frame.
#include <benchmark/benchmark.h>

#include "ecs/AllocationCounter.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "ClientApp.h"
#include "ClientInterface.h"
#include "ClientBattles.h"
#include "FakeGameServer.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/TextLayout.h"

namespace {

constexpr int kWarmUpFrames = 150;
constexpr int kMeasuredFrames = 600;

struct LobbyFrames {
    std::vector<double> frameSeconds;  // from one frame's end to the next's, draw list included
    std::vector<double> drawSeconds;   // the draw list's build alone
    std::vector<std::uint64_t> allocations;
    std::vector<std::uint64_t> drawAllocations;  // of the draw list's build
    std::string failure;
};

LobbyFrames RunLobby() {
    LobbyFrames out;
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("zr_bench_lobby_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    {
        zrtools::FakeGameServer::Options so;
        so.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
        so.repliesDir = ZR_FIXTURES_DIR + "/server";
        so.packagesDir = ZR_FIXTURES_DIR + "/assetpacks/BuiltInAB";
        zrtools::FakeGameServer server(so);
        server.WriteClientResources(root / "resources");

        App::ClientOptions o;
        o.resources = root / "resources";
        o.dataFolder = root / "data";
        o.timeoutSeconds = 300;
        o.virtualClock = true;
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
        std::uint64_t lastAllocations = EcsBench::AllocationCount();
        o.onFrameEnd = [&](const App::FrameView& view) {
            const bool inLobby = view.ui != nullptr && view.battles != nullptr && std::strcmp(view.launchState, "Play") == 0;
            if (!inLobby) return true;
            const auto drawStart = std::chrono::steady_clock::now();
            const std::uint64_t beforeDraw = EcsBench::AllocationCount();
            roots.clear();
            for (const auto& r : view.battles->Scene().roots()) roots.push_back(r.get());
            for (const auto& r : view.ui->Scene().roots()) roots.push_back(r.get());
            Engine::BuildDrawFrame(roots, measurer, settings, frame);
            const auto now = std::chrono::steady_clock::now();
            const std::uint64_t allocations = EcsBench::AllocationCount();
            if (++lobbyFrames > kWarmUpFrames) {
                out.frameSeconds.push_back(std::chrono::duration<double>(now - last).count());
                out.drawSeconds.push_back(std::chrono::duration<double>(now - drawStart).count());
                out.allocations.push_back(allocations - lastAllocations);
                out.drawAllocations.push_back(allocations - beforeDraw);
            }
            last = now;
            lastAllocations = allocations;
            return lobbyFrames < kWarmUpFrames + kMeasuredFrames;
        };
        App::Client client(std::move(o));
        const App::ClientResult result = client.Run();
        if (out.frameSeconds.size() < kMeasuredFrames)
            out.failure = "the lobby did not open for long enough: " + result.message;
    }
    fs::remove_all(root);
    return out;
}

void BM_LobbyFrame(benchmark::State& state) {
    static const LobbyFrames frames = RunLobby();
    if (!frames.failure.empty()) {
        state.SkipWithError(frames.failure.c_str());
        return;
    }
    std::size_t i = 0;
    double draw = 0, allocations = 0, drawAllocations = 0, worst = 0;
    for (auto _ : state) {
        const std::size_t k = i++ % frames.frameSeconds.size();
        state.SetIterationTime(frames.frameSeconds[k]);
        draw += frames.drawSeconds[k];
        allocations += static_cast<double>(frames.allocations[k]);
        drawAllocations += static_cast<double>(frames.drawAllocations[k]);
        worst = std::max(worst, frames.frameSeconds[k]);
    }
    const double n = static_cast<double>(i);
    state.counters["draw_list_us"] = n > 0 ? draw / n * 1e6 : 0;
    state.counters["allocs/frame"] = n > 0 ? allocations / n : 0;
    state.counters["draw_list_allocs/frame"] = n > 0 ? drawAllocations / n : 0;
    state.counters["worst_frame_us"] = worst * 1e6;
}
BENCHMARK(BM_LobbyFrame)->UseManualTime()->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
