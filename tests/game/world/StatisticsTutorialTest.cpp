// Account statistics (get-or-create with zero counters) and tutorial progress.
#include <nlohmann/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/contexts/ContextRecords.h"
#include "game/world/support/WorldRig.h"

namespace {

using WorldTest::Json;
using WorldTest::WorldRig;

// Checks two kinds of account progress kept in the world context: hero statistics, whose records
// come into being on first read, and tutorial or guide progress, which is marked locally and sent
// to the server. The Pre calls change the local state at once and queue a command, so the tests
// read the state back before any reply is delivered. The guide calls send nothing when nothing
// changes, while SetTutoDoneCallPre sends each time.
TEST(Statistics, AReadCreatesAZeroRecordOncePerKey) {
    WorldRig rig;
    const std::size_t before = rig.context.GetEntities().size();
    EXPECT_EQ(rig.facade.GetHeroStatUnitGet("KNIGHT"), 0);
    WorldEntity* unit = rig.facade.GetHeroStatsUnitEntity("KNIGHT");
    EXPECT_FALSE(unit->worldHeroStatsUnitValues().Value->firstGot);
    EXPECT_EQ(rig.facade.GetHeroStatsUnitEntity("KNIGHT"), unit);
    EXPECT_NE(rig.facade.GetHeroStatsUnitLvEntity(30), rig.facade.GetHeroStatsUnitLvEntity(31));
    WorldEntity* grade = rig.facade.GetHeroStatsGradeEntity("Epic");
    EXPECT_EQ(grade->worldHeroStatsGradeValues().Value->unitget, 0);
    // Four new entities: KNIGHT, level 30, level 31 and Epic. The repeated KNIGHT reads add none.
    EXPECT_EQ(rig.context.GetEntities().size(), before + 4);
    unit->worldHeroStatsUnitValues().Value->get = 3;
    EXPECT_EQ(rig.facade.GetHeroStatUnitGet("KNIGHT"), 3);
}

TEST(Tutorial, IgnoreTutorialSettingMakesEveryTutorialDone) {
    WorldRig rig;
    EXPECT_FALSE(rig.facade.IsTutoDone("TUT_039"));
    rig.settings["IgnoreTutorial"] = 1;
    EXPECT_TRUE(rig.facade.IsTutoDone("TUT_NEVER_SEEN"));
    // With the setting off again, the next result has to rest on the recorded tutorial ID.
    rig.settings["IgnoreTutorial"] = 0;
    rig.facade.SetTutoDoneCallPre("TUT_039");
    EXPECT_TRUE(rig.facade.IsTutoDone("TUT_039"));
    rig.facade.SetTutoDoneCallPre("TUT_039");  // no guard of its own
    EXPECT_EQ(rig.server.Commands(), (std::vector<std::string>{"hero/setTutoDone", "hero/setTutoDone"}));
    EXPECT_EQ(rig.server.Last().request, Json({{"tutoID", "TUT_039"}}));
    // The second call was sent as well, but the finished IDs form a set, so TUT_039 is held once.
    EXPECT_EQ(rig.context.worldFinishedTutorialIDSet().Value.size(), 1u);
}

TEST(Tutorial, GuideStepsAndFinishSendOnlyOnChange) {
    WorldRig rig;
    EXPECT_FALSE(rig.facade.IsTutoGuideFinished("G1"));
    EXPECT_TRUE(rig.facade.GetTutoGuideEntity("G1")->worldLearnGuideStepIDs().Value.empty());
    rig.facade.SetGuideStepDoneCallPre("G1", "S1");
    EXPECT_TRUE(rig.facade.IsTutoGuideStepDone("G1", "S1"));  // at once, before any reply
    rig.facade.SetGuideStepDoneCallPre("G1", "S1");
    EXPECT_EQ(rig.server.Last().request, Json({{"guideID", "G1"}, {"stepID", "S1"}}));
    rig.facade.SetGuideFinishedCallPre("G1");
    rig.facade.SetGuideFinishedCallPre("G1");
    rig.facade.SetGuideStepDoneCallPre("G1", "S2");  // the guide is finished
    // A finished guide counts all its steps as done, even one that was never recorded, which is
    // why S2 above was not sent.
    EXPECT_TRUE(rig.facade.IsTutoGuideStepDone("G1", "S_NEVER"));
    EXPECT_EQ(rig.server.Commands(), (std::vector<std::string>{"learn/addGuideStepDone", "learn/setGuideFinished"}));
    rig.server.Deliver();
    // Delivering the replies applies nothing further to the world instance; the local change was
    // already made by the calls.
    EXPECT_TRUE(rig.worldInst.applied.empty());
}

}  // namespace
