// Gear in the client against the local game server: a hero's detail opened from party
// management shows its worn gear; its free shield slot opens the equip select popup whose first
// row's equip button puts a shield on, and the hero's hit points on the detail screen grow with
// it; its worn sword's detail opens the upgrade menu, where auto-select and reinforce raise the
// sword a step, and its enchant menu puts a monster card on it; the worn equipment panel's
// blacksmith button opens the gear inventory, whose sword picker lists the spare swords (a pick
// there changes nothing), and where an unworn gear is decomposed and the account keeps its piece. Every press goes through the interface's event system, as a player's.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "app/support/FramePress.h"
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
#include "game/ui/gear/Blacksmith.h"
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

std::string TextAt(Engine::SceneObject* root, const char* path) {
    Engine::SceneObject* o = root != nullptr ? root->Find(path) : nullptr;
    auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
    return t != nullptr ? t->text : std::string();
}

// The count of an item stack of the client's World; 0 without a stack.
std::int32_t HeldItem(WorldContext& w, const std::string& itemID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldInvenItemID(w, itemID);
    return e != nullptr && e->hasWorldInvenItemCount() ? e->worldInvenItemCount().Value : 0;
}

using GearInClient = LocalServerRun;

TEST_F(GearInClient, AShieldIsPutOnFromTheUnitDetailAndTheHerosHitPointsGrow) {
    App::FightOptions fight = ScriptedFight(600, 1, 0);
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(240, fight);

    enum class Step { Wait, Opened, Holding, Detail, GearTab, Slot, Popup, Equip, Done };
    Step step = Step::Wait;
    UI::Party::ManageParty* screen = nullptr;
    UI::Unit::UnitDetailInfo* detail = nullptr;
    UI::Gear::UIGearEquipSelectPopup* popup = nullptr;
    const std::string guid = "u-0001";  // the knight, a tank wearing a sword and no shield
    std::string hpBefore, hpAfter, wornGB, serverGB;
    std::size_t rows = 0;
    int frames = 0, settle = 0;
    AppTest::FramePress tap;
    bool focused = false, tabbed = false;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        if (++frames > 20000) return false;
        switch (step) {
        case Step::Wait:
            if (view.playerInput) view.ui->ProcessInput(*view.playerInput, kScreen);
            if (hub && !hub->IsAnyMenuUIOpen() && !hub->IsAnyModalUIOpen() && frames > 30) {
                Engine::SceneObject* menu = hub->PushMenu("Party/ManageParty");
                screen = menu ? menu->GetComponent<UI::Party::ManageParty>() : nullptr;
                if (!screen) return false;
                screen->Open("Default");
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
        case Step::Holding:
            if (!tap.Step(*view.ui, kScreen, 120, 2.0)) return true;
            step = Step::Detail;
            return true;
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
    App::FightOptions fight = ScriptedFight(600, 1, 0);
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(240, fight);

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
    UI::Party::ManageParty* screen = nullptr;
    UI::Unit::UnitDetailInfo* detail = nullptr;
    UI::Gear::GearUpgradeMenu* menu = nullptr;
    UI::Gear::GearMagicEnchant* enchant = nullptr;
    const std::string guid = "u-0001";
    std::string card, serverCard;
    bool blocked = false;
    std::int64_t cost = 0;
    int upgradeBefore = -1, upgradeAfter = -1, frames = 0, settle = 0;
    AppTest::FramePress tap;
    bool focused = false, tabbed = false;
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
            if (view.playerInput) view.ui->ProcessInput(*view.playerInput, kScreen);
            if (hub && !hub->IsAnyMenuUIOpen() && !hub->IsAnyModalUIOpen() && frames > 30) {
                Engine::SceneObject* m = hub->PushMenu("Party/ManageParty");
                screen = m ? m->GetComponent<UI::Party::ManageParty>() : nullptr;
                if (!screen) return false;
                screen->Open("Default");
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
        case Step::Holding:
            if (!tap.Step(*view.ui, kScreen, 120, 2.0)) return true;
            step = Step::Detail;
            return true;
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

// The blacksmith from the knight's worn equipment panel: an unworn gear's card selected and
// decomposed; the server's account (what the next login reply answers) no longer holds it, the
// client's World neither, and the result popup shows its piece.
TEST_F(GearInClient, AnUnwornGearIsDecomposedAtTheBlacksmith) {
    App::FightOptions fight = ScriptedFight(600, 1, 0);
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(240, fight);

    enum class Step { Wait, Opened, Holding, Detail, Press, Inventory, Picker, Picked, Selected, Done };
    Step step = Step::Wait, after = Step::Wait;
    UI::Party::ManageParty* screen = nullptr;
    UI::Gear::GearInventoryMenu* menu = nullptr;
    UI::Gear::GearPicker* picker = nullptr;
    std::vector<std::string> pickerGuids;
    std::string pickedGuid;
    bool pickerDone = false, pickerStayed = false, pickedStaysSpare = false, swordStaysWorn = false;
    std::size_t gearCallsBeforePick = 0, gearCallsAfterPick = 1;
    const auto gearCalls = [this] {
        const auto paths = server->Paths();
        return static_cast<std::size_t>(std::count_if(paths.begin(), paths.end(), [](const std::string& p) { return p.find("gear/") != std::string::npos; }));
    };
    UI::Gear::GearDecompositionResult* result = nullptr;
    std::string gearGuid, pieceID;
    bool heldBefore = false, heldAfter = true, inWorld = true;
    long long piecesBefore = -1, piecesAfter = -1;
    std::int32_t clientPiecesBefore = 0, clientPiecesAfter = 0;
    std::string pieceRowText;
    int frames = 0, settle = 0;
    AppTest::FramePress tap;
    bool focused = false, tabbed = false;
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
            if (view.playerInput) view.ui->ProcessInput(*view.playerInput, kScreen);
            if (hub && !hub->IsAnyMenuUIOpen() && !hub->IsAnyModalUIOpen() && frames > 30) {
                Engine::SceneObject* m = hub->PushMenu("Party/ManageParty");
                screen = m ? m->GetComponent<UI::Party::ManageParty>() : nullptr;
                if (!screen) return false;
                screen->Open("Default");
                step = Step::Opened;
            }
            return true;
        case Step::Opened: {
            UI::UnitCard::UnitCard* card = CandidateCard(*screen, view.contexts.world(), "u-0001", focused);
            if (!card) return true;
            tap.at = App::ScriptedPlayer::CentreOf(*card->gameObject(), kScreen);
            step = Step::Holding;
            return true;
        }
        case Step::Holding:
            if (!tap.Step(*view.ui, kScreen, 120, 2.0)) return true;
            step = Step::Detail;
            return true;
        case Step::Detail: {
            auto* detail = dynamic_cast<UI::Unit::UnitDetailInfo*>(hub ? hub->TopMenu() : nullptr);
            if (!detail || ++settle < 30) return true;
            // The gear tab first: the worn equipment panel shows on it.
            if (!tabbed) {
                tabbed = true;
                return pressThen(detail->gameObject()->Find("Tabs/GearTabButton/TogglePanel/Touch"), Step::Detail);
            }
            return pressThen(detail->gameObject()->Find("Bottom/Hero/Equipment/BlacksmithButton"), Step::Inventory);
        }
        case Step::Press:
            if (!tap.Step(*view.ui, kScreen, 1)) return true;
            settle = 0;
            step = after;
            return true;
        case Step::Inventory: {
            menu = dynamic_cast<UI::Gear::GearInventoryMenu*>(hub ? hub->TopModal() : nullptr);
            if (!menu || menu->IsPlayingOpeningAnimation || !menu->Grid() || ++settle < 10) return true;
            // First the sword part's picker: a pick there changes nothing.
            if (!pickerDone) return pressThen(menu->gameObject()->Find("Box/Pickers/GA"), Step::Picker);
            // The first card of a gear no unit wears.
            for (const auto& [cell, slot] : menu->Grid()->GetCells()) {
                UI::GearCard* card = slot->GetGearCard();
                WorldEntity* gear = card ? ContextsExtensions::GetEntityWithId(view.contexts.world(), card->GetGearEid()) : nullptr;
                if (!gear || !gear->worldGearUnitGuid().Value.empty()) continue;
                gearGuid = gear->worldGearGuid().Value;
                heldBefore = server->PlayerHasGear(gearGuid);
                if (gear->hasWorldGDGear() && gear->worldGDGear().GDGear != nullptr) pieceID = "GEAR_PIECE_" + gear->worldGDGear().GDGear->part;
                piecesBefore = server->PlayerItemCount(pieceID);
                clientPiecesBefore = HeldItem(view.contexts.world(), pieceID);
                return pressThen(card->gameObject(), Step::Selected);
            }
            return false;
        }
        case Step::Picker: {
            picker = dynamic_cast<UI::Gear::GearPicker*>(hub ? hub->TopModal() : nullptr);
            if (!picker || picker->IsPlayingOpeningAnimation || !picker->Grid() || ++settle < 10) return true;
            for (std::int32_t eid : picker->Grid()->AllGearEid())
                if (WorldEntity* gear = ContextsExtensions::GetEntityWithId(view.contexts.world(), eid)) pickerGuids.push_back(gear->worldGearGuid().Value);
            const auto& cells = picker->Grid()->GetCells();
            UI::GearCard* card = cells.empty() ? nullptr : cells.begin()->second->GetGearCard();
            if (card == nullptr) return false;
            if (WorldEntity* gear = ContextsExtensions::GetEntityWithId(view.contexts.world(), card->GetGearEid())) pickedGuid = gear->worldGearGuid().Value;
            gearCallsBeforePick = gearCalls();
            return pressThen(card->gameObject(), Step::Picked);
        }
        case Step::Picked: {
            if (++settle < 30) return true;
            pickerStayed = hub->TopModal() == picker;
            gearCallsAfterPick = gearCalls();
            WorldEntity* picked = ContextsExtensions::GetEntityWithWorldGearGuid(view.contexts.world(), pickedGuid);
            pickedStaysSpare = picked != nullptr && picked->worldGearUnitGuid().Value.empty();
            WorldEntity* sword = ContextsExtensions::GetEntityWithWorldGearGuid(view.contexts.world(), "g-0001");
            swordStaysWorn = sword != nullptr && sword->worldGearUnitGuid().Value == "u-0001";
            pickerDone = true;
            if (!pickerStayed) return false;
            return pressThen(picker->gameObject()->Find("Box/CancelButton"), Step::Inventory);
        }
        case Step::Selected:
            if (menu->Selected().size() != 1) return false;
            return pressThen(menu->gameObject()->Find("Box/DecomposeButton"), Step::Done);
        case Step::Done:
            if (doneSince == std::chrono::steady_clock::time_point{}) doneSince = std::chrono::steady_clock::now();
            result = dynamic_cast<UI::Gear::GearDecompositionResult*>(hub ? hub->TopModal() : nullptr);
            heldAfter = server->PlayerHasGear(gearGuid);
            if (WorldEntity* gear = ContextsExtensions::GetEntityWithWorldGearGuid(view.contexts.world(), gearGuid))
                inWorld = !gear->isWorldDestroyed();
            else
                inWorld = false;
            piecesAfter = server->PlayerItemCount(pieceID);
            clientPiecesAfter = HeldItem(view.contexts.world(), pieceID);
            if (menu != nullptr && !pieceID.empty())
                pieceRowText = TextAt(menu->gameObject(), ("Box/Pieces/" + pieceID.substr(pieceID.size() - 2) + "/Count").c_str());
            // A few frames once the result shows, for the World to drop the gear.
            if (result != nullptr) ++settle;
            return settle < 10 && std::chrono::steady_clock::now() - doneSince < std::chrono::seconds(30);
        }
        return true;
    };
    App::Client client(o);
    const auto run = client.Run();
    ASSERT_TRUE(run.loggedIn) << run.message;
    ASSERT_NE(menu, nullptr) << "the blacksmith button did not open the gear inventory";
    // The sword part's picker lists the spare tank swords, the higher grade first; a pick there
    // sends nothing and changes no gear, and the cancel button goes back to the inventory.
    EXPECT_EQ(pickerGuids, (std::vector<std::string>{"g-0003", "g-0002"}));
    EXPECT_EQ(pickedGuid, "g-0003");
    EXPECT_TRUE(pickerStayed) << "the pick closed the picker";
    EXPECT_EQ(gearCallsAfterPick, gearCallsBeforePick) << "the pick sent a gear call";
    EXPECT_TRUE(pickedStaysSpare);
    EXPECT_TRUE(swordStaysWorn);
    ASSERT_FALSE(gearGuid.empty()) << "the inventory showed no unworn gear";
    EXPECT_TRUE(heldBefore);
    ASSERT_NE(result, nullptr) << "no decomposition result";
    EXPECT_FALSE(heldAfter) << "the server's account still holds " << gearGuid;
    EXPECT_FALSE(inWorld) << "the client's World still holds " << gearGuid;
    int pieces = 0;
    for (const char* part : {"Box/GA/CountText", "Box/GB/CountText", "Box/GC/CountText"})
        pieces += std::stoi(TextAt(result->gameObject(), part));
    EXPECT_EQ(pieces, 1);
    // The piece is kept by the account, on the server and in the client, and the inventory's
    // row of its part counts it.
    ASSERT_FALSE(pieceID.empty());
    EXPECT_EQ(piecesAfter, std::max(piecesBefore, 0LL) + 1) << pieceID << " (the server counts an item it has no stack of as -1)";
    EXPECT_EQ(clientPiecesAfter, clientPiecesBefore + 1) << pieceID;
    EXPECT_EQ(pieceRowText, "x" + std::to_string(clientPiecesAfter));
}

}  // namespace
