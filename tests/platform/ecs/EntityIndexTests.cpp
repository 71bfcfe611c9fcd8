// Primary and multi entity indices.
#include <gtest/gtest.h>

#include "platform/ecs/TestContext.h"

using namespace EcsTest;

namespace {

using NameIndex = Ecs::PrimaryEntityIndex<TestEntity, std::string>;
using XIndex = Ecs::EntityIndex<TestEntity, int>;

NameIndex& AddNameIndex(TestContext& ctx) {
    auto idx = std::make_unique<NameIndex>(
        "Name", ctx.GetGroup(Ecs::Matcher::AllOf({Name})), [](TestEntity* e, Ecs::IComponent* c) {
            return c != nullptr ? static_cast<NameComponent*>(c)->value : e->GetComponentAs<NameComponent>(Name).value;
        });
    NameIndex& ref = *idx;
    ctx.AddEntityIndex(std::move(idx));
    return ref;
}

XIndex& AddXIndex(TestContext& ctx) {
    auto idx = std::make_unique<XIndex>("X", ctx.GetGroup(PositionMatcher()), [](TestEntity* e, Ecs::IComponent* c) {
        return c != nullptr ? static_cast<PositionComponent*>(c)->x : e->position().x;
    });
    XIndex& ref = *idx;
    ctx.AddEntityIndex(std::move(idx));
    return ref;
}

}  // namespace

TEST(EcsEntityIndex, PrimaryFollowsReplaceRemoveAndDestroy) {
    TestContext ctx;
    TestEntity* early = ctx.CreateEntity();
    early->AddName("early");  // taken in when the index is made
    NameIndex& idx = AddNameIndex(ctx);
    EXPECT_EQ(idx.GetEntity("early"), early);
    TestEntity* e = ctx.CreateEntity();
    e->AddName("a");
    EXPECT_EQ(idx.GetEntity("a"), e);
    e->ReplaceName("b");
    EXPECT_EQ(idx.GetEntity("a"), nullptr);
    EXPECT_EQ(idx.GetEntity("b"), e);
    e->RemoveComponent(Name);
    EXPECT_EQ(idx.GetEntity("b"), nullptr);
    e->AddName("c");
    e->Destroy();
    EXPECT_EQ(idx.GetEntity("c"), nullptr);
    EXPECT_EQ(idx.count(), 1u);
}

TEST(EcsEntityIndex, PrimaryRejectsASecondEntityWithTheSameKey) {
    TestContext ctx("MainBattle");
    NameIndex& idx = AddNameIndex(ctx);
    TestEntity* a = ctx.CreateEntity();
    a->AddName("k");
    TestEntity* b = ctx.CreateEntity();
    try {
        b->AddName("k");
        FAIL() << "no failure";
    } catch (const Ecs::EntityIndexException& ex) {
        EXPECT_NE(std::string(ex.what()).find("'k'"), std::string::npos);
        EXPECT_NE(std::string(ex.what()).find("MainBattle"), std::string::npos);
    }
    EXPECT_EQ(idx.GetEntity("k"), a);
}

TEST(EcsEntityIndex, MultiKeepsArrivalOrderAndMovesOnReplace) {
    TestContext ctx;
    XIndex& idx = AddXIndex(ctx);
    EXPECT_TRUE(idx.GetEntities(7).empty());
    std::vector<TestEntity*> es;
    for (int i = 0; i < 3; ++i) {
        es.push_back(ctx.CreateEntity());
        es.back()->AddPosition(7, i);
    }
    EXPECT_EQ(idx.GetEntities(7), (std::vector<TestEntity*>{es[0], es[1], es[2]}));
    es[1]->ReplacePosition(8, 0);
    EXPECT_EQ(idx.GetEntities(7), (std::vector<TestEntity*>{es[0], es[2]}));
    EXPECT_EQ(idx.GetEntities(8), (std::vector<TestEntity*>{es[1]}));
    es[0]->Destroy();
    EXPECT_EQ(idx.GetEntities(7), (std::vector<TestEntity*>{es[2]}));
}

// A replace that keeps the key leaves the entity under it, at the end of the key's list as
// if it had left and come back; a record changed in place to the key of another entity and
// replaced by itself still moves.
TEST(EcsEntityIndex, AReplaceThatKeepsTheKeyMovesTheEntityToTheEndOfItsList) {
    TestContext ctx;
    XIndex& xs = AddXIndex(ctx);
    NameIndex& names = AddNameIndex(ctx);
    std::vector<TestEntity*> es;
    for (int i = 0; i < 3; ++i) {
        es.push_back(ctx.CreateEntity());
        es.back()->AddPosition(7, i);
        es.back()->AddName("n" + std::to_string(i));
    }
    es[0]->ReplacePosition(7, 10);
    EXPECT_EQ(xs.GetEntities(7), (std::vector<TestEntity*>{es[1], es[2], es[0]}));
    es[0]->ReplacePosition(7, 11);  // already last
    es[2]->ReplaceName("n2");
    EXPECT_EQ(xs.GetEntities(7), (std::vector<TestEntity*>{es[1], es[2], es[0]}));
    EXPECT_EQ(names.GetEntity("n2"), es[2]);
    EXPECT_EQ(names.count(), 3u);
    es[1]->GetComponentAs<NameComponent>(Name).value = "n9";
    es[1]->ReplaceComponent(Name, es[1]->GetComponent(Name));
    EXPECT_EQ(names.GetEntity("n1"), nullptr);
    EXPECT_EQ(names.GetEntity("n9"), es[1]);
    EXPECT_EQ(names.count(), 3u);
}

TEST(EcsEntityIndex, RecordChangedInPlaceThenReplacedByItselfMovesTheEntity) {
    TestContext ctx;
    XIndex& idx = AddXIndex(ctx);
    TestEntity* e = ctx.CreateEntity();
    e->AddPosition(1, 0);
    Ecs::IComponent* rec = e->GetComponent(Position);
    e->position().x = 2;
    e->ReplaceComponent(Position, rec);
    EXPECT_TRUE(idx.GetEntities(1).empty());
    EXPECT_EQ(idx.GetEntities(2), (std::vector<TestEntity*>{e}));
}

TEST(EcsEntityIndex, RegistryByNameAndSurvivalOfAReset) {
    TestContext main("MainBattle"), arena("ArenaBattle");
    AddXIndex(main);
    AddXIndex(arena);
    EXPECT_THROW(AddXIndex(main), Ecs::EntityIndexException);
    EXPECT_THROW(main.GetEntityIndex("Nope"), Ecs::EntityIndexException);
    TestEntity* m = main.CreateEntity();
    m->AddPosition(5, 0);
    arena.CreateEntity()->AddPosition(5, 0);
    auto& mainIdx = static_cast<XIndex&>(main.GetEntityIndex("X"));
    EXPECT_EQ(mainIdx.GetEntities(5), (std::vector<TestEntity*>{m}));
    // Clear-up: handlers off, reset; the index stays attached to its group.
    main.RemoveAllEventHandlers();
    main.Reset();
    EXPECT_TRUE(mainIdx.GetEntities(5).empty());
    TestEntity* again = main.CreateEntity();
    again->AddPosition(5, 0);
    EXPECT_EQ(mainIdx.GetEntities(5), (std::vector<TestEntity*>{again}));
}

TEST(EcsEntityIndex, KeysThatLeaveAndNewKeysThatArriveStayApart) {
    // Short-lived entities, each under a fresh key: the slots of keys that left serve the
    // new ones, and no lookup sees a stale key or a stale list member.
    TestContext ctx;
    NameIndex& names = AddNameIndex(ctx);
    XIndex& xs = AddXIndex(ctx);
    TestEntity* keeper = ctx.CreateEntity();
    keeper->AddPosition(0, 0);
    for (int round = 1; round <= 4; ++round) {
        std::vector<TestEntity*> made;
        for (int i = 0; i < 3; ++i) {
            TestEntity* e = ctx.CreateEntity();
            e->AddName("n" + std::to_string(round * 10 + i));
            e->AddPosition(round * 10 + i % 2, 0);
            made.push_back(e);
        }
        EXPECT_EQ(names.count(), 3u);
        EXPECT_EQ(names.GetEntity("n" + std::to_string(round * 10 + 2)), made[2]);
        EXPECT_EQ(names.GetEntity("n" + std::to_string(round * 10 - 8)), nullptr) << round;
        EXPECT_EQ(xs.GetEntities(round * 10), (std::vector<TestEntity*>{made[0], made[2]}));
        EXPECT_EQ(xs.GetEntities(round * 10 + 1), (std::vector<TestEntity*>{made[1]}));
        EXPECT_TRUE(xs.GetEntities(round * 10 - 9).empty()) << round;
        EXPECT_EQ(xs.GetEntities(0), (std::vector<TestEntity*>{keeper}));
        for (TestEntity* e : made) e->Destroy();
    }
    EXPECT_EQ(names.count(), 0u);
}

// Keys that count up far past the first ranges of the table while only a few are live at a
// time (entity ids): ranges that empty are taken again by higher keys, and no lookup sees a
// key that left.
TEST(EcsEntityIndex, KeysCountingUpAcrossManyRangesOfTheTable) {
    TestContext ctx;
    XIndex& xs = AddXIndex(ctx);
    std::vector<std::pair<int, TestEntity*>> live;
    for (int i = 0; i < 400; ++i) {
        const int key = i * 997;  // each key alone in its page, about 66 to a range of 65,536
        TestEntity* e = ctx.CreateEntity();
        e->AddPosition(key, 0);
        live.push_back({key, e});
        if (live.size() > 5) {
            live.front().second->Destroy();
            EXPECT_TRUE(xs.GetEntities(live.front().first).empty()) << live.front().first;
            live.erase(live.begin());
        }
        for (const auto& [k, held] : live) ASSERT_EQ(xs.GetEntities(k), (std::vector<TestEntity*>{held})) << k;
    }
    // A record changed in place and replaced by itself is found under its old key, far up.
    TestEntity* moved = live.back().second;
    moved->position().x = 3;
    moved->ReplaceComponent(Position, moved->GetComponent(Position));
    EXPECT_TRUE(xs.GetEntities(live.back().first).empty());
    EXPECT_EQ(xs.GetEntities(3), (std::vector<TestEntity*>{moved}));
}

// Integer keys from 0 up sit in a table by value, the others (negative, very large) in a map:
// primary and multi indices answer the same for both, across pages that empty and are taken again.
TEST(EcsEntityIndex, IntegerPrimaryKeysInTheTableAndBeyondIt) {
    using IntIndex = Ecs::PrimaryEntityIndex<TestEntity, int>;
    TestContext ctx("MainBattle");
    auto owned = std::make_unique<IntIndex>("PX", ctx.GetGroup(PositionMatcher()), [](TestEntity* e, Ecs::IComponent* c) {
        return c != nullptr ? static_cast<PositionComponent*>(c)->x : e->position().x;
    });
    IntIndex& idx = *owned;
    ctx.AddEntityIndex(std::move(owned));
    XIndex& xs = AddXIndex(ctx);
    const int keys[] = {0, 255, 256, 70000, -3, 1 << 24, 0x7fffffff, (1 << 24) - 1};
    for (int round = 0; round < 2; ++round) {
        std::vector<TestEntity*> made;
        for (int k : keys) {
            made.push_back(ctx.CreateEntity());
            made.back()->AddPosition(k, 0);
        }
        ASSERT_EQ(idx.count(), std::size(keys));
        for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(idx.GetEntity(keys[i]), made[i]) << keys[i];
        EXPECT_EQ(idx.GetEntity(1), nullptr);
        EXPECT_EQ(idx.GetEntity(70001), nullptr);
        EXPECT_EQ(idx.GetEntity(-4), nullptr);
        for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(xs.GetEntities(keys[i]), (std::vector<TestEntity*>{made[i]}));
        // A second entity under a held key, in the table and in the map.
        for (int k : {256, -3}) {
            TestEntity* dup = ctx.CreateEntity();
            EXPECT_THROW(dup->AddPosition(k, 0), Ecs::EntityIndexException) << k;
            dup->Destroy();
            EXPECT_EQ(idx.GetEntity(k), made[k == 256 ? 2 : 4]);
        }
        // Moves between the table and the map, and a record changed in place then replaced by
        // itself (the index finds the entity under the key it was filed under).
        made[1]->ReplacePosition(-9, 0);
        made[4]->ReplacePosition(9, 0);
        made[3]->position().x = 5;
        made[3]->ReplaceComponent(Position, made[3]->GetComponent(Position));
        EXPECT_EQ(idx.GetEntity(255), nullptr);
        EXPECT_EQ(idx.GetEntity(-9), made[1]);
        EXPECT_EQ(idx.GetEntity(-3), nullptr);
        EXPECT_EQ(idx.GetEntity(9), made[4]);
        EXPECT_EQ(idx.GetEntity(70000), nullptr);
        EXPECT_EQ(idx.GetEntity(5), made[3]);
        EXPECT_EQ(xs.GetEntities(-9), (std::vector<TestEntity*>{made[1]}));
        EXPECT_TRUE(xs.GetEntities(-3).empty());
        EXPECT_EQ(xs.GetEntities(9), (std::vector<TestEntity*>{made[4]}));
        EXPECT_TRUE(xs.GetEntities(70000).empty());
        EXPECT_EQ(xs.GetEntities(5), (std::vector<TestEntity*>{made[3]}));
        for (TestEntity* e : made) e->Destroy();
        EXPECT_EQ(idx.count(), 0u);
        EXPECT_EQ(idx.GetEntity(5), nullptr);
        EXPECT_TRUE(xs.GetEntities(5).empty());
    }
}
