// Matchers, groups and collectors.
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/ecs/TestContext.h"

using namespace EcsTest;
using Ecs::Matcher;

namespace {

std::vector<int> Indices(Ecs::Group<TestEntity>& g) {
    std::vector<int> out;
    for (TestEntity* e : g) out.push_back(e->creationIndex());
    return out;
}

}  // namespace

TEST(EcsMatcher, AllAnyNoneOf) {
    TestContext ctx;
    TestEntity* e = ctx.CreateEntity();
    e->AddPosition(0, 0);
    e->AddName("n");
    struct Case {
        Matcher m;
        bool matches;
    };
    const Case cases[] = {
        {Matcher::AllOf({Position, Name}), true},
        {Matcher::AllOf({Position, Health}), false},
        {Matcher::AnyOf({Health, Name}), true},
        {Matcher::AnyOf({Health, Frozen}), false},
        {Matcher::AllOf({Position}).NoneOf({Name}), false},
        {Matcher::AllOf({Position}).NoneOf({Health}), true},
        {Matcher::AllOf({Position}).AndAnyOf({Health, Frozen}), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.m.Matches(*e), c.matches) << c.m.ToString();
}

TEST(EcsMatcher, CombinesMatchersAndComparesByContent) {
    const Matcher& p = PositionMatcher();
    Matcher n = Matcher::AllOf({Name});
    Matcher both = Matcher::AllOf({&p, &n});
    EXPECT_EQ(both.allOfIndices(), (std::vector<int>{Position, Name}));
    EXPECT_EQ(both.componentNames, &Names());
    EXPECT_EQ(both.ToString(), "AllOf(Position, Name)");
    EXPECT_TRUE(Matcher::AllOf({Name, Position, Name}) == both);
    EXPECT_THROW(Matcher::AllOf(std::vector<int>{}), Ecs::MatcherException);
    TestContext ctx;
    EXPECT_EQ(&ctx.GetGroup(both), &ctx.GetGroup(Matcher::AllOf({Position, Name})));
    EXPECT_THROW(ctx.GetGroup(Matcher::AllOf({42})), Ecs::ComponentIndexOutOfRangeException);
}

TEST(EcsGroup, FollowsAddReplaceRemoveAndTakesInExistingEntities) {
    TestContext ctx;
    TestEntity* a = ctx.CreateEntity();
    a->AddPosition(0, 0);
    auto& g = ctx.GetGroup(Matcher::AllOf({Position}).NoneOf({Frozen}));
    EXPECT_TRUE(g.ContainsEntity(a));
    TestEntity* b = ctx.CreateEntity();
    b->AddPosition(1, 1);
    EXPECT_EQ(g.count(), 2u);
    b->SetFrozen(true);
    EXPECT_FALSE(g.ContainsEntity(b));
    b->SetFrozen(false);
    a->ReplacePosition(5, 5);
    EXPECT_TRUE(g.ContainsEntity(a));
    a->RemoveComponent(Position);
    EXPECT_EQ(Indices(g), (std::vector<int>{1}));
    b->Destroy();
    EXPECT_EQ(g.count(), 0u);
}

// A handler of one group's added event that changes the entity in the same bitset word (here
// adding a component that a later group of the same index excludes, or removing the one that
// a later group needs): the later groups follow the entity as it is after the handler.
TEST(EcsGroup, GroupsAfterAHandlerThatChangesTheEntityFollowItAsItIsThen) {
    TestContext ctx;
    auto& first = ctx.GetGroup(Matcher::AllOf({Position}));
    auto& unnamed = ctx.GetGroup(Matcher::AllOf({Position}).NoneOf({Name}));
    auto& healthy = ctx.GetGroup(Matcher::AllOf({Position, Health}));
    first.OnEntityAdded.Add([](Ecs::GroupBase&, Ecs::Entity* e, int, Ecs::IComponent*) {
        auto* t = static_cast<TestEntity*>(e);
        if (!t->HasComponent(Name)) t->AddName("n");
        if (t->HasComponent(Health)) t->RemoveComponent(Health);
    });
    TestEntity* a = ctx.CreateEntity();
    a->AddHealth(5);
    a->AddPosition(1, 1);
    EXPECT_TRUE(first.ContainsEntity(a));
    EXPECT_FALSE(unnamed.ContainsEntity(a));
    EXPECT_FALSE(healthy.ContainsEntity(a));
    a->RemoveComponent(Name);
    EXPECT_TRUE(unnamed.ContainsEntity(a));
    a->RemoveComponent(Position);
    EXPECT_EQ(first.count() + unnamed.count() + healthy.count(), 0u);
}

// Groups made one after another while entities already exist (each takes in the entities it
// matches): every group holds them, and an entity's room for its memberships grows with the
// number of groups, not faster (it once grew by half at every new group, until it could not).
TEST(EcsGroup, ManyGroupsMadeAfterTheirEntitiesTakeThemIn) {
    TestContext ctx;
    TestEntity* a = ctx.CreateEntity();
    a->AddPosition(0, 0);
    a->AddName("a");
    TestEntity* b = ctx.CreateEntity();
    b->AddPosition(1, 1);
    b->AddName("b");
    std::size_t made = 0;
    // Each index of the four plays one role in the matcher: absent, all-of, any-of or none-of.
    for (int roles = 0; roles < 256; ++roles) {
        std::vector<int> all, any, none;
        for (int i = 0; i < Total; ++i) {
            const int role = (roles >> (2 * i)) & 3;
            if (role == 1) all.push_back(i);
            if (role == 2) any.push_back(i);
            if (role == 3) none.push_back(i);
        }
        const bool held[] = {true, true, false, false};  // Position and Name
        bool matches = !all.empty() || !any.empty();
        for (int i : all) matches = matches && held[i];
        for (int i : none) matches = matches && !held[i];
        if (!any.empty()) matches = matches && std::any_of(any.begin(), any.end(), [&](int i) { return held[i]; });
        if (!matches) continue;
        Matcher m = all.empty() ? Matcher::AnyOf(any) : Matcher::AllOf(all);
        if (!all.empty()) {
            for (int i : any) m = m.AndAnyOf({i});
        }
        for (int i : none) m = m.NoneOf({i});
        auto& g = ctx.GetGroup(m);
        EXPECT_TRUE(g.ContainsEntity(a) && g.ContainsEntity(b)) << roles;
        ++made;
    }
    EXPECT_GT(made, 50u);
    a->Destroy();
    EXPECT_TRUE(ctx.GetGroup(Matcher::AllOf({Position})).ContainsEntity(b));
}

// Entity objects made before groups that came later (destroyed ones waiting for reuse, and
// ones of their block never handed out) serve entities that enter and leave those groups like
// any other, in the order they entered.
TEST(EcsGroup, ObjectsMadeBeforeLaterGroupsServeTheirMembers) {
    TestContext ctx;
    ctx.CreateEntity()->Destroy();
    ctx.CreateEntity()->Destroy();
    std::vector<Ecs::Group<TestEntity>*> groups;
    for (int roles = 0; roles < 256; ++roles) {
        std::vector<int> all, any, none;
        for (int i = 0; i < Total; ++i) {
            const int role = (roles >> (2 * i)) & 3;
            if (role == 1) all.push_back(i);
            if (role == 2) any.push_back(i);
            if (role == 3) none.push_back(i);
        }
        if (all.empty() && any.empty()) continue;
        Matcher m = all.empty() ? Matcher::AnyOf(any) : Matcher::AllOf(all);
        if (!all.empty()) {
            for (int i : any) m = m.AndAnyOf({i});
        }
        for (int i : none) m = m.NoneOf({i});
        groups.push_back(&ctx.GetGroup(m));
    }
    ASSERT_GT(groups.size(), 150u);
    std::vector<TestEntity*> entities;
    for (int k = 0; k < 12; ++k) entities.push_back(ctx.CreateEntity());
    auto check = [&](const char* step) {
        for (Ecs::Group<TestEntity>* g : groups) {
            for (TestEntity* e : entities) {
                ASSERT_EQ(g->ContainsEntity(e), g->matcher().Matches(*e)) << step << " " << g->ToString();
            }
        }
    };
    for (std::size_t k = 0; k < entities.size(); ++k) {
        entities[k]->AddPosition(0, 0);
        if (k % 2 == 0) entities[k]->AddName("even");
        if (k % 3 == 0) entities[k]->SetFrozen(true);
    }
    check("after the adds");
    Ecs::Group<TestEntity>& positions = ctx.GetGroup(Matcher::AllOf({Position}));
    std::vector<int> order;
    for (TestEntity* e : entities) order.push_back(e->creationIndex());
    EXPECT_EQ(Indices(positions), order);
    for (std::size_t k = 0; k < entities.size(); k += 2) entities[k]->RemoveComponent(Position);
    entities[3]->SetFrozen(false);
    check("after the removes");
}

TEST(EcsGroup, IteratesInTheOrderEntitiesEntered) {
    TestContext ctx;
    auto& g = ctx.GetGroup(PositionMatcher());
    std::vector<TestEntity*> es;
    for (int i = 0; i < 6; ++i) es.push_back(ctx.CreateEntity());
    for (int i : {3, 1, 4, 0, 5, 2}) es[static_cast<std::size_t>(i)]->AddPosition(i, 0);
    EXPECT_EQ(Indices(g), (std::vector<int>{3, 1, 4, 0, 5, 2}));
    // Leaving and coming back moves an entity to the end; holes are squeezed out in order.
    es[1]->RemoveComponent(Position);
    es[4]->RemoveComponent(Position);
    es[0]->RemoveComponent(Position);
    es[4]->AddPosition(4, 0);
    EXPECT_EQ(Indices(g), (std::vector<int>{3, 5, 2, 4}));
    std::vector<TestEntity*> buffer;
    EXPECT_EQ(g.GetEntities(buffer).size(), 4u);
    EXPECT_EQ(buffer.front(), es[3]);
}

TEST(EcsGroup, IterationSurvivesChangesOfTheGroup) {
    TestContext ctx;
    auto& g = ctx.GetGroup(PositionMatcher());
    for (int i = 0; i < 8; ++i) ctx.CreateEntity()->AddPosition(i, 0);
    std::vector<int> seen;
    bool added = false;
    for (TestEntity* e : g) {
        seen.push_back(e->position().x);
        // Remove everything after the first: they are skipped; add one: it is visited.
        if (seen.size() == 1) {
            for (TestEntity* other : g.GetEntities()) {
                if (other != e) other->Destroy();
            }
        }
        if (!added) {
            added = true;
            ctx.CreateEntity()->AddPosition(100, 0);
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 100}));
    EXPECT_EQ(g.count(), 2u);
}

TEST(EcsGroup, TheLastMemberLeavingKeepsOrderAndIteration) {
    TestContext ctx;
    auto& g = ctx.GetGroup(PositionMatcher());
    std::vector<TestEntity*> es;
    for (int i = 0; i < 5; ++i) es.push_back(ctx.CreateEntity());
    for (int i = 0; i < 4; ++i) es[static_cast<std::size_t>(i)]->AddPosition(i, 0);
    // Leaving from the end, also past a hole left before it, then entering again.
    es[1]->RemoveComponent(Position);
    es[3]->RemoveComponent(Position);
    es[2]->RemoveComponent(Position);
    EXPECT_EQ(Indices(g), (std::vector<int>{0}));
    es[4]->AddPosition(4, 0);
    es[1]->AddPosition(1, 0);
    EXPECT_EQ(Indices(g), (std::vector<int>{0, 4, 1}));
    EXPECT_EQ(g.count(), 3u);
    // While iterating, the last member leaves and another enters: the newcomer is still visited.
    std::vector<int> seen;
    for (TestEntity* e : g) {
        seen.push_back(e->position().x);
        if (e == es[1]) {
            es[1]->RemoveComponent(Position);
            es[2]->AddPosition(2, 0);
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 4, 1, 2}));
    EXPECT_EQ(Indices(g), (std::vector<int>{0, 4, 2}));
}

TEST(EcsGroup, TheOldestMembersLeavingFirstKeepOrderAndMembership) {
    TestContext ctx;
    auto& g = ctx.GetGroup(PositionMatcher());
    std::vector<TestEntity*> es;
    for (int i = 0; i < 12; ++i) es.push_back(ctx.CreateEntity());
    for (int i = 0; i < 8; ++i) es[static_cast<std::size_t>(i)]->AddPosition(i, 0);
    // The front holes outnumber the members twice over: each time they are dropped, and the
    // members left are still found, taken out and walked in their order.
    for (int i = 0; i < 6; ++i) es[static_cast<std::size_t>(i)]->RemoveComponent(Position);
    EXPECT_EQ(Indices(g), (std::vector<int>{6, 7}));
    for (int i = 8; i < 12; ++i) es[static_cast<std::size_t>(i)]->AddPosition(i, 0);
    es[6]->RemoveComponent(Position);
    es[9]->RemoveComponent(Position);
    es[7]->RemoveComponent(Position);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(g.ContainsEntity(es[static_cast<std::size_t>(i)]), i == 8 || i == 10 || i == 11) << i;
    }
    EXPECT_EQ(Indices(g), (std::vector<int>{8, 10, 11}));
    // Holes behind the first member: it keeps its position, the members behind them move up.
    es[0]->AddPosition(0, 0);
    es[10]->RemoveComponent(Position);
    es[11]->RemoveComponent(Position);
    EXPECT_EQ(Indices(g), (std::vector<int>{8, 0}));
    EXPECT_FALSE(g.ContainsEntity(es[11]));
    es[8]->RemoveComponent(Position);
    EXPECT_EQ(Indices(g), (std::vector<int>{0}));
    es[0]->RemoveComponent(Position);
    EXPECT_EQ(g.count(), 0u);
    es[3]->AddPosition(3, 0);
    es[1]->AddPosition(1, 0);
    EXPECT_EQ(Indices(g), (std::vector<int>{3, 1}));
    EXPECT_TRUE(g.ContainsEntity(es[1]));
}

// A full storage (32 entries, the first room) with holes enough is squeezed instead of grown
// when one more enters: the members keep their order and are still found and taken out. While an
// iteration runs it grows instead, and the iteration sees the newcomer.
TEST(EcsGroup, AFullStorageWithHolesIsSqueezedWhenAMemberEnters) {
    for (bool iterating : {false, true}) {
        TestContext ctx;
        auto& g = ctx.GetGroup(PositionMatcher());
        std::vector<TestEntity*> es;
        for (int i = 0; i < 33; ++i) es.push_back(ctx.CreateEntity());
        for (int i = 0; i < 32; ++i) es[static_cast<std::size_t>(i)]->AddPosition(i, 0);
        std::vector<int> want;
        for (int i = 0; i < 32; ++i) {
            // Four holes in the middle (an eighth), too few for a squeeze of their own.
            if (i % 8 == 3) {
                es[static_cast<std::size_t>(i)]->RemoveComponent(Position);
            } else {
                want.push_back(i);
            }
        }
        want.push_back(32);
        if (iterating) {
            std::vector<int> seen;
            for (TestEntity* e : g) {
                seen.push_back(e->position().x);
                if (e == es[0]) es[32]->AddPosition(32, 0);
            }
            EXPECT_EQ(seen, want);
        } else {
            es[32]->AddPosition(32, 0);
        }
        EXPECT_EQ(Indices(g), want) << iterating;
        for (int i : {30, 4, 32, 0}) {
            EXPECT_TRUE(g.ContainsEntity(es[static_cast<std::size_t>(i)])) << i;
            es[static_cast<std::size_t>(i)]->RemoveComponent(Position);
            EXPECT_FALSE(g.ContainsEntity(es[static_cast<std::size_t>(i)])) << i;
            want.erase(std::find(want.begin(), want.end(), i));
        }
        EXPECT_EQ(Indices(g), want) << iterating;
        EXPECT_EQ(g.count(), want.size());
    }
}

TEST(EcsGroup, SingleEntity) {
    TestContext ctx;
    auto& g = ctx.GetGroup(PositionMatcher());
    EXPECT_EQ(g.GetSingleEntity(), nullptr);
    TestEntity* a = ctx.CreateEntity();
    a->AddPosition(0, 0);
    EXPECT_EQ(g.GetSingleEntity(), a);
    ctx.CreateEntity()->AddPosition(0, 0);
    EXPECT_THROW(g.GetSingleEntity(), Ecs::GroupSingleEntityException);
}

TEST(EcsCollector, TriggersAndEachEntityOnce) {
    TestContext ctx;
    auto added = ctx.CreateCollector({PositionMatcher().Added()});
    auto removed = ctx.CreateCollector({PositionMatcher().Removed()});
    auto both = ctx.CreateCollector({PositionMatcher().AddedOrRemoved()});
    TestEntity* a = ctx.CreateEntity();
    TestEntity* b = ctx.CreateEntity();
    a->AddPosition(0, 0);
    a->ReplacePosition(1, 1);
    b->AddPosition(0, 0);
    EXPECT_EQ(added->count(), 2u);
    EXPECT_EQ(removed->count(), 0u);
    added->ClearCollectedEntities();
    b->ReplacePosition(2, 2);  // a replace counts as an add
    ASSERT_EQ(added->count(), 1u);
    EXPECT_EQ(added->at(0), b);
    a->RemoveComponent(Position);
    EXPECT_EQ(removed->count(), 1u);
    EXPECT_EQ(both->count(), 2u);
}

TEST(EcsCollector, DeactivateDropsAndStopsCollecting) {
    TestContext ctx;
    auto c = ctx.CreateCollector(PositionMatcher());
    TestEntity* a = ctx.CreateEntity();
    a->AddPosition(0, 0);
    c->Deactivate();
    EXPECT_EQ(c->count(), 0u);
    EXPECT_EQ(a->retainCount(), 1);
    a->ReplacePosition(1, 1);
    EXPECT_EQ(c->count(), 0u);
    c->Activate();
    a->ReplacePosition(2, 2);
    EXPECT_EQ(c->count(), 1u);
}

TEST(EcsCollector, KeepsADestroyedEntityFromReuseUntilCleared) {
    TestContext ctx;
    auto c = ctx.CreateCollector(PositionMatcher());
    TestEntity* a = ctx.CreateEntity();
    a->AddPosition(0, 0);
    a->Destroy();
    EXPECT_EQ(ctx.retainedEntitiesCount(), 1u);
    EXPECT_NE(ctx.CreateEntity(), a);
    c->ClearCollectedEntities();
    EXPECT_EQ(ctx.CreateEntity(), a);
}

TEST(EcsCollector, HoldersLetGoInAnyOrderAndTheObjectIsReusedAfterTheLast) {
    TestContext ctx;
    auto first = ctx.CreateCollector(PositionMatcher());
    auto second = ctx.CreateCollector(PositionMatcher());
    std::vector<TestEntity*> all;
    for (int i = 0; i < 70; ++i) {  // past the first word of the collectors' bitsets
        all.push_back(ctx.CreateEntity());
        all.back()->AddPosition(i, 0);
    }
    TestEntity* last = all.back();
    last->ReplacePosition(1, 1);
    all.front()->ReplacePosition(1, 1);
    EXPECT_EQ(first->count(), 70u);
    EXPECT_EQ(first->at(69), last);
    int owner = 0;
    last->Retain(&owner);
    EXPECT_EQ(last->retainCount(), 4);  // the context, both collectors and the owner
    last->Destroy();
    first->ClearCollectedEntities();
    EXPECT_THROW(last->ReplacePosition(0, 0), Ecs::EntityIsNotEnabledException);  // collected by nobody
    EXPECT_EQ(ctx.retainedEntitiesCount(), 1u);
    last->Release(&owner);
    EXPECT_EQ(ctx.reusableEntitiesCount(), 0u);
    all.front()->ReplacePosition(2, 2);
    EXPECT_EQ(first->count(), 1u);  // a cleared collector collects again
    second->ClearCollectedEntities();
    EXPECT_EQ(ctx.reusableEntitiesCount(), 1u);
    EXPECT_EQ(ctx.CreateEntity(), last);
}

TEST(EcsCollector, DestroyedHoldsLetGoInCollectedOrderWhereverTheyLie) {
    // Entities far apart in the collector's bitset (past the words a clear empties whole) and
    // close together; some destroyed while held, in another order than they were collected.
    struct Case {
        int objects;
        std::vector<int> collect;  // object numbers, in collection order
        std::vector<int> destroy;  // of those, in destruction order
    };
    const Case cases[] = {
        {4, {2, 0, 3}, {3, 2}},
        {3000, {2999, 5, 1400, 64}, {64, 2999, 1400}},
        {3000, {0, 2999}, {2999}},
    };
    for (const Case& c : cases) {
        TestContext ctx;
        std::vector<TestEntity*> all;
        for (int i = 0; i < c.objects; ++i) all.push_back(ctx.CreateEntity());
        auto collector = ctx.CreateCollector(PositionMatcher());
        for (int i : c.collect) all[static_cast<std::size_t>(i)]->AddPosition(i, 0);
        for (int i : c.destroy) all[static_cast<std::size_t>(i)]->Destroy();
        EXPECT_EQ(ctx.retainedEntitiesCount(), c.destroy.size());
        EXPECT_EQ(ctx.reusableEntitiesCount(), 0u);
        collector->ClearCollectedEntities();
        EXPECT_EQ(ctx.retainedEntitiesCount(), 0u);
        // Objects handed back last are reused first: the collected order, backwards.
        std::vector<TestEntity*> expected;
        for (int i : c.collect) {
            if (std::find(c.destroy.begin(), c.destroy.end(), i) != c.destroy.end()) {
                expected.insert(expected.begin(), all[static_cast<std::size_t>(i)]);
            }
        }
        std::vector<TestEntity*> reused;
        for (std::size_t k = 0; k < expected.size(); ++k) reused.push_back(ctx.CreateEntity());
        EXPECT_EQ(reused, expected) << c.objects;
        // Every bit was emptied: the survivors are collected again, each once.
        for (int i : c.collect) {
            TestEntity* e = all[static_cast<std::size_t>(i)];
            if (e->isEnabled() && e->HasComponent(Position)) e->ReplacePosition(1, 1);
        }
        EXPECT_EQ(collector->count(), c.collect.size() - c.destroy.size()) << c.objects;
    }
}

TEST(EcsCollector, RetainCountSeesEachHolderAndAGoneCollectorLeavesNoHold) {
    TestContext ctx;
    auto first = ctx.CreateCollector(PositionMatcher());
    auto second = ctx.CreateCollector(PositionMatcher());
    TestEntity* a = ctx.CreateEntity();
    TestEntity* b = ctx.CreateEntity();
    a->AddPosition(0, 0);
    b->AddPosition(0, 0);
    EXPECT_EQ(a->retainCount(), 3);
    first->ClearCollectedEntities();
    EXPECT_EQ(a->retainCount(), 2);
    second.reset();  // goes while holding both
    EXPECT_EQ(a->retainCount(), 1);
    first.reset();  // goes after a clear
    a->Destroy();   // no collector is asked any more
    EXPECT_EQ(ctx.reusableEntitiesCount(), 1u);
    EXPECT_EQ(ctx.CreateEntity(), a);
    b->Destroy();
    EXPECT_EQ(ctx.retainedEntitiesCount(), 0u);
}

TEST(EcsCollector, AnEntityOfAnotherContextIsHeldTooUntilCleared) {
    TestContext home;
    TestContext other;
    TestEntity* h = home.CreateEntity();
    other.CreateEntity();
    TestEntity* o = other.CreateEntity();  // another object number than h
    Ecs::CollectorBase::Source sources[] = {
        {&home.GetGroupBase(PositionMatcher()), Ecs::GroupEvent::Added},
        {&other.GetGroupBase(PositionMatcher()), Ecs::GroupEvent::Added},
    };
    Ecs::Collector<TestEntity> collector({sources[0], sources[1]});
    h->AddPosition(0, 0);
    o->AddPosition(0, 0);
    ASSERT_EQ(collector.count(), 2u);
    EXPECT_EQ(o->retainCount(), 2);
    o->Destroy();
    h->Destroy();
    EXPECT_EQ(other.retainedEntitiesCount(), 1u);
    EXPECT_EQ(home.retainedEntitiesCount(), 1u);
    collector.ClearCollectedEntities();
    EXPECT_EQ(other.retainedEntitiesCount(), 0u);
    EXPECT_EQ(home.retainedEntitiesCount(), 0u);
    EXPECT_EQ(other.CreateEntity(), o);
    EXPECT_EQ(home.CreateEntity(), h);
}

TEST(EcsGroup, TheOneHandlerOfAGroupEventMayRemoveItselfAndAddOthersWhileItRuns) {
    // A group event with one handler is raised without the loop; what the handler changes
    // takes effect as for any dispatch: the handler added is first called by the next one.
    TestContext ctx;
    auto& g = ctx.GetGroup(Matcher::AllOf({Position}));
    std::vector<std::string> calls;
    Ecs::HandlerToken first = 0;
    first = g.OnEntityAdded.Add([&](Ecs::GroupBase&, Ecs::Entity* e, int, Ecs::IComponent*) {
        calls.push_back("first " + std::to_string(e->creationIndex()));
        g.OnEntityAdded.Remove(first);
        g.OnEntityAdded.Add([&](Ecs::GroupBase&, Ecs::Entity* x, int, Ecs::IComponent*) {
            calls.push_back("late " + std::to_string(x->creationIndex()));
        });
    });
    TestEntity* a = ctx.CreateEntity();
    TestEntity* b = ctx.CreateEntity();
    a->AddPosition(1, 1);
    b->AddPosition(2, 2);
    a->RemoveComponent(Position);
    a->AddPosition(3, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first " + std::to_string(a->creationIndex()),
                                               "late " + std::to_string(b->creationIndex()),
                                               "late " + std::to_string(a->creationIndex())}));
    EXPECT_EQ(g.OnEntityAdded.size(), 1u);
}

TEST(EcsGroup, HandlersAndWakersThatComeAndGoDecideWhomAnEntryOrExitCalls) {
    // Groups with and without handlers side by side, handlers added and removed also while
    // their event runs, an event emptied at once, and a waker that comes and goes: each entry
    // and exit calls exactly the handlers and wakers there are at that moment.
    struct CountingWaker : Ecs::IGroupWaker {
        void Wake(std::uint32_t) override { ++wakes; }
        void GroupDestroyed(std::uint32_t) override {}
        int wakes = 0;
    };
    TestContext ctx;
    auto& a = ctx.GetGroup(Matcher::AllOf({Position}));
    auto& b = ctx.GetGroup(Matcher::AnyOf({Position, Name}));
    auto& c = ctx.GetGroup(Matcher::AllOf({Position}).NoneOf({Frozen}));
    auto& d = ctx.GetGroup(Matcher::AllOf({Position, Frozen}));
    std::vector<std::string> log;
    auto note = [&log](const char* what) {
        return [&log, what](Ecs::GroupBase&, Ecs::Entity* e, int, Ecs::IComponent*) {
            log.push_back(what + std::to_string(e->creationIndex()));
        };
    };
    CountingWaker waker;
    TestEntity* e1 = ctx.CreateEntity();
    TestEntity* e2 = ctx.CreateEntity();
    const std::string one = std::to_string(e1->creationIndex());
    const std::string two = std::to_string(e2->creationIndex());

    e1->AddPosition(1, 1);  // no one to tell
    b.AddWaker(&waker, 0);   // b is not empty: no wake until it is
    Ecs::HandlerToken first = 0;
    Ecs::HandlerToken late = 0;
    first = a.OnEntityAdded.Add([&](Ecs::GroupBase&, Ecs::Entity* e, int, Ecs::IComponent*) {
        log.push_back("a+" + std::to_string(e->creationIndex()));
        a.OnEntityAdded.Remove(first);
        late = a.OnEntityAdded.Add(note("a+late"));  // first called by the next entry
        a.OnEntityRemoved.Add(note("a-"));
    });
    c.OnEntityRemoved.Add(note("c-"));
    e1->SetFrozen(true);     // c left (mixed with d entering)
    e2->AddPosition(2, 2);   // a entered: its handler swaps itself for others
    c.OnEntityRemoved.Clear();
    e2->SetFrozen(true);     // c left, no one to tell
    e1->RemoveComponent(Position);
    e2->RemoveComponent(Position);  // b is empty now
    e1->AddPosition(3, 3);   // b wakes
    b.RemoveWaker(&waker, 0);
    e1->RemoveComponent(Position);
    e1->AddName("n");        // b would wake, but has no waker any more
    a.OnEntityAdded.Remove(late);
    e2->AddPosition(4, 4);
    EXPECT_EQ(log, (std::vector<std::string>{"c-" + one, "a+" + two, "a-" + one, "a-" + two, "a+late" + one,
                                             "a-" + one}));
    EXPECT_EQ(waker.wakes, 1);  // e1's second Position, when b was empty
    EXPECT_EQ(Indices(a), (std::vector<int>{e2->creationIndex()}));
    EXPECT_EQ(Indices(b), (std::vector<int>{e1->creationIndex(), e2->creationIndex()}));
    EXPECT_TRUE(Indices(c).empty());
    EXPECT_EQ(Indices(d), (std::vector<int>{e2->creationIndex()}));
}
