// The grant windows' component types and the contracts of their templates.
#include "game/debug/contenttest/ContTestRefFields.h"
#include "game/debug/contenttest/ContTestValuable.h"

namespace Debug::ContTest {

namespace {

using RefFields::RegisterButtonTemplate;
using RefFields::RegisterRow;
using RefFields::RegisterWindow;

// Path of the object that receives the rows in windows whose list sits inside a viewport; the
// other windows name a direct child of Window instead.
constexpr const char* kList = "Window/List/Viewport/Content";

}  // namespace

// Each entry gives the reference's key, the member it fills, the object's path in the template and
// the component expected there. Window paths start with "Window/", while row paths start at the
// row's own root, so there the key and the path are the same text. The Start and setter methods in
// ContTestValuable.cpp resolve these members when they build their lists.
void RegisterContTestValuTemplateTypes() {
    RegisterWindow<ContTestValuCurrency>(
        "UI.ContTest.ContTestValuCurrency", "Valu/Currency",
        {{"CurrencyRows", &ContTestValuCurrency::CurrencyRows, "Window/CurrencyRows", "VerticalLayoutGroup"}});
    using CR = ContTestValuCurrencyRow;
    // IconBase is a bare RectTransform because it serves as the parent of a pooled icon, which
    // ContTestValuIconBase::SetValuIcon puts there. ValueToSet has to be an InputField, since
    // UpdateValue and the set handler both look for that component.
    RegisterRow<CR>("UI.ContTest.ContTestValuCurrencyRow", "Valu/CurrencyRow",
                    {{"IconBase", &CR::IconBase, "IconBase", "RectTransform"},
                     {"RowDesc", &CR::RowDesc, "RowDesc", "Text"},
                     {"ButtonGridPanel", &CR::ButtonGridPanel, "ButtonGridPanel", "HorizontalLayoutGroup"},
                     {"ValueToSet", &CR::ValueToSet, "ValueToSet", "InputField"},
                     {"SetButton", &CR::SetButton, "SetButton", "UI.AnimationButton"}});
    RegisterWindow<ContTestValuItem>(
        "UI.ContTest.ContTestValuItem", "Valu/Item",
        {{"ItemCatRows", &ContTestValuItem::ItemCatRows, "Window/ItemCatRows", "GridLayoutGroup"}});
    // SetCategory adds one row under the list path for each item of the chosen category.
    RegisterWindow<ContTestValuItemPopup>(
        "UI.ContTest.ContTestValuItemPopup", "Valu/ItemPopup",
        {{"CategoryName", &ContTestValuItemPopup::CategoryName, "Window/CategoryName", "Text"},
         {"ItemRows", &ContTestValuItemPopup::ItemRows, kList, "VerticalLayoutGroup"}});
    using IR = ContTestValuItemPopupItem;
    // Built like the currency row, with AddButtons as the parent of the count buttons that SetItem
    // creates.
    RegisterRow<IR>("UI.ContTest.ContTestValuItemPopupItem", "Valu/ItemPopupItem",
                    {{"IconBase", &IR::IconBase, "IconBase", "RectTransform"},
                     {"ItemID", &IR::ItemID, "ItemID", "Text"},
                     {"ItemName", &IR::ItemName, "ItemName", "Text"},
                     {"AddButtons", &IR::AddButtons, "AddButtons", "HorizontalLayoutGroup"},
                     {"ValueToSet", &IR::ValueToSet, "ValueToSet", "InputField"},
                     {"SetButton", &IR::SetButton, "SetButton", "UI.AnimationButton"}});
    RegisterWindow<ContTestValuGear>(
        "UI.ContTest.ContTestValuGear", "Valu/Gear",
        {{"GearSpePartRows", &ContTestValuGear::GearSpePartRows, kList, "VerticalLayoutGroup"}});
    using GR = ContTestValuGearSpePartRow;
    // NameButtons receives one button per distinct gear name from PopulateGearNames.
    RegisterRow<GR>("UI.ContTest.ContTestValuGearSpePartRow", "Valu/GearSpePartRow",
                    {{"Specialty", &GR::Specialty, "Specialty", "Text"},
                     {"Part", &GR::Part, "Part", "Text"},
                     {"NameButtons", &GR::NameButtons, "NameButtons", "HorizontalLayoutGroup"}});
    using GN = ContTestValuGearGearName;
    // InputValueText points at the Text inside the count input, not at the input itself: the
    // window's Start resolves an Engine::Text there and hands it to the grade rows, which read the
    // count from it at a click.
    RegisterWindow<GN>("UI.ContTest.ContTestValuGearGearName", "Valu/GearGearName",
                       {{"TitleText", &GN::TitleText, "Window/TitleText", "Text"},
                        {"GradeRows", &GN::GradeRows, kList, "VerticalLayoutGroup"},
                        {"InputValueText", &GN::InputValueText, "Window/CountInput/Text", "Text"}});
    using GG = ContTestValuGearGearGrade;
    // IconGridPanel holds the pooled gear icons. The icons take the clicks themselves, so this row
    // has no button reference.
    RegisterRow<GG>("UI.ContTest.ContTestValuGearGearGrade", "Valu/GearGearGrade",
                    {{"RowDesc", &GG::RowDesc, "RowDesc", "Text"},
                     {"IconGridPanel", &GG::IconGridPanel, "IconGridPanel", "HorizontalLayoutGroup"}});
    RegisterWindow<ContTestValuRelic>(
        "UI.ContTest.ContTestValuRelic", "Valu/Relic",
        {{"RegionRows", &ContTestValuRelic::RegionRows, "Window/RegionRows", "GridLayoutGroup"}});
    using RR = ContTestValuRelicRegion;
    RegisterWindow<RR>("UI.ContTest.ContTestValuRelicRegion", "Valu/RelicRegion",
                       {{"TitleText", &RR::TitleText, "Window/TitleText", "Text"},
                        {"RelicSetRows", &RR::RelicSetRows, kList, "VerticalLayoutGroup"}});
    using RS = ContTestValuRelicSetRow;
    RegisterRow<RS>("UI.ContTest.ContTestValuRelicSetRow", "Valu/RelicSetRow",
                    {{"RelicSetName", &RS::RelicSetName, "RelicSetName", "Text"},
                     {"RelicButtons", &RS::RelicButtons, "RelicButtons", "HorizontalLayoutGroup"}});
    using RB = ContTestValuRelicButton;
    // Registered as a row despite its name, because it has references of its own: an icon holder,
    // two texts and the nested AddButton that takes the click.
    RegisterRow<RB>("UI.ContTest.ContTestValuRelicButton", "Valu/RelicButton",
                    {{"IconBase", &RB::IconBase, "IconBase", "RectTransform"},
                     {"RelicID", &RB::RelicID, "RelicID", "Text"},
                     {"RelicName", &RB::RelicName, "RelicName", "Text"},
                     {"AddButton", &RB::AddButton, "AddButton", "UI.AnimationButton"}});
    RegisterWindow<ContTestValuUnitFamily>(
        "UI.ContTest.ContTestValuUnitFamily", "Valu/UnitFamily",
        {{"UnitFamilyRows", &ContTestValuUnitFamily::UnitFamilyRows, kList, "GridLayoutGroup"}});
    RegisterWindow<ContTestValuUnit>("UI.ContTest.ContTestValuUnit", "Valu/Unit",
                                     {{"FamilyRows", &ContTestValuUnit::FamilyRows, kList, "VerticalLayoutGroup"}});
    using FR = ContTestValuUnitFamRow;
    // UnitAddButtons takes the add-all button and the unit entries alike, in the order in which
    // SetupFamily creates them.
    RegisterRow<FR>("UI.ContTest.ContTestValuUnitFamRow", "Valu/UnitFamRow",
                    {{"FamilyID", &FR::FamilyID, "FamilyID", "Text"},
                     {"FamilyName", &FR::FamilyName, "FamilyName", "Text"},
                     {"UnitAddButtons", &FR::UnitAddButtons, "UnitAddButtons", "GridLayoutGroup"}});
    using UB = ContTestValuUnitAddButton;
    // The three descriptive texts, UnitName, UnitRarity and UnitFaction, are written by SetUnit;
    // the click goes to the nested AddButton, not to the root.
    RegisterRow<UB>("UI.ContTest.ContTestValuUnitAddButton", "Valu/UnitAddButton",
                    {{"IconBase", &UB::IconBase, "IconBase", "RectTransform"},
                     {"UnitID", &UB::UnitID, "UnitID", "Text"},
                     {"UnitName", &UB::UnitName, "UnitName", "Text"},
                     {"UnitRarity", &UB::UnitRarity, "UnitRarity", "Text"},
                     {"UnitFaction", &UB::UnitFaction, "UnitFaction", "Text"},
                     {"AddButton", &UB::AddButton, "AddButton", "UI.AnimationButton"}});
    // These buttons have no C++ type with references, so a path is enough to register them. The
    // code that makes console buttons attaches a ContTestButton with its parameters at run time.
    for (const char* button : {"Valu/CurrencyRowAmountBtn", "Valu/ItemCatButton", "Valu/ItemPopupItemAddBtn",
                               "Valu/GearNameButton", "Valu/RelicRegionButton", "Valu/UnitFamilyButton"})
        RegisterButtonTemplate(button);
}

}  // namespace Debug::ContTest
