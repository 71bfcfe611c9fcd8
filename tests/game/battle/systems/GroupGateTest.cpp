// Gated systems: skipped by their tree while their groups are empty, run in every step while a
// group has a member, and woken in the step a member arrives when they come after its arrival.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../BattleFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/systems/GroupGate.h"
#include "platform/ecs/Systems.h"

namespace BattleTest {
namespace {

using Battle::Systems::GatedSystem;

class Counted final : public GatedSystem {
public:
    explicit Counted(std::initializer_list<Ecs::GroupBase*> groups) : GatedSystem(groups) {}
    void Execute() override { ++runs; }
    int runs = 0;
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
    Ecs::GroupBase& Zure() { return battle.GetGroup(BattleMatcher::BattleUnitFamilyZURE()); }
};

TEST_F(GroupGateTest, RunsOnlyInStepsWhileItsGroupHasAMember) {
    Ecs::Systems tree;
    Doer& before = tree.Add<Doer>();
    Counted& gated = tree.Add<Counted>(std::initializer_list<Ecs::GroupBase*>{&Oj()});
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

TEST_F(GroupGateTest, AnyOfItsGroupsKeepsItAwakeAndAMemberBeforeTheTreeCounts) {
    BattleEntity* early = battle.CreateEntity();
    early->isBattleUnitFamilyZURE(true);
    Ecs::Systems tree;
    Counted& gated = tree.Add<Counted>(std::initializer_list<Ecs::GroupBase*>{&Oj(), &Zure()});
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
    // Switching reactive systems off and on leaves a gated system as it was.
    tree.DeactivateReactiveSystems();
    tree.ActivateReactiveSystems();
    oj->isBattleUnitFamilyOJ(true);
    tree.Execute();
    EXPECT_EQ(gated.runs, 5);
}

}  // namespace
}  // namespace BattleTest
