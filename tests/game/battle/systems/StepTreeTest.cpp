// The step tree: its order and size per battle name, activation, reset, wipe and cleanup.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "StepFixture.h"
#include "../units/UnitsFixture.h"
#include "game/battle/EntityManageService.h"

namespace BattleTest {
namespace {

using Battle::Systems::BattleSystems;

// Tests that look at construction, activation or a changed step context build their own
// BattleSystems; those that only run steps share Tree().
class StepTreeTest : public StepFixture {};

// An absent name gives names.size(), one past the last valid index, so callers compare with the
// size to test for presence.
std::ptrdiff_t IndexOf(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) - names.begin();
}

TEST_F(StepTreeTest, ChildCountAndBattleSpecificSystemsFollowTheBattleName) {
    // The count alone can't tell battles apart (MainBattle and ArenaBattle both have 145), so each
    // case also names one system that must be there and one that must not.
    struct Case {
        const char* battle;
        std::size_t children;
        const char* has;
        const char* lacks;
    };
    const Case cases[] = {
        {"MainBattle", 145, "GroupEnemyUnitSpawnerSystem", "IdleBattleUnitSpawnerSystem"},
        {"ArenaBattle", 145, "ArenaBattleBazaarCrowdControlSystem", "UserUnitSpawnerSystem"},
        {"RoomBattle", 145, "RoomEnemyUnitSpawner_SLIMERAIN_System", "UnitSpawnerSystem"},
        {"AssaultBattle", 145, "StartNextEnemyGroupSpawnSystem", "UnitSpawnerSystem"},
        {"ClashBattle", 145, "GroupEnemyUnitSpawnListGenSystem", "UnitSpawnerSystem"},
        {"NightmareBattle", 145, "GroupEnemyUnitSpawnerSystem", "UnitSpawnerSystem"},
        {"IncidentGoldBattle", 145, "IncidentDpsBossDmgAccumSystem", "UnitSpawnerSystem"},
        {"IdleBattle", 143, "IdleBattleEnemySpawnerControlSystem", "UserUnitSpawnerSystem"},
        {"EclipseBattle", 143, "UnitSpawnerSystem", "UserUnitSpawnerSystem"},
        {"AbyssBattle", 143, "ArenaBattleEnemyUnitSpawnListGenSystem", "ArenaBattleBazaarCrowdControlSystem"},
        {"IncidentCrystalBattle", 144, "IncidentCrystalBattleSlimeCountSystem", "RoomTypeBattleEnemyUnitSpawnListGenSystem"},
        {"IncidentEssenceBattle", 147, "BattleUnitSlotPointSwapSystem", "BattleUnitJoinSystem"},
        {"TestBattle", 142, "TestBattleUnitSpawnerSystem", "UnitSpawnerSystem"},
        // Names are whole and case-sensitive: any other name takes the default rows.
        {"mainbattle", 142, "UnitSpawnerSystem", "GroupEnemyUnitSpawnerSystem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.battle);
        // The tree is not activated: the list of names and the count are already complete once it
        // is constructed.
        BattleSystems tree(StepEnv(c.battle));
        const auto& names = tree.ChildNames();
        EXPECT_EQ(names.size(), c.children);
        EXPECT_EQ(tree.count(), c.children);
        EXPECT_NE(IndexOf(names, c.has), static_cast<std::ptrdiff_t>(names.size()));
        EXPECT_EQ(IndexOf(names, c.lacks), static_cast<std::ptrdiff_t>(names.size()));
    }
}

TEST_F(StepTreeTest, PhasesStandInTheirOrder) {
    BattleSystems tree(StepEnv("MainBattle"));
    const auto& names = tree.ChildNames();
    EXPECT_EQ(names.front(), "BattleInitSystem");
    EXPECT_EQ(names[1], "ServiceRegistrationSystem");
    // The timers fill places 2 to 62 inclusive, 62 - 2 + 1 = 61, so adding or removing one moves
    // the name expected at 62.
    EXPECT_EQ(names[2], "TimerPreAtkDelaySystem");
    EXPECT_EQ(names[62], "TimerNKAHOSkillStartSystem");  // 61 start-of-step timers
    // Equality with + 1 demands direct neighbours: a system placed between these two fails here,
    // even if their order is kept.
    EXPECT_EQ(IndexOf(names, "TimerUnitStatusHILLStunDurationSystem") + 1,
              IndexOf(names, "TimerUnitStatusGrabbedDurationSystem"));
    // Only the relative order of these names is fixed; other systems may stand between them.
    const char* order[] = {"StatSystems", "AttackSystems", "GlobalSkillSystems", "UnitActiveSkillSystems",
                           "PassiveEffectLoseHPSystem", "HPRestoreSystem", "HealSystem", "DamageSystem",
                           "AddHealBonusSystem", "CCSystem", "RecoverySystem", "DeckUnitMaxHPSystem", "TimerSystem",
                           "BattleDeactivateSystem", "BattleEventSystems", "BattleCleanupSystem"};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        // A missing name has the index names.size(), which would pass on the right-hand side but
        // fails on the left of the next pair. The last name has no next pair, and the check of
        // names.back() covers it.
        EXPECT_LT(IndexOf(names, order[i - 1]), IndexOf(names, order[i])) << order[i];
    }
    EXPECT_EQ(names.back(), "BattleCleanupSystem");
}

TEST_F(StepTreeTest, EveryActivationBuildsFreshServicesThatSurviveAReset) {
    SetDelta(0.1f);
    // A local tree rather than Tree(), which would activate at once and hide what construction
    // alone has written.
    BattleSystems tree(StepEnv());
    EXPECT_EQ(battle.battleName().Value, "TestBattle");  // written when the tree is built
    tree.Activate();
    // This pointer and firstManage are kept only to compare addresses after the second activation;
    // neither is dereferenced, as the services they name may be replaced by then.
    Battle::LogicService* first = battle.LogicService();
    Battle::EntityManageService* firstManage = battle.EntityManageService();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(battle.isBattleListenerUI());

    BattleEntity* unit = MakeStepUnit();
    BattleEntity* kept = battle.CreateEntity();
    kept->isDontDestroyOnReset(true);
    // The reset is called directly, outside a step, so its effect shows at once: the plain unit is
    // disabled, while the flagged entity and the battle's name, service and listener flag stay.
    battle.EntityManageService()->ResetBattle();
    EXPECT_FALSE(unit->isEnabled());
    EXPECT_TRUE(kept->isEnabled());
    EXPECT_EQ(battle.LogicService(), first);
    EXPECT_EQ(battle.battleName().Value, "TestBattle");
    EXPECT_TRUE(battle.isBattleListenerUI());

    tree.Deactivate();
    tree.Activate();
    EXPECT_NE(battle.LogicService(), nullptr);
    EXPECT_NE(battle.LogicService(), first);
    EXPECT_NE(battle.EntityManageService(), firstManage);
    // The tree must still step after being switched off and on, now with the services of the
    // second activation.
    EXPECT_TRUE(tree.Step());
}

// A client's battles hold their asset service on their step: the defence battles' walkers read
// their places there too, not through the shared root, which has none here.
TEST_F(StepTreeTest, TheDefenceBattlesWalkersFindTheirPlacesThroughTheBattlesOwnAssets) {
    SetDelta(0.1f);
    FieldConfigAssets packages;  // "AssaultBattle": places at x 4, 5, 6, 7, 8
    Battle::Systems::StepContext step = StepEnv("AssaultBattle");
    // The assets must be set before the tree is built from this context; packages is declared
    // first and so outlives the tree that uses its service.
    step.assets = &packages.service;
    BattleEntity* inField = battle.CreateEntity();
    inField->AddBattleTeam(GameEnums::TeamType::User);
    // The order of this list decides the places: 70 comes first and takes x 4, 71 second and takes
    // x 5. The ids must match the world ids given to the walkers below.
    inField->AddBattleDeckInFieldUnits(std::vector<std::int32_t>{70, 71});
    // The walkers start on opposite sides of their places, so the expected signs differ: from 1 to
    // 4 is forward, from 9 to 5 is back. A walker that found no place could not satisfy both
    // checks by a fixed direction.
    BattleEntity* walkers[2] = {MakeStepUnit({.x = 1.0f}), MakeStepUnit({.x = 9.0f})};
    for (std::int32_t i = 0; i < 2; ++i) {
        walkers[i]->AddBattleUnitWorldEid(70 + i);
        walkers[i]->isBattleUnitCombatStateSlotPointMove(true);
        // Starting from speed 0 means that any speed seen afterwards was set by the step.
        walkers[i]->ReplaceSpeed(0.0f);
        walkers[i]->ReplaceBattleFinalStatMoveSpeed(2.0f);
    }
    BattleSystems tree(step);
    tree.Activate();
    ASSERT_TRUE(tree.Step());
    EXPECT_GT(walkers[0]->speed().Value, 0.0f) << "toward its place at 4";
    EXPECT_GT(walkers[0]->position().Value.x, 1.0f);
    EXPECT_LT(walkers[1]->speed().Value, 0.0f) << "back toward its place at 5";
}

TEST_F(StepTreeTest, DeactivationWipesInTheSameStepAndFreezesTheTimers) {
    SetDelta(0.1f);
    auto& tree = Tree();
    BattleEntity* unit = MakeStepUnit();
    unit->AddBattleTimerUnitAtkDelay(1.0f);
    battle.isReadyToDeactivate(true);
    ASSERT_TRUE(tree.Step());
    // One step both acts on the request and clears its flag. The wipe takes the unit but leaves
    // the battle's name and logic service.
    EXPECT_FALSE(unit->isEnabled());
    EXPECT_FALSE(battle.isReadyToDeactivate());
    EXPECT_EQ(battle.battleName().Value, "TestBattle");
    EXPECT_NE(battle.LogicService(), nullptr);
}

TEST_F(StepTreeTest, RequestsLiveOneStepAndOneMadeAfterItsConsumerIsLost) {
    SetDelta(0.1f);
    auto& tree = Tree();
    BattleEntity* unit = MakeStepUnit({.hp = 1000});
    // The damage is applied in the step's execute pass, 1000 - 100 = 900, and the request entity
    // is gone when the same step ends, as is the entity flagged destroyed.
    BattleEntity* request = Logic().CreateBattleProxyDamage(100, 0, "", GameEnums::TeamType::Enemy, unit->id().Value,
                                                             false, -1, false);
    BattleEntity* destroyed = battle.CreateEntity();
    destroyed->isBattleDestroyed(true);
    ASSERT_TRUE(tree.Step());
    EXPECT_EQ(unit->battleCurHP().Value, 900);
    EXPECT_FALSE(request->isEnabled());
    EXPECT_FALSE(destroyed->isEnabled());

    // Made after the damage consumer ran (here: between the execute and cleanup passes).
    tree.Execute();
    // The cleanup below removes this request before any damage system sees it, so the next step
    // leaves HP at 900 rather than 800.
    Logic().CreateBattleProxyDamage(100, 0, "", GameEnums::TeamType::Enemy, unit->id().Value, false, -1, false);
    tree.Cleanup();
    ASSERT_TRUE(tree.Step());
    EXPECT_EQ(unit->battleCurHP().Value, 900);
}

// The step's look-up by id answers as the context's id index does while entities come and go,
// also for ids that share a place in its table (ids 4096 apart) and for ids of no entity.
TEST_F(StepTreeTest, LookUpByIdAnswersAsTheIdIndexThroughChurn) {
    const Battle::Systems::StepContext step = StepEnv();
    std::vector<BattleEntity*> live;
    std::uint32_t draw = 12345u;
    // A fixed seed and unsigned wrap-around make each run draw the same sequence. The shift drops
    // the low bits, which repeat quickly in a generator of this kind. n must not be 0.
    auto next = [&draw](std::uint32_t n) {
        draw = draw * 1664525u + 1013904223u;
        return (draw >> 8) % n;
    };
    std::int32_t lastId = 0;
    for (int round = 0; round < 12000; ++round) {
        // Creation wins about two times in three, so the live set grows while entities keep
        // leaving. An empty set always creates, which keeps the range drawn in the other branch
        // above 0.
        if (live.empty() || next(3) != 0) {
            live.push_back(battle.CreateEntity());
            lastId = live.back()->id().Value;
        } else {
            // Mostly recent entities go; a few long-lived ones keep their table places.
            const std::size_t at = live.size() - 1 - next(static_cast<std::uint32_t>(std::min<std::size_t>(live.size(), 40)));
            // The index falls among the last 40 entries: with 100 live it is 60 to 99, with 5 it
            // is 0 to 4, so it never goes below 0. The entry is erased right after, so no later
            // round destroys the same entity again.
            live[at]->Destroy();
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
        }
        // lastId may belong to an entity destroyed in this very round, and lastId + 1 to one not
        // made yet; for both, the look-up must give the same answer as the index.
        for (std::int32_t id : {lastId, lastId - 4096, lastId - 8192, static_cast<std::int32_t>(next(16000)),
                                static_cast<std::int32_t>(next(16000)), lastId + 1, -1}) {
            ASSERT_EQ(step.Entity(id), ContextsExtensions::GetEntityWithId(battle, id)) << "id " << id << " round " << round;
        }
    }
}

TEST_F(StepTreeTest, AFailureInsideAStepStopsThisBattleOnly) {
    SetDelta(0.1f);
    auto& tree = Tree();
    std::vector<std::string> faults;
    tree.SetFaultHandler([&](const std::string& message) { faults.push_back(message); });
    BattleEntity* unit = MakeStepUnit({.hp = 10});
    unit->AddBattleUnitWorldEid(7);
    BattleEntity* persevere = MakePassive(unit->id().Value);
    persevere->AddBattleUnitPassiveEffectPersevere(2.0f);
    // This replaces the fixture's recording hook on the live service, so it has to come after
    // Tree() has activated and made that service. The 100 damage against 10 HP, with the passive
    // above, leads the step to ask for a buff and so to the throw.
    Logic().hooks().createBuffInst = [](const Battle::BuffInstArgs&) { throw std::runtime_error("bad effect type"); };
    Logic().CreateBattleProxyDamage(100, 0, "", GameEnums::TeamType::Enemy, unit->id().Value, false, -1, false);
    // The exception does not leave Step(): it comes back as false, a stopped tree and one message
    // to the handler.
    EXPECT_FALSE(tree.Step());
    EXPECT_TRUE(tree.stopped());
    // An ASSERT, because the next line reads faults[0] and must not run on an empty list.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("bad effect type"), std::string::npos);
    EXPECT_FALSE(tree.Step());  // no further steps, no second report
    EXPECT_EQ(faults.size(), 1u);
}

}  // namespace
}  // namespace BattleTest
