// The grant windows' component types and the contracts of their templates.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/debug/contenttest/ContTestValuable.h"
#include "game/meta/ComponentRegistry.h"
#include "game/ui/framework/MenuUI.h"

namespace Debug::ContTest {

namespace {

using Meta::ComponentFields;
using nlohmann::json;

constexpr const char* kPrefix = "Assets/Editor/Resources/TypeB/UI/ContTest/";

// One authored reference: its field, its path in the template and the component it needs there.
template <class T>
struct RefField {
    const char* key;
    Engine::ObjectRef T::* member;
    const char* path;
    const char* kind;
};

// A component type whose fields are references, and its template's contract: a window (a
// modal with its close control) or a row.
template <class T>
void RegisterRefs(const char* type, const char* asset, const std::vector<RefField<T>>& refs, bool window) {
    Meta::RegisterComponent<T>(
        type,
        [refs, window](ComponentFields& f, T& c) {
            if constexpr (std::is_base_of_v<ContTestWindowBase, T>) {
                if (window) {
                    UI::ReadModalUIFields(f, c);
                    c.CloseButton = f.Ref("CloseButton");
                }
            }
            for (const auto& r : refs) c.*(r.member) = f.Ref(r.key);
        },
        [refs, window](const T& c, json& out) {
            if constexpr (std::is_base_of_v<ContTestWindowBase, T>) {
                if (window) {
                    UI::WriteModalUIFields(c, out);
                    Meta::PutRef(out, "CloseButton", c.CloseButton);
                }
            }
            for (const auto& r : refs) Meta::PutRef(out, r.key, c.*(r.member));
        });
    Meta::BindingContract contract{type, "ui", std::string(kPrefix) + asset + ".prefab", {{"", type}}};
    if (window) contract.bindings.push_back({"Window/CloseButton", "UI.AnimationButton"});
    for (const auto& r : refs) contract.bindings.push_back({r.path, r.kind});
    Meta::RegisterBindingContract(std::move(contract));
}

template <class T>
void RegisterWindow(const char* type, const char* asset, const std::vector<RefField<T>>& refs) {
    RegisterRefs<T>(type, asset, refs, true);
}
template <class T>
void RegisterRow(const char* type, const char* asset, const std::vector<RefField<T>>& refs) {
    RegisterRefs<T>(type, asset, refs, false);
}

void RegisterButtonTemplate(const char* asset) {
    Meta::RegisterBindingContract({std::string("UI.ContTest.") + asset,
                                   "ui",
                                   std::string(kPrefix) + asset + ".prefab",
                                   {{"", "UI.AnimationButton"}, {"Text", "Text"}}});
}

constexpr const char* kList = "Window/List/Viewport/Content";

}  // namespace

void RegisterContTestValuTypes() {
    RegisterWindow<ContTestValuCurrency>(
        "UI.ContTest.ContTestValuCurrency", "Valu/Currency",
        {{"CurrencyRows", &ContTestValuCurrency::CurrencyRows, "Window/CurrencyRows", "VerticalLayoutGroup"}});
    using CR = ContTestValuCurrencyRow;
    RegisterRow<CR>("UI.ContTest.ContTestValuCurrencyRow", "Valu/CurrencyRow",
                    {{"IconBase", &CR::IconBase, "IconBase", "RectTransform"},
                     {"RowDesc", &CR::RowDesc, "RowDesc", "Text"},
                     {"ButtonGridPanel", &CR::ButtonGridPanel, "ButtonGridPanel", "HorizontalLayoutGroup"},
                     {"ValueToSet", &CR::ValueToSet, "ValueToSet", "InputField"},
                     {"SetButton", &CR::SetButton, "SetButton", "UI.AnimationButton"}});
    RegisterWindow<ContTestValuItem>(
        "UI.ContTest.ContTestValuItem", "Valu/Item",
        {{"ItemCatRows", &ContTestValuItem::ItemCatRows, "Window/ItemCatRows", "GridLayoutGroup"}});
    RegisterWindow<ContTestValuItemPopup>(
        "UI.ContTest.ContTestValuItemPopup", "Valu/ItemPopup",
        {{"CategoryName", &ContTestValuItemPopup::CategoryName, "Window/CategoryName", "Text"},
         {"ItemRows", &ContTestValuItemPopup::ItemRows, kList, "VerticalLayoutGroup"}});
    using IR = ContTestValuItemPopupItem;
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
    RegisterRow<GR>("UI.ContTest.ContTestValuGearSpePartRow", "Valu/GearSpePartRow",
                    {{"Specialty", &GR::Specialty, "Specialty", "Text"},
                     {"Part", &GR::Part, "Part", "Text"},
                     {"NameButtons", &GR::NameButtons, "NameButtons", "HorizontalLayoutGroup"}});
    using GN = ContTestValuGearGearName;
    RegisterWindow<GN>("UI.ContTest.ContTestValuGearGearName", "Valu/GearGearName",
                       {{"TitleText", &GN::TitleText, "Window/TitleText", "Text"},
                        {"GradeRows", &GN::GradeRows, kList, "VerticalLayoutGroup"},
                        {"InputValueText", &GN::InputValueText, "Window/CountInput/Text", "Text"}});
    using GG = ContTestValuGearGearGrade;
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
    RegisterRow<RB>("UI.ContTest.ContTestValuRelicButton", "Valu/RelicButton",
                    {{"IconBase", &RB::IconBase, "IconBase", "RectTransform"},
                     {"RelicID", &RB::RelicID, "RelicID", "Text"},
                     {"RelicName", &RB::RelicName, "RelicName", "Text"},
                     {"AddButton", &RB::AddButton, "AddButton", "UI.AnimationButton"}});
    RegisterWindow<ContTestValuUnitFamily>(
        "UI.ContTest.ContTestValuUnitFamily", "Valu/UnitFamily",
        {{"UnitFamilyRows", &ContTestValuUnitFamily::UnitFamilyRows, kList, "GridLayoutGroup"}});
    RegisterWindow<ContTestValuUnit>(
        "UI.ContTest.ContTestValuUnit", "Valu/Unit",
        {{"FamilyRows", &ContTestValuUnit::FamilyRows, kList, "VerticalLayoutGroup"}});
    using FR = ContTestValuUnitFamRow;
    RegisterRow<FR>("UI.ContTest.ContTestValuUnitFamRow", "Valu/UnitFamRow",
                    {{"FamilyID", &FR::FamilyID, "FamilyID", "Text"},
                     {"FamilyName", &FR::FamilyName, "FamilyName", "Text"},
                     {"UnitAddButtons", &FR::UnitAddButtons, "UnitAddButtons", "GridLayoutGroup"}});
    using UB = ContTestValuUnitAddButton;
    RegisterRow<UB>("UI.ContTest.ContTestValuUnitAddButton", "Valu/UnitAddButton",
                    {{"IconBase", &UB::IconBase, "IconBase", "RectTransform"},
                     {"UnitID", &UB::UnitID, "UnitID", "Text"},
                     {"UnitName", &UB::UnitName, "UnitName", "Text"},
                     {"UnitRarity", &UB::UnitRarity, "UnitRarity", "Text"},
                     {"UnitFaction", &UB::UnitFaction, "UnitFaction", "Text"},
                     {"AddButton", &UB::AddButton, "AddButton", "UI.AnimationButton"}});
    for (const char* button : {"Valu/CurrencyRowAmountBtn", "Valu/ItemCatButton", "Valu/ItemPopupItemAddBtn",
                               "Valu/GearNameButton", "Valu/RelicRegionButton", "Valu/UnitFamilyButton"})
        RegisterButtonTemplate(button);
}

}  // namespace Debug::ContTest
