// The reward popup on the real interface hub: pushed on its modal stack, closed by a touch and
// by the hub's back key, with the Input context told how it closed.
#include <gtest/gtest.h>

#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "game/ui/TemplateTypes.h"
#include "game/base/types/Valu.h"
#include "game/protocol/FuncRes.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/rewards/HubRewardDisplays.h"
#include "game/ui/rewards/RewardTemplates.h"
#include "game/ui/rewards/UIBattleRewardHub.h"
#include "game/world/AreaFixture.h"

namespace {

class NoCards final : public UI::Rewards::IValuCardFactory {
public:
    Engine::SceneObject* CreateValuCard(const ZR::Types::Valu::ValuObj&, Engine::SceneObject&, bool) override { return nullptr; }
    Engine::SceneObject* CreateUnitCard(WorldEntity&, WorldEntity*, Engine::SceneObject&, const bool*) override { return nullptr; }
    Engine::SceneObject* CreateRelicCard(int, Engine::SceneObject&) override { return nullptr; }
};

class HubRewardPopup : public UITest::HubFixture {
protected:
    void ConfigureHub(UIBattle::Env&) override { UI::RegisterTemplateTypes(); }
    void SetUp() override {
        UITest::HubFixture::SetUp();
        UI::RewardPopupEnv env;
        env.hub = &rewardHub;
        env.bus = &events;
        env.input = &contexts->input();
        UI::RewardPopupEnv::Bind(env);
    }
    void TearDown() override {
        UI::RewardPopupEnv::Bind({});
        UITest::HubFixture::TearDown();
    }
    UI::CommonValuPopup* Open(int grants) {
        std::vector<ZR::Res::AddValuResult> results;
        for (int i = 0; i < grants; ++i) {
            ZR::Res::AddValuResult r;
            r.valuObj = ZR::Types::Valu::ValuObj::CreateValuCRN(CrnType::gold, 10 + i);
            results.push_back(r);
        }
        return displays.OpenCommonValuPopupUI(results, "", "HERO_LV_UP");
    }
    std::vector<int> PopupEvents() const {
        std::vector<int> out;
        for (InputEntity* e : contexts->input().GetEntities())
            if (e->hasZRInputUIEventCommonValuPopup()) out.push_back(static_cast<int>(e->zRInputUIEventCommonValuPopup().EventType));
        return out;
    }

    UI::Rewards::UIBattleRewardHub rewardHub;
    NoCards cards;
    WorldAreaTest::AreaFixture world{WorldAreaTest::Tables{{"Constant", "[]"}, {"Item", "[]"}, {"Gear", "[]"}, {"Relic", "[]"}}};
    UI::HubRewardDisplays displays{rewardHub, cards, world.f()};
};

TEST_F(HubRewardPopup, ATouchClosesItFromTheHubsModalStack) {
    UI::CommonValuPopup* popup = Open(7);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(hub->TopModal(), popup);
    AdvanceUnscaled(1.5f);
    ASSERT_EQ(popup->GetIconGrid()->Slots().size(), 7u);
    for (Engine::SceneObject* slot : popup->GetIconGrid()->Slots()) EXPECT_TRUE(slot->activeSelf());
    ASSERT_TRUE(Click(*popup->gameObject()->Find("TouchArea")));
    Frame();
    EXPECT_FALSE(hub->IsAnyModalUIOpen());
    EXPECT_EQ(PopupEvents(), (std::vector<int>{0, 2}));
}

TEST_F(HubRewardPopup, TheHubsBackKeyClosesItWithoutAnInputEvent) {
    UI::CommonValuPopup* popup = Open(2);
    ASSERT_NE(popup, nullptr);
    Frame();
    PressBack();
    Frame();
    EXPECT_FALSE(hub->IsAnyModalUIOpen());
    EXPECT_EQ(PopupEvents(), std::vector<int>{0});
}

}  // namespace
