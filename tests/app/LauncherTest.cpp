// The launcher's reactions to launch-state changes and scene changes, and the client error
// reports of the application init.
#include "GameInit.h"
#include "Launcher.h"

#include "contexts/StartEntity.h"
#include "contexts/StartEventSystems.h"
#include "game/backend/config/LocalConfig.h"
#include "game/base/GameConsts.h"
#include "game/base/ZRException.h"
#include "game/start/LaunchTypes.h"
#include "game/start/StartFacade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

namespace {

using Start::LaunchState;

// Stands in for the app's side of the launch. Each reaction appends one word to a single list, so
// comparing that list checks which reactions ran, how often and in what order. Reactions that are
// not overridden here use the interface's own bodies.
struct Recorder : App::ILaunchReactions {
    void BuildWorld() override { seen.push_back("world"); }
    void PreparePlay() override { seen.push_back("prepare"); }
    void SetupBattles() override { seen.push_back("battles"); }
    void TearDownBattles() override { seen.push_back("teardown"); }
    void DeactivateWorld() override { seen.push_back("deactivate"); }
    void ResumeServer() override { seen.push_back("resume"); }
    // The systems of the derived recorders write here too, through references, so reactions and
    // tree steps share one timeline. Empty it with clear() between checks; the recorder has to
    // outlive the trees that refer to it.
    std::vector<std::string> seen;
};

// Calls the follower's listener method directly, with no context or event system between, so only
// the step from the last state to the new one is under test.
TEST(LaunchFollower, ReactionsOfEachJump) {
    struct Case {
        const char* name;
        // Delivered in order to one follower. It must not be empty, since the test reads its last
        // element.
        std::vector<LaunchState> path;
        std::vector<std::string> seen;
    };
    // A jump over several states runs the reactions of each state it passes. InTitle adds nothing,
    // then Play adds "world", "prepare" and "battles" in one call. Going down undoes them in
    // reverse, so Play to Init gives "teardown" before "deactivate", while Play to EnterPlay gives
    // only "teardown" and leaves the world alone.
    const Case cases[] = {
        {"step by step up to play", {LaunchState::WorldReady, LaunchState::EnterPlay, LaunchState::Play},
         {"world", "prepare", "battles"}},
        {"below world ready straight to play", {LaunchState::InTitle, LaunchState::Play}, {"world", "prepare", "battles"}},
        {"play straight to init: battles first, then the world", {LaunchState::Play, LaunchState::Init},
         {"world", "prepare", "battles", "teardown", "deactivate"}},
        {"the same state again changes nothing", {LaunchState::WorldReady, LaunchState::WorldReady}, {"world"}},
        {"play back to enter play", {LaunchState::Play, LaunchState::EnterPlay}, {"world", "prepare", "battles", "teardown"}},
    };
    for (const auto& c : cases) {
        Recorder r;
        // A new follower and a new recorder for each case: the follower remembers its last state
        // and the list grows over the whole path, so sharing either would mix the cases.
        App::LaunchFollower f(r);
        for (auto s : c.path) f.OnStartAnyLaunchState(s);
        EXPECT_EQ(r.seen, c.seen) << c.name;
        EXPECT_EQ(f.LastLaunchState(), c.path.back());
    }
}

// The result depends on the scene being left as well as on the one entered. LoadingScene resets
// the launch state when coming from BattleScene or TestMainScene but not from "Other", and an
// unknown target throws from BattleScene but passes from LoadingScene.
TEST(SceneChange, Table) {
    struct Case {
        const char* from;
        const char* to;
        LaunchState launch;  // Play: unchanged
        // Compared with whether the recorder heard anything at all. Of the rows that do not fail,
        // those that leave BattleScene for LoadingScene or Launch2Scene expect a reaction;
        // BattleScene to TestMainScene expects none.
        bool resumed;
        bool fails;
    };
    const Case cases[] = {
        {"BattleScene", "TestMainScene", LaunchState::WorldReady, false, false},
        {"BattleScene", "LoadingScene", LaunchState::InTitle, true, false},
        {"BattleScene", "Launch2Scene", LaunchState::Init, true, false},
        {"BattleScene", "Other", LaunchState::Play, false, true},
        {"LoadingScene", "Launch2Scene", LaunchState::Init, false, false},
        {"LoadingScene", "LaunchScene", LaunchState::Play, false, true},
        {"LoadingScene", "Other", LaunchState::Play, false, false},
        {"TestMainScene", "LoadingScene", LaunchState::InTitle, false, false},
        {"Other", "LoadingScene", LaunchState::Play, false, false},
    };
    for (const auto& c : cases) {
        // The same assertions run for every row, so the scene pair is added to each failure
        // message to tell the rows apart.
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        StartContext context;
        Meta::LocalConfig config;
        // The third argument supplies rows and here gives none. The cast makes the lambda return a
        // typed pointer to the rows instead of std::nullptr_t.
        Start::StartFacade facade(context, config, [] { return static_cast<const ZR::GameOpera::ContOpenRows*>(nullptr); });
        // The starting values all differ from the reset values checked below (OK against NotReady,
        // PlayerReady against AccountCreating, a player instance against none), so a reset that
        // did not happen shows up.
        context.ReplaceStartLaunchState(LaunchState::Play);
        context.ReplaceStartServerState(Start::ServerState::OK);
        context.ReplaceStartJoinState(Start::JoinState::PlayerReady, false);
        context.ReplaceStartPlayerInst("p1", "k1");
        Recorder r;
        // A failing row is done once the exception is seen. Its launch and resumed columns only
        // fill the table and are not compared.
        if (c.fails) {
            EXPECT_THROW(App::ProcSceneChange(c.from, c.to, context, facade, r), ZRException);
            continue;
        }
        App::ProcSceneChange(c.from, c.to, context, facade, r);
        EXPECT_EQ(context.startLaunchState().Value, c.launch) << Start::LaunchStateName(context.startLaunchState().Value);
        EXPECT_EQ(!r.seen.empty(), c.resumed);
        if (c.launch == LaunchState::Init) {
            EXPECT_EQ(context.startServerState().Value, Start::ServerState::NotReady);
        }
        // Returning to the title also undoes the join: the state goes back to AccountCreating and
        // the instance set as "p1" above is removed.
        if (c.launch == LaunchState::InTitle) {
            EXPECT_EQ(context.startJoinState().Value, Start::JoinState::AccountCreating);
            EXPECT_FALSE(context.hasStartPlayerInst());
        }
    }
}

// A start tree of one system that puts the launch state at Init, then the Start event systems.
struct InitLaunch final : Ecs::IInitializeSystem {
    explicit InitLaunch(StartContext& c) : context(c) {}
    // Runs inside launcher.Start, so the launch state is set by the time Start returns and the
    // test can ask for its entity.
    void Initialize() override { context.ReplaceStartLaunchState(LaunchState::Init); }
    // Held by reference: the tree belongs to the launcher, so the context has to be declared
    // before the launcher and destroyed after it.
    StartContext& context;
};

// Writes "<name>-execute" and "<name>-cleanup" into a list.
struct StepNames final : Ecs::IExecuteSystem, Ecs::ICleanupSystem {
    // Has no initialize or tear-down step, so a tree made of it writes nothing when it starts or
    // ends, only the pair of entries for each step.
    StepNames(std::vector<std::string>& s, std::string n) : seen(s), name(std::move(n)) {}
    void Execute() override { seen.push_back(name + "-execute"); }
    void Cleanup() override { seen.push_back(name + "-cleanup"); }
    std::vector<std::string>& seen;
    std::string name;
};

// A world tree, and an idle battle whose battle tree writes "battle-step" once per step.
struct WorldSteps : Recorder {
    // Only an execute step, so one fixed step adds exactly one entry and no cleanup entry.
    struct BattleStep final : Ecs::IExecuteSystem {
        explicit BattleStep(std::vector<std::string>& s) : seen(s) {}
        void Execute() override { seen.push_back("battle-step"); }
        std::vector<std::string>& seen;
    };
    // Both systems keep a reference to the inherited list, which exists by now because the base is
    // built before the members. A copy of this recorder would go on writing into the list of the
    // first one.
    WorldSteps() {
        world.Add<StepNames>(seen, "world");
        idleBattle.Add<BattleStep>(seen);
    }
    // The recorder keeps ownership and hands out a plain pointer, so it has to be declared before
    // the launcher that steps the tree.
    Feature* WorldTree() override { return &world; }
    // Null means that the battle has no tree of that kind. Only one pair of name and kind has one
    // here, which is why a fixed step in Play writes a single "battle-step".
    Feature* BattleTree(std::string_view battle, App::BattleTreeKind kind) override {
        return battle == "IdleBattle" && kind == App::BattleTreeKind::Battle ? &idleBattle : nullptr;
    }
    Feature world{"WorldSystems"};
    Feature idleBattle{"BattleSystems"};
};

TEST(SystemsLauncher, FollowsTheLaunchStateThroughTheStartEventSystems) {
    StartContext context;
    Meta::LocalConfig config;
    Start::StartFacade facade(context, config, [] { return static_cast<const ZR::GameOpera::ContOpenRows*>(nullptr); });
    WorldSteps r;
    {
        // Lives in its own block so that its destructor runs while the context and the recorder
        // are still there to be checked.
        App::SystemsLauncher launcher(context, facade, r);
        auto tree = std::make_unique<Feature>("StartSystems");
        tree->Add<InitLaunch>(context);
        tree->Add<StartEventSystems>(context);
        launcher.Start(std::move(tree));
        // The test stops here if the launcher has not registered on the entity, because every
        // state change below is expected to arrive through that listener.
        ASSERT_TRUE(context.startLaunchStateEntity()->hasStartAnyLaunchStateListener());

        launcher.Update();  // hears Init: nothing to do, no world steps yet
        launcher.FixedUpdate();
        EXPECT_TRUE(r.seen.empty());

        // Two replacements between frames are heard once, with the current value.
        context.ReplaceStartLaunchState(LaunchState::EnterPlay);
        // Had EnterPlay been heard as well, "prepare" would stand in the list below. Only
        // WorldReady arrives, so "world" is the one reaction.
        context.ReplaceStartLaunchState(LaunchState::WorldReady);
        launcher.Update();  // the world tree is built and steps after the start tree at once
        launcher.FixedUpdate();  // battles only from Play
        EXPECT_EQ(r.seen, (std::vector<std::string>{"world", "world-execute", "world-cleanup"}));
        EXPECT_EQ(launcher.LastLaunchState(), LaunchState::WorldReady);

        r.seen.clear();
        // From WorldReady this passes EnterPlay on the way, so both "prepare" and "battles" are
        // due in one frame, with no second "world". The fixed step then adds "battle-step".
        context.ReplaceStartLaunchState(LaunchState::Play);
        launcher.Update();
        launcher.FixedUpdate();
        EXPECT_EQ(r.seen, (std::vector<std::string>{"prepare", "battles", "world-execute", "world-cleanup", "battle-step"}));
        // Leaves only what destruction writes. That is "teardown" alone: destroying the launcher
        // does not also ask for the world to be deactivated.
        r.seen.clear();
    }
    // Destruction tears the battles down and stops listening.
    EXPECT_EQ(r.seen, (std::vector<std::string>{"teardown"}));
    // The context outlives the launcher, so a listener left on the entity would point at a
    // destroyed object at the next state change.
    EXPECT_FALSE(context.startLaunchStateEntity()->hasStartAnyLaunchStateListener());
}

// Writes each step of a tree into the recorder's list.
struct TreeSteps final : Ecs::IInitializeSystem, Ecs::IExecuteSystem, Ecs::ICleanupSystem, Ecs::ITearDownSystem {
    // Unlike StepNames this writes all four kinds of step, so the start and the end of a tree can
    // be seen as well.
    TreeSteps(std::vector<std::string>& s, std::string n) : seen(s), name(std::move(n)) {}
    void Initialize() override { seen.push_back(name + "-init"); }
    void Execute() override { seen.push_back(name + "-execute"); }
    void Cleanup() override { seen.push_back(name + "-cleanup"); }
    void TearDown() override { seen.push_back(name + "-teardown"); }
    std::vector<std::string>& seen;
    std::string name;
};

TEST(SystemsLauncher, StepsTheMetaInputStartAndWorldTreesInOrder) {
    StartContext context;
    Meta::LocalConfig config;
    Start::StartFacade facade(context, config, [] { return static_cast<const ZR::GameOpera::ContOpenRows*>(nullptr); });
    WorldSteps r;
    {
        App::SystemsLauncher launcher(context, facade, r);
        auto meta = std::make_unique<Feature>("MetaSystems");
        meta->Add<TreeSteps>(r.seen, "meta");
        // The meta tree is initialized within this call, before the start tree has been handed
        // over.
        launcher.StartMeta(std::move(meta));
        EXPECT_EQ(r.seen, (std::vector<std::string>{"meta-init"}));

        auto start = std::make_unique<Feature>("StartSystems");
        start->Add<InitLaunch>(context);
        start->Add<TreeSteps>(r.seen, "start");
        // Added after the recording system, so "start-execute" is written before the event systems
        // deliver the new launch state and "world" appears.
        start->Add<StartEventSystems>(context);
        auto input = std::make_unique<Feature>("InputSystems");
        input->Add<TreeSteps>(r.seen, "input");
        // The start tree is initialized before the input tree, although the input tree steps first
        // in a frame. The two orders are separate, and both are checked here.
        launcher.Start(std::move(start), std::move(input));
        EXPECT_EQ(r.seen, (std::vector<std::string>{"meta-init", "start-init", "input-init"}));

        // Every execute step before any cleanup step; the world joins in the frame it is built.
        r.seen.clear();
        context.ReplaceStartLaunchState(LaunchState::WorldReady);
        launcher.Update();
        EXPECT_EQ(r.seen, (std::vector<std::string>{"meta-execute", "input-execute", "start-execute", "world", "world-execute",
                                                    "meta-cleanup", "input-cleanup", "start-cleanup", "world-cleanup"}));
        r.seen.clear();
    }
    // Tear-down follows the frame order (meta, input, start), not the order of initialization. The
    // recorder's own "teardown" is missing because the state never reached Play and no battles
    // were set up.
    EXPECT_EQ(r.seen, (std::vector<std::string>{"meta-teardown", "input-teardown", "start-teardown"}));
}

// A step that fails every frame is reported at its 1st, 2nd and 4th fault; a tree that fails
// in its execute step skips its cleanup step of that frame; the trees after them run on.
TEST(SystemsLauncher, AFailingStepIsReportedAndTheRestOfTheScheduleRunsOn) {
    struct Failing final : Ecs::IExecuteSystem, Ecs::ICleanupSystem {
        explicit Failing(std::vector<std::string>& s) : seen(s) {}
        void Execute() override {
            // The counter moves before the throw, so the system does not stay stuck on a failing
            // value: frames 1 and 3 throw, 2 and 4 pass, which gives two faults and two cleanups
            // over the four frames.
            if (++frames % 2 == 1) throw std::runtime_error("an unknown abyss buff");
        }
        void Cleanup() override { seen.push_back("meta-cleanup"); }
        std::vector<std::string>& seen;
        int frames = 0;
    };
    struct Faults : WorldSteps {
        void ReportStepFault(const std::string& m) override { reports.push_back(m); }
        std::vector<std::string> reports;
    };
    StartContext context;
    Meta::LocalConfig config;
    Start::StartFacade facade(context, config, [] { return static_cast<const ZR::GameOpera::ContOpenRows*>(nullptr); });
    Faults r;
    App::SystemsLauncher launcher(context, facade, r);
    // Throws in every frame and runs ahead of the trees, so it also shows that a failing backend
    // does not hold back what comes after it.
    launcher.AddFrameStep("ZRGameServer", [] { throw std::runtime_error("rarity 2147483647"); });
    auto meta = std::make_unique<Feature>("MetaSystems");
    meta->Add<Failing>(r.seen);
    launcher.StartMeta(std::move(meta));
    auto start = std::make_unique<Feature>("StartSystems");
    start->Add<InitLaunch>(context);
    start->Add<StartEventSystems>(context);
    launcher.Start(std::move(start));
    context.ReplaceStartLaunchState(LaunchState::WorldReady);
    // Four frames are the fewest in which the backend reaches its third report, the one due at its
    // 4th fault.
    for (int frame = 0; frame < 4; ++frame) launcher.Update();

    const auto count = [&](const std::string& step) { return std::count(r.seen.begin(), r.seen.end(), step); };
    EXPECT_EQ(count("world-execute"), 4);
    EXPECT_EQ(count("world-cleanup"), 4);
    EXPECT_EQ(count("meta-cleanup"), 2);  // only in the frames its execute step ran through
    // Counts every fault, reported or not: four faults here against three reports below, while the
    // meta tree has two of each.
    EXPECT_EQ(launcher.GetSchedule().Faults("ZRGameServer"), 4u);
    EXPECT_EQ(launcher.GetSchedule().Faults("MetaSystems"), 2u);
    // Frame by frame: both report their first fault, then the backend its second, then the meta
    // tree its second while the backend's third stays silent, then the backend its fourth.
    EXPECT_EQ(r.reports, (std::vector<std::string>{
                             "ZRGameServer failed in its execute step and is skipped this time (1 fault in all): rarity 2147483647",
                             "MetaSystems failed in its execute step and is skipped this time (1 fault in all): an unknown abyss buff",
                             "ZRGameServer failed in its execute step and is skipped this time (2 faults in all): rarity 2147483647",
                             "MetaSystems failed in its execute step and is skipped this time (2 faults in all): an unknown abyss buff",
                             "ZRGameServer failed in its execute step and is skipped this time (4 faults in all): rarity 2147483647",
                         }));
}

// The schedule as a table: per frame the backends, then the meta, input and start trees, then
// from WorldReady the world tree; per fixed step from Play each battle's manager tree, then its
// battle tree, in the order of the battle-name list.
TEST(SystemsLauncher, ScheduleTableHoldsTheFrameAndFixedStepOrder) {
    StartContext context;
    Meta::LocalConfig config;
    Start::StartFacade facade(context, config, [] { return static_cast<const ZR::GameOpera::ContOpenRows*>(nullptr); });
    Recorder r;
    // Start is never called in this test: the tree rows are in the schedule from the beginning,
    // before any tree has been handed over.
    App::SystemsLauncher launcher(context, facade, r);
    // Backend steps take their place ahead of the tree rows, in the order in which they are added.
    launcher.AddFrameStep("ZRGameServer", [] {});
    launcher.AddFrameStep("LogServer", [] {});

    struct Row {
        std::string name;
        App::Cadence cadence;
        LaunchState from;
        const bool* switchedOn;
        // Compares switchedOn as an address, so a row must be tied to the right switch, whatever
        // that switch is set to. A null pointer stands for a row without a switch.
        bool operator==(const Row&) const = default;
    };
    const bool* other = &GameConsts::OptimizationValue::otherSystemOn;
    const bool* battle = &GameConsts::OptimizationValue::battleSystemOn;
    std::vector<Row> expected = {
        {"ZRGameServer", App::Cadence::Frame, LaunchState::Init, nullptr},
        {"LogServer", App::Cadence::Frame, LaunchState::Init, nullptr},
        {"MetaSystems", App::Cadence::Frame, LaunchState::Init, other},
        {"InputSystems", App::Cadence::Frame, LaunchState::Init, other},
        {"StartSystems", App::Cadence::Frame, LaunchState::Init, other},
        {"WorldSystems", App::Cadence::Frame, LaunchState::WorldReady, other},
    };
    // Two rows for each name, manager first; "IdleBattle" gives "IdleBattle/BattleManagerSystems"
    // and "IdleBattle/BattleSystems". Building them from the list keeps the expectation in step
    // when a battle is added.
    for (auto name : GameConsts::BattleNameConst::BattleNames) {
        expected.push_back({std::string(name) + "/BattleManagerSystems", App::Cadence::FixedStep, LaunchState::Play, battle});
        expected.push_back({std::string(name) + "/BattleSystems", App::Cadence::FixedStep, LaunchState::Play, battle});
    }
    std::vector<Row> table;
    for (const auto& e : launcher.GetSchedule().Entries()) table.push_back({e.name, e.cadence, e.from, e.switchedOn});
    // Has to stop the test on a mismatch, because the loop below indexes both tables with one
    // counter.
    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_TRUE(table[i] == expected[i]) << i << ": " << table[i].name;
}

// Battles named by their tree and kind, each writing its steps; only `activated` ones have trees.
struct BattleSteps : Recorder {
    BattleSteps() {
        for (auto name : GameConsts::BattleNameConst::BattleNames) {
            auto& pair = trees[std::string(name)];
            pair.first = std::make_unique<Feature>("BattleManagerSystems");
            pair.first->Add<StepNames>(seen, std::string(name) + ".manager");
            pair.second = std::make_unique<Feature>("BattleSystems");
            pair.second->Add<StepNames>(seen, std::string(name) + ".battle");
        }
    }
    // The constructor makes trees for every listed battle, so it is this check that decides which
    // battles step. A name in `activated` that is not in the list would make at() throw.
    Feature* BattleTree(std::string_view battle, App::BattleTreeKind kind) override {
        if (!activated.count(std::string(battle))) return nullptr;
        auto& pair = trees.at(std::string(battle));
        return kind == App::BattleTreeKind::Manager ? pair.first.get() : pair.second.get();
    }
    std::map<std::string, std::pair<std::unique_ptr<Feature>, std::unique_ptr<Feature>>> trees;
    // Only asked whether it contains a name. The stepping order has to come from the launcher's
    // walk over the battle names.
    std::set<std::string> activated;
};

// Puts the debug console's two switches back as they were.
struct Switches {
    // The switches are static and shared by every test of the process; left off, they would keep
    // trees from stepping in later tests. A destructor also runs when an assertion ends the test
    // early.
    ~Switches() {
        GameConsts::OptimizationValue::otherSystemOn = true;
        GameConsts::OptimizationValue::battleSystemOn = true;
    }
};

TEST(SystemsLauncher, FixedStepRunsEachActivatedBattleManagerThenBattleInListOrderFromPlay) {
    Switches restore;
    StartContext context;
    Meta::LocalConfig config;
    Start::StartFacade facade(context, config, [] { return static_cast<const ZR::GameOpera::ContOpenRows*>(nullptr); });
    BattleSteps r;
    r.activated = {"MainBattle", "IdleBattle"};  // activated in another order than the list's
    App::SystemsLauncher launcher(context, facade, r);
    int backendSteps = 0;
    launcher.AddFrameStep("ZRGameServer", [&] { ++backendSteps; });
    auto start = std::make_unique<Feature>("StartSystems");
    start->Add<InitLaunch>(context);
    start->Add<StepNames>(r.seen, "start");
    start->Add<StartEventSystems>(context);
    launcher.Start(std::move(start));

    context.ReplaceStartLaunchState(LaunchState::EnterPlay);
    launcher.Update();
    // Drops the start tree's steps and the reactions of this frame, so that anything found next
    // was written by the fixed step.
    r.seen.clear();
    launcher.FixedUpdate();  // below Play: no battle steps
    EXPECT_TRUE(r.seen.empty());

    context.ReplaceStartLaunchState(LaunchState::Play);
    launcher.Update();
    r.seen.clear();
    launcher.FixedUpdate();
    // Each battle tree finishes its execute and cleanup before the next tree begins. This differs
    // from the frame, where all trees execute before any of them cleans up.
    EXPECT_EQ(r.seen, (std::vector<std::string>{"IdleBattle.manager-execute", "IdleBattle.manager-cleanup",
                                                "IdleBattle.battle-execute", "IdleBattle.battle-cleanup",
                                                "MainBattle.manager-execute", "MainBattle.manager-cleanup",
                                                "MainBattle.battle-execute", "MainBattle.battle-cleanup"}));

    // With the other systems switched off no tree steps in the frame (the start-up stands still),
    // the backends still do, and the battles still step; switching the battles off stops them.
    r.seen.clear();
    GameConsts::OptimizationValue::otherSystemOn = false;
    const int before = backendSteps;
    launcher.Update();
    EXPECT_EQ(backendSteps, before + 1);
    EXPECT_TRUE(r.seen.empty());
    launcher.FixedUpdate();
    // Two activated battles, two trees each, an execute and a cleanup entry per tree: 2 x 2 x 2.
    EXPECT_EQ(r.seen.size(), 8u);
    r.seen.clear();
    GameConsts::OptimizationValue::battleSystemOn = false;
    launcher.FixedUpdate();
    EXPECT_TRUE(r.seen.empty());
}

struct Popup : ZR::Backend::ISystemPopup {
    // Never says that a popup is on, so showing it only once has to come from what GameInit itself
    // remembers.
    bool IsPopupOn() const override { return false; }
    void Open(const std::string& title, const std::string& message, ZR::Backend::MsgPopupButtonFlag,
              std::function<void()> l, bool) override {
        shown.push_back(title + "|" + message);
        // Kept instead of called, so the test decides when the user taps the button.
        listener = std::move(l);
    }
    void OpenSceneUIPopup(const std::string&, std::vector<ZR::Backend::PopupArg>) override {}
    std::vector<std::string> shown;
    std::function<void()> listener;
};

TEST(GameInit, ReportsAtMostFiveWhileASessionIsOpenAndShowsThePopupOnce) {
    Popup popup;
    bool session = false;
    int quits = 0;
    std::vector<std::string> reports;
    App::GameInitHost host;
    // Reads the variable at each call, so changing `session` later takes effect without building a
    // new GameInit.
    host.sessionActive = [&] { return session; };
    host.sendReport = [&](const std::string& type, const std::string& msg, const std::string&) {
        reports.push_back(type + ":" + msg);
    };
    host.popup = &popup;
    host.quit = [&] { ++quits; };
    App::GameInit init(host);

    init.HandleException("just a warning", "", App::LogType::Warning);
    init.HandleException("a line", "", App::LogType::Log);
    EXPECT_TRUE(popup.shown.empty());

    init.HandleException("before login", "", App::LogType::Error);  // popup, no report, not counted
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(init.ReportCount(), 0);
    ASSERT_EQ(popup.shown, (std::vector<std::string>{"Error|A fatal error has occurred.\nTap the button to close the app."}));

    session = true;
    // "e0" to "e4" are sent, "e5" and "e6" are dropped. The error before login used up none of the
    // five; otherwise the last one sent would be "e3".
    for (int i = 0; i < 7; ++i) init.HandleException("e" + std::to_string(i), "", App::LogType::Exception);
    EXPECT_EQ(reports.size(), 5u);
    EXPECT_EQ(reports.front(), "ZRClient_Exception:e0");
    EXPECT_EQ(popup.shown.size(), 1u);  // still the first one

    // Plays the tap on the button: the app is asked to quit and the popup counts as closed.
    popup.listener();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(init.ErrorPopupOpen());
    // No popup is open any more, so only the spent report limit can keep a new one from being
    // shown.
    init.HandleException("sixth", "", App::LogType::Error);  // past the limit: nothing at all
    EXPECT_EQ(popup.shown.size(), 1u);
}

}  // namespace
