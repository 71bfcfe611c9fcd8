// Gear in the client against the local game server: a hero's detail opened from party
// management shows its worn gear; its free shield slot opens the equip select popup whose first
// row's equip button puts a shield on, and the hero's hit points on the detail screen grow with
// it; its worn sword's detail opens the upgrade menu, where auto-select and reinforce raise the
// sword a step, and its enchant menu puts a monster card on it. Every press goes through the
// interface's event system, as a player's.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "app/support/FramePress.h"
#include "app/support/LobbySteps.h"
#include "app/support/LocalServerRun.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/root/Contexts.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/cards/ValuCard.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/gear/GearDetailInfoPopup.h"
#include "game/ui/gear/GearEquipSelectPopup.h"
#include "game/ui/gear/GearMagicEnchant.h"
#include "game/ui/gear/GearUpgradeMenu.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "platform/engine/UIControls.h"
#include "ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};

// The candidate card of the hero `guid` in party management's grid, which builds only the rows in
// sight: the first look that misses scrolls the grid to the hero.
UI::UnitCard::UnitCard* CandidateCard(UI::Party::ManageParty& screen, WorldContext& world, const std::string& guid, bool& focused) {
    const UI::CardSlots::UnitCardSlotGrid* grid = screen.GetUnitCardGrid();
    if (!grid) return nullptr;
    for (const auto& [index, slot] : grid->GetCells()) {
        UI::UnitCard::UnitCard* c = slot->GetUnitCard();
        if (c && c->GetUnitEntity() && c->GetUnitEntity()->worldUnitGuid().Value == guid) return c;
    }
    if (!focused) {
        if (WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(world, guid)) screen.FocusUnitCard(unit->id().Value);
        focused = true;
    }
    return nullptr;
}

// The walk both tests begin with: party management opened over the idle lobby (the step Wait),
// the hero's card found in its grid (Opened) and held until its detail opens (Holding, then
// Detail); false when the run is to stop.
struct HoldTheHerosCard {
    std::string guid;
    UI::Party::ManageParty* screen = nullptr;
    bool focused = false;

    template <class Step>
    bool Walk(Step& step, const App::FrameView& view, int frames, AppTest::FramePress& tap) {
        switch (step) {
            case Step::Wait:
                if (AppTest::LobbyIdle(view, frames, kScreen)) {
                    screen = AppTest::OpenManageParty(*view.ui->Hub());
                    if (!screen) return false;
                    step = Step::Opened;
                }
                return true;
            case Step::Opened: {
                UI::UnitCard::UnitCard* card = CandidateCard(*screen, view.contexts.world(), guid, focused);
                if (!card) return true;
                tap.at = App::ScriptedPlayer::CentreOf(*card->gameObject(), kScreen);
                step = Step::Holding;
                return true;
            }
            default:
                if (!tap.Step(*view.ui, kScreen, 120, 2.0)) return true;
                step = Step::Detail;
                return true;
        }
    }
};

std::string TextAt(Engine::SceneObject* root, const char* path) {
    Engine::SceneObject* o = root != nullptr ? root->Find(path) : nullptr;
    auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
    return t != nullptr ? t->text : std::string();
}

using GearInClient = LocalServerRun;

TEST_F(GearInClient, AShieldIsPutOnFromTheUnitDetailAndTheHerosHitPointsGrow) {
    App::ClientOptions o = LobbyRunOptions(240);

    enum class Step { Wait, Opened, Holding, Detail, GearTab, Slot, Popup, Equip, Done };
    Step step = Step::Wait;
    UI::Unit::UnitDetailInfo* detail = nullptr;
    UI::Gear::UIGearEquipSelectPopup* popup = nullptr;
    const std::string guid = "u-0001";  // the knight, a tank wearing a sword and no shield
    HoldTheHerosCard knight{guid};
    std::string hpBefore, hpAfter, wornGB, serverGB;
    std::size_t rows = 0;
    int frames = 0, settle = 0;
    AppTest::FramePress tap;
    bool tabbed = false;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        if (++frames > 20000) return false;
        switch (step) {
        case Step::Wait:
        case Step::Opened:
        case Step::Holding: return knight.Walk(step, view, frames, tap);
        case Step::Detail: {
            detail = dynamic_cast<UI::Unit::UnitDetailInfo*>(hub ? hub->TopMenu() : nullptr);
            if (!detail || ++settle < 30) return true;
            if (!tabbed) {
                // The gear tab shows the worn equipment panel.
                tap.at = App::ScriptedPlayer::CentreOf(*detail->gameObject()->Find("Tabs/GearTabButton/TogglePanel/Touch"), kScreen);
                step = Step::GearTab;
                return true;
            }
            Engine::SceneObject* slot =
                detail->gameObject()->Find("Bottom/Hero/Equipment/CommonGear/GearArmor/EmptySlotButton");
            if (!slot || !slot->activeInHierarchy()) return false;
            hpBefore = TextAt(detail->gameObject(), "StatPanel/StatRow2/StatValueText");
            tap.at = App::ScriptedPlayer::CentreOf(*slot, kScreen);
            step = Step::Slot;
            return true;
        }
        case Step::GearTab:
            if (!tap.Step(*view.ui, kScreen, 1)) return true;
            tabbed = true;
            settle = 0;
            step = Step::Detail;
            return true;
        case Step::Slot:
            if (!tap.Step(*view.ui, kScreen, 1)) return true;
            step = Step::Popup;
            return true;
        case Step::Popup: {
            popup = dynamic_cast<UI::Gear::UIGearEquipSelectPopup*>(hub ? hub->TopModal() : nullptr);
            if (!popup || popup->Rows().empty() || popup->IsPlayingOpeningAnimation) return true;
            rows = popup->Rows().size();
            Engine::SceneObject* equip = popup->Rows().front()->gameObject()->Find("EquipButton");
            if (!equip) return false;
            tap.at = App::ScriptedPlayer::CentreOf(*equip, kScreen);
            step = Step::Equip;
            return true;
        }
        case Step::Equip:
            if (!tap.Step(*view.ui, kScreen, 1)) return true;
            settle = 0;
            step = Step::Done;
            return true;
        case Step::Done: {
            WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(view.contexts.world(), guid);
            wornGB = unit && unit->hasWorldUnitGearPartGB() ? unit->worldUnitGearPartGB().gearGuid.value_or("") : "";
            serverGB = server->PlayerUnitGear(guid, "GB");
            hpAfter = TextAt(detail->gameObject(), "StatPanel/StatRow2/StatValueText");
            // A few frames more once the gear is on: the stats follow a frame later.
            if (!wornGB.empty()) ++settle;
            return settle < 20;
        }
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_NE(detail, nullptr) << "holding the knight's card did not open its detail";
    ASSERT_NE(popup, nullptr) << "the free shield slot did not open the equip select popup";
    EXPECT_EQ(rows, 2u) << "the two stored tank shields are the rows";
    EXPECT_FALSE(serverGB.empty()) << "the server holds no shield on the knight";
    EXPECT_EQ(wornGB, serverGB) << "the client's knight wears what the server holds";
    ASSERT_FALSE(hpBefore.empty());
    EXPECT_NE(hpAfter, hpBefore) << "the detail screen's hit points did not change with the shield";
}

// The knight's sword, touched in its slot, shows its detail; its upgrade button opens the upgrade
// menu, auto-select picks the materials and reinforce raises the sword a step on the server; its
// enchant button opens the enchant menu, where the first card goes on the sword.
TEST_F(GearInClient, TheWornSwordIsUpgradedAndEnchantedFromItsDetail) {
    App::ClientOptions o = LobbyRunOptions(240);

    enum class Step {
        Wait,
        Opened,
        Holding,
        Detail,
        Press,
        Popup,
        Menu,
        Auto,
        Reinforce,
        Closed,
        Reopened,
        Enchant,
        Picked,
        Done
    };
    Step step = Step::Wait, after = Step::Wait;
    UI::Unit::UnitDetailInfo* detail = nullptr;
    UI::Gear::GearUpgradeMenu* menu = nullptr;
    UI::Gear::GearMagicEnchant* enchant = nullptr;
    HoldTheHerosCard knight{"u-0001"};
    std::string card, serverCard;
    bool blocked = false;
    std::int64_t cost = 0;
    int upgradeBefore = -1, upgradeAfter = -1, frames = 0, settle = 0;
    AppTest::FramePress tap;
    bool tabbed = false;
    std::chrono::steady_clock::time_point doneSince{};
    auto pressThen = [&](Engine::SceneObject* target, Step next) {
        if (target == nullptr) return false;
        tap.at = App::ScriptedPlayer::CentreOf(*target, kScreen);
        after = next;
        step = Step::Press;
        return true;
    };
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        if (++frames > 20000) return false;
        switch (step) {
        case Step::Wait:
        case Step::Opened:
        case Step::Holding: return knight.Walk(step, view, frames, tap);
        case Step::Detail: {
            detail = dynamic_cast<UI::Unit::UnitDetailInfo*>(hub ? hub->TopMenu() : nullptr);
            if (!detail || ++settle < 30) return true;
            // The gear tab first: the worn equipment panel shows on it.
            if (!tabbed) {
                tabbed = true;
                return pressThen(detail->gameObject()->Find("Tabs/GearTabButton/TogglePanel/Touch"), Step::Detail);
            }
            WorldEntity* sword = ContextsExtensions::GetEntityWithWorldGearGuid(view.contexts.world(), "g-0001");
            upgradeBefore = sword ? sword->worldGearUpgrade().Value : -1;
            Engine::SceneObject* base =
                detail->gameObject()->Find("Bottom/Hero/Equipment/CommonGear/GearWeapon/GearSlot/IconBase");
            return pressThen(base != nullptr && !base->children().empty() ? base->children().front().get() : nullptr, Step::Popup);
        }
        case Step::Press:
            if (!tap.Step(*view.ui, kScreen, 1)) return true;
            settle = 0;
            step = after;
            return true;
        case Step::Popup: {
            auto* popup = dynamic_cast<UI::Gear::UIGearDetailInfoPopup*>(hub ? hub->TopModal() : nullptr);
            if (!popup || popup->IsPlayingOpeningAnimation || ++settle < 10) return true;
            return pressThen(popup->gameObject()->Find("Box/Buttons/UpgradeButton"), Step::Menu);
        }
        case Step::Menu:
            menu = dynamic_cast<UI::Gear::GearUpgradeMenu*>(hub ? hub->TopMenu() : nullptr);
            if (!menu || menu->IsPlayingOpeningAnimation || ++settle < 10) return true;
            return pressThen(menu->gameObject()->Find("Box/AutoSelectButton"), Step::Auto);
        case Step::Auto:
            cost = menu->Cost();
            return pressThen(menu->gameObject()->Find("Box/ReinforceButton"), Step::Reinforce);
        case Step::Reinforce: {
            WorldEntity* sword = ContextsExtensions::GetEntityWithWorldGearGuid(view.contexts.world(), "g-0001");
            upgradeAfter = sword ? sword->worldGearUpgrade().Value : -1;
            if (upgradeAfter == upgradeBefore) return ++settle < 600;
            // Then the enchant: the menu's close button leads back to the unit detail (the
            // gear's detail closed when the menu opened), the sword's detail again, its enchant
            // button.
            return pressThen(menu->gameObject()->Find("Box/CloseButton"), Step::Closed);
        }
        case Step::Closed: {
            if (hub == nullptr || hub->TopMenu() != detail || hub->TopModal() != nullptr || ++settle < 10) return true;
            Engine::SceneObject* base =
                detail->gameObject()->Find("Bottom/Hero/Equipment/CommonGear/GearWeapon/GearSlot/IconBase");
            return pressThen(base != nullptr && !base->children().empty() ? base->children().front().get() : nullptr,
                             Step::Reopened);
        }
        case Step::Reopened: {
            auto* popup = dynamic_cast<UI::Gear::UIGearDetailInfoPopup*>(hub ? hub->TopModal() : nullptr);
            if (!popup || popup->IsPlayingOpeningAnimation || ++settle < 10) return true;
            return pressThen(popup->gameObject()->Find("Box/Buttons/EnchantButton"), Step::Enchant);
        }
        case Step::Enchant:
            enchant = dynamic_cast<UI::Gear::GearMagicEnchant*>(hub ? hub->TopMenu() : nullptr);
            if (!enchant || enchant->IsPlayingOpeningAnimation || enchant->GetIconGrid() == nullptr ||
                enchant->GetIconGrid()->GetIcon(0) == nullptr || ++settle < 10)
                return true;
            card = enchant->MonsterItemIDs().front();
            return pressThen(enchant->GetIconGrid()->GetIcon(0)->gameObject(), Step::Picked);
        case Step::Picked:
            return pressThen(enchant->gameObject()->Find("ReinforcePanel/TabMenu/TabBtn/Btn_Reinforce"), Step::Done);
        case Step::Done:
            // Until the blocker has come up and gone down again, within real time (the reply and
            // the animation take real time, which a fast build spends in many more frames).
            if (doneSince == std::chrono::steady_clock::time_point{}) doneSince = std::chrono::steady_clock::now();
            if (enchant->Blocked()) blocked = true;
            serverCard = server->PlayerGearEnchant("g-0001");
            return !(blocked && !enchant->Blocked()) && std::chrono::steady_clock::now() - doneSince < std::chrono::seconds(30);
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_NE(menu, nullptr) << "the sword's detail did not open the upgrade menu";
    EXPECT_GT(cost, 0) << "auto-select picked nothing";
    EXPECT_EQ(upgradeAfter, upgradeBefore + 1) << "the sword did not rise a step";
    const auto paths = server->Paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/api/gear/upgradeGearV2"), 1);
    ASSERT_NE(enchant, nullptr) << "the sword's detail did not open the enchant menu";
    EXPECT_FALSE(card.empty());
    EXPECT_EQ(serverCard, card) << "the server's sword does not carry the picked card";
    EXPECT_TRUE(blocked) << "the enchant never raised the touch blocker";
    EXPECT_FALSE(enchant->Blocked()) << "the touch blocker stayed up after the animation";
}

}  // namespace
