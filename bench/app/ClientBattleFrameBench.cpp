// One frame of a client battle: the whole client against the local game server (in this process),
// on its virtual clock, with its scripted player playing the fixture's first zone after a stretch
// of the idle battle; the main battle fights through the client's own battle assembly, view
// service and pools, so its units' views show what a player sees of the fight: hit effects,
// damage numbers, deaths with their delayed death effects, drops. Each frame also builds the draw
// list of the battle scene and the interface (no render; texts measured at a fixed advance).
//
// The measured frames are those of a second fight that finds the pools holding what it shows. The
// views' pools of a main battle are emptied whenever the battle is left (its result, a zone
// entered from the map), so a battle fought after another one makes its unit views again as its
// waves come in; a restart from the battle's pause popup keeps them. So the zone's first fight is
// the warm-up: in its last wave, with one of the wave's enemies left, the bench presses the
// battle's give-up button and, in the pause popup it opens, the restart button, as a player
// would. The same zone then fights again from its first wave: every frame of that second fight
// in combat, from its first wave to its result, is measured (wave arrivals, hits, deaths, drops
// all included), and `fight_allocs/frame` is what they allocate per frame (all threads; the
// server's threads are idle while a battle fights). A frame in which one of the battle's pools
// made an object (a new peak of effects or numbers on screen at once) is a growth frame:
// `growth_frames` counts them, `growth_allocs/frame` is what they allocate, `views_made` the
// objects made, and `steady_allocs/frame` is over the other frames, the steady ones.
// `last_wave_allocs/frame` is over the second fight's last wave alone.
// The counters beside it show that the fight was busy: the effects and the damage numbers on
// screen per frame, the delayed effects queued per frame, the kills and deaths.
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
#include "ScriptedPlayer.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/protocol/BattleSpawn.h"
#include "game/ui/battle/BattleUI.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/UIBattle.h"
#include "game/viewdata/BattleEnums.h"
#include "game/views/cache/GameObjectPoolController.h"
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
    // The objects the battle's pools made in each frame of the second fight.
    std::vector<std::uint32_t> made;
    // The steady frames of the second fight's last wave, and what they allocated.
    int lastWave = -1, lastWaveFrames = 0;
    std::uint64_t lastWaveAllocations = 0;
    // Over the steady frames.
    double effectsShown = 0, damageNumbersShown = 0, queued = 0;
    int kills = 0, deaths = 0;
    std::size_t viewsMade = 0;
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

// The objects the main battle's pools made so far.
std::size_t MadeByPools(App::ClientBattles& battles) {
    using Pool = Views::IGameObjectPoolController::Pool;
    std::size_t made = 0;
    for (int k = static_cast<int>(Pool::Unit); k <= static_cast<int>(Pool::Other); ++k)
        if (const Engine::ObjectPool* pool = battles.PoolController().GetPool(kMainBattle, static_cast<Pool>(k)))
            made += pool->CreatedCount();
    return made;
}

// The number of waves of a zone, as the battle screen counts them.
int WaveCount(const UI::UIBattle& hub, int zone) {
    const GameData::JsonObject::IGameData* gd = UI::BattleScreens::ScreenEnv::Of(hub).GameData();
    if (gd == nullptr) return 0;
    const auto& stages = gd->GetList<GameData::JsonObject::FieldStage>(GameData::TableKey(zone));
    return stages.empty() ? 0 : stages.back()->stage;
}

// The enemies a wave brings: its groups' units and its boss.
int EnemiesOf(const ZR::Res::WaveSpawn* spawn) {
    if (spawn == nullptr) return 0;
    std::size_t n = spawn->boss.empty() ? 0 : 1;
    for (const auto& group : spawn->groups) n += group.Units().size();
    return static_cast<int>(n);
}

// The player's restart of the first fight: the give-up button of the battle screen opens the
// pause popup (the battle's time stops), whose restart button starts the zone's battle again.
// A press is down on one frame and up on the next, paced as a person's taps are.
class RestartPresses {
public:
    enum class Step { Fighting, GiveUp, Restart, Restarting, Restarted };
    Step step = Step::Fighting;

    // Feeds this frame's input of the restart (true) or leaves the frame to the scripted player.
    bool Frame(App::ClientInterface& ui, BattleManagerEntity* state) {
        UI::UIBattle* hub = ui.Hub();
        if (pressing_) return Release(ui);
        if (hub == nullptr) return false;
        switch (step) {
            case Step::Fighting:
            case Step::Restarted: return false;
            case Step::GiveUp: {
                auto* screen = dynamic_cast<UI::BattleUIBase*>(hub->TopMenu());
                return screen != nullptr &&
                       Press(ui, screen->GiveUpButton.Resolve(*screen->gameObject()), Step::Restart);
            }
            case Step::Restart: {
                auto* pause = dynamic_cast<UI::Field::EntryBattlePausePopup*>(hub->TopModal());
                return pause != nullptr && !pause->IsPlayingOpeningAnimation &&
                       Press(ui, pause->RestartButton.Resolve(*pause->gameObject()), Step::Restarting);
            }
            case Step::Restarting:
                if (state != nullptr && state->isBtlMgrStateRestart()) step = Step::Restarted;
                return false;
        }
        return false;
    }

private:
    bool Press(App::ClientInterface& ui, const Engine::SceneObject* target, Step next) {
        if (target == nullptr || !target->activeInHierarchy()) return false;
        if (std::chrono::steady_clock::now() - last_ < std::chrono::milliseconds(400)) return false;
        const Engine::Vector2 at = App::ScriptedPlayer::CentreOf(*target, kScreen);
        input_.mousePosition = {at.x, at.y, 0};
        input_.mouseButtonDown = true;
        input_.mouseButtonHeld = true;
        input_.mouseButtonUp = false;
        ui.ProcessInput(input_, kScreen);
        input_.EndFrame();
        pressing_ = true;
        next_ = next;
        return true;
    }
    bool Release(App::ClientInterface& ui) {
        input_.mouseButtonDown = false;
        input_.mouseButtonHeld = false;
        input_.mouseButtonUp = true;
        ui.ProcessInput(input_, kScreen);
        input_.EndFrame();
        pressing_ = false;
        last_ = std::chrono::steady_clock::now();
        step = next_;
        return true;
    }
    static constexpr Engine::Vector2 kScreen{1280, 720};
    Engine::InputState input_;
    bool pressing_ = false;
    Step next_ = Step::Fighting;
    std::chrono::steady_clock::time_point last_{};
};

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
        fight.zones = 1;
        o.fight = fight;

        Engine::FixedAdvanceMeasurer measurer;
        Engine::DrawSettings settings;
        Engine::DrawFrame frame;
        std::vector<const Engine::SceneObject*> roots;
        auto last = std::chrono::steady_clock::now();
        double lastThreadCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        std::uint64_t lastAllocations = EcsBench::AllocationCount();
        int lastKills = -1, lastDeaths = -1, waveKills = -1;
        std::size_t lastMade = 0;
        bool mainWasActive = false;
        RestartPresses restart;
        o.onFrameEnd = [&](const App::FrameView& view) {
            BattleManagerContext* manager = view.battles != nullptr ? view.battles->Manager(kMainBattle) : nullptr;
            BattleManagerEntity* state = manager != nullptr ? manager->btlMgrStateEntity() : nullptr;
            // The scripted player's clicks go to the interface, as they do headless without a
            // frame-end hook (on the client's 1280 x 720 screen), except on the frames of the
            // restart's presses.
            const bool pressed = view.ui != nullptr && restart.Frame(*view.ui, state);
            if (!pressed && view.ui != nullptr && view.playerInput != nullptr)
                view.ui->ProcessInput(*view.playerInput, {1280, 720});
            const bool mainActive = view.battles != nullptr && view.battles->IsActive(kMainBattle);
            if (mainActive && !mainWasActive) ++out.battles;
            mainWasActive = mainActive;
            const bool inCombat = view.ui != nullptr && state != nullptr && mainActive && state->isBtlMgrStateCombat();
            const int wave = manager != nullptr && manager->hasBtlMgrWave() ? manager->btlMgrWave().Wave : 0;
            // The first fight is restarted in its last wave, with one of the wave's enemies left:
            // by then it has shown about all the second fight will show.
            if (inCombat && restart.step == RestartPresses::Step::Fighting && view.ui->Hub() != nullptr &&
                manager->hasBtlMgrWave()) {
                const int kills = DeadOf(*manager, GameEnums::TeamType::Enemy);
                if (wave < WaveCount(*view.ui->Hub(), manager->btlMgrWave().Zone)) {
                    waveKills = -1;
                } else if (waveKills < 0) {
                    waveKills = kills;
                } else if (kills - waveKills >= std::max(1, EnemiesOf(manager->btlMgrWave().WaveSpawnGen.get()) - 1)) {
                    restart.step = RestartPresses::Step::GiveUp;
                }
            }
            const bool steady = inCombat && restart.step == RestartPresses::Step::Restarted;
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
                const std::size_t made = MadeByPools(*view.battles) - lastMade;
                out.made.push_back(static_cast<std::uint32_t>(made));
                out.viewsMade += made;
            }
            if (view.battles != nullptr) lastMade = MadeByPools(*view.battles);
            // The next frame's allocations are recorded while the second fight fights (the frame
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
            out.failure = "no second fight after the restart (" + std::to_string(out.combatFrames) +
                          " frames in combat, restart step " + std::to_string(static_cast<int>(restart.step)) +
                          "): " + result.message + (result.fight ? " " + result.fight->failure : std::string());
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
    // A frame in which a pool made an object is a growth frame: its allocations are counted apart.
    double allocations = 0, growthAllocations = 0, growthFrames = 0;
    for (std::size_t k = 0; k < frames.allocations.size(); ++k) {
        const double a = static_cast<double>(frames.allocations[k]);
        allocations += a;
        if (frames.made[k] > 0) {
            growthAllocations += a;
            ++growthFrames;
        }
    }
    const double fight = static_cast<double>(frames.allocations.size());
    const double steady = fight - growthFrames;
    state.counters["cpu_us"] = i > 0 ? threadCpu / static_cast<double>(i) * 1e6 : 0;
    state.counters["fight_frames"] = fight;
    state.counters["battles"] = frames.battles;
    state.counters["fight_allocs/frame"] = allocations / fight;
    state.counters["steady_frames"] = steady;
    state.counters["steady_allocs/frame"] = steady > 0 ? (allocations - growthAllocations) / steady : 0;
    state.counters["growth_frames"] = growthFrames;
    state.counters["growth_allocs/frame"] = growthFrames > 0 ? growthAllocations / growthFrames : 0;
    state.counters["views_made"] = static_cast<double>(frames.viewsMade);
    state.counters["last_wave_allocs/frame"] =
        frames.lastWaveFrames > 0 ? static_cast<double>(frames.lastWaveAllocations) / frames.lastWaveFrames : 0;
    state.counters["effects_shown/frame"] = frames.effectsShown / fight;
    state.counters["damage_numbers/frame"] = frames.damageNumbersShown / fight;
    state.counters["delayed_queued/frame"] = frames.queued / fight;
    state.counters["kills"] = frames.kills;
    state.counters["deaths"] = frames.deaths;
}
BENCHMARK(BM_ClientBattleFrame)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
