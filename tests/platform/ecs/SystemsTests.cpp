// System trees and reactive systems.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ecs/TestContext.h"

using namespace EcsTest;

namespace {

struct StepLog : Ecs::IInitializeSystem, Ecs::IExecuteSystem, Ecs::ICleanupSystem, Ecs::ITearDownSystem {
    StepLog(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void Initialize() override { log_.push_back("init " + name_); }
    void Execute() override { log_.push_back("exec " + name_); }
    void Cleanup() override { log_.push_back("clean " + name_); }
    void TearDown() override { log_.push_back("down " + name_); }
    std::vector<std::string>& log_;
    std::string name_;
};

struct ExecuteOnly : Ecs::IExecuteSystem {
    explicit ExecuteOnly(std::vector<std::string>& log) : log_(log) {}
    void Execute() override { log_.push_back("exec only"); }
    std::vector<std::string>& log_;
};

// Collects Position additions of entities that are not frozen, and records the x values.
struct PositionWatcher : Ecs::ReactiveSystem<TestEntity> {
    explicit PositionWatcher(TestContext& ctx) : ReactiveSystem(ctx.CreateCollector(PositionMatcher())) {}
    bool Filter(TestEntity* e) override { return e->HasComponent(Position) && !e->HasComponent(Frozen); }
    void ExecuteEntities(std::vector<TestEntity*>& entities) override {
        for (TestEntity* e : entities) {
            seen.push_back(e->position().x);
            if (throwOn == e->position().x) throw std::runtime_error("listener failure");
        }
    }
    std::vector<int> seen;
    int throwOn = -1;
};

}  // namespace

TEST(EcsSystems, StepsRunInOrderThroughNestedTrees) {
    std::vector<std::string> log;
    Ecs::Systems root;
    root.Add<StepLog>(log, "a");
    auto& inner = root.Add<Ecs::Systems>();
    inner.Add<StepLog>(log, "b");
    inner.Add<ExecuteOnly>(log);
    root.Add<StepLog>(log, "c");
    root.Initialize();
    root.Execute();
    root.Cleanup();
    root.TearDown();
    EXPECT_EQ(log, (std::vector<std::string>{"init a", "init b", "init c", "exec a", "exec b", "exec only", "exec c",
                                             "clean a", "clean b", "clean c", "down a", "down b", "down c"}));
}

TEST(EcsReactiveSystem, FiltersWhenItRunsAndCountsReplaceAsAdd) {
    TestContext ctx;
    PositionWatcher sys(ctx);
    TestEntity* a = ctx.CreateEntity();
    TestEntity* b = ctx.CreateEntity();
    a->AddPosition(1, 0);
    a->ReplacePosition(2, 0);
    b->AddPosition(3, 0);
    b->SetFrozen(true);  // filtered out at run time
    TestEntity* c = ctx.CreateEntity();
    c->AddPosition(4, 0);
    c->Destroy();  // collected, then gone: the filter drops it
    sys.Execute();
    EXPECT_EQ(sys.seen, (std::vector<int>{2}));
    sys.Execute();
    EXPECT_EQ(sys.seen.size(), 1u);
    EXPECT_EQ(a->retainCount(), 1);
    EXPECT_EQ(ctx.retainedEntitiesCount(), 0u);
}

TEST(EcsReactiveSystem, TreeDeactivationDropsAndStopsCollection) {
    TestContext ctx;
    Ecs::Systems root;
    auto& inner = root.Add<Ecs::Systems>();
    auto& sys = inner.Add<PositionWatcher>(ctx);
    TestEntity* a = ctx.CreateEntity();
    a->AddPosition(1, 0);
    root.DeactivateReactiveSystems();
    a->ReplacePosition(2, 0);
    root.ActivateReactiveSystems();
    root.Execute();
    EXPECT_TRUE(sys.seen.empty());
    a->ReplacePosition(3, 0);
    root.ClearReactiveSystems();
    root.Execute();
    EXPECT_TRUE(sys.seen.empty());
    a->ReplacePosition(4, 0);
    root.Execute();
    EXPECT_EQ(sys.seen, (std::vector<int>{4}));
}

TEST(EcsReactiveSystem, AFailureLosesThatRunAndReleasesItsEntities) {
    TestContext ctx;
    PositionWatcher sys(ctx);
    sys.throwOn = 1;
    TestEntity* a = ctx.CreateEntity();
    TestEntity* b = ctx.CreateEntity();
    a->AddPosition(1, 0);
    b->AddPosition(2, 0);
    EXPECT_THROW(sys.Execute(), std::runtime_error);
    EXPECT_EQ(a->retainCount(), 1);
    EXPECT_EQ(b->retainCount(), 1);
    sys.seen.clear();
    sys.Execute();
    EXPECT_TRUE(sys.seen.empty());
}

TEST(EcsReactiveSystem, AnEntityDestroyedDuringExecuteIsNotReusedBeforeItEnds) {
    TestContext ctx;
    struct Destroyer : Ecs::ReactiveSystem<TestEntity> {
        explicit Destroyer(TestContext& c) : ReactiveSystem(c.CreateCollector(PositionMatcher())), ctx(c) {}
        bool Filter(TestEntity*) override { return true; }
        void ExecuteEntities(std::vector<TestEntity*>& entities) override {
            entities[1]->Destroy();
            created = ctx.CreateEntity();
            secondStillDestroyed = !entities[1]->isEnabled();
        }
        TestContext& ctx;
        TestEntity* created = nullptr;
        bool secondStillDestroyed = false;
    };
    Destroyer sys(ctx);
    ctx.CreateEntity()->AddPosition(0, 0);
    TestEntity* second = ctx.CreateEntity();
    second->AddPosition(0, 0);
    sys.Execute();
    EXPECT_NE(sys.created, second);
    EXPECT_TRUE(sys.secondStillDestroyed);
    EXPECT_EQ(ctx.reusableEntitiesCount(), 1u);
}

namespace {

// Adds Position to a new entity and Name to `named` when armed, then disarms.
struct Writer : Ecs::IExecuteSystem {
    Writer(TestContext& ctx, std::vector<std::string>& log) : ctx_(ctx), log_(log) {}
    void Execute() override {
        log_.push_back("writer");
        if (!armed) return;
        armed = false;
        ctx_.CreateEntity()->AddPosition(next++, 0);
        if (named != nullptr) named->ReplaceName("n" + std::to_string(next));
    }
    TestContext& ctx_;
    std::vector<std::string>& log_;
    bool armed = false;
    int next = 1;
    TestEntity* named = nullptr;
};

struct Logged : PositionWatcher {
    Logged(TestContext& ctx, std::vector<std::string>& log, std::string name)
        : PositionWatcher(ctx), log_(log), name_(std::move(name)) {}
    void ExecuteEntities(std::vector<TestEntity*>& entities) override {
        for (TestEntity* e : entities) log_.push_back(name_ + " " + std::to_string(e->position().x));
    }
    std::vector<std::string>& log_;
    std::string name_;
};

struct NameWatcher : Ecs::ReactiveSystem<TestEntity> {
    NameWatcher(TestContext& ctx, std::vector<std::string>& log)
        : ReactiveSystem(ctx.CreateCollector(Ecs::Matcher::AllOf({Name}))), log_(log) {}
    bool Filter(TestEntity*) override {
        if (failNext) {
            failNext = false;
            throw std::runtime_error("filter");
        }
        return true;
    }
    void ExecuteEntities(std::vector<TestEntity*>& entities) override {
        for (TestEntity* e : entities) log_.push_back("name " + e->GetComponentAs<NameComponent>(Name).value);
    }
    std::vector<std::string>& log_;
    bool failNext = false;
};

}  // namespace

// Reactive systems with nothing collected, and trees of only such, are skipped; one that an
// earlier system gives work runs in the same pass, one before it in the next, in tree order.
TEST(EcsSystems, IdleReactiveSystemsAreSkippedAndWorkFoundLaterRunsInOrder) {
    TestContext ctx;
    std::vector<std::string> log;
    Ecs::Systems root;
    root.Add<Logged>(ctx, log, "before");
    auto& writer = root.Add<Writer>(ctx, log);
    auto& inner = root.Add<Ecs::Systems>();
    inner.Add<NameWatcher>(ctx, log);
    auto& deeper = inner.Add<Ecs::Systems>();
    deeper.Add<Logged>(ctx, log, "deep");
    root.Add<Logged>(ctx, log, "after");
    TestEntity* named = ctx.CreateEntity();
    named->AddName("n0");
    writer.named = named;
    root.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"writer", "name n0"}));
    log.clear();
    root.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"writer"}));
    log.clear();
    writer.armed = true;
    root.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"writer", "name n2", "deep 1", "after 1"}));
    log.clear();
    root.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"before 1", "writer"}));
    log.clear();
    ctx.CreateEntity()->AddPosition(5, 0);  // from outside: every watcher, in order
    root.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"before 5", "writer", "deep 5", "after 5"}));
}

TEST(EcsSystems, AReactiveSystemWhoseFilterFailedRunsAgain) {
    TestContext ctx;
    std::vector<std::string> log;
    Ecs::Systems root;
    auto& inner = root.Add<Ecs::Systems>();
    auto& names = inner.Add<NameWatcher>(ctx, log);
    ctx.CreateEntity()->AddName("x");
    names.failNext = true;
    EXPECT_THROW(root.Execute(), std::runtime_error);
    root.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"name x"}));
}

namespace {

// Walks the Position group; the tree may skip it while the group is empty. It logs every run
// (a run over an empty group shows as "<name> 0"); `group` is read only while `live`.
struct GroupWalker : Ecs::IExecuteSystem {
    GroupWalker(TestContext& ctx, std::vector<std::string>& log, std::string name)
        : group_(&ctx.GetGroup(PositionMatcher())), log_(log), name_(std::move(name)) {}
    void Execute() override { log_.push_back(name_ + (live ? " " + std::to_string(group_->count()) : "")); }
    Ecs::GroupBase* idleWhileEmpty() override { return group_; }
    Ecs::Group<TestEntity>* group_;
    std::vector<std::string>& log_;
    std::string name_;
    bool live = true;
};

// Gives an entity Position when told to, or takes it away.
struct Mover : Ecs::IExecuteSystem {
    Mover(TestEntity* e, std::vector<std::string>& log) : e_(e), log_(log) {}
    void Execute() override {
        log_.push_back("mover");
        if (add) e_->AddPosition(0, 0);
        if (remove) e_->RemoveComponent(Position);
        add = remove = false;
    }
    TestEntity* e_;
    std::vector<std::string>& log_;
    bool add = false;
    bool remove = false;
};

}  // namespace

// A system over a group sleeps while the group is empty; the group's first member wakes it:
// in the same pass when it comes after the system that added it, in the next pass otherwise,
// also inside a tree that slept.
TEST(EcsSystems, ASystemSleepsWhileItsGroupIsEmptyAndItsFirstMemberWakesIt) {
    TestContext ctx;
    std::vector<std::string> log;
    Ecs::Systems root;
    root.Add<GroupWalker>(ctx, log, "before");
    auto& mover = root.Add<Mover>(ctx.CreateEntity(), log);
    root.Add<Ecs::Systems>().Add<GroupWalker>(ctx, log, "deep");
    root.Add<GroupWalker>(ctx, log, "after");
    const std::vector<std::vector<std::string>> expected{
        {"before 0", "mover", "deep 0", "after 0"},  // the first pass runs everything
        {"mover"},
        {"mover", "deep 1", "after 1"},  // mover.add
        {"before 1", "mover", "deep 1", "after 1"},
        {"before 1", "mover", "deep 0", "after 0"},  // mover.remove: each finds it empty once
        {"before 0", "mover"},
        {"before 1", "mover", "deep 1", "after 1"},  // a member from outside
    };
    for (std::size_t pass = 0; pass < expected.size(); ++pass) {
        mover.add = pass == 2;
        mover.remove = pass == 4;
        if (pass == 6) ctx.CreateEntity()->AddPosition(1, 1);
        log.clear();
        root.Execute();
        EXPECT_EQ(log, expected[pass]) << "pass " << pass;
    }
}

// Tree and group let go of each other whichever goes first: a tree that goes leaves its
// group with no waker, and a system whose group went runs in every pass from then on.
TEST(EcsSystems, ATreeAndTheGroupThatGatesItLetGoOfEachOther) {
    std::vector<std::string> log;
    auto ctx = std::make_unique<TestContext>();
    {
        Ecs::Systems gone;
        gone.Add<GroupWalker>(*ctx, log, "gone");
        gone.Execute();
    }
    ctx->CreateEntity()->AddPosition(0, 0);  // would wake the tree that went
    Ecs::Systems root;
    auto& walker = root.Add<GroupWalker>(*ctx, log, "walker");
    ctx->DestroyAllEntities();
    root.Execute();
    root.Execute();
    walker.live = false;
    ctx.reset();
    root.Execute();
    root.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"gone 0", "walker 0", "walker", "walker"}));
}
