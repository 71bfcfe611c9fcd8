// The tooltip manager on the hub's "TooltipPanel": the back key closes an open tooltip and
// nothing else.
#include <gtest/gtest.h>

#include <memory>

#include "game/ui/TemplateTypes.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/tooltip/TooltipManager.h"
#include "game/ui/tooltip/TooltipTemplates.h"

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
        if (!UI::Asset::StatelessPrefabAssetPool::Instance()) {
            auto& spa = scene.Add(std::make_unique<Engine::SceneObject>("SPAPool"));
            spa.AddComponent<UI::Asset::StatelessPrefabAssetPool>();
            UI::Asset::StatelessPrefabAssetPool::BindAssets(assets.get());
        }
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

}  // namespace
