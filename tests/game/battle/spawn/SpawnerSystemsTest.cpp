// The spawners: the firing rule and its countdown, the entry skill, the wave groups and when
// the next one starts, the idle cycles and the test battle's units.
#include <gmock/gmock.h>

#include "SpawnFixture.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/battle/spawn/SpawnPlan.h"
#include "game/battle/spawn/SpawnerSystems.h"
#include "game/protocol/BattleSpawn.h"

namespace BattleTest {
namespace {

using namespace Battle::Spawn;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SpawnerSystemsTest : public SpawnFixture {
protected:
    // Joins the recorded kind and unit ID in the order the units were made, for example
    // "user:TANK", so that one ElementsAre checks the team, the unit and the order together.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> out;
        for (const Made& m : made) out.push_back(m.kind + ":" + m.unitID);
        return out;
    }
};

// The two spawners differ in cool time, 2.0 against 0. After one run the user spawner holds back
// while the enemy spawner is due again at once.
TEST_F(SpawnerSystemsTest, ASpawnerFiresOncePerRunAndKeepsItsOvershoot) {
    auto& step = Step("ArenaBattle");
    Add(MakeUnitSpawnerSystem(step));
    BattleEntity* user = Spawner(TeamType::User, 1.5f, 2.0f);
    BattleEntity* enemy = Spawner(TeamType::Enemy, 14.5f, 0.0f);
    user->ReplaceBattleUnitSpawnList({Request(kTank, false, 500), Request(kMage)});
    enemy->ReplaceBattleUnitSpawnList({Request(kMonster, false, 500), Request(kMonster), Request(kMonster)});
    // The spawner starts 0.3 overdue. Firing adds the cool time to the timer, -0.3 + 2.0 = 1.7;
    // setting the timer to the cool time would give 2.0 and lose the 0.3.
    user->AddTimer(-0.3f);
    enemy->AddTimer(0.0f);
    Run();
    EXPECT_FLOAT_EQ(user->timer().Value, 1.7f) << "the time below 0 is carried over";
    EXPECT_EQ(user->battleUnitSpawnList().List.size(), 1u);
    EXPECT_THAT(Kinds(), ElementsAre("user:TANK", "enemy:MONSTER"));
    EXPECT_EQ(Units(TeamType::User)[0]->battleCurHP().Value, 500) << "a user request's custom HP";
    EXPECT_EQ(Units(TeamType::Enemy)[0]->battleCurHP().Value, 1000) << "an enemy never takes it";
    // A cool time of 0 spawns one unit per run; a timer above 0 holds.
    Run();
    // Only the spawner system was added, so nothing counts the timers down between runs. The user
    // timer still stands at 1.7 and holds its MAGE, while the enemy timer is 0 + 0 and is due
    // again.
    EXPECT_THAT(Kinds(), ElementsAre("user:TANK", "enemy:MONSTER", "enemy:MONSTER"));
    // With the timer set to 0 by hand, the first of the three runs releases the MAGE and the last
    // MONSTER, which makes 3 + 2 = 5 units. The other two runs meet empty lists and make nothing.
    user->ReplaceTimer(0.0f);
    Run(3);
    EXPECT_EQ(made.size(), 5u);
    EXPECT_TRUE(user->battleUnitSpawnList().List.empty());
    EXPECT_FALSE(Units(TeamType::User).empty());
    // An inactive spawner (no Timer) never fires.
    enemy->RemoveTimer();
    // The list is filled again, so the missing Timer is the one thing left that can hold this
    // spawner back.
    enemy->ReplaceBattleUnitSpawnList({Request(kMonster)});
    Run();
    EXPECT_EQ(made.size(), 5u);
}

TEST_F(SpawnerSystemsTest, InTheStepTreeThePartyEntersOneCoolTimeApartWithTheOvershootKept) {
    std::vector<std::int32_t> party;
    for (const char* gd : {kTank, kMage, kTank}) party.push_back(MakeWorldUnit(gd)->id().Value);
    // The party has to exist before the tree first steps, because the spawner's list is written
    // from it in that step.
    MakeWorldParty("MainBattle", party);
    auto& tree = Tree("MainBattle");
    // The step of 0.25 does not divide the cool time of 0.625. That leaves a remainder at each
    // countdown and makes a lost overshoot visible in the step numbers.
    manager.ReplaceBtlMgrDeltaTime(0.25f, 0.25f);
    // The spawner's arrival writes its list; activation starts its countdown.
    BattleEntity* user = Spawner(TeamType::User, 1.5f, 0.625f);
    ASSERT_TRUE(tree.Step());
    ASSERT_EQ(user->battleUnitSpawnList().List.size(), 3u);
    EXPECT_TRUE(made.empty());
    // The first step only wrote the list, since a spawner without a Timer does not fire. Adding
    // the Timer at 0 makes the first unit due in step 1 of the loop below.
    user->AddTimer(0.0f);
    std::vector<int> spawnSteps;
    // Step 4 sets the timer to -0.125 + 0.625 = 0.5, which two steps bring to 0, so step 6 fires.
    // If the overshoot were dropped, the third unit would come in step 7, so the loop runs that
    // far to show it.
    for (int step = 1; step <= 7; ++step) {
        // Comparing the count before and after notes a step once, however many units it made.
        const std::size_t before = made.size();
        ASSERT_TRUE(tree.Step()) << step;
        if (made.size() > before) spawnSteps.push_back(step);
    }
    // 0.625 - 3 x 0.25 = -0.125 at the end of step 3; step 4 fires and keeps the 0.125, so
    // the third unit comes two steps later, not three.
    EXPECT_THAT(spawnSteps, ElementsAre(1, 4, 6));
    EXPECT_EQ(made[1].worldEid, party[1]);
}

TEST_F(SpawnerSystemsTest, InTheStepTreeAWaveOfGroupsEntersGroupByGroup) {
    const std::vector<std::int32_t> ids = {MakeWorldUnit(kMonster)->id().Value, MakeWorldUnit(kMonster)->id().Value,
                                           MakeWorldUnit(kBoss)->id().Value};
    // Group 0 has two monsters and a unitGap of 0.5. Group 1 lists no unit of its own, so the boss
    // is its single member. The groupGap between them is 5.0.
    manager.ReplaceBtlMgrWave(1, 1, std::make_shared<ZR::Res::WaveSpawn>(ZR::Res::WaveSpawn(
                                        1, {ZR::Res::GroupSpawnBase(0, {"MONSTER", "MONSTER"}, 1, 1, 1, 1, 0, 0, 0.5f),
                                            ZR::Res::GroupSpawnBase(1, {}, 1, 1, 1, 1, 0, 0, 1.0f)},
                                        5.0f, "BOSS", 3, 1, 1, 1)));
    auto& tree = Tree("MainBattle");
    manager.ReplaceBtlMgrDeltaTime(0.25f, 0.25f);
    BattleEntity* enemy = Spawner(TeamType::Enemy, 14.5f, 1.0f);
    // The World ids and the left counts run parallel to the wave's groups and must agree with
    // them: two monsters make {ids[0], ids[1]} and 2, the boss alone makes {ids[2]} and 1.
    enemy->AddBattleEnemyGroupSpawnerGroupWorldEids(std::vector<std::vector<std::int32_t>>{{ids[0], ids[1]}, {ids[2]}});
    enemy->AddBattleEnemyGroupUnitLeftCount(std::vector<std::int32_t>{2, 1});
    // A wait of 9 cannot run out in one step of 0.25. Group 0 entering in step 1 therefore comes
    // from the activation and not from this countdown.
    enemy->AddBattleTimerGroupEnemySpawnListGen(9.0f);
    // One step passes while the spawner is still inactive, before the numbered steps begin. Combat
    // then starts on a tree that has already run.
    ASSERT_TRUE(tree.Step());
    battle.LogicService()->ActivateSpawner(*enemy);  // combat begins
    std::vector<int> spawnSteps;
    // Step numbers go on from one call to the next, so the later call adds to the same record. A
    // failed ASSERT_TRUE leaves this lambda only, not the test.
    auto run = [&](int from, int to) {
        for (int step = from; step <= to; ++step) {
            const std::size_t before = made.size();
            ASSERT_TRUE(tree.Step()) << step;
            if (made.size() > before) spawnSteps.push_back(step);
        }
    };
    // Group 0 is written and its first unit enters in the step combat begins; the second
    // follows unitGap later, and the next group would wait groupGap.
    run(1, 3);
    // The unitGap of 0.5 is two steps of 0.25, which puts the second monster in step 3. That
    // empties the list and sets the group timer to 5.0 in the same step.
    EXPECT_THAT(spawnSteps, ElementsAre(1, 3));
    EXPECT_FLOAT_EQ(enemy->battleTimerGroupEnemySpawnListGen().Value, 5.0f) << "counted down from the next step on";
    // The group is wiped out: the next group is written in the next step and its boss enters.
    for (BattleEntity* u : Units(TeamType::Enemy)) {
        u->AddBattleTimerUnitDeadDelay(3.0f);  // as the Dead state's entry leaves it
        u->isBattleUnitStateDead(true);
    }
    // Step 4 counts the two deaths, 2 - 2 = 0, and makes the next group due; step 5 writes it and
    // releases the boss. Waiting out the groupGap would take 5.0 / 0.25 = 20 steps, so the
    // wipe-out is what brings the boss in.
    run(4, 5);
    EXPECT_THAT(spawnSteps, ElementsAre(1, 3, 5));
    EXPECT_TRUE(made.back().isBoss);
    EXPECT_EQ(made.back().worldEid, ids[2]);
    EXPECT_EQ(enemy->battleSpawnerSpawnGroupIndex().Value, 1);
}

TEST_F(SpawnerSystemsTest, TheLastUserUnitTriggersTheFirstEntrySkillOnce) {
    // The loop skill differs from the two entry skills by its triggerInterval of 5, which the
    // entry skills leave unset. That is what the system has to tell them apart by.
    GameData::JsonObject::GlobalSkill loop, entry, second;
    loop.id = "GS_LOOP";
    loop.triggerInterval = 5;
    entry.id = "GS_ENTRY";
    entry.effectDelay = 1.5f;
    second.id = "GS_ENTRY_2";
    // The order of creation matters. The loop skill comes first and has to be passed over, then
    // GS_ENTRY has to win over GS_ENTRY_2. The enemy's own instance of GS_ENTRY must stay
    // untriggered.
    for (auto* skill : {&loop, &entry, &second}) battle.CreateEntity()->AddBattleGlobalSkillInst(skill, TeamType::User);
    battle.CreateEntity()->AddBattleGlobalSkillInst(&entry, TeamType::Enemy);
    auto& step = Step("MainBattle");
    // Run on its own, without the step's cleanup, so the one-step event can be seen.
    auto& spawnerSystem = dynamic_cast<Ecs::IExecuteSystem&>(Add(MakeUserUnitSpawnerSystem(step)));
    BattleEntity* user = Spawner(TeamType::User, 1.5f, 0.0f);
    user->ReplaceBattleUnitSpawnList({Request(kTank), Request(kMage)});
    user->AddTimer(0.0f);
    // Both lambdas read their group afresh at each call, so they can be used before and after an
    // Execute.
    auto triggered = [this] { return battle.GetGroup(BattleMatcher::BattleGlobalSkillTriggered()).GetEntities(); };
    auto events = [this] { return battle.GetGroup(BattleMatcher::BattleEventGlobalSkillTriggered()).GetEntities(); };
    spawnerSystem.Execute();
    EXPECT_TRUE(triggered().empty()) << "not before the last unit";
    user->ReplaceTimer(0.0f);
    spawnerSystem.Execute();
    ASSERT_EQ(triggered().size(), 1u) << "only the first entry-type skill of the user team";
    EXPECT_EQ(triggered()[0]->battleGlobalSkillTriggered().GlobalSkill, &entry);
    EXPECT_EQ(triggered()[0]->battleGlobalSkillTriggered().Team, TeamType::User);
    // The delay before the effect is taken from the skill's effectDelay of 1.5.
    EXPECT_FLOAT_EQ(triggered()[0]->battleTimerGlobalSkillPreDelay().Value, 1.5f);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0]->battleEventGlobalSkillTriggered().SkillID, "GS_ENTRY");
    // The event is marked destroyed in the same Execute that makes it. It can still be found here
    // because the cleanup that Run performs has not taken place.
    EXPECT_TRUE(events()[0]->isBattleDestroyed()) << "a one-step event for the views";
}

TEST_F(SpawnerSystemsTest, GroupEnemiesCarryTheirGroupAndTheBossIsPublished) {
    auto wave = std::make_shared<ZR::Res::WaveSpawn>();
    wave->groupGap = 5.0f;
    // Three default groups are enough, since the spawner is tested for how many groups there are
    // and for the groupGap. Index 1 has a successor and index 2 has none.
    wave->groups.resize(3);
    manager.ReplaceBtlMgrWave(1, 1, wave);
    auto& step = Step("MainBattle");
    Add(MakeGroupEnemyUnitSpawnerSystem(step));
    BattleEntity* enemy = Spawner(TeamType::Enemy, 14.5f, 1.0f);
    enemy->AddBattleSpawnerSpawnGroupIndex(1);
    enemy->AddBattleEnemyGroupSpawnerGroupWorldEids(std::vector<std::vector<std::int32_t>>{{1}, {2, 3}, {4}});
    enemy->AddBattleTimerGroupEnemySpawnListGen(0.0f);
    // The boss stands second, so the first run can show that an ordinary unit publishes nothing
    // and leaves the group timer alone while the queue still holds a unit.
    enemy->ReplaceBattleUnitSpawnList({Request(kMonster), Request(kBoss, true, 500)});
    enemy->AddTimer(0.0f);
    Run();
    EXPECT_FALSE(manager.hasBtlMgrStageBossAppeared());
    EXPECT_EQ(Units(TeamType::Enemy)[0]->battleUnitSpawnGroupIndex().Value, 1);
    EXPECT_FLOAT_EQ(enemy->battleTimerGroupEnemySpawnListGen().Value, 0.0f) << "the group is not empty yet";
    // The first shot set the timer to the cool time of 1.0 and no added system counts it down, so
    // it is made due by hand.
    enemy->ReplaceTimer(0.0f);
    Run();
    BattleEntity* boss = Units(TeamType::Enemy)[1];
    EXPECT_TRUE(made[1].isBoss);
    EXPECT_EQ(manager.btlMgrStageBossAppeared().bossUnitEid, boss->id().Value);
    // The boss's request asked for 500 HP. A boss, like any other enemy here, keeps its 1000.
    EXPECT_EQ(boss->battleCurHP().Value, 1000);
    EXPECT_FLOAT_EQ(enemy->battleTimerGroupEnemySpawnListGen().Value, 5.0f) << "the next group follows after groupGap";
    // After the last group no timer is set.
    enemy->ReplaceBattleSpawnerSpawnGroupIndex(2);
    // The value -1 is neither 0 nor the groupGap of 5, so a write by the system would show. Index
    // 2 is the last of the three groups.
    enemy->ReplaceBattleTimerGroupEnemySpawnListGen(-1.0f);
    enemy->ReplaceBattleUnitSpawnList({Request(kMonster)});
    enemy->ReplaceTimer(0.0f);
    Run();
    EXPECT_FLOAT_EQ(enemy->battleTimerGroupEnemySpawnListGen().Value, -1.0f);
}

TEST_F(SpawnerSystemsTest, ARoomSpawnerReleasesItsLineUpWithoutGroupsOrBoosts) {
    auto& step = Step("RoomBattle");
    Add(MakeRoomEnemyUnitSpawnerNormalSystem(step));
    BattleEntity* enemy = Spawner(TeamType::Enemy, 14.5f, 2.0f);
    // The speed boost and the group index are put on the spawner only to show that this system
    // passes neither of them on to the unit.
    enemy->AddBattleUnitSpawnerSpeedBoost(3.0f);
    enemy->AddBattleSpawnerSpawnGroupIndex(4);
    enemy->ReplaceBattleUnitSpawnList({Request(kBoss, true, 500), Request(kMonster)});
    enemy->AddTimer(-0.5f);
    Run();
    BattleEntity* boss = Units(TeamType::Enemy).at(0);
    EXPECT_EQ(manager.btlMgrStageBossAppeared().bossUnitEid, boss->id().Value);
    EXPECT_FALSE(boss->hasBattleUnitSpawnGroupIndex());
    EXPECT_FALSE(boss->hasBattleUnitInitialMoveSpeedBoost()) << "made straight by the entity service";
    EXPECT_EQ(boss->battleCurHP().Value, 1000);
    // The overshoot is kept here as well: -0.5 + 2.0 = 1.5.
    EXPECT_FLOAT_EQ(enemy->timer().Value, 1.5f);
    EXPECT_EQ(enemy->battleUnitSpawnList().List.size(), 1u);
}

TEST_F(SpawnerSystemsTest, ARainedUnitLandsBetweenTheSpawnColumnsOnlyWithItsAppearMotion) {
    auto& step = Step("RoomBattle");
    Add(MakeRoomEnemyUnitSpawnerSlimeRainSystem(step));
    // This spawner has no list and no Timer and releases nothing. It is needed for its column,
    // which bounds the landing range on the left.
    Spawner(TeamType::User, -8.0f, 1.0f);
    BattleEntity* enemy = Spawner(TeamType::Enemy, 8.0f, 0.0f);
    auto falling = Request("FALLER");
    // The x of 3 is given so that its replacement by the draw can be seen, while the y of 2.5 has
    // to survive.
    falling.GenPos = {3.0f, 2.5f};
    enemy->ReplaceBattleUnitSpawnList({Request(kMonster), falling, Request(kBoss, true)});
    enemy->AddTimer(0.0f);
    // The scripted value is a fraction of the range. The columns at -8 and 8 give a range that
    // stops 2 short of each, so the draw is -6 + 0.25 x 12 = -3.
    random.Script({0.25f});
    Run(3);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_FLOAT_EQ(made[0].pos.x, 0.0f) << "no appear motion: the request's own position";
    EXPECT_FLOAT_EQ(made[1].pos.x, -3.0f) << "drawn in [-6, 6]";
    EXPECT_FLOAT_EQ(made[1].pos.y, 2.5f);
    // One draw for three units: a unit without an appear motion takes nothing from the battle's
    // stream, which would otherwise shift the draws that follow.
    ASSERT_EQ(random.draws.size(), 1u);
    EXPECT_EQ(random.draws[0].args, (std::vector<double>{-6.0, 6.0}));
    EXPECT_EQ(manager.btlMgrStageBossAppeared().bossUnitEid, Units(TeamType::Enemy).at(2)->id().Value);
}

TEST_F(SpawnerSystemsTest, AWaveQueueIsTheEnemyPartyWithItsBossFirst) {
    auto& step = Step("EclipseBattle");
    Add(MakeRoomTypeBattleEnemyUnitSpawnListGenSystem(step));
    manager.ReplaceBtlMgrPartyType(GameEnums::PartyType::Eclipse);
    auto plan = std::make_shared<ZR::Res::BattleSpawn>();
    plan->waveSpawns = {ZR::Res::WaveSpawn(1, {ZR::Res::GroupSpawnBase(0, {kMonster}, 1, 0, 1, 1, 0, 0, 1)}, 1, kBoss, 1, 0, 1, 1)};
    manager.ReplaceBtlMgrRoomInfo("ROOM", 0, 0, plan);
    manager.ReplaceBtlMgrWave(-1, 1, std::make_shared<ZR::Res::WaveSpawn>(plan->waveSpawns[0]));
    WorldEntity* party = contexts.world().CreateEntity();
    party->AddWorldPartyID("Eclipse");
    party->isWorldPartyEnemy(true);
    // The -1 stands for an empty place between the boss and the monster. Skipping it moves the
    // monster up to queue[1], which must still carry ids[2].
    const std::vector<std::int32_t> ids = {MakeWorldUnit(kBoss)->id().Value, -1, MakeWorldUnit(kMonster)->id().Value};
    party->AddWorldPartyUnitEids(ids);
    BattleEntity* enemy = Spawner(TeamType::Enemy, 14.5f, 1.0f);
    Spawner(TeamType::User, 1.5f, 1.0f);
    Run();
    const auto& queue = enemy->battleUnitSpawnList().List;
    ASSERT_EQ(queue.size(), 2u) << "an empty place is skipped";
    EXPECT_EQ(queue[0].WorldEid, ids[0]);
    EXPECT_TRUE(queue[0].IsBoss);
    EXPECT_EQ(queue[1].WorldEid, ids[2]);
    EXPECT_FALSE(queue[1].IsBoss);
    EXPECT_EQ(queue[1].CustomHP, -1);
}

TEST_F(SpawnerSystemsTest, TheNextGroupStartsWhenTheCurrentOneIsWipedOut) {
    struct Case {
        const char* what;
        const char* battleName;
        std::int32_t cur;
        // Units left in each group before the death. The length of this list also sets how many
        // groups the spawner has.
        std::vector<std::int32_t> left;
        // The group of the unit that dies. It is used as an index into left, so it must lie within
        // that list.
        std::int32_t deadGroup;
        bool starts;
    };
    // The death is counted first and the result is then judged. In the first case group 1 goes
    // from 1 to 0 and group 2 may start. In the second case group 0 reaches 0, but the current
    // group is 1, so nothing starts. In a clash the first group needs to fall only to one: 2 - 1 =
    // 1 starts the next, 3 - 1 = 2 does not.
    const Case cases[] = {
        {"the current group is wiped out", "MainBattle", 1, {0, 1, 2}, 1, true},
        {"a unit of an older group dies", "MainBattle", 1, {1, 2, 2}, 0, false},
        {"the last group is wiped out", "MainBattle", 2, {0, 0, 1}, 2, false},
        {"clash: one unit of the first group still stands", "ClashBattle", 0, {2, 3}, 0, true},
        {"clash: two still stand", "ClashBattle", 0, {3, 3}, 0, false},
        {"clash: later groups start on a wipe-out", "ClashBattle", 1, {0, 1, 2}, 1, true},
        {"clash with one group has nothing to start", "ClashBattle", 0, {2}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The assembly is built anew for each case because the rule for the first group depends on
        // the battle name.
        Battle::Assembly assembly(AssemblyEnv(c.battleName));
        Battle::Systems::StepContext step = assembly.StepContext();
        auto system = MakeStartNextEnemyGroupSpawnSystem(step);
        auto& reactive = dynamic_cast<Ecs::IReactiveSystem&>(*system);
        // This system does not go through Add, so it is activated by hand. That happens before the
        // unit dies, so that the change to the dead state is collected for Execute.
        reactive.Activate();
        BattleEntity* enemy = Spawner(TeamType::Enemy, 14.5f, 1.0f);
        enemy->AddBattleSpawnerSpawnGroupIndex(c.cur);
        enemy->AddBattleEnemyGroupSpawnerGroupWorldEids(std::vector<std::vector<std::int32_t>>(c.left.size()));
        enemy->AddBattleEnemyGroupUnitLeftCount(c.left);
        // A wait of 4 is far from due. A started group shows as 0 and an untouched one as 4.
        enemy->AddBattleTimerGroupEnemySpawnListGen(4.0f);
        BattleEntity* dead = MakeUnit({.team = TeamType::Enemy});
        dead->AddBattleUnitSpawnGroupIndex(c.deadGroup);
        dead->isBattleUnitStateDead(true);
        reactive.Execute();
        std::vector<std::int32_t> expected = c.left;
        expected[static_cast<std::size_t>(c.deadGroup)] -= 1;
        EXPECT_EQ(enemy->battleEnemyGroupUnitLeftCount().Value, expected);
        EXPECT_FLOAT_EQ(enemy->battleTimerGroupEnemySpawnListGen().Value, c.starts ? 0.0f : 4.0f);
        // The system is switched off before its entities go. Both are destroyed so that the next
        // case finds a single enemy spawner and no earlier death.
        reactive.Deactivate();
        enemy->Destroy();
        dead->Destroy();
    }
}

TEST_F(SpawnerSystemsTest, TheGroupListGeneratorWritesEachGroupAndMarksTheBossLast) {
    auto wave = std::make_shared<ZR::Res::WaveSpawn>(ZR::Res::WaveSpawn(
        1, {ZR::Res::GroupSpawnBase(0, {"MONSTER", "MONSTER", "MONSTER"}, 1, 1, 1, 1, 0, 0, 0.5f),
            ZR::Res::GroupSpawnBase(1, {"MONSTER", "MONSTER"}, 1, 1, 1, 1, 0, 0, 0.75f)},
        5.0f, "BOSS", 3, 1, 1, 1));
    manager.ReplaceBtlMgrWave(1, 1, wave);
    auto& step = Step("MainBattle");
    Add(MakeGroupEnemyUnitSpawnListGenSystem(step));
    BattleEntity* enemy = Spawner(TeamType::Enemy, 14.5f, 1.0f);
    // The ids are plain numbers without World units behind them. The second group has three ids
    // for two listed monsters, because the boss takes the last place.
    enemy->AddBattleEnemyGroupSpawnerGroupWorldEids(std::vector<std::vector<std::int32_t>>{{11, 12, 13}, {21, 22, 23}});
    enemy->AddTimer(0.0f);
    // The group timer is due and the spawner has no group index yet, which makes this the first
    // group, index 0.
    enemy->AddBattleTimerGroupEnemySpawnListGen(0.0f);
    Run();
    EXPECT_EQ(enemy->battleSpawnerSpawnGroupIndex().Value, 0);
    // The cool time of 1.0 given to the spawner is replaced by the group's own unit gap, so each
    // group enters at its own pace.
    EXPECT_FLOAT_EQ(enemy->battleUnitSpawner().CoolTime, 0.5f);
    const auto& first = enemy->battleUnitSpawnList().List;
    ASSERT_EQ(first.size(), 3u);
    EXPECT_FLOAT_EQ(first[2].GenPos.x, 14.5f - 2.0f) << "the third formation offset (-2, -1)";
    // The 1.88 is the middle of the default band from 0.88 to 2.88, so an offset of -1 puts the
    // unit on the band's lower edge.
    EXPECT_FLOAT_EQ(first[2].GenPos.y, 1.88f - 1.0f);
    EXPECT_FALSE(first[2].IsBoss);
    enemy->ReplaceBattleTimerGroupEnemySpawnListGen(0.0f);
    Run();
    // The list is fetched again because the run in between has written a new one for the second
    // group.
    const auto& second = enemy->battleUnitSpawnList().List;
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[2].WorldEid, 23);
    EXPECT_TRUE(second[2].IsBoss);
    EXPECT_FALSE(second[1].IsBoss);
    EXPECT_FLOAT_EQ(enemy->battleUnitSpawner().CoolTime, 0.75f);
}

TEST_F(SpawnerSystemsTest, APlanWithMoreUnitsThanSpawnPositionsIsRefused) {
    std::vector<std::string> ten(10, "MONSTER");
    std::vector<std::string> nine(9, "MONSTER");
    const ZR::Res::WaveSpawn tooMany(2, {ZR::Res::GroupSpawnBase(0, ten, 1, 1, 1, 1, 0, 0, 1)}, 1, "", 0, 0, 1, 1);
    // Nine listed units would fit, but the boss joins the group as a tenth.
    const ZR::Res::WaveSpawn bossTooMany(3, {ZR::Res::GroupSpawnBase(0, nine, 1, 1, 1, 1, 0, 0, 1)}, 1, "BOSS", 1, 1, 1, 1);
    // Nine units without a boss fill the nine places exactly, so the limit itself is still
    // allowed.
    const ZR::Res::WaveSpawn fits(1, {ZR::Res::GroupSpawnBase(0, nine, 1, 1, 1, 1, 0, 0, 1)}, 1, "", 0, 0, 1, 1);
    EXPECT_NO_THROW(CheckWaveFitsFormation(fits, 9));
    // The exception is caught by hand because its text is checked too: it has to name the wave,
    // the group and the count with the boss included.
    try {
        CheckWaveFitsFormation(bossTooMany, 9);
        ADD_FAILURE() << "a boss over the ninth place is refused";
    } catch (const ZRException& e) {
        EXPECT_THAT(e.what(), HasSubstr("wave 3 group 0 holds 10 units with its boss"));
    }
    ZR::Res::BattleSpawn plan;
    // The wave that fits comes first, so the check has to go on past it to refuse the plan.
    plan.waveSpawns = {fits, tooMany};
    EXPECT_THROW(CheckPlanFitsFormation(plan, 9), ZRException);

    // In a battle: the generator refuses the wave before any queue is written, and the step
    // tree turns that into a stopped battle, not a crash.
    manager.ReplaceBtlMgrWave(1, 2, std::make_shared<ZR::Res::WaveSpawn>(tooMany));
    auto& step = Step("MainBattle");
    Add(MakeGroupEnemyUnitSpawnListGenSystem(step));
    BattleEntity* enemy = Spawner(TeamType::Enemy, 14.5f, 1.0f);
    enemy->AddBattleEnemyGroupSpawnerGroupWorldEids(
        std::vector<std::vector<std::int32_t>>{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
    enemy->AddTimer(0.0f);
    enemy->AddBattleTimerGroupEnemySpawnListGen(0.0f);
    // The fixture's Run calls the system directly, without the step tree around it, so the
    // exception reaches the test.
    EXPECT_THROW(Run(), ZRException);
    EXPECT_TRUE(enemy->battleUnitSpawnList().List.empty());
    // No group index means that the refusal came before the spawner was moved on to its first
    // group.
    EXPECT_FALSE(enemy->hasBattleSpawnerSpawnGroupIndex());
}

// Three enemy columns, each with a one-unit endless list, in a battle already in combat with no
// enemy counted as entered, so that the first run can begin a cycle.
class IdleSpawnTest : public SpawnerSystemsTest {
protected:
    IdleSpawnTest() {
        manager.CreateEntity()->isBtlMgrState(true);
        manager.btlMgrStateEntity()->isBtlMgrStateCombat(true);
        manager.ReplaceBtlMgrUnitEnteredCount({{TeamType::User, 0}, {TeamType::Enemy, 0}});
        auto& step = Step("IdleBattle");
        // Systems run in the order added. The control has to come first, so that the spawner it
        // starts can fire in the same run.
        Add(MakeIdleBattleEnemySpawnerControlSystem(step));
        Add(MakeIdleBattleUnitSpawnerSystem(step));
        for (float x : {14.5f, 16.0f, 17.5f}) {
            BattleEntity* s = Spawner(TeamType::Enemy, x, 1.5f, x == 14.5f);
            s->ReplaceBattleUnitSpawnList({Request(kMonster)});
            // The endless list is taken from the spawn list just written, so the line above has to
            // come first. It is what the spawner refills from after firing.
            s->AddBattleEndlessSpawner(s->battleUnitSpawnList().List);
            enemies.push_back(s);
        }
    }
    // In column order: index 0 is the default spawner at 14.5, followed by 16.0 and 17.5.
    std::vector<BattleEntity*> enemies;
};

TEST_F(IdleSpawnTest, ACycleStartsAtTheDefaultColumnAndDrawsEachNextColumnAmongTheOthers) {
    // A fraction of 0.9 over the two candidates gives 0.9 x 2 = 1.8, cut to index 1. With the
    // spawner that fired left out, that is enemies[2].
    random.Script({0.9f});  // the second of the two others
    // The control runs before the spawner: the cycle starts (the asset's default count of 10
    // written in advance) and the default column fires in the same step.
    Run();
    EXPECT_EQ(manager.btlMgrUnitEnteredCount().Value.at(TeamType::Enemy), 10);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FLOAT_EQ(made[0].pos.x, 0.0f) << "at the request's position";
    EXPECT_EQ(enemies[0]->battleUnitSpawnedCount().Value, 1);
    EXPECT_FALSE(enemies[0]->hasTimer()) << "the spawner that fired stops";
    ASSERT_EQ(random.draws.size(), 1u);
    EXPECT_EQ(random.draws[0].key, "IdleBattle") << "the battle's stream picks the column";
    EXPECT_THAT(random.draws[0].args, ElementsAre(0, 2)) << "among the two others";
    BattleEntity* next = enemies[2];
    EXPECT_FALSE(enemies[1]->hasTimer());
    EXPECT_FLOAT_EQ(next->timer().Value, 1.5f) << "one cool time later";
    EXPECT_EQ(enemies[0]->battleUnitSpawnList().List.size(), 1u) << "the endless list refills";
    // The same World unit is still on the field: the next spawner waits untouched.
    next->ReplaceTimer(0.0f);
    // The spawner is due and its list is not empty, so only the unit already standing can hold it
    // back. While it waits it neither adds a cool time nor draws a column.
    next->ReplaceBattleUnitSpawnList({Battle::UnitSpawnData(made[0].worldEid, false, {}, -1)});
    Run();
    EXPECT_EQ(made.size(), 1u);
    EXPECT_FLOAT_EQ(next->timer().Value, 0.0f);
    EXPECT_EQ(random.draws.size(), 1u);
}

TEST_F(IdleSpawnTest, WithOneSpawnerTheCycleGoesOnAtItsOwnColumn) {
    enemies[1]->Destroy();
    enemies[2]->Destroy();
    // The first run fires and, with no other column to choose from, sets the next countdown on the
    // same spawner without a draw. The second run finds 1.5 on the timer and makes nothing.
    Run(2);
    EXPECT_EQ(made.size(), 1u);
    EXPECT_TRUE(random.draws.empty());
    EXPECT_FLOAT_EQ(enemies[0]->timer().Value, 1.5f);
    // A new cycle begins only once the enemies entered are gone.
    enemies[0]->RemoveTimer();
    Run();
    EXPECT_FALSE(enemies[0]->hasTimer());
    // The count written in advance at the start of the cycle is what blocked the run above.
    // Setting it back to 0 stands for the enemies being gone.
    manager.ReplaceBtlMgrUnitEnteredCount({{TeamType::Enemy, 0}});
    Run();
    EXPECT_TRUE(enemies[0]->hasTimer());
    // The new cycle resets the number spawned to 0. It stays there in this run, because the World
    // unit in the refilled list is still on the field.
    EXPECT_EQ(enemies[0]->battleUnitSpawnedCount().Value, 0);
}

TEST_F(SpawnerSystemsTest, TestBattleUnitsCopyTheirWorldUnitsSwitches) {
    auto& step = Step("TestBattle");
    Add(MakeTestBattleUnitSpawnerSystem(step));
    BattleEntity* user = Spawner(TeamType::User, 1.5f, 0.0f);
    Battle::UnitSpawnData frozen = Request(kTank);
    WorldEntity* w = ContextsExtensions::GetEntityWithId(contexts.world(), frozen.WorldEid);
    // Two of the three switches are set and the normal attack is left alone, so a switch copied to
    // the wrong place would show.
    w->isWorldUnitTestBattleMoveForbidden(true);
    w->isWorldUnitTestBattleActiveSkillForbidden(true);
    user->ReplaceBattleUnitSpawnList({frozen});
    user->AddTimer(0.0f);
    Run();
    BattleEntity* unit = Units(TeamType::User).at(0);
    EXPECT_TRUE(unit->isBattleTestUnitFreezeMove());
    EXPECT_FALSE(unit->isBattleTestUnitFreezeNormalAttack());
    EXPECT_TRUE(unit->isBattleTestUnitFreezeSkillAttack());
    EXPECT_FALSE(unit->isBattleUnitScarecrowType());
    // A unit forbidden to move still has its Speed; the scarecrow below has none.
    EXPECT_TRUE(unit->hasSpeed());
    // The scarecrow stands still and attacks on its row's attack delay.
    auto* row = const_cast<GameData::JsonObject::Unit*>(GD(kMonster));
    // The request is made while the row still has its usual id. The id is changed afterwards,
    // before the run that makes the unit.
    Battle::UnitSpawnData scarecrow = Request(kMonster);
    row->id = "MON_TEST_SCARECROW";
    BattleEntity* enemy = Spawner(TeamType::Enemy, 14.5f, 0.0f);
    enemy->ReplaceBattleUnitSpawnList({scarecrow});
    enemy->AddTimer(0.0f);
    Run();
    BattleEntity* target = Units(TeamType::Enemy).at(0);
    EXPECT_TRUE(target->isBattleUnitScarecrowType());
    EXPECT_FALSE(target->hasSpeed());
    EXPECT_FLOAT_EQ(target->battleTimerUnitAtkDelay().Value, 1.0f);
    // The row was edited in place through the const_cast, so its id is put back for whatever reads
    // the row next.
    row->id = kMonster;
}

}  // namespace
}  // namespace BattleTest
