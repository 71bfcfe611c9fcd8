// The tutorial host, its start-up and the pump: the play order from the game data, the choice of
// the one player that starts, the done flags, the idle battle's start and which host acts in a
// frame.
#include <gtest/gtest.h>

#include "game/base/Log.h"

#include "game/tutorial/TutorialHost.h"
#include "game/tutorial/TutorialPlayers.h"
#include "game/tutorial/support/TutorialRig.h"

#include <set>

namespace {

using namespace TutorialTest;
using namespace ZR::Tutorial;

struct Journal {
    std::vector<std::string> started, asked, idle;
};

struct ScriptedPlayer final : TutorialPlayer {
    ScriptedPlayer(std::string id, Journal& j, bool ready = true, bool playable = true)
        : id(std::move(id)), journal(j), ready(ready), playable(playable) {}
    bool IsReady() override {
        journal.asked.push_back(id);
        return ready;
    }
    bool IsPlayable() override { return playable; }
    std::string GetTutorialID() const override { return id; }
    void Start() override { journal.started.push_back(id); }
    void Finish(bool aborted = false) { PlayerFinishedEvent.Invoke(this, aborted); }
    std::string id;
    Journal& journal;
    bool ready, playable;
};

struct FakeGuides final : Engine::Behaviour, IGuideHost {
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FakeGuides>(*this); }
    bool showing = false;
    int ticks = 0;
    bool IsPlayingGuideExists() const override { return showing; }
    void Tick() override { ++ticks; }
};

// The battle scene's tutorial objects: the host with its chapter board and skip panel, the
// start-up, the pump and a guide host.
struct HostRig {
    explicit HostRig(const std::string& tutorialRows, const std::string& priorRows = "[]")
        : world({{"Tutorial", tutorialRows}, {"PriorTutorial", priorRows}}), toolkit(world.facade) {
        Engine::SceneObject& hostObject = Child(scene, "Host");
        host = &hostObject.AddComponent<M1TutorialHost>();
        host->TutorialChapterBoard = Ref("ChapterBoard");
        host->TutorialSkipButtonPanel = Ref("SkipPanel");
        Child(hostObject, "ChapterBoard");
        skipPanel = &Child(hostObject, "SkipPanel");
        starterObject = &Child(scene, "Starter");
        starter = &starterObject->AddComponent<TutorialHostStarter>();
        starter->TutorialHost = Ref("../Host");
        Engine::SceneObject& pumpObject = Child(scene, "Pump");
        pump = &pumpObject.AddComponent<TutorialHostPump>();
        pump->TutorialHost = Ref("../Host");
        pump->GuideHost = Ref("../Guides");
        guides = &Child(scene, "Guides").AddComponent<FakeGuides>();
        TutorialEnv env;
        env.toolkit = &toolkit;
        env.gameData = [this]() -> const GameData::JsonObject::IGameData* { return world.data.holder.get(); };
        env.settingInt = [this](const std::string& k) { return world.settings[k]; };
        env.startIdleBattle = [this] { journal.idle.push_back("idle"); };
        env.registerLevelUpTarget = [this](UI::IAccountLevelUpCheckable* t) { levelUpTargets.push_back(t); };
        env.addBackButtonBlocker = [this](ZR::IBackButtonBlockableObject* b) { blockers.push_back(b); };
        env.testBuild = true;
        starter->SetEnv(env);
    }
    // Starts up over scripted players of these ids (every one ready and playable unless listed).
    M1TutorialHost* StartUp(const std::vector<std::string>& ids, const std::set<std::string>& notReady = {},
                            const std::set<std::string>& notPlayable = {}) {
        std::vector<std::unique_ptr<TutorialPlayer>> candidates;
        for (const std::string& id : ids) {
            auto p = std::make_unique<ScriptedPlayer>(id, journal, !notReady.contains(id), !notPlayable.contains(id));
            players[id] = p.get();
            candidates.push_back(std::move(p));
        }
        return starter->RunStartUp(std::move(candidates));
    }
    void MarkDone(std::initializer_list<const char*> ids) {
        std::unordered_set<std::string> done;
        for (const char* id : ids) done.insert(id);
        world.context.ReplaceWorldFinishedTutorialIDSet(std::move(done));
    }

    WorldTest::WorldRig world;
    FakeToolkit toolkit;
    Engine::SceneObject scene{"BattleScene"};
    M1TutorialHost* host = nullptr;
    Engine::SceneObject* skipPanel = nullptr;
    Engine::SceneObject* starterObject = nullptr;
    TutorialHostStarter* starter = nullptr;
    TutorialHostPump* pump = nullptr;
    FakeGuides* guides = nullptr;
    Journal journal;
    std::map<std::string, ScriptedPlayer*> players;
    std::vector<UI::IAccountLevelUpCheckable*> levelUpTargets;
    std::vector<ZR::IBackButtonBlockableObject*> blockers;
};

std::string Rows(std::initializer_list<std::pair<const char*, int>> rows) {
    std::string out = "[";
    for (const auto& [id, order] : rows)
        out += std::string(out.size() > 1 ? "," : "") + R"({"id":")" + id + R"(","orderNumber":)" + std::to_string(order) + "}";
    return out + "]";
}

TEST(TutorialHost, PlaysTheFirstPlayerInOrderThatIsNotDoneHasItsPriorsDoneAndIsReady) {
    struct Case {
        const char* name;
        std::string tutorialRows, priorRows;
        std::vector<std::string> candidates;
        std::set<std::string> done, notReady, notPlayable;
        std::string starts;                 // "" when none does
        std::vector<std::string> asked;     // the players asked IsReady, in order
        std::vector<std::string> recorded;  // done flags sent at the start-up
    };
    const std::vector<Case> cases = {
        {"the lower order number first, whatever the table order", Rows({{"B", 2}, {"A", 1}}), "[]", {"B", "A"}, {}, {}, {}, "A", {"A"}, {}},
        {"equal numbers keep the table's order", Rows({{"B", 1}, {"A", 1}}), "[]", {"A", "B"}, {}, {}, {}, "B", {"B"}, {}},
        {"a done player is skipped", Rows({{"A", 1}, {"B", 2}}), "[]", {"A", "B"}, {"A"}, {}, {}, "B", {"B"}, {}},
        {"a player whose prior is not done is passed over without being asked",
         Rows({{"A", 1}, {"B", 2}, {"C", 3}}), R"([{"tutorialID":"A","priorTutorialID":"Z"}])", {"A", "B", "C"}, {}, {"B"}, {},
         "C", {"B", "C"}, {}},
        {"priors all done let it play", Rows({{"A", 1}}),
         R"([{"tutorialID":"A","priorTutorialID":"Y"},{"tutorialID":"A","priorTutorialID":"Z"}])", {"A"}, {"Y", "Z"}, {}, {},
         "A", {"A"}, {}},
        {"an unplayable player is recorded done at the start-up and never plays", Rows({{"A", 1}, {"B", 2}}), "[]", {"A", "B"},
         {}, {}, {"A"}, "B", {"B"}, {"A"}},
        {"a candidate without a row and a row without a candidate are dropped", Rows({{"NOPE", 1}, {"B", 2}}), "[]", {"A", "B"},
         {}, {}, {}, "B", {"B"}, {}},
        {"nobody ready: nobody starts", Rows({{"A", 1}, {"B", 2}}), "[]", {"A", "B"}, {}, {"A", "B"}, {}, "", {"A", "B"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostRig rig(c.tutorialRows, c.priorRows);
        std::unordered_set<std::string> done(c.done.begin(), c.done.end());
        rig.world.context.ReplaceWorldFinishedTutorialIDSet(std::move(done));
        ASSERT_NE(rig.StartUp(c.candidates, c.notReady, c.notPlayable), nullptr);
        std::vector<std::string> recorded;
        for (const auto& call : rig.world.server.calls) recorded.push_back(call.request.at("tutoID").get<std::string>());
        EXPECT_EQ(recorded, c.recorded);
        rig.pump->Update();
        EXPECT_EQ(rig.journal.started, c.starts.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.starts});
        EXPECT_EQ(rig.journal.asked, c.asked);
        EXPECT_EQ(rig.host->IsStartedTutorialPlayerExist(), !c.starts.empty());
    }
}

TEST(TutorialHost, RunsOnePlayerAtATimeAndRecordsItsDoneFlagOnceWhenItFinishes) {
    HostRig rig(Rows({{"A", 1}, {"B", 2}}));
    M1TutorialHost* host = rig.StartUp({"A", "B"});
    ASSERT_EQ(rig.levelUpTargets, std::vector<UI::IAccountLevelUpCheckable*>{host});
    ASSERT_EQ(rig.blockers, std::vector<ZR::IBackButtonBlockableObject*>{host});
    EXPECT_FALSE(rig.starter->enabled);
    rig.pump->Update();
    rig.pump->Update();
    EXPECT_EQ(rig.journal.started, std::vector<std::string>{"A"});
    // While it runs: the back key and account level-ups wait, the skip panel of test builds shows.
    EXPECT_TRUE(host->IsBlockingBackButton());
    EXPECT_FALSE(host->IsPossibleAccountLevelUp());
    EXPECT_TRUE(rig.skipPanel->activeSelf());
    // A section records its own chapter at a point of no return: the finish sends nothing more.
    rig.toolkit.bus.TriggerTutorialFinishedEvent(nullptr, {"A"});
    rig.players["A"]->Finish();
    EXPECT_EQ(rig.world.server.Commands(), std::vector<std::string>{"hero/setTutoDone"});
    EXPECT_FALSE(host->IsBlockingBackButton());
    EXPECT_FALSE(rig.skipPanel->activeSelf());
    EXPECT_EQ(host->PlayerCount(), 1u);
    rig.pump->Update();
    EXPECT_EQ(rig.journal.started, (std::vector<std::string>{"A", "B"}));
    // A chapter that failed is not recorded: the next start-up offers it again.
    rig.players["B"]->Finish(true);
    EXPECT_EQ(rig.world.server.Commands(), std::vector<std::string>{"hero/setTutoDone"});
    EXPECT_FALSE(rig.world.facade.IsTutoDone("B"));
    rig.pump->Update();
    EXPECT_EQ(host->PlayerCount(), 0u);
}

TEST(TutorialHost, TheIdleBattleStartsAfterAPlayableOpeningAndAtOnceOtherwise) {
    struct Case {
        const char* name;
        std::string rows;
        std::set<std::string> done, notPlayable;
        int ignoreTutorial;
        bool idleAtStartUp, hostRuns;
    };
    const std::vector<Case> cases = {
        {"a playable opening", Rows({{"Opening", 0}, {"A", 1}}), {}, {}, 0, false, true},
        {"the opening done", Rows({{"Opening", 0}, {"A", 1}}), {"Opening"}, {}, 0, true, true},
        {"the opening not playable any more", Rows({{"Opening", 0}}), {}, {"Opening"}, 0, true, true},
        {"no opening row", Rows({{"A", 1}}), {}, {}, 0, true, true},
        {"the tutorial switched off", Rows({{"Opening", 0}, {"A", 1}}), {}, {}, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostRig rig(c.rows);
        rig.world.settings["IgnoreTutorial"] = c.ignoreTutorial;
        std::unordered_set<std::string> done(c.done.begin(), c.done.end());
        rig.world.context.ReplaceWorldFinishedTutorialIDSet(std::move(done));
        M1TutorialHost* host = rig.StartUp({"Opening", "A"}, {}, c.notPlayable);
        EXPECT_EQ(host != nullptr, c.hostRuns);
        EXPECT_EQ(rig.journal.idle.size(), c.idleAtStartUp ? 1u : 0u);
        // Switched off, the host is gone from the scene and the pump ticks only the guides.
        EXPECT_EQ(rig.host->gameObject()->activeSelf(), c.hostRuns);
        rig.pump->Update();
        EXPECT_EQ(rig.guides->ticks, c.hostRuns && !rig.journal.started.empty() ? 0 : 1);
        if (!c.idleAtStartUp) {
            ASSERT_EQ(rig.journal.started, std::vector<std::string>{"Opening"});
            rig.players["Opening"]->Finish();
            EXPECT_EQ(rig.journal.idle.size(), 1u);
        }
    }
}

TEST(TutorialPump, AGuideStepKeepsChaptersWaitingAndARunningChapterStopsTheGuides) {
    struct Frame {
        bool guideShowing;
        bool finishRunning;  // the running player finishes before the frame
        int startedAfter, guideTicksAfter;
    };
    // A is ready from the first frame; B after A.
    const std::vector<Frame> frames = {
        {true, false, 0, 1},   // a guide step shows: no chapter starts, the guides tick
        {false, false, 1, 1},  // the step is hidden: A starts, and in that frame the guides wait
        {false, false, 1, 1},  // A runs: the guides wait
        {true, false, 1, 1},   // a guide step cannot tick while A runs either
        {false, true, 2, 1},   // A finished: B starts at once, the guides wait again
    };
    HostRig rig(Rows({{"A", 1}, {"B", 2}}));
    rig.StartUp({"A", "B"});
    rig.host->enabled = true;
    rig.guides->enabled = true;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        const Frame& f = frames[i];
        rig.guides->showing = f.guideShowing;
        if (f.finishRunning) rig.players[rig.journal.started.back()]->Finish();
        rig.pump->Update();
        EXPECT_FALSE(rig.host->enabled);
        EXPECT_FALSE(rig.guides->enabled);
        EXPECT_EQ(rig.journal.started.size(), static_cast<std::size_t>(f.startedAfter));
        EXPECT_EQ(rig.guides->ticks, f.guideTicksAfter);
    }
}

TEST(TutorialPlayers, ChapterTemplatePathsDropThePrefixAndUnderscores) {
    EXPECT_EQ(ChapterTemplatePath("TUT_001_A"), "TutorialChapters/Tut001ATutorialChapter");
    EXPECT_EQ(ChapterTemplatePath("TUT_052"), "TutorialChapters/Tut052TutorialChapter");
    const auto players = CreateTutorialPlayers();
    ASSERT_EQ(players.size(), 36u);
    EXPECT_EQ(players.front()->GetTutorialID(), "Opening");
    EXPECT_EQ(players[13]->GetTutorialID(), "TUT_050");
    EXPECT_EQ(players.back()->GetTutorialID(), "TUT_052");
}

// The first chapter's finish is a marketing milestone: one attribution event, for that chapter
// only (outside the production application it is a debug line naming the event).
TEST(TutorialHost, TheFirstChaptersFinishReportsItsAttributionEvent) {
    HostRig rig(Rows({{"TUT_001_F", 1}, {"TUT_001_G", 2}}));
    rig.StartUp({"TUT_001_F", "TUT_001_G"});
    std::vector<std::string> lines;
    ZR::Log::BindDebug([&](std::string_view m) {
        if (m.find("AdjustLog: ") != std::string_view::npos) lines.emplace_back(m);
    });
    rig.toolkit.bus.TriggerTutorialFinishedEvent(nullptr, {"TUT_001_F"});
    rig.toolkit.bus.TriggerTutorialFinishedEvent(nullptr, {"TUT_001_G"});
    ZR::Log::BindDebug({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("t7u1gd"), std::string::npos) << lines[0];
}

}  // namespace
