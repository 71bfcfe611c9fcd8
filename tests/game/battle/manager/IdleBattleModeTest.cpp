// The idle battle: its enemy pool, the dealing to the spawner columns and the monster levels;
// then the whole battle over the World built from the fixture account, stepped by the battle
// driver: the preparation, the endless stream, the restart after a wiped line-up, a zone whose
// first stage brings nobody, and the teardown.
#include <algorithm>
#include <string>
#include <vector>

#include "FieldModeRig.h"
#include "game/battle/manager/IdleBattleMode.h"

namespace BattleTest {
namespace {

using Battle::Manager::DealRoundRobin;
using Battle::Manager::IdleEnemyLevel;
using Battle::Manager::IdleEnemyPool;
using GameData::JsonObject::SpawnUnitInfo;
using GameEnums::BattleState;
using GameEnums::TeamType;

std::vector<SpawnUnitInfo> Infos(std::initializer_list<const char*> ids) {
    std::vector<SpawnUnitInfo> out;
    for (const char* id : ids) out.push_back({id, 10});
    return out;
}

std::string Ids(const std::vector<SpawnUnitInfo>& pool) {
    std::string s;
    for (const auto& i : pool) s += i.UnitID;
    return s;
}

TEST(IdleBattlePool, RepeatsThenDoublesUntilEveryColumnCanBeFilled) {
    struct Case {
        std::vector<SpawnUnitInfo> infos;
        int spawnCount, spawners;
        std::string pool;
    } cases[] = {
        {Infos({"A", "B", "C"}), 4, 2, "ABCABCABCABC"},  // 12 already at least 2 x 4
        {Infos({"A"}), 3, 3, "AAAAAAAAAAAA"},            // 3, doubled to 6 and to 12 (>= 9)
        {Infos({"A", "B"}), 1, 1, "AB"},
        {Infos({"A"}), 2, 0, "AA"},
        {{}, 4, 2, ""},  // nothing to repeat: no pool instead of a loop
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ids(IdleEnemyPool(c.infos, c.spawnCount, c.spawners)), c.pool) << c.spawnCount << " x " << c.spawners;
    }
}

TEST(IdleBattlePool, DealsInTurnToEachColumn) {
    // The pool A B C A B C ... of twelve, dealt to two columns.
    const std::vector<int32_t> ids = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const auto two = DealRoundRobin(ids, 2);
    EXPECT_EQ(two[0], (std::vector<int32_t>{1, 3, 5, 7, 9, 11}));
    EXPECT_EQ(two[1], (std::vector<int32_t>{2, 4, 6, 8, 10, 12}));
    const auto three = DealRoundRobin({1, 2, 3, 4}, 3);
    EXPECT_EQ(three[0], (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(three[2], (std::vector<int32_t>{3}));
    EXPECT_TRUE(DealRoundRobin(ids, 0).empty());
}

TEST(IdleBattlePool, MonsterLevelIsTheRatedLevelAtLeastOne) {
    struct Case {
        int level;
        float rate;
        int expected;
    } cases[] = {{10, 0.25f, 2}, {10, 0.05f, 1}, {3, 0.7f, 2}, {7, 1.0f, 7}, {0, 0.7f, 1}};
    for (const Case& c : cases) EXPECT_EQ(IdleEnemyLevel(c.level, c.rate), c.expected) << c.level << " x " << c.rate;
}

class IdleBattleModeTest : public FieldModeRig {
protected:
    IdleBattleModeTest() : FieldModeRig("IdleBattle") {}
};

TEST_F(IdleBattleModeTest, ActivationPreparesTheFirstStageAgainstTheDefaultLineUp) {
    Start();
    EXPECT_EQ(manager.btlMgrPartyType().Value, GameEnums::PartyType::Idle);
    Run();
    ASSERT_TRUE(State().isBtlMgrStateReady());
    EXPECT_TRUE(State().isBtlMgrMainBattleFirstReady());
    EXPECT_EQ(manager.btlMgrWave().Zone, 1);
    EXPECT_EQ(manager.btlMgrWave().Wave, 1);
    EXPECT_EQ(manager.btlMgrWave().WaveSpawnGen, nullptr);
    EXPECT_FALSE(manager.hasBtlMgrTimeLimit());

    // "Idle" is rebuilt from Default's three units; the user count is every filled place.
    WorldEntity* idle = Party("Idle", false);
    ASSERT_NE(idle, nullptr);
    const auto& places = idle->worldPartyUnitEids().Value;
    EXPECT_EQ(std::count_if(places.begin(), places.end(), [](int32_t id) { return id > 0; }), 3);
    EXPECT_EQ(Entered(TeamType::User), 3);
    EXPECT_FALSE(rig.worldInst->GetUserParty("Default")->isWorldPartyDefaultModified());

    // The default idle asset: ten monsters a cycle, 1.5 s apart, at 0.7 of their level, at game
    // speed 1.2; one enemy column (the position asset names no further ones).
    EXPECT_EQ(Entered(TeamType::Enemy), 10);
    EXPECT_EQ(manager.btlMgrUnitDeadCount().Value.at(TeamType::Enemy), 0);
    WorldEntity* enemies = Party("Idle", true);
    ASSERT_NE(enemies, nullptr);
    ASSERT_EQ(enemies->worldPartyUnitEids().Value.size(), 10u);
    for (int32_t id : enemies->worldPartyUnitEids().Value) {
        WorldEntity* unit = ContextsExtensions::GetEntityWithId(rig.w(), id);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->worldUnitFollowLevel().Value, 2);  // floor(3 x 0.7)
    }
    std::vector<BattleEntity*> spawners = battle.GetGroup(BattleMatcher::BattleUnitSpawner()).GetEntities();
    ASSERT_EQ(spawners.size(), 2u);
    BattleEntity* column = spawners[0]->battleTeam().Value == TeamType::Enemy ? spawners[0] : spawners[1];
    EXPECT_EQ(column->battleUnitSpawner().CoolTime, 1.5f);
    EXPECT_EQ(column->battleUnitSpawnedCount().Value, 0);
    ASSERT_EQ(column->battleUnitSpawnList().List.size(), 10u);
    EXPECT_EQ(column->battleEndlessSpawner().List.size(), 10u);
    EXPECT_EQ(column->battleUnitSpawnList().List[0].WorldEid, enemies->worldPartyUnitEids().Value[0]);
    EXPECT_FALSE(column->battleUnitSpawnList().List[0].IsBoss);
    EXPECT_FLOAT_EQ(time.rate, 1.2f);
    ASSERT_EQ(views.preloads.size(), 1u);
    EXPECT_EQ(views.preloads[0].at("GOBLIN_A"), 1);
}

TEST_F(IdleBattleModeTest, TheLineUpFightsAnEndlessStream) {
    Start();
    Run(3);
    ASSERT_TRUE(State().isBtlMgrStateCombat());
    EXPECT_EQ(manager.btlMgrWaveEntity()->btlMgrBackgroundID().Value, "BG_FOREST");
    // The line-up comes onto the field, the cycle's ten monsters follow 1.5 s apart and the two
    // sides fight; a cycle that falls is followed by the next, which sends the same ten World
    // monsters again. The field runs on the combat states and kits of the units for ten minutes
    // of game time; a failure of theirs stops the field and fails the test.
    int refilled = 0;
    for (int second = 0; second < 600 && fieldFaults.empty(); ++second) {
        const int before = Entered(TeamType::Enemy);
        Run(10);
        if (Entered(TeamType::Enemy) > before) ++refilled;
    }
    EXPECT_TRUE(fieldFaults.empty());
    EXPECT_TRUE(State().isBtlMgrStateCombat());
    EXPECT_GE(manager.btlMgrUnitDeadCount().Value.at(TeamType::Enemy), 10);  // a whole cycle fell
    EXPECT_GE(refilled, 1);                                                    // and the next one came
    EXPECT_FALSE(Units(TeamType::Enemy).empty());
}

TEST_F(IdleBattleModeTest, AWipedLineUpRestartsTheBattle) {
    Start();
    Run(3);
    ASSERT_TRUE(State().isBtlMgrStateCombat());
    manager.ReplaceBtlMgrUnitEnteredCount({{TeamType::User, 0}, {TeamType::Enemy, 4}});
    Run();
    EXPECT_TRUE(State().isBtlMgrStateRestart());
    Run(16);  // 1.5 s at 0.1 s a step
    EXPECT_TRUE(State().isBtlMgrStateReady() || State().isBtlMgrStateCombat());
    EXPECT_EQ(Entered(TeamType::User), 3);
    EXPECT_EQ(views.preloads.size(), 2u);
}

TEST_F(IdleBattleModeTest, AZoneWithoutMonstersWaitsForTheNextRestart) {
    rig.w().ReplaceWorldMainDungeonZone(14);
    Start();
    Run(3);
    EXPECT_TRUE(State().isBtlMgrStateCombat());
    EXPECT_EQ(Party("Idle", true), nullptr);
    EXPECT_TRUE(views.preloads.empty());
    Run(10);
    EXPECT_TRUE(State().isBtlMgrStateCombat());

    // The player moves on to a zone with monsters and changes the party: the battle restarts.
    rig.w().ReplaceWorldMainDungeonZone(1);
    manager.CreateEntity()->AddBtlMgrProxyRestart(
        BtlMgr::Proxy::RestartReason{BtlMgr::Proxy::RestartReason::ReasonT::PartyChange, 0});
    Run();
    EXPECT_TRUE(State().isBtlMgrStateRestart());
    Run(16);
    EXPECT_EQ(Entered(TeamType::Enemy), 10);
    EXPECT_EQ(views.preloads.size(), 1u);
}

TEST_F(IdleBattleModeTest, AnotherBattleStartTearsItDown) {
    Start();
    Run(3);
    ASSERT_TRUE(State().isBtlMgrStateCombat());
    State().ReplaceBtlMgrStateTransition(BattleState::Combat, BattleState::Teardown, 0.0f);
    Run();
    EXPECT_FALSE(State().isBtlMgrStateCombat());
    EXPECT_TRUE(State().isBtlMgrStateTeardown());
    Run();
    EXPECT_FALSE(State().isBtlMgrStateTeardown());
    std::vector<std::pair<std::string, bool>> events;
    for (WorldEntity* e : rig.w().GetGroup(WorldMatcher::WorldBattleStatusChangedEvent()).GetEntities()) {
        events.push_back({e->worldBattleStatusChangedEvent().BattleName, e->worldBattleStatusChangedEvent().Activate});
    }
    EXPECT_EQ(events, (std::vector<std::pair<std::string, bool>>{{"IdleBattle", false}}));
}

}  // namespace
}  // namespace BattleTest
