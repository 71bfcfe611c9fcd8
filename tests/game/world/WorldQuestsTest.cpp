/*
 * Runs the World quest, achievement, reward bonus, story book and event functions against small
 * JSON tables handed to an AreaFixture. A test writes levels, counts and reward numbers onto the
 * context or an entity, calls a refresh, update or calculation function by hand, and checks the
 * answer. Quest openings come from a list in memory through ContOpenQueries. Order matters in the
 * stateful tests: a stored state moves only when its update function is called again, so each
 * changed input is followed by such a call before the next check.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AreaFixture.h"
#include "game/backend/liveops/GameOpera.h"
#include "game/world/WorldConditions.h"
#include "game/world/WorldQuests.h"

namespace {

using GameEnums::AsmtState;
using WorldAreaTest::AreaFixture;
using ZR::GameOpera::JsonObject::ContOpen;

// The schedule bounds of 1 and 1e9 enclose the game time of 1000 that SetUp sets, so no row drops
// out because of its dates. The plays argument is the limit that an instance's play count is later
// compared with.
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
    // ACH_1 and ACH_2 form one group with targets 10 and 20, worked through in turn, while FEAT_1
    // holds three missions in a single row. LOCKED_1 asks only for level 1, which the hero has, so
    // its group's required id never_open is what keeps it locked.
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
    // d1 and test_d name the same assessment and differ only in their instance id, so the missing
    // test_d shows that the id decides. a1 points at an achievement, not a single quest. Four rows
    // therefore leave two.
    std::vector<std::shared_ptr<ContOpen>> rows{QuestOpening("d1", "Q_DAILY_1", 1), QuestOpening("test_d", "Q_DAILY_1", 1),
                                                QuestOpening("d2", "Q_DAILY_2", 2), QuestOpening("a1", "ACH_1", 1)};
    // The first callback hands out the address of rows, so the fixture keeps ownership and the
    // list must live as long as queries is used. The other two callbacks answer with nothing.
    ZR::GameOpera::ContOpenQueries queries{{[this] { return &rows; }, [](const std::string&) { return nullptr; },
                                            [] { return std::optional<std::string>(); }}};
    void SetUp() override {
        fx.gameTime = 1000;
        // Level 7 is short of ACH_1's 10 and meets FEAT_1's targets 1 and 5 but not 50. The play
        // count of 5 set below equals the target of Q_DAILY_1 and is under the 9 of Q_DAILY_2.
        fx.context.SetWorldHeroGrowthLevel(7);
        auto* play = fx.Make();
        play->AddWorldWSPlayKey("field#try");
        play->AddWorldWSPlayCount(5);
    }
    // Open ids have the form feature@instance. The tests dereference the result even for an
    // instance that was never opened, so the lookup has to give back an entity in that case too;
    // its state is then none.
    WorldEntity* Inst(const char* instID) { return World::GetCOInstEntity(fx.f(), std::string("AsmtV2@") + instID); }
};

TEST_F(QuestsTest, TheOpenQuestsLeaveOutTestOpeningsAndOtherAssessments) {
    World::RefreshCOAsmtV2Insts(fx.f(), queries);
    const auto& insts = fx.context.worldQuestInsts();
    ASSERT_EQ(insts.coInstsArr.size(), 2u);
    EXPECT_EQ(insts.coInstsArr[0]->openID, "AsmtV2@d1");
    EXPECT_EQ(insts.gameTime, 1000);
    EXPECT_TRUE(Inst("d1")->hasWorldContOpenAsmtMisCnt());
    // The index is zero-based and counts within one type and tab: d2 comes after d1 in the daily
    // tab, hence 1. An instance that does not belong to the list gives -1.
    EXPECT_EQ(World::GetIndexOfCOInstQuestListForTab(fx.f(), "AsmtV2@d2", GameEnums::AsmtType::single, "daily"), 1);
    EXPECT_EQ(World::GetIndexOfCOInstQuestListForTab(fx.f(), "AsmtV2@a1", GameEnums::AsmtType::single, "daily"), -1);
}

TEST_F(QuestsTest, AClaimedQuestIsFinishedBeforeItsCountIsLookedAt) {
    World::RefreshCOAsmtV2Insts(fx.f(), queries);
    WorldEntity* d1 = Inst("d1");
    // The count is written straight onto the entity, and CalcAsmtState reads it without another
    // refresh: 5 of 5 is done, meaning reached but not yet claimed.
    d1->ReplaceWorldContOpenAsmtMisCnt(5);
    EXPECT_EQ(World::CalcAsmtState(fx.f(), *d1), (World::CurrAsmtState{AsmtState::done, 5, 5}));
    // Q_DAILY_1 may be played once, so play count 1 reaches the limit. Both counts are then
    // reported as 0, although the entity still holds a mission count of 5.
    d1->ReplaceWorldContOpenPlayCount(1);
    EXPECT_EQ(World::CalcAsmtState(fx.f(), *d1), (World::CurrAsmtState{AsmtState::finish, 0, 0}));
    WorldEntity* d2 = Inst("d2");
    d2->ReplaceWorldContOpenAsmtMisCnt(3);
    // The limit here is 2. Play count 2 finishes the quest at 3 of 9, and going back to 1 makes it
    // doing again: the state is worked out afresh on each call, unlike that of an achievement
    // group.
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
    // Level 12 passes ACH_1's target of 10, and the reported count is capped at the target, so it
    // reads 10 and not 12.
    fx.context.ReplaceWorldHeroGrowthLevel(12);
    World::UpdateAchievementState(fx.f(), *group);
    EXPECT_EQ(group->worldAchieveAsmtState().AsmtState, AsmtState::done);
    EXPECT_EQ(group->worldAchieveAsmtState().CurrCnt, 10);
    // The last reward number selects the achievement being worked on. With reward 1 taken the
    // group moves to ACH_2, and level 12 is below its 20.
    group->ReplaceWorldAchieveLastRewardNo(1);
    World::UpdateAchievementState(fx.f(), *group);
    EXPECT_EQ(group->worldAchieveAsmtState().AsmtState, AsmtState::doing) << "an empty required id is skipped";
    // The group has two achievements, so reward number 2 means that none is left.
    group->ReplaceWorldAchieveLastRewardNo(2);
    World::UpdateAchievementState(fx.f(), *group);
    EXPECT_EQ(group->worldAchieveAsmtState().AsmtState, AsmtState::finish);
    // With number 0, ACH_1 would be current again and done at level 12. The state stays at finish,
    // so lowering the reward number alone does not reopen a finished group.
    group->ReplaceWorldAchieveLastRewardNo(0);
    World::UpdateAchievementState(fx.f(), *group);
    EXPECT_EQ(group->worldAchieveAsmtState().AsmtState, AsmtState::finish) << "never evaluated again";

    WorldEntity* locked = World::GetAchieveCompleteEntity(fx.f(), "LOCKED");
    World::UpdateAchievementState(fx.f(), *locked);
    EXPECT_EQ(locked->worldAchieveAsmtState().AsmtState, AsmtState::locked);

    // For this type the count is the number of missions that hold, not the hero level: level 7
    // satisfies 1 and 5 but not 50.
    WorldEntity* feat = World::GetAchieveCompleteEntity(fx.f(), "FEAT");
    World::UpdateAchievementState(fx.f(), *feat);
    EXPECT_EQ(feat->worldAchieveAsmtState().AsmtState, AsmtState::doing);
    EXPECT_EQ(feat->worldAchieveAsmtState().CurrCnt, 2) << "two of three missions hold";
    EXPECT_EQ(feat->worldAchieveAsmtState().MaxCnt, 3);
}

}  // namespace

namespace {

// Returns a pointer into a ring of eight static strings, so several results can be used in one
// expression without overwriting each other. The text stays valid until the eighth call after it,
// which takes the same slot again; BonusFixture needs four and copies them into its own strings.
const char* Gold(int amount) {
    static std::string texts[8];
    static int next = 0;
    std::string& t = texts[next++ & 7];
    t = R"({"category":"CRN","CRN":{"type":"gold","amount":)" + std::to_string(amount) + "}}";
    return t.c_str();
}

// Buffs are reached in two hops: a region skill row names an effect id, and the effect row gives
// the reward type, feature and value. The fixture is returned as a temporary and built directly in
// the caller's variable, so it is never copied or moved.
AreaFixture BonusFixture() {
    return AreaFixture(WorldAreaTest::Tables{
        {"AsmtQuestPointReward", std::string(R"([{"id":"CHEST","tab":"daily","point":10,"rewValus":[)") + Gold(100) + "," +
                                     Gold(50) + R"(,{"category":"ITM","ITM":{"itemID":"ticket","count":1}}],"rewBonuses":[]}])"},
        {"AsmtQuestRewardBonusByPE", std::string(R"([{"id":"questGoldPct","tab":"daily","rewValu":)") + Gold(7) +
                                         R"(},{"id":"questOtherPct","tab":"weekly","rewValu":)" + Gold(9) + "}]"},
        {"RewardBonusByStageEnter", "[]"},
        {"FieldZoneV2", "[]"},
        {"FieldArea", "[]"},
        {"RewardDrop", "[]"},
        {"RewardBuffSource", R"([{"id":"EMBASSY"}])"},
        {"PassiveEffect_REWARD", R"([
            {"effectID":"PE_Q1","contentType":"ANY","rewardType":"questGoldPct","rewardFeature":"ASMT_QUEST_BONUS","value":10},
            {"effectID":"PE_Q2","contentType":"ANY","rewardType":"questGoldPct","rewardFeature":"ASMT_QUEST_BONUS","value":5},
            {"effectID":"PE_Q3","contentType":"ANY","rewardType":"questOtherPct","rewardFeature":"ASMT_QUEST_BONUS","value":1},
            {"effectID":"PE_S","contentType":"ANY","rewardType":"gold","rewardFeature":"SCALED_REWARD","value":3}])"},
        {"EmbassyRegionSkillEffect", R"([{"id":"E1","region":"PORT","skill":"ES1","index":0,"level":1,"effectID":"PE_Q1"},
                                         {"id":"E2","region":"PORT","skill":"ES1","index":1,"level":1,"effectID":"PE_Q2"},
                                         {"id":"E3","region":"PORT","skill":"ES1","index":2,"level":1,"effectID":"PE_Q3"},
                                         {"id":"E4","region":"PORT","skill":"ES1","index":3,"level":1,"effectID":"PE_S"}])"},
        {"EmbassyRegionSkillBonusEffect", "[]"},
        {"VipLevel", R"([{"level":1,"f_nightmareDCbonus":12}])"}});
}

TEST(QuestRewardsTest, BuffsSumPerRewardTypeAndBonusCopiesCarryTheirSource) {
    AreaFixture fx = BonusFixture();
    fx.context.SetWorldMainDungeonZone(1);
    auto skill = fx.Make();
    // Region, skill and level have to match the EmbassyRegionSkillEffect rows; PORT, ES1 and level
    // 1 select all four effects.
    skill->AddWorldEmbassySkillKey("PORT_ES1", "PORT", "ES1");
    skill->AddWorldEmbassySkillLevel(1);
    // PE_Q1 and PE_Q2 share a reward type and add up, 10 + 5 = 15, while PE_Q3 stays apart with 1.
    // PE_S belongs to another feature and is left out.
    const auto buffs = World::CalcRewardBuffs(fx.f(), GameEnums::PsvEffRewardFeature::ASMT_QUEST_BONUS);
    ASSERT_EQ(buffs.size(), 1u);
    EXPECT_EQ(buffs[0].first, "EMBASSY");
    EXPECT_EQ(buffs[0].second, (World::RewardBuffs{{"questGoldPct", 15.0f}, {"questOtherPct", 1.0f}}));
    // CHEST holds gold 100, gold 50 and a ticket. The ticket gets no copy, so 3 + 2 = 5 rewards.
    // The questOtherPct bonus is for the weekly tab and CHEST is daily, so its gold of 9 does not
    // show up.
    const auto rewards = World::GetAsmtQuestPointReward(fx.f(), "CHEST");
    ASSERT_EQ(rewards.size(), 5u) << "three base valuables and one copy per gold valuable";
    // The copies follow the base rewards, from index 3 on. Neither the buff sum of 15 nor the base
    // amounts change their count of 7.
    for (std::size_t i = 3; i < 5; ++i) {
        EXPECT_EQ(rewards[i]->GetCount(), 7) << "the bonus row's own amount";
        EXPECT_NE(rewards[i]->ToString().find("buffSrc"), std::string::npos) << rewards[i]->ToString();
    }
    EXPECT_EQ(rewards[0]->GetCount(), 100);
    EXPECT_TRUE(World::GetAsmtQuestPointReward(fx.f(), "NONE").empty());
}

TEST(QuestRewardsTest, NightmareDropBuffsAddTheVipRowUnderItsOwnSource) {
    AreaFixture fx = BonusFixture();
    auto skill = fx.Make();
    skill->AddWorldEmbassySkillKey("PORT_ES1", "PORT", "ES1");
    skill->AddWorldEmbassySkillLevel(1);
    // With no VIP level set there is no VIP entry at all, and of the four skill effects only PE_S
    // has the feature used here.
    auto noVip = World::CalcRewardBuffsForNightmareDrop(fx.f());
    ASSERT_EQ(noVip.size(), 1u);
    EXPECT_EQ(noVip[0].second, (World::RewardBuffs{{"gold", 3.0f}}));
    // The 12 comes from the VipLevel row for level 1. It is appended after the embassy entry and
    // not merged into it.
    fx.context.SetWorldHeroShopVipLevel(1);
    auto withVip = World::CalcRewardBuffsForNightmareDrop(fx.f());
    ASSERT_EQ(withVip.size(), 2u);
    EXPECT_EQ(withVip[1].first, "VIP");
    EXPECT_EQ(withVip[1].second, (World::RewardBuffs{{"NIGHTMARE_dungeoncoin", 12.0f}}));
}

TEST(StoryBooksTest, BooksUnlockByConditionAndFinishWithTheirChapters) {
    AreaFixture fx(WorldAreaTest::Tables{
        {"Asmt", R"([{"id":"SB1_1","type":"storybook","achiGroup":"SB1","mission":{"t":"x","cond":{"lv":"play#story","op":">=","rvT":"i","rvInt":3}}}])"},
        {"StoryBook", R"([{"id":"SB1","category":"main","unlockCondWSs":[{"lv":"hero#level","op":">=","rvT":"i","rvInt":5}]}])"},
        {"StoryChapter", R"([{"asmtID":"SB1_1","missionAccum":false}])"}});
    fx.context.SetWorldHeroGrowthLevel(3);
    WorldEntity* book = World::GetStoryBookEntity(fx.f(), "SB1");
    World::UpdateStoryBookState(fx.f(), *book);
    EXPECT_EQ(book->worldStoryBookState().Value, GameEnums::StoryBookState::LOCKED);
    fx.context.ReplaceWorldHeroGrowthLevel(5);
    World::UpdateStoryBookState(fx.f(), *book);
    // Meeting the condition only makes the book unlockable; the test sets PLAYING itself further
    // down.
    EXPECT_EQ(book->worldStoryBookState().Value, GameEnums::StoryBookState::UNLOCKABLE);

    World::GetWSPlayEntity(fx.f(), "story")->ReplaceWorldWSPlayCount(9);
    // The chapters are an ordinary achievement group whose name equals the book id, which ties the
    // book's start value to the group's count.
    WorldEntity* chapters = World::GetAchieveCompleteEntity(fx.f(), "SB1");
    World::UpdateAchievementState(fx.f(), *chapters);
    EXPECT_EQ(chapters->worldAchieveAsmtState().AsmtState, GameEnums::AsmtState::doing) << "not counting before a start value";
    EXPECT_EQ(chapters->worldAchieveAsmtState().CurrCnt, 9);
    book->AddWorldStoryBookStartVal(7);
    World::UpdateAchievementState(fx.f(), *chapters);
    EXPECT_EQ(chapters->worldAchieveAsmtState().AsmtState, GameEnums::AsmtState::doing);
    EXPECT_EQ(chapters->worldAchieveAsmtState().CurrCnt, 2) << "9 minus the start value 7";
    // Now 9 - 6 = 3, which just reaches the chapter's target of 3.
    book->ReplaceWorldStoryBookStartVal(6);
    World::UpdateAchievementState(fx.f(), *chapters);
    EXPECT_EQ(chapters->worldAchieveAsmtState().AsmtState, GameEnums::AsmtState::done);

    book->ReplaceWorldStoryBookState(GameEnums::StoryBookState::PLAYING);
    World::UpdateStoryBookState(fx.f(), *book);
    EXPECT_EQ(book->worldStoryBookState().Value, GameEnums::StoryBookState::PLAYING);
    // The book has one chapter, so reward number 1 covers them all. The book finishes without an
    // UpdateAchievementState call in between.
    chapters->ReplaceWorldAchieveLastRewardNo(1);
    World::UpdateStoryBookState(fx.f(), *book);
    EXPECT_EQ(book->worldStoryBookState().Value, GameEnums::StoryBookState::FINISHED);
}

TEST(EventAchievementsTest, AHeldConditionIsDoneAtItsTarget) {
    AreaFixture fx(WorldAreaTest::Tables{
        {"Asmt", R"([{"id":"EV_1","type":"evtachi","mission":{"t":"x","cond":{"lv":"hero#level","op":">=","rvT":"i","rvInt":4}}}])"}});
    fx.context.SetWorldHeroGrowthLevel(3);
    WorldEntity* e = fx.Make();
    e->AddWorldEventMgrEventAchieveAsmtID("EV_1");
    e->AddWorldEventMgrEventAchieveAsmtFinished(false);
    World::UpdateEventAchieveState(fx.f(), *e);
    EXPECT_EQ(e->worldAchieveAsmtState().CurrCnt, 3);
    // Level 9 is above the target of 4, and the count is capped there, as it is for achievement
    // groups.
    fx.context.ReplaceWorldHeroGrowthLevel(9);
    World::UpdateEventAchieveState(fx.f(), *e);
    EXPECT_EQ(e->worldAchieveAsmtState().AsmtState, GameEnums::AsmtState::done);
    EXPECT_EQ(e->worldAchieveAsmtState().CurrCnt, 4);
}

}  // namespace
