// The tour's stops of the village hub and the train station.
#include "TourKit.h"

#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/hall/Hall.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGacha.h"
#include "game/world/WorldUnlocks.h"
#include "game/ui/hall/TempleBoards.h"
#include "game/ui/hall/TempleUpgrade.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/village/PickupSelectPopup.h"
#include "game/ui/village/RegionChangePopups.h"
#include "game/ui/village/TrainStation.h"
#include "game/ui/village/TrainStationGacha.h"
#include "game/ui/village/VillageUI.h"
#include "game/ui/library/ItemCollectBooks.h"
#include "game/ui/library/StoryBooks.h"
#include "game/ui/library/UnitCollectBook.h"
#include "game/ui/library/VillageLibrary.h"
#include "game/base/gamedata/UnitRecords.h"
#include "platform/engine/Controls.h"
#include "platform/engine/SceneObject.h"

namespace App::Tour {

// Appends stops to the tour's table, in the order in which they must run, from the village tab
// through the library and the train station back to the main tab. Nothing is pressed while this
// runs: it stores lambdas that find the object to press, tell whether the wanted screen is up, and
// tell whether it was left. Most openers look on the screen that the stop before them left open,
// so moving or removing one stop breaks those after it. Three shared values carry facts between
// stops: whether the ten pull is unpaid, which region was opened, and whether the region pull is
// unpaid.
void VillageStops(TourTable& stops, const TourHost& h) {
    // The lambdas here capture by value, h included, because the table keeps them after this
    // function has returned; a reference to a parameter or a local would dangle by then.
    auto lobbyShown = LobbyShownOf(h);
    // The village: the hub from the bottom menu's village tab, its buildings shown by their
    // states; the main tab's button goes back.
    auto tabButton = [h](const std::string& tab) { return TabToggle(h, tab); };
    // Looks the village up again at each call in place of keeping a pointer, so the stops can be
    // built before the village exists. Its users handle null as "not there yet".
    auto village = [h] { return VillageOf(h); };
    auto villageShown = [h] { return VillageShown(h); };
    // This stop has no closer: the village stays open under the library and station stops, and the
    // tour goes out of it by the main tab at the end.
    stops.push_back({.templatePath = UI::Village::VillageUI::kTemplate,
                     .opener = [tabButton] { return tabButton("Village"); },
                     .shown = villageShown});
    {
        // The library from its building (the fixture account has opened it), its
        // general tab, the main-stream book's chapters (left by the back key), the collection
        // book's unit catalogue and a hero's detail popup; the back key leaves each in turn.
        using UI::VillageLibrary::VillageLibrary;
        auto building = [village]() -> Engine::SceneObject* {
            UI::Village::VillageUI* v = village();
            return v != nullptr ? v->BuildingButton(GameEnums::VillageBuildings::village_library) : nullptr;
        };
        // Finding the component does not mean that the library is on screen; libraryShown tests
        // that separately through the canvas and the active flags.
        auto library = [village]() -> VillageLibrary* {
            UI::Village::VillageUI* v = village();
            return v != nullptr ? v->gameObject()->GetComponentInChildren<VillageLibrary>(true) : nullptr;
        };
        // True when the general tab is up with at least one book cell in its grid and the book
        // itself is closed. The closed book matters because the chapter stop also uses this as its
        // test for having left: with the book still open it stays false, even though the tab
        // behind it is filled.
        auto libraryShown = [h, library] {
            VillageLibrary* l = library();
            const auto* canvas = l != nullptr ? l->gameObject()->GetComponent<Engine::Canvas>() : nullptr;
            return canvas != nullptr && canvas->enabled && l->gameObject()->activeInHierarchy() &&
                   l->Tab() != nullptr && l->Tab()->gameObject()->activeSelf() && l->Tab()->Grid() != nullptr &&
                   !l->Tab()->Grid()->GetAllStoryBookCell().empty() && !l->Book()->gameObject()->activeSelf() &&
                   Settled(h);
        };
        stops.push_back({.templatePath = VillageLibrary::kTemplate, .opener = building, .shown = libraryShown});
        // Finds a book's button by its id and not by its place in the grid, so a change in the
        // order of books does no harm. Gives null while the library, tab or grid is missing, or
        // when no cell has the id.
        auto cover = [library](const std::string& id) -> Engine::SceneObject* {
            VillageLibrary* l = library();
            if (l == nullptr || l->Tab() == nullptr || l->Tab()->Grid() == nullptr) return nullptr;
            for (const auto& [index, cell] : l->Tab()->Grid()->GetAllStoryBookCell())
                if (cell->StoryBookID() == id) return RefOf(cell, cell->Button);
            return nullptr;
        };
        // An open book is not enough here: its chapter rows must exist too, or the stop would
        // count as shown on an empty page.
        stops.push_back({.templatePath = UI::VillageLibrary::StoryBookChapterRow::kTemplate,
                         .opener = [cover] { return cover("SB_MAINSTREAM"); },
                         .shown =
                             [h, library] {
                                 VillageLibrary* l = library();
                                 return l != nullptr && l->Book()->gameObject()->activeSelf() &&
                                        !l->Book()->Rows().empty() && Settled(h);
                             },
                         .closeByBackKey = true,
                         .left = libraryShown});
        // Reaches parts of the library by their path under its object. The paths are plain strings
        // tied to the object names in the template, so renaming an object there makes the opener
        // return nothing without any compile error.
        auto below = [library](const char* path) -> Engine::SceneObject* {
            VillageLibrary* l = library();
            return l != nullptr ? l->gameObject()->Find(path) : nullptr;
        };
        // Builds a test for one view of the collection book; the type is bound now, the library is
        // asked when the test is called. It does not wait for the screen to settle, so stops that
        // need that add Settled or use settledView.
        auto viewOpen = [library](UI::CollectBook::ECollectBookType type) {
            return [library, type] {
                VillageLibrary* l = library();
                return l != nullptr && l->CollectBookManager().NowOpenedCollectBookType() == type;
            };
        };
        using UI::CollectBook::ECollectBookType;
        // The tab button is a reference held by the library, so RefOf resolves it against that
        // component. From here on the stops follow the view type that the collection book manager
        // reports.
        stops.push_back({.opener = [library]() -> Engine::SceneObject* {
                             VillageLibrary* l = library();
                             return l != nullptr ? RefOf(l, l->CollectBookTabButton) : nullptr;
                         },
                         .shown = viewOpen(ECollectBookType::COLLECT_BOOK_MAIN_ENTRY),
                         .label = "tour: library: the collection book"});
        // viewOpen returns a lambda, hence the second pair of parentheses that calls it. The
        // catalogue is left open, because the next stop picks a card out of its grid.
        stops.push_back(
            {.templatePath = UI::CollectBook::UICollectBookUnitCardSlot::kTemplate,
             .opener = [below] { return below("CollectBook/CollectBookList/Unit"); },
             .shown = [h, viewOpen] { return viewOpen(ECollectBookType::UNIT_COLLECT_BOOK)() && Settled(h); }});
        // Chooses the card by its family and not by its position, and looks just at the slots the
        // grid lists as viewing. With no KNIGHT card among them there is nothing to press.
        stops.push_back({.opener = [below]() -> Engine::SceneObject* {
                             Engine::SceneObject* grid = below("CollectBook/UnitCollectBook/Scroll/Viewport/Grid");
                             auto* g = grid != nullptr
                                           ? grid->GetComponent<UI::CollectBook::UICollectBookUnitCardSlotGrid>()
                                           : nullptr;
                             if (g == nullptr) return nullptr;
                             // A slot may have no card, and a card may have no tree info; both are
                             // tested before the family is read, so such slots are passed over.
                             // The first match wins.
                             for (auto* slot : g->ViewingSlots())
                                 if (slot->GetUnitCard() != nullptr && slot->GetUnitCard()->UnitTreeInfo() != nullptr &&
                                     slot->GetUnitCard()->UnitTreeInfo()->family == "KNIGHT")
                                     return slot->GetUnitCard()->gameObject();
                             return nullptr;
                         },
                         .shown = viewOpen(ECollectBookType::UNIT_COLLECT_BOOK_TREE),
                         .label = "tour: library: the knights"});
        // The detail is a modal popup, so it is recognised by its type on top of the modals and
        // not by a view type. The opener's path leads to the first slot of the tree opened by the
        // stop before.
        stops.push_back(
            {.templatePath = UI::CollectBook::UICollectBookUnitTree::kDetailPopup,
             .opener =
                 [below] { return below("CollectBook/UnitCollectBookTree/TreeScroll/Viewport/Content/Slot1/Touch"); },
             .shown =
                 [h] {
                     return TopModalOf<UI::CollectBook::UICollectBookUnitCardDetailInfoPopup>(h) != nullptr &&
                            Settled(h);
                 },
             .closeByBackKey = true,
             .left = viewOpen(ECollectBookType::UNIT_COLLECT_BOOK_TREE)});
        // Two presses of the back key climb out one level at a time: from the tree to the unit
        // catalogue, then from there to the main entry. Each level has its own stop, so the second
        // press waits until the first has taken effect.
        stops.push_back({.openByBackKey = true,
                         .shown = viewOpen(ECollectBookType::UNIT_COLLECT_BOOK),
                         .label = "tour: library: back to the heroes"});
        stops.push_back({.openByBackKey = true,
                         .shown = viewOpen(ECollectBookType::COLLECT_BOOK_MAIN_ENTRY),
                         .label = "tour: library: back to the collection book"});
        // The gear, relic and monster catalogues, each with the detail of its first card.
        using namespace UI::CollectBook;
        // Builds an opener for the first card of an item grid. It keeps the pointer to the path
        // and not a copy of the text, so callers must pass a string that lives as long as the
        // stops, as the literals below do.
        auto firstCard = [below](const char* gridPath) {
            return [below, gridPath]() -> Engine::SceneObject* {
                Engine::SceneObject* grid = below(gridPath);
                auto* g = grid != nullptr ? grid->GetComponent<UICollectBookItemCardSlotGrid>() : nullptr;
                // The emptiness test must come before front(), which is undefined on an empty
                // list. A grid that has no slots yet gives null, the same answer as a missing
                // grid.
                return g != nullptr && !g->ViewingSlots().empty() ? g->ViewingSlots().front()->gameObject() : nullptr;
            };
        };
        // Joins the view test with Settled. The view is asked first, so Settled is consulted just
        // when the right view is open. The same test serves as shown for a catalogue and as left
        // for the detail popup over it.
        auto settledView = [h, viewOpen](ECollectBookType type) {
            return [h, open = viewOpen(type)] { return open() && Settled(h); };
        };
        // Gear has one level more than the other catalogues: main entry, gear entry, then the list
        // behind DefenseType. That is why two back stops follow it, while relics and monsters,
        // opened straight from the main entry, need one.
        stops.push_back({.opener = [below] { return below("CollectBook/CollectBookList/Equipment"); },
                         .shown = settledView(ECollectBookType::GEAR_COLLECT_ENTRY),
                         .label = "tour: library: the gear entry"});
        stops.push_back({.templatePath = UICollectBookItemCardSlot::kTemplate,
                         .opener = [below] { return below("CollectBook/EquipmentCollectBookList/DefenseType"); },
                         .shown = settledView(ECollectBookType::GEAR_COLLECT_BOOK)});
        // The template path, the grid path, the popup type and the view in left must all belong to
        // the same catalogue. The relic and monster stops below repeat this pattern with their own
        // four values.
        stops.push_back(
            {.templatePath = UICollectBookGear::PATH_GEAR_CARD_DETAIL_INFO_POPUP,
             .opener = firstCard("CollectBook/EquipmentCollectBook/Scroll/Viewport/Grid"),
             .shown = [h] { return TopModalOf<UICollectBookGearDetailInfoPopup>(h) != nullptr && Settled(h); },
             .closeByBackKey = true,
             .left = settledView(ECollectBookType::GEAR_COLLECT_BOOK)});
        stops.push_back({.openByBackKey = true,
                         .shown = viewOpen(ECollectBookType::GEAR_COLLECT_ENTRY),
                         .label = "tour: library: back to the gear entry"});
        stops.push_back({.openByBackKey = true,
                         .shown = viewOpen(ECollectBookType::COLLECT_BOOK_MAIN_ENTRY),
                         .label = "tour: library: back from the gear"});
        stops.push_back({.opener = [below] { return below("CollectBook/CollectBookList/Relic"); },
                         .shown = settledView(ECollectBookType::RELIC_COLLECT_BOOK),
                         .label = "tour: library: the relics"});
        stops.push_back(
            {.templatePath = UICollectBookRelic::PATH_RELIC_CARD_DETAIL_INFO_POPUP,
             .opener = firstCard("CollectBook/RelicCollectBook/Scroll/Viewport/Grid"),
             .shown = [h] { return TopModalOf<UICollectBookRelicDetailInfoPopup>(h) != nullptr && Settled(h); },
             .closeByBackKey = true,
             .left = settledView(ECollectBookType::RELIC_COLLECT_BOOK)});
        // Back at the main entry, whose list holds the button that the monster stop presses next.
        stops.push_back({.openByBackKey = true,
                         .shown = viewOpen(ECollectBookType::COLLECT_BOOK_MAIN_ENTRY),
                         .label = "tour: library: back from the relics"});
        stops.push_back({.opener = [below] { return below("CollectBook/CollectBookList/Monster"); },
                         .shown = settledView(ECollectBookType::MONSTER_COLLECT_BOOK),
                         .label = "tour: library: the monsters"});
        stops.push_back(
            {.templatePath = UICollectBookMonster::PATH_MONSTER_CARD_DETAIL_INFO_POPUP,
             .opener = firstCard("CollectBook/MonsterCollectBook/Scroll/Viewport/Grid"),
             .shown = [h] { return TopModalOf<UICollectBookMonsterCardDetailPopup>(h) != nullptr && Settled(h); },
             .closeByBackKey = true,
             .left = settledView(ECollectBookType::MONSTER_COLLECT_BOOK)});
        stops.push_back({.openByBackKey = true,
                         .shown = viewOpen(ECollectBookType::COLLECT_BOOK_MAIN_ENTRY),
                         .label = "tour: library: back from the monsters"});
        // From the main entry of the collection book one back press is expected to end in the
        // village itself, not on the library's general tab. The station's building is looked up
        // there next.
        stops.push_back({.openByBackKey = true, .shown = villageShown, .label = "tour: library: back to the village"});
    }
    // The train station from its building, on the normal train with the platform empty.
    using namespace UI::Village::TrainStation;
    auto station = [h] { return TopMenuOf<TrainStation>(h); };
    // The station at rest: the platform is empty and no modal is on top. The modal test lets this
    // serve as the left condition of the popups opened over the station. An unset h.hub is not
    // called; it gives a null hub, and the answer is false.
    auto stationShown = [h, station] {
        TrainStation* s = station();
        UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
        return s != nullptr && s->Platform() != nullptr &&
               s->Platform()->GetState() == TrainStationAnimatorState::EmptyPlatform && hub != nullptr &&
               hub->TopModal() == nullptr && Settled(h);
    };
    // Also has no closer: the station stays open through the pulls and train changes below, until
    // the back key leaves it near the end.
    stops.push_back({.templatePath = TrainStation::kTemplate,
                     .opener = [village]() -> Engine::SceneObject* {
                         UI::Village::VillageUI* v = village();
                         return v != nullptr ? v->BuildingButton(GameEnums::VillageBuildings::station) : nullptr;
                     },
                     .shown = stationShown});
    // The single pull's price is diamonds: the confirmation, closed by its close button.
    stops.push_back({.templatePath = TrainStationRecruitPopup::kTemplate,
                     .opener = [station]() -> Engine::SceneObject* {
                         TrainStation* s = station();
                         // Button(false) is the single pull and Button(true) the ten pull, here
                         // and in the stops below.
                         TrainStationGachaButton* one = s != nullptr ? s->Button(false) : nullptr;
                         return one != nullptr ? one->gameObject() : nullptr;
                     },
                     .shown = [h] { return TopModalOf<TrainStationRecruitPopup>(h) != nullptr && Settled(h); },
                     .closer = [h]() -> Engine::SceneObject* {
                         // Leaves through the close button, so this stop pays for no pull. The
                         // region train's stops further down open the same popup and press its
                         // start button.
                         auto* popup = TopModalOf<TrainStationRecruitPopup>(h);
                         return popup != nullptr ? RefOf(popup, popup->m_kCloseButton) : nullptr;
                     },
                     .left = stationShown});
    // The ten pull is paid with held items (no confirmation): the train arrives, then the
    // result screen; open-all reveals the ten heroes, the back button goes back to the station.
    // An account without them pays diamonds, and one without those (the new account, which
    // spent a branch on its road) is told so by a popup: it leaves the ten pull out, decided
    // once, at the first of its stops, on the price the station's button shows.
    auto result = [h] { return TopMenuOf<TrainStationGachaAnimationScreen>(h); };
    // Three states are needed: not decided yet, can pay, cannot pay; hence an optional around the
    // bool. It sits behind a shared pointer because the skip lambdas are copied into several
    // stops, and the copies must see one decision.
    auto tenUnpaid = std::make_shared<std::optional<bool>>();
    // The answer is kept because the pull itself changes what the account holds. Say it holds the
    // price of exactly one ten pull: the first call gives false and the pull runs. Asked anew
    // afterwards, it would give true, and the stops that open the cards and leave the result would
    // be skipped with the result screen still up. A missing button, price or world counts as
    // unable to pay.
    auto cannotPayTen = [h, station, tenUnpaid] {
        if (!tenUnpaid->has_value()) {
            TrainStation* s = station();
            TrainStationGachaButton* ten = s != nullptr ? s->Button(true) : nullptr;
            World::WorldFacade* world = UI::BattleScreens::ScreenEnv::Of(HubServicesOf(h)).world;
            *tenUnpaid = ten == nullptr || ten->Price() == nullptr || world == nullptr ||
                         !World::HasConsumable(*world, *ten->Price());
        }
        // The first star goes through the shared pointer, the second reads the optional, which the
        // block above has filled by now.
        return **tenUnpaid;
    };
    // Such an account's press on the ten pull shows, where the shop is open and the price is
    // diamonds, the popup that says it lacks them (its button leads to the shop's jewels); the
    // back key closes it. Without that popup the press shows nothing, and the stop is passed over.
    auto lackPopupOnTen = [h, station, cannotPayTen] {
        if (!cannotPayTen()) return false;
        TrainStation* s = station();
        TrainStationGachaButton* ten = s != nullptr ? s->Button(true) : nullptr;
        World::WorldFacade* world = ten != nullptr ? UI::BattleScreens::ScreenEnv::Of(*ten).world : nullptr;
        // A world was taken just from an existing button, so testing world first also covers ten
        // before its price is read.
        return world != nullptr && ten->Price() != nullptr && World::IsUnlocked(*world, "cashshop_open") &&
               ten->Price()->IsCurrencyWithAmt(::CrnType::diamond);
    };
    // MsgPopup is a general message type, so shown accepts any message on top; it is the skip
    // condition that narrows this stop to the accounts that lack diamonds. Note that skip is the
    // negation of lackPopupOnTen.
    stops.push_back({.templatePath = "Common/Popup/LackOfDiamonds",
                     .opener = [station]() -> Engine::SceneObject* {
                         TrainStation* s = station();
                         TrainStationGachaButton* ten = s != nullptr ? s->Button(true) : nullptr;
                         return ten != nullptr && !s->Bridge().IsBusy() ? ten->gameObject() : nullptr;
                     },
                     .shown = [h] { return TopModalOf<UI::MsgPopup>(h) != nullptr && Settled(h); },
                     .closeByBackKey = true,
                     .left = stationShown,
                     .skip = [lackPopupOnTen] { return !lackPopupOnTen(); }});
    stops.push_back({// One press: none while the train is on its way.
                     .opener = [h, station]() -> Engine::SceneObject* {
                         TrainStation* s = station();
                         TrainStationGachaButton* ten = s != nullptr ? s->Button(true) : nullptr;
                         // The platform's state and the bridge are tested separately, and both
                         // must be free. If the opener is asked again after the press, it yields
                         // null as soon as either has changed, so a second pull is not paid for.
                         const bool empty = s != nullptr && s->Platform() != nullptr &&
                                            s->Platform()->GetState() == TrainStationAnimatorState::EmptyPlatform;
                         return ten != nullptr && empty && !s->Bridge().IsBusy() ? ten->gameObject() : nullptr;
                     },
                     .shown = [h, result] { return result() != nullptr && Settled(h); },
                     .label = "tour: a ten pull at the train station",
                     .skip = cannotPayTen});
    // Waits for AllCardOpen, since the stops that follow tap an opened card and then leave the
    // screen.
    stops.push_back({.opener = [h, result]() -> Engine::SceneObject* {
                         TrainStationGachaAnimationScreen* r = result();
                         return r != nullptr ? RefOf(r, r->m_kAllCardDirectOpenButton) : nullptr;
                     },
                     .shown = [result] { return result() != nullptr && result()->AllCardOpen(); },
                     .label = "tour: every card of the ten pull opened",
                     .skip = cannotPayTen});
    // An opened card's tap shows its hero's information; the back key closes it.
    auto heroInfo = [h] { return TopModalOf<UI::Temple::UpgradeCompleted>(h); };
    // Takes the card's touch panel, not the m_kButton that the single pull uses further down to
    // open a closed card. This relies on the cards having been opened by the stop before.
    stops.push_back({.opener = [result]() -> Engine::SceneObject* {
                         TrainStationGachaAnimationScreen* r = result();
                         TrainStationGachaSlot* card =
                             r != nullptr && !r->Cards().empty() ? r->Cards().front() : nullptr;
                         return card != nullptr ? RefOf(card, card->UnitCardTouchPanel) : nullptr;
                     },
                     .shown = [h, heroInfo] { return heroInfo() != nullptr && Settled(h); },
                     .label = "tour: a pulled hero's information",
                     .skip = cannotPayTen});
    // The result screen is a menu and the information a modal over it, so finding the screen does
    // not prove that the popup has gone. The test that no modal of any kind is on top does.
    stops.push_back({.openByBackKey = true,
                     .shown = [h, result] { return result() != nullptr && TopModalOf<UI::ModalUI>(h) == nullptr; },
                     .label = "tour: back from the hero's information",
                     .skip = cannotPayTen});
    // Has no opener: the pull has already brought this screen up, and the stop takes it with its
    // cards open. Leaving it counts as done once the station is at rest again.
    stops.push_back({.templatePath = TrainStationGachaAnimationScreen::kTemplate,
                     .shown = [result] { return result() != nullptr && result()->AllCardOpen(); },
                     .closer = [h, result]() -> Engine::SceneObject* {
                         TrainStationGachaAnimationScreen* r = result();
                         return r != nullptr ? RefOf(r, r->m_kBackButton) : nullptr;
                     },
                     .left = stationShown,
                     .skip = cannotPayTen});
    // The pickup train's featured hero choice over its menu's epic heroes, closed by its close
    // button; the region train's region choice with a toggle per region, left by the back key.
    auto trainButton = [station](ETrainType train) -> Engine::SceneObject* {
        TrainStation* s = station();
        TrainButtonListBoard* board = s != nullptr ? s->GetTrainBoard() : nullptr;
        const auto index = static_cast<std::size_t>(train);
        return board != nullptr && index < board->m_listTrainButtons.size()
                   ? RefOf(board, board->m_listTrainButtons[index])
                   : nullptr;
    };
    // Builds a test that the given train is chosen and the station is at rest. As stationShown
    // refuses an open modal, the same test tells when a popup over that train has closed.
    auto onTrain = [h, station, stationShown](ETrainType train) {
        return [h, station, stationShown, train] {
            TrainStation* s = station();
            return s != nullptr && s->CurrentTrain() == train && stationShown();
        };
    };
    stops.push_back({.opener = [trainButton] { return trainButton(ETrainType::PICKUP_TRAIN); },
                     .shown = onTrain(ETrainType::PICKUP_TRAIN),
                     .label = "tour: the pickup train"});
    auto pickupPopup = [h] { return TopModalOf<TrainStationUnitSelectPopup>(h); };
    stops.push_back({.templatePath = TrainStationUnitSelectPopup::kTemplate,
                     .opener = [station]() -> Engine::SceneObject* {
                         TrainStation* s = station();
                         // The cast gives null both when there is no such train and when it is of
                         // another class, so one check before reading the button covers the two
                         // cases.
                         auto* pickup =
                             s != nullptr ? dynamic_cast<TrainPickup*>(s->Train(ETrainType::PICKUP_TRAIN)) : nullptr;
                         return pickup != nullptr ? RefOf(pickup, pickup->m_kUnitSelectButton) : nullptr;
                     },
                     .shown = [h, pickupPopup] { return pickupPopup() != nullptr && Settled(h); },
                     .closer = [pickupPopup]() -> Engine::SceneObject* {
                         TrainStationUnitSelectPopup* p = pickupPopup();
                         return p != nullptr ? RefOf(p, p->m_kCloseButton) : nullptr;
                     },
                     .left = onTrain(ETrainType::PICKUP_TRAIN)});
    // The region train must be the current one before its region button is looked for in the next
    // stop.
    stops.push_back({.opener = [trainButton] { return trainButton(ETrainType::REGION_TRAIN); },
                     .shown = onTrain(ETrainType::REGION_TRAIN),
                     .label = "tour: the region train"});
    auto regionPopup = [h] { return TopModalOf<TrainRegionChangePopup>(h); };
    auto regionShown = [h, regionPopup] { return regionPopup() != nullptr && Settled(h); };
    // Stays open without a closer, because the confirmation stop chooses a toggle inside this
    // popup. The back key closes it two stops later.
    stops.push_back({.templatePath = TrainRegionChangePopup::kTemplate,
                     .opener = [station]() -> Engine::SceneObject* {
                         TrainStation* s = station();
                         auto* region =
                             s != nullptr ? dynamic_cast<TrainRegion*>(s->Train(ETrainType::REGION_TRAIN)) : nullptr;
                         return region != nullptr ? RefOf(region, region->m_kRegionChangeButton) : nullptr;
                     },
                     .shown = regionShown});
    // A region not open in this window: its toggle asks to open it for diamonds, the
    // confirmation opens and chooses it ("gacha/gachaOpenRegionMenu"), and the region train
    // pulls one of its heroes.
    auto opened = std::make_shared<GameEnums::Region>(GameEnums::Region::NULL_VAL);
    // Gives the toggle of the region that the next stop's opener picked. Until that opener has
    // run, the shared value is NULL_VAL and the result is null. Sharing matters because the opener
    // writes the value and the left condition reads it from another lambda.
    auto regionToggle = [regionPopup, opened]() -> RegionChangeButton* {
        TrainRegionChangePopup* p = regionPopup();
        return p != nullptr && *opened != GameEnums::Region::NULL_VAL ? p->Toggle(*opened) : nullptr;
    };
    auto confirmPopup = [h] { return TopModalOf<TrainRegionChangeConfirmPopup>(h); };
    stops.push_back({.templatePath = TrainRegionChangeConfirmPopup::kTemplate,

                     // Regions whose heroes the earlier pulls drew none of.
                     .opener = [regionPopup, opened]() -> Engine::SceneObject* {
                         TrainRegionChangePopup* p = regionPopup();
                         if (p == nullptr) return nullptr;
                         using GameEnums::Region;
                         const Region fresh[] = {Region::UNDERDOG, Region::GOLDENDRAGON, Region::DEL, Region::OUTLAW};
                         // Goes in the order of the popup's toggles, not of the list above. If the
                         // toggles were an active DEL, an inactive OUTLAW and an inactive
                         // UNDERDOG, the first fails on its state and OUTLAW is taken.
                         for (const Engine::ObjectRef& ref : p->m_listRegionToggles) {
                             auto* toggle = ref.ResolveComponent<RegionChangeButton>(*p->gameObject());
                             if (toggle == nullptr || toggle->m_eSelectState != ERegionSelectState::INACTIVE) continue;
                             if (std::find(std::begin(fresh), std::end(fresh), toggle->Region()) == std::end(fresh))
                                 continue;
                             *opened = toggle->Region();
                             // The region is stored just before its button is returned, so the
                             // left condition below waits for the same region that is pressed.
                             return RefOf(toggle, toggle->m_kButton);
                         }
                         // With no suitable toggle there is nothing to press, and the shared
                         // region is left as it was.
                         return nullptr;
                     },
                     .shown = [h, confirmPopup] { return confirmPopup() != nullptr && Settled(h); },
                     .closer = [confirmPopup]() -> Engine::SceneObject* {
                         // Here closing means agreeing: the confirm button is pressed, so the
                         // region is really opened and paid for.
                         TrainRegionChangeConfirmPopup* c = confirmPopup();
                         return c != nullptr ? RefOf(c, c->ConfirmButton) : nullptr;
                     },
                     .left =
                         [h, regionToggle, regionShown] {
                             // The region popup being back on top would not show that the region
                             // was opened. The picked toggle must also have gone from INACTIVE to
                             // ACTIVE_SELECT, that is, open and chosen.
                             RegionChangeButton* t = regionToggle();
                             return regionShown() && t != nullptr &&
                                    t->m_eSelectState == ERegionSelectState::ACTIVE_SELECT;
                         }});
    stops.push_back({.openByBackKey = true,
                     .shown = onTrain(ETrainType::REGION_TRAIN),
                     .label = "tour: back from the region choice"});
    auto recruit = [h] { return TopModalOf<TrainStationRecruitPopup>(h); };
    // An account without the price of the pull (one without the demo's diamonds) leaves it out;
    // decided once, at the first of its stops.
    auto unpaid = std::make_shared<std::optional<bool>>();
    // Kept apart from the ten pull's decision, because the ten pull and the region's opening may
    // have used up diamonds or items since, and this is the price of the single button while the
    // region train is current. It is fixed at the first call for the same reason as before: after
    // paying, a new check could skip the stops that open the card and leave the result.
    auto cannotPay = [h, station, unpaid] {
        if (!unpaid->has_value()) {
            TrainStation* s = station();
            TrainStationGachaButton* one = s != nullptr ? s->Button(false) : nullptr;
            World::WorldFacade* world = UI::BattleScreens::ScreenEnv::Of(HubServicesOf(h)).world;
            *unpaid = one == nullptr || one->Price() == nullptr || world == nullptr ||
                      !World::HasConsumable(*world, *one->Price());
        }
        return **unpaid;
    };
    // Leaves the confirmation open, unlike the first single pull, so that the next stop can press
    // its start button.
    stops.push_back({.opener = [station]() -> Engine::SceneObject* {
                         TrainStation* s = station();
                         TrainStationGachaButton* one = s != nullptr ? s->Button(false) : nullptr;
                         return one != nullptr && !s->Bridge().IsBusy() ? one->gameObject() : nullptr;
                     },
                     .shown = [h, recruit] { return recruit() != nullptr && Settled(h); },
                     .label = "tour: a single pull on the region train asks first",
                     .skip = cannotPay});
    stops.push_back({.opener = [recruit]() -> Engine::SceneObject* {
                         TrainStationRecruitPopup* p = recruit();
                         return p != nullptr ? RefOf(p, p->m_kStartButton) : nullptr;
                     },
                     .shown = [h, result] { return result() != nullptr && Settled(h); },
                     .label = "tour: the region train's pull",
                     .skip = cannotPay});
    // The single card opens on a release after a hold, as a player opens it.
    stops.push_back({.opener = [result]() -> Engine::SceneObject* {
                         TrainStationGachaAnimationScreen* r = result();
                         // A single pull's card is reached through CenterCard, not through the
                         // list of cards used for the ten pull.
                         TrainStationGachaSlot* card = r != nullptr ? r->CenterCard() : nullptr;
                         return card != nullptr ? RefOf(card, card->m_kButton) : nullptr;
                     },
                     .shown = [result] { return result() != nullptr && result()->AllCardOpen(); },
                     .holdSeconds = 0.3,
                     .label = "tour: the region hero's card opened",
                     .skip = cannotPay});
    // Asks for the region train and not just for the station, so the stop also proves that the
    // pull did not change the chosen train.
    stops.push_back({.opener = [result]() -> Engine::SceneObject* {
                         TrainStationGachaAnimationScreen* r = result();
                         return r != nullptr ? RefOf(r, r->m_kBackButton) : nullptr;
                     },
                     .shown = onTrain(ETrainType::REGION_TRAIN),
                     .label = "tour: back from the region pull",
                     .skip = cannotPay});
    // Accounts that skipped the pull arrive here straight from the region choice, the others from
    // its result. Both are then at the station on the region train with no modal open, so one back
    // press serves either way.
    stops.push_back({.openByBackKey = true, .shown = villageShown, .label = "tour: back to the village"});
    // The selected tab alone is not enough, the lobby must be shown as well. The hub and its tab
    // bar are tested for null first, so a missing one gives false.
    auto mainTabShown = [h, lobbyShown] {
        UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
        UI::IMainTabBar* bar = hub != nullptr ? hub->GetMainTabToggleBar() : nullptr;
        return bar != nullptr && bar->GetSelectedIndex() == UI::MainTabIndex::MAIN && lobbyShown();
    };
    // The counterpart of the first stop: the same tab lookup with the other name, ending the
    // village part on the main tab.
    stops.push_back({.opener = [tabButton] { return tabButton("Main"); }, .shown = mainTabShown});
}

}  // namespace App::Tour
