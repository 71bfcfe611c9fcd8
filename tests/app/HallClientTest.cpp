// The hall in the client: a hero's card on the units tab opens the unit detail, whose ascend
// shortcut opens the hall on its ascension tab once the village is open; a press on the reset
// tab's toggle shows the reset panel alone and names it in the subtitle. Every press goes through
// the interface's event system, as a player's.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "ScriptedPlayer.h"
#include "app/support/FramePress.h"
#include "app/support/LocalServerRun.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/root/Contexts.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/hall/BoutiqueInventory.h"
#include "game/ui/hall/Hall.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "platform/engine/UIControls.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};
constexpr const char* kHero = "u-a01";  // a hero at its grade's highest level with an ascension recipe

struct HallInClient : LocalServerRun {};

UI::Boutique::BoutiqueInventory* Inventory(UIBattle* hub) {
    auto* tabs = hub != nullptr ? dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel()) : nullptr;
    return tabs != nullptr ? dynamic_cast<UI::Boutique::BoutiqueInventory*>(tabs->ManageTab()) : nullptr;
}

bool On(Engine::Component& screen, const Engine::ObjectRef& ref) {
    Engine::SceneObject* o = ref.Resolve(*screen.gameObject());
    return o != nullptr && o->activeInHierarchy();
}

std::string SubTitle(UI::Hall::Hall& hall) {
    Engine::SceneObject* o = hall.SubTitleText.Resolve(*hall.gameObject());
    auto* text = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
    return text != nullptr ? text->text : "";
}

TEST_F(HallInClient, TheUnitDetailsAscendShortcutOpensTheHallAndItsTabsSwitch) {
    App::FightOptions fight = ScriptedFight(600, 1, 0);
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(240, fight);

    enum class Step { Wait, Tab, Detail, Hall, Reset, Done };
    Step step = Step::Wait;
    bool ascensionFirst = false;
    std::string firstTitle, resetTitle;
    bool resetAlone = false;
    int frames = 0;
    std::string why;
    AppTest::FramePress tap;
    auto pressAt = [&](Engine::SceneObject* target) {
        if (target == nullptr) return false;
        tap.at = App::ScriptedPlayer::CentreOf(*target, kScreen);
        return true;
    };
    o.onFrameEnd = [&](const App::FrameView& view) {
        UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        if (++frames > 20000) return false;
        if (tap.Pressing()) {
            tap.Step(*view.ui, kScreen, 1);
            return true;
        }
        WorldContext& world = view.contexts.world();
        UI::Boutique::BoutiqueInventory* inv = Inventory(hub);
        switch (step) {
        case Step::Wait:
            if (view.playerInput) view.ui->ProcessInput(*view.playerInput, kScreen);
            if (hub == nullptr || inv == nullptr || hub->IsAnyMenuUIOpen() || hub->IsAnyModalUIOpen() || frames < 60) return true;
            {
                Engine::SceneObject* bar = UI::FindDeep(*hub->gameObject(), "BottomMenu_02");
                if (!pressAt(bar != nullptr ? bar->Find("Unit/Btn/TogglePanel/Toggle") : nullptr)) return false;
            }
            tap.Step(*view.ui, kScreen, 1);
            step = Step::Tab;
            return true;
        case Step::Tab: {
            if (inv->Grid()->GetUnitCards().empty() || frames % 40 != 0) return true;
            WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(world, kHero);
            Engine::SceneObject* card = nullptr;
            for (UI::UnitCard::UnitCard* c : inv->Grid()->GetUnitCards())
                if (unit != nullptr && c->UnitEid() == unit->id().Value) card = c->gameObject();
            if (!pressAt(card)) return false;
            tap.Step(*view.ui, kScreen, 1);
            step = Step::Detail;
            return true;
        }
        case Step::Detail: {
            auto* detail = dynamic_cast<UI::Unit::UnitDetailInfo*>(hub->TopMenu());
            if (detail == nullptr || frames % 40 != 0) return true;
            if (!On(*detail, detail->AscendButtonPanel)) {
                why = "the unit detail shows no ascend shortcut";
                return false;
            }
            pressAt(detail->AscendButtonPanel.Resolve(*detail->gameObject()));
            tap.Step(*view.ui, kScreen, 1);
            step = Step::Hall;
            return true;
        }
        case Step::Hall: {
            auto* hall = dynamic_cast<UI::Hall::Hall*>(hub->TopMenu());
            if (hall == nullptr || frames % 40 != 0) return frames < 20000;
            ascensionFirst = On(*hall, hall->AscensionTabPanel) && !On(*hall, hall->ResetTabPanel) &&
                             !On(*hall, hall->DecompositionTabPanel) && !On(*hall, hall->SoulExtractionTabPanel);
            firstTitle = SubTitle(*hall);
            if (!pressAt(hall->ResetTabToggle.Resolve(*hall->gameObject()))) return false;
            tap.Step(*view.ui, kScreen, 1);
            step = Step::Reset;
            return true;
        }
        case Step::Reset: {
            auto* hall = dynamic_cast<UI::Hall::Hall*>(hub->TopMenu());
            if (hall == nullptr) return false;
            resetAlone = On(*hall, hall->ResetTabPanel) && !On(*hall, hall->AscensionTabPanel);
            resetTitle = SubTitle(*hall);
            step = Step::Done;
            return false;
        }
        case Step::Done:
            return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_GE(static_cast<int>(step), static_cast<int>(Step::Reset)) << "the hall never opened from the ascend shortcut: " << why;
    EXPECT_TRUE(ascensionFirst) << "the hall opens on its ascension tab alone";
    EXPECT_EQ(firstTitle, "Ascension");
    EXPECT_TRUE(resetAlone) << "the reset toggle shows the reset panel alone";
    EXPECT_EQ(resetTitle, "Reset");
}

}  // namespace
