// The console's component types and the contracts of its templates.
#include "game/debug/contenttest/ContTestTypes.h"

#include <nlohmann/json.hpp>
#include <string>

#include "game/debug/contenttest/ContTestFrame.h"
#include "game/debug/contenttest/ContTestInventory.h"
#include "game/debug/contenttest/ContTestRefFields.h"
#include "game/debug/contenttest/ContTestShopBattleTypes.h"
#include "game/debug/contenttest/ContTestSystem.h"
#include "game/debug/contenttest/ContTestTeamTypes.h"
#include "game/debug/contenttest/ContTestValuable.h"
#include "game/debug/contenttest/ContTestVillage.h"
#include "game/meta/ComponentRegistry.h"
#include "game/ui/framework/MenuUI.h"

namespace Debug::ContTest {

namespace {

using Meta::ComponentFields;
using nlohmann::json;

// Common folder of the templates named below. It ends in a slash, so a relative path such as
// "System/Speed.prefab" is appended directly; the uses wrap it in std::string because two C
// strings cannot be joined with +.
constexpr const char* kPrefix = "Assets/Editor/Resources/TypeB/UI/ContTest/";

using RefFields::ReadWindow;
using RefFields::WriteWindow;

}  // namespace

// Fills two registries. RegisterComponent ties a type name to a reader that loads references from
// a template's fields and a writer that puts them back in JSON; RegisterBindingContract lists the
// paths a template has to offer and the component type expected at each. The name strings must
// agree between the two and with the templates, since the compiler cannot check them against the
// C++ types.
void RegisterContTestTemplateTypes() {
    // The other window groups register their own types through these calls; what follows covers
    // the shared pieces, the system windows, the common pickers and the main window.
    RegisterContTestShopBattleTemplateTypes();
    RegisterContTestTeamTemplateTypes();
    RegisterContTestValuTemplateTypes();
    RegisterContTestVillageTemplateTypes();
    RegisterContTestAccountTemplateTypes();
    RegisterContTestFriendTemplateTypes();
    // Both callbacks are empty because a console button stores no template references: its
    // parameters are filled in code after it is made, as AddButton in ContTestValuable.cpp does.
    Meta::RegisterComponent<ContTestButton>(
        "UI.ContTest.ContTestButton", [](ComponentFields&, ContTestButton&) {}, [](const ContTestButton&, json&) {});
    Meta::RegisterComponent<ContTestWindowBase>("UI.ContTest.ContTestWindowBase", ReadWindow, WriteWindow);
    // The main window adds no references of its own, so the shared window part is the whole of
    // what is read and written.
    Meta::RegisterComponent<ContTestMain>(
        "UI.ContTest.ContTestMain", [](ComponentFields& f, ContTestMain& w) { ReadWindow(f, w); },
        [](const ContTestMain& w, json& out) { WriteWindow(w, out); });
    // This button is not handled as a window, so its callbacks skip ReadWindow and WriteWindow and
    // deal with the one reference alone.
    Meta::RegisterComponent<OpenContentTestButton>(
        "UI.ContTest.OpenContentTestButton",
        [](ComponentFields& f, OpenContentTestButton& b) { b.TouchPanel = f.Ref("TouchPanel"); },
        [](const OpenContentTestButton& b, json& out) { Meta::PutRef(out, "TouchPanel", b.TouchPanel); });
    Meta::RegisterComponent<ContTestCommonInventory>(
        "UI.ContTest.ContTestCommonInventory",
        [](ComponentFields& f, ContTestCommonInventory& w) {
            // The shared window part is handled before the type's own reference, here and in the
            // writer; without these calls the base window's references would be lost on load or on
            // save.
            ReadWindow(f, w);
            w.ItemRows = f.Ref("ItemRows");
        },
        [](const ContTestCommonInventory& w, json& out) {
            WriteWindow(w, out);
            // The key has to equal the one the reader asks for, or a saved reference would not be
            // found on the next load.
            Meta::PutRef(out, "ItemRows", w.ItemRows);
        });
    Meta::RegisterComponent<ContTestCommonSinglePicker>(
        "UI.ContTest.ContTestCommonSinglePicker",
        [](ComponentFields& f, ContTestCommonSinglePicker& w) {
            ReadWindow(f, w);
            w.ItemRows = f.Ref("ItemRows");
        },
        [](const ContTestCommonSinglePicker& w, json& out) {
            WriteWindow(w, out);
            Meta::PutRef(out, "ItemRows", w.ItemRows);
        });
    using Slip = ContTestSystemTimeSlip;
    // One table of keys and member pointers drives the reader, the writer and the contract, so a
    // new reference needs one new entry. It is static because the lambdas below capture nothing:
    // they may name a static local, and the table still exists when they are called after this
    // function has returned.
    static const std::pair<const char*, Engine::ObjectRef Slip::*> kSlipRefs[] = {
        {"ServerTimeFormat", &Slip::ServerTimeFormat}, {"ServerTimeSec", &Slip::ServerTimeSec},
        {"GameTimeFormat", &Slip::GameTimeFormat},     {"GameTimeSec", &Slip::GameTimeSec},
        {"SlipDeltaFormat", &Slip::SlipDeltaFormat},   {"SlipDeltaSec", &Slip::SlipDeltaSec}};
    Meta::RegisterComponent<Slip>(
        "UI.ContTest.ContTestSystemTimeSlip",
        [](ComponentFields& f, Slip& w) {
            ReadWindow(f, w);
            // Sets the member the entry points to: for "GameTimeSec" this amounts to w.GameTimeSec
            // = f.Ref("GameTimeSec").
            for (const auto& [key, member] : kSlipRefs) w.*member = f.Ref(key);
        },
        [](const Slip& w, json& out) {
            WriteWindow(w, out);
            for (const auto& [key, member] : kSlipRefs) Meta::PutRef(out, key, w.*member);
        });
    // The empty path means the template's root object, which must carry the window component
    // itself; the other paths lead down from there. The contract is a named variable because the
    // loops below still add to it.
    Meta::BindingContract slip{
        "UI.ContTest.ContTestSystemTimeSlip",
        "ui",
        std::string(kPrefix) + "System/TimeSlip.prefab",
        {{"", "UI.ContTest.ContTestSystemTimeSlip"}, {"Window/CloseButton", "UI.AnimationButton"}}};
    // The key doubles as the object's name: "SlipDeltaSec" becomes the path "Window/SlipDeltaSec",
    // which must hold a Text.
    for (const auto& [key, member] : kSlipRefs) slip.bindings.push_back({std::string("Window/") + key, "Text"});
    // The names come from the window's own Steps() list, so a step added there also demands a
    // button of that name under Window/Steps in the template.
    for (const auto& s : Slip::Steps())
        slip.bindings.push_back({std::string("Window/Steps/") + s.button, "UI.AnimationButton"});
    // The contract is complete and not used again here, so it can be moved into the registry.
    Meta::RegisterBindingContract(std::move(slip));

    Meta::RegisterComponent<ContTestSystemServer>(
        "UI.ContTest.ContTestSystemServer",
        [](ComponentFields& f, ContTestSystemServer& w) {
            ReadWindow(f, w);
            w.ServerMode = f.Ref("ServerMode");
        },
        [](const ContTestSystemServer& w, json& out) {
            WriteWindow(w, out);
            Meta::PutRef(out, "ServerMode", w.ServerMode);
        });
    Meta::RegisterBindingContract({"UI.ContTest.ContTestSystemServer",
                                   "ui",
                                   std::string(kPrefix) + "System/Server.prefab",
                                   {{"", "UI.ContTest.ContTestSystemServer"},
                                    {"Window/CloseButton", "UI.AnimationButton"},
                                    {"Window/ServerMode", "Text"},
                                    {"Window/Buttons/ServerModeLocalButton", "UI.AnimationButton"},
                                    {"Window/Buttons/ServerModeInternalButton", "UI.AnimationButton"},
                                    {"Window/Buttons/ServerModeProductionButton", "UI.AnimationButton"}}});
    using Speed = ContTestSystemSpeed;
    // Static for the same reason as kSlipRefs; the keys again serve both as field names and as
    // object names under Window.
    static const std::pair<const char*, Engine::ObjectRef Speed::*> kSpeedRefs[] = {
        {"CurrentTestRate", &Speed::CurrentTestRate},
        {"CurrentBattleRate", &Speed::CurrentBattleRate},
        {"CurrentFinalSpeed", &Speed::CurrentFinalSpeed}};
    Meta::RegisterComponent<Speed>(
        "UI.ContTest.ContTestSystemSpeed",
        [](ComponentFields& f, Speed& w) {
            ReadWindow(f, w);
            for (const auto& [key, member] : kSpeedRefs) w.*member = f.Ref(key);
        },
        [](const Speed& w, json& out) {
            WriteWindow(w, out);
            for (const auto& [key, member] : kSpeedRefs) Meta::PutRef(out, key, w.*member);
        });
    // SpeedResetButton is listed by hand, apart from the buttons that the loop below takes from
    // Steps(), although they share the Window/Steps path.
    Meta::BindingContract speed{"UI.ContTest.ContTestSystemSpeed",
                                "ui",
                                std::string(kPrefix) + "System/Speed.prefab",
                                {{"", "UI.ContTest.ContTestSystemSpeed"},
                                 {"Window/CloseButton", "UI.AnimationButton"},
                                 {"Window/Steps/SpeedResetButton", "UI.AnimationButton"}}};
    for (const auto& [key, member] : kSpeedRefs) speed.bindings.push_back({std::string("Window/") + key, "Text"});
    for (const auto& s : Speed::Steps())
        speed.bindings.push_back({std::string("Window/Steps/") + s.button, "UI.AnimationButton"});
    Meta::RegisterBindingContract(std::move(speed));
    Meta::RegisterComponent<ContTestSystemLanguage>(
        "UI.ContTest.ContTestSystemLanguage",
        [](ComponentFields& f, ContTestSystemLanguage& w) {
            ReadWindow(f, w);
            w.LanguageRows = f.Ref("LanguageRows");
        },
        [](const ContTestSystemLanguage& w, json& out) {
            WriteWindow(w, out);
            Meta::PutRef(out, "LanguageRows", w.LanguageRows);
        });
    Meta::RegisterBindingContract({"UI.ContTest.ContTestSystemLanguage",
                                   "ui",
                                   std::string(kPrefix) + "System/Language.prefab",
                                   {{"", "UI.ContTest.ContTestSystemLanguage"},
                                    {"Window/CloseButton", "UI.AnimationButton"},
                                    {"Window/LanguageRows", "GridLayoutGroup"}}});
    // A plain button has no references to read or write, so this name gets a contract alone: an
    // animation button at the root and a Text child for the label.
    Meta::RegisterBindingContract({"UI.ContTest.LanguageButton",
                                   "ui",
                                   std::string(kPrefix) + "System/LanguageButton.prefab",
                                   {{"", "UI.AnimationButton"}, {"Text", "Text"}}});

    using Row = ContTestCommonInventoryItemRow;
    // The spelling of a key matters beyond the field lookup: the contract below uses it as the
    // child's path and lets its ending choose the component type.
    static const std::pair<const char*, Engine::ObjectRef Row::*> kRowRefs[] = {
        {"ItemID", &Row::ItemID},
        {"ItemName", &Row::ItemName},
        {"ItemCount", &Row::ItemCount},
        {"ItemNew", &Row::ItemNew},
        {"Sell1Button", &Row::Sell1Button},
        {"SellAllButton", &Row::SellAllButton},
        {"UnitPieceUseButton", &Row::UnitPieceUseButton},
        {"GachaPieceUseButton", &Row::GachaPieceUseButton},
        {"GachaTicketUseButton", &Row::GachaTicketUseButton},
        {"StageDropUseButton", &Row::StageDropUseButton},
        {"ValuBoxUseButton", &Row::ValuBoxUseButton},
        {"SelectableUseButton", &Row::SelectableUseButton},
        {"UnNewButton", &Row::UnNewButton}};
    // A row has no window part, so the table covers everything that is read and written.
    Meta::RegisterComponent<Row>(
        "UI.ContTest.ContTestCommonInventoryItemRow",
        [](ComponentFields& f, Row& r) {
            for (const auto& [key, member] : kRowRefs) r.*member = f.Ref(key);
        },
        [](const Row& r, json& out) {
            for (const auto& [key, member] : kRowRefs) Meta::PutRef(out, key, r.*member);
        });

    Meta::BindingContract main{"UI.ContTest.ContTestMain",
                               "ui",
                               std::string(kPrefix) + "ContTestMain.prefab",
                               {{"", "UI.ContTest.ContTestMain"}, {"Window/CloseButton", "UI.AnimationButton"}}};
    // The menu's own list supplies the names, so each entry of MenuButtons() needs a button of
    // that name under Window/Menu.
    for (const auto& b : ContTestMain::MenuButtons())
        main.bindings.push_back({std::string("Window/Menu/") + b.name, "UI.AnimationButton"});
    Meta::RegisterBindingContract(std::move(main));
    Meta::RegisterBindingContract({"UI.ContTest.ContTestCommonInventory",
                                   "ui",
                                   std::string(kPrefix) + "Common/Inventory.prefab",
                                   {{"", "UI.ContTest.ContTestCommonInventory"},
                                    {"Window/CloseButton", "UI.AnimationButton"},
                                    {"Window/ItemRows", "VerticalLayoutGroup"}}});
    Meta::BindingContract row{"UI.ContTest.ContTestCommonInventoryItemRow",
                              "ui",
                              std::string(kPrefix) + "Common/InventoryItem.prefab",
                              {{"", "UI.ContTest.ContTestCommonInventoryItemRow"}}};
    for (const auto& [key, member] : kRowRefs) {
        // A row has no Window object, so the key alone is the path. The suffix picks the type:
        // "Sell1Button" ends in "Button" and needs an animation button, while "ItemNew" needs a
        // Text. A reference to another kind of component would not fit this rule. The std::string
        // copy is made for ends_with, which a C string lacks.
        const std::string k = key;
        row.bindings.push_back({k, k.ends_with("Button") ? "UI.AnimationButton" : "Text"});
    }
    Meta::RegisterBindingContract(std::move(row));
    Meta::RegisterBindingContract({"UI.ContTest.ContTestCommonSinglePicker",
                                   "ui",
                                   std::string(kPrefix) + "Common/SinglePicker.prefab",
                                   {{"", "UI.ContTest.ContTestCommonSinglePicker"},
                                    {"Window/CloseButton", "UI.AnimationButton"},
                                    {"Window/ItemRows", "VerticalLayoutGroup"}}});
    // The empty path appears twice because the root object must hold both the component and an
    // Image.
    Meta::RegisterBindingContract({"UI.ContTest.OpenContentTestButton",
                                   "ui",
                                   std::string(kPrefix) + "EntryButton.prefab",
                                   {{"", "UI.ContTest.OpenContentTestButton"}, {"", "Image"}}});
    Meta::RegisterBindingContract({"UI.ContTest.SinglePickerItemBtn",
                                   "ui",
                                   std::string(kPrefix) + "Common/SinglePickerItemBtn.prefab",
                                   {{"", "UI.AnimationButton"}, {"Text", "Text"}}});
}

}  // namespace Debug::ContTest
