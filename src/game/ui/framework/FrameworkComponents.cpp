/*
 * Registers the framework's UI component types under the names that templates use, each with a
 * function that reads its fields and one that writes them to JSON, and then the binding contracts
 * that list which paths and components a prefab must hold. The contracts refer to components by
 * the same name strings, so a renamed type has to change in both places.
 * RegisterFrameworkTemplateTypes is the way in and runs the whole set once per process.
 */
#include "game/ui/framework/FrameworkComponents.h"

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/SystemPopup.h"
#include "game/views/camera/CameraServices.h"

namespace UI {

namespace {

using nlohmann::json;
using Meta::ComponentFields;


const char* kUI = "ui";
// The sub-path carries no extension: "Common/Popup" becomes
// "Assets/Editor/Resources/TypeB/UI/Common/Popup.prefab".
std::string UIAsset(const std::string& subPath) { return "Assets/Editor/Resources/TypeB/UI/" + subPath + ".prefab"; }
// The root differs from that of UIAsset, so UIAsset("SceneUI/ToastMessage") and
// SceneUIAsset("ToastMessage") name different files.
std::string SceneUIAsset(const std::string& subPath) { return "Assets/Editor/Resources/TypeA/SceneUI/" + subPath + ".prefab"; }

// What a message popup template must hold: the title, the message and the five button panels
// with a button each.
std::vector<Meta::Binding> MsgPopupBindings(const std::string& component) {
    // An empty path stands for the template's root, which is where the popup component itself
    // sits; an empty component name, as for TitlePanel, names an object without asking for a
    // component on it.
    return {{"", component},
            {"TitlePanel", ""},
            {"TitlePanel/TitleText", "UI.LocalizedText"},
            {"MessageText", "UI.LocalizedText"},
            {"Buttons/OKButtonPanel/Button", "Button"},
            {"Buttons/CancelButtonPanel/Button", "Button"},
            {"Buttons/YesButtonPanel/Button", "Button"},
            {"Buttons/NoButtonPanel/Button", "Button"},
            {"Buttons/PurchaseButtonPanel/Button", "Button"}};
}

void RegisterAll() {
    Meta::RegisterComponent<LocalizedText>(
        "UI.LocalizedText",
        [](ComponentFields& f, LocalizedText& t) {
            // The reader and the writer below share their keys, so a text that is written out
            // reads back with the same values; a key changed in one must change in the other.
            // "main" is the fallback when FontType is absent.
            t.TextID = f.String("TextID");
            t.FontType = f.String("FontType", "main");
        },
        [](const LocalizedText& t, json& out) {
            out["TextID"] = t.TextID;
            out["FontType"] = t.FontType;
        });
    Meta::RegisterComponent<BuiltInText>(
        "BuiltInText",
        [](ComponentFields& f, BuiltInText& t) {
            t.TextID = f.String("TextID");
            t.FontType = f.String("FontType", "main");
        },
        [](const BuiltInText& t, json& out) {
            out["TextID"] = t.TextID;
            out["FontType"] = t.FontType;
        });
    // Nothing is read or written for this type, so both functions are empty and only the name is
    // registered.
    Meta::RegisterComponent<MenuBG>("UI.MenuBG", [](ComponentFields&, MenuBG&) {}, [](const MenuBG&, json&) {});
    Meta::RegisterComponent<ModalBG>("UI.ModalBG", [](ComponentFields&, ModalBG&) {}, [](const ModalBG&, json&) {});
    // Both popup types pass their fields through the shared ModalUI helpers, so a field added
    // there reaches each of them without a change here.
    Meta::RegisterComponent<MsgPopup>(
        "UI.MsgPopup", [](ComponentFields& f, MsgPopup& p) { ReadModalUIFields(f, p); },
        [](const MsgPopup& p, json& out) { WriteModalUIFields(p, out); });
    Meta::RegisterComponent<BuyTicketPopup>(
        "UI.BuyTicketPopup", [](ComponentFields& f, BuyTicketPopup& p) { ReadModalUIFields(f, p); },
        [](const BuyTicketPopup& p, json& out) { WriteModalUIFields(p, out); });
    Meta::RegisterComponent<ToastMessage>("UI.ToastMessage", [](ComponentFields&, ToastMessage&) {}, [](const ToastMessage&, json&) {});
    Meta::RegisterComponent<AlarmText>("UI.AlarmText", [](ComponentFields&, AlarmText&) {}, [](const AlarmText&, json&) {});
    Meta::RegisterComponent<SystemPopup>("UI.SystemPopup", [](ComponentFields&, SystemPopup&) {}, [](const SystemPopup&, json&) {});
    Meta::RegisterComponent<Views::Camera::UIScreenSpace>(
        "UIScreenSpace", [](ComponentFields&, Views::Camera::UIScreenSpace&) {}, [](const Views::Camera::UIScreenSpace&, json&) {});

    // EffectLayer appears twice because an entry names a single component and two are taken from
    // that object.
    Meta::RegisterBindingContract({"UIBattle",
                                   kUI,
                                   UIAsset("SceneUI/BattleSceneUI"),
                                   // Every part the hub's start-up takes, with the component
                                   // it takes from it.
                                   {{"", "Canvas"},
                                    {"MainBase", "Canvas"},
                                    {"MainBase/SafeAreaPanel1/Contents/Tabs", "UI.MainTabPanel"},
                                    {"MainBase/SafeAreaPanel2", "RectTransform"},
                                    {"GameObject", "Canvas"},
                                    {"GameObject/ValuBoard", "UI.ValuBoardManager"},
                                    {"MainBase/ScreenSpace", "RectTransform"},
                                    {"MainBase/IdleBattleScreenSpace", "RectTransform"},
                                    {"MainBase/SkillTester", ""},
                                    {"EffectLayer", "UI.EffectLayer.TakeIdleRewardCtrl"},
                                    {"EffectLayer", "UI.EffectLayer.TakeMissionQuestRewardCrtl"},
                                    {"MenuWinBase", "RectTransform"},
                                    {"ModalBG", "UI.ModalBG"},
                                    {"ModalWinBase", "RectTransform"},
                                    {"LoadingWindow", "RectTransform"},
                                    {"LoadingWindowLight", "RectTransform"},
                                    {"ToastMessage", "UI.ToastMessage"},
                                    {"ToastMessage/Text", "UI.LocalizedText"},
                                    {"TooltipPanel", "UI.Tooltip.TooltipManager"},
                                    {"KeptWindows/MenuWinBG", "UI.MenuBG"},
                                    {"KeptWindows/UnitDetailInfo", "RectTransform"},
                                    {"TouchBlock", "UI.ActivateTouchBlockCoverEventHandler"},
                                    {"GlobalTouch", "UI.GlobalTouch.GlobalTouch"}}});
    Meta::RegisterBindingContract({"UI.MsgPopup", kUI, UIAsset("Common/Popup"), MsgPopupBindings("UI.MsgPopup")});
    // Starts from the nine common popup entries, with its own component at the root, and adds
    // three for the tickets, which makes twelve.
    auto buy = MsgPopupBindings("UI.BuyTicketPopup");
    buy.push_back({"ClashTicketIcon", ""});
    buy.push_back({"EclipseTicketIcon", ""});
    buy.push_back({"TicketCountText", "Text"});
    Meta::RegisterBindingContract({"UI.BuyTicketPopup", kUI, UIAsset("Common/BuyTicketPopup"), buy});
    Meta::RegisterBindingContract({"UI.SystemPopup", "scene_ui", SceneUIAsset("System/SystemPopup"),
                                   {{"", "UI.SystemPopup"}, {"BgBlack", ""}, {"PopupBase", ""}, {"PopupBaseBack", ""},
                                    {"NetworkStatusConnecting", ""}}});
    // A second template, "SceneUI/SystemPopup" and not "SceneUI/System/SystemPopup". Its root
    // carries a plain UI.MsgPopup, so it has a contract name of its own.
    Meta::RegisterBindingContract({"UI.SystemPopup (popup)", "scene_ui", SceneUIAsset("SystemPopup"), MsgPopupBindings("UI.MsgPopup")});
    Meta::RegisterBindingContract({"GlobalUI (toast)", "scene_ui", SceneUIAsset("ToastMessage"),
                                   {{"", "UI.ToastMessage"}, {"Text", "UI.LocalizedText"}}});
}

}  // namespace

void RegisterFrameworkTemplateTypes() {
    // The static local runs RegisterAll on the first call only, and concurrent first calls wait
    // for it to finish. If RegisterAll throws, the static stays uninitialised and the next call
    // runs all registrations again from the start.
    static const bool registered = [] {
        RegisterAll();
        return true;
    }();
    (void)registered;
}

}  // namespace UI
