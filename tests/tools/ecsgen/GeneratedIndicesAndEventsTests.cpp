// The generated entity indices and event systems of the test context.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/ecs/Exceptions.h"

#include "contexts/SampleComponentsLookup.h"
#include "contexts/SampleEntityIndices.h"
#include "contexts/SampleEventSystems.h"
#include "contexts/SampleMatcher.h"

using namespace ContextsExtensions;

TEST(EcsgenIndices, PrimaryAndMultiFollowTheKeyComponent) {
    SampleContext ctx;
    RegisterSampleEntityIndices(ctx);
    SampleEntity* a = ctx.CreateEntity();
    a->AddSampleUnitLink(1, 10, "");
    SampleEntity* b = ctx.CreateEntity();
    b->AddSampleUnitLink(2, 10, "");
    EXPECT_EQ(GetEntityWithSampleUnitLinkOwnerEid(ctx, 1), a);
    EXPECT_EQ(GetEntitiesWithSampleUnitLinkTargetEid(ctx, 10), (std::vector<SampleEntity*>{a, b}));
    a->ReplaceSampleUnitLink(3, 11, "");
    EXPECT_EQ(GetEntityWithSampleUnitLinkOwnerEid(ctx, 1), nullptr);
    EXPECT_EQ(GetEntityWithSampleUnitLinkOwnerEid(ctx, 3), a);
    EXPECT_EQ(GetEntitiesWithSampleUnitLinkTargetEid(ctx, 10), (std::vector<SampleEntity*>{b}));
    EXPECT_THROW(ctx.CreateEntity()->AddSampleUnitLink(3, 0, ""), Ecs::EntityIndexException);
    b->Destroy();
    a->RemoveSampleUnitLink();
    EXPECT_TRUE(GetEntitiesWithSampleUnitLinkTargetEid(ctx, 10).empty());
    EXPECT_EQ(GetEntityWithSampleUnitLinkOwnerEid(ctx, 3), nullptr);
    // Enumeration keys, and the shared component's index.
    SampleEntity* ally = ctx.CreateEntity();
    ally->AddSampleUnitTeam(Sample::Team::Ally);
    ally->AddSampleSharedCounter(7);
    EXPECT_EQ(GetEntitiesWithSampleUnitTeam(ctx, Sample::Team::Ally), (std::vector<SampleEntity*>{ally}));
    EXPECT_TRUE(GetEntitiesWithSampleUnitTeam(ctx, Sample::Team::Enemy).empty());
    EXPECT_EQ(GetEntityWithSampleSharedCounter(ctx, 7), ally);
}

TEST(EcsgenIndices, ASetKeyComparesByIdentity) {
    SampleContext ctx;
    RegisterSampleEntityIndices(ctx);
    SampleEntity* e = ctx.CreateEntity();
    e->AddSampleTags({"a", "b"});
    const std::unordered_set<std::string> equal{"a", "b"};
    EXPECT_EQ(GetEntityWithSampleTags(ctx, equal), nullptr);
    EXPECT_EQ(GetEntityWithSampleTags(ctx, e->sampleTags().Values), e);
}

TEST(EcsgenIndices, EachContextHasItsOwnIndices) {
    SampleContext main("MainBattle"), arena("ArenaBattle");
    RegisterSampleEntityIndices(main);
    RegisterSampleEntityIndices(arena);
    SampleEntity* m = main.CreateEntity();
    m->AddSampleUnitLink(1, 5, "");
    SampleEntity* a = arena.CreateEntity();
    a->AddSampleUnitLink(1, 5, "");
    EXPECT_EQ(GetEntityWithSampleUnitLinkOwnerEid(main, 1), m);
    EXPECT_EQ(GetEntityWithSampleUnitLinkOwnerEid(arena, 1), a);
    SampleContext unregistered;
    EXPECT_THROW(GetEntityWithSampleUnitLinkOwnerEid(unregistered, 1), Ecs::EntityIndexException);
}

namespace {

// One listener of every event of the test context, writing what it hears.
struct Recorder : ISampleMotionListener,
                  ISampleFrozenListener,
                  ISampleAnyFrozenListener,
                  ISampleUnitAnyTeamRemovedListener,
                  ISampleNameRemovedListener,
                  ISampleAnyNameListener {
    explicit Recorder(std::vector<std::string>& log, std::string tag = "") : log_(log), tag_(std::move(tag)) {}
    void OnSampleMotion(SampleEntity* e, float speed, int64_t heading) override {
        log_.push_back(tag_ + "motion " + std::to_string(e->creationIndex()) + " " + std::to_string(speed).substr(0, 3) +
                       " " + std::to_string(heading));
        if (onMotion) onMotion(e);
    }
    void OnSampleFrozen(SampleEntity* e) override { log_.push_back(tag_ + "frozen " + std::to_string(e->creationIndex())); }
    void OnSampleAnyFrozen(SampleEntity* e) override {
        log_.push_back(tag_ + "any frozen " + std::to_string(e->creationIndex()));
    }
    void OnSampleUnitAnyTeamRemoved(SampleEntity* e) override {
        log_.push_back(tag_ + "team removed " + std::to_string(e->creationIndex()));
    }
    void OnSampleNameRemoved(SampleEntity* e) override {
        log_.push_back(tag_ + "name removed " + std::to_string(e->creationIndex()));
    }
    void OnSampleAnyName(SampleEntity* e, const std::string& value) override {
        log_.push_back(tag_ + "any name " + std::to_string(e->creationIndex()) + " " + value);
    }
    std::vector<std::string>& log_;
    std::string tag_;
    std::function<void(SampleEntity*)> onMotion;
};

struct EventsFixture : ::testing::Test {
    SampleContext ctx;
    SampleEventSystems feature{ctx};
    std::vector<std::string> log;
    Recorder recorder{log};

    std::vector<std::string> Step() {
        log.clear();
        feature.Execute();
        return log;
    }
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(EventsFixture, SelfAddedDeliversOncePerStepWithTheLastValues) {
    SampleEntity* e = ctx.CreateEntity();
    e->AddSampleMotionListener(&recorder);
    e->AddSampleMotionListener(&recorder);  // registered twice: called twice
    e->AddSampleMotion(1.0f, 1);
    e->ReplaceSampleMotion(2.0f, 2);
    e->ReplaceSampleMotion(3.0f, 3);
    EXPECT_EQ(Step(), (Log{"motion 0 3.0 3", "motion 0 3.0 3"}));
    EXPECT_EQ(Step(), Log{});
    SampleEntity* silent = ctx.CreateEntity();  // no listener: nothing is heard, now or later
    silent->AddSampleMotion(1.0f, 1);
    EXPECT_EQ(Step(), Log{});
    silent->AddSampleMotionListener(&recorder);
    EXPECT_EQ(Step(), Log{});
}

TEST_F(EventsFixture, ListenersChangedDuringADeliveryCountFromTheNextOne) {
    SampleEntity* e = ctx.CreateEntity();
    Recorder second(log, "second ");
    recorder.onMotion = [&](SampleEntity* entity) {
        entity->RemoveSampleMotionListener(&recorder);
        entity->AddSampleMotionListener(&recorder);  // re-registered behind `second`
        recorder.onMotion = nullptr;
    };
    e->AddSampleMotionListener(&recorder);
    e->AddSampleMotionListener(&second);
    e->AddSampleMotion(1.0f, 0);
    EXPECT_EQ(Step(), (Log{"motion 0 1.0 0", "second motion 0 1.0 0"}));
    e->ReplaceSampleMotion(2.0f, 0);
    EXPECT_EQ(Step(), (Log{"second motion 0 2.0 0", "motion 0 2.0 0"}));
}

// Every listener of one delivery reads the values the event was raised with, also after an
// earlier listener replaced the component (written in place or swapped) or removed and added
// it again (which would reuse the pooled record); the change is heard in the next step.
TEST_F(EventsFixture, ListenersOfOneDeliveryReadTheValuesTheEventWasRaisedWith) {
    struct Case {
        const char* name;
        std::function<void(SampleEntity*)> change;
    };
    const Case cases[] = {
        {"replaced", [](SampleEntity* e) { e->ReplaceSampleMotion(9.0f, 9); }},
        {"removed and added again",
         [](SampleEntity* e) {
             e->RemoveSampleMotion();
             e->AddSampleMotion(9.0f, 9);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleEntity* e = ctx.CreateEntity();
        Recorder second(log, "second ");
        recorder.onMotion = [&](SampleEntity* entity) {
            recorder.onMotion = nullptr;
            c.change(entity);
        };
        e->AddSampleMotionListener(&recorder);
        e->AddSampleMotionListener(&second);
        e->AddSampleMotion(1.0f, 1);
        EXPECT_EQ(Step(), (Log{"motion " + std::to_string(e->creationIndex()) + " 1.0 1",
                               "second motion " + std::to_string(e->creationIndex()) + " 1.0 1"}));
        EXPECT_EQ(Step(), (Log{"motion " + std::to_string(e->creationIndex()) + " 9.0 9",
                               "second motion " + std::to_string(e->creationIndex()) + " 9.0 9"}));
        e->Destroy();
    }
}

TEST_F(EventsFixture, FlagEventsRaiseOnlyWhenTheFlagGoesOn) {
    SampleEntity* e = ctx.CreateEntity();
    e->AddSampleFrozenListener(&recorder);
    e->isSampleFrozen(true);
    e->isSampleFrozen(false);
    e->isSampleFrozen(true);
    EXPECT_EQ(Step(), (Log{"frozen 0"}));
    e->isSampleFrozen(true);
    EXPECT_EQ(Step(), Log{});
    e->isSampleFrozen(false);
    EXPECT_EQ(Step(), Log{});
}

TEST_F(EventsFixture, AnyEventsReachEveryListenerEntityWithTheChangedEntity) {
    SampleEntity* l1 = ctx.CreateEntity();
    SampleEntity* l2 = ctx.CreateEntity();
    l1->AddSampleAnyNameListener(&recorder);
    l2->AddSampleAnyNameListener(&recorder);
    SampleEntity* e = ctx.CreateEntity();
    e->AddSampleName("x");
    l1->AddSampleAnyFrozenListener(&recorder);
    l1->isSampleFrozen(true);  // the listener entity itself changes: it is passed as the changed entity
    // The feature runs the any-name system first, then the frozen ones.
    EXPECT_EQ(Step(), (Log{"any name 2 x", "any name 2 x", "any frozen 0"}));
    l2->RemoveSampleAnyNameListener(&recorder);
    e->ReplaceSampleName("y");
    EXPECT_EQ(Step(), (Log{"any name 2 y"}));
}

TEST_F(EventsFixture, RemovedEventsHearRemovalsOnly) {
    SampleEntity* e = ctx.CreateEntity();
    e->AddSampleNameRemovedListener(&recorder);
    e->AddSampleName("a");
    e->ReplaceSampleName("b");
    EXPECT_EQ(Step(), Log{});
    e->RemoveSampleName();
    EXPECT_EQ(Step(), (Log{"name removed 0"}));
    e->AddSampleName("c");
    e->RemoveSampleName();
    e->AddSampleName("d");  // present again when the system runs: no removed event
    EXPECT_EQ(Step(), Log{});
    SampleEntity* listenerEntity = ctx.CreateEntity();
    listenerEntity->AddSampleUnitAnyTeamRemovedListener(&recorder);
    SampleEntity* unit = ctx.CreateEntity();
    unit->AddSampleUnitTeam(Sample::Team::Enemy);
    unit->RemoveSampleUnitTeam();
    EXPECT_EQ(Step(), (Log{"team removed 2"}));
}

TEST_F(EventsFixture, DestroyedEntitiesRaiseNothing) {
    SampleEntity* e = ctx.CreateEntity();
    e->AddSampleNameRemovedListener(&recorder);
    e->AddSampleMotionListener(&recorder);
    e->AddSampleName("a");
    e->AddSampleMotion(1.0f, 1);
    e->Destroy();
    EXPECT_EQ(Step(), Log{});
    EXPECT_EQ(ctx.retainedEntitiesCount(), 0u);
}

TEST_F(EventsFixture, ChangesWhileDeactivatedAreNeverDelivered) {
    SampleEntity* e = ctx.CreateEntity();
    e->AddSampleMotionListener(&recorder);
    feature.DeactivateReactiveSystems();
    e->AddSampleMotion(1.0f, 1);
    feature.ActivateReactiveSystems();
    EXPECT_EQ(Step(), Log{});
    e->ReplaceSampleMotion(2.0f, 2);
    EXPECT_EQ(Step(), (Log{"motion 0 2.0 2"}));
}

TEST(EcsgenGroups, AGroupAndACollectorOnGeneratedMatchers) {
    SampleContext ctx;
    auto& moving = ctx.GetGroup(SampleMatcher::AllOf({&SampleMatcher::SampleMotion()}).NoneOf({&SampleMatcher::SampleFrozen()}));
    auto collector = ctx.CreateCollector({SampleMatcher::SampleName().AddedOrRemoved()});
    SampleEntity* a = ctx.CreateEntity();
    a->AddSampleMotion(1.0f, 0);
    SampleEntity* b = ctx.CreateEntity();
    b->AddSampleMotion(1.0f, 0);
    b->isSampleFrozen(true);
    EXPECT_EQ(moving.GetEntities(), (std::vector<SampleEntity*>{a}));
    a->AddSampleName("n");
    b->AddSampleName("n");
    b->RemoveSampleName();
    ASSERT_EQ(collector->count(), 2u);
    EXPECT_EQ(collector->at(0), a);
    EXPECT_EQ(collector->at(1), b);
}

TEST_F(EventsFixture, EntitiesChangedByAnEarlierCallbackOfTheRunAreSkipped) {
    SampleEntity* first = ctx.CreateEntity();
    SampleEntity* second = ctx.CreateEntity();
    first->AddSampleMotionListener(&recorder);
    second->AddSampleMotionListener(&recorder);
    recorder.onMotion = [&](SampleEntity* e) {
        if (e == first) second->RemoveSampleMotion();
    };
    first->AddSampleMotion(1.0f, 0);
    second->AddSampleMotion(2.0f, 0);
    EXPECT_EQ(Step(), (Log{"motion 0 1.0 0"}));

    // A listener on the first listener entity destroys the second one.
    SampleEntity* l1 = ctx.CreateEntity();
    SampleEntity* l2 = ctx.CreateEntity();
    struct Destroyer : ISampleAnyNameListener {
        void OnSampleAnyName(SampleEntity*, const std::string&) override {
            ++calls;
            if (victim != nullptr && victim->isEnabled()) victim->Destroy();
        }
        SampleEntity* victim = nullptr;
        int calls = 0;
    } destroyer;
    destroyer.victim = l2;
    l1->AddSampleAnyNameListener(&destroyer);
    l2->AddSampleAnyNameListener(&recorder);
    first->AddSampleName("n");
    EXPECT_EQ(Step(), Log{});
    EXPECT_EQ(destroyer.calls, 1);
}

// A replace that reaches no handler reading records writes into the held record: collectors
// and event systems see the same replace and nothing goes to the pool. A handler of the
// group's updated event (here, a test's; in the game, an entity index) is given the previous
// record, so while one exists the record is swapped and the previous one shows the old values.
TEST(EcsgenReplace, OverwritesTheRecordOnlyWhileNoHandlerReadsRecords) {
    SampleContext ctx;
    SampleEntity* e = ctx.CreateEntity();
    e->AddSampleMotion(1.0f, 1);
    auto collector = ctx.CreateCollector(SampleMatcher::SampleMotion());
    const Ecs::IComponent* record = &e->sampleMotion();
    e->ReplaceSampleMotion(2.0f, 2);
    EXPECT_EQ(&e->sampleMotion(), record);
    EXPECT_EQ(e->sampleMotion().Heading, 2);
    EXPECT_EQ(collector->count(), 1u);
    EXPECT_TRUE(ctx.GetComponentPool(SampleComponentsLookup::SampleMotion).empty());

    auto& group = ctx.GetGroup(SampleMatcher::SampleMotion());
    std::vector<std::pair<int64_t, int64_t>> seen;
    const Ecs::HandlerToken token =
        group.OnEntityUpdated.Add([&](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent* previous, Ecs::IComponent* next) {
            seen.emplace_back(static_cast<Sample::MotionComponent*>(previous)->Heading,
                              static_cast<Sample::MotionComponent*>(next)->Heading);
        });
    e->ReplaceSampleMotion(3.0f, 3);
    EXPECT_EQ(seen, (std::vector<std::pair<int64_t, int64_t>>{{2, 3}}));
    EXPECT_NE(&e->sampleMotion(), record);

    group.OnEntityUpdated.Remove(token);
    const Ecs::IComponent* now = &e->sampleMotion();
    e->ReplaceSampleMotion(4.0f, 4);
    EXPECT_EQ(&e->sampleMotion(), now);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(collector->count(), 1u);  // still the one entity, collected once
}

TEST(EcsgenReplace, AnIndexedComponentIsSwappedSoItsIndexSeesTheOldKey) {
    SampleContext ctx;
    RegisterSampleEntityIndices(ctx);
    SampleEntity* e = ctx.CreateEntity();
    e->AddSampleUnitLink(1, 5, "a");
    SampleEntity* other = ctx.CreateEntity();
    other->AddSampleUnitLink(7, 5, "b");
    const Ecs::IComponent* record = &e->sampleUnitLink();
    e->ReplaceSampleUnitLink(2, 6, "c");
    EXPECT_NE(&e->sampleUnitLink(), record);
    EXPECT_EQ(GetEntityWithSampleUnitLinkOwnerEid(ctx, 1), nullptr);
    EXPECT_EQ(GetEntityWithSampleUnitLinkOwnerEid(ctx, 2), e);
    EXPECT_EQ(GetEntitiesWithSampleUnitLinkTargetEid(ctx, 5), (std::vector<SampleEntity*>{other}));
    EXPECT_EQ(GetEntitiesWithSampleUnitLinkTargetEid(ctx, 6), (std::vector<SampleEntity*>{e}));
}

// An edit raises what Replace with the edited values raises: the same group events with the
// same values, one collection, one delivery of the event with the values it leaves, whether it
// writes the held record or, while a handler reads records, a pooled one.
TEST_F(EventsFixture, EditRaisesTheReplaceOfTheValuesItLeaves) {
    auto& group = ctx.GetGroup(SampleMatcher::SampleMotion());
    Log groupEvents;
    const auto logUpdate = [&](Ecs::GroupBase&, Ecs::Entity* e, int, Ecs::IComponent* previous, Ecs::IComponent* next) {
        groupEvents.push_back(std::to_string(e->creationIndex()) + ": " +
                              std::to_string(static_cast<Sample::MotionComponent*>(previous)->Heading) + " -> " +
                              std::to_string(static_cast<Sample::MotionComponent*>(next)->Heading));
    };
    for (const bool recordsRead : {false, true}) {
        SCOPED_TRACE(recordsRead ? "a handler reads records" : "no handler reads records");
        groupEvents.clear();
        Ecs::HandlerToken token{};
        if (recordsRead) token = group.OnEntityUpdated.Add(logUpdate);
        SampleEntity* replaced = ctx.CreateEntity();
        SampleEntity* edited = ctx.CreateEntity();
        for (SampleEntity* e : {replaced, edited}) {
            e->AddSampleMotionListener(&recorder);
            e->AddSampleMotion(1.0f, 1);
        }
        Step();
        auto collector = ctx.CreateCollector(SampleMatcher::SampleMotion());
        const Ecs::IComponent* record = &edited->sampleMotion();
        replaced->ReplaceSampleMotion(1.0f, 4);
        edited->EditSampleMotion([](Sample::MotionComponent& m) { m.Heading = 4; });
        EXPECT_EQ(&edited->sampleMotion() == record, !recordsRead);
        EXPECT_EQ(collector->count(), 2u);
        const std::string r = std::to_string(replaced->creationIndex()), d = std::to_string(edited->creationIndex());
        EXPECT_EQ(Step(), (Log{"motion " + r + " 1.0 4", "motion " + d + " 1.0 4"}));
        EXPECT_EQ(groupEvents, recordsRead ? (Log{r + ": 1 -> 4", d + ": 1 -> 4"}) : Log{});
        if (recordsRead) group.OnEntityUpdated.Remove(token);
        replaced->Destroy();
        edited->Destroy();
    }
}
