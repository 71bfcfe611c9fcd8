// Entity slots, record pools, failures, destroy and entity reuse.
#include <gtest/gtest.h>

#include "platform/ecs/TestContext.h"

using namespace EcsTest;
using Ecs::IComponent;

namespace {

// Records every group event on one group, as text.
struct GroupLog {
    // The handlers capture this and are not removed here, so a log must stay at its address,
    // uncopied, and outlive the last event of its group.
    explicit GroupLog(Ecs::GroupBase& g) {
        g.OnEntityAdded.Add([this](Ecs::GroupBase&, Ecs::Entity*, int i, IComponent*) { events.push_back("added " + std::to_string(i)); });
        g.OnEntityRemoved.Add([this](Ecs::GroupBase&, Ecs::Entity*, int i, IComponent*) { events.push_back("removed " + std::to_string(i)); });
        g.OnEntityUpdated.Add([this](Ecs::GroupBase&, Ecs::Entity*, int i, IComponent*, IComponent*) { events.push_back("updated " + std::to_string(i)); });
    }
    // Entries are in the order the events were raised; the number is the component index, so
    // Position gives "added 0".
    std::vector<std::string> events;
};

}  // namespace

TEST(EcsEntity, ReplaceOnAbsentComponentAddsAndRaisesAdded) {
    TestContext ctx;
    // The group has to exist before the entity changes, or the log would miss the first event.
    GroupLog log(ctx.GetGroupBase(PositionMatcher()));
    TestEntity* e = ctx.CreateEntity();
    e->ReplacePosition(1, 2);
    EXPECT_TRUE(e->HasComponent(Position));
    // Position is present by now, so the second replace must come out as one update, not as a
    // removal followed by an add.
    e->ReplacePosition(3, 4);
    EXPECT_EQ(log.events, (std::vector<std::string>{"added 0", "updated 0"}));
    EXPECT_EQ(e->position().x, 3);
}

TEST(EcsEntity, AddOnPresentComponentFailsAndKeepsOldValues) {
    TestContext ctx;
    TestEntity* e = ctx.CreateEntity();
    e->AddPosition(1, 2);
    // Caught by hand instead of with EXPECT_THROW because the index and the text of the exception
    // are checked too. FAIL() returns from the test, so an add that goes through cannot pass
    // unnoticed.
    try {
        e->AddPosition(5, 6);
        FAIL() << "no failure";
    } catch (const Ecs::EntityAlreadyHasComponentException& ex) {
        EXPECT_EQ(ex.index(), Position);
        EXPECT_NE(std::string(ex.what()).find("Position"), std::string::npos);
        EXPECT_NE(std::string(ex.what()).find("Entity_0"), std::string::npos);
    }
    EXPECT_EQ(e->position().x, 1);
    EXPECT_EQ(e->position().y, 2);
    // The record made for the failed add is discarded, not pooled.
    EXPECT_TRUE(ctx.GetComponentPool(Position).empty());
}

TEST(EcsEntity, ReplacePoolsOldRecordOnlyAfterItsEvent) {
    TestContext ctx;
    auto& group = ctx.GetGroupBase(PositionMatcher());
    TestEntity* e = ctx.CreateEntity();
    e->AddPosition(1, 2);
    IComponent* old = e->GetComponent(Position);
    // Starts at a size the pool cannot have here, so the check for 0 below also fails if the
    // handler is not called.
    std::size_t poolDuringEvent = 99;
    IComponent* prevSeen = nullptr;
    group.OnEntityUpdated.Add([&](Ecs::GroupBase&, Ecs::Entity*, int, IComponent* prev, IComponent*) {
        poolDuringEvent = ctx.GetComponentPool(Position).size();
        prevSeen = prev;
    });
    e->ReplacePosition(2, 3);
    EXPECT_EQ(poolDuringEvent, 0u);
    EXPECT_EQ(prevSeen, old);
    ASSERT_EQ(ctx.GetComponentPool(Position).size(), 1u);
    // A record read before the replace keeps its values until the pool hands it out again.
    auto* stale = static_cast<PositionComponent*>(old);
    EXPECT_EQ(stale->x, 1);
    // The pool holds just the old record, so this add must take it. The values at that address go
    // from x = 1 to x = 7 while e keeps its own record with x = 2, which is why a record pointer
    // must not be relied on after a replace.
    TestEntity* other = ctx.CreateEntity();
    other->AddPosition(7, 8);
    EXPECT_EQ(other->GetComponent(Position), old);
    EXPECT_EQ(stale->x, 7);
    EXPECT_EQ(e->position().x, 2);
}

TEST(EcsEntity, ReplaceWithTheSameRecordOnlyRaisesTheEvent) {
    TestContext ctx;
    GroupLog log(ctx.GetGroupBase(PositionMatcher()));
    TestEntity* e = ctx.CreateEntity();
    e->AddPosition(1, 2);
    IComponent* rec = e->GetComponent(Position);
    // The record passed in is the one the entity still holds. Were it pooled as an old record, a
    // later add could hand it to a second entity and both would share their values.
    e->ReplaceComponent(Position, rec);
    EXPECT_EQ(log.events, (std::vector<std::string>{"added 0", "updated 0"}));
    EXPECT_TRUE(ctx.GetComponentPool(Position).empty());
}

TEST(EcsEntity, FailuresOnMissingComponentsAndDestroyedEntities) {
    TestContext ctx;
    TestEntity* e = ctx.CreateEntity();
    EXPECT_THROW(e->GetComponent(Position), Ecs::EntityDoesNotHaveComponentException);
    EXPECT_THROW(e->RemoveComponent(Name), Ecs::EntityDoesNotHaveComponentException);
    // An index outside the component range has its own exception, distinct from the one for a
    // valid index whose component is absent.
    EXPECT_THROW(e->GetComponent(99), Ecs::ComponentIndexOutOfRangeException);
    // An owner is known by its address alone; the value of the int plays no part.
    int owner = 0;
    e->Retain(&owner);  // keep the object from being reused so the calls below stay valid
    e->Destroy();
    EXPECT_FALSE(e->isEnabled());
    EXPECT_THROW(e->AddPosition(1, 1), Ecs::EntityIsNotEnabledException);
    EXPECT_THROW(e->ReplacePosition(1, 1), Ecs::EntityIsNotEnabledException);
    EXPECT_THROW(e->RemoveComponent(Position), Ecs::EntityIsNotEnabledException);
    EXPECT_THROW(e->Destroy(), Ecs::EntityIsNotEnabledException);
    // Reading is not refused for being disabled: it fails as it would on a live entity without the
    // component.
    EXPECT_THROW(e->GetComponent(Position), Ecs::EntityDoesNotHaveComponentException);
    EXPECT_THROW(e->SetFrozen(true), Ecs::EntityIsNotEnabledException);
    // Clearing a flag that is not set has nothing to remove and so does not fail, whereas setting
    // it would need an add.
    EXPECT_NO_THROW(e->SetFrozen(false));
    EXPECT_TRUE(ctx.GetComponentPool(Position).empty());
    // Must come last: it drops the remaining hold, after which the object may serve a new entity.
    e->Release(&owner);
}

TEST(EcsEntity, DestroyRemovesInAscendingIndexOrderAndFillsThePools) {
    TestContext ctx;
    std::vector<int> removed;
    auto& any = ctx.GetGroupBase(Ecs::Matcher::AnyOf({Position, Name, Health, Frozen}));
    any.OnEntityRemoved.Add([&](Ecs::GroupBase&, Ecs::Entity*, int i, IComponent*) { removed.push_back(i); });
    auto& byName = ctx.GetGroupBase(Ecs::Matcher::AllOf({Name}));
    // The offset of 100 tells the two groups apart in the shared list: Name has index 1 and is
    // noted as 101.
    byName.OnEntityRemoved.Add([&](Ecs::GroupBase&, Ecs::Entity*, int i, IComponent*) { removed.push_back(100 + i); });
    TestEntity* e = ctx.CreateEntity();
    // Added from the highest index down, so an ascending removal cannot be mistaken for the order
    // of adding.
    e->SetFrozen(true);
    e->AddHealth(5);
    e->AddName("n");
    e->AddPosition(1, 1);
    e->Destroy();
    // The any-of group loses the entity with its last component; the all-of group with Name.
    EXPECT_EQ(removed, (std::vector<int>{101, Frozen}));
    for (int i : {Position, Name, Health, Frozen}) EXPECT_EQ(ctx.GetComponentPool(i).size(), 1u) << i;
    // The pool holds the shared instance itself, not a copy.
    EXPECT_EQ(ctx.GetComponentPool(Frozen)[0], &frozenShared);
}

TEST(EcsEntity, DestroyRemovesEachComponentWithItsOwnEvent) {
    TestContext ctx;
    std::vector<int> order;
    // One group for each component, all writing to one list. Neither this order nor the order of
    // the adds below is ascending, so the expected result can come only from the indices.
    for (int i : {Health, Position, Frozen, Name}) {
        ctx.GetGroupBase(Ecs::Matcher::AllOf({i})).OnEntityRemoved.Add(
            [&](Ecs::GroupBase&, Ecs::Entity*, int idx, IComponent*) { order.push_back(idx); });
    }
    TestEntity* e = ctx.CreateEntity();
    e->AddName("n");
    e->SetFrozen(true);
    e->AddPosition(0, 0);
    e->AddHealth(1);
    e->Destroy();
    EXPECT_EQ(order, (std::vector<int>{Position, Name, Health, Frozen}));
}

TEST(EcsEntity, HandlersCannotLeaveComponentsOnADestroyedEntity) {
    TestContext ctx;
    auto& names = ctx.GetGroupBase(Ecs::Matcher::AllOf({Name}));
    // Runs in the middle of Destroy, when Name (1) leaves and Position (0) is already gone. The
    // component added here lies behind the removal, which must still catch it, and the inner
    // Destroy must neither throw nor start over.
    names.OnEntityRemoved.Add([](Ecs::GroupBase&, Ecs::Entity* e, int, IComponent*) {
        auto* t = static_cast<TestEntity*>(e);
        if (!t->HasComponent(Position)) t->AddPosition(9, 9);  // an index already passed
        t->Destroy();                                         // asked again from inside
    });
    TestEntity* e = ctx.CreateEntity();
    e->AddName("n");
    e->Destroy();
    // The object can still be read through e because no entity has been created since that could
    // have taken it over.
    EXPECT_FALSE(e->isEnabled());
    EXPECT_TRUE(e->GetComponentIndices().empty());
    // One and not two: the inner Destroy must not hand the object back a second time.
    EXPECT_EQ(ctx.reusableEntitiesCount(), 1u);
}

TEST(EcsEntity, FlagRecordsAreTheSharedInstance) {
    TestContext ctx;
    TestEntity* a = ctx.CreateEntity();
    TestEntity* b = ctx.CreateEntity();
    a->SetFrozen(true);
    b->SetFrozen(true);
    EXPECT_EQ(a->GetComponent(Frozen), &frozenShared);
    EXPECT_EQ(b->GetComponent(Frozen), &frozenShared);
    // Removing the flag and setting it again must give back the same instance rather than a new
    // record.
    a->SetFrozen(false);
    a->SetFrozen(true);
    EXPECT_EQ(a->GetComponent(Frozen), &frozenShared);
    // The context never deletes a shared record (ASan would report it at the end).
}

TEST(EcsEntity, RetainAndReleaseTrackOwners) {
    TestContext ctx;
    TestEntity* e = ctx.CreateEntity();
    int ownerA = 0, ownerB = 0;
    EXPECT_EQ(e->retainCount(), 1);  // the context's own hold
    e->Retain(&ownerA);
    EXPECT_THROW(e->Retain(&ownerA), Ecs::EntityIsAlreadyRetainedByOwnerException);
    EXPECT_THROW(e->Release(&ownerB), Ecs::EntityIsNotRetainedByOwnerException);
    e->Retain(&ownerB);
    // The context, ownerA and ownerB make 3. Destroy then gives up the context's hold, and the
    // object becomes reusable when the other two are released, in whichever order.
    EXPECT_EQ(e->retainCount(), 3);
    e->Destroy();
    EXPECT_EQ(ctx.retainedEntitiesCount(), 1u);
    EXPECT_EQ(ctx.reusableEntitiesCount(), 0u);
    // Still retained: a new entity gets a fresh object.
    TestEntity* f = ctx.CreateEntity();
    EXPECT_NE(f, e);
    e->Release(&ownerA);
    EXPECT_EQ(ctx.reusableEntitiesCount(), 0u);
    e->Release(&ownerB);
    EXPECT_EQ(ctx.retainedEntitiesCount(), 0u);
    EXPECT_EQ(ctx.reusableEntitiesCount(), 1u);
    TestEntity* g = ctx.CreateEntity();
    EXPECT_EQ(g, e);
    EXPECT_TRUE(g->isEnabled());
    // The object is the old one but the number is new: e had 0, f took 1, so g gets 2.
    EXPECT_EQ(g->creationIndex(), 2);
    EXPECT_TRUE(g->GetComponentIndices().empty());
}

TEST(EcsContext, CreationIndexCountsFromTheStartAndResetRestartsIt) {
    TestContext ctx("World", 5);
    EXPECT_EQ(ctx.name(), "World");
    EXPECT_EQ(ctx.CreateEntity()->creationIndex(), 5);
    TestEntity* b = ctx.CreateEntity();
    b->AddName("x");
    EXPECT_EQ(b->creationIndex(), 6);
    b->Destroy();
    EXPECT_EQ(ctx.CreateEntity()->creationIndex(), 7);  // a destroyed entity's index is not given again
    std::vector<std::string> destroyed;
    ctx.OnEntityDestroyed.Add([&](Ecs::ContextBase&, Ecs::Entity* e) { destroyed.push_back(e->ToString()); });
    ctx.Reset();
    EXPECT_EQ(ctx.count(), 0u);
    // The entities with index 5 and 7 were alive at the reset; b was destroyed before the handler
    // was added and is not counted.
    EXPECT_EQ(destroyed.size(), 2u);
    EXPECT_EQ(ctx.CreateEntity()->creationIndex(), 5);
}

TEST(EcsContext, CreatedEventRunsBeforeTheCreatorGetsTheEntity) {
    TestContext ctx;
    ctx.OnEntityCreated.Add([](Ecs::ContextBase&, Ecs::Entity* e) {
        // Health takes the creation index as its value, so the index must already be set when the
        // event is raised.
        static_cast<TestEntity*>(e)->AddHealth(e->creationIndex());
    });
    TestEntity* e = ctx.CreateEntity();
    EXPECT_TRUE(e->HasComponent(Health));
    ctx.RemoveAllEventHandlers();
    EXPECT_FALSE(ctx.CreateEntity()->HasComponent(Health));
}

TEST(EcsContext, KnowsItsComponentTypes) {
    TestContext ctx;
    EXPECT_TRUE(ctx.HasComponentType(typeid(NameComponent)));
    EXPECT_FALSE(ctx.HasComponentType(typeid(int)));
    EXPECT_EQ(ctx.ComponentName(Health), "Health");
}

TEST(EcsEvent, HandlersMayRemoveThemselvesAndAddOthersWhileRunning) {
    Ecs::Event<int> ev;
    std::vector<std::string> calls;
    // Declared ahead of the handler, which captures it by reference: the token is assigned when
    // Add returns, before the first dispatch reads it.
    Ecs::HandlerToken first = 0;
    first = ev.Add([&](int) {
        calls.push_back("first");
        // Removing the running handler must not make the dispatch skip the one after it, and the
        // handler added next waits for the following dispatch. So ev(1) calls first and second,
        // and ev(2) calls second and late.
        ev.Remove(first);
        ev.Add([&](int) { calls.push_back("late"); });
    });
    ev.Add([&](int) { calls.push_back("second"); });
    ev(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    ev(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "late"}));
}
