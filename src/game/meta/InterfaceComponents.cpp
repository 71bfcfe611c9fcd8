/*
 * Teaches the component registry to read interface components such as buttons, sliders and layout
 * groups from template fields, and to write them back as JSON. Each type is registered under its
 * name with a reader and a writer that must agree on keys, value order and enumeration names, so
 * that written output can be read again. Readers fill in a default for a missing enumeration, flag
 * or number, while writers put out values even where they equal the default. The name tables are
 * shared by both directions. Registration runs once, on the first call of the public entry
 * function at the end.
 */
#include "game/meta/InterfaceComponents.h"

#include <array>
#include <nlohmann/json.hpp>

#include "game/meta/AssetPackage.h"
#include "game/meta/ComponentRegistry.h"
#include "platform/engine/Controls.h"
#include "platform/engine/LayoutGroups.h"

namespace Meta {

using nlohmann::json;
using namespace Engine;

namespace {

// A missing key gives the caller's fallback, but a key that is present must hold exactly two
// numbers. The count is checked before indexing, since v[1] of a one-number list would read past
// its end.
Vector2 Vec2(const ComponentFields& f, const char* key, Vector2 fallback) {
    if (!f.Has(key)) return fallback;
    const auto v = f.Floats(key);
    if (v.size() != 2) f.Fail(std::string("field ") + key + " needs two numbers");
    return {v[0], v[1]};
}

// Unlike Vec2 this takes no fallback: a missing key gives a value-initialised offset, whatever the
// component held before. The order left, right, top, bottom is the one R4 writes.
RectOffset Offset(const ComponentFields& f, const char* key) {
    if (!f.Has(key)) return {};
    const auto v = f.Floats(key);
    if (v.size() != 4) f.Fail(std::string("field ") + key + " needs four numbers (left, right, top, bottom)");
    return {v[0], v[1], v[2], v[3]};
}

// An enumeration by the names of its values, in value order.
template <class E, std::size_t N>
E EnumOf(const ComponentFields& f, const char* key, const std::array<const char*, N>& names, E fallback) {
    // Only a missing key gives the fallback. A name that is present but unknown fails below, so a
    // misspelt value is not quietly replaced by the default.
    if (!f.Has(key)) return fallback;
    const std::string name = f.String(key);
    // The position of the match becomes the enumeration's value, and the match is exact, case
    // included. "LowerLeft" is found at 6 in kAnchors but at 2 in kCorners, so each field must be
    // read with the table of its own enumeration.
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<E>(i);
    // No return follows, so this function relies on Fail not coming back.
    f.Fail(std::string("field ") + key + " has no value " + name);
}
// The inverse of EnumOf: the value is used as an index into the same table.
template <class E, std::size_t N>
const char* NameOf(E value, const std::array<const char*, N>& names) {
    // A negative value turns into a very large index here, so the one bound check below covers
    // both ends. A value outside the table is written as the table's first name, which means a
    // table must not be empty.
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : names[0];
}

// Two plain numbers in braces become a JSON array, the form Vec2 reads back. The library makes an
// object from braces only when every element is itself a pair led by a string.
json V2(Vector2 v) { return {v.x, v.y}; }
json R4(const RectOffset& r) { return {r.left, r.right, r.top, r.bottom}; }

// In this table and those below, a name's position is its enumeration value, so entries must
// follow the enumeration's order and a new value needs its name at the matching place. The
// declared size must equal the number of names: a larger one would leave null entries for EnumOf
// to compare with.
constexpr std::array<const char*, 9> kAnchors{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
constexpr std::array<const char*, 4> kDirections{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
constexpr std::array<const char*, 3> kMovement{"Unrestricted", "Elastic", "Clamped"};
constexpr std::array<const char*, 9> kContentTypes{"Standard", "Autocorrected", "IntegerNumber", "DecimalNumber", "Alphanumeric",
                                                   "Name", "EmailAddress", "Password", "Pin"};
constexpr std::array<const char*, 4> kCorners{"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
constexpr std::array<const char*, 2> kAxes{"Horizontal", "Vertical"};
constexpr std::array<const char*, 3> kConstraints{"Flexible", "FixedColumnCount", "FixedRowCount"};
constexpr std::array<const char*, 3> kFits{"Unconstrained", "MinSize", "PreferredSize"};
constexpr std::array<const char*, 5> kAspectModes{"None", "WidthControlsHeight", "HeightControlsWidth", "FitInParent", "EnvelopeParent"};

// The part common to Button, Toggle, Slider, Scrollbar and InputField; their readers call it first
// and then read their own fields.
void ReadSelectable(const ComponentFields& f, Selectable& s) {
    s.interactable = f.Bool("interactable", true);
    s.targetGraphic = f.Ref("targetGraphic");
}
void WriteSelectable(const Selectable& s, json& out) {
    out["interactable"] = s.interactable;
    PutRef(out, "targetGraphic", s.targetGraphic);
}

// Works on either linear layout group through the member names they share. The defaults are fixed
// here rather than taken from the component, so a missing field resets its member; note that the
// two force-expand flags default to true and the control flags to false.
template <class L>
void ReadLinear(const ComponentFields& f, L& l) {
    l.padding = Offset(f, "padding");
    l.spacing = f.Float("spacing", 0);
    l.childAlignment = EnumOf(f, "childAlignment", kAnchors, TextAnchor::UpperLeft);
    l.childControlWidth = f.Bool("childControlWidth", false);
    l.childControlHeight = f.Bool("childControlHeight", false);
    l.childForceExpandWidth = f.Bool("childForceExpandWidth", true);
    l.childForceExpandHeight = f.Bool("childForceExpandHeight", true);
    l.reverseArrangement = f.Bool("reverseArrangement", false);
}
// A member added to ReadLinear needs its line here under the same key, or its value is lost when a
// group is written and read again.
template <class L>
void WriteLinear(const L& l, json& out) {
    out["padding"] = R4(l.padding);
    out["spacing"] = l.spacing;
    out["childAlignment"] = NameOf(l.childAlignment, kAnchors);
    out["childControlWidth"] = l.childControlWidth;
    out["childControlHeight"] = l.childControlHeight;
    out["childForceExpandWidth"] = l.childForceExpandWidth;
    out["childForceExpandHeight"] = l.childForceExpandHeight;
    out["reverseArrangement"] = l.reverseArrangement;
}

void RegisterAll() {
    RegisterComponent<Button>(
        "Button", [](ComponentFields& f, Button& b) { ReadSelectable(f, b); }, [](const Button& b, json& out) { WriteSelectable(b, out); });
    RegisterComponent<Toggle>(
        "Toggle",
        [](ComponentFields& f, Toggle& t) {
            ReadSelectable(f, t);
            t.graphic = f.Ref("graphic");
            t.group = f.Ref("group");
            // The state is set last, through the setter without notification, when the graphic and
            // group references are already in place.
            t.SetIsOnWithoutNotify(f.Bool("isOn", false));
        },
        [](const Toggle& t, json& out) {
            WriteSelectable(t, out);
            PutRef(out, "graphic", t.graphic);
            PutRef(out, "group", t.group);
            out["isOn"] = t.isOn();
        });
    RegisterComponent<ToggleGroup>(
        "ToggleGroup", [](ComponentFields& f, ToggleGroup& g) { g.allowSwitchOff = f.Bool("allowSwitchOff", false); },
        [](const ToggleGroup& g, json& out) { out["allowSwitchOff"] = g.allowSwitchOff; });
    RegisterComponent<Slider>(
        "Slider",
        [](ComponentFields& f, Slider& s) {
            ReadSelectable(f, s);
            // The range and wholeNumbers are read before the value, which is set at the end.
            s.minValue = f.Float("minValue", 0);
            s.maxValue = f.Float("maxValue", 1);
            s.wholeNumbers = f.Bool("wholeNumbers", false);
            s.direction = EnumOf(f, "direction", kDirections, s.direction);
            s.fillRect = f.Ref("fillRect");
            s.handleRect = f.Ref("handleRect");
            // The default is the minimum just read, not 0: a template with minValue 5 and no value
            // starts at 5. Moving this line above the minValue line would use the component's
            // earlier minimum instead.
            s.SetValueWithoutNotify(f.Float("value", s.minValue));
        },
        [](const Slider& s, json& out) {
            WriteSelectable(s, out);
            out["minValue"] = s.minValue;
            out["maxValue"] = s.maxValue;
            out["wholeNumbers"] = s.wholeNumbers;
            out["direction"] = NameOf(s.direction, kDirections);
            PutRef(out, "fillRect", s.fillRect);
            PutRef(out, "handleRect", s.handleRect);
            out["value"] = s.value();
        });
    RegisterComponent<Scrollbar>(
        "Scrollbar",
        [](ComponentFields& f, Scrollbar& s) {
            ReadSelectable(f, s);
            s.direction = EnumOf(f, "direction", kDirections, s.direction);
            s.handleRect = f.Ref("handleRect");
            // The default is 0 and the accepted range runs from 0 to the template's object limit.
            s.numberOfSteps = f.Int("numberOfSteps", 0, 0, static_cast<int>(TemplateLimits::kMaxObjects));
            // A missing size keeps the one the component already has, whereas a missing value
            // becomes 0.
            s.SetSize(f.Float("size", s.size()));
            s.SetValueWithoutNotify(f.Float("value", 0));
        },
        [](const Scrollbar& s, json& out) {
            WriteSelectable(s, out);
            out["direction"] = NameOf(s.direction, kDirections);
            PutRef(out, "handleRect", s.handleRect);
            out["numberOfSteps"] = s.numberOfSteps;
            out["size"] = s.size();
            out["value"] = s.value();
        });
    // The only type here whose reader and writer are named functions outside the unnamed
    // namespace, so other code can handle the same scroll fields without repeating them.
    RegisterComponent<ScrollRect>("ScrollRect", ReadScrollRectFields, WriteScrollRectFields);
    RegisterComponent<InputField>(
        "InputField",
        [](ComponentFields& f, InputField& i) {
            ReadSelectable(f, i);
            i.contentType = EnumOf(f, "contentType", kContentTypes, i.contentType);
            // The limit is bounded by the template's text limit, which is counted in bytes. It is
            // read before the text is set, as is the content type.
            i.characterLimit = f.Int("characterLimit", 0, 0, static_cast<int>(TemplateLimits::kMaxTextBytes));
            i.textComponent = f.Ref("textComponent");
            i.placeholder = f.Ref("placeholder");
            i.SetTextWithoutNotify(f.String("text"));
        },
        [](const InputField& i, json& out) {
            WriteSelectable(i, out);
            out["contentType"] = NameOf(i.contentType, kContentTypes);
            out["characterLimit"] = i.characterLimit;
            PutRef(out, "textComponent", i.textComponent);
            PutRef(out, "placeholder", i.placeholder);
            out["text"] = i.text();
        });
    RegisterComponent<HorizontalLayoutGroup>(
        "HorizontalLayoutGroup", [](ComponentFields& f, HorizontalLayoutGroup& l) { ReadLinear(f, l); },
        [](const HorizontalLayoutGroup& l, json& out) { WriteLinear(l, out); });
    RegisterComponent<VerticalLayoutGroup>(
        "VerticalLayoutGroup", [](ComponentFields& f, VerticalLayoutGroup& l) { ReadLinear(f, l); },
        [](const VerticalLayoutGroup& l, json& out) { WriteLinear(l, out); });
    RegisterComponent<GridLayoutGroup>(
        "GridLayoutGroup",
        [](ComponentFields& f, GridLayoutGroup& g) {
            // Missing padding is reset, while a missing cell size, spacing, corner, axis,
            // alignment or constraint keeps the component's own value.
            g.padding = Offset(f, "padding");
            g.cellSize = Vec2(f, "cellSize", g.cellSize);
            g.spacing = Vec2(f, "spacing", g.spacing);
            g.startCorner = EnumOf(f, "startCorner", kCorners, g.startCorner);
            g.startAxis = EnumOf(f, "startAxis", kAxes, g.startAxis);
            g.childAlignment = EnumOf(f, "childAlignment", kAnchors, g.childAlignment);
            // The count that follows is read whatever the constraint is, so a Flexible grid
            // carries one too; it defaults to 2 and starts from 1.
            g.constraint = EnumOf(f, "constraint", kConstraints, g.constraint);
            // More columns or rows than a template may hold objects would lay out nothing more.
            g.constraintCount = f.Int("constraintCount", 2, 1, static_cast<int>(TemplateLimits::kMaxObjects));
        },
        [](const GridLayoutGroup& g, json& out) {
            out["padding"] = R4(g.padding);
            out["cellSize"] = V2(g.cellSize);
            out["spacing"] = V2(g.spacing);
            out["startCorner"] = NameOf(g.startCorner, kCorners);
            out["startAxis"] = NameOf(g.startAxis, kAxes);
            out["childAlignment"] = NameOf(g.childAlignment, kAnchors);
            out["constraint"] = NameOf(g.constraint, kConstraints);
            out["constraintCount"] = g.constraintCount;
        });
    RegisterComponent<LayoutElement>(
        "LayoutElement",
        [](ComponentFields& f, LayoutElement& e) {
            e.ignoreLayout = f.Bool("ignoreLayout", false);
            // The six sizes default to -1 rather than 0, which keeps a size that was not given
            // apart from a real size of zero. The writer puts the -1 out as it stands, so the
            // difference survives a round trip.
            e.minWidth = f.Float("minWidth", -1);
            e.minHeight = f.Float("minHeight", -1);
            e.preferredWidth = f.Float("preferredWidth", -1);
            e.preferredHeight = f.Float("preferredHeight", -1);
            e.flexibleWidth = f.Float("flexibleWidth", -1);
            e.flexibleHeight = f.Float("flexibleHeight", -1);
        },
        [](const LayoutElement& e, json& out) {
            out["ignoreLayout"] = e.ignoreLayout;
            out["minWidth"] = e.minWidth;
            out["minHeight"] = e.minHeight;
            out["preferredWidth"] = e.preferredWidth;
            out["preferredHeight"] = e.preferredHeight;
            out["flexibleWidth"] = e.flexibleWidth;
            out["flexibleHeight"] = e.flexibleHeight;
        });
    RegisterComponent<ContentSizeFitter>(
        "ContentSizeFitter",
        [](ComponentFields& f, ContentSizeFitter& c) {
            c.horizontalFit = EnumOf(f, "horizontalFit", kFits, c.horizontalFit);
            c.verticalFit = EnumOf(f, "verticalFit", kFits, c.verticalFit);
        },
        [](const ContentSizeFitter& c, json& out) {
            out["horizontalFit"] = NameOf(c.horizontalFit, kFits);
            out["verticalFit"] = NameOf(c.verticalFit, kFits);
        });
    RegisterComponent<AspectRatioFitter>(
        "AspectRatioFitter",
        [](ComponentFields& f, AspectRatioFitter& c) {
            c.aspectMode = EnumOf(f, "aspectMode", kAspectModes, c.aspectMode);
            c.aspectRatio = f.Float("aspectRatio", 1);
            // Written as a negated comparison so that NaN fails along with 0 and negative numbers;
            // a plain "<= 0" test would let NaN through. The check applies in every aspect mode,
            // None included, and a missing ratio passes as 1.
            if (!(c.aspectRatio > 0)) f.Fail("aspectRatio must be above 0");
        },
        [](const AspectRatioFitter& c, json& out) {
            out["aspectMode"] = NameOf(c.aspectMode, kAspectModes);
            out["aspectRatio"] = c.aspectRatio;
        });
}

}  // namespace

void ReadScrollRectFields(ComponentFields& f, Engine::ScrollRect& s) {
    s.content = f.Ref("content");
    s.viewport = f.Ref("viewport");
    s.horizontalScrollbar = f.Ref("horizontalScrollbar");
    s.verticalScrollbar = f.Ref("verticalScrollbar");
    s.horizontal = f.Bool("horizontal", true);
    s.vertical = f.Bool("vertical", true);
    s.movementType = EnumOf(f, "movementType", kMovement, s.movementType);
    s.scrollSensitivity = f.Float("scrollSensitivity", 1);
}

// Adds its keys to the object it is given and leaves other keys there alone, so a caller can write
// further fields into the same object. A null value becomes an object at the first key.
void WriteScrollRectFields(const Engine::ScrollRect& s, json& out) {
    PutRef(out, "content", s.content);
    PutRef(out, "viewport", s.viewport);
    PutRef(out, "horizontalScrollbar", s.horizontalScrollbar);
    PutRef(out, "verticalScrollbar", s.verticalScrollbar);
    out["horizontal"] = s.horizontal;
    out["vertical"] = s.vertical;
    out["movementType"] = NameOf(s.movementType, kMovement);
    out["scrollSensitivity"] = s.scrollSensitivity;
}

// RegisterAll is private to this source, so this is the way to get these types registered.
// Repeated calls cost nothing more than a check.
void RegisterInterfaceTemplateTypes() {
    // The language runs a local static's initialiser once, even when several threads arrive
    // together, and the others wait for it to finish. Should a registration throw, the static
    // stays unset and the next call runs RegisterAll again from its first type.
    static const bool done = [] {
        RegisterAll();
        return true;
    }();
    (void)done;
}

}  // namespace Meta
