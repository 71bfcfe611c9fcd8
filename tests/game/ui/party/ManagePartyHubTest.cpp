// Party management as a menu of the interface hub: pushed by its template path, its popups
// pushed as modals over it, and the back key closing the top one each time.
#include "game/ui/TemplateTypes.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/PartyTemplates.h"

namespace {

class ManagePartyHub : public UITest::HubFixture {
protected:
    ManagePartyHub() { UI::RegisterTemplateTypes(); }
};

TEST_F(ManagePartyHub, TheScreenAndItsPopupsOpenOnTheStacksAndTheBackKeyClosesThem) {
    Engine::SceneObject* menu = hub->PushMenu("Party/ManageParty");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->GetComponent<UI::Party::ManageParty>(), nullptr);
    EXPECT_TRUE(hub->IsAnyMenuUIOpen());
    for (const char* popup : {"Party/ManagePartySavePopup", "Party/ManagePartySameUnitChange", "Party/AboutOutFieldDeckEffectPopup"}) {
        Engine::SceneObject* modal = hub->PushModal(popup);
        ASSERT_NE(modal, nullptr) << popup;
        EXPECT_NE(modal->GetComponent<UI::ModalUI>(), nullptr) << popup;
        PressBack();
        AdvanceUnscaled(0.5f);
        EXPECT_FALSE(hub->IsAnyModalUIOpen()) << popup << " closes on the back key";
        EXPECT_TRUE(hub->IsAnyMenuUIOpen());
    }
    PressBack();
    AdvanceUnscaled(0.5f);
    EXPECT_FALSE(hub->IsAnyMenuUIOpen()) << "the back key closes the screen like its close button";
}

}  // namespace
