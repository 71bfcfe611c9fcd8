/*
 * Checks how the pool controller shares, fills and empties its pools, and how a view travels from
 * a pool to the field and back. A view id names everything needed to build an object, and it is
 * also the key under which the object waits for reuse. ShowView takes an object by that key,
 * places it under its parent and binds it to an entity; destroying the entity sends it back under
 * the same key. The tests therefore compare exact ids and counts. Preloading uses the same keys to
 * make objects ahead of time.
 */
#include <gtest/gtest.h>

#include "game/views/cache/FieldFixture.h"
#include "game/views/FixtureAssets.h"
#include "game/views/cache/Pool.h"
#include "contexts/InputMatcher.h"
#include "contexts/WorldMatcher.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/BattleViewPools.h"
#include "game/views/EntityLinkerComp.h"
#include "game/views/ViewEventHandlers.h"
#include "game/views/UnitBodyTemplates.h"
#include "game/views/battle/BattleBackgroundView.h"
#include "game/views/battle/BattlePortalView.h"
#include "game/views/battle/BattleUnitView.h"
#include "game/views/battle/WardView.h"
#include "game/views/battle/units/ReturnPositionMarkView.h"
#include "game/views/effect/SimpleEffectView.h"

namespace ViewsTest::Field {
namespace {

using Pool = Views::IGameObjectPoolController::Pool;
using Views::Cache::MissileType;
using Views::Cache::MissileViewCache;
using Views::Cache::UnitViewCache;

class PoolControllerTest : public FieldFixture {};

// Pools are compared by identity. ArenaBattle and MainBattle both get EntryBattle's set, while
// IdleBattle has its own.
TEST_F(PoolControllerTest, BattlesWithoutPoolsOfTheirOwnShareTheEntryBattleSet) {
    EXPECT_EQ(pools->GetPool("ArenaBattle", Pool::Missile), pools->GetPool("EntryBattle", Pool::Missile));
    EXPECT_EQ(pools->GetPool("MainBattle", Pool::UI), pools->GetPool("EntryBattle", Pool::UI));
    EXPECT_NE(pools->GetPool("IdleBattle", Pool::Missile), pools->GetPool("EntryBattle", Pool::Missile));
    // Simple and missile effects share their pool parent but not their cache.
    EXPECT_NE(pools->GetPool("IdleBattle", Pool::SimpleEffect), pools->GetPool("IdleBattle", Pool::MissileEffect));
    EXPECT_EQ(&pools->GetPool("IdleBattle", Pool::SimpleEffect)->root(), &pools->GetPool("IdleBattle", Pool::BodyEffect)->root());
    EXPECT_EQ(pools->GetPool("IdleBattle", Pool::Unit)->root().Path(), "GameObjectPoolController/IdleBattle/Units");
}

TEST_F(PoolControllerTest, ReturnKeepsOneEntryRestoresTheFirstTransformAndIgnoresNull) {
    // The position set on the template is the one that a returned object must get back.
    assets.Add("Common/Thing").SetLocalPosition({1, 2, 0});
    auto& cache = pools->GetCache("MainBattle", Pool::Other);
    Engine::SceneObject* a = cache.Get("Common/Thing");
    // Nothing has been returned yet, so this second Get makes another object, and a and b are
    // distinct.
    Engine::SceneObject* b = cache.Get("Common/Thing");
    ASSERT_NE(a, nullptr);
    // Moves the object and gives it a new parent, as use in a battle would, so that Return has
    // something to undo.
    a->SetParent(fieldRoot, false);
    a->SetLocalPosition({7, 7, 7});
    cache.Return("Common/Thing", a);
    // The same object a second time must not be kept twice; otherwise two later Gets would hand
    // one object to two users.
    cache.Return("Common/Thing", a);
    cache.Return("Common/Thing", nullptr);
    EXPECT_EQ(cache.HowMany("Common/Thing"), 1);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), &cache.poolParent());
    EXPECT_EQ(a->localPosition(), (Engine::Vector3{1, 2, 0}));
    cache.Return("Common/Thing", b);
    EXPECT_EQ(cache.GetObjectCount(), 2);
    EXPECT_EQ(cache.HowMany("unknown"), 0);
    // The next Get reuses a kept object.
    EXPECT_EQ(cache.Get("Common/Thing"), b);
    // At this point a is still waiting and b has been handed out. Clearing leaves no count and no
    // child under the pool's parent.
    cache.ClearAll();
    EXPECT_EQ(cache.GetObjectCount(), 0);
    EXPECT_EQ(cache.poolParent().childCount(), 0u);
}

TEST_F(PoolControllerTest, ByTypeCacheFailsForAMissingTemplate) {
    auto& ui = pools->GetCache("IdleBattle", Pool::UI);
    try {
        // A missing template throws with the path in its message instead of returning null.
        ui.Get("Battle/UnitUIMob");
        FAIL() << "no failure";
    } catch (const ZR::ZRException& e) {
        EXPECT_STREQ(e.what(), "failed to load Battle/UnitUIMob");
    }
    assets.Add("Battle/UnitUIMob");
    // The earlier failure is not remembered: once the template exists, the same cache loads it.
    EXPECT_NE(ui.Get("Battle/UnitUIMob"), nullptr);
    // One lookup for the failed Get and one for the successful one. The "ui:" key shows that this
    // pool loads through the UI call.
    EXPECT_EQ(assets.loads["ui:Battle/UnitUIMob"], 2);
}

TEST_F(PoolControllerTest, UnitAndMissileViewIds) {
    GameData::JsonObject::Unit wolf;
    wolf.prefabPath = "Units/wolf";
    wolf.bodySkinID = "skin_a";
    // An id has six fields divided by bars. The wolf has no costume skins, so its fourth field is
    // empty and two bars stand side by side.
    EXPECT_EQ(UnitViewCache::CreateID(wolf, "Battle/UnitInBattle", "U_WOLF"), "Units/wolf|skin_a|def||Battle/UnitInBattle|U_WOLF");
    const auto seed = UnitViewCache::Parse(UnitViewCache::CreateID(wolf, "Battle/UnitInBattle", "U_WOLF"));
    // Parsing an empty costume field gives a list with one empty string, not an empty list. Code
    // that reads the seed has to expect that.
    EXPECT_EQ(seed.CostumeSkins, std::vector<std::string>{""});
    EXPECT_EQ(seed.UnitTypeID, "U_WOLF");
    wolf.costumeSkins = {"hat", "cape"};
    EXPECT_EQ(UnitViewCache::Parse(UnitViewCache::CreateID(wolf, "P", "U")).CostumeSkins, (std::vector<std::string>{"hat", "cape"}));
    // Three fields are too few for a unit id, and parsing refuses them instead of filling in
    // blanks.
    EXPECT_THROW(UnitViewCache::Parse("a|b|c"), ZR::ZRException);

    auto* shot = main.CreateEntity();
    EXPECT_EQ(MissileViewCache::CreateID(*shot, "Missiles/arrow"), "0|6|Missiles/arrow");
    shot->isBattleZizuvadazHeal(true);
    EXPECT_EQ(MissileViewCache::GetMissileType(*shot), MissileType::CurveFireHeal);
    // The heal flag is still set, so the entity now fits both types and the order of the checks
    // decides.
    shot->AddBattleFollowFireAttack(false, {});
    EXPECT_EQ(MissileViewCache::GetMissileType(*shot), MissileType::FollowFireAttack);  // follow-fire comes first
    // Only the first two bars divide fields. The rest is the path, which may hold a bar of its
    // own: "Missiles/a|b" comes back whole.
    const auto m = MissileViewCache::Parse("3|3|Missiles/a|b");
    EXPECT_EQ(m.missileType, MissileType::CurveFireHeal);
    EXPECT_EQ(m.Path, "Missiles/a|b");
    // Both leading fields are checked: "x" is not a number, and 9 is not accepted in the second
    // field.
    EXPECT_THROW(MissileViewCache::Parse("x|1|p"), ZR::ZRException);
    EXPECT_THROW(MissileViewCache::Parse("0|9|p"), ZR::ZRException);
}

TEST_F(PoolControllerTest, MissileContainerHoldsTheArtUnderItsFixedName) {
    assets.Add("Missiles/arrow");
    auto& cache = pools->GetCache("MainBattle", Pool::Missile);
    Engine::SceneObject* made = cache.Get("0|6|Missiles/arrow");
    ASSERT_NE(made, nullptr);
    // The container is named after the path field alone, not after the whole id it was asked for
    // with.
    EXPECT_EQ(made->name(), "Missiles/arrow");
    ASSERT_EQ(made->childCount(), 1u);
    EXPECT_EQ(made->child(0)->name(), "MissileArtPrefab");
}

TEST_F(PoolControllerTest, UnitViewsComeFromTheRegistryAndReturnWhenTheirEntityIsDestroyed) {
    // The entity and the gdUnit lookup both use this record, so it is filled in before the view is
    // shown.
    auto& wolf = units["U_WOLF"];
    wolf.id = "U_WOLF";
    wolf.prefabPath = "Units/wolf";
    // A family that is not registered falls back to the plain BattleUnitView, as the class name
    // below confirms.
    wolf.family = "NO_SUCH_FAMILY";
    pools->SetBattleField(&fieldRoot, &fieldRoot);
    auto* unit = main.CreateEntity();
    unit->AddId(5);
    unit->AddBattleGDUnit(&wolf);
    using P = Meta::ViewPlacement;
    const P unitPlacement{P::Pool::Unit, P::PoolId::UnitView, P::Parent::BattleField, true, P::Binding::UnitView};
    pools->ShowView("MainBattle", unitPlacement, unit, "Battle/UnitInBattle", "U_WOLF");
    ASSERT_EQ(fieldRoot.childCount(), 1u);
    auto* view = fieldRoot.child(0)->GetComponent<Views::Battle::BattleUnitView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->className(), "Views.Battle.BattleUnitView");
    EXPECT_EQ(view->entity(), unit);
    // Nothing is returned by hand. Destroying the entity alone must take the view off the field
    // and put it back into its pool.
    unit->Destroy();
    EXPECT_EQ(fieldRoot.childCount(), 0u);
    // The record has neither body skin nor costumes, so the second and fourth fields of the key
    // are empty.
    EXPECT_EQ(pools->GetCache("MainBattle", Pool::Unit).HowMany("Units/wolf||def||Battle/UnitInBattle|U_WOLF"), 1);
}

// The field's entity views of the fixture packages: each comes from its battle's pool under its
// parent, reaches the view services, is linked to its battle's manager, and goes back to the
// pool when its entity is destroyed.
TEST_F(PoolControllerTest, TheFixturesFieldViewsComeFromTheirPoolsWithTheirServices) {
    Views::RegisterUnitBodyTemplateTypes();
    ViewsTest::FixtureAssets packages;
    packages.servePrefabs = true;
    // No unit records, input, world or task runner are set, since these cases neither show units
    // nor preload.
    Views::Cache::GameObjectPoolController::Env env;
    env.caches.assets = &packages;
    env.caches.viewServices = &services;
    // Both objects are declared before the controller and so outlive it. The background gets a
    // base of its own, which lets the test tell its parent from the field's.
    Engine::SceneObject root{"Pools"}, backgroundBase{"BackgroundBase"};
    Views::Cache::GameObjectPoolController fixturePools(root, std::move(env));
    fixturePools.SetBattleField(&fieldRoot, &backgroundBase);
    using AssetType = Battle::AssetType;
    struct Case {
        AssetType type;
        const char* path;
        Engine::SceneObject* parent;
        // Each case looks for a different view class, so it brings its own lookup.
        std::function<Views::BattleViewBase*(Engine::SceneObject&)> view;
    };
    const Case cases[] = {
        {AssetType::Background, "Backgrounds/forest", &backgroundBase,
         [](Engine::SceneObject& o) { return o.GetComponent<Views::Battle::BattleBackgroundView>(); }},
        {AssetType::Other, "Effects/Attack/dig_gate", &fieldRoot,
         [](Engine::SceneObject& o) { return o.GetComponent<Views::Battle::Units::ReturnPositionMarkView>(); }},
        {AssetType::Other, "Effects/Attack/eff_vuzuvoz_ward", &fieldRoot,
         [](Engine::SceneObject& o) { return o.GetComponent<Views::Battle::VuzuvozWardView>(); }},
    };
    int id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        BattleEntity* entity = main.CreateEntity();
        entity->AddId(++id);
        entity->AddPosition({3, 2});
        // The placement is derived from the asset type, and it decides which pool serves the
        // object and which parent receives it.
        fixturePools.ShowView("MainBattle", Meta::ViewPlacement::For(c.type), entity, c.path, "");
        ASSERT_EQ(c.parent->childCount(), 1u);
        Engine::SceneObject& object = *c.parent->child(0);
        Views::BattleViewBase* view = c.view(object);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->services(), &services);
        auto* linker = object.GetComponent<Views::EntityLinkerComp>();
        ASSERT_NE(linker, nullptr);
        EXPECT_EQ(linker->entity(), entity);
        // The manager is the one that the services list under the battle name passed to ShowView.
        EXPECT_EQ(linker->battleManagerContext(), &mainMgr);
        if (c.type == AssetType::Background) {
            // Its parallax layers (far, middle and near) found it and read the view services too.
            const auto layers = object.GetComponentsInChildren<Views::Battle::BattleBGLayer>(true);
            ASSERT_EQ(layers.size(), 3u);
            for (const auto* layer : layers) {
                EXPECT_EQ(layer->backgroundView(), view);
                EXPECT_EQ(layer->services(), &services);
            }
        } else {
            // It follows its entity's position.
            auto* position = object.GetComponent<Views::PositionEventHandler>();
            ASSERT_NE(position, nullptr);
            EXPECT_EQ(position->entity(), entity);
        }
        // Destroyed inside the loop because two cases share fieldRoot: the next one expects to
        // find exactly one child there.
        entity->Destroy();
        EXPECT_EQ(c.parent->childCount(), 0u);
        // These pools use the bare path as their key, unlike the unit pool with its six fields.
        EXPECT_EQ(fixturePools.GetCache("MainBattle", c.type == AssetType::Background ? Pool::Background : Pool::Other)
                      .HowMany(c.path),
                  1);
    }
}

// The portal is a unit whose body is a view of its own: the unit pool makes it from that body,
// without a unit view, and its view binds it and aims attacks at its gate's box.
TEST_F(PoolControllerTest, AUnitWhoseBodyIsAViewOfItsOwnIsBoundByThatView) {
    Views::RegisterUnitBodyTemplateTypes();
    ViewsTest::FixtureAssets packages;
    packages.servePrefabs = true;
    auto& portal = units["Room_ESSENCE_PORTAL"];
    portal.id = "Room_ESSENCE_PORTAL";
    portal.prefabPath = "Units/portal";
    portal.bodySkinID = "portal";
    Views::Cache::GameObjectPoolController::Env env;
    env.caches.assets = &packages;
    env.caches.viewServices = &services;
    // Unlike the fixture's own lookup, at() throws for an unknown id instead of giving null.
    env.caches.gdUnit = [this](const std::string& id) -> const GameData::JsonObject::Unit* { return &units.at(id); };
    Engine::SceneObject root{"Pools"};
    Views::Cache::GameObjectPoolController fixturePools(root, std::move(env));
    fixturePools.SetBattleField(&fieldRoot, &fieldRoot);
    BattleEntity* unit = main.CreateEntity();
    unit->AddId(7);
    unit->AddBattleGDUnit(&portal);
    unit->AddPosition({1, 2});
    unit->AddBattleFaceDir(GameEnums::DirX::Right);
    // The path is the same one used for ordinary units. The record's prefab and skin are what lead
    // to a body with a view of its own.
    fixturePools.ShowView("MainBattle", Meta::ViewPlacement::For(Battle::AssetType::Unit), unit, "Battle/UnitInBattle",
                          "Room_ESSENCE_PORTAL");
    ASSERT_EQ(fieldRoot.childCount(), 1u);
    Engine::SceneObject& object = *fieldRoot.child(0);
    // There must be no plain unit view beside the portal's own, or two views would be bound to one
    // entity.
    EXPECT_EQ(object.GetComponent<Views::Battle::BattleUnitView>(), nullptr);
    auto* view = object.GetComponent<Views::Battle::BattlePortalView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->entity(), unit);
    EXPECT_EQ(view->services(), &services);
    EXPECT_FLOAT_EQ(view->GetTargetHeight(), 1.2f);  // the gate's box
    unit->Destroy();
    EXPECT_EQ(fieldRoot.childCount(), 0u);
    // The portal is kept under the usual unit key, with its body skin in the second field and no
    // costumes in the fourth.
    EXPECT_EQ(fixturePools.GetCache("MainBattle", Pool::Unit)
                  .HowMany("Units/portal|portal|def||Battle/UnitInBattle|Room_ESSENCE_PORTAL"),
              1);
}

// The plain pool makes a batch of its creation size when it runs dry, hands out the most recently
// returned item first, and makes a single item when its batches are empty.
TEST(PlainPoolTest, MakesABatchWhenDryAndHandsOutTheLastReturnedFirst) {
    // Numbers the items in the order they are made, over batches and single items alike, so each
    // value tells when its item was created.
    struct Counter final : Views::Cache::IFactory<int> {
        int made = 0, batches = 0;
        int Create() override { return ++made; }
        std::vector<int> Create(std::int32_t count) override {
            ++batches;
            std::vector<int> out;
            for (std::int32_t i = 0; i < count; ++i) out.push_back(++made);
            return out;
        }
    } factory;
    Views::Cache::Pool<int> pool(factory, 3);
    // The first Get makes 1, 2 and 3 and hands out the last of them, leaving two.
    EXPECT_EQ(pool.Get(), 3);
    EXPECT_EQ(pool.Count(), 2u);
    // 42 did not come from the factory. The pool takes it all the same and puts it on top, ahead
    // of 2 and 1.
    pool.Return(42);
    EXPECT_EQ(pool.Get(), 42);
    EXPECT_EQ(pool.Get(), 2);
    EXPECT_EQ(pool.Get(), 1);
    EXPECT_EQ(factory.batches, 1);
    // The second batch is 4, 5 and 6, and again its last item comes out first.
    EXPECT_EQ(pool.Get(), 6);  // dry again: the next batch
    // A creation size of 0 makes no batches: Get asks for a single item and nothing is left
    // waiting. The factory is shared with the first pool, so the numbering goes on at 7.
    Views::Cache::Pool<int> empty(factory, 0);
    EXPECT_EQ(empty.Get(), 7);
    EXPECT_EQ(empty.Count(), 0u);
}

TEST_F(PoolControllerTest, PreloadCreatesOnlyTheShortfallOnePerFrame) {
    auto& wolf = units["U_WOLF"];
    wolf.prefabPath = "Units/wolf";
    // Must equal the id that PreloadUnits builds from the record, or the object put in below would
    // not count towards the wanted number.
    const std::string id = "Units/wolf||def||Battle/UnitInBattle|U_WOLF";
    auto& cache = pools->GetCache("MainBattle", Pool::Unit);
    // Puts one object into the pool beforehand, so that the preload has less to make than it was
    // asked for.
    cache.Return(id, cache.Get(id));
    ASSERT_EQ(cache.HowMany(id), 1);
    const auto before = cache.pool().CreatedCount();

    // Three are wanted and one is waiting, so two are missing: one is made within this call and
    // the other at the first Update.
    pools->PreloadUnits({{"U_WOLF", 3}}, "MainBattle");
    EXPECT_EQ(cache.pool().CreatedCount(), before + 1);  // the first one inside the call
    // One object is still missing, so the finish must not be reported yet.
    EXPECT_TRUE(input.GetGroup(InputMatcher::ZRInputPreloadUnitFinished()).GetEntities().empty());
    tasks.Update();
    EXPECT_EQ(cache.pool().CreatedCount(), before + 2);
    // A further frame makes nothing more. By now the pool holds three, and the finish and the
    // closing of the loading window have each been reported once.
    tasks.Update();
    EXPECT_EQ(cache.pool().CreatedCount(), before + 2);
    EXPECT_EQ(cache.HowMany(id), 3);
    ASSERT_EQ(input.GetGroup(InputMatcher::ZRInputPreloadUnitFinished()).GetEntities().size(), 1u);
    ASSERT_EQ(world.GetGroup(WorldMatcher::WorldEventCloseLoadingWindow()).GetEntities().size(), 1u);
    EXPECT_EQ(world.GetGroup(WorldMatcher::WorldEventCloseLoadingWindow()).GetEntities().front()->worldEventCloseLoadingWindow().OpenerID,
              "entryBattle/preloadUnits");

    // Enough waiting: nothing to make, the reports come within the call; the idle battle
    // closes no loading window.
    pools->PreloadUnits({{"U_WOLF", 0}}, "IdleBattle");
    // Two are wanted and three are waiting, so the surplus stays and nothing is made.
    pools->PreloadUnits({{"U_WOLF", 2}}, "MainBattle");
    EXPECT_EQ(cache.pool().CreatedCount(), before + 2);
    // Three preloads have given three finish reports, but only the two for MainBattle also closed
    // a loading window. The report entities add up because nothing in this test removes them.
    EXPECT_EQ(input.GetGroup(InputMatcher::ZRInputPreloadUnitFinished()).GetEntities().size(), 3u);
    EXPECT_EQ(world.GetGroup(WorldMatcher::WorldEventCloseLoadingWindow()).GetEntities().size(), 2u);
}

}  // namespace
}  // namespace ViewsTest::Field
