/*
 * Checks the root that holds the game's contexts: lookup by name, the order of the full list, the
 * entity indices registered in the contexts, and the ids given to new entities. The tests build a
 * local Contexts, except for the shared-instance test, so entities and subscriptions made in one
 * do not reach the next. Ids depend on ContextsIdExtensions::SubscribeId, so the tests that read
 * id() call it before they create entities. The last test covers EntityObjectLookup, which is
 * built on one battle context and maps integer ids to scene object pointers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/InputContext.h"
#include "contexts/MetaContext.h"
#include "contexts/MetaEntityIndices.h"
#include "contexts/StartContext.h"
#include "contexts/StartEntityIndices.h"
#include "contexts/VillageContext.h"
#include "contexts/VillageEntityIndices.h"
#include "contexts/WorldContext.h"
#include "platform/engine/SceneObject.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/RecordRegistry.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/meta/GameDataService.h"
#include "game/root/Contexts.h"
#include "game/root/ContextsIdExtensions.h"

namespace {

using namespace ContextsExtensions;

// Keeps the order of the list, so comparing the result checks order as well as content, and a
// mismatch prints names where the bare list would print pointers.
std::vector<std::string> Names(const std::vector<Ecs::ContextBase*>& contexts) {
    std::vector<std::string> names;
    for (auto* c : contexts) names.push_back(c->name());
    return names;
}

// The order matters: the list test lays these names behind five single contexts and expects
// "IdleBattle" at the head of each block of thirteen.
const std::vector<std::string> kBattles = {"IdleBattle",         "MainBattle",           "ArenaBattle",        "RoomBattle",
                                           "EclipseBattle",      "AssaultBattle",        "ClashBattle",        "AbyssBattle",
                                           "IncidentGoldBattle", "IncidentCrystalBattle", "IncidentEssenceBattle",
                                           "NightmareBattle",    "TestBattle"};

TEST(ContextsTest, AllContextsListsTheThirtyOneInTheirFixedOrder) {
    Contexts contexts;
    std::vector<std::string> expected = {"Input", "Meta", "Start", "Village", "World"};
    // Battle contexts and battle manager contexts carry the same thirteen names, so the list goes
    // in twice: 5 + 13 + 13 = 31 entries.
    expected.insert(expected.end(), kBattles.begin(), kBattles.end());
    expected.insert(expected.end(), kBattles.begin(), kBattles.end());
    const auto all = contexts.allContexts();
    EXPECT_EQ(Names(all), expected);
    // Names cannot tell a battle context from the manager of the same name, so addresses settle
    // which block comes first. Battles fill positions 5 to 17, and managers start at 5 + 13 = 18.
    EXPECT_EQ(all[5], contexts.battle("IdleBattle"));
    EXPECT_EQ(all[18], contexts.battleManager("IdleBattle"));
    EXPECT_EQ(all[1], &contexts.meta());
}

TEST(ContextsTest, BattleLookupsByNameAndNullOutsideTheThirteen) {
    Contexts contexts;
    for (const std::string& name : kBattles) {
        ASSERT_NE(contexts.battle(name), nullptr) << name;
        EXPECT_EQ(contexts.battle(name)->name(), name);
        ASSERT_NE(contexts.battleManager(name), nullptr) << name;
        EXPECT_EQ(contexts.battleManager(name)->name(), name);
    }
    EXPECT_NE(static_cast<void*>(contexts.battle("ArenaBattle")), static_cast<void*>(contexts.battle("MainBattle")));
    // The match is exact: an empty name, a shortened one, lower case, a trailing space and the
    // name of a context that is no battle all miss. A miss gives null and does not throw, so
    // callers have to check the result.
    for (const char* name : {"", "Idle", "idlebattle", "IdleBattle ", "World"}) {
        EXPECT_EQ(contexts.battle(name), nullptr) << name;
        EXPECT_EQ(contexts.battleManager(name), nullptr) << name;
    }
}

TEST(ContextsTest, TheSharedInstanceIsMadeOnceWithTheSameContexts) {
    // The shared root outlives this test, so the test only reads from it and creates no entity
    // there.
    Contexts& first = Contexts::sharedInstance();
    EXPECT_EQ(&first, &Contexts::sharedInstance());
    EXPECT_EQ(&Contexts::Meta(), &first.meta());
    EXPECT_EQ(&Contexts::World(), &first.world());
    EXPECT_EQ(Contexts::Battle("MainBattle"), first.battle("MainBattle"));
    EXPECT_EQ(Contexts::BattleManager("Nope"), nullptr);
}

TEST(ContextsTest, EveryIndexIsRegisteredInItsContext) {
    Contexts contexts;
    // Each registration function again on the root's contexts must fail on the first name
    // it meets, which proves the root registered it.
    for (const std::string& name : kBattles) EXPECT_ANY_THROW(RegisterBattleEntityIndices(*contexts.battle(name)));
    EXPECT_ANY_THROW(RegisterMetaEntityIndices(contexts.meta()));
    EXPECT_ANY_THROW(RegisterStartEntityIndices(contexts.start()));
    EXPECT_ANY_THROW(RegisterVillageEntityIndices(contexts.village()));
    EXPECT_ANY_THROW(RegisterWorldEntityIndices(contexts.world()));
    // GetEntityIndex throws for a name it does not know, so a call that does not throw is proof
    // that the index exists.
    EXPECT_NO_THROW(contexts.world().GetEntityIndex("WorldUnitGuid"));
    EXPECT_NO_THROW(contexts.battle("TestBattle")->GetEntityIndex("BattleUnitWorldEid"));
    // The manager of a battle does not share that battle's indices: asking it for "Id" throws.
    EXPECT_ANY_THROW(contexts.battleManager("TestBattle")->GetEntityIndex("Id"));
}

TEST(ContextsTest, IndicesFollowReplaceRemoveAndDestroy) {
    Contexts contexts;
    WorldContext& world = contexts.world();
    WorldEntity* unit = world.CreateEntity();
    unit->AddWorldUnitGuid("g1");
    EXPECT_EQ(GetEntityWithWorldUnitGuid(world, "g1"), unit);
    // A replace has to do two things in the index: release the old key "g1" and enter the new key
    // "g2". Doing only the second would leave "g1" pointing at an entity that no longer has it.
    unit->ReplaceWorldUnitGuid("g2");
    EXPECT_EQ(GetEntityWithWorldUnitGuid(world, "g1"), nullptr);
    EXPECT_EQ(GetEntityWithWorldUnitGuid(world, "g2"), unit);
    unit->RemoveWorldUnitGuid();
    EXPECT_EQ(GetEntityWithWorldUnitGuid(world, "g2"), nullptr);
    unit->AddWorldUnitGuid("g3");
    // The component is still attached here, so destroying the entity must itself release the key
    // "g3". Otherwise the lookup would hand out a destroyed entity.
    unit->Destroy();
    EXPECT_EQ(GetEntityWithWorldUnitGuid(world, "g3"), nullptr);

    // A set key is found only by the very set object the component holds.
    auto ids = std::make_shared<std::unordered_set<std::string>>(std::unordered_set<std::string>{"u1", "u2"});
    WorldEntity* reward = world.CreateEntity();
    reward->AddWorldColBookUnitOpenReward(ids);
    EXPECT_EQ(GetEntityWithWorldColBookUnitOpenReward(world, ids), reward);
    auto equal = std::make_shared<std::unordered_set<std::string>>(*ids);
    EXPECT_EQ(GetEntityWithWorldColBookUnitOpenReward(world, equal), nullptr);
}

TEST(ContextsTest, BattleIndicesAreSeparatePerBattle) {
    Contexts contexts;
    BattleContext& main = *contexts.battle("MainBattle");
    BattleContext& arena = *contexts.battle("ArenaBattle");
    // A key that was never used gives an empty result, even before the context has any entity.
    EXPECT_TRUE(GetEntitiesWithBattleShieldInst(main, 7).empty());

    BattleEntity* mainShield = main.CreateEntity();
    // The first value, 7, is the index key, and the three shields share it on purpose while their
    // other values differ. One index for all battles would return three entities for key 7, where
    // main must find one and arena two.
    mainShield->AddBattleShieldInst(7, 100, 3.0f, "fx");
    BattleEntity* arenaShield1 = arena.CreateEntity();
    arenaShield1->AddBattleShieldInst(7, 50, 1.0f, "fx");
    BattleEntity* arenaShield2 = arena.CreateEntity();
    arenaShield2->AddBattleShieldInst(7, 60, 1.0f, "fx");

    EXPECT_THAT(GetEntitiesWithBattleShieldInst(main, 7), ::testing::ElementsAre(mainShield));
    // ElementsAre also checks the order, so entities under one key are expected in the order they
    // were added.
    EXPECT_THAT(GetEntitiesWithBattleShieldInst(arena, 7), ::testing::ElementsAre(arenaShield1, arenaShield2));
    EXPECT_TRUE(GetEntitiesWithBattleShieldInst(*contexts.battle("IdleBattle"), 7).empty());
}

TEST(ContextsIdTest, IdsAreCreationIndicesInBattleMetaAndWorldOnly) {
    Contexts contexts;
    // Comes before the first CreateEntity because the checks below expect the id to be there as
    // soon as that call returns.
    ContextsIdExtensions::SubscribeId(contexts);
    WorldContext& world = contexts.world();
    WorldEntity* first = world.CreateEntity();
    WorldEntity* second = world.CreateEntity();
    ASSERT_TRUE(first->hasId());
    EXPECT_EQ(first->id().Value, 0);
    EXPECT_EQ(second->id().Value, 1);
    EXPECT_EQ(GetEntityWithId(world, 1), second);
    second->Destroy();
    EXPECT_EQ(GetEntityWithId(world, 1), nullptr);
    EXPECT_EQ(world.CreateEntity()->id().Value, 2) << "a destroyed entity's id is not given again";

    // Each context counts for itself: the world has already given out 2, while meta and this
    // battle both start at 0.
    EXPECT_EQ(contexts.meta().CreateEntity()->id().Value, 0);
    EXPECT_EQ(contexts.battle("RoomBattle")->CreateEntity()->id().Value, 0);
    // These contexts do not have the id component type at all, so the subscription has nothing to
    // add to their entities.
    for (Ecs::ContextBase* other : std::vector<Ecs::ContextBase*>{&contexts.start(), &contexts.village(), &contexts.input(),
                                                                  contexts.battleManager("RoomBattle")}) {
        EXPECT_FALSE(other->HasComponentType(typeid(IdComponent))) << other->name();
    }
}

TEST(ContextsIdTest, AfterTheBattleClearUpIdsStartAgainAndEveryIndexStillWorks) {
    Contexts contexts;
    ContextsIdExtensions::SubscribeId(contexts);
    BattleContext& battle = *contexts.battle("MainBattle");
    // Uses up the ids 0 and 1 and leaves the key 40 in an index, so that anything surviving the
    // clear-up shows in the checks below.
    battle.CreateEntity();
    battle.CreateEntity()->AddBattleUnitWorldEid(40);

    // The clear-up removes the handlers, empties the context, and then subscribes ids again for
    // this battle alone. The indices are not registered again, yet they must keep following
    // entities, which the lookups of id 0 and key 41 show.
    battle.RemoveAllEventHandlers();
    battle.Reset();
    ContextsIdExtensions::SubscribeId(battle);

    BattleEntity* unit = battle.CreateEntity();
    EXPECT_EQ(unit->id().Value, 0);
    EXPECT_EQ(GetEntityWithId(battle, 0), unit);
    unit->AddBattleUnitWorldEid(41);
    EXPECT_EQ(GetEntityWithBattleUnitWorldEid(battle, 41), unit);
    EXPECT_EQ(GetEntityWithBattleUnitWorldEid(battle, 40), nullptr);
    BattleEntity* shield = battle.CreateEntity();
    EXPECT_EQ(shield->id().Value, 1) << "exactly one id subscription";
}

TEST(ContextsTest, ResetEmptiesEveryContextAndRestartsCreation) {
    Contexts contexts;
    ContextsIdExtensions::SubscribeId(contexts);
    // Fills three different contexts, one of them with an indexed key, so that both the entity
    // counts and the index can be seen to empty.
    contexts.world().CreateEntity()->AddWorldUnitGuid("g");
    contexts.start().CreateEntity();
    contexts.battle("TestBattle")->CreateEntity();
    contexts.Reset();
    for (Ecs::ContextBase* c : contexts.allContexts()) EXPECT_EQ(c->count(), 0u) << c->name();
    EXPECT_EQ(GetEntityWithWorldUnitGuid(contexts.world(), "g"), nullptr);
    // No second SubscribeId is needed after a reset of the whole root: the new entity still gets
    // an id, and counting starts again at 0.
    EXPECT_EQ(contexts.world().CreateEntity()->id().Value, 0);
}

TEST(EntityObjectLookupTest, StoresReplacesAndRemovesByEntityId) {
    Contexts contexts;
    EntityObjectLookup lookup(*contexts.battle("MainBattle"));
    Engine::SceneObject objA("A"), objB("B"), objC("C");
    auto* a = &objA;
    auto* b = &objB;
    auto* c = &objC;
    lookup.SetLookup(5, a);
    lookup.SetLookup(3, c);
    lookup.SetLookup(5, b);
    EXPECT_EQ(lookup.GetGameObject(5), b);
    EXPECT_EQ(lookup.GetGameObject(4), nullptr);
    // The order is that of first storing, not of the ids: 5 went in before 3, and replacing a with
    // b under 5 kept its place, so b comes before c.
    EXPECT_THAT(lookup.GetAllGameObjects(), ::testing::ElementsAre(b, c));
    // Removing an id that was never stored changes nothing.
    lookup.RemoveLookup(9);
    lookup.RemoveLookup(5);
    EXPECT_EQ(lookup.GetGameObject(5), nullptr);
    EXPECT_THAT(lookup.GetAllGameObjects(), ::testing::ElementsAre(c));
    // Ids below zero are stored too, none shows before it is stored, and many ids at once.
    EXPECT_EQ(lookup.GetGameObject(-1), nullptr);
    lookup.SetLookup(-1, a);
    for (int id = 100; id < 140; ++id) lookup.SetLookup(id, b);
    EXPECT_EQ(lookup.GetGameObject(-1), a);
    EXPECT_EQ(lookup.GetGameObject(-2), nullptr);
    EXPECT_EQ(lookup.GetGameObject(139), b);
    // Id 3, id -1 and the forty ids from 100 to 139 make 1 + 1 + 40 = 42. After the removal of 5,
    // c is the oldest entry and so stands at the front.
    EXPECT_EQ(lookup.GetAllGameObjects().size(), 42u);
    EXPECT_EQ(lookup.GetAllGameObjects().front(), c);
}

}  // namespace
