// The tooltip manager on the hub's "TooltipPanel": the back key closes an open tooltip and
// nothing else; over the fixture login's World its reward boxes show the account's data, which
// the interface assembly hands the manager.
#include <gtest/gtest.h>

#include <memory>

#include "game/ui/TemplateTypes.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/WorldHubRig.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/tooltip/TooltipManager.h"
#include "game/ui/tooltip/TooltipTemplates.h"
#include "game/ui/icons/Icon.h"

namespace {

Engine::SceneObject* FindNamed(Engine::SceneObject& at, const std::string& name) {
    if (at.name() == name) return &at;
    for (const auto& child : at.children())
        if (Engine::SceneObject* found = FindNamed(*child, name)) return found;
    return nullptr;
}

class HubTooltips : public UITest::HubFixture {
protected:
    UI::Tooltip::TooltipManager* manager = nullptr;

    void SetUp() override {
        UI::RegisterTemplateTypes();
        HubFixture::SetUp();
        // The hub's tooltip panel holds the manager, its view and its closing background.
        Engine::SceneObject* panel = FindNamed(*uiMainRoot, "TooltipPanel");
        ASSERT_NE(panel, nullptr);
        manager = panel->GetComponent<UI::Tooltip::TooltipManager>();
        ASSERT_NE(manager, nullptr);
        manager->screenSize = screenSize;
        ASSERT_NE(UI::Asset::StatelessPrefabAssetPool::Instance(), nullptr) << "the text tooltip comes from the assembly's prefab pool";
    }
};

TEST_F(HubTooltips, TheBackKeyClosesOnlyTheOpenTooltip) {
    Engine::SceneObject* modal = hub->PushModal("Common/Popup");
    ASSERT_NE(modal, nullptr);
    manager->ShowTextTooltip({200, 600}, "Title", "Body");
    ASSERT_TRUE(manager->IsTooltipOpened());
    PressBack();
    EXPECT_FALSE(manager->IsTooltipOpened());
    EXPECT_TRUE(hub->IsAnyModalUIOpen()) << "the modal stays";
    // With no tooltip open the back key reaches the modal.
    PressBack();
    EXPECT_FALSE(hub->IsAnyModalUIOpen());
}

// The fixture account plays zone 3 of area 1 (zones 1 to 4); its first daily chest gives gold
// and, from zone 2 on, crystals.
class HubRewardTooltips : public UITest::WorldHubScreen {};

TEST_F(HubRewardTooltips, TheRewardBoxesReadTheAccountThroughTheAssemblysData) {
    auto* manager = UI::Tooltip::TooltipManager::Of(*hub);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->Data(), nullptr) << "the assembly gives the manager no data";
    texts.Add("NEGLECT_REWARD_GOLD", "{0} gold / min");

    hub->OpenQuestRewardTooltip({900, 200}, "AQPR_DAILY_1");
    auto* rewards = dynamic_cast<UI::Tooltip::UIMissionQuestRewardInfoTooltip*>(manager->OpenTooltip());
    ASSERT_NE(rewards, nullptr);
    ASSERT_EQ(rewards->IconCount(), 2u);
    EXPECT_EQ(rewards->IconAt(0)->gameObject()->parent(), rewards->m_listIconPanels[0].Resolve(*rewards->gameObject()));

    // The next zone is of the same area: its box opens with the rows filled; three zones on
    // there is no zone: the open box stays.
    hub->OpenZoneRewardTooltip({300, 500}, 1);
    auto* zone = dynamic_cast<UI::Tooltip::UIZoneRewardInfoTooltip*>(manager->OpenTooltip());
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->RowText(0), "220 gold / min") << "60 / 7200 x 24000 gold per clear, with the account's 10% on it";
    EXPECT_EQ(zone->RowText(1), "NEGLECT_REWARD_CRYSTAL");
    hub->OpenZoneRewardTooltip({300, 500}, 3);
    EXPECT_EQ(manager->OpenTooltip(), zone);
    PressBack();
    EXPECT_FALSE(manager->IsTooltipOpened());
}

}  // namespace
