// The component types of the console's unit and gear windows and the contracts of their
// templates.
#include "game/debug/contenttest/ContTestTeamTypes.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "game/debug/contenttest/ContTestDungeon.h"
#include "game/debug/contenttest/ContTestRefFields.h"
#include "game/debug/contenttest/ContTestStacks.h"
#include "game/debug/contenttest/ContTestTeam.h"
#include "game/meta/ComponentRegistry.h"
#include "game/ui/framework/MenuUI.h"

namespace Debug::ContTest {

namespace {

using Meta::ComponentFields;
using nlohmann::json;

// Common root of the template paths; each contract below appends its own part, so
// "Inven/Team.prefab" becomes "Assets/Editor/Resources/TypeB/UI/ContTest/Inven/Team.prefab".
constexpr const char* kPrefix = "Assets/Editor/Resources/TypeB/UI/ContTest/";

using RefFields::RefTable;
using RefFields::RegisterRefComponent;

// A window's contract: its component at the root, its close button, and the bindings given.
void WindowContract(const char* type, const char* asset, std::vector<Meta::Binding> more) {
    // The empty path stands for the template's root object, which carries the window component
    // itself. Every window built through this helper must also keep its close button at
    // "Window/CloseButton".
    Meta::BindingContract c{
        type, "ui", std::string(kPrefix) + asset, {{"", type}, {"Window/CloseButton", "UI.AnimationButton"}}};
    // `more` was taken by value, so its bindings can be moved out; they follow the root and close
    // button entries in the order given.
    for (auto& b : more) c.bindings.push_back(std::move(b));
    Meta::RegisterBindingContract(std::move(c));
}

}  // namespace

// Handles each window or row type in two steps: it registers the component with its named
// reference fields, then a contract that says which component type is expected at which child path
// of its template. The type name string is repeated in both steps and in the root binding, so a
// rename must change all of them together. The last argument of the component registration is true
// for the windows and false for the rows. Window contracts go through WindowContract; row
// contracts are built here, since a row has no close button and its children sit directly under
// its root.
void RegisterContTestTeamTemplateTypes() {
    using Team = ContTestInvenTeam;
    // The keys are bare field names, while the contract below spells out where those objects sit
    // in the window; the nesting appears only in the contract.
    RegisterRefComponent<Team>("UI.ContTest.ContTestInvenTeam",
                               {{"InputValueText", &Team::InputValueText}, {"UnitRows", &Team::UnitRows}}, true);
    // InputValueText is bound as an InputField in spite of its name, because the level typed there
    // is input and not a label. UnitRows is the layout group inside the scroll viewport that
    // receives the unit rows.
    WindowContract(
        "UI.ContTest.ContTestInvenTeam", "Inven/Team.prefab",
        {{"Window/InputValueText", "InputField"}, {"Window/UnitRowsList/Viewport/UnitRows", "VerticalLayoutGroup"}});

    using Unit = ContTestInvenTeamUnit;
    // Only the labels are listed here; the buttons are appended below. Any label added to this
    // list must stay ahead of the buttons, because the contract tells the two apart by position.
    RefTable<Unit> unitRefs = {{"UnitRarity", &Unit::UnitRarity}, {"UnitID", &Unit::UnitID},
                               {"UnitName", &Unit::UnitName},     {"UnitSkin", &Unit::UnitSkin},
                               {"Level", &Unit::Level},           {"UpperPsvLv", &Unit::UpperPsvLv},
                               {"NewStatus", &Unit::NewStatus},   {"LockStatus", &Unit::LockStatus}};
    // Taken before the buttons are appended, so it marks the border between the two kinds: 8 with
    // the labels above. Read after the loop, it would count the buttons too and turn every binding
    // into a Text.
    const std::size_t labels = unitRefs.size();
    // The buttons come from the same table that pairs them with their handlers, so a button added
    // there reaches the reference fields and the contract without a change here.
    for (const auto& b : Unit::Buttons()) unitRefs.emplace_back(b.name, b.ref);
    // Must follow the loop above, or the button fields would be missing from the registered
    // references.
    RegisterRefComponent<Unit>("UI.ContTest.ContTestInvenTeamUnit", unitRefs, false);
    // Starts with the root binding alone; the loop below adds one binding per reference field.
    Meta::BindingContract unit{"UI.ContTest.ContTestInvenTeamUnit",
                               "ui",
                               std::string(kPrefix) + "Inven/TeamUnit.prefab",
                               {{"", "UI.ContTest.ContTestInvenTeamUnit"}}};
    // A field's name doubles as its child path, so the template's children must be named exactly
    // like the fields. With 8 labels, indexes 0 to 7 are bound as Text and index 8, the first
    // button, as UI.AnimationButton.
    for (std::size_t i = 0; i < unitRefs.size(); ++i)
        unit.bindings.push_back({unitRefs[i].first, i < labels ? "Text" : "UI.AnimationButton"});
    // Moved only once all bindings are in; `unit` must not be used after this.
    Meta::RegisterBindingContract(std::move(unit));

    using Gears = ContTestInvenTeamGears;
    // GearRows is the only reference here; the close button that the contract also asks for is
    // added by WindowContract.
    RegisterRefComponent<Gears>("UI.ContTest.ContTestInvenTeamGears", {{"GearRows", &Gears::GearRows}}, true);
    WindowContract("UI.ContTest.ContTestInvenTeamGears", "Inven/TeamGears.prefab",
                   {{"Window/GearRowsList/Viewport/GearRows", "VerticalLayoutGroup"}});

    using Gear = ContTestInvenTeamGear;
    // The order matters: the three labels come first and the three buttons after them, and the
    // binding loop below relies on that split.
    const RefTable<Gear> gearRefs = {
        {"GearName", &Gear::GearName},           {"Upgrade", &Gear::Upgrade},
        {"EnchantEffID", &Gear::EnchantEffID},   {"UpgradeButton", &Gear::UpgradeButton},
        {"EnchantButton", &Gear::EnchantButton}, {"CheatFullButton", &Gear::CheatFullButton}};
    RegisterRefComponent<Gear>("UI.ContTest.ContTestInvenTeamGear", gearRefs, false);
    Meta::BindingContract gear{"UI.ContTest.ContTestInvenTeamGear",
                               "ui",
                               std::string(kPrefix) + "Inven/TeamGear.prefab",
                               {{"", "UI.ContTest.ContTestInvenTeamGear"}}};
    // The 3 is the number of labels in the table above: index 2, EnchantEffID, is a Text and index
    // 3, UpgradeButton, is a UI.AnimationButton. A label added to the table needs this number
    // raised, or the last label would be bound as a button.
    for (std::size_t i = 0; i < gearRefs.size(); ++i)
        gear.bindings.push_back({gearRefs[i].first, i < 3 ? "Text" : "UI.AnimationButton"});
    Meta::RegisterBindingContract(std::move(gear));
    using Armory = ContTestInvenArmory;
    // Same shape as the gear list window: one container reference, found inside the list's
    // viewport.
    RegisterRefComponent<Armory>("UI.ContTest.ContTestInvenArmory", {{"ColdGearRows", &Armory::ColdGearRows}}, true);
    WindowContract("UI.ContTest.ContTestInvenArmory", "Inven/Armory.prefab",
                   {{"Window/ColdGearRowsList/Viewport/ColdGearRows", "VerticalLayoutGroup"}});
    using ColdGear = ContTestInvenArmoryColdGear;
    // IconBase has to stay first, since the loop that binds the texts skips exactly one entry.
    const RefTable<ColdGear> cgRefs = {{"IconBase", &ColdGear::IconBase},
                                       {"GearName", &ColdGear::GearName},
                                       {"Upgrade", &ColdGear::Upgrade},
                                       {"EnchantEffID", &ColdGear::EnchantEffID},
                                       {"CountText", &ColdGear::CountText}};
    RegisterRefComponent<ColdGear>("UI.ContTest.ContTestInvenArmoryColdGear", cgRefs, false);
    // IconBase is bound by hand as a RectTransform, because it is a plain holder object and not a
    // text.
    Meta::BindingContract cg{"UI.ContTest.ContTestInvenArmoryColdGear",
                             "ui",
                             std::string(kPrefix) + "Inven/ArmoryColdGear.prefab",
                             {{"", "UI.ContTest.ContTestInvenArmoryColdGear"}, {"IconBase", "RectTransform"}}};
    // Starts at 1 to pass over IconBase, already bound above; the remaining four entries, GearName
    // to CountText, are all labels.
    for (std::size_t i = 1; i < cgRefs.size(); ++i) cg.bindings.push_back({cgRefs[i].first, "Text"});
    Meta::RegisterBindingContract(std::move(cg));

    using Depot = ContTestInvenDepot;
    // Follows the armory window's pattern, with its own container name in both the field and the
    // path.
    RegisterRefComponent<Depot>("UI.ContTest.ContTestInvenDepot", {{"ColdRelicRows", &Depot::ColdRelicRows}}, true);
    WindowContract("UI.ContTest.ContTestInvenDepot", "Inven/Depot.prefab",
                   {{"Window/ColdRelicRowsList/Viewport/ColdRelicRows", "VerticalLayoutGroup"}});
    using ColdRelic = ContTestInvenDepotColdRelic;
    RegisterRefComponent<ColdRelic>("UI.ContTest.ContTestInvenDepotColdRelic",
                                    {{"IconBase", &ColdRelic::IconBase},
                                     {"CountText", &ColdRelic::CountText},
                                     {"RelicName", &ColdRelic::RelicName},
                                     {"CRIDText", &ColdRelic::CRIDText},
                                     {"DisplayButton", &ColdRelic::DisplayButton},
                                     {"SellButton", &ColdRelic::SellButton}},
                                    false);
    // Written out in full because the row mixes three component types: a RectTransform, texts and
    // buttons.
    Meta::RegisterBindingContract({"UI.ContTest.ContTestInvenDepotColdRelic",
                                   "ui",
                                   std::string(kPrefix) + "Inven/DepotColdRelic.prefab",
                                   {{"", "UI.ContTest.ContTestInvenDepotColdRelic"},
                                    {"IconBase", "RectTransform"},
                                    {"CountText", "Text"},
                                    {"RelicName", "Text"},
                                    {"DisplayButton", "UI.AnimationButton"},
                                    {"SellButton", "UI.AnimationButton"}}});

    using Slots = ContTestInvenSlotLimit;
    // ExpandRows holds the rows registered next, one template instance per row.
    RegisterRefComponent<Slots>("UI.ContTest.ContTestInvenSlotLimit", {{"ExpandRows", &Slots::ExpandRows}}, true);
    WindowContract("UI.ContTest.ContTestInvenSlotLimit", "Inven/SlotLimit.prefab",
                   {{"Window/ExpandRowsList/Viewport/ExpandRows", "VerticalLayoutGroup"}});
    using Expand = ContTestInvenSlotLimitExpand;
    RegisterRefComponent<Expand>("UI.ContTest.ContTestInvenSlotLimitExpand",
                                 {{"SlotLimitID", &Expand::SlotLimitID},
                                  {"ExpandState", &Expand::ExpandState},
                                  {"SlotCount", &Expand::SlotCount},
                                  {"ExpandButton", &Expand::ExpandButton},
                                  {"MaxCheatButton", &Expand::MaxCheatButton}},
                                 false);
    // Three labels and two buttons, each a direct child of the row root and named like its field.
    Meta::RegisterBindingContract({"UI.ContTest.ContTestInvenSlotLimitExpand",
                                   "ui",
                                   std::string(kPrefix) + "Inven/SlotLimitExpand.prefab",
                                   {{"", "UI.ContTest.ContTestInvenSlotLimitExpand"},
                                    {"SlotLimitID", "Text"},
                                    {"ExpandState", "Text"},
                                    {"SlotCount", "Text"},
                                    {"ExpandButton", "UI.AnimationButton"},
                                    {"MaxCheatButton", "UI.AnimationButton"}}});
    using Nightmare = ContTestBattleNightmare;
    // These seven entries are all labels, which lets the loop below bind them without a type
    // check; a button put in this table would be bound as a Text.
    const RefTable<Nightmare> nmRefs = {
        {"OpenIDServerText", &Nightmare::OpenIDServerText}, {"SetIDText", &Nightmare::SetIDText},
        {"SelValueText", &Nightmare::SelValueText},         {"ClearStageText", &Nightmare::ClearStageText},
        {"LastInfoText", &Nightmare::LastInfoText},         {"OpenIDNowText", &Nightmare::OpenIDNowText},
        {"TimeLeftText", &Nightmare::TimeLeftText}};
    RegisterRefComponent<Nightmare>("UI.ContTest.ContTestBattleNightmare", nmRefs, true);
    std::vector<Meta::Binding> nm;
    // Here the fields sit under the window frame, so the key needs a prefix: TimeLeftText is
    // expected at "Window/TimeLeftText".
    for (const auto& [key, member] : nmRefs) nm.push_back({std::string("Window/") + key, "Text"});
    // The buttons appear in the contract only and have no entry in the reference table, so their
    // names are spelled out here. They sit one level deeper, as in "Window/Buttons/OpenButton".
    for (const char* b : {"OpenButton", "StartButton", "FinishButton", "SkipButton", "TestResetButton"})
        nm.push_back({std::string("Window/Buttons/") + b, "UI.AnimationButton"});
    // WindowContract puts its own two bindings in front, which gives 14 in all: root, close
    // button, seven labels and five buttons.
    WindowContract("UI.ContTest.ContTestBattleNightmare", "Battle/Nightmare.prefab", std::move(nm));

    using Clash = ContTestBattleAssaultClash;
    RegisterRefComponent<Clash>("UI.ContTest.ContTestBattleAssaultClash", {{"InstRows", &Clash::InstRows}}, true);
    WindowContract("UI.ContTest.ContTestBattleAssaultClash", "Battle/AssaultClash.prefab",
                   {{"Window/InstRowsList/Viewport/InstRows", "VerticalLayoutGroup"}});
    using Inst = ContTestBattleAssaultClashInst;
    // AssaultState and ClashState refer to whole groups of children, not to single labels; the
    // loop further down describes what each group holds.
    RegisterRefComponent<Inst>("UI.ContTest.ContTestBattleAssaultClashInst",
                               {{"OpenIDText", &Inst::OpenIDText},
                                {"TimeStateText", &Inst::TimeStateText},
                                {"TimeValueText", &Inst::TimeValueText},
                                {"SelValueText", &Inst::SelValueText},
                                {"AssaultState", &Inst::AssaultState},
                                {"ClashState", &Inst::ClashState},
                                {"SetSelValueButton", &Inst::SetSelValueButton},
                                {"ResetButton", &Inst::ResetButton}},
                               false);
    // Covers the root and the row's own labels and buttons; the two room groups are left to the
    // loop below.
    Meta::BindingContract inst{"UI.ContTest.ContTestBattleAssaultClashInst",
                               "ui",
                               std::string(kPrefix) + "Battle/AssaultClashInst.prefab",
                               {{"", "UI.ContTest.ContTestBattleAssaultClashInst"},
                                {"OpenIDText", "Text"},
                                {"TimeStateText", "Text"},
                                {"TimeValueText", "Text"},
                                {"SelValueText", "Text"},
                                {"SetSelValueButton", "UI.AnimationButton"},
                                {"ResetButton", "UI.AnimationButton"}}};
    // Both rooms have the same inner layout, so one list of names serves them; a child added to
    // one room's list here is expected in the other as well.
    for (const char* room : {"AssaultState", "ClashState"}) {
        // The path joins room and label, for example "ClashState/PlayCount".
        for (const char* label : {"Name", "UILoc", "PlayCount"})
            inst.bindings.push_back({std::string(room) + "/" + label, "Text"});
        // Three labels and three buttons for each of two rooms add 12 bindings to the 7 above, 19
        // in total.
        for (const char* button : {"PlayAPIButton", "FinishAPIButton", "PlayBattleButton"})
            inst.bindings.push_back({std::string(room) + "/" + button, "UI.AnimationButton"});
    }
    Meta::RegisterBindingContract(std::move(inst));
    using Incident = ContTestBattleIncident;
    // InstRows is also the name of the clash window's container, but the two belong to different
    // types and templates and share nothing.
    RegisterRefComponent<Incident>("UI.ContTest.ContTestBattleIncident", {{"InstRows", &Incident::InstRows}}, true);
    WindowContract("UI.ContTest.ContTestBattleIncident", "Battle/Incident.prefab",
                   {{"Window/InstRowsList/Viewport/InstRows", "VerticalLayoutGroup"}});
    using IncInst = ContTestBattleIncidentInst;
    // Seven labels, then three buttons; the binding loop below depends on this order.
    const RefTable<IncInst> incRefs = {
        {"OpenIDText", &IncInst::OpenIDText},       {"UILoc", &IncInst::UILoc},
        {"IncidentName", &IncInst::IncidentName},   {"TimeStateText", &IncInst::TimeStateText},
        {"TimeValueText", &IncInst::TimeValueText}, {"PlayCount", &IncInst::PlayCount},
        {"AddCount", &IncInst::AddCount},           {"PlayButton", &IncInst::PlayButton},
        {"FinishButton", &IncInst::FinishButton},   {"AddButton", &IncInst::AddButton}};
    RegisterRefComponent<IncInst>("UI.ContTest.ContTestBattleIncidentInst", incRefs, false);
    // ForcePlayButton and AutoButton are named by hand because they have no entry in the reference
    // table, so the loop below would not reach them.
    Meta::BindingContract inc{"UI.ContTest.ContTestBattleIncidentInst",
                              "ui",
                              std::string(kPrefix) + "Battle/IncidentInst.prefab",
                              {{"", "UI.ContTest.ContTestBattleIncidentInst"},
                               {"ForcePlayButton", "UI.AnimationButton"},
                               {"AutoButton", "UI.AnimationButton"}}};
    // The 7 is the number of labels in the table: index 6, AddCount, is a Text and index 7,
    // PlayButton, is a UI.AnimationButton. It must change along with the label entries.
    for (std::size_t i = 0; i < incRefs.size(); ++i)
        inc.bindings.push_back({incRefs[i].first, i < 7 ? "Text" : "UI.AnimationButton"});
    Meta::RegisterBindingContract(std::move(inc));
}

}  // namespace Debug::ContTest
