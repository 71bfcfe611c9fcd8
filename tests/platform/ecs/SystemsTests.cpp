// System trees and reactive systems.
#include <gtest/gtest.h>

#include <stdexcept>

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
