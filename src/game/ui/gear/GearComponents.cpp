/*
 * Registers the components and template layouts of the gear, relic, blacksmith, alchemist and
 * concert screens. A Fields chain ties a type name to a C++ class and its field keys to members; a
 * contract lists child paths of a template with the component type belonging at each.
 * RegisterGearTemplateTypes is the single entry point: it handles the gear and relic popups
 * itself, then calls the three helpers and ends with the worn equipment panel, which lives inside
 * a scene prefab. Type names are plain strings repeated in chains and contracts, so a rename has
 * to reach both, and the template data as well.
 */
#include "game/ui/gear/GearComponents.h"

#include <string>
#include <vector>

#include "game/ui/framework/MenuUI.h"
#include "game/ui/cards/MonsterCardDetail.h"
#include "game/ui/gear/AlchemistHouse.h"
#include "game/ui/gear/Blacksmith.h"
#include "game/ui/gear/ConcertHall.h"
#include "game/ui/gear/ExpandInventoryPopup.h"
#include "game/ui/gear/GearDetailInfoPopup.h"
#include "game/ui/gear/GearEnv.h"
#include "game/ui/gear/GearEquipSelectPopup.h"
#include "game/ui/gear/GearMagicEnchant.h"
#include "game/ui/gear/GearUpgradeGaugeBar.h"
#include "game/ui/gear/GearUpgradeMenu.h"
#include "game/ui/gear/GearUpgradeStatBoard.h"
#include "game/ui/gear/RelicDetailInfoPopup.h"
#include "game/ui/gear/SetRelicPopup.h"
#include "game/ui/gear/WornEquipInfo.h"
#include "game/ui/icons/TemplateFields.h"

namespace UI::Gear {

namespace {

using Templates::Fields;

// The worn equipment panel inside the kept unit detail screen of the hub template.
// Its worn gear slots by part (weapon, armour, accessory) are where the gear lessons find them.
constexpr const char* kWorn = "KeptWindows/UnitDetailInfo/Bottom/Hero/Equipment/";

// Builds the paths of the worn equipment panel from the root of the scene prefab, not from the
// panel itself: 1 entry for the panel, 3 for each of the 3 gear parts and 3 more at the end, 13 in
// all.
std::vector<Meta::Binding> WornBindings() {
    // The panel's own path is written out because kWorn ends in a slash and serves as a prefix for
    // children.
    std::vector<Meta::Binding> b = {{"KeptWindows/UnitDetailInfo/Bottom/Hero/Equipment", "UI.Gear.WornEquipInfo"}};
    auto add = [&b](const std::string& path, const char* type) { b.push_back({kWorn + path, type}); };
    // The names are object names in the prefab. The first pass gives, after the kWorn prefix,
    // "CommonGear/GearWeapon/EmptySlotButton", "CommonGear/GearWeapon/GearSlot/IconBase" and
    // "CommonGear/GearWeapon/SetEffectFX".
    for (const char* part : {"GearWeapon", "GearArmor", "GearAccessory"}) {
        const std::string slot = std::string("CommonGear/") + part;
        add(slot + "/EmptySlotButton", "Button");
        add(slot + "/GearSlot/IconBase", "RectTransform");
        add(slot + "/SetEffectFX", "RectTransform");
    }
    // These three belong to the panel as a whole, so they sit beside CommonGear and not under a
    // part.
    add("EquipAllButton", "Button");
    add("UnequipAllButton", "Button");
    add("StatChangedEffectLayerStack", "RectTransform");
    return b;
}

// Reads a two-number field such as [120, 90] as x then y. Callers pass the member's present value
// as the fallback, so a template without the key keeps the class default.
Engine::Vector2 Vec2(Meta::ComponentFields& f, const char* key, Engine::Vector2 fallback) {
    if (!f.Has(key)) return fallback;
    const auto v = f.Floats(key);
    // The two elements are read straight after this check, so Fail has to leave the function for a
    // list of another length.
    if (v.size() != 2) f.Fail(std::string(key) + " needs 2 numbers");
    return {v[0], v[1]};
}

// Shared reader of a grid's padding. An absent key leaves the padding as it was, so templates need
// to name it only where it differs from the default.
void ReadGridPadding(Meta::ComponentFields& f, GridPadding& padding) {
    if (!f.Has("Padding")) return;
    const auto p = f.Floats("Padding");
    if (p.size() != 4) f.Fail("Padding needs 4 numbers (left, right, top, bottom)");
    // The order is left, right, top, bottom, the same as in the writers below. The casts cut off
    // fractions: 8.9 becomes 8.
    padding = {static_cast<std::int32_t>(p[0]), static_cast<std::int32_t>(p[1]), static_cast<std::int32_t>(p[2]), static_cast<std::int32_t>(p[3])};
}

// The concert hall, its relic set popup and their parts.
void RegisterConcertTemplateTypes() {
    namespace Hall = ConcertHallComponnet;
    namespace Popup = SetRelicPopupComponent;
    // The description board is a component of its own because both slots of the popup use one: the
    // contract below puts it at "Desc" under the old and the new slot. EffectDescTexts is a list,
    // so the number of effect lines is up to the template.
    Fields<Popup::RelicDescBoard>("UI.SetRelicPopupComponent.RelicDescBoard")
        .Ref("RelicNameText", &Popup::RelicDescBoard::RelicNameText)
        .Refs("EffectDescTexts", &Popup::RelicDescBoard::EffectDescTexts)
        .Ref("MountedRelicDescPanel", &Popup::RelicDescBoard::MountedRelicDescPanel)
        .Ref("EmptySlotDescPanel", &Popup::RelicDescBoard::EmptySlotDescPanel)
        .Ref("RelicPartText", &Popup::RelicDescBoard::RelicPartText)
        .Register();
    // The concert hall has a RelicSlot too. The part of the name before the last dot keeps the two
    // apart, so it can't be shortened.
    Fields<Popup::RelicSlot>("UI.SetRelicPopupComponent.RelicSlot")
        .Ref("RelicIcon", &Popup::RelicSlot::RelicIcon)
        .Ref("RelicDescBoard", &Popup::RelicSlot::RelicDescBoard)
        .Register();
    // The same pairing of icon and description board as the slot above, under its own type and
    // with its own icon key, since the popup's new slot carries this component and the old slot
    // the other.
    Fields<Popup::ColdRelicSlot>("UI.SetRelicPopupComponent.ColdRelicSlot")
        .Ref("ColdRelicIcon", &Popup::ColdRelicSlot::ColdRelicIcon)
        .Ref("RelicDescBoard", &Popup::ColdRelicSlot::RelicDescBoard)
        .Register();
    // A modal's own keys are listed with Ref, while the fields it shares with other modals go
    // through the Custom pair. Reader and writer must be of the same kind: a modal reader with a
    // menu writer would not give back what was read.
    Fields<SetRelicPopup>("UI.SetRelicPopup")
        .Custom([](Meta::ComponentFields& f, SetRelicPopup& s) { UI::ReadModalUIFields(f, s); },
                [](const SetRelicPopup& s, nlohmann::json& out) { UI::WriteModalUIFields(s, out); })
        .Ref("OldRelicSlot", &SetRelicPopup::OldRelicSlot)
        .Ref("ArrowObject", &SetRelicPopup::ArrowObject)
        .Ref("NewColdRelicSlot", &SetRelicPopup::NewColdRelicSlot)
        .Ref("ColdRelicIconGrid", &SetRelicPopup::ColdRelicIconGrid)
        .Ref("MountButton", &SetRelicPopup::MountButton)
        .Ref("PurgeButton", &SetRelicPopup::PurgeButton)
        .Ref("EmptyAlarmPanel", &SetRelicPopup::EmptyAlarmPanel)
        .Ref("BeforeReadyToEquipAnimation", &SetRelicPopup::BeforeReadyToEquipAnimation)
        .Ref("AfterReadyToEquipAnimation", &SetRelicPopup::AfterReadyToEquipAnimation)
        .Ref("CloseButton", &SetRelicPopup::CloseButton)
        .Register();
    // RelicPart is stored as a plain number and cast to the enumeration by Part(), so the template
    // must give the number of the right part; a slot without it stays at 0. The guid, the icon and
    // the play count are runtime state and have no keys.
    Fields<Hall::RelicSlot>("UI.ConcertHallComponnet.RelicSlot")
        .Int("RelicPart", &Hall::RelicSlot::RelicPart)
        .Ref("RelicIconBase", &Hall::RelicSlot::RelicIconBase)
        .Ref("NameText", &Hall::RelicSlot::NameText)
        .Ref("PartText", &Hall::RelicSlot::PartText)
        .Ref("EmptyPanel", &Hall::RelicSlot::EmptyPanel)
        .Ref("MountedRelicDescPanel", &Hall::RelicSlot::MountedRelicDescPanel)
        .Ref("BetterMark", &Hall::RelicSlot::BetterMark)
        .Ref("Button", &Hall::RelicSlot::Button)
        .Refs("EffectDescTexts", &Hall::RelicSlot::EffectDescTexts)
        .Register();
    // The lines of EffectDescTexts are filled by position, so their order in the template is the
    // order on screen. SetEffectBoardAnimator may stay unset, as the class treats it as optional.
    Fields<Hall::SetEffectBoard>("UI.ConcertHallComponnet.SetEffectBoard")
        .Ref("SetNameText", &Hall::SetEffectBoard::SetNameText)
        .Ref("ActivePanel", &Hall::SetEffectBoard::ActivePanel)
        .Ref("EmptyPanel", &Hall::SetEffectBoard::EmptyPanel)
        .Ref("SetEffectBoardAnimator", &Hall::SetEffectBoard::SetEffectBoardAnimator)
        .Refs("EffectDescTexts", &Hall::SetEffectBoard::EffectDescTexts)
        .Register();
    // The order of RegionButtons carries meaning: a button's index in the list is taken as the
    // region's number. BadgeDots follows the same order, so swapping two entries in the template
    // would send a press or a badge to another region.
    Fields<Hall::RegionButtonListBoard>("UI.ConcertHallComponnet.RegionButtonListBoard")
        .Refs("RegionButtons", &Hall::RegionButtonListBoard::RegionButtons)
        .Refs("BadgeDots", &Hall::RegionButtonListBoard::BadgeDots)
        .Ref("RegionNameText", &Hall::RegionButtonListBoard::RegionNameText)
        .Ref("SelectedMark", &Hall::RegionButtonListBoard::SelectedMark)
        .Ref("RegionButtonListPanel", &Hall::RegionButtonListBoard::RegionButtonListPanel)
        .String("swipeSFX_ID", &Hall::RegionButtonListBoard::swipeSFX_ID)
        .Register();
    // Panel is what the banner shows and hides, with the name text inside it. The component itself
    // sits on the parent, "SetActivated", in the contract below.
    Fields<Hall::SetActivatedAnimation>("UI.ConcertHallComponnet.SetActivatedAnimation")
        .Ref("Panel", &Hall::SetActivatedAnimation::Panel)
        .Ref("SetNameText", &Hall::SetActivatedAnimation::SetNameText)
        .Register();
    // The hall is a menu, so its shared fields use the menu reader and writer, not the modal ones.
    // Several members carry the names of component classes, yet they are object references; the
    // component is looked up on the referenced object.
    Fields<ConcertHall>("UI.ConcertHall")
        .Custom([](Meta::ComponentFields& f, ConcertHall& s) { UI::ReadMenuUIFields(f, s); },
                [](const ConcertHall& s, nlohmann::json& out) { UI::WriteMenuUIFields(s, out); })
        .Refs("RelicSlots", &ConcertHall::RelicSlots)
        .Ref("SetEffectBoard", &ConcertHall::SetEffectBoard)
        .Ref("RegionButtonListBoard", &ConcertHall::RegionButtonListBoard)
        .Ref("SwipeEventTrigger", &ConcertHall::SwipeEventTrigger)
        .Ref("SetActivatedAnimation", &ConcertHall::SetActivatedAnimation)
        .Ref("BackButton", &ConcertHall::BackButton)
        .Register();

    // Fixed part of the hall's layout; an empty path means the template's root. The 11 entries
    // here, 7 for each of 3 slots and 2 for each of 7 regions make 46. The effect board's optional
    // animator has no entry.
    std::vector<Meta::Binding> hall = {{"", "UI.ConcertHall"},
                                       {"SetEffectBoard", "UI.ConcertHallComponnet.SetEffectBoard"},
                                       {"SetEffectBoard/Active/NameText", "Text"},
                                       {"SetEffectBoard/Active/Effect0", "Text"},
                                       {"SetEffectBoard/Empty", "RectTransform"},
                                       {"Regions", "UI.ConcertHallComponnet.RegionButtonListBoard"},
                                       {"Regions/NameText", "Text"},
                                       {"Swipe", "UI.SwipeEventTrigger"},
                                       {"SetActivated", "UI.ConcertHallComponnet.SetActivatedAnimation"},
                                       {"SetActivated/Panel/NameText", "Text"},
                                       {"BackButton", "Button"}};
    // A new slot in the hall needs its object name here. The first pass starts with "Slots/RA" and
    // goes on to paths such as "Slots/RA/Button/IconBase".
    for (const char* part : {"RA", "RB", "RC"}) {
        const std::string slot = std::string("Slots/") + part;
        hall.push_back({slot, "UI.ConcertHallComponnet.RelicSlot"});
        hall.push_back({slot + "/Button", "Button"});
        // The icon base and the empty panel lie under the button, while the name lies under
        // "Mounted", which is shown just while a relic is displayed. The part text stays outside
        // both, so hiding "Mounted" doesn't take it away.
        hall.push_back({slot + "/Button/IconBase", "RectTransform"});
        hall.push_back({slot + "/Mounted", "RectTransform"});
        hall.push_back({slot + "/Mounted/NameText", "Text"});
        hall.push_back({slot + "/PartText", "Text"});
        hall.push_back({slot + "/Button/Empty", "RectTransform"});
    }
    // Seven names, as many as kConcertRegions, in the order of the enumeration. A region added
    // there needs its button and badge dot added to the template and to this list.
    for (const char* region : {"ROYAL", "UNDERDOG", "BAZ", "PORT", "GOLDENDRAGON", "DEL", "OUTLAW"}) {
        hall.push_back({std::string("Regions/Buttons/") + region, "Button"});
        // The dot is a child of its button, so it moves with the button when the carousel scrolls.
        hall.push_back({std::string("Regions/Buttons/") + region + "/BadgeDot", "UI.Badge.BadgeDot"});
    }
    Templates::RegisterUIContract("UI.ConcertHall", ConcertHall::kTemplate, hall);

    // Fixed part of the relic popup's layout: 9 entries, to which the loop adds 6 for each of the
    // two slots and the last two lines the slot components, 23 in all. The mount and purge buttons
    // need the darkable button type, not a plain Button.
    std::vector<Meta::Binding> popup = {{"", "UI.SetRelicPopup"},
                                        {"Box/Arrow", "RectTransform"},
                                        {"Box/GridArea/Grid", "UI.IconGrids.ColdRelicIconGrid"},
                                        {"Box/EmptyAlarmPanel", "RectTransform"},
                                        {"Box/MountButton", "UI.ButtonComponents.DarkableButton"},
                                        {"Box/PurgeButton", "UI.ButtonComponents.DarkableButton"},
                                        {"Box/BeforeReadyToEquip", "RectTransform"},
                                        {"Box/AfterReadyToEquip", "RectTransform"},
                                        {"Box/CloseButton", "Button"}};
    // Both slots have the same children, so they share one loop. Name, part and effect texts lie
    // under "Desc/Mounted" and the empty panel beside it at "Desc/Empty", which lets the board
    // swap one for the other.
    for (const char* slot : {"Box/OldRelicSlot", "Box/NewColdRelicSlot"}) {
        const std::string s = slot;
        popup.push_back({s + "/IconBase", "RectTransform"});
        popup.push_back({s + "/Desc", "UI.SetRelicPopupComponent.RelicDescBoard"});
        popup.push_back({s + "/Desc/Mounted/NameText", "Text"});
        popup.push_back({s + "/Desc/Mounted/PartText", "Text"});
        // Names the first effect line alone, although the board's EffectDescTexts can hold more.
        popup.push_back({s + "/Desc/Mounted/Effect0", "Text"});
        popup.push_back({s + "/Desc/Empty", "RectTransform"});
    }
    // The slot components differ between the old and the new side, so they can't be part of the
    // loop above.
    popup.push_back({"Box/OldRelicSlot", "UI.SetRelicPopupComponent.RelicSlot"});
    popup.push_back({"Box/NewColdRelicSlot", "UI.SetRelicPopupComponent.ColdRelicSlot"});
    Templates::RegisterUIContract("UI.SetRelicPopup", SetRelicPopup::kTemplate, popup);
}

// Types and layouts of the monster card screens. The slot grid is used by two of them, the
// alchemist's inventory and the sell popup, so a change to its keys touches both templates.
void RegisterAlchemistTemplateTypes() {
    // The type of a single slot, which has a template of its own; its contract is further down
    // under "AlchemistHouse/MonsterCardSlot".
    Fields<MonsterCardSlot>("UI.MonsterCardSlot")
        .Ref("SelectMarkPanel", &MonsterCardSlot::SelectMarkPanel)
        .Ref("NewTag", &MonsterCardSlot::NewTag)
        .Register();
    // The two prefab keys are strings and not references: they hold a name, whereas Viewport and
    // SlotGrid point to objects. Padding, cell size and spacing go through Custom since they are
    // lists of numbers.
    Fields<MonsterCardSlotGrid>("UI.MonsterCardSlotGrid")
        .String("ItemCardSlotPrefab", &MonsterCardSlotGrid::ItemCardSlotPrefab)
        .String("ItemCardPrefab", &MonsterCardSlotGrid::ItemCardPrefab)
        .Ref("Viewport", &MonsterCardSlotGrid::Viewport)
        .Ref("SlotGrid", &MonsterCardSlotGrid::SlotGrid)
        .Float("ItemCardSlotScale", &MonsterCardSlotGrid::ItemCardSlotScale)
        .Custom(
            [](Meta::ComponentFields& f, MonsterCardSlotGrid& g) {
                ReadGridPadding(f, g.Padding);
                // The present value is handed in as the fallback, so a template that leaves out
                // the cell size keeps the class default and doesn't end up with zero-sized cells.
                g.CellSize = Vec2(f, "CellSize", g.CellSize);
                g.Spacing = Vec2(f, "Spacing", g.Spacing);
            },
            [](const MonsterCardSlotGrid& g, nlohmann::json& out) {
                // Must keep the order and length ReadGridPadding expects. A padding of 8, 8, 4, 4
                // is written as [8, 8, 4, 4] and reads back the same.
                out["Padding"] = nlohmann::json::array({g.Padding.left, g.Padding.right, g.Padding.top, g.Padding.bottom});
                // Two numbers, x first, as Vec2 demands; an array of another length would be
                // refused on the next read.
                out["CellSize"] = nlohmann::json::array({g.CellSize.x, g.CellSize.y});
                out["Spacing"] = nlohmann::json::array({g.Spacing.x, g.Spacing.y});
            })
        .Register();
    // The inventory is a separate component placed inside the house, which reaches it through its
    // Inventory reference. Sort menu, grid and empty notice therefore belong to this type and not
    // to the house.
    Fields<MonsterCardInventory>("UI.MonsterCardInventory")
        .Ref("SortMenu", &MonsterCardInventory::SortMenu)
        .Ref("SlotGrid", &MonsterCardInventory::SlotGrid)
        .Ref("EmptyMonsterCardInventoryAlarmPanel", &MonsterCardInventory::EmptyMonsterCardInventoryAlarmPanel)
        .Register();
    // Besides the shared menu fields the house has three references; the card list itself hangs
    // below Inventory.
    Fields<AlchemistHouse>("UI.AlchemistHouse")
        .Custom([](Meta::ComponentFields& f, AlchemistHouse& s) { UI::ReadMenuUIFields(f, s); },
                [](const AlchemistHouse& s, nlohmann::json& out) { UI::WriteMenuUIFields(s, out); })
        .Ref("BackButton", &AlchemistHouse::BackButton)
        .Ref("SellButton", &AlchemistHouse::SellButton)
        .Ref("Inventory", &AlchemistHouse::Inventory)
        .Register();
    // Unlike the house, the popup holds the sort menu, the grid and the empty notice directly,
    // without an inventory component between. A key added to the inventory for these parts doesn't
    // reach the popup by itself.
    Fields<MonsterCardSellPopup>("UI.MonsterCardSellPopup")
        .Custom([](Meta::ComponentFields& f, MonsterCardSellPopup& s) { UI::ReadModalUIFields(f, s); },
                [](const MonsterCardSellPopup& s, nlohmann::json& out) { UI::WriteModalUIFields(s, out); })
        .Ref("SortMenu", &MonsterCardSellPopup::SortMenu)
        .Ref("SlotGrid", &MonsterCardSellPopup::SlotGrid)
        .Ref("EmptyMonsterCardInventoryAlarmPanel", &MonsterCardSellPopup::EmptyMonsterCardInventoryAlarmPanel)
        .Ref("SellButton", &MonsterCardSellPopup::SellButton)
        .Ref("SellPriceText", &MonsterCardSellPopup::SellPriceText)
        .Ref("CloseButton", &MonsterCardSellPopup::CloseButton)
        .Register();
    // The select mark and the tag must be images here; an object with just a RectTransform at
    // these paths would not match the entry.
    Templates::RegisterUIContract("UI.MonsterCardSlot", "AlchemistHouse/MonsterCardSlot",
                                  {{"", "UI.MonsterCardSlot"}, {"SelectMarkPanel", "Image"}, {"NewTag", "Image"}});
    // Paths under "Inventory/" are the inventory's parts but are still written from the house's
    // root. The back button is of the type UI.BackButton, while the popups below use a plain
    // Button to close.
    Templates::RegisterUIContract("UI.AlchemistHouse", AlchemistHouse::kTemplate,
                                  {{"", "UI.AlchemistHouse"},
                                   {"BackButton", "UI.BackButton"},
                                   {"SellButton", "Button"},
                                   {"Inventory", "UI.MonsterCardInventory"},
                                   {"Inventory/SortMenu", "UI.Boutique.SortMenu"},
                                   {"Inventory/Scroll/Viewport/Content", "UI.MonsterCardSlotGrid"},
                                   {"Inventory/EmptyAlarm", "Text"}});
    // This screen gets its layout here without a chain of fields beside it. "Row0" stands for the
    // first ability row.
    Templates::RegisterUIContract("UI.MonsterCardDetailInfo", MonsterCardDetailInfo::kTemplate,
                                  {{"", "UI.MonsterCardDetailInfo"},
                                   {"MainPanel/ThumbnailPanel", "RectTransform"},
                                   {"MainPanel/TypeIconPanel", "RectTransform"},
                                   {"MainPanel/NameText", "Text"},
                                   {"MainPanel/CountText", "Text"},
                                   {"MainPanel/UsableTargetText", "Text"},
                                   {"MainPanel/Abilities/Row0/DescText", "Text"},
                                   {"MainPanel/CloseButton", "Button"}});
    // The same list parts as in the house, this time under "Box/". The grid component sits on the
    // scroll content, two levels below "Scroll", and not on the scroll object.
    Templates::RegisterUIContract("UI.MonsterCardSellPopup", MonsterCardSellPopup::kTemplate,
                                  {{"", "UI.MonsterCardSellPopup"},
                                   {"Box/SortMenu", "UI.Boutique.SortMenu"},
                                   {"Box/Scroll/Viewport/Content", "UI.MonsterCardSlotGrid"},
                                   {"Box/EmptyAlarm", "Text"},
                                   {"Box/SellButton", "Button"},
                                   {"Box/PriceText", "Text"},
                                   {"Box/CloseButton", "Button"}});
}

// Types and layouts of the gear card list, the gear picker, the decomposition result and the small
// texts of the blacksmith. Their names carry the "UI.Blacksmith." prefix although the classes lie
// in the gear namespace, so the C++ name can't be used to guess the registered one.
void RegisterBlacksmithTemplateTypes() {
    // Has a lock panel in addition to the parts of a monster card slot; its contract asks for an
    // image there.
    Fields<GearCardSlot>("UI.Blacksmith.GearCardSlot")
        .Ref("SelectMarkPanel", &GearCardSlot::SelectMarkPanel)
        .Ref("LockPanel", &GearCardSlot::LockPanel)
        .Ref("NewTag", &GearCardSlot::NewTag)
        .Register();
    // Built like the monster card grid, but with its own key names. The scale's key begins with an
    // underscore, as the member does, and has to be spelled so in the template.
    Fields<GearCardSlotGrid>("UI.Blacksmith.GearCardSlotGrid")
        .String("GearCardSlotPrefab", &GearCardSlotGrid::GearCardSlotPrefab)
        .String("GearCardPrefab", &GearCardSlotGrid::GearCardPrefab)
        .Ref("Viewport", &GearCardSlotGrid::Viewport)
        .Ref("SlotGrid", &GearCardSlotGrid::SlotGrid)
        .Float("_gearCardSlotScale", &GearCardSlotGrid::_gearCardSlotScale)
        .Custom(
            [](Meta::ComponentFields& f, GearCardSlotGrid& g) {
                if (f.Has("Padding")) {
                    const auto p = f.Floats("Padding");
                    // Stops at a list that is not exactly four long, because the next statement
                    // reads p[0] to p[3] without a further check.
                    if (p.size() != 4) f.Fail("Padding needs 4 numbers (left, right, top, bottom)");
                    // Left, right, top, bottom, cut to whole numbers as in ReadGridPadding; the
                    // writer below puts them out in the same order.
                    g.Padding = {static_cast<std::int32_t>(p[0]), static_cast<std::int32_t>(p[1]), static_cast<std::int32_t>(p[2]),
                                 static_cast<std::int32_t>(p[3])};
                }
                g.CellSize = Vec2(f, "CellSize", g.CellSize);
                g.Spacing = Vec2(f, "Spacing", g.Spacing);
            },
            [](const GearCardSlotGrid& g, nlohmann::json& out) {
                // Together with the reader above this has to round-trip: four numbers for the
                // padding, two each for cell size and spacing. A key written but not read, or the
                // reverse, would lose a value when a template is saved and loaded.
                out["Padding"] = nlohmann::json::array({g.Padding.left, g.Padding.right, g.Padding.top, g.Padding.bottom});
                out["CellSize"] = nlohmann::json::array({g.CellSize.x, g.CellSize.y});
                out["Spacing"] = nlohmann::json::array({g.Spacing.x, g.Spacing.y});
            })
        .Register();
    // Holds just the grid; scroll area, prefabs and spacing are set on the grid component it
    // refers to.
    Fields<GearInventory>("UI.Blacksmith.GearInventory").Ref("SlotGrid", &GearInventory::SlotGrid).Register();
    // One count text for each of the three piece kinds, matched by the three "CountText" paths in
    // the contract. OK and close are separate buttons, so both have to be present in the template.
    Fields<GearDecompositionResult>("UI.Blacksmith.GearDecompositionResult")
        .Custom([](Meta::ComponentFields& f, GearDecompositionResult& s) { UI::ReadModalUIFields(f, s); },
                [](const GearDecompositionResult& s, nlohmann::json& out) { UI::WriteModalUIFields(s, out); })
        .Ref("GAPieceCountText", &GearDecompositionResult::GAPieceCountText)
        .Ref("GBPieceCountText", &GearDecompositionResult::GBPieceCountText)
        .Ref("GCPieceCountText", &GearDecompositionResult::GCPieceCountText)
        .Ref("CloseButton", &GearDecompositionResult::CloseButton)
        .Ref("OKButton", &GearDecompositionResult::OKButton)
        .Register();
    // EmptyText is its own object beside the inventory in the contract, not a child of the grid,
    // so hiding the grid leaves it visible.
    Fields<GearPicker>("UI.Blacksmith.GearPicker")
        .Custom([](Meta::ComponentFields& f, GearPicker& s) { UI::ReadModalUIFields(f, s); },
                [](const GearPicker& s, nlohmann::json& out) { UI::WriteModalUIFields(s, out); })
        .Ref("SlotGrid", &GearPicker::SlotGrid)
        .Ref("EmptyText", &GearPicker::EmptyText)
        .Ref("CancelButton", &GearPicker::CancelButton)
        .Register();
    // Format is text set in the template, so the way the count is worded can change without
    // touching code.
    Fields<EquipCount>("UI.Blacksmith.EquipCount").Ref("Text", &EquipCount::Text).String("Format", &EquipCount::Format).Register();
    Fields<EquipNameText>("UI.Blacksmith.EquipNameText").Ref("Text", &EquipNameText::Text).Register();
    // There are no fields to read, but the chain is still needed to register the type's name.
    Fields<EquipThumbnail>("UI.Blacksmith.EquipThumbnail").Register();
    // The title is a localized text component, whereas the notice for an empty list is a plain
    // Text. The viewport is listed separately from its content because the grid refers to both.
    Templates::RegisterUIContract("UI.Blacksmith.GearPicker", GearPicker::kTemplate,
                                  {{"", "UI.Blacksmith.GearPicker"},
                                   {"Box/Title", "UI.LocalizedText"},
                                   {"Box/Inventory/Viewport", "RectTransform"},
                                   {"Box/Inventory/Viewport/Content", "UI.Blacksmith.GearCardSlotGrid"},
                                   {"Box/EmptyText", "Text"},
                                   {"Box/CancelButton", "Button"}});
    // The path of this template is a literal here, not a class constant. If the template moves,
    // this string and the grid's GearCardSlotPrefab value in the templates both need a look.
    Templates::RegisterUIContract("UI.Blacksmith.GearCardSlot", "Blacksmith/GearCardSlot",
                                  {{"", "UI.Blacksmith.GearCardSlot"},
                                   {"SelectMarkPanel", "Image"},
                                   {"LockPanel", "Image"},
                                   {"NewTag", "Image"}});
    // Every path starts at "Box", below the root that carries the popup component.
    Templates::RegisterUIContract("UI.Blacksmith.GearDecompositionResult", GearDecompositionResult::kTemplate,
                                  {{"", "UI.Blacksmith.GearDecompositionResult"},
                                   {"Box/GA/CountText", "Text"},
                                   {"Box/GB/CountText", "Text"},
                                   {"Box/GC/CountText", "Text"},
                                   {"Box/OKButton", "Button"},
                                   {"Box/CloseButton", "Button"}});
}

}  // namespace

// Entry point for the whole group. A new component of these screens needs a chain here or in one
// of the helpers, and a new template also a contract; without the chain its type name is unknown
// to the templates.
void RegisterGearTemplateTypes() {
    // The two colours are data, so a rise and a drop in a stat can be recoloured in the template.
    // Color is used for them because a colour is neither a reference nor a single number.
    Fields<StatChangedEffect>("UI.Gear.StatChangedEffect")
        .Ref("TypeText", &StatChangedEffect::TypeText)
        .Ref("ValueText", &StatChangedEffect::ValueText)
        .Color("IncreaseColor", &StatChangedEffect::IncreaseColor)
        .Color("DecreaseColor", &StatChangedEffect::DecreaseColor)
        .Register();
    // The layer is the container and StatChangedEffect one entry of it; both have their own
    // template and contract below. LifeTime comes from the template, so the display time can be
    // tuned there.
    Fields<StatChangedEffectLayer>("UI.Gear.StatChangedEffectLayer")
        .Float("LifeTime", &StatChangedEffectLayer::LifeTime)
        .Ref("EffectParent", &StatChangedEffectLayer::EffectParent)
        .Register();
    // The lists have no names for the gear parts, just positions, so their entries need to be in a
    // matching order. The paths for this type come from WornBindings and not from a contract
    // beside the chain.
    Fields<WornEquipInfo>("UI.Gear.WornEquipInfo")
        .Refs("m_listEmptySlotButtonObjects", &WornEquipInfo::m_listEmptySlotButtonObjects)
        .Refs("m_listGearSlotObjects", &WornEquipInfo::m_listGearSlotObjects)
        .Refs("m_listGearIconBase", &WornEquipInfo::m_listGearIconBase)
        .Refs("m_listSetEffectFX", &WornEquipInfo::m_listSetEffectFX)
        .Ref("StatChangedEffectLayerStack", &WornEquipInfo::StatChangedEffectLayerStack)
        .Ref("EquipAllButton", &WornEquipInfo::EquipAllButton)
        .Ref("UnequipAllButton", &WornEquipInfo::UnequipAllButton)
        .Register();
    // One row of the equip popup's list. It has its own template, so its references stay inside
    // the row and don't reach into the popup.
    Fields<GearEquipSelectRow>("UI.Gear.GearEquipSelectRow")
        .Ref("m_kMCItemIconObject", &GearEquipSelectRow::m_kMCItemIconObject)
        .Ref("m_kUnitIconObject", &GearEquipSelectRow::m_kUnitIconObject)
        .Ref("m_kGearIconBase", &GearEquipSelectRow::m_kGearIconBase)
        .Ref("m_kMCItemIconBase", &GearEquipSelectRow::m_kMCItemIconBase)
        .Ref("m_kUnitIconBase", &GearEquipSelectRow::m_kUnitIconBase)
        .Ref("m_kTotalPowerText", &GearEquipSelectRow::m_kTotalPowerText)
        .Ref("EquipButton", &GearEquipSelectRow::EquipButton)
        .Register();
    // The popup refers to the place for the rows, m_kListContent, and not to the rows themselves,
    // which have a separate type and template.
    Fields<UIGearEquipSelectPopup>("UI.Gear.UIGearEquipSelectPopup")
        .Custom([](Meta::ComponentFields& f, UIGearEquipSelectPopup& s) { UI::ReadModalUIFields(f, s); },
                [](const UIGearEquipSelectPopup& s, nlohmann::json& out) { UI::WriteModalUIFields(s, out); })
        .Ref("m_kEquipedGearIconPanelObject", &UIGearEquipSelectPopup::m_kEquipedGearIconPanelObject)
        .Ref("m_kGearIconBase", &UIGearEquipSelectPopup::m_kGearIconBase)
        .Ref("m_kGearTotalPowerText", &UIGearEquipSelectPopup::m_kGearTotalPowerText)
        .Ref("m_kListContent", &UIGearEquipSelectPopup::m_kListContent)
        .Ref("CloseButton", &UIGearEquipSelectPopup::CloseButton)
        .Register();

    // Titles and values of the stats are two lists read side by side, so both need the same length
    // and order in the template; the contract shows the first pair as "Row0/Title" and
    // "Row0/Value".
    Fields<UIGearDetailInfoPopup>("UI.Gear.UIGearDetailInfoPopup")
        .Custom([](Meta::ComponentFields& f, UIGearDetailInfoPopup& s) { UI::ReadModalUIFields(f, s); },
                [](const UIGearDetailInfoPopup& s, nlohmann::json& out) { UI::WriteModalUIFields(s, out); })
        .Ref("m_kGearNameText", &UIGearDetailInfoPopup::m_kGearNameText)
        .Ref("m_kGradeText", &UIGearDetailInfoPopup::m_kGradeText)
        .Ref("m_kIconBase", &UIGearDetailInfoPopup::m_kIconBase)
        .Ref("m_kPowerValueText", &UIGearDetailInfoPopup::m_kPowerValueText)
        .Ref("m_kSpecialtyNameText", &UIGearDetailInfoPopup::m_kSpecialtyNameText)
        .Refs("m_listStatTitleTexts", &UIGearDetailInfoPopup::m_listStatTitleTexts)
        .Refs("m_listStatValuTexts", &UIGearDetailInfoPopup::m_listStatValuTexts)
        .Ref("m_kEnchantNameText", &UIGearDetailInfoPopup::m_kEnchantNameText)
        .Ref("m_kEnchantIconBase", &UIGearDetailInfoPopup::m_kEnchantIconBase)
        .Ref("m_kEnchantEmptySlotObject", &UIGearDetailInfoPopup::m_kEnchantEmptySlotObject)
        .Ref("m_kEnchantBoardObject", &UIGearDetailInfoPopup::m_kEnchantBoardObject)
        .Ref("m_kSpecialtyIconImageBase", &UIGearDetailInfoPopup::m_kSpecialtyIconImageBase)
        .Ref("m_kUpgradeButtonBadge", &UIGearDetailInfoPopup::m_kUpgradeButtonBadge)
        .Ref("m_kRegionIconBase", &UIGearDetailInfoPopup::m_kRegionIconBase)
        .Ref("m_kRegionNameText", &UIGearDetailInfoPopup::m_kRegionNameText)
        .Ref("m_kRegionChangeButtonObj", &UIGearDetailInfoPopup::m_kRegionChangeButtonObj)
        .Ref("m_kBuffInfoText", &UIGearDetailInfoPopup::m_kBuffInfoText)
        .Ref("m_kSetEffectText", &UIGearDetailInfoPopup::m_kSetEffectText)
        .Ref("m_kButtonPanelObject", &UIGearDetailInfoPopup::m_kButtonPanelObject)
        .Ref("ChangeButton", &UIGearDetailInfoPopup::ChangeButton)
        .Ref("UnequipButton", &UIGearDetailInfoPopup::UnequipButton)
        .Ref("UpgradeButton", &UIGearDetailInfoPopup::UpgradeButton)
        .Ref("EnchantButton", &UIGearDetailInfoPopup::EnchantButton)
        .Ref("BackButton", &UIGearDetailInfoPopup::BackButton)
        .Register();
    // Two lists of effect lines are kept apart: EffectDescTexts for the relic and
    // SetEffectDescTexts for its set. Likewise SetNameText and SetNameWithGradeText are two texts,
    // so one can't be left out in favour of the other. SellButtonPanel wraps the sell button and
    // lets both be hidden at once.
    Fields<RelicDetailInfoPopup>("UI.RelicDetailInfoPopup")
        .Custom([](Meta::ComponentFields& f, RelicDetailInfoPopup& s) { UI::ReadModalUIFields(f, s); },
                [](const RelicDetailInfoPopup& s, nlohmann::json& out) { UI::WriteModalUIFields(s, out); })
        .Ref("RelicIcon", &RelicDetailInfoPopup::RelicIcon)
        .Ref("RelicNameText", &RelicDetailInfoPopup::RelicNameText)
        .Ref("GradeText", &RelicDetailInfoPopup::GradeText)
        .Ref("SetNameText", &RelicDetailInfoPopup::SetNameText)
        .Ref("SetIconPanel", &RelicDetailInfoPopup::SetIconPanel)
        .Ref("PartText", &RelicDetailInfoPopup::PartText)
        .Ref("RegionText", &RelicDetailInfoPopup::RegionText)
        .Ref("RegionIconPanel", &RelicDetailInfoPopup::RegionIconPanel)
        .Refs("EffectDescTexts", &RelicDetailInfoPopup::EffectDescTexts)
        .Ref("SetNameWithGradeText", &RelicDetailInfoPopup::SetNameWithGradeText)
        .Refs("SetEffectDescTexts", &RelicDetailInfoPopup::SetEffectDescTexts)
        .Ref("BackstoryText", &RelicDetailInfoPopup::BackstoryText)
        .Ref("SellButtonPanel", &RelicDetailInfoPopup::SellButtonPanel)
        .Ref("SellButton", &RelicDetailInfoPopup::SellButton)
        .Ref("CloseButton", &RelicDetailInfoPopup::CloseButton)
        .Register();
    // The message text has no key: the contract asks for it in the template, but no field of this
    // chain points to it.
    Fields<UIGearUpgradeAlertPopup>("UI.Gear.UIGearUpgradeAlertPopup")
        .Custom([](Meta::ComponentFields& f, UIGearUpgradeAlertPopup& s) { UI::ReadModalUIFields(f, s); },
                [](const UIGearUpgradeAlertPopup& s, nlohmann::json& out) { UI::WriteModalUIFields(s, out); })
        .Ref("ConfirmButton", &UIGearUpgradeAlertPopup::ConfirmButton)
        .Ref("CloseButton", &UIGearUpgradeAlertPopup::CloseButton)
        .Register();
    Templates::RegisterUIContract("UI.Gear.UIGearUpgradeAlertPopup", UIGearUpgradeAlertPopup::kTemplate,
                                  {{"", "UI.Gear.UIGearUpgradeAlertPopup"},
                                   {"Box/MessageText", "Text"},
                                   {"Box/ConfirmButton", "Button"},
                                   {"Box/CloseButton", "Button"}});
    // MainIconAnimator and GearIconBase are separate references even though the contract below
    // places an Animator and a RectTransform on the same object, "Box/GearIconBase".
    Fields<GearUpgradeMenu>("UI.Gear.GearUpgradeMenu")
        .Custom([](Meta::ComponentFields& f, GearUpgradeMenu& s) { UI::ReadMenuUIFields(f, s); },
                [](const GearUpgradeMenu& s, nlohmann::json& out) { UI::WriteMenuUIFields(s, out); })
        .Ref("GearIconBase", &GearUpgradeMenu::GearIconBase)
        .Ref("GearNameText", &GearUpgradeMenu::GearNameText)
        .Ref("m_kIconGrid", &GearUpgradeMenu::m_kIconGrid)
        .Ref("AutoSelectButton", &GearUpgradeMenu::AutoSelectButton)
        .Ref("CostBoard", &GearUpgradeMenu::CostBoard)
        .Ref("ReinforceButton", &GearUpgradeMenu::ReinforceButton)
        .Ref("CloseButton", &GearUpgradeMenu::CloseButton)
        .Ref("MainIconAnimator", &GearUpgradeMenu::MainIconAnimator)
        .Register();
    // A path may appear twice with different types when one object needs both components:
    // "Box/ReinforceButton" must be a Button, for the press, and a DarkableButton. The gauge and
    // the stat board are components with their own chains below, but their children are listed
    // here since they are part of this template.
    Templates::RegisterUIContract("UI.Gear.GearUpgradeMenu", "Reinforce/Reinforce",
                                  {{"", "UI.Gear.GearUpgradeMenu"},
                                   {"Box/GearIconBase", "RectTransform"},
                                   {"Box/GearIconBase", "Animator"},
                                   {"Box/GearNameText", "Text"},
                                   {"Box/Materials/Viewport/Content", "UI.IconSlotGrids.ColdGearIconGrid"},
                                   {"Box/AutoSelectButton", "Button"},
                                   {"Box/Cost", "UI.CostBoard"},
                                   {"Box/ReinforceButton", "Button"},
                                   {"Box/ReinforceButton", "UI.ButtonComponents.DarkableButton"},
                                   {"Box/CloseButton", "Button"},
                                   {"Box/Gauge", "UI.Gear.GearUpgradeGaugeBar"},
                                   {"Box/Gauge/CurrentText", "Text"},
                                   {"Box/Gauge/NextText", "Text"},
                                   {"Box/Gauge/PointText", "Text"},
                                   {"Box/Gauge/OriginBar", "Animator"},
                                   {"Box/Gauge/PreviewBar", "Animator"},
                                   {"Box/StatBoard", "UI.Gear.GearUpgradeStatBoard"},
                                   {"Box/StatBoard/LevelRow", "UI.Gear.GearReinforceLevelRow"},
                                   {"Box/StatBoard/Ability0", "UI.Gear.GearReinforceAbilityRow"},
                                   {"Box/StatBoard/Ability0/NameText", "Text"},
                                   {"Box/StatBoard/Ability0/CurrentText", "Text"},
                                   {"Box/StatBoard/Ability0/NextText", "Text"}});
    // The original and the preview bar are driven by two animators, so each needs its own object;
    // the contract lists them as "OriginBar" and "PreviewBar" under "Box/Gauge".
    Fields<GearUpgradeGaugeBar>("UI.Gear.GearUpgradeGaugeBar")
        .Ref("m_kCurrentReinforceText", &GearUpgradeGaugeBar::m_kCurrentReinforceText)
        .Ref("m_kNextReinforceText", &GearUpgradeGaugeBar::m_kNextReinforceText)
        .Ref("m_kGaugePointText", &GearUpgradeGaugeBar::m_kGaugePointText)
        .Ref("m_kOriginBarAnimator", &GearUpgradeGaugeBar::m_kOriginBarAnimator)
        .Ref("m_kPreviewBarAnimator", &GearUpgradeGaugeBar::m_kPreviewBarAnimator)
        .Register();
    // Current and next value are two texts with an arrow object between their meanings, which
    // leaves the template free to place them. The contract checks the three texts of the first
    // row, "Ability0", and has no entry for the arrow.
    Fields<GearReinforceAbilityRow>("UI.Gear.GearReinforceAbilityRow")
        .Ref("m_kAbilityNameText", &GearReinforceAbilityRow::m_kAbilityNameText)
        .Ref("m_kCurrentAbilityValuText", &GearReinforceAbilityRow::m_kCurrentAbilityValuText)
        .Ref("m_kNextAbilityValuText", &GearReinforceAbilityRow::m_kNextAbilityValuText)
        .Ref("m_kArrowObject", &GearReinforceAbilityRow::m_kArrowObject)
        .Register();
    // The level is drawn with lists of icons instead of a text, so the number of icons in the
    // template sets how many levels can be shown.
    Fields<GearReinforceLevelRow>("UI.Gear.GearReinforceLevelRow")
        .Refs("m_listCurrentLevelIcons", &GearReinforceLevelRow::m_listCurrentLevelIcons)
        .Refs("m_listNextLevelIcons", &GearReinforceLevelRow::m_listNextLevelIcons)
        .Ref("m_kArrowObject", &GearReinforceLevelRow::m_kArrowObject)
        .Register();
    // Holds a single level row but a list of ability rows. Further ability rows are added in the
    // template's list, without a change to this chain.
    Fields<GearUpgradeStatBoard>("UI.Gear.GearUpgradeStatBoard")
        .Ref("m_kLevelRow", &GearUpgradeStatBoard::m_kLevelRow)
        .Refs("m_listAbilityRow", &GearUpgradeStatBoard::m_listAbilityRow)
        .Register();
    // ClipLength is a number kept in the template, apart from the animation itself. If the clip is
    // made longer or shorter, this value has to be changed with it.
    Fields<GearMagicEnchantAnimationFinish>("UI.Gear.GearMagicEnchantAnimationFinish")
        .Float("ClipLength", &GearMagicEnchantAnimationFinish::ClipLength)
        .Register();
    Fields<UIEnchantAlertPopup>("UI.Gear.UIEnchantAlertPopup")
        .Custom([](Meta::ComponentFields& f, UIEnchantAlertPopup& s) { UI::ReadModalUIFields(f, s); },
                [](const UIEnchantAlertPopup& s, nlohmann::json& out) { UI::WriteModalUIFields(s, out); })
        .Ref("ConfirmButton", &UIEnchantAlertPopup::ConfirmButton)
        .Ref("CancelButton", &UIEnchantAlertPopup::CancelButton)
        .Register();
    // The before and after sides mirror each other: an object, a name, an item icon, a stat text
    // and a text object for no stat. A key added to one side usually needs its twin on the other,
    // and a crossed pair of member pointers would compile without complaint since the types are
    // equal.
    Fields<GearMagicEnchant>("UI.Gear.GearMagicEnchant")
        .Custom([](Meta::ComponentFields& f, GearMagicEnchant& s) { UI::ReadMenuUIFields(f, s); },
                [](const GearMagicEnchant& s, nlohmann::json& out) { UI::WriteMenuUIFields(s, out); })
        .Ref("m_kIconGrid", &GearMagicEnchant::m_kIconGrid)
        .Ref("m_kGearIconBase", &GearMagicEnchant::m_kGearIconBase)
        .Ref("m_kGearNameText", &GearMagicEnchant::m_kGearNameText)
        .Ref("m_kBeforeNameText", &GearMagicEnchant::m_kBeforeNameText)
        .Ref("m_kAfterNameText", &GearMagicEnchant::m_kAfterNameText)
        .Ref("m_kEmptyMonsterItemTextObject", &GearMagicEnchant::m_kEmptyMonsterItemTextObject)
        .Ref("m_kTouchBlocker", &GearMagicEnchant::m_kTouchBlocker)
        .Ref("m_kEnchantButton", &GearMagicEnchant::m_kEnchantButton)
        .Ref("m_kEnchantAnimator", &GearMagicEnchant::m_kEnchantAnimator)
        .Ref("CostBoard", &GearMagicEnchant::CostBoard)
        .Ref("CloseButton", &GearMagicEnchant::CloseButton)
        .Ref("m_kBeforeObject", &GearMagicEnchant::m_kBeforeObject)
        .Ref("m_kArrowObject", &GearMagicEnchant::m_kArrowObject)
        .Ref("m_kAfterObject", &GearMagicEnchant::m_kAfterObject)
        .Ref("m_kBeforeEquipMCItemIconBase", &GearMagicEnchant::m_kBeforeEquipMCItemIconBase)
        .Ref("m_kAfterEquipMCItemIconBase", &GearMagicEnchant::m_kAfterEquipMCItemIconBase)
        .Ref("m_kBeforeStatValuText", &GearMagicEnchant::m_kBeforeStatValuText)
        .Ref("m_kAfterStatValuText", &GearMagicEnchant::m_kAfterStatValuText)
        .Ref("m_kBeforeNoneStatTextObject", &GearMagicEnchant::m_kBeforeNoneStatTextObject)
        .Ref("m_kAfterNoneStatTextObject", &GearMagicEnchant::m_kAfterNoneStatTextObject)
        .Register();
    // Here the enchant button lies outside "Box", at a path whose last part is "Btn_Reinforce",
    // and is listed twice, as a Button and as a DarkableButton. "Box/EnchantEffect" is listed
    // twice too: the Animator plays, and the finish component carries the clip length. The touch
    // blocker sits at the root level, beside the box.
    Templates::RegisterUIContract(
        "UI.Gear.GearMagicEnchant", "Enchant/Enchant",
        {{"", "UI.Gear.GearMagicEnchant"},
         {"Box/GearNameText", "Text"},
         {"Box/Before/NameText", "Text"},
         {"Box/After/NameText", "Text"},
         {"Box/Before/IconBase", "RectTransform"},
         {"Box/Before/StatText", "Text"},
         {"Box/Before/NoneText", "Text"},
         {"Box/After/IconBase", "RectTransform"},
         {"Box/After/StatText", "Text"},
         {"Box/After/NoneText", "Text"},
         {"Box/Arrow", "RectTransform"},
         {"ReinforcePanel/TabMenu/TabBtn/Btn_Reinforce", "UI.ButtonComponents.DarkableButton"},
         {"Box/Items/Viewport/Content", "UI.IconGrids.GearEnchantIconGrid"},
         {"Box/Items/EmptyText", "Text"},
         {"ReinforcePanel/TabMenu/TabBtn/Btn_Reinforce", "Button"},
         {"Box/Cost", "UI.CostBoard"},
         {"Box/EnchantEffect", "UI.Gear.GearMagicEnchantAnimationFinish"},
         {"Box/EnchantEffect", "Animator"},
         {"Box/CloseButton", "Button"},
         {"TouchBlocker", "Image"}});
    // Confirm and cancel are all this popup asks of its template besides the root component.
    Templates::RegisterUIContract("UI.Gear.UIEnchantAlertPopup", "Enchant/EnchantPopup",
                                  {{"", "UI.Gear.UIEnchantAlertPopup"}, {"Box/ConfirmButton", "Button"}, {"Box/CancelButton", "Button"}});
    // A contract says which paths exist, not which field uses them: the link from a key such as
    // m_kGearNameText to "Box/Title/NameText" is made in the template data. Moving an object
    // therefore means changing the path here and the reference there. "Box/Enchant" has its own
    // entry because the whole board is referenced, not just its children.
    Templates::RegisterUIContract("UI.Gear.UIGearDetailInfoPopup", "Gear/GearDetailInfoPopup",
                                  {{"", "UI.Gear.UIGearDetailInfoPopup"},
                                   {"Box/Title/NameText", "Text"},
                                   {"Box/Title/GradeText", "Text"},
                                   {"Box/IconBase", "RectTransform"},
                                   {"Box/Power/ValueText", "Text"},
                                   {"Box/SpecialtyText", "Text"},
                                   {"Box/Stats/Row0/Title", "Text"},
                                   {"Box/Stats/Row0/Value", "Text"},
                                   {"Box/Enchant/NameText", "Text"},
                                   {"Box/Enchant/IconBase", "RectTransform"},
                                   {"Box/Enchant/EmptySlot", "RectTransform"},
                                   {"Box/Enchant", "RectTransform"},
                                   {"Box/SpecialtyIconBase", "RectTransform"},
                                   {"Box/Buttons/UpgradeButton/BadgeDot", "UI.Badge.BadgeDot"},
                                   {"Box/Region/IconBase", "RectTransform"},
                                   {"Box/Region/NameText", "Text"},
                                   {"Box/RegionBuff/Text", "Text"},
                                   {"Box/SetEffect/Text", "Text"},
                                   {"Box/Buttons/ChangeButton", "Button"},
                                   {"Box/Buttons/UnequipButton", "Button"},
                                   {"Box/Buttons/UpgradeButton", "Button"},
                                   {"Box/Buttons/EnchantButton", "Button"},
                                   {"Box/BackButton", "Button"}});
    // Icon places are bare RectTransforms, since they serve as parents for icons and draw nothing
    // themselves. Effects of the relic and of the set lie under different parents, "Box/Effects"
    // and "Box/SetEffects", each listed with its first line.
    Templates::RegisterUIContract("UI.RelicDetailInfoPopup", RelicDetailInfoPopup::kTemplate,
                                  {{"", "UI.RelicDetailInfoPopup"},
                                   {"Box/IconBase", "RectTransform"},
                                   {"Box/NameText", "Text"},
                                   {"Box/GradeText", "Text"},
                                   {"Box/Set/NameText", "Text"},
                                   {"Box/Set/IconPanel", "RectTransform"},
                                   {"Box/PartText", "Text"},
                                   {"Box/Region/NameText", "Text"},
                                   {"Box/Region/IconPanel", "RectTransform"},
                                   {"Box/Effects/Effect0", "Text"},
                                   {"Box/SetEffects/Title", "Text"},
                                   {"Box/SetEffects/Effect0", "Text"},
                                   {"Box/BackstoryText", "Text"},
                                   {"Box/SellButtonPanel/SellButton", "Button"},
                                   {"Box/CloseButton", "Button"}});
    // The content needs a VerticalLayoutGroup and not just a RectTransform, because the rows are
    // added to it and have to be stacked. The panel of the worn gear is listed apart from its
    // children so that it can be hidden as a whole.
    Templates::RegisterUIContract("UI.Gear.UIGearEquipSelectPopup", "Common/Unit/UnitDetailInfoEquipGear",
                                  {{"", "UI.Gear.UIGearEquipSelectPopup"},
                                   {"Box/EquipedGearPanel", "RectTransform"},
                                   {"Box/EquipedGearPanel/IconBase", "RectTransform"},
                                   {"Box/EquipedGearPanel/PowerText", "Text"},
                                   {"Box/List/Content", "VerticalLayoutGroup"},
                                   {"Box/CloseButton", "Button"}});
    // Paths start at the row's own root, so there is no "Box/" in front. The item and unit icons
    // each have a frame object around their "IconBase", which matches the separate object and base
    // references of the row.
    Templates::RegisterUIContract("UI.Gear.GearEquipSelectRow", "Common/Unit/UnitDetailInfoEquipGearRow",
                                  {{"", "UI.Gear.GearEquipSelectRow"},
                                   {"GearIconBase", "RectTransform"},
                                   {"MCItemIcon/IconBase", "RectTransform"},
                                   {"UnitIcon/IconBase", "RectTransform"},
                                   {"PowerText", "Text"},
                                   {"EquipButton", "Button"}});
    // "Effects" is the parent for the stat entries; its layout group places them below one
    // another.
    Templates::RegisterUIContract("UI.Gear.StatChangedEffectLayer", "Common/Unit/StatChangedEffectLayer",
                                  {{"", "UI.Gear.StatChangedEffectLayer"}, {"Effects", "VerticalLayoutGroup"}});
    // One entry: the stat's name and the changed amount as two texts.
    Templates::RegisterUIContract("UI.Gear.StatChangedEffect", "Common/Unit/StatEff",
                                  {{"", "UI.Gear.StatChangedEffect"}, {"TypeText", "Text"}, {"ValueText", "Text"}});
    // The two events, the limit's id and the state flags are not registered: they are set by Init
    // and at run time, so a template can't preset which slot limit is shown.
    Fields<ExpandInventoryPopup>("UI.Gear.ExpandInventoryPopup")
        .Custom([](Meta::ComponentFields& f, ExpandInventoryPopup& s) { UI::ReadModalUIFields(f, s); },
                [](const ExpandInventoryPopup& s, nlohmann::json& out) { UI::WriteModalUIFields(s, out); })
        .Ref("CurrentSlotCountText", &ExpandInventoryPopup::CurrentSlotCountText)
        .Ref("NextSlotCountText", &ExpandInventoryPopup::NextSlotCountText)
        .Ref("Amount", &ExpandInventoryPopup::Amount)
        .Ref("DescText", &ExpandInventoryPopup::DescText)
        .Ref("CostBoard", &ExpandInventoryPopup::CostBoard)
        .Ref("ExpandButtonPanel", &ExpandInventoryPopup::ExpandButtonPanel)
        .Ref("UnexpandableAlarmPanel", &ExpandInventoryPopup::UnexpandableAlarmPanel)
        .Ref("ExpandButton", &ExpandInventoryPopup::ExpandButton)
        .Ref("UnexpandableButton", &ExpandInventoryPopup::UnexpandableButton)
        .Ref("CloseButton", &ExpandInventoryPopup::CloseButton)
        .Register();
    // The types follow what the popup looks up: the counts need a Text, the description a
    // LocalizedText and the cost a CostBoard, and with another type the matching update does
    // nothing. The next count lies inside "Box/Amount" and the expand button inside its panel, so
    // hiding the parent hides them too.
    Templates::RegisterUIContract("UI.Gear.ExpandInventoryPopup", ExpandInventoryPopup::kTemplate,
                                  {{"", "UI.Gear.ExpandInventoryPopup"},
                                   {"Box/Current/CountText", "Text"},
                                   {"Box/Amount", "RectTransform"},
                                   {"Box/Amount/CountText", "Text"},
                                   {"Box/DescText", "UI.LocalizedText"},
                                   {"Box/CostBoard", "UI.CostBoard"},
                                   {"Box/ExpandButtonPanel/ExpandButton", "Button"},
                                   {"Box/UnexpandableAlarmPanel/AlarmButton", "Button"},
                                   {"Box/CloseButton", "Button"}});
    RegisterBlacksmithTemplateTypes();
    RegisterAlchemistTemplateTypes();
    RegisterConcertTemplateTypes();
    // This contract is for a panel inside the battle scene's prefab, not for a template with its
    // own root, so it names the prefab file directly and its paths start at that prefab's root.
    Meta::RegisterBindingContract({"UI.Gear.WornEquipInfo", "ui", "Assets/Editor/Resources/TypeB/UI/SceneUI/BattleSceneUI.prefab", WornBindings()});
}

}  // namespace UI::Gear
