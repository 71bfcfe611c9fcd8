// The village windows' component types and the contracts of their templates.
#include "game/debug/contenttest/ContTestRefFields.h"
#include "game/debug/contenttest/ContTestVillage.h"
#include "game/debug/contenttest/ContTestVillageShops.h"

namespace Debug::ContTest {

namespace {

using RefFields::RegisterButtonTemplate;
using RefFields::RegisterRow;
using RefFields::RegisterWindow;

// Path from the window template's root to the content object of its scroll list. Rows have to go
// under Content to scroll with the list; only the station window uses it here.
constexpr const char* kList = "Window/List/Viewport/Content";

}  // namespace

// Each entry holds the field's name, the member to bind, the object's path inside the template and
// the component expected there. The compiler checks the member pointers but not the strings, so a
// renamed template object has to be followed here by hand.
void RegisterContTestVillageShopTemplateTypes() {
    // The template path repeats the class's kPath; the two must stay equal. The same holds for the
    // popup and the station below.
    RegisterWindow<ContTestVillageMarket>(
        "UI.ContTest.ContTestVillageMarket", "Village/Market",
        {{"MarketSetRows", &ContTestVillageMarket::MarketSetRows, "Window/MarketSetRows", "GridLayoutGroup"}});
    // Only a path is given, with no component class or fields to bind.
    RegisterButtonTemplate("Village/MarketSetButton");
    using SP = ContTestVillageMarketSetPopup;
    // The product rows stack in a VerticalLayoutGroup, whereas the market window lays its set
    // buttons out in a GridLayoutGroup. Changing the layout component in the template means
    // changing the name here.
    RegisterWindow<SP>("UI.ContTest.ContTestVillageMarketSetPopup", "Village/MarketSetPopup",
                       {{"MarketSetName", &SP::MarketSetName, "Window/MarketSetName", "Text"},
                        {"TimeLeftText", &SP::TimeLeftText, "Window/TimeLeftText", "Text"},
                        {"RefreshCostText", &SP::RefreshCostText, "Window/RefreshCostText", "Text"},
                        {"RefreshButton", &SP::RefreshButton, "Window/RefreshButton", "UI.AnimationButton"},
                        {"MarketPrdRows", &SP::MarketPrdRows, "Window/MarketPrdRows", "VerticalLayoutGroup"}});
    using MP = ContTestVillageMarketPrd;
    // Row paths start at the row's own root, so they lack the "Window/" of the window templates.
    // IconBase asks only for a RectTransform: it is a place for an icon, and the icon itself is
    // not part of the contract.
    RegisterRow<MP>("UI.ContTest.ContTestVillageMarketPrd", "Village/MarketPrd",
                    {{"IconBase", &MP::IconBase, "IconBase", "RectTransform"},
                     {"ValuText", &MP::ValuText, "ValuText", "Text"},
                     {"CountText", &MP::CountText, "CountText", "Text"},
                     {"PriceText", &MP::PriceText, "PriceText", "Text"},
                     {"BuyButton", &MP::BuyButton, "BuyButton", "UI.AnimationButton"}});
    // The sole window here whose rows sit in a scroll list, hence kList and not a direct child of
    // Window.
    RegisterWindow<ContTestVillageStation>(
        "UI.ContTest.ContTestVillageStation", "Village/Station",
        {{"GachaMenuRows", &ContTestVillageStation::GachaMenuRows, kList, "VerticalLayoutGroup"}});
    using GM = ContTestVillageStationGachaMenu;
    // The contract names all eight objects whatever the menu's kind, so the template needs the
    // ten-run and pickup parts even for a menu that has no use for them.
    RegisterRow<GM>("UI.ContTest.ContTestVillageStationGachaMenu", "Village/StationGachaMenu",
                    {{"GachaMenuID", &GM::GachaMenuID, "GachaMenuID", "Text"},
                     {"OpenStatus", &GM::OpenStatus, "OpenStatus", "Text"},
                     {"TimeLeft", &GM::TimeLeft, "TimeLeft", "Text"},
                     {"OneRunCost", &GM::OneRunCost, "OneRunCost", "Text"},
                     {"TenRunCost", &GM::TenRunCost, "TenRunCost", "Text"},
                     {"OneRunButton", &GM::OneRunButton, "OneRunButton", "UI.AnimationButton"},
                     {"TenRunButton", &GM::TenRunButton, "TenRunButton", "UI.AnimationButton"},
                     {"PickupButton", &GM::PickupButton, "PickupButton", "UI.AnimationButton"}});
}

// Covers the shop windows too through the call below, so a caller of this function must not
// register them separately as well.
void RegisterContTestVillageTemplateTypes() {
    RegisterContTestVillageShopTemplateTypes();
    using EM = ContTestVillageEmbassy;
    RegisterWindow<EM>("UI.ContTest.ContTestVillageEmbassy", "Village/Embassy",
                       {{"UnitForERPInfo", &EM::UnitForERPInfo, "Window/UnitForERPInfo", "Text"},
                        {"RegionRows", &EM::RegionRows, "Window/RegionRows", "GridLayoutGroup"}});
    // The update button is not among the fields bound above, so it gets a contract of its own.
    // This call takes the full prefab path, built here from the prefix and ".prefab", and its
    // label is extended to differ from the window's type name.
    Meta::RegisterBindingContract({"UI.ContTest.ContTestVillageEmbassy (update button)",
                                   "ui",
                                   std::string(RefFields::kPrefix) + "Village/Embassy.prefab",
                                   {{"Window/UpdatePointsButton", "UI.AnimationButton"}}});
    using RP = ContTestVillageEmbassyRegionPopup;
    RegisterWindow<RP>("UI.ContTest.ContTestVillageEmbassyRegionPopup", "Village/EmbassyRegionPopup",
                       {{"PointStatus", &RP::PointStatus, "Window/PointStatus", "Text"},
                        {"SkillRows", &RP::SkillRows, "Window/SkillRows", "VerticalLayoutGroup"}});
    // As with the embassy window, these two buttons have no bound field in the entry above and are
    // named in a separate contract.
    Meta::RegisterBindingContract({"UI.ContTest.ContTestVillageEmbassyRegionPopup (buttons)",
                                   "ui",
                                   std::string(RefFields::kPrefix) + "Village/EmbassyRegionPopup.prefab",
                                   {{"Window/RegionLevelUpButton", "UI.AnimationButton"},
                                    {"Window/RegionSkillResetButton", "UI.AnimationButton"}}});
    using RS = ContTestVillageEmbassyRegionSkill;
    // LevelUpButtonText is a child of LevelUpButton. Renaming or moving the button in the template
    // therefore breaks two paths, not one.
    RegisterRow<RS>("UI.ContTest.ContTestVillageEmbassyRegionSkill", "Village/EmbassyRegionSkill",
                    {{"SkillName", &RS::SkillName, "SkillName", "Text"},
                     {"SkillLevel", &RS::SkillLevel, "SkillLevel", "Text"},
                     {"LevelUpButton", &RS::LevelUpButton, "LevelUpButton", "UI.AnimationButton"},
                     {"LevelUpButtonText", &RS::LevelUpButtonText, "LevelUpButton/Text", "Text"}});
    RegisterButtonTemplate("Village/EmbassyRegionButton");
    RegisterWindow<ContTestVillageGallery>(
        "UI.ContTest.ContTestVillageGallery", "Village/Gallery",
        {{"RelicRows", &ContTestVillageGallery::RelicRows, "Window/RelicRows", "VerticalLayoutGroup"}});
    using GR = ContTestVillageGalleryRelic;
    // The region and part texts are separate objects from the name, so all three must exist in the
    // template along with the button.
    RegisterRow<GR>("UI.ContTest.ContTestVillageGalleryRelic", "Village/GalleryRelic",
                    {{"RelicName", &GR::RelicName, "RelicName", "Text"},
                     {"RegionText", &GR::RegionText, "RegionText", "Text"},
                     {"PartText", &GR::PartText, "PartText", "Text"},
                     {"UndisplayButton", &GR::UndisplayButton, "UndisplayButton", "UI.AnimationButton"}});
}

}  // namespace Debug::ContTest
