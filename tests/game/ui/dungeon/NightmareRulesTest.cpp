// The nightmare ladder's rules as tables: a stage's group and room, the victory result's next
// button, what the main popup shows for the next stage, the merge of a run of stages' rewards
// (the skip's list, the weekly reward) and the popup's queue of follow-up steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/ui/dungeon/NightmareRules.h"

namespace {

using namespace UI::Nightmare;
using ZR::Types::Valu::ValuObj;
using ZR::Types::Valu::ValuPtr;

TEST(NightmareRules, AStageSitsInItsGroupAndRoom) {
    struct Case {
        int stage, perGroup, group, room;
    };
    for (const Case& c : std::vector<Case>{{1, 5, 0, 0}, {5, 5, 0, 4}, {6, 5, 1, 0}, {10, 5, 1, 4}, {11, 5, 2, 0}, {1, 1, 0, 0}, {3, 1, 2, 0},
                                           {0, 5, -1, -1}, {4, 0, -1, -1}}) {
        const StagePlace p = PlaceOfStage(c.stage, c.perGroup);
        EXPECT_EQ(p.groupIndex, c.group) << c.stage << " of " << c.perGroup;
        EXPECT_EQ(p.roomIndex, c.room) << c.stage << " of " << c.perGroup;
    }
    EXPECT_EQ(PlaceOfStage(6, 5).GroupNo(), 2);
}

TEST(NightmareRules, TheNextButtonShowsOnlyForAPlayableStageOfTheSameGroup) {
    struct Case {
        int next, maxPlay, perGroup;
        bool shown;
    };
    for (const Case& c : std::vector<Case>{{5, 10, 5, true},     // stage 4 cleared
                                           {6, 10, 5, false},    // stage 5 cleared: a new group
                                           {7, 10, 5, true},
                                           {5, 4, 5, false},     // the last playable stage cleared
                                           {11, 10, 5, false},   // every stage cleared
                                           {2, 10, 1, false},    // one stage per group: always a new group
                                           {2, 10, 2, true}, {3, 10, 2, false}}) {
        EXPECT_EQ(NextStageButtonShown(c.next, c.maxPlay, c.perGroup), c.shown) << c.next << "/" << c.maxPlay << "/" << c.perGroup;
    }
}

TEST(NightmareRules, ThePopupFaceFollowsTheHighestPlayableStage) {
    const PopupFace open = FaceForNextStage(3, 10);
    EXPECT_FALSE(open.cleared);
    EXPECT_EQ(open.titleTextID, "NIGHTMARE_STEP");
    EXPECT_FALSE(open.descEmpty);
    EXPECT_FALSE(open.challengeDark);
    EXPECT_EQ(open.challengeTextID, "NIGHTMARE_LOBBY_START");
    EXPECT_FALSE(FaceForNextStage(10, 10).cleared) << "the last playable stage is still to play";
    const PopupFace done = FaceForNextStage(11, 10);
    EXPECT_TRUE(done.cleared);
    EXPECT_EQ(done.titleTextID, "NIGHTMARE_CLEAR_TITLE");
    EXPECT_TRUE(done.descEmpty);
    EXPECT_TRUE(done.challengeDark);
    EXPECT_EQ(done.challengeTextID, "BTN_NIGHTMARE_CLEAR");
}

ValuPtr Crn(const char* type, std::int64_t amount) {
    return ValuObj::CreateValuCRN(std::string(type) == "gold" ? CrnType::gold : CrnType::crystal, amount);
}
ValuPtr Item(const char* id, std::int32_t count) { return ValuObj::CreateValuITM(id, count); }

TEST(NightmareRules, AMergeAddsEqualRewardsAndListsACandidateOnce) {
    // Three skipped stages (k = 4): gold of each stage once with the sum, a shared candidate once.
    MergedRewards m;
    m.AddStage({Crn("gold", 100), Crn("crystal", 5)}, {Item("HOLY_BRANCH", 1)});
    m.AddStage({Crn("gold", 200)}, {Item("HOLY_BRANCH", 2), Item("vb_gold_small", 1)});
    m.AddStage({Crn("gold", 300)}, {});
    ASSERT_EQ(m.merged.size(), 2u);
    EXPECT_EQ(m.merged[0]->GetTypeNameInCategory(), "gold");
    EXPECT_EQ(m.merged[0]->GetCount(), 600);
    EXPECT_EQ(m.merged[1]->GetCount(), 5);
    ASSERT_EQ(m.candidates.size(), 2u);
    EXPECT_EQ(m.candidates[0]->GetCount(), 1) << "the first of a kind stays";
    const auto all = m.All();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2]->GetTypeNameInCategory(), "HOLY_BRANCH") << "the candidates follow the merged rewards";
    // The game data's valuables are copied, never added into.
    const ValuPtr shared = Crn("gold", 10);
    MergedRewards twice;
    twice.AddStage({shared}, {});
    twice.AddStage({shared}, {});
    EXPECT_EQ(shared->GetCount(), 10);
    EXPECT_EQ(twice.merged[0]->GetCount(), 20);
    EXPECT_TRUE(MergedRewards{}.All().empty()) << "k = 1 lists nothing";
}

TEST(NightmareRules, TheActionStackRunsTheLastPushedFirstOneSecondApart) {
    ActionStack stack(1.0f);
    std::vector<std::string> ran;
    stack.Push([&] { ran.push_back("curse"); });
    stack.Push([&] { ran.push_back("level-up"); });
    stack.SetElapsed(1.0f);  // the first step on the next frame
    stack.Step(0.016f);
    EXPECT_EQ(ran, (std::vector<std::string>{"level-up"}));
    for (int i = 0; i < 50; ++i) stack.Step(0.016f);  // 0.8 s
    EXPECT_EQ(ran.size(), 1u);
    for (int i = 0; i < 20; ++i) stack.Step(0.016f);  // past 1 s
    EXPECT_EQ(ran, (std::vector<std::string>{"level-up", "curse"}));
    EXPECT_TRUE(stack.Empty());
    stack.Step(5.0f);
    EXPECT_EQ(ran.size(), 2u);
}

}  // namespace
