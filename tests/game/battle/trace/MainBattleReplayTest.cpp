// Replays of the main battle: from its start data (the spawn plan of the start reply and its
// seed) over the World of the fixture account, fought to its finish call with the real random
// service seeded from the seed. The same start data must give the same trace in one process
// and in a fresh one (this program run again on a child test that writes its trace to the file
// ZR_BATTLE_TRACE_OUT names); another seed must give another trace.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../manager/FieldModeRig.h"
#include "game/battle/trace/TraceRecorder.h"
#include "game/protocol/BattleSpawn.h"

extern char** environ;

namespace BattleTest {
namespace {

using ZR::Res::GroupSpawnBase;
using ZR::Res::WaveSpawn;

constexpr const char* kTraceOut = "ZR_BATTLE_TRACE_OUT";
constexpr std::int32_t kSeed = 20261228;
// Game time per step: the engine's fixed step.
constexpr float kStep = 0.02f;
// Three waves of at most 60 s each, with their delays, fit well within this.
constexpr int kMaxSteps = 15000;

GroupSpawnBase Group(int idx, std::vector<std::string> units) { return GroupSpawnBase(idx, std::move(units), 3, -1, 1.0, 1.0, 0, 0, 0.5f); }

WaveSpawn Wave(int n, std::vector<GroupSpawnBase> groups, std::string boss = "") {
    return WaveSpawn(n, std::move(groups), 1.0f, std::move(boss), 4, -1, 1.0, 1.0);
}

// The start reply's plan: three waves of goblins, the boss closing the third.
std::shared_ptr<ZR::Res::BattleSpawn> Plan() {
    auto plan = std::make_shared<ZR::Res::BattleSpawn>();
    plan->waveSpawns = {Wave(1, {Group(0, {"GOBLIN_A", "GOBLIN_A"})}), Wave(2, {Group(0, {"GOBLIN_A", "GOBLIN_A", "GOBLIN_A"})}),
                        Wave(3, {Group(0, {"GOBLIN_A", "GOBLIN_A", "GOBLIN_A"}), Group(1, {"GOBLIN_A", "GOBLIN_A"})},
                             "ORC_BOSS")};
    return plan;
}

// One main battle, built fresh: its own World, contexts and random service.
class MainBattleRun final : public FieldModeRig {
public:
    explicit MainBattleRun(std::int32_t seed) : FieldModeRig("MainBattle"), rules("MainBattle", seed) {
        battleRandom = &rules;
        time.dt = kStep;
    }
    void TestBody() override {}

    // Steps the battle from its start until its finish call went out.
    Battle::Trace::Trace Fight() {
        manager.ReplaceBtlMgrRoomInfo("", 0, 0, Plan());
        Start(false);
        Battle::Trace::Session session(driver, rules, battle, name);
        driver.Activate(name);
        for (steps = 0; steps < kMaxSteps && !State().isBtlMgrStateTeardown(); ++steps) Run();
        return session.trace();
    }
    bool Finished() const {
        return !rig.server.calls.empty() && rig.server.calls.back().cmd == "field/finishBattle";
    }

    Meta::RandomService rules;
    int steps = 0;
};

Battle::Trace::Trace FightOnce(std::int32_t seed) {
    MainBattleRun run(seed);
    Battle::Trace::Trace trace = run.Fight();
    EXPECT_TRUE(run.Finished()) << "the battle did not reach its finish call in " << run.steps << " steps";
    return trace;
}

void ExpectSame(const Battle::Trace::Trace& a, const Battle::Trace::Trace& b) {
    const auto difference = Battle::Trace::FirstDifference(a, b);
    EXPECT_FALSE(difference.has_value()) << Battle::Trace::Describe(*difference);
    EXPECT_EQ(a.ResultHash(), b.ResultHash());
}

// Runs this test program again on the child test below; its trace comes back through a file.
Battle::Trace::Trace FightInAFreshProcess() {
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("zr-main-battle-" + std::to_string(getpid()) + ".trace");
    std::filesystem::remove(out);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::string_view(*e).starts_with(std::string(kTraceOut) + "=")) continue;
        env.emplace_back(*e);
    }
    env.push_back(std::string(kTraceOut) + "=" + out.string());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=MainBattleReplayChild.WritesItsTrace";
    char* argv[] = {self.data(), filter.data(), nullptr};

    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
        ADD_FAILURE() << "could not start " << self;
        return {};
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child test failed";
    if (!std::filesystem::exists(out)) {
        ADD_FAILURE() << "the child wrote no trace";
        return {};
    }
    Battle::Trace::Trace trace = Battle::Trace::ReadFile(out.string());
    std::filesystem::remove(out);
    return trace;
}

TEST(MainBattleReplay, TheSameStartDataGivesTheSameTraceTwiceInOneProcess) {
    const Battle::Trace::Trace first = FightOnce(kSeed);
    const Battle::Trace::Trace second = FightOnce(kSeed);
    // A battle that fought: many steps, draws of its stream, units on the field.
    EXPECT_GT(first.steps.size(), 100u);
    EXPECT_GT(first.DrawCount(), 0u);
    ExpectSame(first, second);
}

TEST(MainBattleReplay, AFreshProcessGivesTheSameTrace) {
    const Battle::Trace::Trace here = FightOnce(kSeed);
    const Battle::Trace::Trace there = FightInAFreshProcess();
    ASSERT_FALSE(there.steps.empty());
    ExpectSame(here, there);
}

TEST(MainBattleReplay, AnotherSeedGivesAnotherTrace) {
    const Battle::Trace::Trace a = FightOnce(kSeed);
    const Battle::Trace::Trace b = FightOnce(kSeed + 1);
    const auto difference = Battle::Trace::FirstDifference(a, b);
    ASSERT_TRUE(difference.has_value());
    EXPECT_NE(a.ResultHash(), b.ResultHash());
    // The start is the same; the stream's first draw parts them.
    ASSERT_GT(difference->step, 0u);
    EXPECT_NE(difference->left.find("\nd "), std::string::npos) << difference->left;
}

// The fresh process's side: runs only when the parent names the trace file.
TEST(MainBattleReplayChild, WritesItsTrace) {
    const char* out = std::getenv(kTraceOut);
    if (out == nullptr) GTEST_SKIP() << "run by MainBattleReplay.AFreshProcessGivesTheSameTrace";
    Battle::Trace::WriteFile(FightOnce(kSeed), out);
}

}  // namespace
}  // namespace BattleTest
