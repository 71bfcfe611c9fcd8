// The tutorial host, its start-up and the pump over the hub's own tutorial: the play order from
// the game data, the choice of the one player that starts, the done flags, the idle battle's
// start and which of the host and the step-guide host acts in a frame. The players are scripted;
// everything else is what the client makes over the hub (its toolkit, World, guide host, level-up
// watcher, back keys and pump), the start-up's links to it recorded on their way there.
#include <gtest/gtest.h>

#include <set>

#include "contexts/WorldContext.h"
#include "game/backend/support/LogLines.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/tutorial/GuideHost.h"
#include "game/tutorial/TutorialHost.h"
#include "game/tutorial/TutorialPlayers.h"
#include "game/tutorial/support/HubTutorialRig.h"
#include "game/ui/account/AccountLevelUpDetector.h"
#include "game/ui/framework/UIManager.h"
#include "game/views/field/BattleRoot.h"

namespace {

using namespace TutorialHubTest;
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

// A step guide on the hub's guide host: its steps show while the test says they are ready, and
// it counts the guide host's ticks that reach it.
struct GuideFlags {
    std::map<std::string, bool> ready;  // step id -> the step's own condition
    int ticks = 0;
};
struct ScriptedGuideStep final : ZR::Guide::GuideStep {
    ScriptedGuideStep(std::string id, GuideFlags& f) : id(std::move(id)), f(f) {}
    std::string GetStepID() const override { return id; }
    bool IsStepReady() override { return f.ready[id]; }
    void ShowGuide() override {}
    void HideGuide() override {}
    std::string id;
    GuideFlags& f;
};
struct ScriptedGuide final : ZR::Guide::GuidePlayer {
    explicit ScriptedGuide(GuideFlags& f) : f(f) {}
    std::string GetTutorialID() const override { return "ScriptedGuide"; }
    std::vector<std::unique_ptr<ZR::Guide::GuideStep>> CreateSteps() override {
        std::vector<std::unique_ptr<ZR::Guide::GuideStep>> out;
        for (const char* s : {"Step_01", "Step_02"}) out.push_back(std::make_unique<ScriptedGuideStep>(s, f));
        return out;
    }
    bool IsPlayerReady() override { return true; }
    bool IsPlayerFinished() override { return false; }
    void TickStep(bool tryTurnOn) override {
        ++f.ticks;
        GuidePlayer::TickStep(tryTurnOn);
    }
    GuideFlags& f;
};

class TutorialHostOnHub : public HubTutorialRig {
protected:
    void SetUp() override {
        HubTutorialRig::SetUp();
        if (HasFatalFailure()) return;
        Engine::SceneObject& layer = *tutorial->Layer();
        clientHost = layer.Find("TutorialHost");
        clientStarter = layer.Find("TutorialHostStarter");
        ASSERT_NE(clientHost, nullptr);
        ASSERT_NE(clientStarter, nullptr);
        guides = layer.Find("GuideHost")->GetComponent<ZR::Guide::GuideHost>();
        levelUps = layer.Find("AccountLevelUpDetector")->GetComponent<UI::AccountLevelUpDetector>();
        ASSERT_NE(guides, nullptr);
        ASSERT_NE(levelUps, nullptr);
        std::vector<std::unique_ptr<ZR::Guide::GuidePlayer>> scripted;
        scripted.push_back(std::make_unique<ScriptedGuide>(guideFlags));
        guides->SetUp(std::move(scripted));
        ASSERT_EQ(guides->LiveGuideCount(), 1u);
    }
    void TearDown() override {
        DropHost();
        HubTutorialRig::TearDown();
    }

    // The Tutorial and PriorTutorial tables of the World's game data replaced by these rows.
    void Tables(std::vector<std::pair<const char*, int>> order, std::vector<std::pair<const char*, const char*>> priors = {}) {
        std::deque<GameData::JsonObject::Tutorial> rows;
        for (const auto& [id, number] : order) {
            GameData::JsonObject::Tutorial row;
            row.id = id;
            row.orderNumber = number;
            rows.push_back(row);
        }
        rig.holder->AddTable<GameData::JsonObject::Tutorial>("Tutorial", std::move(rows));
        std::deque<GameData::JsonObject::PriorTutorial> priorRows;
        for (const auto& [id, prior] : priors) {
            GameData::JsonObject::PriorTutorial row;
            row.tutorialID = id;
            row.priorTutorialID = prior;
            priorRows.push_back(row);
        }
        rig.holder->AddTable<GameData::JsonObject::PriorTutorial>("PriorTutorial", std::move(priorRows));
    }
    void MarkDone(const std::set<std::string>& ids) {
        rig.w().ReplaceWorldFinishedTutorialIDSet(std::unordered_set<std::string>(ids.begin(), ids.end()));
    }

    // A fresh copy of the hub's host object takes the place where the hub's pump finds its host
    // (the hub's own, started up over the client's chapters, steps aside), and a copy of its
    // start-up runs over scripted players of these ids (every one ready and playable unless
    // listed) with the environment the client gave the hub's start-up.
    M1TutorialHost* StartUp(const std::vector<std::string>& ids, const std::set<std::string>& notReady = {},
                            const std::set<std::string>& notPlayable = {}) {
        DropHost();
        Engine::SceneObject& layer = *tutorial->Layer();
        clientHost->SetName("TutorialHost (the client's)");
        clientHost->SetActive(false);
        hostObject = &Engine::Instantiate(*clientHost, layer, false);
        hostObject->SetName("TutorialHost");
        hostObject->SetActive(true);
        host = hostObject->GetComponent<M1TutorialHost>();
        skipPanel = hostObject->Find("TutorialSkipButtonPanel");
        starterObject = &Engine::Instantiate(*clientStarter, layer, false);
        starterObject->SetName("TutorialHostStarter (scripted)");
        starterObject->SetActive(true);
        starter = starterObject->GetComponent<TutorialHostStarter>();
        starter->enabled = true;
        TutorialEnv env = clientStarter->GetComponent<TutorialHostStarter>()->Env();
        env.startIdleBattle = [this, client = env.startIdleBattle] {
            journal.idle.push_back("idle");
            if (client) client();
        };
        env.registerLevelUpTarget = [this, client = env.registerLevelUpTarget](UI::IAccountLevelUpCheckable* t) {
            levelUpTargets.push_back(t);
            if (client) client(t);
        };
        env.addBackButtonBlocker = [this, client = env.addBackButtonBlocker](UI::IBackButtonBlockableObject* b) {
            blockers.push_back(b);
            if (client) client(b);
        };
        starter->SetEnv(std::move(env));
        std::vector<std::unique_ptr<TutorialPlayer>> candidates;
        for (const std::string& id : ids) {
            auto p = std::make_unique<ScriptedPlayer>(id, journal, !notReady.contains(id), !notPlayable.contains(id));
            players[id] = p.get();
            candidates.push_back(std::move(p));
        }
        callsBefore = rig.server.calls.size();
        return starter->RunStartUp(std::move(candidates));
    }
    // The scripted host and start-up leave the hub, and what they left with the hub's watcher
    // and back keys; the journal starts anew.
    void DropHost() {
        for (UI::IAccountLevelUpCheckable* t : levelUpTargets) levelUps->UnregistDetectTarget(t);
        for (UI::IBackButtonBlockableObject* b : blockers) ui->BackKeyManager()->RemoveBackButtonBlockableObject(b);
        levelUpTargets.clear();
        blockers.clear();
        if (hostObject) hostObject->parent()->DestroyChild(*hostObject);
        if (starterObject) starterObject->parent()->DestroyChild(*starterObject);
        hostObject = starterObject = skipPanel = nullptr;
        host = nullptr;
        starter = nullptr;
        players.clear();
        journal = {};
    }
    // The game-server calls since the scripted start-up, and their tutorial ids.
    std::vector<std::string> Commands() const {
        std::vector<std::string> out;
        for (std::size_t i = callsBefore; i < rig.server.calls.size(); ++i) out.push_back(rig.server.calls[i].cmd);
        return out;
    }
    std::vector<std::string> RecordedDone() const {
        std::vector<std::string> out;
        for (std::size_t i = callsBefore; i < rig.server.calls.size(); ++i)
            out.push_back(rig.server.calls[i].request.at("tutoID").get<std::string>());
        return out;
    }
    UI::MainTabIndex SelectedTab() { return hub->GetMainTabToggleBar()->GetSelectedIndex(); }

    Engine::SceneObject* clientHost = nullptr;
    Engine::SceneObject* clientStarter = nullptr;
    ZR::Guide::GuideHost* guides = nullptr;
    UI::AccountLevelUpDetector* levelUps = nullptr;
    GuideFlags guideFlags;
    Engine::SceneObject* hostObject = nullptr;
    Engine::SceneObject* starterObject = nullptr;
    Engine::SceneObject* skipPanel = nullptr;
    M1TutorialHost* host = nullptr;
    TutorialHostStarter* starter = nullptr;
    Journal journal;
    std::map<std::string, ScriptedPlayer*> players;
    std::vector<UI::IAccountLevelUpCheckable*> levelUpTargets;
    std::vector<UI::IBackButtonBlockableObject*> blockers;
    std::size_t callsBefore = 0;
};

TEST_F(TutorialHostOnHub, PlaysTheFirstPlayerInOrderThatIsNotDoneHasItsPriorsDoneAndIsReady) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> order;
        std::vector<std::pair<const char*, const char*>> priors;
        std::vector<std::string> candidates;
        std::set<std::string> done, notReady, notPlayable;
        std::string starts;                 // "" when none does
        std::vector<std::string> asked;     // the players asked IsReady, in order
        std::vector<std::string> recorded;  // done flags sent at the start-up
    };
    const std::vector<Case> cases = {
        {"the lower order number first, whatever the table order", {{"B", 2}, {"A", 1}}, {}, {"B", "A"}, {}, {}, {}, "A", {"A"}, {}},
        {"equal numbers keep the table's order", {{"B", 1}, {"A", 1}}, {}, {"A", "B"}, {}, {}, {}, "B", {"B"}, {}},
        {"a done player is skipped", {{"A", 1}, {"B", 2}}, {}, {"A", "B"}, {"A"}, {}, {}, "B", {"B"}, {}},
        {"a player whose prior is not done is passed over without being asked", {{"A", 1}, {"B", 2}, {"C", 3}}, {{"A", "Z"}},
         {"A", "B", "C"}, {}, {"B"}, {}, "C", {"B", "C"}, {}},
        {"priors all done let it play", {{"A", 1}}, {{"A", "Y"}, {"A", "Z"}}, {"A"}, {"Y", "Z"}, {}, {}, "A", {"A"}, {}},
        {"an unplayable player is recorded done at the start-up and never plays", {{"A", 1}, {"B", 2}}, {}, {"A", "B"}, {}, {},
         {"A"}, "B", {"B"}, {"A"}},
        {"a candidate without a row and a row without a candidate are dropped", {{"NOPE", 1}, {"B", 2}}, {}, {"A", "B"}, {}, {}, {},
         "B", {"B"}, {}},
        {"nobody ready: nobody starts", {{"A", 1}, {"B", 2}}, {}, {"A", "B"}, {}, {"A", "B"}, {}, "", {"A", "B"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tables(c.order, c.priors);
        MarkDone(c.done);
        ASSERT_NE(StartUp(c.candidates, c.notReady, c.notPlayable), nullptr);
        EXPECT_EQ(RecordedDone(), c.recorded);
        Frame();  // the hub's pump ticks the host
        EXPECT_EQ(journal.started, c.starts.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.starts});
        EXPECT_EQ(journal.asked, c.asked);
        EXPECT_EQ(host->IsStartedTutorialPlayerExist(), !c.starts.empty());
    }
}

TEST_F(TutorialHostOnHub, RunsOnePlayerAtATimeAndRecordsItsDoneFlagOnceWhenItFinishes) {
    Tables({{"A", 1}, {"B", 2}});
    MarkDone({});
    M1TutorialHost* started = StartUp({"A", "B"});
    ASSERT_EQ(started, host);
    ASSERT_EQ(levelUpTargets, std::vector<UI::IAccountLevelUpCheckable*>{host});
    ASSERT_EQ(blockers, std::vector<UI::IBackButtonBlockableObject*>{host});
    EXPECT_FALSE(starter->enabled);
    Frame();
    Frame();
    EXPECT_EQ(journal.started, std::vector<std::string>{"A"});
    // While it runs: the back key and account level-ups wait, the skip panel of test builds
    // shows. The player on the village tab presses the back key, which does not take the bar
    // back to the main tab.
    EXPECT_TRUE(host->IsBlockingBackButton());
    EXPECT_FALSE(host->IsPossibleAccountLevelUp());
    EXPECT_TRUE(skipPanel->activeSelf());
    EXPECT_TRUE(Click("BattleSceneUI/MainBase/SafeAreaPanel2/BottomMenu_02/Village/Btn/TogglePanel/Toggle"));
    AdvanceUnscaled(0.8f);
    ASSERT_EQ(SelectedTab(), UI::MainTabIndex::VILLAGE);
    PressBack();
    EXPECT_EQ(SelectedTab(), UI::MainTabIndex::VILLAGE) << "the back key waits while a chapter runs";
    // A section records its own chapter at a point of no return: the finish sends nothing more.
    Toolkit().GetEventBus().TriggerTutorialFinishedEvent(nullptr, {"A"});
    players["A"]->Finish();
    EXPECT_EQ(Commands(), std::vector<std::string>{"hero/setTutoDone"});
    EXPECT_EQ(RecordedDone(), std::vector<std::string>{"A"});
    EXPECT_FALSE(host->IsBlockingBackButton());
    EXPECT_FALSE(skipPanel->activeSelf());
    EXPECT_EQ(host->PlayerCount(), 1u);
    Frame();
    EXPECT_EQ(journal.started, (std::vector<std::string>{"A", "B"}));
    // A chapter that aborted counts as finished: it is recorded as done, so no later start-up
    // runs it into the same abort again.
    players["B"]->Finish(true);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"hero/setTutoDone", "hero/setTutoDone"}));
    EXPECT_TRUE(rig.f().IsTutoDone("B"));
    Frame();
    EXPECT_EQ(host->PlayerCount(), 0u);
    // With no chapter running the back key goes through again.
    PressBack();
    EXPECT_EQ(SelectedTab(), UI::MainTabIndex::MAIN);
}

// The skip button of test builds shows with its panel while a chapter runs; a click switches the
// tutorial off for the next start-up and restarts the game.
TEST_F(TutorialHostOnHub, TheSkipButtonOfTestBuildsSwitchesTheTutorialOffAndRestartsTheGame) {
    Tables({{"A", 1}});
    MarkDone({});
    ASSERT_NE(StartUp({"A"}), nullptr);
    Engine::SceneObject* button = skipPanel->Find("TutorialSkipButton");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->activeInHierarchy());
    Frame();
    ASSERT_EQ(journal.started, std::vector<std::string>{"A"});
    ASSERT_TRUE(button->activeInHierarchy());
    EXPECT_TRUE(Click(*button));
    EXPECT_EQ(settings["IgnoreTutorial"], 1);
    EXPECT_TRUE(hub->IsLoadingWindowOpened("SystemReboot")) << "the game restarts";
    settings["IgnoreTutorial"] = 0;
}

TEST_F(TutorialHostOnHub, TheIdleBattleStartsAfterAPlayableOpeningAndAtOnceOtherwise) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> order;
        std::set<std::string> done, notPlayable;
        int ignoreTutorial;
        bool idleAtStartUp, hostRuns;
    };
    const std::vector<Case> cases = {
        {"a playable opening", {{"Opening", 0}, {"A", 1}}, {}, {}, 0, false, true},
        {"the opening done", {{"Opening", 0}, {"A", 1}}, {"Opening"}, {}, 0, true, true},
        {"the opening not playable any more", {{"Opening", 0}}, {}, {"Opening"}, 0, true, true},
        {"no opening row", {{"A", 1}}, {}, {}, 0, true, true},
        {"the tutorial switched off", {{"Opening", 0}, {"A", 1}}, {}, {}, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tables(c.order);
        settings["IgnoreTutorial"] = c.ignoreTutorial;
        MarkDone(c.done);
        M1TutorialHost* started = StartUp({"Opening", "A"}, {}, c.notPlayable);
        EXPECT_EQ(started != nullptr, c.hostRuns);
        EXPECT_EQ(journal.idle.size(), c.idleAtStartUp ? 1u : 0u);
        // Switched off, the host is gone from the scene and the pump ticks only the guides.
        EXPECT_EQ(hostObject->activeSelf(), c.hostRuns);
        EXPECT_EQ(starterObject->activeSelf(), c.hostRuns);
        const int ticks = guideFlags.ticks;
        Frame();
        EXPECT_EQ(guideFlags.ticks - ticks, c.hostRuns && !journal.started.empty() ? 0 : 1);
        if (!c.idleAtStartUp) {
            ASSERT_EQ(journal.started, std::vector<std::string>{"Opening"});
            players["Opening"]->Finish();
            EXPECT_EQ(journal.idle.size(), 1u);
        }
    }
    settings["IgnoreTutorial"] = 0;
}

TEST_F(TutorialHostOnHub, AGuideStepKeepsChaptersWaitingAndARunningChapterStopsTheGuides) {
    struct Step {
        const char* name;
        bool playersReady;
        std::map<std::string, bool> guideReady;
        bool finishRunning;  // the running player finishes before the frame
        std::size_t startedAfter;
        int guideTicksAfter;
        bool guideShowingAfter;
    };
    // Neither A nor B is ready in the first frame; both are from the second on.
    const std::vector<Step> frames = {
        {"no player is ready: the host asks, the guides tick and the first step shows", false, {{"Step_01", true}}, false, 0, 1, true},
        {"A is ready, but a step shows: no chapter starts, the guides tick", true, {{"Step_01", true}}, false, 0, 2, true},
        {"the step's condition ends: the guides tick once more and hide it", true, {{"Step_01", false}}, false, 0, 3, false},
        {"no step shows: A starts, and in that frame the guides wait", true, {}, false, 1, 3, false},
        {"A runs: the guides wait", true, {}, false, 1, 3, false},
        {"the next step could show, but not while A runs", true, {{"Step_02", true}}, false, 1, 3, false},
        {"A finished: B starts at once, the guides wait again", true, {{"Step_02", true}}, true, 2, 3, false},
    };
    Tables({{"A", 1}, {"B", 2}});
    MarkDone({});
    StartUp({"A", "B"}, {"A", "B"});
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Step& f = frames[i];
        SCOPED_TRACE(f.name);
        players["A"]->ready = players["B"]->ready = f.playersReady;
        guideFlags.ready = f.guideReady;
        if (f.finishRunning) players[journal.started.back()]->Finish();
        host->enabled = true;
        guides->enabled = true;
        Frame();
        EXPECT_FALSE(host->enabled) << "the pump alone drives the host";
        EXPECT_FALSE(guides->enabled) << "the pump alone drives the guides";
        EXPECT_EQ(journal.started.size(), f.startedAfter);
        EXPECT_EQ(guideFlags.ticks, f.guideTicksAfter);
        EXPECT_EQ(guides->IsPlayingGuideExists(), f.guideShowingAfter);
    }
    EXPECT_EQ(journal.started, (std::vector<std::string>{"A", "B"}));
}

// The first chapter's finish is a marketing milestone: one attribution event, for that chapter
// only (outside the production application it is a debug line naming the event). Reported by
// the hub's own start-up.
TEST_F(TutorialHostOnHub, TheFirstChaptersFinishReportsItsAttributionEvent) {
    std::vector<std::string> lines;
    {
        zrtest::LogLines log;
        Toolkit().GetEventBus().TriggerTutorialFinishedEvent(nullptr, {"TUT_001_F"});
        Toolkit().GetEventBus().TriggerTutorialFinishedEvent(nullptr, {"TUT_001_G"});
        for (const std::string& line : log.Of("debug"))
            if (line.find("AdjustLog: ") != std::string::npos) lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("t7u1gd"), std::string::npos) << lines[0];
}

// The play order's names and the client's players: a rule of names alone, over no hub.
TEST_F(TutorialHostOnHub, TheToolkitAnswersBattlesByNameAndConstantsOfTheGameData) {
    ITutorialToolkit& t = Toolkit();
    // Battles by name: the contexts of the root, none for a name that is not a battle's.
    EXPECT_EQ(t.GetBattleContext("MainBattle"), rig.contexts.battle("MainBattle"));
    EXPECT_NE(t.GetBattleContext("MainBattle"), nullptr);
    EXPECT_EQ(t.GetBattleManagerContext("IdleBattle"), rig.contexts.battleManager("IdleBattle"));
    EXPECT_NE(t.GetBattleManagerContext("IdleBattle"), nullptr);
    EXPECT_EQ(t.GetBattleContext("NoSuchBattle"), nullptr);
    EXPECT_EQ(t.GetBattleManagerContext(""), nullptr);
    EXPECT_EQ(t.GetMetaContext(), &rig.contexts.meta());
    EXPECT_EQ(t.GetGameDataService(), rig.f().GameData());
    EXPECT_EQ(t.GetBattleRoot(), Views::Field::BattleRoot::Current());
    // Constants in the asked type; a missing row reads as the type's default.
    EXPECT_EQ(t.GetConstant<std::int32_t>("IDLE_REW_CLEAR_TIME"), 7200);
    EXPECT_FLOAT_EQ(t.GetConstant<float>("PEM_AD_VALUE"), 1.25f);
    EXPECT_EQ(t.GetConstant<std::string>("IDLE_REW_CLEAR_TIME"), "7200");
    EXPECT_EQ(t.GetConstant<std::int32_t>("NO_SUCH_CONSTANT"), 0);
    EXPECT_EQ(t.GetConstant<std::string>("NO_SUCH_CONSTANT"), "");
}

TEST(TutorialPlayers, ChapterTemplatePathsDropThePrefixAndUnderscores) {
    EXPECT_EQ(ChapterTemplatePath("TUT_001_A"), "TutorialChapters/Tut001ATutorialChapter");
    EXPECT_EQ(ChapterTemplatePath("TUT_052"), "TutorialChapters/Tut052TutorialChapter");
    const auto players = CreateTutorialPlayers();
    ASSERT_EQ(players.size(), 36u);
    EXPECT_EQ(players.front()->GetTutorialID(), "Opening");
    EXPECT_EQ(players[13]->GetTutorialID(), "TUT_050");
    // The member lesson's sequel starts at once after it.
    EXPECT_EQ(players[14]->GetTutorialID(), "TUT_026");
    EXPECT_NE(dynamic_cast<M2TutorialPlayer*>(players[14].get()), nullptr);
    EXPECT_EQ(players.back()->GetTutorialID(), "TUT_052");
}

}  // namespace
