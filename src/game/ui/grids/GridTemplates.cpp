/*
 * Tells the component registry how to read and write the grids, their slot pools and slots, the
 * carousel and the gesture triggers. Each registration ties a type name to a reader, which fills
 * an object from template fields, and a writer, which puts the same fields into JSON. Both sides
 * must use the same keys, or a template that is read and written again loses data. The grids share
 * one reader and writer, with GridExtra adding what a single grid type has beyond them.
 */
#include "game/ui/grids/GridTemplates.h"

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/grids/IconSlotPoolPort.h"
#include "game/ui/grids/InventoryGrids.h"

namespace UI::IconGrids {
namespace {

using Meta::ComponentFields;
using json = nlohmann::json;

// The set flag decides, not the path: an unset reference is written as null.
json RefJson(const Engine::ObjectRef& r) { return r.set ? json(r.path) : json(nullptr); }

// A missing key returns the fallback. Callers pass the object's present value, so the type's own
// default survives.
Engine::Vector2 Vec2(const ComponentFields& f, const char* key, Engine::Vector2 fallback) {
    if (!f.Has(key)) return fallback;
    const auto v = f.Floats(key);
    // The lines after a Fail rely on it not returning, since they index the numbers without a
    // further check.
    if (v.size() != 2) f.Fail(std::string(key) + " needs 2 numbers");
    return {v[0], v[1]};
}

// A grid's own fields beyond those of every grid.
template <class G>
struct GridExtra {
    // Grid types without a specialization read and write nothing extra. The match is on the exact
    // type, so a class derived from a specialized grid needs its own.
    static void Read(ComponentFields&, G&) {}
    static void Write(const G&, json&) {}
};
template <>
struct GridExtra<ColdGearIconGrid> {
    static void Read(ComponentFields& f, ColdGearIconGrid& g) { g.m_kEmptyTextObject = f.Ref("m_kEmptyTextObject"); }
    static void Write(const ColdGearIconGrid& g, json& out) {
        out["m_kEmptyTextObject"] = RefJson(g.m_kEmptyTextObject);
    }
};

// Registers one grid type with the fields common to the grids; the extra fields are read first and
// written last.
template <class G>
void RegisterGrid(const char* name) {
    Meta::RegisterComponent<G>(
        name,
        [](ComponentFields& f, G& g) {
            GridExtra<G>::Read(f, g);
            g.Viewport = f.Ref("Viewport");
            g.IconSlotPoolObject = f.Ref("IconSlotPoolObject");
            // Four numbers in the order left, right, top, bottom, as the writer puts them out. The
            // cast cuts fractions off, so 7.9 is kept, and later written, as 7.
            if (f.Has("Padding")) {
                const auto p = f.Floats("Padding");
                if (p.size() != 4) f.Fail("Padding needs 4 numbers");
                g.Padding = {static_cast<std::int32_t>(p[0]), static_cast<std::int32_t>(p[1]), static_cast<std::int32_t>(p[2]),
                             static_cast<std::int32_t>(p[3])};
            }
            g.IconSlotSize = Vec2(f, "IconSlotSize", g.IconSlotSize);
            g.Spacing = Vec2(f, "Spacing", g.Spacing);
            // The default here is a literal true, so a template without the key overrides whatever
            // the grid was constructed with, unlike the size and spacing above.
            g.FillEmptyIconSlot = f.Bool("FillEmptyIconSlot", true);
            const std::string fixed = f.String("_fixedDimension", "Width");
            // Without this check a misspelt or lower-case value such as "height" would quietly
            // become Width.
            if (fixed != "Width" && fixed != "Height") f.Fail("_fixedDimension must be Width or Height");
            g._fixedDimension = fixed == "Height" ? IconGrid::FixableDimension::Height : IconGrid::FixableDimension::Width;
        },
        [](const G& g, json& out) {
            out["Viewport"] = RefJson(g.Viewport);
            out["IconSlotPoolObject"] = RefJson(g.IconSlotPoolObject);
            out["Padding"] = json::array({g.Padding.left, g.Padding.right, g.Padding.top, g.Padding.bottom});
            out["IconSlotSize"] = json::array({g.IconSlotSize.x, g.IconSlotSize.y});
            out["Spacing"] = json::array({g.Spacing.x, g.Spacing.y});
            out["FillEmptyIconSlot"] = g.FillEmptyIconSlot;
            out["_fixedDimension"] = g._fixedDimension == IconGrid::FixableDimension::Height ? "Height" : "Width";
            GridExtra<G>::Write(g, out);
        });
}

// Unset references stay in the list as null, so the positions of the others hold; the carousel
// addresses its objects by position. Starting from an array makes an empty list come out as [] and
// not as null.
json RefsJson(const std::vector<Engine::ObjectRef>& refs) {
    json out = json::array();
    for (const auto& r : refs) out.push_back(RefJson(r));
    return out;
}
// For components whose template entry carries no fields: the type can be created by name, and
// nothing is read or written.
template <class T>
void RegisterPlain(const char* name) {
    Meta::RegisterComponent<T>(name, [](ComponentFields&, T&) {}, [](const T&, json&) {});
}

}  // namespace

// The work sits in the initializer of a static local, so it runs once however often this is
// called, even from several threads.
void RegisterGridTemplateTypes() {
    static const bool done = [] {
        // The names are lookup keys and cannot be derived from the class: MonsterIconGrid and
        // ColdGearIconGrid are registered under UI.IconSlotGrids, the other grids under
        // UI.IconGrids.
        RegisterGrid<UnitIconGrid>("UI.IconGrids.UnitIconGrid");
        RegisterGrid<AccountIconGrid>("UI.IconGrids.AccountIconGrid");
        RegisterGrid<OpponentUnitIconGrid>("UI.IconGrids.OpponentUnitIconGrid");
        RegisterGrid<MonsterIconGrid>("UI.IconSlotGrids.MonsterIconGrid");
        RegisterGrid<GachaPickupUnitGrid>("UI.IconGrids.GachaPickupUnitGrid");
        RegisterGrid<ValuIconGrid>("UI.IconGrids.ValuIconGrid");
        RegisterGrid<M1ValuIconGrid>("UI.IconGrids.M1ValuIconGrid");
        RegisterGrid<ValuIconGridWithRegionPoint>("UI.IconGrids.ValuIconGridWithRegionPoint");
        RegisterGrid<GearEnchantIconGrid>("UI.IconGrids.GearEnchantIconGrid");
        RegisterGrid<InvenIconGrid>("UI.IconGrids.InvenIconGrid");
        RegisterGrid<ColdRelicIconGrid>("UI.IconGrids.ColdRelicIconGrid");
        RegisterGrid<ColdGearIconGrid>("UI.IconSlotGrids.ColdGearIconGrid");
        Meta::RegisterComponent<GridIconSlotPool>(
            "UI.IconGrids.GridIconSlotPool", [](ComponentFields& f, GridIconSlotPool& p) { p.IconSlotPrefab = f.Ref("IconSlotPrefab"); },
            [](const GridIconSlotPool& p, json& out) { out["IconSlotPrefab"] = RefJson(p.IconSlotPrefab); });
        // Beside the icon library's slot pool: its slots serve the grid.
        Meta::RegisterComponent<IconSlotPoolPort>("UI.IconGrids.IconSlotPoolPort", [](ComponentFields&, IconSlotPoolPort&) {},
                                                  [](const IconSlotPoolPort&, json&) {});
        Meta::RegisterComponent<GridIconSlot>("UI.IconGrids.GridIconSlot", [](ComponentFields&, GridIconSlot&) {},
                                              [](const GridIconSlot&, json&) {});
        // The carousel and the gesture triggers.
        Meta::RegisterComponent<UI::AutoFocusingGameObjectListPanel>(
            "UI.UI::AutoFocusingGameObjectListPanel",
            [](ComponentFields& f, UI::AutoFocusingGameObjectListPanel& p) {
                // References are assigned outright, while the numbers below pass the panel's
                // present value as fallback. A template that names only some of them keeps the
                // rest, such as 5 pins or a play time of 0.175 s.
                p.Viewport = f.Ref("Viewport");
                p.Gameobjects = f.Refs("Gameobjects");
                // Stored as read; the panel raises a count below 1 to 1 when it uses it, so the
                // written value remains the authored one.
                p.PinCountInViewport = f.Int("PinCountInViewport", p.PinCountInViewport);
                p.CenterGameObjectScale = f.Float("CenterGameObjectScale", p.CenterGameObjectScale);
                p.FixedGameObjectScale = f.Float("FixedGameObjectScale", p.FixedGameObjectScale);
                p.GameObjectScaleGap = f.Float("GameObjectScaleGap", p.GameObjectScaleGap);
                p.AnimationPlayTime = f.Float("AnimationPlayTime", p.AnimationPlayTime);
                // Carried along only so that writing the template does not drop it.
                p.ExpectationMapManager = f.Ref("ExpectationMapManager");
            },
            [](const UI::AutoFocusingGameObjectListPanel& p, json& out) {
                out["Viewport"] = RefJson(p.Viewport);
                out["Gameobjects"] = RefsJson(p.Gameobjects);
                out["PinCountInViewport"] = p.PinCountInViewport;
                out["CenterGameObjectScale"] = p.CenterGameObjectScale;
                out["FixedGameObjectScale"] = p.FixedGameObjectScale;
                out["GameObjectScaleGap"] = p.GameObjectScaleGap;
                out["AnimationPlayTime"] = p.AnimationPlayTime;
                out["ExpectationMapManager"] = RefJson(p.ExpectationMapManager);
            });
        Meta::RegisterComponent<UI::SwipeEventTrigger>(
            "UI.SwipeEventTrigger",
            [](ComponentFields& f, UI::SwipeEventTrigger& s) {
                // Shortest distance, in the units of the pointer position, and longest time in
                // seconds for a drag to count as a swipe.
                s._swipeThreshold = f.Float("_swipeThreshold", s._swipeThreshold);
                s._timeThreshold = f.Float("_timeThreshold", s._timeThreshold);
            },
            [](const UI::SwipeEventTrigger& s, json& out) {
                out["_swipeThreshold"] = s._swipeThreshold;
                out["_timeThreshold"] = s._timeThreshold;
            });
        // These three only raise events, and the listeners are not part of the template; code has
        // to add them at run time.
        RegisterPlain<UI::TransformChangedEventTrigger>("UI.TransformChangedEventTrigger");
        RegisterPlain<UI::AnimationFinishedEventListener>("UI.AnimationFinishedEventListener");
        RegisterPlain<UI::ForkSwordAnimationEventListener>("UI.ForkSwordAnimationEventListener");

        // The value has no meaning of its own; the static needs something to be initialized with.
        return true;
    }();
    (void)done;
}

}  // namespace UI::IconGrids
