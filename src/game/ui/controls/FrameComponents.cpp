/*
 * Tells the component registry how the frame's UI components are read from JSON templates and
 * written back. Each registration ties a type name to a reader, which fills the component from
 * ComponentFields, and a writer, which puts its fields into a JSON object. The two halves must
 * agree on keys and value forms, or a field is lost or changed on a round trip. Small helpers
 * cover vectors and the fields shared by button families. RegisterFrameTemplateTypes is the entry
 * point: it runs the groups once, and the registrations here take effect only after it has been
 * called.
 */
#include "game/ui/controls/FrameComponents.h"

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/ui/framework/TemplateReaders.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/ContentUnlock.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/controls/HouseMaster.h"
#include "game/ui/controls/SmallWidgets.h"
#include "game/ui/controls/SoundHelpers.h"
#include "game/ui/controls/StateControls.h"
#include "game/ui/controls/Touch.h"

namespace UI {

namespace {

using json = nlohmann::json;
using Meta::ComponentFields;
using Meta::PutRef;
using Meta::PutRefs;
using Meta::RegisterComponent;

// Takes the vector only from a list of exactly two numbers: [3, 4] gives x 3 and y 4, while [3] or
// [3, 4, 5] gives the fallback without an error.
Engine::Vector2 V2(const ComponentFields& f, const char* key, Engine::Vector2 fallback) {
    const std::vector<float> v = f.Floats(key);
    return v.size() == 2 ? Engine::Vector2{v[0], v[1]} : fallback;
}
// Writes the two-number array that V2 accepts, so a vector survives being written and read again.
json J2(Engine::Vector2 v) { return json::array({v.x, v.y}); }

// Shared by AnimationButton and the button types registered through RegisterAnimationButton, so a
// key added here reaches them all and needs its counterpart in WriteAnimationButton.
void ReadAnimationButton(ComponentFields& f, AnimationButton& b) {
    b.Touchable = f.Bool("Touchable", false);
    b.blockThreshold = f.Float("blockThreshold", 0);
    b.MuteSfx = f.Bool("MuteSfx", false);
    // Goes through the setter, and only when the template has the key; otherwise the button keeps
    // the interactable state it was constructed with.
    if (f.Has("interactable")) b.SetInteractable(f.Bool("interactable", true));
}
void WriteAnimationButton(const AnimationButton& b, json& out) {
    out["Touchable"] = b.Touchable;
    out["blockThreshold"] = b.blockThreshold;
    out["MuteSfx"] = b.MuteSfx;
    // Written unconditionally, so a template that left the key out gains it with the current state
    // once it is written back.
    out["interactable"] = b.Interactable();
}

// T must convert to AnimationButton&, since the shared reader and writer work on that base. Fields
// that a derived button adds are not stored by this route; such a type needs a registration of its
// own.
template <class T>
void RegisterAnimationButton(const char* name) {
    RegisterComponent<T>(name, [](ComponentFields& f, T& b) { ReadAnimationButton(f, b); },
                         [](const T& b, json& out) { WriteAnimationButton(b, out); });
}

// A template without ClickSfxID gets the common click sound. Silence is asked for by MuteSfx, a
// separate field, so muting does not lose the sound id.
void ReadBaseButton(ComponentFields& f, ButtonComponents::BaseButton& b) {
    b.ButtonPanel = f.Ref("ButtonPanel");
    b.TouchPanel = f.Ref("TouchPanel");
    b.ClickSfxID = f.String("ClickSfxID", "UI_COMMON_BUTTON_CLICK");
    b.MuteSfx = f.Bool("MuteSfx", false);
}
// Writes the sound id even when it equals the reader's default, so the written template no longer
// depends on that default.
void WriteBaseButton(const ButtonComponents::BaseButton& b, json& out) {
    PutRef(out, "ButtonPanel", b.ButtonPanel);
    PutRef(out, "TouchPanel", b.TouchPanel);
    out["ClickSfxID"] = b.ClickSfxID;
    out["MuteSfx"] = b.MuteSfx;
}

void RegisterButtons() {
    RegisterAnimationButton<AnimationButton>("UI.AnimationButton");
    RegisterAnimationButton<BackButton>("UI.BackButton");
    RegisterAnimationButton<UseCrystalButton>("UI.UseCrystalButton");
    RegisterAnimationButton<EnhancedButton>("UI.EnhancedButton");
    RegisterAnimationButton<UseGoldButton>("UI.UseGoldButton");
    RegisterAnimationButton<DecomposeButton>("UI.DecomposeButton");
    RegisterAnimationButton<SortOrderButton>("UI.SortOrderButton");
    RegisterAnimationButton<OKButton>("UI.OKButton");
    RegisterAnimationButton<CancelButton>("UI.CancelButton");
    RegisterAnimationButton<CloseButton>("UI.CloseButton");
    // Empty reader and writer: the type is known to the registry by name but takes nothing from
    // the template and writes nothing to it.
    RegisterComponent<BuyButton>("UI.BuyButton", [](ComponentFields&, BuyButton&) {}, [](const BuyButton&, json&) {});
    RegisterComponent<SimpleBuyButton>(
        "UI.SimpleBuyButton",
        [](ComponentFields& f, SimpleBuyButton& b) {
            // Falls back to diamond when the template names no type. The member is crnType but the
            // key is CrnType, and the writer below must use the key's spelling.
            b.crnType = ReadCrnType(f, "CrnType", CrnType::diamond);
            b.valuTransform = f.Ref("valuTransform");
            b.priceText = f.Ref("priceText");
            b.notiText = f.Ref("notiText");
            b.notiIcon = f.Ref("notiIcon");
        },
        [](const SimpleBuyButton& b, json& out) {
            // Stored as the enum's number, so renumbering CrnType would change the meaning of
            // templates already written.
            out["CrnType"] = static_cast<int>(b.crnType);
            PutRef(out, "valuTransform", b.valuTransform);
            PutRef(out, "priceText", b.priceText);
            PutRef(out, "notiText", b.notiText);
            PutRef(out, "notiIcon", b.notiIcon);
        });
    RegisterComponent<PurchaseButton>(
        "UI.PurchaseButton",
        [](ComponentFields& f, PurchaseButton& b) {
            b.button = f.Ref("button");
            b.buttonText = f.Ref("buttonText");
            b.priceText = f.Ref("priceText");
        },
        [](const PurchaseButton& b, json& out) {
            PutRef(out, "button", b.button);
            PutRef(out, "buttonText", b.buttonText);
            PutRef(out, "priceText", b.priceText);
        });
    RegisterComponent<TextButton>(
        "UI.TextButton",
        [](ComponentFields& f, TextButton& b) {
            b.button = f.Ref("button");
            b.Text = f.Ref("Text");
        },
        [](const TextButton& b, json& out) {
            PutRef(out, "button", b.button);
            PutRef(out, "Text", b.Text);
        });
    RegisterComponent<ClickableObj>("UI.ClickableObj", [](ComponentFields&, ClickableObj&) {}, [](const ClickableObj&, json&) {});
    // The shared functions are passed directly here; DarkableButton below calls the same two and
    // adds its own field.
    RegisterComponent<ButtonComponents::BaseButton>("UI.ButtonComponents.BaseButton", ReadBaseButton, WriteBaseButton);
    RegisterComponent<ButtonComponents::DarkableButton>(
        "UI.ButtonComponents.DarkableButton",
        [](ComponentFields& f, ButtonComponents::DarkableButton& b) {
            // The base fields are read by the BaseButton reader, so both types keep the same keys
            // and defaults. The writer follows the same split.
            ReadBaseButton(f, b);
            b.ButtonAnimator = f.Ref("ButtonAnimator");
        },
        [](const ButtonComponents::DarkableButton& b, json& out) {
            WriteBaseButton(b, out);
            PutRef(out, "ButtonAnimator", b.ButtonAnimator);
        });
    RegisterComponent<ButtonComponents::BaseToggle>(
        "UI.ButtonComponents.BaseToggle",
        [](ComponentFields& f, ButtonComponents::BaseToggle& t) {
            t.ToggleGroup = f.Ref("ToggleGroup");
            t.TogglePanel = f.Ref("TogglePanel");
            t.TouchPanel = f.Ref("TouchPanel");
            t.ToggleAnimator = f.Ref("ToggleAnimator");
            // The two states are stored as enum numbers and cast as they come, with 0 when absent,
            // so the order of the enumerators is part of the template format. The keys start with
            // a capital although the members do not.
            t.togglePanelState = static_cast<ButtonComponents::BaseToggle::TogglePanelState>(f.Int("TogglePanelState", 0));
            t.toggleState = static_cast<ButtonComponents::BaseToggle::ToggleState>(f.Int("ToggleState", 0));
            t.MuteSfx = f.Bool("MuteSfx", false);
            t.ClickSfxID = f.String("ClickSfxID", "UI_COMMON_BUTTON_CLICK");
            // The default here is 0.7, whereas blockThreshold of the animation buttons starts at
            // 0; the keys also differ in their first letter.
            t.BlockThreshold = f.Float("BlockThreshold", 0.7f);
        },
        [](const ButtonComponents::BaseToggle& t, json& out) {
            PutRef(out, "ToggleGroup", t.ToggleGroup);
            PutRef(out, "TogglePanel", t.TogglePanel);
            PutRef(out, "TouchPanel", t.TouchPanel);
            PutRef(out, "ToggleAnimator", t.ToggleAnimator);
            out["TogglePanelState"] = static_cast<int>(t.togglePanelState);
            out["ToggleState"] = static_cast<int>(t.toggleState);
            out["MuteSfx"] = t.MuteSfx;
            out["ClickSfxID"] = t.ClickSfxID;
            out["BlockThreshold"] = t.BlockThreshold;
        });
    RegisterComponent<ButtonComponents::BaseToggleGroup>("UI.ButtonComponents.BaseToggleGroup",
                                                         [](ComponentFields&, ButtonComponents::BaseToggleGroup&) {},
                                                         [](const ButtonComponents::BaseToggleGroup&, json&) {});
}

void RegisterTouchAndState() {
    RegisterComponent<TouchPanel>("UI.TouchPanel", [](ComponentFields&, TouchPanel&) {}, [](const TouchPanel&, json&) {});
    // TouchEffects is a list of references, hence Refs and PutRefs in place of the single forms
    // used for the other types around it.
    RegisterComponent<GlobalTouch::GlobalTouch>(
        "UI.GlobalTouch.GlobalTouch", [](ComponentFields& f, GlobalTouch::GlobalTouch& g) { g.TouchEffects = f.Refs("TouchEffects"); },
        [](const GlobalTouch::GlobalTouch& g, json& out) { PutRefs(out, "TouchEffects", g.TouchEffects); });
    RegisterComponent<ActivateTouchBlockCoverEventHandler>(
        "UI.ActivateTouchBlockCoverEventHandler",
        [](ComponentFields& f, ActivateTouchBlockCoverEventHandler& h) { h.TouchBlockCover = f.Ref("TouchBlockCover"); },
        [](const ActivateTouchBlockCoverEventHandler& h, json& out) { PutRef(out, "TouchBlockCover", h.TouchBlockCover); });
    // Registered without the UI prefix that its neighbours carry. The string is the lookup name,
    // so it must match the templates exactly and not the C++ namespace.
    RegisterComponent<FlexibleUIButton>(
        "FlexibleUIButton", [](ComponentFields& f, FlexibleUIButton& b) { b.ButtonT = static_cast<FlexibleUIButton::ButtonType>(f.Int("ButtonT", 0)); },
        [](const FlexibleUIButton& b, json& out) { out["ButtonT"] = static_cast<int>(b.ButtonT); });
    // IsUnlock is not stored: the locker works it out from UnlockID and the World in UpdateState,
    // so a saved value would be overwritten at start.
    RegisterComponent<ContentLocker>(
        "UI.ContentLocker",
        [](ComponentFields& f, ContentLocker& c) {
            c.NormalPanel = f.Ref("NormalPanel");
            c.LockedPanel = f.Ref("LockedPanel");
            c.UnlockID = f.String("UnlockID");
        },
        [](const ContentLocker& c, json& out) {
            PutRef(out, "NormalPanel", c.NormalPanel);
            PutRef(out, "LockedPanel", c.LockedPanel);
            out["UnlockID"] = c.UnlockID;
        });
    RegisterComponent<BaseUI::UIStateItem>(
        "UI.BaseUI.UIStateItem",
        [](ComponentFields& f, BaseUI::UIStateItem& item) {
            // Tested first because at() throws on a missing key; an item without ListTags simply
            // adds no tags.
            if (!f.Has("ListTags")) return;
            for (const json& t : f.json().at("ListTags")) {
                // Checked before value() is called, which throws a general type error on anything
                // but an object; this message says what form a tag must have.
                if (!t.is_object()) f.Fail("a tag is an object {type, state}");
                // A missing type or state becomes an empty string: {"type": "tab"} gives the type
                // "tab" with an empty state. A value that is present but not a string makes
                // value() throw.
                item.ListTags.emplace_back(t.value("type", std::string()), t.value("state", std::string()));
            }
        },
        [](const BaseUI::UIStateItem& item, json& out) {
            // Made an array explicitly, so an item without tags writes [] and not null, the value
            // of a default json.
            json tags = json::array();
            for (const auto& t : item.ListTags) tags.push_back({{"type", t.type}, {"state", t.state}});
            out["ListTags"] = tags;
        });
    RegisterComponent<BaseUI::UIStateControl>(
        "UI.BaseUI.UIStateControl",
        [](ComponentFields& f, BaseUI::UIStateControl& c) {
            // As with ListTags, a missing list is allowed and adds no controls, while an entry of
            // the wrong form is reported.
            if (!f.Has("Controls")) return;
            for (const json& j : f.json().at("Controls")) {
                if (!j.is_object()) f.Fail("a control is an object {StateType, SelectedValue}");
                // The entry is added first and filled through the reference, which is used only
                // within this pass, before another emplace_back could move the elements.
                BaseUI::StateControl& sc = c.Controls.emplace_back();
                sc.StateType = j.value("StateType", std::string());
                // SelectedValue is optional. An absent key, a null or a non-string leaves it unset
                // without an error, which is a different state from an empty string.
                if (j.contains("SelectedValue") && j["SelectedValue"].is_string()) sc.SelectedValue = j["SelectedValue"].get<std::string>();
            }
        },
        [](const BaseUI::UIStateControl& c, json& out) {
            json a = json::array();
            for (const auto& sc : c.Controls) {
                json j = {{"StateType", sc.StateType}};
                // The key is left out when nothing is selected, so reading it back gives an unset
                // value again and not an empty string.
                if (sc.SelectedValue) j["SelectedValue"] = *sc.SelectedValue;
                a.push_back(j);
            }
            out["Controls"] = a;
        });
    RegisterComponent<BaseUI::UIMultiLayerScroll>(
        "UI.BaseUI.UIMultiLayerScroll",
        [](ComponentFields& f, BaseUI::UIMultiLayerScroll& s) {
            // The keys have no leading underscore, unlike the members, and the writer must keep to
            // the same spelling.
            s._scrollViewport = f.Ref("scrollViewport");
            s._scrollContent = f.Ref("scrollContent");
        },
        [](const BaseUI::UIMultiLayerScroll& s, json& out) {
            PutRef(out, "scrollViewport", s._scrollViewport);
            PutRef(out, "scrollContent", s._scrollContent);
        });
    // FollowRate is a two-number list; with any other length the item gets a default vector.
    RegisterComponent<BaseUI::UIMultiLayerItem>(
        "UI.BaseUI.UIMultiLayerItem", [](ComponentFields& f, BaseUI::UIMultiLayerItem& i) { i.FollowRate = V2(f, "FollowRate", {}); },
        [](const BaseUI::UIMultiLayerItem& i, json& out) { out["FollowRate"] = J2(i.FollowRate); });
    RegisterComponent<MainTab>("UI.MainTab", [](ComponentFields&, MainTab&) {}, [](const MainTab&, json&) {});
    RegisterComponent<MainTabPanel>("UI.MainTabPanel", [](ComponentFields&, MainTabPanel&) {}, [](const MainTabPanel&, json&) {});
}

void RegisterSmallWidgets() {
    RegisterComponent<VillageMasterInHouse>(
        "UI.Village.VillageMasterInHouse", [](ComponentFields&, VillageMasterInHouse&) {}, [](const VillageMasterInHouse&, json&) {});
    // The names of this type and the next two start with a lower-case "ui.", unlike the "UI." of
    // the groups above. The case is part of the name.
    RegisterComponent<UI::ButtonEx>(
        "ui.ButtonEx",
        [](ComponentFields& f, UI::ButtonEx& b) {
            b.Content = f.Ref("Content");
            b.Depth = f.Float("Depth", 0);
        },
        [](const UI::ButtonEx& b, json& out) {
            PutRef(out, "Content", b.Content);
            out["Depth"] = b.Depth;
        });
    RegisterComponent<UI::ToggleEx>(
        "ui.ToggleEx",
        [](ComponentFields& f, UI::ToggleEx& t) {
            // The toggle and its two images are separate references, so each can be bound to a
            // different object of the template.
            t.Toggle = f.Ref("Toggle");
            t.OnImage = f.Ref("OnImage");
            t.OffImage = f.Ref("OffImage");
            t.Content = f.Ref("Content");
            t.ToggleDepth = f.Float("ToggleDepth", 0);
        },
        [](const UI::ToggleEx& t, json& out) {
            PutRef(out, "Toggle", t.Toggle);
            PutRef(out, "OnImage", t.OnImage);
            PutRef(out, "OffImage", t.OffImage);
            PutRef(out, "Content", t.Content);
            out["ToggleDepth"] = t.ToggleDepth;
        });
    RegisterComponent<UI::GridLayout>(
        "ui.GridLayout",
        [](ComponentFields& f, UI::GridLayout& g) {
            const int mode = f.Int("Mode", 0);
            // The number is checked before the cast, so a bad template is reported by its value: 3
            // gives "unknown Mode 3". A new mode needs this upper bound raised as well.
            if (mode < 0 || mode > 2) f.Fail("unknown Mode " + std::to_string(mode));
            g.Mode = static_cast<UI::GridLayout::MODE>(mode);
            // Without keys of its own a grid is centred on its pivot at 0.5, 0.5 and has cells of
            // 100 by 100. A malformed list of the wrong length gets these same defaults silently.
            g.Pivot = V2(f, "Pivot", {0.5f, 0.5f});
            g.CellSize = V2(f, "CellSize", {100, 100});
            g.Spacing = V2(f, "Spacing", {});
            g.GridSize = V2(f, "GridSize", {});
            g.LayoutElements = f.Refs("LayoutElements");
        },
        [](const UI::GridLayout& g, json& out) {
            out["Mode"] = static_cast<int>(g.Mode);
            out["Pivot"] = J2(g.Pivot);
            out["CellSize"] = J2(g.CellSize);
            out["Spacing"] = J2(g.Spacing);
            out["GridSize"] = J2(g.GridSize);
            PutRefs(out, "LayoutElements", g.LayoutElements);
        });
    RegisterComponent<UI::PolygonDrawer>(
        "PolygonDrawer",
        [](ComponentFields& f, UI::PolygonDrawer& p) {
            p.Material = f.String("Material");
            p.Texture = f.String("Texture");
            // Read straight from the JSON as whole numbers; a missing key gives an empty list. The
            // numbers are appended in template order, which must be kept because the list is
            // written back as it stands.
            for (int i : f.json().value("triangles", std::vector<int>{})) p._triangles.push_back(i);
        },
        [](const UI::PolygonDrawer& p, json& out) {
            out["Material"] = p.Material;
            out["Texture"] = p.Texture;
            out["triangles"] = p._triangles;
        });
    RegisterComponent<UI::PurchaseAnim>(
        "PurchaseAnim", [](ComponentFields&, UI::PurchaseAnim&) {}, [](const UI::PurchaseAnim&, json&) {});
    // Stores only the three object references; the template carries no other settings for this
    // type.
    RegisterComponent<UI::Gacha>(
        "Gacha",
        [](ComponentFields& f, UI::Gacha& g) {
            g.GachaCrew = f.Ref("GachaCrew");
            g.GachaMonster = f.Ref("GachaMonster");
            g.GachaLimited = f.Ref("GachaLimited");
        },
        [](const UI::Gacha& g, json& out) {
            PutRef(out, "GachaCrew", g.GachaCrew);
            PutRef(out, "GachaMonster", g.GachaMonster);
            PutRef(out, "GachaLimited", g.GachaLimited);
        });
}


void RegisterContracts() {
    // (The village hub's, the main lobby's and the hero inventory's templates have contracts of
    // their own.)
}

}  // namespace

void RegisterFrameTemplateTypes() {
    // A function-local static runs its initialiser once, even when several threads arrive
    // together, so repeated calls do not register the types twice. If a registration throws, the
    // static stays unset and the next call starts again from RegisterButtons.
    static const bool registered = [] {
        RegisterButtons();
        RegisterTouchAndState();
        RegisterSmallWidgets();
        // The sound helper types are registered by their own function; calling it here lets one
        // call cover them together with the controls.
        RegisterSoundHelperTemplateTypes();
        RegisterContracts();
        // The value carries no result; the static merely needs something to be initialised with.
        return true;
    }();
    (void)registered;
}

}  // namespace UI
