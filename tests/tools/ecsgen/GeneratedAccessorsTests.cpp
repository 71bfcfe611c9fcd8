// The generated lookup, matchers, entity accessors and unique accessors of the test context.
#include <gtest/gtest.h>

#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/ecs/Exceptions.h"

#include "contexts/OtherComponentsLookup.h"
#include "contexts/OtherContext.h"
#include "contexts/OtherMatcher.h"
#include "contexts/SampleComponentsLookup.h"
#include "contexts/SampleContext.h"
#include "contexts/SampleListeners.h"
#include "contexts/SampleMatcher.h"

namespace {

using L = SampleComponentsLookup;

// Records the group events of one component, as text.
struct EventLog {
    // Subscribes to the component's group, so build the log before the changes it should see. The
    // handlers capture this, so the log must not be copied or moved while the context can still
    // raise events.
    EventLog(SampleContext& ctx, const Ecs::Matcher& m) {
        auto& g = ctx.GetGroup(m);
        g.OnEntityAdded.Add([this](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent*) { events.push_back("added"); });
        g.OnEntityRemoved.Add([this](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent*) { events.push_back("removed"); });
        g.OnEntityUpdated.Add(
            [this](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent*, Ecs::IComponent*) { events.push_back("replaced"); });
    }
    // Kept in the order raised, so one comparison checks the kind, number and order of the events.
    std::vector<std::string> events;
};

// Does nothing when called: the tests use only the addresses of its instances, to tell one list
// entry from another.
struct MotionListener : ISampleMotionListener {
    void OnSampleMotion(SampleEntity*, float, int64_t) override {}
};

}  // namespace

// Pins the numbers, since the names, types and pools are all looked up by them. Indices run from 0
// to 15, so the total of 16 is one past the last; inserting a row in the table shifts those after
// it.
TEST(EcsgenLookup, IndicesFollowTableOrder) {
    EXPECT_EQ(L::SampleSharedCounter, 0);
    EXPECT_EQ(L::SampleMotion, 1);
    EXPECT_EQ(L::SampleArenaBazaar, 6);
    EXPECT_EQ(L::SampleSharedKeep, 9);
    EXPECT_EQ(L::SampleMotionListener, 10);
    EXPECT_EQ(L::SampleAnyNameListener, 15);
    EXPECT_EQ(L::TotalComponents, 16);
    // An ASSERT, because the lines below index into the table and must not run on a shorter one.
    ASSERT_EQ(L::componentNames.size(), 16u);
    EXPECT_EQ(L::componentNames[3], "SampleUnitTeam");
    EXPECT_EQ(L::componentNames[6], "SampleArenaBazaar");
    // The table holds pointers to type_info; dereferencing compares the types themselves and not
    // the addresses of their descriptors.
    EXPECT_EQ(*L::componentTypes[3], typeid(Sample::Unit::TeamComponent));
    EXPECT_EQ(*L::componentTypes[13], typeid(SampleUnitAnyTeamRemovedListenerComponent));
    // The shared component takes the index of its row in each context.
    EXPECT_EQ(OtherComponentsLookup::SampleSharedKeep, 0);
    // The counter is 0 in the sample context and 2 here, and the keep flag is 9 there and 0 here,
    // so an index from one context's lookup must not be used with the other.
    EXPECT_EQ(OtherComponentsLookup::SampleSharedCounter, 2);
}

// Checks that a component's matcher is one lasting object: two calls return the same address, so
// callers may keep references or pointers to it, as the AllOf call below does.
TEST(EcsgenMatcher, OneCachedAllOfMatcherPerComponent) {
    const Ecs::Matcher& m = SampleMatcher::SampleUnitLink();
    EXPECT_EQ(&m, &SampleMatcher::SampleUnitLink());
    EXPECT_EQ(m.allOfIndices(), std::vector<int>{L::SampleUnitLink});
    EXPECT_TRUE(m.anyOfIndices().empty());
    EXPECT_TRUE(m.noneOfIndices().empty());
    // The matcher points at the lookup's name table, which is what lets its text show component
    // names in place of numbers.
    EXPECT_EQ(m.componentNames, &L::componentNames);
    Ecs::Matcher both = SampleMatcher::AllOf({&SampleMatcher::SampleMotion(), &SampleMatcher::SampleName()});
    EXPECT_EQ(both.ToString(), "AllOf(SampleMotion, SampleName)");
}

// Follows one data component through add, replace, remove and reuse, checking the record addresses
// as well as the values.
TEST(EcsgenEntity, DataAccessors) {
    SampleContext ctx;
    EventLog log(ctx, SampleMatcher::SampleUnitLink());
    SampleEntity* e = ctx.CreateEntity();
    EXPECT_FALSE(e->hasSampleUnitLink());
    e->ReplaceSampleUnitLink(1, 2, "t");  // replace on an absent component adds it
    EXPECT_TRUE(e->hasSampleUnitLink());
    EXPECT_EQ(e->sampleUnitLink().Tag, "t");
    // The failed add must change nothing: the two checks after it still find 1 and 2, and the
    // event list at the end has no entry for it.
    EXPECT_THROW(e->AddSampleUnitLink(9, 9, "x"), Ecs::EntityAlreadyHasComponentException);
    EXPECT_EQ(e->sampleUnitLink().OwnerEid, 1);
    EXPECT_EQ(e->sampleUnitLink().TargetEid, 2);
    // Keeps the first record's address to show that the replace puts its values in another record.
    // Reading through it after the replace works because the pool still holds the record.
    auto* before = &e->sampleUnitLink();
    e->ReplaceSampleUnitLink(3, 4, "u");
    EXPECT_EQ(before->OwnerEid, 1);  // the old record is pooled untouched
    SampleEntity* other = ctx.CreateEntity();
    other->AddSampleUnitLink(5, 6, "v");
    EXPECT_EQ(&other->sampleUnitLink(), before);  // and handed to the next add
    e->RemoveSampleUnitLink();
    EXPECT_THROW(e->RemoveSampleUnitLink(), Ecs::EntityDoesNotHaveComponentException);
    EXPECT_THROW(e->sampleUnitLink(), Ecs::EntityDoesNotHaveComponentException);
    // The first replace counts as added, the second as replaced, then come the other entity's add
    // and the one successful remove. The three calls that threw left no event.
    EXPECT_EQ(log.events, (std::vector<std::string>{"added", "replaced", "added", "removed"}));
    EXPECT_EQ(e->SpeedOrZero(), 0.0f);  // the hand-written query included in the class
    e->AddSampleMotion(2.5f, 7);
    EXPECT_EQ(e->SpeedOrZero(), 2.5f);
}

// A flag has no data, so its accessor is a switch: setting it to the state it already has must do
// nothing.
TEST(EcsgenEntity, FlagsShareOneInstanceAndRaiseOnlyOnChange) {
    SampleContext ctx;
    EventLog log(ctx, SampleMatcher::SampleFrozen());
    SampleEntity* a = ctx.CreateEntity();
    SampleEntity* b = ctx.CreateEntity();
    a->isSampleFrozen(false);
    a->isSampleFrozen(true);
    a->isSampleFrozen(true);
    b->isSampleFrozen(true);
    // Four calls, two events: clearing an unset flag and setting a set one are silent, which
    // leaves the first true on each entity.
    EXPECT_EQ(log.events, (std::vector<std::string>{"added", "added"}));
    // Both entities hold the same static record, so nothing specific to one entity can be stored
    // in it.
    EXPECT_EQ(a->GetComponent(L::SampleFrozen), &SampleEntity::sampleFrozenComponent);
    EXPECT_EQ(b->GetComponent(L::SampleFrozen), &SampleEntity::sampleFrozenComponent);
    a->isSampleFrozen(false);
    a->isSampleFrozen(true);
    // Turning the flag off and on again must give the static record once more, not a pooled or new
    // one.
    EXPECT_EQ(a->GetComponent(L::SampleFrozen), &SampleEntity::sampleFrozenComponent);
    a->Destroy();
    // Destroy has already taken the flag away, so clearing it is no change and does not throw,
    // while setting it on a disabled entity does.
    EXPECT_NO_THROW(a->isSampleFrozen(false));
    EXPECT_THROW(a->isSampleFrozen(true), Ecs::EntityIsNotEnabledException);
}

// Listeners live in a list inside one component, so adding or removing one is seen from outside as
// the component being added, replaced or removed.
TEST(EcsgenEntity, ListenerListsKeepDuplicatesAndHonourRemoveWhenEmpty) {
    SampleContext ctx;
    EventLog log(ctx, SampleMatcher::SampleMotionListener());
    MotionListener l1, l2;
    SampleEntity* e = ctx.CreateEntity();
    EXPECT_THROW(e->RemoveSampleMotionListener(&l1), Ecs::EntityDoesNotHaveComponentException);
    e->AddSampleMotionListener(&l1);
    e->AddSampleMotionListener(&l1);
    e->AddSampleMotionListener(&l2);
    EXPECT_EQ(e->sampleMotionListener().value, (std::vector<ISampleMotionListener*>{&l1, &l1, &l2}));
    // One call takes out one occurrence: {l1, l1, l2} loses a single l1 here, and the other stays
    // registered.
    e->RemoveSampleMotionListener(&l1);
    e->RemoveSampleMotionListener(&l2);
    EXPECT_EQ(e->sampleMotionListener().value, (std::vector<ISampleMotionListener*>{&l1}));
    e->RemoveSampleMotionListener(&l2);  // not there: nothing removed, still a replace
    // Passing false keeps the component although its list is now empty; the default, used at the
    // end, removes it.
    e->RemoveSampleMotionListener(&l1, false);
    ASSERT_TRUE(e->hasSampleMotionListener());
    EXPECT_TRUE(e->sampleMotionListener().value.empty());
    e->AddSampleMotionListener(&l2);
    e->RemoveSampleMotionListener(&l2);  // default: the emptied component goes
    EXPECT_FALSE(e->hasSampleMotionListener());
    // The first add gives added and the next seven calls give replaced, including the one that
    // found nothing to remove. The last call empties the list and raises removed alone, with no
    // replaced before it.
    EXPECT_EQ(log.events, (std::vector<std::string>{"added", "replaced", "replaced", "replaced", "replaced", "replaced",
                                                    "replaced", "replaced", "removed"}));
}

// A handler that reads the records gets a new record holding the whole list and the old one
// emptied; a record back from the pool starts empty but keeps its buffer.
TEST(EcsgenEntity, ListenerListsMoveToTheNextRecordAndPooledListsStartEmpty) {
    // Compares the two ways a list changes: in place while nothing watches, and by moving to
    // another record once an update handler is subscribed.
    SampleContext ctx;
    std::vector<std::pair<std::vector<ISampleMotionListener*>, std::vector<ISampleMotionListener*>>> seen;
    ctx.GetGroup(SampleMatcher::SampleMotionListener())
        .OnEntityUpdated.Add([&](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent* previous, Ecs::IComponent* next) {
            EXPECT_NE(previous, next);
            // Copies both lists during the event, because the records are reused afterwards and
            // would show later contents.
            seen.emplace_back(static_cast<SampleMotionListenerComponent*>(previous)->value,
                              static_cast<SampleMotionListenerComponent*>(next)->value);
        });
    MotionListener l1, l2, l3;
    using List = std::vector<ISampleMotionListener*>;
    {
        SampleContext unwatched;  // no handler reads the records: the held one is overwritten
        SampleEntity* p = unwatched.CreateEntity();
        p->AddSampleMotionListener(&l1);
        const auto* record = &p->sampleMotionListener();
        p->AddSampleMotionListener(&l2);
        p->AddSampleMotionListener(&l3);
        p->RemoveSampleMotionListener(&l1);
        // Two adds and a remove later the address is still the first one, so a reference to the
        // component sees the changes directly.
        EXPECT_EQ(&p->sampleMotionListener(), record);
        EXPECT_EQ(p->sampleMotionListener().value, (List{&l2, &l3}));
    }
    SampleEntity* e = ctx.CreateEntity();
    e->AddSampleMotionListener(&l1);
    e->AddSampleMotionListener(&l2);
    e->AddSampleMotionListener(&l3);
    e->RemoveSampleMotionListener(&l1);
    // Four calls but three entries: the first add raises the added event, which this handler does
    // not listen to.
    ASSERT_EQ(seen.size(), 3u);
    // The previous list is empty in each pair because its contents were moved, not copied. A
    // handler that needs the old listeners cannot get them from the previous record.
    EXPECT_EQ(seen[0], (std::pair<List, List>{{}, {&l1, &l2}}));
    EXPECT_EQ(seen[1], (std::pair<List, List>{{}, {&l1, &l2, &l3}}));
    EXPECT_EQ(seen[2], (std::pair<List, List>{{}, {&l2, &l3}}));

    // Sends the entity's record back to the pool, from which the next add takes one.
    e->Destroy();
    SampleEntity* again = ctx.CreateEntity();
    again->AddSampleMotionListener(&l1);
    EXPECT_EQ(again->sampleMotionListener().value, (List{&l1}));
    // Holding one listener, a new vector would usually have room for just one; room for two or
    // more shows a buffer kept from earlier use.
    EXPECT_GE(again->sampleMotionListener().value.capacity(), 2u);  // the pooled record's buffer
}

// Destroying an entity removes its components one by one through the normal group events, and
// handlers may rely on the ascending index order.
TEST(EcsgenEntity, DestroyRemovesInIndexOrderAndFillsPools) {
    SampleContext ctx;
    std::vector<int> removed;
    for (int i = 0; i < L::TotalComponents; ++i) {
        // One group per component index, so each removal is recorded once, by the group of that
        // component.
        ctx.GetGroup(Ecs::Matcher::AllOf({i})).OnEntityRemoved.Add(
            [&](Ecs::GroupBase&, Ecs::Entity*, int index, Ecs::IComponent*) { removed.push_back(index); });
    }
    SampleEntity* e = ctx.CreateEntity();
    MotionListener l;
    // The adds are deliberately out of index order, starting with 10 and having 0 fourth, so
    // removal in the order of adding would fail the comparison below.
    e->AddSampleMotionListener(&l);
    e->AddSampleName("n");
    e->isSampleSharedKeep(true);
    e->AddSampleSharedCounter(1);
    e->isSampleFrozen(true);
    e->Destroy();
    EXPECT_EQ(removed, (std::vector<int>{L::SampleSharedCounter, L::SampleFrozen, L::SampleName, L::SampleSharedKeep,
                                         L::SampleMotionListener}));
    // The flags are checked too: their pools also hold one entry after the destroy.
    for (int i : removed) EXPECT_EQ(ctx.GetComponentPool(i).size(), 1u) << i;
}

// Code written against a component's interface works with entities of different contexts. The
// counter's index is 0 in one and 2 in the other, so each entity class must supply its own index
// behind the interface.
TEST(EcsgenEntity, SharedInterfacesServeEveryContextThatUsesTheComponent) {
    SampleContext sample;
    OtherContext other;
    std::vector<ISampleSharedCounterEntity*> counters{sample.CreateEntity(), other.CreateEntity()};
    for (ISampleSharedCounterEntity* c : counters) {
        c->AddSampleSharedCounter(4);
        c->ReplaceSampleSharedCounter(5);
    }
    EXPECT_EQ(counters[0]->sampleSharedCounter().Value, 5);
    EXPECT_EQ(counters[1]->sampleSharedCounter().Value, 5);
    ISampleSharedKeepEntity* keep = other.CreateEntity();
    keep->isSampleSharedKeep(true);
    EXPECT_TRUE(keep->isSampleSharedKeep());
}

// A unique component has at most one holder in a context, and the context's accessors find, create
// and destroy that holder.
TEST(EcsgenContext, UniqueDataAccessors) {
    SampleContext ctx("MainBattle");
    EXPECT_EQ(ctx.name(), "MainBattle");
    EXPECT_EQ(SampleContext().name(), "Sample");
    EXPECT_FALSE(ctx.hasSampleService());
    // With no holder the entity accessor answers null, while the value accessor throws, so callers
    // should check first.
    EXPECT_EQ(ctx.sampleServiceEntity(), nullptr);
    EXPECT_THROW(ctx.sampleService(), Ecs::EcsException);
    // A made-up address that is compared but never dereferenced.
    auto* service = reinterpret_cast<Sample::Service*>(0x10);
    ctx.ReplaceSampleService(service);
    SampleEntity* holder = ctx.sampleServiceEntity();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(ctx.sampleService().instance, service);
    ctx.ReplaceSampleService(nullptr);
    // Null is an ordinary value: the component stays present on the same entity, and only its
    // field changes.
    EXPECT_EQ(ctx.sampleServiceEntity(), holder);
    EXPECT_EQ(ctx.sampleService().instance, nullptr);
    // Taken before the failing call to show that a refused set leaves no extra entity behind.
    const std::size_t before = ctx.count();
    try {
        ctx.SetSampleService(service);
        FAIL() << "no failure";
    } catch (const Ecs::UniqueComponentException& ex) {
        // The text carries the name given to this context, MainBattle, and not the default Sample,
        // so the message tells which context was meant.
        EXPECT_STREQ(ex.what(),
                     "Could not set SampleService!\nMainBattle already has an entity with Sample.ServiceComponent!\n"
                     "You should check if the context already has a sampleServiceEntity before setting it or use "
                     "context.ReplaceSampleService().");
    }
    EXPECT_EQ(ctx.count(), before);
    // A second component shows that removing the unique one takes the whole entity with it; do not
    // keep unrelated data on a holder that should survive.
    holder->AddSampleName("other component");
    ctx.RemoveSampleService();  // destroys the whole entity
    EXPECT_FALSE(holder->isEnabled());
    EXPECT_EQ(ctx.count(), before - 1);
    // Two holders (only possible through the entity accessors) make the accessors fail.
    ctx.CreateEntity()->AddSampleService(nullptr);
    // The entity accessors do not check uniqueness, so this second holder is accepted. The error
    // appears later, when even the has query throws instead of answering true.
    ctx.CreateEntity()->AddSampleService(nullptr);
    EXPECT_THROW(ctx.hasSampleService(), Ecs::GroupSingleEntityException);
}

// For a unique flag the entity itself is the state: true creates it once, false destroys it, and
// repeating either leaves the count at 1 or 0.
TEST(EcsgenContext, UniqueFlagAccessors) {
    SampleContext ctx;
    ctx.isSampleArenaBazaar(true);
    ctx.isSampleArenaBazaar(true);
    EXPECT_EQ(ctx.count(), 1u);
    ASSERT_NE(ctx.sampleArenaBazaarEntity(), nullptr);
    EXPECT_TRUE(ctx.sampleArenaBazaarEntity()->isSampleArenaBazaar());
    ctx.isSampleArenaBazaar(false);
    EXPECT_EQ(ctx.count(), 0u);
    EXPECT_FALSE(ctx.isSampleArenaBazaar());
    ctx.isSampleArenaBazaar(false);
    EXPECT_EQ(ctx.count(), 0u);
}

// The typed accessors find the index from the record class at compile time and must reach the same
// record as the named ones, which the address comparison proves.
TEST(EcsgenEntity, TypedAccessorsFollowTheComponentIndexOfTheRecordClass) {
    EXPECT_EQ(SampleComponentIndex<Sample::MotionComponent>::value, L::SampleMotion);
    EXPECT_EQ(SampleComponentIndex<SampleAnyNameListenerComponent>::value, L::SampleAnyNameListener);
    // A shared record class has the index of its row in each context.
    EXPECT_EQ(SampleComponentIndex<SampleSharedKeepComponent>::value, L::SampleSharedKeep);
    // The same class maps to 9 in the sample context and to 0 here, so the index belongs to the
    // pair of context and class.
    EXPECT_EQ(OtherComponentIndex<SampleSharedKeepComponent>::value, OtherComponentsLookup::SampleSharedKeep);
    SampleContext ctx;
    SampleEntity* e = ctx.CreateEntity();
    EXPECT_FALSE(e->Has<Sample::MotionComponent>());
    e->AddSampleMotion(2.5f, 7);
    EXPECT_TRUE(e->Has<Sample::MotionComponent>());
    EXPECT_EQ(&e->Get<Sample::MotionComponent>(), &e->sampleMotion());
    EXPECT_EQ(e->Get<Sample::MotionComponent>().Heading, 7);
    EXPECT_THROW(e->Get<Sample::NameComponent>(), Ecs::EntityDoesNotHaveComponentException);
}

// An edit changes the held record while no handler reads records; otherwise it edits a pooled
// record given the held one's fields by assignment, so a pooled list keeps its buffer.
TEST(EcsgenEntity, EditWritesTheHeldRecordOrAPooledOneKeepingItsListRoom) {
    // Uses the addresses of the record and of its list buffer to tell an edit in place from an
    // edit of another record.
    OtherContext ctx;
    OtherEntity* e = ctx.CreateEntity();
    e->AddOtherQueue({1, 2, 3, 4});
    const Other::QueueComponent* record = &e->otherQueue();
    const int32_t* room = record->Items.data();
    // Erasing the front shifts the rest down within the same buffer, so a changed data address
    // could not come from the edit function itself.
    const auto popFront = [](Other::QueueComponent& q) { q.Items.erase(q.Items.begin()); };
    e->EditOtherQueue(popFront);
    EXPECT_EQ(&e->otherQueue(), record);
    EXPECT_EQ(e->otherQueue().Items.data(), room);
    EXPECT_EQ(e->otherQueue().Items, (std::vector<int32_t>{2, 3, 4}));

    std::vector<std::pair<std::vector<int32_t>, std::vector<int32_t>>> seen;
    // Subscribing changes how the edits below work: the handler must be able to see the old and
    // new values side by side, so the held record can no longer be overwritten.
    ctx.GetGroup(OtherMatcher::OtherQueue())
        .OnEntityUpdated.Add([&](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent* previous, Ecs::IComponent* next) {
            seen.emplace_back(static_cast<Other::QueueComponent*>(previous)->Items,
                              static_cast<Other::QueueComponent*>(next)->Items);
        });
    e->EditOtherQueue(popFront);
    EXPECT_NE(&e->otherQueue(), record);
    // The first record went to the pool; the next edit takes it back, its buffer kept.
    e->EditOtherQueue(popFront);
    // The first record gets {3, 4} by assignment, which fits the room it has had since it held
    // four items, so the buffer address is the original one.
    EXPECT_EQ(&e->otherQueue(), record);
    EXPECT_EQ(e->otherQueue().Items.data(), room);
    // The first edit goes from {2, 3, 4} to {3, 4}, the second from {3, 4} to {4}. Unlike the
    // listener lists, the previous record keeps its items here.
    EXPECT_EQ(seen, (std::vector<std::pair<std::vector<int32_t>, std::vector<int32_t>>>{{{2, 3, 4}, {3, 4}}, {{3, 4}, {4}}}));

    OtherEntity* bare = ctx.CreateEntity();
    // Edit does not add a missing component as replace does: it throws, the entity stays without
    // one, and the count of two shows no update event was raised.
    EXPECT_THROW(bare->EditOtherQueue(popFront), Ecs::EntityDoesNotHaveComponentException);
    EXPECT_FALSE(bare->hasOtherQueue());
    EXPECT_EQ(seen.size(), 2u);
}
