// The room-type battles (abyss, nightmare, assault) over the World of the fixture account: wave
// preparation, the flow from wave to wave, the finish calls and their replies, the teardown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FieldModeRig.h"
#include "game/battle/manager/ArenaMode.h"
#include "game/battle/manager/RoomTypeModes.h"
#include "game/battle/spawn/SpawnerSystems.h"
#include "game/protocol/BattleSpawn.h"
#include "game/world/UnitHelperService.h"

namespace BattleTest {
namespace {

using GameEnums::BattleDefeatType;
using GameEnums::BattleState;
using GameEnums::TeamType;

// Tests vary only the index and the unit list, so the expected enemy counts follow from the lists
// alone.
ZR::Res::GroupSpawnBase Group(int idx, std::vector<std::string> units) {
    return ZR::Res::GroupSpawnBase(idx, std::move(units), 3, 0, 1.0, 1.0, 0, 0, 0.8f);
}
// The boss is named apart from the groups and comes on top of their units: groups of two and one
// with a boss make four enemies.
ZR::Res::WaveSpawn Wave(int n, std::vector<ZR::Res::GroupSpawnBase> groups, std::string boss = "") {
    return ZR::Res::WaveSpawn(n, std::move(groups), 2.0f, std::move(boss), 6, 0, 1.0, 1.0);
}

// The battle name picks the mode under test; the helpers then play what lies around it. StartRun
// brings a battle into its first wave, WinWave and GiveUp end a wave without real fighting, and
// Answer plays the server's reply to the finish call. StatusEvents and PostedReplies read what the
// battle left in the World.
class RoomTypeModeTest : public FieldModeRig {
protected:
    explicit RoomTypeModeTest(const std::string& battleName) : FieldModeRig(battleName) {}

    // The mode's user party as a lobby leaves it; three waves, a boss in the last one; the room
    // data as the battle start writes it.
    void StartRun(const std::string& partyID, const std::string& roomID, int roomLevel,
                  std::vector<ZR::Res::WaveSpawn> waves = {}) {
        // The party, the room info and the entry info must all be in place before Start, because
        // the first wave is prepared from them.
        MakeUserParty(partyID);
        auto plan = std::make_shared<ZR::Res::BattleSpawn>();
        // The default plan brings two enemies, then one, then three and a boss, so the enemy count
        // alone tells the waves apart.
        plan->waveSpawns = {Wave(1, {Group(0, {"GOBLIN_A", "GOBLIN_A"})}), Wave(2, {Group(0, {"GOBLIN_A"})}),
                            Wave(3, {Group(0, {"GOBLIN_A", "GOBLIN_A"}), Group(1, {"GOBLIN_A"})}, "ORC_BOSS")};
        if (!waves.empty()) plan->waveSpawns = std::move(waves);
        manager.ReplaceBtlMgrRoomInfo(roomID, 0, roomLevel, plan);
        // The open ID given here is the one the assault, nightmare and incident finish calls send
        // back.
        manager.ReplaceBtlMgrEntryBattleOperaInfo("OPEN-7", -1);
        Start();
        Run(3);
    }
    // The mode's user party made from Default, with its interface stats.
    void MakeUserParty(const std::string& partyID) {
        std::vector<std::string> guids;
        // Ids of zero or below are skipped, since the entity looked up for an id is dereferenced
        // at once.
        for (int32_t id : rig.worldInst->GetUserParty("Default")->worldPartyUnitEids().Value) {
            if (id > 0) guids.push_back(ContextsExtensions::GetEntityWithId(rig.w(), id)->worldUnitGuid().Value);
        }
        WorldEntity* party = rig.worldInst->CreateWorldInstUserParty(partyID, guids, false);
        // The passive effects are brought up to date before the interface stats are calculated.
        // StartArena keeps the same order for the enemy party.
        helper().UpdatePassiveEffectByUserPartyMemberChange(*party);
        helper().CalcAndReplaceAllUIStatsInParty(partyID, TeamType::User);
    }
    World::UnitHelperService& helper() { return *rig.w().worldUnitHelperService().instance; }
    // The win is made by writing the counts: the user's count stays as it is and the enemy's goes
    // to zero, which reads as a wiped-out team. The 35 steps then cover the victory's wait and the
    // start of the next wave, or the teardown after the last one. A failed assertion here leaves
    // only this helper, not the calling test.
    void WinWave() {
        ASSERT_TRUE(State().isBtlMgrStateCombat());
        manager.ReplaceBtlMgrUnitEnteredCount({{TeamType::User, Entered(TeamType::User)}, {TeamType::Enemy, 0}});
        Run(35);
    }
    // The defeat type is written before the transition, so that it is there when Defeat is
    // entered. With this type the battle goes on to Teardown by itself, unlike a defeat by
    // elimination.
    void GiveUp() {
        State().ReplaceBtlMgrTransitToDefeat(BattleDefeatType::GiveUp);
        State().ReplaceBtlMgrStateTransition(BattleState::Combat, BattleState::Defeat, 0.0f);
        Run(35);
    }
    // Needs at least one recorded call. Fetch it anew after every step that may send something, as
    // it is a reference to the element that was last at that moment.
    const WorldAreaTest::CallLog::Call& LastCall() { return rig.server.calls.back(); }
    // Points the server at the newest call, so the reply goes there even if earlier calls were
    // never answered: with five calls recorded, `answered` becomes 4. There must be at least one
    // call.
    void Answer(const std::string& fields, const std::string& fec = "OK") {
        rig.server.answered = rig.server.calls.size() - 1;
        rig.server.Reply(fields, fec);
    }
    // The events are listed in group order and compared as a whole vector, so a test also checks
    // that the ended battle is switched off before the idle one is switched on.
    std::vector<std::pair<std::string, bool>> StatusEvents() {
        std::vector<std::pair<std::string, bool>> events;
        for (WorldEntity* e : rig.w().GetGroup(WorldMatcher::WorldBattleStatusChangedEvent()).GetEntities()) {
            events.push_back({e->worldBattleStatusChangedEvent().BattleName, e->worldBattleStatusChangedEvent().Activate});
        }
        return events;
    }
    std::vector<std::shared_ptr<ZR::FuncResBase>> PostedReplies() {
        std::vector<std::shared_ptr<ZR::FuncResBase>> out;
        for (WorldEntity* e : rig.w().GetGroup(WorldMatcher::WorldProxyServerResp()).GetEntities()) {
            out.push_back(e->worldProxyServerResp().Resp);
        }
        return out;
    }
    // Works only while there is a single line-up. The arena has one per team, so its tests must
    // not use this.
    std::vector<int32_t> FieldList() {
        return battle.GetGroup(BattleMatcher::BattleDeckInFieldUnits()).GetSingleEntity()->battleDeckInFieldUnits().WorldEids;
    }
};

class AbyssBattleTest : public RoomTypeModeTest {
protected:
    AbyssBattleTest() : RoomTypeModeTest("AbyssBattle") {}
    void StartAbyss() { StartRun("Abyss", "ROOM_ABYSS_1", 12); }
};

TEST_F(AbyssBattleTest, TheWaveIsOneQueueWithTheBossFirstAndItsOwnBackground) {
    StartAbyss();
    ASSERT_TRUE(State().isBtlMgrStateCombat());
    EXPECT_EQ(manager.btlMgrPartyType().Value, GameEnums::PartyType::Abyss);
    EXPECT_EQ(manager.btlMgrWave().Zone, -1);
    EXPECT_EQ(manager.btlMgrBackgroundID().Value, "BG_CAVE");
    EXPECT_EQ(Entered(TeamType::User), 3);
    EXPECT_EQ(Entered(TeamType::Enemy), 2);
    // Two wins lead to wave 3, the only wave of the default plan with a boss.
    WinWave();
    WinWave();
    ASSERT_EQ(manager.btlMgrWave().Wave, 3);
    EXPECT_EQ(Entered(TeamType::Enemy), 4) << "three units and the boss";
    const WorldEntity* enemies = Party("Abyss", true);
    ASSERT_NE(enemies, nullptr);
    // The party's id list is the spawn order. The count of four would also hold with the boss
    // last, so the first id is looked up to prove that it leads.
    const auto& ids = enemies->worldPartyUnitEids().Value;
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ContextsExtensions::GetEntityWithId(rig.w(), ids[0])->worldGDUnit().GDUnit->id, "ORC_BOSS");
}

TEST_F(AbyssBattleTest, AWonLastWaveSendsItsFloorAndTheReplyRaisesTheRecord) {
    StartAbyss();
    // The first two wins only move on to the next wave; the finish call belongs to the end of the
    // run.
    WinWave();
    WinWave();
    EXPECT_NE(LastCall().cmd, "infidgn/finishBattleV2") << "nothing is sent between waves";
    WinWave();
    ASSERT_TRUE(State().isBtlMgrStateTeardown());
    ASSERT_EQ(LastCall().cmd, "infidgn/finishBattleV2");
    EXPECT_EQ(LastCall().request["abyssNo"], 1);
    EXPECT_EQ(LastCall().request["level"], 12);
    EXPECT_EQ(LastCall().request["victory"], true);
    EXPECT_EQ(LastCall().request["skipped"], false);

    // The reply's room level of 99 is deliberately not the level of this run. The posted reply
    // must carry 12, which shows that the battle writes its own floor over the server's value.
    Answer(R"({"abyssNo":1,"victory":true,"newLastLevel":12,"roomLevel":99,"addValuResults":[]})");
    EXPECT_EQ(rig.w().worldInfiDgnAbyss().Level, 12);
    // The abyss posts its reply at once, with this battle's floor.
    const auto posted = PostedReplies();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(std::static_pointer_cast<ZR::Res::InfiDgnFinishBattle>(posted[0])->roomLevel, 12);
    // The reply is handled at once, but the teardown that reads the stored result needs one more
    // step.
    Run();
    EXPECT_EQ(PostedReplies().size(), 1u) << "the abyss teardown posts no second reply";
    EXPECT_EQ(StatusEvents(), (std::vector<std::pair<std::string, bool>>{{"AbyssBattle", false}, {"IdleBattle", true}}));
    EXPECT_FALSE(manager.hasBtlMgrEntryBattleFinishedRes());
}

TEST_F(AbyssBattleTest, AGiveUpIsSkippedAndLeavesTheFloorRecord) {
    StartAbyss();
    const int32_t level = rig.w().worldInfiDgnAbyss().Level;
    GiveUp();
    ASSERT_TRUE(State().isBtlMgrStateTeardown());
    EXPECT_EQ(LastCall().request["victory"], false);
    EXPECT_EQ(LastCall().request["skipped"], true);
    // The 40 is far above the stored record, so a lost battle that wrongly raised it would show.
    Answer(R"({"abyssNo":1,"victory":false,"newLastLevel":40})");
    EXPECT_EQ(rig.w().worldInfiDgnAbyss().Level, level) << "only a won battle raises the floor record";
}

TEST_F(AbyssBattleTest, AnEliminatedDefeatWaitsForTheResultScreen) {
    StartAbyss();
    // A user count of zero is a defeat by elimination. The 40 steps are more than a won wave needs
    // to move on, so staying in Defeat is a real wait and not just a slow step.
    manager.ReplaceBtlMgrUnitEnteredCount({{TeamType::User, 0}, {TeamType::Enemy, 2}});
    Run(40);
    EXPECT_TRUE(State().isBtlMgrStateDefeat());
    EXPECT_NE(LastCall().cmd, "infidgn/finishBattleV2");
    // The test plays the result screen here, which asks for Teardown after 1.5 s. The 20 steps
    // last 2 s, and only then is the finish sent, as not skipped.
    State().ReplaceBtlMgrStateTransition(BattleState::Defeat, BattleState::Teardown, 1.5f);
    Run(20);
    ASSERT_EQ(LastCall().cmd, "infidgn/finishBattleV2");
    EXPECT_EQ(LastCall().request["skipped"], false);
}

TEST_F(AbyssBattleTest, AFinishThatCannotBeCompletedStillEndsTheBattle) {
    StartAbyss();
    GiveUp();
    ASSERT_EQ(LastCall().cmd, "infidgn/finishBattleV2");
    const int32_t level = rig.w().worldInfiDgnAbyss().Level;
    // The failure callback is checked before it is called, because calling an empty one would end
    // the test in an exception or a crash.
    ASSERT_TRUE(LastCall().fail);
    // The failure stores a result with an error code in the same place as a real reply, so the
    // teardown goes its usual way and does not wait for the server forever.
    rig.server.calls.back().fail();
    ASSERT_TRUE(manager.hasBtlMgrEntryBattleFinishedRes());
    EXPECT_EQ(manager.btlMgrEntryBattleFinishedRes().Res->fec, Battle::Manager::kFinishCallFailed);
    Run();
    EXPECT_EQ(StatusEvents().size(), 2u) << "torn down, the idle battle back";
    EXPECT_EQ(rig.w().worldInfiDgnAbyss().Level, level);
    ASSERT_EQ(PostedReplies().size(), 1u) << "the screens get the failed reply to show";
    EXPECT_FALSE(PostedReplies()[0]->IsOK());
}

TEST_F(AbyssBattleTest, HPStashedAtAWinCarriesIntoTheNextWave) {
    StartAbyss();
    std::vector<BattleEntity*> decks = battle.GetGroup(BattleMatcher::BattleDeckUnit()).GetEntities();
    ASSERT_EQ(decks.size(), 3u);
    // The world ids are noted because the decks are looked up again after the wave change, and the
    // check should not depend on their order or on the same entities still being there.
    const int32_t fallen = decks[0]->battleDeckUnit().WorldEid;
    const int32_t hurt = decks[1]->battleDeckUnit().WorldEid;
    // One unit has fallen and one is hurt; the third is left alone. So two of three count as
    // entered in the next wave, and the hurt one starts it with 120.
    decks[0]->ReplaceBattleDeckUnitHP(0);
    decks[1]->ReplaceBattleDeckUnitHP(120);
    WinWave();
    ASSERT_EQ(manager.btlMgrWave().Wave, 2);
    EXPECT_EQ(Entered(TeamType::User), 2) << "a unit that fell is not counted";
    for (BattleEntity* deck : battle.GetGroup(BattleMatcher::BattleDeckUnit()).GetEntities()) {
        const int32_t id = deck->battleDeckUnit().WorldEid;
        if (id == fallen) {
            EXPECT_EQ(deck->battleDeckUnitHP().Value, 0);
        } else if (id == hurt) {
            // Current and remaining HP both carry over while the maximum stays above them, so the
            // wave does not take the reduced HP as the unit's new full value.
            EXPECT_EQ(deck->battleDeckUnitHP().Value, 120);
            EXPECT_EQ(deck->battleDeckUnitRemainHP().Value, 120);
            EXPECT_GT(deck->battleDeckUnitMaxHP().Value, 120);
        }
    }
}

TEST_F(AbyssBattleTest, EveryWaveTakesTheArrangementAfreshFromThePartyOrder) {
    StartAbyss();
    const std::vector<int32_t> first = FieldList();
    BattleEntity* field = battle.GetGroup(BattleMatcher::BattleDeckInFieldUnits()).GetSingleEntity();
    std::vector<int32_t> swapped = first;
    // Swapping two places stands for the player rearranging the field. The abyss drops this at the
    // next wave, whereas the assault battle below keeps it.
    std::swap(swapped[0], swapped[1]);
    field->ReplaceBattleDeckInFieldUnits(swapped);
    WinWave();
    EXPECT_EQ(FieldList(), first);
}

class AssaultBattleTest : public RoomTypeModeTest {
protected:
    AssaultBattleTest() : RoomTypeModeTest("AssaultBattle") {}
};

TEST_F(AssaultBattleTest, ThePlayersArrangementIsKeptFromWaveToWave) {
    StartRun("Assault", "ROOM_ASSAULT_ROYAL", -1);
    ASSERT_TRUE(State().isBtlMgrStateCombat());
    EXPECT_EQ(manager.btlMgrBackgroundID().Value, "BG_DUSK");
    BattleEntity* field = battle.GetGroup(BattleMatcher::BattleDeckInFieldUnits()).GetSingleEntity();
    std::vector<int32_t> swapped = FieldList();
    std::swap(swapped[0], swapped[1]);
    field->ReplaceBattleDeckInFieldUnits(swapped);
    WinWave();
    ASSERT_EQ(manager.btlMgrWave().Wave, 2);
    EXPECT_EQ(FieldList(), swapped);
    // This leads to wave 3, with groups of two and one and a boss. The boss is added to the last
    // group, which gives {2, 2}; in the abyss the same plan makes one queue with the boss in
    // front.
    WinWave();
    BattleEntity* spawner = Battle::Spawn::FirstSpawner(battle, TeamType::Enemy);
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->battleEnemyGroupUnitLeftCount().Value, (std::vector<int32_t>{2, 2})) << "the boss closes the last group";
    WinWave();
    ASSERT_EQ(LastCall().cmd, "tdAssaultClash/finishAssault");
    EXPECT_EQ(LastCall().request["openID"], "OPEN-7");
    EXPECT_EQ(LastCall().request["victory"], true);
    // A refused reply: the battle still tears down and the screens get the reply.
    Answer(R"({"racID":"RAC_ROYAL","openID":"OPEN-7","victory":true})", "ERR_EXPIRED");
    Run();
    EXPECT_EQ(StatusEvents().size(), 2u);
    ASSERT_EQ(PostedReplies().size(), 1u);
    EXPECT_EQ(PostedReplies()[0]->fec, "ERR_EXPIRED");
}

class NightmareBattleTest : public RoomTypeModeTest {
protected:
    NightmareBattleTest() : RoomTypeModeTest("NightmareBattle") {}
};

TEST_F(NightmareBattleTest, TheFinishCarriesTheNextStageAndTheReplyReplacesTheRecord) {
    auto record = std::make_shared<ContextRecord::RoomMgrNightmare>();
    record->openID = "OPEN-7";
    // The finish sends the stage being tried, one above the cleared one, so 7 gives 8.
    record->clearStage = 7;
    rig.w().ReplaceWorldNightmareNightmare(record);
    StartRun("Nightmare", "ROOM_NIGHTMARE_1", -1);
    GiveUp();
    ASSERT_EQ(LastCall().cmd, "tdNightmare/finish");
    EXPECT_EQ(LastCall().request["stage"], 8);
    EXPECT_EQ(LastCall().request["openID"], "OPEN-7");
    // The whole record is taken from the reply even though the battle was lost: the highest stage
    // becomes 9. The abyss, by contrast, ignores the record of a lost battle.
    Answer(R"({"openID":"OPEN-7","stage":8,"victory":false,"nightmare":{"openID":"OPEN-7","clearStage":7,"maxStage":9}})");
    EXPECT_EQ(rig.w().worldNightmareNightmare().Value->maxStage, 9);
    Run();
    EXPECT_EQ(PostedReplies().size(), 1u);
}

class IncidentGoldBattleTest : public RoomTypeModeTest {
protected:
    IncidentGoldBattleTest() : RoomTypeModeTest("IncidentGoldBattle") {}
};

TEST_F(IncidentGoldBattleTest, TimeOutIsAVictoryScoredWithTheBossesDamage) {
    // One boss per wave: the score is that boss's damage.
    StartRun("IncidentDps", "ROOM_INCIDENT_GOLD", 1, {Wave(1, {Group(0, {})}, "ORC_BOSS"), Wave(2, {Group(0, {})}, "ORC_BOSS")});
    ASSERT_TRUE(State().isBtlMgrStateCombat());
    EXPECT_EQ(manager.btlMgrPartyType().Value, GameEnums::PartyType::IncidentDps);
    EXPECT_EQ(manager.btlMgrIncidentDpsAccum().Value, 0);
    // The boss needs a few steps to get onto the field before its HP can be read.
    Run(5);
    std::vector<BattleEntity*> bosses;
    for (BattleEntity* e : Units(TeamType::Enemy)) {
        if (e->isBattleUnitIncidentDpsBoss()) bosses.push_back(e);
    }
    ASSERT_FALSE(bosses.empty());
    BattleEntity& boss = *bosses.front();
    // Lowering the HP to 300 below the maximum is the damage, so the score must be exactly 300
    // after one step. The difference is taken from the current HP, so further steps would not add
    // to it.
    const auto max = static_cast<int64_t>(boss.battleFinalStatHP().Value);
    boss.ReplaceBattleCurHP(max - 300);
    Run();
    EXPECT_EQ(manager.btlMgrIncidentDpsAccum().Value, 300) << "replaced from the boss's HP, not summed";
    // Setting the limit to zero makes the time run out without stepping through it.
    manager.ReplaceBtlMgrTimeLimit(0.0f);
    Run(2);
    EXPECT_TRUE(State().isBtlMgrStateVictory()) << "an incident's time-out is a victory";
    Run(35);
    // Where exactly the 35 steps end is not fixed, so both states of the new wave are accepted.
    ASSERT_TRUE(State().isBtlMgrStateReady() || State().isBtlMgrStateCombat()) << "wave 2 follows";
    EXPECT_EQ(manager.btlMgrWave().Wave, 2);
    EXPECT_EQ(manager.btlMgrIncidentDpsAccum().Value, 0) << "each wave scores anew";
    GiveUp();
    ASSERT_EQ(LastCall().cmd, "tdIncident/finishBattleV2");
    EXPECT_EQ(LastCall().request["openID"], "OPEN-7");
    EXPECT_EQ(LastCall().request["victory"], false);
    EXPECT_EQ(LastCall().request["skipped"], true);
    // The record sent is the score of the wave under way. Wave 2 has dealt no damage, so it is 0
    // and not the 300 of wave 1.
    EXPECT_EQ(LastCall().request["record"], 0);
    Answer(R"({"openID":"OPEN-7","roomID":"ROOM_INCIDENT_GOLD","countLeft":2,"victory":false,"newRecord":0})");
    Run();
    EXPECT_EQ(StatusEvents().size(), 2u);
}

class IncidentEssenceBattleTest : public RoomTypeModeTest {
protected:
    IncidentEssenceBattleTest() : RoomTypeModeTest("IncidentEssenceBattle") {}
};

// Three steps (ranges [1,1], [2,2], [3,3], two units each): three groups, each as soon as the
// last one is wiped out, then nothing more; wiping out all of them is a victory scored 3.
TEST_F(IncidentEssenceBattleTest, GroupsComeOneAfterAnotherAndTheLastOneEndsTheBattle) {
    // The plan's only group is empty, so the enemies of this battle come from its own steps and
    // none has entered at the start.
    StartRun("IncidentDef", "ROOM_INCIDENT_ESSENCE", 1, {Wave(1, {Group(0, {})})});
    ASSERT_TRUE(State().isBtlMgrStateCombat());
    EXPECT_EQ(manager.btlMgrIncidentDefGroupIndexUnitLeftCount().Value, (std::vector<int32_t>{2, 2, 2}));
    EXPECT_EQ(manager.btlMgrIncidentDefGroupExtraTimeStatus().Value, (std::vector<float>{5, 10, 15}));
    EXPECT_EQ(Entered(TeamType::Enemy), 0);
    bool portal = false;
    for (BattleEntity* e : Units(TeamType::User)) portal = portal || e->isBattlePortal();
    EXPECT_TRUE(portal);
    // Every enemy falls as soon as it is on the field.
    std::vector<int32_t> groups;
    // The cap of 600 steps keeps the test from hanging if the battle never ends; a normal run
    // leaves the loop when Combat is left.
    for (int i = 0; i < 600 && State().isBtlMgrStateCombat(); ++i) {
        Run();
        for (BattleEntity* e : Units(TeamType::Enemy)) {
            // Only units with a group index are struck down, and only while they still have HP, so
            // a fallen unit waiting to be removed is not written again.
            if (e->hasBattleUnitIncidentDefGroupIndex() && e->battleCurHP().Value > 0) e->ReplaceBattleCurHP(0);
        }
        const int32_t g = manager.btlMgrIncidentDefCurrentGroupIndex().Value;
        // An index is noted only when it changes, so the list is the order of the groups. A jump
        // back would show up as 0, 1, 0.
        if (groups.empty() || groups.back() != g) groups.push_back(g);
    }
    EXPECT_EQ(groups, (std::vector<int32_t>{0, 1, 2}));
    ASSERT_TRUE(State().isBtlMgrStateVictory());
    EXPECT_EQ(manager.btlMgrIncidentDefClearedGroupCount().Value, 3);
    Run(35);
    ASSERT_EQ(LastCall().cmd, "tdIncident/finishBattleV2");
    EXPECT_EQ(LastCall().request["victory"], true);
    // The score is the number of groups cleared, not damage as in the gold battle.
    EXPECT_EQ(LastCall().request["record"], 3);
}

TEST(ArenaDeck, InterfaceHPRoundsHalvesToEven) {
    // 1234.5 lies midway and goes to the even 1234, where rounding halves up would give 1235.
    // 1235.5 goes to 1236 under either rule.
    EXPECT_EQ(Battle::Manager::ArenaDeckHP(1234.5), 1234);
    EXPECT_EQ(Battle::Manager::ArenaDeckHP(1235.5), 1236);
    EXPECT_EQ(Battle::Manager::ArenaDeckHP(1235.4), 1235);
}

class ArenaBattleTest : public RoomTypeModeTest {
protected:
    ArenaBattleTest() : RoomTypeModeTest("ArenaBattle") {}
    // The player's arena party against a defence party of two goblins, as the arena screens
    // leave them.
    void StartArena() {
        MakeUserParty("Arena");
        // The enemy party has to exist before units can join it, and its effects and stats are
        // worked out only once both goblins are in.
        rig.worldInst->CreateWorldInstEnemyParty("Arena", "");
        for (int i = 0; i < 2; ++i) rig.worldInst->JoinEnemyParty(rig.worldInst->CreateWorldInstEnemyUnit("GOBLIN_A", 3, "Arena"), "Arena");
        helper().UpdatePassiveEffectByEnemyPartyMemberChange(*rig.worldInst->GetEnemyParty("Arena"));
        helper().CalcAndReplaceAllUIStatsInParty("Arena", TeamType::Enemy);
        // The finish call later sends these three ids back as battle, open and opponent id.
        manager.ReplaceBtlMgrArenaInfo("B-1", "OPEN-A", "GA-9");
        Start();
        Run(3);
    }
    std::vector<BattleEntity*> Spawners() { return battle.GetGroup(BattleMatcher::BattleUnitSpawner()).GetEntities(); }
};

TEST_F(ArenaBattleTest, BothPartiesLineUpAndTheCrowdsCloseInToTheirMinimumGap) {
    StartArena();
    ASSERT_TRUE(State().isBtlMgrStateCombat());
    EXPECT_EQ(manager.btlMgrBackgroundID().Value, "BG_008");
    EXPECT_EQ(manager.btlMgrEntryBattleID().Value, "B-1");
    EXPECT_EQ(manager.btlMgrTimeLimitInitial().Value, 90.0f);
    EXPECT_EQ(Entered(TeamType::User), 3);
    EXPECT_EQ(Entered(TeamType::Enemy), 2);
    // Each unit of both teams gets a deck, so three and two make five.
    EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleDeckUnit()).count(), 5u);
    EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleDeckInFieldUnits()).count(), 2u) << "one line-up per team";
    // The crowds start one second after Ready, then stop at the minimum gap of 1.
    Run(12);
    ASSERT_EQ(Spawners().size(), 2u);
    for (BattleEntity* e : Spawners()) {
        ASSERT_TRUE(e->hasSpeed());
        // The signs differ because the crowds walk towards each other: the gap closes by 4 units
        // per second.
        EXPECT_FLOAT_EQ(e->speed().Value, e->battleTeam().Value == TeamType::User ? 2.0f : -2.0f);
    }
    for (int i = 0; i < 200 && Spawners().front()->hasSpeed(); ++i) Run();
    EXPECT_FALSE(Spawners().back()->hasSpeed());
    // The absolute value is needed because the group does not say which team's spawner comes
    // first.
    const float gap = std::fabs(Spawners()[0]->position().Value.x - Spawners()[1]->position().Value.x);
    EXPECT_LE(gap, 1.0f);
    // At 0.1 s a step the gap shrinks by 0.4, so the step that first reaches 1 or less leaves more
    // than 0.6. The small extra margin is for float error.
    EXPECT_GT(gap, 1.0f - 4 * 0.1f - 1e-4f) << "stopped in the step the gap closed";
}

TEST_F(ArenaBattleTest, AnEndReportsAfterThreeSecondsAndTheTeardownEnds) {
    StartArena();
    manager.ReplaceBtlMgrUnitEnteredCount({{TeamType::User, 3}, {TeamType::Enemy, 0}});
    // 25 steps last 2.5 s, short of the 3 s wait; the 10 that follow bring it to 3.5 s, past it.
    Run(25);
    EXPECT_TRUE(State().isBtlMgrStateVictory());
    EXPECT_NE(LastCall().cmd, "arena/finishBattle") << "not before the 3 s";
    Run(10);
    ASSERT_TRUE(State().isBtlMgrStateTeardown());
    ASSERT_EQ(LastCall().cmd, "arena/finishBattle");
    EXPECT_EQ(LastCall().request["battleID"], "B-1");
    EXPECT_EQ(LastCall().request["victory"], true);
    EXPECT_EQ(LastCall().request["openID"], "OPEN-A");
    EXPECT_EQ(LastCall().request["othPlGaUID"], "GA-9");
    Answer(R"({"battleID":"B-1","victory":true,"oldTier":"B","newTier":"A","newRank":3,"lastPoint":10})");
    Run();
    EXPECT_EQ(StatusEvents(), (std::vector<std::pair<std::string, bool>>{{"ArenaBattle", false}, {"IdleBattle", true}}))
        << "the arena leaves Teardown";
    EXPECT_EQ(PostedReplies().size(), 1u);
}

}  // namespace
}  // namespace BattleTest
