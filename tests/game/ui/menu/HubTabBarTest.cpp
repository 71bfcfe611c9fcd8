// The tab bar inside the interface hub: the hub makes it from its template under
// "SafeAreaPanel2", its tabs switch the hub's tab panel through clicks, and the back key falls
// to it last.
#include <gtest/gtest.h>

#include "game/ui/UITestSupport.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/menu/BottomMenus.h"

namespace {

class HubTabBar : public UITest::HubFixture {
protected:
    static constexpr const char* kBar = "BattleSceneUI/MainBase/SafeAreaPanel2/BottomMenu_02";

    UI::MainTabPanel* Panel() const { return dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel()); }
    // A tab is shown with its object and its canvas on (the lobby tab switches its object, the
    // others their canvas).
    static bool Shown(UI::MainTab* tab) {
        return tab != nullptr && tab->gameObject()->activeSelf() &&
               tab->gameObject()->GetComponent<Engine::Canvas>()->enabled;
    }
    void Tap(const std::string& tab) {
        EXPECT_TRUE(Click(std::string(kBar) + "/" + tab + "/Btn/TogglePanel/Toggle")) << tab;
        AdvanceUnscaled(0.8f);
    }
};

TEST_F(HubTabBar, TapsSwitchTheHubsTabsAndTheBackKeyEndsOnTheQuitQuestion) {
    ASSERT_NE(uiMainRoot->Find(kBar), nullptr) << "the tutorials' path";
    ASSERT_NE(Panel(), nullptr);
    auto* bar = dynamic_cast<UI::MainTabToggleBar*>(hub->GetMainTabToggleBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetSelectedIndex(), UI::MainTabIndex::MAIN);
    EXPECT_TRUE(Shown(Panel()->MainTab()));

    Tap("Village");
    EXPECT_EQ(bar->GetSelectedIndex(), UI::MainTabIndex::VILLAGE);
    EXPECT_TRUE(Shown(Panel()->VillageTab()));
    EXPECT_FALSE(Shown(Panel()->MainTab()));
    Tap("Unit");
    EXPECT_TRUE(Shown(Panel()->ManageTab()));

    PressBack();  // nothing else open: the tab bar takes it back to the main tab
    EXPECT_EQ(bar->GetSelectedIndex(), UI::MainTabIndex::MAIN);
    EXPECT_TRUE(Shown(Panel()->MainTab()));
    EXPECT_FALSE(hub->IsAnyMenuModalWindowOpened());
    PressBack();  // on the main tab: the quit question
    EXPECT_TRUE(hub->IsAnyMenuModalWindowOpened());
    PressBack();  // the popup takes the key and closes
    AdvanceUnscaled(1.0f);
    EXPECT_FALSE(hub->IsAnyMenuModalWindowOpened());
    EXPECT_EQ(bar->GetSelectedIndex(), UI::MainTabIndex::MAIN);
}

}  // namespace
