// The tour's stops of the missions menu.
#include "TourKit.h"

#include "game/ui/dungeon/AbyssScreens.h"
#include "game/ui/dungeon/AssaultClashScreens.h"
#include "game/ui/gear/RelicDetailInfoPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/icons/ItemIcons.h"
#include "game/ui/icons/GearIcons.h"
#include "game/ui/sidemenu/ChoiceAndSalePopups.h"
#include "game/ui/sidemenu/Inventory.h"
#include "game/ui/sidemenu/Mission.h"
#include "platform/engine/SceneObject.h"

namespace App::Tour {

// Appends the stops that lead from the lobby through the missions menu's tabs and back, then
// through the inventory with its popups, and back to the lobby. Nothing is opened here: the stops
// hold lambdas that look up the live screen through a copy of the host when they are called. The
// order of the stops matters, since an opener finds its button on the screen that the stop before
// left open. The helpers find objects by path under the current menu, search the inventory's grid
// for an icon, or tell whether a screen stands ready.
void MissionStops(TourTable& stops, const TourHost& h) {
    auto lobbyShown = LobbyShownOf(h);
    // The missions menu from the lobby's side menu, at its daily quests; each tab by its button;
    // the back key leaves it.
    auto missions = [h] { return TopMenuOf<UI::SideMenu::Mission>(h); };
    // The menu is looked up again at each call, so no stop keeps a pointer to a menu that has
    // closed since. Without a missions menu the result is null.
    auto inMissions = [missions](const char* path) -> Engine::SceneObject* {
        UI::SideMenu::Mission* m = missions();
        return m != nullptr ? Below(m->gameObject(), path) : nullptr;
    };
    // Builds the check for one tab: the screen settled, the tab current and at least one row in
    // its list. A tab with an empty list counts as not shown, so the account needs an entry in
    // each tab visited. The list path is kept as a bare pointer, which works because the callers
    // pass string literals; the text of a temporary string would be gone before the check runs.
    auto tabShown = [h, missions](UI::SideMenu::EMissionTabType tab, const char* list) {
        return [h, missions, tab, list] {
            UI::SideMenu::Mission* m = missions();
            Engine::SceneObject* rows = m != nullptr ? Below(m->gameObject(), list) : nullptr;
            return Settled(h) && m != nullptr && m->CurrentTab() == tab && rows != nullptr && !rows->children().empty();
        };
    };
    stops.push_back({.templatePath = "Pub/Pub",
                     .opener = [h]() -> Engine::SceneObject* {
                         // The hub getter is tested before it is called, as the host may hold
                         // none. The side menu is then searched for below the hub, and the slot
                         // follows by its fixed path.
                         UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
                         Engine::SceneObject* side =
                             hub != nullptr ? UI::FindDeep(*hub->gameObject(), "SideMenu") : nullptr;
                         return Below(side, "NormalPanel/SideMenu/Slot/Pub");
                     },
                     .shown = tabShown(UI::SideMenu::EMissionTabType::DAILY_QUEST, "DailyQuestRowManager/ListPanel")});
    // A tap on a daily chest not yet reached (or already taken) shows what it gives; the back
    // key closes the box.
    auto chestToShow = [inMissions]() -> Engine::SceneObject* {
        Engine::SceneObject* boardObject = inMissions("DailyQuestRowManager/QuestPointBoard");
        auto* board = boardObject != nullptr ? boardObject->GetComponent<UI::SideMenu::QuestPointBoard>() : nullptr;
        if (board == nullptr) return nullptr;
        // Takes the first active chest in panel order whose state is not Obtainable: with the
        // first panel Obtainable and the second in another state, the second chest is returned. If
        // every active chest is obtainable the result is null, and the tooltip stop has nothing to
        // tap.
        for (const auto& panel : board->RewardChestPanels) {
            Engine::SceneObject* chest = panel.chest.Resolve(*boardObject);
            if (chest != nullptr && chest->activeInHierarchy() &&
                panel.state != UI::SideMenu::RewardChestState::Obtainable)
                return chest;
        }
        return nullptr;
    };
    // Leaving needs both the box gone and the daily list shown, so a back key that closed the
    // whole menu would not pass for closing the box. The daily check is built once, here, and kept
    // in the capture.
    stops.push_back(
        {.templatePath = "Pub/MissionQuestReward_Tooltip",
         .opener = chestToShow,
         .shown = [h] { return TooltipOpen(h); },
         .closeByBackKey = true,
         .left = [h, daily = tabShown(UI::SideMenu::EMissionTabType::DAILY_QUEST,
                                      "DailyQuestRowManager/ListPanel")] { return !TooltipOpen(h) && daily(); }});
    // This stop and the two tab stops after it have no closer: the menu stays open, and the next
    // tab's button does the moving on.
    stops.push_back(
        {.templatePath = "Pub/Pub/Weekly",
         .opener = [inMissions] { return inMissions("Tabs/WeeklyTabButton"); },
         .shown = tabShown(UI::SideMenu::EMissionTabType::WEEKLY_QUEST, "WeeklyQuestRowManager/ListPanel")});
    stops.push_back({.templatePath = "Pub/Pub/Achievement",
                     .opener = [inMissions] { return inMissions("Tabs/AchievementTabButton"); },
                     .shown = tabShown(UI::SideMenu::EMissionTabType::ACHIEVEMENT, "AchievementRowManager/ListPanel")});
    stops.push_back(
        {.templatePath = "Pub/Pub/GreatAchievement",
         .opener = [inMissions] { return inMissions("Tabs/GreatAchievementTabButton"); },
         .shown = tabShown(UI::SideMenu::EMissionTabType::GREAT_ACHIEVEMENT, "GreatAchievementRowManager/ListPanel")});
    // Leaves the menu itself. The inventory's opener below starts from the lobby's side menu, so
    // the lobby has to be back first.
    stops.push_back({.openByBackKey = true, .shown = lobbyShown});
    // The inventory from the side menu's bag; a value box's use popup and a material's
    // information popup open from their icons; the back key leaves it.
    auto inventory = [h] { return TopMenuOf<UI::SideMenu::UIInventroy>(h); };
    // Searches the inventory's grid depth first for the icon of one item and returns the object
    // that carries it, or null if the account does not hold the item or the inventory is not open.
    auto iconOf = [inventory](const char* itemID) -> Engine::SceneObject* {
        UI::SideMenu::UIInventroy* inv = inventory();
        Engine::SceneObject* content = inv != nullptr ? Below(inv->gameObject(), "GridView/Viewport/Content") : nullptr;
        // A std::function, because the lambda has to call itself by name. Capturing by reference
        // is enough, as the search ends before iconOf returns.
        std::function<Engine::SceneObject*(Engine::SceneObject*)> find =
            [&](Engine::SceneObject* o) -> Engine::SceneObject* {
            // An inactive object ends its whole branch, so an icon under a hidden parent is not
            // offered for a tap. The same test covers a missing grid, for which the search starts
            // at null.
            if (o == nullptr || !o->activeInHierarchy()) return nullptr;
            if (auto* icon = o->GetComponent<UI::Icons::ItemIcon>(); icon != nullptr && icon->ItemID == itemID)
                return o;
            for (const auto& child : o->children())
                if (Engine::SceneObject* hit = find(child.get())) return hit;
            return nullptr;
        };
        return find(content);
    };
    // Serves both as the inventory's arrival check and as the check that a popup over it has
    // closed. That is why it asks for no modal on top: the inventory stays open under its popups,
    // and its presence alone would prove nothing. An inventory with a count of zero is not
    // accepted.
    auto inventoryShown = [h, inventory] {
        UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
        return Settled(h) && inventory() != nullptr && hub != nullptr && hub->TopModal() == nullptr &&
               inventory()->Count() > 0;
    };
    stops.push_back({.templatePath = "Inven/Inventory",
                     .opener = [h]() -> Engine::SceneObject* {
                         UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
                         Engine::SceneObject* side =
                             hub != nullptr ? UI::FindDeep(*hub->gameObject(), "SideMenu") : nullptr;
                         return Below(side, "NormalPanel/SideMenu/Slot/Inventory");
                     },
                     .shown = inventoryShown});
    // The closer looks the popup up anew and gives null once it is gone. The inventory check then
    // decides that the stop is left, so the next icon is searched for with no popup in the way.
    stops.push_back(
        {.templatePath = "Inven/InventoryCurrencyPopup",
         .opener = [iconOf] { return iconOf("vb_gold_small"); },
         .shown = [h] { return Settled(h) && TopModalOf<UI::SideMenu::UIInventoryCurruncyItemPopup>(h) != nullptr; },
         .closer =
             [h] {
                 auto* popup = TopModalOf<UI::SideMenu::UIInventoryCurruncyItemPopup>(h);
                 return popup != nullptr ? RefOf(popup, popup->m_kCancelButton) : nullptr;
             },
         .left = inventoryShown});
    stops.push_back(
        {.templatePath = "Inven/InventoryUnavailablePopup",
         .opener = [iconOf] { return iconOf("HOLY_BRANCH"); },
         .shown = [h] { return Settled(h) && TopModalOf<UI::SideMenu::UIInventoryItemInfoPopup>(h) != nullptr; },
         .closer =
             [h] {
                 auto* popup = TopModalOf<UI::SideMenu::UIInventoryItemInfoPopup>(h);
                 return popup != nullptr ? RefOf(popup, popup->m_kConfirmButton) : nullptr;
             },
         .left = inventoryShown});
    // The item popups of hero shards, an enchant item and a box of choice from their icons,
    // and the sale of a stored relic stack from its icon; each closed by its own button.
    stops.push_back(
        {.templatePath = "Inven/InventoryAvailablePopup",
         .opener = [iconOf] { return iconOf("GP_HERO"); },
         .shown = [h] { return Settled(h) && TopModalOf<UI::SideMenu::UIInventoryAccumulateItemPopup>(h) != nullptr; },
         .closer =
             [h] {
                 auto* popup = TopModalOf<UI::SideMenu::UIInventoryAccumulateItemPopup>(h);
                 return popup != nullptr ? RefOf(popup, popup->m_kCancelButton) : nullptr;
             },
         .left = inventoryShown});
    stops.push_back(
        {.templatePath = "Inven/InventorySoulDetailPopup",
         .opener = [iconOf] { return iconOf("MC_GOBLIN"); },
         .shown = [h] { return Settled(h) && TopModalOf<UI::SideMenu::UInventorySoulDetailInfoPopup>(h) != nullptr; },
         .closer =
             [h] {
                 auto* popup = TopModalOf<UI::SideMenu::UInventorySoulDetailInfoPopup>(h);
                 return popup != nullptr ? RefOf(popup, popup->m_kCancelButton) : nullptr;
             },
         .left = inventoryShown});
    auto choiceBox = [h] { return TopModalOf<UI::SideMenu::UIMultipleChoiceRewardPopup>(h); };
    // There is no closer here: the box stays open for the next three stops, which tap its plus
    // buttons, and the last of them closes it. The check wants exactly three rows, so a box with
    // another number of choices does not pass.
    stops.push_back(
        {.templatePath = "Inven/MultipleChoiceRewardBoxSingular",
         .opener = [iconOf] { return iconOf("SEL_CHEST"); },
         .shown = [h, choiceBox] { return Settled(h) && choiceBox() != nullptr && choiceBox()->Rows().size() == 3; }});
    // Two boxes on the first choice, one on the second.
    auto plusOf = [choiceBox](std::size_t row) -> Engine::SceneObject* {
        auto* box = choiceBox();
        // The size test comes before the index: row 1 needs at least two rows, and a shorter list
        // gives null instead of reading past its end.
        return box != nullptr && box->Rows().size() > row
                   ? Below(box->Rows()[row]->gameObject(), "CountControl/PlusButton")
                   : nullptr;
    };
    // Compares the total over the rows, not the count of one row. The match is exact, so a tap
    // that was lost or counted twice leaves the check false.
    auto chosen = [h, choiceBox](int total) {
        return [h, choiceBox, total] {
            return Settled(h) && choiceBox() != nullptr && choiceBox()->GetTotalSelectRewardCount() == total;
        };
    };
    // Two stops that tap the same plus button. The first waits for a total of 1 and the second for
    // 2, so the second tap has its own result to wait for. Neither has a template path, hence the
    // label.
    for (int total : {1, 2}) {
        TourStop plus{.opener = [plusOf] { return plusOf(0); }, .shown = chosen(total)};
        plus.label = "a box on the first choice";
        stops.push_back(plus);
    }
    // One tap on the second row brings the total from 2 to 3. The box is then left by its close
    // button, with the inventory free of modals again.
    stops.push_back({.templatePath = "Inven/MultipleChoiceRewardBoxSingular/Chosen",
                     .opener = [plusOf] { return plusOf(1); },
                     .shown = chosen(3),
                     .closer = [choiceBox]() -> Engine::SceneObject* {
                         auto* box = choiceBox();
                         return box != nullptr ? RefOf(box, box->m_kCloseButton) : nullptr;
                     },
                     .left = inventoryShown});
    // The same walk as iconOf, for relics: they carry another icon component, whose ID is a
    // structure, so the relicID inside it is compared.
    auto relicIcon = [inventory]() -> Engine::SceneObject* {
        UI::SideMenu::UIInventroy* inv = inventory();
        Engine::SceneObject* content = inv != nullptr ? Below(inv->gameObject(), "GridView/Viewport/Content") : nullptr;
        std::function<Engine::SceneObject*(Engine::SceneObject*)> find =
            [&](Engine::SceneObject* o) -> Engine::SceneObject* {
            if (o == nullptr || !o->activeInHierarchy()) return nullptr;
            if (auto* icon = o->GetComponent<UI::Icons::ColdRelicIcon>();
                icon != nullptr && icon->ColdRelicID.relicID == "RLC_1003")
                return o;
            for (const auto& child : o->children())
                if (Engine::SceneObject* hit = find(child.get())) return hit;
            return nullptr;
        };
        return find(content);
    };
    // The relic's detail, its sell button opening the sale over it; the sale closed, then the
    // detail.
    auto relicDetail = [h] { return TopModalOf<UI::Gear::RelicDetailInfoPopup>(h); };
    // The detail has no closer because the sale is opened from it. It stays up until closeDetail,
    // after the sale has gone.
    stops.push_back({.templatePath = UI::Gear::RelicDetailInfoPopup::kTemplate,
                     .opener = relicIcon,
                     .shown = [h, relicDetail] { return Settled(h) && relicDetail() != nullptr; }});
    // Leaving leads back to the relic detail, not to the inventory, so inventoryShown would be the
    // wrong check here: the detail is still a modal on top.
    stops.push_back(
        {.templatePath = "Inven/InventorySellPopup",
         .opener = [relicDetail]() -> Engine::SceneObject* {
             auto* detail = relicDetail();
             return detail != nullptr ? RefOf(detail, detail->SellButton) : nullptr;
         },
         .shown = [h] { return Settled(h) && TopModalOf<UI::SideMenu::InventoryItemSellPopup>(h) != nullptr; },
         .closer =
             [h] {
                 auto* popup = TopModalOf<UI::SideMenu::InventoryItemSellPopup>(h);
                 return popup != nullptr ? RefOf(popup, popup->m_kCloseButton) : nullptr;
             },
         .left = [h, relicDetail] { return Settled(h) && relicDetail() != nullptr; }});
    // The close button is the opener of this stop, and the inventory without a modal is what it
    // waits for.
    TourStop closeDetail{.opener = [relicDetail]() -> Engine::SceneObject* {
                             auto* detail = relicDetail();
                             return detail != nullptr ? RefOf(detail, detail->CloseButton) : nullptr;
                         },
                         .shown = inventoryShown};
    closeDetail.label = "the relic detail closed";
    stops.push_back(closeDetail);
    stops.push_back({.openByBackKey = true, .shown = lobbyShown});
}

}  // namespace App::Tour
