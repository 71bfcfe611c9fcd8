// The reward popup on the real interface hub: pushed on its modal stack, closed by a touch and
// by the hub's back key, with the Input context told how it closed.
#include <gtest/gtest.h>

#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "game/base/types/Valu.h"
#include "game/protocol/FuncRes.h"
#include "game/ui/WorldHubRig.h"
#include "game/ui/framework/RewardPorts.h"
#include "game/ui/rewards/CommonValuPopup.h"

namespace {

// The popup the hub opens through the reward displays the interface assembly made over the
// World of the fixture login, as in the client.
class HubRewardPopup : public UITest::WorldHubScreen {
protected:
    void ConfigureAssembly(UI::Assembly::InterfaceAssembly::Env& a) override {
        a.world = rig.facade.get();
        a.gameData = [this] { return rig.f().GameData(); };
        a.unitHelper = [this] { return rig.helper.get(); };
    }
    void TearDown() override {
        UITest::WorldHubScreen::TearDown();
        // The chat widgets of the package's templates listen on the World once it is bound:
        // the packages go while the World is still there.
        assets.reset();
    }
    UI::CommonValuPopup* Open(int grants) {
        std::vector<ZR::Res::AddValuResult> results;
        for (int i = 0; i < grants; ++i) {
            ZR::Res::AddValuResult r;
            r.valuObj = ZR::Types::Valu::ValuObj::CreateValuCRN(CrnType::gold, 10 + i);
            results.push_back(r);
        }
        return dynamic_cast<UI::CommonValuPopup*>(hub->OpenCommonValuPopupUI(results, "", "HERO_LV_UP"));
    }
    std::vector<int> PopupEvents() const {
        std::vector<int> out;
        for (InputEntity* e : contexts->input().GetEntities())
            if (e->hasZRInputUIEventCommonValuPopup()) out.push_back(static_cast<int>(e->zRInputUIEventCommonValuPopup().EventType));
        return out;
    }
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
