// The input tree the launcher steps every frame.
#include "game/input/InputSystems.h"

#include "contexts/InputEntity.h"
#include "game/root/Contexts.h"

#include <gtest/gtest.h>

namespace {

TEST(InputSystems, DestroysEveryCommandAtTheEndOfTheFrame) {
    Contexts contexts;
    ZRInput::InputSystems tree(contexts);
    tree.Initialize();
    InputContext& input = contexts.input();
    input.CreateEntity()->AddZRInputBattleJoin(1, 0, "MainBattle");
    input.CreateEntity()->AddZRInputPreloadUnitFinished("IdleBattle");
    tree.Execute();
    EXPECT_EQ(input.GetEntities().size(), 2u);  // commands live through the frame
    tree.Cleanup();
    EXPECT_TRUE(input.GetEntities().empty());
}

}  // namespace
