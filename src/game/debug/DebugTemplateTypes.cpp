/*
 * Registers the debug screens' component types with the meta registry, so that they can be read
 * from and written to template documents by type name. Most groups do two things: they tie a type
 * name to a reader and a writer of its authored fields, and they declare binding contracts that
 * list which component sits at which path of a template. One entry point runs all groups once and
 * records which type names that added; the name query goes through the same entry point, so its
 * list is filled before it is returned.
 */
#include "game/debug/DebugTemplateTypes.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "game/debug/battle/DebugTools.h"
#include "game/debug/battlelog/TestBattleLogPopup.h"
#include "game/debug/battlelog/TestBattleStatItem.h"
#include "game/debug/testbattle/TestBattlePickerUI.h"
#include "game/debug/testers/Testers.h"
#include "game/debug/testbattle/TestBattleUI.h"
#include "game/meta/AssetPackage.h"
#include "game/ui/icons/TemplateFields.h"
#include "game/debug/passive/PassiveEffectInspector.h"
#include "game/debug/console/DebugConsole.h"
#include "game/debug/console/LogConsoleView.h"
#include "game/debug/playbot/AutoEnterScript.h"
#include "game/debug/playbot/BotManager.h"
#include "game/debug/contenttest/ContTestTypes.h"
#include "game/meta/ComponentRegistry.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/scene/SceneTemplates.h"

namespace Debug {

namespace {

using Meta::ComponentFields;
using nlohmann::json;

// Joined directly with paths such as "Party/TestLogRow.prefab", so it has to keep its trailing
// slash.
constexpr const char* kPrefix = "Assets/Editor/Resources/TypeB/UI/";
// A full path of its own, because the log console's template does not lie under kPrefix.
constexpr const char* kLogConsoleAsset = "Assets/Editor/Resources/TypeA/SceneUI/DebugConsole/LogConsole.prefab";

// Reads a colour stored as four floats in the order r, g, b, a. Any other length, such as three
// numbers without alpha, gives opaque white and reports nothing here.
Engine::Color ColorField(const ComponentFields& f, const char* key) {
    const std::vector<float> c = f.Floats(key);
    if (c.size() != 4) return {1, 1, 1, 1};
    return {c[0], c[1], c[2], c[3]};
}

// Writes the same four numbers in the order ColorField reads them; changing one side alone would
// swap channels when a document is written and read again.
json ColorJson(const Engine::Color& c) { return json::array({c.r, c.g, c.b, c.a}); }

// The component registration covers the fields a document stores, and the contract below covers
// the template's object tree. A new text needs an entry in the reader, the writer and the list of
// paths.
void RegisterStatItem() {
    using PartyTest::TestBattleStatItem;
    Meta::RegisterComponent<TestBattleStatItem>(
        "UI.Party.TestBattleStatItem",
        [](ComponentFields& f, TestBattleStatItem& s) {
            // The keys are part of the stored documents, so their spelling, "crirText" included,
            // must stay equal to that in the writer below and in existing templates.
            s.unitNameText = f.Ref("unitNameText");
            s.adText = f.Ref("adText");
            s.apText = f.Ref("apText");
            s.adDefText = f.Ref("adDefText");
            s.apDefText = f.Ref("apDefText");
            s.hpText = f.Ref("hpText");
            s.mspdText = f.Ref("mspdText");
            s.atkSpdText = f.Ref("atkSpdText");
            s.crirText = f.Ref("crirText");
            s.adDodText = f.Ref("adDodText");
            s.apDodText = f.Ref("apDodText");
            s.ccText = f.Ref("ccText");
            s.shieldText = f.Ref("shieldText");
            s.adHitText = f.Ref("adHitText");
            s.apHitText = f.Ref("apHitText");
            s.shieldPanel = f.Ref("shieldPanel");
        },
        [](const TestBattleStatItem& s, json& out) {
            // Mirrors the reader key by key. A reference read above but not put here would be lost
            // when the component is written out.
            Meta::PutRef(out, "unitNameText", s.unitNameText);
            Meta::PutRef(out, "adText", s.adText);
            Meta::PutRef(out, "apText", s.apText);
            Meta::PutRef(out, "adDefText", s.adDefText);
            Meta::PutRef(out, "apDefText", s.apDefText);
            Meta::PutRef(out, "hpText", s.hpText);
            Meta::PutRef(out, "mspdText", s.mspdText);
            Meta::PutRef(out, "atkSpdText", s.atkSpdText);
            Meta::PutRef(out, "crirText", s.crirText);
            Meta::PutRef(out, "adDodText", s.adDodText);
            Meta::PutRef(out, "apDodText", s.apDodText);
            Meta::PutRef(out, "ccText", s.ccText);
            Meta::PutRef(out, "shieldText", s.shieldText);
            Meta::PutRef(out, "adHitText", s.adHitText);
            Meta::PutRef(out, "apHitText", s.apHitText);
            Meta::PutRef(out, "shieldPanel", s.shieldPanel);
        });
    // Paths in a contract are relative to the template, and the empty path stands for its root,
    // which carries the component itself.
    Meta::BindingContract stat{"UI.Party.TestBattleStatItem", "ui", std::string(kPrefix) + "Party/TestStatPanel.prefab",
                               {{"", "UI.Party.TestBattleStatItem"}}};
    // Adds the 15 text objects to the root binding, 16 bindings in all. Object names start with
    // capitals, unlike the field keys, and the shield text sits one level down, under its panel.
    // The panel has no binding of its own and appears just as part of that path.
    for (const char* text : {"UnitNameText", "ADText", "APText", "ADDefText", "APDefText", "HPText", "MSPDText", "AtkSpdText",
                             "CrirText", "ADDodText", "APDodText", "CCText", "ADHitText", "APHitText", "ShieldPanel/ShieldText"})
        stat.bindings.push_back({text, "Text"});
    // The contract is moved in because its list of bindings is complete and the local is not used
    // again.
    Meta::RegisterBindingContract(std::move(stat));
}

// Covers the popup window and its two kinds of row. The rows are separate templates with contracts
// of their own, so their paths do not appear in the popup's contract.
void RegisterBattleLog() {
    using PartyTest::TestBattleLogMonRow;
    using PartyTest::TestBattleLogPopup;
    using PartyTest::TestBattleLogRow;
    Meta::RegisterComponent<TestBattleLogPopup>(
        "UI.Party.TestBattleLogPopup",
        [](ComponentFields& f, TestBattleLogPopup& p) {
            // The fields shared by modal windows are read by the common helper, and the popup's
            // own follow. The writer calls the matching helper, so both halves of the document
            // survive a round trip.
            UI::ReadModalUIFields(f, p);
            p.lastView = f.Ref("lastView");
            p.currentView = f.Ref("currentView");
            p.lastMonsterView = f.Ref("lastMonsterView");
            p.currentMonsterView = f.Ref("currentMonsterView");
            p.lastButton = f.Ref("lastButton");
            p.currentButton = f.Ref("currentButton");
            p.pauseButtonText = f.Ref("pauseButtonText");
            p.monsterToggle = f.Ref("monsterToggle");
        },
        [](const TestBattleLogPopup& p, json& out) {
            UI::WriteModalUIFields(p, out);
            Meta::PutRef(out, "lastView", p.lastView);
            Meta::PutRef(out, "currentView", p.currentView);
            Meta::PutRef(out, "lastMonsterView", p.lastMonsterView);
            Meta::PutRef(out, "currentMonsterView", p.currentMonsterView);
            Meta::PutRef(out, "lastButton", p.lastButton);
            Meta::PutRef(out, "currentButton", p.currentButton);
            Meta::PutRef(out, "pauseButtonText", p.pauseButtonText);
            Meta::PutRef(out, "monsterToggle", p.monsterToggle);
        });
    Meta::RegisterComponent<TestBattleLogRow>(
        "UI.Party.TestBattleLogRow",
        [](ComponentFields& f, TestBattleLogRow& r) {
            r.panelImg = f.Ref("panelImg");
            // A missing or malformed colour falls back to white through ColorField, so a row read
            // without it shows no tint of its own.
            r.attackColor = ColorField(f, "attackColor");
            r.hitColor = ColorField(f, "hitColor");
        },
        [](const TestBattleLogRow& r, json& out) {
            Meta::PutRef(out, "panelImg", r.panelImg);
            out["attackColor"] = ColorJson(r.attackColor);
            out["hitColor"] = ColorJson(r.hitColor);
        });
    // This row stores no fields, hence the empty reader and writer. The registration still ties
    // the type to its name, which the row's contract below uses for the root.
    Meta::RegisterComponent<TestBattleLogMonRow>(
        "UI.Party.TestBattleLogMonRow", [](ComponentFields&, TestBattleLogMonRow&) {}, [](const TestBattleLogMonRow&, json&) {});

    // The four views follow one pattern: a ScrollRect and, below it, "Viewport/Content". The
    // content entries name a path with an empty component type. The toggles are missing from this
    // list because their number comes from a constant and they are appended below.
    Meta::BindingContract popup{"UI.Party.TestBattleLogPopup", "ui", std::string(kPrefix) + "Party/TestLogPopup.prefab",
                                {{"", "UI.Party.TestBattleLogPopup"},
                                 {"Window/Tabs/CurrentButton", "Button"},
                                 {"Window/Tabs/LastButton", "Button"},
                                 {"Window/PauseButton", "Button"},
                                 {"Window/PauseButton/Text", "Text"},
                                 {"Window/MonsterToggle", "Toggle"},
                                 {"Window/Radiobutton", "ToggleGroup"},
                                 {"Window/CurrentView", "ScrollRect"},
                                 {"Window/CurrentView/Viewport/Content", ""},
                                 {"Window/LastView", "ScrollRect"},
                                 {"Window/LastView/Viewport/Content", ""},
                                 {"Window/CurrentMonsterView", "ScrollRect"},
                                 {"Window/CurrentMonsterView/Viewport/Content", ""},
                                 {"Window/LastMonsterView", "ScrollRect"},
                                 {"Window/LastMonsterView/Viewport/Content", ""},
                                 {"Window/CloseButtonHolder/CloseButton", "Button"}}};
    // Each index adds two bindings: 0 gives "Window/Radiobutton/Toggle0" as a Toggle and
    // "Window/Radiobutton/Toggle0/Label" as a Text. The template's toggles must therefore be
    // numbered from 0 without gaps, and raising kToggleCount also calls for another toggle in the
    // template.
    for (int i = 0; i < BattleLog::kToggleCount; ++i) {
        const std::string toggle = "Window/Radiobutton/Toggle" + std::to_string(i);
        popup.bindings.push_back({toggle, "Toggle"});
        popup.bindings.push_back({toggle + "/Label", "Text"});
    }
    Meta::RegisterBindingContract(std::move(popup));
    // The Panel image and the two texts are direct children of the row's root.
    Meta::RegisterBindingContract({"UI.Party.TestBattleLogRow", "ui", std::string(kPrefix) + "Party/TestLogRow.prefab",
                                   {{"", "UI.Party.TestBattleLogRow"}, {"Panel", "Image"}, {"Text", "Text"}, {"Timestamp", "Text"}}});
    // Unlike the other row, this one binds neither a panel nor a time stamp, just a single text.
    Meta::RegisterBindingContract({"UI.Party.TestBattleLogMonRow", "ui", std::string(kPrefix) + "Party/TestLogMonRow.prefab",
                                   {{"", "UI.Party.TestBattleLogMonRow"}, {"Text", "Text"}}});
}

// Uses the Fields builder, where one entry names a key and the member it belongs to, in place of a
// separate reader and writer. A chain takes effect with its closing Register call, so new entries
// go before it.
void RegisterTestBattle() {
    using TestBattle::TestBattleController;
    using TestBattle::TestBattleUI;
    using UI::Templates::Fields;
    // The Custom pair handles the fields of the menu base through its own helpers; the Ref entries
    // after it cover what this screen adds.
    Fields<TestBattleUI>("UI.Field.TestBattleUI")
        .Custom([](ComponentFields& f, TestBattleUI& c) { UI::ReadMenuUIFields(f, c); },
                [](const TestBattleUI& c, json& out) { UI::WriteMenuUIFields(c, out); })
        .Ref("Party", &TestBattleUI::Party)
        .Ref("GiveUpButtonPanel", &TestBattleUI::GiveUpButtonPanel)
        .Ref("GiveUpButton", &TestBattleUI::GiveUpButton)
        .Ref("battleButtonText", &TestBattleUI::battleButtonText)
        .Ref("damageOnText", &TestBattleUI::damageOnText)
        .Ref("battleSpeedText", &TestBattleUI::battleSpeedText)
        .Ref("statusText", &TestBattleUI::statusText)
        .Ref("pauseButtonText", &TestBattleUI::pauseButtonText)
        .Ref("elapsedTimeText", &TestBattleUI::elapsedTimeText)
        .Ref("BattleButton", &TestBattleUI::BattleButton)
        .Ref("RestartButton", &TestBattleUI::RestartButton)
        .Ref("Test1Button", &TestBattleUI::Test1Button)
        .Ref("PauseButton", &TestBattleUI::PauseButton)
        .Ref("DamageToggleButton", &TestBattleUI::DamageToggleButton)
        .Ref("UserCooltimeResetButton", &TestBattleUI::UserCooltimeResetButton)
        .Ref("EnemyCooltimeResetButton", &TestBattleUI::EnemyCooltimeResetButton)
        .Ref("UserUnitAddButton", &TestBattleUI::UserUnitAddButton)
        .Ref("EnemyUnitAddButton", &TestBattleUI::EnemyUnitAddButton)
        .Ref("BGButton", &TestBattleUI::BGButton)
        .Ref("ScarecrowButton", &TestBattleUI::ScarecrowButton)
        .Ref("TriggerPassiveButton", &TestBattleUI::TriggerPassiveButton)
        .Register();
    // The preset is authored inline: its document, read (and checked) with the template.
    Fields<TestBattleController>("UI.TestBattle.TestBattleController")
        .Ref("testBattleUI", &TestBattleController::testBattleUI)
        .Ref("SpawnButton", &TestBattleController::SpawnButton)
        .Ref("StartButton", &TestBattleController::StartButton)
        .Ref("TriggerButton", &TestBattleController::TriggerButton)
        .Ref("Label", &TestBattleController::Label)
        .String("presetName", &TestBattleController::presetName)
        .Custom(
            [](ComponentFields& f, TestBattleController& c) {
                // A key that is absent or null means no preset: the function returns early and
                // leaves the controller's document and preset as they were.
                if (!f.Has("testBattlePreset") || f.json().at("testBattlePreset").is_null()) return;
                // Both the conversion to text and the reading of the preset can throw. The error
                // is passed to f.Fail with the key in front, so the message tells which field of
                // the template is at fault.
                try {
                    // The inline object is turned back into text because ReadPreset takes text.
                    // That text is also kept in the controller, since the writer puts out this
                    // document and not the parsed preset.
                    c.presetDocument = f.json().at("testBattlePreset").dump();
                    c.testBattlePreset = std::make_shared<const TestBattle::TestBattlePresetSO>(
                        TestBattle::ReadPreset(c.presetDocument));
                } catch (const std::exception& e) {
                    f.Fail(std::string("testBattlePreset: ") + e.what());
                }
            },
            [](const TestBattleController& c, json& out) {
                // An empty document means that no preset was read, so the key is left out. Parsing
                // an empty text would throw, which makes the test necessary.
                if (!c.presetDocument.empty()) out["testBattlePreset"] = json::parse(c.presetDocument);
            })
        .Register();

    const char* button = "UI.ButtonComponents.BaseButton";
    // Seven fixed bindings come first, and the loops below add twelve buttons and three labels,
    // for 22 in all. The give-up button is a DarkableButton and lies outside "Controls", so it is
    // listed here and not in the loop.
    std::vector<Meta::Binding> screen{{"", "UI.Field.TestBattleUI"},
                                      {"Party", "UI.Party.Party"},
                                      {"GiveUpButtonPanel/GiveUpButton", "UI.ButtonComponents.DarkableButton"},
                                      {"TestBattleStatPanel", ""},
                                      {"UpperPanel/BattleSpeedText", "Text"},
                                      {"UpperPanel/ElapsedTimeText", "Text"},
                                      {"UpperPanel/StatusText", "Text"}};
    // "BattleButton" becomes "Controls/BattleButton", bound to the base button type. A button
    // added to the screen needs its name here as well as a Ref entry above.
    for (const char* b : {"BattleButton", "RestartButton", "Test1Button", "PauseButton", "DamageToggleButton",
                          "UserCooltimeResetButton", "EnemyCooltimeResetButton", "UserUnitAddButton",
                          "EnemyUnitAddButton", "BGButton", "ScarecrowButton", "TriggerPassiveButton"})
        screen.push_back({std::string("Controls/") + b, button});
    // For these three buttons the label is bound too, for example
    // "Controls/PauseButton/ButtonPanel/Label". The names must match those in the loop above, as
    // the labels lie inside the same buttons.
    for (const char* t : {"BattleButton", "PauseButton", "DamageToggleButton"})
        screen.push_back({std::string("Controls/") + t + "/ButtonPanel/Label", "Text"});
    // The template's path comes from the TestBattle constant, so this contract follows it when
    // that constant changes. The list is moved because nothing reads it afterwards.
    UI::Templates::RegisterUIContract("UI.Field.TestBattleUI", TestBattle::kScreenTemplate, std::move(screen));
}

// Covers three modal picker windows, the family row and the add button, then the contracts of the
// templates they come from. The types are registered first and the contracts refer to them by the
// same names, so renaming a type means changing both halves.
void RegisterPickers() {
    using namespace TestBattle;
    using UI::Templates::Fields;
    // Both lambdas take the ModalUI base, so one pair serves all three windows. This relies on
    // each picker deriving from ModalUI; a window with another base needs its own pair.
    auto modal = [](ComponentFields& f, UI::ModalUI& c) { UI::ReadModalUIFields(f, c); };
    auto writeModal = [](const UI::ModalUI& c, json& out) { UI::WriteModalUIFields(c, out); };
    // CloseButton and UnitFamilyRows are the references this window adds to the modal fields. The
    // contract below places both under "Window", the rows holder being a grid.
    Fields<TestBattleUnitFamilyUI>("UI.TestBattle.TestBattleUnitFamilyUI")
        .Custom(modal, writeModal)
        .Ref("CloseButton", &TestBattleUnitFamilyUI::CloseButton)
        .Ref("UnitFamilyRows", &TestBattleUnitFamilyUI::UnitFamilyRows)
        .Register();
    // Its rows holder is called FamilyRows and is a vertical list in the contract, while the other
    // two pickers use grids.
    Fields<TestBattleUnitUI>("UI.TestBattle.TestBattleUnitUI")
        .Custom(modal, writeModal)
        .Ref("CloseButton", &TestBattleUnitUI::CloseButton)
        .Ref("FamilyRows", &TestBattleUnitUI::FamilyRows)
        .Register();
    // BGRows plays the part that the rows holders play in the other pickers; the key must stay as
    // it is, since it is both the member's name and the stored one.
    Fields<TestBattleBackgroundUI>("UI.TestBattle.TestBattleBackgroundUI")
        .Custom(modal, writeModal)
        .Ref("CloseButton", &TestBattleBackgroundUI::CloseButton)
        .Ref("BGRows", &TestBattleBackgroundUI::BGRows)
        .Register();
    // A row holds its own grid, UnitAddButtons, next to the two family texts, so the unit picker
    // nests a grid of buttons inside each entry of a vertical list.
    Fields<TestBattleUnitFamRow>("UI.TestBattle.TestBattleUnitFamRow")
        .Ref("FamilyID", &TestBattleUnitFamRow::FamilyID)
        .Ref("FamilyName", &TestBattleUnitFamRow::FamilyName)
        .Ref("UnitAddButtons", &TestBattleUnitFamRow::UnitAddButtons)
        .Register();
    // Besides its references this type stores a colour, which goes through the builder's Color
    // entry and not through ColorField above.
    Fields<TestBattleUnitAddButton>("UI.TestBattle.TestBattleUnitAddButton")
        .Ref("UnitID", &TestBattleUnitAddButton::UnitID)
        .Ref("UnitName", &TestBattleUnitAddButton::UnitName)
        .Ref("UnitRarity", &TestBattleUnitAddButton::UnitRarity)
        .Ref("AddButton", &TestBattleUnitAddButton::AddButton)
        .Color("DummySkinColor", &TestBattleUnitAddButton::DummySkinColor)
        .Register();

    const char* button = "UI.ButtonComponents.BaseButton";
    using UI::Templates::RegisterUIContract;
    // The window's own component is at the root, and the close button is bound as a base button,
    // as in the next two contracts.
    RegisterUIContract("UI.TestBattle.TestBattleUnitFamilyUI", kFamilyPickerTemplate,
                       {{"", "UI.TestBattle.TestBattleUnitFamilyUI"},
                        {"Window/UnitFamilyRows", "GridLayoutGroup"},
                        {"Window/CloseButton", button}});
    RegisterUIContract("UI.TestBattle.TestBattleUnitUI", kUnitPickerTemplate,
                       {{"", "UI.TestBattle.TestBattleUnitUI"},
                        {"Window/FamilyRows", "VerticalLayoutGroup"},
                        {"Window/CloseButton", button}});
    RegisterUIContract("UI.TestBattle.TestBattleBackgroundUI", kBackgroundPickerTemplate,
                       {{"", "UI.TestBattle.TestBattleBackgroundUI"},
                        {"Window/BGRows", "GridLayoutGroup"},
                        {"Window/CloseButton", button}});
    // "UI.TestBattle.UnitFamilyButton" names this contract alone: the root carries the plain base
    // button, and this function registers no component type under that name.
    RegisterUIContract("UI.TestBattle.UnitFamilyButton", kFamilyButtonTemplate,
                       {{"", button}, {"ButtonPanel/Label", "Text"}});
    // The paths here equal the field keys of the row, because the three objects are direct
    // children of its root.
    RegisterUIContract("UI.TestBattle.TestBattleUnitFamRow", kFamilyRowTemplate,
                       {{"", "UI.TestBattle.TestBattleUnitFamRow"},
                        {"FamilyID", "Text"},
                        {"FamilyName", "Text"},
                        {"UnitAddButtons", "GridLayoutGroup"}});
    // The root carries the add-button component and the button to press is its child "AddButton",
    // so the two must not be merged into one object without changing this contract.
    RegisterUIContract("UI.TestBattle.TestBattleUnitAddButton", kAddButtonTemplate,
                       {{"", "UI.TestBattle.TestBattleUnitAddButton"},
                        {"AddButton", button},
                        {"UnitID", "Text"},
                        {"UnitName", "Text"},
                        {"UnitRarity", "Text"}});
}

// Covers the small test components. Apart from the profiler view they get no contract here, just
// their fields, so a template path is checked against none of them by this function.
void RegisterTesters() {
    using namespace Testers;
    using UI::Templates::Fields;
    // The entries are one number, UpdateInterval, and eight references. The eight reappear by name
    // in the contract at the end of this function, so a new reading has to be added in both
    // places.
    Fields<ProfilerView>("Assets.Scripts.ProfilerView")
        .Float("UpdateInterval", &ProfilerView::UpdateInterval)
        .Ref("TotalMemoryUsed", &ProfilerView::TotalMemoryUsed)
        .Ref("TotalAllocatedMemory", &ProfilerView::TotalAllocatedMemory)
        .Ref("TotalReservedMemory", &ProfilerView::TotalReservedMemory)
        .Ref("UnusedReservedMemory", &ProfilerView::UnusedReservedMemory)
        .Ref("MonoUsedSize", &ProfilerView::MonoUsedSize)
        .Ref("MonoHeapSize", &ProfilerView::MonoHeapSize)
        .Ref("AllocatedMemoryForGraphicsDriver", &ProfilerView::AllocatedMemoryForGraphicsDriver)
        .Ref("Fps", &ProfilerView::Fps)
        .Register();
    // Plain numbers and switches with no references, so this component can be stored without
    // pointing at other objects.
    Fields<TintShaderGlowTester>("UI.ArtTester.TintShaderGlowTester")
        .Float("UpTime", &TintShaderGlowTester::UpTime)
        .Float("StayTime", &TintShaderGlowTester::StayTime)
        .Float("DownTime", &TintShaderGlowTester::DownTime)
        .Bool("GlowTint", &TintShaderGlowTester::GlowTint)
        .Float("TintPower", &TintShaderGlowTester::TintPower)
        .Bool("GlowBlack", &TintShaderGlowTester::GlowBlack)
        .Float("BlackPower", &TintShaderGlowTester::BlackPower)
        .Float("ShadowStartScale", &TintShaderGlowTester::ShadowStartScale)
        .Float("ShadowDownTime", &TintShaderGlowTester::ShadowDownTime)
        .Register();
    Fields<DamageNumPopupTester>("UI.ArtTester.DamageNumPopupTester")
        .Float("UpTime", &DamageNumPopupTester::UpTime)
        .Float("DownTime", &DamageNumPopupTester::DownTime)
        .Float("StayTime", &DamageNumPopupTester::StayTime)
        .Float("FadeTime", &DamageNumPopupTester::FadeTime)
        .Float("UpScale", &DamageNumPopupTester::UpScale)
        .Float("DownScale", &DamageNumPopupTester::DownScale)
        .Float("OffYSpeed", &DamageNumPopupTester::OffYSpeed)
        .Register();
    // The builder entry must suit the member's type: the switches use Bool, RoomID is a String,
    // and Grade and Level are Int.
    Fields<RoomTester>("UI.GameTester.RoomTester")
        .Bool("Apply", &RoomTester::Apply)
        .Bool("ForceNoClear", &RoomTester::ForceNoClear)
        .String("RoomID", &RoomTester::RoomID)
        .Int("Grade", &RoomTester::Grade)
        .Int("Level", &RoomTester::Level)
        .Register();
    // Registered by type and name alone, with no field entries.
    UI::Templates::RegisterMarker<UITooltipTestButton>("UITooltipTestButton");
    // The music slice is authored inline: {"AudioClip": name, "beginTime": s, "endTime": s}.
    Fields<BgmClipTester>("UI.AudioTester.BgmClipTester")
        .Bool("Loop", &BgmClipTester::Loop)
        .Bool("Stream", &BgmClipTester::Stream)
        .Custom(
            [](ComponentFields& f, BgmClipTester& c) {
                // Without the key the component keeps the values it already has. A key that is
                // present but null is not skipped here: it fails below as "not an object".
                if (!f.Has("BgmClipInfo")) return;
                const json& slice = f.json().at("BgmClipInfo");
                // An empty error text means that nothing has gone wrong yet. The try block runs
                // just in that case, and both kinds of failure end in the single report below.
                std::string error = slice.is_object() ? "" : "not an object";
                if (error.empty()) try {
                        // value() uses the default for a missing key, but throws when the key
                        // holds another type. So {"AudioClip": "a"} gives times of 0, while
                        // {"beginTime": "2"} ends in the catch. The three members are set in turn,
                        // and those before a bad one keep what was read.
                        c.BgmClipInfo.AudioClip = slice.value("AudioClip", std::string());
                        c.BgmClipInfo.beginTime = slice.value("beginTime", 0.0f);
                        c.BgmClipInfo.endTime = slice.value("endTime", 0.0f);
                    } catch (const std::exception& e) {
                        error = e.what();
                    }
                if (!error.empty()) f.Fail("BgmClipInfo: " + error);
            },
            [](const BgmClipTester& c, json& out) {
                // Written unconditionally, so a document read without this key gains it, with the
                // component's current values, when it is written out.
                out["BgmClipInfo"] = {{"AudioClip", c.BgmClipInfo.AudioClip},
                                      {"beginTime", c.BgmClipInfo.beginTime},
                                      {"endTime", c.BgmClipInfo.endTime}};
            })
        .Register();
    std::vector<Meta::Binding> profiler{{"", "Assets.Scripts.ProfilerView"}};
    // "Fps" becomes "Panel/Fps", bound as a Text. With the root this makes nine bindings;
    // UpdateInterval is a number and has no object to bind.
    for (const char* t : {"TotalMemoryUsed", "TotalAllocatedMemory", "TotalReservedMemory", "UnusedReservedMemory",
                          "MonoUsedSize", "MonoHeapSize", "AllocatedMemoryForGraphicsDriver", "Fps"})
        profiler.push_back({std::string("Panel/") + t, "Text"});
    UI::Templates::RegisterUIContract("Assets.Scripts.ProfilerView", ProfilerView::kTemplate, std::move(profiler));
}

// The log console's window (a template of the scene package, there from the first scene on),
// its command host, and the play bot.
void RegisterConsole() {
    using Console::LogConsoleView;
    // The view stores three references. The contract below binds matching objects under "Window",
    // whose names differ from the keys: for instance "Window/Log" is a Text and the key is
    // "logText".
    Meta::RegisterComponent<LogConsoleView>(
        "UI.Debug.LogConsoleView",
        [](ComponentFields& f, LogConsoleView& v) {
            v.inputField = f.Ref("inputField");
            v.logText = f.Ref("logText");
            v.answerText = f.Ref("answerText");
        },
        [](const LogConsoleView& v, json& out) {
            Meta::PutRef(out, "inputField", v.inputField);
            Meta::PutRef(out, "logText", v.logText);
            Meta::PutRef(out, "answerText", v.answerText);
        });
    // This type and the next three have no authored fields, so their readers and writers do
    // nothing. They are registered so that a template can still name them.
    Meta::RegisterComponent<Console::DebugConsole>(
        "ZR.Debug.DebugConsole", [](ComponentFields&, Console::DebugConsole&) {},
        [](const Console::DebugConsole&, json&) {});
    Meta::RegisterComponent<Console::NeverExistClass>(
        "ZR.Debug.NeverExistClass", [](ComponentFields&, Console::NeverExistClass&) {},
        [](const Console::NeverExistClass&, json&) {});
    Meta::RegisterComponent<ZR::PlayBot::BotManager>(
        "ZR.PlayBot.BotManager", [](ComponentFields&, ZR::PlayBot::BotManager&) {},
        [](const ZR::PlayBot::BotManager&, json&) {});
    Meta::RegisterComponent<ZR::PlayBot::BotScripts::AutoEnterScript>(
        "ZR.PlayBot.BotScripts.AutoEnterScript", [](ComponentFields&, ZR::PlayBot::BotScripts::AutoEnterScript&) {},
        [](const ZR::PlayBot::BotScripts::AutoEnterScript&, json&) {});
    // The root is listed twice because it carries two components, the view and the command host,
    // on the same object. The category is "scene_ui", where the contracts built with kPrefix use
    // "ui".
    Meta::RegisterBindingContract({"UI.Debug.LogConsoleView",
                                   "scene_ui",
                                   std::string(kLogConsoleAsset),
                                   {{"", "UI.Debug.LogConsoleView"},
                                    {"", "ZR.Debug.DebugConsole"},
                                    {"Window/Log", "Text"},
                                    {"Window/InputField", "InputField"},
                                    {"Window/InputField/Text", "Text"},
                                    {"Window/InputField/Placeholder", "Text"},
                                    {"Window/Answer", "Text"}}});
}

// Runs all groups of this namespace in turn. A new group has to be called from here or from the
// entry point below; otherwise its types are not registered, and their names are missing from the
// recorded list.
void RegisterTools() {
    // Neither tool has authored fields: the attack-area marks are set up on the test battle and
    // the dragger gets its ports from the scene that holds it.
    Meta::RegisterComponent<Views::Battle::DebugBattleAtkEffectiveArea>(
        "DebugBattleAtkEffectiveArea", [](Meta::ComponentFields&, Views::Battle::DebugBattleAtkEffectiveArea&) {},
        [](const Views::Battle::DebugBattleAtkEffectiveArea&, nlohmann::json&) {});
    Meta::RegisterComponent<Views::Battle::DebugUnitDragger>(
        "DebugUnitDragger", [](Meta::ComponentFields&, Views::Battle::DebugUnitDragger&) {},
        [](const Views::Battle::DebugUnitDragger&, nlohmann::json&) {});
    RegisterStatItem();
    RegisterBattleLog();
    RegisterTestBattle();
    RegisterPickers();
    RegisterTesters();
    // The inspector's types have their own function in ContTest, called here so that they count
    // among the names added by this run.
    ContTest::RegisterPassiveEffectInspectorTemplateTypes();
    RegisterConsole();
}

}  // namespace

namespace {

// Holds the list in a function-local static, built on first use, so it exists whichever static
// initialiser asks for it first. The registration below fills it.
std::vector<std::string>& AddedNames() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

void RegisterDebugTemplateTypes() {
    // The initialiser of a local static runs once, even when several threads arrive together, so
    // repeated calls register nothing twice. If it throws, the next call runs it again from the
    // start. Functions called inside it must not call back into this one or into
    // DebugTemplateTypeNames, because re-entering an initialiser that is still running is
    // undefined behaviour.
    static const bool registered = [] {
        // Taken before the first registration. Types that other code has registered by now are in
        // this list and so do not count as debug types.
        const std::vector<std::string> before = Meta::RegisteredComponentTypes();
        RegisterTools();
        ContTest::RegisterContTestTemplateTypes();
        UI::RegisterTestMainSceneTemplateTypes();
        // Has to come after the last registration; a group called below this line would be
        // registered but left out of the names.
        const std::vector<std::string> after = Meta::RegisteredComponentTypes();
        // Keeps the names that are in the second list and not in the first: from {A, C} and {A, B,
        // C, D} it adds B and D. set_difference needs both lists sorted ascending, so this relies
        // on RegisteredComponentTypes returning them that way.
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(AddedNames()));
        return true;
    }();
    (void)registered;
}

const std::vector<std::string>& DebugTemplateTypeNames() {
    // Registering first makes the list complete even for a caller that never registered the types.
    // The reference stays valid after the call because the list is a static.
    RegisterDebugTemplateTypes();
    return AddedNames();
}

}  // namespace Debug
