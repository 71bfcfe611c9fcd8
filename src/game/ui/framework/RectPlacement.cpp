/*
 * Converts between a rect's local space and the canvas or screen, and moves objects by where their
 * pivot lands. Each call builds a fresh placement from the object's parent chain, so nothing is
 * cached between calls. The optional screen size picks the output space: pixels when given, canvas
 * units when not. SetPivotPoint measures with PivotPoint first, then turns the remaining distance
 * into a change of local position.
 */
#include "game/ui/framework/RectPlacement.h"

#include "platform/engine/RectLayout.h"

namespace UI::Place {
namespace {

// The placement of an object: through its rect, or its parent's rect moved by its position.
Engine::Layout::Placement PlacementOf(const Engine::SceneObject& object, Screen screen) {
    // The climb through the parents stops at the nearest object with a rect, or at the root.
    if (const auto* rt = object.GetComponent<Engine::RectTransform>()) return Engine::Layout::Place(*rt, screen);
    if (const Engine::SceneObject* parent = object.parent())
        return Engine::Layout::Child(PlacementOf(*parent, screen), object);
    return Engine::Layout::Root(object, screen);
}

Engine::Vector2 Out(const Engine::Layout::Placement& p, Engine::Vector2 local, Screen screen) {
    return screen ? p.ToScreen(local, nullptr) : p.ToCanvas(local);
}

}  // namespace

void Corners(const Engine::RectTransform& rect, Engine::Vector2 out[4], Screen screen) {
    const Engine::Layout::Placement p = Engine::Layout::Place(rect, screen);
    const Engine::Rect r = p.LocalRect();
    const Engine::Vector2 local[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    for (int i = 0; i < 4; ++i) out[i] = Out(p, local[i], screen);
}

Engine::Vector2 ToLocal(const Engine::RectTransform& rect, Engine::Vector2 point, Screen screen) {
    const Engine::Layout::Placement p = Engine::Layout::Place(rect, screen);
    if (screen) return p.FromScreen(point, nullptr).value_or(Engine::Vector2{});
    if (p.sx == 0 || p.sy == 0) return {};
    // Undoes offset and scale per axis: with ox 100 and sx 2, point 140 gives local 20.
    return {(point.x - p.ox) / p.sx, (point.y - p.oy) / p.sy};
}

Engine::Vector2 PivotPoint(const Engine::SceneObject& object, Screen screen) {
    return Out(PlacementOf(object, screen), {0, 0}, screen);
}

void SetPivotPoint(Engine::SceneObject& object, Engine::Vector2 point, Screen screen) {
    const Engine::Vector2 now = PivotPoint(object, screen);
    // One local unit of the object's position moves its pivot by the parent's scale.
    float kx = 1, ky = 1;
    if (const Engine::SceneObject* parent = object.parent()) {
        const Engine::Layout::Placement pp = PlacementOf(*parent, screen);
        kx = pp.sx;
        ky = pp.sy;
        // Outside a world placement the scale yields canvas units, so pixelScale brings it to the
        // pixels that point and now are in.
        if (screen && !pp.world) {
            kx *= pp.pixelScale;
            ky *= pp.pixelScale;
        }
    }
    Engine::Vector3 lp = object.localPosition();
    // With kx 2, a pivot at 100 and a target of 140, x grows by 20. An axis scaled to zero keeps
    // its position, since no move could shift the pivot there.
    if (kx != 0) lp.x += (point.x - now.x) / kx;
    if (ky != 0) lp.y += (point.y - now.y) / ky;
    lp.z = 0;
    object.SetLocalPosition(lp);
}

}  // namespace UI::Place
