// The template types and contracts of the frame's menus: the bottom tab bars, the badge dots
// and the value listeners.
#include "game/ui/menu/MenuComponents.h"

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/ui/framework/TemplateReaders.h"
#include "game/ui/menu/BadgeDots.h"
#include "game/ui/menu/BottomMenus.h"
#include "game/ui/menu/ValueListeners.h"

namespace UI {

namespace {

using json = nlohmann::json;
using Meta::ComponentFields;
using Meta::PutRef;
using Meta::PutRefs;
using Meta::RegisterComponent;

// Shared front part of the contracts' prefab paths. It is a plain C string, so each use wraps it
// in std::string before adding the rest; two C strings can't be joined with +.
constexpr const char* kUIPrefix = "Assets/Editor/Resources/TypeB/UI/";

// Each registration pairs a reader, which fills a component from template fields, with a writer,
// which puts the same fields back into JSON. The key strings have to match on both sides, or a
// written value is not found again under the name the reader asks for.
void RegisterMenus() {
    RegisterComponent<UI::MainTabToggleBar>(
        "ui.MainTabToggleBar", [](ComponentFields& f, UI::MainTabToggleBar& b) { b.Toggles = f.Refs("Toggles"); },
        [](const UI::MainTabToggleBar& b, json& out) { PutRefs(out, "Toggles", b.Toggles); });
    RegisterComponent<UI::BottomMenu>(
        "ui.BottomMenu", [](ComponentFields& f, UI::BottomMenu& b) { b.Toggles = f.Refs("Toggles"); },
        [](const UI::BottomMenu& b, json& out) { PutRefs(out, "Toggles", b.Toggles); });
    RegisterComponent<UI::BottomMenuToggle>(
        "ui.BottomMenuToggle",
        [](ComponentFields& f, UI::BottomMenuToggle& t) {
            // The second argument is the fallback for a template that leaves the field out. The
            // writer puts out all four values whether or not they equal their fallbacks.
            t.ContentDisplacementValue = f.Float("ContentDisplacementValue", -16);
            t.ContentMoveAnimationTime = f.Float("ContentMoveAnimationTime", 0.3f);
            t.AlphaTransitionTime = f.Float("AlphaTransitionTime", 0.3f);
            const int type = f.Int("UnlockContentType", 0);
            // The number is checked before the cast, because a cast accepts any integer and would
            // yield a value with no enumerator. Accepted are 0 up to kUnlockContentsTypeCount - 1;
            // the count itself is refused.
            if (type < 0 || type >= kUnlockContentsTypeCount)
                f.Fail("unknown UnlockContentType " + std::to_string(type));
            t.UnlockContentType = static_cast<UnlockContentsType>(type);
        },
        [](const UI::BottomMenuToggle& t, json& out) {
            out["ContentDisplacementValue"] = t.ContentDisplacementValue;
            out["ContentMoveAnimationTime"] = t.ContentMoveAnimationTime;
            out["AlphaTransitionTime"] = t.AlphaTransitionTime;
            // Enums are stored as their number, which the reader takes back with Int. Reordering
            // the enumerators would therefore change the meaning of templates already written.
            out["UnlockContentType"] = static_cast<int>(t.UnlockContentType);
        });
    RegisterComponent<Badge::BadgeDot>(
        "UI.Badge.BadgeDot",
        [](ComponentFields& f, Badge::BadgeDot& d) {
            const int view = f.Int("viewType", 0);
            // The upper bound is a literal here, not a count constant as for UnlockContentType. A
            // new ViewType enumerator after 3 needs this bound raised too, since 4 now ends in
            // "unknown viewType 4".
            if (view < 0 || view > 3) f.Fail("unknown viewType " + std::to_string(view));
            d.viewType = static_cast<Badge::ViewType>(view);
            d.TargetIDs = f.Strings("TargetIDs");
            d.Manual = f.Bool("Manual", false);
            d.Content = f.Ref("Content");
            d.TypeAlert = f.Ref("TypeAlert");
            d.TypeNumber = f.Ref("TypeNumber");
            d.TypeNew = f.Ref("TypeNew");
            d.Number = f.Ref("Number");
        },
        [](const Badge::BadgeDot& d, json& out) {
            out["viewType"] = static_cast<int>(d.viewType);
            out["TargetIDs"] = d.TargetIDs;
            out["Manual"] = d.Manual;
            PutRef(out, "Content", d.Content);
            PutRef(out, "TypeAlert", d.TypeAlert);
            PutRef(out, "TypeNumber", d.TypeNumber);
            PutRef(out, "TypeNew", d.TypeNew);
            PutRef(out, "Number", d.Number);
        });
    // The pool has no template fields, so reader and writer are empty; the call still makes the
    // type known under its name.
    RegisterComponent<Badge::BadgeDotPool>("UI.Badge.BadgeDotPool", [](ComponentFields&, Badge::BadgeDotPool&) {},
                                           [](const Badge::BadgeDotPool&, json&) {});
    RegisterComponent<Badge::BadgeAnim>(
        "UI.Badge.BadgeAnim",
        [](ComponentFields& f, Badge::BadgeAnim& a) {
            a.anim = f.Ref("anim");
            a.onClipName = f.String("onClipName");
            a.offClipName = f.String("offClipName");
            a.TargetIDs = f.Strings("TargetIDs");
        },
        [](const Badge::BadgeAnim& a, json& out) {
            PutRef(out, "anim", a.anim);
            out["onClipName"] = a.onClipName;
            out["offClipName"] = a.offClipName;
            out["TargetIDs"] = a.TargetIDs;
        });
    RegisterComponent<UI::CurrencyTextListener>(
        "ui.CurrencyTextListener",
        [](ComponentFields& f, UI::CurrencyTextListener& l) {
            // The fallback repeats the member's initial value in ValueListeners.h. Change both
            // together, or a component made in code and one read from a template start with
            // different currencies.
            l.CurrencyType = ReadCrnType(f, "CurrencyType", CrnType::gold);
            l.Amount = f.Ref("Amount");
        },
        [](const UI::CurrencyTextListener& l, json& out) {
            out["CurrencyType"] = static_cast<int>(l.CurrencyType);
            PutRef(out, "Amount", l.Amount);
        });
    RegisterComponent<UI::EarnValuListener>(
        "ui.EarnValuListener",
        [](ComponentFields& f, UI::EarnValuListener& l) {
            l.CurrencyType = ReadCrnType(f, "CurrencyType", CrnType::gold);
            l.ParentTransform = f.Ref("ParentTransform");
        },
        [](const UI::EarnValuListener& l, json& out) {
            out["CurrencyType"] = static_cast<int>(l.CurrencyType);
            PutRef(out, "ParentTransform", l.ParentTransform);
        });
    // Nothing of this dot comes from the template: its currency, item, limit and tests arrive at
    // run time through the Setup calls and AddCheck.
    RegisterComponent<UI::ValuDot>(
        "ui.ValuDot", [](ComponentFields&, UI::ValuDot&) {}, [](const UI::ValuDot&, json&) {});
}

// A contract ties a name to a prefab and lists pairs of object path and component type. The empty
// path stands for the prefab's root, and an empty type lists a path without naming a component.
void RegisterMenuContracts() {
    Meta::BindingContract bar{"ui.MainTabToggleBar", "ui", std::string(kUIPrefix) + "Common/BottomMenu_02.prefab", {{"", "ui.MainTabToggleBar"}}};
    // Each tab adds two paths, so "Village" gives "Village/Btn" and
    // "Village/Btn/TogglePanel/Toggle". With the root entry the contract ends up with 11 bindings.
    for (const char* tab : {"Village", "Unit", "Main", "Expedition", "League"}) {
        bar.bindings.push_back({std::string(tab) + "/Btn", "UI.ButtonComponents.BaseToggle"});
        bar.bindings.push_back({std::string(tab) + "/Btn/TogglePanel/Toggle", "UI.TouchPanel"});
    }
    Meta::RegisterBindingContract(std::move(bar));
    Meta::BindingContract six{"ui.BottomMenu", "ui", std::string(kUIPrefix) + "Common/BottomMenu.prefab", {{"", "ui.BottomMenu"}}};
    // These names belong to another prefab and differ from the list above ("Units" here, "Unit"
    // there), so the two lists can't be shared. Six tabs with three entries each, plus the root,
    // make 19 bindings.
    for (const char* tab : {"Village", "Units", "Field", "Market", "Room", "Arena"}) {
        six.bindings.push_back({tab, "ui.BottomMenuToggle"});
        six.bindings.push_back({std::string(tab) + "/Content", ""});
        six.bindings.push_back({std::string(tab) + "/Dimmed", ""});
    }
    Meta::RegisterBindingContract(std::move(six));
    Meta::RegisterBindingContract({"UI.Badge.BadgeDot", "ui", std::string(kUIPrefix) + "Common/BadgeDot.prefab",
                                   {{"", "UI.Badge.BadgeDot"}, {"Content", ""}, {"Content/Number/Text", "Text"}}});
    // The root entry is a RectTransform and not the listener, because this prefab is the floating
    // text that EarnValuListener instantiates. The listener looks for exactly these two parts: a
    // RectTransform on the root and a Text in its children.
    Meta::RegisterBindingContract({"ui.EarnValuListener", "ui", std::string(kUIPrefix) + "Common/ValuEarnText.prefab",
                                   {{"", "RectTransform"}, {"Text", "Text"}}});
}

}  // namespace

// The initialiser of a local static runs once, even with concurrent first calls, so repeated calls
// register nothing twice. If registration throws, the static stays uninitialised and the next call
// tries again.
void RegisterMenuTemplateTypes() {
    static const bool registered = [] {
        RegisterMenus();
        RegisterMenuContracts();
        return true;
    }();
    (void)registered;
}

}  // namespace UI
