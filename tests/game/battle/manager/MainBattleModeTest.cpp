// The main battle: the group lists with the boss closing the last group, the field and bench
// split of the Default line-up, and whole runs over the World of the fixture account: waves won
// one after the other, the finish call and its reply (the zone moves on, the reply is stored
// and logged), a refused reply and a call that cannot be completed that still let the teardown
// finish, a give-up, and the last zone of the game data.
#include <algorithm>
#include <string>
#include <vector>

#include "FieldModeRig.h"
#include "game/base/Log.h"
#include "game/battle/manager/MainBattleMode.h"
#include "game/battle/manager/RoomTypeModes.h"
#include "game/protocol/BattleSpawn.h"
#include "game/world/WorldGameLog.h"

namespace BattleTest {
namespace {

using Battle::Manager::MainBattleGroupLists;
using Battle::Manager::SplitLineUp;
using GameEnums::BattleState;
using GameEnums::TeamType;
using ZR::Res::GroupSpawnBase;
using ZR::Res::WaveSpawn;

GroupSpawnBase Group(int idx, std::vector<std::string> units) { return GroupSpawnBase(idx, std::move(units), 3, -1, 1.0, 1.0, 0, 0, 0.5f); }

WaveSpawn Wave(int n, std::vector<GroupSpawnBase> groups, std::string boss = "") {
    return WaveSpawn(n, std::move(groups), 1.0f, std::move(boss), 4, -1, 1.0, 1.0);
}

TEST(MainBattleLists, TheBossClosesTheLastGroup) {
    int next = 100;
    std::vector<std::string> made;
    auto make = [&](const GroupSpawnBase::UnitInfo& info) {
        made.push_back(info.UnitID());
        return next++;
    };
    const WaveSpawn boss = Wave(1, {Group(0, {"A", "A", "A"}), Group(1, {"B", "B"})}, "BOSS");
    EXPECT_EQ(MainBattleGroupLists(boss, make), (std::vector<std::vector<int32_t>>{{100, 101, 102}, {103, 104, 105}}));
    EXPECT_EQ(made.back(), "BOSS");
    const WaveSpawn plain = Wave(2, {Group(0, {"A"}), Group(1, {"B"})});
    EXPECT_EQ(MainBattleGroupLists(plain, make), (std::vector<std::vector<int32_t>>{{106}, {107}}));
    EXPECT_THROW(MainBattleGroupLists(Wave(3, {}, "BOSS"), make), ZRException);
}

TEST(MainBattleLists, TheFirstSixPlacesAreTheFieldTheRestTheBench) {
    const auto full = SplitLineUp({1, -1, 3, 4, -1, -1, 7, -1, -1, 10});
    EXPECT_EQ(full.field, (std::vector<int32_t>{1, -1, 3, 4, -1, -1}));
    EXPECT_EQ(full.bench, (std::vector<int32_t>{7, -1, -1, 10}));
    const auto shortLineUp = SplitLineUp({5, 6});
    EXPECT_EQ(shortLineUp.field, (std::vector<int32_t>{5, 6, -1, -1, -1, -1}));
    EXPECT_TRUE(shortLineUp.bench.empty());
}

class MainBattleModeTest : public FieldModeRig {
protected:
    MainBattleModeTest() : FieldModeRig("MainBattle") {}

    // The start reply's plan for a zone of three waves, the boss in the third.
    void StartRun(int zone = 1) {
        rig.w().ReplaceWorldMainDungeonZone(zone);
        auto plan = std::make_shared<ZR::Res::BattleSpawn>();
        plan->waveSpawns = {Wave(1, {Group(0, {"GOBLIN_A", "GOBLIN_A"})}), Wave(2, {Group(0, {"GOBLIN_A"})}),
                            Wave(3, {Group(0, {"GOBLIN_A", "GOBLIN_A", "GOBLIN_A"}), Group(1, {"GOBLIN_A", "GOBLIN_A"})},
                                 "ORC_BOSS")};
        manager.ReplaceBtlMgrRoomInfo("", 0, 0, plan);
        Start();
        Run(3);
    }
    // Wins the wave in play: its enemies all count as gone; the victory delay runs out.
    void WinWave() {
        ASSERT_TRUE(State().isBtlMgrStateCombat());
        Counts(Entered(TeamType::User), 0);
        Run(35);
    }
    void Counts(int user, int enemy) {
        manager.ReplaceBtlMgrUnitEnteredCount({{TeamType::User, user}, {TeamType::Enemy, enemy}});
    }
    std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (const auto& c : rig.server.calls) out.push_back(c.cmd);
        return out;
    }
    const World::GameLogRecord::Record* LogOf(const std::string& name) {
        for (const auto& r : rig.logs) {
            if (r.name == name) return &r;
        }
        return nullptr;
    }
    std::vector<std::shared_ptr<ZR::FuncResBase>> PostedReplies() {
        std::vector<std::shared_ptr<ZR::FuncResBase>> out;
        for (WorldEntity* e : rig.w().GetGroup(WorldMatcher::WorldProxyServerResp()).GetEntities()) {
            out.push_back(e->worldProxyServerResp().Resp);
        }
        return out;
    }
    std::vector<std::pair<std::string, bool>> StatusEvents() {
        std::vector<std::pair<std::string, bool>> events;
        for (WorldEntity* e : rig.w().GetGroup(WorldMatcher::WorldBattleStatusChangedEvent()).GetEntities()) {
            events.push_back({e->worldBattleStatusChangedEvent().BattleName, e->worldBattleStatusChangedEvent().Activate});
        }
        return events;
    }
};

TEST_F(MainBattleModeTest, TheFirstWaveSplitsDefaultIntoFieldAndBench) {
    StartRun();
    ASSERT_TRUE(State().isBtlMgrStateCombat());
    EXPECT_EQ(manager.btlMgrWave().Wave, 1);
    EXPECT_EQ(manager.btlMgrTimeLimitInitial().Value, 60.0f);
    EXPECT_GT(manager.btlMgrTimeLimit().Value, 59.0f);  // counting down since combat began
    EXPECT_EQ(Entered(TeamType::User), 3);
    EXPECT_EQ(Entered(TeamType::Enemy), 2);

    const auto& places = rig.worldInst->GetUserParty("Default")->worldPartyUnitEids().Value;
    BattleEntity* field = battle.GetGroup(BattleMatcher::BattleDeckInFieldUnits()).GetSingleEntity();
    BattleEntity* bench = battle.GetGroup(BattleMatcher::BattleDeckOutFieldUnits()).GetSingleEntity();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(bench, nullptr);
    EXPECT_EQ(field->battleDeckInFieldUnits().WorldEids, std::vector<int32_t>(places.begin(), places.begin() + 6));
    EXPECT_EQ(bench->battleDeckOutFieldUnits().WorldEids, std::vector<int32_t>(places.begin() + 6, places.end()));
    EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleDeckUnit()).count(), 3u);
    for (BattleEntity* deck : battle.GetGroup(BattleMatcher::BattleDeckUnit()).GetEntities()) {
        EXPECT_GT(deck->battleDeckUnitHP().Value, 0);
        EXPECT_EQ(deck->battleDeckUnitHP().Value, deck->battleDeckUnitMaxHP().Value);
        EXPECT_EQ(deck->battleDeckMaxJoinCooltime().Value, 5.0f);
    }
    BattleEntity* enemySpawner = nullptr;
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleUnitSpawner()).GetEntities()) {
        if (e->battleTeam().Value == TeamType::Enemy) enemySpawner = e;
    }
    ASSERT_NE(enemySpawner, nullptr);
    EXPECT_EQ(enemySpawner->battleEnemyGroupSpawnerGroupWorldEids().Value.size(), 1u);
    EXPECT_EQ(enemySpawner->battleEnemyGroupUnitLeftCount().Value, std::vector<int32_t>{2});
}

// A test build's wave preparation keeps the battle log of the current and the previous wave:
// one monster record per enemy unit type of the wave, aged by the next wave.
TEST_F(MainBattleModeTest, TestBuildsLogTheMonstersOfEachWave) {
    testBuild = true;
    StartRun();
    auto monsters = [&] {
        std::vector<std::pair<std::string, int>> out;  // unit id and count, level
        for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleLoggerMonsterStat()).GetEntities()) {
            if (!e->isBattleDestroyed())
                out.push_back({e->battleLoggerMonsterStat().UnitID + " x" + std::to_string(e->battleLoggerMonsterStat().Count),
                               e->battleLoggerData().Level});
        }
        return out;
    };
    EXPECT_EQ(monsters(), (std::vector<std::pair<std::string, int>>{{"GOBLIN_A x2", 1}}));
    WinWave();
    Run(3);
    EXPECT_EQ(monsters(), (std::vector<std::pair<std::string, int>>{{"GOBLIN_A x2", 2}, {"GOBLIN_A x1", 1}}));
}

// WOLF_8's normal attacks target by power, which the battle reads from the World's unit helper
// through its assembly: the field runs on, and the power orders pick the strongest and the
// weakest unit.
TEST_F(MainBattleModeTest, PowerTargetsReadTheWorldsUnitPowers) {
    unitHelper = rig.helper.get();
    auto plan = std::make_shared<ZR::Res::BattleSpawn>();
    plan->waveSpawns = {Wave(1, {Group(0, {"WOLF_8"})}), Wave(2, {Group(0, {"GOBLIN_A"})}),
                        Wave(3, {Group(0, {"GOBLIN_A"})}, "ORC_BOSS")};
    manager.ReplaceBtlMgrRoomInfo("", 0, 0, plan);
    Start();
    BattleEntity* wolf = nullptr;
    for (int i = 0;
         i < 200 && (wolf == nullptr || !wolf->hasBattleUnitAggroEid() || wolf->battleUnitAggroEid().Value < 0); ++i) {
        Run();
        const auto enemies = Units(TeamType::Enemy);
        wolf = enemies.empty() ? nullptr : enemies.front();
    }
    ASSERT_TRUE(fieldFaults.empty());
    ASSERT_NE(wolf, nullptr);
    ASSERT_EQ(wolf->battleUnitSelectedGDAI().Value->id, "AI_MOST_PWR");
    ASSERT_GE(wolf->battleUnitAggroEid().Value, 0);

    std::vector<BattleEntity*> users = Units(TeamType::User);
    ASSERT_GE(users.size(), 2u);
    auto power = [&](BattleEntity* u) {
        return rig.helper->CalcAndGetUnitPowerV3(u->battleUnitWorldEid().Value, "MainBattle");
    };
    const auto [weakest, strongest] = std::minmax_element(
        users.begin(), users.end(), [&](BattleEntity* a, BattleEntity* b) { return power(a) < power(b); });
    ASSERT_LT(power(*weakest), power(*strongest));
    auto service = assembly->MakeLogicService();
    using First = GameEnums::UnitAIFirstTargetType;
    using Second = GameEnums::UnitAISecondTargetType;
    EXPECT_EQ(service->GetTargetByAITargetType(First::NONE, Second::MOST_PWR, &users, wolf), *strongest);
    EXPECT_EQ(service->GetTargetByAITargetType(First::NONE, Second::LEAST_PWR, &users, wolf), *weakest);
}

TEST_F(MainBattleModeTest, AWonRunSendsItsFinishAndTheReplyMovesTheZoneOn) {
    StartRun();
    WinWave();
    EXPECT_TRUE(State().isBtlMgrStateCombat());
    EXPECT_EQ(manager.btlMgrWave().Wave, 2);
    WinWave();
    ASSERT_EQ(manager.btlMgrWave().Wave, 3);
    EXPECT_EQ(Entered(TeamType::Enemy), 6);  // the boss counts in the last group
    EXPECT_TRUE(Calls() == std::vector<std::string>{"friend/queryFriends"});
    WinWave();
    ASSERT_TRUE(State().isBtlMgrStateTeardown());
    ASSERT_EQ(Calls().back(), "field/finishBattle");
    const auto& request = rig.server.calls.back().request;
    EXPECT_EQ(request["zoneToTry"], 1);
    EXPECT_EQ(request["win"], true);
    EXPECT_EQ(request["skipped"], false);

    rig.server.answered = rig.server.calls.size() - 1;
    rig.server.Reply(R"({"nextZone":2,"victory":false,"heroExpAdded":7,"addValuResults":[]})");
    EXPECT_EQ(rig.w().worldMainDungeonZone().Zone, 2);
    ASSERT_TRUE(manager.hasBtlMgrEntryBattleFinishedRes());
    const auto* finish = LogOf("stage_finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->data["stage_id"], 1);  // nextZone - 1 on a win
    EXPECT_EQ(finish->data["win"], 1);
    // It carries the account's level and the Default party the battle was fought with.
    EXPECT_EQ(finish->data["pl"], rig.w().hasWorldHeroGrowthLevel() ? rig.w().worldHeroGrowthLevel().Value : 0);
    const auto& places = rig.worldInst->GetUserParty("Default")->worldPartyUnitEids().Value;
    const auto members = std::count_if(places.begin(), places.end(), [](int32_t eid) { return eid >= 0; });
    EXPECT_EQ(finish->data["party_data"].size(), static_cast<std::size_t>(members));
    EXPECT_GT(members, 0);

    // The teardown waits for the result screen to close.
    Run(3);
    EXPECT_TRUE(StatusEvents().empty());
    manager.isBtlMgrEntryBattleCompletelyFinishedAtUI(true);
    Run();
    EXPECT_EQ(StatusEvents(), (std::vector<std::pair<std::string, bool>>{{"MainBattle", false}, {"IdleBattle", true}}));
    EXPECT_FALSE(manager.hasBtlMgrEntryBattleFinishedRes());
}

// A finish the server refuses, and one that cannot be completed (the failed reply of our own),
// both end the run: the reply is stored unlogged and handed to the screens, the teardown ends,
// the account stays as it was, and only a warning is logged (an error would open the fatal popup).
class MainBattleFinishFailureTest : public MainBattleModeTest {
protected:
    void SetUp() override {
        StartRun();
        gold = rig.f().GetVaultCrnValue(CrnType::gold).now;
        State().ReplaceBtlMgrTransitToDefeat(GameEnums::BattleDefeatType::GiveUp);
        State().ReplaceBtlMgrStateTransition(BattleState::Combat, BattleState::Defeat, 0.0f);
        Run(35);
        ASSERT_TRUE(State().isBtlMgrStateTeardown());
        ASSERT_EQ(Calls().back(), "field/finishBattle");
        EXPECT_EQ(rig.server.calls.back().request["skipped"], true);
        rig.server.answered = rig.server.calls.size() - 1;
        ZR::Log::BindWarning([this](std::string_view m) { warnings.emplace_back(m); });
        ZR::Log::BindError([this](std::string_view m) { errors.emplace_back(m); });
    }
    void TearDown() override {
        ZR::Log::BindWarning({});
        ZR::Log::BindError({});
    }
    void ExpectEndedUnchanged(const std::string& fec) {
        ASSERT_TRUE(manager.hasBtlMgrEntryBattleFinishedRes());
        EXPECT_EQ(manager.btlMgrEntryBattleFinishedRes().Res->fec, fec);
        EXPECT_EQ(LogOf("stage_finish"), nullptr);
        EXPECT_EQ(rig.w().worldMainDungeonZone().Zone, 1);  // nothing of the reply is applied
        EXPECT_EQ(rig.f().GetVaultCrnValue(CrnType::gold).now, gold);
        const auto posted = PostedReplies();
        ASSERT_EQ(posted.size(), 1u) << "the screens get the error to show";
        EXPECT_EQ(posted[0]->fec, fec);
        EXPECT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(errors.empty());

        manager.isBtlMgrEntryBattleCompletelyFinishedAtUI(true);
        Run();
        EXPECT_EQ(StatusEvents(), (std::vector<std::pair<std::string, bool>>{{"MainBattle", false}, {"IdleBattle", true}}));
        EXPECT_FALSE(manager.hasBtlMgrEntryBattleFinishedRes());
    }
    std::vector<std::string> warnings, errors;
    int64_t gold = 0;
};

TEST_F(MainBattleFinishFailureTest, ARefusedFinish) {
    rig.server.Reply(R"({"nextZone":2,"wiChanges":[{"keys":["currency","gold"],"deltaCrn":{"delta":50}}]})",
                     "ERR_NOT_IN_BATTLE");
    ExpectEndedUnchanged("ERR_NOT_IN_BATTLE");
}

TEST_F(MainBattleFinishFailureTest, AFinishThatCannotBeCompleted) {
    ASSERT_TRUE(rig.server.calls.back().fail);
    rig.server.calls.back().fail();
    ExpectEndedUnchanged(Battle::Manager::kFinishCallFailed);
}

TEST_F(MainBattleModeTest, TheLastZoneOfTheGameDataStillSendsItsFinish) {
    StartRun(4);  // zone 5 has no row
    WinWave();
    WinWave();
    WinWave();
    ASSERT_TRUE(State().isBtlMgrStateTeardown());
    ASSERT_EQ(Calls().back(), "field/finishBattle");
    EXPECT_EQ(rig.server.calls.back().request["zoneToTry"], 4);
    rig.server.answered = rig.server.calls.size() - 1;
    rig.server.Reply(R"({"nextZone":4,"victory":true})");
    EXPECT_TRUE(manager.hasBtlMgrEntryBattleFinishedRes());
    ASSERT_NE(LogOf("stage_finish"), nullptr);
}

// A next zone the game data has no row for (here the top of the type) is refused: the account
// stays in the zone it fought, which it can fight again; the experience stack saturates.
TEST_F(MainBattleModeTest, ANextZoneWithoutAZoneRowIsRefused) {
    StartRun(2);
    WinWave();
    WinWave();
    WinWave();
    ASSERT_TRUE(State().isBtlMgrStateTeardown());
    ASSERT_EQ(Calls().back(), "field/finishBattle");
    rig.server.answered = rig.server.calls.size() - 1;
    std::vector<std::string> warnings;
    ZR::Log::BindWarning([&](std::string_view m) { warnings.emplace_back(m); });
    rig.server.Reply(R"({"victory":true,"heroExpAdded":2147483647,"nextZone":2147483647})");
    ZR::Log::BindWarning(nullptr);
    EXPECT_EQ(rig.w().worldMainDungeonZone().Zone, 2);
    ASSERT_TRUE(manager.hasBtlMgrEntryBattleFinishedRes());
    // The screens are handed the zone the account stays in, and go on from it.
    ASSERT_EQ(manager.btlMgrEntryBattleFinishedRes().ApiCmd, "field/finishBattle");
    EXPECT_EQ(static_cast<const ZR::Res::FieldFinishBattle*>(manager.btlMgrEntryBattleFinishedRes().Res.get())->nextZone, 2);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        "The finish reply's next zone 2147483647 has no zone row; the account goes on in zone 2"),
              warnings.end());
    EXPECT_EQ(rig.w().worldHeroGrowthExpStacked().Value, 2147483647);
}

TEST_F(MainBattleModeTest, ARestartGoesBackToTheFirstWave) {
    StartRun();
    WinWave();
    ASSERT_EQ(manager.btlMgrWave().Wave, 2);
    manager.CreateEntity()->AddBtlMgrProxyRestart(
        BtlMgr::Proxy::RestartReason{BtlMgr::Proxy::RestartReason::ReasonT::ZoneSwitch, 1});
    Run();
    ASSERT_TRUE(State().isBtlMgrStateRestart());
    EXPECT_TRUE(State().isBtlMgrEventMainBattleRestarted());
    Run(20);
    EXPECT_TRUE(State().isBtlMgrStateCombat());
    EXPECT_EQ(manager.btlMgrWave().Wave, 1);
    EXPECT_EQ(Calls().back(), "friend/queryFriends");  // no finish for the abandoned run
}

}  // namespace
}  // namespace BattleTest
