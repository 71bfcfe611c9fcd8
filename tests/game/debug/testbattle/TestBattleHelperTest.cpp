// The test battle's units: the user team's five slots (the first free one, the toast past them),
// the spawner queue and its timer, the spawn switches and upper passive level, a team's removal,
// and the restart's ids in slot order coming back at level 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contexts/BattleEntity.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/debug/testbattle/TestBattleHelper.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/world/WorldInstService.h"
#include "game/world/support/WorldRig.h"

namespace {

using Debug::TestBattle::HelperEnv;
using Debug::TestBattle::TestBattleHelper;
using GameEnums::TeamType;

// The rig holds a World with a user and an enemy test party, a battle context with one spawner for
// each team, and the environment through which the helper reaches them. The environment's
// callbacks record their calls in the rig's counters and lists, and tests read the outcome there,
// in the party slots and in the spawners' queues. The environment points at the rig's own members
// and its callbacks capture the rig, so a rig must stay where it was built.
struct TestBattleRig : WorldTest::WorldRig {
    TestBattleRig() : service(facade) {
        // Ids are subscribed before the parties and units are made, because party slots hold ids
        // and Unit() finds the units by them.
        ContextsIdExtensions::SubscribeId(context);
        context.ReplaceWorldWorldInstService(&service);
        // Ten empty names give the user party ten fixed slots, of which AddUnit fills the first
        // five. The enemy party has no such slots and its list grows with each unit.
        userParty = service.CreateWorldInstUserParty("TestBattle", std::vector<std::string>(10), false);
        enemyParty = service.CreateWorldInstEnemyParty("TestBattle", "");
        userSpawner = Spawner(TeamType::User, {-6, 0});
        enemySpawner = Spawner(TeamType::Enemy, {6, 0});
        env.world = &context;
        env.inst = &service;
        env.battle = &battle;
        env.partyMembersChanged = [this](WorldEntity&, TeamType team) { changed.push_back(team); };
        // Adding 1 to y makes it visible that a queued point went through this callback: the user
        // spawner at (-6, 0) queues (-6, 1).
        env.genPos = [](Battle::Vector2 at) { return Battle::Vector2{at.x, at.y + 1}; };
        // A constant spread keeps the points predictable, and the counter shows whether it was
        // drawn at all.
        env.spread = [this] {
            ++spreadDraws;
            return 0.5f;
        };
        env.toast = [this](const std::string& t) { toasts.push_back(t); };
        env.userUnitAdded = [this] { ++userAdded; };
    }
    BattleEntity* Spawner(TeamType team, Battle::Vector2 at) {
        BattleEntity* e = battle.CreateEntity();
        e->AddBattleUnitSpawner(2.0f);
        e->AddBattleTeam(team);
        e->AddPosition(at);
        // The 7 differs from the 1 that a spawn sets, so a test can tell a timer left alone from a
        // rearmed one.
        e->AddTimer(7.0f);
        return e;
    }
    std::vector<int32_t> Slots() const { return userParty->worldPartyUnitEids().Value; }
    WorldEntity* Unit(int32_t eid) { return ContextsExtensions::GetEntityWithId(context, eid); }
    std::vector<Battle::UnitSpawnData> Queue(BattleEntity* spawner) const {
        // A spawner that has had nothing queued may lack the list component, which counts as an
        // empty queue here.
        return spawner->hasBattleUnitSpawnList() ? spawner->battleUnitSpawnList().List : std::vector<Battle::UnitSpawnData>{};
    }
    // A unit of the team on the field, for the world unit of that id.
    BattleEntity* OnField(TeamType team, int32_t worldEid, bool portal = false) {
        // This makes just the battle side of a unit. It is tied to the World unit by id, and its
        // 100 HP shows afterwards whether a kill reached it.
        BattleEntity* e = battle.CreateEntity();
        e->isBattleUnit(true);
        e->isBattlePortal(portal);
        e->AddBattleTeam(team);
        e->AddBattleUnitWorldEid(worldEid);
        e->AddBattleCurHP(100);
        return e;
    }

    World::WorldInstService service;
    BattleContext battle;
    HelperEnv env;
    WorldEntity* userParty = nullptr;
    WorldEntity* enemyParty = nullptr;
    BattleEntity* userSpawner = nullptr;
    BattleEntity* enemySpawner = nullptr;
    std::vector<TeamType> changed;
    std::vector<std::string> toasts;
    int spreadDraws = 0, userAdded = 0;
};

TEST(TestBattleUserSlots, TheFirstFreeOfTheFirstFiveSlotsTakesTheUnit) {
    // In the slots -1 means empty; in the expected result it means that no slot is free.
    struct Case {
        std::vector<int32_t> slots;
        int32_t free;
    };
    const std::vector<Case> cases = {
        {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0},
        {{11, 12, -1, 13, -1, -1, -1, -1, -1, -1}, 2},  // slot 2 before slot 4
        {{11, 12, 13, 14, 15, -1, -1, -1, -1, -1}, -1},  // slot 5 is past the five
        {{11, 12, 13, 14, -1, -1, -1, -1, -1, -1}, 4},
        {{11, 12}, -1},                                  // a short list has no free slot
        {{}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(TestBattleHelper::FirstFreeUserSlot(c.slots), c.free) << ::testing::PrintToString(c.slots);
}

TEST(TestBattleUserSlots, FiveUserUnitsAreAddedAndASixthIsRefusedWithTheToastMakingNothing) {
    TestBattleRig rig;
    for (int i = 0; i < 5; ++i) TestBattleHelper::AddUnit(rig.env, TeamType::User, "U_ROYAL_TNK", 1);
    const std::vector<int32_t> five = rig.Slots();
    for (int i = 0; i < 5; ++i) {
        ASSERT_GT(five[static_cast<std::size_t>(i)], 0) << "slot " << i;
        EXPECT_EQ(rig.Unit(five[static_cast<std::size_t>(i)])->worldUnitBodyLevel().Value, 1);
    }
    EXPECT_EQ(five[5], -1);
    EXPECT_EQ(rig.userAdded, 5);
    EXPECT_TRUE(rig.toasts.empty());
    // Queued at the user spawner at its spawn point, without spread and without touching its timer.
    ASSERT_EQ(rig.Queue(rig.userSpawner).size(), 5u);
    // The queue names the World unit by the same id the party slot holds, which ties the spawn to
    // the unit just made.
    EXPECT_EQ(rig.Queue(rig.userSpawner)[0].WorldEid, five[0]);
    EXPECT_EQ(rig.Queue(rig.userSpawner)[0].GenPos, (Battle::Vector2{-6, 1}));
    EXPECT_EQ(rig.Queue(rig.userSpawner)[0].CustomHP, -1);
    EXPECT_EQ(rig.spreadDraws, 0);
    EXPECT_EQ(rig.userSpawner->timer().Value, 7.0f);

    // Counted before the sixth add, so a unit created ahead of the slot check would show as a
    // higher count.
    const std::size_t entities = rig.context.GetEntities().size();
    TestBattleHelper::AddUnit(rig.env, TeamType::User, "U_ROYAL_TNK", 1);
    EXPECT_EQ(rig.toasts, std::vector<std::string>{"아군 유닛은 5기까지 추가 가능합니다."});
    EXPECT_EQ(rig.context.GetEntities().size(), entities) << "a refused unit is not made";
    EXPECT_EQ(rig.Slots(), five);
    EXPECT_EQ(rig.userAdded, 5);
    EXPECT_EQ(rig.Queue(rig.userSpawner).size(), 5u);
}

TEST(TestBattleUserSlots, AnEmptiedSlotIsFilledFirstAndAnUnknownUnitFillsNone) {
    TestBattleRig rig;
    for (int i = 0; i < 5; ++i) TestBattleHelper::AddUnit(rig.env, TeamType::User, "U_ROYAL_TNK", 1);
    std::vector<int32_t> slots = rig.Slots();
    // Two holes are made so that the choice shows: the new unit must take slot 2 and leave slot 4
    // empty.
    slots[2] = -1;
    slots[4] = -1;
    rig.userParty->ReplaceWorldPartyUnitEids(slots);
    TestBattleHelper::AddUnit(rig.env, TeamType::User, "U_PORT_TNK", 1);
    EXPECT_GT(rig.Slots()[2], 0);
    EXPECT_EQ(rig.Slots()[4], -1);
    EXPECT_EQ(rig.Unit(rig.Slots()[2])->worldGDUnit().GDUnit->id, "U_PORT_TNK");

    // Slot 4 is still free, so the single toast counted below comes from the unknown id and not
    // from a full team.
    TestBattleHelper::AddUnit(rig.env, TeamType::User, "NO_SUCH_UNIT", 1);
    EXPECT_EQ(rig.Slots()[4], -1);
    EXPECT_EQ(rig.toasts.size(), 1u);
}

TEST(TestBattleUnits, EnemiesHaveNoLimitAndSpawnedUnitsGoPastTheFixedSlots) {
    TestBattleRig rig;
    // Seven is past the user team's limit of five, so the same rule applied to enemies would show
    // as a shorter queue and a toast.
    for (int i = 0; i < 7; ++i) TestBattleHelper::AddUnit(rig.env, TeamType::Enemy, "U_ROYAL_TNK", 3);
    EXPECT_EQ(rig.Queue(rig.enemySpawner).size(), 7u);
    EXPECT_EQ(rig.enemyParty->worldPartyUnitEids().Value.size(), 7u);
    EXPECT_TRUE(rig.toasts.empty());
    EXPECT_EQ(rig.enemySpawner->timer().Value, 7.0f) << "adding leaves the spawner's round";

    // All ten user slots are empty here, yet the spawned unit is appended as the eleventh entry: a
    // spawn does not look for a free slot as AddUnit does.
    TestBattleHelper::SpawnUnit(rig.env, TeamType::User, "U_ROYAL_TNK", 1, -1, true, true, true);
    ASSERT_EQ(rig.Slots().size(), 11u) << "joined after the ten fixed slots";
    EXPECT_EQ(rig.userAdded, 0) << "spawned units do not refresh the stat rows";
}

TEST(TestBattleUnits, SpawnRearmsTheSpawnerSpreadsThePointAndSetsTheSwitchesAndUpperLevel) {
    TestBattleRig rig;
    // The last three arguments allow moving, normal attacks and active skills, while the unit
    // stores the opposite. True, true, false therefore leaves just the active skill forbidden, and
    // the second call with false, false, true forbids the other two.
    TestBattleHelper::SpawnUnit(rig.env, TeamType::Enemy, "U_PORT_TNK", 30, -1, true, true, false);
    TestBattleHelper::SpawnUnit(rig.env, TeamType::Enemy, "U_PORT_TNK", 30, 0, false, false, true);
    EXPECT_EQ(rig.enemySpawner->timer().Value, 1.0f);
    // Each spawn draws the spread twice, once for each coordinate, so two units make four draws.
    EXPECT_EQ(rig.spreadDraws, 4);
    const auto queue = rig.Queue(rig.enemySpawner);
    ASSERT_EQ(queue.size(), 2u);
    // The spawner's (6, 0) becomes (6, 1) by genPos and then (6.5, 1.5) by the spread of 0.5 on
    // both coordinates.
    EXPECT_EQ(queue[0].GenPos, (Battle::Vector2{6.5f, 1.5f}));
    WorldEntity* first = rig.Unit(queue[0].WorldEid);
    WorldEntity* second = rig.Unit(queue[1].WorldEid);
    // An enemy's level is kept as its follow level, whereas the user units' level is read from the
    // body level in the other tests.
    EXPECT_EQ(first->worldUnitFollowLevel().Value, 30);
    EXPECT_FALSE(first->hasWorldUnitUpperPassiveSkillLevel()) << "-1 forces nothing";
    EXPECT_EQ(second->worldUnitUpperPassiveSkillLevel().Value, 0) << "0 forces level 0";
    EXPECT_FALSE(first->isWorldUnitTestBattleMoveForbidden());
    EXPECT_FALSE(first->isWorldUnitTestBattleNormalAtkForbidden());
    EXPECT_TRUE(first->isWorldUnitTestBattleActiveSkillForbidden());
    EXPECT_TRUE(second->isWorldUnitTestBattleMoveForbidden());
    EXPECT_TRUE(second->isWorldUnitTestBattleNormalAtkForbidden());
    EXPECT_FALSE(second->isWorldUnitTestBattleActiveSkillForbidden());
    EXPECT_EQ(rig.changed, (std::vector<TeamType>{TeamType::Enemy, TeamType::Enemy}));

    TestBattleHelper::SpawnUnit(rig.env, TeamType::User, "U_PORT_TNK", 30, -1, true, true, true);
    ASSERT_EQ(rig.Queue(rig.userSpawner).size(), 1u);
    WorldEntity* user = rig.Unit(rig.Queue(rig.userSpawner)[0].WorldEid);
    // The same -1 left the enemy above without this component. The user unit already has the value
    // 3 from its making, and -1 must not overwrite it.
    EXPECT_EQ(user->worldUnitUpperPassiveSkillLevel().Value, 3) << "-1 leaves the level the unit was made with";
    EXPECT_EQ(rig.userSpawner->timer().Value, 1.0f);
}

TEST(TestBattleUnits, KillingATeamEmptiesItsSlotsAndDestroysItsUnitsOnly) {
    TestBattleRig rig;
    TestBattleHelper::AddUnit(rig.env, TeamType::User, "U_ROYAL_TNK", 1);
    TestBattleHelper::AddUnit(rig.env, TeamType::User, "U_ROYAL_TNK", 1);
    TestBattleHelper::AddUnit(rig.env, TeamType::Enemy, "U_ROYAL_TNK", 1);
    // The ids are saved first because the kill sets the slots to -1, after which the slots no
    // longer lead to the units.
    const int32_t a = rig.Slots()[0], b = rig.Slots()[1];
    const int32_t enemy = rig.enemyParty->worldPartyUnitEids().Value[0];
    BattleEntity* ua = rig.OnField(TeamType::User, a);
    BattleEntity* ub = rig.OnField(TeamType::User, b);
    // The portal belongs to the killed team but must keep its HP, so team alone does not decide
    // who dies.
    BattleEntity* portal = rig.OnField(TeamType::User, 999, true);
    BattleEntity* ue = rig.OnField(TeamType::Enemy, enemy);
    TestBattleHelper::KillAllUnits(rig.env, TeamType::User);
    EXPECT_EQ(ua->battleCurHP().Value, 0);
    EXPECT_EQ(ub->battleCurHP().Value, 0);
    EXPECT_EQ(portal->battleCurHP().Value, 100);
    EXPECT_EQ(ue->battleCurHP().Value, 100);
    EXPECT_EQ(rig.Slots()[0], -1);
    EXPECT_EQ(rig.Slots()[1], -1);
    // The kill works on both sides: field units drop to 0 HP and their World units are flagged as
    // destroyed. A flagged unit is still found by its id at this point.
    EXPECT_TRUE(rig.Unit(a)->isWorldDestroyed());
    EXPECT_FALSE(rig.Unit(enemy)->isWorldDestroyed());
    EXPECT_EQ(rig.enemyParty->worldPartyUnitEids().Value[0], enemy);
}

TEST(TestBattleRestart, TheUnitsComeBackInSlotOrderAtLevelOne) {
    TestBattleRig rig;
    // The starting levels 30, 20 and 40 all differ from 1, so a unit that kept its old level would
    // be noticed.
    TestBattleHelper::AddUnit(rig.env, TeamType::User, "U_PORT_TNK", 30);
    TestBattleHelper::AddUnit(rig.env, TeamType::User, "U_ROYAL_TNK", 20);
    TestBattleHelper::AddUnit(rig.env, TeamType::Enemy, "U_ROYAL_TNK", 40);
    std::vector<int32_t> slots = rig.Slots();
    // Slots 0 and 1 held U_PORT_TNK and U_ROYAL_TNK; after the swap slot 1 has the royal unit and
    // slot 3 the port one, with gaps at 0 and 2 that the id list must skip.
    std::swap(slots[0], slots[3]);  // slot order, not the order they were added in
    rig.userParty->ReplaceWorldPartyUnitEids(slots);
    // The ids have to be taken while the parties still hold their units, since the lists are
    // emptied below.
    const std::vector<std::string> userIDs = TestBattleHelper::PartyUnitIDs(rig.context, rig.userParty);
    const std::vector<std::string> enemyIDs = TestBattleHelper::PartyUnitIDs(rig.context, rig.enemyParty);
    EXPECT_EQ(userIDs, (std::vector<std::string>{"U_ROYAL_TNK", "U_PORT_TNK"}));
    EXPECT_EQ(enemyIDs, (std::vector<std::string>{"U_ROYAL_TNK"}));

    // The battle's restart rebuilds both test parties empty before the units are added again.
    rig.userParty->ReplaceWorldPartyUnitEids(std::vector<int32_t>(10, -1));
    rig.enemyParty->ReplaceWorldPartyUnitEids({});
    TestBattleHelper::AddAgainAtLevelOne(rig.env, userIDs, enemyIDs);
    ASSERT_GT(rig.Slots()[0], 0);
    ASSERT_GT(rig.Slots()[1], 0);
    // The gaps are not restored: the two units come back in slots 0 and 1.
    EXPECT_EQ(rig.Slots()[2], -1);
    EXPECT_EQ(rig.Unit(rig.Slots()[0])->worldGDUnit().GDUnit->id, "U_ROYAL_TNK");
    EXPECT_EQ(rig.Unit(rig.Slots()[0])->worldUnitBodyLevel().Value, 1);
    EXPECT_EQ(rig.Unit(rig.Slots()[1])->worldUnitBodyLevel().Value, 1);
    ASSERT_EQ(rig.enemyParty->worldPartyUnitEids().Value.size(), 1u);
    EXPECT_EQ(rig.Unit(rig.enemyParty->worldPartyUnitEids().Value[0])->worldUnitFollowLevel().Value, 1);

    // More than five remembered user units: only five come back.
    rig.userParty->ReplaceWorldPartyUnitEids(std::vector<int32_t>(10, -1));
    // Of seven ids five find a slot, and the sixth and seventh raise one toast each, which makes
    // the two toasts counted below.
    TestBattleHelper::AddAgainAtLevelOne(rig.env, std::vector<std::string>(7, "U_ROYAL_TNK"), {});
    EXPECT_EQ(TestBattleHelper::PartyUnitIDs(rig.context, rig.userParty).size(), 5u);
    EXPECT_EQ(rig.toasts.size(), 2u);

    // World ids start at 0 (the rig's first entity has none): the unit of id 0 is remembered too.
    rig.Unit(rig.Slots()[0])->ReplaceId(0);
    // The slot list is rewritten by hand so that it names the unit's new id. A check for ids above
    // 0 would drop this unit; the empty mark is -1.
    rig.userParty->ReplaceWorldPartyUnitEids({0, -1, -1, -1, -1, -1, -1, -1, -1, -1});
    EXPECT_EQ(TestBattleHelper::PartyUnitIDs(rig.context, rig.userParty), (std::vector<std::string>{"U_ROYAL_TNK"}));
}

}  // namespace
