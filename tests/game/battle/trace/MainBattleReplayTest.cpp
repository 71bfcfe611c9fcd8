// Replays of the main battle: from its start data (the spawn plan and seed the local game
// server answers the start call of zone 1 with) over the World of the fixture account, built by
// the assembly with the real random service and the battle's own draws seeded from the seed,
// fought to its finish call. The same start data must give the same trace in one process and in
// a fresh one (this program run again on a child test that writes its trace to the file
// ZR_BATTLE_TRACE_OUT names); another seed must give another trace.
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "../manager/FieldModeRig.h"
#include "game/battle/trace/TraceRecorder.h"
#include "game/protocol/BattleSpawn.h"
#include "game/protocol/Json.h"

extern char** environ;

namespace BattleTest {
namespace {

constexpr const char* kTraceOut = "ZR_BATTLE_TRACE_OUT";
// Game time per step: the engine's fixed step.
constexpr float kStep = 0.02f;
// Ten minutes of game time at most; the battle sends its finish call long before.
constexpr int kMaxSteps = 30000;
// Six seconds: longer than a skill's cut-in pause and the delay after the last wave.
constexpr std::size_t kLongestStill = 300;

// The start data of zone 1 as the local game server answers its start call: the room, the
// spawn plan and the seed.
struct StartData {
    std::string roomID;
    std::shared_ptr<ZR::Res::BattleSpawn> plan;
    std::int32_t seed = 0;
};

StartData ZoneOneStart() {
    std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/server/field_battle.json");
    std::stringstream text;
    text << in.rdbuf();
    const ZR::Proto::Json fixture = ZR::Proto::ParseText(text.str());
    for (const auto& zone : fixture.at("zones")) {
        if (zone.at("zone").get<int>() != 1) continue;
        StartData start;
        start.roomID = zone.at("roomID").get<std::string>();
        start.plan = std::make_shared<ZR::Res::BattleSpawn>(zone.at("btlSpawn").get<ZR::Res::BattleSpawn>());
        start.seed = fixture.at("seed").get<std::int32_t>();
        return start;
    }
    throw ZRException("the server fixture has no zone 1");
}

// One main battle, built fresh: its own World, contexts and random service.
class MainBattleRun final : public FieldModeRig {
public:
    explicit MainBattleRun(std::int32_t seedChange)
        : FieldModeRig("MainBattle"), start(ZoneOneStart()), seed(start.seed + seedChange), rules("MainBattle", seed) {
        battleRandom = &rules;
        fixedSharedDraws = false;  // the battle's own draws, seeded as the start call seeds them
        time.dt = kStep;
    }
    void TestBody() override {}
    using FieldModeRig::fieldFaults;
    using FieldModeRig::manager;
    using FieldModeRig::State;

    // Steps the battle from its start until its finish call went out, for at most kMaxSteps.
    Battle::Trace::Trace Fight() {
        manager.ReplaceBtlMgrRoomInfo(start.roomID, 0, 0, start.plan);
        Start(false);
        assembly->Seed(seed);
        Battle::Trace::Session session(driver, rules, battle, name);
        driver.Activate(name);
        for (steps = 0; steps < kMaxSteps && !State().isBtlMgrStateTeardown(); ++steps) Run();
        return session.trace();
    }

    StartData start;
    std::int32_t seed;
    Meta::RandomService rules;
    int steps = 0;
};

// The battle of the fixture's start data, its seed moved by `seedChange`.
Battle::Trace::Trace FightOnce(std::int32_t seedChange = 0) {
    MainBattleRun run(seedChange);
    Battle::Trace::Trace trace = run.Fight();
    EXPECT_TRUE(run.fieldFaults.empty());
    // It fought: enemies of the first wave fell and the second wave came, and it fought on to
    // its finish call.
    EXPECT_GE(run.manager.btlMgrWave().Wave, 2);
    EXPECT_TRUE(run.State().isBtlMgrStateTeardown()) << "no finish call after " << run.steps << " steps";
    // And the field moved up to the finish call: no stretch of the trace longer than a skill's
    // cut-in or the victory delay passes with every unit standing still (a pause that is never
    // lifted freezes the rest of the trace).
    std::size_t still = 0, longest = 0;
    for (std::size_t i = 1; i < trace.steps.size(); ++i) {
        still = trace.steps[i].unitHash == trace.steps[i - 1].unitHash ? still + 1 : 0;
        longest = std::max(longest, still);
    }
    EXPECT_LT(longest, kLongestStill) << "the field stood still for " << longest << " steps";
    return trace;
}

// What the two battles of the fixtures did, pinned: a change to a rule, a draw or an order
// that these battles meet shows here even where both runs of one build agree. A change is made
// on purpose only, with its reason in the commit. Builds with other compilers must give the
// same (scripts/test compares the traces of its two trees).
struct Fingerprint {
    std::size_t steps = 0;
    std::size_t draws = 0;
    std::uint64_t resultHash = 0;
};
constexpr Fingerprint kMainBattle{1815, 234, 0xe66239b7f6ca1730ull};
constexpr Fingerprint kIdleBattle{6000, 6337, 0xdb422f59dd3ef4dcull};

void ExpectPinned(const Battle::Trace::Trace& trace, const Fingerprint& pinned) {
    EXPECT_EQ(trace.steps.size(), pinned.steps);
    EXPECT_EQ(trace.DrawCount(), pinned.draws);
    EXPECT_EQ(trace.ResultHash(), pinned.resultHash) << std::hex << trace.ResultHash();
}

// The variable names a file the trace is written to, to compare it with another build's.
void WriteIfAsked(const Battle::Trace::Trace& trace, const char* variable) {
    if (const char* out = std::getenv(variable)) Battle::Trace::WriteFile(trace, out);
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
    const Battle::Trace::Trace first = FightOnce();
    const Battle::Trace::Trace second = FightOnce();
    // A battle that fought: many steps, draws of its stream, units on the field.
    EXPECT_GT(first.steps.size(), 500u);
    EXPECT_GT(first.DrawCount(), 0u);
    ExpectSame(first, second);
    ExpectPinned(first, kMainBattle);
    WriteIfAsked(first, "ZR_MAIN_BATTLE_TRACE_OUT");
}

TEST(MainBattleReplay, AFreshProcessGivesTheSameTrace) {
    const Battle::Trace::Trace here = FightOnce();
    const Battle::Trace::Trace there = FightInAFreshProcess();
    ASSERT_FALSE(there.steps.empty());
    ExpectSame(here, there);
}

TEST(MainBattleReplay, AnotherSeedGivesAnotherTrace) {
    const Battle::Trace::Trace a = FightOnce();
    const Battle::Trace::Trace b = FightOnce(1);
    const auto difference = Battle::Trace::FirstDifference(a, b);
    ASSERT_TRUE(difference.has_value());
    EXPECT_NE(a.ResultHash(), b.ResultHash());
    // The start is the same; the seed's first use parts them: the spread of the first spawns
    // (the battle's own draws) places the units of the first wave elsewhere.
    ASSERT_GT(difference->step, 0u);
    EXPECT_NE(a.steps.at(difference->step - 1).unitHash, b.steps.at(difference->step - 1).unitHash) << difference->left;
}

// Ten minutes of game time of the idle battle over the fixture account, its stream seeded.
class IdleBattleRun final : public FieldModeRig {
public:
    IdleBattleRun() : FieldModeRig("IdleBattle"), rules("IdleBattle", 7) {
        battleRandom = &rules;
        time.dt = 0.1f;
    }
    void TestBody() override {}
    using FieldModeRig::fieldFaults;
    using FieldModeRig::manager;

    Battle::Trace::Trace Fight() {
        Start(false);
        Battle::Trace::Session session(driver, rules, battle, name);
        driver.Activate(name);
        Run(6000);
        return session.trace();
    }

    Meta::RandomService rules;
};

Battle::Trace::Trace FightIdleOnce() {
    IdleBattleRun run;
    Battle::Trace::Trace trace = run.Fight();
    EXPECT_TRUE(run.fieldFaults.empty());
    EXPECT_GE(run.manager.btlMgrUnitDeadCount().Value.at(GameEnums::TeamType::Enemy), 10);
    return trace;
}

TEST(IdleBattleReplay, TenMinutesGiveTheSameTraceTwice) {
    const Battle::Trace::Trace first = FightIdleOnce();
    EXPECT_EQ(first.steps.size(), 6000u);
    EXPECT_GT(first.DrawCount(), 0u);
    ExpectSame(first, FightIdleOnce());
    ExpectPinned(first, kIdleBattle);
    WriteIfAsked(first, "ZR_IDLE_BATTLE_TRACE_OUT");
}

// The fresh process's side: runs only when the parent names the trace file.
TEST(MainBattleReplayChild, WritesItsTrace) {
    const char* out = std::getenv(kTraceOut);
    if (out == nullptr) GTEST_SKIP() << "run by MainBattleReplay.AFreshProcessGivesTheSameTrace";
    Battle::Trace::WriteFile(FightOnce(), out);
}

}  // namespace
}  // namespace BattleTest
