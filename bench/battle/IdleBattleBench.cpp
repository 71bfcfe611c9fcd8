// The idle battle fast-forwarded: the idle battle mode over the World built from the fixture
// account (zone 1: three stages of goblins), both trees of the battle name stepped by the battle
// driver at 0.02 s of game time a step, the battle as the assembly builds it (the headless
// wind-ups on every new unit, the skills no system casts dropped), and the World tree's clean-up
// pass after each step. The figure is
// game seconds simulated per wall second ("game_s/s"); waves, kills and losses are counted per
// battle.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/Records.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/Assembly.h"
#include "game/battle/BattleEntityService.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/manager/BattleDriver.h"
#include "game/meta/TimeService.h"
#include "game/meta/ViewService.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/world/support/WorldTreeRig.h"

namespace {

using GameEnums::TeamType;

constexpr float kStep = 0.02f;

struct BenchTime final : Meta::ITimeService {
    void SetTimeRate(float value) override { rate = value; }
    float GetTimeRateForTest() const override { return 1.0f; }
    void SetTimeRateForTest(float) override {}
    float GetTimeRate() const override { return rate; }
    float GetDeltaTime() const override { return kStep; }
    float rate = 1.0f;
};

// The unit views are ready at once: the preload-finished command lands on the state entity.
struct ReadyViews final : Meta::IViewService {
    explicit ReadyViews(BattleManagerContext& m) : manager(m) {}
    void InitBattleContextListeners() override {}
    void PreloadUnits(const std::unordered_map<std::string, int32_t>&, const std::string&, bool) override {
        if (manager.btlMgrStateEntity() != nullptr) manager.btlMgrStateEntity()->isBtlMgrPreloadUnitFinished(true);
    }
    BattleManagerContext& manager;
};

class IdleField {
public:
    IdleField()
        : battle_(*rig_.contexts.battle(kName)),
          manager_(*rig_.contexts.battleManager(kName)),
          random_(kName, 7),
          views_(manager_),
          entities_(EntityEnv()) {
        ContextsIdExtensions::SubscribeId(rig_.contexts);
        rig_.Login(WorldTreeTest::FixtureLogin());
        rig_.Build();
        rig_.w().ReplaceWorldMainDungeonZone(1);
        Start();
    }

    // One fixed step of the driver; false once the field stopped on a fault.
    bool Step() {
        driver_.Step();
        rig_.tree->Cleanup();  // the World's one-frame records of the step, as the World step clears them
        return fault_.empty();
    }
    const std::string& fault() const { return fault_; }
    std::int32_t Deaths(TeamType team) const {
        const auto& dead = manager_.btlMgrUnitDeadCount().Value;
        const auto it = dead.find(team);
        return it == dead.end() ? 0 : it->second;
    }
    std::int32_t Wave() const { return manager_.hasBtlMgrWave() ? manager_.btlMgrWave().Wave : 0; }
    bool InCombat() const { return manager_.btlMgrStateEntity() != nullptr && manager_.btlMgrStateEntity()->isBtlMgrStateCombat(); }

private:
    static constexpr const char* kName = "IdleBattle";

    Meta::BattleEntityService::Env EntityEnv() {
        Meta::BattleEntityService::Env e;
        e.gameData = [this] { return static_cast<const GameData::JsonObject::IGameData*>(rig_.holder.get()); };
        e.constant = [this](const std::string& key) { return GameData::JsonObject::GetConstant<float>(*rig_.holder, key); };
        e.world = [this] { return &rig_.w(); };
        return e;
    }

    // The idle battle as the assembly builds it (with its rules around a step), over the
    // fixture World, views ready at once and the shared draws fixed at their lower end.
    void Start() {
        Battle::Assembly::Env a;
        a.battle = &battle_;
        a.manager = &manager_;
        a.world = &rig_.w();
        a.battleName = kName;
        a.gameData = rig_.holder.get();
        a.fixedDeltaTime = kStep;
        a.time = &time_;
        a.random = &random_;
        a.entityService = &entities_;
        a.views = &views_;
        a.worldInst = rig_.worldInst.get();
        a.sharedFloat = [](float min, float) { return min; };
        a.sharedInt = [](std::int32_t min, std::int32_t) { return min; };
        a.onManagerFault = [this](const std::string& message) { fault_ = "manager: " + message; };
        a.onBattleFault = [this](const std::string& message) { fault_ = "field: " + message; };
        assembly_ = std::make_unique<Battle::Assembly>(std::move(a));
        assembly_->AddTo(driver_);
        driver_.Activate(kName);
    }

    WorldTreeTest::TreeRig rig_;
    BattleContext& battle_;
    BattleManagerContext& manager_;
    Meta::RandomService random_;
    BenchTime time_;
    ReadyViews views_;
    Meta::BattleEntityService entities_;
    std::unique_ptr<Battle::Assembly> assembly_;
    Battle::Manager::BattleDriver driver_;
    std::string fault_;
};

// Each iteration fights a fresh idle battle (its World and trees built while the clock is
// stopped) for a stretch of game time from its activation: the preparation, the line-up's entry,
// the endless stream and the waves it cycles through. A battle that stops on a fault ends its
// stretch early; the faults are counted ("stopped") and the first one is printed.
constexpr int kStretchSteps = 600;  // 12 s of game time

void BM_IdleBattle_FastForward(benchmark::State& state) {
    std::int64_t steps = 0, waves = 0, kills = 0, losses = 0, stopped = 0;
    std::string firstFault;
    for (auto _ : state) {
        state.PauseTiming();
        auto field = std::make_unique<IdleField>();
        std::int32_t wave = field->Wave();
        state.ResumeTiming();
        for (int i = 0; i < kStretchSteps; ++i) {
            if (!field->Step()) {
                ++stopped;
                if (firstFault.empty()) firstFault = field->fault() + " (after " + std::to_string(i) + " steps)";
                break;
            }
            ++steps;
            if (field->Wave() != wave) {
                wave = field->Wave();
                ++waves;
            }
        }
        state.PauseTiming();
        kills += field->Deaths(TeamType::Enemy);
        losses += field->Deaths(TeamType::User);
        field.reset();
        state.ResumeTiming();
    }
    if (!firstFault.empty()) std::fprintf(stderr, "the idle battle stopped: %s\n", firstFault.c_str());
    const double battles = static_cast<double>(state.iterations());
    state.counters["game_s/s"] = benchmark::Counter(static_cast<double>(steps) * kStep, benchmark::Counter::kIsRate);
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    state.counters["waves"] = static_cast<double>(waves) / battles;
    state.counters["kills"] = static_cast<double>(kills) / battles;
    state.counters["losses"] = static_cast<double>(losses) / battles;
    state.counters["stopped"] = static_cast<double>(stopped) / battles;
}
BENCHMARK(BM_IdleBattle_FastForward)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
