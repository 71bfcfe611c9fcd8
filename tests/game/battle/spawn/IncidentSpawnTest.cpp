// The incident battles' field units: the gold boss, the crystal slimes by kill count, the
// essence groups with their extra time, the portal's death and the essence melee line.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "SpawnFixture.h"
#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/viewdata/BattleEnums.h"
#include "game/viewdata/FieldConfig.h"
#include "game/battle/spawn/SpawnerSystems.h"
#include "game/meta/AssetPackage.h"
#include "game/meta/AssetService.h"

namespace BattleTest {
namespace {

using namespace Battle::Spawn;
using ::testing::ElementsAre;

// Gathers the extra time values in group order. The fixture's Run destroys entities of the battle
// context only, so events raised on the manager in earlier runs are still here and the result adds
// up over a whole test.
std::vector<float> ExtraTimeEvents(BattleManagerContext& manager) {
    std::vector<float> out;
    for (BattleManagerEntity* e : manager.GetGroup(BattleManagerMatcher::BtlMgrEventIncidentWaveExtraTimeAdded()).GetEntities()) {
        out.push_back(e->btlMgrEventIncidentWaveExtraTimeAdded().Value);
    }
    return out;
}

class IncidentSpawnTest : public SpawnFixture {};

// The factory in SpawnFixture.cpp gives each unit a Speed of 0, so the missing Speed checked below
// shows that the spawner system took the component away, not that it was never added.
TEST_F(IncidentSpawnTest, TheGoldBossStandsStillAndWaitsOneAttackDelay) {
    auto& step = Step("IncidentGoldBattle");
    Add(MakeIncidentGoldBattleEnemyUnitSpawnerSystem(step));
    BattleEntity* enemy = Spawner(TeamType::Enemy, 14.5f, 1.0f);
    enemy->ReplaceBattleUnitSpawnList({Request(kBoss, true)});
    // A timer at zero makes the spawner due in the very first run.
    enemy->AddTimer(0.0f);
    Run();
    BattleEntity* boss = Units(TeamType::Enemy).at(0);
    EXPECT_TRUE(boss->isBattleUnitIncidentDpsBoss());
    EXPECT_TRUE(boss->isBattleUnitImmuneToAllExceptDOT());
    EXPECT_FALSE(boss->hasSpeed());
    EXPECT_FLOAT_EQ(boss->battleTimerUnitAtkDelay().Value, 1.0f) << "the row's attack delay";
    EXPECT_EQ(manager.btlMgrStageBossAppeared().bossUnitEid, boss->id().Value);
}

// The group index is set on the spawner entity and must turn up on the unit it makes. Unlike the
// gold boss, this unit keeps the Speed component that the factory added.
TEST_F(IncidentSpawnTest, EssenceEnemiesCarryTheSpawnersGroup) {
    auto& step = Step("IncidentEssenceBattle");
    Add(MakeIncidentEssenceBattleEnemyUnitSpawnerSystem(step));
    BattleEntity* enemy = Spawner(TeamType::Enemy, 14.5f, 1.0f);
    enemy->AddBattleSpawnerIncidentDefGroupIndex(2);
    enemy->ReplaceBattleUnitSpawnList({Request(kMonster)});
    enemy->AddTimer(0.0f);
    Run();
    EXPECT_EQ(Units(TeamType::Enemy).at(0)->battleUnitIncidentDefGroupIndex().Value, 2);
    EXPECT_TRUE(Units(TeamType::Enemy).at(0)->hasSpeed());
}

// Runs the crystal spawner on a small set of tables built in the constructor, so the expected
// steps, levels and times can all be read from the rows here. A derived test starts with a due
// enemy spawner at step 0, no kills and a time limit of 60.
class CrystalSpawnTest : public IncidentSpawnTest {
protected:
    CrystalSpawnTest() {
        GameData::FileBundle bundle;
        auto table = [](const char* name, nlohmann::json rows) {
            return GameData::FileObj{name, nlohmann::json{{"table", name}, {"rows", rows}}.dump()};
        };
        // Builds one step row. The level is 4 plus the index, so a level in the slimes log tells
        // which step's row was used: 4 for step 0, 7 for step 3. The first list holds only MAGE
        // and the second holds MONSTER and TANK, so the unit name tells which list was drawn from.
        auto stepRow = [](int index, int min, int max, float extra) {
            return nlohmann::json{{"id", "S" + std::to_string(index)}, {"tableID", "RS_SLIME"}, {"index", index},
                                  {"minVal", min}, {"maxVal", max}, {"maxMonCount", 3}, {"spawnCool", 2.5},
                                  {"unitLevel", 4 + index}, {"waveExtraTime", extra},
                                  {"spawn1UnitIDs", {"MAGE"}}, {"spawn2UnitIDs", {"MONSTER", "TANK"}}};
        };
        bundle.files.push_back(table("RoomIncident", {{{"id", "ROOM_SLIME"}, {"spawnTable", "RS_SLIME"}}}));
        bundle.files.push_back(table("RangedSpawn", {{{"id", "RS_SLIME"}}}));
        // Kill ranges run 0 to 9, 10 to 29 and 30 to 49. The last row has a minimum of 50 and a
        // maximum of 0, and the tests expect 55 kills to land on it, so that maximum is not an
        // upper bound.
        bundle.files.push_back(table("RangedSpawnStep", {stepRow(0, 0, 9, 0), stepRow(1, 10, 29, 10), stepRow(2, 30, 49, 20),
                                                         stepRow(3, 50, 0, 30)}));
        for (const char* name : {"RangedReward", "Asmt", "StageUnlock", "UnitGradeUnlock", "EmbRegTotalLvUnlock",
                                 "EmbReg1stLvUnlock", "VipLevel", "ValuPerNumber", "SkillLevelMeta", "UnitActiveSkill",
                                 "EmbassyRegionSkillLevel", "EmbassyRegionSkillEffect", "EmbassyRegionSkillBonusEffect",
                                 "MonsterGearStat"}) {
            bundle.files.push_back(table(name, nlohmann::json::array()));
        }
        // The records must be built and cached before they can be fetched by id and linked below.
        rooms = GameData::BuildGameData(bundle, GameData::TextData{});
        rooms->SetupTableCache();
        // Only the two records the spawner reads are linked (the holder has no other tables).
        using GameData::JsonObject::RangedSpawn;
        using GameData::JsonObject::RoomIncident;
        const_cast<RangedSpawn*>(rooms->Get<RangedSpawn>("RS_SLIME"))->Customize(*rooms);
        const_cast<RoomIncident*>(rooms->Get<RoomIncident>("ROOM_SLIME"))->Customize(*rooms);

        manager.ReplaceBtlMgrRoomInfo("ROOM_SLIME", 1, 1, nullptr);
        manager.ReplaceBtlMgrIncidentSlimeCount(0);
        manager.ReplaceBtlMgrTimeLimit(60.0f);
        auto& step = Step("IncidentCrystalBattle");
        // The step keeps a plain pointer, so rooms is a member that outlives the constructor. Step
        // returns the same context on later calls, so a system added inside a test body reads
        // these tables too.
        step.gameData = rooms.get();
        // The callback stands in for the making of the World unit. It logs id, level and party id
        // as one string, such as TANK@4/IncidentSlime, and returns a plain World unit of that id.
        Add(MakeIncidentCrystalBattleEnemyUnitSpawnerSystem(
            step, [this](const GameData::JsonObject::RangedSpawnStep&, const std::string& unitID, std::int32_t level,
                         const std::string& partyID) {
                slimes.push_back(unitID + "@" + std::to_string(level) + "/" + partyID);
                return MakeWorldUnit(unitID.c_str());
            }));
        // The user spawner makes no units in these tests. Its column matters because landing
        // positions are measured from it: 1.5 plus 2 gives the lower bound 3.5.
        Spawner(TeamType::User, 1.5f, 0.1f);
        // The cool time starts at 0, so the 2.5 seen after a spawn can only come from the step
        // row.
        enemy = Spawner(TeamType::Enemy, 14.5f, 0.0f);
        enemy->AddBattleIncidentSlimeSpawnerStep(0);
        enemy->AddTimer(0.0f);
    }
    // Makes the spawner due again and runs one step, which skips the wait for the cool time set by
    // the spawn before.
    void Fire() {
        enemy->ReplaceTimer(0.0f);
        Run();
    }
    std::unique_ptr<GameData::JsonObject::GameDataSO> rooms;
    BattleEntity* enemy = nullptr;
    std::vector<std::string> slimes;
};

// No step was jumped here, so the second list is used. A draw of 0.6 over two entries gives 1.2,
// which is index 1, TANK. The level 4 is that of step 0.
TEST_F(CrystalSpawnTest, ASlimeOfTheCurrentStepComesFromItsSecondListWithItsCoolTime) {
    random.Script({0.6f});  // the second of MONSTER, TANK
    Run();
    EXPECT_THAT(slimes, ElementsAre("TANK@4/IncidentSlime")) << "the spawner's list is not used";
    BattleEntity* slime = Units(TeamType::Enemy).at(0);
    EXPECT_TRUE(slime->isBattleUnitIncidentSlime());
    EXPECT_FALSE(made[0].isBoss);
    EXPECT_FLOAT_EQ(made[0].pos.x, 14.5f);
    // The fixture's shared float source returns the lower bound of the range, here 0.7 below the
    // spawner's 1.88, so y is 1.18. The single logged draw further down confirms that y did not
    // use up a value of the battle's own stream.
    EXPECT_FLOAT_EQ(made[0].pos.y, 1.88f - 0.7f) << "the spawner's column, a shared-source y";
    EXPECT_FLOAT_EQ(enemy->battleUnitSpawner().CoolTime, 2.5f);
    EXPECT_FLOAT_EQ(enemy->timer().Value, 2.5f);
    EXPECT_EQ(random.draws.size(), 1u);
    EXPECT_EQ(random.draws[0].key, "IncidentCrystalBattle");
}

// Three enemies equal the row's maxMonCount of 3, so nothing spawns. They are ordinary units
// without the slime mark, so the limit counts enemies of every kind. With one destroyed there are
// two left, and the held timer lets the next run spawn at once.
TEST_F(CrystalSpawnTest, AFullFieldHoldsTheSpawnerAtZero) {
    for (int i = 0; i < 3; ++i) MakeUnit({.team = TeamType::Enemy});
    Run(3);
    // Only units made through the factory are logged in made, so the three built by hand do not
    // appear.
    EXPECT_TRUE(made.empty());
    EXPECT_FLOAT_EQ(enemy->timer().Value, 0.0f) << "it tries again every step";
    Units(TeamType::Enemy)[0]->Destroy();
    Run();
    EXPECT_EQ(made.size(), 1u);
}

// The spawner stands at step 1 while 55 kills call for step 3. The first two firings each move it
// up one step, take a slime from the first list and grant time. The third finds it level with the
// kill count and spawns from the second list as usual.
TEST_F(CrystalSpawnTest, AJumpOverStepsBringsEachStepsFirstSlimeAndExtraTimeOneStepAtATime) {
    enemy->ReplaceBattleIncidentSlimeSpawnerStep(1);
    manager.ReplaceBtlMgrIncidentSlimeCount(55);  // step index 3
    // This flag is what makes MAGE land at a drawn position. MONSTER is left without it, so it
    // appears at the spawner's column and draws no float.
    auto* mage = const_cast<GameData::JsonObject::Unit*>(GD(kMage));
    mage->appearMotion = true;
    // Used up in order: pick MAGE, land at 0.5, pick MAGE, land at 0.25, pick MONSTER. A change in
    // the order or number of draws shifts every later value.
    random.Script({0.0f, 0.5f, 0.0f, 0.25f, 0.0f});
    Fire();
    EXPECT_EQ(enemy->battleIncidentSlimeSpawnerStep().Value, 2);
    Fire();
    EXPECT_EQ(enemy->battleIncidentSlimeSpawnerStep().Value, 3);
    Fire();
    EXPECT_EQ(enemy->battleIncidentSlimeSpawnerStep().Value, 3);
    // Both jump slimes have level 7, so they use the row of step 3, which the kills point to, and
    // not that of the step being passed.
    EXPECT_THAT(slimes, ElementsAre("MAGE@7/IncidentSlime", "MAGE@7/IncidentSlime", "MONSTER@7/IncidentSlime"));
    // 60 plus 30 plus 30 gives 120. Had each passed step given its own time, it would be 60 plus
    // 20 plus 30, or 110.
    EXPECT_FLOAT_EQ(manager.btlMgrTimeLimit().Value, 120.0f) << "the current step's extra time, twice";
    EXPECT_THAT(ExtraTimeEvents(manager), ElementsAre(30.0f, 30.0f));
    // A slime with an appear motion lands between 2 right of the user column and 2 left of the
    // enemy column, drawn from the battle's stream.
    EXPECT_FLOAT_EQ(made[0].pos.x, 3.5f + 9.0f * 0.5f);
    // The range is 3.5 to 12.5, 9 wide, so the two landings are at 8.0 and 5.75.
    EXPECT_FLOAT_EQ(made[1].pos.x, 3.5f + 9.0f * 0.25f);
    EXPECT_FLOAT_EQ(made[2].pos.x, 14.5f);
    EXPECT_THAT(random.Calls(), ElementsAre("Int(0,1)", "Float(3.5,12.5)", "Int(0,1)", "Float(3.5,12.5)", "Int(0,2)"));
}

// Three dead slimes would take 48 to 51, but the count is held at 50, the minVal of the last row.
TEST_F(CrystalSpawnTest, TheKillCountStopsWhereTheLastStepBegins) {
    Add(MakeIncidentCrystalBattleSlimeCountSystem(Step("IncidentCrystalBattle")));
    manager.ReplaceBtlMgrIncidentSlimeCount(48);
    BattleEntity* other = MakeUnit({.team = TeamType::Enemy});
    other->ReplaceBattleCurHP(0);
    for (int i = 0; i < 3; ++i) {
        BattleEntity* slime = MakeUnit({.team = TeamType::Enemy});
        slime->isBattleUnitIncidentSlime(true);
        slime->ReplaceBattleCurHP(0);
    }
    Run();
    EXPECT_EQ(manager.btlMgrIncidentSlimeCount().Value, 50) << "the last step begins at 50; a unit that is no slime counts nothing";
}

// Holds the state shared by the group tests: a spawn list timer of 3 and a time limit of 60, both
// nonzero so that a reset or a grant shows, with group 0 current and none cleared. Each test sets
// the two lists, which are indexed by group.
class EssenceGroupTest : public IncidentSpawnTest {
protected:
    EssenceGroupTest() {
        auto& step = Step("IncidentEssenceBattle");
        Add(MakeIncidentEssenceBattleStartNextGroupSpawnSystem(step));
        Add(MakeIncidentEssenceBattlePortalDestroyedSystem(step));
        enemy = Spawner(TeamType::Enemy, 14.5f, 1.0f);
        enemy->AddBattleTimerInciEsncEnemySpawnListGen(3.0f);
        manager.ReplaceBtlMgrTimeLimit(60.0f);
        manager.ReplaceBtlMgrIncidentDefClearedGroupCount(0);
        manager.ReplaceBtlMgrIncidentDefCurrentGroupIndex(0);
    }
    // Adds an enemy of the given group that is already dead. It is not marked destroyed here, so
    // the fixture's Run does not remove it for that.
    void Die(std::int32_t group) {
        BattleEntity* unit = MakeUnit({.team = TeamType::Enemy});
        unit->AddBattleUnitIncidentDefGroupIndex(group);
        unit->isBattleUnitStateDead(true);
    }
    BattleEntity* enemy = nullptr;
};

// Group 0 has one unit left, so one death takes it to 0. That counts the group as cleared, sets
// the spawn list timer from 3 to 0 and adds 5 to the limit of 60. The group's entry in the extra
// time list then becomes 0, which marks the time as given.
TEST_F(EssenceGroupTest, AWipedOutGroupStartsTheNextAtOnceAndGivesItsExtraTimeOnce) {
    manager.ReplaceBtlMgrIncidentDefGroupIndexUnitLeftCount({1, 4});
    manager.ReplaceBtlMgrIncidentDefGroupExtraTimeStatus({5.0f, 7.0f});
    Die(0);
    Run();
    EXPECT_THAT(manager.btlMgrIncidentDefGroupIndexUnitLeftCount().Value, ElementsAre(0, 4));
    EXPECT_EQ(manager.btlMgrIncidentDefClearedGroupCount().Value, 1);
    EXPECT_FLOAT_EQ(enemy->battleTimerInciEsncEnemySpawnListGen().Value, 0.0f) << "the next group comes next step";
    EXPECT_FLOAT_EQ(manager.btlMgrTimeLimit().Value, 65.0f);
    EXPECT_THAT(manager.btlMgrIncidentDefGroupExtraTimeStatus().Value, ElementsAre(0.0f, 7.0f));
    EXPECT_THAT(ExtraTimeEvents(manager), ElementsAre(5.0f));
    // A later death of the next group gives no time again.
    manager.ReplaceBtlMgrIncidentDefCurrentGroupIndex(1);
    // Group 1 goes from 4 to 3 and is not wiped out, so the limit stays at 65 and its 7 seconds
    // stay in the list.
    Die(1);
    Run();
    EXPECT_FLOAT_EQ(manager.btlMgrTimeLimit().Value, 65.0f);
    EXPECT_THAT(manager.btlMgrIncidentDefGroupIndexUnitLeftCount().Value, ElementsAre(0, 3));
}

// With group 1 of two current there is no next group to start. The cleared count becomes 2, while
// the timer stays at 3 and the 7 seconds stay unclaimed.
TEST_F(EssenceGroupTest, TheLastEnemyOfTheLastGroupUpdatesTheScoreAndGivesNoTime) {
    manager.ReplaceBtlMgrIncidentDefCurrentGroupIndex(1);
    manager.ReplaceBtlMgrIncidentDefGroupIndexUnitLeftCount({0, 1});
    manager.ReplaceBtlMgrIncidentDefGroupExtraTimeStatus({0.0f, 7.0f});
    Die(1);
    Run();
    EXPECT_EQ(manager.btlMgrIncidentDefClearedGroupCount().Value, 2);
    EXPECT_FLOAT_EQ(manager.btlMgrTimeLimit().Value, 60.0f);
    EXPECT_THAT(manager.btlMgrIncidentDefGroupExtraTimeStatus().Value, ElementsAre(0.0f, 7.0f));
    EXPECT_TRUE(ExtraTimeEvents(manager).empty());
    EXPECT_FLOAT_EQ(enemy->battleTimerInciEsncEnemySpawnListGen().Value, 3.0f);
}

// Two systems share this work. The combat system only requests the move from Combat to Dead when
// hit points reach 0. The other marks the portal destroyed once the dead state is set, which the
// test does by hand because nothing added here carries out the transition.
TEST_F(EssenceGroupTest, APortalAtZeroHitPointsDiesAndMarksThePortalDestroyed) {
    Add(MakePortalStateCombatSystem(Step("IncidentEssenceBattle")));
    BattleEntity* portal = MakeUnit({.team = TeamType::User});
    portal->isBattlePortal(true);
    portal->AddBattleUnitPortalHP(0.5f);
    Run();
    EXPECT_FALSE(portal->hasBattleUnitStateTransition());
    portal->ReplaceBattleUnitPortalHP(0.0f);
    Run();
    ASSERT_TRUE(portal->hasBattleUnitStateTransition());
    EXPECT_EQ(portal->battleUnitStateTransition().TransitFrom, GameEnums::UnitState::Combat);
    EXPECT_EQ(portal->battleUnitStateTransition().TransitTo, GameEnums::UnitState::Dead);
    EXPECT_FALSE(manager.isBtlMgrIncidentDefPortalDestroyed());
    portal->isBattleUnitStateDead(true);
    Run();
    EXPECT_TRUE(manager.isBtlMgrIncidentDefPortalDestroyed());
}

// Covers two systems: one stops a melee unit that has reached the line, the other puts back a unit
// that is past it.
TEST_F(IncidentSpawnTest, TheEssenceMeleeLineStopsAtItAndPutsBackBeyondIt) {
    Battle::RegisterFieldConfigAssets();
    Meta::MemoryResources resources;
    // The asset is decoded from an empty object, so its fields keep their defaults, and the line
    // at 8 comes from there.
    resources.Put("TypeB/Battle/Config/BattleDefensePositionSO_IncidentEssenceBattle",
                  Meta::DecodeDataAsset("Views.Config.BattleDefensePositionSO", "D", nlohmann::json::object()));
    Meta::EngineResourcesService assets{resources};
    // Must be set before the first Step call, which copies env into the assembly. An asset service
    // set later would not reach the step.
    env.assets = &assets;
    // Units with a range of 1 are held by the line and one with a range of exactly 2 is not, so
    // the limit itself already counts as ranged.
    constants["SLOT_POINT_RANGE"] = 2.0f;
    auto& step = Step("IncidentEssenceBattle");
    Add(MakeIncidentEssenceBattleMeleeUnitStopSystem(step));
    Add(MakeIncidentEssenceBattleMeleeUnitPositionLimitSystem(step));
    // Defaults describe a unit that the line applies to: user team, range 1 and in the move state.
    // The free units below each differ in one respect.
    auto melee = [this](float x, float speed, TeamType team = TeamType::User, float range = 1.0f) {
        BattleEntity* u = MakeUnit({.team = team, .x = x});
        u->ReplaceBattleFinalStatAtkRange(range);
        u->AddSpeed(speed);
        u->isBattleUnitCombatStateMove(true);
        return u;
    };
    BattleEntity* beyond = melee(8.5f, 0.0f);
    BattleEntity* onLine = melee(8.0f, 3.0f);
    // These three stand at 9, past the line, and must keep both place and speed: one for its
    // range, one for its team and one for its breakaway status.
    BattleEntity* ranged = melee(9.0f, 3.0f, TeamType::User, 2.0f);
    BattleEntity* foe = melee(9.0f, 3.0f, TeamType::Enemy);
    BattleEntity* away = melee(9.0f, 3.0f);
    away->AddBattleUnitStatusBreakaway(1.0f);
    Run();
    EXPECT_FLOAT_EQ(beyond->position().Value.x, 8.0f) << "the default line at 8";
    EXPECT_FLOAT_EQ(onLine->position().Value.x, 8.0f);
    EXPECT_FLOAT_EQ(onLine->speed().Value, 0.0f) << "stopped at the line, not moved";
    for (BattleEntity* free : {ranged, foe, away}) {
        EXPECT_FLOAT_EQ(free->position().Value.x, 9.0f);
        EXPECT_FLOAT_EQ(free->speed().Value, 3.0f);
    }
}

}  // namespace
}  // namespace BattleTest
