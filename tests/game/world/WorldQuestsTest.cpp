#include <gtest/gtest.h>

#include <memory>

#include "AreaFixture.h"
#include "game/backend/liveops/GameOpera.h"
#include "game/world/WorldQuests.h"

namespace {

using GameEnums::AsmtState;
using WorldAreaTest::AreaFixture;
using ZR::GameOpera::JsonObject::ContOpen;

std::shared_ptr<ContOpen> QuestOpening(const std::string& instID, const std::string& asmtID, int32_t plays) {
    auto open = std::make_shared<ContOpen>();
    open->feature = "AsmtV2";
    open->instID = instID;
    open->cmTypeID = asmtID;
    open->cmPlayCnt = plays;
    open->schFixStT = 1;
    open->schFixEdT = 1e9;
    return open;
}

struct QuestsTest : ::testing::Test {
    AreaFixture fx{{{"Asmt", R"([
        {"id":"Q_DAILY_1","type":"single","tab":"daily","mission":{"t":"x","cond":{"lv":"play#field#try","op":">=","rvT":"i","rvInt":5}}},
        {"id":"Q_DAILY_2","type":"single","tab":"daily","mission":{"t":"x","cond":{"lv":"play#field#try","op":">=","rvT":"i","rvInt":9}}},
        {"id":"ACH_1","type":"achieve","achiGroup":"ACH","mission":{"t":"x","cond":{"lv":"hero#level","op":">=","rvT":"i","rvInt":10}}},
        {"id":"ACH_2","type":"achieve","achiGroup":"ACH","reqUnlockIDs":[""],"mission":{"t":"x","cond":{"lv":"hero#level","op":">=","rvT":"i","rvInt":20}}},
        {"id":"FEAT_1","type":"featachi","achiGroup":"FEAT","missions":[
            {"t":"a","cond":{"lv":"hero#level","op":">=","rvT":"i","rvInt":1}},
            {"t":"b","cond":{"lv":"hero#level","op":">=","rvT":"i","rvInt":5}},
            {"t":"c","cond":{"lv":"hero#level","op":">=","rvT":"i","rvInt":50}}]},
        {"id":"LOCKED_1","type":"achieve","achiGroup":"LOCKED","mission":{"t":"x","cond":{"lv":"hero#level","op":">=","rvT":"i","rvInt":1}}}])"},
                    {"AsmtAchieveGroup", R"([{"id":"LOCKED","reqUnlockIDs":["never_open"]}])"}}};
    std::vector<std::shared_ptr<ContOpen>> rows{QuestOpening("d1", "Q_DAILY_1", 1), QuestOpening("test_d", "Q_DAILY_1", 1),
                                                QuestOpening("d2", "Q_DAILY_2", 2), QuestOpening("a1", "ACH_1", 1)};
    ZR::GameOpera::ContOpenQueries queries{{[this] { return &rows; }, [](const std::string&) { return nullptr; },
                                            [] { return std::optional<std::string>(); }}};
    void SetUp() override {
        fx.gameTime = 1000;
        fx.context.SetWorldHeroGrowthLevel(7);
        auto* play = fx.Make();
        play->AddWorldWSPlayKey("field#try");
        play->AddWorldWSPlayCount(5);
    }
    WorldEntity* Inst(const char* instID) { return World::GetCOInstEntity(fx.f(), std::string("AsmtV2@") + instID); }
};

TEST_F(QuestsTest, TheOpenQuestsLeaveOutTestOpeningsAndOtherAssessments) {
    World::RefreshCOAsmtV2Insts(fx.f(), queries);
    const auto& insts = fx.context.worldQuestInsts();
    ASSERT_EQ(insts.coInstsArr.size(), 2u);
    EXPECT_EQ(insts.coInstsArr[0]->openID, "AsmtV2@d1");
    EXPECT_EQ(insts.gameTime, 1000);
    EXPECT_TRUE(Inst("d1")->hasWorldContOpenAsmtMisCnt());
    EXPECT_EQ(World::GetIndexOfCOInstQuestListForTab(fx.f(), "AsmtV2@d2", GameEnums::AsmtType::single, "daily"), 1);
    EXPECT_EQ(World::GetIndexOfCOInstQuestListForTab(fx.f(), "AsmtV2@a1", GameEnums::AsmtType::single, "daily"), -1);
}

TEST_F(QuestsTest, AClaimedQuestIsFinishedBeforeItsCountIsLookedAt) {
    World::RefreshCOAsmtV2Insts(fx.f(), queries);
    WorldEntity* d1 = Inst("d1");
    d1->ReplaceWorldContOpenAsmtMisCnt(5);
    EXPECT_EQ(World::CalcAsmtState(fx.f(), *d1), (World::CurrAsmtState{AsmtState::done, 5, 5}));
    d1->ReplaceWorldContOpenPlayCount(1);
    EXPECT_EQ(World::CalcAsmtState(fx.f(), *d1), (World::CurrAsmtState{AsmtState::finish, 0, 0}));
    WorldEntity* d2 = Inst("d2");
    d2->ReplaceWorldContOpenAsmtMisCnt(3);
    d2->ReplaceWorldContOpenPlayCount(2);
    EXPECT_EQ(World::CalcAsmtState(fx.f(), *d2).asmtState, AsmtState::finish) << "below the target yet claimed";
    d2->ReplaceWorldContOpenPlayCount(1);
    EXPECT_EQ(World::CalcAsmtState(fx.f(), *d2), (World::CurrAsmtState{AsmtState::doing, 3, 9}));
    EXPECT_EQ(World::CalcAsmtState(fx.f(), *Inst("gone")).asmtState, AsmtState::none);
}

TEST_F(QuestsTest, AchievementGroupsMoveFromNumberToNumberUntilFinished) {
    WorldEntity* group = World::GetAchieveCompleteEntity(fx.f(), "ACH");
    World::UpdateAchievementState(fx.f(), *group);
    EXPECT_EQ(group->worldAchieveAsmtState().AsmtState, AsmtState::doing);
    EXPECT_EQ(group->worldAchieveAsmtState().CurrCnt, 7);
    fx.context.ReplaceWorldHeroGrowthLevel(12);
    World::UpdateAchievementState(fx.f(), *group);
    EXPECT_EQ(group->worldAchieveAsmtState().AsmtState, AsmtState::done);
    EXPECT_EQ(group->worldAchieveAsmtState().CurrCnt, 10);
    group->ReplaceWorldAchieveLastRewardNo(1);
    World::UpdateAchievementState(fx.f(), *group);
    EXPECT_EQ(group->worldAchieveAsmtState().AsmtState, AsmtState::doing) << "an empty required id is skipped";
    group->ReplaceWorldAchieveLastRewardNo(2);
    World::UpdateAchievementState(fx.f(), *group);
    EXPECT_EQ(group->worldAchieveAsmtState().AsmtState, AsmtState::finish);
    group->ReplaceWorldAchieveLastRewardNo(0);
    World::UpdateAchievementState(fx.f(), *group);
    EXPECT_EQ(group->worldAchieveAsmtState().AsmtState, AsmtState::finish) << "never evaluated again";

    WorldEntity* locked = World::GetAchieveCompleteEntity(fx.f(), "LOCKED");
    World::UpdateAchievementState(fx.f(), *locked);
    EXPECT_EQ(locked->worldAchieveAsmtState().AsmtState, AsmtState::locked);

    WorldEntity* feat = World::GetAchieveCompleteEntity(fx.f(), "FEAT");
    World::UpdateAchievementState(fx.f(), *feat);
    EXPECT_EQ(feat->worldAchieveAsmtState().AsmtState, AsmtState::doing);
    EXPECT_EQ(feat->worldAchieveAsmtState().CurrCnt, 2) << "two of three missions hold";
    EXPECT_EQ(feat->worldAchieveAsmtState().MaxCnt, 3);
}

}  // namespace
