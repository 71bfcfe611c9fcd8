/*
 * Registers the village hub, the train station and their popups with the template system, so that
 * their components can be built from authored data. A screen or popup gets two entries: a Fields
 * chain pairing authored keys with C++ members, and a UI contract listing object paths with the
 * component type wanted on each. Both use the same type name as a literal string, and nothing here
 * compares the two lists, so a change to a screen's layout usually touches both. Control enters
 * through RegisterVillageTemplateTypes, which runs the hub and then the station; the station
 * function goes on to the pickup and region popups.
 */
#include "game/ui/village/VillageComponents.h"

#include <string>
#include <vector>

#include "game/ui/framework/MenuUI.h"
#include "game/ui/icons/TemplateFields.h"
#include "game/ui/village/PickupSelectPopup.h"
#include "game/ui/village/RegionChangePopups.h"
#include "game/ui/village/TrainStation.h"
#include "game/ui/village/TrainStationGacha.h"
#include "game/ui/village/VillageMaster.h"
#include "game/ui/village/VillageUI.h"

namespace UI::Village {

namespace {

// The hub's contract can't be written out whole, since its building entries depend on
// BuildingRows(): it starts from a fixed list, grows by four bindings a row, and is handed over
// last.
void RegisterHub() {
    // Each quoted key is a plain string beside a member pointer. The compiler checks the member
    // but not the key, so renaming a member leaves its key as it was, and authored data that uses
    // the key goes on matching.
    Templates::Fields<VillageUI>("UI.Village.VillageUI")
        .Ref("Viewport", &VillageUI::Viewport)
        .Ref("Content", &VillageUI::Content)
        .Ref("marketAnimator", &VillageUI::marketAnimator)
        .Ref("villageLibraryAnimator", &VillageUI::villageLibraryAnimator)
        .Ref("templeAnimator", &VillageUI::templeAnimator)
        .Ref("stationAnimator", &VillageUI::stationAnimator)
        .Ref("galleryAnimator", &VillageUI::galleryAnimator)
        .Ref("embassyAnimator", &VillageUI::embassyAnimator)
        .Ref("guildAnimator", &VillageUI::guildAnimator)
        .Register();

    // The trailing slash lets row paths be appended directly. The same object appears in the list
    // below without the slash, where Content itself is the bound object.
    const std::string content = "VillageScrollVertical/Village/Viewport/Content/";
    // An empty path stands for the template's root object. A path may appear more than once, as
    // the root and VillageScrollVertical do here, to ask for several components on one object.
    std::vector<Meta::Binding> hub = {{"", "UI.Village.VillageUI"},
                                      {"", "UI.MainTab"},
                                      {"", "Canvas"},
                                      {"VillageScrollVertical", "ScrollRect"},
                                      {"VillageScrollVertical", "Canvas"},
                                      {"VillageScrollVertical/Village/Viewport", "RectTransform"},
                                      {"VillageScrollVertical/Village/Viewport/Content", "RectTransform"}};
    // The rows come from the shared building table, so a building added there is also demanded of
    // the template: its button, title, lock object and lock panel must exist under these names.
    for (const BuildingRow& row : BuildingRows()) {
        const std::string button = row.buttonPath;
        // Cuts the button path at its first slash to get the building's top object. A row path
        // "A/B/Button" gives Content/A, whose title is then Content/A/Title, not
        // Content/A/B/Title. A path without a slash makes find return npos, so substr keeps it
        // whole and the button object itself becomes the parent of the three parts.
        const std::string part = content + button.substr(0, button.find('/'));
        // The button keeps the full row path, while the three entries after it hang off the
        // shortened one; swapping the two would look for the title and lock objects below the
        // button.
        hub.push_back({content + button, "Button"});
        hub.push_back({part + "/Title", "Text"});
        hub.push_back({part + "/LockObj", "RectTransform"});
        hub.push_back({part + "/LockPanel", "RectTransform"});
    }
    // The list is moved into the call, so the loop must be finished before this point and hub must
    // not be read or extended afterwards.
    Templates::RegisterUIContract("UI.Village.VillageUI", VillageUI::kTemplate, std::move(hub));
    // The roaming workers: their skins and bounds come from their objects' names.
    Templates::Fields<VillageMaster>("UI.Village.VillageMaster").Register();
}

// Finishes a train board's registration. The caller adds the fields peculiar to its train, and
// this adds the two that the boards share, then registers. T must have both members, its own or
// inherited, or the instantiation does not compile.
template <class T>
void RegisterBoard(const char* name, Templates::Fields<T> fields) {
    // Register comes last in the chain, after the caller's fields and the shared ones, so callers
    // must not call it themselves on the Fields object they pass in.
    fields.Ref("m_kDescriptionImageTextPanel", &T::m_kDescriptionImageTextPanel).Ref("m_kTicketCountText", &T::m_kTicketCountText).Register();
    (void)name;
}

// The pickup train's hero choice.
void RegisterPickupSelect() {
    using namespace TrainStation;
    // The Custom pair hands the modal base's fields to the shared reader and writer, and the Ref
    // rows cover what this popup adds. Read and write must stay a pair: changing only one would
    // make a written popup differ from the one read back.
    Templates::Fields<TrainStationUnitSelectPopup>("UI.Village.TrainStation.TrainStationUnitSelectPopup")
        .Custom([](Meta::ComponentFields& f, TrainStationUnitSelectPopup& s) { UI::ReadModalUIFields(f, s); },
                [](const TrainStationUnitSelectPopup& s, nlohmann::json& out) { UI::WriteModalUIFields(s, out); })
        .Ref("m_kMainIconBase", &TrainStationUnitSelectPopup::m_kMainIconBase)
        .Ref("m_kRemainPickupCountText", &TrainStationUnitSelectPopup::m_kRemainPickupCountText)
        .Ref("m_kSelectButton", &TrainStationUnitSelectPopup::m_kSelectButton)
        .Ref("m_kIconGrid", &TrainStationUnitSelectPopup::m_kIconGrid)
        .Ref("m_kRegionFilterPanel", &TrainStationUnitSelectPopup::m_kRegionFilterPanel)
        .Ref("m_kCloseButton", &TrainStationUnitSelectPopup::m_kCloseButton)
        .Register();
    // The fixed part of the popup; the region toggles are appended by the loop below, under the
    // same Main/RegionFilter object that carries the filter panel.
    std::vector<Meta::Binding> popup = {{"", "UI.Village.TrainStation.TrainStationUnitSelectPopup"},
                                        {"Main/MainIconBase", "RectTransform"},
                                        {"Main/RemainCountText", "UI.LocalizedText"},
                                        {"Main/GridArea/Grid", "UI.IconGrids.GachaPickupUnitGrid"},
                                        {"Main/RegionFilter", "UI.RegionFilterPanel"},
                                        {"Main/SelectButton", "UI.ButtonComponents.DarkableButton"},
                                        // The pickup chapter hides its touch area while the player picks.
                                        {"Main/CloseButton", "UI.ButtonComponents.BaseButton"}};
    // Eight toggles, seven regions and ALL. The names are exact object names, so "ROYAL" requires
    // a Toggle at Main/RegionFilter/ROYAL. A new region needs an entry here and another in the
    // region change list, which has no ALL.
    for (const char* r : {"ALL", "ROYAL", "UNDERDOG", "BAZ", "PORT", "GOLDENDRAGON", "DEL", "OUTLAW"})
        popup.push_back({std::string("Main/RegionFilter/") + r, "Toggle"});
    Templates::RegisterUIContract("UI.Village.TrainStation.TrainStationUnitSelectPopup", TrainStationUnitSelectPopup::kTemplate, std::move(popup));
}

// The region train's region choice and its confirmation.
void RegisterRegionChange() {
    using namespace TrainStation;
    // The region is registered as an integer field, so a button's region is authored on the
    // component. The contract below names the button objects after regions, but nothing here ties
    // such a name to the number; whoever edits a button must keep them in agreement.
    Templates::Fields<RegionChangeButton>("UI.Village.TrainStation.RegionChangeButton")
        .Int("m_eRegion", &RegionChangeButton::m_eRegion)
        .Ref("m_kButton", &RegionChangeButton::m_kButton)
        .Ref("m_kInactiveIconCoverObject", &RegionChangeButton::m_kInactiveIconCoverObject)
        .Ref("m_kSelectCoverObject", &RegionChangeButton::m_kSelectCoverObject)
        .Ref("m_kCurrencyObject", &RegionChangeButton::m_kCurrencyObject)
        .Ref("m_kTimeIconObject", &RegionChangeButton::m_kTimeIconObject)
        .Ref("m_kInfoText", &RegionChangeButton::m_kInfoText)
        .Register();
    // The toggles are a list, hence Refs instead of Ref: one key holds several object references.
    // Their number is not fixed by this row.
    Templates::Fields<TrainRegionChangePopup>("UI.Village.TrainStation.TrainRegionChangePopup")
        .Custom([](Meta::ComponentFields& f, TrainRegionChangePopup& s) { UI::ReadModalUIFields(f, s); },
                [](const TrainRegionChangePopup& s, nlohmann::json& out) { UI::WriteModalUIFields(s, out); })
        .Refs("m_listRegionToggles", &TrainRegionChangePopup::m_listRegionToggles)
        .Ref("RegionNameText", &TrainRegionChangePopup::RegionNameText)
        .Ref("BackButton", &TrainRegionChangePopup::BackButton)
        .Register();
    Templates::Fields<TrainRegionChangeConfirmPopup>("UI.Village.TrainStation.TrainRegionChangeConfirmPopup")
        .Custom([](Meta::ComponentFields& f, TrainRegionChangeConfirmPopup& s) { UI::ReadModalUIFields(f, s); },
                [](const TrainRegionChangeConfirmPopup& s, nlohmann::json& out) { UI::WriteModalUIFields(s, out); })
        .Ref("m_kRegionIconBase", &TrainRegionChangeConfirmPopup::m_kRegionIconBase)
        .Ref("m_kRegionText", &TrainRegionChangeConfirmPopup::m_kRegionText)
        .Ref("m_kCostBoard", &TrainRegionChangeConfirmPopup::m_kCostBoard)
        .Ref("ConfirmButton", &TrainRegionChangeConfirmPopup::ConfirmButton)
        .Ref("CloseButton", &TrainRegionChangeConfirmPopup::CloseButton)
        .Register();
    // Holds the three bindings outside the toggles. With seven for each of the seven regions added
    // below, the finished contract has 52.
    std::vector<Meta::Binding> change = {{"", "UI.Village.TrainStation.TrainRegionChangePopup"},
                                         {"Box/RegionNameText", "UI.LocalizedText"},
                                         {"Box/BackButton", "Button"}};
    // Seven regions without ALL, since this popup picks one region for the train while the pickup
    // filter can also show every region.
    for (const char* r : {"ROYAL", "UNDERDOG", "BAZ", "PORT", "GOLDENDRAGON", "DEL", "OUTLAW"}) {
        const std::string t = std::string("Box/Toggles/") + r;
        // The toggle object must carry both the region component and a plain Button; two entries
        // with the same path ask for both.
        change.push_back({t, "UI.Village.TrainStation.RegionChangeButton"});
        change.push_back({t, "Button"});
        // The four parts are bound as RectTransform, which asks for the object without demanding
        // an image or text on it. For ROYAL the first is Box/Toggles/ROYAL/InactiveCover. The
        // slash belongs to the part name, because t has none at its end.
        for (const char* part : {"/InactiveCover", "/SelectCover", "/Currency", "/TimeIcon"}) change.push_back({t + part, "RectTransform"});
        change.push_back({t + "/InfoText", "Text"});
    }
    Templates::RegisterUIContract("UI.Village.TrainStation.TrainRegionChangePopup", TrainRegionChangePopup::kTemplate, std::move(change));
    // This contract has no repeated parts, so the whole list is written in the call. The cost
    // board is asked for by its own component type and not by the objects inside it.
    Templates::RegisterUIContract("UI.Village.TrainStation.TrainRegionChangeConfirmPopup", TrainRegionChangeConfirmPopup::kTemplate,
                                  {{"", "UI.Village.TrainStation.TrainRegionChangeConfirmPopup"},
                                   {"Box/RegionIconBase", "RectTransform"},
                                   {"Box/RegionText", "UI.LocalizedText"},
                                   {"Box/CostBoard", "UI.CostBoard"},
                                   {"Box/ConfirmButton", "Button"},
                                   {"Box/CloseButton", "Button"}});
}

// The StationMenu alias has to stand before the using directive. Once the namespace TrainStation
// is opened, the bare name TrainStation could mean the namespace or the class of the same name
// inside it, and the lookup would be ambiguous; the alias names the class without that clash.
void RegisterStation() {
    using StationMenu = TrainStation::TrainStation;
    using namespace TrainStation;
    // The two clip lengths are authored floats beside the four train objects, so the timing can be
    // tuned in the data without touching code.
    Templates::Fields<TrainStationAnimator>("UI.Village.TrainStation.TrainStationAnimator")
        .Ref("Train_Common", &TrainStationAnimator::Train_Common)
        .Ref("Train_Express", &TrainStationAnimator::Train_Express)
        .Ref("Train_Premier", &TrainStationAnimator::Train_Premier)
        .Ref("Train_Support", &TrainStationAnimator::Train_Support)
        .Float("OpeningClipSeconds", &TrainStationAnimator::OpeningClipSeconds)
        .Float("ArrivingClipSeconds", &TrainStationAnimator::ArrivingClipSeconds)
        .Register();
    Templates::Fields<TrainStationGachaButton>("UI.Village.TrainStation.TrainStationGachaButton")
        .Ref("m_kGachaButton", &TrainStationGachaButton::m_kGachaButton)
        .Ref("m_kCurrencyAmountText", &TrainStationGachaButton::m_kCurrencyAmountText)
        .Ref("m_kCurrencyNameText", &TrainStationGachaButton::m_kCurrencyNameText)
        .Ref("m_kIconImageBase", &TrainStationGachaButton::m_kIconImageBase)
        .Register();
    Templates::Fields<TrainStationLostCoinPanel>("UI.Village.TrainStation.TrainStationLostCoinPanel")
        .Ref("m_kLostCoinValuText", &TrainStationLostCoinPanel::m_kLostCoinValuText)
        .Ref("m_kAncientCoinShopButton", &TrainStationLostCoinPanel::m_kAncientCoinShopButton)
        .Ref("m_kLostCointBase", &TrainStationLostCoinPanel::m_kLostCointBase)
        .Register();
    // The free and normal trains have no fields beyond the shared two, so the new Fields object
    // goes straight in as a temporary.
    RegisterBoard("TrainFree", Templates::Fields<TrainFree>("UI.Village.TrainStation.TrainFree"));
    RegisterBoard("TrainNormal", Templates::Fields<TrainNormal>("UI.Village.TrainStation.TrainNormal"));
    // Here the train's own fields are chained first. The std::move passes the chained result on as
    // an rvalue, so that it can be moved into the by-value parameter instead of copied.
    RegisterBoard("TrainPickup", std::move(Templates::Fields<TrainPickup>("UI.Village.TrainStation.TrainPickup")
                                               .Ref("m_kEmptyIconSlotObject", &TrainPickup::m_kEmptyIconSlotObject)
                                               .Ref("m_kMainIconBase", &TrainPickup::m_kMainIconBase)
                                               .Ref("m_kMainIconText", &TrainPickup::m_kMainIconText)
                                               .Ref("m_kPickupCountText", &TrainPickup::m_kPickupCountText)
                                               .Ref("m_kRemainTimeText", &TrainPickup::m_kRemainTimeText)
                                               .Ref("m_kUnitSelectButton", &TrainPickup::m_kUnitSelectButton)
                                               .Ref("m_kMainIconSlot", &TrainPickup::m_kMainIconSlot)));
    // Same pattern as the pickup board: own fields first, the shared two and the Register call in
    // RegisterBoard.
    RegisterBoard("TrainRegion", std::move(Templates::Fields<TrainRegion>("UI.Village.TrainStation.TrainRegion")
                                               .Ref("m_kNowSelectRegionText", &TrainRegion::m_kNowSelectRegionText)
                                               .Ref("m_kRemainTimeText", &TrainRegion::m_kRemainTimeText)
                                               .Ref("m_kRegionChangeButton", &TrainRegion::m_kRegionChangeButton)
                                               .Ref("m_kRegionIconSlot", &TrainRegion::m_kRegionIconSlot)
                                               .Ref("m_kRegionBackgroundSlot", &TrainRegion::m_kRegionBackgroundSlot)));
    Templates::Fields<RegionTrainRemainTimeBoard>("UI.Village.TrainStation.RegionTrainRemainTimeBoard")
        .Ref("RemainTimeText", &RegionTrainRemainTimeBoard::RemainTimeText)
        .Register();
    // Besides object references this board carries a string, the sound id for a swipe, so the
    // sound is chosen in the data.
    Templates::Fields<TrainButtonListBoard>("UI.Village.TrainStation.TrainButtonListBoard")
        .Refs("m_listTrainButtons", &TrainButtonListBoard::m_listTrainButtons)
        .Ref("m_kTrainButtonListPanel", &TrainButtonListBoard::m_kTrainButtonListPanel)
        .Ref("m_kSwipeArea", &TrainButtonListBoard::m_kSwipeArea)
        .Ref("m_kSelectedMark", &TrainButtonListBoard::m_kSelectedMark)
        .Ref("m_kSwipeLeftButton", &TrainButtonListBoard::m_kSwipeLeftButton)
        .Ref("m_kSwipeRightButton", &TrainButtonListBoard::m_kSwipeRightButton)
        .String("swipeSFX_ID", &TrainButtonListBoard::swipeSFX_ID)
        .Register();
    // The station is a menu, not a modal, so its Custom pair uses the menu reader and writer. The
    // pair has to follow the base class: the recruit popup below takes the modal one.
    Templates::Fields<StationMenu>("UI.Village.TrainStation.TrainStation")
        .Custom([](Meta::ComponentFields& f, StationMenu& s) { UI::ReadMenuUIFields(f, s); },
                [](const StationMenu& s, nlohmann::json& out) { UI::WriteMenuUIFields(s, out); })
        .Refs("m_listTrains", &StationMenu::m_listTrains)
        .Ref("m_kGetOneButton", &StationMenu::m_kGetOneButton)
        .Ref("m_kGetTenButton", &StationMenu::m_kGetTenButton)
        .Ref("m_kTrainBoard", &StationMenu::m_kTrainBoard)
        .Ref("m_kLostCoin", &StationMenu::m_kLostCoin)
        .Ref("m_kTrainStationAnimator", &StationMenu::m_kTrainStationAnimator)
        .Ref("m_kBackButton", &StationMenu::m_kBackButton)
        .Ref("m_kPickupTrainIcon", &StationMenu::m_kPickupTrainIcon)
        .Register();
    Templates::Fields<TrainStationRecruitPopup>("UI.Village.TrainStation.TrainStationRecruitPopup")
        .Custom([](Meta::ComponentFields& f, TrainStationRecruitPopup& s) { UI::ReadModalUIFields(f, s); },
                [](const TrainStationRecruitPopup& s, nlohmann::json& out) { UI::WriteModalUIFields(s, out); })
        .Ref("m_kDescriptionText", &TrainStationRecruitPopup::m_kDescriptionText)
        .Ref("CostBoard", &TrainStationRecruitPopup::CostBoard)
        .Ref("m_kCheckBox", &TrainStationRecruitPopup::m_kCheckBox)
        .Ref("m_kCheckMark", &TrainStationRecruitPopup::m_kCheckMark)
        .Ref("m_kStartButton", &TrainStationRecruitPopup::m_kStartButton)
        .Ref("m_kCloseButton", &TrainStationRecruitPopup::m_kCloseButton)
        .Register();
    // Registers the authored half of a card. Run-time state such as OpenAnimationState, muteSfx
    // and the running timers is left out, so it starts from the member initialisers. The centre
    // card and the ten cards share this one registration and differ only in their data.
    Templates::Fields<TrainStationGachaSlot>("UI.Village.TrainStation.TrainStationGachaSlot")
        .Ref("m_kButton", &TrainStationGachaSlot::m_kButton)
        .Ref("m_kSilhouetteBase", &TrainStationGachaSlot::m_kSilhouetteBase)
        .Ref("m_kUnitCard", &TrainStationGachaSlot::m_kUnitCard)
        .Ref("UnitCardTouchPanel", &TrainStationGachaSlot::UnitCardTouchPanel)
        .Refs("m_listTouchReleaseEffectObj", &TrainStationGachaSlot::m_listTouchReleaseEffectObj)
        .Float("IntroClipSeconds", &TrainStationGachaSlot::IntroClipSeconds)
        .Float("OpenClipSeconds", &TrainStationGachaSlot::OpenClipSeconds)
        .Float("SkipClipSeconds", &TrainStationGachaSlot::SkipClipSeconds)
        .Register();
    // A marker has no fields to read: the listener's touch state starts at NONE and its three
    // callbacks arrive through Initialize.
    Templates::RegisterMarker<TrainStationGachaSlotTouchEventListener>("UI.Village.TrainStation.TrainStationGachaSlotTouchEventListener");
    Templates::Fields<TrainStationGachaMoreRecruitButton>("UI.Village.TrainStation.TrainStationGachaMoreRecruitButton")
        .Ref("m_kCostText", &TrainStationGachaMoreRecruitButton::m_kCostText)
        .Ref("m_kCostNameText", &TrainStationGachaMoreRecruitButton::m_kCostNameText)
        .Ref("m_kIconImageBase", &TrainStationGachaMoreRecruitButton::m_kIconImageBase)
        .Register();
    // IsAutoOpenGachaRewardPopup is public but has no row, so it keeps its default of true until
    // code changes it. The two lengths let the screen time its redraw and the cards' move down
    // from authored values.
    Templates::Fields<TrainStationGachaAnimationScreen>("UI.Village.TrainStation.TrainStationGachaAnimationScreen")
        .Custom([](Meta::ComponentFields& f, TrainStationGachaAnimationScreen& s) { UI::ReadMenuUIFields(f, s); },
                [](const TrainStationGachaAnimationScreen& s, nlohmann::json& out) { UI::WriteMenuUIFields(s, out); })
        .Refs("m_listGachaCards", &TrainStationGachaAnimationScreen::m_listGachaCards)
        .Ref("m_kCenterGachaCard", &TrainStationGachaAnimationScreen::m_kCenterGachaCard)
        .Ref("m_kMoreRecruitButton", &TrainStationGachaAnimationScreen::m_kMoreRecruitButton)
        .Ref("m_kAllCardDirectOpenButton", &TrainStationGachaAnimationScreen::m_kAllCardDirectOpenButton)
        .Ref("m_kGachaCardSkipButton", &TrainStationGachaAnimationScreen::m_kGachaCardSkipButton)
        .Ref("m_kIntroSkipButton", &TrainStationGachaAnimationScreen::m_kIntroSkipButton)
        .Ref("m_kBackButton", &TrainStationGachaAnimationScreen::m_kBackButton)
        .Float("RedrawClipSeconds", &TrainStationGachaAnimationScreen::RedrawClipSeconds)
        .Float("CardMoveDownSeconds", &TrainStationGachaAnimationScreen::CardMoveDownSeconds)
        .Register();

    // The two recruit buttons have three entries each: the station's own button component, a plain
    // Button on the same object, and a child that serves as the base for the currency icon.
    std::vector<Meta::Binding> station = {
        {"", "UI.Village.TrainStation.TrainStation"},
        {"", "Canvas"},
        {"Header/BackButton", "Button"},
        {"Platform", "UI.Village.TrainStation.TrainStationAnimator"},
        {"Trains/TrainFree", "UI.Village.TrainStation.TrainFree"},
        {"Trains/TrainNormal", "UI.Village.TrainStation.TrainNormal"},
        {"Trains/TrainRegion", "UI.Village.TrainStation.TrainRegion"},
        {"Trains/TrainPickup", "UI.Village.TrainStation.TrainPickup"},
        {"GachaButtons/GetOneButton", "UI.Village.TrainStation.TrainStationGachaButton"},
        {"GachaButtons/GetTenButton", "UI.Village.TrainStation.TrainStationGachaButton"},
        {"GachaButtons/GetOneButton/IconImageBase", "RectTransform"},
        {"GachaButtons/GetTenButton/IconImageBase", "RectTransform"},
        {"GachaButtons/GetOneButton", "Button"},
        {"GachaButtons/GetTenButton", "Button"},
        {"TrainButtons", "UI.Village.TrainStation.TrainButtonListBoard"},
        {"TrainButtons/List", "UI.UI::AutoFocusingGameObjectListPanel"},
        {"TrainButtons/SwipeArea", "UI.SwipeEventTrigger"},
        {"LostCoin", "UI.Village.TrainStation.TrainStationLostCoinPanel"},
        {"LostCoin/CoinBase", "RectTransform"},
        {"Main/Bottom/PickupTrain/Icon", "UI.ButtonComponents.BaseButton"},
        {"Main/Bottom/PickupTrain/Icon/ButtonPanel/Touch", "UI.TouchPanel"}};
    // The remaining-time text sits below RegionButton, the same object for which the loop that
    // follows asks a Button.
    station.push_back(
        {"TrainButtons/List/RegionButton/RemainTime", "UI.Village.TrainStation.RegionTrainRemainTimeBoard"});
    // Appends "Button" to each name, so "Free" becomes TrainButtons/List/FreeButton. The four
    // names match the endings of the Trains/Train... boards above; a new train needs a board
    // entry, a name here and its own field registration.
    for (const char* b : {"Free", "Normal", "Region", "Pickup"}) station.push_back({std::string("TrainButtons/List/") + b + "Button", "Button"});
    Templates::RegisterUIContract("UI.Village.TrainStation.TrainStation", StationMenu::kTemplate, std::move(station));
    // The check mark is a child of the check box, so it moves and hides with its parent, yet it
    // has its own entry because the popup refers to it separately.
    Templates::RegisterUIContract("UI.Village.TrainStation.TrainStationRecruitPopup",
                                  TrainStationRecruitPopup::kTemplate,
                                  {{"", "UI.Village.TrainStation.TrainStationRecruitPopup"},
                                   {"Box/DescriptionText", "UI.LocalizedText"},
                                   {"Box/CostBoard", "UI.CostBoard"},
                                   {"Box/CheckBox", "Button"},
                                   {"Box/CheckBox/CheckMark", "RectTransform"},
                                   {"Box/StartButton", "Button"},
                                   {"Box/CloseButton", "Button"}});
    // The centre card of a single pull is listed apart from the numbered ones. Its press area is
    // found as a BaseButton with a TouchPanel under the unit object, where the numbered cards have
    // a Touch child with the listener component.
    std::vector<Meta::Binding> result = {
        {"", "UI.Village.TrainStation.TrainStationGachaAnimationScreen"},
        {"", "Canvas"},
        {"gacha_scene/unitslot_center", "UI.Village.TrainStation.TrainStationGachaSlot"},
        {"gacha_scene/unitslot_center/unit/BaseButton", "UI.ButtonComponents.BaseButton"},
        {"gacha_scene/unitslot_center/unit/BaseButton/TouchPanel", "UI.TouchPanel"},
        {"Buttons/MoreRecruitButton", "UI.Village.TrainStation.TrainStationGachaMoreRecruitButton"},
        {"Buttons/MoreRecruitButton/IconImageBase", "RectTransform"},
        {"Buttons/MoreRecruitButton", "Button"},
        {"Buttons/OpenAllButton", "Button"},
        {"Buttons/SkipButton", "Button"},
        {"Buttons/IntroSkipButton", "Button"},
        {"Buttons/BackButton", "Button"}};
    // Ten cards for a ten pull, numbered from zero: Card0 to Card9. With three bindings a card
    // this adds 30 to the twelve above. Changing the count means changing the template's objects
    // and the screen's authored card list as well.
    for (int i = 0; i < 10; ++i) {
        const std::string card = "gacha_scene/Card" + std::to_string(i);
        result.push_back({card, "UI.Village.TrainStation.TrainStationGachaSlot"});
        // For i = 0 this is gacha_scene/Card0/Touch, the press area; the opened hero card beside
        // it is gacha_scene/Card0/Card.
        result.push_back({card + "/Touch", "UI.Village.TrainStation.TrainStationGachaSlotTouchEventListener"});
        result.push_back({card + "/Card", "UI.UnitCard.Valu.ValuUnitCard"});
    }
    Templates::RegisterUIContract("UI.Village.TrainStation.TrainStationGachaAnimationScreen", TrainStationGachaAnimationScreen::kTemplate,
                                  std::move(result));
    // The popups opened from the station are registered along with it, so the entry point needs no
    // separate call for them.
    RegisterPickupSelect();
    RegisterRegionChange();
}

}  // namespace

// May be called repeatedly: the first call registers and later ones do nothing.
void RegisterVillageTemplateTypes() {
    // The static local is initialised once, even when several threads arrive together, and the
    // others wait for it. The lambda returns true merely to give the static a value. If a
    // registration throws, the static stays uninitialised and the next call starts over from
    // RegisterHub. Nothing run inside may call this function again, because re-entering the
    // initialisation is undefined behaviour.
    static const bool registered = [] {
        RegisterHub();
        RegisterStation();
        return true;
    }();
    (void)registered;
}

}  // namespace UI::Village
