// Entity storage on a context wider than one bitset word, and the signal's handler storage.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ecs/TestContext.h"

using Ecs::IComponent;

namespace {

struct Plain : Ecs::IComponent {
    int value = 0;
};

class WideEntity : public Ecs::Entity {};

// Counts its records' lives, and makes them through the context like generated accessors do.
struct Counted : Ecs::IComponent {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    int value = 0;
};
class CountingEntity : public Ecs::Entity {
public:
    Counted* Make(int index) { return CreateComponent<Counted>(index); }
};
class CountingContext : public Ecs::Context<CountingEntity> {
public:
    CountingContext() : Context(2, 0, Ecs::ContextInfo{"Counting", nullptr, nullptr}) {}
};

// 200 component kinds: the held-component bitset spans four words.
class WideContext : public Ecs::Context<WideEntity> {
public:
    WideContext() : Context(200, 0, Ecs::ContextInfo{"Wide", nullptr, nullptr}) {}
};

}  // namespace

TEST(EcsStorage, RecordsStayWithTheirIndexAcrossWordsAsOthersComeAndGo) {
    WideContext ctx;
    std::vector<int> removed;
    ctx.GetGroupBase(Ecs::Matcher::AnyOf({3, 64, 65, 130, 199}))
        .OnEntityRemoved.Add([&](Ecs::GroupBase&, Ecs::Entity*, int i, IComponent*) { removed.push_back(i); });
    std::vector<int> seen;
    for (int i : {3, 64, 65, 130, 199}) {
        ctx.GetGroupBase(Ecs::Matcher::AllOf({i})).OnEntityRemoved.Add(
            [&](Ecs::GroupBase&, Ecs::Entity*, int idx, IComponent*) { seen.push_back(idx); });
    }
    WideEntity* e = ctx.CreateEntity();
    std::array<Plain*, 200> records{};
    for (int i : {199, 3, 130, 64, 65}) {
        records[static_cast<std::size_t>(i)] = new Plain();
        records[static_cast<std::size_t>(i)]->value = i;
        e->AddComponent(i, records[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(e->GetComponentIndices(), (std::vector<int>{3, 64, 65, 130, 199}));
    EXPECT_EQ(e->ToString(), "Entity_0(3, 64, 65, 130, 199)");
    e->RemoveComponent(64);
    EXPECT_FALSE(e->HasComponent(64));
    EXPECT_FALSE(e->HasComponent(63));
    EXPECT_FALSE(e->HasComponent(200));
    for (int i : {3, 65, 130, 199}) {
        ASSERT_TRUE(e->HasComponent(i)) << i;
        EXPECT_EQ(e->GetComponent(i), records[static_cast<std::size_t>(i)]) << i;
    }
    auto* other = new Plain();
    e->ReplaceComponent(130, other);
    EXPECT_EQ(e->GetComponent(130), other);
    EXPECT_EQ(e->GetComponent(199), records[199]);
    EXPECT_EQ(e->componentCount(), 4u);
    EXPECT_THROW(e->GetComponent(64), Ecs::EntityDoesNotHaveComponentException);
    seen.clear();
    e->Destroy();
    EXPECT_EQ(seen, (std::vector<int>{3, 65, 130, 199}));
    EXPECT_EQ(removed, (std::vector<int>{199}));  // the any-of group lost it with its last one
    EXPECT_TRUE(e->GetComponentIndices().empty());
}

// The largest entity's records creep past the most any entity had while objects are made in
// blocks: an object of a block made after the first large entity holds one larger still, each
// record at its index through removals, and the next entity on that object starts empty.
TEST(EcsStorage, AnEntityLargerThanAnyBeforeOnALaterObjectKeepsEachRecordAtItsIndex) {
    WideContext ctx;
    auto fill = [](WideEntity& e, int from, int to, int factor) {
        for (int i = from; i < to; ++i) {
            auto* r = new Plain();
            r->value = i * factor;
            e.AddComponent(i, r);
        }
    };
    WideEntity* first = ctx.CreateEntity();
    fill(*first, 0, 100, 1);
    WideEntity* later = nullptr;
    for (int k = 0; k < 40; ++k) later = ctx.CreateEntity();
    ASSERT_GE(later->objectIndex(), 16u);  // of a block made after the first entity grew
    fill(*later, 60, 200, 3);
    fill(*later, 0, 20, 3);
    EXPECT_EQ(later->componentCount(), 160u);
    for (int i = 0; i < 200; i += 3)
        if (later->HasComponent(i)) later->RemoveComponent(i);
    for (int i = 0; i < 200; ++i) {
        const bool held = (i < 20 || i >= 60) && i % 3 != 0;
        ASSERT_EQ(later->HasComponent(i), held) << i;
        if (held) {
            EXPECT_EQ(static_cast<Plain*>(later->GetComponent(i))->value, i * 3) << i;
        }
    }
    const std::uint32_t object = later->objectIndex();
    later->Destroy();
    WideEntity* next = ctx.CreateEntity();
    ASSERT_EQ(next->objectIndex(), object);
    EXPECT_EQ(next->componentCount(), 0u);
    fill(*next, 150, 152, 5);
    EXPECT_EQ(next->GetComponentIndices(), (std::vector<int>{150, 151}));
    EXPECT_EQ(static_cast<Plain*>(next->GetComponent(151))->value, 755);
    EXPECT_EQ(static_cast<Plain*>(first->GetComponent(99))->value, 99);
}

// Records and entity objects are made many at a time; every record made ends exactly once
// (held, pooled, discarded by a failed add, or given from outside), each entity object keeps
// its number, and objects are handed out in number order.
TEST(EcsStorage, RecordsAndEntityObjectsMadeManyAtATimeEachEndOnce) {
    {
        CountingContext ctx;
        std::vector<CountingEntity*> entities;
        for (int i = 0; i < 300; ++i) {
            CountingEntity* e = ctx.CreateEntity();
            EXPECT_EQ(e->objectIndex(), static_cast<std::uint32_t>(i));
            e->AddComponent(0, e->Make(0));
            e->AddComponent(1, e->Make(1));
            entities.push_back(e);
        }
        for (std::size_t i = 0; i < entities.size(); i += 2) entities[i]->Destroy();
        for (std::size_t i = 1; i < entities.size(); i += 4) entities[i]->RemoveComponent(1);
        entities[3]->ReplaceComponent(0, new Counted());  // one from outside the context
        entities[5]->ReplaceComponent(0, entities[5]->Make(0));
        // A failed add discards its record.
        EXPECT_THROW(entities[7]->AddComponent(0, entities[7]->Make(0)), Ecs::EntityAlreadyHasComponentException);
        // Destroyed objects come back before any object that never held an entity.
        std::vector<std::uint32_t> reused;
        for (int i = 0; i < 160; ++i) {
            CountingEntity* e = ctx.CreateEntity();
            reused.push_back(e->objectIndex());
            e->AddComponent(0, e->Make(0));
        }
        std::vector<std::uint32_t> numbers(reused.begin(), reused.begin() + 150);
        std::sort(numbers.begin(), numbers.end());
        for (std::size_t k = 0; k < numbers.size(); ++k) EXPECT_EQ(numbers[k], 2 * k);
        for (std::size_t k = 150; k < reused.size(); ++k) EXPECT_EQ(reused[k], 300 + (k - 150));
        EXPECT_GT(Counted::alive, 0);
        ctx.ClearComponentPools();
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(EcsEvent, LargeHandlersAndHandlersAddedByANestedDispatch) {
    Ecs::Event<int> ev;
    std::vector<std::string> calls;
    std::array<int, 32> big{};  // a capture larger than the in-place storage
    big[31] = 7;
    ev.Add([&calls, big](int x) { calls.push_back("big " + std::to_string(big[31] + x)); });
    bool nested = false;
    ev.Add([&](int x) {
        calls.push_back("outer " + std::to_string(x));
        if (nested) return;
        nested = true;
        ev.Add([&](int y) { calls.push_back("late " + std::to_string(y)); });
        ev(10);  // the handler added above is not called by this dispatch either
    });
    ev(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"big 8", "outer 1", "big 17", "outer 10"}));
    EXPECT_EQ(ev.size(), 3u);
    calls.clear();
    ev(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"big 9", "outer 2", "late 2"}));
    ev.Clear();
    EXPECT_TRUE(ev.empty());
}
