// The component types of the console's reward-buff, shop, field and abyss windows and rows, and
// the contracts of their templates: each type reads and writes its object references under the
// names of its fields; each template holds, under its root, the objects its type binds.
#include "game/debug/contenttest/ContTestShopBattleTypes.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "game/debug/contenttest/ContTestAbyss.h"
#include "game/debug/contenttest/ContTestField.h"
#include "game/debug/contenttest/ContTestRefFields.h"
#include "game/debug/contenttest/ContTestRewardBuff.h"
#include "game/debug/contenttest/ContTestShop.h"
#include "game/meta/ComponentRegistry.h"
#include "game/ui/framework/MenuUI.h"

namespace Debug::ContTest {

// Kept apart from the other console sources, which the unity build may join with this one.
namespace ShopBattleTypes {

using Meta::ComponentFields;
using nlohmann::json;

// Joined with a template's path and ".prefab", so it must keep its trailing slash and paths must
// come without an extension: "Shop/Shop" becomes
// "Assets/Editor/Resources/TypeB/UI/ContTest/Shop/Shop.prefab".
constexpr const char* kPrefix = "Assets/Editor/Resources/TypeB/UI/ContTest/";

// Pairs of a serialized field name and a pointer to the member of T that holds the reference. A
// braced list gives the compiler nothing to deduce T from, so the callers below name it
// explicitly.
template <class T>
using Refs = RefFields::RefTable<T>;

// A console window: the modal's fields, the close control and its own references.
template <class T>
void RegisterWindow(const char* type, Refs<T> refs) {
    // The last argument is the only difference from RegisterRow. In the shop classes it goes with
    // deriving from ContTestWindowBase, while their rows derive from Engine::Behaviour directly.
    RefFields::RegisterRefComponent<T>(type, std::move(refs), true);
}

// A row or line: its references only.
template <class T>
void RegisterRow(const char* type, Refs<T> refs) {
    RefFields::RegisterRefComponent<T>(type, std::move(refs), false);
}

// A window's template: the type on the root, the close control and the named children of
// "Window" with their components.
void WindowContract(const char* type, const std::string& path, std::vector<Meta::Binding> children) {
    // The empty path stands for the template's root, which must carry the window type itself. The
    // close button is bound here for every window, so the callers don't list it.
    Meta::BindingContract c{type,
                            "ui",
                            std::string(kPrefix) + path + ".prefab",
                            {{"", type}, {"Window/CloseButton", "UI.AnimationButton"}}};
    // Callers give child paths relative to "Window": "List/Viewport/Content" is bound as
    // "Window/List/Viewport/Content". A caller that wrote the "Window/" part itself would get it
    // twice.
    for (auto& b : children) c.bindings.push_back({"Window/" + b.path, b.componentType});
    Meta::RegisterBindingContract(std::move(c));
}

// Unlike WindowContract this adds nothing: paths count from the template's root, and the root's
// own component has to be listed under the empty path. The owner is the type the contract is filed
// under and need not sit on the template, as the plain text templates below show.
void RowContract(const char* owner, const std::string& path, std::vector<Meta::Binding> bindings) {
    Meta::RegisterBindingContract({owner, "ui", std::string(kPrefix) + path + ".prefab", std::move(bindings)});
}

// A button template: an animated button with a text to caption.
void ButtonContract(const std::string& path) {
    // All button templates share one owner, so a new one needs only its path.
    RowContract("UI.ContTest.ContTestButton", path, {{"", "UI.AnimationButton"}, {"Text", "Text"}});
}

// Each type is registered in two steps that only the type string ties together: the reference
// table for its fields, then the contract for its template. A string changed in one call must
// change in the other too.
void RegisterRewardBuffTemplateTypes() {
    using W = ContTestAccountRewardBuff;
    using R = ContTestAccountRewardBuffContType;
    // The field is ContentTypeRows, but the object bound for the rows is the content of the scroll
    // list. Field names and object names are independent; only the field name must match the
    // serialized data.
    RegisterWindow<W>("UI.ContTest.ContTestAccountRewardBuff", {{"ContentTypeRows", &W::ContentTypeRows}});
    RegisterRow<R>("UI.ContTest.ContTestAccountRewardBuffContType",
                   {{"ContType", &R::ContType}, {"BuffTexts", &R::BuffTexts}});
    WindowContract("UI.ContTest.ContTestAccountRewardBuff", W::kPath,
                   {{"List/Viewport/Content", "VerticalLayoutGroup"}});
    RowContract("UI.ContTest.ContTestAccountRewardBuffContType", "Account/RewardBuffContType",
                {{"", "UI.ContTest.ContTestAccountRewardBuffContType"},
                 {"ContType", "Text"},
                 {"BuffTexts", "VerticalLayoutGroup"}});
    // A second template under the same owner: a bare text on the root, with no component of the
    // row type.
    RowContract("UI.ContTest.ContTestAccountRewardBuffContType", "Account/RewardBuffBuffText", {{"", "Text"}});
}

// Paths here have to agree with the constants in the shop header. The kPath values are used as
// they are, but kButtonTemplate and kRowTemplate begin with "ContTest/", which kPrefix already
// ends with, so "ContTest/Shop/PageButton" is written "Shop/PageButton" below.
void RegisterShopTemplateTypes() {
    using Shop = ContTestShop;
    RegisterWindow<Shop>("UI.ContTest.ContTestShop", {{"ShopPages", &Shop::ShopPages}});
    // RefreshAllButton is in the contract only: ContTestShop has no reference field for it, so it
    // doesn't appear in the table above.
    WindowContract("UI.ContTest.ContTestShop", Shop::kPath,
                   {{"ShopPages", "GridLayoutGroup"}, {"RefreshAllButton", "UI.AnimationButton"}});
    ButtonContract("Shop/PageButton");

    using Page = ContTestShopPage;
    // The table covers the same four references the copy constructor copies. The page and its
    // opening are set at run time and are not serialized.
    RegisterWindow<Page>("UI.ContTest.ContTestShopPage", {{"TitleText", &Page::TitleText},
                                                          {"TimeLeftText", &Page::TimeLeftText},
                                                          {"OpenIDText", &Page::OpenIDText},
                                                          {"ShopDisplays", &Page::ShopDisplays}});
    // RefreshButton is bound without a field, like the refresh button of the shop window.
    WindowContract("UI.ContTest.ContTestShopPage", Page::kPath,
                   {{"TitleText", "Text"},
                    {"TimeLeftText", "Text"},
                    {"OpenIDText", "Text"},
                    {"ShopDisplays", "GridLayoutGroup"},
                    {"RefreshButton", "UI.AnimationButton"}});
    ButtonContract("Shop/DisplayButton");

    using Display = ContTestShopDisplay;
    RegisterWindow<Display>("UI.ContTest.ContTestShopDisplay", {{"TitleText", &Display::TitleText},
                                                                {"OpenIDText", &Display::OpenIDText},
                                                                {"CountInfoText", &Display::CountInfoText},
                                                                {"StepInfoText", &Display::StepInfoText},
                                                                {"ShopPrds", &Display::ShopPrds}});
    // The product rows go into the scroll list's content, so no object named ShopPrds is asked for
    // although the field has that name.
    WindowContract("UI.ContTest.ContTestShopDisplay", Display::kPath,
                   {{"TitleText", "Text"},
                    {"OpenIDText", "Text"},
                    {"CountInfoText", "Text"},
                    {"StepInfoText", "Text"},
                    {"List/Viewport/Content", "VerticalLayoutGroup"}});

    using Prd = ContTestShopPrd;
    // Only the references are listed. The product and the wired flag are run-time state, which a
    // clone doesn't take over either.
    RegisterRow<Prd>("UI.ContTest.ContTestShopPrd", {{"IDText", &Prd::IDText},
                                                     {"NameText", &Prd::NameText},
                                                     {"TagText", &Prd::TagText},
                                                     {"PriceText", &Prd::PriceText},
                                                     {"BuyButton", &Prd::BuyButton}});
    RowContract("UI.ContTest.ContTestShopPrd", "Shop/ShopPrd",
                {{"", "UI.ContTest.ContTestShopPrd"},
                 {"IDText", "Text"},
                 {"NameText", "Text"},
                 {"TagText", "Text"},
                 {"PriceText", "Text"},
                 {"BuyButton", "UI.AnimationButton"}});

    using Spe = ContTestShopSpeWorld;
    RegisterWindow<Spe>("UI.ContTest.ContTestShopSpeWorld", {{"GroupButtonRows", &Spe::GroupButtonRows}});
    WindowContract("UI.ContTest.ContTestShopSpeWorld", Spe::kPath, {{"GroupButtonRows", "GridLayoutGroup"}});
    using Group = ContTestShopSpeWorldGroup;
    RegisterWindow<Group>("UI.ContTest.ContTestShopSpeWorldGroup", {{"AreaButtonRows", &Group::AreaButtonRows}});
    WindowContract("UI.ContTest.ContTestShopSpeWorldGroup", Group::kPath, {{"AreaButtonRows", "GridLayoutGroup"}});
    // The path matches kButtonTemplate of ContTestShopSpeWorld; the group window declares no
    // button template of its own.
    ButtonContract("Shop/SpeWorldButton");

    using Subscr = ContTestShopSubscr;
    RegisterWindow<Subscr>("UI.ContTest.ContTestShopSubscr", {{"InstRows", &Subscr::InstRows}});
    WindowContract("UI.ContTest.ContTestShopSubscr", Subscr::kPath, {{"InstRows", "VerticalLayoutGroup"}});
    using Inst = ContTestShopSubscrInst;
    RegisterRow<Inst>("UI.ContTest.ContTestShopSubscrInst", {{"SubscrIDText", &Inst::SubscrIDText},
                                                             {"ActiveDayTimeText", &Inst::ActiveDayTimeText},
                                                             {"DayInfoText", &Inst::DayInfoText},
                                                             {"CurrDayText", &Inst::CurrDayText},
                                                             {"ClaimButton", &Inst::ClaimButton}});
    // The path matches kRowTemplate of ContTestShopSubscr, the window whose InstRows are
    // registered above.
    RowContract("UI.ContTest.ContTestShopSubscrInst", "Shop/SubscrInst",
                {{"", "UI.ContTest.ContTestShopSubscrInst"},
                 {"SubscrIDText", "Text"},
                 {"ActiveDayTimeText", "Text"},
                 {"DayInfoText", "Text"},
                 {"CurrDayText", "Text"},
                 {"ClaimButton", "UI.AnimationButton"}});
}

// Two windows, one row type and two button templates. Both windows call their container AreaRows,
// but one binds a grid and the other a vertical list, so the two templates are not
// interchangeable.
void RegisterFieldTemplateTypes() {
    using Field = ContTestBattleField;
    RegisterWindow<Field>("UI.ContTest.ContTestBattleField", {{"AreaRows", &Field::AreaRows}});
    WindowContract("UI.ContTest.ContTestBattleField", Field::kPath, {{"AreaRows", "GridLayoutGroup"}});
    ButtonContract("Battle/FieldAreaButton");
    using Popup = ContTestBattleFieldAreaPopup;
    RegisterWindow<Popup>("UI.ContTest.ContTestBattleFieldAreaPopup", {{"AreaRows", &Popup::AreaRows}});
    WindowContract("UI.ContTest.ContTestBattleFieldAreaPopup", Popup::kPath, {{"AreaRows", "VerticalLayoutGroup"}});
    using Area = ContTestBattleFieldArea;
    RegisterRow<Area>("UI.ContTest.ContTestBattleFieldArea",
                      {{"RowDesc", &Area::RowDesc}, {"ClearZoneBtns", &Area::ClearZoneBtns}});
    // A row holds a description and a horizontal strip for its buttons; the strip itself is bound,
    // not the buttons in it.
    RowContract(
        "UI.ContTest.ContTestBattleFieldArea", "Battle/FieldArea",
        {{"", "UI.ContTest.ContTestBattleFieldArea"}, {"RowDesc", "Text"}, {"ClearZoneBtns", "HorizontalLayoutGroup"}});
    ButtonContract("Battle/FieldZoneBtn");
}

// Three windows and one row type, followed by the small templates. Only the ContTestBattleAbyss
// window binds a scroll list for its rows; the other two bind their containers directly under
// "Window".
void RegisterAbyssTemplateTypes() {
    using Main = ContTestBattleAbyssMain;
    RegisterWindow<Main>("UI.ContTest.ContTestBattleAbyssMain", {{"AbyssNoRows", &Main::AbyssNoRows}});
    WindowContract("UI.ContTest.ContTestBattleAbyssMain", Main::kPath, {{"AbyssNoRows", "VerticalLayoutGroup"}});
    using Groups = ContTestBattleAbyssLevelGroup;
    RegisterWindow<Groups>("UI.ContTest.ContTestBattleAbyssLevelGroup", {{"AbyssGroupRows", &Groups::AbyssGroupRows}});
    WindowContract("UI.ContTest.ContTestBattleAbyssLevelGroup", Groups::kPath, {{"AbyssGroupRows", "GridLayoutGroup"}});
    using Floors = ContTestBattleAbyss;
    RegisterWindow<Floors>("UI.ContTest.ContTestBattleAbyss", {{"LevelRows", &Floors::LevelRows}});
    WindowContract("UI.ContTest.ContTestBattleAbyss", Floors::kPath,
                   {{"List/Viewport/Content", "VerticalLayoutGroup"}});
    using Floor = ContTestBattleAbyssLevel;
    RegisterRow<Floor>("UI.ContTest.ContTestBattleAbyssLevel",
                       {{"RowDesc", &Floor::RowDesc}, {"LevelBtns", &Floor::LevelBtns}});
    RowContract(
        "UI.ContTest.ContTestBattleAbyssLevel", "Battle/AbyssLevel",
        {{"", "UI.ContTest.ContTestBattleAbyssLevel"}, {"RowDesc", "Text"}, {"LevelBtns", "HorizontalLayoutGroup"}});
    ButtonContract("Battle/AbyssSimpleBtn");
    ButtonContract("Battle/AbyssLevelBtn");
    // Filed under the main window's type although the template is just a text on its root.
    RowContract("UI.ContTest.ContTestBattleAbyssMain", "Battle/AbyssSimpleText", {{"", "Text"}});
}

}  // namespace ShopBattleTypes

using namespace ShopBattleTypes;

// The only function the header declares. A further group of types has to be called from here, or
// neither its components nor its contracts are registered.
void RegisterContTestShopBattleTemplateTypes() {
    RegisterRewardBuffTemplateTypes();
    RegisterShopTemplateTypes();
    RegisterFieldTemplateTypes();
    RegisterAbyssTemplateTypes();
}

}  // namespace Debug::ContTest
