// The idle reward popup through the hub: the stack brought up to date, the reward boundary
// (a stacked time equal to IDLE_REW_CLEAR_TIME is no reward yet), the list, a single take with
// its fly-in lists and the World's stack emptied, and the refusals.
#include "game/ui/battle/BattleScreenRig.h"

#include <algorithm>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/viewdata/FieldConfig.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/lobby/IdleBattleRewardPopup.h"

namespace {

using BattleScreenTest::ScreenFixture;
using UI::ButtonComponents::DarkableButton;
using ZR::Types::Valu::ValuList;
using ZR::Types::Valu::ValuObj;

// What the fly-in controller is handed.
struct FlyIn : Engine::ComponentOf<FlyIn>, UI::ITakeIdleRewardEventHandler {
    std::vector<std::vector<std::string>> images, icons;
    static std::vector<std::string> Texts(const std::vector<ValuObj>& valus) {
        std::vector<std::string> out;
        for (const auto& v : valus) out.push_back(v.category + ":" + v.GetTypeNameInCategory() + ":" + std::to_string(v.GetCount()));
        return out;
    }
    void EnqueueIconImageDrops(const std::vector<ValuObj>& valus, Engine::Vector3) override { images.push_back(Texts(valus)); }
    void EnqueueValuIconDrops(const std::vector<ValuObj>& valus) override { icons.push_back(Texts(valus)); }
};

std::vector<std::string> Texts(const ValuList& list) {
    std::vector<std::string> out;
    for (const auto& v : list) out.push_back(v->category + ":" + v->GetTypeNameInCategory() + ":" + std::to_string(v->GetCount()));
    return out;
}

TEST(IdleRewardFlyIn, CurrencyImagesFollowTheChestStepAndTheDropsHeld) {
    Battle::TakeIdleRewardEffectConfig config;
    config.ImageAmountSteps = {{3, 2, 1, 2}, {5, 3, 2, 3}};
    const ValuList goldAndItem{ValuObj::CreateValuCRN(CrnType::gold, 300), ValuObj::CreateValuITM("HOLY_BRANCH", 2),
                               ValuObj::CreateValuCRN(CrnType::crystal, 0)};
    using Popup = UI::UIIdleBattleRewardPopup;
    // No crystal with an amount: no crystal images; hero experience only when added.
    EXPECT_EQ(Texts(Popup::ImageDrops(goldAndItem, 60, &config, 0)), (std::vector<std::string>{"CRN:gold:3", "HXP::2"}));
    EXPECT_EQ(Texts(Popup::ImageDrops(goldAndItem, 0, &config, 1)), (std::vector<std::string>{"CRN:gold:5"}));
    // A step beyond the list takes the last entry; a chest before its first step the first.
    EXPECT_EQ(Texts(Popup::ImageDrops(goldAndItem, 0, &config, 9)), (std::vector<std::string>{"CRN:gold:5"}));
    EXPECT_EQ(Texts(Popup::ImageDrops(goldAndItem, 0, &config, -1)), (std::vector<std::string>{"CRN:gold:3"}));
    // Without a configuration (or with an empty list) the images are there with no count.
    EXPECT_EQ(Texts(Popup::ImageDrops(goldAndItem, 0, nullptr, 2)), (std::vector<std::string>{"CRN:gold:0"}));
    // The icons are the drops without their currencies that have an amount.
    EXPECT_EQ(Texts(Popup::IconDrops(goldAndItem)), (std::vector<std::string>{"ITM:HOLY_BRANCH:2", "CRN:crystal:0"}));
}

class IdleReward : public ScreenFixture {
protected:
    UI::MainLobby::ProgressMapDataHelper helper;
    Engine::SceneObject* modal = nullptr;
    UI::UIIdleBattleRewardPopup* popup = nullptr;
    FlyIn* flyIn = nullptr;

    void SetUp() override {
        ScreenFixture::SetUp();
        helper.Initialize(rig.facade.get());
        auto& listener = uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("FlyIn"));
        flyIn = &listener.AddComponent<FlyIn>();
        events.StartListening<UI::ITakeIdleRewardEventHandler>(listener);
    }
    void Open(std::int32_t step = 2) {
        modal = hub->PushModal("MainLobby/AutoHuntingRewardPopup");
        ASSERT_NE(modal, nullptr);
        popup = modal->GetComponent<UI::UIIdleBattleRewardPopup>();
        ASSERT_NE(popup, nullptr);
        popup->Initialize(&helper, step);
        Frame();
    }
    // The update reply: the stack as the server has it now.
    void AnswerUpdate(double stackSeconds, int heroExp) {
        Answer(R"({"wiChanges":[],"preWICs":[],"idleStackUpdate":{"lastStackTime":)" + std::to_string(rig.gameTime) +
               R"(,"stackSeconds":)" + std::to_string(stackSeconds) + R"(,"stackCount":3,"heroExp":)" + std::to_string(heroExp) +
               R"(,"valusAdded":[]}})");
        Frame();
    }
    bool Dark() { return modal->Find("RewardTakeButton")->GetComponent<DarkableButton>()->State() == DarkableButton::ButtonState::Dark; }
    bool EmptyShown() { return modal->Find("EmptyMessage")->activeSelf(); }
    bool ListShown() { return modal->Find("RewardListContents")->activeSelf(); }
    std::size_t StackedValus() { return rig.w().GetGroup(WorldMatcher::WorldIdleStackValu()).count(); }
};

TEST_F(IdleReward, AStackedTimeEqualToTheClearTimeIsNoRewardYet) {
    const struct {
        double seconds;
        bool reward;
    } cases[] = {{7200, false}, {7200.5, true}};
    for (const auto& c : cases) {
        Open();
        EXPECT_EQ(Sent().back(), "field/updateIdleStack");
        EXPECT_TRUE(hub->IsLoadingWindowOpened("field/updateIdleStack"));
        AnswerUpdate(c.seconds, 60);
        EXPECT_FALSE(hub->IsLoadingWindowOpened("field/updateIdleStack"));
        EXPECT_DOUBLE_EQ(helper.GetIdleBattleStackedTime(), c.seconds);
        EXPECT_EQ(popup->m_bHasIdleBattleReward, c.reward) << c.seconds;
        EXPECT_EQ(Dark(), !c.reward) << c.seconds;
        EXPECT_EQ(EmptyShown(), !c.reward) << c.seconds;
        EXPECT_EQ(ListShown(), c.reward) << c.seconds;
        // Taking without a reward sends nothing.
        const std::size_t before = Sent().size();
        AdvanceUnscaled(0.5f);  // the popup's opening, before a player's tap reaches it
        EXPECT_TRUE(Press(*modal->Find("RewardTakeButton")));
        EXPECT_EQ(Sent().size(), before + (c.reward ? 1 : 0));
        EXPECT_TRUE(Press(*modal->Find("CloseButton")));
        AdvanceUnscaled(0.5f);  // the popup's closing
        EXPECT_FALSE(hub->IsAnyModalUIOpen());
        while (rig.server.Open() > 0) Answer("{}", "FIELD_IDLE_STACK_EMPTY");
    }
}

TEST_F(IdleReward, TheListHasTheHeroExperienceFirstOnlyWhenSomeIsStacked) {
    Open();
    AnswerUpdate(9000, 60);
    EXPECT_EQ(Texts(popup->GetCurrenctStackedRewardList()), (std::vector<std::string>{"HXP::60", "CRN:gold:300"}));
    // The popup's grid shows that list as icons (its template's grid had none to show them).
    Engine::SceneObject* gridObject = modal->Find("RewardListContents/StackedRewardInfoValuIconGrid");
    ASSERT_NE(gridObject, nullptr);
    auto* grid = gridObject->GetComponent<UI::IconGrids::ValuIconGrid>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetTotalIconCount(), 2);
    EXPECT_EQ(gridObject->GetComponentsInChildren<UI::Icons::Icon>(false).size(), 2u);
    rig.w().ReplaceWorldIdleStackHeroExp(0);
    EXPECT_EQ(Texts(popup->GetCurrenctStackedRewardList()), (std::vector<std::string>{"CRN:gold:300"}));
}

TEST_F(IdleReward, ADoubleTapTakesOnceAndTheClaimEmptiesTheStack) {
    Open(1);
    AnswerUpdate(9000, 60);
    const int growthBefore = rig.w().hasWorldHeroGrowthExpStacked() ? rig.w().worldHeroGrowthExpStacked().Value : 0;
    ASSERT_TRUE(Click(*modal->Find("RewardTakeButton/ButtonPanel/Touch")));
    ASSERT_TRUE(Click(*modal->Find("RewardTakeButton/ButtonPanel/Touch")));
    AdvanceUnscaled(0.3f);
    ASSERT_TRUE(Click(*modal->Find("RewardTakeButton/ButtonPanel/Touch")));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"field/updateIdleStack", "field/takeIdleStack"}));
    const double serverTime = rig.gameTime + 5;
    Answer(R"({"wiChanges":[],"preWICs":[],"addValuResults":[],"idleLastStackTime":)" + std::to_string(serverTime) +
           R"(,"dropValus":[{"category":"CRN","CRN":{"type":"gold","amount":300}},{"category":"ITM","ITM":{"itemID":"HOLY_BRANCH","count":2}}],"heroExpAdded":60})");
    Frame();
    EXPECT_FALSE(hub->IsAnyModalUIOpen());
    // Step 1 of the claim configuration: 5 gold images, 3 hero-experience images.
    EXPECT_EQ(flyIn->images, (std::vector<std::vector<std::string>>{{"CRN:gold:5", "HXP::3"}}));
    EXPECT_EQ(flyIn->icons, (std::vector<std::vector<std::string>>{{"ITM:HOLY_BRANCH:2"}}));
    WorldContext& w = rig.w();
    EXPECT_DOUBLE_EQ(w.worldIdleStackLastStackTime().Value, serverTime);
    EXPECT_EQ(w.worldIdleStackStackSeconds().Value, 0);
    EXPECT_EQ(w.worldIdleStackStackCount().Value, 0);
    EXPECT_EQ(w.worldIdleStackHeroExp().Value, 0);
    EXPECT_EQ(StackedValus(), 0u);
    EXPECT_EQ(w.worldHeroGrowthExpStacked().Value, growthBefore + 60);
    const auto farming =
        std::find_if(rig.logs.begin(), rig.logs.end(), [](const auto& r) { return r.name == "farming_reward"; });
    ASSERT_NE(farming, rig.logs.end());
    EXPECT_EQ(farming->data.at("reward_data").size(), 2u);
    for (const char* key : {"_time", "nid", "gnid", "server_id", "max_story", "pl", "rsn"})
        EXPECT_TRUE(farming->data.contains(key)) << "the record's game block: " << key;
}

TEST_F(IdleReward, RefusalsChangeNothingAndTheButtonStaysUsed) {
    Open();
    Answer("{}", "FIELD_IDLE_STACK_ERROR");
    Frame();
    // The loading window closes; nothing was found, so taking does nothing.
    EXPECT_FALSE(hub->IsLoadingWindowOpened("field/updateIdleStack"));
    EXPECT_TRUE(Press(*modal->Find("RewardTakeButton")));
    EXPECT_EQ(Sent().size(), 1u);
    popup->Setup();  // as if the stack had been brought up to date
    ASSERT_TRUE(popup->m_bHasIdleBattleReward);
    EXPECT_TRUE(Press(*modal->Find("RewardTakeButton")));
    Answer("{}", "FIELD_IDLE_STACK_EMPTY");
    Frame();
    EXPECT_TRUE(hub->IsAnyModalUIOpen());
    EXPECT_EQ(StackedValus(), 1u);
    EXPECT_TRUE(Press(*modal->Find("RewardTakeButton")));
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_TRUE(flyIn->images.empty());
}

}  // namespace
