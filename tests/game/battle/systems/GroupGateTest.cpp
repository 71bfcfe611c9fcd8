// Systems that sleep while their group is empty, over the battle's own groups: skipped by their
// tree while the group is empty, run in every step while it has a member, and woken in the step
// a member arrives when they come after its arrival.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../BattleFixture.h"
#include "contexts/BattleMatcher.h"
#include "platform/ecs/Systems.h"

namespace BattleTest {
namespace {

class Counted final : public Ecs::IExecuteSystem {
public:
    explicit Counted(Ecs::GroupBase& group) : group_(&group) {}
    void Execute() override { ++runs; }
    Ecs::GroupBase* idleWhileEmpty() override { return group_; }
    int runs = 0;

private:
    Ecs::GroupBase* group_;
};

// Runs what the test gives it for the step (nothing by default).
class Doer final : public Ecs::IExecuteSystem {
public:
    void Execute() override {
        if (act) act();
        act = nullptr;
    }
    std::function<void()> act;
};

class GroupGateTest : public BattleFixture {
protected:
    Ecs::GroupBase& Oj() { return battle.GetGroup(BattleMatcher::BattleUnitFamilyOJ()); }
    // Either family: a system serving two families sleeps while both are away.
    Ecs::GroupBase& OjOrZure() {
        return battle.GetGroup(Ecs::Matcher::AnyOf({&BattleMatcher::BattleUnitFamilyOJ(), &BattleMatcher::BattleUnitFamilyZURE()}));
    }
};

TEST_F(GroupGateTest, RunsOnlyInStepsWhileItsGroupHasAMember) {
    Ecs::Systems tree;
    Doer& before = tree.Add<Doer>();
    Counted& gated = tree.Add<Counted>(Oj());
    Doer& after = tree.Add<Doer>();
    tree.Execute();  // every child is awake to begin with
    tree.Execute();
    EXPECT_EQ(gated.runs, 1);

    // A member that arrives between steps, or before the system's turn, wakes it that step.
    BattleEntity* a = battle.CreateEntity();
    a->isBattleUnitFamilyOJ(true);
    tree.Execute();
    tree.Execute();
    EXPECT_EQ(gated.runs, 3);
    // The group empties: the step that had it awake still runs it, then it sleeps.
    a->isBattleUnitFamilyOJ(false);
    tree.Execute();
    tree.Execute();
    EXPECT_EQ(gated.runs, 4);

    before.act = [&] { a->isBattleUnitFamilyOJ(true); };
    tree.Execute();
    EXPECT_EQ(gated.runs, 5);
    before.act = [&] { a->isBattleUnitFamilyOJ(false); };
    tree.Execute();  // emptied before its turn: it runs this once more
    tree.Execute();
    EXPECT_EQ(gated.runs, 6);

    // A member that arrives after its turn: it runs from the next step on.
    after.act = [&] { a->isBattleUnitFamilyOJ(true); };
    tree.Execute();
    EXPECT_EQ(gated.runs, 6);
    tree.Execute();
    EXPECT_EQ(gated.runs, 7);
    a->Destroy();
    tree.Execute();
    tree.Execute();
    EXPECT_EQ(gated.runs, 8);
}

TEST_F(GroupGateTest, EitherFamilyKeepsItAwakeAndAMemberBeforeTheTreeCounts) {
    BattleEntity* early = battle.CreateEntity();
    early->isBattleUnitFamilyZURE(true);
    Ecs::Systems tree;
    Counted& gated = tree.Add<Counted>(OjOrZure());
    tree.Execute();
    tree.Execute();
    EXPECT_EQ(gated.runs, 2);
    BattleEntity* oj = battle.CreateEntity();
    oj->isBattleUnitFamilyOJ(true);
    early->isBattleUnitFamilyZURE(false);
    tree.Execute();
    EXPECT_EQ(gated.runs, 3);
    oj->isBattleUnitFamilyOJ(false);
    tree.Execute();
    tree.Execute();
    EXPECT_EQ(gated.runs, 4);
    // Switching reactive systems off and on leaves a sleeping system as it was.
    tree.DeactivateReactiveSystems();
    tree.ActivateReactiveSystems();
    oj->isBattleUnitFamilyOJ(true);
    tree.Execute();
    EXPECT_EQ(gated.runs, 5);
}

}  // namespace
}  // namespace BattleTest
