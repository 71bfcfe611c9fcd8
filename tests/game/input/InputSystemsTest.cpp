// The input tree the launcher steps every frame: its fixed order and the one-frame life of commands.
#include "game/input/InputSystems.h"

#include <gtest/gtest.h>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/InputEntity.h"
#include "game/base/GameEnums.h"
#include "game/input/support/InputRig.h"
#include "game/world/WorldQuests.h"
#include "game/root/Contexts.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace {

// Builds the tree on bare contexts instead of the rig, so the steps are called by hand: Initialize
// once, then Execute and Cleanup for the frame.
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

// The join is made between Execute and Cleanup, so Cleanup destroys it before a system can read
// it, and the following full frame finds nothing. A command therefore has to exist before the
// tree's Execute of its frame.
TEST(InputSystems, ACommandCreatedAfterTheExecuteStepIsNeverSeen) {
    InputTest::InputRig rig;
    BattleContext& battle = *rig.contexts.battle("MainBattle");
    rig.tree->Execute();
    rig.Command()->AddZRInputBattleJoin(4, 1, "MainBattle");  // made by a later tree of the same frame
    rig.tree->Cleanup();
    rig.Frame();
    EXPECT_TRUE(battle.GetEntities().empty());
    EXPECT_TRUE(rig.contexts.input().GetEntities().empty());
}

// Each pair of commands is created in the reverse of the order expected at the end, so a tree that
// merely followed creation order would fail both comparisons.
TEST(InputSystems, TheTreeOrderNotTheCreationOrderDecides) {
    InputTest::InputRig rig(InputTest::Tables{{"Asmt", R"([{"id":"ACH_1","type":"achieve","achiGroup":"ACH"}])"}});
    // An achievement claim created before a quest claim is still sent after it.
    WorldEntity* group = World::GetAchieveCompleteEntity(rig.facade, "ACH");
    // The claims are sent only for a group or quest in state done, so both are put there first.
    group->ReplaceWorldAchieveAsmtState(GameEnums::AsmtState::done, 1, 1);
    auto contOpen = std::make_shared<ZR::GameOpera::JsonObject::ContOpen>();
    auto inst = std::make_shared<ZR::GameOpera::JsonObject::ContOpenInst>();
    inst->oContOpen = contOpen;
    inst->openID = "AsmtV2@q1";
    // The same instance goes in twice, once in the list and once under its openID.
    rig.contexts.world().SetWorldQuestInsts(rig.gameTime, {inst}, {{inst->openID, inst}});
    World::GetCOInstEntity(rig.facade, inst->openID)->ReplaceWorldContOpenAsmtState(GameEnums::AsmtState::done);
    rig.Command()->AddZRInputAchieveFinish("ACH");
    rig.Command()->AddZRInputQuestFinish("AsmtV2@q1");
    // A join created before a retreat reaches the battle after it.
    rig.Command()->AddZRInputBattleJoin(7, 0, "MainBattle");
    rig.Command()->AddZRInputBattleRetreat(3, 1, 8, "MainBattle");
    rig.Frame();
    EXPECT_EQ(rig.server.Commands(), (std::vector<std::string>{"asmt/finishQuestV2", "asmt/finishAchieve"}));
    std::vector<BattleEntity*> requests = rig.contexts.battle("MainBattle")->GetEntities();
    ASSERT_EQ(requests.size(), 2u);
    // The creation index of a request shows which system ran first: the retreat request must be
    // the older one although its command is the younger.
    std::sort(requests.begin(), requests.end(),
              [](BattleEntity* a, BattleEntity* b) { return a->creationIndex() < b->creationIndex(); });
    EXPECT_TRUE(requests[0]->hasBattleProxyRetreatUnit());
    EXPECT_TRUE(requests[1]->hasBattleProxyJoinUnit());
}

// Two commands give two resets in a test build and none otherwise, so resets are not merged within
// a frame. The commands disappear in both builds.
TEST(InputSystems, TheAccountResetRunsInTestBuildsOnly) {
    for (const bool testBuild : {true, false}) {
        InputTest::InputRig rig;
        rig.testBuild = testBuild;
        rig.Command()->isZRInputTestMainResetAccInfo(true);
        rig.Command()->isZRInputTestMainResetAccInfo(true);
        rig.tree->Execute();
        // Cleanup has not run yet, so an empty context here can only come from Execute.
        EXPECT_TRUE(rig.contexts.input().GetEntities().empty()) << "the system destroys its commands itself";
        EXPECT_EQ(rig.accountResets, testBuild ? 2 : 0);
    }
}

}  // namespace
