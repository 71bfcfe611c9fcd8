// The test battle: its fresh state entity, the wave it prepares at Ready, its background pick,
// its instant restart and its teardown, and that it never ends a combat on its own.
#include <unordered_map>

#include "ManagerFixture.h"
#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/GameDataSO.h"
#include "game/meta/EntityService.h"
#include "game/meta/ViewService.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldInstService.h"

namespace BattleTest {
namespace {

using GameEnums::BattleState;
using GameEnums::TeamType;

// Keeps each preload request instead of loading anything, so a test can check how many were made,
// for which battle and with which unit counts. The last argument is dropped.
struct FakeViews final : Meta::IViewService {
    void InitBattleContextListeners() override {}
    void PreloadUnits(const std::unordered_map<std::string, int32_t>& counts, const std::string& battleName, bool) override {
        preloads.push_back({battleName, counts});
    }
    std::vector<std::pair<std::string, std::unordered_map<std::string, int32_t>>> preloads;
};

// The factories here return null, apart from CreateSpawnPoint, which has to build a real entity
// because the tests read the spawners back from the battle context.
struct FakeEntities final : Meta::IEntityService {
    BattleEntity* CreateUserUnit(BattleContext&, const std::string&, Vector2, WorldEntity*) override { return nullptr; }
    BattleEntity* CreateEnemyUnit(BattleContext&, const std::string&, Vector2, bool, WorldEntity*) override { return nullptr; }
    BattleEntity* CreateTokenUnit(BattleContext&, const std::string&, Vector2, TeamType, int) override { return nullptr; }
    BattleEntity* CreateSubUnit_DOVI(BattleContext&, const std::string&, Vector2, TeamType, int) override { return nullptr; }
    BattleEntity* CreatePortalUnit(BattleContext&, const std::string&, Vector2, TeamType) override { return nullptr; }
    BattleEntity* CreateEnemyUnitWithoutWorldInst(BattleContext&, Vector2, const std::string&, int, bool,
                                                  GameEnums::PartyType) override {
        return nullptr;
    }
    // Leaves only the id behind, in call order. As the result is null, a test proves the
    // background pick by this list and by the id on the wave entity.
    BattleEntity* CreateBackground(BattleContext&, const std::string& id) override {
        backgrounds.push_back(id);
        return nullptr;
    }
    // Builds just the components that Spawners() and the wave test read. The boost goes to the
    // boosts list instead of the entity, one entry per call, so two spawners give two entries.
    BattleEntity* CreateSpawnPoint(BattleContext& battle, TeamType team, Vector2 position, float cooltime, float boost,
                                   bool defaultSpawner) override {
        BattleEntity* e = battle.CreateEntity();
        e->AddPosition(position);
        e->AddBattleTeam(team);
        e->AddBattleUnitSpawner(cooltime);
        e->isBattleDefaultSpawner(defaultSpawner);
        boosts.push_back(boost);
        return e;
    }
    BattleEntity* CreateUnitDropper(BattleContext&, TeamType) override { return nullptr; }
    std::vector<std::string> backgrounds;
    std::vector<float> boosts;
};

// Joins the manager fixture to a real world facade and world instance service, with fake views and
// entities at the edges. The environment holds plain pointers to these members, so the fixture
// keeps ownership and they must stay in place once Start() has run.
class TestBattleModeTest : public ManagerFixture {
protected:
    TestBattleModeTest() : facade(contexts.world(), World::WorldPorts{}), worldInst(facade) {
        GameData::FileBundle bundle;
        // The one FieldStage row carries three backgrounds, so that picking the second differs
        // from picking the first or the last.
        bundle.files.push_back(
            {"FieldStage",
             R"({"table":"t","rows":[{"stageRowID":"1-1","zone":1,"stage":1,"arrBackgrounds":["BG_A","BG_B","BG_C"]}]})"});
        // These tables are present but have no rows, so FieldStage is the only source of game data
        // rows in these tests.
        for (const char* name : {"Asmt", "StageUnlock", "UnitGradeUnlock", "EmbRegTotalLvUnlock", "EmbReg1stLvUnlock",
                                 "VipLevel", "ValuPerNumber", "SkillLevelMeta", "UnitActiveSkill",
                                 "EmbassyRegionSkillLevel", "EmbassyRegionSkillEffect", "EmbassyRegionSkillBonusEffect",
                                 "MonsterGearStat"}) {
            bundle.files.push_back({name, R"({"table":"t","rows":[]})"});
        }
        fieldData = GameData::BuildGameData(bundle, GameData::TextData{});
        fieldData->SetupTableCache();
        env.views = &views;
    }
    void Start() {
        tree = std::make_unique<Battle::Manager::BattleManagerSystems>(TestEnv());
        // The handler goes in before activation, so a fault reported while the tree activates
        // already fails the test. ADD_FAILURE does not stop the test: it runs on and shows its
        // other failed checks too.
        tree->SetFaultHandler([](const std::string& message) { ADD_FAILURE() << message; });
        Tree();
        tree->Activate();
    }
    Battle::Manager::ManagerEnv TestEnv() {
        // Starts from the shared assembly and swaps in this fixture's entity service, world
        // service and game data before Assemble takes it by move. The battle-log test calls this
        // without Start(), because it needs an environment but no system tree.
        auto a = ManagerAssemblyEnv("TestBattle");
        a.entityService = &entities;
        a.worldInst = &worldInst;
        a.gameData = fieldData.get();
        return Assemble(std::move(a)).ManagerEnv();
    }
    // The order of the group matters to callers: the wave test takes index 0 for the user's
    // spawner and index 1 for the enemy's.
    std::vector<BattleEntity*> Spawners() { return battle.GetGroup(BattleMatcher::BattleUnitSpawner()).GetEntities(); }
    std::size_t Parties(bool enemy) {
        std::size_t n = 0;
        for (WorldEntity* p : contexts.world().GetGroup(WorldMatcher::WorldPartyID()).GetEntities()) {
            // rfind with position 0 can match only at the start, which makes this a prefix test:
            // "TestBattle" and longer ids that begin with it count, "IdleBattle" does not.
            if (p->worldPartyID().Value.rfind("TestBattle", 0) == 0 && p->isWorldPartyEnemy() == enemy) ++n;
        }
        return n;
    }

    // Declared before worldInst, which is built from it. Members are constructed in order of
    // declaration, so swapping the two would hand over a facade that does not exist yet.
    World::WorldFacade facade;
    World::WorldInstService worldInst;
    std::unique_ptr<GameData::JsonObject::GameDataSO> fieldData;
    FakeViews views;
    FakeEntities entities;
};

TEST_F(TestBattleModeTest, EveryActivationMakesAFreshStateEntity) {
    Start();
    // Start() has already activated once. The count of 1 below therefore shows that a second
    // activation does not leave the first state entity beside a new one.
    tree->Activate();
    EXPECT_EQ(manager.GetGroup(BattleManagerMatcher::BtlMgrState()).count(), 1u);
    // No step has run yet, so the change from Boot to Ready is still only a request.
    EXPECT_EQ(State().btlMgrStateTransition().TransitFrom, BattleState::Boot);
    EXPECT_EQ(State().btlMgrStateTransition().TransitTo, BattleState::Ready);
    EXPECT_EQ(manager.btlMgrPartyType().Value, GameEnums::PartyType::TestBattle);
}

TEST_F(TestBattleModeTest, ReadyPreparesTheFixedWave) {
    Start();
    Run();
    ASSERT_TRUE(State().isBtlMgrStateReady());
    EXPECT_EQ(manager.btlMgrTimeLimit().Value, 9999999.0f);
    EXPECT_FALSE(manager.hasBtlMgrTimeLimitInitial());
    EXPECT_EQ(manager.btlMgrWave().Zone, -1);
    EXPECT_EQ(manager.btlMgrWave().Wave, 1);
    ASSERT_NE(manager.btlMgrWave().WaveSpawnGen, nullptr);
    EXPECT_EQ(manager.btlMgrUnitEnteredCount().Value.at(TeamType::User), 100);
    EXPECT_EQ(manager.btlMgrUnitEnteredCount().Value.at(TeamType::Enemy), 100);
    EXPECT_EQ(manager.btlMgrUnitDeadCount().Value.at(TeamType::Enemy), 0);
    const auto spawners = Spawners();
    ASSERT_EQ(spawners.size(), 2u);  // the default position asset: user at 1.5, enemy at 14.5, y 1.88
    EXPECT_EQ(spawners[0]->battleTeam().Value, TeamType::User);
    EXPECT_EQ(spawners[0]->position().Value.x, 1.5f);
    EXPECT_EQ(spawners[1]->position().Value.x, 14.5f);
    EXPECT_EQ(spawners[1]->position().Value.y, 1.88f);
    EXPECT_EQ(spawners[1]->battleUnitSpawner().CoolTime, 0.1f);  // both teams take the user cooltime
    EXPECT_EQ(entities.boosts, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(Parties(false), 1u);
    EXPECT_EQ(Parties(true), 1u);
    // The user party has ten slots and -1 marks a slot without a unit, so this battle starts with
    // an empty party.
    EXPECT_EQ(worldInst.GetUserParty("TestBattle")->worldPartyUnitEids().Value, std::vector<int32_t>(10, -1));
    EXPECT_TRUE(battle.hasBattlePersevereTriggeredWorldUnitEids());
    // The second of three backgrounds, on the wave's entity (its system runs before the ready
    // enter, so it hears the new wave in the next step).
    EXPECT_TRUE(entities.backgrounds.empty());
    Run();
    EXPECT_EQ(manager.btlMgrWaveEntity()->btlMgrBackgroundID().Value, "BG_B");
    EXPECT_EQ(entities.backgrounds, std::vector<std::string>{"BG_B"});
    ASSERT_EQ(views.preloads.size(), 1u);
    EXPECT_EQ(views.preloads[0].first, "TestBattle");
    EXPECT_EQ(views.preloads[0].second.at("F01_T1"), 1);
}

TEST_F(TestBattleModeTest, ARestartGoesBackToReadyAtOnceAndCombatHasNoOutcome) {
    Start();
    Run();
    // FakeViews does not report back, so the test raises the flag itself. With it set, the next
    // step goes from Ready to Combat.
    State().isBtlMgrPreloadUnitFinished(true);
    Run();
    ASSERT_TRUE(State().isBtlMgrStateCombat());
    Counts(0, 0);
    Run(2);
    EXPECT_TRUE(State().isBtlMgrStateCombat());  // no end rule in this battle

    // Paused by hand first, so that the checks after the restart can show that it lifts the pause.
    manager.isBtlMgrPaused(true);
    manager.CreateEntity()->AddBtlMgrProxyRestart(
        BtlMgr::Proxy::RestartReason{BtlMgr::Proxy::RestartReason::ReasonT::ZoneSwitch, 0});
    // The restart takes two steps: this one enters Restart and raises the event, the next one
    // leaves it, unpauses and prepares the wave.
    Run();
    EXPECT_TRUE(State().isBtlMgrStateRestart());
    EXPECT_TRUE(State().isBtlMgrEventMainBattleRestarted());  // announced like the main battle's
    Run();
    EXPECT_FALSE(manager.isBtlMgrPaused());
    EXPECT_TRUE(manager.isBtlMgrUnpaused());
    EXPECT_FALSE(State().isBtlMgrStateRestart());
    EXPECT_TRUE(State().isBtlMgrStateReady());
    EXPECT_EQ(manager.btlMgrUnitEnteredCount().Value.at(TeamType::User), 100);  // wave 1 prepared again
    // Still one: preparing the wave again must not leave the first user party beside a second one.
    EXPECT_EQ(Parties(false), 1u);
    EXPECT_EQ(views.preloads.size(), 2u);
}

TEST_F(TestBattleModeTest, TeardownHandsBackToTheIdleBattle) {
    Start();
    Run();
    Enter(BattleState::Combat);
    State().ReplaceBtlMgrStateTransition(BattleState::Combat, BattleState::Teardown, 0.0f);
    // Entering Teardown and carrying it out are separate steps. After this one the state is
    // Teardown; after the next the state flag, the time limit and the parties are gone.
    Run();
    ASSERT_TRUE(State().isBtlMgrStateTeardown());
    Run();
    EXPECT_FALSE(State().isBtlMgrStateTeardown());
    EXPECT_FALSE(manager.hasBtlMgrTimeLimit());  // the context was cleared in the same step
    EXPECT_TRUE(battle.isReadyToDeactivate());
    EXPECT_EQ(Parties(false) + Parties(true), 0u);
    std::vector<std::pair<std::string, bool>> events;
    for (WorldEntity* e : contexts.world().GetGroup(WorldMatcher::WorldBattleStatusChangedEvent()).GetEntities()) {
        events.push_back({e->worldBattleStatusChangedEvent().BattleName, e->worldBattleStatusChangedEvent().Activate});
    }
    // The order counts too: the test battle has to be reported off before the idle battle is
    // reported on.
    EXPECT_EQ(events, (std::vector<std::pair<std::string, bool>>{{"TestBattle", false}, {"IdleBattle", true}}));
}

// The battle-log steps the modes' ready enters call: test builds only.
using LogSteps = Battle::Manager::BattleStateReadyTransitionOnEnterSystem;

TEST_F(TestBattleModeTest, BattleLogsOfAWaveSurviveOneMoreWaveInTestBuildsOnly) {
    // This local hides the fixture's own env, so setting isTestBuild below changes this copy
    // alone.
    auto env = TestEnv();
    manager.ReplaceBtlMgrPartyType(GameEnums::PartyType::Arena);
    WorldEntity* a = MakeWorldUnit(kMonster);
    // Only this monster gets a follow level. c is the same unit without one, and the log they
    // share shows 7.
    a->AddWorldUnitFollowLevel(7);
    WorldEntity* b = MakeWorldUnit(kBoss);
    WorldEntity* c = MakeWorldUnit(kMonster);
    // Four slots give two logs: a and c share a unit id and fold into one entry with count 2, b
    // gives its own, and -1 gives none.
    MakeWorldParty("Arena", {a->id().Value, -1, b->id().Value, c->id().Value}, true);

    LogSteps::CreateMonsterLog(env);
    EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleLoggerData()).count(), 0u);

    env.isTestBuild = true;
    LogSteps::CreateMonsterLog(env);
    const auto logs = battle.GetGroup(BattleMatcher::BattleLoggerMonsterStat()).GetEntities();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0]->battleLoggerMonsterStat().UnitID, kMonster);
    EXPECT_EQ(logs[0]->battleLoggerMonsterStat().Count, 2);
    EXPECT_EQ(logs[0]->battleLoggerMonsterStat().Level, 7);
    EXPECT_EQ(logs[1]->battleLoggerMonsterStat().UnitID, kBoss);
    // This Level is the age of the log, 1 when new. It is not the monster's level, which sits in
    // the other component.
    EXPECT_EQ(logs[1]->battleLoggerData().Level, 1);
    EXPECT_TRUE(logs[1]->isDontDestroyOnReset());

    // One log stays at 1 and the other is set to 2, to show both sides of the limit: 1 goes up to
    // 2 and is kept, while 2 is marked destroyed and loses its isDontDestroyOnReset flag.
    logs[1]->ReplaceBattleLoggerData(2);
    LogSteps::IncreaseBattleLogLevel(env);
    EXPECT_EQ(logs[0]->battleLoggerData().Level, 2);
    EXPECT_TRUE(logs[1]->isBattleDestroyed());
    EXPECT_FALSE(logs[1]->isDontDestroyOnReset());
}

}  // namespace
}  // namespace BattleTest
