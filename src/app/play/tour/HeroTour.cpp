// The tour's stops of the hero inventory, the unit detail, the hall, the temple and the library.
#include "TourKit.h"

#include "contexts/WorldEntityIndices.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/dungeon/AssaultClashScreens.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/gear/ExpandInventoryPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/hall/BoutiqueInventory.h"
#include "game/ui/hall/AscensionTab.h"
#include "game/ui/hall/Hall.h"
#include "game/ui/hall/DecompositionTab.h"
#include "game/ui/hall/HallEnv.h"
#include "game/ui/hall/ProbabilityPopups.h"
#include "game/ui/hall/ResetTab.h"
#include "game/ui/hall/SoulExtractionTab.h"
#include "game/world/WorldFacade.h"
#include "game/ui/hall/TempleBoards.h"
#include "game/ui/hall/TempleUpgrade.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/hall/UnitDisassembly.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/sidemenu/Inventory.h"
#include "game/ui/unit/UnitBaseInfo.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/ui/unit/UnitHashtags.h"
#include "game/ui/unit/UnitUpperPassive.h"
#include "game/base/gamedata/UnitRecords.h"
#include "platform/engine/SceneObject.h"

namespace App::Tour {

// Appends the tour's hero stops to the table in walking order: the inventory, two heroes' details,
// the hall with its four tabs, the temple, and back out to the main tab. An entry can hold an
// object to press or the back key as its way in, a test that its screen is up, and a way out with
// a test of what remains. The order matters, because a stop starts from the screen the one before
// it left open, and heroes spent or chosen earlier shape the later stops. The stored lambdas look
// screens up again when they are called, and they capture the host and their helper lambdas by
// value because the table outlives this call's locals.
void HeroStops(TourTable& stops, const TourHost& h) {
    // Built here but first needed by the very last stop, which has to know that the lobby is back
    // and not merely that its tab is selected.
    auto lobbyShown = LobbyShownOf(h);
    // The hero inventory from the bottom menu's units tab, its cards shown; the disassembly
    // screen from its button, closed by its cancel button; the main tab's button goes back.
    auto tabButton = [h](const std::string& tab) { return TabToggle(h, tab); };
    // Walks from the hub to its main tab panel and on to the tab object that manages the heroes.
    // Every link may be missing: the host may have no hub function, the hub may be null, and a
    // failed dynamic_cast gives null. Callers therefore treat null as "not there yet".
    auto inventory = [h]() -> UI::Boutique::BoutiqueInventory* {
        UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
        auto* tabs = hub != nullptr ? dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel()) : nullptr;
        return tabs != nullptr ? dynamic_cast<UI::Boutique::BoutiqueInventory*>(tabs->ManageTab()) : nullptr;
    };
    // Finding the inventory object is not enough, since it can exist while its canvas is disabled
    // or its grid is still empty. The test asks for an enabled canvas, at least one card and no
    // modal on top. It does not look at menus, so the stops that close a hero's detail add their
    // own check that UnitDetailInfo is gone.
    auto inventoryShown = [h, inventory] {
        UI::Boutique::BoutiqueInventory* inv = inventory();
        const auto* canvas = inv != nullptr ? inv->gameObject()->GetComponent<Engine::Canvas>() : nullptr;
        const UI::CardSlots::UnitCardSlotGrid* grid = inv != nullptr ? inv->Grid() : nullptr;
        return canvas != nullptr && canvas->enabled && grid != nullptr && !grid->GetUnitCards().empty() &&
               TopModalOf<UI::ModalUI>(h) == nullptr;
    };
    // There is no way out here: the inventory stays open as the ground for the stops that follow,
    // which find their buttons and cards through it.
    stops.push_back({.templatePath = "Boutique/BoutiqueInven",
                     .opener = [tabButton] { return tabButton("Unit"); },
                     .shown = inventoryShown});
    stops.push_back({.templatePath = "Boutique/BoutiqueDisassembly",
                     .opener =
                         [inventory] {
                             // The button is a reference held by the inventory, so it is resolved
                             // against the inventory that exists when the press is due. Without an
                             // inventory there is nothing to press and the result is null.
                             UI::Boutique::BoutiqueInventory* inv = inventory();
                             return inv != nullptr ? RefOf(inv, inv->OpenUnitDisassemblyButton) : nullptr;
                         },
                     .shown =
                         [h] {
                             // The screen has its own grid, separate from the inventory's. An open
                             // modal with a null or empty grid does not count as shown, so the
                             // stop holds until there are cards to see.
                             auto* screen = TopModalOf<UI::Boutique::UnitDisassembly>(h);
                             return screen != nullptr && screen->Grid() != nullptr &&
                                    !screen->Grid()->GetUnitCards().empty();
                         },
                     .closer =
                         [h] {
                             // The screen is looked up again for closing, not kept from the shown
                             // test, so a screen that has already gone gives null and not a stale
                             // pointer.
                             auto* screen = TopModalOf<UI::Boutique::UnitDisassembly>(h);
                             return screen != nullptr ? RefOf(screen, screen->CancelButton) : nullptr;
                         },
                     .left = inventoryShown});
    // The hero slot expansion from the inventory's expand button (the last step left, for 300
    // diamonds), closed by the back key.
    stops.push_back({.templatePath = "ExpandInventoryPopup",
                     .opener =
                         [inventory] {
                             // This starts from the same inventory as the disassembly stop, which
                             // is why that stop's left test is inventoryShown: with a modal still
                             // on top, this button would lie beneath it.
                             UI::Boutique::BoutiqueInventory* inv = inventory();
                             return inv != nullptr ? RefOf(inv, inv->OpenExpandInventoryPopupButton) : nullptr;
                         },
                     .shown = [h] { return TopModalOf<UI::Gear::ExpandInventoryPopup>(h) != nullptr && Settled(h); },
                     .closeByBackKey = true,
                     .left = inventoryShown});
    // The upper passive skill popup from the skill board of the detail of u-p01 (a rarity-5
    // knight whose upper passive skill is at level 1), closed by the back key; the detail's
    // close button goes back to the inventory.
    auto upperKnightCard = [inventory]() -> Engine::SceneObject* {
        // Finds a hero's card by its guid and not by its place in the grid, so the sorting of the
        // inventory does not matter. The canvas is tested here for presence alone; whether it is
        // enabled is the concern of inventoryShown.
        UI::Boutique::BoutiqueInventory* inv = inventory();
        if (inv == nullptr || inv->Grid() == nullptr || inv->gameObject()->GetComponent<Engine::Canvas>() == nullptr)
            return nullptr;
        for (UI::UnitCard::UnitCard* card : inv->Grid()->GetUnitCards()) {
            // A card may have no entity, or an entity without a guid component, so both are
            // checked before the guid is read. Such cards are passed over and the search goes on
            // to the next one.
            WorldEntity* e = card->GetUnitEntity();
            if (e != nullptr && e->hasWorldUnitGuid() && e->worldUnitGuid().Value == "u-p01") return card->gameObject();
        }
        return nullptr;
    };
    // Narrows "a unit detail is open" to "the detail of u-p01 is open". If another hero's detail
    // is on top, the result is null, so the stops built on it neither press that hero's buttons
    // nor take the screen for the right one.
    auto upperKnightDetail = [h]() -> UI::Unit::UnitDetailInfo* {
        auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
        WorldEntity* e = detail != nullptr ? detail->UnitEntity() : nullptr;
        return e != nullptr && e->worldUnitGuid().Value == "u-p01" ? detail : nullptr;
    };
    // Settled is asked for as well as the right hero, so that the skill icon pressed by the next
    // stop belongs to a detail that has come to rest.
    stops.push_back({.opener = upperKnightCard,
                     .shown = [h, upperKnightDetail] { return upperKnightDetail() != nullptr && Settled(h); },
                     .label = "tour: the upper passive hero's detail"});
    stops.push_back(
        {.templatePath = "Common/Unit/UnitDetailinfoHighSkillPopup",
         .opener =
             [upperKnightDetail] {
                 // The press goes to the skill icon panel of the detail. Going through
                 // upperKnightDetail means that the popup is opened for u-p01 and for no other
                 // hero.
                 auto* detail = upperKnightDetail();
                 return detail != nullptr ? RefOf(detail, detail->UpperPassiveSkillIconPanel) : nullptr;
             },
         .shown = [h] { return TopModalOf<UI::Unit::UnitUpperPassiveSkillInfo>(h) != nullptr && Settled(h); },
         .closeByBackKey = true,
         .left =
             [h, upperKnightDetail] {
                 // The detail is a menu and the popup a modal, and the two are looked up
                 // separately. The detail is found even while the popup covers it, so the modal
                 // check is the part that tells that the popup has closed.
                 return upperKnightDetail() != nullptr && TopModalOf<UI::ModalUI>(h) == nullptr;
             }});
    stops.push_back({.opener =
                         [upperKnightDetail] {
                             // Closing goes through the hero check too: if the detail on top is
                             // not that of u-p01, there is no button to press.
                             auto* detail = upperKnightDetail();
                             return detail != nullptr ? RefOf(detail, detail->CloseButton) : nullptr;
                         },
                     .shown =
                         [h, inventoryShown] {
                             // The inventory test alone could pass with the detail still open,
                             // because it looks at the canvas, the cards and the modals. The menu
                             // check rules that out, and Settled waits for the closing to finish.
                             return inventoryShown() && TopMenuOf<UI::Unit::UnitDetailInfo>(h) == nullptr && Settled(h);
                         },
                     .label = "tour: the upper passive hero's detail closed"});
    // The hall from the ascend shortcut of a hero's detail (a hero at its grade's highest level),
    // left by the back key and the detail's close button.
    // The hero's card, the grid scrolled to it first when it is not where a click reaches (a
    // longer inventory, as a new account's after the tutorial's pulls, holds it further down).
    auto heroCard = [inventory, h]() -> Engine::SceneObject* {
        // This lookup has a side effect, unlike upperKnightCard: it may scroll the grid. Calling
        // it again is harmless to the result, since the card is found by guid wherever the
        // scrolling has left it.
        UI::Boutique::BoutiqueInventory* inv = inventory();
        if (inv == nullptr || inv->Grid() == nullptr || inv->gameObject()->GetComponent<Engine::Canvas>() == nullptr)
            return nullptr;
        for (UI::UnitCard::UnitCard* card : inv->Grid()->GetUnitCards()) {
            WorldEntity* e = card->GetUnitEntity();
            // The guid test is turned round here, so that cards without an entity or guid, and
            // those of other heroes, are skipped before the entity's id is used for scrolling.
            if (e == nullptr || !e->hasWorldUnitGuid() || e->worldUnitGuid().Value != "u-a01") continue;
            // The host's reachable function is optional. Without it the card is returned where it
            // lies; with it, a card out of reach makes the grid focus on its hero first, and the
            // same card is then returned.
            if (h.reachable && !h.reachable(card->gameObject())) inv->Grid()->FocusUnitCard(e->id().Value);
            return card->gameObject();
        }
        // Reached when no card in the grid belongs to u-a01. The hero may still exist in the
        // world, so it is looked up there by guid and the grid is asked to focus on it. The call
        // itself still returns null, and a later call can find the card if the scrolling has
        // brought it into the grid.
        World::WorldFacade* world = UI::Hall::HallEnv::Of(*inv).world;
        if (WorldEntity* e =
                world != nullptr ? ContextsExtensions::GetEntityWithWorldUnitGuid(world->Context(), "u-a01") : nullptr)
            inv->Grid()->FocusUnitCard(e->id().Value);
        return nullptr;
    };
    // The detail is at rest before its ascend shortcut is pressed.
    stops.push_back({.opener = heroCard,
                     .shown = [h] { return TopMenuOf<UI::Unit::UnitDetailInfo>(h) != nullptr && Settled(h); },
                     .label = "tour: a hero's detail"});
    // The shortcut on the detail opens the hall as a new top menu. The way out is left to stops
    // much further down, because the tabs and the temple are all visited from this one hall.
    stops.push_back({.templatePath = UI::Hall::Hall::kTemplate,
                     .opener =
                         [h] {
                             auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                             return detail != nullptr ? RefOf(detail, detail->AscendButtonPanel) : nullptr;
                         },
                     .shown = [h] { return TopMenuOf<UI::Hall::Hall>(h) != nullptr; }});
    // The ascension tab: the party's Rare knight u-0001 as the base (u-a01 stays for the
    // screens that show its detail), u-a02 and u-a03 as its materials, the preview, the show
    // and its result; then the back key closes the hall.
    auto ascension = [h]() -> UI::HallComponent::AscensionTabPanel* {
        // The hall holds a reference to the tab's panel, which is resolved against the hall's own
        // object before the component is read from it. A missing hall, object or component each
        // ends in null.
        auto* hall = TopMenuOf<UI::Hall::Hall>(h);
        Engine::SceneObject* p = hall != nullptr ? hall->AscensionTabPanel.Resolve(*hall->gameObject()) : nullptr;
        return p != nullptr ? p->GetComponent<UI::HallComponent::AscensionTabPanel>() : nullptr;
    };
    // Turns a fixed guid into the entity id that the tabs work with. The lookup is made at call
    // time, since no id can be known while the table is being built.
    auto unitEid = [h](const char* guid) {
        UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
        World::WorldFacade* world = hub != nullptr ? UI::Hall::HallEnv::Of(*hub).world : nullptr;

        // A hero that is not found gives -2 and not -1, because -1 stands for an empty slot in the
        // slots test. With -1 for both, a missing u-a02 would pass as an unfilled material slot.
        WorldEntity* e =
            world != nullptr ? ContextsExtensions::GetEntityWithWorldUnitGuid(world->Context(), guid) : nullptr;
        return e != nullptr ? e->id().Value : -2;
    };
    // Returns the touch area of a hero's icon in the ascension tab, or null when the tab, the
    // grid, the hero or the icon is missing.
    auto unitIcon = [ascension, unitEid](const char* guid) -> Engine::SceneObject* {
        UI::HallComponent::AscensionTabPanel* tab = ascension();
        if (tab == nullptr || tab->Grid() == nullptr) return nullptr;
        // The tab's list of ids and its grid are taken to run in the same order, so the position
        // in one is the index in the other. If u-a02 is third in the list, i is 2 and the icon at
        // index 2 is pressed.
        const std::vector<std::int32_t> listed = tab->ListedUnitEids();
        for (std::size_t i = 0; i < listed.size(); ++i)
            if (listed[i] == unitEid(guid))
                if (UI::Icons::UnitIcon* icon = tab->Grid()->GetUnitIcon(static_cast<std::int32_t>(i)))
                    return icon->gameObject()->Find("TouchPanel");
        return nullptr;
    };
    // Tests the whole state of the ascension tab at once: u-0001 must be the base, and the
    // materials must match the wanted ones in number and order. A null entry means an empty slot.
    auto slots = [ascension, unitEid](std::vector<const char*> want) {
        UI::HallComponent::AscensionTabPanel* tab = ascension();
        if (tab == nullptr || tab->GetBaseUnitEid() != unitEid("u-0001")) return false;
        std::vector<std::int32_t> eids;
        // Builds the expected ids in slot order. If u-a02 had the id 41, {"u-a02", nullptr} would
        // become {41, -1}, which equals the tab's list when the first slot holds that hero and the
        // second is free. The same hero in the second slot, {-1, 41}, would not match.
        for (const char* g : want) eids.push_back(g != nullptr ? unitEid(g) : -1);
        return tab->GetMaterialUnitEids() == eids;
    };
    // The base has to be picked first, since slots fails for any other base. With two nulls the
    // expected list is {-1, -1}: the base is set and neither material has been chosen.
    stops.push_back({.opener = [unitIcon] { return unitIcon("u-0001"); },
                     .shown =
                         [slots] {
                             return slots({nullptr, nullptr});
                         },
                     .label = "tour: a base hero"});
    // The half-filled state is a stop of its own, so the second material is pressed only after the
    // first is known to be in its slot.
    stops.push_back({.opener = [unitIcon] { return unitIcon("u-a02"); },
                     .shown =
                         [slots] {
                             return slots({"u-a02", nullptr});
                         },
                     .label = "tour: its first material"});
    // Shown once both materials have flown from the grid into their slots.
    stops.push_back({.templatePath = "Hall/AscensionTabPanel",
                     .opener = [unitIcon] { return unitIcon("u-a03"); },
                     .shown =
                         [slots, ascension] {
                             UI::HallComponent::AscensionTabPanel* tab = ascension();
                             // The order of the two tests matters: slots gives false when there is
                             // no tab, so the tab pointer is read only when it is valid. The ids
                             // can match while the icons are still flying, hence the wait for the
                             // animation count to reach 0.
                             return slots({"u-a02", "u-a03"}) && tab->PlacingAnimationCount() == 0;
                         }});
    stops.push_back({.templatePath = UI::Temple::UpgradeInfo::kTemplate,
                     .opener = [ascension]() -> Engine::SceneObject* {
                         // The button has no reference to resolve here, so it is found by its path
                         // below the tab's object. A change to the names in that path makes Find
                         // miss it.
                         UI::HallComponent::AscensionTabPanel* tab = ascension();
                         return tab != nullptr
                                    ? tab->gameObject()->Find("AscensionPanel/AscendButton/ButtonPanel/Touch")
                                    : nullptr;
                     },
                     .shown = [h] { return TopModalOf<UI::Temple::UpgradeInfo>(h) != nullptr; }});
    // Pressing the button in the preview starts the real ascension, which uses up u-a02 and u-a03.
    // Later stops must not count on those two heroes.
    stops.push_back({.templatePath = UI::Temple::UpgradeHost::kTemplate,
                     .opener = [h]() -> Engine::SceneObject* {
                         auto* info = TopModalOf<UI::Temple::UpgradeInfo>(h);
                         return info != nullptr ? info->gameObject()->Find("Box/AscendButton/ButtonPanel/Touch")
                                                : nullptr;
                     },
                     .shown =
                         [h] {
                             // The host screen can be on top before its show has begun. Waiting
                             // for a non-empty ShowTrigger keeps the stop from passing on that
                             // early state.
                             auto* host = TopModalOf<UI::Temple::UpgradeHost>(h);
                             return host != nullptr && !host->ShowTrigger().empty();
                         }});
    // This stop has neither an opener nor a back key: the result screen follows from the show that
    // the stop before it started, so there is nothing to press and the stop waits for the modal to
    // appear.
    stops.push_back(
        {.templatePath = UI::Temple::UpgradeCompleted::kTemplate,
         .shown = [h] { return TopModalOf<UI::Temple::UpgradeCompleted>(h) != nullptr; },
         .closer = [h]() -> Engine::SceneObject* {
             auto* done = TopModalOf<UI::Temple::UpgradeCompleted>(h);
             return done != nullptr ? done->gameObject()->Find("Box/CloseButton/ButtonPanel/Touch") : nullptr;
         },
         .left = [h] { return TopModalOf<UI::ModalUI>(h) == nullptr && TopMenuOf<UI::Hall::Hall>(h) != nullptr; }});
    // The reset tab: the royal heroes, the grown knight u-0002 chosen, the confirmation, the
    // reset playing (a press ends it) and the returned resources, closed by the back key.
    auto resetTab = [h]() -> UI::HallComponent::ResetTabPanel* {
        // Unlike the ascension lookup, this one also asks that the panel be active in the
        // hierarchy. The result is null while the panel is hidden, so a non-null result doubles as
        // proof that the tab has been switched to.
        auto* hall = TopMenuOf<UI::Hall::Hall>(h);
        Engine::SceneObject* p = hall != nullptr ? hall->ResetTabPanel.Resolve(*hall->gameObject()) : nullptr;
        return p != nullptr && p->activeInHierarchy() ? p->GetComponent<UI::HallComponent::ResetTabPanel>() : nullptr;
    };
    auto resetIcon = [resetTab, unitEid](const char* guid) -> Engine::SceneObject* {
        UI::HallComponent::ResetTabPanel* tab = resetTab();
        if (tab == nullptr || tab->Grid() == nullptr) return nullptr;
        // Works like the icon search of the ascension tab, on the reset tab's own list and grid. A
        // null result also tells that the hero is not listed, which the region filter stop uses as
        // its shown test.
        const std::vector<std::int32_t> listed = tab->ListedUnitEids();
        for (std::size_t i = 0; i < listed.size(); ++i)
            if (listed[i] == unitEid(guid))
                if (UI::Icons::UnitIcon* icon = tab->Grid()->GetUnitIcon(static_cast<std::int32_t>(i)))
                    return icon->gameObject()->Find("TouchPanel");
        return nullptr;
    };
    stops.push_back({.opener = [h]() -> Engine::SceneObject* {
                         auto* hall = TopMenuOf<UI::Hall::Hall>(h);
                         // The toggle is resolved from the hall's reference, and the press goes to
                         // the touch area below it, not to the toggle object itself.
                         Engine::SceneObject* t =
                             hall != nullptr ? hall->ResetTabToggle.Resolve(*hall->gameObject()) : nullptr;
                         return t != nullptr ? t->Find("TogglePanel/Touch") : nullptr;
                     },
                     .shown = [resetTab] { return resetTab() != nullptr && !resetTab()->ListedUnitEids().empty(); },
                     .label = "tour: the reset tab"});
    // The filter is set before the hero is chosen, and its effect is judged by its result: the
    // stop counts as shown once u-0002 has an icon in the list, which is what the next stop
    // presses.
    stops.push_back({.opener = [resetTab]() -> Engine::SceneObject* {
                         return resetTab() != nullptr ? resetTab()->gameObject()->Find("RegionFilterPanel/Toggle1")
                                                      : nullptr;
                     },
                     .shown = [resetIcon] { return resetIcon("u-0002") != nullptr; },
                     .label = "tour: the royal heroes"});
    stops.push_back({.templatePath = "Hall/ResetTabPanel",
                     .opener = [resetIcon] { return resetIcon("u-0002"); },
                     .shown =
                         [h, resetTab, unitEid] {
                             // The comparison is made with the hero's own id, so another hero
                             // chosen by mistake does not pass. The check for the tab comes before
                             // the two calls that read from it.
                             return Settled(h) && resetTab() != nullptr &&
                                    resetTab()->GetTargetUnitEid() == unitEid("u-0002");
                         }});
    // The confirmation stays open, since the next stop presses the button inside it. The popup
    // type is shared with the temple's reset, which opens it from a different template.
    stops.push_back({.templatePath = UI::Temple::InitMaterialPopup::kHallTemplate,
                     .opener = [resetTab]() -> Engine::SceneObject* {
                         return resetTab() != nullptr
                                    ? resetTab()->gameObject()->Find("ResetPanel/ResetButton/ButtonPanel/Touch")
                                    : nullptr;
                     },
                     .shown = [h] { return Settled(h) && TopModalOf<UI::Temple::InitMaterialPopup>(h) != nullptr; }});
    stops.push_back(
        {.templatePath = UI::HallComponent::ResetAnimationBoard::kTemplate,
         .opener = [h]() -> Engine::SceneObject* {
             auto* popup = TopModalOf<UI::Temple::InitMaterialPopup>(h);
             return popup != nullptr ? popup->gameObject()->Find("Box/ResetButton/ButtonPanel/Touch") : nullptr;
         },
         .shown =
             [resetTab] {
                 // The animation is not a modal but a board owned by the tab, so it is recognised
                 // by the board's object being active. The board may not exist yet, hence the null
                 // check before that.
                 UI::HallComponent::ResetTabPanel* tab = resetTab();
                 return tab != nullptr && tab->Board() != nullptr && tab->Board()->gameObject()->activeSelf();
             },
         .closer = [resetTab]() -> Engine::SceneObject* {
             // The board's touch area ends the animation early. Its end is then told by the popup
             // with the returned resources, which becomes the top modal.
             UI::HallComponent::ResetTabPanel* tab = resetTab();
             return tab != nullptr && tab->Board() != nullptr ? tab->Board()->gameObject()->Find("Touch") : nullptr;
         },
         .left = [h] { return TopModalOf<UI::CommonValuPopup>(h) != nullptr; }});
    // Here the back key is the way in and not the way out: the stop's shown test describes the
    // hall that appears once the popup has closed.
    stops.push_back(
        {.openByBackKey = true,
         .shown = [h] { return TopModalOf<UI::ModalUI>(h) == nullptr && TopMenuOf<UI::Hall::Hall>(h) != nullptr; },
         .label = "tour: the returned resources closed"});
    // The decomposition tab: the easy select, the growth question (u-d02 is level 3) and the
    // confirmation with the returned resources, cancelled (the heroes stay for later stops).
    auto decompositionTab = [h]() -> UI::HallComponent::DecompositionTabPanel* {
        // The same lookup as for the reset tab, including the test for an active panel, so that it
        // gives null until the decomposition tab is the one on view.
        auto* hall = TopMenuOf<UI::Hall::Hall>(h);
        Engine::SceneObject* p = hall != nullptr ? hall->DecompositionTabPanel.Resolve(*hall->gameObject()) : nullptr;
        return p != nullptr && p->activeInHierarchy() ? p->GetComponent<UI::HallComponent::DecompositionTabPanel>()
                                                      : nullptr;
    };
    stops.push_back({.opener = [h]() -> Engine::SceneObject* {
                         auto* hall = TopMenuOf<UI::Hall::Hall>(h);
                         Engine::SceneObject* t =
                             hall != nullptr ? hall->DecompositionTabToggle.Resolve(*hall->gameObject()) : nullptr;
                         return t != nullptr ? t->Find("TogglePanel/Touch") : nullptr;
                     },
                     .shown =
                         [decompositionTab] {
                             // An empty list is not accepted, because the easy select that follows
                             // needs heroes to choose from.
                             return decompositionTab() != nullptr && !decompositionTab()->ListedUnitEids().empty();
                         },
                     .label = "tour: the decomposition tab"});
    stops.push_back(
        {.templatePath = "Hall/DecompositionTabPanel",
         .opener = [decompositionTab]() -> Engine::SceneObject* {
             return decompositionTab() != nullptr
                        ? decompositionTab()->gameObject()->Find("DecomposePanel/EasySelectButton/ButtonPanel/Touch")
                        : nullptr;
         },
         .shown =
             [h, decompositionTab] {
                 // The press is judged by what it chose: at least one target must be set. Which
                 // heroes were picked is not checked, so the stop does not depend on the rule
                 // behind the easy select.
                 return Settled(h) && decompositionTab() != nullptr && !decompositionTab()->TargetUnitEids().empty();
             }});
    // The decompose button leads to a question first and not straight to the confirmation, since a
    // grown hero is among the targets. The question is left open for the next stop to answer.
    stops.push_back({.opener = [decompositionTab]() -> Engine::SceneObject* {
                         return decompositionTab() != nullptr ? decompositionTab()->gameObject()->Find(
                                                                    "DecomposePanel/DecomposeButton/ButtonPanel/Touch")
                                                              : nullptr;
                     },
                     .shown = [h] { return Settled(h) && TopModalOf<UI::MsgPopup>(h) != nullptr; },
                     .label = "tour: the growth question"});
    stops.push_back(
        {.templatePath = UI::ConfirmUnitDecompositionPopup::kTemplate,
         .opener = [h]() -> Engine::SceneObject* {
             // Answering OK replaces the question with the confirmation. The button is a field of
             // the popup, so its object is taken from that field instead of a path.
             auto* popup = TopModalOf<UI::MsgPopup>(h);
             return popup != nullptr ? ButtonObject(popup->_okButton) : nullptr;
         },
         .shown = [h] { return Settled(h) && TopModalOf<UI::ConfirmUnitDecompositionPopup>(h) != nullptr; },
         .closer = [h]() -> Engine::SceneObject* {
             // The close button is pressed and not the one that confirms, so the chosen heroes are
             // kept. Confirming here would remove heroes from the inventory that the rest of the
             // tour walks through.
             auto* popup = TopModalOf<UI::ConfirmUnitDecompositionPopup>(h);
             return popup != nullptr ? popup->gameObject()->Find("Box/CloseButton/ButtonPanel/Touch") : nullptr;
         },
         .left = [h] { return TopModalOf<UI::ModalUI>(h) == nullptr && TopMenuOf<UI::Hall::Hall>(h) != nullptr; }});
    // The soul extraction tab: the legendary u-l01 chosen, the odds of its souls (closed by
    // the back key), the confirmation and the extraction playing to the soul's detail,
    // closed by the back key.
    auto soulTab = [h]() -> UI::HallComponent::SoulExtractionTabPanel* {
        // Follows the pattern of the two tabs before it: resolve the panel from the hall, accept
        // it only while it is active, then read its component.
        auto* hall = TopMenuOf<UI::Hall::Hall>(h);
        Engine::SceneObject* p = hall != nullptr ? hall->SoulExtractionTabPanel.Resolve(*hall->gameObject()) : nullptr;
        return p != nullptr && p->activeInHierarchy() ? p->GetComponent<UI::HallComponent::SoulExtractionTabPanel>()
                                                      : nullptr;
    };
    auto soulIcon = [soulTab, unitEid](const char* guid) -> Engine::SceneObject* {
        // The third icon search of this kind, on the soul tab's list and grid. It serves both as
        // the test that the legendary hero is listed and as the object to press.
        UI::HallComponent::SoulExtractionTabPanel* tab = soulTab();
        if (tab == nullptr || tab->Grid() == nullptr) return nullptr;
        const std::vector<std::int32_t> listed = tab->ListedUnitEids();
        for (std::size_t i = 0; i < listed.size(); ++i)
            if (listed[i] == unitEid(guid))
                if (UI::Icons::UnitIcon* icon = tab->Grid()->GetUnitIcon(static_cast<std::int32_t>(i)))
                    return icon->gameObject()->Find("TouchPanel");
        return nullptr;
    };
    // Returns a function and not an object, since the tab does not exist while the table is being
    // filled. The path is kept as a bare pointer, so it must outlive the table, as the string
    // literals passed here do.
    auto soulPart = [soulTab](const char* path) {
        return [soulTab, path]() -> Engine::SceneObject* {
            return soulTab() != nullptr ? soulTab()->gameObject()->Find(path) : nullptr;
        };
    };
    stops.push_back({.opener = [h]() -> Engine::SceneObject* {
                         auto* hall = TopMenuOf<UI::Hall::Hall>(h);
                         Engine::SceneObject* t =
                             hall != nullptr ? hall->SoulExtractionTabToggle.Resolve(*hall->gameObject()) : nullptr;
                         return t != nullptr ? t->Find("TogglePanel/Touch") : nullptr;
                     },
                     .shown = [soulIcon] { return soulIcon("u-l01") != nullptr; },
                     .label = "tour: the soul extraction tab"});
    // Choosing the hero comes before the odds and the extraction, both of which are opened from
    // this tab with u-l01 as its target.
    stops.push_back({.templatePath = "Hall/SoulExtractionTabPanel",
                     .opener = [soulIcon] { return soulIcon("u-l01"); },
                     .shown =
                         [h, soulTab, unitEid] {
                             return Settled(h) && soulTab() != nullptr &&
                                    soulTab()->GetTargetUnitEid() == unitEid("u-l01");
                         }});
    // The odds are visited before the extraction because they leave the tab as it was: the back
    // key closes the popup, and the left test asks for the bare hall again.
    stops.push_back(
        {.templatePath = UI::AscensionProbabilityPopup::kTemplate,
         .opener = soulPart("GuideButton/ButtonPanel/Touch"),
         .shown = [h] { return Settled(h) && TopModalOf<UI::AscensionProbabilityPopup>(h) != nullptr; },
         .closeByBackKey = true,
         .left = [h] { return TopModalOf<UI::ModalUI>(h) == nullptr && TopMenuOf<UI::Hall::Hall>(h) != nullptr; }});
    // No way out is given, as this confirmation is accepted by the next stop. Closing it here
    // would leave that stop without a button to press.
    stops.push_back({.templatePath = UI::ConfirmSoulExtractionPopup::kTemplate,
                     .opener = soulPart("ExtractPanel/ExtractButton/ButtonPanel/Touch"),
                     .shown = [h] { return Settled(h) && TopModalOf<UI::ConfirmSoulExtractionPopup>(h) != nullptr; }});
    stops.push_back(
        {.templatePath = UI::HallComponent::SoulExtractionAnimationBoard::kTemplate,
         .opener = [h]() -> Engine::SceneObject* {
             auto* popup = TopModalOf<UI::ConfirmSoulExtractionPopup>(h);
             return popup != nullptr ? popup->gameObject()->Find("Box/ExtractButton/ButtonPanel/Touch") : nullptr;
         },
         .shown =
             [soulTab] {
                 // As with the reset, the playing board belongs to the tab and is known by its
                 // object being active. No closer is set, so the animation is left to run to its
                 // end.
                 UI::HallComponent::SoulExtractionTabPanel* tab = soulTab();
                 return tab != nullptr && tab->Board() != nullptr && tab->Board()->gameObject()->activeSelf();
             },
         .left =
             [h] {
                 // The end of the extraction is told by the soul's detail being the top modal. The
                 // hub's top modal is read directly and its object is asked for the popup's
                 // component, so the hub and the modal both need a null check first.
                 UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
                 return hub != nullptr && hub->TopModal() != nullptr &&
                        hub->TopModal()->gameObject()->GetComponent<UI::SideMenu::UInventorySoulDetailInfoPopup>() !=
                            nullptr;
             }});
    stops.push_back(
        {.openByBackKey = true,
         .shown = [h] { return TopModalOf<UI::ModalUI>(h) == nullptr && TopMenuOf<UI::Hall::Hall>(h) != nullptr; },
         .label = "tour: the soul's detail closed"});
    // The temple from the hall's header: the ascend board with the knight u-a01 chosen as the
    // base in the base select (the hall's ascension took the knights that would be its
    // materials, so the slots show their grey samples), then the reset board with a grown hero
    // chosen and its confirmation, left by the back key; the back key then leaves the temple.
    auto temple = [h] { return TopMenuOf<UI::Temple::Temple>(h); };
    // The temple's counterpart of soulPart: it binds a path now and searches below the temple when
    // the press is due. The rule for the path's lifetime is the same.
    auto templePart = [temple](const char* path) {
        return [temple, path]() -> Engine::SceneObject* {
            return temple() != nullptr ? temple()->gameObject()->Find(path) : nullptr;
        };
    };
    // One card selection type serves both the ascend board and the reset board, so this lookup and
    // the helpers built on it are used for both.
    auto baseSelect = [h] { return TopModalOf<UI::Temple::UpgradeBaseCardSelect>(h); };
    auto selectCard = [baseSelect](const char* guid) {
        return [baseSelect, guid]() -> Engine::SceneObject* {
            UI::Temple::UpgradeBaseCardSelect* select = baseSelect();
            if (select == nullptr || select->Grid() == nullptr) return nullptr;
            for (UI::UnitCard::UnitCard* card : select->Grid()->GetUnitCards()) {
                WorldEntity* e = card->GetUnitEntity();
                // A null guid accepts the first card, even one without an entity, because the test
                // stops at its first half. With "u-a01" the search goes on until a card carries
                // that guid. An empty grid gives null either way.
                if (guid == nullptr || (e != nullptr && e->hasWorldUnitGuid() && e->worldUnitGuid().Value == guid))
                    return card->gameObject();
            }
            return nullptr;
        };
    };
    // Unlike templePart, this searches at once and returns the object, because it is called from
    // inside shown tests that already run at the right time.
    auto board = [temple](const char* path) {
        Engine::SceneObject* o = temple() != nullptr ? temple()->gameObject()->Find(path) : nullptr;
        return o;
    };
    stops.push_back(
        {.templatePath = UI::Temple::Temple::kTemplate,
         .opener = [h]() -> Engine::SceneObject* {
             auto* hall = TopMenuOf<UI::Hall::Hall>(h);
             return hall != nullptr ? hall->gameObject()->Find("Header/TempleButton/ButtonPanel/Touch") : nullptr;
         },
         .shown = [h, temple] { return Settled(h) && temple() != nullptr && temple()->ShownBoard() == 0; }});
    // The card selection's OK button, and whether a card is chosen in it.
    auto selectionOK = [baseSelect]() -> Engine::SceneObject* {
        return baseSelect() != nullptr ? baseSelect()->gameObject()->Find("Box/OKButton/ButtonPanel/Touch") : nullptr;
    };
    // Ids from 0 upwards count as a chosen hero and negative ones as none. It does not tell which
    // hero was chosen; that rests on the card that selectCard returned.
    auto cardChosen = [baseSelect] { return baseSelect() != nullptr && baseSelect()->SelectedUnitEid >= 0; };
    stops.push_back({.templatePath = UI::Temple::UpgradeBaseCardSelect::kTemplate,
                     .opener = templePart("Boards/AscendBoard/BaseCardSlot/ButtonPanel/Touch"),
                     .shown = [h, baseSelect] {
                         return Settled(h) && baseSelect() != nullptr && !baseSelect()->Grid()->GetUnitCards().empty();
                     }});
    stops.push_back({.opener = selectCard("u-a01"), .shown = cardChosen, .label = "tour: temple: a base"});
    // The OK button is what hands the choice to the board. The stop therefore waits for the
    // selection to close and for the board itself to hold a base, not just for a marked card.
    stops.push_back({.templatePath = "Temple/AscendBoard", .opener = selectionOK, .shown = [h, board] {
                         Engine::SceneObject* b = board("Boards/AscendBoard");
                         auto* ascend = b != nullptr ? b->GetComponent<UI::Temple::AscendBoard>() : nullptr;
                         return Settled(h) && TopModalOf<UI::ModalUI>(h) == nullptr && ascend != nullptr &&
                                ascend->BaseUnitEid() >= 0;
                     }});
    stops.push_back({.opener = templePart("Tabs/ResetTabButton/ButtonPanel/Touch"),
                     .shown = [temple] { return temple() != nullptr && temple()->ShownBoard() == 1; },
                     .label = "tour: temple: the reset board"});
    // Opens the same selection type from the reset board's slot. The earlier selection was closed
    // by its OK button, so the cards found here are those offered for a reset.
    stops.push_back({.opener = templePart("Boards/ResetBoard/TargetCardSlot/ButtonPanel/Touch"),
                     .shown =
                         [h, baseSelect] {
                             return Settled(h) && baseSelect() != nullptr &&
                                    !baseSelect()->Grid()->GetUnitCards().empty();
                         },
                     .label = "tour: temple: the heroes to reset"});
    // Any offered hero will do here, so the first card is taken instead of a fixed guid. This
    // keeps the stop working whichever heroes the earlier stops have left to reset.
    stops.push_back({.opener = selectCard(nullptr), .shown = cardChosen, .label = "tour: temple: a hero to reset"});
    stops.push_back({.templatePath = "Temple/ResetBoard", .opener = selectionOK, .shown = [h, board] {
                         Engine::SceneObject* b = board("Boards/ResetBoard");
                         auto* reset = b != nullptr ? b->GetComponent<UI::Temple::ResetBoard>() : nullptr;
                         return Settled(h) && TopModalOf<UI::ModalUI>(h) == nullptr && reset != nullptr &&
                                reset->TargetUnitEid() >= 0;
                     }});
    // The back key is used in place of the popup's reset button, so this stop shows the
    // confirmation without going on to the reset, unlike the one in the hall.
    stops.push_back({.templatePath = UI::Temple::ResetBoard::kConfirmTemplate,
                     .opener = templePart("Boards/ResetBoard/ResetButton/ButtonPanel/Touch"),
                     .shown = [h] { return Settled(h) && TopModalOf<UI::Temple::InitMaterialPopup>(h) != nullptr; },
                     .closeByBackKey = true,
                     .left = [h, temple] { return TopModalOf<UI::ModalUI>(h) == nullptr && temple() != nullptr; }});
    // From here on the screens are left in the reverse of the order in which they were opened: the
    // temple to the hall, the hall to the detail, the detail to the inventory. A back key press
    // too many or too few would put the later stops on the wrong screen.
    stops.push_back(
        {.openByBackKey = true,
         .shown = [h] { return TopModalOf<UI::ModalUI>(h) == nullptr && TopMenuOf<UI::Hall::Hall>(h) != nullptr; },
         .label = "tour: the temple closed"});
    stops.push_back({.openByBackKey = true,
                     .shown = [h] { return TopMenuOf<UI::Unit::UnitDetailInfo>(h) != nullptr; },
                     .label = "tour: the hall closed"});
    stops.push_back(
        {.opener =
             [h] {
                 // The detail was opened to reach the hall and has been lying beneath it since.
                 // Its own close button is pressed, as for the first hero.
                 auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                 return detail != nullptr ? RefOf(detail, detail->CloseButton) : nullptr;
             },
         .shown = [h, inventoryShown] { return TopMenuOf<UI::Unit::UnitDetailInfo>(h) == nullptr && inventoryShown(); },
         .label = "tour: back to the hero inventory"});
    {
        // The unit detail's own popups, over the knight's detail from its card: the hashtag
        // popup, the base info and the grade popups from the header; each left by the back
        // key, then the detail closed.
        auto knightCard = [inventory]() -> Engine::SceneObject* {
            // The same search by guid as upperKnightCard, for u-a01. That hero must still be in
            // the inventory, which is why the hall's ascension uses u-0001 as its base.
            UI::Boutique::BoutiqueInventory* inv = inventory();
            if (inv == nullptr || inv->Grid() == nullptr ||
                inv->gameObject()->GetComponent<Engine::Canvas>() == nullptr)
                return nullptr;
            for (UI::UnitCard::UnitCard* card : inv->Grid()->GetUnitCards()) {
                WorldEntity* e = card->GetUnitEntity();
                if (e != nullptr && e->hasWorldUnitGuid() && e->worldUnitGuid().Value == "u-a01")
                    return card->gameObject();
            }
            return nullptr;
        };
        // Serves as the shown test of the detail and as the left test of its three popups. It asks
        // for a detail with a hero set, no modal on top and a screen at rest, but not for a
        // certain guid; that the hero is u-a01 follows from the card pressed.
        auto knightShown = [h] {
            auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
            UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
            return detail != nullptr && detail->GetUnitEid() >= 0 && hub != nullptr && hub->TopModal() == nullptr &&
                   Settled(h);
        };
        stops.push_back({.opener = knightCard, .shown = knightShown, .label = "tour: unit: the knight's detail"});
        // Takes a pointer to a member instead of a path, so one helper covers every button that
        // the detail holds as a reference. For &UnitDetailInfo::HashTagButton, the returned
        // function finds the open detail, reads its HashTagButton and resolves it against that
        // detail.
        auto detailPart = [h](Engine::ObjectRef UI::Unit::UnitDetailInfo::*ref) {
            return [h, ref]() -> Engine::SceneObject* {
                auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                return detail != nullptr ? RefOf(detail, detail->*ref) : nullptr;
            };
        };
        // The three popups are independent, so their order could change. What matters is that each
        // is left through knightShown, which makes sure that the detail is uncovered before the
        // next header button is pressed.
        stops.push_back({.templatePath = "Boutique/Hashtag",
                         .opener = detailPart(&UI::Unit::UnitDetailInfo::HashTagButton),
                         .shown = [h] { return TopModalOf<UI::Unit::HashtagInfoPopup>(h) != nullptr && Settled(h); },
                         .closeByBackKey = true,
                         .left = knightShown});
        stops.push_back({.templatePath = "Common/Unit/UnitBaseInfo",
                         .opener = detailPart(&UI::Unit::UnitDetailInfo::BaseInfoButton),
                         .shown = [h] { return TopModalOf<UI::Unit::UnitBaseInfo>(h) != nullptr && Settled(h); },
                         .closeByBackKey = true,
                         .left = knightShown});
        stops.push_back(
            {.templatePath = "Common/Unit/UnitBaseInfoGradePopup",
             .opener = detailPart(&UI::Unit::UnitDetailInfo::GradeInfoButton),
             .shown = [h] { return TopModalOf<UI::Unit::UnitBaseInfoGradePopup>(h) != nullptr && Settled(h); },
             .closeByBackKey = true,
             .left = knightShown});
        // The close button goes through the same helper as the popups' buttons. As before, the
        // check that the detail menu is gone is added to inventoryShown, which does not cover it.
        stops.push_back(
            {.opener = detailPart(&UI::Unit::UnitDetailInfo::CloseButton),
             .shown =
                 [h, inventoryShown] { return TopMenuOf<UI::Unit::UnitDetailInfo>(h) == nullptr && inventoryShown(); },
             .label = "tour: unit: back to the hero inventory"});
    }
    // The main tab is selected again (the shared button block may swallow the first press).
    auto mainTabShown = [h, lobbyShown] {
        UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
        UI::IMainTabBar* bar = hub != nullptr ? hub->GetMainTabToggleBar() : nullptr;
        return bar != nullptr && bar->GetSelectedIndex() == UI::MainTabIndex::MAIN && lobbyShown();
    };
    // Ends the hero stops where the bottom menu's units tab was first pressed, so that stops added
    // to the table afterwards can start from the lobby.
    stops.push_back({.opener = [tabButton] { return tabButton("Main"); }, .shown = mainTabShown});
}

}  // namespace App::Tour
